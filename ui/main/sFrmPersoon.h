#pragma once
// The main window: the person window of the open tree, with the program's menus, tool bars,
// status bar and side panels. It owns the open tree and the current person.
//
// Its methods are spread over several units: construction of the controls (sFrmPersoonForm*.cpp),
// start-up (sFrmPersoonStart.cpp), the interface state (sFrmPersoonInterface.cpp), keys and
// closing (sFrmPersoonKeys.cpp), commands (sFrmPersoonCommands.cpp) and layout
// (sFrmPersoonLayout.cpp). Controls are found by their names, which are functional: the interface
// tables, the field tags and the translation walk all go by name.
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

#include "platform/runtime/Thread.h"
#include "personeditor/FieldCommit.h"
#include "recordfiles/RecordsGroup.h"
#include "platform/widgets/Keyboard.h"
#include "kinship/Verwanten.h"
#include "kinship/thrReference.h"
#include "ui/objOrvelinForm.h"

class PersonComplete;
class TreeFileCommands;
class TreeFileHost;
class Stamboom;
class TAction;
class TActionList;
class TAdvStringGrid;
class TDockablePanel;
class THTMLStatusBar;
class TImageList;
class TMainMenu;
class TMenuItem;
struct TMenuItemLook;
class TMultiDock;
class TPageControl;
class TPanel;
class TPopupMenu;
class TSplitter;
class TTabSheet;
class TcmpPersonenlijst;
class TTimer;
class TToolBar;

class TFrmPersoon : public OrvelinForm {
 public:
  explicit TFrmPersoon(TComponent* owner);
  ~TFrmPersoon() override;

  // ---- state (6.102) ----
  Stamboom* stamboom = nullptr;         // the open tree; owned
  PersonComplete* persoon = nullptr;    // the current person; owned
  std::vector<uint32_t> historyBack;    // most recent last
  std::vector<uint32_t> historyForward; // most recent last
  FieldCommit::Entry fieldEntry;        // the edited field: its tag and value when entered
  bool onlineResultPopupEnabled = true;
  bool materialLinking = false;
  std::vector<uint32_t> linkedPersons;
  ConditieRegel zoekConditie;  // the tree finder's condition
  bool donationReminder = false;   // the donation item is drawn highlighted and blinks
  bool updateOfferPending = false;
  // While set (from program start until the start-up method ends) resizes and closing do nothing.
  static bool LayoutLock;

  // ---- controls, filled by the construction units ----
  TMainMenu* Hoofdmenu = nullptr;
  TActionList* ActionList1 = nullptr;
  TImageList* Images = nullptr;  // the numbered images of menus, actions and tool bars
  TPanel* PnlToolbar = nullptr;
  TPanel* PnlMainPersoon = nullptr;
  TPageControl* pagTabPersoon = nullptr;
  TPanel* PnlLinks = nullptr;
  TSplitter* Splitter2 = nullptr;
  TPanel* PnlAlignRechts = nullptr;
  TPanel* PnlMidden = nullptr;
  TPanel* PnlLeftTop = nullptr;
  TPanel* PnlLeftBottom = nullptr;
  TPanel* PnlInvisible = nullptr;
  TMultiDock* mdPersonen = nullptr;
  TDockablePanel* dpOuder = nullptr;
  TDockablePanel* dpGezin = nullptr;
  TDockablePanel* dpPartner = nullptr;
  TDockablePanel* dpKinderen = nullptr;
  TPanel* PnlRechts = nullptr;
  TPageControl* PageMain = nullptr;
  THTMLStatusBar* StatusBar = nullptr;
  TTimer* TimerDoneerknop = nullptr;
  TTimer* TimerMovar = nullptr;
  TcmpPersonenlijst* PersonList = nullptr;  // the person list of PnlLinks

  // A component the window owns, by name and kind; null when there is none of that kind.
  template <class T>
  T* Comp(const char* name) const {
    return dynamic_cast<T*>(FindComponent(UnicodeString(name)));
  }

  // ---- start-up (6.103) ----
  bool StartUp(const UnicodeString& commandLine);
  void FormShow(TObject* sender);
  void SetBrowserEmulation(int mode);
  void MaakProgrammaMappen();
  // Opens a tree file given by the user or at start; `atStart` is passed to the tree's open.
  void OpenBestand(const UnicodeString& path, bool atStart);

  // ---- interface state (6.104) ----
  void VensterOpbouwen(bool resetKinship, bool follow, int matchReason);
  void UpdateInterface();
  void UpdatePersoonMenus();
  void SetGeenStamboom(bool noUpdate);
  void DoHint(TObject* sender);
  void FillInterface(bool resetKinship, bool follow, int matchReason);
  void FillCaption();
  // The status bar's person texts, and its progress panel (7.110).
  void FillStatusBar();
  void ShowStatusProgress();
  void ResetStatusProgress();
  void SetStatusProgressColors();
  // Whether the command of that name has its handler; commands without one stay disabled.
  bool IsCommandAvailable(const UnicodeString& name) const;
  // The inputs of the interface rules, read from the tree, the person and the controls.
  struct InterfaceInputs GatherInterfaceInputs() const;
  struct PersonInputs GatherPersonInputs() const;
  void ApplyStates(const std::vector<struct ControlState>& states);

