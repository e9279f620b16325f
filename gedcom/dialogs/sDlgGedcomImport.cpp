/*
 * Lets the person choose a GEDCOM file and a target, then runs the import on the stack of the
 * button's own handler. RunImport checks the paths, wires the callbacks of the run, blocks closing
 * while it is under way and passes the result to TakeResult, which gives a finished tree to the
 * main window. The callbacks mostly store progress, repeat counts and log file lines, and
 * FlushPending brings them to the screen and the file at intervals. During a run the cancel button
 * and the close box only ask the reader to stop.
 */
#include "gedcom/dialogs/sDlgGedcomImport.h"

#include <utility>

#include "core/MessageBoxes.h"
#include "gedcom/dialogs/GedcomDialogParts.h"
#include "core/TimeOfDay.h"
#include "core/libWorkFiles.h"
#include "core/Translate.h"
#include "core/sFrmLog.h"
#include "gedcom/dialogs/GedcomImportOwner.h"
#include "platform/runtime/FilePaths.h"
#include "platform/runtime/FileSystem.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/Buttons.h"
#include "platform/widgets/ComCtrls.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/ExtCtrls.h"
#include "platform/widgets/RichEdit.h"
#include "platform/widgets/StdCtrls.h"
#include "settings/nsOrvelinFolder.h"
#include "settings/nsProgrammaSettings.h"
#include "tree/Stamboom.h"
#include "tree/StamboomPersonen.h"
#include "ui/WindowTranslation.h"

// Static, so the numbering of proposed names in OutputClick goes on from one dialog to the next.
int TDlgGedcom::ChosenTreeFiles = 0;

using gedcomdialogs::IdleWorkPause;
using gedcomdialogs::Make;

namespace {

TLabel* MakeLabel(TForm* form, TWinControl* parent, const char* name, const UnicodeString& caption, int left,
                  int top) {
  auto* label = Make<TLabel>(form, parent, name, left, top, 200, 13);
  label->SetCaption(caption);
  return label;
}

TCheckBox* MakeCheckBox(TForm* form, TWinControl* parent, const char* name, const UnicodeString& caption, int top) {
  auto* box = Make<TCheckBox>(form, parent, name, 12, top, 380, 17);
  box->SetCaption(caption);
  return box;
}

// A frame around the controls placed in it.
TPanel* MakeFrame(TForm* form, TWinControl* parent, const char* name, int left, int top, int width, int height) {
  auto* frame = Make<TPanel>(form, parent, name, left, top, width, height);
  frame->SetBevelOuter(bvLowered);
  return frame;
}

}  // namespace

// The main window may be null. The steps that need it are then skipped, and the dialog itself
// keeps a newly imported tree.
TDlgGedcom::TDlgGedcom(TComponent* owner, GedcomImportOwner* mainWindow) : TForm(owner), Owner(mainWindow) {
  SetName("DlgGedcom");
  SetCaption("GEDCOM-import");
  SetBorderStyle(bsDialog);
  SetPosition(poOwnerFormCenter);
  SetClientWidth(440);
  SetClientHeight(400);
  KeyPreview = true;
  BuildControls();
  OnShow = [this](TObject* sender) { FormShow(sender); };
  OnClose = [this](TObject* sender, TCloseAction& action) { FormClose(sender, action); };
  OnCloseQuery = [this](TObject* sender, bool& canClose) { FormCloseQuery(sender, canClose); };
  OnHide = [this](TObject* sender) { FormHide(sender); };
}

TDlgGedcom::~TDlgGedcom() = default;

