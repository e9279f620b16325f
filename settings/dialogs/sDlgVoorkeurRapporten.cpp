// Pages 0 to 4 of the preferences: the program in general and the reports.
#include <string>

#include "core/MessageBoxes.h"
#include "platform/runtime/CodePage.h"
#include "platform/widgets/Buttons.h"
#include "platform/widgets/ComCtrls.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/Forms.h"
#include "settings/dialogs/sDlgVoorkeur.h"
#include "settings/dialogs/sDlgVoorkeurIntern.h"
#include "settings/dialogs/sDlgVoorkeurPaginas.h"
#include "settings/nsOrvelinFolder.h"
#include "ui/ControlsBijwerken.h"
#include "ui/WindowHelpers.h"

using namespace voorkeur;

namespace {

namespace ns = nsOrvelinSettings;
using Report = ns::PreferencesReportSection;
using Graphic = ns::PreferencesReportGraphicSection;
using Text = ns::PreferencesReportTextSection;
using ReportPath = ns::PreferencesReportPathSection;

// Limits of the up-down on the general page. They apply to the font size of the program itself,
// not to that of the reports, which is picked or typed on page 1.
constexpr int kFontSizeMin = 8;
constexpr int kFontSizeMax = 15;
// The most characters a reliability field accepts; the limit is set on the edits in Build, and
// Store does not check the length again.
constexpr int kReliabilityLength = 31;
// Stored when the text in the report size box is not a number. It is separate from the 12 that
// ReportsPage::Load puts in place of a stored size of 0.
constexpr int kDefaultReportFontSize = 10;
// Stands in for an image width or height of the text reports that is 0, both when the field is
// shown and when it is stored.
constexpr int kImageSizeDefault = 10;

// Indexed like EdtZeker and ReliabilityText, so the order here decides which stored text is edited
// under which label.
const char16_t* const kReliabilityLabels[TVoorkeuren::kReliabilityCount] = {u"Zeker", u"Waarschijnlijk",
                                                                            u"Twijfelachtig", u"Onbetrouwbaar"};
// Suggestions only: the box also takes typed text, so a size that is not listed, such as 13, can
// be entered and stored.
const char16_t* const kFontSizes[] = {u"7",  u"8",  u"9",  u"10", u"11", u"12", u"14", u"16", u"18",
                                      u"20", u"22", u"24", u"26", u"28", u"36", u"48", u"72"};
// The position in this list is what is stored as IECompatibilityMode: 0 is the IE7 entry and 8 the
// last IE11 one. Inserting, removing or moving an entry would give the settings already saved
// another meaning.
const char16_t* const kBrowserModes[] = {
    u"IE7-modus (standaard)",           u"IE8-modus (standaard DOCTYPE)", u"IE8-modus (elk DOCTYPE)",
    u"IE9-modus (standaard DOCTYPE)",   u"IE9-modus (elk DOCTYPE)",       u"IE10-modus (standaard DOCTYPE)",
    u"IE10-modus (elk DOCTYPE)",        u"IE11-modus (standaard DOCTYPE)", u"IE11-modus (elk DOCTYPE)",
    u"",                                u"",                              u""};

// The five standard templates: field, button, setting, default folder and file.
struct TemplateRow {
  // Build makes the label's name from this one by skipping its first three characters, so the name
  // must start with a prefix of that length: "edtSjabloonVG" gives "LblSjabloonVG".
  const char* Field;
  const char* Button;
  // Pointer to the member of the report paths that holds this template. Load and Store go through
  // it, so one loop serves all rows without a case for each.
  UnicodeString ReportPath::*Key;
  // Decides both the frame the row is placed in and the folder in which its standard file is
  // looked up.
  bool Graphic;
  const char16_t* File;
  const char16_t* Label;
};
// The index of a row is also the index into TemplateFields and TemplateButtons. The three text
// rows must come before the graphic ones, because Build subtracts 3 from the index to place a
// graphic row in its own frame.
const TemplateRow kTemplates[TVoorkeuren::kTemplateCount] = {
    {"edtSjabloonVG", "ButsjabloonVG", &ReportPath::TextAncestor, false, u"Kwartierstaat.qsj", u"Voorgeslacht"},
    {"edtSjabloonPersoon", "ButSjabloonPersoon", &ReportPath::TextTreeRoot, false, u"Persoonskaart.qsj",
     u"Persoonskaart"},
    {"edtSjabloonNG", "ButSjabloonNG", &ReportPath::TextDecendant, false, u"Parenteel.qsj", u"Nageslacht"},
    {"edtSjabloonGrafischVG", "ButSjabloonGrafischVG", &ReportPath::GraphicAncestor, true,
     u"Kwartierstaat (Grafisch).qsj", u"Voorgeslacht"},
    {"edtSjabloonGrafischNG", "ButSjabloonGrafischNG", &ReportPath::GraphicDecendant, true,
     u"Parenteel (Grafisch).qsj", u"Nageslacht"},
};

// Joins folder and file name with nothing in between, so both folder functions have to return a
// path that ends in a delimiter. The first row gives the Orvelin report folder followed by
// "Kwartierstaat.qsj".
UnicodeString DefaultTemplate(const TemplateRow& row) {
  return (row.Graphic ? nsOrvelinFolder::GetGrafischeRapportenFolder() : nsOrvelinFolder::GetOrvelinRapportenFolder()) +
         row.File;
}

// Each row ties a control name and a caption to the setting it edits. Build creates GraphicBoxes
// in this order, and Load and Store pass the same table with that array, so a row and its box must
// keep the same index.
const voorkeur::BoxRow<Graphic> kGraphicRows[TVoorkeuren::kGraphicBoxCount] = {
    {"ChkGeregistreerdeVoorouders", u"Alleen geregistreerde voorouders", &Graphic::PublishRegisteredAncestors},
    {"ChkKwartiernummer", u"Nummering tonen", &Graphic::PublishPedigreeNumber},
    {"ChkKwartierherhaling", u"Herhaling tonen", &Graphic::PublishPedigreeRepeat},
    {"ChkGeslachtsaanduiding", u"Geslachtsaanduiding tonen", &Graphic::PublishGender},
    {"_PREFDATA", u"Toon datums en plaatsen", &Graphic::PublishDescendantDateAndPlace},
};

// The plain boxes of the text-report page, in the page's order.
const voorkeur::BoxRow<Text> kTextRows[TVoorkeuren::kTextBoxCount] = {
    {"chkSecret", u"[*Beveiligde*] tekst", &Text::PublishSecretText},
    {"ChkKNotPersoon", u"Notitie bij persoon", &Text::PublishNotePerson},
    {"ChkKNotGeboorte", u"Notitie bij geboorte", &Text::PublishNoteBirth},
    {"ChkKNotHuwelijk", u"Notitie bij relatie", &Text::PublishNoteMarriage},
    {"ChkKNotOverlijden", u"Notitie bij overlijden", &Text::PublishNoteDeath},
    {"ChkNotDiversen", u"Notitie bij publiceren", &Text::PublishNotePublish},
    {"ChkKBron", u"Bronvermeldingen", &Text::PublishSource},
    {"ChkKFoto", u"Materiaal", &Text::PublishImage},
    {"ChkFotoSingle", u"Maximaal \u00e9\u00e9n foto", &Text::PublishSingleImage},
    {"ChkPREFPHOTPART", u"Foto partner naast persoon", &Text::PublishImagePartner},
    {"ChkKKinderen", u"Kinderen", &Text::PublishChildren},
    {"ChkKGetuigen", u"Getuigen", &Text::PublishWitness},
    {"ChkKAdres", u"Adres", &Text::PublishAddress},
    {"ChkKBeroep", u"Beroep", &Text::PublishOccupation},
    {"ChkFunctie", u"Functie", &Text::PublishFunction},
    {"ChkHeerlijkheid", u"Heerlijkheid", &Text::PublishLordship},
    {"ChkOnderscheiding", u"Onderscheiding", &Text::PublishDecoration},
    {"ChkOpleiding", u"Opleiding", &Text::PublishEducation},
    {"ChkPredikaat", u"Predikaat", &Text::PublishPredicate},
    {"ChkReligie", u"Religie", &Text::PublishReligion},
    {"ChkTitel", u"Titel", &Text::PublishTitle},
    {"ChkVermelding", u"Vermelding", &Text::PublishMention},
    {"ChkKOverig", u"Overige", &Text::PublishAdditional},
};
// Indexes into kTextRows.
enum TextBox { kSecret = 0, kFoto = 7, kFotoSingle = 8, kFotoPartner = 9 };
// The Shift group of the text-report page in the order it is set, as indexes into kTextRows;
// chkOvl comes last.
constexpr int kTextGroupOrder[] = {0, 1, 2, 3, 4, 5, 6, 7, 19, 14, 12, 13, 22, 11, 10, 17, 16, 15, 18, 20, 21, 8, 9};

}  // namespace

