/*
 * Runs the settings dialog: a tree on the left chooses a page, and a page is a separate object
 * that builds, loads and stores its own controls. ExecuteVoorkeuren drives it in a fixed order:
 * create, LoadControls, show, and after OK save and apply. Storing goes through a working copy, so
 * a wrong field on one page keeps ApplyWorkingCopy from running. The page index ties together the
 * page table, the sheets, the page objects and the tree nodes. Helpers near the end check numbers
 * and folders.
 */
#include "settings/dialogs/sDlgVoorkeur.h"

#include "settings/dialogs/sDlgVoorkeurIntern.h"
#include "settings/dialogs/sDlgVoorkeurPaginas.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>

#include "core/MessageBoxes.h"
#include "core/Translate.h"
#include "platform/runtime/FilePaths.h"
#include "platform/runtime/FileSystem.h"
#include "platform/widgets/Buttons.h"
#include "platform/widgets/ComCtrls.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/ExtCtrls.h"
#include "platform/widgets/FitToContents.h"
#include "platform/widgets/Keyboard.h"
#include "platform/widgets/StdCtrls.h"
#include "settings/nsOrvelin.h"
#include "settings/nsOrvelinFolder.h"
#include "settings/nsOrvelinSettings.h"
#include "settings/nsProgrammaSettings.h"
#include "ui/ControlsBijwerken.h"
#include "ui/FreeWindowKeys.h"
#include "ui/WindowHelpers.h"
#include "ui/WindowTranslation.h"

using namespace voorkeur;

namespace {

// One row per page; its position is the page index that Parent, kTopOrder, Pages and the page
// objects rely on. For example, Kalender is row 7 and its Parent 5 is the Vensters row. Moving a
// row therefore means changing the others with it.
struct PageRow {
  const char* Sheet;
  const char16_t* Node;  // null: no node
  int Parent;            // page index of the parent node; -1 top level
  int HelpContext;
};

constexpr PageRow kPages[TVoorkeuren::kPageCount] = {
    {"TabOrvelinAlgemeen", u"Algemeen", -1, 11610100},
    {"TabOverzichtAlgemeen", u"Rapporten", -1, 11610200},
    {"TabOverzichtBestanden", u"Bestanden", 1, 11610300},
    {"TabOverzichtGrafisch", u"Grafisch", 1, 11610400},
    {"TabOverzichtTekst", u"Tekst", 1, 11610500},
    {"TabSchermAlgemeen", u"Vensters", -1, 11610600},
    {"TabSchermHoofdscherm", u"Hoofdvenster", 5, 11610800},
    {"TabSchermKalender", u"Kalender", 5, 11610900},
    {"tabPrivacy", u"Privacy", -1, 11611100},
    {"TabUitvoer", u"GEDCOM-export", -1, 11611200},
    {"TabVeiligheidskopie", u"Veiligheidskopie", -1, 11611300},
    {"TabGebruiker", u"Gebruiker", -1, 11611400},
    {"TabOnline", u"Online diensten", -1, 11611500},
    {"TabMovar", u"MyHeritage", 12, 11611600},
    {"TabSchermBronnen", nullptr, -1, 0},
    {"TabTest", u"Test", -1, 0},
};
// The top-level nodes in the tree's order ("Online diensten" before "Gebruiker").
constexpr int kTopOrder[] = {0, 1, 5, 8, 9, 10, 12, 11, 15};

}  // namespace

