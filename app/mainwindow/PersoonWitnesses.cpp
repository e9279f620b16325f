// Witnesses of the birth, the current relation and the death: linking them through the relation
// dialog, unlinking them, their certainty and role, their pop-up menus, and the way from a witness
// to the witnessed event and back.
#include "app/mainwindow/PersoonWitnesses.h"

#include "app/mainwindow/PersoonWitnessesHost.h"
#include "checks/CheckRelatives.h"
#include "checks/CheckRules.h"
#include "core/MessageBoxes.h"
#include "core/Translate.h"
#include "kinship/dialogs/sFrmKoppelen.h"
#include "model/PersonComplete.h"
#include "platform/widgets/AdvStringGrid.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/Forms.h"
#include "platform/widgets/Menus.h"
#include "tree/Stamboom.h"
#include "tree/StamboomPersonen.h"
#include "tree/StamboomRelaties.h"

namespace {

constexpr int kBirthPage = 1;
constexpr int kRelationPage = 2;
constexpr int kDeathPage = 3;
constexpr int kFactsPage = 4;


// The first entry of `list` whose related person is `person`; -1 when none is.
int FindWitness(const PERSOON_RELATIE& list, uint32_t person) {
  for (uint32_t i = 0; i < list.Count(); ++i)
    if (list[i].Relatie.Verwant == person) return static_cast<int>(i);
  return -1;
}

void SelectDataRow(TAdvStringGrid* grid, int row) {
  if (!grid || row < 0 || row >= grid->RowCount()) return;
  grid->SetRow(row + grid->FixedRows());
}

bool ConfirmedWitness(Stamboom& tree, uint32_t witness, uint32_t event) {
  const PERSOON_REC record = tree.Personen().GetPersoonRec(witness);
  if (!checks::WitnessBornAfterEvent(checks::BirthOrBaptism(record), event)) return true;
  return AskQuestion(Tr(u"De getuige is geboren na de gebeurtenis. Toch koppelen?"), false) == mrYes;
}

// The date of the event a witness of kind `mode` saw: the person's birth or death, or the start of
// the relation record.
uint32_t WitnessedDate(const PersonComplete& person, uint32_t relation, int16_t mode) {
  if (mode == RelatieType::GetuigeGeboorte) return checks::BirthOrBaptism(person.Persoon);
  if (mode == RelatieType::GetuigeOverlijden) return checks::DeathOrBurial(person.Persoon);
  for (const Relatie& r : person.Relaties)
    if (r.Huwelijk.RelationId == relation) return r.Huwelijk.StartDate != 0 ? r.Huwelijk.StartDate : r.Huwelijk.ChurchDate;
  return 0;
}

// The roles chosen last, for the rest of the run.
int32_t g_birthWitnessRole = 0;
int32_t g_marriageWitnessRole = 0;
int32_t g_deathWitnessRole = 0;

}  // namespace

PersoonWitnesses::PersoonWitnesses(PersoonWitnessesHost& host, PersoonRelativeGridsService& relativeGrids,
                                   PersoonLinkCommandsService& linkCommands, PointerView<Stamboom> tree,
                                   PointerView<PersonComplete> person)
    : host_(host), relativeGrids_(relativeGrids), linkCommands_(linkCommands), tree_(tree), persoon(person) {}

void PersoonWitnesses::Attach(const WitnessControls& controls) {
  controls_ = controls;
  for (auto [grid, open] : {std::pair{controls_.birth, &PersoonWitnesses::GrdGetuigenDblClick},
                            std::pair{controls_.relation, &PersoonWitnesses::GrdHuwGetuigenDblClick},
                            std::pair{controls_.death, &PersoonWitnesses::GrdOvlGetuigenDblClick},
                            std::pair{controls_.witnessed, &PersoonWitnesses::GrdWasGetuigeDblClick}})
    if (grid) grid->OnDblClick = [this, open](TObject* s) { (this->*open)(s); };
  if (auto* menu = controls_.birthMenu) menu->OnPopup = [this](TObject* s) { PupGebGetuigenPopup(s); };
  if (auto* menu = controls_.relationMenu) menu->OnPopup = [this](TObject* s) { PupHuwGetuigenPopup(s); };
  if (auto* menu = controls_.deathMenu) menu->OnPopup = [this](TObject* s) { PupOvlGetuigenPopup(s); };
}

const PERSOON_RELATIE* PersoonWitnesses::WitnessList(const TAdvStringGrid* grid) const {
  if (!persoon || !grid) return nullptr;
  if (grid == controls_.birth) return &persoon->GetuigenGeboorte;
  if (grid == controls_.relation) return &persoon->GetRelatieGetuigen();
  if (grid == controls_.death) return &persoon->GetuigenOverlijden;
  if (grid == controls_.witnessed) return &persoon->GetuigeBij;
  return nullptr;
}

