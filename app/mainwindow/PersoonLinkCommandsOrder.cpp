// The commands of the partner and children panels that need no relation dialog: the order of
// partners and children, unlinking a partner, and the items of their pop-up menus.
#include "app/mainwindow/PersoonLinkCommands.h"

#include "core/ExclusiveAccess.h"
#include "core/MessageBoxes.h"
#include "core/Translate.h"
#include "model/PersonComplete.h"
#include "platform/runtime/ReaderWriterLock.h"
#include "platform/widgets/AdvStringGrid.h"
#include "platform/widgets/Menus.h"
#include "model/fields/TagTable.h"
#include "tree/Stamboom.h"
#include "tree/StamboomMatches.h"
#include "tree/StamboomPersonen.h"
#include "tree/StamboomRelaties.h"

namespace {

constexpr int kMatchReasonRelatives = 3;

const char* const kPartnerCertainty[] = {"PartnerZeker", "PartnerWaarschijnlijk", "PartnerTwijfelachtig",
                                         "PartnerOnbetrouwbaar"};
const char* const kChildCertainty[] = {"KindZeker", "KindWaarschijnlijk", "KindTwijfelachtig", "KindOnbetrouwbaar"};
const char* const kParentCertainty[] = {"OuderZeker", "OuderWaarschijnlijk", "OuderTwijfelachtig",
                                        "OuderOnbetrouwbaar"};

}  // namespace

void PersoonRelatives::ShowItems(std::initializer_list<const char*> names, bool visible) {
  for (const char* name : names)
    if (auto* item = Comp<TMenuItem>(name)) item->SetVisible(visible);
}

void PersoonRelatives::SetChecked(const char* name, bool checked) {
  if (auto* item = Comp<TMenuItem>(name)) item->SetChecked(checked);
}

// ---- Partners -------------------------------------------------------------------------------------

void PersoonRelatives::WritePartnerOrder(const std::vector<uint32_t>& numbers) {
  PERSOON_RELATIE& partners = persoon->Partners;
  if (numbers != PartnerOrder()) {
    WriteLock lock(stamboom->GetLock());
    for (uint32_t i = 0; i < partners.Count() && i < numbers.size(); ++i) {
      RELATIE_IDX& link = partners[i].Relatie;
      if (link.Volgorde == numbers[i]) continue;
      stamboom->Relaties().SetLinkOrder(link, numbers[i]);
      link.Volgorde = numbers[i];
    }
    stamboom->Relaties().WriteLinks();
  }
  w_.CommitAndRefresh(false, false, 1);
}

std::vector<uint32_t> PersoonRelatives::PartnerOrder() const {
  std::vector<uint32_t> numbers;
  for (const PEREL& partner : persoon->Partners) numbers.push_back(partner.Relatie.Volgorde);
  return numbers;
}

void PersoonRelatives::MitPartnerAutomatischClick(TObject*) {
  if (!persoon) return;
  persoon->SetVeld(u"_RELASORT", false);
  w_.CommitAndRefresh(false, false, 1);
}

void PersoonRelatives::MitPartnerHandmatigClick(TObject*) {
  if (!persoon) return;
  persoon->SetRelatieVolgordeHandmatig();
  w_.CommitAndRefresh(false, false, 1);
}

void PersoonRelatives::MitPartnerBovenaanClick(TObject*) {
  const int r = GridRow("GrdPartner");
  if (!persoon || r <= 0 || static_cast<uint32_t>(r) >= persoon->Partners.Count()) return;
  std::vector<uint32_t> numbers(persoon->Partners.Count());
  uint32_t next = 2;
  for (uint32_t i = 0; i < numbers.size(); ++i) numbers[i] = static_cast<int>(i) == r ? 1 : next++;
  WritePartnerOrder(numbers);
}

void PersoonRelatives::MitPartnerNaarbovenClick(TObject*) {
  const int r = GridRow("GrdPartner");
  if (!persoon || persoon->Partners.IsEmpty() || r <= 0 || static_cast<uint32_t>(r) >= persoon->Partners.Count()) return;
  std::vector<uint32_t> numbers = PartnerOrder();
  const auto i = static_cast<size_t>(r);
  numbers[i - 1] = persoon->Partners[static_cast<uint32_t>(r)].Relatie.Volgorde;
  numbers[i] = numbers[i - 1] - 1;
  WritePartnerOrder(numbers);
}

