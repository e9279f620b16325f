/*
 * Shows a report file in an HTML view with its own window, tool bar and save actions. A creator
 * sets windowKind, MaterialFolders and SetReportName first and then calls ShowFile, which records
 * the folder, the file name and the three flags before it navigates. Those fields steer what
 * follows: which links stay inside, how ButSaveClick saves, and whether FormClose deletes the
 * folder. FormShow and FormClose pass the window's position on from one preview to the next
 * through the program settings. InstallAsViewer connects the internal reports to the same path.
 */
#include "reports/ui/sFrmPreview.h"

#include "core/MessageBoxes.h"
#include "core/Translate.h"
#include "platform/runtime/FilePaths.h"
#include "platform/runtime/FileSystem.h"
#include "platform/runtime/Shell.h"
#include "platform/runtime/Streams.h"
#include "platform/widgets/Buttons.h"
#include "platform/widgets/CppWebBrowser.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/ExtCtrls.h"
#include "platform/widgets/Graphics.h"
#include "platform/widgets/Keyboard.h"
#include "platform/widgets/StdCtrls.h"
#include "platform/widgets/ToolBars.h"
#include "reports/engine/RapportIntern.h"
#include "reports/ui/PreviewLinks.h"
#include "settings/nsOrvelinFolder.h"
#include "settings/nsProgrammaSettings.h"
#include "settings/PreviewLayout.h"
#include "ui/WindowHelpers.h"
#include "ui/WindowRegistration.h"
#include "ui/WindowTranslation.h"

namespace {

const UnicodeString kAllFiles = u"Alle bestanden (*.*)|*.*";
const UnicodeString kHtmlFilter = u"HTML (*.htm;*.html;*.shtml)|*.htm;*.html;*.shtml";

// The program's numbered images, given by the main window; none before it did.
TImageList* g_toolImages = nullptr;

// The numbers of the program's images that the tool buttons show.
constexpr int kImageSearch = 47;
constexpr int kImagePrevious = 19;
constexpr int kImageNext = 24;
constexpr int kImageSave = 12;
constexpr int kImageOpen = 8;
constexpr int kImagePrint = 58;
constexpr int kImageBrowser = 59;

// Needs ToolBar1 to exist already, since it becomes the button's parent. The caption is also the
// hint, so a button that shows only a picture still tells its name.
TToolButton* ToolButton(TFrmPreview* form, const char* name, int image, const UnicodeString& caption) {
  auto* button = new TToolButton(form);
  button->SetName(name);
  button->SetCaption(caption);
  button->SetHint(caption);
  button->SetShowHint(true);
  button->SetImageIndex(image);
  button->SetParent(form->ToolBar1);
  // A button without a picture shows its whole caption.
  if (!g_toolImages) button->SetWidth(TextWidth(form->Font(), caption) + 16);
  return button;
}

// The lower-case web extensions share one filter without an all-files entry. Any other extension
// gets a filter of its own plus all files: "pdf" gives "PDF (*.pdf )|*.pdf" followed by the
// all-files pair.
UnicodeString SaveFilterFor(const UnicodeString& extension) {
  if (extension.IsEmpty()) return kAllFiles;
  if (extension == u"html" || extension == u"htm" || extension == u"shtml" || extension == u"shtm") return kHtmlFilter;
  const UnicodeString lower = extension.LowerCase();
  return extension.UpperCase() + u" (*." + lower + u" )|*." + lower + u"|" + kAllFiles;
}

}  // namespace

