// Witnesses of the birth, the current relation and the death: unlinking them, their pop-up menus,
// and the way from a witness to the witnessed event and back.
#include "app/mainwindow/PersoonLinkCommands.h"

#include "core/MessageBoxes.h"
#include "core/Translate.h"
#include "model/PersonComplete.h"
#include "platform/widgets/AdvStringGrid.h"
#include "platform/widgets/ComCtrls.h"
#include "platform/widgets/Menus.h"
#include "tree/Stamboom.h"
#include "tree/StamboomPersonen.h"
#include "tree/StamboomRelaties.h"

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

}  // namespace

const PERSOON_RELATIE* PersoonRelatives::WitnessList(const char* grid) const {
  if (!persoon) return nullptr;
  const std::string_view name(grid);
  if (name == "GrdGetuigen") return &persoon->GetuigenGeboorte;
  if (name == "GrdHuwGetuigen") return &persoon->GetRelatieGetuigen();
  if (name == "GrdOvlGetuigen") return &persoon->GetuigenOverlijden;
  if (name == "GrdWasGetuige") return &persoon->GetuigeBij;
  return nullptr;
}

const PEREL* PersoonRelatives::SelectedWitness(const char* grid) const {
  const PERSOON_RELATIE* list = WitnessList(grid);
  const int row = GridRow(grid);
  if (!list || row < 0 || static_cast<uint32_t>(row) >= list->Count()) return nullptr;
  return &(*list)[static_cast<uint32_t>(row)];
}

void PersoonRelatives::SelectGridRow(const char* grid, int row) {
  auto* g = Comp<TAdvStringGrid>(grid);
  if (!g || row < 0 || row >= g->RowCount()) return;
  g->SetRow(row + g->FixedRows());
}

void PersoonRelatives::UnlinkWitness(const char* grid) {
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

void PersoonRelatives::GetuigeGVerwijderenClick(TObject*) { UnlinkWitness("GrdGetuigen"); }
void PersoonRelatives::GetuigeHVerwijderenClick(TObject*) { UnlinkWitness("GrdHuwGetuigen"); }
void PersoonRelatives::GetuigeOvlVerwijderenClick(TObject*) { UnlinkWitness("GrdOvlGetuigen"); }

void PersoonRelatives::SetItems(std::initializer_list<const char*> names, bool enabled) {
  for (const char* name : names) {
    if (auto* item = Comp<TMenuItem>(name)) {
      item->SetEnabled(enabled);
      item->SetChecked(false);
    }
  }
}

void PersoonRelatives::CheckItem(const char* name) {
  if (auto* item = Comp<TMenuItem>(name)) item->SetChecked(true);
}

void PersoonRelatives::PupGebGetuigenPopup(TObject*) {
  const PEREL* witness = SelectedWitness("GrdGetuigen");
  SetItems({"GetuigeGVerwijderen", "GetuigeGAangifte", "GetuigeGDoop", kBirthCertainty[0], kBirthCertainty[1],
            kBirthCertainty[2], kBirthCertainty[3]},
           witness != nullptr);
  if (auto* add = Comp<TMenuItem>("GetuigeGNieuw")) add->SetEnabled(true);
  if (!witness) return;
  CheckItem(witness->Relatie.Soort != 0 ? "GetuigeGDoop" : "GetuigeGAangifte");
  if (witness->Relatie.Betrouwbaarheid < 4) CheckItem(kBirthCertainty[witness->Relatie.Betrouwbaarheid]);
}

void PersoonRelatives::PupHuwGetuigenPopup(TObject*) {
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

void PersoonRelatives::GotoWitness(const char* grid) {
  const PEREL* witness = SelectedWitness(grid);
  if (!witness || !persoon) return;
  const uint32_t former = persoon->PersoonNr;
  w_.GotoPersoon(witness->Relatie.Verwant, true);
  if (!persoon || !w_.PageMain) return;
  w_.PageMain->SetActivePageIndex(kFactsPage);
  SelectGridRow("GrdWasGetuige", FindWitness(persoon->GetuigeBij, former));
}

void PersoonRelatives::GrdGetuigenDblClick(TObject*) { GotoWitness("GrdGetuigen"); }
void PersoonRelatives::GrdHuwGetuigenDblClick(TObject*) { GotoWitness("GrdHuwGetuigen"); }
void PersoonRelatives::GrdOvlGetuigenDblClick(TObject*) { GotoWitness("GrdOvlGetuigen"); }

void PersoonRelatives::GrdWasGetuigeDblClick(TObject*) {
  const PEREL* entry = SelectedWitness("GrdWasGetuige");
  if (!entry || !persoon) return;
  const int16_t kind = entry->Relatie.Type;
  const uint32_t relation = entry->Relatie.HuwelijkId;
  const uint32_t former = persoon->PersoonNr;
  w_.GotoPersoon(entry->Relatie.Verwant, true);
  if (!persoon || !w_.PageMain) return;
  for (uint32_t i = 0; i < persoon->Partners.Count(); ++i) {
    if (persoon->Partners[i].Relatie.HuwelijkId != relation) continue;
    SelectGridRow("GrdPartner", static_cast<int>(i));
    if (auto* partners = Comp<TAdvStringGrid>("GrdPartner")) partners->Repaint();
    break;
  }
  switch (kind) {
    case RelatieType::AlsGetuigeHuwelijk:
      w_.PageMain->SetActivePageIndex(kRelationPage);
      SelectGridRow("GrdHuwGetuigen", FindWitness(persoon->GetRelatieGetuigen(), former));
      break;
    case RelatieType::AlsGetuigeGeboorte:
    case RelatieType::AlsGetuigeDoop:
      w_.PageMain->SetActivePageIndex(kBirthPage);
      SelectGridRow("GrdGetuigen", FindWitness(persoon->GetuigenGeboorte, former));
      break;
    case RelatieType::AlsGetuigeOverlijden:
    case RelatieType::AlsGetuigeBegrafenis:
      w_.PageMain->SetActivePageIndex(kDeathPage);
      SelectGridRow("GrdOvlGetuigen", FindWitness(persoon->GetuigenOverlijden, former));
      break;
    default:
      break;
  }
}
