// Witnesses of the birth, the current relation and the death: linking them through the relation
// dialog, unlinking them, their certainty and role, their pop-up menus, and the way from a witness
// to the witnessed event and back.
#include "app/mainwindow/PersoonWitnesses.h"

#include "checks/ControleRegels.h"
#include "checks/ControleVerwanten.h"
#include "core/MessageBoxes.h"
#include "core/Translate.h"
#include "kinship/dialogs/sFrmKoppelen.h"
#include "model/PersonComplete.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/Forms.h"
#include "platform/widgets/AdvStringGrid.h"
#include "platform/widgets/ComCtrls.h"
#include "platform/widgets/Menus.h"
#include "tree/Stamboom.h"
#include "tree/StamboomPersonen.h"
#include "tree/StamboomRelaties.h"
#include "app/mainwindow/PersoonLinkCommands.h"
#include "app/mainwindow/PersoonRelativeGrids.h"

namespace {

constexpr int kBirthPage = 1;
constexpr int kRelationPage = 2;
constexpr int kDeathPage = 3;
constexpr int kFactsPage = 4;

const char* const kBirthCertainty[] = {"Primairebron7", "Secundairebron7", "Twijfelachtig7", "Onbetrouwbaar7"};
const char* const kRelationCertainty[] = {"Primairebron5", "Secundairebron5", "Twijfelachtig5", "Onbetrouwbaar5"};

// The first entry of `list` whose related person is `person`; -1 when none is.
int FindWitness(const PERSOON_RELATIE& list, uint32_t person) {
  for (uint32_t i = 0; i < list.Count(); ++i)
    if (list[i].Relatie.Verwant == person) return static_cast<int>(i);
  return -1;
}

constexpr const char* kDeathWitnessItems[] = {"OvlGVerwijderen", "Primairebron8",  "Secundairebron8", "Twijfelachtig8",
                                              "Onbetrouwbaar8",  "OvlGAangifte",   "OvlGBegrafenis"};
constexpr const char* kDeathWitnessCertainty[] = {"Primairebron8", "Secundairebron8", "Twijfelachtig8",
                                                  "Onbetrouwbaar8"};

bool ConfirmedWitness(Stamboom& tree, uint32_t witness, uint32_t event) {
  const PERSOON_REC record = tree.Personen().GetPersoonRec(witness);
  if (!controle::GetuigeNaGebeurtenis(controle::GeboorteOfDoop(record), event)) return true;
  return AskQuestion(Tr(u"De getuige is geboren na de gebeurtenis. Toch koppelen?"), false) == mrYes;
}


// The date of the event a witness of kind `mode` saw: the person's birth or death, or the start of
// the relation record.
uint32_t WitnessedDate(const PersonComplete& person, uint32_t relation, int16_t mode) {
  if (mode == RelatieType::GetuigeGeboorte) return controle::GeboorteOfDoop(person.Persoon);
  if (mode == RelatieType::GetuigeOverlijden) return controle::OverlijdenOfBegrafenis(person.Persoon);
  for (const Relatie& r : person.Relaties)
    if (r.Huwelijk.RelationId == relation) return r.Huwelijk.StartDate != 0 ? r.Huwelijk.StartDate : r.Huwelijk.ChurchDate;
  return 0;
}


// The roles chosen last, for the rest of the run.
int32_t g_birthWitnessRole = 0;
int32_t g_marriageWitnessRole = 0;
int32_t g_deathWitnessRole = 0;

}  // namespace

void PersoonWitnesses::ConnectEvents() {
  for (auto [name, open] : {std::pair{"GrdGetuigen", &PersoonWitnesses::GrdGetuigenDblClick},
                            std::pair{"GrdHuwGetuigen", &PersoonWitnesses::GrdHuwGetuigenDblClick},
                            std::pair{"GrdOvlGetuigen", &PersoonWitnesses::GrdOvlGetuigenDblClick},
                            std::pair{"GrdWasGetuige", &PersoonWitnesses::GrdWasGetuigeDblClick}})
    if (auto* grid = Comp<TAdvStringGrid>(name)) grid->OnDblClick = [this, open](TObject* s) { (this->*open)(s); };
  if (auto* menu = Comp<TPopupMenu>("PupGebGetuigen")) menu->OnPopup = [this](TObject* s) { PupGebGetuigenPopup(s); };
  if (auto* menu = Comp<TPopupMenu>("PupHuwGetuigen")) menu->OnPopup = [this](TObject* s) { PupHuwGetuigenPopup(s); };
  if (auto* menu = Comp<TPopupMenu>("PupOvlGetuigen")) menu->OnPopup = [this](TObject* s) { PupOvlGetuigenPopup(s); };
}

