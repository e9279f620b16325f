// Pages 8 to 13 and 15 of the preferences: privacy, GEDCOM export, backup, the user's address, the
// online services, the matching service and the test switches.
#include <string>

#include "core/Json.h"
#include "platform/runtime/Shell.h"
#include "platform/widgets/ComCtrls.h"
#include "platform/widgets/Keyboard.h"
#include "settings/dialogs/sDlgVoorkeur.h"
#include "settings/dialogs/sDlgVoorkeurIntern.h"
#include "settings/dialogs/sDlgVoorkeurPaginas.h"
#include "settings/nsOrvelin.h"
#include "settings/nsOrvelinFolder.h"
#include "ui/ControlsBijwerken.h"
#include "ui/WindowHelpers.h"

using namespace voorkeur;

namespace {

namespace ns = nsOrvelinSettings;
using Gedcom = ns::PreferencesGedcomSection;

struct UserRow {
  const char* Name;
  const char16_t* Label;
  UnicodeString nsOrvelinSettings::PreferencesUserSection::*Key;
};
using User = nsOrvelinSettings::PreferencesUserSection;
const UserRow kUserRows[TVoorkeuren::kUserFieldCount] = {
    {"edtNaam", u"Naam", &User::Name},           {"edtStraat", u"Straat", &User::Street},
    {"edtPostcode", u"Postcode", &User::Zip},    {"edtProvincie", u"Provincie", &User::County},
    {"edtPlaats", u"Plaats", &User::Place},      {"edtLand", u"Land", &User::Land},
    {"edtTelefoon", u"Telefoon", &User::Telephone}, {"edtFax", u"Fax", &User::Fax},
    {"edtEmail", u"E-mail", &User::Email},       {"edtWeb", u"Web", &User::WWW},
};

// The boxes of the GEDCOM page in the order of its Shift group.
const voorkeur::BoxRow<Gedcom> kGedcomRows[TVoorkeuren::kGedcomBoxCount] = {
    {"ChkGedcomFeitAdres", u"Adres", &Gedcom::ExportFactAddress},
    {"ChkGedcomFeitBeroep", u"Beroep", &Gedcom::ExportFactOccupation},
    {"ChkGedcomFeitFunctie", u"Functie", &Gedcom::ExportFactFunction},
    {"ChkGedcomFeitHeerlijkheid", u"Heerlijkheid", &Gedcom::ExportFactLordship},
    {"ChkGedcomFeitOnderscheiding", u"Onderscheiding", &Gedcom::ExportFactDecoration},
    {"ChkGedcomFeitOpleiding", u"Opleiding", &Gedcom::ExportFactEducation},
    {"ChkGedcomFeitPredikaat", u"Predikaat", &Gedcom::ExportFactPredicate},
    {"ChkGedcomFeitReligie", u"Religie", &Gedcom::ExportFactReligion},
    {"ChkGedcomFeitTitel", u"Titel", &Gedcom::ExportFactTitle},
    {"ChkGedcomFeitVermelding", u"Vermelding", &Gedcom::ExportFactMention},
    {"ChkGedcomFeitOverig", u"Overige", &Gedcom::ExportFactAdditional},
    {"ChkGedcomBeveiligdeTekst", u"[*Beveiligde*] tekst", &Gedcom::ExportSecretText},
    {"ChkGedcomBeveiligdeTekstZonderMarkering", u"Zonder markering", &Gedcom::ExportSecretTextWithoutMarks},
    {"ChkGedcomBron", u"Bronvermeldingen", &Gedcom::ExportSource},
    {"ChkGedcomCode", u"Code", &Gedcom::ExportCode},
    {"ChkGedcomGetuigen", u"Getuigen", &Gedcom::ExportWitness},
    {"ChkGedcomKinderen", u"Kinderen", &Gedcom::ExportChild},
    {"ChkGedcomMateriaal", u"Materiaal", &Gedcom::ExportImage},
    {"ChkGedcomNotitieDiversen", u"Notitie bij publiceren", &Gedcom::ExportNotePublish},
    {"ChkGedcomNotitieGeboorte", u"Notitie bij geboorte", &Gedcom::ExportNoteBirth},
    {"ChkGedcomNotitieOverlijden", u"Notitie bij overlijden", &Gedcom::ExportNoteDeath},
    {"ChkGedcomNotitiePersoon", u"Notitie bij persoon", &Gedcom::ExportNotePerson},
    {"ChkGedcomNotitieRelatie", u"Notitie bij relatie", &Gedcom::ExportNoteRelation},
    {"ChkGedcomUitbreidingen", u"Orvelin-uitbreidingen die buiten de GEDCOM-standaard vallen",
     &Gedcom::ExportNonStandardTags},
    {"ChkGedcomVoorvoegselApart", u"Tussenvoegsel in tag SPFX", &Gedcom::UseSpfx},
    {"_PREFGEDCONEPHOT", u"Maximaal \u00e9\u00e9n foto", &Gedcom::ImageOne},
    {"_PREFGEDCPHOTPRIV", u"Alleen publiceerbaar materiaal", &Gedcom::ImagePublic},
    {"_PREFGEDCPHOTCOPY", u"Kopi\u00ebren naar aparte map", &Gedcom::ImageCopy},
};
enum GedcomBox { kFirstFact = 0, kSecret = 11, kSecretUnmarked = 12, kImage = 17, kFirstImageOption = 25 };
constexpr int kFactCount = 11;

const char16_t* const kCharacterSets[] = {u"ASCII",    u"ANSEL", u"ANSI", u"UTF-8", u"UTF-8 (zonder BOM)",
                                          u"UTF-16 (Big Endian)", u"UTF-16 (Little Endian)"};

constexpr int kStandardConfidence = 10;

}  // namespace