  // ---- person (7.101, the parts the shell needs) ----
  void GotoPersoon(uint32_t personNumber, bool pushHistory);
  void CommitAndRefresh(bool datesChanged, bool follow, int matchReason);
  bool CommitVeld(TObject* sender);
  // Commits `sender` and reports which kinds of data changed.
  bool CommitVeld(TObject* sender, bool& datesChanged, bool& namesChanged);
  void VeldEnter(TObject* sender);
  void VeldExit(TObject* sender);
  void FillVelden(TComponent* container);
  // The person panel at the top: its fields laid out in code, and the date rows the person needs.
  void LayoutPersoonPanel();
  void ArrangeDatumRegels();
  void FillBegrafenisSoort();
  void ConnectFieldHandlers();
  // The tab "Diversen" (7.111): its controls, layout, fill and the commit of its marks on click.
  void BuildTabDiversen();
  void LayoutTabDiversen();
  void FillTabDiversen();
  void UpdateTabDiversen();
  void CheckClick(TObject* sender);
  // The Edit menu (7.101, 7.104).
  void EditChange(TObject* sender);
  void DisableEditMenu();
  void ApplyEdit(void (*operation)(TWinControl&));
  void MenuBewerkenOngedaanMakenClick(TObject* sender);
  void MenuBewerkenKnipClick(TObject* sender);
  void MenuBewerkenKopieClick(TObject* sender);
  void MenuBewerkenPlakClick(TObject* sender);
  void MenuBewerkenVerwijderClick(TObject* sender);
  void MenuBewerkenAllesSelecterenClick(TObject* sender);
  // Completion from the value list of the field's Tag while the user types (7.108).
  void _CODEKeyUp(TObject* sender, uint16_t& key, TShiftState shift);
  void AutoCompleteVeld(TWinControl& control);
  void SetFieldKeys(bool on);

  // ---- keys and messages (6.105) ----
  void FormKeyDown(TObject* sender, uint16_t& key, TShiftState shift);
  void FormKeyPress(TObject* sender, char16_t& key);
  void SessionEnd();
  void RunKeyCommand(const struct KeyAction& action);
  void CyclePageMain(bool forward);
  void AppendHistoryToNote();
  void PrintWindow();
  void ShowHelpFor(TComponent* component);
  void ShowWindowList();
  // Ctrl+Up and Ctrl+Down (and their two actions): the person before or after the current one in
  // the person list's view.
  void GotoViewNeighbour(int step);
  // Back (or forward) through the persons visited: the current person goes on the other history.
  void StepHistory(bool back);
  // Commands of the File menu, the navigation and the windows.
  void MenuBestandOpenClick(TObject* sender);
  void MitOpslaanClick(TObject* sender);
  void menuBestandSluitenClick(TObject* sender);
  void ButPrevOudClick(TObject* sender);
  void ButNextClick(TObject* sender);
  void ActGotoVorigePersoonExecute(TObject* sender);
  void ActGotoVolgendePersoonExecute(TObject* sender);
  void ActGotoVaderExecute(TObject* sender);
  void ActGotoMoederExecute(TObject* sender);
  void MenuVensterSamenvattingClick(TObject* sender);
  void Venster1Click(TObject* sender);
  void MenuVensterPersonenlijstClick(TObject* sender);
  void ActHelpExecute(TObject* sender);
  void ActInformatieExecute(TObject* sender);
  void mitLogClick(TObject* sender);
  void MenuPersoonVerwijderClick(TObject* sender);
  void _SEXClick(TObject* sender);
  void _MALEClick(TObject* sender);
  // Commits the sex label with the given word (the field cycle of the person editor).
  void StepSex(const UnicodeString& next);

  // ---- closing (6.107) ----
  void FormClose(TObject* sender, TCloseAction& action);
  // Closes the open tree with its questions; false when the user chose to keep it open.
  bool CloseStamboom(bool withCancel, bool quiet);
  bool BewaarStamboom();
  // The File menu's tree commands, with this window as their host.
  TreeFileCommands& TreeCommands();
  // Window registry questions of the tree commands.
  bool IsWindowKindVisible(int kind) const;
  void CloseRegisteredWindows();
  // Stops and joins every worker of the window before the objects they use go.
  void StopWorkers();
  void CloseHelp();

  // ---- layout (6.108) ----
  void RestoreLayout();
  void StoreLayout();
  void StandaardformaatHoofdschermClick(TObject* sender);
  void SplitLeftRightMoved(TObject* sender);

