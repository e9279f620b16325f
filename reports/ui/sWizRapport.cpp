/*
 * Leads the user through six tab pages and turns the state of their controls into a report
 * template. The constructor builds every page once, FormShow puts the controls at their defaults,
 * and step_ records the page in view. The two navigation buttons change it through ShowStep, and
 * UpdateNextButton then decides whether the step may be left. On the last step GenerateReport
 * collects the controls through Choices, gives them to WizardTemplate and shows the messages that
 * come back; closing frees the form.
 */
#include "reports/ui/sWizRapport.h"

#include "core/MessageBoxes.h"
#include "core/Translate.h"
#include "platform/runtime/FilePaths.h"
#include "platform/runtime/FileSystem.h"
#include "platform/widgets/ComCtrls.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/ExtCtrls.h"
#include "platform/widgets/Keyboard.h"
#include "platform/widgets/RichEdit.h"
#include "platform/widgets/StdCtrls.h"
#include "settings/nsOrvelinFolder.h"
#include "ui/FreeWindowKeys.h"
#include "ui/WindowHelpers.h"
#include "ui/WindowTranslation.h"

namespace {

constexpr int kHelpContext = 11311000;
// Leaves 325 - 280 = 45 of the client height for the buttons, which run from 292 to 317.
constexpr int kPageHeight = 280;

// The help paragraphs of each step; step 6 joins its two with a single line break.
struct HelpText {
  const char16_t* first;
  const char16_t* second;
};

constexpr HelpText kHelp[TFrmWizzard::kSteps] = {
    {u"Met deze wizard kunt u beschrijvingen maken voor rapporten naar eigen specificatie. De op deze manier "
     u"toegevoegde beschrijvingen kunnen later bij de 'Overige rapporten' worden geselecteerd.",
     nullptr},
    {u"Geef de map waar de website (lokaal) moet worden gegenereerd. U kunt de website dan ook lokaal testen en "
     u"daarna met een FTP-programma naar de website kopiëren. Het verdient aanbeveling om voor elk sjabloon een "
     u"nieuwe map te maken.",
     u"Bij voorkeur geeft u een map op die binnen de map 'Rapportuitvoer' ligt zoals die is opgegeven bij "
     u"instellingen."},
    {u"Geef hier aan welk deel van uw totale bestand in het rapport moet komen. Standaard staat bij 'Deel van het "
     u"bestand' een parenteel ingesteld.",
     u""},
    {u"Om bij de goede persoon te komen wordt er een index met alle namen gegenereerd. Bij grotere stambomen wordt "
     u"die lijst erg lang. In dat geval kiest u voor een extra index op achternaam.",
     u"Bij heel grote stambomen kan ook de lijst met achternamen te lang worden. Hiervoor is het mogelijk om nog "
     u"een extra niveau te definiëren met alleen de eerste letters van de achternaam, om zo een voorselectie te "
     u"maken. Over het algemeen is één letter voldoende, maar u kunt ook meer beginletters kiezen."},
    {u"Hier kunt u lettertype en kleuren instellen. Met 'Muis-over' regelt u de kleur die gegeven wordt op het "
     u"moment dat u de muis over een link beweegt.",
     u"Verder geeft 'Link' de kleur van een aanklikbare link en 'Bezocht' de kleur van een link die al eens "
     u"bezocht is. Tot slot kunt u met 'Tekst' kleur en lettertype van de gebruikte letters regelen. Houdt er "
     u"rekening mee dat veel lettertypes niet in elke browser kunnen worden weergegeven."},
    {u"De rapportagebeschrijving is nu klaar om gegenereerd te worden. U hoeft nu alleen nog een naam te geven aan "
     u"dit rapport. De wizard zal deze naam toevoegen onder 'Overige rapporten'.",
     u"Let op! U heeft nu nog niet de rapportage zelf gegenereerd, u heeft slechts aangegeven hoe Orvelin dit voor "
     u"u moet doen. De eigenlijke rapportage krijgt u door onder 'Overige rapporten' voor de aangegeven naam te "
     u"kiezen. Dit kunt u net zo vaak doen als u wilt. De wizard moet u alleen starten wanneer u een nieuw type "
     u"rapport wilt maken."},
};

// Runs parallel to the colours array in UpdateSample: entry i is drawn in colour i, so both must
// be extended or reordered together.
const char16_t* const kSampleLines[] = {u"Tekst", u"Link", u"Bezocht", u"Muis-over"};

template <class T>
T* Control(TFrmWizzard* form, TWinControl* parent, const char* name, const UnicodeString& caption, int left, int top,
           int width, int height) {
  T* control = Make<T>(form, parent, name, left, top, width, height);
  control->SetCaption(caption);
  return control;
}

}  // namespace