TVoorkeuren::TVoorkeuren(TComponent* owner) : OrvelinForm(owner) {
  SetName("Voorkeuren");
  SetCaption("Instellingen");
  SetBorderStyle(bsDialog);
  KeyPreview = true;
  HelpContext = kHelpContext;
  SetClientWidth(660);
  SetClientHeight(520);
  BuildFrame();
  BuildTree();
  pageParts_ = {std::make_unique<GeneralPage>(*this),     std::make_unique<ReportsPage>(*this),
                std::make_unique<ReportFilesPage>(*this), std::make_unique<GraphicPage>(*this),
                std::make_unique<TextPage>(*this),        std::make_unique<WindowsPage>(*this),
                std::make_unique<MainWindowPage>(*this),  std::make_unique<CalendarPage>(*this),
                std::make_unique<PrivacyPage>(*this),     std::make_unique<GedcomPage>(*this),
                std::make_unique<BackupPage>(*this),      std::make_unique<UserPage>(*this),
                std::make_unique<OnlinePage>(*this),      std::make_unique<MatchingPage>(*this),
                std::make_unique<SourcesPage>(*this),     std::make_unique<TestPage>(*this)};
  for (const auto& part : pageParts_) part->Build();
  OnShow = [this](TObject* sender) { FormShow(sender); };
  OnClose = [this](TObject* sender, TCloseAction& action) { FormClose(sender, action); };
  OnKeyDown = [this](TObject* sender, uint16_t& key, TShiftState shift) { FormKeyDown(sender, key, shift); };
}

TVoorkeuren::~TVoorkeuren() = default;

int TVoorkeuren::PageHelpContext(int page) {
  return page >= 0 && page < kPageCount ? kPages[page].HelpContext : 0;
}

void TVoorkeuren::BuildFrame() {
  TreeViewMenu = Make<TTreeView>(this, this, "TreeViewMenu", 8, 8, 160, 466);
  TreeViewMenu->RightClickSelect = true;
  TreeViewMenu->OnChange = [this](TObject* sender, TTreeNode* node) { TreeViewMenuChange(sender, node); };
  AdvPanel1 = Make<TPanel>(this, this, "AdvPanel1", 176, 8, 476, 466);
  PageMain = Make<TPageControl>(this, AdvPanel1, "PageMain", 0, 0, 476, 466);
  PageMain->SetAlign(alClient);
  for (int i = 0; i < kPageCount; ++i) {
    auto* sheet = new TTabSheet(this);
    sheet->SetName(kPages[i].Sheet);
    sheet->SetCaption(kPages[i].Node ? UnicodeString(kPages[i].Node) : UnicodeString(u"Bronnen"));
    // The sheets join the control in table order, so a sheet's PageIndex equals its page index.
    // SelectNodeOfActivePage depends on that. Taking out the test page keeps it true, because that
    // sheet is the last one.
    sheet->SetPageControl(PageMain);
    sheet->HelpContext = kPages[i].HelpContext;
    Pages[static_cast<size_t>(i)] = sheet;
  }
  PageMain->SetActivePageIndex(0);
  PageMain->OnChange = [this](TObject* sender) { PageMainChange(sender); };

  ButOK = Make<TButton>(this, this, "ButOK", 496, 484, 75, 25);
  ButOK->SetCaption("Opslaan");
  ButOK->SetDefault(true);
  ButOK->ModalResult = mrOk;
  ButOK->OnClick = [this](TObject* sender) { ButOKClick(sender); };
  ButCancel = Make<TButton>(this, this, "ButCancel", 577, 484, 75, 25);
  ButCancel->SetCaption("Annuleer");
  ButCancel->Cancel = true;
  ButCancel->ModalResult = mrCancel;
  butBewaarProfiel = Make<TButton>(this, this, "butBewaarProfiel", 8, 484, 100, 25);
  butBewaarProfiel->SetCaption("Opslaan als...");
  butBewaarProfiel->OnClick = [this](TObject* sender) { butBewaarProfielClick(sender); };
  ColorDialog = new TColorDialog(this);
  ColorDialog->CustomColors.Add(u"ColorA=CCFFFF");
  ColorDialog->CustomColors.Add(u"ColorB=FFCCFF");
  OpenDialog = new TOpenDialog(this);
  OpenDialog->SetName("OpenDialog");
  OpenDialog->DefaultExt = u"qsj";
  OpenDialog->Filter = u"Orvelin sjabloon (*.qsj)|*.qsj|Alle bestanden (*.*)|*.*";
}

