// Pages 8 to 13 and 15 of the preferences: privacy, GEDCOM export, backup, the user's address, the
// online services, the matching service and the test switches.
#include <string>

#include "core/Json.h"
#include "platform/runtime/Shell.h"
#include "platform/widgets/ComCtrls.h"
#include "platform/widgets/Keyboard.h"
#include "settings/dialogs/sDlgVoorkeur.h"
#include "settings/dialogs/sDlgVoorkeurIntern.h"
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

void TVoorkeuren::BuildPrivacyPage() {
  TTabSheet* page = Pages[kPagePrivacy];
  auto* frame = Make<TGroupBox>(this, page, "GrpPrivacyfilter", 8, 8, 436, 300);
  frame->SetCaption("Privacyfilter");
  chkPrivacy = Make<TCheckBox>(this, frame, "chkPrivacy", 12, 20, 200, 17);
  chkPrivacy->SetCaption("Actief");
  MakeLabel(this, frame, "LblPubliceer", u"Publiceer een persoon:", 12, 48);
  edtPrivacyGeboorte = MakeNumericField(frame, "edtPrivacyGeboorte", 24, 84, 40);
  MakeLabel(this, frame, "LblPrivacyGeboorte", u"jaar na geboorte", 72, 87);
  MakeLabel(this, frame, "LblOf1", u"of", 200, 87, 20);
  edtPrivacyRelatie = MakeNumericField(frame, "edtPrivacyRelatie", 24, 111, 40);
  MakeLabel(this, frame, "LblPrivacyRelatie", u"jaar na relatie", 72, 114);
  MakeLabel(this, frame, "LblOf2", u"of", 200, 114, 20);
  edtPrivacyOverlijden = MakeNumericField(frame, "edtPrivacyOverlijden", 24, 138, 40);
  MakeLabel(this, frame, "LblPrivacyOverlijden", u"jaar na overlijden", 72, 141);
  chkPrivacyAll = Make<TCheckBox>(this, frame, "chkPrivacyAll", 250, 48, 170, 17);
  chkPrivacyAll->SetCaption("Aan alle voorwaarden");
  chkPrivacyAll->SetVisible(false);
  MakeLabel(this, frame, "LblNietPubliceren", u"Indien niet publiceren:", 12, 176);
  chkPrivacyNiets = Make<TRadioButton>(this, frame, "chkPrivacyNiets", 24, 194, 250, 17);
  chkPrivacyNiets->SetCaption("Persoon uitsluiten");
  chkPrivacyNaam = Make<TRadioButton>(this, frame, "chkPrivacyNaam", 24, 214, 250, 17);
  chkPrivacyNaam->SetCaption("Toon alleen voor- en achternaam");
  chkPrivacyAanduiding = Make<TRadioButton>(this, frame, "chkPrivacyAanduiding", 24, 234, 120, 17);
  chkPrivacyAanduiding->SetCaption("Toon aanduiding");
  for (TRadioButton* choice : {chkPrivacyNiets, chkPrivacyNaam, chkPrivacyAanduiding})
    choice->OnClick = [this](TObject* sender) { chkPrivacyKeuzeClick(sender); };
  edtAanduiding = Make<TEdit>(this, frame, "edtAanduiding", 150, 232, 200, 21);
  ButPFStandaard = Make<TButton>(this, page, "ButPFStandaard", 8, 316, 130, 25);
  ButPFStandaard->SetCaption("Standaardinstelling");
  ButPFStandaard->OnClick = [this](TObject* sender) { ButPFStandaardClick(sender); };
}

