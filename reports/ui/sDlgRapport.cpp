/*
 * Runs one report template on a worker thread behind a modal window and then hands its output to a
 * viewer. Execute calls Prepare, which fills exportResultaten and creates the thread without
 * starting it, and then shows the window; FormShow presses the action button once, so the run
 * begins without a click. AfbrekenClick takes its meaning from the state: a suspended thread is
 * started, a running one cancelled, and after the end the result is shown and the window closed.
 * ThreadDone, the termination handler, reads the outcome back from exportResultaten and fills
 * resultPath_, on which ShowResult works. The cancel flag is static, so it is lowered before and
 * after a run.
 */
#include "reports/ui/sDlgRapport.h"

#include <array>

#include "core/MessageBoxes.h"
#include "core/Translate.h"
#include "platform/runtime/FilePaths.h"
#include "platform/runtime/FileSystem.h"
#include "platform/runtime/Shell.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/ComCtrls.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/RichEdit.h"
#include "platform/widgets/StdCtrls.h"
#include "reports/engine/Sjab.h"
#include "reports/ui/PreviewLinks.h"
#include "reports/ui/sFrmPreview.h"
#include "reports/ui/thrRapport.h"
#include "settings/nsOrvelin.h"
#include "settings/nsOrvelinFolder.h"
#include "settings/nsProgrammaSettings.h"
#include "tree/Stamboom.h"
#include "tree/TreeFolderAccess.h"
#include "ui/WindowTranslation.h"
#include "ui/objStyle.h"

namespace {

// One row of the save dialog's format table. `linked` holds row numbers of kReportFormats whose
// filters are offered as well; the first 0 ends the list.
struct ReportFormat {
  const char16_t* extension;
  const char16_t* filter;
  std::array<int, 4> linked;
};

// Row 0 must stay the all-files row: the search in ReportSaveFilter starts at row 1, and 0 is the
// end mark in `linked`. Inserting a row in front of RTF means changing the 3 in both web page
// rows.
const std::array<ReportFormat, 6> kReportFormats = {{
    {u"", u"Alle formaten (*.*)|*.*", {0, 0, 0, 0}},
    {u"HTML", u"Webpagina (*.html *.htm)|*.HTML;*.HTM", {3, 0, 0, 0}},
    {u"HTM", u"Webpagina (*.html *.htm)|*.HTML;*.HTM", {3, 0, 0, 0}},
    {u"RTF", u"Tekstverwerker bestand (*.rtf)|*.RTF", {0, 0, 0, 0}},
    {u"PDF", u"Portable document (*.pdf)|*.PDF", {0, 0, 0, 0}},
    {u"TXT", u"Tekst bestand (*.txt)|*.TXT", {0, 0, 0, 0}},
}};

// Cuts towards zero: 379 at a scale of 1.25 is 473.75 and becomes 473.
int Trunc(double value) { return static_cast<int>(value); }

}  // namespace

// Filter text and `extensions` are built in step, because AskSaveAsFile uses the chosen filter's
// position to look up the extension. For "html" the filter holds web page, RTF and all files, and
// `extensions` becomes HTML, RTF and an empty string.
UnicodeString ReportSaveFilter(const UnicodeString& outputExtension, std::vector<UnicodeString>& extensions) {
  extensions.clear();
  const UnicodeString wanted = outputExtension.UpperCase();
  for (size_t row = 1; row < kReportFormats.size() && !wanted.IsEmpty(); ++row) {
    if (wanted != UnicodeString(kReportFormats[row].extension)) continue;
    UnicodeString filter = kReportFormats[row].filter;
    extensions.push_back(kReportFormats[row].extension);
    for (int linked : kReportFormats[row].linked) {
      if (linked == 0) break;
      filter += u"|" + UnicodeString(kReportFormats[linked].filter);
      extensions.push_back(kReportFormats[linked].extension);
    }
    // The empty entry stands for the all-files filter appended below it; without it the two lists
    // would differ in length.
    extensions.push_back(UnicodeString());
    return filter + u"|" + kReportFormats[0].filter;
  }
  // An empty or unknown output extension offers all files alone, and so adds no extension to a
  // typed name.
  extensions.push_back(UnicodeString());
  return kReportFormats[0].filter;
}