// Each node carries its page index in its image index.
void TVoorkeuren::BuildTree() {
  TTreeNode* nodes[kPageCount] = {};
  for (int top : kTopOrder) {
    nodes[top] = TreeViewMenu->Items().Add(nullptr, kPages[top].Node);
    nodes[top]->ImageIndex = top;
    // Nodes go one level deep: a child is found only below an entry of kTopOrder. A page without a
    // node text, such as row 14, gets no node and cannot be chosen from the tree.
    for (int child = 0; child < kPageCount; ++child) {
      if (kPages[child].Parent != top || !kPages[child].Node) continue;
      nodes[child] = TreeViewMenu->Items().AddChild(nodes[top], kPages[child].Node);
      nodes[child]->ImageIndex = child;
    }
  }
}

// The three handlers work as one: entering remembers the text, a change that brings in a non-digit
// puts the remembered text back, and leaving the field empty does the same and returns the focus.
// VorigeWaarde is shared by all these fields, which works as the focus is in one field at a time.
TEdit* TVoorkeuren::MakeNumericField(TWinControl* parent, const char* name, int left, int top, int width) {
  auto* edit = Make<TEdit>(this, parent, name, left, top, width, 21);
  edit->SetMaxLength(kFieldLength);
  edit->OnEnter = [this](TObject* sender) { edtAlleenNumeriekeWaardeEnter(sender); };
  edit->OnChange = [this](TObject* sender) { edtAlleenNumeriekeWaardeChange(sender); };
  edit->OnExit = [this](TObject* sender) { edtAlleenNumeriekeWaardeExit(sender); };
  return edit;
}

// ---- Showing, the page tree and the keys ---------------------------------------------------------

// The frames of a page that stand in one row (at one top) share the page's width by what their
// texts need.
void TVoorkeuren::FitFramesToTexts() {
  for (const auto& part : pageParts_) part->Translated();
  for (TTabSheet* page : Pages) {
    std::map<int, std::vector<TWinControl*>> rows;
    // The margin becomes the distance of the leftmost visible frame from the page edge and is kept
    // free on the right as well: with a width of 460 and a frame at 8, the row is given 452.
    int margin = page->ClientWidth();
    for (int i = 0; i < page->ControlCount(); ++i) {
      auto* frame = dynamic_cast<TGroupBox*>(page->Controls(i));
      if (!frame || !frame->Visible()) continue;
      rows[frame->Top()].push_back(frame);
      margin = std::min(margin, frame->Left());
    }
    for (auto& [top, row] : rows) {
      std::sort(row.begin(), row.end(),
                [](const TWinControl* a, const TWinControl* b) { return a->Left() < b->Left(); });
      FitBoxesInRow(row, page->ClientWidth() - margin);
    }
  }
}

void TVoorkeuren::FormShow(TObject*) {
  TranslateComponent(this);
  FitFramesToTexts();
  SetCaption(Tr(u"Instellingen") + u" [" + nsProgrammaSettings::GetIniFileTitle() + u"]");
  for (TTabSheet* sheet : Pages) sheet->SetTabVisible(false);
  TreeViewMenu->FullExpand();
  for (const auto& part : pageParts_) part->Shown();
  // The remembered page may not be available: the number can be out of range, or the page can be
  // the test page, which LoadControls detaches outside test builds. In both cases no page is
  // active and SelectNodeOfActivePage selects nothing.
  const int tab = nsOrvelinSettings::PreferencesMain.Tab;
  if (tab >= 0 && tab < kPageCount && Pages[static_cast<size_t>(tab)]->PageControl())
    PageMain->SetActivePageIndex(tab);
  else
    PageMain->SetActivePage(nullptr);
  // Selecting the node can run TreeViewMenuChange, which sets the active page in turn. With
  // OnChange empty this does not come back as a page change. The nested handler saves and restores
  // the empty value, so the real one returns only at the end here.
  const TNotifyEvent handler = PageMain->OnChange;
  PageMain->OnChange = nullptr;
  SelectNodeOfActivePage();
  PageMain->OnChange = handler;
  FocusControl(TreeViewMenu);
  butToonDialogen->SetEnabled(true);
}