void TVoorkeuren::BuildBackupPage() {
  TTabSheet* page = Pages[kPageBackup];
  auto* folder = Make<TGroupBox>(this, page, "GrpMapVeiligheidskopie", 8, 8, 436, 52);
  folder->SetCaption("Standaardmap voor veiligheidskopie");
  EdtMapVeiligheidskopie = Make<TEdit>(this, folder, "EdtMapVeiligheidskopie", 12, 20, 380, 21);
  ButMapVeiligheidskopie = Make<TButton>(this, folder, "ButMapVeiligheidskopie", 396, 20, 23, 21);
  ButMapVeiligheidskopie->SetCaption(u"...");
  ButMapVeiligheidskopie->OnClick = [this](TObject* sender) { ButMapVeiligheidskopieClick(sender); };
  auto* manual = Make<TGroupBox>(this, page, "GrpHandmatig", 8, 66, 436, 48);
  manual->SetCaption("Handmatige veiligheidskopie");
  ChkBestandscontrole = Make<TCheckBox>(this, manual, "ChkBestandscontrole", 12, 20, 300, 17);
  ChkBestandscontrole->SetCaption("Bestandscontrole en -reparatie uitvoeren");
  auto* automatic = Make<TGroupBox>(this, page, "GrpAutomatisch", 8, 120, 436, 76);
  automatic->SetCaption("Automatische veiligheidskopie");
  ChkCopyAfsluiten = Make<TCheckBox>(this, automatic, "ChkCopyAfsluiten", 12, 20, 150, 17);
  ChkCopyAfsluiten->SetCaption("Bij afsluiten");
  ChkCopyAfsluiten->OnClick = [this](TObject* sender) { ChkCopyAfsluitenClick(sender); };
  MakeLabel(this, automatic, "LblCopyMax", u"Maximum aantal", 200, 21, 100);
  EdtCopyMax = MakeNumericField(automatic, "EdtCopyMax", 316, 18, 40);
  ChkInclusiefMateriaal = Make<TCheckBox>(this, automatic, "ChkInclusiefMateriaal", 12, 46, 150, 17);
  ChkInclusiefMateriaal->SetCaption("Inclusief materiaal");
}

void TVoorkeuren::BuildUserPage() {
  TTabSheet* page = Pages[kPageUser];
  for (int i = 0; i < kUserFieldCount; ++i) {
    const int top = 12 + i * 27;
    const std::string labelName = std::string("Lbl") + (kUserRows[i].Name + 3);
    TLabel* label = MakeLabel(this, page, labelName.c_str(), kUserRows[i].Label, 8, top + 3, 80);
    label->SetAlignment(taRightJustify);
    TEdit* edit = Make<TEdit>(this, page, kUserRows[i].Name, 96, top, 340, 21);
    edit->SetMaxLength(kFieldLength);
    UserFields[static_cast<size_t>(i)] = edit;
  }
}


// ---- Page 9, GEDCOM export ----------------------------------------------------------------------

void TVoorkeuren::BuildGedcomPage() {
  TTabSheet* page = Pages[kPageGedcom];
  TGroupBox* exported = MakeFrame(this, page, "GrpExporteer", u"Exporteer", 8, 8, 224, 310);
  TGroupBox* facts = MakeFrame(this, page, "GrpGedcomFeiten", u"Feiten", 240, 8, 224, 238);
  TGroupBox* general = MakeFrame(this, page, "GrpGedcomAlgemeen", u"Algemeen", 8, 324, 456, 96);
  // Rows of the export frame: the group's other boxes in the page's order, options indented.
  const int exportOrder[] = {11, 12, 13, 14, 15, 16, 17, 26, 25, 27, 19, 20, 21, 18, 22};
  int row = 0;
  for (int index : exportOrder) {
    const bool indented = index == kSecretUnmarked || index >= kFirstImageOption;
    auto* box = Make<TCheckBox>(this, exported, kGedcomRows[index].Name, indented ? 28 : 12, 18 + row++ * 19,
                                indented ? 188 : 204, 17);
    GedcomBoxes[static_cast<size_t>(index)] = box;
  }
  for (int i = 0; i < kFactCount; ++i)
    GedcomBoxes[static_cast<size_t>(kFirstFact + i)] =
        Make<TCheckBox>(this, facts, kGedcomRows[kFirstFact + i].Name, 12, 18 + i * 19, 200, 17);
  // The long caption of the extensions box needs the whole width.
  GedcomBoxes[23] = Make<TCheckBox>(this, general, kGedcomRows[23].Name, 12, 18, 430, 17);
  GedcomBoxes[24] = Make<TCheckBox>(this, general, kGedcomRows[24].Name, 12, 38, 430, 17);
  for (int i = 0; i < kGedcomBoxCount; ++i) {
    TCheckBox* box = GedcomBoxes[static_cast<size_t>(i)];
    box->SetCaption(kGedcomRows[i].Caption);
    if (i != kSecretUnmarked) box->OnClick = [this](TObject* sender) { ChkGedcomBeveiligdeTekstClick(sender); };
  }
  MakeLabel(this, general, "LblKarakterset", u"Karakterset", 12, 64, 100);
  CmbKarakterset = Make<TComboBox>(this, general, "CmbKarakterset", 116, 61, 200, 21);
  CmbKarakterset->SetStyle(csDropDownList);
  for (const char16_t* set : kCharacterSets) CmbKarakterset->Items().Add(set);
}