// Builds the controls at their unscaled places; ApplyDetailsLayout and ScaleControls move them
// later. At scale 1 with a control height of 14, ScaleControls arrives at the same rows: 37 for
// the bar, 68 for the buttons and 108 for the log.
TRapport::TRapport(TComponent* owner, Stamboom* tree, const UnicodeString& searchFolder, int windowKind, bool privacy)
    : OrvelinForm(owner), tree_(tree), searchFolder_(searchFolder), windowKind_(windowKind), privacy_(privacy) {
  SetName("Rapport");
  SetCaption("Rapport");
  SetPosition(poMainFormCenter);
  SetBorderStyle(bsDialog);
  SetClientWidth(379);
  SetClientHeight(130);
  Naam = MakeControl<TLabel>(this, this, "Naam", 8, 8, 363, 14);
  Voortgang = MakeControl<TProgressBar>(this, this, "Voortgang", 8, 37, 363, 16);
  Afbreken = MakeControl<TButton>(this, this, "Afbreken", 8, 68, 75, 25);
  Afbreken->SetCaption("Annuleer");
  Details = MakeControl<TButton>(this, this, "Details", 98, 68, 75, 25);
  Details->SetCaption("<< Details");
  Log = MakeControl<TRichEdit>(this, this, "Log", 0, 108, 379, 0);
  Log->SetScrollBars(ssVertical);
  Log->SetReadOnly(true);
  SaveDialog1 = new TSaveDialog(this);
  SaveDialog1->SetName("SaveDialog1");
  SaveDialog1->Title = u"Rapport Naamgeving";
  Afbreken->OnClick = [this](TObject* sender) { AfbrekenClick(sender); };
  Details->OnClick = [this](TObject* sender) { DetailsClick(sender); };
  OnShow = [this](TObject* sender) { FormShow(sender); };
  OnClose = [this](TObject* sender, TCloseAction& action) { FormClose(sender, action); };
  exportResultaten.person.reset();
}

// The cancel flag goes up before the thread is destroyed, so that an engine still at work can see
// it, and comes down afterwards because it is shared by all runs.
TRapport::~TRapport() {
  ExportResultaten::SetCancel(true);
  thread_.reset();
  ExportResultaten::SetCancel(false);
}

// Prepare must come before ShowModal: FormShow runs inside that call and presses the action
// button, which does nothing while there is no thread. The captions set here are replaced as soon
// as the run starts.
void TRapport::Execute(const PERSOON_REC* person, bool libraryFlag, bool keepOpen, const UnicodeString& templatePath) {
  ApplyDetailsLayout();
  Prepare(person, libraryFlag, keepOpen, templatePath);
  Naam->SetCaption(Tr(u"Gereed voor genereren van rapport") + u" " + ExtractFileName(templatePath));
  Afbreken->SetCaption(Tr(u"Start"));
  ShowModal();
}

