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
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/Thread.h"
#include "personeditor/FieldCommit.h"
#include "recordfiles/RecordsGroup.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/Keyboard.h"
#include "kinship/Verwanten.h"
#include "kinship/thrReference.h"
#include "reports/ui/ReportMenus.h"
#include "ui/objOrvelinForm.h"

class PersonComplete;
class PERSOON_RELATIE;
struct PEREL;
struct FeitInvoer;
class TBestandsherstel;
class TreeFileCommands;
class TreeFileDialogs;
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

  // ---- state ----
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

  // ---- start-up ----
  bool StartUp(const UnicodeString& commandLine);
  void FormShow(TObject* sender);
  void SetBrowserEmulation(int mode);
  void MaakProgrammaMappen();
  // Opens a tree file given by the user or at start; `atStart` is passed to the tree's open.
  void OpenBestand(const UnicodeString& path, bool atStart);

  // ---- interface state ----
  void VensterOpbouwen(bool resetKinship, bool follow, int matchReason);
  void UpdateInterface();
  void UpdatePersoonMenus();
  void SetGeenStamboom(bool noUpdate);
  void DoHint(TObject* sender);
  void FillInterface(bool resetKinship, bool follow, int matchReason);
  void FillCaption();
  // The status bar's person texts, and its progress panel.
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

  // ---- person (the parts the shell needs) ----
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
  // The tab "Diversen": its controls, layout, fill and the commit of its marks on click.
  void BuildTabDiversen();
  void LayoutTabDiversen();
  void FillTabDiversen();
  void UpdateTabDiversen();
  void CheckClick(TObject* sender);
  // The Edit menu.
  void EditChange(TObject* sender);
  void DisableEditMenu();
  void ApplyEdit(void (*operation)(TWinControl&));
  void MenuBewerkenOngedaanMakenClick(TObject* sender);
  void MenuBewerkenKnipClick(TObject* sender);
  void MenuBewerkenKopieClick(TObject* sender);
  void MenuBewerkenPlakClick(TObject* sender);
  void MenuBewerkenVerwijderClick(TObject* sender);
  void MenuBewerkenAllesSelecterenClick(TObject* sender);
  // Completion from the value list of the field's Tag while the user types.
  void _CODEKeyUp(TObject* sender, uint16_t& key, TShiftState shift);
  void AutoCompleteVeld(TWinControl& control);
  void SetFieldKeys(bool on);

  // ---- keys and messages ----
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
  // The tree finder: a new finder window each time (sFrmPersoonZoeker.cpp).
  void ActBestandZoekStambomenExecute(TObject* sender);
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

  // ---- closing ----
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

  // ---- layout ----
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

  // ---- the side lists: the calendar (sFrmPersoonLists.cpp) ----
 public:
  void ActVensterKalenderExecute(TObject* sender);
  // After a rebuild: the open calendar refills when what it shows changed.
  void RefreshKalender();

  // ---- the material and notes windows (sFrmPersoonNotesMaterial.cpp) ----
 public:
  void ActVensterMateriaalExecute(TObject* sender);
  void MenuExtraNotitiesClick(TObject* sender);
  // After the person window changed material: the open material window refills.
  void RefreshMateriaalVenster();
  // The open material window follows the person's current material.
  void FollowMateriaalVenster();

  // ---- person editor: new persons, relation kind, event handlers, life course,
  // debug tab, person check and links, filling the window, facts ----
 public:
  // Connects the handlers of this block to the controls that exist (the grids once built).
  void ConnectEditHandlers();
  void ConnectEditGrids();
  // New persons (sFrmPersoonAdd.cpp).
  void MenuPersoonNieuwClick(TObject* sender);
  void PersoonToevoegen();
  // The kind of the current relation (sFrmPersoonRelationKind.cpp).
  void _MARR2Click(TObject* sender);
  void imgHuwelijkMouseDown(TObject* sender, TMouseButton button, TShiftState shift, int x, int y);
  // Empties the life course and fills it again from the relatives, the scroll kept.
  void RefreshLevensloop();
  // Twin fields, dissolution, witnesses, pop-ups, pages, menus (sFrmPersoonEvents.cpp).
  void TwinChange(TObject* sender);
  void DivMouseUp(TObject* sender, TMouseButton button, TShiftState shift, int x, int y);
  void Primairebron5Click(TObject* sender);
  void Primairebron7Click(TObject* sender);
  void Primairebron8Click(TObject* sender);
  void PupOvlGetuigenPopup(TObject* sender);
  void PupFeitPopup(TObject* sender);
  void GrdFeitKeyDown(TObject* sender, uint16_t& key, TShiftState shift);
  void PageMainChange(TObject* sender);
  void PageHuwelijkChange(TObject* sender);
  void imgBegrafenisMouseDown(TObject* sender, TMouseButton button, TShiftState shift, int x, int y);
  // Fills a menu with the relatives of a list: the relation in words and the display text, Tag the
  // position; `filter` a sex code (0 woman, 1 man) or 2 for every entry.
  void VulVerwantenMenu(TComponent* owner, TMenuItem* menu, const PERSOON_RELATIE& list, const TNotifyEvent& click,
                        int kind, int filter);
  void VulVerwantenPopup(TComponent* owner, TPopupMenu* menu, const PERSOON_RELATIE& list,
                         const TNotifyEvent& click, int kind, int filter);
  void StandaardKolommen();
  int GetGrdPartnerRow() const;
  int GetGrdKindRow() const;
  int GetGrdOuderRow() const;
  int GetGrdGetuigenRow() const;
  int GetGrdHuwGetuigenRow() const;
  int GetGrdOvlGetuigenRow() const;
  int GetGrdGroepRow() const;
  int GetGrdGroepPersonenRow() const;
  // The life-course grid's decoration and column sizes (sFrmPersoonLifeCourse.cpp).
  void GrdLevensloopGetDisplText(TObject* sender, int col, int row, UnicodeString& value);
  void GrdLevensloopEndColumnSize(TObject* sender, int col);
  void GrdFeitEndColumnSize(TObject* sender, int col);
  // The debug tab of test builds (sFrmPersoonDebug.cpp).
  void BuildTabDebug();
  void VulDebugTab();
  void DumpKoppelingen(uint32_t person, std::vector<UnicodeString>& lines);
  // The person check, cell links, material commands and the groups submenu (sFrmPersoonCheck.cpp).
  void MenuPersoonControleerClick(TObject* sender);
  void GrdAnchorClick(TObject* sender, int row, int col, const UnicodeString& anchor, bool& handled);
  void MenuPersoonClick(TObject* sender);
  void ToonVorigGekoppeldBestandClick(TObject* sender);
  void ToonVolgendGekoppeldBestandClick(TObject* sender);
  // The person panel, the navigation menus and the layout (sFrmPersoonFill.cpp).
  void FillPersoonPanel();
  void FillOudersMenus();
  void FillPartnerPanel();
  void FillKinderenPanel();
  void FillGezinMenus();
  void AdjustLayout();
  uint32_t GetCurrentMateriaalId() const;
  // The facts tab (sFrmPersoonFacts.cpp).
  void FillTabFeiten();
  int GetGrdFeitIndex() const;
  void AdjustGrdFeitColumns();
  void Feittoevoegen1Click(TObject* sender);
  void FeitWijzigenClick(TObject* sender);
  void FeitVerwijderenClick(TObject* sender);

 private:
  UnicodeString VerwantCaption(const PEREL& entry, int kind);
  void SetWitnessMark(TObject* sender, PERSOON_RELATIE& witnesses, int row);
  void AddFactToRelatives(const FeitInvoer& invoer);
  // What the add command keeps for the program run: the last kind and category index.
  static int lastFactKind_;
  static int lastFactCategory_;
 public:
  // ---- end of the person editor's block ----
  // ---- tabs, material, relatives grids and their commands ----
 public:
  // The grids made in code: built once, filled by every rebuild.
  void CreateGrids();
  void InitGrid(TAdvStringGrid* grid);
  void FillGrids();
  // The caption of an unlink item: kind 0 parent, 1 partner, 2 child.
  UnicodeString GetOntkoppelCaption(int kind, const struct PERSOON_REC& person) const;
  void GrdPersonenDblClick(TObject* sender);
  void GrdPartnerSelectCell(TObject* sender, int col, int row, bool& canSelect);
  void GrdKindSelectCell(TObject* sender, int col, int row, bool& canSelect);
  void GrdPartnerMouseDown(TObject* sender, TMouseButton button, TShiftState shift, int x, int y);
  void GrdPartnerKeyDown(TObject* sender, uint16_t& key, TShiftState shift);
  void GrdKindKeyDown(TObject* sender, uint16_t& key, TShiftState shift);
  void GrdOuderRightClickCell(TObject* sender, int row, int col);
  void GrdPartnerRightClickCell(TObject* sender, int row, int col);
  void GrdKindRightClickCell(TObject* sender, int row, int col);
  void GrdLevensloopDblClick(TObject* sender);
  // Witnesses.
  void GetuigeGVerwijderenClick(TObject* sender);
  void GetuigeHVerwijderenClick(TObject* sender);
  void GetuigeOvlVerwijderenClick(TObject* sender);
  void PupGebGetuigenPopup(TObject* sender);
  void PupHuwGetuigenPopup(TObject* sender);
  void GrdGetuigenDblClick(TObject* sender);
  void GrdHuwGetuigenDblClick(TObject* sender);
  void GrdOvlGetuigenDblClick(TObject* sender);
  void GrdWasGetuigeDblClick(TObject* sender);
  // Partners and children that need no relation dialog: order, unlinking a partner,
  // the pop-up menus.
  void MitPartnerAutomatischClick(TObject* sender);
  void MitPartnerHandmatigClick(TObject* sender);
  void MitPartnerBovenaanClick(TObject* sender);
  void MitPartnerNaarbovenClick(TObject* sender);
  void MitPartnerNaaronderenClick(TObject* sender);
  void MitPartnerOnderaanClick(TObject* sender);
  void RelatieVerwijderenClick(TObject* sender);
  void PupPartnerPopup(TObject* sender);
  void MitKindAutomatischClick(TObject* sender);
  void MitKindHandmatigClick(TObject* sender);
  void MitKindBovenaanClick(TObject* sender);
  void MitKindNaarbovenClick(TObject* sender);
  void MitKindNaaronderenClick(TObject* sender);
  void MitKindOnderaanClick(TObject* sender);
  void PupKindPopup(TObject* sender);
  void pupOuderPopup(TObject* sender);
  // The tabs "Geboorte", "Huwelijk" and "Overlijden".
  void BuildPersonTabs();
  void FillTabGeboorte();
  void FillTabOverlijden();
  void FillTabRelatie();
  void LayoutTabGeboorte();
  void LayoutTabOverlijden();
  void LayoutTabRelatie();
  void SplitVerwantschapMoved(TObject* sender);
  // The relation tab comes forward again with a relation after it had to be hidden while shown.
  static bool RelationTabWanted();
  static void SetRelationTabWanted(bool wanted);
  // The material panel of the tab "Persoon".
  void BuildMaterialPanel();
  void FillTabPersoon(bool follow);
  void FillMateriaal(bool follow);
  void MitMatToevoegenClick(TObject* sender);
  void MitMatVerwijderenClick(TObject* sender);
  void MateriaalToevoegenExecute(TObject* sender);
  void MateriaalVerwijderenExecute(TObject* sender);
  // Links one file with the given order; `mode` 1 copies a file from outside the material folder
  // into it, 4 moves it. False when nothing was linked (refused, failed, or linked already).
  bool KoppelBestand(const UnicodeString& file, const UnicodeString& folder, int mode, uint32_t order);
  // Links the files in their order after the shown material, as the file dialog would.
  void LinkFiles(const std::vector<UnicodeString>& files, const UnicodeString& folder, int mode);
  // The material folder, canonical with a trailing "/", once it exists and, when it lies outside
  // the tree's own area, the user has agreed to it; empty otherwise.
  UnicodeString MaterialFolderInUse();
  void GotoPersoonMateriaal(uint32_t person, uint32_t material);
  void imgKoppelingenMouseDown(TObject* sender, TMouseButton button, TShiftState shift, int x, int y);
  void MenuKoppelingenClick(TObject* sender);
  void ShowFoto(const UnicodeString& name);
  void ToonMelding(const UnicodeString& logText, const UnicodeString& path);
  void FotoClick(TObject* sender);
  void FotoDblClick(TObject* sender);
  void ButFotoStartClick(TObject* sender);
  void ButFotoPrevClick(TObject* sender);
  void ButFotoNextClick(TObject* sender);
  void ButFotoEndClick(TObject* sender);
  void TrackBarFotoChange(TObject* sender);
  void MitMatVooraanClick(TObject* sender);
  void MitMatNaarvorenClick(TObject* sender);
  void MitMatNaarachterenClick(TObject* sender);
  void MitMatAchteraanClick(TObject* sender);
  void _PHOTPRIVClick(TObject* sender);
  void ZetMateriaalPubliceren(uint32_t material, bool publish);
  void SetPhotPrivStil(bool value);
  void WerkMateriaalKnoppenBij();
  void PnlKnoppenResize(TObject* sender);
  // Linking relatives through the relation dialog.
  void KindNieuwClick(TObject* sender);
  void KindVerwijderenClick(TObject* sender);
  void Oudertoevoegen1Click(TObject* sender);
  void Ouderverwijderen1Click(TObject* sender);
  void RelatieNieuwClick(TObject* sender);
  void GetuigeGNieuwClick(TObject* sender);
  void GetuigeHNieuwClick(TObject* sender);
  void GetuigeOvlNieuwClick(TObject* sender);
  // What the commands do with the person the dialog named; false when nothing was linked (the
  // refusal was shown).
  bool LinkChild(uint32_t child, uint32_t coParent, int partnerRow, int32_t kind);
  bool LinkParent(uint32_t parent, int32_t kind);
  bool LinkPartner(uint32_t partner, int32_t form, int presetAnswer);
  // The partner link and relation record; false when the link existed already.
  bool AddRelatie(uint32_t partner, int32_t form, int presetAnswer);
  void AddGetuige(uint32_t relation, uint32_t first, int32_t& role, int16_t mode, int helpContext);
  // The tab "Groepen".
  void FillTabGroepen();
  void FillGroepPersonen(uint32_t group);
  void GrdGroepSelectionChanged(TObject* sender, int left, int top, int right, int bottom);
  void GrdGroepPersonenKeyUp(TObject* sender, uint16_t& key, TShiftState shift);
  // The selected data row of a grid by name (-1 for none), and selecting one.
  int GridRow(const char* grid) const;
  void SelectGridRow(const char* grid, int row);

 private:
  void ConnectGridEvents();
  void ConnectTabField(const char* name);
  void ArrangeNotePanel(const char* top, const char* splitter, const char* note);
  void SetNoteImage(const char* tab, const char* memo);
  uint16_t CurrentRelationForm() const;
  void ArrangeSubTabs(uint16_t form);
  void RelativeRightClick(TObject* sender, int row, int col, int kind, const char* unlinkItem, const char* popup);
  const class PERSOON_RELATIE* WitnessList(const char* grid) const;
  const struct PEREL* SelectedWitness(const char* grid) const;
  void UnlinkWitness(const char* grid);
  void GotoWitness(const char* grid);
  void SetItems(std::initializer_list<const char*> names, bool enabled);
  void CheckItem(const char* name);
  void ShowItems(std::initializer_list<const char*> names, bool visible);
  void SetChecked(const char* name, bool checked);
  void WritePartnerOrder(const std::vector<uint32_t>& numbers);
  std::vector<uint32_t> PartnerOrder() const;
  void MoveChildren(int first, int last, int step, int selectAfter);
  void ArrangeChronologyAndMaterial(bool changed);
  UnicodeString StoredName(const struct ARCHIVE& entry) const;
  UnicodeString CurrentMaterialPath() const;
  bool CopyIntoFolder(const UnicodeString& file, const UnicodeString& target, int mode);
  void ShowMaterialAt(int index);
  void ReorderMaterial(std::vector<uint32_t> (*operation)(std::vector<uint32_t>, int), int newIndex);
  UnicodeString approvedMaterialFolder_;
  class TDlgRelatie& RelationDialog();
  int RunRelationDialog(struct NieuwPersoon& request, int helpContext);
  bool IsAncestorOfCurrent(uint32_t person) const;
  bool IsDescendantOfCurrent(uint32_t person) const;
  void OfferChildrenToPartner(const struct PERSOON_REC& partner, uint32_t relation, uint32_t order, int presetAnswer);
  class TDlgRelatie* relationDialog_ = nullptr;
 public:
  // ---- end of the tabs block ----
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
  // ---- tree files: new, save as, backup, properties, profiles, value lists, GEDCOM ----
  void MenuBestandNieuwClick(TObject* sender);
  void MitOpslaanAlsClick(TObject* sender);
  void Veiligheidskopiemaken1Click(TObject* sender);
  void Eigenschappen1Click(TObject* sender);
  void PupIniFilePopup(TObject* sender);
  void pupIniFileClick(TObject* sender);
  void Voorenroepnaam1Click(TObject* sender);
  void Onderhoud1Click(TObject* sender);
  void Import1Click(TObject* sender);
  void MitExportGedcomClick(TObject* sender);
  void MenuSTamboomTussenvoegselsConverterenClick(TObject* sender);
  void mitReadOnlyClick(TObject* sender);
  // The windows the tree commands show, and the drop-down menu of the profiles.
  std::unique_ptr<TreeFileDialogs> CreateTreeFileDialogs();
  void ConnectTreeFileMenus();

 private:
  std::unique_ptr<TreeFileDialogs> treeDialogs_;
  // ---- end of tree files ----
 public:
  // ---- preferences: the preferences command, and what the settings dialogs need of the window ----
  void ActBestandInstellingenExecute(TObject* sender);
  void ConnectPreferences();
  // Applies stored preferences to the window: a restart for a new font size (after the tree's
  // close questions), then hints, the online tab, the language menu, the person-list sort, the
  // privacy groups and the profile button; `refresh` rebuilds the window.
  void ApplySettings(int previousFontSize, bool browserChanged, bool refresh);
  // ---- end of preferences ----
  // ---- reports: the report menus, the fixed report commands and the report start (sFrmPersoonReports.cpp) ----
  // Runs one template for the current person; Ctrl keeps the run window open, Alt leaves the
  // user's libraries out.
  void StartRapport(const UnicodeString& templatePath, bool ctrl, bool shift, bool alt);
  void MenuRapportClick(TObject* sender);
  void PupRapportPopup(TObject* sender);
  void FillRapportMenus();
  void Kwartierstaat1Click(TObject* sender);
  void MenuOverzichtenTekstGenealogieClick(TObject* sender);
  void MenuOverzichtenTekstPersoonskaartClick(TObject* sender);
  void Openbestaandoverzicht1Click(TObject* sender);
  // The report catalogue (one window, shown again) and the report wizard (modal).
  void Rapporten1Click(TObject* sender);
  void SjabloonWizard1Click(TObject* sender);
  void ConnectReportMenus();

 private:
  std::unique_ptr<ReportMenuBuilder> reportMenus_;
  // ---- end of reports ----
 public:
  // ---- checks: the check wizard and the check result lists (sFrmPersoonControle.cpp) ----
  void MenuStamboomControleerClick(TObject* sender);
  // What the check result lists ask of this window: going to a person, the current person, the
  // refresh after a person was excluded from checks.
  void InstallControleDiensten();
  // ---- end of checks ----
  // ---- value lists: the maintenance window of kind 5 (sFrmPersoonValueLists.cpp) ----
  // Shows the one value-list window (made on first use) on the request's list.
  bool ShowValueList(const struct ValueListRequest& request);
  // Shows the page of the main window (and of the relation pages) that holds the field code.
  void ToonVeldTab(uint32_t veld);
  // ---- end of value lists ----
  // ---- groups: the group and search commands (sFrmPersoonGroepen.cpp) ----
  void MitSelectieAanNieuweGroepClick(TObject* sender);
  void GroepBestaandClick(TObject* sender);
  void ActVensterGroepExecute(TObject* sender);
  void PupGroepPopup(TObject* sender);
  void MitGroepVerversenClick(TObject* sender);
  void GrdGroepPersonenDblClick(TObject* sender);
  void GrdGroepPersonenGetDisplText(TObject* sender, int col, int row, UnicodeString& value);
  void ActStamboomZoekenExecute(TObject* sender);
  // Shows the groups window (made on first use) on a group; 0 keeps its choice.
  void OpenGroepVenster(uint32_t group);
  void ConnectGroepen();

 private:
  // The groups window, made and registered when it is first needed; not shown.
  class TFrmGroep* GroepVenster();
  // The relatives of the current person into a group, with the composition dialog.
  void ComposeGroep(bool newGroup, uint32_t group);
  void SaveViewAsTree(const UnicodeString& proposal);
  // The rule of the last search, offered again by the next.
  ConditieRegel zoekRegel_ = StartZoekRegel();
  static ConditieRegel StartZoekRegel();
  // ---- end of groups ----
 public:
  // ---- file clean-up and file check and repair (sFrmPersoonHerstel.cpp) ----
  void MenuStamboomIntegriteitClick(TObject* sender);
  void MenuStamboomReparatieClick(TObject* sender);
  // Asks what a run needs first and starts it; false when no run started.
  bool StartBestandsherstel(bool opschonen, bool backupAfterwards);
  // The dialog's on-done handler; `geslaagd` false when the run failed and kept nothing.
  void BestandsherstelGereed(TBestandsherstel* dialog, bool geslaagd);
  // Stops a running run and waits for it, as its stop button does (the tree is then not saved).
  void StopBestandsherstel();
  // The running dialog; null when none.
  TBestandsherstel* BestandsherstelVenster = nullptr;
  // ---- end of file clean-up and repair ----
  // ---- plug-ins and updates (sFrmPersoonPlugins.cpp) ----
  void MitPluginBeheerClick(TObject* sender);
  void MitPluginNieuwClick(TObject* sender);
  // The version check at start-up, when the preferences ask for it; its end offers the updates.
  void StartPluginCheck();
  void PluginCheckDone(TThread* sender);
  void OpenPluginManager(int mode);
  // Stops the plug-in worker and joins it.
  void StopPluginWorker();

 private:
  struct PluginState;
  struct PluginStateDeleter {
    void operator()(PluginState* state) const;
  };
  PluginState& Plugins();
  std::unique_ptr<PluginState, PluginStateDeleter> plugins_;
  // ---- end of plug-ins and updates ----
 public:
  // ---- online matching (sFrmPersoonMatching.cpp): the scheduler of the request queue, the
  // exchanges with the relay and the matching service, and the refresh of what they change ----
  void SetOnlineMatchingState();
  void NextMatchRequestDirect();
  void NextMatchRequestViaMovar();
  void RequestAccessTokenViaMovar(uint32_t persoon, const std::string& key, const std::string& json);
  void MatchRequestDirect(const std::string& key, const std::string& json);
  void MatchRequestDirectTerminate(class Movar& ended);
  void AccessTokenViaMovarTerminate(class Movar& ended);
  void MatchRequestViaMovarTerminate(class Movar& ended);
  void RefreshMatchPersoon(uint32_t persoon);
  void UpdateMyHeritageMonitor();
  // The idle step's part: the monitor's status while it is shown.
  void MatchIdleStep();
  void ButMovarMatchClick(TObject* sender);
  void MitMyHeritageMonitorClick(TObject* sender);
  // The tree closes (abort) or opens (matching may run again).
  void StopMovar();
  void SetMovarStopping(bool stopping);
  static UnicodeString GetMatchRelationText(int relationship);
  static UnicodeString GetMatchReasonText(int reason);
  class ThreadMovar& MovarHolder();
  class MyHeritageAccessToken& AccessToken();

 private:
  void MatchMonitorLine(const UnicodeString& text, bool timeStamp);
  // Whether a terminate handler may touch the queue and the state.
  bool MatchAnswerWanted();
  // Stops after an answer: 3 empties the queue, 2 keeps it for when matching runs again.
  bool StopOnMatchState();
  std::shared_ptr<class ThreadMovar> movar_;
  std::shared_ptr<class MyHeritageAccessToken> accessToken_;
  // ---- end of online matching ----
 public:
  // ---- online result view (sFrmPersoonOnlineResult.cpp): the result button on the person panel
  // and the hidden mode's online tab ----
  void BuildOnlineResult();
  // Brings the button, the menu item and the online tab up to date; a reason other than 0 queues
  // the person and its close relatives with that reason.
  void ShowMatchResult(int reason);
  void ButOnlineResultClick(TObject* sender);
  void ButOnlineResultMouseEnter(TObject* sender);
  void ButOnlineResultMouseLeave(TObject* sender);
  void TimerMovarTimer(TObject* sender);
  // Opens the current person's result page in the browser.
  void MenuPersoonOnlineZoekresultaatClick(TObject* sender);
  // Width to the caption, right edge on that of the name prefix.
  void SizeOnlineResultButton();

 private:
  void ShowMatchTab(int state);
  static void StyleOnlineResultButton(class TPanel& button, bool queued, int32_t count);
  void FillMatchResultTree();
  // ---- end of online result view ----
 public:
};

extern TFrmPersoon* FrmPersoon;
// The relation tab was the page shown when it had to be hidden; any other choice of page clears it.
extern bool RelatieTabGewenst;

// The status bar's texts of when a person was added and last changed; empty for no date.
UnicodeString StatusAddedText(const struct PERSOON& person);
UnicodeString StatusChangedText(const struct PERSOON& person);