// ---- Page 0, general -----------------------------------------------------------------------------

void GeneralPage::Build() {
  // The page object holds no controls of its own: it creates them inside the dialog and keeps the
  // pointers in d_. Load and Store use those pointers unchecked, so Build has to run before either
  // of them.
  TTabSheet* page = d_.Pages[TVoorkeuren::kPageGeneral];
  TGroupBox* updates = MakeFrame(&d_, page, "GrpUpdates", u"Updates Orvelin en invoegtoepassingen", 8, 8, 456, 48);
  d_.ChkUpdate = Make<TCheckBox>(&d_, updates, "ChkUpdate", 12, 20, 400, 17);
  d_.ChkUpdate->SetCaption("Controleren op updates bij opstarten");
  TGroupBox* dialogs = MakeFrame(&d_, page, "GrpDialogen", u"Dialogen", 8, 62, 456, 52);
  d_.butToonDialogen = Make<TButton>(&d_, dialogs, "butToonDialogen", 12, 18, 150, 25);
  d_.butToonDialogen->SetCaption("Toon alle dialogen");
  // The handler captures this page object, not just the dialog, so the page must live for as long
  // as its button can be clicked.
  d_.butToonDialogen->OnClick = [this](TObject* sender) { butToonDialogenClick(sender); };
  TGroupBox* font = MakeFrame(&d_, page, "GrpLettergrootte", u"Lettergrootte", 8, 120, 456, 70);
  d_.editLettergrootte = Make<TEdit>(&d_, font, "editLettergrootte", 12, 20, 40, 21);
  d_.UpDownLettergrootte = Make<TUpDown>(&d_, font, "UpDownLettergrootte", 52, 20, 16, 21);
  d_.UpDownLettergrootte->SetMin(kFontSizeMin);
  d_.UpDownLettergrootte->SetMax(kFontSizeMax);
  // The edit is created before the up-down because it is handed over here as the field that shows
  // the position.
  d_.UpDownLettergrootte->SetAssociate(d_.editLettergrootte);
  MakeLabel(&d_, font, "LblOrvelinherstart", u"N.B. Na wijziging herstart Orvelin automatisch", 12, 48, 400);
  TGroupBox* other = MakeFrame(&d_, page, "GrpOverige", u"Overige", 8, 196, 456, 48);
  d_.ChkHint = Make<TCheckBox>(&d_, other, "ChkHint", 12, 20, 300, 17);
  d_.ChkHint->SetCaption("Hints zichtbaar");
  d_.ChkHint->OnClick = [this](TObject* sender) { d_.ChkHintClick(sender); };
}

