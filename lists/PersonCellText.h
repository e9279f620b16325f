#pragma once
// The cell markup of the person lists: for a person and a column kind the text in the grid's
// small HTML, and for the relation column the number of lines (the row's height in default rows).
// Every tree text is escaped where it enters the markup. What needs tree queries (the symbols,
// the partner lines, the generations, the match queue) is kept per person and dropped as soon as
// the tree's change counter moves, so painting a screen asks the tree once per person.
#include <cstdint>
#include <unordered_map>

#include "platform/runtime/UnicodeString.h"
#include "recordfiles/RecordsPerson.h"

class Stamboom;

namespace PersonKolom {
inline constexpr int Tussenvoegsel = 0;
inline constexpr int Achternaam = 1;
inline constexpr int Voornaam = 2;
inline constexpr int Roepnaam = 3;
inline constexpr int Geboren = 4;
inline constexpr int PlaatsGeboren = 5;
inline constexpr int Overleden = 7;
inline constexpr int PlaatsOverleden = 8;
inline constexpr int Uitzoeken = 10;
inline constexpr int Geslacht = 11;
inline constexpr int Code = 12;
inline constexpr int Symbolen = 13;
inline constexpr int Gewijzigd = 14;
inline constexpr int Nummer = 15;
inline constexpr int Relatie = 16;
inline constexpr int Generatie = 17;
inline constexpr int Match = 18;
inline constexpr int Count = 19;
}  // namespace PersonKolom

// The research marks as the lists show them: a letter for each of the four, then "!" for the three
// further marks.
struct ResearchLetter {
  PersoonFlag flag;
  const char16_t* letter;
};
inline constexpr ResearchLetter kResearchLetters[] = {{PersoonFlag::ResearchBirth, u"G"},
                                                      {PersoonFlag::ResearchRelations, u"R"},
                                                      {PersoonFlag::ResearchChildren, u"K"},
                                                      {PersoonFlag::ResearchDeath, u"O"}};
inline constexpr PersoonFlag kResearchFurther[] = {PersoonFlag::Research1, PersoonFlag::Research2,
                                                   PersoonFlag::Research3};

// The layout facts a cell depends on.
struct PersonCellLayout {
  bool particleShown = false;  // the particle column is visible
};

class PersonCellText {
 public:
  // The markup of one cell of `kind` for the person; `lines` receives the row's height in
  // default rows that this cell needs (1 but for a relation cell with several partners).
  UnicodeString Cell(Stamboom& tree, const PERSOON_REC& person, int kind, const PersonCellLayout& layout, int& lines);
  // The partners the relation cell lists (relation kind other than "Geen relatie"), in its order.
  std::vector<uint32_t> ListedPartners(Stamboom& tree, const PERSOON_REC& person);

  // The person's text for an HTML cell, escaped.
  static UnicodeString PersoonTekstHtml(Stamboom& tree, const PERSOON_REC& person);
  // How many persons the cache holds (for the tests of the dropping).
  size_t CachedPersons() const { return cache_.size(); }

 private:
  struct Facts {
    int8_t note = -1;  // -1 not asked yet
    int8_t facts = -1;
    int8_t material = -1;
    bool relationsDone = false;
    UnicodeString relationLines;
    int lineCount = 0;
    std::vector<uint32_t> partners;
    bool generationDone = false;
    UnicodeString generation;
    int queuePosition = -1;
  };

  Facts& FactsOf(Stamboom& tree, uint32_t person);
  void FillRelations(Stamboom& tree, const PERSOON_REC& person, Facts& facts);
  UnicodeString Content(Stamboom& tree, const PERSOON_REC& person, int kind, const PersonCellLayout& layout,
                        int& lines);
  UnicodeString Symbols(Stamboom& tree, const PERSOON_REC& person);
  UnicodeString Relation(Stamboom& tree, const PERSOON_REC& person, int& lines);
  UnicodeString MatchMarker(Stamboom& tree, const PERSOON_REC& person);

  const Stamboom* tree_ = nullptr;
  uint64_t counter_ = 0;
  std::unordered_map<uint32_t, Facts> cache_;
};