TFrmWizzard::TFrmWizzard(TComponent* owner) : OrvelinForm(owner) {
  SetName("FrmWizzard");
  SetCaption("Rapportage wizard");
  SetBorderStyle(bsDialog);
  SetPosition(poScreenCenter);
  SetClientWidth(474);
  SetClientHeight(325);
  // Lets the form see a key before the focused control does; FormKeyDown needs that to catch F1 in
  // an edit.
  KeyPreview = true;
  HelpContext = kHelpContext;
  PageControl1 = Make<TPageControl>(this, this, "PageControl1", 0, 0, 474, kPageHeight);
  BuildKindPage();
  BuildFolderPage();
  BuildRangePage();
  BuildIndexPage();
  BuildStylePage();
  BuildNamePage();
  // The pages change only through the buttons.
  for (TTabSheet* page : Pages) page->SetTabVisible(false);
  WizzardPrevious = Control<TButton>(this, this, "WizzardPrevious", u"Vorige", 214, 292, 75, 25);
  WizzardVolgend = Control<TButton>(this, this, "WizzardVolgend", u"Volgende", 297, 292, 75, 25);
  WizzardVolgend->SetDefault(true);
  WizzardStop = Control<TButton>(this, this, "WizzardStop", u"Annuleer", 390, 292, 75, 25);
  // No click handler is needed: the modal result ends the dialog, and Cancel makes Escape press
  // the button.
  WizzardStop->ModalResult = mrCancel;
  WizzardStop->Cancel = true;
  ColorDialog1 = new TColorDialog(this);
  FontDialog1 = new TFontDialog(this);

  WizzardVolgend->OnClick = [this](TObject* sender) { WizzardVolgendClick(sender); };
  WizzardPrevious->OnClick = [this](TObject* sender) { WizzardPreviousClick(sender); };
  OnShow = [this](TObject* sender) { FormShow(sender); };
  OnClose = [this](TObject* sender, TCloseAction& action) { FormClose(sender, action); };
  OnKeyDown = [this](TObject* sender, uint16_t& key, TShiftState shift) { FormKeyDown(sender, key, shift); };
}

// Makes the sheet with the help column on the left and returns the empty group on the right for
// the caller to fill. Steps count from 1 and the arrays from 0, so step 3 is stored at index 2 and
// gets the names Stap3, GroupStap3, MemoStap3 and Group3. The step must lie between 1 and kSteps.
TGroupBox* TFrmWizzard::MakePage(int step, const UnicodeString& group) {
  auto* page = new TTabSheet(this);
  page->SetPageControl(PageControl1);
  page->SetName(("Stap" + std::to_string(step)).c_str());
  Pages[static_cast<size_t>(step - 1)] = page;
  TGroupBox* help = Control<TGroupBox>(this, page, ("GroupStap" + std::to_string(step)).c_str(),
                                       u"Stap " + IntToStr(step), 8, 8, 180, 260);
  HelpGroups[static_cast<size_t>(step - 1)] = help;
  TMemo* memo = Make<TMemo>(this, help, ("MemoStap" + std::to_string(step)).c_str(), 8, 18, 164, 234);
  memo->SetReadOnly(true);
  memo->SetWordWrap(true);
  HelpMemos[static_cast<size_t>(step - 1)] = memo;
  return Control<TGroupBox>(this, page, ("Group" + std::to_string(step)).c_str(), group, 196, 8, 270, 260);
}