// Panel1 and ToolBar1 come before the buttons that are placed on them, and the browser before the
// handlers and limits set on it.
TFrmPreview::TFrmPreview(TComponent* owner) : OrvelinForm(owner) {
  SetName("FrmPreview");
  SetCaption("Preview");
  SetClientWidth(800);
  SetClientHeight(600);
  Panel1 = MakeControl<TPanel>(this, this, "Panel1", 0, 0, 800, 30);
  Panel1->SetAlign(alTop);
  Panel1->SetBevelOuter(bvNone);
  ToolBar1 = MakeControl<TToolBar>(this, Panel1, "ToolBar1", 0, 0, 400, 30);
  ToolBar1->SetAlign(alLeft);
  // Pictures where the program has given them; each button's own caption where not.
  ToolBar1->SetImages(g_toolImages);
  ToolBar1->SetShowCaptions(g_toolImages == nullptr);
  ButEdit = ToolButton(this, "ButEdit", kImageSearch, u"Zoeken...");
  ButBack = ToolButton(this, "ButBack", kImagePrevious, u"Vorige");
  ButForward = ToolButton(this, "ButForward", kImageNext, u"Volgende");
  ButSave = ToolButton(this, "ButSave", kImageSave, u"Opslaan...");
  tbOpen = ToolButton(this, "tbOpen", kImageOpen, u"Openen...");
  ButBrowser = ToolButton(this, "ButBrowser", kImageBrowser, u"Openen in browser...");
  ButPrint = ToolButton(this, "ButPrint", kImagePrint, u"Afdrukken...");
  edtURL = MakeControl<TEdit>(this, Panel1, "edtURL", 210, 4, 400, 21);
  Browser = MakeControl<TCppWebBrowser>(this, this, "Browser", 0, 30, 800, 570);
  Browser->SetAlign(alClient);
  DlgSave = new TSaveDialog(this);
  DlgSave->SetName("DlgSave");
  DlgSave->Title = u"Bewaren";
  // SaveTemporaryPage also reads this value, to complete the proposed file name.
  DlgSave->DefaultExt = u"html";
  DlgSave->Filter = u"HTML (*.html)|*.htm;*.html;*.shtm;*.shtml";
  dlgOpen = new TOpenDialog(this);
  dlgOpen->SetName("dlgOpen");
  dlgOpen->Filter = u"HTML (*.htm;*.html;*.shtml)|*.htm;*.html;*.shtm;*.shtml";

  ButEdit->OnClick = [this](TObject*) { Browser->ShowFind(); };
  ButBack->OnClick = [this](TObject*) { Browser->GoBack(); };
  ButForward->OnClick = [this](TObject*) { Browser->GoForward(); };
  ButSave->OnClick = [this](TObject* sender) { ButSaveClick(sender); };
  tbOpen->OnClick = [this](TObject* sender) { tbOpenClick(sender); };
  ButBrowser->OnClick = [this](TObject* sender) { ButBrowserClick(sender); };
  ButPrint->OnClick = [this](TObject*) { Browser->Print(); };
  edtURL->OnKeyDown = [this](TObject*, uint16_t& key, TShiftState) {
    // SubString counts from 1, so starting at 2 drops the dot: ".html" becomes "html". The three
    // false flags treat the page as the user's own file: its folder is not deleted and nothing is
    // copied along when saving.
    if (key == VK_RETURN) ShowFile(edtURL->Text(), ExtractFileExt(edtURL->Text()).SubString(2, 20), false, false, false);
  };
  Browser->OnBeforeNavigate2 = [this](TObject* sender, const UnicodeString& url, bool& cancel) {
    BrowserBeforeNavigate2(sender, url, cancel);
  };
  Browser->SetLargestPage(kLargestPage);
  Browser->OnPageNotShown = [this](TObject* sender, const UnicodeString& path, bool processEnded) {
    BrowserPageNotShown(sender, path, processEnded);
  };
  // The view reports when its history allows a step; FormShow turns both buttons off until it
  // does.
  Browser->OnCommandStateChange = [this](TObject*, int command, bool enable) {
    if (command == CSC_NAVIGATEFORWARD) ButForward->SetEnabled(enable);
    if (command == CSC_NAVIGATEBACK) ButBack->SetEnabled(enable);
  };
  OnShow = [this](TObject* sender) { FormShow(sender); };
  OnClose = [this](TObject* sender, TCloseAction& action) { FormClose(sender, action); };
  OnActivate = [this](TObject*) { WindowRegistration::SelectWindow(this); };
  // With KeyPreview the form sees a key before the focused control, so F9 works from anywhere in
  // the window's own controls.
  KeyPreview = true;
  OnKeyDown = [](TObject*, uint16_t& key, TShiftState) {
    if (key == VK_F9) WindowRegistration::ShowAndActivate();
  };
}

