// The main window as the host of its field events part: each request forwarded to the window or
// to the person panel.
#include "app/mainwindow/WindowFieldEventsHost.h"

#include "app/mainwindow/PersoonFieldEvents.h"
#include "app/mainwindow/PersoonPanel.h"
#include "app/mainwindow/sFrmPersoon.h"
#include "platform/widgets/ComCtrls.h"
#include "platform/widgets/ImageList.h"
#include "platform/widgets/Menus.h"
#include "platform/widgets/StdCtrls.h"

namespace {

// Baptism and burial are entered on two tabs each; each field has its twin on the other.
struct TwinName {
  const char* name;
  const char* twin;
  // True for the date pairs, false for the place pairs; it is handed on with each pair of edits.
  bool date;
};
// Each pair is listed in both directions, so four pairs make eight rows. A new pair needs two
// rows, or its second field would have no entry leading back to the first.
constexpr TwinName kTwins[] = {
    {"_BAPTDATE", "_BAPTDATE2", true},   {"_BAPTDATE2", "_BAPTDATE", true}, {"_BAPTPLAC", "_BAPTPLAC2", false},
    {"_BAPTPLAC2", "_BAPTPLAC", false},  {"_BURIDATE", "_BURIDATE2", true}, {"_BURIDATE2", "_BURIDATE", true},
    {"_BURIPLAC", "_BURIPLAC2", false},  {"_BURIPLAC2", "_BURIPLAC", false},
};

}  // namespace

void WindowFieldEventsHost::FieldChanged(TObject* field) { w_.Panel().EditChange(field); }

void WindowFieldEventsHost::FieldEntered(TObject* field) { w_.VeldEnter(field); }

// VeldExit commits the field and, when the edit is refused, gives it the focus back, so the focus
// may return to the field just left.
void WindowFieldEventsHost::FieldLeft(TObject* field) { w_.VeldExit(field); }

void WindowFieldEventsHost::DeleteSelectedFact(TObject* sender) { w_.Panel().FeitVerwijderenClick(sender); }

void WindowFieldEventsHost::UpdateInterface() { w_.UpdateInterface(); }

// The window passes itself as the sender and so runs the same layout step as its own resize
// handler.
void WindowFieldEventsHost::LayOutPanes() { w_.SplitLeftRightMoved(&w_); }

void WindowFieldEventsHost::SetCommandEnabled(const UnicodeString& command, bool enabled) {
  w_.SetCommandEnabled(command, enabled);
}

void WindowFieldEventsHost::MarkCommandUnavailable(const UnicodeString& command) {
  w_.MarkCommandUnavailable(command);
}

// Looks the controls up by name at the moment of the call, so it has to run after the menus,
// panels and tabs are built; the window's constructor calls it near its end.
FieldEventControls WindowFieldEventControls(const TFrmPersoon& window) {
  FieldEventControls c;
  for (const TwinName& twin : kTwins)
    c.twins.push_back({window.Comp<TEdit>(twin.name), window.Comp<TEdit>(twin.twin), twin.date});
  c.dissolution = {window.Comp<TRadioButton>("_DIVSPOK"), window.Comp<TRadioButton>("_DIVREG")};
  c.factMenu = window.Comp<TPopupMenu>("PupFeit");
  c.factChange = window.Comp<TMenuItem>("FeitWijzigen");
  // The pages and their images are members of the window and need no lookup by name.
  c.pages = window.PageMain;
  c.pageImages = window.Images;
  c.relationPages = window.Comp<TPageControl>("PageHuwelijk");
  c.bannsPage = window.Comp<TTabSheet>("TabTHHOndertrouw");
  c.churchPage = window.Comp<TTabSheet>("TabTHHKHuwelijk");
  c.marriage = window.Comp<TMenuItem>("_MARR");
  c.registration = window.Comp<TMenuItem>("_REGI");
  c.livingTogether = window.Comp<TMenuItem>("_TOGE");
  c.burialKind = {window.Comp<TControl>("imgBegrafenis"), window.Comp<TControl>("lblBegrafenis")};
  c.burialMenu = window.Comp<TPopupMenu>("pupBegrafenis");
  return c;
}
