#pragma once
// Facts: the names of the fact kinds, the small texts by which one fact is shown (kind, period,
// value, source, note), and the fact order in which the tree keeps its facts.
//
// Texts are built on demand from the record and the tree's pools; the value, source and note texts
// are meant for HTML cells and come with "&" escaped (nothing else is). Every text function answers
// an empty text without a tree, except the period, which needs none.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/runtime/UnicodeString.h"
#include "recordfiles/RecordsFacts.h"
#include "tree/StamboomFiles.h"

class Stamboom;

// The pool that the value field (byte 40) of a fact of that kind refers to.
orvf FeitWaardePool(int32_t kind);
// The kind's name, translated; for a category fact (kind 3) the category's own name, untranslated.
UnicodeString GetFeitSoortTekst(const FEIT& feit, const Stamboom* tree);
// The years of the period: "1900", "1900 - 1910", "vanaf 1900", "tot 1910" or empty.
UnicodeString GetFeitPeriodeTekst(const FEIT& feit);
// The value: for an address its parts joined by ", "; for a category fact, empty.
UnicodeString GetFeitWaardeTekst(const FEIT& feit, const Stamboom* tree);
UnicodeString GetFeitBronTekst(const FEIT& feit, const Stamboom* tree);
UnicodeString GetFeitNotitieTekst(const FEIT& feit, const Stamboom* tree);

// The fact order: kind; for category facts the category name; the start (or else end) date; the end
// date, an open period ending today; then source, value, place, country, occupation, religion and
// note texts, ignoring case; with the tie-break, the record number last. Texts that sort as another
// text count as that text.
//
// An order (and its copies) learns the sort key of each text it meets once, so a sort of many facts
// looks each text up once; make a new order after the pools changed.
class CompareFeit {
 public:
  // "Today" is taken once, when the order is made.
  CompareFeit(const Stamboom* tree, bool tieBreak);

  bool operator()(const FEIT& a, const FEIT& b) const;
  bool operator()(const FEIT* a, const FEIT* b) const { return (*this)(*a, *b); }

  // Puts the facts in this order, as std::sort with this order would: each text is ranked once
  // among the texts of its pool and each date turned into its sort key once, so that the many
  // comparisons of a large sort read integers only.
  void Sort(std::vector<FEIT*>& facts) const;

 private:
  struct Ranks;

  int CompareTexts(int pool, uint32_t a, uint32_t b) const;
  const std::string& SortKeyOf(int pool, uint32_t id) const;

  const Stamboom* tree_;
  bool tieBreak_;
  uint32_t today_;
  std::shared_ptr<std::unordered_map<uint64_t, std::string>> keys_;
};
