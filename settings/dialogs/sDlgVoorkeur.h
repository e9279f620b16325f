#pragma once
// The preferences dialog: the program's settings on pages chosen from a tree at the left. It fills
// its controls from the settings and, on "Opslaan", checks every control, makes the chosen folders
// and only then copies the values into the settings, so that a wrong field changes nothing and
// keeps the dialog open on that field. The caller saves and applies the settings afterwards
// (ExecuteVoorkeuren does all of it).
#include <array>
#include <functional>
#include <memory>

#include "platform/runtime/UnicodeString.h"
#include "platform/widgets/Graphics.h"
#include "ui/objOrvelinForm.h"

class TButton;
class TColorDialog;
class TComboBox;
class TOpenDialog;
class TSpeedButton;
class TTrackBar;
class TUpDown;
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

struct PreferencesWorkingCopy;
struct PreferencesFieldError;
namespace voorkeur {
class Page;
}

class TVoorkeuren : public OrvelinForm {
 public:
  explicit TVoorkeuren(TComponent* owner);
  ~TVoorkeuren() override;

  static constexpr int kHelpContext = 11610000;
  static constexpr int kPageCount = 16;
  static constexpr int kPageGeneral = 0;
  static constexpr int kPageReports = 1;
  static constexpr int kPageReportFiles = 2;
  static constexpr int kPageGraphic = 3;
  static constexpr int kPageText = 4;
  static constexpr int kPageWindows = 5;
  static constexpr int kPageMainWindow = 6;
  static constexpr int kPageCalendar = 7;
  static constexpr int kPagePrivacy = 8;
  static constexpr int kPageGedcom = 9;
  static constexpr int kPageBackup = 10;
  static constexpr int kPageUser = 11;
  static constexpr int kPageOnline = 12;
  static constexpr int kPageMatching = 13;
  static constexpr int kPageSources = 14;
  static constexpr int kPageTest = 15;
  static constexpr int kUserFieldCount = 10;
  static constexpr int kMainWindowBoxCount = 9;
  static constexpr int kReliabilityCount = 4;
  static constexpr int kTemplateCount = 5;
  static constexpr int kGraphicBoxCount = 5;
  static constexpr int kTextBoxCount = 23;
  static constexpr int kMarkerCount = 12;
  static constexpr int kGedcomBoxCount = 28;
  // Working colours: the eight of page 5, then the three of page 3.
  static constexpr int kColourCount = 11;
  static constexpr int kWindowColourCount = 8;

  // The main window's own part of applying changed settings: the font size before the change and
  // whether the browser mode changed. Installed by the main window; null for none.
  static inline std::function<void(int fontSize, bool browserChanged)> ApplySettings;
  // Whether the diagnostic logging tool of the test page is installed; it never is on this
  // platform, so its box loads unchecked and disabled.
  static inline bool DiagnosticToolInstalled = false;

  TTreeView* TreeViewMenu;
  TPanel* AdvPanel1;
  TPageControl* PageMain;
  std::array<TTabSheet*, kPageCount> Pages{};
  TButton* ButOK;
  TButton* ButCancel;
  TButton* butBewaarProfiel;
  TColorDialog* ColorDialog;
  TOpenDialog* OpenDialog;

