// The Edit menu of the person window: its six commands act on the focused text field, and their
// enabled states follow that field.
#include "app/mainwindow/PersoonPanel.h"

#include "platform/runtime/Diagnostics.h"
#include "platform/widgets/ActnList.h"
#include "platform/widgets/Clipboard.h"
#include "platform/widgets/StdCtrls.h"
#include "ui/ControlsBijwerken.h"

namespace {

// EditChange names these same commands one by one, so a command added here needs its own enabling
// rule there, or it stays disabled after DisableEditMenu.
constexpr const char* kEditActions[] = {"ActEditUndo",  "ActEditCut",    "ActEditCopy",
                                        "ActEditPaste", "ActEditDelete", "ActEditSelectAll"};

// The edit operations the commands need, on an edit box or a memo alike.
template <class F>
void OnTextControl(TWinControl* control, F op) {
  // A null control or one of another kind matches neither cast, and `op` is then not called.
  if (auto* edit = dynamic_cast<TEdit*>(control))
    op(*edit);
  else if (auto* memo = dynamic_cast<TMemo*>(control))
    op(*memo);
}

}  // namespace

void PersoonPanel::DisableEditMenu() {
  for (const char* name : kEditActions) w_.SetCommandEnabled(UnicodeString(name), false);
}

// Works from the active control, not the sender. When that is no edit box or memo, the commands
// keep the states they had.
void PersoonPanel::EditChange(TObject*) {
  if (ControlsBijwerken) return;
  TWinControl* control = w_.ActiveControl();
  if (!control || !(control->ClassNameIs("TEdit") || control->ClassNameIs("TMemo"))) return;
  // An exception is reported and goes no further. Commands set before it keep their new state, the
  // later ones their old.
  try {
    OnTextControl(control, [this](auto& field) {
      // With text in the field but nothing selected, Cut, Copy and Delete go off while Select All
      // stays on.
      const bool selection = field.SelLength() != 0;
      w_.SetCommandEnabled(u"ActEditUndo", field.CanUndo());
      w_.SetCommandEnabled(u"ActEditCut", selection);
      w_.SetCommandEnabled(u"ActEditCopy", selection);
      w_.SetCommandEnabled(u"ActEditDelete", selection);
      w_.SetCommandEnabled(u"ActEditPaste", Clipboard().HasFormat(CF_TEXT));
      w_.SetCommandEnabled(u"ActEditSelectAll", !field.Text().IsEmpty());
    });
  } catch (const std::exception& error) {
    Diag::SendError(u"TFrmPersoon::EditChange: " + UnicodeString::FromUtf8(error.what()));
  }
}

// Takes a plain function pointer, so the lambdas passed in may not capture anything.
void PersoonPanel::ApplyEdit(void (*operation)(TWinControl&)) {
  if (!w_.Active() && Screen->ActiveForm() != &w_) return;
  TWinControl* control = w_.ActiveControl();
  if (!control) return;
  operation(*control);
  // The operation may change selection, text and clipboard: after a cut the selection is empty, so
  // Cut and Copy must go off at once.
  EditChange(control);
}

// The outer lambda fits ApplyEdit's pointer; the inner generic one is compiled for both TEdit and
// TMemo. The other five commands follow the same pattern.
void PersoonPanel::MenuBewerkenOngedaanMakenClick(TObject*) {
  ApplyEdit([](TWinControl& c) { OnTextControl(&c, [](auto& f) { f.Undo(); }); });
}
void PersoonPanel::MenuBewerkenKnipClick(TObject*) {
  ApplyEdit([](TWinControl& c) { OnTextControl(&c, [](auto& f) { f.CutToClipboard(); }); });
}
void PersoonPanel::MenuBewerkenKopieClick(TObject*) {
  ApplyEdit([](TWinControl& c) { OnTextControl(&c, [](auto& f) { f.CopyToClipboard(); }); });
}
void PersoonPanel::MenuBewerkenPlakClick(TObject*) {
  ApplyEdit([](TWinControl& c) { OnTextControl(&c, [](auto& f) { f.PasteFromClipboard(); }); });
}
void PersoonPanel::MenuBewerkenVerwijderClick(TObject*) {
  ApplyEdit([](TWinControl& c) { OnTextControl(&c, [](auto& f) { f.ClearSelection(); }); });
}
void PersoonPanel::MenuBewerkenAllesSelecterenClick(TObject*) {
  ApplyEdit([](TWinControl& c) { OnTextControl(&c, [](auto& f) { f.SelectAll(); }); });
}
