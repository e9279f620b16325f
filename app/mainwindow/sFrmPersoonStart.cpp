// The start-up of the main window: the show event, the start-up method and the check for a final
// release.
#include <memory>
#include <string_view>

#include "core/MessageBoxes.h"
#include "core/PackedDate.h"
#include "core/SystemHelpers.h"
#include "core/Translate.h"
#include "reports/ui/TemplateFolders.h"
#include "platform/runtime/Environment.h"
#include "platform/runtime/FilePaths.h"
#include "platform/runtime/FileSystem.h"
#include "platform/runtime/ProgramInfo.h"
#include "platform/runtime/Registry.h"
#include "platform/runtime/Thread.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/Clipboard.h"
#include "platform/widgets/ComCtrls.h"
#include "platform/widgets/HTMLStatusBar.h"
#include "platform/widgets/Menus.h"
#include "platform/widgets/Timer.h"
#include "platform/widgets/ToolBars.h"
#include "settings/nsOrvelin.h"
#include "settings/nsOrvelinFolder.h"
#include "settings/nsOrvelinSettings.h"
#include "settings/nsProgrammaSettings.h"
#include "treefiles/TreeFileCommands.h"
#include "tree/Stamboom.h"
#include "ui/WindowHelpers.h"
#include "ui/sDlgQuestion.h"
#include "ui/WindowTranslation.h"
#include "app/mainwindow/sFrmPersoon.h"
#include "app/mainwindow/PersoonShellCommands.h"
#include "app/mainwindow/PersoonStatusBar.h"
#include "app/mainwindow/PersoonPreferences.h"
#include "app/mainwindow/StartupFlags.h"
#include "app/mainwindow/StartupRules.h"
#include "app/mainwindow/PersoonPlugins.h"
#include "app/mainwindow/PersoonTreeFiles.h"

bool TFrmPersoon::LayoutLock = true;

namespace {

constexpr const char* kBrowserEmulationKey =
    "\\Software\\Microsoft\\Internet Explorer\\Main\\FeatureControl\\FEATURE_BROWSER_EMULATION";

// Asks the maker's download page, off the user-interface thread, whether a final release of this
// test or candidate build has come out, and says so on the user-interface thread.
class FinalVersionCheck final : public TThread {
 public:
  explicit FinalVersionCheck(bool testBuild) : testBuild_(testBuild) { Start(); }
  // A check still waiting on the network is broken off, so that closing the program never waits for it.
  ~FinalVersionCheck() override {
    Terminate();
    session_.Cancel();
    WaitFor();
  }

 protected:
  void Execute() override {
    if (!nsOrvelin::CheckNewerRelease(session_) || Terminated()) return;
    const bool testBuild = testBuild_;
    QueueOnMainThread([testBuild] {
      const UnicodeString first = testBuild ? Tr(u"Van deze testversie is inmiddels een definitieve versie uitgebracht.")
                                            : Tr(u"Van deze RC-versie is inmiddels een definitieve versie uitgebracht.");
      ShowInformation(first + u" " + Tr(u"Download de nieuwste versie van Orvelin van ") +
                      ProgramInfo::WebSiteAddress());
    });
  }