void TFrmWizzard::BuildKindPage() {
  TGroupBox* group = MakePage(1, u"Soort rapport");
  SoortWeb = Control<TRadioButton>(this, group, "SoortWeb", u"Webpublicaties", 12, 24, 240, 17);
  SoortWeb->SetHint(u"Genereer html voor publicatie op internet");
  SoortWeb->OnClick = [this](TObject*) { UpdateNextButton(); };
}

void TFrmWizzard::BuildFolderPage() {
  TGroupBox* group = MakePage(2, u"Map");
  Control<TLabel>(this, group, "LabelMap", u"Map waar de website moet komen", 12, 24, 240, 14);
  PlaatsMap = Make<TEdit>(this, group, "PlaatsMap", 12, 42, 214, 21);
  PlaatsMap->SetHint(u"Geef een map ergens op uw systeem welke speciaal voor dit doel is gecreeerd");
  PlaatsMapKnop = Control<TButton>(this, group, "PlaatsMapKnop", u"...", 232, 41, 26, 23);
  PlaatsGenereer = Control<TCheckBox>(this, group, "PlaatsGenereer", u"Maak de map aan indien nodig", 12, 72, 240, 17);
  PlaatsGenereer->SetHint(u"Als de map niet bestaat kan hij automatisch gemaakt worden.");
  PlaatsMap->OnChange = [this](TObject*) { UpdateNextButton(); };
  PlaatsMapKnop->OnClick = [this](TObject* sender) { PlaatsMapKnopClick(sender); };
  PlaatsGenereer->OnClick = [this](TObject*) { UpdateNextButton(); };
}

void TFrmWizzard::BuildRangePage() {
  TGroupBox* group = MakePage(3, u"Bereik en selectie");
  BereikVolledig = Control<TRadioButton>(this, group, "BereikVolledig", u"Volledig bestand", 12, 24, 240, 17);
  BereikDeel = Control<TRadioButton>(this, group, "BereikDeel", u"Deel van het bestand", 12, 46, 240, 17);
  BereikVoor = Control<TCheckBox>(this, group, "BereikVoor", u"Voorgeslacht", 32, 68, 200, 17);
  BereikNa = Control<TCheckBox>(this, group, "BereikNa", u"Nageslacht", 32, 90, 200, 17);
  // Radio buttons exclude each other within one parent. The panel gives the three line choices a
  // parent of their own, so picking one does not clear the range chosen in the group.
  PanelLijn = Make<TPanel>(this, group, "PanelLijn", 28, 110, 230, 70);
  PanelLijn->SetBevelOuter(bvNone);
  BereikMan = Control<TRadioButton>(this, PanelLijn, "BereikMan", u"Mannen", 4, 2, 200, 17);
  BereikVrouw = Control<TRadioButton>(this, PanelLijn, "BereikVrouw", u"Vrouwen", 4, 24, 200, 17);
  BereikBeide = Control<TRadioButton>(this, PanelLijn, "BereikBeide", u"Beide lijnen", 4, 46, 200, 17);
  BereikPersoon = Control<TRadioButton>(this, group, "BereikPersoon", u"Alleen huidige persoon", 12, 188, 240, 17);
  for (TRadioButton* range : {BereikVolledig, BereikDeel, BereikPersoon}) {
    range->OnClick = [this](TObject*) {
      EnableRangeOptions();
      UpdateNextButton();
    };
  }
}