const PEREL* PersoonWitnesses::SelectedWitness(const TAdvStringGrid* grid) const {
  const PERSOON_RELATIE* list = WitnessList(grid);
  const int row = DataRow(grid);
  if (!list || row < 0 || static_cast<uint32_t>(row) >= list->Count()) return nullptr;
  return &(*list)[static_cast<uint32_t>(row)];
}

void PersoonWitnesses::UnlinkWitness(const TAdvStringGrid* grid) {
  if (!tree_ || !persoon) return;
  const PEREL* witness = SelectedWitness(grid);
  if (!witness) return;
  const UnicodeString question = Tr(u"Koppeling opheffen met getuige") + u" " +
                                 tree_->Personen().GetPersoonNaam(witness->Persoon, false) + u" ?";
  if (AskQuestion(question, false) != mrYes) return;
  const RELATIE_IDX link = witness->Relatie;
  tree_->Relaties().DeleteRelatie(&link, false);
  host_.CommitAndRefresh(false, false, 1);
}

void PersoonWitnesses::GetuigeGVerwijderenClick(TObject*) { UnlinkWitness(controls_.birth); }
void PersoonWitnesses::GetuigeHVerwijderenClick(TObject*) { UnlinkWitness(controls_.relation); }
void PersoonWitnesses::GetuigeOvlVerwijderenClick(TObject*) { UnlinkWitness(controls_.death); }

void PersoonWitnesses::SetItems(std::initializer_list<TMenuItem*> items, bool enabled) {
  for (TMenuItem* item : items) {
    if (!item) continue;
    item->SetEnabled(enabled);
    item->SetChecked(false);
  }
}

void PersoonWitnesses::CheckItem(TMenuItem* item) {
  if (item) item->SetChecked(true);
}

void PersoonWitnesses::PupGebGetuigenPopup(TObject*) {
  const PEREL* witness = SelectedWitness(controls_.birth);
  const auto& certainty = controls_.birthCertainty;
  SetItems({controls_.birthUnlink, controls_.birthRegistration, controls_.birthBaptism, certainty[0], certainty[1],
            certainty[2], certainty[3]},
           witness != nullptr);
  if (controls_.birthAdd) controls_.birthAdd->SetEnabled(true);
  if (!witness) return;
  CheckItem(witness->Relatie.Soort != 0 ? controls_.birthBaptism : controls_.birthRegistration);
  if (witness->Relatie.Betrouwbaarheid < 4) CheckItem(certainty[witness->Relatie.Betrouwbaarheid]);
}

void PersoonWitnesses::PupHuwGetuigenPopup(TObject*) {
  const PEREL* witness = SelectedWitness(controls_.relation);
  const auto& certainty = controls_.relationCertainty;
  SetItems({controls_.relationUnlink, certainty[0], certainty[1], certainty[2], certainty[3]}, witness != nullptr);
  const bool roles = witness && witness->Relatie.Type == RelatieType::GetuigeHuwelijk;
  SetItems({controls_.relationCivil, controls_.relationChurch, controls_.relationBanns}, roles);
  if (!witness) return;
  if (roles) {
    const int32_t role = witness->Relatie.Soort;
    CheckItem(role == 0 ? controls_.relationCivil : role == 1 ? controls_.relationChurch : controls_.relationBanns);
  }
  if (witness->Relatie.Betrouwbaarheid < 4) CheckItem(certainty[witness->Relatie.Betrouwbaarheid]);
}

void PersoonWitnesses::PupOvlGetuigenPopup(TObject*) {
  const int row = DataRow(controls_.death);
  const PEREL* witness = nullptr;
  if (persoon && row >= 0 && static_cast<uint32_t>(row) < persoon->GetuigenOverlijden.Count())
    witness = &persoon->GetuigenOverlijden[static_cast<uint32_t>(row)];
  else if (persoon && !persoon->GetuigenOverlijden.IsEmpty())
    witness = &persoon->GetuigenOverlijden[0];
  const auto& certainty = controls_.deathCertainty;
  for (TMenuItem* item : {controls_.deathUnlink, certainty[0], certainty[1], certainty[2], certainty[3],
                          controls_.deathRegistration, controls_.deathBurial})
    if (item) {
      host_.SetCommandEnabled(item->Name(), witness != nullptr);
      item->SetChecked(false);
    }
  if (!witness) return;
  CheckItem(witness->Relatie.Soort != 0 ? controls_.deathBurial : controls_.deathRegistration);
  if (witness->Relatie.Betrouwbaarheid <= 3) CheckItem(certainty[witness->Relatie.Betrouwbaarheid]);
}

