/*
 * Loads everything known of one person from the tree and handles the choice of the current
 * relation and material item and the manual order of children and partners. In Load the partner
 * list comes first among what depends on it: the children take their other parent from it, and the
 * relation records are built in step with it, so one index serves both. The order operations
 * change the numbers in the loaded lists and the link index under the tree's write lock, then
 * write the links once. For children, flag and number are also carried to the other parent.
 */
#include "model/PersonComplete.h"

#include "core/PackedDate.h"
#include "core/Translate.h"
#include "model/fields/TagTable.h"
#include "tree/Stamboom.h"
#include "tree/StamboomFeiten.h"
#include "tree/StamboomGroepen.h"
#include "tree/StamboomMatches.h"
#include "tree/StamboomMateriaal.h"
#include "tree/StamboomPersonen.h"
#include "tree/StamboomPublicatie.h"
#include "tree/StamboomRelaties.h"
#include "tree/StamboomTeksten.h"

namespace {

constexpr int32_t kEigenaarPersoon = 1;
constexpr int32_t kAlleFeitSoorten = -1;
// Upper limits for a believable birth record: Load turns a greater value into 0, while the limit
// itself is kept (1000 stays, 1001 becomes 0).
constexpr uint32_t kMaxGeboorteLengte = 1000;
constexpr uint32_t kMaxGeboorteGewicht = 30000;
constexpr uint32_t kChil = TagCode(u"_CHIL");  // a row of the children grid
constexpr uint32_t kRela = TagCode(u"_RELA");  // a row of the partner grid


// The sex passed when looking for a child's other parent: the opposite of this person's.
uint8_t OtherParentSex(const PERSOON& persoon) {
  // Anyone not recorded as Vrouw, an unknown sex included, gets Vrouw as the other side.
  return persoon.Sex == Geslacht::Vrouw ? Geslacht::Man : Geslacht::Vrouw;
}

}  // namespace

PersonComplete::PersonComplete(Stamboom* tree, uint32_t persoonNr, bool resetLevensloop)
    : Tree(tree), PersoonNr(persoonNr) {
  // Without a tree or with number 0 the object stays empty, and Load must not be called without a
  // tree, as it uses the pointer unchecked.
  if (Tree && PersoonNr != 0) Load(resetLevensloop);
}