void TVoorkeuren::FormClose(TObject*, TCloseAction&) { UntranslateComponent(this); }

void TVoorkeuren::FormKeyDown(TObject*, uint16_t& key, TShiftState) {
  if (FreeWindowKeys::HandleKey(*this, key)) key = 0;
}

void TVoorkeuren::TreeViewMenuChange(TObject*, TTreeNode* node) {
  if (!node) return;
  const TNotifyEvent handler = PageMain->OnChange;
  PageMain->OnChange = nullptr;
  // The chosen page goes straight into the live settings and not through the working copy, so it
  // is kept in memory after Annuleer too.
  nsOrvelinSettings::PreferencesMain.Tab = node->ImageIndex;
  PageMain->SetActivePage(Pages[static_cast<size_t>(node->ImageIndex)]);
  TreeViewMenu->HelpContext = PageHelpContext(node->ImageIndex);
  PageMain->OnChange = handler;
}

void TVoorkeuren::PageMainChange(TObject*) { SelectNodeOfActivePage(); }

void TVoorkeuren::SelectNodeOfActivePage() {
  const TTabSheet* active = PageMain->ActivePage();
  if (!active) return;
  const int index = active->PageIndex();
  for (TTreeNode* node = TreeViewMenu->Items().GetFirstNode(); node; node = node->GetNext()) {
    if (node->ImageIndex != index) continue;
    TreeViewMenu->SetSelected(node);
    return;
  }
}

// ---- Numeric fields ------------------------------------------------------------------------------

void TVoorkeuren::edtAlleenNumeriekeWaardeEnter(TObject* sender) {
  if (auto* edit = dynamic_cast<TEdit*>(sender)) VorigeWaarde = edit->Text();
}

void TVoorkeuren::edtAlleenNumeriekeWaardeChange(TObject* sender) {
  auto* edit = dynamic_cast<TEdit*>(sender);
  // Empty text passes here, so that a field can be cleared while typing; leaving it empty is
  // refused on exit. A refused change goes back to the text at entry, not to the last good one:
  // entered with 5, changed to 57, then 57x gives 5 again. Fills made by the program while
  // ControlsBijwerken is set are not checked.
  if (ControlsBijwerken || !edit || OnlyDigits(edit->Text())) return;
  ShowError(Tr(u"Dit veld mag alleen cijfers bevatten."));
  edit->SetText(VorigeWaarde);
}

void TVoorkeuren::edtAlleenNumeriekeWaardeExit(TObject* sender) {
  auto* edit = dynamic_cast<TEdit*>(sender);
  if (!edit || !edit->Text().IsEmpty()) return;
  ShowError(Tr(u"Dit veld mag niet leeg zijn."));
  edit->SetText(VorigeWaarde);
  FocusControl(edit);
}

// ---- Colours ------------------------------------------------------------------------------------

TSpeedButton* TVoorkeuren::MakeColourButton(TWinControl* parent, int index, const char* name, int left, int top) {
  auto* button = Make<TSpeedButton>(this, parent, name, left, top, 40, 19);
  button->SetCaption("kleur");
  button->OnClick = [this, index](TObject*) { ColourButtonClick(index); };
  ColourButtons[static_cast<size_t>(index)] = button;
  return button;
}