void PrivacyPage::Build() {
  TTabSheet* page = d_.Pages[TVoorkeuren::kPagePrivacy];
  auto* frame = Make<TGroupBox>(&d_, page, "GrpPrivacyfilter", 8, 8, 436, 300);
  frame->SetCaption("Privacyfilter");
  d_.chkPrivacy = Make<TCheckBox>(&d_, frame, "chkPrivacy", 12, 20, 200, 17);
  d_.chkPrivacy->SetCaption("Actief");
  MakeLabel(&d_, frame, "LblPubliceer", u"Publiceer een persoon:", 12, 48);
  d_.edtPrivacyGeboorte = d_.MakeNumericField(frame, "edtPrivacyGeboorte", 24, 84, 40);
  MakeLabel(&d_, frame, "LblPrivacyGeboorte", u"jaar na geboorte", 72, 87);
  MakeLabel(&d_, frame, "LblOf1", u"of", 200, 87, 20);
  d_.edtPrivacyRelatie = d_.MakeNumericField(frame, "edtPrivacyRelatie", 24, 111, 40);
  MakeLabel(&d_, frame, "LblPrivacyRelatie", u"jaar na relatie", 72, 114);
  MakeLabel(&d_, frame, "LblOf2", u"of", 200, 114, 20);
  d_.edtPrivacyOverlijden = d_.MakeNumericField(frame, "edtPrivacyOverlijden", 24, 138, 40);
  MakeLabel(&d_, frame, "LblPrivacyOverlijden", u"jaar na overlijden", 72, 141);
  d_.chkPrivacyAll = Make<TCheckBox>(&d_, frame, "chkPrivacyAll", 250, 48, 170, 17);
  d_.chkPrivacyAll->SetCaption("Aan alle voorwaarden");
  d_.chkPrivacyAll->SetVisible(false);
  MakeLabel(&d_, frame, "LblNietPubliceren", u"Indien niet publiceren:", 12, 176);
  d_.chkPrivacyNiets = Make<TRadioButton>(&d_, frame, "chkPrivacyNiets", 24, 194, 250, 17);
  d_.chkPrivacyNiets->SetCaption("Persoon uitsluiten");
  d_.chkPrivacyNaam = Make<TRadioButton>(&d_, frame, "chkPrivacyNaam", 24, 214, 250, 17);
  d_.chkPrivacyNaam->SetCaption("Toon alleen voor- en achternaam");
  d_.chkPrivacyAanduiding = Make<TRadioButton>(&d_, frame, "chkPrivacyAanduiding", 24, 234, 120, 17);
  d_.chkPrivacyAanduiding->SetCaption("Toon aanduiding");
  for (TRadioButton* choice : {d_.chkPrivacyNiets, d_.chkPrivacyNaam, d_.chkPrivacyAanduiding})
    choice->OnClick = [this](TObject* sender) { chkPrivacyKeuzeClick(sender); };
  d_.edtAanduiding = Make<TEdit>(&d_, frame, "edtAanduiding", 150, 232, 200, 21);
  d_.ButPFStandaard = Make<TButton>(&d_, page, "ButPFStandaard", 8, 316, 130, 25);
  d_.ButPFStandaard->SetCaption("Standaardinstelling");
  d_.ButPFStandaard->OnClick = [this](TObject* sender) { ButPFStandaardClick(sender); };
}