void PersonComplete::Load(bool resetLevensloop) {
  FilterEerste.clear();
  FilterTweede.clear();
  if (resetLevensloop) Levenslopen.clear();
  GroepPersonen.clear();

  Persoon = Tree->Personen().GetPersoonRec(PersoonNr);
  // Both copies start equal; the field operations change only `Persoon`, so this one shows what
  // was last stored.
  Opgeslagen = Persoon;

  // Starting from an empty record keeps values of an earlier load from surviving a reload.
  Geboorte = GEBOORTE();
  Tree->Publicatie().GetGeboorte(PersoonNr, Geboorte);
  if (Geboorte.Length > kMaxGeboorteLengte) Geboorte.Length = 0;
  if (Geboorte.Weight > kMaxGeboorteGewicht) Geboorte.Weight = 0;
  // Number and baptism are taken from the person record, replacing whatever the birth record
  // brought. Death and burial below work the same way.
  Geboorte.PersonNumber = Persoon.Number;
  Geboorte.BaptismDate = Persoon.BaptismDate;
  Geboorte.BaptismPlace = Persoon.BaptismPlace;

  Overlijden = OVERLIJDEN();
  Tree->Publicatie().GetOverlijden(PersoonNr, Overlijden);
  Overlijden.PersonNumber = Persoon.Number;
  Overlijden.BurialDate = Persoon.BurialDate;
  Overlijden.BurialPlace = Persoon.BurialPlace;
  Overlijden.BurialKind = static_cast<int8_t>(Persoon.BurialKind);

  ReloadMateriaal();
  // Brings the remembered position back into the reloaded list: position 4 with three items left
  // becomes 2, and -1 becomes 0 as soon as there is material.
  if (Materiaal.empty()) {
    currentMateriaalIndex_ = -1;
  } else if (currentMateriaalIndex_ < 0) {
    currentMateriaalIndex_ = 0;
  } else if (static_cast<uint32_t>(currentMateriaalIndex_) >= GetAantalMateriaal()) {
    currentMateriaalIndex_ = static_cast<int32_t>(GetAantalMateriaal()) - 1;
  }

  Groepen.clear();
  Tree->Groepen().GetGroepenVanPersoon(PersoonNr, Groepen);
  Feiten.clear();
  Tree->Feiten().GetFeiten(PersoonNr, kEigenaarPersoon, Feiten, kAlleFeitSoorten, true);

  // Must precede LoadKinderen and the loop over the relation records, which both read `Partners`.
  Tree->Relaties().Relatives(PersoonNr, RelatieType::Partner, Persoon.GetFlag(PersoonFlag::PartnersOrdered),
                                 Partners);
  NormaliseCurrentRelatie();

  Tree->Relaties().Relatives(PersoonNr, RelatieType::Ouder, 0, Ouders);
  LoadKinderen();
  // The siblings follow the child order flag of the first parent in the list; without parents they
  // count as not ordered.
  const bool siblingsOrdered = !Ouders.IsEmpty() && Ouders[0].Persoon.GetFlag(PersoonFlag::ChildrenOrdered);
  Tree->Relaties().GetKinderenVanPersonen(Ouders, BroersEnZusters, siblingsOrdered);

  Tree->Relaties().RelativesInRelation(PersoonNr, RelatieType::GetuigeGeboorte, 0, GetuigenGeboorte);
  Tree->Relaties().RelativesInRelation(PersoonNr, RelatieType::GetuigeOverlijden, 0, GetuigenOverlijden);
  Tree->Relaties().GetGetuigeKoppelingen(PersoonNr, GetuigeBij);

  Relaties.clear();
  // Adds one element for each partner without skipping any, so that `CurrentRelatieIndex` points
  // to the same relation in `Partners` and `Relaties`.
  for (const PEREL& partner : Partners) {
    Relatie relatie;
    Tree->Publicatie().GetHuwelijk(partner.Relatie.HuwelijkId, partner.Relatie.Persoon, partner.Relatie.Verwant,
                                   relatie.Huwelijk, true);
    const HUWELIJK& h = relatie.Huwelijk;
    // The two forms keep their witnesses under different link kinds. Any other form leaves the
    // witness list empty.
    if (h.RelationType == HuwelijkType::Huwelijk) {
      Tree->Relaties().RelativesInRelation(h.Partner1, RelatieType::GetuigeHuwelijk, h.RelationId,
                                               relatie.Getuigen);
    } else if (h.RelationType == HuwelijkType::Geregistreerd) {
      Tree->Relaties().RelativesInRelation(h.Partner1, RelatieType::GetuigeRegistratie, h.RelationId,
                                               relatie.Getuigen);
    }
    Relaties.push_back(std::move(relatie));
  }

  LoadMatch();
}

// Makes the current index valid for the partner list just loaded. No partners gives -1 and id 0, a
// negative index selects the first partner, and an index past the end selects the last; in the
// latter two cases the id follows the index.
void PersonComplete::NormaliseCurrentRelatie() {
  const uint32_t count = Partners.Count();
  if (count == 0) {
    CurrentRelatieIndex = -1;
    CurrentRelatieId = 0;
    return;
  }
  if (CurrentRelatieIndex < 0) {
    CurrentRelatieIndex = 0;
    CurrentRelatieId = Partners[0].Relatie.HuwelijkId;
  } else if (count <= static_cast<uint32_t>(CurrentRelatieIndex)) {
    CurrentRelatieIndex = static_cast<int32_t>(count) - 1;
    CurrentRelatieId = Partners[count - 1].Relatie.HuwelijkId;
  }
  // With several partners the remembered relation is looked for again: the list may have moved.
  if (count < 2 || Partners[static_cast<uint32_t>(CurrentRelatieIndex)].Relatie.HuwelijkId == CurrentRelatieId) return;
  // For example, index 1 with id 7 becomes index 0 when relation 7 now stands first. If the id is
  // found nowhere, the index stays where it is.
  for (uint32_t i = 0; i < count; ++i) {
    if (Partners[i].Relatie.HuwelijkId != CurrentRelatieId) continue;
    CurrentRelatieIndex = static_cast<int32_t>(i);
    return;
  }
}