// Reads the settings in use, whereas Store writes only to the working copy it is given. What is
// changed on the page therefore does not reach the settings in use through Store itself.
void GeneralPage::Load() {
  d_.ChkUpdate->SetChecked(ns::PreferencesMain.CheckForUpdates);
  d_.UpDownLettergrootte->SetPosition(ns::PreferencesMain.FontSize);
  d_.editLettergrootte->SetText(IntToStr(ns::PreferencesMain.FontSize));
  d_.ChkHint->SetChecked(ns::PreferencesScreenMain.ShowHint);
}

bool GeneralPage::Store(PreferencesWorkingCopy& work, PreferencesFieldError&) {
  work.Main.CheckForUpdates = d_.ChkUpdate->Checked();
  // Taken from the up-down's position and not from the text of the edit, so no number has to be
  // parsed here and the page has no field that can be refused.
  work.Main.FontSize = d_.UpDownLettergrootte->Position();
  work.ScreenMain.ShowHint = d_.ChkHint->Checked();
  return true;
}

// Works at once and outside the working copy: the answers are forgotten and ShowAutoUpdate is
// cleared on the click, without waiting for Store. The button is then disabled to show that it has
// been done, and Load does not enable it again.
void GeneralPage::butToonDialogenClick(TObject*) {
  ForgetRememberedAnswers();
  nsProgrammaSettings::Main.ShowAutoUpdate = 0;
  d_.butToonDialogen->SetEnabled(false);
}

// ---- Page 1, reports -----------------------------------------------------------------------------

void ReportsPage::Build() {
  TTabSheet* page = d_.Pages[TVoorkeuren::kPageReports];
  TGroupBox* limit = MakeFrame(&d_, page, "GrpBegrenzing", u"Begrenzing", 8, 8, 224, 48);
  d_.ChkKAantal = Make<TCheckBox>(&d_, limit, "ChkKAantal", 12, 20, 130, 17);
  d_.ChkKAantal->SetCaption("Aantal generaties:");
  d_.ChkKAantal->OnClick = [this](TObject* sender) { ChkKAantalClick(sender); };
  d_.KGeslachten = d_.MakeNumericField(limit, "KGeslachten", 150, 18, 32);
  // Two characters are enough for the upper bound of 99 that Store applies.
  d_.KGeslachten->SetMaxLength(2);
  TGroupBox* lines = MakeFrame(&d_, page, "GrpLijnen", u"Lijnen (overige rapporten)", 240, 8, 224, 48);
  d_.ChkKLijnMan = Make<TCheckBox>(&d_, lines, "ChkKLijnMan", 12, 20, 100, 17);
  d_.ChkKLijnMan->SetCaption("Mannelijk");
  d_.ChkKLijnVrouw = Make<TCheckBox>(&d_, lines, "ChkKLijnVrouw", 112, 20, 100, 17);
  d_.ChkKLijnVrouw->SetCaption("Vrouwelijk");

  TGroupBox* reliability = MakeFrame(&d_, page, "GrpZekerheid", u"Zekerheid", 8, 62, 224, 136);
  d_.ChkRapportZekerheid = Make<TCheckBox>(&d_, reliability, "ChkRapportZekerheid", 12, 20, 100, 17);
  d_.ChkRapportZekerheid->SetCaption("Tonen");
  // The rows are 23 pixels apart: index 0 is placed at 42 and index 3 at 111. The names end in the
  // index, so they run from "LblZeker0" and "EdtZeker0" upwards.
  for (int i = 0; i < TVoorkeuren::kReliabilityCount; ++i) {
    const int top = 42 + i * 23;
    const std::string label = "LblZeker" + std::to_string(i);
    const std::string edit = "EdtZeker" + std::to_string(i);
    MakeLabel(&d_, reliability, label.c_str(), kReliabilityLabels[i], 12, top + 3, 90);
    d_.EdtZeker[static_cast<size_t>(i)] = Make<TEdit>(&d_, reliability, edit.c_str(), 104, top, 108, 21);
    d_.EdtZeker[static_cast<size_t>(i)]->SetMaxLength(kReliabilityLength);
  }

  TGroupBox* font = MakeFrame(&d_, page, "GrpLettertype", u"Lettertype en -grootte", 240, 62, 224, 76);
  MakeLabel(&d_, font, "LblLettertype", u"Lettertype", 12, 23, 70);
  d_.CmbFont = Make<TComboBox>(&d_, font, "CmbFont", 84, 20, 128, 21);
  d_.CmbFont->SetStyle(csDropDownList);
  for (const UnicodeString& name : Screen->Fonts()) d_.CmbFont->Items().Add(name);
  // Preselects a font for the case that no font has been stored, since Load leaves the box alone
  // then. If Times New Roman is not installed, IndexOf gives -1 and the next line takes the second
  // font, provided there are at least two.
  d_.CmbFont->SetItemIndex(d_.CmbFont->Items().IndexOf(u"Times New Roman"));
  if (d_.CmbFont->ItemIndex() < 0 && d_.CmbFont->Items().Count() > 1) d_.CmbFont->SetItemIndex(1);
  MakeLabel(&d_, font, "LblLettergrootteRapport", u"Lettergrootte", 12, 49, 70);
  d_.CmbFontSize = Make<TComboBox>(&d_, font, "CmbFontSize", 84, 46, 60, 21);
  // Unlike the font box, this one allows free typing, which is why Store has to parse its text and
  // needs a fallback.
  d_.CmbFontSize->SetStyle(csDropDown);
  for (const char16_t* size : kFontSizes) d_.CmbFontSize->Items().Add(size);

  TGroupBox* order = MakeFrame(&d_, page, "GrpVolgorde", u"Volgorde (reeks)", 240, 144, 224, 66);
  // The two directions are separate flags in the settings. That only one of them is on comes from
  // the radio buttons sharing this frame, so they must keep the same parent; the three numbering
  // buttons below rely on the same thing.
  d_.RadHedenVerleden = Make<TRadioButton>(&d_, order, "RadHedenVerleden", 12, 20, 200, 17);
  d_.RadHedenVerleden->SetCaption("Van heden naar verleden");
  d_.RadVerledenHeden = Make<TRadioButton>(&d_, order, "RadVerledenHeden", 12, 40, 200, 17);
  d_.RadVerledenHeden->SetCaption("Van verleden naar heden");

  TGroupBox* extra = MakeFrame(&d_, page, "GrpExtra", u"Extra", 8, 204, 224, 70);
  d_.ChkKCode = Make<TCheckBox>(&d_, extra, "ChkKCode", 12, 20, 90, 17);
  d_.ChkKCode->SetCaption("Code");
  d_.ChkKIndex = Make<TCheckBox>(&d_, extra, "ChkKIndex", 110, 20, 90, 17);
  d_.ChkKIndex->SetCaption("Index");
  d_.ChkGendex = Make<TCheckBox>(&d_, extra, "ChkGendex", 12, 44, 200, 17);
  d_.ChkGendex->SetCaption("Genereer Gendex-bestand");

  TGroupBox* numbering = MakeFrame(&d_, page, "GrpNummering", u"Nummering (nageslacht)", 240, 216, 224, 86);
  d_.ChkGNumOp = Make<TRadioButton>(&d_, numbering, "ChkGNumOp", 12, 20, 200, 17);
  d_.ChkGNumOp->SetCaption("Opeenvolgend");
  d_.ChkGNumSub = Make<TRadioButton>(&d_, numbering, "ChkGNumSub", 12, 40, 200, 17);
  d_.ChkGNumSub->SetCaption("Subnummering");
  d_.ChkGNumRom = Make<TRadioButton>(&d_, numbering, "ChkGNumRom", 12, 60, 200, 17);
  d_.ChkGNumRom->SetCaption("Romeinse nummering");

  TGroupBox* browser = MakeFrame(&d_, page, "GrpIECompatibiliteit", u"IE Compatibiliteit-modus", 8, 308, 456, 70);
  d_.CmbIECompatibilityMode = Make<TComboBox>(&d_, browser, "CmbIECompatibilityMode", 12, 20, 260, 21);
  d_.CmbIECompatibilityMode->SetStyle(csDropDownList);
  // Entries are added in table order without sorting, because Load and Store use the item index as
  // the stored value.
  for (const char16_t* mode : kBrowserModes) d_.CmbIECompatibilityMode->Items().Add(mode);
  MakeLabel(&d_, browser, "LblIEHerstart", u"(Na wijzigen Orvelin opnieuw starten)", 12, 48, 300);
}

