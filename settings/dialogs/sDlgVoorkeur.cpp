#include "settings/dialogs/sDlgVoorkeur.h"

#include <cstdint>
#include <string>

#include "core/MessageBoxes.h"
#include "core/Translate.h"
#include "platform/runtime/FilePaths.h"
#include "platform/runtime/FileSystem.h"
#include "platform/widgets/ComCtrls.h"
#include "platform/widgets/ExtCtrls.h"
#include "platform/widgets/Keyboard.h"
#include "platform/widgets/StdCtrls.h"
#include "settings/nsOrvelin.h"
#include "settings/nsOrvelinFolder.h"
#include "settings/nsOrvelinSettings.h"
#include "settings/nsProgrammaSettings.h"
#include "ui/ControlsBijwerken.h"
#include "ui/FreeWindowKeys.h"
#include "ui/WindowHelpers.h"
#include "ui/WindowTranslation.h"

namespace {

UnicodeString Tr(const UnicodeString& text) { return TranslateString(TheTranslate(), text); }

struct PageRow {
  const char* Sheet;
  const char16_t* Node;  // null: no node
  int Parent;            // page index of the parent node; -1 top level
  int HelpContext;
};

constexpr PageRow kPages[TVoorkeuren::kPageCount] = {
    {"TabOrvelinAlgemeen", u"Algemeen", -1, 11610100},
    {"TabOverzichtAlgemeen", u"Rapporten", -1, 11610200},
    {"TabOverzichtBestanden", u"Bestanden", 1, 11610300},
    {"TabOverzichtGrafisch", u"Grafisch", 1, 11610400},
    {"TabOverzichtTekst", u"Tekst", 1, 11610500},
    {"TabSchermAlgemeen", u"Vensters", -1, 11610600},
    {"TabSchermHoofdscherm", u"Hoofdvenster", 5, 11610800},
    {"TabSchermKalender", u"Kalender", 5, 11610900},
    {"tabPrivacy", u"Privacy", -1, 11611100},
    {"TabUitvoer", u"GEDCOM-export", -1, 11611200},
    {"TabVeiligheidskopie", u"Veiligheidskopie", -1, 11611300},
    {"TabGebruiker", u"Gebruiker", -1, 11611400},
    {"TabOnline", u"Online diensten", -1, 11611500},
    {"TabMovar", u"MyHeritage", 12, 11611600},
    {"TabSchermBronnen", nullptr, -1, 0},
    {"TabTest", u"Test", -1, 0},
};
// The top-level nodes in the tree's order ("Online diensten" before "Gebruiker").
constexpr int kTopOrder[] = {0, 1, 5, 8, 9, 10, 12, 11, 15};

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

using ScreenMain = nsOrvelinSettings::PreferencesScreenMainSection;
struct BoxRow {
  const char* Name;
  const char16_t* Caption;
  bool ScreenMain::*Key;
};
const BoxRow kMainWindowRows[TVoorkeuren::kMainWindowBoxCount] = {
    {"ChkDtbVast", u"Doop- en begrafenisveld altijd zichtbaar", &ScreenMain::ShowBaptismAndBurialDate},
    {"ChkZekerheid", u"Zekerheid zichtbaar", &ScreenMain::ShowReliability},
    {"ChkGeslacht", u"Geslachtsaanduiding zichtbaar", &ScreenMain::ShowGender},
    {"ChkVisLeeftijd", u"Leeftijdsoverzicht zichtbaar", &ScreenMain::ChronologyVisible},
    {"ChkAutoTab", u"Automatisch tabbladen selecteren", &ScreenMain::AutomaticTab},
    {"ChkVerwantGraad", u"Toon verwantschapsgraad indien omschrijving ontbreekt",
     &ScreenMain::ShowRelationshipWithoutDescription},
    {"ChkVisMateriaal", u"Materiaal zichtbaar", &ScreenMain::ShowImages},
    {"ChkVisNotitie", u"Notitie zichtbaar", &ScreenMain::ShowNote},
    {"ChkVisPersonenlijst", u"Personenlijst zichtbaar", &ScreenMain::ShowPersons},
};

constexpr int kFieldLength = 63;

bool OnlyDigits(const UnicodeString& text) {
  for (char16_t c : text.view())
    if (c < u'0' || c > u'9') return false;
  return true;
}

// A whole number of a signed 32-bit integer in plain digits; false for anything else.
bool StrictNumber(const UnicodeString& text, int& value) {
  if (text.IsEmpty() || text.Length() > 10 || !OnlyDigits(text)) return false;
  int64_t number = 0;
  for (char16_t c : text.view()) number = number * 10 + (c - u'0');
  if (number > INT32_MAX) return false;
  value = static_cast<int>(number);
  return true;
}

UnicodeString WithDelimiter(const UnicodeString& folder) {
  return folder.IsEmpty() ? folder : IncludeTrailingPathDelimiter(folder);
}

TLabel* MakeLabel(TComponent* owner, TWinControl* parent, const char* name, const UnicodeString& caption, int left,
                  int top, int width = 150) {
  auto* label = Make<TLabel>(owner, parent, name, left, top, width, 13);
  label->SetCaption(caption);
  return label;
}

// A field error found while checking; the settings are not touched until none is left.
struct FieldError {
  TEdit* Field = nullptr;
  UnicodeString Message;
};

}  // namespace