// Finds each child's other parent by reading the children of every partner and matching them on
// the child's number. `Partners` must already be loaded.
void PersonComplete::LoadKinderen() {
  const bool ordered = Persoon.GetFlag(PersoonFlag::ChildrenOrdered);
  Tree->Relaties().Relatives(PersoonNr, RelatieType::Kind, ordered, Kinderen);
  if (Kinderen.IsEmpty() || Partners.IsEmpty()) return;
  for (const PEREL& partner : Partners) {
    PERSOON_RELATIE theirs;
    Tree->Relaties().Relatives(partner.Relatie.Verwant, RelatieType::Kind, ordered, theirs);
    for (const PEREL& child : theirs) {
      for (PEREL& mine : Kinderen) {
        // A child that is not this person's own matches nothing and is passed over. If a child is
        // found with two partners, the later partner in the list wins.
        if (mine.Relatie.Verwant != child.Relatie.Verwant) continue;
        mine.OtherParent = partner.Relatie.Verwant;
        // This is the kind of link on the partner's side, which IsEenGezin compares with the kind
        // on this person's side.
        mine.OtherParentSoort = static_cast<uint32_t>(child.Relatie.Soort);
        break;
      }
    }
  }
}

void PersonComplete::LoadMatch() {
  Match = Tree->Matches().GetMatches(PersoonNr, 1);
  ValueAddsRecord = Tree->Matches().GetValueAdds(Match, 1);
  ValueAddsSmart = Tree->Matches().GetValueAdds(Match, 2);
}

// --- The current partner --------------------------------------------------------------------------

bool PersonComplete::HasCurrentRelatie() const {
  return CurrentRelatieIndex >= 0 && static_cast<uint32_t>(CurrentRelatieIndex) < Partners.Count();
}

const PEREL& PersonComplete::GetCurrentRelatie() const {
  // The empty entry is a member, so the reference outlives the call. A reference into `Partners`
  // holds only until the next load.
  if (!HasCurrentRelatie()) return emptyPartner_;
  return Partners[static_cast<uint32_t>(CurrentRelatieIndex)];
}

const PERSOON_RELATIE& PersonComplete::GetRelatieGetuigen() const {
  // Checked against `Relaties` and not `Partners`, because that is the list indexed here.
  if (CurrentRelatieIndex < 0 || static_cast<size_t>(CurrentRelatieIndex) >= Relaties.size()) return emptyGetuigen_;
  return Relaties[static_cast<size_t>(CurrentRelatieIndex)].Getuigen;
}

Relatie* PersonComplete::CurrentRelatieRecord() {
  // The pointer leads into a vector that Load clears, so it must not be kept across a reload.
  if (CurrentRelatieIndex < 0 || static_cast<size_t>(CurrentRelatieIndex) >= Relaties.size()) return nullptr;
  return &Relaties[static_cast<size_t>(CurrentRelatieIndex)];
}

bool PersonComplete::SetCurrentRelatie(uint32_t tagCode, uint32_t, int32_t row) {
  const uint32_t count = Partners.Count();
  if (tagCode == kChil) {
    // A click that cannot be tied to a child or a partner changes nothing and still counts as
    // handled.
    if (Kinderen.IsEmpty() || count == 0 || row < 0 || static_cast<uint32_t>(row) >= Kinderen.Count()) return true;
    const PEREL& child = Kinderen[static_cast<uint32_t>(row)];
    int32_t found = -1;
    // The relation id decides first. Both loops stop once `found` is set, so the second one, on
    // the other parent, runs only when no partner has the child's relation id.
    for (uint32_t i = 0; i < count && found < 0; ++i) {
      if (Partners[i].Relatie.HuwelijkId == child.Relatie.HuwelijkId) found = static_cast<int32_t>(i);
    }
    for (uint32_t i = 0; i < count && found < 0; ++i) {
      if (Partners[i].Relatie.Verwant == child.OtherParent) found = static_cast<int32_t>(i);
    }
    // With no match the current partner stays as it was.
    if (found >= 0) CurrentRelatieIndex = found;
    if (HasCurrentRelatie()) CurrentRelatieId = GetCurrentRelatie().Relatie.HuwelijkId;
    return true;
  }
  if (tagCode == kRela) {
    // Comes before the range check, so choosing the present row succeeds even when it is -1
    // because there are no partners.
    if (row == CurrentRelatieIndex) return true;
    if (row < 0 || static_cast<uint32_t>(row) >= count) return false;
    CurrentRelatieIndex = row;
    CurrentRelatieId = Partners[static_cast<uint32_t>(row)].Relatie.HuwelijkId;
  }
  return true;
}