void TVoorkeuren::LoadGedcom() {
  LoadBoxes(kGedcomRows, GedcomBoxes, ns::PreferencesGedcom);
  CmbKarakterset->SetItemIndex(ns::PreferencesGedcom.CharacterSet);
  UpdateGedcomEnabling();
}

bool TVoorkeuren::StoreGedcom(VoorkeurWerkkopie& work, VoorkeurVeldfout&) {
  StoreBoxes(kGedcomRows, GedcomBoxes, work.Gedcom);
  work.Gedcom.CharacterSet = std::max(CmbKarakterset->ItemIndex(), 0);
  return true;
}

void TVoorkeuren::ChkGedcomBeveiligdeTekstClick(TObject* sender) {
  const auto* clicked = dynamic_cast<const TCheckBox*>(sender);
  if (!ControlsBijwerken && clicked && KeyState::IsKeyDown(VK_SHIFT)) {
    const bool state = clicked->Checked();
    for (TCheckBox* box : GedcomBoxes) box->SetChecked(state);
  }
  UpdateGedcomEnabling();
}

void TVoorkeuren::UpdateGedcomEnabling() {
  GedcomBoxes[kSecretUnmarked]->SetEnabled(GedcomBoxes[kSecret]->Checked());
  for (int i = kFirstImageOption; i < kGedcomBoxCount; ++i)
    GedcomBoxes[static_cast<size_t>(i)]->SetEnabled(GedcomBoxes[kImage]->Checked());
}

void TVoorkeuren::BuildOnlinePage() {
  TTabSheet* page = Pages[kPageOnline];
  auto* services = Make<TGroupBox>(this, page, "GrpOnlineDiensten", 8, 8, 436, 96);
  services->SetCaption("Online diensten");
  ChkTabOnlineInformatie = Make<TCheckBox>(this, services, "ChkTabOnlineInformatie", 12, 20, 300, 17);
  ChkTabOnlineInformatie->SetCaption("Gebruik online diensten");
  ChkMovar = Make<TCheckBox>(this, services, "ChkMovar", 28, 44, 280, 17);
  ChkMovar->SetCaption("MyHeritage");
  ChkStamboomNederland = Make<TCheckBox>(this, services, "ChkStamboomNederland", 28, 68, 280, 17);
  ChkStamboomNederland->SetCaption("StamboomNederland");
  ChkStamboomNederland->SetVisible(false);
  for (TCheckBox* box : {ChkTabOnlineInformatie, ChkMovar, ChkStamboomNederland})
    box->OnClick = [this](TObject* sender) { ChkTabOnlineInformatieClick(sender); };
  auto* privacy = Make<TGroupBox>(this, page, "GrpOnlinePrivacy", 8, 112, 436, 48);
  privacy->SetCaption("Privacyfilter");
  chkPrivacyOnline = Make<TCheckBox>(this, privacy, "chkPrivacyOnline", 12, 20, 200, 17);
  chkPrivacyOnline->SetCaption("Actief");
}