void ReportsPage::Load() {
  // A non-const reference on purpose: a font size of 0 is replaced in the settings themselves
  // further down, not just on the screen.
  auto& report = ns::PreferencesReport;
  d_.ChkKAantal->SetChecked(report.GenerationLimit);
  d_.KGeslachten->SetText(IntToStr(report.GenerationAmount));
  // Set here as well as in the click handler, so that the field matches the box after loading even
  // if setting the box raised no click.
  d_.KGeslachten->SetEnabled(report.GenerationLimit);
  d_.ChkKLijnMan->SetChecked(report.LineMale);
  d_.ChkKLijnVrouw->SetChecked(report.LineFemale);
  d_.ChkRapportZekerheid->SetChecked(report.PublishReliability);
  for (size_t i = 0; i < d_.EdtZeker.size(); ++i) d_.EdtZeker[i]->SetText(report.ReliabilityText[i]);
  if (!report.Font.IsEmpty()) {
    const int index = d_.CmbFont->Items().IndexOf(report.Font);
    // A stored font that is no longer installed falls back in the same way as in Build: the second
    // font if there are two or more, otherwise no selection. The setting keeps the old name until
    // Store writes the text of the box over it.
    d_.CmbFont->SetItemIndex(index >= 0 ? index : (d_.CmbFont->Items().Count() > 1 ? 1 : -1));
  }
  // A size of 0 counts as not set. It is changed to 12 in the settings in use, so it stays 12 even
  // when the dialog never gets as far as storing.
  if (report.FontSize == 0) report.FontSize = 12;
  d_.CmbFontSize->SetText(IntToStr(report.FontSize));
  d_.RadHedenVerleden->SetChecked(report.PresentToPast);
  d_.RadVerledenHeden->SetChecked(report.PastToPresent);
  d_.ChkKCode->SetChecked(report.PublishCode);
  d_.ChkKIndex->SetChecked(report.PublishIndex);
  d_.ChkGNumOp->SetChecked(report.NumberingConsecutive);
  d_.ChkGNumSub->SetChecked(report.NumberingSub);
  d_.ChkGNumRom->SetChecked(report.NumberingRomain);
  d_.ChkGendex->SetChecked(report.Gendex);
  d_.CmbIECompatibilityMode->SetItemIndex(report.IECompatibilityMode);
}