void BackupPage::Build() {
  TTabSheet* page = d_.Pages[TVoorkeuren::kPageBackup];
  auto* folder = Make<TGroupBox>(&d_, page, "GrpMapVeiligheidskopie", 8, 8, 436, 52);
  folder->SetCaption("Standaardmap voor veiligheidskopie");
  d_.EdtMapVeiligheidskopie = Make<TEdit>(&d_, folder, "EdtMapVeiligheidskopie", 12, 20, 380, 21);
  d_.ButMapVeiligheidskopie = Make<TButton>(&d_, folder, "ButMapVeiligheidskopie", 396, 20, 23, 21);
  d_.ButMapVeiligheidskopie->SetCaption(u"...");
  d_.ButMapVeiligheidskopie->OnClick = [this](TObject* sender) { ButMapVeiligheidskopieClick(sender); };
  auto* manual = Make<TGroupBox>(&d_, page, "GrpHandmatig", 8, 66, 436, 48);
  manual->SetCaption("Handmatige veiligheidskopie");
  d_.ChkBestandscontrole = Make<TCheckBox>(&d_, manual, "ChkBestandscontrole", 12, 20, 300, 17);
  d_.ChkBestandscontrole->SetCaption("Bestandscontrole en -reparatie uitvoeren");
  auto* automatic = Make<TGroupBox>(&d_, page, "GrpAutomatisch", 8, 120, 436, 76);
  automatic->SetCaption("Automatische veiligheidskopie");
  d_.ChkCopyAfsluiten = Make<TCheckBox>(&d_, automatic, "ChkCopyAfsluiten", 12, 20, 150, 17);
  d_.ChkCopyAfsluiten->SetCaption("Bij afsluiten");
  d_.ChkCopyAfsluiten->OnClick = [this](TObject* sender) { ChkCopyAfsluitenClick(sender); };
  MakeLabel(&d_, automatic, "LblCopyMax", u"Maximum aantal", 200, 21, 100);
  d_.EdtCopyMax = d_.MakeNumericField(automatic, "EdtCopyMax", 316, 18, 40);
  d_.ChkInclusiefMateriaal = Make<TCheckBox>(&d_, automatic, "ChkInclusiefMateriaal", 12, 46, 150, 17);
  d_.ChkInclusiefMateriaal->SetCaption("Inclusief materiaal");
}

void UserPage::Build() {
  TTabSheet* page = d_.Pages[TVoorkeuren::kPageUser];
  for (int i = 0; i < TVoorkeuren::kUserFieldCount; ++i) {
    const int top = 12 + i * 27;
    const std::string labelName = std::string("Lbl") + (kUserRows[i].Name + 3);
    TLabel* label = MakeLabel(&d_, page, labelName.c_str(), kUserRows[i].Label, 8, top + 3, 80);
    label->SetAlignment(taRightJustify);
    TEdit* edit = Make<TEdit>(&d_, page, kUserRows[i].Name, 96, top, 340, 21);
    edit->SetMaxLength(kFieldLength);
    d_.UserFields[static_cast<size_t>(i)] = edit;
  }
}

// ---- Page 9, GEDCOM export ----------------------------------------------------------------------

