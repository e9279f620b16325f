// The main window's keys, the end of the desktop session, and closing.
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
#include "app/mainwindow/sFrmPersoon.h"
#include "app/mainwindow/KeyDispatch.h"
#include "app/mainwindow/PersoonKinship.h"
#include "app/mainwindow/PersoonNavigation.h"
#include "app/mainwindow/PersoonPlugins.h"
#include "tree/StamboomPersonen.h"
#include "tree/StamboomRelaties.h"
#include "ui/objHelp.h"

namespace {

// Handles the main window's keyboard and its closing. FormKeyDown describes the moment in a
// KeyContext, lets DispatchKey choose the commands and has RunKeyCommand carry them out, while
// FormKeyPress deals with typed characters. Closing, whether by the user or through SessionEnd,
// runs through FormClose, which commits the field, closes the tree, stops the workers and stores
// the layout in that order.
constexpr int kRelationFormNone = 4;  // "Geen relatie"
constexpr int kQuitQuestion = 1;
constexpr int kRememberYes = 6;

bool IsTextControl(const TWinControl* control) {
  return control && (control->ClassNameIs("TEdit") || control->ClassNameIs("TMemo"));
}

// Counts from 1 as the keys do: with three children, 2 gives list[1], while 0 and 4 give 0.
// Callers take 0 as nobody and stay where they are.
uint32_t NthRelative(const PERSOON_RELATIE& list, int n) {
  if (n < 1 || static_cast<uint32_t>(n) > list.Count()) return 0;
  return list[static_cast<uint32_t>(n - 1)].Persoon.Number;
}

}  // namespace

void TFrmPersoon::FormKeyDown(TObject*, uint16_t& key, TShiftState) {
  fieldEntry.noFieldEntered = false;
  KeyContext context;
  context.shift = KeyState::IsKeyDown(VK_SHIFT);
  context.ctrl = KeyState::IsKeyDown(VK_CONTROL);
  // Tells DispatchKey whether the key may be meant for the text being edited.
  context.focusIsText = IsTextControl(ActiveControl());
  context.hiddenSwitch = nsOrvelin::HiddenSwitchActive;
  auto* back = Comp<TToolButton>("ButPrev");
  // Without the button, stepping back counts as disabled.
  context.backEnabled = back && back->Enabled();
  // One key may lead to several commands; they run in the order given.
  for (const KeyAction& action : DispatchKey(key, context)) RunKeyCommand(action);
}

void TFrmPersoon::RunKeyCommand(const KeyAction& action) {
  switch (action.Command) {
    case KeyCommand::AppendHistory:
      AppendHistoryToNote();
      break;
    case KeyCommand::StepSex:
      // Goes through the label's own click handler, so the key does the same as a mouse click.
      if (auto* sex = Comp<TLabel>("_SEX"); sex && sex->OnClick) sex->OnClick(sex);
      break;
    case KeyCommand::NextPage:
    case KeyCommand::PreviousPage:
      CyclePageMain(action.Command == KeyCommand::NextPage);
      break;
    case KeyCommand::PreviousPhoto:
    case KeyCommand::NextPhoto:
      // The key obeys the button's state: with the button disabled, the photo stays.
      if (auto* button = Comp<TControl>(action.Command == KeyCommand::PreviousPhoto ? "ButFotoPrev" : "ButFotoNext");
          button && button->Enabled() && button->OnClick)
        button->OnClick(button);
      break;
    case KeyCommand::Help:
      // Without a focused control, the help for the window itself is shown.
      objHelp::ShowControlHelp(ActiveControl() ? static_cast<TComponent*>(ActiveControl()) : this);
      break;
    case KeyCommand::Print:
      PrintWindow();
      break;
    case KeyCommand::WindowList:
      ShowWindowList();
      break;
    case KeyCommand::Back:
      Navigation().StepHistory(true);
      break;
    case KeyCommand::Father:
      // GetVader gives 0 for an unknown father, and then the current person stays.
      if (stamboom && persoon)
        if (uint32_t father = stamboom->Relaties().GetVader(persoon->PersoonNr)) GotoPersoon(father, true);
      break;
    case KeyCommand::Mother:
      if (stamboom && persoon)
        if (uint32_t mother = stamboom->Relaties().GetMoeder(persoon->PersoonNr)) GotoPersoon(mother, true);
      break;
    case KeyCommand::Child:
      if (persoon)
        if (uint32_t child = NthRelative(persoon->Kinderen, action.Number)) GotoPersoon(child, true);
      break;
    case KeyCommand::Partner:
      if (persoon)
        if (uint32_t partner = NthRelative(persoon->Partners, action.Number)) GotoPersoon(partner, true);
      break;
  }
}

