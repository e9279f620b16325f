// The Edit menu of the person window: its six commands act on the focused text field, and their
// enabled states follow that field.
#include "app/mainwindow/PersoonEditMenu.h"

#include "platform/runtime/Diagnostics.h"
#include "platform/widgets/ActnList.h"
#include "platform/widgets/Clipboard.h"
#include "platform/widgets/StdCtrls.h"
#include "ui/ControlsBijwerken.h"

namespace {

// Every command runs through ApplyEdit, which finds the focused control, applies one operation to
// it and then calls EditChange, so the enabled states are worked out from the field as the
// operation left it. No field is remembered between calls; the host is asked for the focus each
// time. The names in this table are repeated one by one in EditChange, and the two must stay in
// step, or a command would be switched on and never off.
constexpr const char* kEditActions[] = {"ActEditUndo",  "ActEditCut",    "ActEditCopy",
                                        "ActEditPaste", "ActEditDelete", "ActEditSelectAll"};

// The edit operations the commands need, on an edit box or a memo alike.
template <class F>
void OnTextControl(TWinControl* control, F op) {
  if (auto* edit = dynamic_cast<TEdit*>(control))
    op(*edit);
  else if (auto* memo = dynamic_cast<TMemo*>(control))
    op(*memo);
}

}  // namespace

void PersoonEditMenu::DisableEditMenu() {
  for (const char* name : kEditActions) host_.SetCommandEnabled(UnicodeString(name), false);
}

void PersoonEditMenu::EditChange(TObject*) {
  // Changes that code makes under a ControlsBijwerkenScope leave the command states alone.
  if (ControlsBijwerken) return;
  // The sender plays no part: when an unfocused field changes, the states still describe the
  // focused one.
  TWinControl* control = host_.FocusedControl();
  if (!control || !(control->ClassNameIs("TEdit") || control->ClassNameIs("TMemo"))) return;
  try {
    OnTextControl(control, [this](auto& field) {
      const bool selection = field.SelLength() != 0;
      host_.SetCommandEnabled(u"ActEditUndo", field.CanUndo());
      host_.SetCommandEnabled(u"ActEditCut", selection);
      host_.SetCommandEnabled(u"ActEditCopy", selection);
      host_.SetCommandEnabled(u"ActEditDelete", selection);
      host_.SetCommandEnabled(u"ActEditPaste", Clipboard().HasFormat(CF_TEXT));
      host_.SetCommandEnabled(u"ActEditSelectAll", !field.Text().IsEmpty());
    });
  } catch (const std::exception& error) {
    Diag::SendError(u"TFrmPersoon::EditChange: " + UnicodeString::FromUtf8(error.what()));
  }
}

// A plain function pointer takes no capturing lambda, so each command's operation gets the control
// as its argument.
void PersoonEditMenu::ApplyEdit(void (*operation)(TWinControl&)) {
  if (!host_.IsWindowInFront()) return;
  TWinControl* control = host_.FocusedControl();
  if (!control) return;
  operation(*control);
  // After a cut of five selected characters SelLength is 0, so this call turns Cut, Copy and
  // Delete off.
  EditChange(control);
}

void PersoonEditMenu::MenuBewerkenOngedaanMakenClick(TObject*) {
  ApplyEdit([](TWinControl& c) { OnTextControl(&c, [](auto& f) { f.Undo(); }); });
}
void PersoonEditMenu::MenuBewerkenKnipClick(TObject*) {
  ApplyEdit([](TWinControl& c) { OnTextControl(&c, [](auto& f) { f.CutToClipboard(); }); });
}
void PersoonEditMenu::MenuBewerkenKopieClick(TObject*) {
  ApplyEdit([](TWinControl& c) { OnTextControl(&c, [](auto& f) { f.CopyToClipboard(); }); });
}
void PersoonEditMenu::MenuBewerkenPlakClick(TObject*) {
  ApplyEdit([](TWinControl& c) { OnTextControl(&c, [](auto& f) { f.PasteFromClipboard(); }); });
}
void PersoonEditMenu::MenuBewerkenVerwijderClick(TObject*) {
  ApplyEdit([](TWinControl& c) { OnTextControl(&c, [](auto& f) { f.ClearSelection(); }); });
}
void PersoonEditMenu::MenuBewerkenAllesSelecterenClick(TObject*) {
  ApplyEdit([](TWinControl& c) { OnTextControl(&c, [](auto& f) { f.SelectAll(); }); });
}