// Builds two panes of the same size at the same place, one with the choices and one with the log.
// FormShow and ShowLogPane show one and hide the other.
void TDlgGedcom::BuildControls() {
  DlgOpen = new TOpenDialog(this);
  DlgOpen->SetName("DlgOpen");
  DlgOpen->DefaultExt = u"ged";
  DlgOpen->Filter = u"GEDCOM (*.ged)|*.ged";

  butOK = Make<TButton>(this, this, "butOK", 352, 364, 75, 25);
  butOK->SetCaption("Annuleer");
  butOK->Cancel = true;
  butOK->ModalResult = mrCancel;
  // The button works in two ways: outside a run its ModalResult ends the dialog, and during a run
  // that is mrNone, so that only this handler acts.
  butOK->OnClick = [this](TObject* sender) { butOKClick(sender); };
  ButImport = Make<TButton>(this, this, "ButImport", 270, 364, 75, 25);
  ButImport->SetCaption("Import");
  ButImport->SetDefault(true);
  ButImport->SetEnabled(false);
  ButImport->OnClick = [this](TObject* sender) { ButImportClick(sender); };

  PnlLog = Make<TPanel>(this, this, "PnlLog", 0, 0, 440, 356);
  PnlLog->SetBevelOuter(bvNone);
  Bevel4 = MakeFrame(this, PnlLog, "Bevel4", 8, 8, 424, 340);
  LblLog = MakeLabel(this, Bevel4, "LblLog", "Log", 8, 6);
  MemoLog = Make<TRichEdit>(this, Bevel4, "MemoLog", 8, 24, 408, 260);
  // A long message wraps rather than runs out of sight.
  MemoLog->SetScrollBars(ssVertical);
  MemoLog->SetWordWrap(true);
  MemoLog->Tag = 1;  // the log lines are not translated with the window
  MemoLog->OnChange = [this](TObject* sender) { MemoLogChange(sender); };
  LblBar = MakeLabel(this, Bevel4, "LblBar", "Records toevoegen", 8, 292);
  Bar = Make<TProgressBar>(this, Bevel4, "Bar", 8, 310, 408, 18);

  PnlDialog = Make<TPanel>(this, this, "PnlDialog", 0, 0, 440, 356);
  PnlDialog->SetBevelOuter(bvNone);
  Bevel1 = MakeFrame(this, PnlDialog, "Bevel1", 8, 8, 424, 32);
  ChkHuidig = Make<TCheckBox>(this, Bevel1, "ChkHuidig", 12, 7, 380, 17);
  ChkHuidig->SetCaption("Importeren in huidige stamboom");
  ChkHuidig->OnClick = [this](TObject* sender) { ChkHuidigClick(sender); };
  LblBestanden = MakeLabel(this, PnlDialog, "LblBestanden", "Bestanden", 8, 48);
  Bevel3 = MakeFrame(this, PnlDialog, "Bevel3", 8, 64, 424, 116);
  LblGEDCOM = MakeLabel(this, Bevel3, "LblGEDCOM", "GEDCOM", 12, 8);
  Import = Make<TEdit>(this, Bevel3, "Import", 12, 24, 372, 21);
  Import->OnChange = [this](TObject* sender) { ImportChange(sender); };
  LblStamboom = MakeLabel(this, Bevel3, "LblStamboom", "Stamboom", 12, 52);
  Output = Make<TEdit>(this, Bevel3, "Output", 12, 68, 372, 21);
  // Both edits share one handler, because either path can make the import possible or impossible.
  Output->OnChange = [this](TObject* sender) { ImportChange(sender); };
  SpeedButton1 = Make<TSpeedButton>(this, Bevel3, "SpeedButton1", 388, 23, 23, 23);
  SpeedButton1->SetCaption("...");
  SpeedButton1->OnClick = [this](TObject* sender) { ImportClick(sender); };
  SpeedButton2 = Make<TSpeedButton>(this, Bevel3, "SpeedButton2", 388, 67, 23, 23);
  SpeedButton2->SetCaption("...");
  SpeedButton2->OnClick = [this](TObject* sender) { OutputClick(sender); };
  ChkNaamconversie = MakeCheckBox(this, Bevel3, "ChkNaamconversie", "Namen omzetten in hoofdletters en kleine letters", 94);
  LblOverig = MakeLabel(this, PnlDialog, "LblOverig", "Overig", 8, 188);
  Bevel5 = MakeFrame(this, PnlDialog, "Bevel5", 8, 204, 424, 32);
  ChkTussenvoegsel = MakeCheckBox(this, Bevel5, "ChkTussenvoegsel", "Tussenvoegsels in apart veld", 7);
  ChkTussenvoegsel->SetChecked(true);
  Label1 = MakeLabel(this, PnlDialog, "Label1", "Onbekende gegevens", 8, 244);
  Bevel6 = MakeFrame(this, PnlDialog, "Bevel6", 8, 260, 424, 32);
  ChkNotitie = MakeCheckBox(this, Bevel6, "ChkNotitie", "Opnemen in notitie of opmerking", 7);

  DlgSave = new TSaveDialog(this);
  DlgSave->SetName("DlgSave");
}