void TFrmWizzard::BuildIndexPage() {
  TGroupBox* group = MakePage(4, u"Extra componenten");
  ExtraNaam = Control<TCheckBox>(this, group, "ExtraNaam", u"Genereer index met achternamen", 12, 24, 250, 17);
  ExtraHoofd = Control<TCheckBox>(this, group, "ExtraHoofd", u"Genereer ook index op beginletter(s)", 12, 48, 250, 17);
  Control<TLabel>(this, group, "LabelMet", u"Met", 32, 76, 30, 14);
  ExtraLetters = Make<TEdit>(this, group, "ExtraLetters", 64, 72, 40, 21);
  ExtraLettersUpDown = Make<TUpDown>(this, group, "ExtraLettersUpDown", 104, 72, 16, 21);
  // The arrows change the number in the edit, so the edit has to exist first.
  ExtraLettersUpDown->SetAssociate(ExtraLetters);
  Control<TLabel>(this, group, "LabelLetters", u"letters", 126, 76, 60, 14);
  ExtraNaam->OnClick = [this](TObject* sender) { ExtraNaamClick(sender); };
  ExtraHoofd->OnClick = [this](TObject* sender) { ExtraHoofdClick(sender); };
}

void TFrmWizzard::BuildStylePage() {
  TGroupBox* group = MakePage(5, u"Kleur en vorm");
  demotekst = Make<TRichEdit>(this, group, "demotekst", 12, 22, 150, 80);
  demotekst->SetReadOnly(true);
  Demoblad = Make<TRichEdit>(this, group, "Demoblad", 12, 110, 150, 40);
  Demoblad->SetReadOnly(true);
  StijlHover = Control<TButton>(this, group, "StijlHover", u"Muis-Over", 172, 22, 88, 23);
  StijlLink = Control<TButton>(this, group, "StijlLink", u"Link", 172, 50, 88, 23);
  StijlVisited = Control<TButton>(this, group, "StijlVisited", u"Bezocht", 172, 78, 88, 23);
  StijlTekst = Control<TButton>(this, group, "StijlTekst", u"Tekst", 172, 106, 88, 23);
  StijlAchtergrond = Control<TButton>(this, group, "StijlAchtergrond", u"Achtergrond", 172, 134, 88, 23);
  StijlAchtergrond2 = Control<TButton>(this, group, "StijlAchtergrond2", u"Bladkleur", 172, 162, 88, 23);
  // Takes the member itself by reference, so PickColor writes the new colour straight into it; the
  // sample is redrawn only when the user confirmed.
  const auto sampleColor = [this](TColor& color) {
    if (PickColor(color)) UpdateSample();
  };
  StijlHover->OnClick = [this, sampleColor](TObject*) { sampleColor(HoverColor); };
  StijlLink->OnClick = [this, sampleColor](TObject*) { sampleColor(LinkColor); };
  StijlVisited->OnClick = [this, sampleColor](TObject*) { sampleColor(VisitedColor); };
  StijlAchtergrond->OnClick = [this](TObject*) {
    if (PickColor(BackgroundColor)) demotekst->SetColor(BackgroundColor);
  };
  StijlAchtergrond2->OnClick = [this](TObject*) {
    if (PickColor(PageColor)) Demoblad->SetColor(PageColor);
  };
  StijlTekst->OnClick = [this](TObject* sender) { StijlTekstClick(sender); };
}

void TFrmWizzard::BuildNamePage() {
  TGroupBox* group = MakePage(6, u"Naam");
  Control<TLabel>(this, group, "LabelNaam", u"Naam onder 'Overige rapporten':", 12, 24, 240, 14);
  NaamMenuNaam = Make<TEdit>(this, group, "NaamMenuNaam", 12, 42, 240, 21);
  NaamMenuNaam->OnChange = [this](TObject*) { UpdateNextButton(); };
}