const PERSOON_RELATIE* PersoonWitnesses::WitnessList(const char* grid) const {
  if (!persoon) return nullptr;
  const std::string_view name(grid);
  if (name == "GrdGetuigen") return &persoon->GetuigenGeboorte;
  if (name == "GrdHuwGetuigen") return &persoon->GetRelatieGetuigen();
  if (name == "GrdOvlGetuigen") return &persoon->GetuigenOverlijden;
  if (name == "GrdWasGetuige") return &persoon->GetuigeBij;
  return nullptr;
}

const PEREL* PersoonWitnesses::SelectedWitness(const char* grid) const {
  const PERSOON_RELATIE* list = WitnessList(grid);
  const int row = w_.RelativeGrids().GridRow(grid);
  if (!list || row < 0 || static_cast<uint32_t>(row) >= list->Count()) return nullptr;
  return &(*list)[static_cast<uint32_t>(row)];
}

void PersoonWitnesses::UnlinkWitness(const char* grid) {
  if (!stamboom || !persoon) return;
  const PEREL* witness = SelectedWitness(grid);
  if (!witness) return;
  const UnicodeString question = Tr(u"Koppeling opheffen met getuige") + u" " +
                                 stamboom->Personen().GetPersoonNaam(witness->Persoon, false) + u" ?";
  if (AskQuestion(question, false) != mrYes) return;
  const RELATIE_IDX link = witness->Relatie;
  stamboom->Relaties().DeleteRelatie(&link, false);
  w_.CommitAndRefresh(false, false, 1);
}

void PersoonWitnesses::GetuigeGVerwijderenClick(TObject*) { UnlinkWitness("GrdGetuigen"); }
void PersoonWitnesses::GetuigeHVerwijderenClick(TObject*) { UnlinkWitness("GrdHuwGetuigen"); }
void PersoonWitnesses::GetuigeOvlVerwijderenClick(TObject*) { UnlinkWitness("GrdOvlGetuigen"); }

void PersoonWitnesses::SetItems(std::initializer_list<const char*> names, bool enabled) {
  for (const char* name : names) {
    if (auto* item = Comp<TMenuItem>(name)) {
      item->SetEnabled(enabled);
      item->SetChecked(false);
    }
  }
}

void PersoonWitnesses::CheckItem(const char* name) {
  if (auto* item = Comp<TMenuItem>(name)) item->SetChecked(true);
}

void PersoonWitnesses::PupGebGetuigenPopup(TObject*) {
  const PEREL* witness = SelectedWitness("GrdGetuigen");
  SetItems({"GetuigeGVerwijderen", "GetuigeGAangifte", "GetuigeGDoop", kBirthCertainty[0], kBirthCertainty[1],
            kBirthCertainty[2], kBirthCertainty[3]},
           witness != nullptr);
  if (auto* add = Comp<TMenuItem>("GetuigeGNieuw")) add->SetEnabled(true);
  if (!witness) return;
  CheckItem(witness->Relatie.Soort != 0 ? "GetuigeGDoop" : "GetuigeGAangifte");
  if (witness->Relatie.Betrouwbaarheid < 4) CheckItem(kBirthCertainty[witness->Relatie.Betrouwbaarheid]);
}

void PersoonWitnesses::PupHuwGetuigenPopup(TObject*) {
  const PEREL* witness = SelectedWitness("GrdHuwGetuigen");
  SetItems({"GetuigeHVerwijderen", kRelationCertainty[0], kRelationCertainty[1], kRelationCertainty[2],
            kRelationCertainty[3]},
           witness != nullptr);
  const bool roles = witness && witness->Relatie.Type == RelatieType::GetuigeHuwelijk;
  SetItems({"GetuigeHBurgerlijk", "GetuigeHKerkelijk", "GetuigeHOndertrouw"}, roles);
  if (!witness) return;
  if (roles) {
    const int32_t role = witness->Relatie.Soort;
    CheckItem(role == 0 ? "GetuigeHBurgerlijk" : role == 1 ? "GetuigeHKerkelijk" : "GetuigeHOndertrouw");
  }
  if (witness->Relatie.Betrouwbaarheid < 4) CheckItem(kRelationCertainty[witness->Relatie.Betrouwbaarheid]);
}

