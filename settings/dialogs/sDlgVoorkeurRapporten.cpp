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

constexpr int kFontSizeMin = 8;
constexpr int kFontSizeMax = 15;
constexpr int kReliabilityLength = 31;
constexpr int kDefaultReportFontSize = 10;
constexpr int kImageSizeDefault = 10;

const char16_t* const kReliabilityLabels[TVoorkeuren::kReliabilityCount] = {u"Zeker", u"Waarschijnlijk",
                                                                            u"Twijfelachtig", u"Onbetrouwbaar"};
const char16_t* const kFontSizes[] = {u"7",  u"8",  u"9",  u"10", u"11", u"12", u"14", u"16", u"18",
                                      u"20", u"22", u"24", u"26", u"28", u"36", u"48", u"72"};
const char16_t* const kBrowserModes[] = {
    u"IE7-modus (standaard)",           u"IE8-modus (standaard DOCTYPE)", u"IE8-modus (elk DOCTYPE)",
    u"IE9-modus (standaard DOCTYPE)",   u"IE9-modus (elk DOCTYPE)",       u"IE10-modus (standaard DOCTYPE)",
    u"IE10-modus (elk DOCTYPE)",        u"IE11-modus (standaard DOCTYPE)", u"IE11-modus (elk DOCTYPE)",
    u"",                                u"",                              u""};

// The five standard templates: field, button, setting, default folder and file.
struct TemplateRow {
  const char* Field;
  const char* Button;
  UnicodeString ReportPath::*Key;
  bool Graphic;
  const char16_t* File;
  const char16_t* Label;
};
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

UnicodeString DefaultTemplate(const TemplateRow& row) {
  return (row.Graphic ? nsOrvelinFolder::GetGrafischeRapportenFolder() : nsOrvelinFolder::GetOrvelinRapportenFolder()) +
         row.File;
}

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

void TVoorkeuren::BuildGeneralPage() {
  TTabSheet* page = Pages[kPageGeneral];
  TGroupBox* updates = MakeFrame(this, page, "GrpUpdates", u"Updates Orvelin en invoegtoepassingen", 8, 8, 456, 48);
  ChkUpdate = Make<TCheckBox>(this, updates, "ChkUpdate", 12, 20, 400, 17);
  ChkUpdate->SetCaption("Controleren op updates bij opstarten");
  TGroupBox* dialogs = MakeFrame(this, page, "GrpDialogen", u"Dialogen", 8, 62, 456, 52);
  butToonDialogen = Make<TButton>(this, dialogs, "butToonDialogen", 12, 18, 150, 25);
  butToonDialogen->SetCaption("Toon alle dialogen");
  butToonDialogen->OnClick = [this](TObject* sender) { butToonDialogenClick(sender); };
  TGroupBox* font = MakeFrame(this, page, "GrpLettergrootte", u"Lettergrootte", 8, 120, 456, 70);
  editLettergrootte = Make<TEdit>(this, font, "editLettergrootte", 12, 20, 40, 21);
  UpDownLettergrootte = Make<TUpDown>(this, font, "UpDownLettergrootte", 52, 20, 16, 21);
  UpDownLettergrootte->SetMin(kFontSizeMin);
  UpDownLettergrootte->SetMax(kFontSizeMax);
  UpDownLettergrootte->SetAssociate(editLettergrootte);
  MakeLabel(this, font, "LblOrvelinherstart", u"N.B. Na wijziging herstart Orvelin automatisch", 12, 48, 400);
  TGroupBox* other = MakeFrame(this, page, "GrpOverige", u"Overige", 8, 196, 456, 48);
  ChkHint = Make<TCheckBox>(this, other, "ChkHint", 12, 20, 300, 17);
  ChkHint->SetCaption("Hints zichtbaar");
  ChkHint->OnClick = [this](TObject* sender) { ChkHintClick(sender); };
}

void TVoorkeuren::LoadGeneral() {
  ChkUpdate->SetChecked(ns::PreferencesMain.CheckForUpdates);
  UpDownLettergrootte->SetPosition(ns::PreferencesMain.FontSize);
  editLettergrootte->SetText(IntToStr(ns::PreferencesMain.FontSize));
  ChkHint->SetChecked(ns::PreferencesScreenMain.ShowHint);
}