void GedcomPage::Build() {
  TTabSheet* page = d_.Pages[TVoorkeuren::kPageGedcom];
  TGroupBox* exported = MakeFrame(&d_, page, "GrpExporteer", u"Exporteer", 8, 8, 224, 310);
  TGroupBox* facts = MakeFrame(&d_, page, "GrpGedcomFeiten", u"Feiten", 240, 8, 224, 238);
  TGroupBox* general = MakeFrame(&d_, page, "GrpGedcomAlgemeen", u"Algemeen", 8, 324, 456, 96);
  // Rows of the export frame: the group's other boxes in the page's order, options indented.
  const int exportOrder[] = {11, 12, 13, 14, 15, 16, 17, 26, 25, 27, 19, 20, 21, 18, 22};
  int row = 0;
  for (int index : exportOrder) {
    const bool indented = index == kSecretUnmarked || index >= kFirstImageOption;
    auto* box = Make<TCheckBox>(&d_, exported, kGedcomRows[index].Name, indented ? 28 : 12, 18 + row++ * 19,
                                indented ? 188 : 204, 17);
    d_.GedcomBoxes[static_cast<size_t>(index)] = box;
  }
  for (int i = 0; i < kFactCount; ++i)
    d_.GedcomBoxes[static_cast<size_t>(kFirstFact + i)] =
        Make<TCheckBox>(&d_, facts, kGedcomRows[kFirstFact + i].Name, 12, 18 + i * 19, 200, 17);
  // The long caption of the extensions box needs the whole width.
  d_.GedcomBoxes[23] = Make<TCheckBox>(&d_, general, kGedcomRows[23].Name, 12, 18, 430, 17);
  d_.GedcomBoxes[24] = Make<TCheckBox>(&d_, general, kGedcomRows[24].Name, 12, 38, 430, 17);
  for (int i = 0; i < TVoorkeuren::kGedcomBoxCount; ++i) {
    TCheckBox* box = d_.GedcomBoxes[static_cast<size_t>(i)];
    box->SetCaption(kGedcomRows[i].Caption);
    if (i != kSecretUnmarked) box->OnClick = [this](TObject* sender) { ChkGedcomBeveiligdeTekstClick(sender); };
  }
  MakeLabel(&d_, general, "LblKarakterset", u"Karakterset", 12, 64, 100);
  d_.CmbKarakterset = Make<TComboBox>(&d_, general, "CmbKarakterset", 116, 61, 200, 21);
  d_.CmbKarakterset->SetStyle(csDropDownList);
  for (const char16_t* set : kCharacterSets) d_.CmbKarakterset->Items().Add(set);
}

void GedcomPage::Load() {
  LoadBoxes(kGedcomRows, d_.GedcomBoxes, ns::PreferencesGedcom);
  d_.CmbKarakterset->SetItemIndex(ns::PreferencesGedcom.CharacterSet);
  UpdateGedcomEnabling();
}

bool GedcomPage::Store(PreferencesWorkingCopy& work, PreferencesFieldError&) {
  StoreBoxes(kGedcomRows, d_.GedcomBoxes, work.Gedcom);
  work.Gedcom.CharacterSet = std::max(d_.CmbKarakterset->ItemIndex(), 0);
  return true;
}

void GedcomPage::ChkGedcomBeveiligdeTekstClick(TObject* sender) {
  const auto* clicked = dynamic_cast<const TCheckBox*>(sender);
  if (!ControlsBijwerken && clicked && KeyState::IsKeyDown(VK_SHIFT)) {
    const bool state = clicked->Checked();
    for (TCheckBox* box : d_.GedcomBoxes) box->SetChecked(state);
  }
  UpdateGedcomEnabling();
}

void GedcomPage::UpdateGedcomEnabling() {
  d_.GedcomBoxes[kSecretUnmarked]->SetEnabled(d_.GedcomBoxes[kSecret]->Checked());
  for (int i = kFirstImageOption; i < TVoorkeuren::kGedcomBoxCount; ++i)
    d_.GedcomBoxes[static_cast<size_t>(i)]->SetEnabled(d_.GedcomBoxes[kImage]->Checked());
}

void OnlinePage::Build() {
  TTabSheet* page = d_.Pages[TVoorkeuren::kPageOnline];
  auto* services = Make<TGroupBox>(&d_, page, "GrpOnlineDiensten", 8, 8, 436, 96);
  services->SetCaption("Online diensten");
  d_.ChkTabOnlineInformatie = Make<TCheckBox>(&d_, services, "ChkTabOnlineInformatie", 12, 20, 300, 17);
  d_.ChkTabOnlineInformatie->SetCaption("Gebruik online diensten");
  d_.ChkMovar = Make<TCheckBox>(&d_, services, "ChkMovar", 28, 44, 280, 17);
  d_.ChkMovar->SetCaption("MyHeritage");
  d_.ChkStamboomNederland = Make<TCheckBox>(&d_, services, "ChkStamboomNederland", 28, 68, 280, 17);
  d_.ChkStamboomNederland->SetCaption("StamboomNederland");
  d_.ChkStamboomNederland->SetVisible(false);
  for (TCheckBox* box : {d_.ChkTabOnlineInformatie, d_.ChkMovar, d_.ChkStamboomNederland})
    box->OnClick = [this](TObject* sender) { ChkTabOnlineInformatieClick(sender); };
  auto* privacy = Make<TGroupBox>(&d_, page, "GrpOnlinePrivacy", 8, 112, 436, 48);
  privacy->SetCaption("Privacyfilter");
  d_.chkPrivacyOnline = Make<TCheckBox>(&d_, privacy, "chkPrivacyOnline", 12, 20, 200, 17);
  d_.chkPrivacyOnline->SetCaption("Actief");
}

