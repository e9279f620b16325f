// The program's entry: the process-wide state, the settings, the build check, the start-up windows
// and the event loop.
#include <clocale>
#include <cstdio>
#include <cstring>
#include <exception>

#include "core/MessageBoxes.h"
#include "core/sFrmLog.h"
#include "core/SystemHelpers.h"
#include "groups/GroepenDienst.h"
#include "matching/MatchService.h"
#include "model/TreeServices.h"
#include "personeditor/sDlgFeit.h"
#include "platform/runtime/CrashHandler.h"
#include "platform/runtime/Diagnostics.h"
#include "platform/runtime/Environment.h"
#include "platform/runtime/Exception.h"
#include "platform/runtime/ProgramInfo.h"
#include "platform/runtime/StandardFolders.h"
#include "platform/runtime/Thread.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/CppWebBrowser.h"
#include "platform/widgets/Menus.h"
#include "settings/dialogs/sDlgPrivacyFilter.h"
#include "settings/nsOrvelin.h"
#include "settings/nsOrvelinSettings.h"
#include "treefiles/dialogs/sDlgConversieNaar7.h"
#include "settings/nsProgrammaSettings.h"
#include "app/mainwindow/sFrmPersoon.h"
#include "app/mainwindow/StartupFlags.h"
#include "app/mainwindow/PersoonMatching.h"
#include "ui/sDlgProgressBar.h"
#include "ui/sFrmHint.h"
#include "ui/sFrmSamenvatting.h"
#include "ui/sFrmVenster.h"

