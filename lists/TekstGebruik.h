#pragma once
// Which records use the texts of a value list, for the value-list window: the catalogue of the
// lists the window offers, the captions of the fields that hold a text, and the users index of one
// list, built in one pass over the records (text id -> the persons and fields that use it). The
// index serves the search for one text as well as the overview of every text, so no text costs a
// pass of its own.
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "platform/runtime/UnicodeString.h"
#include "tree/StamboomFiles.h"

class Stamboom;

// One list of the window's chooser, in chooser order.
struct ValueListInfo {
  const char16_t* Combo;  // the chooser's item
  const char16_t* Name;   // the caption's table name (translated when shown)
  orvf Pool;
  bool Header;   // the list has a header row and the "Sorteren als" column
  bool CaseBox;  // "Hoofdlettergevoelig" can be switched
  bool Edit;     // "Tekst wijzigen..." is offered
  bool SortAs;   // "Tekst sorteren als..." is offered
};
std::span<const ValueListInfo> ValueListCatalogue();
// The catalogue row of `index` (clamped to the catalogue).
const ValueListInfo& ValueListAt(int index);

// The caption of a field code of a users line; empty for a code without one (0, unknown).
const char16_t* VeldCaption(uint32_t code);
// Whether the field is one of the person's own fields.
bool IsPersoonVeld(uint32_t code);

// One use of a text: the person (0 unknown) and the field code.
struct TekstGebruiker {
  uint32_t Persoon = 0;
  uint32_t Veld = 0;
};

class TekstGebruikIndex {
 public:
  // Walks the records that can name texts of `pool`: the persons (the whole list, whatever the
  // view), the birth, relation and death records, the facts (a line per linked person), the
  // material and its links, and the group named by the text. `step` (may be empty) is called
  // once per record visited; `total` receives how many that will be before the first call.
  void Build(Stamboom& tree, orvf pool, const std::function<void(int total)>& start = nullptr,
             const std::function<void()>& step = nullptr);
  // The uses of `id`, in the order the walk met them; empty for an unused text.
  std::span<const TekstGebruiker> Users(uint32_t id) const;
  bool IsBuilt() const { return built_; }
  orvf Pool() const { return pool_; }
  // The tree's change count when the index was built.
  uint64_t Teller() const { return teller_; }
  void Clear();

 private:
  struct Entry {
    uint32_t Id;
    TekstGebruiker Gebruiker;
  };
  std::vector<Entry> entries_;  // while building
  std::vector<uint32_t> ids_;   // ascending
  std::vector<TekstGebruiker> users_;  // beside ids_
  bool built_ = false;
  orvf pool_ = orvfCode;
  uint64_t teller_ = 0;
};
