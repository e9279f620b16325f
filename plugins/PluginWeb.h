#pragma once
// The web side of plug-ins: which addresses may be read at all, reading a text, fetching a
// package, and the receiver that shows a transfer's progress.
#include <functional>

#include "platform/runtime/UnicodeString.h"
#include "settings/nsOrvelin.h"

// Moves one progress bar. The installation calls it from the worker thread through a synchronous
// call into the user-interface thread, so `show` always runs there.
class PluginCallback {
 public:
  using ShowProgress = std::function<void(int maximum, int position)>;

  PluginCallback(void* window, ShowProgress show) : window_(window), show_(std::move(show)) {}

  void OnProgress(int progress, int maximum) const {
    if (show_) show_(maximum, progress);
  }
  void* Window() const { return window_; }

 private:
  void* window_;
  ShowProgress show_;
};

namespace PluginWeb {

// Version files, descriptions and packages come over HTTPS only, with the server's certificate
// verified: no one on the way can choose what is installed.
bool IsAllowedAddress(const UnicodeString& url);
// The host (and port) of an http or https address, lower-cased; empty for anything else.
UnicodeString HostOf(const UnicodeString& url);
bool SameHost(const UnicodeString& a, const UnicodeString& b);
// "https://" in front of an address without a scheme; an address with one stays as it is.
UnicodeString WithScheme(const UnicodeString& address);

// The machine is taken to be online: a request that cannot get through fails by itself.
bool IsOnline(InternetSession& session);
// The text behind an allowed address when the server answers 200: UTF-8 when it is valid UTF-8 or
// declared so, else Windows-1252. Empty for any failure.
UnicodeString ReadUrl(InternetSession& session, const UnicodeString& url);
// How long a package download may take: in all, and without a byte coming.
struct DownloadLimits {
  int TotalMs = 30 * 60 * 1000;
  int IdleMs = 60 * 1000;
};

// Fetches an allowed address into `path` (a new file), reporting progress on the user-interface
// thread. False, leaving no file, for any failure; `error` then says why.
bool DownloadToFile(InternetSession& session, const UnicodeString& url, const UnicodeString& path,
                    const PluginCallback* progress, UnicodeString& error, const DownloadLimits& limits = {});

}  // namespace PluginWeb