const UnicodeString& TFrmPreview::SaveFilter() const { return DlgSave->Filter; }

namespace {

// A report or tree name as part of a file name: what would make it a path goes.
UnicodeString FileNamePart(const UnicodeString& name) {
  UnicodeString part;
  for (int i = 1; i <= name.Length(); ++i) {
    const char16_t c = name[i];
    part += c == u'/' || c == u'\\' || c == u':' || c < u' ' ? u'-' : c;
  }
  return part.Trim();
}

}  // namespace

// The caption keeps the report name as given, while the proposed file name is filtered. Report
// "Lijst" with tree "map/Boom.dat" proposes "Lijst - Boom"; if one of the two is empty the other
// stands alone, without the hyphen.
void TFrmPreview::SetReportName(const UnicodeString& report, const UnicodeString& tree) {
  reportName_ = report.Trim();
  const UnicodeString treePart = FileNamePart(ChangeFileExt(ExtractFileName(tree), UnicodeString()));
  proposedName_ = FileNamePart(reportName_);
  if (!treePart.IsEmpty()) proposedName_ += (proposedName_.IsEmpty() ? UnicodeString() : UnicodeString(u" - ")) + treePart;
  // Printing proposes "<name>.pdf" beside the last PDF printed.
  Browser->DocumentName = proposedName_.IsEmpty() ? UnicodeString() : proposedName_ + u".pdf";
}

// All fields are set before Navigate, because the check on links reads folder_ and may be called
// while the page loads. A second call replaces them all, so saving and the clean-up on close
// concern the last file given here.
void TFrmPreview::ShowFile(const UnicodeString& path, const UnicodeString& extension, bool deleteFolderOnClose,
                           bool copyCompanionsOnSave, bool namedOutput) {
  folder_ = ExtractFileDir(path);
  fileName_ = ExtractFileName(path);
  deleteFolder_ = deleteFolderOnClose;
  copyCompanions_ = copyCompanionsOnSave;
  namedOutput_ = namedOutput;
  SetCaption(reportName_.IsEmpty() ? fileName_ : reportName_);
  DlgSave->Filter = SaveFilterFor(extension);
  // Report pages may run their scripts; other pages shown here may not. Every page reads only the
  // report output, the program's data, the plug-ins and the tree's allowed material.
  Browser->SetScriptFolder(nsOrvelinFolder::GetRapportuitvoerFolder());
  std::vector<UnicodeString> reads = {nsOrvelinFolder::GetRapportuitvoerFolder(), nsOrvelinFolder::GetProgramDataFolder(),
                                      nsOrvelinFolder::GetSjablonenFolder(), nsOrvelinFolder::GetPluginFolder()};
  // MaterialFolders is read at this moment; folders added afterwards count only from the next
  // call.
  reads.insert(reads.end(), MaterialFolders.begin(), MaterialFolders.end());
  Browser->SetReadFolders(reads);
  Browser->Navigate(path);
}

// Runs after ShowFile when the creator follows the usual order, so it touches only the window
// itself and leaves the file's fields alone.
void TFrmPreview::FormShow(TObject*) {
  TranslateComponent(this);
  edtURL->SetVisible(false);
  WindowRegistration::Register(this, windowKind);
  // Until a preview has been closed (or the layout read) the window keeps its own size.
  const nsProgrammaSettings::WindowGeometry& g = nsProgrammaSettings::Preview;
  // Stored sizes of zero mean that no layout is known yet.
  if (g.ScreenWidth > 0 && g.ScreenHeight > 0) {
    SetLeft(g.ScreenLeft);
    SetTop(g.ScreenTop);
    SetClientWidth(g.ScreenWidth);
    SetClientHeight(g.ScreenHeight);
  }
  // Comes after the stored bounds are restored, so that these are what it corrects.
  ClampFormBounds(*this);
  ButBack->SetEnabled(false);
  ButForward->SetEnabled(false);
}