// Joins the parts that are known: form, date, place, and the end in brackets as "(tot date
// place)". An end place shows only together with an end date, since the brackets depend on that
// date.
UnicodeString PersonComplete::GetRelatieKopTekst() const {
  if (Partners.IsEmpty()) return Persoon.GetFlag(PersoonFlag::WithoutRelation) ? Tr(u"Ongehuwd") : Tr(u"Partner");
  const PEREL& partner = GetCurrentRelatie();
  UnicodeString text = partner.GetRelatieVormTekst(false, true);
  auto place = [this](uint32_t id) { return Tree->Teksten().Text(orvfPlaats, id); };
  if (partner.RelationDate != 0) text += u" " + PackedDate::Format(PackedDate(partner.RelationDate));
  if (partner.RelationPlace != 0) text += u" " + place(partner.RelationPlace);
  if (partner.EndDate != 0) {
    text += u" (" + Tr(u"tot") + u" " + PackedDate::Format(PackedDate(partner.EndDate));
    if (partner.EndPlace != 0) text += u" " + place(partner.EndPlace);
    text += u")";
  }
  return text;
}

// --- Material -------------------------------------------------------------------------------------

const ARCHIVE& PersonComplete::GetMateriaal(int32_t position) const {
  if (position < 0 || static_cast<uint32_t>(position) >= GetAantalMateriaal()) return emptyMateriaal_;
  return Materiaal[static_cast<size_t>(position)];
}

int32_t PersonComplete::SetCurrentMateriaalIndex(int32_t index) {
  if (Materiaal.empty()) return currentMateriaalIndex_;
  const int32_t last = static_cast<int32_t>(GetAantalMateriaal()) - 1;
  // With three items, -1 gives 0 and 7 gives 2.
  currentMateriaalIndex_ = index < 0 ? 0 : (index > last ? last : index);
  return currentMateriaalIndex_;
}

void PersonComplete::ReloadMateriaal() {
  Materiaal.clear();
  Tree->Materiaal().GetMateriaal(PersoonNr, kEigenaarPersoon, Materiaal);
}

// --- Order of children and partners ---------------------------------------------------------------

bool PersonComplete::StoreOrder(const RELATIE_IDX& link, uint32_t volgorde) {
  return Tree->Relaties().SetLinkOrder(link, volgorde);
}

void PersonComplete::SetRelatieVolgordeHandmatig() {
  // The flag is stored through the person's own field; the loop then fixes the order now in the
  // list as numbers from 1, so three partners get 1, 2 and 3.
  SetVeld(u"_RELASORT", true);
  WriteLock lock(Tree->GetLock());
  for (uint32_t i = 0; i < Partners.Count(); ++i) {
    Partners[i].Relatie.Volgorde = i + 1;
    StoreOrder(Partners[i].Relatie, i + 1);
  }
  Tree->Relaties().WriteLinks();
}

void PersonComplete::SetKindVolgordeHandmatig() {
  SetVeld(u"_CHILSORT", true);
  WriteLock lock(Tree->GetLock());
  for (uint32_t i = 0; i < Kinderen.Count(); ++i) {
    // Must be set before KopieerKindVolgorde, which reads the number from this entry to give it to
    // the other parent.
    Kinderen[i].Relatie.Volgorde = i + 1;
    StoreOrder(Kinderen[i].Relatie, i + 1);
    KopieerKindVolgorde(i);
  }
  // Written once, after the links of both parents have their new numbers.
  Tree->Relaties().WriteLinks();
}