void PersoonWitnesses::GotoWitness(const char* grid) {
  const PEREL* witness = SelectedWitness(grid);
  if (!witness || !persoon) return;
  const uint32_t former = persoon->PersoonNr;
  w_.GotoPersoon(witness->Relatie.Verwant, true);
  if (!persoon || !w_.PageMain) return;
  w_.PageMain->SetActivePageIndex(kFactsPage);
  w_.RelativeGrids().SelectGridRow("GrdWasGetuige", FindWitness(persoon->GetuigeBij, former));
}

void PersoonWitnesses::GrdGetuigenDblClick(TObject*) { GotoWitness("GrdGetuigen"); }
void PersoonWitnesses::GrdHuwGetuigenDblClick(TObject*) { GotoWitness("GrdHuwGetuigen"); }
void PersoonWitnesses::GrdOvlGetuigenDblClick(TObject*) { GotoWitness("GrdOvlGetuigen"); }

void PersoonWitnesses::GrdWasGetuigeDblClick(TObject*) {
  const PEREL* entry = SelectedWitness("GrdWasGetuige");
  if (!entry || !persoon) return;
  const int16_t kind = entry->Relatie.Type;
  const uint32_t relation = entry->Relatie.HuwelijkId;
  const uint32_t former = persoon->PersoonNr;
  w_.GotoPersoon(entry->Relatie.Verwant, true);
  if (!persoon || !w_.PageMain) return;
  for (uint32_t i = 0; i < persoon->Partners.Count(); ++i) {
    if (persoon->Partners[i].Relatie.HuwelijkId != relation) continue;
    w_.RelativeGrids().SelectGridRow("GrdPartner", static_cast<int>(i));
    if (auto* partners = Comp<TAdvStringGrid>("GrdPartner")) partners->Repaint();
    break;
  }
  switch (kind) {
    case RelatieType::AlsGetuigeHuwelijk:
      w_.PageMain->SetActivePageIndex(kRelationPage);
      w_.RelativeGrids().SelectGridRow("GrdHuwGetuigen", FindWitness(persoon->GetRelatieGetuigen(), former));
      break;
    case RelatieType::AlsGetuigeGeboorte:
    case RelatieType::AlsGetuigeDoop:
      w_.PageMain->SetActivePageIndex(kBirthPage);
      w_.RelativeGrids().SelectGridRow("GrdGetuigen", FindWitness(persoon->GetuigenGeboorte, former));
      break;
    case RelatieType::AlsGetuigeOverlijden:
    case RelatieType::AlsGetuigeBegrafenis:
      w_.PageMain->SetActivePageIndex(kDeathPage);
      w_.RelativeGrids().SelectGridRow("GrdOvlGetuigen", FindWitness(persoon->GetuigenOverlijden, former));
      break;
    default:
      break;
  }
}

void PersoonWitnesses::SetWitnessMark(TObject* sender, PERSOON_RELATIE& witnesses, int row) {
  auto* item = dynamic_cast<TMenuItem*>(sender);
  if (!item || !stamboom || row < 0 || static_cast<uint32_t>(row) >= witnesses.Count()) return;
  PEREL& witness = witnesses[static_cast<uint32_t>(row)];
  if (item->Tag >= 0 && item->Tag <= 3) {
    witness.Relatie.Betrouwbaarheid = static_cast<uint32_t>(item->Tag);
    stamboom->Relaties().SetRelatieKoppelingVlaggen(&witness.Relatie);
  } else if (item->Tag >= 4) {
    stamboom->Relaties().SetRelatieKoppelingSoort(&witness.Relatie, item->Tag - 4);
  }
  w_.CommitAndRefresh(false, false, 1);
}

void PersoonWitnesses::Primairebron5Click(TObject* sender) {
  if (!persoon) return;
  PERSOON_RELATIE witnesses = persoon->GetRelatieGetuigen();
  SetWitnessMark(sender, witnesses, w_.RelativeGrids().GetGrdHuwGetuigenRow());
}