namespace {

// Exit status when Run stops before the event loop, either because the build check gave a message
// or because StartUp returned false.
constexpr int kExitRefused = -1;

// Drops the first entry, which by convention is the program's own name, so the stored list
// {program, file} becomes {file}. The empty test is needed because erasing begin() of an empty
// vector is undefined.
std::vector<UnicodeString> ArgumentsAfterProgram() {
  std::vector<UnicodeString> arguments = Environment::Arguments();
  if (!arguments.empty()) arguments.erase(arguments.begin());
  return arguments;
}

// Run calls this for test builds, after LoadSettings, because the answers come from the stored
// test preferences. It overwrites the Windows7OrLater value that Run set earlier. With
// SimulatieProduction on, TestDiagnostics becomes false and the monitor stays hidden whatever its
// own preference says.
void SetTestBuildFlags() {
  const auto& test = nsOrvelinSettings::PreferencesTest;
  nsOrvelin::TestDiagnostics = !test.SimulatieProduction;
  // Reads the flag assigned on the line above, so these two must keep their order.
  nsOrvelin::ShowMatchMonitor = nsOrvelin::TestDiagnostics && test.MyHeritageMonitor;
  nsOrvelin::Windows7OrLater = IsWindows7OrLater() && !test.SimulateXP;
}

int Run(int& argc, char** argv) {
  const std::vector<UnicodeString> arguments = ArgumentsAfterProgram();
  // The flags are derived from the command line and the build data alone, so they are ready before
  // the settings are loaded. The same flags later feed the build check.
  const StartupFlags flags =
      DeriveStartupFlags(HasDeveloperSwitch(arguments), ProgramInfo::IsBeta(), ProgramInfo::ReleaseCandidateNumber());
  nsOrvelin::HiddenSwitchActive = flags.HiddenSwitchActive;
  nsOrvelin::ThreadPrivacy.Set(false);
  // Installed ahead of the application object, the settings and the windows, so those steps
  // already run with the handler in place.
  CrashHandler::Install(StandardFolders::SettingsFolder() + u"Orvelin.crash");
  CrashHandler::RegisterThreadName("Orvelin - main");
  nsOrvelin::ReleaseCandidate = flags.ReleaseCandidate;
  nsOrvelin::TestBuild = flags.TestBuild;
  nsOrvelin::OwnerThreadId = 0;
  nsOrvelin::AllowRepairOfCorruptFile = false;
  nsOrvelin::Windows7OrLater = IsWindows7OrLater();

  TApplication application(argc, argv);
  SetWebEngineLog([](const UnicodeString& text) { FrmLog->Write(text); });
  application.SetTitle(u"Orvelin - Gratis stamboomprogramma");
  // A failure that no window caught is shown as every message is: through the translation table,
  // with the system's texts in Dutch.
  application.OnException = [](TObject*, const std::exception& error) {
    // The program's own Exception carries its text as a UnicodeString; other exceptions offer just
    // the bytes of what(), read here as UTF-8. A dynamic_cast on a pointer gives null on a
    // mismatch instead of throwing.
    const auto* own = dynamic_cast<const Exception*>(&error);
    ShowError(own ? own->Message : UnicodeString::FromUtf8(error.what()));
  };
  nsProgrammaSettings::LoadSettings();
  if (nsOrvelin::TestBuild) SetTestBuildFlags();
  // Crash reports go to the maker from test builds only.
  const UnicodeString refusal = BuildSanityMessage(flags, ProgramInfo::IsBeta());
  // An empty message means that the build passed. The test stands before the first CreateForm, so
  // a refused build shows its message without any of the program's windows being made.
  if (!refusal.IsEmpty()) {
    ShowError(refusal);
    return kExitRefused;
  }
  // The windows that live as long as the program, in their order; the first is the main form.
  auto* window = application.CreateForm<TFrmPersoon>();
  window->Show();  // the main window shows as it is made, before the start-up method runs
  application.CreateForm<TDlgPrivacyfilter>();
  // Uses the dialog's global directly after its CreateForm, and takes the popup menu from the main
  // window. Both forms must therefore exist before this line.
  DlgPrivacyfilter->ProfileMenu = window->Comp<TPopupMenu>("PupIniFile");
  application.CreateForm<TfrmProgressbar>();
  FrmHint = application.CreateForm<TFrmHint>();
  CreateWindowRegistry(&application);
  FrmSamenvatting = application.CreateForm<TFrmSamenvatting>();
  // The functions look up FrmPersoon when they are called instead of capturing the window, so they
  // follow the pointer's current value. The last two services are left empty.
  TFrmSamenvatting::InstallServices({[] { return static_cast<TForm*>(FrmPersoon); },
                                     [](uint32_t persoon) {
                                       if (FrmPersoon) FrmPersoon->GotoPersoon(persoon, true);
                                     },
                                     {},
                                     {}});
  // Comes after the forms above are made, so that StartUp can use them. It receives the tree taken
  // from the command line, and false ends the program without entering the event loop.
  if (!window->StartUp(CommandLineTree(arguments))) return kExitRefused;
  application.Run();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // Answered before any set-up, and just when the switch is the sole argument: with a second
  // argument beside it the program starts in the normal way.
  if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
    std::printf("Orvelin %s\n", ProgramInfo::VersionNumberText().ToUtf8().c_str());
    return 0;
  }
  // A C++ program begins in the "C" locale; the empty name switches to the one the user's
  // environment asks for.
  std::setlocale(LC_ALL, "");
  // Must precede Run, whose first step reads these stored arguments back through
  // Environment::Arguments.
  Environment::StoreArguments(argc, argv);
  MainThread::Init();
  InstallTreeServices();
  InstallGroupsService();
  InstallVersion6Conversion();
  InstallFactDialog();
  // Installed before Run makes the main window, so both functions test FrmPersoon at the moment of
  // the call and do nothing while it is null.
  InstallMatchService([] { if (FrmPersoon) FrmPersoon->Matching().NextMatchRequestDirect(); },
                     [] { if (FrmPersoon) FrmPersoon->Matching().NextMatchRequestViaMovar(); });
  // Catches what leaves Run, including failures in steps that come before application.OnException
  // is set.
  try {
    return Run(argc, argv);
  } catch (const std::exception& error) {
    Diag::SendError(u"main: " + UnicodeString::FromUtf8(error.what()));
    ShowError(UnicodeString::FromUtf8(error.what()));
  } catch (...) {
    Diag::SendError(u"main");
    ShowError(UnicodeString());
  }
  return 0;
}