bool TVoorkeuren::StoreGeneral(VoorkeurWerkkopie& work, VoorkeurVeldfout&) {
  work.Main.CheckForUpdates = ChkUpdate->Checked();
  work.Main.FontSize = UpDownLettergrootte->Position();
  work.ScreenMain.ShowHint = ChkHint->Checked();
  return true;
}

void TVoorkeuren::butToonDialogenClick(TObject*) {
  ForgetRememberedAnswers();
  nsProgrammaSettings::Main.ShowAutoUpdate = 0;
  butToonDialogen->SetEnabled(false);
}

// ---- Page 1, reports -----------------------------------------------------------------------------

void TVoorkeuren::BuildReportsPage() {
  TTabSheet* page = Pages[kPageReports];
  TGroupBox* limit = MakeFrame(this, page, "GrpBegrenzing", u"Begrenzing", 8, 8, 224, 48);
  ChkKAantal = Make<TCheckBox>(this, limit, "ChkKAantal", 12, 20, 130, 17);
  ChkKAantal->SetCaption("Aantal generaties:");
  ChkKAantal->OnClick = [this](TObject* sender) { ChkKAantalClick(sender); };
  KGeslachten = MakeNumericField(limit, "KGeslachten", 150, 18, 32);
  KGeslachten->SetMaxLength(2);
  TGroupBox* lines = MakeFrame(this, page, "GrpLijnen", u"Lijnen (overige rapporten)", 240, 8, 224, 48);
  ChkKLijnMan = Make<TCheckBox>(this, lines, "ChkKLijnMan", 12, 20, 100, 17);
  ChkKLijnMan->SetCaption("Mannelijk");
  ChkKLijnVrouw = Make<TCheckBox>(this, lines, "ChkKLijnVrouw", 112, 20, 100, 17);
  ChkKLijnVrouw->SetCaption("Vrouwelijk");

  TGroupBox* reliability = MakeFrame(this, page, "GrpZekerheid", u"Zekerheid", 8, 62, 224, 136);
  ChkRapportZekerheid = Make<TCheckBox>(this, reliability, "ChkRapportZekerheid", 12, 20, 100, 17);
  ChkRapportZekerheid->SetCaption("Tonen");
  for (int i = 0; i < kReliabilityCount; ++i) {
    const int top = 42 + i * 23;
    const std::string label = "LblZeker" + std::to_string(i);
    const std::string edit = "EdtZeker" + std::to_string(i);
    MakeLabel(this, reliability, label.c_str(), kReliabilityLabels[i], 12, top + 3, 90);
    EdtZeker[static_cast<size_t>(i)] = Make<TEdit>(this, reliability, edit.c_str(), 104, top, 108, 21);
    EdtZeker[static_cast<size_t>(i)]->SetMaxLength(kReliabilityLength);
  }

  TGroupBox* font = MakeFrame(this, page, "GrpLettertype", u"Lettertype en -grootte", 240, 62, 224, 76);
  MakeLabel(this, font, "LblLettertype", u"Lettertype", 12, 23, 70);
  CmbFont = Make<TComboBox>(this, font, "CmbFont", 84, 20, 128, 21);
  CmbFont->SetStyle(csDropDownList);
  for (const UnicodeString& name : Screen->Fonts()) CmbFont->Items().Add(name);
  CmbFont->SetItemIndex(CmbFont->Items().IndexOf(u"Times New Roman"));
  if (CmbFont->ItemIndex() < 0 && CmbFont->Items().Count() > 1) CmbFont->SetItemIndex(1);
  MakeLabel(this, font, "LblLettergrootteRapport", u"Lettergrootte", 12, 49, 70);
  CmbFontSize = Make<TComboBox>(this, font, "CmbFontSize", 84, 46, 60, 21);
  CmbFontSize->SetStyle(csDropDown);
  for (const char16_t* size : kFontSizes) CmbFontSize->Items().Add(size);

  TGroupBox* order = MakeFrame(this, page, "GrpVolgorde", u"Volgorde (reeks)", 240, 144, 224, 66);
  RadHedenVerleden = Make<TRadioButton>(this, order, "RadHedenVerleden", 12, 20, 200, 17);
  RadHedenVerleden->SetCaption("Van heden naar verleden");
  RadVerledenHeden = Make<TRadioButton>(this, order, "RadVerledenHeden", 12, 40, 200, 17);
  RadVerledenHeden->SetCaption("Van verleden naar heden");

  TGroupBox* extra = MakeFrame(this, page, "GrpExtra", u"Extra", 8, 204, 224, 70);
  ChkKCode = Make<TCheckBox>(this, extra, "ChkKCode", 12, 20, 90, 17);
  ChkKCode->SetCaption("Code");
  ChkKIndex = Make<TCheckBox>(this, extra, "ChkKIndex", 110, 20, 90, 17);
  ChkKIndex->SetCaption("Index");
  ChkGendex = Make<TCheckBox>(this, extra, "ChkGendex", 12, 44, 200, 17);
  ChkGendex->SetCaption("Genereer Gendex-bestand");

  TGroupBox* numbering = MakeFrame(this, page, "GrpNummering", u"Nummering (nageslacht)", 240, 216, 224, 86);
  ChkGNumOp = Make<TRadioButton>(this, numbering, "ChkGNumOp", 12, 20, 200, 17);
  ChkGNumOp->SetCaption("Opeenvolgend");
  ChkGNumSub = Make<TRadioButton>(this, numbering, "ChkGNumSub", 12, 40, 200, 17);
  ChkGNumSub->SetCaption("Subnummering");
  ChkGNumRom = Make<TRadioButton>(this, numbering, "ChkGNumRom", 12, 60, 200, 17);
  ChkGNumRom->SetCaption("Romeinse nummering");

  TGroupBox* browser = MakeFrame(this, page, "GrpIECompatibiliteit", u"IE Compatibiliteit-modus", 8, 308, 456, 70);
  CmbIECompatibilityMode = Make<TComboBox>(this, browser, "CmbIECompatibilityMode", 12, 20, 260, 21);
  CmbIECompatibilityMode->SetStyle(csDropDownList);
  for (const char16_t* mode : kBrowserModes) CmbIECompatibilityMode->Items().Add(mode);
  MakeLabel(this, browser, "LblIEHerstart", u"(Na wijzigen Orvelin opnieuw starten)", 12, 48, 300);
}