// No field on this page can be refused: whatever is typed is brought to a usable value, so the
// result is always true and the error argument is left alone.
bool ReportsPage::Store(PreferencesWorkingCopy& work, PreferencesFieldError&) {
  Report& report = work.Report;
  report.GenerationLimit = d_.ChkKAantal->Checked();
  // Brings the amount into the range 1 to 99 without a message, so 0 becomes 1. This is done even
  // when the limit is switched off, so the number is kept for when it is switched on again.
  report.GenerationAmount = std::clamp(LeadingNumber(d_.KGeslachten->Text()), 1, 99);
  report.LineMale = d_.ChkKLijnMan->Checked();
  report.LineFemale = d_.ChkKLijnVrouw->Checked();
  report.PublishReliability = d_.ChkRapportZekerheid->Checked();
  // Reports are written in the ANSI code page too: what it cannot hold is replaced now, so that the
  // user sees what will be printed.
  for (size_t i = 0; i < d_.EdtZeker.size(); ++i)
    report.ReliabilityText[i] = CodePage::FromCp1252(CodePage::ToCp1252(d_.EdtZeker[i]->Text()));
  report.Font = d_.CmbFont->Text();
  int size = 0;
  // StrictNumber fills size and reports whether it succeeded. The condition is fully evaluated
  // before size is read, so "13" stores 13, while text it rejects stores 10.
  report.FontSize = StrictNumber(d_.CmbFontSize->Text(), size) ? size : kDefaultReportFontSize;
  report.PresentToPast = d_.RadHedenVerleden->Checked();
  report.PastToPresent = d_.RadVerledenHeden->Checked();
  report.PublishCode = d_.ChkKCode->Checked();
  report.PublishIndex = d_.ChkKIndex->Checked();
  report.NumberingConsecutive = d_.ChkGNumOp->Checked();
  report.NumberingSub = d_.ChkGNumSub->Checked();
  report.NumberingRomain = d_.ChkGNumRom->Checked();
  report.Gendex = d_.ChkGendex->Checked();
  // With nothing selected the item index is -1, which is no position in the list; it is stored as
  // 0, the first mode.
  report.IECompatibilityMode = std::max(d_.CmbIECompatibilityMode->ItemIndex(), 0);
  return true;
}

// Only enables or disables the field. The number in it stays, and Store reads it either way.
void ReportsPage::ChkKAantalClick(TObject*) { d_.KGeslachten->SetEnabled(d_.ChkKAantal->Checked()); }

// ---- Page 2, report files ------------------------------------------------------------------------

void ReportFilesPage::Build() {
  TTabSheet* page = d_.Pages[TVoorkeuren::kPageReportFiles];
  TGroupBox* folders = MakeFrame(&d_, page, "GrpStandaardMappen", u"Standaard mappen", 8, 8, 456, 110);
  const struct {
    const char* Field;
    const char* Button;
    const char16_t* Label;
    // Address of the dialog's own pointer, which the loop below fills in. EdtMapOverzichten and
    // the other three are therefore not usable before their row has been handled.
    TEdit** Edit;
    TSpeedButton** Speed;
  } folderRows[] = {
      {"EdtMapOverzichten", "ButMapOverzichten", u"Rapportuitvoer", &d_.EdtMapOverzichten, &d_.ButMapOverzichten},
      {"EdtMapSjablonen", "ButMapSjablonen", u"Eigen sjablonen en invoegtoepassingen", &d_.EdtMapSjablonen,
       &d_.ButMapSjablonen},
  };
  int top = 18;
  for (const auto& row : folderRows) {
    // Skips the three-character prefix of the field name, so "EdtMapSjablonen" gives a label named
    // "LblMapSjablonen".
    MakeLabel(&d_, folders, (std::string("Lbl") + (row.Field + 3)).c_str(), row.Label, 12, top, 400);
    TEdit* edit = Make<TEdit>(&d_, folders, row.Field, 12, top + 16, 404, 21);
    TSpeedButton* button = Make<TSpeedButton>(&d_, folders, row.Button, 420, top + 16, 23, 21);
    button->SetCaption(u"...");
    button->SetFlat(true);
    // The edit is captured by value: the local variable ends with this pass of the loop, while the
    // control it points to is still needed at the click.
    button->OnClick = [this, edit](TObject*) { SelectFolderInto(&d_, edit); };
    *row.Edit = edit;
    *row.Speed = button;
    // Each row takes a label with its field 16 pixels below it, so the labels are placed at 18 and
    // 62 and the fields at 34 and 78.
    top += 44;
  }
  TGroupBox* text = MakeFrame(&d_, page, "GrpTekstrapporten", u"Standaard tekstrapporten", 8, 124, 456, 100);
  TGroupBox* graphic = MakeFrame(&d_, page, "GrpGrafischeRapporten", u"Standaard grafische rapporten", 8, 230, 456, 74);
  for (int i = 0; i < TVoorkeuren::kTemplateCount; ++i) {
    const TemplateRow& row = kTemplates[i];
    TGroupBox* frame = row.Graphic ? graphic : text;
    // Graphic rows start again at the top of their own frame: index 3 is placed at 20 and index 4
    // at 45, just like text rows 0 and 1.
    const int rowTop = 20 + (row.Graphic ? i - 3 : i) * 25;
    MakeLabel(&d_, frame, (std::string("Lbl") + (row.Field + 3)).c_str(), row.Label, 12, rowTop + 3, 90);
    TEdit* edit = Make<TEdit>(&d_, frame, row.Field, 104, rowTop, 312, 21);
    TSpeedButton* button = Make<TSpeedButton>(&d_, frame, row.Button, 420, rowTop, 23, 21);
    button->SetCaption(u"...");
    button->SetFlat(true);
    // The index is copied into the handler, so each button keeps its own row. Captured by
    // reference, it would refer to a loop variable that no longer exists at the click.
    button->OnClick = [this, i](TObject*) { TemplateButtonClick(i); };
    d_.TemplateFields[static_cast<size_t>(i)] = edit;
    d_.TemplateButtons[static_cast<size_t>(i)] = button;
  }
}

void ReportFilesPage::Load() {
  // The two folders are asked of nsOrvelinFolder, whereas the templates below come directly from
  // the settings. A template that is not set therefore shows as an empty field until Store fills
  // it.
  d_.EdtMapOverzichten->SetText(nsOrvelinFolder::GetRapportuitvoerFolder());
  d_.EdtMapSjablonen->SetText(nsOrvelinFolder::GetPluginFolder());
  for (int i = 0; i < TVoorkeuren::kTemplateCount; ++i)
    d_.TemplateFields[static_cast<size_t>(i)]->SetText(ns::PreferencesReportPath.*kTemplates[i].Key);
}

