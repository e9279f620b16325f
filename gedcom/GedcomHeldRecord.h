#pragma once
// The birth or the death record of the person being read. Several events fill one such record
// (birth and baptism; death and each way of disposal): the reader holds it while they do and gives
// it to the tree once, instead of each event reading it through the tree's index and saving it
// again. The tree sees the same record, in the same order among the person's records.
#include <cstdint>

class Stamboom;

template <class Rec>
class HeldEventRecord {
 public:
  // The record of `person` to be filled: the one held, or else (the held record of another person
  // stored first) the tree's, or a new one when the tree has none.
  Rec& Of(Stamboom& tree, uint32_t person);
  // An event is read whole: the record as it stands is what the tree is to be given, also when a
  // later event of the person fails half-way.
  void Keep() {
    kept_ = working_;
    changed_ = true;
  }
  // Gives the tree the record as last kept, and holds nothing any more: the next Of reads the tree.
  void Store(Stamboom& tree);
  // Holds nothing, without a word to the tree (a new run).
  void Drop() { held_ = changed_ = false; }

 private:
  Rec working_;
  Rec kept_;
  uint32_t person_ = 0;
  bool held_ = false;
  bool changed_ = false;  // kept since the tree last had it
};