void PersoonRelatives::MitPartnerNaaronderenClick(TObject*) {
  const int r = GridRow("GrdPartner");
  if (!persoon || persoon->Partners.IsEmpty() || r < 0 || static_cast<uint32_t>(r) + 1 >= persoon->Partners.Count())
    return;
  std::vector<uint32_t> numbers = PartnerOrder();
  const auto i = static_cast<size_t>(r);
  numbers[i + 1] = persoon->Partners[static_cast<uint32_t>(r)].Relatie.Volgorde;
  numbers[i] = numbers[i + 1] + 1;
  WritePartnerOrder(numbers);
}

void PersoonRelatives::MitPartnerOnderaanClick(TObject*) {
  const int r = GridRow("GrdPartner");
  if (!persoon || r < 0 || static_cast<uint32_t>(r) >= persoon->Partners.Count()) return;
  std::vector<uint32_t> numbers = PartnerOrder();
  uint32_t next = numbers[static_cast<size_t>(r)];
  for (size_t i = static_cast<size_t>(r) + 1; i < numbers.size(); ++i) numbers[i] = next++;
  numbers[static_cast<size_t>(r)] = next;
  WritePartnerOrder(numbers);
}

void PersoonRelatives::RelatieVerwijderenClick(TObject*) {
  const int r = GridRow("GrdPartner");
  if (!persoon || !stamboom || r < 0 || static_cast<uint32_t>(r) >= persoon->Partners.Count()) return;
  const PEREL partner = persoon->Partners[static_cast<uint32_t>(r)];
  const uint32_t person = persoon->PersoonNr;
  const uint32_t other = partner.Relatie.Verwant;
  const uint32_t relation = partner.Relatie.HuwelijkId;
  if (stamboom->Relaties().HeeftRelatieKinderen(person, other, relation)) {
    ShowInformation(Tr(u"Er zijn kinderen aan deze relatie gekoppeld.") + u"\r\n" + Tr(u"Verwijderen is niet mogelijk."));
    return;
  }
  persoon->SetCurrentRelatie(static_cast<uint32_t>(LookupTagCode(u"_RELA")), 0, r);
  const PERSOON_RELATIE witnesses = persoon->GetRelatieGetuigen();
  if (!witnesses.IsEmpty()) {
    if (AskQuestion(Tr(u"De informatie die u bij deze relatie hebt ingevoerd zal ook worden verwijderd.") + u"\r\n" +
                        Tr(u"Wilt u doorgaan?"),
                    false) != mrYes)
      return;
  } else if (AskQuestion(Tr(u"Koppeling opheffen met partner") + u" " +
                             stamboom->Personen().GetPersoonNaam(partner.Persoon, false) + u" ?",
                         false) != mrYes) {
    return;
  }
  for (const PEREL& witness : witnesses) stamboom->Relaties().DeleteRelatie(&witness.Relatie, false);
  stamboom->Relaties().DeleteRelatie(&partner.Relatie, false);
  stamboom->Relaties().DeleteHuwelijk(person, other, relation);
  stamboom->Matches().MarkeerVoorMatch(person, kMatchReasonRelatives, false);
  stamboom->Matches().MarkeerVoorMatch(other, kMatchReasonRelatives, false);
  persoon->CurrentRelatieIndex = -1;
  persoon->CurrentRelatieId = 0;
  w_.CommitAndRefresh(false, false, 1);
}

void PersoonRelatives::PupPartnerPopup(TObject*) {
  if (!persoon) return;
  const uint32_t count = persoon->Partners.Count();
  const int r = GridRow("GrdPartner");
  const bool any = count > 0;
  ShowItems({"RelatieVerwijderen", kPartnerCertainty[0], kPartnerCertainty[1], kPartnerCertainty[2],
             kPartnerCertainty[3], "MenuGezinVerwijderenPartner"},
            any);
  for (const char* name : kPartnerCertainty) SetChecked(name, false);
  const bool manual = any && persoon->GetFieldValueByTag(u"_RELASORT", false);
  SetChecked("MitPartnerAutomatisch", count >= 2 && !manual);
  SetChecked("MitPartnerHandmatig", count >= 2 && manual);
  ShowItems({"MitPartnerAutomatisch", "MitPartnerHandmatig"}, count > 1);
  ShowItems({"MitPartnerBovenaan", "MitPartnerNaarboven", "MitPartnerNaaronderen", "MitPartnerOnderaan"},
            manual && count > 1);
  const bool notFirst = manual && r > 0;
  const bool notLast = manual && r >= 0 && static_cast<uint32_t>(r) + 1 < count;
  for (const char* name : {"MitPartnerBovenaan", "MitPartnerNaarboven"}) w_.SetCommandEnabled(name, notFirst);
  for (const char* name : {"MitPartnerNaaronderen", "MitPartnerOnderaan"}) w_.SetCommandEnabled(name, notLast);
  ShowItems({"MenuItem12", "_RELALESS"}, !any);
  if (any && r >= 0 && static_cast<uint32_t>(r) < count) {
    const uint32_t certainty = persoon->Partners[static_cast<uint32_t>(r)].Relatie.Betrouwbaarheid;
    if (certainty < 4) SetChecked(kPartnerCertainty[certainty], true);
  }
}