// An empty template field is filled with its standard template, in the field too, so that the
// user sees what is stored if the dialog stays open.
bool ReportFilesPage::Store(PreferencesWorkingCopy& work, PreferencesFieldError&) {
  work.ReportPath.Report = WithDelimiter(d_.EdtMapOverzichten->Text());
  work.ReportPath.ReportAndPlugin = WithDelimiter(d_.EdtMapSjablonen->Text());
  for (int i = 0; i < TVoorkeuren::kTemplateCount; ++i) {
    TEdit* field = d_.TemplateFields[static_cast<size_t>(i)];
    if (field->Text().IsEmpty()) field->SetText(DefaultTemplate(kTemplates[i]));
    // The index and Key are resolved before the pointer to member is applied, so this assigns the
    // member of work.ReportPath that the row names. The text is read back from the field, which
    // makes a standard template filled in above count as if it had been typed.
    work.ReportPath.*kTemplates[i].Key = field->Text();
  }
  return true;
}

// One file dialog serves every template button, so folder and file name are set before each use;
// otherwise those of the previous button would show. When the user cancels, the field keeps its
// text.
void ReportFilesPage::TemplateButtonClick(int index) {
  TEdit* field = d_.TemplateFields[static_cast<size_t>(index)];
  d_.OpenDialog->InitialDir = nsOrvelinFolder::GetSjablonenFolder();
  d_.OpenDialog->FileName = field->Text();
  if (d_.OpenDialog->Execute()) field->SetText(d_.OpenDialog->FileName);
}

// ---- Page 3, graphic reports ---------------------------------------------------------------------

void GraphicPage::Build() {
  TTabSheet* page = d_.Pages[TVoorkeuren::kPageGraphic];
  TGroupBox* size = MakeFrame(&d_, page, "GrpFormaat", u"Formaat grafisch veld", 8, 8, 224, 48);
  MakeLabel(&d_, size, "LblGrafischBreed", u"Breedte", 12, 23, 60);
  d_.EdtGrafischBreed = d_.MakeNumericField(size, "EdtGrafischBreed", 76, 20, 40);
  MakeLabel(&d_, size, "LblGrafischEm", u"em", 122, 23, 30);
  TGroupBox* colours = MakeFrame(&d_, page, "GrpAchtergrondkleur", u"Achtergrondkleur", 240, 8, 224, 92);
  const struct {
    const char* Button;
    const char16_t* Label;
  } colourRows[] = {{"ButGrafischMan", u"Man"}, {"ButGrafischVrouw", u"Vrouw"}, {"ButGrafischMV", u"M/V"}};
  // The order man, woman, M/V is fixed by the colour slots: row i uses slot kWindowColourCount +
  // i. Load and Store count on the same order for ColorMale, ColorFemale and ColorUnknown.
  for (int i = 0; i < 3; ++i) {
    MakeLabel(&d_, colours, (std::string("Lbl") + (colourRows[i].Button + 3)).c_str(), colourRows[i].Label, 12,
              23 + i * 22, 60);
    d_.MakeColourButton(colours, TVoorkeuren::kWindowColourCount + i, colourRows[i].Button, 80, 20 + i * 22);
  }
  TGroupBox* pedigree = MakeFrame(&d_, page, "GrpKwartierstaat", u"Kwartierstaat", 8, 106, 224, 48);
  MakeLabel(&d_, pedigree, "LblGrafischVoorgeslacht", u"Generaties per pagina", 12, 23, 130);
  d_.EdtGrafischVoorgeslacht = d_.MakeNumericField(pedigree, "EdtGrafischVoorgeslacht", 150, 20, 40);
  TGroupBox* descendants = MakeFrame(&d_, page, "GrpNageslacht", u"Nageslacht", 240, 106, 224, 48);
  MakeLabel(&d_, descendants, "LblGrafischNageslacht", u"Generaties per pagina", 12, 23, 130);
  d_.EdtGrafischNageslacht = d_.MakeNumericField(descendants, "EdtGrafischNageslacht", 150, 20, 40);
  TGroupBox* both = MakeFrame(&d_, page, "GrpKwartierEnNageslacht", u"Kwartierstaat en nageslacht", 8, 160, 456, 140);
  for (int i = 0; i < TVoorkeuren::kGraphicBoxCount; ++i) {
    auto* box = Make<TCheckBox>(&d_, both, kGraphicRows[i].Name, 12, 20 + i * 22, 400, 17);
    box->SetCaption(kGraphicRows[i].Caption);
    d_.GraphicBoxes[static_cast<size_t>(i)] = box;
  }
}

void GraphicPage::Load() {
  const auto& graphic = ns::PreferencesReportGraphic;
  d_.EdtGrafischBreed->SetText(IntToStr(graphic.ImageWidth));
  d_.EdtGrafischVoorgeslacht->SetText(IntToStr(graphic.AncestorsGenerations));
  d_.EdtGrafischNageslacht->SetText(IntToStr(graphic.DescendantGenerations));
  const int colours[] = {graphic.ColorMale, graphic.ColorFemale, graphic.ColorUnknown};
  for (int i = 0; i < 3; ++i) {
    // The slot is filled before ShowColour is called, because that call is given only the index
    // and not the colour. The buttons work on these copies, and Store takes the colours from them.
    d_.WorkingColours[static_cast<size_t>(TVoorkeuren::kWindowColourCount + i)] = colours[i];
    d_.ShowColour(TVoorkeuren::kWindowColourCount + i);
  }
  LoadBoxes(kGraphicRows, d_.GraphicBoxes, graphic);
}