// ---- Enable rules ----------------------------------------------------------------------------------

bool TDlgGedcom::IsOutputAllowed() const { return Output->Text().Pos(nsOrvelinFolder::GetGedcomFolder()) == 0; }

// Besides answering, this copies both edits into OutputPath and ImportPath, so each call refreshes
// them. An import into the open tree needs the GEDCOM path only; a new tree needs both paths and a
// permitted target.
bool TDlgGedcom::CanImport() {
  OutputPath = Output->Text();
  ImportPath = Import->Text();
  if (ChkHuidig->Checked()) return !ImportPath.IsEmpty();
  if (OutputPath.IsEmpty() || ImportPath.IsEmpty()) return false;
  return IsOutputAllowed();
}

void TDlgGedcom::ImportChange(TObject*) {
  // The folder of exchanged files is no place for a tree; the text stands as the program has it.
  if (!IsOutputAllowed()) {
    ShowError(u"Stamboombestand mag niet opgeslagen worden in de map " + nsOrvelinFolder::GetGedcomFolder());
  }
  // A refused path stays in the edit after the message; for a new tree CanImport then keeps the
  // button disabled.
  ButImport->SetEnabled(CanImport());
}

// The open tree already has its file, so the controls for the output path are of no use while the
// box is checked.
void TDlgGedcom::ChkHuidigClick(TObject*) {
  const bool newTree = !ChkHuidig->Checked();
  LblStamboom->SetEnabled(newTree);
  Output->SetEnabled(newTree);
  SpeedButton2->SetEnabled(newTree);
  ButImport->SetEnabled(CanImport());
}

// ---- Showing and closing -----------------------------------------------------------------------------

void TDlgGedcom::FormShow(TObject*) {
  TranslateComponent(this);
  const auto& settings = nsProgrammaSettings::GedcomImport;
  const bool treeOpen = Tree && Tree->IsOpen();
  ChkHuidig->SetEnabled(treeOpen);
  // The remembered choice counts only while a tree is open. Otherwise the box is cleared and
  // disabled, and the import makes a new tree.
  ChkHuidig->SetChecked(treeOpen && settings.InCurrenTree);
  ChkTussenvoegsel->SetChecked(settings.ConvertPrefix);
  ChkNotitie->SetChecked(settings.UnknownToNote);
  ChkNaamconversie->SetChecked(settings.NameUpperAndLowercase);
  PnlDialog->Show();
  PnlLog->Hide();
  // butOKClick compares the caption with this same translated word to recognise a request to stop,
  // so the two must stay alike.
  butOK->SetCaption(Tr(u"Annuleer"));
  butOK->ModalResult = mrCancel;
  CancelResult = mrCancel;
  ButImport->SetEnabled(CanImport());
  // Enter goes to Import when both paths are there; else the focus waits in the path to fill in.
  SetActiveControl(ButImport->Enabled() ? static_cast<TWinControl*>(ButImport)
                   : Import->Text().IsEmpty() || ChkHuidig->Checked() ? static_cast<TWinControl*>(Import)
                                                                         : static_cast<TWinControl*>(Output));
}

// The choices are remembered however the dialog ends, also after a cancel.
void TDlgGedcom::FormClose(TObject*, TCloseAction& Action) {
  auto& settings = nsProgrammaSettings::GedcomImport;
  settings.InCurrenTree = ChkHuidig->Checked();
  settings.UnknownToNote = ChkNotitie->Checked();
  settings.ConvertPrefix = ChkTussenvoegsel->Checked();
  settings.NameUpperAndLowercase = ChkNaamconversie->Checked();
  Action = caFree;
}

// A run on the stack of this dialog's own handler: the window stays until the reader has returned.
void TDlgGedcom::FormCloseQuery(TObject*, bool& CanClose) {
  if (!running_) return;
  CanClose = false;
  // A yes only asks the reader to stop. This close request stays refused, and the window has to be
  // closed once more after the run.
  AskToStop();
}

