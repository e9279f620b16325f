#pragma once
// Context help for every window. F1 opens the help page of the control that has the focus: the
// pages are HTML files in the help folder of the shipped data ("help/" below the program data
// folder), one per help context, named by the context number ("12100000.html"); context 0 is the
// index page "index.html". A page opens in the user's browser.
//
// The browser is the desktop's own program: there is no help viewer window that the program could
// place, remember or close, so the help object keeps no viewer and stores no viewer position.
#include <functional>

#include "platform/runtime/UnicodeString.h"

class TComponent;

// The program's one help object, made on first use.
class OrvelinHelp {
 public:
  // The help object; the first call makes it.
  static OrvelinHelp* Instance();

  OrvelinHelp(const OrvelinHelp&) = delete;
  OrvelinHelp& operator=(const OrvelinHelp&) = delete;
  // Clears the instance, so that a later request makes a new one.
  ~OrvelinHelp();

  // Opens the page of help context `context` (0: the index page). A missing page is reported in
  // the error box; a page the browser cannot be started for too.
  void OpenTopic(int context);

 private:
  OrvelinHelp();
};

namespace objHelp {

// The help context F1 opens for `component`: 0 for null and for a control that is not windowed
// (a label); otherwise the first help context other than 0 on the way from the component up its
// parents, 0 when there is none.
int HelpContextOf(const TComponent* component);

// Opens the help page of HelpContextOf(component).
void ShowControlHelp(TComponent* component);

// The help folder, ending in "/", and the page of a help context in it.
UnicodeString HelpFolder();
UnicodeString HelpPagePath(int context);

namespace TestHooks {
// Replaces the opening of an existing page in the browser, so that tests see the page instead of
// starting a browser; its answer is whether the page opened. Null puts the browser back.
using PageOpener = std::function<bool(const UnicodeString& page)>;
void SetPageOpener(PageOpener opener);
}  // namespace TestHooks

}  // namespace objHelp