 private:
  bool testBuild_;
  InternetSession session_;
};

// The program's folders under the documents folder; one that cannot be made is logged.
void MaakProgrammaMappen() {
  using namespace nsOrvelinFolder;
  for (const UnicodeString& folder :
       {GetDocumentsFolder(), GetGedcomFolder(), GetRapportuitvoerFolder(), GetStambomenFolder(),
        GetVeiligheidskopieFolder(), GetDocumentsFolder() + u"Materiaal"}) {
    if (!FileSystem::ForceFolders(folder)) Stamboom::Log(u"[FOUT] Map kan niet gemaakt worden: " + folder);
  }
}

void SetBrowserEmulation(int mode) {
  try {
    TRegistry registry;
    if (registry.OpenKey(UnicodeString(kBrowserEmulationKey), true))
      registry.WriteInteger(u"Orvelin.exe", BrowserEmulationValue(mode));
  } catch (const std::exception&) {
    // The value has no effect on this platform's report view; a failed write is not reported.
  }
}

UnicodeString TemplateTitle(const UnicodeString& path) { return ChangeFileExt(ExtractFileName(path), UnicodeString()); }

// The five quick-report items take the names of their templates.
void ApplyReportCaptions(const TFrmPersoon& window, bool translate) {
  const auto& paths = nsOrvelinSettings::PreferencesReportPath;
  const std::pair<const char*, const UnicodeString*> items[] = {
      {"Voorgeslacht1", &paths.TextAncestor},  {"Persoonskaart1", &paths.TextTreeRoot},
      {"Nageslacht1", &paths.TextDecendant},   {"Voorgeslacht2", &paths.GraphicAncestor},
      {"Nageslachtgrafisch1", &paths.GraphicDecendant}};
  for (const auto& [name, path] : items) {
    auto* item = window.Comp<TMenuItem>(name);
    if (!item) continue;
    const UnicodeString title = TemplateTitle(*path);
    item->SetCaption(translate ? Tr(title) : title);
  }
}

// The side windows that were open when the tree was last closed open again.
void ReopenSideWindows(TFrmPersoon& window) {
  // The setting that says the window was open when the tree was last closed, and its command.
  const std::pair<bool, const char*> windows[] = {
      {nsProgrammaSettings::PersonsList.Visible, "ActVensterPersonenlijst"},
      {nsProgrammaSettings::Calendar.Visible, "ActVensterKalender"},
      {nsProgrammaSettings::ReportScreen.Visible, "ActVensterRapporten"},
      {nsProgrammaSettings::Group.Visible, "ActVensterGroep"},
      {nsProgrammaSettings::MaterialList.Visible, "ActVensterMateriaal"},
      {nsProgrammaSettings::Note.Visible, "MenuExtraNotities"},
      {nsProgrammaSettings::Maintenance.Visible, "Voorenroepnaam1"},
      {nsProgrammaSettings::Relationship.Visible, "ActVensterVerwantschap"}};
  for (const auto& [visible, command] : windows) {
    if (!visible || !window.IsCommandAvailable(UnicodeString(command))) continue;
    // Without a sender the value-list window opens on the list it showed last, not on the item's.
    if (std::string_view(command) == "Voorenroepnaam1")
      window.TreeFileMenu().Voorenroepnaam1Click(nullptr);
    else if (auto* action = window.Comp<TAction>(command))
      action->Execute();
    else if (auto* item = window.Comp<TMenuItem>(command))
      item->Click();
  }
}

}  // namespace

void TFrmPersoon::FormShow(TObject*) {
  if (auto* kind = Comp<TMenuItem>("MenuVersieaanduiding"))
    kind->SetVisible(nsOrvelin::TestBuild || nsOrvelin::ReleaseCandidate);
  auto* doneer = Comp<TMenuItem>("MenuDoneer");
  if (doneer) doneer->SetCaption(Tr(u"€ Doneer!"));
  const unsigned today = PackedDate().GetValue();
  ShellCommands().donationReminder = false;
  if (nsProgrammaSettings::System.Dk == 0) {
    nsProgrammaSettings::System.Dk = static_cast<int>(today);
  } else if (!DonationReminderDue(static_cast<unsigned>(nsProgrammaSettings::System.Dk), today)) {
    if (doneer) doneer->SetOnDrawItem(nullptr);
  } else {
    nsProgrammaSettings::System.Dk = static_cast<int>(today);
    ShellCommands().donationReminder = true;
    if (TimerDoneerknop) TimerDoneerknop->SetEnabled(true);
  }
  if (nsProgrammaSettings::MainScreen.ScreenWidth > 0 && nsProgrammaSettings::MainScreen.ScreenHeight > 0)
    PlaceWindowFromLayout();
  for (int cursor = 1; cursor <= 7; ++cursor) Screen->LoadCursorResource(cursor, u"RECHTS");
  if (auto* paste = Comp<TMenuItem>("MenuBewerkenPlak")) paste->SetEnabled(Clipboard().HasFormat(CF_TEXT));
  if (PageMain && PageMain->PageCount() > 0) PageMain->SetActivePageIndex(0);
  SplitLeftRightMoved(this);
  Preferences().SizeProfileButton();
}

