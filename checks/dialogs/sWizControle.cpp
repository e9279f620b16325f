/*
 * Walks the user through the pages of a dialog and runs the chosen checks inside the display of
 * the last one. ShowPage switches pages and starts the run, which first copies the boxes to
 * nsProgrammaSettings::Check; AskMarking may still change those settings before the passes begin.
 * The progress callback pumps messages, so button handlers can run nested inside the run: Bezig
 * carries a cancel to it, while runUnderWay_ keeps a second run from starting. FinishRun then
 * either fills and shows the result window or deletes it, and closes the wizard.
 */
#include "checks/dialogs/sWizControle.h"

#include <exception>

#include "core/MessageBoxes.h"
#include "core/StringTool.h"
#include "core/Translate.h"
#include "platform/widgets/AdvStringGrid.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/ComCtrls.h"
#include "platform/widgets/StdCtrls.h"
#include "settings/nsProgrammaSettings.h"
#include "tree/Stamboom.h"
#include "ui/WindowHelpers.h"
#include "ui/WindowRegistration.h"
#include "ui/WindowTranslation.h"
#include "ui/objHelp.h"

namespace {

// Holds a flag raised for as long as the scope lasts, however it is left.
class RaisedFlag {
 public:
  explicit RaisedFlag(bool& flag) : flag_(flag) { flag_ = true; }
  // Lowers the flag to false instead of restoring its former value, so two nested holders of one
  // flag would lower it too early; TabStap4Show tests the flag before it makes one. The flag
  // itself has to outlive the holder.
  ~RaisedFlag() { flag_ = false; }
  // A copy would lower the flag at its own end, while the first holder still counts on it.
  RaisedFlag(const RaisedFlag&) = delete;
  RaisedFlag& operator=(const RaisedFlag&) = delete;

 private:
  bool& flag_;
};

constexpr int kWizardKind = 9;
constexpr int kHelpChecks = 11513000;
constexpr int kHelpAction = 11513100;
// Page numbers are positions in PageControl1 and so follow the order in which BuildControls makes
// the sheets: TabStap1 is 0, TabStap2 is 1 and TabStap4 is 2. Adding or moving a sheet means
// changing these and kPages together.
constexpr int kPageAction = 1;
constexpr int kPageChecks = 2;
constexpr int kPages = 3;
constexpr int kMarkQuestion = 9;
constexpr int kRememberYes = 6;
constexpr int kNoLimit = 100;

TLabel* Kop(TComponent* owner, TWinControl* parent, const char* name, const char16_t* caption, int top) {
  auto* label = Make<TLabel>(owner, parent, name, 16, top, 300, 17);
  label->SetCaption(caption);
  label->Font().SetStyle(fsBold);
  return label;
}

}  // namespace

// The controls have to exist before the pages are set up below, and the form's events are attached
// last. Captions are set in plain Dutch here, since FormShow passes the whole form through
// TranslateComponent.
TdlgWizControle::TdlgWizControle(TComponent* owner) : OrvelinForm(owner) {
  SetName("dlgWizControle");
  SetCaption(u"Controleren gegevens");
  SetBorderStyle(bsDialog);
  SetPosition(poMainFormCenter);
  KeyPreview = true;
  HelpContext = kHelpChecks;
  SetClientWidth(433);
  SetClientHeight(433);
  BuildControls();
  OnShow = [this](TObject* s) { FormShow(s); };
  OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
  OnKeyDown = [this](TObject* s, uint16_t& k, TShiftState sh) { FormKeyDown(s, k, sh); };
  // FormCreate: the pages show no tabs; the buttons step through them.
  for (TTabSheet* sheet : {TabStap1, TabStap2, TabStap4}) sheet->SetTabVisible(false);
  PageControl1->SetActivePageIndex(0);
}