// ---- Page 13, the matching service ---------------------------------------------------------------

void MatchingPage::Build() {
  TTabSheet* page = d_.Pages[TVoorkeuren::kPageMatching];
  TGroupBox* frame = MakeFrame(&d_, page, "LblMovar", u"MyHeritage Matches", 8, 8, 456, 200);
  MakeLabel(&d_, frame, "LblMatchtype", u"Type", 12, 23, 60);
  d_.CmbMatchtype = Make<TComboBox>(&d_, frame, "CmbMatchtype", 80, 20, 260, 21);
  d_.CmbMatchtype->SetStyle(csDropDownList);
  MakeLabel(&d_, frame, "LblMatchStatus", u"Status", 12, 52, 60);
  d_.ChkMatchConfirmed = Make<TCheckBox>(&d_, frame, "ChkMatchConfirmed", 80, 50, 110, 17);
  d_.ChkMatchConfirmed->SetCaption("Bevestigd");
  d_.ChkMatchPending = Make<TCheckBox>(&d_, frame, "ChkMatchPending", 190, 50, 110, 17);
  d_.ChkMatchPending->SetCaption("Onbevestigd");
  d_.ChkMatchRejected = Make<TCheckBox>(&d_, frame, "ChkMatchRejected", 300, 50, 110, 17);
  d_.ChkMatchRejected->SetCaption("Afgewezen");
  MakeLabel(&d_, frame, "LblMinimaal", u"Minimale betrouwbaarheid", 12, 80, 160);
  d_.TBMinimalmatchconfidence = Make<TTrackBar>(&d_, frame, "TBMinimalmatchconfidence", 12, 96, 360, 32);
  d_.TBMinimalmatchconfidence->SetMin(0);
  d_.TBMinimalmatchconfidence->SetMax(100);
  d_.TBMinimalmatchconfidence->SetFrequency(5);
  d_.TBMinimalmatchconfidence->SetTickMarks(tmTopLeft);
  d_.TBMinimalmatchconfidence->OnChange = [this](TObject* sender) { TBMinimalmatchconfidenceChange(sender); };
  d_.LblMinimaleBetrouwbaarheid = MakeLabel(&d_, frame, "LblMinimaleBetrouwbaarheid", u"", 380, 104, 50);
  d_.ButMovarDefault = Make<TButton>(&d_, frame, "ButMovarDefault", 12, 140, 140, 25);
  d_.ButMovarDefault->SetCaption("Standaardinstelling");
  d_.ButMovarDefault->OnClick = [this](TObject* sender) { ButMovarDefaultClick(sender); };
  d_.LblLearnAboutMH =
      MakeLabel(&d_, page, "LblLearnAboutMH", u"Informatie over MyHeritage Matches en privacy", 8, 216, 400);
  d_.LblLearnAboutMH->SetCursor(crHandPoint);
  d_.LblLearnAboutMH->OnClick = [this](TObject* sender) { LblLearnAboutMHClick(sender); };

  // Test controls, never shown; they still carry their settings.
  d_.ChkOffline = Make<TCheckBox>(&d_, page, "ChkOffline", 8, 244, 100, 17);
  d_.ChkOffline->SetCaption("Offline");
  d_.MHErrorcode = Make<TEdit>(&d_, page, "MHErrorcode", 200, 242, 60, 21);
  d_.ChkCallMMAPIFromOrvelin = Make<TCheckBox>(&d_, page, "ChkCallMMAPIFromOrvelin", 8, 268, 250, 17);
  d_.ChkCallMMAPIFromOrvelin->SetCaption("Call MyHeritage from Orvelin");
  for (TControl* hidden : std::initializer_list<TControl*>{
           d_.ChkOffline, d_.MHErrorcode, d_.ChkCallMMAPIFromOrvelin,
           MakeLabel(&d_, page, "LblMHHTTPStatus", u"HTTP Status", 120, 245, 70),
           MakeLabel(&d_, page, "LblMatchNietZichtbaar", u"Niet zichtbaar in definitieve versie", 8, 292, 300)})
    hidden->SetVisible(false);
}