TVoorkeuren::TVoorkeuren(TComponent* owner) : OrvelinForm(owner) {
  SetName("Voorkeuren");
  SetCaption("Instellingen");
  SetBorderStyle(bsDialog);
  KeyPreview = true;
  HelpContext = kHelpContext;
  SetClientWidth(640);
  SetClientHeight(440);
  BuildFrame();
  BuildTree();
  BuildPrivacyPage();
  BuildBackupPage();
  BuildUserPage();
  BuildMainWindowPage();
  BuildOnlinePage();
  OnShow = [this](TObject* sender) { FormShow(sender); };
  OnClose = [this](TObject* sender, TCloseAction& action) { FormClose(sender, action); };
  OnKeyDown = [this](TObject* sender, uint16_t& key, TShiftState shift) { FormKeyDown(sender, key, shift); };
}

int TVoorkeuren::PageHelpContext(int page) {
  return page >= 0 && page < kPageCount ? kPages[page].HelpContext : 0;
}

void TVoorkeuren::BuildFrame() {
  TreeViewMenu = Make<TTreeView>(this, this, "TreeViewMenu", 8, 8, 160, 386);
  TreeViewMenu->RightClickSelect = true;
  TreeViewMenu->OnChange = [this](TObject* sender, TTreeNode* node) { TreeViewMenuChange(sender, node); };
  AdvPanel1 = Make<TPanel>(this, this, "AdvPanel1", 176, 8, 456, 386);
  PageMain = Make<TPageControl>(this, AdvPanel1, "PageMain", 0, 0, 456, 386);
  PageMain->SetAlign(alClient);
  for (int i = 0; i < kPageCount; ++i) {
    auto* sheet = new TTabSheet(this);
    sheet->SetName(kPages[i].Sheet);
    sheet->SetCaption(kPages[i].Node ? UnicodeString(kPages[i].Node) : UnicodeString(u"Bronnen"));
    sheet->SetPageControl(PageMain);
    sheet->HelpContext = kPages[i].HelpContext;
    Pages[static_cast<size_t>(i)] = sheet;
  }
  PageMain->SetActivePageIndex(0);
  PageMain->OnChange = [this](TObject* sender) { PageMainChange(sender); };

  ButOK = Make<TButton>(this, this, "ButOK", 476, 404, 75, 25);
  ButOK->SetCaption("Opslaan");
  ButOK->SetDefault(true);
  ButOK->ModalResult = mrOk;
  ButOK->OnClick = [this](TObject* sender) { ButOKClick(sender); };
  ButCancel = Make<TButton>(this, this, "ButCancel", 557, 404, 75, 25);
  ButCancel->SetCaption("Annuleer");
  ButCancel->Cancel = true;
  ButCancel->ModalResult = mrCancel;
  butBewaarProfiel = Make<TButton>(this, this, "butBewaarProfiel", 8, 404, 100, 25);
  butBewaarProfiel->SetCaption("Opslaan als...");
  butBewaarProfiel->OnClick = [this](TObject* sender) { butBewaarProfielClick(sender); };
}