void TdlgWizControle::BuildControls() {
  PageControl1 = Make<TPageControl>(this, this, "PageControl1", 0, 0, 433, 385);
  const auto sheet = [this](const char* name, const char16_t* caption) {
    auto* s = new TTabSheet(this);
    s->SetName(UnicodeString(name));
    s->SetPageControl(PageControl1);
    s->SetCaption(caption);
    return s;
  };
  TabStap1 = sheet("TabStap1", u"Te controleren");
  TabStap2 = sheet("TabStap2", u"Actie");
  TabStap4 = sheet("TabStap4", u"Controle");
  BuildPageChecks();
  BuildPageAction();
  BuildPageRun();
  ButVorige = Make<TButton>(this, this, "ButVorige", 164, 397, 81, 25);
  ButVorige->SetCaption(u"Vorige");
  // Both navigation buttons start disabled: there is no page before the first, and ChkFeitClick
  // enables Volgende once it has found something to check.
  ButVorige->SetEnabled(false);
  ButVorige->OnClick = [this](TObject* s) { ButVorigeClick(s); };
  ButVolgende = Make<TButton>(this, this, "ButVolgende", 252, 397, 81, 25);
  ButVolgende->SetCaption(u"Volgende");
  ButVolgende->SetEnabled(false);
  ButVolgende->OnClick = [this](TObject* s) { ButVolgendeClick(s); };
  ButOK = Make<TButton>(this, this, "ButOK", 340, 397, 81, 25);
  ButOK->SetCaption(u"Annuleer");
  ButOK->SetDefault(true);
  // The button gives mrOk under either caption, Annuleer or OK, so a caller tells a shown list
  // from a cancelled run by Resultaat, not by the modal result.
  ButOK->ModalResult = mrOk;
  ButOK->OnClick = [this](TObject* s) { ButOKClick(s); };
}

TCheckBox* TdlgWizControle::Box(TWinControl* parent, const char* name, const char16_t* caption, int left, int top) {
  auto* box = Make<TCheckBox>(this, parent, name, left, top, 360, 17);
  box->SetCaption(caption);
  // The form resource has every box of the first page checked; ToonOpties sets the stored state.
  box->SetChecked(true);
  return box;
}

void TdlgWizControle::BuildPageChecks() {
  Kop(this, TabStap1, "LblTeControleren", u"Te controleren", 8);
  // Every box shares the page as its parent, so that a Shift-click sets the whole page alike.
  LblStamboom = Make<TLabel>(this, TabStap1, "LblStamboom", 16, 36, 200, 17);
  LblStamboom->SetCaption(u"Stamboom:");
  ChkGR = Box(TabStap1, "ChkGR", u"Personen zonder relatie", 32, 56);
  ChkDubbel = Box(TabStap1, "ChkDubbel", u"Mogelijke dubbele personen", 32, 76);
  ChkInconsistentie = Box(TabStap1, "ChkInconsistentie", u"Fouten in database", 32, 96);
  LblPersoon = Make<TLabel>(this, TabStap1, "LblPersoon", 16, 124, 200, 17);
  LblPersoon->SetCaption(u"Per persoon:");
  ChkLeeftijd = Box(TabStap1, "ChkLeeftijd", u"Leeftijd", 32, 144);
  ChkGeslacht = Box(TabStap1, "ChkGeslacht", u"Geslachtsaanduiding", 32, 164);
  ChkLevenloos = Box(TabStap1, "ChkLevenloos", u"Levenloos", 32, 184);
  ChkData = Box(TabStap1, "ChkData", u"Logische volgorde data", 32, 204);
  ChkPersoon = Box(TabStap1, "ChkPersoon", u"Persoon", 52, 224);
  ChkPartner = Box(TabStap1, "ChkPartner", u"Partner", 52, 244);
  ChkKinderen = Box(TabStap1, "ChkKinderen", u"Kinderen", 52, 264);
  ChkOuders = Box(TabStap1, "ChkOuders", u"Ouders", 52, 284);
  ChkFeit = Box(TabStap1, "ChkFeit", u"Feiten", 52, 304);
  ChkUitgesloten = Box(TabStap1, "ChkUitgesloten", u"Controleer ook van controle uitgesloten personen", 16, 336);
  // Handlers are attached only after every box has been made and ticked. ChkFeitClick reads nearly
  // all of the boxes and also ButVolgende, which BuildControls makes later, so a click event
  // raised during construction would reach null pointers.
  for (TCheckBox* box : {ChkGR, ChkDubbel, ChkInconsistentie, ChkGeslacht, ChkLevenloos, ChkPersoon, ChkPartner,
                         ChkKinderen, ChkOuders, ChkFeit}) {
    box->OnClick = [this](TObject* s) { ChkFeitClick(s); };
  }
  ChkData->OnClick = [this](TObject* s) { ChkDataClick(s); };
  ChkLeeftijd->OnClick = [this](TObject* s) { ChkLeeftijdClick(s); };
  for (TCheckBox* box : {ChkGR, ChkDubbel, ChkInconsistentie, ChkLeeftijd, ChkGeslacht, ChkLevenloos, ChkData,
                         ChkPersoon, ChkPartner, ChkKinderen, ChkOuders, ChkFeit, ChkUitgesloten}) {
    box->OnMouseUp = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) { ChkGRMouseUp(s, b, sh, x, y); };
  }
}