void MatchingPage::FillMatchTypes() {
  d_.CmbMatchtype->Items().Clear();
  d_.CmbMatchtype->Items().Add(Tr(u"Alle Matches"));
  d_.CmbMatchtype->Items().Add(u"Record Matches " + Tr(u"(historische gegevens)"));
  d_.CmbMatchtype->Items().Add(u"Smart Matches " + Tr(u"(stamboomgegevens)"));
  d_.CmbMatchtype->SetItemIndex(ns::PreferencesOnlineServicesMyHeritage.Type);
}

void MatchingPage::Load() {
  const auto& matching = ns::PreferencesOnlineServicesMyHeritage;
  FillMatchTypes();
  d_.ChkMatchConfirmed->SetChecked(matching.MatchesConfirmed);
  d_.ChkMatchPending->SetChecked(matching.MatchesPending);
  d_.ChkMatchRejected->SetChecked(matching.MatchesRejected);
  d_.TBMinimalmatchconfidence->SetPosition(matching.MinimalConfidence);
  TBMinimalmatchconfidenceChange(d_.TBMinimalmatchconfidence);
  d_.ChkOffline->SetChecked(matching.MyHeritageOffline);
  d_.MHErrorcode->SetText(IntToStr(matching.MyHeritageError));
  d_.ChkCallMMAPIFromOrvelin->SetChecked(matching.CallMyHeritageFromOrvelin);
}

bool MatchingPage::Store(PreferencesWorkingCopy& work, PreferencesFieldError& error) {
  auto& matching = work.Matching;
  if (!StoreNumber(d_.MHErrorcode, u"HTTP Status", matching.MyHeritageError, error)) return false;
  matching.Type = std::max(d_.CmbMatchtype->ItemIndex(), 0);
  matching.MatchesConfirmed = d_.ChkMatchConfirmed->Checked();
  matching.MatchesPending = d_.ChkMatchPending->Checked();
  matching.MatchesRejected = d_.ChkMatchRejected->Checked();
  matching.MinimalConfidence = d_.TBMinimalmatchconfidence->Position();
  matching.MyHeritageOffline = d_.ChkOffline->Checked();
  matching.CallMyHeritageFromOrvelin = d_.ChkCallMMAPIFromOrvelin->Checked();
  return true;
}

void MatchingPage::TBMinimalmatchconfidenceChange(TObject*) {
  d_.LblMinimaleBetrouwbaarheid->SetCaption(IntToStr(d_.TBMinimalmatchconfidence->Position()) + u"%");
}

void MatchingPage::ButMovarDefaultClick(TObject*) {
  d_.CmbMatchtype->SetItemIndex(0);
  d_.ChkMatchConfirmed->SetChecked(false);
  d_.ChkMatchPending->SetChecked(true);
  d_.ChkMatchRejected->SetChecked(false);
  d_.TBMinimalmatchconfidence->SetPosition(kStandardConfidence);
}

// The service's page on its matches and privacy, in the interface's language; its address is a
// setting, so the label only works when one is configured.
void MatchingPage::LblLearnAboutMHClick(TObject*) {
  const UnicodeString page = ns::PreferencesOnlineServicesMyHeritage.InformationPage;
  if (page.IsEmpty()) return;
  Shell::OpenUrl(page + (page.Pos(u"?") > 0 ? u"&lang=" : u"?lang=") + GetLanguageCode());
}

// ---- Page 15, tests ------------------------------------------------------------------------------

void TestPage::Build() {
  TTabSheet* page = d_.Pages[TVoorkeuren::kPageTest];
  const struct {
    const char* Name;
    const char16_t* Caption;
    TCheckBox** Box;
  } rows[] = {
      {"ChkCodeSite", u"CodeSite", &d_.ChkCodeSite},
      {"ChkMyHeritageMonitor", u"MyHeritage-monitor", &d_.ChkMyHeritageMonitor},
      {"ChkSimuleerProductieversie", u"Simuleer productieversie", &d_.ChkSimuleerProductieversie},
      {"ChkSimuleerXP", u"Simuleer XP", &d_.ChkSimuleerXP},
      {"ChkBestandOCR", u"Bestand opschonen en Bestandscontrole en -reparatie bij corrupt bestand", &d_.ChkBestandOCR},
  };
  int top = 12;
  for (const auto& row : rows) {
    *row.Box = Make<TCheckBox>(&d_, page, row.Name, 12, top, 440, 17);
    (*row.Box)->SetCaption(row.Caption);
    top += 24;
  }
  d_.ChkSimuleerProductieversie->OnClick = [this](TObject* sender) { ChkSimuleerProductieversieClick(sender); };
}

