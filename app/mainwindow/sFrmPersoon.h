#pragma once
// The main window: the person window of the open tree, with the program's menus, tool bars,
// status bar and side panels. The window is a shell: it owns the open tree and the current person,
// the controls (found by their names, which are functional: the interface tables, the field tags
// and the translation walk all go by name) and the parts, and it keeps the window-wide state, the
// interface rules, start-up, closing and layout.
//
// Each part holds the handlers and the state of one area of the window and lives in files named
// for its class. Each part asks what it needs of the window through a narrow host interface of its
// own (<Part>Host.h, answered by MainWindowHosts), and what it needs of another part through that
// part's service (<Part>Service.h, implemented by the part itself and handed over when the parts
// are made); it is given the window's controls it uses (through sFrmPersoonPartControls.h). The
// parts: the person panel (PersoonPanel*), its tabs (PersoonTab*, PersoonEventTabs) and the Edit
// menu (PersoonEditMenu), the relatives panes (PersoonLinkCommands*, PersoonRelativeGrids*,
// PersoonWitnesses, PersoonFieldEvents), the relatives list and kinship line (PersoonKinship),
// relations and navigation (PersoonNavigation*), the material (PersoonMaterial*), the bookmarks (PersoonBladwijzers), the tree-file commands
// (PersoonTreeFiles), groups (PersoonGroepen*), reports (PersoonReports), checks (PersoonChecks),
// repair (PersoonRepair), plug-ins (PersoonPlugins), the online matching (PersoonMatching), its
// result view (OnlineResultView) and the start page without a tree (PersoonStartPage). The
// commands of the menus, actions and tool buttons go to the handler of their owner
// (sFrmPersoonFormTables.h).
//
// The shell's own code is spread over units too: construction of the controls
// (sFrmPersoonForm*.cpp), start-up (sFrmPersoonStart.cpp), the interface state
// (sFrmPersoonInterface.cpp), closing (sFrmPersoonClose.cpp) and layout (sFrmPersoonLayout.cpp);
// its own menus and commands (PersoonShellCommands), its keys (PersoonKeys), its free windows
// and help (PersoonWindows), its status bar (PersoonStatusBar) and its preferences
// (PersoonPreferences) are parts.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "app/mainwindow/PointerView.h"
#include "kinship/Verwanten.h"
#include "kinship/thrReference.h"
#include "personeditor/FieldCommit.h"
#include "platform/runtime/Thread.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/Keyboard.h"
#include "recordfiles/RecordsGroup.h"
#include "reports/ui/ReportMenus.h"
#include "ui/objOrvelinForm.h"