void TdlgWizControle::BuildPageAction() {
  Kop(this, TabStap2, "LblActie", u"Actie", 8);
  auto* leading = Make<TLabel>(this, TabStap2, "LblLeeftijd", 16, 44, 280, 17);
  leading->SetCaption(u"Toon niet-overleden personen die ouder zijn dan");
  EdtLeeftijd = Make<TEdit>(this, TabStap2, "EdtLeeftijd", 300, 40, 41, 21);
  EdtLeeftijd->SetText(u"100");
  auto* trailing = Make<TLabel>(this, TabStap2, "LblJaar", 348, 44, 40, 17);
  trailing->SetCaption(u"jaar");
  ChkActieOverleden = Make<TCheckBox>(this, TabStap2, "ChkActieOverleden", 16, 76, 360, 17);
  ChkActieOverleden->SetCaption(u"Markeer als overleden");
}

void TdlgWizControle::BuildPageRun() {
  LblBestand = Kop(this, TabStap4, "LblBestand", u"Controle", 8);
  PB = Make<TProgressBar>(this, TabStap4, "PB", 16, 44, 393, 17);
  // One step for each progress callback; TabStap4Show sets the maximum to the run's StepCount to
  // match.
  PB->Step = 1;
}

// ---- Options ----

void TdlgWizControle::ToonOpties() {
  const nsProgrammaSettings::CheckSettings& c = nsProgrammaSettings::Check;
  ChkUitgesloten->SetChecked(c.Excluded);
  ChkDubbel->SetChecked(c.Double);
  ChkInconsistentie->SetChecked(c.Database);
  ChkGR->SetChecked(c.NoRelation);
  ChkLeeftijd->SetChecked(c.Age);
  ChkGeslacht->SetChecked(c.Gender);
  // The group box is set before its five rules because ChkDataClick sets all five alike. Should
  // setting the box raise its click event, the stored values written next still win.
  ChkData->SetChecked(c.DateOrder);
  ChkPersoon->SetChecked(c.Person);
  ChkPartner->SetChecked(c.Partner);
  ChkKinderen->SetChecked(c.Child);
  ChkOuders->SetChecked(c.Parent);
  ChkFeit->SetChecked(c.Fact);
  ChkLevenloos->SetChecked(c.Stillborn);
  ChkActieOverleden->SetChecked(c.Mark);
  EdtLeeftijd->SetText(IntToStr(c.AgeLimit));
  // Brings Volgende and ChkUitgesloten in line with the loaded boxes, even if none of them changed
  // and so no click followed. The handler ignores its sender, so null will do.
  ChkFeitClick(nullptr);
}

void TdlgWizControle::BewaarOpties() {
  nsProgrammaSettings::CheckSettings& c = nsProgrammaSettings::Check;
  const bool data = ChkData->Checked();
  c.Excluded = ChkUitgesloten->Checked();
  c.Double = ChkDubbel->Checked();
  c.Database = ChkInconsistentie->Checked();
  c.NoRelation = ChkGR->Checked();
  c.Age = ChkLeeftijd->Checked();
  c.Gender = ChkGeslacht->Checked();
  c.DateOrder = data;
  // A rule of the date group counts only together with its group: with ChkPersoon ticked and
  // ChkData clear, Person is stored as false.
  c.Person = ChkPersoon->Checked() && data;
  c.Partner = ChkPartner->Checked() && data;
  c.Child = ChkKinderen->Checked() && data;
  c.Parent = ChkOuders->Checked() && data;
  c.Fact = ChkFeit->Checked() && data;
  c.Stillborn = ChkLevenloos->Checked();
  c.Mark = ChkActieOverleden->Checked();
  // Comes last because ToInt throws on text that is not a number; by then the boxes are stored,
  // and AgeLimit keeps its former value.
  c.AgeLimit = EdtLeeftijd->Text().ToInt();
}

// ---- Enabled state ----

