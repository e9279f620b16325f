// The publication store (StamboomPublicatie.h), the tree's side of the privacy decision: what the
// rules read about a person beyond its record, read unfiltered, and the readers that hand out a
// person's events and relations only when the person may be published. Every decision is made on
// the cached record as stored, never on a copy already masked for publication.
#include <algorithm>
#include <utility>
#include <vector>

#include "recordfiles/KeptPositions.h"
#include "settings/nsOrvelinSettings.h"
#include "tree/Stamboom.h"
#include "tree/StamboomFeiten.h"
#include "tree/StamboomPersonen.h"
#include "tree/StamboomPrivacy.h"
#include "tree/StamboomPublicatie.h"
#include "tree/StamboomRelaties.h"

namespace {

// The relation date the rules take: the start, else the church marriage, else the licence; none
// for a partner without a relation.
uint32_t RelationDateOf(const HUWELIJK& h) {
  if (h.RelationType == HuwelijkType::GeenRelatie) return 0;
  if (h.StartDate != 0) return h.StartDate;
  if (h.ChurchDate != 0) return h.ChurchDate;
  return h.BannsDate;
}

class TreePrivacySources : public PrivacySources {
 public:
  TreePrivacySources(Stamboom& tree, uint32_t person) : tree_(tree), person_(person) {}

  uint32_t DeathRegistrationDate() override {
    OVERLIJDEN death;
    return tree_.Personen().ReadDeathRecord(person_, death) ? death.RegistrationDate : 0;
  }

  std::vector<uint32_t> PartnerRelationDates() override {
    std::vector<uint32_t> dates;
    for (const RELATIE_IDX& link :
         ExistingRelatives([](const RELATIE_IDX& l) { return l.Type == RelatieType::Partner; })) {
      HUWELIJK relation;
      dates.push_back(tree_.Relaties().ReadRelationRecord(link.HuwelijkId, relation) ? RelationDateOf(relation) : 0);
    }
    return dates;
  }

  uint32_t BirthRegistrationDate() override {
    GEBOORTE birth;
    return tree_.Personen().ReadBirthRecord(person_, birth) ? birth.RegistrationDate : 0;
  }

  std::vector<uint32_t> FactDates() override {
    std::vector<FEIT_KOPPELING> links;
    tree_.Feiten().Links().CollectLinks(person_, ObjectSoort::Persoon, links);
    std::vector<FEIT> facts;
    for (const FEIT_KOPPELING& link : links) facts.push_back(tree_.Feiten().List().get(link.Id2));
    std::sort(facts.begin(), facts.end(), CompareFeitDatum());
    std::vector<uint32_t> dates;
    for (const FEIT& fact : facts) dates.push_back(fact.StartDate != 0 ? fact.StartDate : fact.EndDate);
    return dates;
  }

  std::vector<uint32_t> WitnessDates() override {
    std::vector<uint32_t> dates;
    for (const RELATIE_IDX& link :
         ExistingRelatives([](const RELATIE_IDX& l) { return l.Type >= RelatieType::AlsGetuigeHuwelijk; })) {
      dates.push_back(tree_.Relaties().GetGetuigenisDatum(*tree_.Personen().FindPersoonInLijst(link.Verwant), link.Type,
                                                          link.Soort, link.HuwelijkId));
    }
    return dates;
  }

  int DescendantDepth(int limit) override {
    uint32_t depth = 0;
    tree_.Relaties().GetNageslachtDiepte(person_, static_cast<uint32_t>(std::max(limit, 0)), depth);
    return static_cast<int>(depth);
  }

 private:
  // The person's links of a kind whose other person is in the list.
  template <class Picks>
  std::vector<RELATIE_IDX> ExistingRelatives(Picks picks) {
    return tree_.Relaties().LinksOfPerson(person_, [&](const RELATIE_IDX& l) {
      return picks(l) && tree_.Personen().FindPersoonInLijst(l.Verwant) != nullptr;
    });
  }