bool TFrmPersoon::StartUp(const UnicodeString& commandLine) {
  UnicodeString programFolder;
  if (IsInProgramFilesFolder(Environment::ExecutablePath(), programFolder)) {
    ShowError(u"Orvelin is in de map " + programFolder +
              u" geïnstalleerd. Voor een correcte werking dient Orvelin in een andere map geïnstalleerd te worden.");
    Application->Terminate();
    return false;
  }
  Status().ResetStatusProgress();
  if (!dlgQuestion) CreateForm<TdlgQuestion>(this);
  MaakProgrammaMappen();
  TreeFileCommands::RemoveAbandonedBuildFolders();
  RemoveOldProgramFiles();
  const UnicodeString language = nsProgrammaSettings::Language;
  if (!language.IsEmpty() && language.LowerCase() != u"nederlands") SwitchLanguage(language);
  else ShowQtTextsIn(u"Nederlands");
  nsOrvelin::VersionText = Tr(u"versie") + u" " + ProgramInfo::VersionNumberText();
  RegisterMainWindow();
  RestoreLayout();
  Status().SetStatusProgressColors();
  ApplyReportCaptions(*this, true);
  // A GEDCOM file from the command line is imported once the window runs, into a new tree.
  const bool importGedcom = IsGedcomFile(commandLine) && FileSystem::FileExists(commandLine);
  if (importGedcom) {
    QueueOnMainThread([this, alive = lifeToken(), commandLine] {
      if (!alive.expired()) TreeCommands().ImporteerGedcom(commandLine);
    });
  } else if (!KeyState::IsKeyDown(VK_CONTROL)) {
    if (!commandLine.IsEmpty() && FileSystem::FileExists(commandLine))
      TreeCommands().OpenBestand(commandLine, true);
    else if (!nsProgrammaSettings::Recent.IsEmpty() && FileSystem::FileExists(nsProgrammaSettings::Recent))
      TreeCommands().OpenBestand(nsProgrammaSettings::Recent, true);
  }
  if (!tree_) SetCaption(u"[" + nsProgrammaSettings::GetIniFileTitle() + u"] " + Tr(u"Geen stamboom open"));
  UpdateInterface();
  ApplySwitchCaptions();
  ShellCommands().MenuTaalClick(nullptr);
  if (nsOrvelin::TestBuild || nsOrvelin::ReleaseCandidate)
    releaseCheck_ = std::make_unique<FinalVersionCheck>(nsOrvelin::TestBuild.load());
  PluginCommands().StartPluginCheck();
  SetBrowserEmulation(nsOrvelinSettings::PreferencesReport.IECompatibilityMode);
  // The resize lays the panels out once more; a window put back where it was stored then goes back
  // inside the work area, frame included, so that one stored at the screen's size ends not a pixel past it.
  SetBounds(Left(), Top(), Width() + 1, Height() + 1);
  if (nsProgrammaSettings::MainScreen.ScreenWidth > 0 && nsProgrammaSettings::MainScreen.ScreenHeight > 0)
    KeepFormOnWorkArea(*this);
  if (auto* kind = Comp<TMenuItem>("MenuVersieaanduiding"))
    kind->SetVisible(nsOrvelin::TestBuild || nsOrvelin::ReleaseCandidate);
  LayoutLock = false;
  SplitLeftRightMoved(this);
  if (tree_) {
    if (PageMain && nsProgrammaSettings::MainScreen.TabCurrent >= 0 &&
        nsProgrammaSettings::MainScreen.TabCurrent < PageMain->PageCount())
      PageMain->SetActivePageIndex(nsProgrammaSettings::MainScreen.TabCurrent);
    ReopenSideWindows(*this);
  }
  SetFocus();
  return true;
}

void TFrmPersoon::ApplySwitchCaptions() {
  if (auto* item = Comp<TMenuItem>("mitAutoComplete")) {
    const bool off = nsProgrammaSettings::Main.NotAutoComplete;
    item->SetCaption(Tr(off ? u"Automatisch aanvullen aanzetten" : u"Automatisch aanvullen uitzetten"));
    item->SetImageIndex(off ? 90 : 89);
  }
  if (auto* item = Comp<TMenuItem>("MitPrivacyFilter")) {
    const bool on = nsOrvelinSettings::PreferencesPrivacy.Active;
    item->SetCaption(Tr(on ? u"Algemeen privacyfilter uitzetten" : u"Algemeen privacyfilter aanzetten"));
    item->SetImageIndex(on ? 94 : 95);
  }
  if (auto* item = Comp<TMenuItem>("MitPrivacyFilterMH")) {
    const bool on = nsOrvelinSettings::PreferencesOnlineServices.PrivacyFilter;
    item->SetCaption(Tr(on ? u"Online privacyfilter uitzetten" : u"Online privacyfilter aanzetten"));
    item->SetImageIndex(on ? 94 : 95);
  }
}
