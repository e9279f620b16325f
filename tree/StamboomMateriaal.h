#pragma once
// The material store of a tree: the material records (photos, documents) and their links to persons
// and other owners (StamboomMateriaal.cpp). The cached list itself is the tree's, read through List().
#include <cstdint>
#include <vector>

#include "recordfiles/Records.h"
#include "tree/RecordReader.h"
#include "tree/Stamboom.h"

class StamboomMateriaal {
 public:
  explicit StamboomMateriaal(Stamboom& tree) : tree_(tree) {}
  StamboomMateriaal(const StamboomMateriaal&) = delete;
  StamboomMateriaal& operator=(const StamboomMateriaal&) = delete;

  // Fills the material list from its data file and sorts it; false on a read error or when memory
  // runs out (what was read stays).
  bool LoadMateriaal();
  // Adds the material when the list does not hold its number yet, and links it to the owner; `link`
  // receives the key of the link (its other fields are the caller's). False, with a message, for a
  // material without a number or a failed write; false when the link cannot be added.
  bool AddMateriaal(uint32_t eigenaar, int32_t eigenaarSoort, const ARCHIVE& materiaal, ARCHIVE_KOPPELING& link);
  // 0: unknown number; 1: nothing written (unchanged, or the write failed); 2: written.
  int UpdateMateriaal(const ARCHIVE& materiaal);
  void VerwijderMateriaalKoppeling(uint32_t eigenaar, int32_t eigenaarSoort, uint32_t materiaalNummer);
  // The owner's material, each item with the title, publish flag and order of its link, by that
  // order; none when the owner (taken as a person) may not be published.
  void GetMateriaal(uint32_t eigenaar, int32_t eigenaarSoort, std::vector<ARCHIVE>& items);
  // The same without the privacy decision, for a caller that has made it.
  void GetMaterialUnfiltered(uint32_t eigenaar, int32_t eigenaarSoort, std::vector<ARCHIVE>& items) const;
  uint32_t CountMateriaal(uint32_t persoon);
  // Linked photos whose material is to be published; and all linked photos of a person.
  uint32_t CountFotoMateriaal(uint32_t eigenaar, int32_t eigenaarSoort);
  uint32_t CountFotoMateriaalAlle(uint32_t persoon);
  // The first published photo of the person whose file is a JPEG.
  bool GetEersteJpgFoto(uint32_t persoon, ARCHIVE& foto);

  // A stored link of material written again with the fields of `link` (its title, publish flag or
  // order); false when no such link is stored or it cannot be written.
  bool ChangeLink(const ARCHIVE_KOPPELING& link);
  // The stored links written again with the fields of `links`, in their order, as one change of
  // the tree; false when one of them is not stored or cannot be written (the others are written).
  bool ChangeLinks(const std::vector<ARCHIVE_KOPPELING>& links);
  // Unlinks the material from the owner as one change of the tree. While other owners link to it,
  // it is published only while every remaining link publishes it; else every material no owner
  // links to goes. `shifted` are the owner's other links written again (their orders after it).
  void UnlinkMaterial(uint32_t eigenaar, int32_t eigenaarSoort, uint32_t materiaal,
                      const std::vector<ARCHIVE_KOPPELING>& shifted);
  // The publish flag of the owner's link to the material, and the material's own after it (see
  // MaterialPublish), as one change of the tree.
  void SetLinkPublished(uint32_t eigenaar, int32_t eigenaarSoort, uint32_t materiaal, bool publish);
  // The material record's publish bit after one link was set to `wanted`: clear when cleared; when
  // set, set only while every link publishes it (with one link or none it is set).
  static bool MaterialPublish(bool wanted, const std::vector<bool>& linkBits);
  // The material list sorted again in the material order (after its settings changed).
  void SortList();
  // Removes every material that no owner links to, record and cached entry; the number removed.
  int DeleteUnlinked();

  // ---- Reading what is stored (every change goes through the methods above) ----
  const GenericList<ARCHIVE>& List() const { return tree_.MateriaalLijst; }
  const JoinFile<ARCHIVE_KOPPELING>& Links() const { return tree_.fileMateriaalKoppeling; }
  RecordReader<ARCHIVE> MaterialRecords() const { return RecordReader<ARCHIVE>(tree_.fileMateriaal); }

 private:
  Stamboom& tree_;
};