void TVoorkeuren::LoadReports() {
  auto& report = ns::PreferencesReport;
  ChkKAantal->SetChecked(report.GenerationLimit);
  KGeslachten->SetText(IntToStr(report.GenerationAmount));
  KGeslachten->SetEnabled(report.GenerationLimit);
  ChkKLijnMan->SetChecked(report.LineMale);
  ChkKLijnVrouw->SetChecked(report.LineFemale);
  ChkRapportZekerheid->SetChecked(report.PublishReliability);
  for (size_t i = 0; i < EdtZeker.size(); ++i) EdtZeker[i]->SetText(report.ReliabilityText[i]);
  if (!report.Font.IsEmpty()) {
    const int index = CmbFont->Items().IndexOf(report.Font);
    CmbFont->SetItemIndex(index >= 0 ? index : (CmbFont->Items().Count() > 1 ? 1 : -1));
  }
  if (report.FontSize == 0) report.FontSize = 12;
  CmbFontSize->SetText(IntToStr(report.FontSize));
  RadHedenVerleden->SetChecked(report.PresentToPast);
  RadVerledenHeden->SetChecked(report.PastToPresent);
  ChkKCode->SetChecked(report.PublishCode);
  ChkKIndex->SetChecked(report.PublishIndex);
  ChkGNumOp->SetChecked(report.NumberingConsecutive);
  ChkGNumSub->SetChecked(report.NumberingSub);
  ChkGNumRom->SetChecked(report.NumberingRomain);
  ChkGendex->SetChecked(report.Gendex);
  CmbIECompatibilityMode->SetItemIndex(report.IECompatibilityMode);
}

bool TVoorkeuren::StoreReports(VoorkeurWerkkopie& work, VoorkeurVeldfout&) {
  Report& report = work.Report;
  report.GenerationLimit = ChkKAantal->Checked();
  report.GenerationAmount = std::clamp(LeadingNumber(KGeslachten->Text()), 1, 99);
  report.LineMale = ChkKLijnMan->Checked();
  report.LineFemale = ChkKLijnVrouw->Checked();
  report.PublishReliability = ChkRapportZekerheid->Checked();
  // Reports are written in the ANSI code page too: what it cannot hold is replaced now, so that the
  // user sees what will be printed.
  for (size_t i = 0; i < EdtZeker.size(); ++i) report.ReliabilityText[i] = CodePage::FromCp1252(CodePage::ToCp1252(EdtZeker[i]->Text()));
  report.Font = CmbFont->Text();
  int size = 0;
  report.FontSize = StrictNumber(CmbFontSize->Text(), size) ? size : kDefaultReportFontSize;
  report.PresentToPast = RadHedenVerleden->Checked();
  report.PastToPresent = RadVerledenHeden->Checked();
  report.PublishCode = ChkKCode->Checked();
  report.PublishIndex = ChkKIndex->Checked();
  report.NumberingConsecutive = ChkGNumOp->Checked();
  report.NumberingSub = ChkGNumSub->Checked();
  report.NumberingRomain = ChkGNumRom->Checked();
  report.Gendex = ChkGendex->Checked();
  report.IECompatibilityMode = std::max(CmbIECompatibilityMode->ItemIndex(), 0);
  return true;
}

