#pragma once
// The relation store of a tree: the relation links of persons (every link kept with its mirror in
// the relation index) and the relative queries over them (StamboomRelaties.cpp), the relation
// records (StamboomHuwelijken.cpp), and the descriptions of close relations and the numbering of
// ancestors and descendants (StamboomVerwanten.cpp).
#include <cstdint>
#include <functional>
#include <set>
#include <vector>

#include "platform/runtime/UnicodeString.h"
#include "recordfiles/Records.h"
#include "tree/RecordReader.h"
#include "tree/Stamboom.h"

// The order of children in the relative lists: birth sort date, birth time, person number.
int CompareBirths(const PERSOON& a, const PERSOON& b);
// The same order for a list that compares each person many times: the birth sort date's key is
// made once per person (BirthOrderKey) and handed in.
uint32_t BirthOrderKey(const PERSOON& p);
int CompareBirthsByKey(uint32_t keyA, const PERSOON& a, uint32_t keyB, const PERSOON& b);

class StamboomRelaties {
 public:
  explicit StamboomRelaties(Stamboom& tree) : tree_(tree) {}
  StamboomRelaties(const StamboomRelaties&) = delete;
  StamboomRelaties& operator=(const StamboomRelaties&) = delete;

  // Relation links. Every link is kept with its mirror; the changes take the entry by pointer and
  // copy it first, so it may point into the index itself. `resort` sorts the person list again
  // when its order depends on links.
  bool AddRelatieKoppeling(const RELATIE_IDX* entry, bool resort);
  bool DeleteRelatie(const RELATIE_IDX* entry, bool resort);
  // A new qualifier for the link and its mirror (the caller's entry takes it); 99 takes over the
  // reliability of the entry instead (SetRelatieKoppelingVlaggen).
  bool SetRelatieKoppelingSoort(RELATIE_IDX* entry, int32_t code);
  bool SetRelatieKoppelingVlaggen(RELATIE_IDX* entry);
  // A new link type (a witness kind) for the link and its mirror. False, with the link as it was,
  // when the changed link exists already or cannot be stored.
  bool SetRelatieKoppelingType(RELATIE_IDX* entry, uint16_t type);
  // Moves a child link to another relation: every child link of the person to that child with the
  // same qualifier goes, the entry comes with the new relation id.
  bool RelinkRelatieKoppeling(const RELATIE_IDX* entry, uint32_t relatieId);

