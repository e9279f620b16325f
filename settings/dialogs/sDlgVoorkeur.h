#pragma once
// The preferences dialog: the program's settings on pages chosen from a tree at the left. It fills
// its controls from the settings and, on "Opslaan", checks every control, makes the chosen folders
// and only then copies the values into the settings, so that a wrong field changes nothing and
// keeps the dialog open on that field. The caller saves and applies the settings afterwards
// (ExecuteVoorkeuren does all of it).
#include <array>
#include <functional>

#include "platform/runtime/UnicodeString.h"
#include "ui/objOrvelinForm.h"

class TButton;
class TCheckBox;
class TEdit;
class TLabel;
class TPageControl;
class TPanel;
class TRadioButton;
class TTabSheet;
class TTreeNode;
class TTreeView;
class TWinControl;

class TVoorkeuren : public OrvelinForm {
 public:
  explicit TVoorkeuren(TComponent* owner);

  static constexpr int kHelpContext = 11610000;
  static constexpr int kPageCount = 16;
  static constexpr int kPageReportGraphic = 3;
  static constexpr int kPageReportText = 4;
  static constexpr int kPageMainWindow = 6;
  static constexpr int kPagePrivacy = 8;
  static constexpr int kPageGedcom = 9;
  static constexpr int kPageBackup = 10;
  static constexpr int kPageUser = 11;
  static constexpr int kPageOnline = 12;
  static constexpr int kPageSources = 14;
  static constexpr int kPageTest = 15;
  static constexpr int kUserFieldCount = 10;
  static constexpr int kMainWindowBoxCount = 9;

  // The main window's own part of applying changed settings: the font size before the change and
  // whether the browser mode changed. Installed by the main window; null for none.
  static inline std::function<void(int fontSize, bool browserChanged)> ApplySettings;

  TTreeView* TreeViewMenu;
  TPanel* AdvPanel1;
  TPageControl* PageMain;
  std::array<TTabSheet*, kPageCount> Pages{};
  TButton* ButOK;
  TButton* ButCancel;
  TButton* butBewaarProfiel;

  // Page 6, the main window: ChkDtbVast, ChkZekerheid, ChkGeslacht, ChkVisLeeftijd, ChkAutoTab,
  // ChkVerwantGraad, ChkVisMateriaal, ChkVisNotitie, ChkVisPersonenlijst.
  std::array<TCheckBox*, kMainWindowBoxCount> MainWindowBoxes{};
  // Page 8, privacy.
  TCheckBox* chkPrivacy;
  TEdit* edtPrivacyGeboorte;
  TEdit* edtPrivacyRelatie;
  TEdit* edtPrivacyOverlijden;
  TRadioButton* chkPrivacyNiets;
  TRadioButton* chkPrivacyNaam;
  TRadioButton* chkPrivacyAanduiding;
  TEdit* edtAanduiding;
  TButton* ButPFStandaard;
  TCheckBox* chkPrivacyAll;  // never shown; kept for its place in the standard values
  // Page 10, backup.
  TEdit* EdtMapVeiligheidskopie;
  TButton* ButMapVeiligheidskopie;
  TCheckBox* ChkBestandscontrole;
  TCheckBox* ChkCopyAfsluiten;
  TEdit* EdtCopyMax;
  TCheckBox* ChkInclusiefMateriaal;
  // Page 11, the user's address, in the order of the settings' keys.
  std::array<TEdit*, kUserFieldCount> UserFields{};
  // Page 12, online services.
  TCheckBox* ChkTabOnlineInformatie;
  TCheckBox* ChkMovar;
  TCheckBox* ChkStamboomNederland;  // never shown; follows the enabling of ChkMovar
  TCheckBox* chkPrivacyOnline;

  // The text the numeric field last entered had when it got the focus.
  UnicodeString VorigeWaarde;

  // Fills every control from the settings; always true.
  bool LoadControls();
  // Checks and converts every control and makes the chosen folders; only when all of that
  // succeeded are the settings changed. Otherwise the error box names the field, its page is shown
  // with the field focused, the settings are as they were, and the answer is false.
  bool StoreControls();

  void FormShow(TObject* Sender);
  void FormClose(TObject* Sender, TCloseAction& Action);
  void FormKeyDown(TObject* Sender, uint16_t& Key, TShiftState Shift);
  void TreeViewMenuChange(TObject* Sender, TTreeNode* Node);
  void PageMainChange(TObject* Sender);
  void edtAlleenNumeriekeWaardeEnter(TObject* Sender);
  void edtAlleenNumeriekeWaardeChange(TObject* Sender);
  void edtAlleenNumeriekeWaardeExit(TObject* Sender);
  void ButOKClick(TObject* Sender);
  void butBewaarProfielClick(TObject* Sender);
  void ButPFStandaardClick(TObject* Sender);
  void chkPrivacyKeuzeClick(TObject* Sender);
  void ChkCopyAfsluitenClick(TObject* Sender);
  void ButMapVeiligheidskopieClick(TObject* Sender);
  // A Shift-click on a box of the main-window group sets the whole group to the clicked state.
  void ChkHintClick(TObject* Sender);
  // The online group: Shift sets its three boxes alike; MyHeritage is usable only with the
  // online services on.
  void ChkTabOnlineInformatieClick(TObject* Sender);

  // The help context of a page; 0 for the pages without a topic.
  static int PageHelpContext(int page);

 private:
  void BuildFrame();
  void BuildTree();
  void BuildPrivacyPage();
  void BuildBackupPage();
  void BuildUserPage();
  void BuildMainWindowPage();
  void BuildOnlinePage();
  void UpdateOnlineEnabling();
  TEdit* MakeNumericField(TWinControl* parent, const char* name, int left, int top, int width);
  void SelectNodeOfActivePage();
  void LoadPrivacy();
  void LoadBackup();
  void LoadUser();
  void LoadMainWindow();
  void LoadOnline();
  void UpdatePrivacyEnabling();
  void ShowFieldError(TEdit* field, const UnicodeString& message);
};

// The calling protocol of every caller: remembers the font size and browser mode, opens the dialog
// on `page` (-1: the page the user chose last), and after "Opslaan" saves all settings and applies
// them. True after "Opslaan".
bool ExecuteVoorkeuren(TComponent* owner, int page = -1);

// Whether `name` may name a settings profile file: not empty, at most 100 characters, no leading
// dot, and none of the separators, reserved characters or NUL.
bool IsValidProfileName(const UnicodeString& name);