  // ---- base form slots ----
  void ScaleControls() override;
  void ScaleClientSize() override;
  void ApplyReadOnly(TComponent* root) override;

 private:
  // Construction of the controls, by area (sFrmPersoonForm*.cpp).
  void BuildImages();
  void BuildActions();
  void BuildMainMenu();
  void BuildPopupMenus();
  void BuildToolBars();
  void BuildPanels();
  void BuildPageMain();
  void BuildDockPanels();
  void BuildStatusBar();
  void ConnectHandlers();
  void CreatePersonList();

  void FormCreate(TObject* sender);
  void FormActivate(TObject* sender);
  void FormDeactivate(TObject* sender);

  void StartFinalVersionCheck();
  void ReopenSideWindows();
  void ApplySwitchCaptions();
  // The five quick-report items take the names of their templates.
  void ApplyReportCaptions(bool translate);
  // Integration with the shared windows: the question dialog, the window registry, the language.
  void CreateQuestionDialog();
  void RegisterMainWindow();
  void SwitchLanguage(const UnicodeString& language);
  void CloseOpenWindows();
  // The settings-profile button is wide with a drop-down menu when two or more profiles exist.
  void SizeProfileButton();
  void MenuTaalClick(TObject* sender);

  std::unique_ptr<TThread> releaseCheck_;
  std::unique_ptr<TreeFileHost> treeHost_;
  std::unique_ptr<TreeFileCommands> treeCommands_;

  // ---- form construction, commands and layout (helper) ----
 public:
  // Sets Enabled of the named command, held false for a command that is not available; false
  // when the window has no component of that name that can be enabled.
  bool SetCommandEnabled(const UnicodeString& name, bool enabled);

  // The show event's placement: Left and Top from the stored layout (kept swapped as the layout
  // file holds them), height and width one pixel less, the whole held inside the screen's work
  // area.
  void PlaceWindowFromLayout();

  // Menus and commands of the shell.
  void MenuTaalNederlandsClick(TObject* sender);
  void ToolBarMenuPopup(TObject* sender);
  void ToolBarMenuItemClick(TObject* sender);
  void MitToonLeeftijdoverzichtClick(TObject* sender);
  void MitToonMateriaalClick(TObject* sender);
  void MitToonNotitieClick(TObject* sender);
  void MenuExtraClick(TObject* sender);
  void mitAutoCompleteClick(TObject* sender);
  void MitPrivacyFilterClick(TObject* sender);
  void MenuDoneerClick(TObject* sender);
  void TimerDoneerknopTimer(TObject* sender);
  void MenuHelpOnlineSupportClick(TObject* sender);
  void MitBronnenClick(TObject* sender);
  void MenuBestandAfsluitenClick(TObject* sender);
  void MenuClick(TObject* sender);
  void ButKleurClick(TObject* sender);
  void ClickEvent(TObject* sender);

 private:
  void BuildRelationPages();
  void FitToolBarPanel();
  void DrawBuildKindItem(TObject* sender, TMenuItemLook& look, bool selected);
  void DrawDonationItem(TObject* sender, TMenuItemLook& look, bool selected);
  void ToggleViewSetting(bool& setting);
  void RestoreToolBars();
  void StoreToolBars();

  std::vector<UnicodeString> unavailable_;  // commands without their handler yet, sorted
  // Gone as soon as this class's part of the window is destroyed: controls that the base form
  // frees afterwards may still raise their resize events, which must not reach this part.
  std::shared_ptr<int> lifeToken_ = std::make_shared<int>(0);
  friend struct TFrmPersoonTestAccess;
 protected:
  std::weak_ptr<int> lifeToken() const { return lifeToken_; }
 public:
  // ---- end of the helper's block ----

