#pragma once
// The report wizard "Rapportage wizard": six steps that describe a web publication of the open
// tree (kind, folder, range of persons, extra indexes, colours and font, name). OK on the last
// step writes the report template into the plug-ins folder (WizardTemplate.h); the site itself is
// made later, when the user runs that template. Shown modally; the form frees itself on close.
#include <array>

#include "platform/widgets/Graphics.h"
#include "reports/ui/WizardTemplate.h"
#include "ui/objOrvelinForm.h"

class TButton;
class TCheckBox;
class TColorDialog;
class TEdit;
class TFontDialog;
class TGroupBox;
class TLabel;
class TMemo;
class TPageControl;
class TPanel;
class TRadioButton;
class TRichEdit;
class TTabSheet;
class TUpDown;

class TFrmWizzard : public OrvelinForm {
 public:
  explicit TFrmWizzard(TComponent* owner);

  static constexpr int kSteps = 6;

  TPageControl* PageControl1;
  std::array<TTabSheet*, kSteps> Pages{};
  std::array<TGroupBox*, kSteps> HelpGroups{};
  std::array<TMemo*, kSteps> HelpMemos{};
  TButton* WizzardPrevious;
  TButton* WizzardVolgend;
  TButton* WizzardStop;
  // Step 1
  TRadioButton* SoortWeb;
  // Step 2
  TEdit* PlaatsMap;
  TButton* PlaatsMapKnop;
  TCheckBox* PlaatsGenereer;
  // Step 3
  TRadioButton* BereikVolledig;
  TRadioButton* BereikDeel;
  TRadioButton* BereikPersoon;
  TCheckBox* BereikVoor;
  TCheckBox* BereikNa;
  TPanel* PanelLijn;
  TRadioButton* BereikMan;
  TRadioButton* BereikVrouw;
  TRadioButton* BereikBeide;
  // Step 4
  TCheckBox* ExtraNaam;
  TCheckBox* ExtraHoofd;
  TEdit* ExtraLetters;
  TUpDown* ExtraLettersUpDown;
  // Step 5
  TRichEdit* demotekst;
  TRichEdit* Demoblad;
  TButton* StijlHover;
  TButton* StijlLink;
  TButton* StijlVisited;
  TButton* StijlTekst;
  TButton* StijlAchtergrond;
  TButton* StijlAchtergrond2;
  TColorDialog* ColorDialog1;
  TFontDialog* FontDialog1;
  // Step 6
  TEdit* NaamMenuNaam;

  void FormShow(TObject* Sender);
  void FormClose(TObject* Sender, TCloseAction& Action);
  void FormKeyDown(TObject* Sender, uint16_t& Key, TShiftState Shift);
  void WizzardVolgendClick(TObject* Sender);
  void WizzardPreviousClick(TObject* Sender);
  void PlaatsMapKnopClick(TObject* Sender);
  void ExtraNaamClick(TObject* Sender);
  void ExtraHoofdClick(TObject* Sender);
  void StijlTekstClick(TObject* Sender);

  void UpdateNextButton();
  void ReadReportKind();
  void EnableRangeOptions();
  void UpdateSample();
  void SetHelpTexts();
  // Writes the template from the choices on the pages (closes the wizard first).
  void GenerateReport();
  // The choices the pages hold now.
  WizardChoices Choices() const;

  int Step() const { return step_; }
  // The six colours, as the platform holds them.
  TColor SampleColor = 0x000000;
  TColor HoverColor = 0x0000FF;
  TColor LinkColor = 0xFF0000;
  TColor VisitedColor = 0x990000;
  TColor BackgroundColor = 0xCCFFFF;
  TColor PageColor = 0x99FFFF;

 private:
  enum class Mode { None, Web };
  // A page with its help group and memo; answers the page's own group box.
  TGroupBox* MakePage(int step, const UnicodeString& group);
  void BuildKindPage();
  void BuildFolderPage();
  void BuildRangePage();
  void BuildIndexPage();
  void BuildStylePage();
  void BuildNamePage();
  // Opens the colour dialog on `color`; true (with the new colour stored) on OK.
  bool PickColor(TColor& color);
  void ShowStep(int step);

  Mode mode_ = Mode::None;
  int step_ = 1;
};