void TDlgGedcom::FormHide(TObject*) {
  // The log kinds hold line numbers in the memo, so both are emptied together; kinds left behind
  // would point at lines that are gone.
  MemoLog->Clear();
  ForgetLog();
}

// Repaint draws at once, so a new line shows without waiting for the next turn of the message
// loop.
void TDlgGedcom::MemoLogChange(TObject*) { MemoLog->Repaint(); }

// ---- Choosing the files ------------------------------------------------------------------------------

void TDlgGedcom::ImportClick(TObject*) {
  DlgOpen->InitialDir = nsOrvelinFolder::GetGedcomImportFolder();
  if (DlgOpen->Execute()) {
    ChooseImportFile(DlgOpen->FileName);
  } else {
    ButImport->SetEnabled(CanImport());
  }
}

// Does the work of the click without opening a dialog. DlgOpen->FileName is set here as well,
// because OutputClick builds its proposal from it.
void TDlgGedcom::ChooseImportFile(const UnicodeString& chosen) {
  DlgOpen->FileName = chosen;
  nsProgrammaSettings::Path.GedcomImport = ExtractFilePath(chosen);
  Import->SetText(chosen);
  const UnicodeString treeFolder = IncludeTrailingPathDelimiter(nsOrvelinFolder::GetStambomenFolder());
  DlgSave->InitialDir = treeFolder;
  // "Jansen.ged" proposes "Jansen.orvf" in the folder of trees, wherever the GEDCOM file lies.
  const UnicodeString proposal = treeFolder + ChangeFileExt(ExtractFileName(chosen), u".orvf");
  // PrepareNewTreePath refuses to overwrite the open tree, so its path is not proposed either.
  const bool isOpenTree = Tree && Tree->IsOpen() && proposal == Tree->GetContainerPath();
  // A GEDCOM file in the tree folder, or above it, proposes nothing.
  const bool inImportFolder = proposal.Pos(nsOrvelinFolder::GetGedcomImportFolder()) > 0;
  Output->SetText(!InCurrentTree && !isOpenTree && !inImportFolder ? proposal : UnicodeString());
  ButImport->SetEnabled(CanImport());
}

void TDlgGedcom::OutputClick(TObject*) {
  const UnicodeString treeFolder = IncludeTrailingPathDelimiter(nsOrvelinFolder::GetStambomenFolder());
  if (!DlgOpen->FileName.IsEmpty()) {
    // The name goes in without an extension: "Jansen.ged" gives "Jansen". PrepareNewTreePath adds
    // ".orvf" when the run starts.
    DlgSave->FileName = treeFolder + ChangeFileExt(ExtractFileName(DlgOpen->FileName), UnicodeString());
  } else {
    // Without a GEDCOM file the proposals are "Familie", then "Familie1" once a path has been
    // chosen, then "Familie2".
    DlgSave->FileName = u"Familie" + (ChosenTreeFiles != 0 ? IntToStr(ChosenTreeFiles) : UnicodeString());
  }
  DlgSave->InitialDir = treeFolder;
  if (!DlgSave->Execute()) return;
  nsProgrammaSettings::Path.FileNew = ExtractFilePath(DlgSave->FileName);
  // Counted after the dialog is confirmed, so a cancelled choice uses up no number.
  ++ChosenTreeFiles;
  Output->SetText(DlgSave->FileName);
  ButImport->SetEnabled(CanImport());
}

// ---- The run ------------------------------------------------------------------------------------------

bool TDlgGedcom::AskToStop() {
  if (Gedcom.GetState() != 1) return false;
  // The state is read again after the answer, as it may have changed while the question was open;
  // only a state that is still 1 becomes 2.
  if (AskQuestion(u"GEDCOM-import afbreken?") != mrYes) return false;
  // The reader stops at its next check.
  if (Gedcom.GetState() == 1) Gedcom.SetState(2);
  return true;
}

// After a run the caption is "OK" and this does nothing; the ModalResult of the button then closes
// the window.
void TDlgGedcom::butOKClick(TObject*) {
  if (running_ && butOK->Caption() == Tr(u"Annuleer")) AskToStop();
}