// Guards a deletion of a whole folder tree, so each test must hold. Under the output folder "12"
// passes; the output folder itself, "12/3" and "12a" do not. A symbolic link is turned down
// because its contents may lie elsewhere.
bool TFrmPreview::IsRunFolder(const UnicodeString& folder) {
  // Trailing delimiters go from both sides, since ExtractFileDir returns none and the comparison
  // is exact.
  const UnicodeString root = ExcludeTrailingPathDelimiter(nsOrvelinFolder::GetRapportuitvoerFolder());
  const UnicodeString dir = ExcludeTrailingPathDelimiter(folder);
  if (dir.IsEmpty() || ExtractFileDir(dir) != root || FileSystem::IsSymbolicLink(dir)) return false;
  const UnicodeString name = ExtractFileName(dir);
  if (name.IsEmpty()) return false;
  for (int i = 1; i <= name.Length(); ++i) {
    if (name[i] < u'0' || name[i] > u'9') return false;
  }
  return true;
}

// Stores the client size, the same measure that FormShow sets; storing the outer size would make
// the window grow by its borders each time.
void TFrmPreview::FormClose(TObject*, TCloseAction& action) {
  nsProgrammaSettings::WindowGeometry& g = nsProgrammaSettings::Preview;
  g.ScreenLeft = Left();
  g.ScreenTop = Top();
  g.ScreenWidth = ClientWidth();
  g.ScreenHeight = ClientHeight();
  UntranslateComponent(this);
  WindowRegistration::Unregister(this);
  // Only a run's own numbered folder goes, never the report output folder or a folder the template chose.
  if (deleteFolder_ && IsRunFolder(folder_)) FileSystem::DeleteTree(folder_);
  // A hidden view would keep its page and its memory for the rest of the session.
  action = caFree;
}

// Returning without touching `cancel` lets the view load the page; every other decision ends in a
// cancelled navigation, also when its action had nothing to call.
void TFrmPreview::BrowserBeforeNavigate2(TObject*, const UnicodeString& url, bool& cancel) {
  // The folder of the shown file is added so that a page opened from elsewhere can still link to
  // its neighbours.
  const std::vector<UnicodeString> inside = {nsOrvelinFolder::GetRapportuitvoerFolder(),
                                             nsOrvelinFolder::GetSjablonenFolder(),
                                             nsOrvelinFolder::GetPluginFolder(), folder_};
  const PreviewLink link = DecidePreviewLink(url.SubString(1, 2048), inside);
  switch (link.action) {
    case PreviewLink::Inside:
      return;
    case PreviewLink::Jump:
      if (JumpToPerson) JumpToPerson(link.person);
      break;
    case PreviewLink::Outside:
      OpenOutsideAddress(link.address);
      break;
    case PreviewLink::Refuse:
      break;
  }
  cancel = true;
}

// `target` gets a value only after the page was saved. It stays empty when the view gives no page
// or the user cancels, which tells ButSaveClick to stop.
void TFrmPreview::SaveTemporaryPage(UnicodeString& target) {
  TMemoryStream page;
  if (!Browser->SaveToStream(page)) return;
  DlgSave->InitialDir = nsOrvelinFolder::GetRapportuitvoerFolder();
  // With a report name the proposal is, for example, "Lijst - Boom.html"; without one it is the
  // name of the shown file.
  DlgSave->FileName = proposedName_.IsEmpty() ? fileName_ : proposedName_ + u"." + DlgSave->DefaultExt;
  if (!DlgSave->Execute()) return;
  page.SaveToFile(DlgSave->FileName);
  target = ExtractFileDir(DlgSave->FileName);
}

