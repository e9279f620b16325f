#pragma once
// The person order: the sort columns of the person list ("ColumnSort" of its layout, up to 19 keys,
// ended by the first 0), then the person number, so that only one person equals itself.
//
// It comes in two forms that give the same order. Compare orders one pair, reading the sort columns
// and the text pools afresh (the list's binary searches). Sort orders many records at once: it reads
// the columns once, turns every text into its rank among the texts in use and every date into its
// sort key, computes the generation counts once per person, and then compares numbers only.
#include <cstdint>
#include <vector>

#include "recordfiles/RecordsPerson.h"

class Stamboom;

// The sort keys by their number: the person list's column number plus one.
namespace PersonSortKey {
inline constexpr int Tussenvoegsel = 1;
inline constexpr int Achternaam = 2;
inline constexpr int Voornaam = 3;
inline constexpr int Roepnaam = 4;
inline constexpr int Geboren = 5;
inline constexpr int PlaatsGeboren = 6;
inline constexpr int Overleden = 8;
inline constexpr int PlaatsOverleden = 9;
inline constexpr int Uitzoeken = 11;
inline constexpr int Geslacht = 12;
inline constexpr int Code = 13;
inline constexpr int Gewijzigd = 15;
inline constexpr int Nummer = 16;
inline constexpr int Generatie = 18;
inline constexpr int Match = 19;
inline constexpr int Count = 19;
}  // namespace PersonSortKey

class PersonOrder {
 public:
  // Reads the sort columns when it is made: every operation of the person list makes its own, so a
  // change of the columns counts from the next one. The tree gives the text pools and the links.
  explicit PersonOrder(const Stamboom& tree);

  // -1 when a comes first, 1 when b comes first, 0 only for the same person number.
  int16_t Compare(const PERSOON_REC& a, const PERSOON_REC& b) const;

  // The records in person order.
  std::vector<PERSOON_REC*> Sort(const std::vector<PERSOON_REC*>& records) const;

  // Whether the sort columns hold `key` (before their end).
  static bool UsesKey(int key);

 private:
  // A configured key that compares something, with its position among the sort columns.
  struct Key {
    int Number;
    int Position;
  };

  int16_t CompareByKey(const Key& key, const PERSOON_REC& a, const PERSOON_REC& b) const;
  int16_t CompareTexts(int pool, uint32_t a, uint32_t b) const;

  const Stamboom& tree_;
  std::vector<Key> keys_;
};
