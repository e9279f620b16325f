#pragma once
// The fact store of a tree: the facts of persons and other owners with their links, and the source
// list (StamboomFeiten.cpp). The cached lists themselves are the tree's, read through List() and
// Sources().
#include <atomic>
#include <cstdint>
#include <functional>
#include <vector>

#include "recordfiles/Records.h"
#include "tree/RecordReader.h"
#include "tree/Stamboom.h"

class StamboomFeiten {
 public:
  explicit StamboomFeiten(Stamboom& tree) : tree_(tree) {}
  StamboomFeiten(const StamboomFeiten&) = delete;
  StamboomFeiten& operator=(const StamboomFeiten&) = delete;

  // Fill the source and fact lists from their data files and sort them; false on a read
  // error or when memory runs out (what was read stays).
  bool LoadBronnen();
  bool LoadFeiten();
  // Adds a fact of an owner (kind 1: a person): it gets the next fact number, written back into
  // `feit`, its slot, its place in the fact list and its link. The new number, 0 on failure.
  uint32_t AddFeit(uint32_t eigenaar, int32_t eigenaarSoort, FEIT& feit, bool refresh);
  // A fact and the persons it goes to: the first owns it, each other gets a copy of its own.
  struct FactForPersons {
    FEIT fact;
    std::vector<uint32_t> persons;
  };
  // Adds a fact to several persons as one change of the tree, written whole or kept whole in
  // memory when the disk refuses it: `read` runs inside that change (the texts it stores belong
  // to it) and names the fact and its persons. The number of the first person's fact; 0 when that
  // add failed or no person was named.
  uint32_t AddFactToPersons(const std::function<FactForPersons()>& read);
  // A run of many fact adds (an import): the end sorts the fact list once. Runs may nest; the
  // outermost end sorts.
  void BeginAddingFacts();
  void EndAddingFacts();
  // AddFeit appends to the fact list; the facts added one at a time outside a run wait at its end
  // until this puts them at their places (one by one while they are few, else by one sort), so
  // that an add costs the same in a list of any length. Whatever reads the list by position, or
  // changes a fact in it, calls this first (it takes the tree's write only when facts wait);
  // look-ups by number need not. Not on a thread that holds a read of the tree.
  void SortFactList();

  // Copies of the owner's facts of one kind (-1: all); none when the owner may not be published.
  // In the fact order, or else by start date, end date and record number.
  void GetFeiten(uint32_t eigenaar, int32_t eigenaarSoort, std::vector<FEIT>& feiten, int32_t soort, bool volgorde);
  // The same without the privacy decision, for the decision's own reads and for changes.
  void GetFactsUnfiltered(uint32_t eigenaar, int32_t eigenaarSoort, std::vector<FEIT>& feiten, int32_t soort,
                            bool volgorde) const;
  uint32_t CountFeiten(uint32_t persoon);
  // Stores a changed fact in its own slot; true also when nothing changed; false when the fact is
  // unknown or cannot be written (the list then keeps the old fact).
  bool UpdateFeit(const FEIT& feit);
  // UpdateFeit of the fact `read` gives, as one change of the tree with the texts `read` stores.
  bool UpdateFactFrom(const std::function<FEIT()>& read);
  // Removes the owner's link to the fact, and the fact itself once no owner is left.
  void DeleteFeit(uint32_t eigenaar, int32_t eigenaarSoort, uint32_t feitNummer);

  // ---- Reading what is stored (every change goes through the methods above) ----
  // The cached facts (see SortFactList before reading them by position) and sources.
  const GenericList<FEIT>& List() const { return tree_.FeitenLijst; }
  const GenericList<BRON>& Sources() const { return tree_.BronnenLijst; }
  const JoinFile<FEIT_KOPPELING>& Links() const { return tree_.fileFeitKoppeling; }
  const JoinFile<BRON_KOPPELING>& SourceLinks() const { return tree_.fileBronKoppeling; }
  RecordReader<FEIT> FactRecords() const { return RecordReader<FEIT>(tree_.fileFeit); }
  RecordReader<BRON> SourceRecords() const { return RecordReader<BRON>(tree_.fileBron); }
  // The source list sorted again in the source order (after its settings changed).
  void SortSources();

 private:
  void CollectFeiten(uint32_t eigenaar, int32_t eigenaarSoort, std::vector<FEIT>& feiten, int32_t soort) const;

  Stamboom& tree_;
  // Open runs of BeginAddingFacts.
  int addingFactsDepth_ = 0;
  // Facts appended to the end of the fact list, outside a run, since it was last in order.
  std::atomic<uint32_t> appendedSinceSort_{0};
};