void TDlgGedcom::ButImportClick(TObject*) { RunImport(); }

// Completes the typed path in `out` and checks that a tree may be written there. On false the
// dialog stays open with the choices in view; `out` may have been changed by then.
bool TDlgGedcom::PrepareNewTreePath(UnicodeString& out) {
  // The extension is compared as written: "Jansen.ORVF" gets ".orvf" after it.
  if (ExtractFileExt(out) != u".orvf") out += u".orvf";
  // A bare name goes beside the GEDCOM file: "Jansen.orvf" with "/data/fam.ged" becomes
  // "/data/Jansen.orvf".
  if (ExtractFilePath(out).IsEmpty()) {
    out = ExtractFilePath(Import->Text()) + out;
    Output->SetText(out);
    // The completed path may lie in the folder of exchanged files, which the edit refused above.
    if (!IsOutputAllowed()) return false;
  }
  const UnicodeString folder = ExtractFilePath(out);
  if (!FileSystem::ForceFolders(folder)) {
    ShowError(Tr(u"Map") + u" " + folder + Tr(u" kan niet gemaakt worden."));
    // Keeps the dialog open, so that another path can be given.
    SetModalResult(mrNone);
    return false;
  }
  // The open tree, or a tree another running program has open: its working folder would go.
  const UnicodeString openTree = Tree && Tree->IsOpen() ? Tree->GetContainerPath() : UnicodeString();
  if (out == openTree || IsStamboomOpenElsewhere(openTree, out)) {
    ShowError(out + Tr(u" is momenteel geopend en kan niet overschreven worden."));
    SetModalResult(mrNone);
    return false;
  }
  if (FileSystem::FileExists(out) && AskQuestion(out + Tr(u" bestaat al. Overschrijven?")) != mrYes) return false;
  return true;
}

// The order matters: all checks come first and leave the choices in view, then the callbacks are
// set, then the run itself blocks closing, and the result is handled only after the flags are
// back.
void TDlgGedcom::RunImport() {
  if (running_) return;  // the message loop of a run never starts a second one
  // Both keys are read at the start, since they may be released during the questions and the run.
  // Ctrl selects direct mode; Shift closes the dialog by itself afterwards.
  const bool ctrl = KeyState::IsKeyDown(VK_CONTROL);
  const bool shift = KeyState::IsKeyDown(VK_SHIFT);
  InCurrentTree = ChkHuidig->Checked();
  if (!FileSystem::FileExists(Import->Text())) {
    ShowError(Tr(u"GEDCOM-bestand ") + Import->Text() + Tr(u" bestaat niet."));
    Import->SetFocus();
    Import->SelectAll();
    return;
  }
  // A copy, which PrepareNewTreePath completes. For the open tree it plays no part in the run.
  UnicodeString out = Output->Text();
  if (!InCurrentTree && !PrepareNewTreePath(out)) return;
  if (InCurrentTree && !(Tree && Tree->IsOpen())) return;
  ImportPath = Import->Text();

  // The run works with the dialog's own reader object, which is how AskToStop can reach it while
  // the run is on the stack.
  GedcomImportRun run(Gedcom);
  run.SeparateParticles = ChkTussenvoegsel->Checked();
  run.ConvertNameCase = ChkNaamconversie->Checked();
  run.UnknownToNote = ChkNotitie->Checked();
  run.DirectMode = ctrl;
  run.OnProgress = [this](uint32_t maximum, uint32_t position) { ShowProgress(maximum, position); };
  run.OnLog = [this](const UnicodeString& text, int level) { AddLog(text, level); };
  run.OnStatus = [this](const UnicodeString& text) { ShowStatus(text); };
  run.ProcessMessages = [this] { Pump(); };
  // The log pane replaces the choices only when reading begins, so a run that ends earlier leaves
  // them visible. From here log file lines are gathered instead of written one by one.
  run.ReadingStarts = [this] {
    ShowLogPane();
    batchingLog_ = true;
  };
  run.ReadingEnds = [this] {
    FlushPending();
    batchingLog_ = false;
  };
  // The tree object no longer exists once the main window has closed it. The pointer is emptied at
  // once, because later checks call Tree->IsOpen().
  run.CloseOpenTree = [this] {
    if (Owner) Owner->CloseStamboom();
    Tree = nullptr;
  };

  GedcomImportRun::Result result;
  {
    const IdleWorkPause idle;
    // While the run is under way neither the button nor the close box ends the dialog (the button
    // only asks to stop): the window stays until the driver has returned.
    running_ = true;
    butOK->ModalResult = mrNone;
    CancelResult = mrNone;
    if (InCurrentTree) {
      // Asked before the run, while the list does not yet hold imported persons; afterwards the
      // next free number would lie behind them. A new tree starts at 1.
      FirstPersonNo = Tree->Personen().List().GetNieuwNummer();
      result = run.IntoTree(*Tree, ImportPath);
    } else {
      FirstPersonNo = 1;
      result = run.IntoNewTree(out, ImportPath);
    }
    running_ = false;
  }
  // Repeats what ReadingEnds does, for a run that returned without calling it, so that no gathered
  // line or count is left waiting.
  batchingLog_ = false;
  FlushPending();
  TakeResult(result, out, run);
  // Comes after TakeResult, because ShowFinished has set the button's result to mrOk there. Other
  // results leave the window open, even with Shift.
  if (shift && (result == GedcomImportRun::Result::Imported || result == GedcomImportRun::Result::Stopped)) {
    SetModalResult(butOK->ModalResult);
  }
}