// Sets every input of the run anew, so that nothing of an earlier run carries over. The person
// record is copied, which frees the caller's record from having to outlive the run; a null person
// stays null.
void TRapport::Prepare(const PERSOON_REC* person, bool libraryFlag, bool keepOpen, const UnicodeString& templatePath) {
  keepOpen_ = keepOpen;
  ExportResultaten& state = exportResultaten;
  // ShowResult asks the preview to delete the output folder only if this value has become 1 by the
  // end of the run.
  state.tempFolder = -1;
  Sjab::runMarker = 255;  // the engine makes a numbered folder unless the template names one
  state.status = RunStatus::Prepared;
  state.templatePath = templatePath;
  state.searchFolder = searchFolder_;
  state.libraryFlag = libraryFlag;
  // This name serves as a mark as well. Without an extension ThreadDone takes it that there is no
  // file to show, and ShowResult compares against it to see whether the template chose a name of
  // its own.
  state.outputName = u"OrvelinTmp";
  state.outputFolder = nsOrvelinFolder::GetRapportuitvoerFolder();
  state.outputExtension = UnicodeString();
  state.tree = tree_;
  state.person = person ? std::make_unique<PERSOON_REC>(*person) : nullptr;
  ExportResultaten::SetCancel(false);
  state.saveAsText = UnicodeString();
  thread_ = std::make_unique<SjabExp>(state);
  thread_->logPane = Log;
  thread_->progressBar = Voortgang;
  thread_->dialogOwner = this;
  thread_->SetOnTerminate([this](TThread*) { ThreadDone(); });
  // The thread exists but has not started: its privacy entry is in place before its first decision.
  nsOrvelin::ThreadPrivacy.Set(thread_->ThreadID(), privacy_);
}

// The thread is still suspended here, so the call to AfbrekenClick starts the run instead of
// cancelling it.
void TRapport::FormShow(TObject* sender) {
  TranslateComponent(this);
  AfbrekenClick(sender);
  Log->Font().SetName(u"Courier New");
  // The log font is a tenth larger than the base size: a returned -13 gives -14.3, cut to -14.
  Log->Font().SetHeight(Trunc(GetFontSizeNegated() * 1.1));
}

void TRapport::AfbrekenClick(TObject*) {
  if (!thread_) return;
  if (thread_->Suspended()) {
    // Set before Start, since the running thread reports through the same field and its value must
    // not be overwritten. FormClose also relies on it: Prepared means that there is no run to
    // cancel.
    exportResultaten.status = RunStatus::Started;
    Afbreken->SetCaption(Tr(u"Annuleer"));
    Naam->SetCaption(Tr(u"Bezig met het genereren van rapport") + u" " +
                     Tr(ChangeFileExt(ExtractFileName(exportResultaten.templatePath), UnicodeString())));
    thread_->Start();
    return;
  }
  if (!ended_) {
    // The window stays open after a cancel so that the log can be read; the next press finds
    // ended_ set and closes it.
    CancelAndWait();
    Afbreken->SetCaption(Tr(u"OK"));
    return;
  }
  // After a cancelled or failed run resultPath_ is empty and ShowResult returns at once, so the
  // button then simply closes the window.
  ShowResult();
  SetModalResult(mrAbort);
}

void TRapport::CancelAndWait() {
  ExportResultaten::SetCancel(true);
  WaitForRun();
}

// A thread that was never started would never end, so waiting for it would block for good; the
// test on Suspended prevents that.
void TRapport::WaitForRun() {
  if (thread_ && !thread_->Suspended() && !ended_) thread_->WaitFor();
}

// Follows the end of the thread, whatever the outcome. Only the status Ended goes on to a result;
// the others leave resultPath_ as it is and leave the window to the user, except Private, which
// reports and closes.
void TRapport::ThreadDone() {
  ended_ = true;
  Voortgang->SetPosition(Voortgang->Max());
  // Takes back the entry that Prepare made under this thread's number. The system may give the
  // number to a later thread, which would otherwise inherit the setting.
  nsOrvelin::ThreadPrivacy.Restore(thread_->ThreadID(), std::nullopt);
  ExportResultaten& state = exportResultaten;
  state.person.reset();
  const int status = state.status;
  // The engine has been destroyed by now; a cancel must not reach whatever runs next.
  ExportResultaten::SetCancel(false);
  if (status != RunStatus::Ended) {
    if (status == RunStatus::Errors || status == RunStatus::Cancelled) Afbreken->SetCaption(Tr(u"OK"));
    if (status == RunStatus::Private) {
      ShowError(u"Huidige persoon mag niet gepubliceerd worden");
      SetModalResult(mrCancel);
    }
    return;
  }
  // The save dialog is used only when the template left text in memory and the name or the folder
  // is empty. With both filled in, the file counts even if there is text too.
  if (state.saveAsText.IsEmpty() || (!state.outputName.IsEmpty() && !state.outputFolder.IsEmpty())) {
    // A name with an extension marks a real output file: "OrvelinTmp.html" gives a path in the
    // output folder, a bare "OrvelinTmp" gives an empty path.
    const bool complete = !state.outputName.IsEmpty() && !state.outputFolder.IsEmpty() &&
                          !ExtractFileExt(state.outputName).IsEmpty();
    resultPath_ = complete ? IncludeTrailingPathDelimiter(state.outputFolder) + state.outputName : UnicodeString();
  } else if (!AskSaveAsFile()) {
    Afbreken->SetCaption(Tr(u"OK"));
    return;
  }
  // The run log stays on screen when the caller asked for it or when there is nothing to show;
  // with a result, pressing OK opens it.
  if (keepOpen_ || resultPath_.IsEmpty()) {
    Afbreken->SetCaption(Tr(u"OK"));
    return;
  }
  ShowResult();
  SetModalResult(mrCancel);
}