// Can refuse the page. The numbers come first and the checks stop at the first field that fails,
// so error is about that field and later ones are not looked at. Numbers accepted before it may
// already be in the working copy, which is therefore incomplete after a false result.
bool GraphicPage::Store(PreferencesWorkingCopy& work, PreferencesFieldError& error) {
  Graphic& graphic = work.Graphic;
  if (!StoreNumber(d_.EdtGrafischBreed, u"Breedte", graphic.ImageWidth, error) ||
      !StoreNumber(d_.EdtGrafischVoorgeslacht, u"Generaties per pagina", graphic.AncestorsGenerations, error) ||
      !StoreNumber(d_.EdtGrafischNageslacht, u"Generaties per pagina", graphic.DescendantGenerations, error)) {
    return false;
  }
  // A page shows at least two generations: 0 or 1 is stored as 2 without a message, while 5 stays
  // 5.
  graphic.AncestorsGenerations = std::max(graphic.AncestorsGenerations, 2);
  graphic.DescendantGenerations = std::max(graphic.DescendantGenerations, 2);
  graphic.ColorMale = d_.WorkingColours[TVoorkeuren::kWindowColourCount];
  graphic.ColorFemale = d_.WorkingColours[TVoorkeuren::kWindowColourCount + 1];
  graphic.ColorUnknown = d_.WorkingColours[TVoorkeuren::kWindowColourCount + 2];
  StoreBoxes(kGraphicRows, d_.GraphicBoxes, graphic);
  return true;
}

// ---- Page 4, text reports ------------------------------------------------------------------------

void TextPage::Build() {
  TTabSheet* page = d_.Pages[TVoorkeuren::kPageText];
  TGroupBox* general = MakeFrame(&d_, page, "GrpTekstAlgemeen", u"Algemeen", 8, 8, 224, 250);
  TGroupBox* facts = MakeFrame(&d_, page, "GrpFeiten", u"Feiten", 240, 8, 224, 250);
  for (int i = 0; i < TVoorkeuren::kTextBoxCount; ++i) {
    // The first twelve rows of kTextRows go in the left frame and the rest in the right one,
    // numbered from 0 again: row 12 lands at 18 and row 22 at 208. A row added before the facts
    // moves this boundary, as well as the indexes in TextBox and kTextGroupOrder.
    const bool fact = i >= 12;
    TGroupBox* frame = fact ? facts : general;
    const int row = fact ? i - 12 : i;
    // The two photo options are indented under the photo box they depend on. Their width shrinks
    // by the same amount, so all boxes end at the same right edge.
    const int indent = (i == kFotoSingle || i == kFotoPartner) ? 28 : 12;
    auto* box = Make<TCheckBox>(&d_, frame, kTextRows[i].Name, indent, 18 + row * 19, 200 - indent, 17);
    box->SetCaption(kTextRows[i].Caption);
    box->OnClick = [this](TObject* sender) { chkSecretClick(sender); };
    d_.TextBoxes[static_cast<size_t>(i)] = box;
  }
  // These are second names for boxes the loop has just made, not extra controls, so they can only
  // be set after it. Storing still goes through TextBoxes.
  d_.chkSecret = d_.TextBoxes[kSecret];
  d_.ChkKFoto = d_.TextBoxes[kFoto];
  d_.ChkFotoSingle = d_.TextBoxes[kFotoSingle];
  d_.ChkPREFPHOTPART = d_.TextBoxes[kFotoPartner];

  TGroupBox* presentation = MakeFrame(&d_, page, "GrpPresentatie", u"Presentatie", 8, 264, 456, 70);
  d_.chkOvl = Make<TCheckBox>(&d_, presentation, "chkOvl", 12, 20, 110, 17);
  d_.chkOvl->SetCaption("Ovl-afhandeling");
  d_.chkOvl->OnClick = [this](TObject* sender) { chkSecretClick(sender); };
  // The three labels are kept because UpdateTextEnabling greys them together with the two fields
  // they explain.
  d_.LblOvl[0] = MakeLabel(&d_, presentation, "lblOvl1", u"Tot", 126, 21, 24);
  d_.edtOvlLeeftijd = d_.MakeNumericField(presentation, "edtOvlLeeftijd", 152, 18, 32);
  d_.LblOvl[1] = MakeLabel(&d_, presentation, "lblOvl2", u"jaar geleden", 190, 21, 80);
  d_.LblOvl[2] = MakeLabel(&d_, presentation, "lblOvl3", u"de volgende tekst gebruiken", 274, 21, 170);
  d_.edtOvlTekst = Make<TEdit>(&d_, presentation, "edtOvlTekst", 126, 42, 318, 21);

  TGroupBox* date = MakeFrame(&d_, page, "GrpDatum", u"Datum", 8, 340, 160, 64);
  d_.ChkDateDayName = Make<TCheckBox>(&d_, date, "ChkDateDayName", 12, 20, 144, 17);
  d_.ChkDateDayName->SetCaption("Naam van de dag");
  d_.ChkDateMonthName = Make<TCheckBox>(&d_, date, "ChkDateMonthName", 12, 40, 144, 17);
  d_.ChkDateMonthName->SetCaption("Naam van de maand");
  TGroupBox* image = MakeFrame(&d_, page, "GrpFormaatAfbeelding", u"Formaat afbeelding", 174, 340, 140, 64);
  MakeLabel(&d_, image, "LblFotoBreedte", u"Breedte", 12, 21, 50);
  d_.EdtFotoBreedte = d_.MakeNumericField(image, "EdtFotoBreedte", 64, 18, 36);
  MakeLabel(&d_, image, "LblFotoBreedteEm", u"em", 104, 21, 20);
  MakeLabel(&d_, image, "LblFotoHoogte", u"Hoogte", 12, 43, 50);
  d_.EdtFotoHoogte = d_.MakeNumericField(image, "EdtFotoHoogte", 64, 40, 36);
  MakeLabel(&d_, image, "LblFotoHoogteEm", u"em", 104, 43, 20);
  TGroupBox* descendants = MakeFrame(&d_, page, "GrpUitwerken", u"Uitwerken (nageslacht)", 320, 340, 144, 64);
  d_.RadGeneratie = Make<TRadioButton>(&d_, descendants, "RadGeneratie", 12, 20, 120, 17);
  d_.RadGeneratie->SetCaption("Per generatie");
  d_.RadTak = Make<TRadioButton>(&d_, descendants, "RadTak", 12, 40, 120, 17);
  d_.RadTak->SetCaption("Per tak");
  TGroupBox* pedigree = MakeFrame(&d_, page, "GrpTekstKwartierstaat", u"Kwartierstaat", 8, 410, 456, 44);
  d_.ChkTekstKwartierherhaling = Make<TCheckBox>(&d_, pedigree, "ChkTekstKwartierherhaling", 12, 18, 200, 17);
  d_.ChkTekstKwartierherhaling->SetCaption("Herhaling tonen");
}