// Sets the cancel caption and a result of mrNone together: butOKClick needs the first to ask about
// stopping, and the second keeps the click from closing the window.
void TDlgGedcom::ShowLogPane() {
  Bar->SetMin(0);
  Bar->SetMax(0);
  Bar->SetPosition(0);
  butOK->SetCaption(Tr(u"Annuleer"));
  butOK->ModalResult = mrNone;
  PnlDialog->Hide();
  PnlLog->Show();
  Bar->Show();
  ButImport->SetEnabled(false);
}

// Also reached after a run that was stopped, as TakeResult calls it for each result but NoTree and
// NotRun.
void TDlgGedcom::ShowFinished() {
  ShowStatus(Tr(u"GEDCOM-import gereed"));
  Bar->Hide();
  butOK->SetCaption(Tr(u"OK"));
  // Whichever way the dialog ends after a run, the caller brings the main window up to date.
  butOK->ModalResult = mrOk;
  CancelResult = mrOk;
  SetActiveControl(butOK);  // Enter ends it, as the Import button it replaces would have
}

void TDlgGedcom::TakeResult(GedcomImportRun::Result result, const UnicodeString& out, GedcomImportRun& run) {
  using Result = GedcomImportRun::Result;
  // This ends the whole program, not just the dialog.
  if (result == Result::NoTree) {
    Application->Terminate();
    return;
  }
  // RunImport had set both results to mrNone; without this neither the button nor the close box
  // could cancel the dialog.
  if (result == Result::NotRun) {
    butOK->ModalResult = mrCancel;
    CancelResult = mrCancel;
    return;
  }
  ShowFinished();
  // Whatever run.NewTree still holds after another result is destroyed with the run; the main
  // window is not given it.
  if (result != Result::Imported) return;
  if (InCurrentTree) {
    if (Owner) Owner->SetStamboom(Tree, nullptr);
    return;
  }
  // The plain pointer is taken first, because run.NewTree is empty after the move.
  Tree = run.NewTree.get();
  if (Owner) {
    Owner->AddRecentFile(out);
    Owner->SetStamboom(Tree, std::move(run.NewTree));
  } else {
    // With no main window to own it, the tree lives on in the dialog, so that Tree stays valid.
    keptTree_ = std::move(run.NewTree);
  }
}

// ---- Callbacks of the reader ---------------------------------------------------------------------------

void TDlgGedcom::ShowProgress(uint32_t maximum, uint32_t position) {
  // Only the newest values are kept: of several reports between two flushes, just the last one
  // reaches the bar.
  barMaximum_ = maximum;
  barPosition_ = position;
  barPending_ = true;
  if (!running_) FlushPending();
}

void TDlgGedcom::ShowStatus(const UnicodeString& text) {
  LblBar->SetCaption(text);
  // The stop button, window moves and repaints are handled here during a run.
  FlushPending();
  Application->ProcessMessages();
  lastPump_ = std::chrono::steady_clock::now();
}