namespace {

// Black or white, whichever reads better on `background`.
TColor ReadableTextOn(TColor background) {
  const TColor rgb = ColorToRGB(background);
  // A TColor keeps red in the lowest byte, then green, then blue. ColorToRGB comes first because a
  // system colour is only an index.
  const int red = rgb & 0xFF;
  const int green = (rgb >> 8) & 0xFF;
  const int blue = (rgb >> 16) & 0xFF;
  // The weights add up to 1000, so the limit stands for a brightness of 128 out of 255. Pure
  // yellow gives 76245 + 149685 = 225930 and takes black text; pure blue gives 29070 and takes
  // white.
  return red * 299 + green * 587 + blue * 114 >= 128000 ? clBlack : clWhite;
}

}  // namespace

// The button is a sample of the colour: filled with it, its caption in what reads on it. (A
// caption in the colour itself vanishes on the button for the pale colours.)
void TVoorkeuren::ShowColour(int index) {
  TSpeedButton* button = ColourButtons[static_cast<size_t>(index)];
  const TColor colour = WorkingColours[static_cast<size_t>(index)];
  button->SetColor(colour);
  button->Font().SetColor(ReadableTextOn(colour));
}

void TVoorkeuren::ColourButtonClick(int index) {
  ColorDialog->Color = WorkingColours[static_cast<size_t>(index)];
  if (!ColorDialog->Execute()) return;
  WorkingColours[static_cast<size_t>(index)] = ColorDialog->Color;
  ShowColour(index);
}

// ---- Loading -------------------------------------------------------------------------------------

bool TVoorkeuren::LoadControls() {
  ControlsBijwerkenScope quiet;
  if (!nsOrvelin::TestBuild) {
    for (TTreeNode* node = TreeViewMenu->Items().GetFirstNode(); node; node = node->GetNext()) {
      if (node->ImageIndex != kPageTest) continue;
      node->Delete();
      break;
    }
    Pages[kPageTest]->SetTabVisible(false);
    // The sheet is only detached, not deleted: Pages keeps its pointer, and FormShow recognises
    // the missing page by its null PageControl.
    Pages[kPageTest]->SetPageControl(nullptr);
  }
  ChkStamboomNederland->SetVisible(false);
  SetHintCursors();
  for (const auto& part : pageParts_) part->Load();
  UpdateOnlineEnabling();
  return true;
}

// The boxes whose Shift-click acts on a group show the program's arrow pointing up to the right
// while hints are on, as a hint of that.
void TVoorkeuren::SetHintCursors() {
  constexpr TCursor kRechts = 1;
  const TCursor cursor = nsOrvelinSettings::PreferencesScreenMain.ShowHint ? kRechts : crDefault;
  std::vector<TControl*> boxes = {ChkHint,  MainWindowBoxes[0], MainWindowBoxes[1], MainWindowBoxes[2],
                                  ChkKCode, ChkKIndex,          chkSecret,          ChkKFoto};
  for (TCheckBox* box : MarkerBoxes) boxes.push_back(box);
  for (TCheckBox* box : TextBoxes) boxes.push_back(box);
  for (TControl* box : boxes) box->SetCursor(cursor);
}

// ---- Storing -------------------------------------------------------------------------------------

bool TVoorkeuren::StoreControls() {
  PreferencesWorkingCopy work;
  PreferencesFieldError error;
  // all_of stops at the first page that refuses, so error describes that field alone. The folders
  // are made after all the pages have agreed, and ApplyWorkingCopy runs only after that, so a
  // failure changes none of the settings it writes.
  const bool stored =
      std::all_of(pageParts_.begin(), pageParts_.end(), [&](const auto& part) { return part->Store(work, error); }) &&
      MakeFolders(work, error);
  if (!stored) {
    ShowFieldError(error.Field, error.Message);
    return false;
  }
  ApplyWorkingCopy(work);
  return true;
}