  // ---- relations: linking, the reference person, history and moves (sFrmPersoonVerwanten.cpp) ----
 public:
  void LinkOuderKind(uint32_t parent, uint32_t selectedPartner, int partnerPosition, uint32_t child, int32_t kind,
                     int presetAnswer);
  void UnlinkOuderKind(uint32_t parent, int partnerPosition, uint32_t child, const struct PEREL& link,
                       int presetAnswer);
  void PartnerZekerClick(TObject* sender);
  void KindZekerClick(TObject* sender);
  void OuderZekerClick(TObject* sender);
  void MaakReferentiePersoon(const struct PERSOON_REC& record);
  void UpdateReferentiePersoon();
  void MenuPersoonMaakReferentiepersoonClick(TObject* sender);
  void MenuStamboomReferentieOpheffenClick(TObject* sender);
  void ButHomeOldClick(TObject* sender);
  void ForgetPersoon(const struct PERSOON_REC& record);
  void pupReferentiePopup(TObject* sender);
  void MitTabPersoon1Click(TObject* sender);
  void GotoOudersClick(TObject* sender);
  void GotoGezinClick(TObject* sender);
  void GotoPartnerClick(TObject* sender);
  void GotoKindClick(TObject* sender);
  // The relatives buttons: 'V' the first parent not female, 'M' the first female one, 'P' the
  // first partner, 'K' the first child, 'G' the next of the family (after the last the first).
  void GotoRelative(char which);
  uint32_t RelativeOfButton(char which) const;
  void ButGotoVaderClick(TObject* sender);
  void ButGotoMoederClick(TObject* sender);
  void ButGotoPartnerClick(TObject* sender);
  void ButGotoKindClick(TObject* sender);
  void ButGotoGezinClick(TObject* sender);
  void ConnectRelationsHandlers();
  // The hints of the bookmark bar and the status bar.
  void UpdateHints();
  // Bookmarks (sFrmPersoonBladwijzers.cpp): tab i of pagTabPersoon shows bookmark i.
  void AddBladwijzerTab(const class Bladwijzer& bookmark);
  int IndexOfBladwijzer(uint32_t person) const;
  void RemoveBladwijzerAt(int index);
  void RemoveBladwijzer(uint32_t person);
  void BewerkBladwijzer(int index);
  void ToggleBladwijzerLock(int index);
  void FillBladwijzerCaptions();
  void MenuPersoonMaakTabClick(TObject* sender);
  void MenuPersoonVerwijderTabNietClick(TObject* sender);
  void MenuPersoonBewerkTabClick(TObject* sender);
  void MenuPersoonVerwijderTabClick(TObject* sender);
  void Alletabsverwijderen1Click(TObject* sender);
  void pupTabPersonPopup(TObject* sender);
  void pagTabPersoonChange(TObject* sender);
  // The tab the pointer last moved over; -1 for none (the commands then take the active tab).
  int tabUnderPointer = -1;
  // The relatives of the current person (sFrmPersoonVerwantenPanel.cpp): the worker fills the list,
  // its end builds the life course and the ordered list the relatives grid shows.
  void StartVerwanten(const struct PERSOON_REC& person);
  // Stops a running computation and empties the relatives views.
  void ResetVerwantschap();
  void StatusProgress(uint32_t total, uint32_t done);
  void OnVerwantenKlaar();
  void VerwantenKlaar() { OnVerwantenKlaar(); }
  void FillVerwanten();
  std::unique_ptr<objVerwantenLijst> verwanten = std::make_unique<objVerwantenLijst>();
  std::unique_ptr<ThreadVerwanten> verwantenThread = std::make_unique<ThreadVerwanten>();
  std::vector<Verwanten::LevensloopRegel> levensloop;  // the current person's life course
  // The relatives grid and the kinship line (the paths from the person and from the selected
  // relative up to their common ancestor).
  void BuildVerwantenGrids();
  void GrdVerwantenGetDisplText(TObject* sender, int col, int row, UnicodeString& value);
  void GrdVerwantenLeftGetDisplText(TObject* sender, int col, int row, UnicodeString& value);
  void GrdVerwantenDblClick(TObject* sender);
  void GrdVerwantenLeftDblClick(TObject* sender);
  void GrdVerwantenEndColumnSize(TObject* sender, int col);
  int GetVerwantIndex() const;
  void ToonVerwantschapslijn();
  // The idle handler (sFrmPersoonIdle.cpp): the family grids' hints, or with Ctrl the person card
  // of the row under the cursor (with Shift as well, a card of its own).
  void AppIdle(TObject* sender, bool& done);
  void InstallAppIdle();
  void EndHover();
  void SetFamilyGridHint();
  // The person of a row of one of the window's person grids; false for a row outside its range.
  bool HoverPerson(const UnicodeString& grid, int row, uint32_t& person) const;
  TAdvStringGrid* GridUnderCursor(std::initializer_list<const char*> names, int& row) const;
  // Opens the kinship window (or brings it back) on the proband and relative the window suggests.
  void MitVerwantschapClick(TObject* sender);
  std::unique_ptr<AscentList> padLinks = std::make_unique<AscentList>(nullptr, 0, 0);
  std::unique_ptr<AscentList> padRechts = std::make_unique<AscentList>(nullptr, 0, 0);
  void dpGezinResize(TObject* sender);

 private:
  void ChangeParentChildLink(const struct PEREL& entry, uint8_t parentSex, int tag);
  void AfterReferenceChange();
  void GotoRelativeAt(const class PERSOON_RELATIE& list, int index);
 public:
  // ---- end of the relations block ----
};

extern TFrmPersoon* FrmPersoon;

// The status bar's texts of when a person was added and last changed; empty for no date.
UnicodeString StatusAddedText(const struct PERSOON& person);
UnicodeString StatusChangedText(const struct PERSOON& person);