// Lets messages through at most 25 times a second, one turn in 40 ms, so that frequent calls cost
// little more than a look at the clock.
void TDlgGedcom::Pump() {
  constexpr auto kPumpInterval = std::chrono::milliseconds(40);
  const auto now = std::chrono::steady_clock::now();
  if (now - lastPump_ < kPumpInterval) return;
  FlushPending();
  Application->ProcessMessages();
  // The clock is read anew instead of using `now`: time spent handling messages, such as an open
  // question, does not count towards the next interval.
  lastPump_ = std::chrono::steady_clock::now();
}

namespace {

// What two messages of one kind share: the level and the text without its numbers (line numbers,
// dates, counts).
std::u16string KindOf(const UnicodeString& text, int level) {
  // "Regel 12: fout" and "Regel 345: fout" at level 1 both become "1Regel : fout". The level comes
  // first and is the only digit at levels 0 and 1, so equal texts of different levels stay apart.
  std::u16string key(1, static_cast<char16_t>(u'0' + level));
  for (const char16_t c : text.view()) {
    if (c < u'0' || c > u'9') key += c;
  }
  return key;
}

}  // namespace

// Sends a message to the log file and, at level 0 or 1, to the memo. There the first message of a
// kind gets a line, and later ones only raise its count; their own numbers appear in the file
// alone.
void TDlgGedcom::AddLog(const UnicodeString& text, int level) {
  // The log file gets every line; the reader's go in batches, written before the driver logs on.
  fileLines_.push_back(level == 1 ? u"GEDCOM-import: [FOUT] " + text : u"GEDCOM-import: " + text);
  if (!batchingLog_) FlushLogFile();
  if (level == 0 || level == 1) {
    // The index offered is the one the push_back below fills. For a known kind try_emplace changes
    // nothing and gives the index stored earlier.
    const auto [place, added] = logKindOf_.try_emplace(KindOf(text, level), logKinds_.size());
    if (added) {
      const UnicodeString line = objTime().Format(2) + u" -> " + text;
      MemoLog->AddLine(line, level == 1 ? clRed : clBlack);
      // The line number stays valid because lines are only added at the end until FormHide clears
      // the memo.
      logKinds_.push_back({MemoLog->Lines().Count() - 1, 1, 1, line});
    } else {
      LogKind& kind = logKinds_[place->second];
      // Queues a kind once for each flush. With Count 1 and Shown 1 the second message is queued
      // and makes Count 2; the third finds 2 against 1 and is only counted.
      if (kind.Count++ == kind.Shown) recounted_.push_back(place->second);
    }
  }
  if (!running_) FlushPending();
}

// Brings everything stored since the last call to the window and the log file. Pump and ShowStatus
// call it before they let messages through, so repaints show the newest state.
void TDlgGedcom::FlushPending() {
  if (barPending_) {
    if (static_cast<int>(barMaximum_) != Bar->Max()) Bar->SetMax(static_cast<int>(barMaximum_));
    Bar->SetPosition(static_cast<int>(barPosition_));
    barPending_ = false;
  }
  // A kind counted again since the last flush shows its new count.
  for (size_t k : recounted_) {
    LogKind& kind = logKinds_[k];
    // Makes the two counts equal again, so that the next message of this kind is queued anew.
    kind.Shown = kind.Count;
    // Built from the stored first text, not from the line on screen; a new count thus replaces the
    // old one instead of following it.
    MemoLog->SetLineText(kind.Line, kind.Text + u" (" + IntToStr(static_cast<int>(kind.Count)) + u" " + Tr(u"keer") + u")");
  }
  recounted_.clear();
  FlushLogFile();
}

void TDlgGedcom::FlushLogFile() {
  if (fileLines_.empty()) return;
  FrmLog->WriteLines(fileLines_);
  // Emptied after writing, so that no line goes into the file twice.
  fileLines_.clear();
}

// The map and the queue both hold indexes into logKinds_, so the three can only be emptied
// together.
void TDlgGedcom::ForgetLog() {
  logKindOf_.clear();
  logKinds_.clear();
  recounted_.clear();
}