// Returns true only when the text has been written. Cancelling the dialog or a failed write
// returns false, and ThreadDone then leaves the window open with OK.
bool TRapport::AskSaveAsFile() {
  ExportResultaten& state = exportResultaten;
  SaveDialog1->FileName = state.outputName;
  SaveDialog1->InitialDir = state.outputFolder.IsEmpty() ? nsOrvelinFolder::GetPluginFolder() : state.outputFolder;
  std::vector<UnicodeString> extensions;
  SaveDialog1->Filter = ReportSaveFilter(state.outputExtension, extensions);
  if (!SaveDialog1->Execute()) return false;
  UnicodeString name = SaveDialog1->FileName;
  // An extension typed by the user wins over the chosen filter.
  if (ExtractFileExt(name).IsEmpty()) {
    // FilterIndex counts from 1 and `extensions` from 0. With the "html" filters, choosing the
    // second entry gives index 1, so "lijst" becomes "lijst.RTF"; the all-files entry adds
    // nothing.
    const size_t index = static_cast<size_t>(std::max(SaveDialog1->FilterIndex - 1, 0));
    const UnicodeString ext = index < extensions.size() ? extensions[index] : UnicodeString();
    if (!ext.IsEmpty()) name = ChangeFileExt(name, u"." + ext);
    SaveDialog1->FileName = name;
  }
  resultPath_ = name;
  // The text is stored as UTF-8, as every other report file.
  try {
    FileSystem::WriteFileAtomic(resultPath_, resultPath_.IsEmpty() ? std::string() : state.saveAsText.ToUtf8());
  } catch (const std::exception&) {
    ShowError(Tr(u"Kan het bestand niet schrijven") + u": " + resultPath_);
    // Cleared so that neither ShowResult nor ResultPath offers a file that was not written.
    resultPath_ = UnicodeString();
    return false;
  }
  return true;
}