// ---- Page 13, the matching service ---------------------------------------------------------------

void TVoorkeuren::BuildMatchingPage() {
  TTabSheet* page = Pages[kPageMatching];
  TGroupBox* frame = MakeFrame(this, page, "LblMovar", u"MyHeritage Matches", 8, 8, 456, 200);
  MakeLabel(this, frame, "LblMatchtype", u"Type", 12, 23, 60);
  CmbMatchtype = Make<TComboBox>(this, frame, "CmbMatchtype", 80, 20, 260, 21);
  CmbMatchtype->SetStyle(csDropDownList);
  MakeLabel(this, frame, "LblMatchStatus", u"Status", 12, 52, 60);
  ChkMatchConfirmed = Make<TCheckBox>(this, frame, "ChkMatchConfirmed", 80, 50, 110, 17);
  ChkMatchConfirmed->SetCaption("Bevestigd");
  ChkMatchPending = Make<TCheckBox>(this, frame, "ChkMatchPending", 190, 50, 110, 17);
  ChkMatchPending->SetCaption("Onbevestigd");
  ChkMatchRejected = Make<TCheckBox>(this, frame, "ChkMatchRejected", 300, 50, 110, 17);
  ChkMatchRejected->SetCaption("Afgewezen");
  MakeLabel(this, frame, "LblMinimaal", u"Minimale betrouwbaarheid", 12, 80, 160);
  TBMinimalmatchconfidence = Make<TTrackBar>(this, frame, "TBMinimalmatchconfidence", 12, 96, 360, 32);
  TBMinimalmatchconfidence->SetMin(0);
  TBMinimalmatchconfidence->SetMax(100);
  TBMinimalmatchconfidence->SetFrequency(5);
  TBMinimalmatchconfidence->SetTickMarks(tmTopLeft);
  TBMinimalmatchconfidence->OnChange = [this](TObject* sender) { TBMinimalmatchconfidenceChange(sender); };
  LblMinimaleBetrouwbaarheid = MakeLabel(this, frame, "LblMinimaleBetrouwbaarheid", u"", 380, 104, 50);
  ButMovarDefault = Make<TButton>(this, frame, "ButMovarDefault", 12, 140, 140, 25);
  ButMovarDefault->SetCaption("Standaardinstelling");
  ButMovarDefault->OnClick = [this](TObject* sender) { ButMovarDefaultClick(sender); };
  LblLearnAboutMH = MakeLabel(this, page, "LblLearnAboutMH", u"Informatie over MyHeritage Matches en privacy", 8, 216,
                              400);
  LblLearnAboutMH->SetCursor(crHandPoint);
  LblLearnAboutMH->OnClick = [this](TObject* sender) { LblLearnAboutMHClick(sender); };

  // Test controls, never shown; they still carry their settings.
  ChkOffline = Make<TCheckBox>(this, page, "ChkOffline", 8, 244, 100, 17);
  ChkOffline->SetCaption("Offline");
  MHErrorcode = Make<TEdit>(this, page, "MHErrorcode", 200, 242, 60, 21);
  ChkCallMMAPIFromOrvelin = Make<TCheckBox>(this, page, "ChkCallMMAPIFromOrvelin", 8, 268, 250, 17);
  ChkCallMMAPIFromOrvelin->SetCaption("Call MyHeritage from Orvelin");
  for (TControl* hidden : std::initializer_list<TControl*>{
           ChkOffline, MHErrorcode, ChkCallMMAPIFromOrvelin,
           MakeLabel(this, page, "LblMHHTTPStatus", u"HTTP Status", 120, 245, 70),
           MakeLabel(this, page, "LblMatchNietZichtbaar", u"Niet zichtbaar in definitieve versie", 8, 292, 300)})
    hidden->SetVisible(false);
}