// Each node carries its page index in its image index.
void TVoorkeuren::BuildTree() {
  TTreeNode* nodes[kPageCount] = {};
  for (int top : kTopOrder) {
    nodes[top] = TreeViewMenu->Items().Add(nullptr, kPages[top].Node);
    nodes[top]->ImageIndex = top;
    for (int child = 0; child < kPageCount; ++child) {
      if (kPages[child].Parent != top || !kPages[child].Node) continue;
      nodes[child] = TreeViewMenu->Items().AddChild(nodes[top], kPages[child].Node);
      nodes[child]->ImageIndex = child;
    }
  }
}

TEdit* TVoorkeuren::MakeNumericField(TWinControl* parent, const char* name, int left, int top, int width) {
  auto* edit = Make<TEdit>(this, parent, name, left, top, width, 21);
  edit->SetMaxLength(kFieldLength);
  edit->OnEnter = [this](TObject* sender) { edtAlleenNumeriekeWaardeEnter(sender); };
  edit->OnChange = [this](TObject* sender) { edtAlleenNumeriekeWaardeChange(sender); };
  edit->OnExit = [this](TObject* sender) { edtAlleenNumeriekeWaardeExit(sender); };
  return edit;
}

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

void TVoorkeuren::BuildMainWindowPage() {
  TTabSheet* page = Pages[kPageMainWindow];
  for (int i = 0; i < kMainWindowBoxCount; ++i) {
    auto* box = Make<TCheckBox>(this, page, kMainWindowRows[i].Name, 12, 12 + i * 24, 420, 17);
    box->SetCaption(kMainWindowRows[i].Caption);
    box->OnClick = [this](TObject* sender) { ChkHintClick(sender); };
    MainWindowBoxes[static_cast<size_t>(i)] = box;
  }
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

// ---- Showing, the page tree and the keys ---------------------------------------------------------

void TVoorkeuren::FormShow(TObject*) {
  TranslateComponent(this);
  SetCaption(Tr(u"Instellingen") + u" [" + nsProgrammaSettings::GetIniFileTitle() + u"]");
  for (TTabSheet* sheet : Pages) sheet->SetTabVisible(false);
  TreeViewMenu->FullExpand();
  const int tab = nsOrvelinSettings::PreferencesMain.Tab;
  if (tab >= 0 && tab < kPageCount && Pages[static_cast<size_t>(tab)]->PageControl())
    PageMain->SetActivePageIndex(tab);
  else
    PageMain->SetActivePage(nullptr);
  const TNotifyEvent handler = PageMain->OnChange;
  PageMain->OnChange = nullptr;
  SelectNodeOfActivePage();
  PageMain->OnChange = handler;
  FocusControl(TreeViewMenu);
}

void TVoorkeuren::FormClose(TObject*, TCloseAction&) { UntranslateComponent(this); }

void TVoorkeuren::FormKeyDown(TObject*, uint16_t& key, TShiftState) {
  if (FreeWindowKeys::HandleKey(*this, key)) key = 0;
}

void TVoorkeuren::TreeViewMenuChange(TObject*, TTreeNode* node) {
  if (!node) return;
  const TNotifyEvent handler = PageMain->OnChange;
  PageMain->OnChange = nullptr;
  nsOrvelinSettings::PreferencesMain.Tab = node->ImageIndex;
  PageMain->SetActivePage(Pages[static_cast<size_t>(node->ImageIndex)]);
  TreeViewMenu->HelpContext = PageHelpContext(node->ImageIndex);
  PageMain->OnChange = handler;
}

void TVoorkeuren::PageMainChange(TObject*) { SelectNodeOfActivePage(); }

void TVoorkeuren::SelectNodeOfActivePage() {
  const TTabSheet* active = PageMain->ActivePage();
  if (!active) return;
  const int index = active->PageIndex();
  for (TTreeNode* node = TreeViewMenu->Items().GetFirstNode(); node; node = node->GetNext()) {
    if (node->ImageIndex != index) continue;
    TreeViewMenu->SetSelected(node);
    return;
  }
}

// ---- Numeric fields ------------------------------------------------------------------------------

void TVoorkeuren::edtAlleenNumeriekeWaardeEnter(TObject* sender) {
  if (auto* edit = dynamic_cast<TEdit*>(sender)) VorigeWaarde = edit->Text();
}

void TVoorkeuren::edtAlleenNumeriekeWaardeChange(TObject* sender) {
  auto* edit = dynamic_cast<TEdit*>(sender);
  if (ControlsBijwerken || !edit || OnlyDigits(edit->Text())) return;
  ShowError(Tr(u"Dit veld mag alleen cijfers bevatten."));
  edit->SetText(VorigeWaarde);
}

void TVoorkeuren::edtAlleenNumeriekeWaardeExit(TObject* sender) {
  auto* edit = dynamic_cast<TEdit*>(sender);
  if (!edit || !edit->Text().IsEmpty()) return;
  ShowError(Tr(u"Dit veld mag niet leeg zijn."));
  edit->SetText(VorigeWaarde);
  FocusControl(edit);
}

// ---- Loading -------------------------------------------------------------------------------------

bool TVoorkeuren::LoadControls() {
  ControlsBijwerkenScope quiet;
  if (!nsOrvelin::TestBuild) {
    for (TTreeNode* node = TreeViewMenu->Items().GetFirstNode(); node; node = node->GetNext()) {
      if (node->ImageIndex != kPageTest) continue;
      node->Delete();
      break;
    }
    Pages[kPageTest]->SetTabVisible(false);
    Pages[kPageTest]->SetPageControl(nullptr);
  }
  LoadPrivacy();
  LoadBackup();
  LoadUser();
  LoadMainWindow();
  LoadOnline();
  return true;
}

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

void TVoorkeuren::LoadMainWindow() {
  for (int i = 0; i < kMainWindowBoxCount; ++i)
    MainWindowBoxes[static_cast<size_t>(i)]->SetChecked(nsOrvelinSettings::PreferencesScreenMain.*kMainWindowRows[i].Key);
}

void TVoorkeuren::LoadOnline() {
  const auto& online = nsOrvelinSettings::PreferencesOnlineServices;
  ChkTabOnlineInformatie->SetChecked(online.UseOnlineServices);
  ChkMovar->SetChecked(online.UseMyHeritage);
  chkPrivacyOnline->SetChecked(online.PrivacyFilter);
  UpdateOnlineEnabling();
}

// ---- Storing -------------------------------------------------------------------------------------

bool TVoorkeuren::StoreControls() {
  auto privacy = nsOrvelinSettings::PreferencesPrivacy;
  auto backup = nsOrvelinSettings::PreferencesBackup;
  auto user = nsOrvelinSettings::PreferencesUser;
  auto screenMain = nsOrvelinSettings::PreferencesScreenMain;
  auto online = nsOrvelinSettings::PreferencesOnlineServices;

  const struct {
    TEdit* Field;
    int* Value;
    const char16_t* Name;
  } numbers[] = {
      {edtPrivacyGeboorte, &privacy.YearsAfterBirth, u"jaar na geboorte"},
      {edtPrivacyRelatie, &privacy.YearsAfterRelation, u"jaar na relatie"},
      {edtPrivacyOverlijden, &privacy.YearsAfterDeath, u"jaar na overlijden"},
      {EdtCopyMax, &backup.BackupMaximum, u"Maximum aantal"},
  };
  for (const auto& number : numbers) {
    if (!StrictNumber(number.Field->Text(), *number.Value)) {
      ShowFieldError(number.Field, Tr(u"Dit veld bevat geen geldig getal:") + u" " + Tr(number.Name));
      return false;
    }
  }
  if (backup.BackupMaximum == 0) backup.BackupMaximum = 1;
  privacy.Active = chkPrivacy->Checked();
  privacy.PublishNothing = chkPrivacyNiets->Checked();
  privacy.PublishName = chkPrivacyNaam->Checked();
  privacy.PublishText = chkPrivacyAanduiding->Checked();
  privacy.TextToPublish = edtAanduiding->Text();
  backup.Reindex = ChkBestandscontrole->Checked();
  backup.BackupOnExit = ChkCopyAfsluiten->Checked();
  backup.Files = ChkInclusiefMateriaal->Checked();
  backup.BackupFolder = WithDelimiter(EdtMapVeiligheidskopie->Text());
  for (int i = 0; i < kUserFieldCount; ++i) user.*kUserRows[i].Key = UserFields[static_cast<size_t>(i)]->Text();
  for (int i = 0; i < kMainWindowBoxCount; ++i)
    screenMain.*kMainWindowRows[i].Key = MainWindowBoxes[static_cast<size_t>(i)]->Checked();
  online.UseOnlineServices = ChkTabOnlineInformatie->Checked();
  online.UseMyHeritage = ChkMovar->Checked();
  online.PrivacyFilter = chkPrivacyOnline->Checked();

  if (!backup.BackupFolder.IsEmpty() && !FileSystem::ForceFolders(backup.BackupFolder)) {
    ShowFieldError(EdtMapVeiligheidskopie, Tr(u"Kan de volgende map niet maken: ") + backup.BackupFolder);
    return false;
  }
  nsOrvelinSettings::PreferencesPrivacy = privacy;
  nsOrvelinSettings::PreferencesBackup = backup;
  nsOrvelinSettings::PreferencesUser = user;
  nsOrvelinSettings::PreferencesScreenMain = screenMain;
  nsOrvelinSettings::PreferencesOnlineServices = online;
  return true;
}

void TVoorkeuren::ShowFieldError(TEdit* field, const UnicodeString& message) {
  for (TWinControl* parent = field->Parent(); parent; parent = parent->Parent()) {
    auto* sheet = dynamic_cast<TTabSheet*>(parent);
    if (!sheet) continue;
    PageMain->SetActivePage(sheet);
    SelectNodeOfActivePage();
    break;
  }
  ShowError(message);
  FocusControl(field);
}

void TVoorkeuren::ButOKClick(TObject*) {
  if (!StoreControls()) SetModalResult(mrNone);
}

// ---- Page handlers -------------------------------------------------------------------------------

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

void TVoorkeuren::ButMapVeiligheidskopieClick(TObject*) {
  UnicodeString folder = EdtMapVeiligheidskopie->Text();
  if (SelectFolder(this, folder)) EdtMapVeiligheidskopie->SetText(folder);
}

void TVoorkeuren::ChkHintClick(TObject* sender) {
  const auto* clicked = dynamic_cast<const TCheckBox*>(sender);
  if (ControlsBijwerken || !clicked || !KeyState::IsKeyDown(VK_SHIFT)) return;
  ControlsBijwerkenScope quiet;
  const bool state = clicked->Checked();
  // The group in its order; the online boxes are set quietly, so their enabling rule does not run.
  TCheckBox* const group[] = {MainWindowBoxes[0], MainWindowBoxes[8], MainWindowBoxes[1], MainWindowBoxes[2],
                              MainWindowBoxes[3], MainWindowBoxes[6], MainWindowBoxes[7], MainWindowBoxes[4],
                              MainWindowBoxes[5], ChkTabOnlineInformatie, ChkStamboomNederland, ChkMovar};
  for (TCheckBox* box : group) box->SetChecked(state);
}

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
  ChkStamboomNederland->SetEnabled(ChkTabOnlineInformatie->Checked());
  ChkMovar->SetEnabled(ChkTabOnlineInformatie->Checked());
}

// ---- The calling protocol ------------------------------------------------------------------------

bool ExecuteVoorkeuren(TComponent* owner, int page) {
  const int fontSize = nsOrvelinSettings::PreferencesMain.FontSize;
  const int browser = nsOrvelinSettings::PreferencesReport.IECompatibilityMode;
  TOwnedPtr<TVoorkeuren> dialog(CreateForm<TVoorkeuren>(owner));
  if (page >= 0) nsOrvelinSettings::PreferencesMain.Tab = page;
  dialog->LoadControls();
  if (dialog->ShowModal() != mrOk) return false;
  dialog.reset();
  nsProgrammaSettings::SaveSettings();
  if (TVoorkeuren::ApplySettings)
    TVoorkeuren::ApplySettings(fontSize, browser != nsOrvelinSettings::PreferencesReport.IECompatibilityMode);
  return true;
}