void TVoorkeuren::ChkKAantalClick(TObject*) { KGeslachten->SetEnabled(ChkKAantal->Checked()); }

// ---- Page 2, report files ------------------------------------------------------------------------

void TVoorkeuren::BuildReportFilesPage() {
  TTabSheet* page = Pages[kPageReportFiles];
  TGroupBox* folders = MakeFrame(this, page, "GrpStandaardMappen", u"Standaard mappen", 8, 8, 456, 110);
  const struct {
    const char* Field;
    const char* Button;
    const char16_t* Label;
    TEdit** Edit;
    TSpeedButton** Speed;
  } folderRows[] = {
      {"EdtMapOverzichten", "ButMapOverzichten", u"Rapportuitvoer", &EdtMapOverzichten, &ButMapOverzichten},
      {"EdtMapSjablonen", "ButMapSjablonen", u"Eigen sjablonen en invoegtoepassingen", &EdtMapSjablonen,
       &ButMapSjablonen},
  };
  int top = 18;
  for (const auto& row : folderRows) {
    MakeLabel(this, folders, (std::string("Lbl") + (row.Field + 3)).c_str(), row.Label, 12, top, 400);
    TEdit* edit = Make<TEdit>(this, folders, row.Field, 12, top + 16, 404, 21);
    TSpeedButton* button = Make<TSpeedButton>(this, folders, row.Button, 420, top + 16, 23, 21);
    button->SetCaption(u"...");
    button->SetFlat(true);
    button->OnClick = [this, edit](TObject*) { SelectFolderInto(this, edit); };
    *row.Edit = edit;
    *row.Speed = button;
    top += 44;
  }
  TGroupBox* text = MakeFrame(this, page, "GrpTekstrapporten", u"Standaard tekstrapporten", 8, 124, 456, 100);
  TGroupBox* graphic = MakeFrame(this, page, "GrpGrafischeRapporten", u"Standaard grafische rapporten", 8, 230, 456,
                                 74);
  for (int i = 0; i < kTemplateCount; ++i) {
    const TemplateRow& row = kTemplates[i];
    TGroupBox* frame = row.Graphic ? graphic : text;
    const int rowTop = 20 + (row.Graphic ? i - 3 : i) * 25;
    MakeLabel(this, frame, (std::string("Lbl") + (row.Field + 3)).c_str(), row.Label, 12, rowTop + 3, 90);
    TEdit* edit = Make<TEdit>(this, frame, row.Field, 104, rowTop, 312, 21);
    TSpeedButton* button = Make<TSpeedButton>(this, frame, row.Button, 420, rowTop, 23, 21);
    button->SetCaption(u"...");
    button->SetFlat(true);
    button->OnClick = [this, i](TObject*) { TemplateButtonClick(i); };
    TemplateFields[static_cast<size_t>(i)] = edit;
    TemplateButtons[static_cast<size_t>(i)] = button;
  }
}

void TVoorkeuren::LoadReportFiles() {
  EdtMapOverzichten->SetText(nsOrvelinFolder::GetRapportuitvoerFolder());
  EdtMapSjablonen->SetText(nsOrvelinFolder::GetPluginFolder());
  for (int i = 0; i < kTemplateCount; ++i)
    TemplateFields[static_cast<size_t>(i)]->SetText(ns::PreferencesReportPath.*kTemplates[i].Key);
}

