// The Edit menu of the person window: its six commands act on the focused text field, and their
// enabled states follow that field.
#include "platform/runtime/Diagnostics.h"
#include "platform/widgets/ActnList.h"
#include "platform/widgets/Clipboard.h"
#include "platform/widgets/StdCtrls.h"
#include "ui/ControlsBijwerken.h"
#include "app/mainwindow/sFrmPersoon.h"

namespace {

// The six Edit commands work on whichever text field has the focus. A menu click enters through
// ApplyEdit, which runs one operation on the active control and then calls EditChange to work out
// which commands the field allows. OnTextControl picks the edit box or the memo, so each operation
// is written once for both. These names must match the action names, because SetCommandEnabled
// looks them up by name.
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

void TFrmPersoon::DisableEditMenu() {
  for (const char* name : kEditActions) SetCommandEnabled(UnicodeString(name), false);
}

void TFrmPersoon::EditChange(TObject*) {
  // While this flag is set the states stay as they were; the next call outside it brings them up
  // to date.
  if (ControlsBijwerken) return;
  TWinControl* control = ActiveControl();
  // Focus on another kind of control also leaves the last states standing; DisableEditMenu is what
  // turns them off.
  if (!control || !(control->ClassNameIs("TEdit") || control->ClassNameIs("TMemo"))) return;
  try {
    OnTextControl(control, [this](auto& field) {
      const bool selection = field.SelLength() != 0;
      SetCommandEnabled(u"ActEditUndo", field.CanUndo());
      SetCommandEnabled(u"ActEditCut", selection);
      SetCommandEnabled(u"ActEditCopy", selection);
      SetCommandEnabled(u"ActEditDelete", selection);
      SetCommandEnabled(u"ActEditPaste", Clipboard().HasFormat(CF_TEXT));
      SetCommandEnabled(u"ActEditSelectAll", !field.Text().IsEmpty());
    });
  } catch (const std::exception& error) {
    // An exception is reported and goes no further; commands set before it keep their new state.
    Diag::SendError(u"TFrmPersoon::EditChange: " + UnicodeString::FromUtf8(error.what()));
  }
}

void TFrmPersoon::ApplyEdit(void (*operation)(TWinControl&)) {
  // Either test is enough to go on: the form itself is active, or the screen names it as the
  // active form.
  if (!Active() && Screen->ActiveForm() != this) return;
  TWinControl* control = ActiveControl();
  if (!control) return;
  operation(*control);
  // The operation may have changed selection, undo and clipboard. After a cut the selection is
  // empty, so Cut, Copy and Delete go off.
  EditChange(control);
}

void TFrmPersoon::MenuBewerkenOngedaanMakenClick(TObject*) {
  // The outer lambda captures nothing, so it converts to the plain function pointer ApplyEdit
  // takes; the inner generic one compiles for both field types.
  ApplyEdit([](TWinControl& c) { OnTextControl(&c, [](auto& f) { f.Undo(); }); });
}
void TFrmPersoon::MenuBewerkenKnipClick(TObject*) {
  ApplyEdit([](TWinControl& c) { OnTextControl(&c, [](auto& f) { f.CutToClipboard(); }); });
}
void TFrmPersoon::MenuBewerkenKopieClick(TObject*) {
  ApplyEdit([](TWinControl& c) { OnTextControl(&c, [](auto& f) { f.CopyToClipboard(); }); });
}
void TFrmPersoon::MenuBewerkenPlakClick(TObject*) {
  ApplyEdit([](TWinControl& c) { OnTextControl(&c, [](auto& f) { f.PasteFromClipboard(); }); });
}
void TFrmPersoon::MenuBewerkenVerwijderClick(TObject*) {
  ApplyEdit([](TWinControl& c) { OnTextControl(&c, [](auto& f) { f.ClearSelection(); }); });
}
void TFrmPersoon::MenuBewerkenAllesSelecterenClick(TObject*) {
  ApplyEdit([](TWinControl& c) { OnTextControl(&c, [](auto& f) { f.SelectAll(); }); });
}
