/*
 * Reads texts and downloads packages over HTTPS, and compares addresses by scheme and host.
 * SchemeOf and HostOf take an address apart, and IsAllowedAddress builds on both. ReadUrl and
 * DownloadToFile ask it twice, before the request and again for the address that finally answered,
 * since a redirect can lead elsewhere. Progress travels from the transfer through Report to the
 * user-interface thread.
 */
#include "plugins/PluginWeb.h"

#include <algorithm>
#include <cstdint>

#include "platform/runtime/CodePage.h"
#include "platform/runtime/FileSystem.h"
#include "platform/runtime/Http.h"
#include "platform/runtime/Thread.h"
#include "plugins/PackageSignature.h"

namespace PluginWeb {

namespace {

UnicodeString SchemeOf(const UnicodeString& url) {
  const int colon = url.Pos(u"://");
  return colon == 0 ? UnicodeString() : url.SubString(1, colon - 1).LowerCase();
}

// On the user-interface thread, where the receiver's bar lives.
void Report(const PluginCallback* progress, int position, int maximum) {
  if (progress == nullptr) return;
  // The lambda may capture by reference because Synchronize returns only after it has run.
  TThread::Synchronize([&] { progress->OnProgress(position, maximum); });
}

constexpr int64_t kProgressStep = 64 * 1024;

}  // namespace

UnicodeString HostOf(const UnicodeString& url) {
  const UnicodeString scheme = SchemeOf(url);
  if (scheme != u"http" && scheme != u"https") return UnicodeString();
  // Skips the scheme and the three characters after it: for "https" the host starts at position 5
  // + 4 = 9.
  UnicodeString rest = url.SubString(scheme.Length() + 4, url.Length());
  for (const char16_t* end : {u"/", u"?", u"#"}) {
    // Each cut shortens rest, so it ends before whichever of the three comes first.
    const int at = rest.Pos(end);
    if (at > 0) rest = rest.SubString(1, at - 1);
  }
  // User information before the host could make an address look like another host's.
  if (rest.Pos(u"@") > 0) return UnicodeString();
  return rest.LowerCase();
}

bool SameHost(const UnicodeString& a, const UnicodeString& b) {
  const UnicodeString host = HostOf(a);
  // Two addresses without a host do not count as the same host, although both give an empty text.
  return !host.IsEmpty() && host == HostOf(b);
}

bool IsAllowedAddress(const UnicodeString& url) { return SchemeOf(url) == u"https" && !HostOf(url).IsEmpty(); }

UnicodeString WithScheme(const UnicodeString& address) {
  return SchemeOf(address).IsEmpty() ? u"https://" + address : address;
}

bool IsOnline(InternetSession&) { return true; }

UnicodeString ReadUrl(InternetSession& session, const UnicodeString& url) {
  if (!IsAllowedAddress(url)) return UnicodeString();
  const HttpResponse answer = session.Get(url);
  if (!answer.IsAnswered() || answer.Status != 200) return UnicodeString();
  if (!IsAllowedAddress(UnicodeString::FromUtf8(answer.FinalUrl))) return UnicodeString();
  UnicodeString text;
  if (UnicodeString::TryFromUtf8(answer.Body, text)) return text;
  return CodePage::FromCp1252(answer.Body);
}

bool DownloadToFile(InternetSession& session, const UnicodeString& url, const UnicodeString& path,
                    const PluginCallback* progress, UnicodeString& error, const DownloadLimits& limits) {
  if (!IsAllowedAddress(url)) {
    error = u"het adres " + url + u" is niet beveiligd (https)";
    return false;
  }
  HttpOptions options;
  // A server that stops sending is given up on, and so is one that sends too slowly to finish.
  options.TotalTimeoutMs = limits.TotalMs;
  options.ReadTimeoutMs = limits.IdleMs;
  options.MaxBodyBytes = PackageSignature::kMaxPackageBytes;
  // The last position reported. With steps of 65536, a report at 70000 is followed by none before
  // 135536, except the final one where received equals total.
  int64_t shown = -1;
  options.Progress = [&](int64_t received, int64_t total) {
    // The bar moves in steps, not for every block that comes in.
    if (received != total && received - shown < kProgressStep) return;
    shown = received;
    // The bar takes int, so larger counts are capped, and a negative total is shown as 0.
    Report(progress, static_cast<int>(std::min<int64_t>(received, INT32_MAX)),
           static_cast<int>(std::min<int64_t>(std::max<int64_t>(total, 0), INT32_MAX)));
  };
  Report(progress, 0, 0);
  const HttpResponse answer = session.Download(url, path, options);
  if (!answer.IsAnswered()) {
    error = answer.Error;
    return false;
  }
  if (!IsAllowedAddress(UnicodeString::FromUtf8(answer.FinalUrl))) {
    // Whatever was written came from an address that is not allowed, so it must not stay behind as
    // a package.
    FileSystem::DeleteFile(path);
    error = u"het adres " + UnicodeString::FromUtf8(answer.FinalUrl) + u" is niet beveiligd (https)";
    return false;
  }
  if (answer.Status != 200) {
    FileSystem::DeleteFile(path);
    error = u"de server antwoordde " + IntToStr(answer.Status) + u" " + UnicodeString::FromUtf8(answer.Reason);
    return false;
  }
  return true;
}

}  // namespace PluginWeb
