#pragma once
// The check wizard "Controleren gegevens": the user chooses which plausibility and consistency
// checks run over the displayed persons of the open tree, sets the age limit and whether very old
// persons are marked deceased, and runs the checks with a progress bar. Every finding goes to a
// new check result list, which stays open after the wizard has closed.
//
// Page 0 chooses the checks, page 1 ("Actie", shown only with the age rule) the age limit and the
// marking, page 2 runs the check when it is shown. The check options are program-wide settings
// (nsProgrammaSettings::Check); the wizard shows them and stores its choice at the start of a run.
#include <cstdint>

#include "checks/dialogs/sFrmControle.h"
#include "platform/widgets/Keyboard.h"
#include "ui/objOrvelinForm.h"

class Stamboom;
class TButton;
class TCheckBox;
class TEdit;
class TLabel;
class TPageControl;
class TProgressBar;
class TTabSheet;

class TdlgWizControle : public OrvelinForm {
 public:
  explicit TdlgWizControle(TComponent* owner);

  Stamboom* Tree = nullptr;  // the open tree, set by the opener before the dialog shows
  int VolgendeStap = 1;          // the page Volgende shows next
  int VorigeStap = -1;           // the page Vorige returns to
  bool Bezig = false;            // while set, the run's passes go on
  // The result list the last run showed; null when it found nothing or was cancelled.
  TfrmControle* Resultaat = nullptr;

  // The check boxes and the age limit from the stored options, and the reverse. BewaarOpties throws
  // the conversion error of an age limit that is not a whole number, after storing the boxes.
  void ToonOpties();
  void BewaarOpties();

  void FormShow(TObject* sender);
  void FormClose(TObject* sender, TCloseAction& action);
  void FormKeyDown(TObject* sender, uint16_t& key, TShiftState shift);
  void ChkFeitClick(TObject* sender);
  void ChkDataClick(TObject* sender);
  void ChkLeeftijdClick(TObject* sender);
  void ChkGRMouseUp(TObject* sender, TMouseButton button, TShiftState shift, int x, int y);
  void ButVolgendeClick(TObject* sender);
  void ButVorigeClick(TObject* sender);
  void ButOKClick(TObject* sender);
  // The run: the shown event of page 2.
  void TabStap4Show(TObject* sender);

  // The database check of one person's parents, and its text (see CheckRun).
  int ControleerOuders(uint32_t person, int32_t qualifier) {
    return CheckRun::ControleerOuders(*Tree, person, qualifier);
  }
  static UnicodeString OudersFoutTekst(int fault) { return CheckRun::OudersFoutTekst(fault); }

  TPageControl* PageControl1 = nullptr;
  TTabSheet* TabStap1 = nullptr;
  TTabSheet* TabStap2 = nullptr;
  TTabSheet* TabStap4 = nullptr;
  TLabel* LblStamboom = nullptr;
  TLabel* LblPersoon = nullptr;
  TCheckBox* ChkGR = nullptr;
  TCheckBox* ChkDubbel = nullptr;
  TCheckBox* ChkInconsistentie = nullptr;
  TCheckBox* ChkLeeftijd = nullptr;
  TCheckBox* ChkGeslacht = nullptr;
  TCheckBox* ChkLevenloos = nullptr;
  TCheckBox* ChkData = nullptr;
  TCheckBox* ChkPersoon = nullptr;
  TCheckBox* ChkPartner = nullptr;
  TCheckBox* ChkKinderen = nullptr;
  TCheckBox* ChkOuders = nullptr;
  TCheckBox* ChkFeit = nullptr;
  TCheckBox* ChkUitgesloten = nullptr;
  TEdit* EdtLeeftijd = nullptr;
  TCheckBox* ChkActieOverleden = nullptr;
  TLabel* LblBestand = nullptr;
  TProgressBar* PB = nullptr;
  TButton* ButVorige = nullptr;
  TButton* ButVolgende = nullptr;
  TButton* ButOK = nullptr;

 private:
  void BuildControls();
  void BuildPageChecks();
  void BuildPageAction();
  void BuildPageRun();
  TCheckBox* Box(TWinControl* parent, const char* name, const char16_t* caption, int left, int top);
  void ShowPage(int index);
  void AskMarking();
  // Ends a run: the log lines, the message or the result list, and the wizard closes.
  void FinishRun(CheckRun& run, TfrmControle* window);

  bool runUnderWay_ = false;  // from the start of a run to its end, whatever Bezig says
};
