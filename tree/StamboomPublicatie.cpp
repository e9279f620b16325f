// The tree's side of the privacy decision: what the rules read about a person beyond its record,
// read unfiltered, and the readers that hand out a person's events and relations only when the
// person may be published. Every decision is made on the cached record as stored, never on a copy
// already masked for publication.
#include <algorithm>
#include <vector>

#include "tree/Stamboom.h"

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
    return tree_.ReadDeathRecord(person_, death) ? death.RegistrationDate : 0;
  }

  std::vector<uint32_t> PartnerRelationDates() override {
    std::vector<uint32_t> dates;
    for (const RELATIE_IDX& link :
         ExistingRelatives([](const RELATIE_IDX& l) { return l.Type == RelatieType::Partner; })) {
      HUWELIJK relation;
      dates.push_back(tree_.ReadRelationRecord(link.HuwelijkId, relation) ? RelationDateOf(relation) : 0);
    }
    return dates;
  }

  uint32_t BirthRegistrationDate() override {
    GEBOORTE birth;
    return tree_.ReadBirthRecord(person_, birth) ? birth.RegistrationDate : 0;
  }

  std::vector<uint32_t> FactDates() override {
    std::vector<FEIT_KOPPELING> links;
    tree_.fileFeitKoppeling.CollectLinks(person_, ObjectSoort::Persoon, links);
    std::vector<FEIT> facts;
    for (const FEIT_KOPPELING& link : links) facts.push_back(tree_.FeitenLijst.get(link.Id2));
    std::sort(facts.begin(), facts.end(), CompareFeitDatum());
    std::vector<uint32_t> dates;
    for (const FEIT& fact : facts) dates.push_back(fact.StartDate != 0 ? fact.StartDate : fact.EndDate);
    return dates;
  }

  std::vector<uint32_t> WitnessDates() override {
    std::vector<uint32_t> dates;
    for (const RELATIE_IDX& link :
         ExistingRelatives([](const RELATIE_IDX& l) { return l.Type >= RelatieType::AlsGetuigeHuwelijk; })) {
      dates.push_back(
          tree_.GetGetuigenisDatum(*tree_.FindPersoonInLijst(link.Verwant), link.Type, link.Soort, link.HuwelijkId));
    }
    return dates;
  }

  int DescendantDepth(int limit) override {
    uint32_t depth = 0;
    tree_.GetNageslachtDiepte(person_, static_cast<uint32_t>(std::max(limit, 0)), depth);
    return static_cast<int>(depth);
  }

 private:
  // The person's links of a kind whose other person is in the list.
  template <class Picks>
  std::vector<RELATIE_IDX> ExistingRelatives(Picks picks) {
    return tree_.LinksOfPerson(
        person_, [&](const RELATIE_IDX& l) { return picks(l) && tree_.FindPersoonInLijst(l.Verwant) != nullptr; });
  }

  Stamboom& tree_;
  uint32_t person_;
};

// Whether the person as stored may be published; absent persons may not.
bool StoredPersonPublishable(Stamboom& tree, uint32_t person) {
  const PERSOON_REC* cached = tree.FindPersoonInLijst(person);
  if (!cached) return false;
  PERSOON_REC copy = *cached;
  return tree.IsPubliceerbaar(copy, false);
}

// The relation's index entry and its live record; false when either is missing.
bool ReadIndexedRelation(Stamboom& tree, uint32_t relatieId, HUWELIJK_IDX& entry, HUWELIJK& stored) {
  const int position = tree.fileHuwelijkIdx.Find(HUWELIJK_IDX(relatieId));
  if (position < 0) return false;
  entry = *tree.fileHuwelijkIdx[static_cast<uint32_t>(position)];
  return tree.fileHuwelijk.LeesRecordUitDataBestand(stored, entry.RecordNr) == 1;
}

}  // namespace

bool Stamboom::IsPubliceerbaar(PERSOON_REC& persoon, bool rewrite) {
  TreePrivacySources sources(*this, persoon.Number);
  return nsPrivacy::IsPubliceerbaar(persoon, sources, rewrite, PackedDate().GetYear());
}

bool Stamboom::BeoordeelPrivacy(PERSOON_REC& persoon, bool rewrite) {
  TreePrivacySources sources(*this, persoon.Number);
  return nsPrivacy::BeoordeelPrivacy(persoon, sources, rewrite, PackedDate().GetYear());
}

void Stamboom::GetGeboorte(uint32_t persoon, GEBOORTE& out) {
  if (!StoredPersonPublishable(*this, persoon)) return;
  ReadBirthRecord(persoon, out);
}

void Stamboom::GetOverlijden(uint32_t persoon, OVERLIJDEN& out) {
  if (!StoredPersonPublishable(*this, persoon)) return;
  ReadDeathRecord(persoon, out);
}

void Stamboom::GetHuwelijk(uint32_t relatieId, uint32_t, uint32_t, HUWELIJK& out, bool filter) {
  if (filter) {
    GetHuwelijkGefilterd(relatieId, nullptr, out);
    return;
  }
  out.RelationType = HuwelijkType::Onbekend;
  HUWELIJK_IDX entry;
  HUWELIJK stored;
  if (ReadIndexedRelation(*this, relatieId, entry, stored)) out = stored;
}

void Stamboom::GetHuwelijkGefilterd(uint32_t relatieId, const std::function<bool(uint32_t persoon)>& known,
                                    HUWELIJK& out) {
  out.RelationType = HuwelijkType::Onbekend;
  HUWELIJK_IDX entry;
  HUWELIJK stored;
  if (!ReadIndexedRelation(*this, relatieId, entry, stored)) return;
  const auto publishable = [&](uint32_t persoon) {
    return (known && known(persoon)) || StoredPersonPublishable(*this, persoon);
  };
  nsPrivacy::KopieerHuwelijk(stored, publishable(entry.Partner1) && publishable(entry.Partner2), out);
}

void Stamboom::GetHuwelijkGefilterd(HUWELIJK& huwelijk) {
  GetHuwelijk(huwelijk.RelationId, huwelijk.Partner1, huwelijk.Partner2, huwelijk, true);
}