// ---- Children -------------------------------------------------------------------------------------

void PersoonRelatives::MitKindAutomatischClick(TObject*) {
  if (!persoon) return;
  persoon->SetVeld(u"_CHILSORT", false);
  for (uint32_t i = 0; i < persoon->Kinderen.Count(); ++i) persoon->SetKindVolgordeAndereOuder(i, false);
  w_.CommitAndRefresh(false, false, 1);
}

void PersoonRelatives::MitKindHandmatigClick(TObject*) {
  if (!persoon) return;
  persoon->SetKindVolgordeHandmatig();
  w_.CommitAndRefresh(false, false, 1);
}

void PersoonRelatives::MoveChildren(int first, int last, int step, int selectAfter) {
  if (first >= 0)
    for (int i = first; step < 0 ? i >= last : i <= last; i += step)
      persoon->MoveKind(static_cast<uint32_t>(i), step);
  w_.CommitAndRefresh(false, false, 1);
  auto* grid = Comp<TAdvStringGrid>("GrdKind");
  if (!grid) return;
  // Selecting the row must not make another relation current.
  auto handler = std::move(grid->OnSelectCell);
  grid->OnSelectCell = nullptr;
  SelectGridRow("GrdKind", selectAfter);
  grid->OnSelectCell = std::move(handler);
}

void PersoonRelatives::MitKindBovenaanClick(TObject*) {
  if (!persoon) return;
  MoveChildren(GridRow("GrdKind"), 0, -1, 0);
}

void PersoonRelatives::MitKindNaarbovenClick(TObject*) {
  if (!persoon) return;
  const int r = GridRow("GrdKind");
  MoveChildren(r, r, -1, persoon->Kinderen.IsEmpty() ? 0 : r);
}

void PersoonRelatives::MitKindNaaronderenClick(TObject*) {
  if (!persoon) return;
  const int r = GridRow("GrdKind");
  MoveChildren(r, r, 1, r);
}

void PersoonRelatives::MitKindOnderaanClick(TObject*) {
  if (!persoon) return;
  const int last = static_cast<int>(persoon->Kinderen.Count()) - 1;
  MoveChildren(GridRow("GrdKind"), last - 1, 1, last);
}

void PersoonRelatives::PupKindPopup(TObject*) {
  if (!persoon) return;
  const uint32_t count = persoon->Kinderen.Count();
  const bool any = count > 0;
  ShowItems({"KindVerwijderen", kChildCertainty[0], kChildCertainty[1], kChildCertainty[2], kChildCertainty[3],
             "MenuGezinVerwijderenKind"},
            any);
  ShowItems({"MenuItem8", "_CHILLESS"}, !any);
  for (const char* name : kChildCertainty) SetChecked(name, false);
  const bool manual = any && persoon->GetFieldValueByTag(u"_CHILSORT", false);
  SetChecked("MitKindAutomatisch", any && !manual);
  SetChecked("MitKindHandmatig", any && manual);
  ShowItems({"MitKindAutomatisch", "MitKindHandmatig"}, count > 1);
  ShowItems({"N6", "MitKindBovenaan", "MitKindNaarboven", "MitKindNaaronderen", "MitKindOnderaan"}, manual && count > 1);
  const int r = GridRow("GrdKind");
  if (any && r >= 0 && static_cast<uint32_t>(r) < count) {
    const uint32_t certainty = persoon->Kinderen[static_cast<uint32_t>(r)].Relatie.Betrouwbaarheid;
    if (certainty < 4) SetChecked(kChildCertainty[certainty], true);
  }
}

// ---- Parents --------------------------------------------------------------------------------------

void PersoonRelatives::pupOuderPopup(TObject*) {
  if (!persoon) return;
  const bool any = !persoon->Ouders.IsEmpty();
  ShowItems({"Ouderverwijderen1", kParentCertainty[0], kParentCertainty[1], kParentCertainty[2], kParentCertainty[3],
             "MenuGezinVerwijderenOuder"},
            any);
  for (const char* name : kParentCertainty) SetChecked(name, false);
  const int r = GridRow("GrdOuder");
  if (any && r >= 0 && static_cast<uint32_t>(r) < persoon->Ouders.Count()) {
    const uint32_t certainty = persoon->Ouders[static_cast<uint32_t>(r)].Relatie.Betrouwbaarheid;
    if (certainty < 4) SetChecked(kParentCertainty[certainty], true);
  }
}