// The report-output folder, the folder of own templates, then the backup folder: each effective
// folder is made with its missing parents before any setting changes.
bool TVoorkeuren::MakeFolders(const PreferencesWorkingCopy& work, PreferencesFieldError& error) {
  // An empty folder setting stands for the program's own folder, so that one is made instead; the
  // setting itself stays empty. Folders made before a later one fails stay on disk.
  const struct {
    TEdit* Field;
    UnicodeString Folder;
  } folders[] = {
      {EdtMapOverzichten, work.ReportPath.Report.IsEmpty() ? nsOrvelinFolder::GetRapportuitvoerFolder()
                                                           : work.ReportPath.Report},
      {EdtMapSjablonen, work.ReportPath.ReportAndPlugin.IsEmpty() ? nsOrvelinFolder::GetPluginFolder()
                                                                  : work.ReportPath.ReportAndPlugin},
      {EdtMapVeiligheidskopie, work.Backup.BackupFolder.IsEmpty() ? nsOrvelinFolder::GetVeiligheidskopieFolder()
                                                                  : work.Backup.BackupFolder},
  };
  for (const auto& folder : folders) {
    if (folder.Folder.IsEmpty() || FileSystem::ForceFolders(folder.Folder)) continue;
    error = {folder.Field, Tr(u"Kan de volgende map niet maken: ") + folder.Folder};
    return false;
  }
  return true;
}

void TVoorkeuren::ShowFieldError(TWinControl* field, const UnicodeString& message) {
  // Climbs from the field to the sheet that holds it and shows that sheet first, since a control
  // on a hidden page cannot take the focus. The tree selection is brought along.
  for (TWinControl* parent = field->Parent(); parent; parent = parent->Parent()) {
    auto* sheet = dynamic_cast<TTabSheet*>(parent);
    if (!sheet) continue;
    PageMain->SetActivePage(sheet);
    SelectNodeOfActivePage();
    break;
  }
  ShowError(message);
  FocusControl(field);
}

void TVoorkeuren::ButOKClick(TObject*) {
  // The button has already set mrOk when its click handler runs, so putting mrNone back keeps the
  // window open for a correction.
  if (!StoreControls()) SetModalResult(mrNone);
}

// ---- Shared helpers ------------------------------------------------------------------------------

bool voorkeur::Page::Store(PreferencesWorkingCopy&, PreferencesFieldError&) { return true; }

// Most groups are replaced as a whole, so the working copy must be complete when it gets here. The
// test settings are copied field by field instead: a new one has to be added here, and fields not
// listed keep their value.
void ApplyWorkingCopy(const PreferencesWorkingCopy& work) {
  namespace ns = nsOrvelinSettings;
  ns::PreferencesMain = work.Main;
  ns::PreferencesReport = work.Report;
  ns::PreferencesReportPath = work.ReportPath;
  ns::PreferencesReportGraphic = work.Graphic;
  ns::PreferencesReportText = work.Text;
  ns::PreferencesScreen = work.Screen;
  ns::PreferencesScreenMain = work.ScreenMain;
  ns::PreferencesScreenSource = work.ScreenSource;
  ns::PreferencesScreenCalendar = work.Calendar;
  ns::PreferencesPrivacy = work.Privacy;
  ns::PreferencesGedcom = work.Gedcom;
  ns::PreferencesBackup = work.Backup;
  ns::PreferencesUser = work.User;
  ns::PreferencesOnlineServices = work.Online;
  ns::PreferencesOnlineServicesMyHeritage = work.Matching;
  ns::PreferencesTest.SimulatieProduction = work.SimulatieProduction;
  ns::PreferencesTest.SimulateXP = work.SimulateXP;
  ns::PreferencesTest.CodeSite = work.CodeSite;
  ns::PreferencesTest.MyHeritageMonitor = work.MyHeritageMonitor;
  nsOrvelin::AllowRepairOfCorruptFile = work.AllowRepairOfCorruptFile;
}