void PersoonWitnesses::GotoWitness(const TAdvStringGrid* grid) {
  const PEREL* witness = SelectedWitness(grid);
  if (!witness || !persoon) return;
  const uint32_t former = persoon->PersoonNr;
  host_.GotoPersoon(witness->Relatie.Verwant, true);
  if (!persoon || !host_.ShowPersonPage(kFactsPage)) return;
  SelectDataRow(controls_.witnessed, FindWitness(persoon->GetuigeBij, former));
}

void PersoonWitnesses::GrdGetuigenDblClick(TObject*) { GotoWitness(controls_.birth); }
void PersoonWitnesses::GrdHuwGetuigenDblClick(TObject*) { GotoWitness(controls_.relation); }
void PersoonWitnesses::GrdOvlGetuigenDblClick(TObject*) { GotoWitness(controls_.death); }

void PersoonWitnesses::GrdWasGetuigeDblClick(TObject*) {
  const PEREL* entry = SelectedWitness(controls_.witnessed);
  if (!entry || !persoon) return;
  const int16_t kind = entry->Relatie.Type;
  const uint32_t relation = entry->Relatie.HuwelijkId;
  const uint32_t former = persoon->PersoonNr;
  host_.GotoPersoon(entry->Relatie.Verwant, true);
  if (!persoon) return;
  for (uint32_t i = 0; i < persoon->Partners.Count(); ++i) {
    if (persoon->Partners[i].Relatie.HuwelijkId != relation) continue;
    relativeGrids_.SelectPartnerRow(static_cast<int>(i));
    break;
  }
  switch (kind) {
    case RelatieType::AlsGetuigeHuwelijk:
      if (host_.ShowPersonPage(kRelationPage))
        SelectDataRow(controls_.relation, FindWitness(persoon->GetRelatieGetuigen(), former));
      break;
    case RelatieType::AlsGetuigeGeboorte:
    case RelatieType::AlsGetuigeDoop:
      if (host_.ShowPersonPage(kBirthPage))
        SelectDataRow(controls_.birth, FindWitness(persoon->GetuigenGeboorte, former));
      break;
    case RelatieType::AlsGetuigeOverlijden:
    case RelatieType::AlsGetuigeBegrafenis:
      if (host_.ShowPersonPage(kDeathPage))
        SelectDataRow(controls_.death, FindWitness(persoon->GetuigenOverlijden, former));
      break;
    default:
      break;
  }
}

void PersoonWitnesses::SetWitnessMark(TObject* sender, PERSOON_RELATIE& witnesses, const TAdvStringGrid* grid) {
  auto* item = dynamic_cast<TMenuItem*>(sender);
  const int row = DataRow(grid);
  if (!item || !tree_ || row < 0 || static_cast<uint32_t>(row) >= witnesses.Count()) return;
  PEREL& witness = witnesses[static_cast<uint32_t>(row)];
  if (item->Tag >= 0 && item->Tag <= 3) {
    witness.Relatie.Betrouwbaarheid = static_cast<uint32_t>(item->Tag);
    tree_->Relaties().SetRelatieKoppelingVlaggen(&witness.Relatie);
  } else if (item->Tag >= 4) {
    tree_->Relaties().SetRelatieKoppelingSoort(&witness.Relatie, item->Tag - 4);
  }
  host_.CommitAndRefresh(false, false, 1);
}

void PersoonWitnesses::Primairebron5Click(TObject* sender) {
  if (!persoon) return;
  PERSOON_RELATIE witnesses = persoon->GetRelatieGetuigen();
  SetWitnessMark(sender, witnesses, controls_.relation);
}

void PersoonWitnesses::Primairebron7Click(TObject* sender) {
  if (persoon) SetWitnessMark(sender, persoon->GetuigenGeboorte, controls_.birth);
}

void PersoonWitnesses::Primairebron8Click(TObject* sender) {
  if (persoon) SetWitnessMark(sender, persoon->GetuigenOverlijden, controls_.death);
}

void PersoonWitnesses::AddGetuige(uint32_t relation, uint32_t first, int32_t& role, int16_t mode, int helpContext) {
  if (!tree_ || !persoon) return;
  host_.CommitEditedField();
  Application->OnIdle = nullptr;
  int result = mrCancel;
  do {
    NieuwPersoon request;
    request.Modus = mode;
    request.Soort = role;
    request.Persoon.Sex = 2;
    tree_->Personen().List().ResetFilter();
    result = linkCommands_.RunRelationDialog(request, helpContext);
    if (result != mrOk && result != kModalVolgende) break;
    if (!ConfirmedWitness(*tree_, request.Persoon.Number, WitnessedDate(*persoon, relation, mode))) continue;
    RELATIE_IDX link(first);
    link.Verwant = request.Persoon.Number;
    link.HuwelijkId = relation;
    link.Type = mode;
    link.Soort = request.Soort;
    tree_->Relaties().AddRelatieKoppeling(&link, false);
    role = request.Soort;
    host_.CommitAndRefresh(false, false, 1);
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