void TextPage::Load() {
  const auto& text = ns::PreferencesReportText;
  LoadBoxes(kTextRows, d_.TextBoxes, text);
  d_.chkOvl->SetChecked(text.CheckDeath);
  d_.edtOvlLeeftijd->SetText(IntToStr(text.CheckDeathAge));
  d_.edtOvlTekst->SetText(text.CheckDeathText);
  d_.ChkDateDayName->SetChecked(text.NameOfDay);
  d_.ChkDateMonthName->SetChecked(text.NameOfMonth);
  // A width of 0 is shown as 10, and so is a height of 0 below. Only the field changes here; the
  // setting follows when the page is stored.
  d_.EdtFotoBreedte->SetText(IntToStr(text.ImageWidth == 0 ? kImageSizeDefault : text.ImageWidth));
  d_.EdtFotoHoogte->SetText(IntToStr(text.ImageHeight == 0 ? kImageSizeDefault : text.ImageHeight));
  d_.RadGeneratie->SetChecked(text.DescendentsGeneration);
  d_.RadTak->SetChecked(text.DescendentsBranch);
  d_.ChkTekstKwartierherhaling->SetChecked(text.PedigreeRepeat);
  // Has to come after the boxes are set, since it reads them. It is called directly because
  // chkSecretClick does nothing while ControlsBijwerken is set, so clicks raised by loading cannot
  // be counted on.
  UpdateTextEnabling();
}

bool TextPage::Store(PreferencesWorkingCopy& work, PreferencesFieldError& error) {
  Text& text = work.Text;
  if (!StoreNumber(d_.EdtFotoBreedte, u"Breedte", text.ImageWidth, error) ||
      !StoreNumber(d_.EdtFotoHoogte, u"Hoogte", text.ImageHeight, error)) {
    return false;
  }
  // An accepted number of 0 or less is replaced by 10 and not refused, which agrees with what Load
  // shows for 0.
  if (text.ImageWidth <= 0) text.ImageWidth = kImageSizeDefault;
  if (text.ImageHeight <= 0) text.ImageHeight = kImageSizeDefault;
  StoreBoxes(kTextRows, d_.TextBoxes, text);
  text.CheckDeath = d_.chkOvl->Checked();
  // Read leniently, unlike the image sizes: no error is reported for this field, and a negative
  // number becomes 0.
  text.CheckDeathAge = std::max(LeadingNumber(d_.edtOvlLeeftijd->Text()), 0);
  text.CheckDeathText = d_.edtOvlTekst->Text();
  text.NameOfDay = d_.ChkDateDayName->Checked();
  text.NameOfMonth = d_.ChkDateMonthName->Checked();
  text.DescendentsGeneration = d_.RadGeneratie->Checked();
  text.DescendentsBranch = d_.RadTak->Checked();
  text.PedigreeRepeat = d_.ChkTekstKwartierherhaling->Checked();
  return true;
}

// Shared by all boxes in TextBoxes and by chkOvl. A plain click only refreshes what is enabled; a
// click with Shift held first gives the whole group the state of the clicked box.
void TextPage::chkSecretClick(TObject* sender) {
  if (ControlsBijwerken) return;
  // Gives null when the sender is not a check box or is null. The group step is then skipped, but
  // the enabling below is still brought up to date.
  const auto* clicked = dynamic_cast<const TCheckBox*>(sender);
  if (clicked && KeyState::IsKeyDown(VK_SHIFT)) {
    // Not quiet: the clicks these changes raise run this handler again, to the same end.
    const bool state = clicked->Checked();
    // The state was read before the loop, so every box gets the same value whatever the nested
    // clicks do. Boxes that are disabled at that moment are set too, and the two photo options
    // come after the photo box they depend on.
    for (int index : kTextGroupOrder) d_.TextBoxes[static_cast<size_t>(index)]->SetChecked(state);
    // Set separately because chkOvl is not part of TextBoxes and so has no index in the order
    // table.
    d_.chkOvl->SetChecked(state);
  }
  UpdateTextEnabling();
}

// Changes only what can be edited, never a tick or a text. With ChkKFoto off and ChkFotoSingle
// still ticked, Store writes the first as off and the second as on, so the choice is back when
// photos are switched on again.
void TextPage::UpdateTextEnabling() {
  d_.ChkFotoSingle->SetEnabled(d_.ChkKFoto->Checked());
  d_.ChkPREFPHOTPART->SetEnabled(d_.ChkKFoto->Checked());
  const bool death = d_.chkOvl->Checked();
  d_.edtOvlLeeftijd->SetEnabled(death);
  d_.edtOvlTekst->SetEnabled(death);
  for (TLabel* label : d_.LblOvl) label->SetEnabled(death);
}