void TestPage::Load() {
  const auto& test = ns::PreferencesTest;
  d_.ChkCodeSite->SetChecked(TVoorkeuren::DiagnosticToolInstalled && test.CodeSite);
  d_.ChkMyHeritageMonitor->SetChecked(test.MyHeritageMonitor);
  d_.ChkSimuleerProductieversie->SetChecked(test.SimulatieProduction);
  d_.ChkSimuleerXP->SetChecked(test.SimulateXP);
  d_.ChkBestandOCR->SetChecked(nsOrvelin::AllowRepairOfCorruptFile);
  UpdateTestEnabling();
}

bool TestPage::Store(PreferencesWorkingCopy& work, PreferencesFieldError&) {
  work.CodeSite = d_.ChkCodeSite->Checked();
  work.MyHeritageMonitor = d_.ChkMyHeritageMonitor->Checked();
  work.SimulatieProduction = d_.ChkSimuleerProductieversie->Checked();
  work.SimulateXP = d_.ChkSimuleerXP->Checked();
  work.AllowRepairOfCorruptFile = d_.ChkBestandOCR->Checked();
  return true;
}

void TestPage::ChkSimuleerProductieversieClick(TObject*) { UpdateTestEnabling(); }

void TestPage::UpdateTestEnabling() {
  const bool test = !d_.ChkSimuleerProductieversie->Checked();
  d_.ChkCodeSite->SetEnabled(test && TVoorkeuren::DiagnosticToolInstalled);
  d_.ChkMyHeritageMonitor->SetEnabled(test);
  d_.ChkSimuleerXP->SetEnabled(test);
  d_.ChkBestandOCR->SetEnabled(test);
}
// ---- Loading and storing the moved pages ---------------------------------------------------------

void PrivacyPage::Load() {
  const auto& privacy = nsOrvelinSettings::PreferencesPrivacy;
  d_.chkPrivacy->SetChecked(privacy.Active);
  d_.edtPrivacyGeboorte->SetText(IntToStr(privacy.YearsAfterBirth));
  d_.edtPrivacyRelatie->SetText(IntToStr(privacy.YearsAfterRelation));
  d_.edtPrivacyOverlijden->SetText(IntToStr(privacy.YearsAfterDeath));
  d_.chkPrivacyNiets->SetChecked(privacy.PublishNothing);
  d_.chkPrivacyNaam->SetChecked(privacy.PublishName);
  d_.chkPrivacyAanduiding->SetChecked(privacy.PublishText);
  d_.edtAanduiding->SetText(privacy.TextToPublish);
  UpdatePrivacyEnabling();
}

void BackupPage::Load() {
  const auto& backup = nsOrvelinSettings::PreferencesBackup;
  d_.EdtMapVeiligheidskopie->SetText(nsOrvelinFolder::GetVeiligheidskopieFolder());
  d_.ChkBestandscontrole->SetChecked(backup.Reindex);
  d_.ChkCopyAfsluiten->SetChecked(backup.BackupOnExit);
  d_.EdtCopyMax->SetText(IntToStr(backup.BackupMaximum));
  d_.EdtCopyMax->SetEnabled(backup.BackupOnExit);
  d_.ChkInclusiefMateriaal->SetChecked(backup.Files);
}

void UserPage::Load() {
  for (int i = 0; i < TVoorkeuren::kUserFieldCount; ++i)
    d_.UserFields[static_cast<size_t>(i)]->SetText(nsOrvelinSettings::PreferencesUser.*kUserRows[i].Key);
}

void OnlinePage::Load() {
  const auto& online = nsOrvelinSettings::PreferencesOnlineServices;
  d_.ChkTabOnlineInformatie->SetChecked(online.UseOnlineServices);
  d_.ChkMovar->SetChecked(online.UseMyHeritage);
  d_.chkPrivacyOnline->SetChecked(online.PrivacyFilter);
}

void PrivacyPage::UpdatePrivacyEnabling() { d_.edtAanduiding->SetEnabled(d_.chkPrivacyAanduiding->Checked()); }

void PrivacyPage::chkPrivacyKeuzeClick(TObject*) { UpdatePrivacyEnabling(); }

