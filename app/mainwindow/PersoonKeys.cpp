// The main window's keys and the end of the desktop session.
#include "app/mainwindow/PersoonKeys.h"

#include "core/ExclusiveAccess.h"
#include "core/MessageBoxes.h"
#include "model/DataHistorie.h"
#include "model/PersonComplete.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/ComCtrls.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/Keyboard.h"
#include "platform/widgets/StdCtrls.h"
#include "platform/widgets/ToolBars.h"
#include "settings/nsOrvelin.h"
#include "tree/Stamboom.h"
#include "app/mainwindow/KeyDispatch.h"
#include "app/mainwindow/PersoonNavigationService.h"
#include "tree/StamboomPersonen.h"
#include "tree/StamboomRelaties.h"
#include "ui/objHelp.h"

namespace {

// Turns key presses into commands for the main window. FormKeyDown gathers modifiers, focus and
// window state into a KeyContext, DispatchKey answers with actions, and RunKeyCommand carries them
// out through the host, the two services or a control's own click handler. FormKeyPress deals with
// characters: the read-only explanation and the Enter that moves the focus. Tree, person and
// controls may be absent, and a command that needs a missing one does nothing.
constexpr int kRelationFormNone = 4;  // "Geen relatie"

// Null gives false, so callers can pass the focused control unchecked and use it once the answer
// is true.
bool IsTextControl(const TWinControl* control) {
  return control && (control->ClassNameIs("TEdit") || control->ClassNameIs("TMemo"));
}

// Counts from 1, as the key actions do: n = 2 reads list[1]. Zero, a negative n or one past the
// end gives 0, on which the callers go nowhere.
uint32_t NthRelative(const PERSOON_RELATIE& list, int n) {
  if (n < 1 || static_cast<uint32_t>(n) > list.Count()) return 0;
  return list[static_cast<uint32_t>(n - 1)].Persoon.Number;
}

}  // namespace

void PersoonKeys::FormKeyDown(TObject*, uint16_t& key, TShiftState) {
  host_.FieldEntry().noFieldEntered = false;
  KeyContext context;
  // The modifiers come from the keyboard state; the handler's own shift argument is not used.
  context.shift = KeyState::IsKeyDown(VK_SHIFT);
  context.ctrl = KeyState::IsKeyDown(VK_CONTROL);
  context.focusIsText = IsTextControl(host_.FocusedControl());
  context.hiddenSwitch = nsOrvelin::HiddenSwitchActive;
  context.backEnabled = c_.BackButton && c_.BackButton->Enabled();
  for (const KeyAction& action : DispatchKey(key, context)) RunKeyCommand(action);
}

void PersoonKeys::RunKeyCommand(const KeyAction& action) {
  switch (action.Command) {
    case KeyCommand::AppendHistory:
      AppendHistoryToNote();
      break;
    case KeyCommand::StepSex:
      // Calls the label's click handler itself, so the key and a mouse click have the same effect.
      if (TLabel* sex = c_.Sex; sex && sex->OnClick) sex->OnClick(sex);
      break;
    case KeyCommand::NextPage:
    case KeyCommand::PreviousPage:
      CyclePageMain(action.Command == KeyCommand::NextPage);
      break;
    case KeyCommand::PreviousPhoto:
    case KeyCommand::NextPhoto:
      // The button must be enabled, so the key cannot do what a click at that moment could not.
      if (TControl* button = action.Command == KeyCommand::PreviousPhoto ? c_.PreviousPhoto : c_.NextPhoto;
          button && button->Enabled() && button->OnClick)
        button->OnClick(button);
      break;
    case KeyCommand::Help:
      objHelp::ShowControlHelp(host_.FocusedControl() ? static_cast<TComponent*>(host_.FocusedControl())
                                                      : host_.PartOwner());
      break;
    case KeyCommand::Print:
      host_.PrintWindow();
      break;
    case KeyCommand::WindowList:
      windows_.ShowWindowList();
      break;
    case KeyCommand::Back:
      navigation_.StepHistory(true);
      break;
    case KeyCommand::Father:
      if (tree_ && persoon_)
        if (uint32_t father = tree_->Relaties().GetVader(persoon_->PersoonNr)) host_.GotoPersoon(father, true);
      break;
    case KeyCommand::Mother:
      if (tree_ && persoon_)
        if (uint32_t mother = tree_->Relaties().GetMoeder(persoon_->PersoonNr)) host_.GotoPersoon(mother, true);
      break;
    case KeyCommand::Child:
      if (persoon_)
        if (uint32_t child = NthRelative(persoon_->Kinderen, action.Number)) host_.GotoPersoon(child, true);
      break;
    case KeyCommand::Partner:
      if (persoon_)
        if (uint32_t partner = NthRelative(persoon_->Partners, action.Number)) host_.GotoPersoon(partner, true);
      break;
  }
}

void PersoonKeys::CyclePageMain(bool forward) {
  TPageControl* pages = c_.Pages;
  if (!pages || pages->PageCount() == 0) return;
  // The relation page is passed over without a person, without partners, or when the current
  // relation is of the "no relation" type. GetCurrentRelatie is asked only after the partner list
  // has proved not to be empty.
  bool skipRelation = !persoon_ || persoon_->Partners.IsEmpty();
  if (persoon_ && !skipRelation) {
    const PEREL& relation = persoon_->GetCurrentRelatie();
    skipRelation = relation.RelationType == kRelationFormNone;
  }
  const int target = CyclePage(pages->ActivePageIndex(), pages->PageCount(), forward,
                               [pages](int index) { return pages->Pages(index)->TabVisible(); }, skipRelation);
  pages->SetActivePageIndex(target);
}

void PersoonKeys::AppendHistoryToNote() {
  TMemo* note = c_.Note;
  if (!note || !tree_ || !persoon_ || !tree_->GetDataHistorie()) return;
  std::vector<DataHistorie> entries;
  tree_->GetDataHistorie()->GetHistorie(persoon_->PersoonNr, 1, entries);
  // The entries go after what the note already holds; nothing is cleared, so a second press adds
  // them once more.
  for (const DataHistorie& entry : entries) note->Lines().Add(entry.GetRegel());
}

void PersoonKeys::FormKeyPress(TObject*, char16_t& key) {
  // Typing into a field in the read-only mode: the person hears why nothing changes. While the
  // opening's checks run, the status bar says so already.
  const bool readOnlyMode = ExclusiveAccess.load() && tree_ && !tree_->FormatChecksRunning();
  TWinControl* typedInto = host_.FocusedControl();
  // Space and higher are typed characters, and backspace also edits; Tab or Enter gives no
  // explanation. The name must match the entry's tag, which limits this to the field being edited.
  if ((key >= u' ' || key == u'\b') && readOnlyMode && IsTextControl(typedInto) &&
      typedInto->Name() == host_.FieldEntry().tag)
    FieldCommit::ExplainReadOnly(host_.FieldEntry());
  if (key != u'\r') return;
  TWinControl* focused = host_.FocusedControl();
  // A memo keeps Enter for its own line breaks.
  if (focused && focused->ClassNameIs("TMemo")) return;
  // Zeroing the key swallows the Enter before the focus moves, so the control does not handle it
  // as well.
  key = 0;
  host_.FocusNextControl(focused);
}

void PersoonKeys::SessionEnd() {
  // Set before the close, so that code running during the closing can already see it.
  nsOrvelin::SessionEnding = true;
  host_.CloseWindow();
}