// Copies the files directly in the shown file's folder under their own names, so that relative
// links to them keep working; subfolders are left out. `skipShownFile` is set when the page itself
// has already been saved, perhaps under another name.
void TFrmPreview::CopyCompanions(const UnicodeString& target, bool skipShownFile) {
  std::vector<FileSystem::FolderEntry> entries;
  FileSystem::ListFolder(folder_, entries);
  for (const FileSystem::FolderEntry& entry : entries) {
    if (entry.Kind != FileSystem::EntryKind::File) continue;
    if (skipShownFile && entry.Name == fileName_) continue;
    FileSystem::CopyFile(IncludeTrailingPathDelimiter(folder_) + entry.Name, IncludeTrailingPathDelimiter(target) + entry.Name,
                         false);
  }
}

// A page under the temporary name is saved through a file dialog, so the user can name it. A
// report whose template chose the name keeps it: only a folder is asked for, and the page is
// copied there along with its companions.
void TFrmPreview::ButSaveClick(TObject*) {
  UnicodeString target;
  if (!namedOutput_) {
    SaveTemporaryPage(target);
  } else {
    TFolderDialog dialog(nullptr);
    dialog.Directory = nsOrvelinFolder::GetRapportuitvoerFolder();
    if (dialog.Execute()) target = dialog.Directory;
  }
  if (target.IsEmpty() || !copyCompanions_) return;
  // Saving into the report's own folder would copy each file onto itself, so the copying is
  // skipped. Case is ignored in this comparison.
  if (ExcludeTrailingPathDelimiter(target).LowerCase() == ExcludeTrailingPathDelimiter(folder_).LowerCase()) return;
  CopyCompanions(target, !namedOutput_);
}

void TFrmPreview::tbOpenClick(TObject*) {
  if (!dlgOpen->Execute()) return;
  // Clears the report's name first; otherwise the opened file would appear, and be saved, under
  // the name of the previous report.
  SetReportName(UnicodeString(), UnicodeString());
  ShowFile(dlgOpen->FileName, ExtractFileExt(dlgOpen->FileName).SubString(2, 20), false, false, false);
}

// Opens the file last given to ShowFile, even if the user has followed links to another page
// since.
void TFrmPreview::ButBrowserClick(TObject*) {
  if (!Shell::OpenHtmlPage(IncludeTrailingPathDelimiter(folder_) + fileName_)) {
    ShowError(Tr(u"De browser kon niet worden gestart."));
  }
}

void TFrmPreview::BrowserPageNotShown(TObject*, const UnicodeString& path, bool processEnded) {
  const UnicodeString why =
      processEnded ? Tr(u"De HTML-weergave is onverwacht gestopt; de pagina is waarschijnlijk te groot voor het voorbeeld.")
                   : Tr(u"Deze pagina is te groot voor het voorbeeld.");
  // The reported path need not be an existing file; then the file given to ShowFile is offered
  // instead.
  const UnicodeString page = FileSystem::FileExists(path) ? path : IncludeTrailingPathDelimiter(folder_) + fileName_;
  if (AskQuestion(why + u"\r\n\r\n" + page + u"\r\n\r\n" + Tr(u"Openen in de browser?")) != mrYes) return;
  if (!Shell::OpenHtmlPage(page)) ShowError(Tr(u"De browser kon niet worden gestart."));
}

// The images are read when a preview is constructed, so they apply to windows made after this
// call. The stored handler keeps `owner`, which must therefore exist for as long as internal
// reports can be shown.
void TFrmPreview::InstallAsViewer(TComponent* owner, TImageList* images) {
  g_toolImages = images;
  RapportIntern::SetViewer([owner](const UnicodeString& file, uint32_t windowKind, const UnicodeString& title) {
    auto* preview = CreateForm<TFrmPreview>(owner);
    preview->windowKind = static_cast<int>(windowKind);
    // The tree's name is asked for each report and not once at installation, so it follows a
    // change of tree.
    preview->SetReportName(title, CurrentTreeName ? CurrentTreeName() : UnicodeString());
    // Requests removal of the folder on closing, which IsRunFolder still has to allow, and saving
    // of the page alone through the file dialog.
    preview->ShowFile(file, u"html", true, false, false);
    preview->Show();
  });
}