void TFrmWizzard::SetHelpTexts() {
  for (int i = 0; i < kSteps; ++i) {
    const HelpText& help = kHelp[i];
    UnicodeString text = Tr(help.first);
    // A null second paragraph leaves the first one alone. An empty one still adds the line break
    // but skips Tr.
    if (help.second) text += (i == kSteps - 1 ? u"\r\n" : u"\r\n\r\n") + (*help.second ? Tr(help.second) : UnicodeString());
    HelpMemos[static_cast<size_t>(i)]->SetText(text);
  }
}

// Brings the form to step 1 with its defaults: a web report of the whole file, written to the
// Wizard folder under the report output. The enabled states are set by hand to match the checks,
// so a changed default here needs its dependent controls changed with it.
void TFrmWizzard::FormShow(TObject*) {
  TranslateComponent(this);
  SetHelpTexts();
  SoortWeb->SetChecked(true);
  mode_ = Mode::None;
  PlaatsGenereer->SetChecked(true);
  PlaatsMap->SetText(IncludeTrailingPathDelimiter(nsOrvelinFolder::GetRapportuitvoerFolder() + u"Wizard"));
  BereikVolledig->SetChecked(true);
  // Disabled because the whole file is preset. The checks below still get values, so choosing a
  // part starts with descendants through both lines.
  for (TCheckBox* box : {BereikVoor, BereikNa}) box->SetEnabled(false);
  for (TRadioButton* line : {BereikMan, BereikVrouw, BereikBeide}) line->SetEnabled(false);
  BereikVoor->SetChecked(false);
  BereikNa->SetChecked(true);
  BereikBeide->SetChecked(true);
  ExtraNaam->SetChecked(false);
  ExtraNaam->SetEnabled(true);
  ExtraHoofd->SetChecked(false);
  // The index options form a chain: initials need the surname index, and the letter count needs
  // initials. With the first one off, the others start disabled.
  ExtraHoofd->SetEnabled(false);
  ExtraLetters->SetText(u"1");
  ExtraLetters->SetEnabled(false);
  ExtraLettersUpDown->SetEnabled(false);
  FontDialog1->Font.SetName(u"Tahoma");
  FontDialog1->Font.SetSize(10);
  NaamMenuNaam->SetEnabled(true);
  NaamMenuNaam->SetText(UnicodeString());
  WizzardPrevious->SetEnabled(false);
  WizzardPrevious->SetCaption(Tr(u"Vorige"));
  WizzardVolgend->SetEnabled(false);
  WizzardVolgend->SetCaption(Tr(u"Volgende"));
  // The step has to be set before UpdateNextButton, which judges the current step_. Step 1 then
  // passes at once, as SoortWeb is checked above.
  ShowStep(1);
  UpdateNextButton();
  UpdateSample();
}

// Moves to a step from 1 to kSteps without touching the buttons; callers must refresh their
// enabled states and the caption of Next themselves.
void TFrmWizzard::ShowStep(int step) {
  step_ = step;
  PageControl1->SetActivePage(Pages[static_cast<size_t>(step - 1)]);
}

void TFrmWizzard::ReadReportKind() {
  // Sets the mode only when the button is checked; otherwise the earlier value stays, and FormShow
  // is what resets it.
  if (SoortWeb->Checked()) mode_ = Mode::Web;
}

// Decides by the current step whether the user may go on; call it after a change of step_ or of a
// control tested here. Steps 2, 4 and 5 have no condition and always pass. In step 6 an empty name
// disables the button and the first typed character enables it.
void TFrmWizzard::UpdateNextButton() {
  WizzardVolgend->SetEnabled(false);
  bool allowed = true;
  switch (step_) {
    case 1:
      ReadReportKind();
      allowed = SoortWeb->Checked() && mode_ != Mode::None;
      break;
    case 3: allowed = BereikVolledig->Checked() || BereikDeel->Checked() || BereikPersoon->Checked(); break;
    case 6: allowed = !NaamMenuNaam->Text().IsEmpty(); break;
    default: break;
  }
  WizzardVolgend->SetEnabled(allowed);
}