  // Relative queries: the links of a person whose other person exists, each with that person's
  // record. `keepOrder` orders by the user's own order instead of the standard order.
  bool Relatives(uint32_t persoon, int16_t soort, bool keepOrder, PERSOON_RELATIE& lijst);
  bool RelativesInRelation(uint32_t persoon, int16_t soort, uint32_t relatieId, PERSOON_RELATIE& lijst);
  // The same list without the privacy decision, for a caller that has made it: only the relatives
  // that `keeps` accepts, each with the stored record, in the order Relatives gives them. For
  // outputs that ask for the relatives of every person and leave out those they do not show.
  bool RelativesUnfiltered(uint32_t persoon, int16_t soort, bool keepOrder,
                                const std::function<bool(uint32_t relative)>& keeps, PERSOON_RELATIE& lijst);
  // The links of that list, in its order, without copying the relatives' records: for outputs
  // that need no more than the links of every person's relatives.
  bool RelativeLinksUnfiltered(uint32_t persoon, int16_t soort, bool keepOrder,
                                 const std::function<bool(uint32_t relative)>& keeps, std::vector<RELATIE_IDX>& links);
  // Every link of the person, in index order, whether the other person exists or not, into a list
  // the caller keeps; and the list above taken from those links: an output that asks for several
  // kinds of relatives of every person then searches the index once per person.
  void LinksOfPerson(uint32_t persoon, std::vector<RELATIE_IDX>& links) const;
  // The same, for a caller that knows where the person's links begin in RelatieIdx (the position
  // of its first entry for the person, as its search answers; an output that walked the index
  // once for every person it writes): no search, unless the links no longer begin there.
  void LinksOfPersonFrom(uint32_t first, uint32_t persoon, std::vector<RELATIE_IDX>& links) const;
  void RelativeLinksUnfiltered(const std::vector<RELATIE_IDX>& personLinks, int16_t soort, bool keepOrder,
                                 const std::function<bool(uint32_t relative)>& keeps, std::vector<RELATIE_IDX>& links);
  // The same for a `keeps` that accepts only persons the person list holds (never number 0): the
  // relatives it keeps exist, and are not looked up once more to see whether they are gone.
  void RelativeLinksListed(const std::vector<RELATIE_IDX>& personLinks, int16_t soort, bool keepOrder,
                            const std::function<bool(uint32_t relative)>& keeps, std::vector<RELATIE_IDX>& links);
  // Adds the links of that kind and qualifier to what the list holds, and sorts it all.
  bool AddPerelLijstKoppelingSoort(uint32_t persoon, int16_t soort, int32_t kwalificatie, PERSOON_RELATIE& lijst);
  bool AllRelatives(uint32_t persoon, PERSOON_RELATIE& lijst);
  bool GetOuders(uint32_t persoon, PERSOON_RELATIE& lijst, int32_t kwalificatie);
  uint32_t CountOuders(uint32_t persoon, int32_t kwalificatie) const;
  // The first parent with that qualifier and sex (and that number, unless `filter` is 0); 0 when none.
  uint32_t FindRelatie(uint32_t persoon, int16_t kwalificatie, uint8_t geslacht, uint32_t filter) const;
  uint32_t GetVader(uint32_t persoon) const { return FindRelatie(persoon, RelatieSoort::Biologisch, Geslacht::Man, 0); }
  uint32_t GetMoeder(uint32_t persoon) const {
    return FindRelatie(persoon, RelatieSoort::Biologisch, Geslacht::Vrouw, 0);
  }
  bool HeeftKindKoppeling(uint32_t persoon, uint32_t kind, int32_t kwalificatie) const;
  bool FindKoppelingVanRelatie(uint32_t persoon, uint32_t relatieId, RELATIE_IDX& out) const;
  // The children of every parent of the list (the person itself among them), each once.
  bool GetKinderenVanPersonen(const PERSOON_RELATIE& ouders, PERSOON_RELATIE& out, bool keepOrder);
  // The children that A and B have in common, added to what the list holds (each child once), as
  // A's links: their relation id is the relation through which the child belongs to A. The PerParent
  // form also collects B's links into a second list, which stays in the order of the person numbers.
  bool CommonChildren(uint32_t a, uint32_t b, PERSOON_RELATIE& lijst, bool keepOrder);
  bool CommonChildrenPerParent(uint32_t a, uint32_t b, PERSOON_RELATIE& lijstA, PERSOON_RELATIE& lijstB,
                               bool keepOrder);
  // Whether A and B have a common child through that relation.
  bool HeeftRelatieKinderen(uint32_t a, uint32_t b, uint32_t relatieId);
  // Copies of the person's links that `picks` chooses (all without), in index order, whether the
  // other person exists or not: what changes to the links work on.
  std::vector<RELATIE_IDX> LinksOfPerson(uint32_t persoon,
                                         const std::function<bool(const RELATIE_IDX&)>& picks = nullptr) const;
  // The other children of the person's parents, by number, whether they exist or not.
  std::set<uint32_t> SiblingNumbers(uint32_t persoon) const;
  // Whether the person has any link at all.
  bool HeeftRelaties(uint32_t persoon) const;
  uint32_t GetAantalKinderen(uint32_t persoon) const;
  // The links in which the person was a witness at another person's event.
  bool GetGetuigeKoppelingen(uint32_t persoon, PERSOON_RELATIE& lijst);
  // The date of the event a witness link (kinds 13 to 18) stands for; 0 when unknown.
  uint32_t GetGetuigenisDatum(const PERSOON& verwant, int16_t soort, int32_t kwalificatie, uint32_t relatieId);
  // Adds to `counter` the longest chain of parent (Voorgeslacht) or child (Nageslacht) links from
  // the person, counted at most `limit` deep (the person order's key). A loop in the links ends the
  // chain where it closes.
  void GetVoorgeslachtDiepte(uint32_t persoon, uint32_t limit, uint32_t& counter) const;
  void GetNageslachtDiepte(uint32_t persoon, uint32_t limit, uint32_t& counter) const;
  // Whether a link belongs in the published view: its other person is in the view and may be
  // published, and a witness of a marriage or partnership also needs that relation's partner in the
  // view. Membership is decided by number, never on a masked copy.
  bool IsKoppelingInFilter(const RELATIE_IDX& entry);

  // Relation records.
  uint32_t NewHuwelijkId() const;
  bool AddHuwelijk(const HUWELIJK& huwelijk);
  bool SaveHuwelijk(const HUWELIJK& huwelijk);
  void DeleteHuwelijk(uint32_t persoon1, uint32_t persoon2, uint32_t relatieId);
  // The repair's choice between two relation records with one relation id: removes one.
  bool VergelijkDubbeleRelatie(uint32_t positieA, uint32_t positieB);
  void MeldVerwijderdeRelatie(const HUWELIJK& huwelijk);
  void VerwijderRelatieOpPositie(uint32_t positie);
  // The stored relation record, without any privacy decision; false when there is none.
  bool ReadRelationRecord(uint32_t relatieId, HUWELIJK& out);

