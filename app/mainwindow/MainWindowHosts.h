/*
 * Declares the one adapter through which the parts reach the main window. A call enters through a
 * part's host interface, lands in the override here and goes on to a method or field of the
 * window, or to the tree commands that the window owns or hands out. The object's single data
 * member is its reference to the window, so the state that the parts share stays in the window:
 * the field entry record, the two history lists, the page control and the person list. The window
 * must exist before this object and outlive the last call made through it.
 */
#pragma once
// What the main window's parts ask of the window itself, each through its own narrow interface:
// one object answers them for the window it serves, so that a part sees only what its interface
// names. What a part asks of another part goes to that part's own service (<Part>Service.h),
// which the shell hands it when it makes the parts; nothing here forwards to a part.
#include <memory>
#include <vector>

#include "app/mainwindow/OnlineResultViewHost.h"
#include "app/mainwindow/PersoonBladwijzersHost.h"
#include "app/mainwindow/PersoonChecksHost.h"
#include "app/mainwindow/PersoonEditMenuHost.h"
#include "app/mainwindow/PersoonFieldEventsHost.h"
#include "app/mainwindow/PersoonGroepenHost.h"
#include "app/mainwindow/PersoonKeysHost.h"
#include "app/mainwindow/PersoonKinshipHost.h"
#include "app/mainwindow/PersoonLinkCommandsHost.h"
#include "app/mainwindow/PersoonMatchingHost.h"
#include "app/mainwindow/PersoonMaterialHost.h"
#include "app/mainwindow/PersoonNavigationHost.h"
#include "app/mainwindow/PersoonPanelHost.h"
#include "app/mainwindow/PersoonPluginsHost.h"
#include "app/mainwindow/PersoonPreferencesHost.h"
#include "app/mainwindow/PersoonRelativeGridsHost.h"
#include "app/mainwindow/PersoonRepairHost.h"
#include "app/mainwindow/PersoonReportsHost.h"
#include "app/mainwindow/PersoonShellCommandsHost.h"
#include "app/mainwindow/PersoonStartPageHost.h"
#include "app/mainwindow/PersoonStatusBarHost.h"
#include "app/mainwindow/PersoonTabDebugHost.h"
#include "app/mainwindow/PersoonTabDiversenHost.h"
#include "app/mainwindow/PersoonTabGeboorteHost.h"
#include "app/mainwindow/PersoonTabOverlijdenHost.h"
#include "app/mainwindow/PersoonTabRelatieHost.h"
#include "app/mainwindow/PersoonTabFeitHost.h"
#include "app/mainwindow/PersoonTreeFilesHost.h"
#include "app/mainwindow/PersoonWindowsHost.h"
#include "app/mainwindow/PersoonWitnessesHost.h"

// A forward declaration is enough, because the class stores a reference and the inline constructor
// merely binds it. The bodies that use the window's members stand in MainWindowHosts.cpp, which
// includes the full class. An inline body here that called the window would need sFrmPersoon.h,
// and would pull it into whatever includes this header.
class TFrmPersoon;

// Derives publicly from the host interfaces, so the same object can be passed wherever one of them
// is expected. When several bases declare a function with the same signature, the single override
// here answers them all, so a change made for one part reaches the others that call it. The
// override keyword makes the compiler reject a method once no base declares that signature any
// more. A new pure function in a base needs an override here, or the class becomes abstract and
// cannot be created. Copying is deleted, so the parts cannot end up with a second adapter by
// accident.
class MainWindowHosts final : public PersoonShellCommandsHost,
                              public PersoonKeysHost,
                              public PersoonWindowsHost,
                              public PersoonStatusBarHost,
                              public PersoonPreferencesHost,
                              public PersoonStartPageHost,
                              public PersoonPluginsHost,
                              public PersoonMatchingHost,
                              public PersoonReportsHost,
                              public OnlineResultViewHost,
                              public PersoonChecksHost,
                              public PersoonRepairHost,
                              public PersoonBladwijzersHost,
                              public PersoonGroepenHost,
                              public PersoonTreeFilesHost,
                              public PersoonMaterialHost,
                              public PersoonPanelHost,
                              public PersoonEditMenuHost,
                              public PersoonTabDebugHost,
                              public PersoonTabDiversenHost,
                              public PersoonTabRelatieHost,
                              public PersoonTabGeboorteHost,
                              public PersoonTabOverlijdenHost,
                              public PersoonTabFeitHost,
                              public PersoonWitnessesHost,
                              public PersoonLinkCommandsHost,
                              public PersoonFieldEventsHost,
                              public PersoonKinshipHost,
                              public PersoonNavigationHost,
                              public PersoonRelativeGridsHost {
 public:
  explicit MainWindowHosts(TFrmPersoon& window) : w_(window) {}
  MainWindowHosts(const MainWindowHosts&) = delete;
  MainWindowHosts& operator=(const MainWindowHosts&) = delete;

  std::weak_ptr<int> lifeToken() const override;
  TComponent* PartOwner() override;
  // The window's own commands.
  void GotoPersoon(uint32_t personNumber, bool pushHistory) override;
  void UpdateInterface() override;
  void UpdatePersoonMenus() override;
  void CommitAndRefresh(bool datesChanged, bool follow, int matchReason) override;
  void CommitEditedField() override;
  void ShowWindow() override;
  void VeldExit(TObject* sender) override;
  TWinControl* FocusedControl() const override;
  bool IsWindowInFront() const override;
  const TFont& WindowFont() const override;
  void ApplyReadOnlyMode() override;
  bool IsCommandAvailable(const UnicodeString& name) const override;
  void MarkFieldStored(TObject* control) override;
  // The tree and its commands.
  TreeFileCommands& TreeCommands() override;
  TreeFileDialogs* TreeDialogs() const override;
  void ReplaceStamboom(std::unique_ptr<Stamboom> tree) override;
  std::vector<RecentFileEntry> RecentTrees() override;
  void OpenRecentTree(const RecentFileEntry& entry) override;
  bool SaveStamboom() override;
  void ReopenTree(const UnicodeString& path) override;
  void MaakVeiligheidskopie(const UnicodeString& path) override;
  void RefreshPersonList(Stamboom* tree) override;
  // The person panel's.
  void VeldEnter(TObject* sender) override;
  void _SEXClick(TObject* sender) override;
  void ApplySwitchCaptions() override;
  bool SetCommandEnabled(const UnicodeString& name, bool enabled) override;
  void SetWindowFontHeight(int height) override;
  void WindowBounds(int& left, int& top, int& width, int& height) const override;
  // The relatives parts'.
  bool ShowPersonPage(int page) override;
  int ActivePersonPage() const override;
  void ClearRelationFields(bool dissolution, bool fields) override;
  void LayOutPanes() override;
  void MarkCommandUnavailable(const UnicodeString& name) override;
  // The relatives list's and the navigation's.
  std::vector<uint32_t>& History(bool back) override;
  void RefreshPersonListOn(const PERSOON_REC* current) override;
  // The relatives grids'.
  void FillFields() override;
  // The shell commands'.
  void SwitchLanguage(const UnicodeString& language) override;
  void CloseWindow() override;
  // The keys'.
  FieldCommit::Entry& FieldEntry() override;
  void FocusNextControl(TWinControl* current) override;
  void PrintWindow() override;
  // The free windows'.
  void VensterOpbouwen(bool resetKinship, bool follow, int matchReason) override;
  void ShowFieldTab(uint32_t veld) override;
  void AnchorClick(TObject* sender, int row, int col, const UnicodeString& anchor, bool& handled) override;

 private:
  TFrmPersoon& w_;
};