namespace voorkeur {

bool OnlyDigits(const UnicodeString& text) {
  for (char16_t c : text.view())
    if (c < u'0' || c > u'9') return false;
  return true;
}

// Accepts plain digits up to 2147483647 and leaves value alone when it refuses. The limit of ten
// characters keeps the sum well within 64 bits before the range is tested: 2147483647 passes,
// 2147483648 does not. Leading zeros count towards the ten, so 007 gives 7 but eleven zeros are
// refused.
bool StrictNumber(const UnicodeString& text, int& value) {
  if (text.IsEmpty() || text.Length() > 10 || !OnlyDigits(text)) return false;
  int64_t number = 0;
  for (char16_t c : text.view()) number = number * 10 + (c - u'0');
  if (number > INT32_MAX) return false;
  value = static_cast<int>(number);
  return true;
}

// Never fails: it skips spaces, takes one sign and reads digits up to the first other character,
// so "-12abc" gives -12 and "abc" gives 0.
int LeadingNumber(const UnicodeString& text) {
  const std::u16string_view view = text.view();
  size_t i = 0;
  while (i < view.size() && view[i] == u' ') ++i;
  bool negative = false;
  if (i < view.size() && (view[i] == u'-' || view[i] == u'+')) negative = view[i++] == u'-';
  int64_t number = 0;
  // The running value is capped at 2147483648, one above the largest int, so that a negative
  // number can still reach the smallest int. A long row of digits thus ends at -2147483648 or
  // 2147483647 and cannot overflow.
  for (; i < view.size() && view[i] >= u'0' && view[i] <= u'9'; ++i)
    number = std::min<int64_t>(number * 10 + (view[i] - u'0'), int64_t{INT32_MAX} + 1);
  if (negative) return static_cast<int>(-number);
  return static_cast<int>(std::min<int64_t>(number, INT32_MAX));
}

bool StoreNumber(TEdit* field, const char16_t* name, int& value, PreferencesFieldError& error) {
  if (StrictNumber(field->Text(), value)) return true;
  error = {field, Tr(u"Dit veld bevat geen geldig getal:") + u" " + Tr(name)};
  return false;
}

UnicodeString WithDelimiter(const UnicodeString& folder) {
  // Empty stays empty, because MakeFolders reads it as the program's own folder; adding a
  // delimiter would turn it into a path.
  return folder.IsEmpty() ? folder : IncludeTrailingPathDelimiter(folder);
}

TLabel* MakeLabel(TComponent* owner, TWinControl* parent, const char* name, const UnicodeString& caption, int left,
                  int top, int width) {
  auto* label = Make<TLabel>(owner, parent, name, left, top, width, 13);
  label->SetCaption(caption);
  return label;
}

TGroupBox* MakeFrame(TComponent* owner, TWinControl* parent, const char* name, const char16_t* caption, int left,
                     int top, int width, int height) {
  auto* frame = Make<TGroupBox>(owner, parent, name, left, top, width, height);
  frame->SetCaption(caption);
  return frame;
}

}  // namespace voorkeur

// ---- The calling protocol ------------------------------------------------------------------------

bool ExecuteVoorkeuren(TComponent* owner, int page) {
  // Both values are read before the dialog, as storing overwrites them and ApplySettings needs the
  // old font size and whether the browser mode changed.
  const int fontSize = nsOrvelinSettings::PreferencesMain.FontSize;
  const int browser = nsOrvelinSettings::PreferencesReport.IECompatibilityMode;
  TOwnedPtr<TVoorkeuren> dialog(CreateForm<TVoorkeuren>(owner));
  // A negative page keeps the page shown last. FormShow reads Tab, so it has to be set before
  // ShowModal; LoadControls must also have run by then, as FormShow checks whether the test page
  // is still attached.
  if (page >= 0) nsOrvelinSettings::PreferencesMain.Tab = page;
  dialog->LoadControls();
  if (dialog->ShowModal() != mrOk) return false;
  dialog.reset();
  nsProgrammaSettings::SaveSettings();
  if (TVoorkeuren::ApplySettings)
    TVoorkeuren::ApplySettings(fontSize, browser != nsOrvelinSettings::PreferencesReport.IECompatibilityMode);
  return true;
}