  // How B stands to A in the close family: "vader", "[stief] moeder", "[half] broer", "[...]" for a
  // shared parent no word covers, or nothing. Mode 2 restricts every parent look-up to the pair, mode
  // 3 only the qualified ones. `rol` adds the role word; with `html` the qualifier is set in A's
  // colour before `binnen` and the text ends with A's colour tag left open.
  UnicodeString GetRelatieOmschrijving(const PERSOON_REC& a, const PERSOON_REC& b, int32_t modus,
                                       const UnicodeString& binnen, bool html, bool rol);
  // Whether A and B have a biological parent in common.
  bool HeeftGemeenschappelijkeOuder(const PERSOON_REC& a, const PERSOON_REC& b);
  // Number the reference person's ancestors (negated Ahnentafel numbers, -1 the person itself) and
  // descendants (their generation distance) in the cached persons. Both walk the biological links
  // depth first with a stack of their own; a person reached again keeps the number nearer to zero
  // (ancestors) or the first one given (descendants), which also ends every cycle.
  void NummerVoorouders(const PERSOON_REC& persoon, int32_t nummer);
  void NummerNakomelingen(const PERSOON_REC& persoon, int32_t nummer);

  // ---- Reading what is stored (every change goes through the methods of this store) ----
  // The relation index: every link with its mirror, by person.
  const IndexFile<RELATIE_IDX>& Links() const { return tree_.RelatieIdx; }
  const IndexFile<HUWELIJK_IDX>& RelationIndex() const { return tree_.fileHuwelijkIdx; }
  RecordReader<HUWELIJK> RelationRecords() const { return RecordReader<HUWELIJK>(tree_.fileHuwelijk); }

  // The user's own order of a link: the stored link with the identity of `link` (whatever its
  // order) takes `order`, in memory; WriteLinks stores the index after a run of them. False when
  // the link is not stored.
  bool SetLinkOrder(const RELATIE_IDX& link, uint32_t order);
  bool WriteLinks();
  // The user's own order of several links as one change: each link takes the order at its place
  // (a link in that order already is left alone), the caller's copy with it, and the index is
  // stored once. False when it cannot be stored.
  bool WriteLinkOrder(const std::vector<RELATIE_IDX*>& links, const std::vector<uint32_t>& orders);
  // The fill of the index by an import: room for links up to `count` entries, filled in place by
  // the importer (ReservedLink, in a tight loop: the caller alone changes the tree meanwhile), and
  // at its end the entries past `used` dropped and the index sorted and written.
  bool ReserveLinks(uint32_t count);
  RELATIE_IDX& ReservedLink(uint32_t position) { return *tree_.RelatieIdx[position]; }
  bool SettleReservedLinks(uint32_t used);

  // For the person store: the link and its mirror removed, without resorting or marking groups.
  bool DeleteRelatieQuietly(const RELATIE_IDX& entry);

 private:
  uint32_t LongestChain(uint32_t persoon, int16_t type, uint32_t limit) const;
  bool RemoveLink(const RELATIE_IDX& link);
  // Replaces a link (and its mirror) by a changed one, or changes nothing.
  bool ReplaceRelatieKoppeling(const RELATIE_IDX& oud, const RELATIE_IDX& nieuw);
  void CollectCommonChildren(uint32_t a, uint32_t b, PERSOON_RELATIE& lijstA, PERSOON_RELATIE* lijstB, bool keepOrder);
  void FillPartnerData(PEREL& entry);
  // The relation date a partner entry is ordered by, as FillPartnerData gives it.
  uint32_t PartnerOrderDate(const RELATIE_IDX& link);
  // Appends the links of the person that `picks` (a call on a link) chooses to `links`; false when
  // the person has no link at all. A template: outputs ask for the links of every person.
  template <class Picks>
  bool CollectLinks(uint32_t persoon, const Picks& picks, std::vector<RELATIE_IDX>& links) const;
  // Appends the picked links of the person from index position `first` on.
  template <class Picks>
  void CollectLinksFrom(uint32_t first, uint32_t persoon, const Picks& picks, std::vector<RELATIE_IDX>& links) const;
  // Appends the picked relatives that exist, each with the record the privacy decision leaves
  // (or, with `stored`, the stored one); false when the person has no link at all.
  template <class Picks>
  bool AppendRelatives(uint32_t persoon, const Picks& picks, PERSOON_RELATIE& lijst, bool stored = false);
  void SortPerelList(PERSOON_RELATIE& lijst, bool keepOrder);
  // The picked links of one kind without those whose other person is gone, in the order of
  // RelativeLinksUnfiltered.
  void OrderRelativeLinks(int16_t soort, bool keepOrder, std::vector<RELATIE_IDX>& links);
  // That order for links whose other persons all exist.
  void SortRelativeLinks(int16_t soort, bool keepOrder, std::vector<RELATIE_IDX>& links);
  // The order of SortPerelList for any entry with a link, a relation date and a relative.
  template <class Entry>
  void SortRelatives(std::vector<Entry>& items, bool keepOrder);

  Stamboom& tree_;
};