void TVoorkeuren::FillMatchTypes() {
  CmbMatchtype->Items().Clear();
  CmbMatchtype->Items().Add(Tr(u"Alle Matches"));
  CmbMatchtype->Items().Add(u"Record Matches " + Tr(u"(historische gegevens)"));
  CmbMatchtype->Items().Add(u"Smart Matches " + Tr(u"(stamboomgegevens)"));
  CmbMatchtype->SetItemIndex(ns::PreferencesOnlineServicesMyHeritage.Type);
}

void TVoorkeuren::LoadMatching() {
  const auto& matching = ns::PreferencesOnlineServicesMyHeritage;
  FillMatchTypes();
  ChkMatchConfirmed->SetChecked(matching.MatchesConfirmed);
  ChkMatchPending->SetChecked(matching.MatchesPending);
  ChkMatchRejected->SetChecked(matching.MatchesRejected);
  TBMinimalmatchconfidence->SetPosition(matching.MinimalConfidence);
  TBMinimalmatchconfidenceChange(TBMinimalmatchconfidence);
  ChkOffline->SetChecked(matching.MyHeritageOffline);
  MHErrorcode->SetText(IntToStr(matching.MyHeritageError));
  ChkCallMMAPIFromOrvelin->SetChecked(matching.CallMyHeritageFromOrvelin);
}

bool TVoorkeuren::StoreMatching(VoorkeurWerkkopie& work, VoorkeurVeldfout& error) {
  auto& matching = work.Matching;
  if (!StoreNumber(MHErrorcode, u"HTTP Status", matching.MyHeritageError, error)) return false;
  matching.Type = std::max(CmbMatchtype->ItemIndex(), 0);
  matching.MatchesConfirmed = ChkMatchConfirmed->Checked();
  matching.MatchesPending = ChkMatchPending->Checked();
  matching.MatchesRejected = ChkMatchRejected->Checked();
  matching.MinimalConfidence = TBMinimalmatchconfidence->Position();
  matching.MyHeritageOffline = ChkOffline->Checked();
  matching.CallMyHeritageFromOrvelin = ChkCallMMAPIFromOrvelin->Checked();
  return true;
}

void TVoorkeuren::TBMinimalmatchconfidenceChange(TObject*) {
  LblMinimaleBetrouwbaarheid->SetCaption(IntToStr(TBMinimalmatchconfidence->Position()) + u"%");
}

void TVoorkeuren::ButMovarDefaultClick(TObject*) {
  CmbMatchtype->SetItemIndex(0);
  ChkMatchConfirmed->SetChecked(false);
  ChkMatchPending->SetChecked(true);
  ChkMatchRejected->SetChecked(false);
  TBMinimalmatchconfidence->SetPosition(kStandardConfidence);
}

// The service's page on its matches and privacy, in the interface's language; its address is a
// setting, so the label only works when one is configured.
void TVoorkeuren::LblLearnAboutMHClick(TObject*) {
  const UnicodeString page = ns::PreferencesOnlineServicesMyHeritage.InformationPage;
  if (page.IsEmpty()) return;
  Shell::OpenUrl(page + (page.Pos(u"?") > 0 ? u"&lang=" : u"?lang=") + GetLanguageCode());
}

// ---- Page 15, tests ------------------------------------------------------------------------------

void TVoorkeuren::BuildTestPage() {
  TTabSheet* page = Pages[kPageTest];
  const struct {
    const char* Name;
    const char16_t* Caption;
    TCheckBox** Box;
  } rows[] = {
      {"ChkCodeSite", u"CodeSite", &ChkCodeSite},
      {"ChkMyHeritageMonitor", u"MyHeritage-monitor", &ChkMyHeritageMonitor},
      {"ChkSimuleerProductieversie", u"Simuleer productieversie", &ChkSimuleerProductieversie},
      {"ChkSimuleerXP", u"Simuleer XP", &ChkSimuleerXP},
      {"ChkBestandOCR", u"Bestand opschonen en Bestandscontrole en -reparatie bij corrupt bestand", &ChkBestandOCR},
  };
  int top = 12;
  for (const auto& row : rows) {
    *row.Box = Make<TCheckBox>(this, page, row.Name, 12, top, 440, 17);
    (*row.Box)->SetCaption(row.Caption);
    top += 24;
  }
  ChkSimuleerProductieversie->OnClick = [this](TObject* sender) { ChkSimuleerProductieversieClick(sender); };
}