void PrivacyPage::ButPFStandaardClick(TObject*) {
  d_.edtPrivacyOverlijden->SetText(u"0");
  d_.edtPrivacyRelatie->SetText(u"75");
  d_.edtPrivacyGeboorte->SetText(u"100");
  d_.chkPrivacy->SetChecked(true);
  d_.chkPrivacyAll->SetChecked(false);
  d_.chkPrivacyNiets->SetChecked(true);
  d_.edtAanduiding->SetText(Tr(u"Niet publiceren"));
  UpdatePrivacyEnabling();
}

void BackupPage::ChkCopyAfsluitenClick(TObject*) { d_.EdtCopyMax->SetEnabled(d_.ChkCopyAfsluiten->Checked()); }

void BackupPage::ButMapVeiligheidskopieClick(TObject*) { SelectFolderInto(&d_, d_.EdtMapVeiligheidskopie); }

void OnlinePage::ChkTabOnlineInformatieClick(TObject* sender) {
  const auto* clicked = dynamic_cast<const TCheckBox*>(sender);
  if (ControlsBijwerken || !clicked) return;
  ControlsBijwerkenScope quiet;
  if (KeyState::IsKeyDown(VK_SHIFT)) {
    const bool state = clicked->Checked();
    for (TCheckBox* box : {d_.ChkTabOnlineInformatie, d_.ChkStamboomNederland, d_.ChkMovar}) box->SetChecked(state);
  }
  d_.UpdateOnlineEnabling();
}

void TVoorkeuren::UpdateOnlineEnabling() {
  const bool online = ChkTabOnlineInformatie->Checked();
  ChkStamboomNederland->SetEnabled(online);
  ChkMovar->SetEnabled(online);
  const bool matching = online && ChkMovar->Checked();
  for (TControl* control : std::initializer_list<TControl*>{
           ChkMatchPending, ChkMatchConfirmed, ChkMatchRejected, CmbMatchtype, TBMinimalmatchconfidence, ChkOffline,
           MHErrorcode, ButMovarDefault, ChkCallMMAPIFromOrvelin})
    control->SetEnabled(matching);
}

bool PrivacyPage::Store(PreferencesWorkingCopy& work, PreferencesFieldError& error) {
  auto& privacy = work.Privacy;
  if (!StoreNumber(d_.edtPrivacyGeboorte, u"jaar na geboorte", privacy.YearsAfterBirth, error) ||
      !StoreNumber(d_.edtPrivacyRelatie, u"jaar na relatie", privacy.YearsAfterRelation, error) ||
      !StoreNumber(d_.edtPrivacyOverlijden, u"jaar na overlijden", privacy.YearsAfterDeath, error)) {
    return false;
  }
  privacy.Active = d_.chkPrivacy->Checked();
  privacy.PublishNothing = d_.chkPrivacyNiets->Checked();
  privacy.PublishName = d_.chkPrivacyNaam->Checked();
  privacy.PublishText = d_.chkPrivacyAanduiding->Checked();
  privacy.TextToPublish = d_.edtAanduiding->Text();
  return true;
}

bool BackupPage::Store(PreferencesWorkingCopy& work, PreferencesFieldError& error) {
  auto& backup = work.Backup;
  if (!StoreNumber(d_.EdtCopyMax, u"Maximum aantal", backup.BackupMaximum, error)) return false;
  if (backup.BackupMaximum == 0) backup.BackupMaximum = 1;
  backup.Reindex = d_.ChkBestandscontrole->Checked();
  backup.BackupOnExit = d_.ChkCopyAfsluiten->Checked();
  backup.Files = d_.ChkInclusiefMateriaal->Checked();
  backup.BackupFolder = WithDelimiter(d_.EdtMapVeiligheidskopie->Text());
  return true;
}

bool UserPage::Store(PreferencesWorkingCopy& work, PreferencesFieldError&) {
  for (int i = 0; i < TVoorkeuren::kUserFieldCount; ++i)
    work.User.*kUserRows[i].Key = d_.UserFields[static_cast<size_t>(i)]->Text();
  return true;
}

bool OnlinePage::Store(PreferencesWorkingCopy& work, PreferencesFieldError&) {
  work.Online.UseOnlineServices = d_.ChkTabOnlineInformatie->Checked();
  work.Online.UseMyHeritage = d_.ChkMovar->Checked();
  work.Online.PrivacyFilter = d_.chkPrivacyOnline->Checked();
  return true;
}