// An empty template field is filled with its standard template, in the field too, so that the
// user sees what is stored if the dialog stays open.
bool TVoorkeuren::StoreReportFiles(VoorkeurWerkkopie& work, VoorkeurVeldfout&) {
  work.ReportPath.Report = WithDelimiter(EdtMapOverzichten->Text());
  work.ReportPath.ReportAndPlugin = WithDelimiter(EdtMapSjablonen->Text());
  for (int i = 0; i < kTemplateCount; ++i) {
    TEdit* field = TemplateFields[static_cast<size_t>(i)];
    if (field->Text().IsEmpty()) field->SetText(DefaultTemplate(kTemplates[i]));
    work.ReportPath.*kTemplates[i].Key = field->Text();
  }
  return true;
}

void TVoorkeuren::TemplateButtonClick(int index) {
  TEdit* field = TemplateFields[static_cast<size_t>(index)];
  OpenDialog->InitialDir = nsOrvelinFolder::GetSjablonenFolder();
  OpenDialog->FileName = field->Text();
  if (OpenDialog->Execute()) field->SetText(OpenDialog->FileName);
}

// ---- Page 3, graphic reports ---------------------------------------------------------------------

void TVoorkeuren::BuildGraphicPage() {
  TTabSheet* page = Pages[kPageGraphic];
  TGroupBox* size = MakeFrame(this, page, "GrpFormaat", u"Formaat grafisch veld", 8, 8, 224, 48);
  MakeLabel(this, size, "LblGrafischBreed", u"Breedte", 12, 23, 60);
  EdtGrafischBreed = MakeNumericField(size, "EdtGrafischBreed", 76, 20, 40);
  MakeLabel(this, size, "LblGrafischEm", u"em", 122, 23, 30);
  TGroupBox* colours = MakeFrame(this, page, "GrpAchtergrondkleur", u"Achtergrondkleur", 240, 8, 224, 92);
  const struct {
    const char* Button;
    const char16_t* Label;
  } colourRows[] = {{"ButGrafischMan", u"Man"}, {"ButGrafischVrouw", u"Vrouw"}, {"ButGrafischMV", u"M/V"}};
  for (int i = 0; i < 3; ++i) {
    MakeLabel(this, colours, (std::string("Lbl") + (colourRows[i].Button + 3)).c_str(), colourRows[i].Label, 12,
              23 + i * 22, 60);
    MakeColourButton(colours, kWindowColourCount + i, colourRows[i].Button, 80, 20 + i * 22);
  }
  TGroupBox* pedigree = MakeFrame(this, page, "GrpKwartierstaat", u"Kwartierstaat", 8, 106, 224, 48);
  MakeLabel(this, pedigree, "LblGrafischVoorgeslacht", u"Generaties per pagina", 12, 23, 130);
  EdtGrafischVoorgeslacht = MakeNumericField(pedigree, "EdtGrafischVoorgeslacht", 150, 20, 40);
  TGroupBox* descendants = MakeFrame(this, page, "GrpNageslacht", u"Nageslacht", 240, 106, 224, 48);
  MakeLabel(this, descendants, "LblGrafischNageslacht", u"Generaties per pagina", 12, 23, 130);
  EdtGrafischNageslacht = MakeNumericField(descendants, "EdtGrafischNageslacht", 150, 20, 40);
  TGroupBox* both = MakeFrame(this, page, "GrpKwartierEnNageslacht", u"Kwartierstaat en nageslacht", 8, 160, 456, 140);
  for (int i = 0; i < kGraphicBoxCount; ++i) {
    auto* box = Make<TCheckBox>(this, both, kGraphicRows[i].Name, 12, 20 + i * 22, 400, 17);
    box->SetCaption(kGraphicRows[i].Caption);
    GraphicBoxes[static_cast<size_t>(i)] = box;
  }
}

void TVoorkeuren::LoadGraphic() {
  const auto& graphic = ns::PreferencesReportGraphic;
  EdtGrafischBreed->SetText(IntToStr(graphic.ImageWidth));
  EdtGrafischVoorgeslacht->SetText(IntToStr(graphic.AncestorsGenerations));
  EdtGrafischNageslacht->SetText(IntToStr(graphic.DescendantGenerations));
  const int colours[] = {graphic.ColorMale, graphic.ColorFemale, graphic.ColorUnknown};
  for (int i = 0; i < 3; ++i) {
    WorkingColours[static_cast<size_t>(kWindowColourCount + i)] = colours[i];
    ShowColour(kWindowColourCount + i);
  }
  LoadBoxes(kGraphicRows, GraphicBoxes, graphic);
}