void TVoorkeuren::LoadTest() {
  const auto& test = ns::PreferencesTest;
  ChkCodeSite->SetChecked(DiagnosticToolInstalled && test.CodeSite);
  ChkMyHeritageMonitor->SetChecked(test.MyHeritageMonitor);
  ChkSimuleerProductieversie->SetChecked(test.SimulatieProduction);
  ChkSimuleerXP->SetChecked(test.SimulateXP);
  ChkBestandOCR->SetChecked(nsOrvelin::AllowRepairOfCorruptFile);
  UpdateTestEnabling();
}

bool TVoorkeuren::StoreTest(VoorkeurWerkkopie& work, VoorkeurVeldfout&) {
  work.CodeSite = ChkCodeSite->Checked();
  work.MyHeritageMonitor = ChkMyHeritageMonitor->Checked();
  work.SimulatieProduction = ChkSimuleerProductieversie->Checked();
  work.SimulateXP = ChkSimuleerXP->Checked();
  work.AllowRepairOfCorruptFile = ChkBestandOCR->Checked();
  return true;
}

void TVoorkeuren::ChkSimuleerProductieversieClick(TObject*) { UpdateTestEnabling(); }

void TVoorkeuren::UpdateTestEnabling() {
  const bool test = !ChkSimuleerProductieversie->Checked();
  ChkCodeSite->SetEnabled(test && DiagnosticToolInstalled);
  ChkMyHeritageMonitor->SetEnabled(test);
  ChkSimuleerXP->SetEnabled(test);
  ChkBestandOCR->SetEnabled(test);
}
// ---- Loading and storing the moved pages ---------------------------------------------------------

void TVoorkeuren::LoadPrivacy() {
  const auto& privacy = nsOrvelinSettings::PreferencesPrivacy;
  chkPrivacy->SetChecked(privacy.Active);
  edtPrivacyGeboorte->SetText(IntToStr(privacy.YearsAfterBirth));
  edtPrivacyRelatie->SetText(IntToStr(privacy.YearsAfterRelation));
  edtPrivacyOverlijden->SetText(IntToStr(privacy.YearsAfterDeath));
  chkPrivacyNiets->SetChecked(privacy.PublishNothing);
  chkPrivacyNaam->SetChecked(privacy.PublishName);
  chkPrivacyAanduiding->SetChecked(privacy.PublishText);
  edtAanduiding->SetText(privacy.TextToPublish);
  UpdatePrivacyEnabling();
}

void TVoorkeuren::LoadBackup() {
  const auto& backup = nsOrvelinSettings::PreferencesBackup;
  EdtMapVeiligheidskopie->SetText(nsOrvelinFolder::GetVeiligheidskopieFolder());
  ChkBestandscontrole->SetChecked(backup.Reindex);
  ChkCopyAfsluiten->SetChecked(backup.BackupOnExit);
  EdtCopyMax->SetText(IntToStr(backup.BackupMaximum));
  EdtCopyMax->SetEnabled(backup.BackupOnExit);
  ChkInclusiefMateriaal->SetChecked(backup.Files);
}

void TVoorkeuren::LoadUser() {
  for (int i = 0; i < kUserFieldCount; ++i)
    UserFields[static_cast<size_t>(i)]->SetText(nsOrvelinSettings::PreferencesUser.*kUserRows[i].Key);
}

void TVoorkeuren::LoadOnline() {
  const auto& online = nsOrvelinSettings::PreferencesOnlineServices;
  ChkTabOnlineInformatie->SetChecked(online.UseOnlineServices);
  ChkMovar->SetChecked(online.UseMyHeritage);
  chkPrivacyOnline->SetChecked(online.PrivacyFilter);
}