void TFrmPersoon::CyclePageMain(bool forward) {
  if (!PageMain || PageMain->PageCount() == 0) return;
  // The relation tab is passed over when there is no partner. The current relation is read only
  // after this test, so it is not asked for when the list is empty.
  bool skipRelation = !persoon || persoon->Partners.IsEmpty();
  if (persoon && !skipRelation) {
    const PEREL& relation = persoon->GetCurrentRelatie();
    skipRelation = relation.RelationType == kRelationFormNone;
  }
  // CyclePage gets the visibility test as a function, so it can work out the target page without
  // knowing the page control.
  const int target = CyclePage(PageMain->ActivePageIndex(), PageMain->PageCount(), forward,
                               [this](int index) { return PageMain->Pages(index)->TabVisible(); }, skipRelation);
  PageMain->SetActivePageIndex(target);
}

// Adds the person's history lines below the text already in the note field. It writes to the field
// alone; storing the note is left to the normal commit.
void TFrmPersoon::AppendHistoryToNote() {
  auto* note = Comp<TMemo>("_NOTE");
  if (!note || !stamboom || !persoon || !stamboom->GetDataHistorie()) return;
  std::vector<DataHistorie> entries;
  stamboom->GetDataHistorie()->GetHistorie(persoon->PersoonNr, 1, entries);
  for (const DataHistorie& entry : entries) note->Lines().Add(entry.GetRegel());
}

void TFrmPersoon::PrintWindow() {
  auto* dialog = Comp<TPrintDialog>("PrintDialog");
  // Execute gives false when the dialog is cancelled.
  if (!dialog || !dialog->Execute()) return;
  try {
    Print();
  } catch (const std::exception& error) {
    ShowError(UnicodeString::FromUtf8(error.what()));
  }
}

void TFrmPersoon::FormKeyPress(TObject*, char16_t& key) {
  // Typing into a field in the read-only mode: the person hears why nothing changes. While the
  // opening's checks run, the status bar says so already.
  const bool readOnlyMode = ExclusiveAccess.load() && stamboom && !stamboom->FormatChecksRunning();
  // Characters from the space upwards and backspace would change the text; Tab and Enter would not
  // and bring no message. The name must match fieldEntry.tag, so the message concerns the field
  // being edited.
  if ((key >= u' ' || key == u'\b') && readOnlyMode && IsTextControl(ActiveControl()) &&
      ActiveControl()->Name() == fieldEntry.tag)
    FieldCommit::ExplainReadOnly(fieldEntry);
  if (key != u'\r') return;
  TWinControl* focused = ActiveControl();
  // In a memo, Enter has to stay a line break.
  if (focused && focused->ClassNameIs("TMemo")) return;
  // Elsewhere Enter moves to the next control, and the character is cleared so that the field does
  // not handle it as well.
  key = 0;
  SelectNext(focused, true, true);
}

void TFrmPersoon::SessionEnd() {
  // Set before Close, so VensterOpbouwen returns at once if closing the tree asks for a rebuild.
  nsOrvelin::SessionEnding = true;
  Close();
}

void TFrmPersoon::FormClose(TObject*, TCloseAction& action) {
  if (LayoutLock) return;
  // Must come before IsModified is read: a change still in the focused field would otherwise not
  // count.
  CommitVeld(ActiveControl());
  // The quit question is for a window with nothing to save. With unsaved changes it is skipped,
  // and CloseStamboom decides whether closing goes on.
  if (!stamboom || !stamboom->IsOpen() || !stamboom->IsModified()) {
    if (!AskQuestionRememberedMode(kQuitQuestion, kRememberYes, u"Orvelin afsluiten?")) {
      action = caNone;
      return;
    }
  }
  if (!CloseStamboom(true, false)) {
    // The tree was not closed, so the window stays open with workers and layout untouched.
    action = caNone;
    return;
  }
  StopWorkers();
  StoreLayout();
  nsOrvelin::SessionEnding = true;
  CloseHelp();
}

// Moves through the list as filtered and sorted in view. At position 0 a step of -1 gives -1, and
// at 9 of 10 a step of 1 gives 10; both stay on the current person.
void TFrmPersoon::GotoViewNeighbour(int step) {
  if (!stamboom || !persoon) return;
  objPersonenLijst& list = stamboom->Personen().List();
  PERSOON_REC* record = stamboom->Personen().FindPersoonInLijst(persoon->PersoonNr);
  // A person outside the filter has no place in the view to step from.
  if (!record || !list.IsInFilter(persoon->PersoonNr)) return;
  const int position = list.GetPositie(record) + step;
  if (position < 0 || position >= static_cast<int>(list.CountView())) return;
  GotoPersoon(list.GetViewItem(static_cast<uint32_t>(position))->Number, true);
}

// Ends the background work before the window goes, so no worker reports to a window that is being
// closed.
void TFrmPersoon::StopWorkers() {
  releaseCheck_.reset();
  PluginCommands().StopPluginWorker();
  Kinship().Worker().Stop(false);
}