class MainWindowHosts;
class MainWindowTreeHost;
class OnlineResultView;
class PersonComplete;
class PersoonBladwijzers;
class PersoonChecks;
class PersoonGroepen;
class PersoonMaterial;
class PersoonMatching;
class PersoonNavigation;
class PersoonEditMenu;
class PersoonTabDebug;
class PersoonTabDiversen;
class PersoonTabGeboorte;
class PersoonTabOverlijden;
class PersoonTabRelatie;
class PersoonTabFeit;
class PersoonPanel;
class PersoonPlugins;
class PersoonFieldEvents;
class PersoonLinkCommands;
class PersoonRelativeGrids;
class PersoonWitnesses;
class PersoonRepair;
class PersoonStartPage;
class PersoonShellCommands;
class PersoonKeys;
class PersoonWindows;
class PersoonStatusBar;
class PersoonPreferences;
class PersoonReports;
class PersoonTreeFiles;
class PersoonKinship;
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

  // ---- the open tree and the current person, both owned by the window; null when none ----
  Stamboom* Tree() const { return ownedTree_.get(); }
  PersonComplete* Person() const { return persoon_.get(); }
  // Takes the tree the tree commands opened (the person list first leaves the one that goes).
  void ReplaceStamboom(std::unique_ptr<Stamboom> tree);

  // ---- the parts, made with the window and living as long as it ----
  PersoonPanel& Panel() const { return *panelPart_; }
  PersoonEditMenu& EditMenu() const { return *editMenuPart_; }
  PersoonTabDebug& TabDebug() const { return *tabDebugPart_; }
  PersoonTabDiversen& TabDiversen() const { return *tabDiversenPart_; }
  PersoonTabRelatie& TabRelatie() const { return *tabRelatiePart_; }
  PersoonTabGeboorte& TabGeboorte() const { return *tabGeboortePart_; }
  PersoonTabOverlijden& TabOverlijden() const { return *tabOverlijdenPart_; }
  // The tabs laid out in code, at the width their pane has now.
  void LayoutTabs();
  PersoonTabFeit& TabFeit() const { return *tabFeitPart_; }
  PersoonRelativeGrids& RelativeGrids() const { return *relativeGridsPart_; }
  PersoonWitnesses& Witnesses() const { return *witnessesPart_; }
  PersoonLinkCommands& LinkCommands() const { return *linkCommandsPart_; }
  PersoonFieldEvents& FieldEvents() const { return *fieldEventsPart_; }
  PersoonKinship& Kinship() const { return *kinshipPart_; }
  PersoonNavigation& Navigation() const { return *navigationPart_; }
  PersoonMaterial& Material() const { return *materialPart_; }
  PersoonBladwijzers& Bladwijzers() const { return *bladwijzersPart_; }
  PersoonTreeFiles& TreeFileMenu() const { return *treeFilesPart_; }
  PersoonGroepen& Groepen() const { return *groepenPart_; }
  PersoonReports& Reports() const { return *reportsPart_; }
  PersoonChecks& Checks() const { return *checksPart_; }
  PersoonRepair& Repair() const { return *repairPart_; }
  PersoonPlugins& PluginCommands() const { return *pluginsPart_; }
  PersoonMatching& Matching() const { return *matchingPart_; }
  OnlineResultView& OnlineResult() const { return *onlineResultPart_; }
  PersoonStartPage& StartPage() const { return *startPagePart_; }
  PersoonShellCommands& ShellCommands() const { return *shellCommandsPart_; }
  PersoonKeys& Keys() const { return *keysPart_; }
  PersoonWindows& Windows() const { return *windowsPart_; }
  PersoonStatusBar& Status() const { return *statusPart_; }
  PersoonPreferences& Preferences() const { return *preferencesPart_; }

  // ---- state ----
  std::vector<uint32_t> historyBack;    // most recent last
  std::vector<uint32_t> historyForward; // most recent last
  // While set (from program start until the start-up method ends) resizes and closing do nothing.
  static bool LayoutLock;

  // A component the window owns, by name and kind; null when there is none of that kind.
  template <class T>
  T* Comp(const char* name) const {
    return dynamic_cast<T*>(FindComponent(UnicodeString(name)));
  }
  // Expires when the window's own members go; handlers that controls may raise later check it.
  std::weak_ptr<int> lifeToken() const { return lifeToken_; }

  // ---- start-up ----
  bool StartUp(const UnicodeString& commandLine);
  void FormShow(TObject* sender);
  // The show event's placement: Left and Top from the stored layout (kept swapped as the layout
  // file holds them), height and width one pixel less, the whole held inside the screen's work
  // area.
  void PlaceWindowFromLayout();

  // ---- interface state ----
  void VensterOpbouwen(bool resetKinship, bool follow, int matchReason);
  void UpdateInterface();
  void UpdatePersoonMenus();
  void SetGeenStamboom(bool noUpdate);
  void FillInterface(bool resetKinship, bool follow, int matchReason);
  // While the opening's format checks run the status bar says that the tree is read-only until
  // they end; every window follows the tree's mode.
  void ShowFormatChecks();
  // Whether the command of that name has its handler; commands without one stay disabled.
  bool IsCommandAvailable(const UnicodeString& name) const;
  // Holds a command disabled from now on (a part finds what it needs missing).
  void MarkCommandUnavailable(const UnicodeString& name);
  // Sets Enabled of the named command, held false for a command that is not available; false
  // when the window has no component of that name that can be enabled.
  bool SetCommandEnabled(const UnicodeString& name, bool enabled);
  // The captions of the Extra menu's switches, after their settings.
  void ApplySwitchCaptions();
  // The inputs of the interface rules, read from the tree, the person and the controls.
  struct InterfaceInputs GatherInterfaceInputs() const;
  struct PersonInputs GatherPersonInputs() const;
  void ApplyStates(const std::vector<struct ControlState>& states);

  // ---- the current person and its fields ----
  void GotoPersoon(uint32_t personNumber, bool pushHistory);
  void CommitAndRefresh(bool datesChanged, bool follow, int matchReason);
  bool CommitVeld(TObject* sender);
  // Commits `sender` and reports which kinds of data changed.
  bool CommitVeld(TObject* sender, bool& datesChanged, bool& namesChanged);
  void VeldEnter(TObject* sender);
  void VeldExit(TObject* sender);
  void FillVelden(TComponent* container);
  void SetFieldKeys(bool on);
  void MenuPersoonVerwijderClick(TObject* sender);
  void _SEXClick(TObject* sender);
  void _MALEClick(TObject* sender);
  // Commits the sex label with the given word (the field cycle of the person editor).
  void StepSex(const UnicodeString& next);
  // A link in a grid cell: a person's online match, or a document in the tree's material folders
  // (sFrmPersoonCellLinks.cpp).
  void GrdAnchorClick(TObject* sender, int row, int col, const UnicodeString& anchor, bool& handled);

  // Shows the page of the main window (and of the relation pages) that holds the field code
  // (sFrmPersoonFieldTabs.cpp).
  void ShowFieldTab(uint32_t veld);

  // ---- closing ----
  void FormClose(TObject* sender, TCloseAction& action);
  // The File menu's tree commands, with this window as their host (TreeFileHost.h), and the
  // windows they show (TreeFileDialogs.h; null until the commands are first asked for).
  TreeFileCommands& TreeCommands();
  TreeFileDialogs* TreeDialogs() const { return treeDialogs_.get(); }
  // Stops and joins every worker of the window before the objects they use go.
  void StopWorkers();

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
  void MakeParts();

  // Construction of the controls, by area (sFrmPersoonForm*.cpp).
  void BuildImages();
  void BuildActions();
  void BuildMainMenu();
  void BuildPopupMenus();
  void BuildToolBars();
  void BuildPanels();
  void BuildPageMain();
  void BuildRelationPages();
  void BuildDockPanels();
  void BuildStatusBar();
  void ConnectHandlers();
  void CreatePersonList();

  void FormCreate(TObject* sender);
  void FormActivate(TObject* sender);
  void FormDeactivate(TObject* sender);

  // Integration with the shared windows: the question dialog, the window registry, the language.
  void RegisterMainWindow();
  void SwitchLanguage(const UnicodeString& language);
  // Qt's own texts (standard dialogs, text fields' menus) in `language` (a language file's name).
  void ShowQtTextsIn(const UnicodeString& language);
  void RestoreToolBars();
  void StoreToolBars();

  FieldCommit::Entry fieldEntry;        // the edited field: its tag and value when entered
  // Set while a field is committed: a question it asks lets the focus and the window's activation
  // move, and nothing else may commit or start an entry until it is answered.
  bool committingField = false;
  bool enterAfterCommit = false;  // a field was entered during that question
  bool onlineResultPopupEnabled = true;
  ConditieRegel zoekConditie;  // the tree finder's condition

  // ---- controls, filled by the construction units; the window's component tree owns them.
  // Others find them by name (Comp); the parts are given theirs by sFrmPersoonPartControls.h ----
  TMainMenu* Hoofdmenu = nullptr;
  TActionList* ActionList1 = nullptr;
  TImageList* Images = nullptr;  // the numbered images of menus, actions and tool bars
  TPanel* PnlToolbar = nullptr;
  TPanel* PnlMainPersoon = nullptr;
  TPageControl* pagTabPersoon = nullptr;  // the bookmark tabs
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

  std::unique_ptr<Stamboom> ownedTree_;
  std::unique_ptr<PersonComplete> persoon_;
  // What the window's code reads of the two; only the window replaces them.
  PointerView<Stamboom> tree_{ownedTree_};
  PointerView<PersonComplete> persoon{persoon_};

  // What the converted parts ask of the window, answered by it (MainWindowHosts.h).
  std::unique_ptr<MainWindowHosts> hosts_;
  std::unique_ptr<PersoonEditMenu> editMenuPart_;
  std::unique_ptr<PersoonTabDebug> tabDebugPart_;
  std::unique_ptr<PersoonTabDiversen> tabDiversenPart_;
  std::unique_ptr<PersoonTabRelatie> tabRelatiePart_;
  std::unique_ptr<PersoonTabGeboorte> tabGeboortePart_;
  std::unique_ptr<PersoonTabOverlijden> tabOverlijdenPart_;
  std::unique_ptr<PersoonTabFeit> tabFeitPart_;
  std::unique_ptr<PersoonPanel> panelPart_;
  std::unique_ptr<PersoonRelativeGrids> relativeGridsPart_;
  std::unique_ptr<PersoonWitnesses> witnessesPart_;
  std::unique_ptr<PersoonLinkCommands> linkCommandsPart_;
  std::unique_ptr<PersoonFieldEvents> fieldEventsPart_;
  std::unique_ptr<PersoonKinship> kinshipPart_;
  std::unique_ptr<PersoonNavigation> navigationPart_;
  std::unique_ptr<PersoonMaterial> materialPart_;
  std::unique_ptr<PersoonBladwijzers> bladwijzersPart_;
  std::unique_ptr<PersoonTreeFiles> treeFilesPart_;
  std::unique_ptr<PersoonGroepen> groepenPart_;
  std::unique_ptr<PersoonReports> reportsPart_;
  std::unique_ptr<PersoonChecks> checksPart_;
  std::unique_ptr<PersoonRepair> repairPart_;
  std::unique_ptr<PersoonPlugins> pluginsPart_;
  std::unique_ptr<PersoonMatching> matchingPart_;
  std::unique_ptr<OnlineResultView> onlineResultPart_;
  std::unique_ptr<PersoonStartPage> startPagePart_;
  std::unique_ptr<PersoonShellCommands> shellCommandsPart_;
  std::unique_ptr<PersoonKeys> keysPart_;
  std::unique_ptr<PersoonWindows> windowsPart_;
  std::unique_ptr<PersoonStatusBar> statusPart_;
  std::unique_ptr<PersoonPreferences> preferencesPart_;

  std::unique_ptr<TThread> releaseCheck_;
  std::unique_ptr<TreeFileHost> treeHost_;
  std::unique_ptr<TreeFileCommands> treeCommands_;
  std::unique_ptr<TreeFileDialogs> treeDialogs_;

  std::vector<UnicodeString> unavailable_;  // commands without their handler yet, sorted
  // Gone as soon as this class's part of the window is destroyed: controls that the base form
  // frees afterwards may still raise their resize events, which must not reach this part.
  std::shared_ptr<int> lifeToken_ = std::make_shared<int>(0);
  friend class MainWindowHosts;
  friend class MainWindowTreeHost;
  friend struct TFrmPersoonTestAccess;
};

extern TFrmPersoon* FrmPersoon;
