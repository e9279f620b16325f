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
#include <memory>
#include <vector>

#include "platform/widgets/Keyboard.h"
#include "ui/objOrvelinForm.h"

class PersonComplete;
class Stamboom;
class TAction;
class TActionList;
class TAdvStringGrid;
class TDockablePanel;
class THTMLStatusBar;
class TImageList;
class TMainMenu;
class TMenuItem;
class TMultiDock;
class TPageControl;
class TPanel;
class TPopupMenu;
class TSplitter;
class TTabSheet;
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
  UnicodeString editTag;                // the edited field's tag
  UnicodeString entryText;              // its text when entered
  uint32_t entryValue = 0;
  bool noFieldEntered = true;
  bool onlineResultPopupEnabled = true;
  bool materialLinking = false;
  std::vector<uint32_t> linkedPersons;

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

  // A component the window owns, by name and kind; null when there is none of that kind.
  template <class T>
  T* Comp(const char* name) const {
    return dynamic_cast<T*>(FindComponent(UnicodeString(name)));
  }

  // ---- start-up (6.103) ----
  bool StartUp(const UnicodeString& commandLine);
  void FormShow(TObject* sender);
  void OnPluginsChecked();
  static int BrowserEmulationValue(int mode);
  void SetBrowserEmulation(int mode);

  // ---- interface state (6.104) ----
  void VensterOpbouwen(bool resetKinship, bool follow, int matchReason);
  void UpdateInterface();
  void UpdatePersoonMenus();
  void SetGeenStamboom(bool noUpdate);
  void DoHint(TObject* sender);

  // ---- person (7.101, the parts the shell needs) ----
  void GotoPersoon(uint32_t personNumber, bool pushHistory);
  void CommitAndRefresh(bool datesChanged, bool follow, int matchReason);
  bool CommitVeld(TObject* sender);

  // ---- keys and messages (6.105) ----
  void FormKeyDown(TObject* sender, uint16_t& key, TShiftState shift);
  void FormKeyPress(TObject* sender, char16_t& key);
  void SessionEnd();

  // ---- closing (6.107) ----
  void FormClose(TObject* sender, TCloseAction& action);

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

  void FormCreate(TObject* sender);
  void FormActivate(TObject* sender);
  void FormDeactivate(TObject* sender);
};

extern TFrmPersoon* FrmPersoon;
