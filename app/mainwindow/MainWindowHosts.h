#pragma once
// What the main window's parts ask of it, each through its own narrow interface: one object
// answers them all for the window it serves, so that a part sees only what its interface names.
#include <memory>
#include <vector>

#include "app/mainwindow/OnlineResultViewHost.h"
#include "app/mainwindow/PersoonBladwijzersHost.h"
#include "app/mainwindow/PersoonChecksHost.h"
#include "app/mainwindow/PersoonFieldEventsHost.h"
#include "app/mainwindow/PersoonGroepenHost.h"
#include "app/mainwindow/PersoonKinshipHost.h"
#include "app/mainwindow/PersoonMatchingHost.h"
#include "app/mainwindow/PersoonNavigationHost.h"
#include "app/mainwindow/PersoonLinkCommandsHost.h"
#include "app/mainwindow/PersoonMaterialHost.h"
#include "app/mainwindow/PersoonPanelHost.h"
#include "app/mainwindow/PersoonPluginsHost.h"
#include "app/mainwindow/PersoonRelativeGridsHost.h"
#include "app/mainwindow/PersoonRepairHost.h"
#include "app/mainwindow/PersoonReportsHost.h"
#include "app/mainwindow/PersoonStartPageHost.h"
#include "app/mainwindow/PersoonTreeFilesHost.h"
#include "app/mainwindow/PersoonWitnessesHost.h"

class TFrmPersoon;

class MainWindowHosts final : public PersoonStartPageHost,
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
  void LanguagesChanged() override;
  bool ShowValueList(const ValueListRequest& request) override;
  bool IsCommandAvailable(const UnicodeString& name) const override;
  void MarkFieldStored(TObject* control) override;
  // The tree and its commands.
  TreeFileCommands& TreeCommands() override;
  TreeFileDialogs* TreeDialogs() const override;
  void ReplaceStamboom(std::unique_ptr<Stamboom> tree) override;
  std::vector<RecentFileEntry> RecentTrees() override;
  void OpenRecentTree(const RecentFileEntry& entry) override;
  bool SaveTree() override;
  void ReopenTree(const UnicodeString& path) override;
  void MakeBackup(const UnicodeString& path) override;
  void RefreshPersonList(Stamboom* tree) override;
  // Other parts, for the commands that reach them.
  void ShowCurrentMatchResult() override;
  void RequestMatch(TObject* sender) override;
  void StopKinshipWorker() override;
  void UpdateReferencePerson() override;
  bool StartRepair(bool opschonen, bool backupAfterwards) override;
  void OpenReport(const UnicodeString& path) override;
  void UpdateNoteImage(const char* tab, const char* memo) override;
  // The person panel's.
  void VeldEnter(TObject* sender) override;
  void SexClick(TObject* sender) override;
  void ColourClick(TObject* sender) override;
  void ApplySwitchCaptions() override;
  bool SetCommandEnabled(const UnicodeString& name, bool enabled) override;
  void SetWindowFontHeight(int height) override;
  void WindowBounds(int& left, int& top, int& width, int& height) const override;
  void GotoRelativeClick(RelativeMenu menu, TObject* sender) override;
  void FillRelativesPopup(TPopupMenu* menu, const PERSOON_RELATIE& list, const std::function<void(TObject*)>& click,
                          int kind, int filter) override;
  void FillRelativesMenu(TMenuItem* menu, const PERSOON_RELATIE& list, const std::function<void(TObject*)>& click,
                         int kind, int filter) override;
  int PartnerGridRow() const override;
  void FillBookmarkCaptions() override;
  void SizeOnlineResultButton() override;
  void FillTabGroepen() override;
  // The relatives parts'.
  bool ShowPersonPage(int page) override;
  int ActivePersonPage() const override;
  void SelectPartnerRow(int row) override;
  int RunRelationDialog(NieuwPersoon& request, int helpContext) override;
  void UnlinkParentChild(uint32_t parent, int partnerPosition, uint32_t child, const PEREL& link) override;
  void RefreshLifeCourse() override;
  void ClearRelationFields(bool dissolution, bool fields) override;
  // The field events part's.
  void FieldChanged(TObject* field) override;
  void DeleteSelectedFact(TObject* sender) override;
  void LayOutPanes() override;
  void MarkCommandUnavailable(const UnicodeString& name) override;
  // The relatives list's and the navigation's.
  void ShowStatusProgress() override;
  void SetStatusProgress(int max, int position) override;
  void ResetStatusProgress() override;
  void FitLifeCourseColumns() override;
  void GotoViewNeighbour(int step) override;
  std::vector<uint32_t>& History(bool back) override;
  void ShowWindowList() override;
  void RefreshPersonListOn(const PERSOON_REC* current) override;
  void AddBookmark() override;
  void StartKinship(const PERSOON_REC& person) override;
  void RemoveBookmark(uint32_t personNumber) override;
  void HistoryItemClick(TObject* sender) override;
  // The relatives grids'.
  void FillFields() override;
  void FillRelationTab() override;
  void SetPartnerOrderManual() override;
  void MovePartner(bool up) override;
  const std::vector<Verwanten::LevensloopRegel>& LifeCourseLines() const override;
  objVerwantenLijst& RelativesList() const override;
  const AscentList& KinshipPath(bool left) const override;
  void FillRelatives() override;
  void MatchIdleStep() override;
  void AnchorClick(TObject* sender, int row, int col, const UnicodeString& anchor, bool& handled) override;
  void GroupSelectionChanged(TObject* sender, int left, int top, int right, int bottom) override;
  void GroupPersonsKeyUp(TObject* sender, uint16_t& key, TShiftState shift) override;
  void FactColumnSized(TObject* sender, int col) override;
  void FactKeyDown(TObject* sender, uint16_t& key, TShiftState shift) override;
  void ChangeFact(TObject* sender) override;

 private:
  TFrmPersoon& w_;
};
