/*
 * Turns a help context into the path of an HTML page and hands that page to the browser, or to the
 * opener a test has set. A request for a control first looks up its context along the parents,
 * then goes through the single help object, which checks that the page exists before opening it.
 * Both failures end in an error box.
 */
#include "ui/objHelp.h"

#include <utility>

#include "core/MessageBoxes.h"
#include "core/Translate.h"
#include "platform/runtime/FilePaths.h"
#include "platform/runtime/FileSystem.h"
#include "platform/runtime/Shell.h"
#include "platform/widgets/Controls.h"
#include "settings/nsOrvelinFolder.h"

namespace {

OrvelinHelp* g_instance = nullptr;
objHelp::TestHooks::PageOpener g_pageOpener;

bool OpenPage(const UnicodeString& page) { return g_pageOpener ? g_pageOpener(page) : Shell::OpenHtmlPage(page); }

void ShowMissingPage(const UnicodeString& page) {
  ShowError(Tr(u"Het bestand ") + ExtractFileName(page) + Tr(u" is niet gevonden.") + u"\r\n" +
            Tr(u"Dit bestand moet in de helpmap van Orvelin staan: ") + objHelp::HelpFolder());
}

}  // namespace

OrvelinHelp::OrvelinHelp() { g_instance = this; }

OrvelinHelp::~OrvelinHelp() {
  if (g_instance == this) g_instance = nullptr;
}

OrvelinHelp* OrvelinHelp::Instance() {
  // The constructor stores the new object in g_instance, so the result of new needs no assignment
  // here.
  if (!g_instance) new OrvelinHelp();
  return g_instance;
}

void OrvelinHelp::OpenTopic(int context) {
  const UnicodeString page = objHelp::HelpPagePath(context);
  if (!FileSystem::FileExists(page)) {
    ShowMissingPage(page);
    return;
  }
  if (!OpenPage(page)) ShowError(Tr(u"De helppagina kan niet in de browser worden geopend: ") + page);
}

namespace objHelp {

int HelpContextOf(const TComponent* component) {
  const auto* control = dynamic_cast<const TWinControl*>(component);
  // An edit with context 0 on a panel with context 12100000 yields 12100000, and so the page
  // 12100000.html. A failed cast gives null, which skips the loop.
  for (; control; control = control->Parent()) {
    if (control->HelpContext != 0) return control->HelpContext;
  }
  return 0;
}

void ShowControlHelp(TComponent* component) { OrvelinHelp::Instance()->OpenTopic(HelpContextOf(component)); }

UnicodeString HelpFolder() {
  const UnicodeString part = u"help/";
  return nsOrvelinFolder::GetPartDataFolder(part) + part;
}

UnicodeString HelpPagePath(int context) {
  return HelpFolder() + (context == 0 ? UnicodeString(u"index.html") : IntToStr(context) + u".html");
}

namespace TestHooks {
void SetPageOpener(PageOpener opener) { g_pageOpener = std::move(opener); }
}  // namespace TestHooks

}  // namespace objHelp