void TVoorkeuren::UpdatePrivacyEnabling() { edtAanduiding->SetEnabled(chkPrivacyAanduiding->Checked()); }

void TVoorkeuren::chkPrivacyKeuzeClick(TObject*) { UpdatePrivacyEnabling(); }

void TVoorkeuren::ButPFStandaardClick(TObject*) {
  edtPrivacyOverlijden->SetText(u"0");
  edtPrivacyRelatie->SetText(u"75");
  edtPrivacyGeboorte->SetText(u"100");
  chkPrivacy->SetChecked(true);
  chkPrivacyAll->SetChecked(false);
  chkPrivacyNiets->SetChecked(true);
  edtAanduiding->SetText(Tr(u"Niet publiceren"));
  UpdatePrivacyEnabling();
}

void TVoorkeuren::ChkCopyAfsluitenClick(TObject*) { EdtCopyMax->SetEnabled(ChkCopyAfsluiten->Checked()); }

void TVoorkeuren::ButMapVeiligheidskopieClick(TObject*) { SelectFolderInto(this, EdtMapVeiligheidskopie); }

void TVoorkeuren::ChkTabOnlineInformatieClick(TObject* sender) {
  const auto* clicked = dynamic_cast<const TCheckBox*>(sender);
  if (ControlsBijwerken || !clicked) return;
  ControlsBijwerkenScope quiet;
  if (KeyState::IsKeyDown(VK_SHIFT)) {
    const bool state = clicked->Checked();
    for (TCheckBox* box : {ChkTabOnlineInformatie, ChkStamboomNederland, ChkMovar}) box->SetChecked(state);
  }
  UpdateOnlineEnabling();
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


bool TVoorkeuren::StorePrivacy(VoorkeurWerkkopie& work, VoorkeurVeldfout& error) {
  auto& privacy = work.Privacy;
  if (!StoreNumber(edtPrivacyGeboorte, u"jaar na geboorte", privacy.YearsAfterBirth, error) ||
      !StoreNumber(edtPrivacyRelatie, u"jaar na relatie", privacy.YearsAfterRelation, error) ||
      !StoreNumber(edtPrivacyOverlijden, u"jaar na overlijden", privacy.YearsAfterDeath, error)) {
    return false;
  }
  privacy.Active = chkPrivacy->Checked();
  privacy.PublishNothing = chkPrivacyNiets->Checked();
  privacy.PublishName = chkPrivacyNaam->Checked();
  privacy.PublishText = chkPrivacyAanduiding->Checked();
  privacy.TextToPublish = edtAanduiding->Text();
  return true;
}

bool TVoorkeuren::StoreBackup(VoorkeurWerkkopie& work, VoorkeurVeldfout& error) {
  auto& backup = work.Backup;
  if (!StoreNumber(EdtCopyMax, u"Maximum aantal", backup.BackupMaximum, error)) return false;
  if (backup.BackupMaximum == 0) backup.BackupMaximum = 1;
  backup.Reindex = ChkBestandscontrole->Checked();
  backup.BackupOnExit = ChkCopyAfsluiten->Checked();
  backup.Files = ChkInclusiefMateriaal->Checked();
  backup.BackupFolder = WithDelimiter(EdtMapVeiligheidskopie->Text());
  return true;
}

bool TVoorkeuren::StoreUser(VoorkeurWerkkopie& work, VoorkeurVeldfout&) {
  for (int i = 0; i < kUserFieldCount; ++i) work.User.*kUserRows[i].Key = UserFields[static_cast<size_t>(i)]->Text();
  return true;
}

bool TVoorkeuren::StoreOnline(VoorkeurWerkkopie& work, VoorkeurVeldfout&) {
  work.Online.UseOnlineServices = ChkTabOnlineInformatie->Checked();
  work.Online.UseMyHeritage = ChkMovar->Checked();
  work.Online.PrivacyFilter = chkPrivacyOnline->Checked();
  return true;
}

