#pragma once
// The embedded HTML view: shows the system's own pages (report output, description and
// information pages) from local files, with a history, find, print and save.
//
// The page is drawn by a browser engine, so pages look as they will when published. Nothing is
// fetched from the network: every request but one for a local file is refused, and a page reads
// local files (pictures, style sheets, frames) only below the read folders or its own folder.
// Scripts run only in pages below the script folder (the report output); other pages show without
// them, and no script reads a file. An http or https address, from Navigate or from a link the
// person follows, is opened in the user's browser instead (once OnBeforeNavigate2 let it through),
// and the view keeps its page. A navigation that the page starts itself (a script, a redirect, a
// refresh) goes nowhere: one the view did not start goes on only when its target is the link (or
// the form's send button) that the person clicked or pressed Enter or Space on just before. One
// engine profile, in memory only, serves every view of the process.
//
// The engine starts with the first view. As root it starts without the sandbox of its page
// processes, which it cannot make there (and would otherwise end the program); the log says so. A
// page process that ends abnormally is told to the user through the dialog service and logged.
//
// The engine draws asynchronously: Navigate returns at once with LocationURL, the history and the
// saved bytes up to date, and the page shows a moment later (WaitUntilLoaded waits for it).
//
// Every navigation (Navigate, a link the person follows, GoBack, GoForward) first raises OnBeforeNavigate2 with the
// target as text (see WebNavigation.h: decoded, local files as paths); a handler that sets Cancel
// stops it, and the view, its page and its history stay as they were.
#include <functional>
#include <memory>
#include <vector>

#include "platform/runtime/UnicodeString.h"
#include "platform/widgets/Controls.h"

class TStream;

// Navigate flags.
constexpr int navNoHistory = 2;        // the page takes the place of the current history entry
constexpr int navNoReadFromCache = 4;  // pages and their images are always read anew anyway

// The commands of OnCommandStateChange.
constexpr int CSC_NAVIGATEFORWARD = 1;
constexpr int CSC_NAVIGATEBACK = 2;

using TBeforeNavigate2Event = std::function<void(TObject* Sender, const UnicodeString& URL, bool& Cancel)>;
using TCommandStateChangeEvent = std::function<void(TObject* Sender, int Command, bool Enable)>;
// A page the view could not hold: `path` is the file; `processEnded` tells a page process that
// ended abnormally from a file refused by its size before it was read.
using TPageNotShownEvent = std::function<void(TObject* Sender, const UnicodeString& Path, bool ProcessEnded)>;

// Receives the engine's notes for the program log: how it started, a page process that ended.
void SetWebEngineLog(std::function<void(const UnicodeString&)> log);

class TCppWebBrowser : public TWinControl {
 public:
  explicit TCppWebBrowser(TComponent* owner);
  ~TCppWebBrowser() override;

  // Goes to a path (a query or fragment may follow it), a file, http or https address, or
  // "about:blank". A file that cannot be shown leaves a page that says so.
  void Navigate(const UnicodeString& url, int flags = 0);
  void GoBack();
  void GoForward();
  bool CanGoBack() const;
  bool CanGoForward() const;
  // The page shown, as OnBeforeNavigate2 reported it; "about:blank" before the first navigation.
  UnicodeString LocationURL() const;

  // Opens the find bar above the page with the focus in its edit (Ctrl+F does the same).
  void ShowFind();
  // Searches the page for `text` (case ignored) and selects the hit, wrapping round at the end.
  // The same text again finds the next hit; a new text is searched from the current hit on, so a
  // text that grows keeps its place. False when the page does not hold it.
  bool Find(const UnicodeString& text, bool backwards = false);

  // Asks for a printer with the print dialog (through the modal runner) and prints the page
  // (Ctrl+P does the same); the dialog's PDF printer writes a PDF file. False when the dialog was
  // cancelled; throws Exception when printing failed.
  bool Print();
  // The file name printing to a file proposes (without folder); empty: the page's own.
  UnicodeString DocumentName;

  // The zoom on screen, 1 for the page's own size; it stays for the following pages. Ctrl with
  // +, - and 0 change it too.
  void SetZoom(double zoom);
  double Zoom() const;

  // Pages whose file lies below this folder run their scripts; empty (the start): no page does.
  void SetScriptFolder(const UnicodeString& folder);
  // The folders whose files (links resolved) pages may read besides their own folder; a page in
  // the home folder itself, or in the root, reads only from these.
  void SetReadFolders(const std::vector<UnicodeString>& folders);

  // Files larger than this many bytes are not read into the view (the page engine would run out of
  // memory on them); the view says so on its page and raises OnPageNotShown. 0 (the start): no limit.
  void SetLargestPage(int64_t bytes);

  // Waits, with events running, until the page shown has loaded; false after a long time without.
  bool WaitUntilLoaded();

  // Writes the page's bytes as they were read (not as shown), for saving it. False when there is
  // no such page: "about:blank", or a file that could not be shown.
  bool SaveToStream(TStream& stream) const;

  TBeforeNavigate2Event OnBeforeNavigate2;
  // Back (CSC_NAVIGATEBACK) or forward (CSC_NAVIGATEFORWARD) became possible or impossible.
  TCommandStateChangeEvent OnCommandStateChange;
  // Raised once the navigation has returned, for a file over the size limit and for a page whose
  // process ended abnormally; without a handler the view tells the user of the second itself.
  TPageNotShownEvent OnPageNotShown;

 protected:
  // Tab and Shift+Tab go through the page's links before the form's next control; Enter follows
  // the chosen link; Esc closes the find bar while it is open. Alt+Left and Alt+Right go back and
  // forward, Ctrl+F, F3 and Shift+F3 find.
  bool WantsKey(uint16_t key, TShiftState shift) const override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};