bool TVoorkeuren::StoreGraphic(VoorkeurWerkkopie& work, VoorkeurVeldfout& error) {
  Graphic& graphic = work.Graphic;
  if (!StoreNumber(EdtGrafischBreed, u"Breedte", graphic.ImageWidth, error) ||
      !StoreNumber(EdtGrafischVoorgeslacht, u"Generaties per pagina", graphic.AncestorsGenerations, error) ||
      !StoreNumber(EdtGrafischNageslacht, u"Generaties per pagina", graphic.DescendantGenerations, error)) {
    return false;
  }
  graphic.AncestorsGenerations = std::max(graphic.AncestorsGenerations, 2);
  graphic.DescendantGenerations = std::max(graphic.DescendantGenerations, 2);
  graphic.ColorMale = WorkingColours[kWindowColourCount];
  graphic.ColorFemale = WorkingColours[kWindowColourCount + 1];
  graphic.ColorUnknown = WorkingColours[kWindowColourCount + 2];
  StoreBoxes(kGraphicRows, GraphicBoxes, graphic);
  return true;
}

// ---- Page 4, text reports ------------------------------------------------------------------------

void TVoorkeuren::BuildTextPage() {
  TTabSheet* page = Pages[kPageText];
  TGroupBox* general = MakeFrame(this, page, "GrpTekstAlgemeen", u"Algemeen", 8, 8, 224, 250);
  TGroupBox* facts = MakeFrame(this, page, "GrpFeiten", u"Feiten", 240, 8, 224, 250);
  for (int i = 0; i < kTextBoxCount; ++i) {
    const bool fact = i >= 12;
    TGroupBox* frame = fact ? facts : general;
    const int row = fact ? i - 12 : i;
    const int indent = (i == kFotoSingle || i == kFotoPartner) ? 28 : 12;
    auto* box = Make<TCheckBox>(this, frame, kTextRows[i].Name, indent, 18 + row * 19, 200 - indent, 17);
    box->SetCaption(kTextRows[i].Caption);
    box->OnClick = [this](TObject* sender) { chkSecretClick(sender); };
    TextBoxes[static_cast<size_t>(i)] = box;
  }
  chkSecret = TextBoxes[kSecret];
  ChkKFoto = TextBoxes[kFoto];
  ChkFotoSingle = TextBoxes[kFotoSingle];
  ChkPREFPHOTPART = TextBoxes[kFotoPartner];

  TGroupBox* presentation = MakeFrame(this, page, "GrpPresentatie", u"Presentatie", 8, 264, 456, 70);
  chkOvl = Make<TCheckBox>(this, presentation, "chkOvl", 12, 20, 110, 17);
  chkOvl->SetCaption("Ovl-afhandeling");
  chkOvl->OnClick = [this](TObject* sender) { chkSecretClick(sender); };
  LblOvl[0] = MakeLabel(this, presentation, "lblOvl1", u"Tot", 126, 21, 24);
  edtOvlLeeftijd = MakeNumericField(presentation, "edtOvlLeeftijd", 152, 18, 32);
  LblOvl[1] = MakeLabel(this, presentation, "lblOvl2", u"jaar geleden", 190, 21, 80);
  LblOvl[2] = MakeLabel(this, presentation, "lblOvl3", u"de volgende tekst gebruiken", 274, 21, 170);
  edtOvlTekst = Make<TEdit>(this, presentation, "edtOvlTekst", 126, 42, 318, 21);

  TGroupBox* date = MakeFrame(this, page, "GrpDatum", u"Datum", 8, 340, 160, 64);
  ChkDateDayName = Make<TCheckBox>(this, date, "ChkDateDayName", 12, 20, 144, 17);
  ChkDateDayName->SetCaption("Naam van de dag");
  ChkDateMonthName = Make<TCheckBox>(this, date, "ChkDateMonthName", 12, 40, 144, 17);
  ChkDateMonthName->SetCaption("Naam van de maand");
  TGroupBox* image = MakeFrame(this, page, "GrpFormaatAfbeelding", u"Formaat afbeelding", 174, 340, 140, 64);
  MakeLabel(this, image, "LblFotoBreedte", u"Breedte", 12, 21, 50);
  EdtFotoBreedte = MakeNumericField(image, "EdtFotoBreedte", 64, 18, 36);
  MakeLabel(this, image, "LblFotoBreedteEm", u"em", 104, 21, 20);
  MakeLabel(this, image, "LblFotoHoogte", u"Hoogte", 12, 43, 50);
  EdtFotoHoogte = MakeNumericField(image, "EdtFotoHoogte", 64, 40, 36);
  MakeLabel(this, image, "LblFotoHoogteEm", u"em", 104, 43, 20);
  TGroupBox* descendants = MakeFrame(this, page, "GrpUitwerken", u"Uitwerken (nageslacht)", 320, 340, 144, 64);
  RadGeneratie = Make<TRadioButton>(this, descendants, "RadGeneratie", 12, 20, 120, 17);
  RadGeneratie->SetCaption("Per generatie");
  RadTak = Make<TRadioButton>(this, descendants, "RadTak", 12, 40, 120, 17);
  RadTak->SetCaption("Per tak");
  TGroupBox* pedigree = MakeFrame(this, page, "GrpTekstKwartierstaat", u"Kwartierstaat", 8, 410, 456, 44);
  ChkTekstKwartierherhaling = Make<TCheckBox>(this, pedigree, "ChkTekstKwartierherhaling", 12, 18, 200, 17);
  ChkTekstKwartierherhaling->SetCaption("Herhaling tonen");
}