void TdlgWizControle::ChkFeitClick(TObject*) {
  const bool byDate = ChkPersoon->Checked() || ChkPartner->Checked() || ChkKinderen->Checked() ||
                        ChkOuders->Checked() || ChkFeit->Checked();
  // The date group needs at least one of its rules: with only ChkData ticked and its five rules
  // clear, there is nothing to run and Volgende is disabled. ChkUitgesloten is left out, as it
  // widens the set of persons but is no check in itself.
  const bool possible = ChkGR->Checked() || ChkDubbel->Checked() || ChkInconsistentie->Checked() ||
                        ChkLeeftijd->Checked() || ChkGeslacht->Checked() || ChkLevenloos->Checked() ||
                        (ChkData->Checked() && byDate);
  ButVolgende->SetEnabled(possible);
  ChkUitgesloten->SetEnabled(possible);
}

void TdlgWizControle::ChkDataClick(TObject* sender) {
  // The group and its rules go together, so that what shows ticked is what runs.
  const bool on = ChkData->Checked();
  for (TCheckBox* box : {ChkPersoon, ChkPartner, ChkKinderen, ChkOuders, ChkFeit}) {
    box->SetEnabled(on);
    box->SetChecked(on);
  }
  ChkFeitClick(sender);
}

void TdlgWizControle::ChkLeeftijdClick(TObject* sender) {
  // Without the age rule the action page is skipped, so Volgende goes from page 0 straight to page
  // 2. The plain assignment relies on the box being on page 0, where no later step has been
  // counted yet.
  VolgendeStap = ChkLeeftijd->Checked() ? kPageAction : kPageChecks;
  ChkFeitClick(sender);
}

void TdlgWizControle::ChkGRMouseUp(TObject* sender, TMouseButton, TShiftState shift, int, int) {
  auto* clicked = dynamic_cast<TCheckBox*>(sender);
  if (!clicked || !shift.Contains(ssShift)) return;
  const bool state = clicked->Checked();
  // Goes through the components the form owns and keeps to boxes with the same parent, so the
  // other pages are untouched. Hidden boxes are skipped, but disabled ones do change.
  for (int i = 0; i < ComponentCount(); ++i) {
    auto* box = dynamic_cast<TCheckBox*>(Components(i));
    if (box && box != clicked && box->Parent() == clicked->Parent() && box->Visible()) box->SetChecked(state);
  }
}

// ---- Navigation ----

void TdlgWizControle::ShowPage(int index) {
  const bool shownBefore = PageControl1->ActivePageIndex() == index;
  PageControl1->SetActivePageIndex(index);
  HelpContext = index == kPageAction ? kHelpAction : kHelpChecks;
  // The page's show event: a page that stays shown is not shown again.
  if (index == kPageChecks && !shownBefore) TabStap4Show(TabStap4);
}

void TdlgWizControle::ButVolgendeClick(TObject*) {
  ButVorige->SetEnabled(true);
  // Has to be read before ShowPage changes the active page. With the age rule on, the first click
  // records 0, shows page 1 and moves VolgendeStap to 2; the second records 1 and shows page 2,
  // where 2 + 1 < 3 fails and the closing state below is set.
  VorigeStap = PageControl1->ActivePageIndex();
  ShowPage(VolgendeStap);
  if (VolgendeStap + 1 < kPages) {
    ++VolgendeStap;
    return;
  }
  ButVolgende->SetEnabled(false);
  ButOK->SetCaption(Tr(u"OK"));
  ButOK->SetDefault(true);
}

void TdlgWizControle::ButVorigeClick(TObject*) {
  // Undoes the step counted by Volgende: on page 1, with VolgendeStap 2 and VorigeStap 0, it goes
  // back to 1, page 0 is shown and Vorige is disabled.
  --VolgendeStap;
  ButVolgende->SetEnabled(true);
  ButVolgende->SetDefault(true);
  ButOK->SetDefault(false);
  ButOK->SetCaption(Tr(u"Annuleer"));
  ShowPage(VorigeStap);
  if (VorigeStap == 0) {
    ButVorige->SetEnabled(false);
  } else {
    --VorigeStap;
  }
}

void TdlgWizControle::ButOKClick(TObject*) {
  // A run under way stops at its next step; the modal result closes the dialog once it has ended.
  Bezig = false;
}

// ---- Form ----

void TdlgWizControle::FormShow(TObject*) {
  // Covers the captions given during construction; those set later, as in ButVolgendeClick, have
  // to call Tr themselves.
  TranslateComponent(this);
  WindowRegistration::Register(this, kWizardKind);
  Bezig = false;
}