void PersoonWitnesses::Primairebron7Click(TObject* sender) {
  if (persoon) SetWitnessMark(sender, persoon->GetuigenGeboorte, w_.RelativeGrids().GetGrdGetuigenRow());
}

void PersoonWitnesses::Primairebron8Click(TObject* sender) {
  if (persoon) SetWitnessMark(sender, persoon->GetuigenOverlijden, w_.RelativeGrids().GetGrdOvlGetuigenRow());
}

void PersoonWitnesses::PupOvlGetuigenPopup(TObject*) {
  const int row = w_.RelativeGrids().GetGrdOvlGetuigenRow();
  const PEREL* witness = nullptr;
  if (persoon && row >= 0 && static_cast<uint32_t>(row) < persoon->GetuigenOverlijden.Count())
    witness = &persoon->GetuigenOverlijden[static_cast<uint32_t>(row)];
  else if (persoon && !persoon->GetuigenOverlijden.IsEmpty())
    witness = &persoon->GetuigenOverlijden[0];
  for (const char* name : kDeathWitnessItems)
    if (auto* item = Comp<TMenuItem>(name)) {
      w_.SetCommandEnabled(item->Name(), witness != nullptr);
      item->SetChecked(false);
    }
  if (!witness) return;
  const char* role = witness->Relatie.Soort != 0 ? "OvlGBegrafenis" : "OvlGAangifte";
  if (auto* item = Comp<TMenuItem>(role)) item->SetChecked(true);
  if (witness->Relatie.Betrouwbaarheid <= 3)
    if (auto* item = Comp<TMenuItem>(kDeathWitnessCertainty[witness->Relatie.Betrouwbaarheid])) item->SetChecked(true);
}

void PersoonWitnesses::AddGetuige(uint32_t relation, uint32_t first, int32_t& role, int16_t mode, int helpContext) {
  if (!stamboom || !persoon) return;
  w_.CommitVeld(w_.ActiveControl());
  Application->OnIdle = nullptr;
  int result = mrCancel;
  do {
    NieuwPersoon request;
    request.Modus = mode;
    request.Soort = role;
    request.Persoon.Sex = 2;
    stamboom->PersonenLijst.ResetFilter();
    result = w_.LinkCommands().RunRelationDialog(request, helpContext);
    if (result != mrOk && result != kModalVolgende) break;
    if (!ConfirmedWitness(*stamboom, request.Persoon.Number, WitnessedDate(*persoon, relation, mode))) continue;
    RELATIE_IDX link(first);
    link.Verwant = request.Persoon.Number;
    link.HuwelijkId = relation;
    link.Type = mode;
    link.Soort = request.Soort;
    stamboom->Relaties().AddRelatieKoppeling(&link, false);
    role = request.Soort;
    w_.CommitAndRefresh(false, false, 1);
  } while (result == kModalVolgende);
}

void PersoonWitnesses::GetuigeGNieuwClick(TObject*) {
  if (persoon) AddGetuige(0, persoon->PersoonNr, g_birthWitnessRole, RelatieType::GetuigeGeboorte, 12211000);
}

void PersoonWitnesses::GetuigeOvlNieuwClick(TObject*) {
  if (persoon) AddGetuige(0, persoon->PersoonNr, g_deathWitnessRole, RelatieType::GetuigeOverlijden, 12411000);
}

void PersoonWitnesses::GetuigeHNieuwClick(TObject*) {
  if (!persoon || persoon->CurrentRelatieIndex < 0 ||
      static_cast<size_t>(persoon->CurrentRelatieIndex) >= persoon->Relaties.size())
    return;
  const HUWELIJK& record = persoon->Relaties[static_cast<size_t>(persoon->CurrentRelatieIndex)].Huwelijk;
  if (record.RelationType == HuwelijkType::Huwelijk) {
    AddGetuige(record.RelationId, record.Partner1, g_marriageWitnessRole, RelatieType::GetuigeHuwelijk, 12311000);
    return;
  }
  int32_t fresh = 0;
  AddGetuige(record.RelationId, record.Partner1, fresh, RelatieType::GetuigeRegistratie, 12311000);
}