  // Page 0, general.
  TCheckBox* ChkUpdate;
  TButton* butToonDialogen;
  TEdit* editLettergrootte;
  TUpDown* UpDownLettergrootte;
  TCheckBox* ChkHint;
  // Page 1, reports.
  TCheckBox* ChkKAantal;
  TEdit* KGeslachten;
  TCheckBox* ChkKLijnMan;
  TCheckBox* ChkKLijnVrouw;
  TCheckBox* ChkRapportZekerheid;
  std::array<TEdit*, kReliabilityCount> EdtZeker{};
  TComboBox* CmbFont;
  TComboBox* CmbFontSize;
  TRadioButton* RadHedenVerleden;
  TRadioButton* RadVerledenHeden;
  TCheckBox* ChkKCode;
  TCheckBox* ChkKIndex;
  TRadioButton* ChkGNumOp;
  TRadioButton* ChkGNumSub;
  TRadioButton* ChkGNumRom;
  TCheckBox* ChkGendex;
  TComboBox* CmbIECompatibilityMode;
  // Page 2, report files: the two folders and the five standard templates (pedigree, person card,
  // descendants, graphic pedigree, graphic descendants).
  TEdit* EdtMapOverzichten;
  TSpeedButton* ButMapOverzichten;
  TEdit* EdtMapSjablonen;
  TSpeedButton* ButMapSjablonen;
  std::array<TEdit*, kTemplateCount> TemplateFields{};
  std::array<TSpeedButton*, kTemplateCount> TemplateButtons{};
  // Page 3, graphic reports.
  TEdit* EdtGrafischBreed;
  TEdit* EdtGrafischVoorgeslacht;
  TEdit* EdtGrafischNageslacht;
  // ChkGeregistreerdeVoorouders, ChkKwartiernummer, ChkKwartierherhaling, ChkGeslachtsaanduiding,
  // _PREFDATA.
  std::array<TCheckBox*, kGraphicBoxCount> GraphicBoxes{};
  // Page 4, text reports: the plain boxes of its table in table order (chkOvl is apart).
  std::array<TCheckBox*, kTextBoxCount> TextBoxes{};
  TCheckBox* chkSecret;
  TCheckBox* ChkKFoto;
  TCheckBox* ChkFotoSingle;
  TCheckBox* ChkPREFPHOTPART;
  TCheckBox* chkOvl;
  TEdit* edtOvlLeeftijd;
  TEdit* edtOvlTekst;
  std::array<TLabel*, 3> LblOvl{};
  TCheckBox* ChkDateDayName;
  TCheckBox* ChkDateMonthName;
  TEdit* EdtFotoBreedte;
  TEdit* EdtFotoHoogte;
  TRadioButton* RadGeneratie;
  TRadioButton* RadTak;
  TCheckBox* ChkTekstKwartierherhaling;
  // Page 5, windows: the colour buttons of pages 5 and 3 in working-colour order, with their labels
  // (null for the three of page 3).
  std::array<TSpeedButton*, kColourCount> ColourButtons{};
  std::array<TLabel*, kColourCount> ColourLabels{};
  std::array<TColor, kColourCount> WorkingColours{};
  TCheckBox* chkLijst;
  TButton* ButStandaard;
  // The note markers by row ("Tab", "Lijst", "Persoon"), each row note, file, facts, to-do.
  std::array<TCheckBox*, kMarkerCount> MarkerBoxes{};
  // Page 6, the main window: ChkDtbVast, ChkZekerheid, ChkGeslacht, ChkVisLeeftijd, ChkAutoTab,
  // ChkVerwantGraad, ChkVisMateriaal, ChkVisNotitie, ChkVisPersonenlijst.
  std::array<TCheckBox*, kMainWindowBoxCount> MainWindowBoxes{};
  // Page 7, the calendar.
  TEdit* GeboorteNa;
  TEdit* OverlijdenNa;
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
  // Page 9, GEDCOM export: its boxes in the order of the Shift group.
  std::array<TCheckBox*, kGedcomBoxCount> GedcomBoxes{};
  TComboBox* CmbKarakterset;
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
  // Page 13, the matching service.
  TComboBox* CmbMatchtype;
  TCheckBox* ChkMatchConfirmed;
  TCheckBox* ChkMatchPending;
  TCheckBox* ChkMatchRejected;
  TTrackBar* TBMinimalmatchconfidence;
  TLabel* LblMinimaleBetrouwbaarheid;
  TButton* ButMovarDefault;
  TLabel* LblLearnAboutMH;
  // Hidden test controls: they still load and store their settings.
  TCheckBox* ChkOffline;
  TEdit* MHErrorcode;
  TCheckBox* ChkCallMMAPIFromOrvelin;
  // Page 14, sources.
  TCheckBox* ChkVisBronnenlijst;
  // Page 15, tests.
  TCheckBox* ChkCodeSite;
  TCheckBox* ChkMyHeritageMonitor;
  TCheckBox* ChkSimuleerProductieversie;
  TCheckBox* ChkSimuleerXP;
  TCheckBox* ChkBestandOCR;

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
  // Opens the colour chooser on working colour `index`.
  void ColourButtonClick(int index);
  // A Shift-click on a box of the main-window group sets the whole group to the clicked state.
  void ChkHintClick(TObject* Sender);

  // The help context of a page; 0 for the pages without a topic.
  static int PageHelpContext(int page);

  // What the pages share: the numeric fields and the colour buttons with their chooser, and the
  // two groups that span pages.
  TEdit* MakeNumericField(TWinControl* parent, const char* name, int left, int top, int width);
  TSpeedButton* MakeColourButton(TWinControl* parent, int index, const char* name, int left, int top);
  void ShowColour(int index);
  // MyHeritage is usable only with the online services on, and its page only with both.
  void UpdateOnlineEnabling();

 private:
  void BuildFrame();
  void BuildTree();
  // The desktop's fonts may need more room than the pages' layouts give.
  void FitFramesToTexts();
  void SelectNodeOfActivePage();
  void SetHintCursors();
  bool MakeFolders(const PreferencesWorkingCopy& work, PreferencesFieldError& error);
  void ShowFieldError(TWinControl* field, const UnicodeString& message);

  // The parts of the tab pages, by page index.
  std::array<std::unique_ptr<voorkeur::Page>, kPageCount> pageParts_;
};

// The calling protocol of every caller: remembers the font size and browser mode, opens the dialog
// on `page` (-1: the page the user chose last), and after "Opslaan" saves all settings and applies
// them. True after "Opslaan".
bool ExecuteVoorkeuren(TComponent* owner, int page = -1);

// Whether `name` may name a settings profile file: not empty, at most 100 characters, no leading
// dot, and none of the separators, reserved characters or NUL.
bool IsValidProfileName(const UnicodeString& name);