// Balances the Register call in FormShow, so each showing is registered once and taken off again.
void TdlgWizControle::FormClose(TObject*, TCloseAction&) { WindowRegistration::Unregister(this); }

void TdlgWizControle::FormKeyDown(TObject*, uint16_t& key, TShiftState) {
  if (key != VK_F1) return;
  // KeyPreview lets the form see F1 before the focused control does, so help can be given for that
  // control, or for the form when none has the focus.
  TComponent* active = ActiveControl();
  objHelp::ShowControlHelp(active ? active : this);
}

// ---- The run ----

void TdlgWizControle::AskMarking() {
  nsProgrammaSettings::CheckSettings& c = nsProgrammaSettings::Check;
  // The cast turns a negative limit into a very large number, so one comparison covers both ends:
  // 80 asks the question, while 100 and -1 (4294967295 as a 32-bit unsigned) return without asking
  // and leave Mark as it was.
  if (!c.Mark || static_cast<unsigned>(c.AgeLimit) >= kNoLimit) return;
  // The number is filled in after translation, so every translated text has to keep the %s.
  const UnicodeString question = nsStringTool::ReplaceAll(
      Tr(u"Hierdoor worden alle personen van %s jaar en ouder automatisch gemarkeerd als overleden. Wilt u dit?"),
      u"%s", IntToStr(c.AgeLimit));
  // No leaves the marking off, also in the stored options, until the box is checked again.
  if (!AskQuestionRememberedMode(kMarkQuestion, kRememberYes, question)) c.Mark = false;
}

void TdlgWizControle::TabStap4Show(TObject*) {
  // The buttons react during a run (its passes let the messages through): Vorige and Volgende
  // bring the page back while the run is on it, which starts no second run inside the first.
  if (!Tree || runUnderWay_) return;
  const RaisedFlag underWay(runUnderWay_);
  LblBestand->Repaint();
  Stamboom::LogCStr("CONTROLEER ALLE PERSONEN: START");
  try {
    // Stored before the result window is made, so a failure here leaves no window to delete, and
    // before AskMarking, which works on the stored values.
    BewaarOpties();
  } catch (const std::exception& error) {
    // An age limit that is not a number: the dialog stays open for the user to mend it.
    if (Application) Application->ShowException(error);
    return;
  }
  // Owned by the application: it stays open after the wizard has gone.
  auto* window = CreateForm<TfrmControle>(Application, Tree);
  // Pumping messages here is what lets a click on ButOK lower Bezig in the middle of the run. The
  // callback uses this dialog, so the dialog has to live as long as the run object.
  CheckRun run(*Tree, [this] {
    if (Application) Application->ProcessMessages();
    PB->StepIt();
  });
  PB->SetMax(static_cast<int>(run.StepCount()));
  PB->SetPosition(0);
  AskMarking();
  window->List->SetRowCount(1);
  // Raised only after the question is answered, right before the passes, and lowered by ButOKClick
  // or at the end of FinishRun.
  Bezig = true;
  try {
    run.Run(Bezig);
  } catch (...) {
    // The application owns the window and it has not been shown yet, so without this an empty
    // hidden window would stay until the program ends.
    delete window;
    throw;
  }
  FinishRun(run, window);
}

void TdlgWizControle::FinishRun(CheckRun& run, TfrmControle* window) {
  // Cleared first, so that a cancelled or empty run does not leave the window of an earlier run
  // here.
  Resultaat = nullptr;
  // Bezig still set means the run was not cancelled. This is tested before Found, so findings made
  // before a cancel are dropped with the window.
  if (!Bezig) {
    Stamboom::Log(u"Controle personen: onderbroken door gebruiker");
    Stamboom::LogCStr("CONTROLEER ALLE PERSONEN: EINDE");
    delete window;
  } else if (!run.Found()) {
    Stamboom::Log(u"Controle personen: geen fouten of waarschuwingen");
    ShowInformation(u"Er is geen resultaat gevonden.");
    delete window;
  } else {
    Stamboom::LogCStr("CONTROLEER ALLE PERSONEN: EINDE");
    // The rows have to be in place before RowsAdded, which sizes the grid by them, and both come
    // before Show.
    window->Regels = run.TakeRows();
    window->RowsAdded();
    window->Show();
    Resultaat = window;
  }
  Bezig = false;
  // A modal dialog ends through its modal result; one shown without a modal loop has to be closed
  // directly.
  if (Modal()) {
    SetModalResult(mrOk);
  } else {
    Close();
  }
}