void TFrmWizzard::WizzardVolgendClick(TObject*) {
  // A template of the same name would be replaced, so the user is asked first. An answer of 0
  // clears the name and stays on this step, with the button disabled until a new name is typed. An
  // empty file name from WizardTemplateFile skips the question.
  if (step_ == kSteps && !NaamMenuNaam->Text().IsEmpty()) {
    const UnicodeString file = WizardTemplateFile(nsOrvelinFolder::GetPluginFolder(), NaamMenuNaam->Text());
    if (!file.IsEmpty() && FileSystem::FileExists(file) &&
        AskQuestion(Tr(u"Sjabloon") + u" " + NaamMenuNaam->Text() + Tr(u" bestaat al, overschrijven?")) == 0) {
      WizzardVolgend->SetEnabled(false);
      NaamMenuNaam->SetText(UnicodeString());
      UpdateNextButton();
      return;
    }
    WizzardVolgend->SetEnabled(true);
  }
  if (step_ == kSteps) {
    GenerateReport();
    return;
  }
  // From here step_ is the new step: coming from 5 it is 6, so the group reads step 6 and the
  // button becomes OK.
  ShowStep(step_ + 1);
  HelpGroups[static_cast<size_t>(step_ - 1)]->SetCaption(Tr(u"Stap") + u" " + IntToStr(step_));
  WizzardPrevious->SetEnabled(true);
  WizzardVolgend->SetCaption(Tr(step_ == kSteps ? u"OK" : u"Volgende"));
  UpdateNextButton();
}

// The page before the last one is the furthest this can reach, so the caption always goes back to
// Next. From step 2 it returns to 1 and disables its own button.
void TFrmWizzard::WizzardPreviousClick(TObject*) {
  if (step_ > 1) ShowStep(step_ - 1);
  WizzardPrevious->SetEnabled(step_ > 1);
  WizzardVolgend->SetCaption(Tr(u"Volgende"));
  UpdateNextButton();
}

void TFrmWizzard::PlaatsMapKnopClick(TObject*) {
  // Lives on the stack without an owner, so it ends with this method. Cancelling leaves the folder
  // text as it was.
  TFolderDialog dialog(nullptr);
  dialog.Directory = PlaatsMap->Text();
  if (!dialog.Execute()) return;
  PlaatsMap->SetText(dialog.Directory);
  UpdateNextButton();
}

// Only the enabled state changes; the checks stay, so switching to the whole file and back keeps
// the earlier selection.
void TFrmWizzard::EnableRangeOptions() {
  const bool part = BereikDeel->Checked();
  for (TCheckBox* box : {BereikVoor, BereikNa}) box->SetEnabled(part);
  for (TRadioButton* line : {BereikMan, BereikVrouw, BereikBeide}) line->SetEnabled(part);
}

void TFrmWizzard::ExtraNaamClick(TObject*) {
  const bool on = ExtraNaam->Checked();
  ExtraHoofd->SetEnabled(on);
  // Both boxes must be checked before the letter count opens: a checked ExtraHoofd alone is not
  // enough while the surname index is off.
  const bool letters = on && ExtraHoofd->Checked();
  ExtraLetters->SetEnabled(letters);
  ExtraLettersUpDown->SetEnabled(letters);
  UpdateNextButton();
}

void TFrmWizzard::ExtraHoofdClick(TObject*) {
  const bool on = ExtraHoofd->Checked();
  ExtraLetters->SetEnabled(on);
  ExtraLettersUpDown->SetEnabled(on);
  // An index on initials builds on the surname index, so it switches that one on as well. Clearing
  // this box leaves the surname index checked.
  if (on) ExtraNaam->SetChecked(true);
  UpdateNextButton();
}