uint32_t PersonComplete::AndereOuder(const PEREL& child) const {
  // Searches from the child's side for a parent of the opposite sex with the same kind of link as
  // this person has.
  return Tree->Relaties().FindRelatie(child.Relatie.Verwant, static_cast<int16_t>(child.Relatie.Soort),
                                      OtherParentSex(Persoon), 0);
}

void PersonComplete::SetAndereOuderKindVolgorde(uint32_t andereOuder, bool handmatig) {
  // The change goes onto the record the list holds, never onto a copy the privacy filter masked.
  const PERSOON_REC* stored = Tree->Personen().FindPersoonInLijst(andereOuder);
  if (!stored) return;
  PERSOON_REC changed = *stored;
  changed.SetFlag(PersoonFlag::ChildrenOrdered, handmatig);
  // Without a change of the flag nothing is written, which matters because this runs for each
  // child in turn, often with the same other parent.
  if (changed == *stored) return;
  // A separate copy, because `stored` points into the tree's own list, which the write may change.
  const PERSOON_REC before = *stored;
  Tree->Personen().WritePersoon(before, changed, false);
}

// Gives the other parent the manual order flag and the same number for this child. The position is
// not checked here; callers pass one inside `Kinderen`.
void PersonComplete::KopieerKindVolgorde(uint32_t position) {
  const PEREL& child = Kinderen[position];
  const uint32_t andereOuder = AndereOuder(child);
  if (andereOuder == 0) return;
  SetAndereOuderKindVolgorde(andereOuder, true);
  // Selects only the other parent's link to this very child, leaving the numbers of that parent's
  // other children alone.
  for (const RELATIE_IDX& link : Tree->Relaties().LinksOfPerson(andereOuder, [&](const RELATIE_IDX& l) {
         return l.Type == RelatieType::Kind && l.Verwant == child.Relatie.Verwant;
       })) {
    // One stored link is enough; a link that is not in the index lets the next one be tried.
    if (StoreOrder(link, child.Relatie.Volgorde)) break;
  }
}

void PersonComplete::SetKindVolgordeAndereOuder(uint32_t position, bool handmatig) {
  // Changes only the flag of the other parent; the order numbers of the links stay as they are.
  if (position >= Kinderen.Count()) return;
  const uint32_t andereOuder = AndereOuder(Kinderen[position]);
  if (andereOuder != 0) SetAndereOuderKindVolgorde(andereOuder, handmatig);
}

void PersonComplete::MoveKind(uint32_t position, int32_t step) {
  const uint32_t count = Kinderen.Count();
  if (count == 0 || position >= count) return;
  // The first child cannot go up nor the last one down; such a call ends before anything is locked
  // or written.
  if (step < 0 && position == 0) return;
  if (step > 0 && position + 1 >= count) return;
  const uint32_t other = step < 0 ? position - 1 : position + 1;
  {
    WriteLock lock(Tree->GetLock());
    // Only the numbers change places, the entries stay put: with 2 at position 1 and 3 at position
    // 2, position 1 then holds 3. The reload at the end brings the list into its new order.
    std::swap(Kinderen[position].Relatie.Volgorde, Kinderen[other].Relatie.Volgorde);
    for (uint32_t i : {position, other}) {
      StoreOrder(Kinderen[i].Relatie, Kinderen[i].Relatie.Volgorde);
      KopieerKindVolgorde(i);
    }
    Tree->Relaties().WriteLinks();
  }
  // Runs after the inner block has released the write lock, and also sets the other parents anew.
  LoadKinderen();
}

bool PersonComplete::IsEenGezin() const {
  // Without a partner there is nothing to tell apart, so the answer is true even if there are
  // children.
  if (Partners.IsEmpty()) return true;
  if (Partners.Count() > 1) return false;
  const PEREL& partner = Partners[0];
  for (const PEREL& child : Kinderen) {
    // Each child must agree on three points: the relation, the partner as other parent, and the
    // same kind of link to both. A child who is, say, linked differently to the partner than to
    // this person makes the answer false. No children at all gives true.
    if (child.Relatie.HuwelijkId != partner.Relatie.HuwelijkId) return false;
    if (child.OtherParent != partner.Relatie.Verwant) return false;
    if (static_cast<uint32_t>(child.Relatie.Soort) != child.OtherParentSoort) return false;
  }
  return true;
}