  Stamboom& tree_;
  uint32_t person_;
};

// Whether the person as stored may be published; absent persons may not.
bool StoredPersonPublishable(Stamboom& tree, uint32_t person) {
  const PERSOON_REC* cached = tree.Personen().FindPersoonInLijst(person);
  if (!cached) return false;
  // With the filter off every person is published: no copy for a reason nobody reads.
  if (!nsOrvelinSettings::PreferencesPrivacy.Active) return true;
  PERSOON_REC copy = *cached;
  return tree.Publicatie().IsPubliceerbaar(copy, false);
}

// The relation's index entry and its live record; false when either is missing.
bool ReadIndexedRelation(Stamboom& tree, uint32_t relatieId, HUWELIJK_IDX& entry, HUWELIJK& stored) {
  const int position = KeptRelationPosition(tree.Relaties().RelationIndex(), relatieId);
  if (position < 0) return false;
  entry = *std::as_const(tree.Relaties().RelationIndex())[static_cast<uint32_t>(position)];  // a read, as on several threads
  return tree.Relaties().RelationRecords().Read(stored, entry.RecordNr) == 1;
}

}  // namespace

bool StamboomPublicatie::IsPubliceerbaar(PERSOON_REC& persoon, bool rewrite) {
  TreePrivacySources sources(tree_, persoon.Number);
  // The clock is read only for a decision that weighs years.
  const bool weighs = nsOrvelinSettings::PreferencesPrivacy.Active && nsPrivacy::ThreadWantsFilter();
  return nsPrivacy::IsPubliceerbaar(persoon, sources, rewrite, weighs ? PackedDate().GetYear() : 0);
}

bool StamboomPublicatie::BeoordeelPrivacy(PERSOON_REC& persoon, bool rewrite) {
  TreePrivacySources sources(tree_, persoon.Number);
  return nsPrivacy::BeoordeelPrivacy(persoon, sources, rewrite, PackedDate().GetYear());
}

void StamboomPublicatie::GetGeboorte(uint32_t persoon, GEBOORTE& out) {
  if (!StoredPersonPublishable(tree_, persoon)) return;
  tree_.Personen().ReadBirthRecord(persoon, out);
}

void StamboomPublicatie::GetOverlijden(uint32_t persoon, OVERLIJDEN& out) {
  if (!StoredPersonPublishable(tree_, persoon)) return;
  tree_.Personen().ReadDeathRecord(persoon, out);
}

void StamboomPublicatie::GetHuwelijk(uint32_t relatieId, uint32_t, uint32_t, HUWELIJK& out, bool filter) {
  if (filter) {
    GetHuwelijkGefilterd(relatieId, nullptr, out);
    return;
  }
  out.RelationType = HuwelijkType::Onbekend;
  HUWELIJK_IDX entry;
  HUWELIJK stored;
  if (ReadIndexedRelation(tree_, relatieId, entry, stored)) out = stored;
}

void StamboomPublicatie::GetHuwelijkGefilterd(uint32_t relatieId, const std::function<bool(uint32_t persoon)>& known,
                                              HUWELIJK& out) {
  out.RelationType = HuwelijkType::Onbekend;
  HUWELIJK_IDX entry;
  HUWELIJK stored;
  if (!ReadIndexedRelation(tree_, relatieId, entry, stored)) return;
  const auto publishable = [&](uint32_t persoon) {
    return (known && known(persoon)) || StoredPersonPublishable(tree_, persoon);
  };
  nsPrivacy::CopyHuwelijk(stored, publishable(entry.Partner1) && publishable(entry.Partner2), out);
}

void StamboomPublicatie::GetHuwelijkGefilterd(HUWELIJK& huwelijk) {
  GetHuwelijk(huwelijk.RelationId, huwelijk.Partner1, huwelijk.Partner2, huwelijk, true);
}

bool StamboomPublicatie::MagPubliceren(uint32_t persoon) {
  const PERSOON_REC* cached = tree_.Personen().FindPersoonInLijst(persoon);
  PERSOON_REC copy = cached ? *cached : PERSOON_REC();
  return IsPubliceerbaar(copy, false);
}

bool StamboomPublicatie::IsUitgeslotenVanPublicatie(uint32_t persoon) const {
  const PERSOON_REC* record = tree_.Personen().List().FindPersoon(persoon);
  return record && record->GetFlag(PersoonFlag::NotPublished);
}

bool StamboomPublicatie::HasPublicatieToestemming(uint32_t persoon) const {
  const PERSOON_REC* record = tree_.Personen().List().FindPersoon(persoon);
  return record && record->GetFlag(PersoonFlag::PublishPermitted);
}