// One dialog serves all colour buttons, so it is first loaded with the colour at hand. On cancel
// the function returns false and `color` keeps its value.
bool TFrmWizzard::PickColor(TColor& color) {
  ColorDialog1->Color = color;
  if (!ColorDialog1->Execute()) return false;
  color = ColorDialog1->Color;
  return true;
}

void TFrmWizzard::StijlTekstClick(TObject*) {
  if (!FontDialog1->Execute()) return;
  demotekst->Font() = FontDialog1->Font;
  Demoblad->Font() = FontDialog1->Font;
  UpdateSample();
}

void TFrmWizzard::UpdateSample() {
  Demoblad->SetColor(PageColor);
  demotekst->SetColor(BackgroundColor);
  const TColor colors[] = {SampleColor, LinkColor, VisitedColor, HoverColor};
  demotekst->Lines().Clear();
  for (size_t i = 0; i < std::size(kSampleLines); ++i) demotekst->AddLine(Tr(kSampleLines[i]), colors[i]);
  Demoblad->Lines().Clear();
  Demoblad->Lines().Add(Tr(u"Demoblad"));
}

// A snapshot of the controls with no checks of its own; the range falls to None when no button is
// checked, and the line to Both.
WizardChoices TFrmWizzard::Choices() const {
  WizardChoices choices;
  choices.outputFolder = PlaatsMap->Text();
  choices.createFolder = PlaatsGenereer->Checked();
  using Range = WizardChoices::Range;
  choices.range = BereikVolledig->Checked() ? Range::Whole
                  : BereikDeel->Checked()   ? Range::Part
                  : BereikPersoon->Checked() ? Range::Person
                                             : Range::None;
  // Read whether enabled or not: descendants is preset, so it is true for a whole-file report too.
  // The range has to be looked at before these flags.
  choices.ancestors = BereikVoor->Checked();
  choices.descendants = BereikNa->Checked();
  choices.line = BereikMan->Checked()     ? WizardChoices::Line::Male
                 : BereikVrouw->Checked() ? WizardChoices::Line::Female
                                          : WizardChoices::Line::Both;
  choices.surnameIndex = ExtraNaam->Checked();
  choices.initialIndex = ExtraHoofd->Checked();
  choices.letters = ExtraLetters->Text();
  choices.textColor = FontDialog1->Font.Color();
  choices.hover = HoverColor;
  choices.link = LinkColor;
  choices.visited = VisitedColor;
  choices.background = BackgroundColor;
  choices.page = PageColor;
  choices.fontName = FontDialog1->Font.Name();
  choices.fontSize = FontDialog1->Font.Size();
  choices.name = NaamMenuNaam->Text();
  return choices;
}

void TFrmWizzard::GenerateReport() {
  // Closing ends the modal loop once this handler returns; the controls stay readable until then.
  Close();
  WizardTemplate wizard(Choices(), nsOrvelinFolder::GetWizardSjablonenFolder());
  wizard.Generate(nsOrvelinFolder::GetPluginFolder());
  // A non-empty folder reported by the generator replaces the typed one; an empty one leaves the
  // field alone.
  if (!wizard.OutputFolder().IsEmpty()) PlaatsMap->SetText(wizard.OutputFolder());
  // Messages are gathered first and shown after Generate has finished, in their order and each in
  // its own box, errors apart from information.
  for (const WizardTemplate::Message& message : wizard.Messages()) {
    if (message.error) {
      ShowError(message.text);
    } else {
      ShowInformation(message.text);
    }
  }
}

// Takes back the translation made in FormShow, then has the form freed, so the code that opened it
// must not use its pointer after closing.
void TFrmWizzard::FormClose(TObject*, TCloseAction& action) {
  UntranslateComponent(this);
  action = caFree;
}

void TFrmWizzard::FormKeyDown(TObject*, uint16_t& key, TShiftState) {
  // Other keys are left for the focused control.
  if (key == VK_F1) FreeWindowKeys::HandleKey(*this, key);
}