// The extension of the output name picks the viewer: web pages, and a name ending in a bare dot,
// go to a preview window, the rest to the desktop's program. An empty resultPath_ means there is
// nothing to show.
void TRapport::ShowResult() {
  if (resultPath_.IsEmpty()) return;
  const ExportResultaten& state = exportResultaten;
  const UnicodeString ext = ExtractFileExt(state.outputName).UpperCase();
  const UnicodeString outputRoot = nsOrvelinFolder::GetRapportuitvoerFolder();
  if (ext == u".HTML" || ext == u".HTM" || ext == u".") {
    // Owned by the application and not by this window, which frees itself on closing and would
    // take the preview with it.
    auto* preview = CreateForm<TFrmPreview>(Application);
    preview->windowKind = windowKind_;
    if (tree_) {
      // The material and path-variable folders the person allowed for this tree.
      for (const UnicodeString& folder : TreeFolderAccess::ReadableFolders(*tree_)) {
        if (!folder.IsEmpty()) preview->MaterialFolders.push_back(folder);
      }
    }
    // False for the default name, as "OrvelinTmp.html" equals "ORVELINTMP.HTML" in upper case. The
    // preview then saves through a file dialog instead of asking for a folder.
    const bool named = state.outputName.UpperCase() != u"ORVELINTMP" + ext;
    preview->SetReportName(Tr(ChangeFileExt(ExtractFileName(state.templatePath), UnicodeString())),
                           tree_ ? tree_->GetBestandsnaam() : UnicodeString());
    preview->ShowFile(resultPath_, state.outputExtension, state.tempFolder == 1, true, named);
    preview->Show();
    return;
  }
  // Only a document inside the report output is handed to the desktop; never a program a
  // template wrote, nor a file elsewhere.
  if (IsReportDocument(resultPath_, outputRoot) && !Shell::OpenDocument(resultPath_, {outputRoot})) {
    ShowError(Tr(u"Het programma voor dit bestand kon niet worden gestart."));
  }
}

// Closing during a run first cancels it and waits. A run that was not started, is already being
// cancelled or has ended needs no such step. The caFree at the end leads to the destructor, which
// takes the thread along.
void TRapport::FormClose(TObject*, TCloseAction& action) {
  if (exportResultaten.status != RunStatus::Prepared && !ExportResultaten::Cancelled() && !ended_) CancelAndWait();
  UntranslateComponent(this);
  action = caFree;
}

// The choice is kept in the program settings, so the next report window opens in the same layout.
void TRapport::DetailsClick(TObject*) {
  nsProgrammaSettings::ReportDialog.ShowDetails = !nsProgrammaSettings::ReportDialog.ShowDetails;
  ApplyDetailsLayout();
}

// The constraints come before the size: the folded layout fixes the height at 130, and that limit
// would hold back the 348 of the unfolded one. At scale 1.5 the folded window measures 568 by 195.
void TRapport::ApplyDetailsLayout() {
  const double s = GetFontScale();
  if (!nsProgrammaSettings::ReportDialog.ShowDetails) {
    SetConstraints({Trunc(379 * s), Trunc(130 * s), Trunc(379 * s), Trunc(130 * s)});
    Details->SetCaption(Tr(u"Details") + u" >>");
    SetHeight(Trunc(130 * s));
    SetWidth(Trunc(379 * s));
    Log->SetHeight(0);
  } else {
    // Zero as an upper limit means no limit, so the unfolded window can be enlarged but not made
    // smaller than the folded one.
    SetConstraints({Trunc(379 * s), Trunc(130 * s), 0, 0});
    SetBorderStyle(bsSizeable);
    Details->SetCaption(u"<< " + Tr(u"Details"));
    SetHeight(Trunc(348 * s));
    Log->SetHeight(Trunc(233 * s));
  }
  ScaleControls();
}

// Stacks the controls from the top down, each row placed from the scaled heights above it, so a
// change to one height must be carried into `y`. Widths follow the client width, so the window's
// size has to be set first.
void TRapport::ScaleControls() {
  const double s = GetFontScale();
  const int h = Trunc(GetBaseControlHeight() * s);
  const int w = Trunc(75 * s);
  Font().SetSize(GetFontSize());
  Naam->SetBounds(8, 8, w, h);
  Naam->SetWidth(std::max(w, ClientWidth() - 16));
  Voortgang->SetBounds(8, h + 23, ClientWidth() - 16, Trunc(16 * s));
  const int y = Trunc(16 * s) + 15 + h + 23;
  const int b = Trunc(25 * s);
  Afbreken->SetBounds(8, y, w, b);
  Details->SetBounds(w + 23, y, w, b);
  // In the folded layout the buttons may reach the bottom edge; the maximum keeps the log's height
  // from going negative.
  Log->SetBounds(0, y + b + 15, ClientWidth(), std::max(0, ClientHeight() - (y + b + 15)));
  LayoutFontSize = GetFontSize();
}