void TVoorkeuren::LoadText() {
  const auto& text = ns::PreferencesReportText;
  LoadBoxes(kTextRows, TextBoxes, text);
  chkOvl->SetChecked(text.CheckDeath);
  edtOvlLeeftijd->SetText(IntToStr(text.CheckDeathAge));
  edtOvlTekst->SetText(text.CheckDeathText);
  ChkDateDayName->SetChecked(text.NameOfDay);
  ChkDateMonthName->SetChecked(text.NameOfMonth);
  EdtFotoBreedte->SetText(IntToStr(text.ImageWidth == 0 ? kImageSizeDefault : text.ImageWidth));
  EdtFotoHoogte->SetText(IntToStr(text.ImageHeight == 0 ? kImageSizeDefault : text.ImageHeight));
  RadGeneratie->SetChecked(text.DescendentsGeneration);
  RadTak->SetChecked(text.DescendentsBranch);
  ChkTekstKwartierherhaling->SetChecked(text.PedigreeRepeat);
  UpdateTextEnabling();
}

bool TVoorkeuren::StoreText(VoorkeurWerkkopie& work, VoorkeurVeldfout& error) {
  Text& text = work.Text;
  if (!StoreNumber(EdtFotoBreedte, u"Breedte", text.ImageWidth, error) ||
      !StoreNumber(EdtFotoHoogte, u"Hoogte", text.ImageHeight, error)) {
    return false;
  }
  if (text.ImageWidth <= 0) text.ImageWidth = kImageSizeDefault;
  if (text.ImageHeight <= 0) text.ImageHeight = kImageSizeDefault;
  StoreBoxes(kTextRows, TextBoxes, text);
  text.CheckDeath = chkOvl->Checked();
  text.CheckDeathAge = std::max(LeadingNumber(edtOvlLeeftijd->Text()), 0);
  text.CheckDeathText = edtOvlTekst->Text();
  text.NameOfDay = ChkDateDayName->Checked();
  text.NameOfMonth = ChkDateMonthName->Checked();
  text.DescendentsGeneration = RadGeneratie->Checked();
  text.DescendentsBranch = RadTak->Checked();
  text.PedigreeRepeat = ChkTekstKwartierherhaling->Checked();
  return true;
}

void TVoorkeuren::chkSecretClick(TObject* sender) {
  if (ControlsBijwerken) return;
  const auto* clicked = dynamic_cast<const TCheckBox*>(sender);
  if (clicked && KeyState::IsKeyDown(VK_SHIFT)) {
    // Not quiet: the clicks these changes raise run this handler again, to the same end.
    const bool state = clicked->Checked();
    for (int index : kTextGroupOrder) TextBoxes[static_cast<size_t>(index)]->SetChecked(state);
    chkOvl->SetChecked(state);
  }
  UpdateTextEnabling();
}

void TVoorkeuren::UpdateTextEnabling() {
  ChkFotoSingle->SetEnabled(ChkKFoto->Checked());
  ChkPREFPHOTPART->SetEnabled(ChkKFoto->Checked());
  const bool death = chkOvl->Checked();
  edtOvlLeeftijd->SetEnabled(death);
  edtOvlTekst->SetEnabled(death);
  for (TLabel* label : LblOvl) label->SetEnabled(death);
}
