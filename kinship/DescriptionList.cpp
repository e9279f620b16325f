/*
 * Builds the phrase table once and answers lookups from it. Up leads from A to the common ancestor
 * and Down from B to that same ancestor; 1 is the person itself, and each bit after the leading
 * one is a step, 0 to a father and 1 to a mother. BuildRows makes the terms and explanations, the
 * constructor sorts the rows, and Lookup searches them by pair. Pairs outside the table get a
 * generated ancestor word, a degree phrase or an empty text. Rows hold Dutch; translation happens
 * at lookup.
 */
#include "kinship/DescriptionList.h"

#include <algorithm>
#include <array>
#include <string>
#include <tuple>

#include "core/Translate.h"
#include "kinship/KinCode.h"

namespace {

// The phrase table is written from the path rules rather than as 991 literal rows: every row
// follows from the bits of the two numbers, B's sex and the full flag.

// A word on the path with the forms it takes: plain at the end, with a genitive s before the
// next word, or followed by "zijn"/"haar".
struct Word {
  const char* Plain;
  const char* Genitive;
  const char* BeforePossessive;
  bool Male;
};

const Word kVader{"vader", "vaders", "vader", true};
const Word kMoeder{"moeder", "moeders", "moeder", false};
const Word kZoon{"zoon", "zoons", "zoon", true};
const Word kDochter{"dochter", "dochters", "dochter", false};
const Word kBroer{"broer", "broers", "broer", true};
const Word kZus{"zus", "zusters", "zuster", false};
const Word kHalfbroer{"halfbroer", "halfbroers", "halfbroer", true};
const Word kHalfzus{"halfzus", "halfzusters", "halfzuster", false};

// The ancestor with bit `bit` of a number: 0 the father, 1 the mother.
bool Bit(uint64_t number, uint32_t position) { return ((number >> position) & 1u) != 0; }

// Words alternate between a genitive s and a possessive: "vaders vader zijn broers zoon".
std::string Join(const std::vector<Word>& words) {
  std::string text;
  for (size_t i = 0; i < words.size(); ++i) {
    if (i > 0) text += ' ';
    if (i + 1 == words.size()) {
      text += words[i].Plain;
    } else if (i % 2 == 0) {
      // Counted from 0, even places take the genitive and odd ones the possessive: moeder, moeder,
      // vader becomes "moeders moeder haar vader".
      text += words[i].Genitive;
    } else {
      text += words[i].BeforePossessive;
      text += words[i].Male ? " zijn" : " haar";
    }
  }
  return text;
}

const char* ChildWord(uint32_t sex) { return sex == 0 ? "dochter" : sex == 1 ? "zoon" : "kind"; }

// The path from A up to the ancestor `up` (the step from A first).
std::vector<Word> AscentWords(uint64_t up, uint32_t steps) {
  const uint32_t g = Generatie(up);
  std::vector<Word> words;
  // The bit just below the leading one is the first step: up 5 is 101 with g 2, so bit 1 gives
  // vader and bit 0 moeder, joined as "vaders moeder".
  for (uint32_t i = 1; i <= steps; ++i) words.push_back(Bit(up, g - i) ? kMoeder : kVader);
  return words;
}

std::string AncestorExplanation(uint64_t up) {
  const uint32_t g = Generatie(up);
  if (g < 2) return {};
  std::vector<Word> words = AscentWords(up, g);
  if (g < 4) return Join(words);
  const Word fourth = words[3];
  words.resize(3);
  return std::string(fourth.Plain) + " van " + Join(words);
}

// The descendants of the persons between the sibling (or A) and B, from the top down.
std::vector<Word> DescentWords(uint64_t down, uint32_t fromLevel) {
  const uint32_t m = Generatie(down);
  std::vector<Word> words;
  // Bit 0 is the common ancestor, so level m - 1 reads bit 1, that ancestor's child, and level 1
  // reads B's parent. Down 12 (1100) gives zoon, dochter, which ends up as "kind van zoons
  // dochter" for unknown sex. A fromLevel of 0 gives no words.
  for (uint32_t level = fromLevel; level >= 1; --level) words.push_back(Bit(down, m - level) ? kDochter : kZoon);
  return words;
}

std::string DescendantExplanation(uint64_t down, uint32_t sex) {
  const uint32_t m = Generatie(down);
  if (m < 2) return {};
  return std::string(ChildWord(sex)) + " van " + Join(DescentWords(down, m - 1));
}

// The sibling on the path: B itself (then by B's sex) or the child of the common ancestor on B's
// side; "half" before it in a half relation.
std::string UnknownSibling(bool full, uint32_t ascentSteps) {
  if (full) return "broer of zus";
  return ascentSteps == 0 ? "halfbroer of -zus" : "halfbroer of halfzus";
}

std::string CollateralExplanation(uint64_t up, uint64_t down, uint32_t sex, bool full) {
  const uint32_t k = Generatie(up);
  const uint32_t m = Generatie(down);
  if (full && k == 1 && m == 1) return {};
  // One step fewer than k leaves out the common ancestor, because the path crosses to the sibling
  // just below it.
  std::vector<Word> words = AscentWords(up, k - 1);
  const bool siblingIsB = m == 1;
  // Bit 1 of down tells the sex of the common ancestor's child on B's side. When that child is B
  // there is no such step in down, so the argument decides.
  const bool female = siblingIsB ? sex == 0 : Bit(down, 1);
  Word sibling = female ? (full ? kZus : kHalfzus) : (full ? kBroer : kHalfbroer);
  std::string unknown;
  if (siblingIsB && sex != 0 && sex != 1) unknown = UnknownSibling(full, k - 1);
  // The Word points into `unknown`, which must therefore live until the text is joined.
  if (!unknown.empty()) sibling = Word{unknown.c_str(), unknown.c_str(), unknown.c_str(), true};
  std::string text;
  if (k == 4) {
    // The fourth step is named first: "broer van vaders vader zijn vader".
    text = std::string(sibling.Plain) + " van " + Join(words);
    if (!siblingIsB) text = std::string(ChildWord(sex)) + " van de " + text;
  } else {
    words.push_back(sibling);
    if (m >= 2) {
      // The sibling is level m - 1 and ChildWord names B, so levels m - 2 to 1 remain; the test on
      // m keeps the unsigned subtraction from wrapping. Up 4, down 8, sex 1 gives "zoon van vaders
      // broer zijn zoon".
      const std::vector<Word> below = DescentWords(down, m - 2);
      words.insert(words.end(), below.begin(), below.end());
    }
    text = Join(words);
    if (!siblingIsB) text = std::string(ChildWord(sex)) + " van " + text;
  }
  // The parity of up is the sex of the shared ancestor: up 2, down 2, sex 1 gives "halfbroer van
  // vaderskant".
  if (!full && k + m <= 3) text += up % 2 == 0 ? " van vaderskant" : " van moederskant";
  return text;
}

std::string Term(uint32_t gu, uint32_t gd, uint32_t sex, bool full) {
  using Terms = std::array<const char*, 3>;  // female, male, unknown
  auto pick = [sex](const Terms& terms) { return std::string(terms[std::min<uint32_t>(sex, 2)]); };
  if (gu == 0) {
    if (gd == 1) return pick({"dochter", "zoon", "kind"});
    if (gd == 2) return pick({"kleindochter", "kleinzoon", "kleinkind"});
    return pick({"achterkleindochter", "achterkleinzoon", "achterkleinkind"});
  }
  if (gu == 1 && gd == 1) {
    return full ? pick({"zus", "broer", "broer of zus"}) : pick({"[half] zus", "[half] broer", "[half] broer of -zus"});
  }
  if (gd == 1) {
    if (gu == 2) return pick({"tante", "oom", "oom of tante"});
    if (gu == 3) return pick({"oudtante", "oudoom", "oudoom of oudtante"});
    return pick({"overoudtante", "overoudoom", "overoudoom of overoudtante"});
  }
  // Dutch uses one word for a sibling's child (1, 2) and a first cousin (2, 2).
  if (gd == 2 && gu <= 2) return pick({"nicht", "neef", "neef of nicht"});
  return pick({"achternicht", "achterneef", "achterneef of achternicht"});
}

std::string AncestorTerm(uint64_t up) {
  const uint32_t g = Generatie(up);
  if (g == 1) return up == 2 ? "vader" : "moeder";
  // Indexed by g - 1, so up may not go beyond 31, where g is 4.
  static const std::array<const char*, 4> prefixes = {"", "groot", "overgroot", "betovergroot"};
  return std::string(prefixes[g - 1]) + (up % 2 == 0 ? "vader" : "moeder");
}

void AddRow(std::vector<DescriptionList::Row>& rows, uint64_t up, uint64_t down, uint32_t sex, bool full,
            const std::string& term, const std::string& explanation) {
  rows.push_back({up, down, sex, static_cast<uint8_t>(full ? 1 : 0), UnicodeString::FromUtf8(term),
                  UnicodeString::FromUtf8(explanation)});
}

void AddSixRows(std::vector<DescriptionList::Row>& rows, uint64_t up, uint64_t down) {
  for (bool full : {true, false}) {
    for (uint32_t sex = 0; sex <= 2; ++sex) {
      const std::string explanation =
          up == 1 ? DescendantExplanation(down, sex) : CollateralExplanation(up, down, sex, full);
      AddRow(rows, up, down, sex, full, Term(Generatie(up), Generatie(down), sex, full), explanation);
    }
  }
}

std::vector<DescriptionList::Row> BuildRows() {
  std::vector<DescriptionList::Row> rows;
  AddRow(rows, 1, 1, 0, true, "proband", "");
  // Up already fixes an ancestor's sex, so one row stored with sex 0 serves for all.
  for (uint64_t up = 2; up <= 31; ++up) AddRow(rows, up, 1, 0, true, AncestorTerm(up), AncestorExplanation(up));
  for (uint64_t down = 2; down <= 15; ++down) AddSixRows(rows, 1, down);
  for (uint64_t up = 2; up <= 31; ++up) {
    const uint64_t lastDown = up <= 15 ? 15 : 7;
    // Both numbers end in the bit of the same common ancestor, so down takes the parity of up.
    // That gives 7 values up to 15 and 3 up to 7: 14 * 7 * 6 + 16 * 3 * 6 = 876 rows, and 1 + 30 +
    // 84 from above make 991.
    for (uint64_t down = 2 + up % 2; down <= lastDown; down += 2) AddSixRows(rows, up, down);
  }
  return rows;
}

auto Key(const DescriptionList::Row& row) { return std::tie(row.Up, row.Down, row.Sex, row.Full); }

UnicodeString Ordinal(uint32_t n) {
  const bool ste = n == 1 || n == 8 || n >= 20;
  return IntToStr(n) + Tr(ste ? u"ste" : u"de");
}

UnicodeString DegreePhrase(uint64_t up, uint64_t down, int mode) {
  const uint32_t n = Generatie(up) + Generatie(down);
  if (mode == 0) return Ordinal(n) + u" " + Tr(u"gr.");
  return Tr(u"verwant in") + u" " + Ordinal(n) + u" " + Tr(u"graad");
}

}  // namespace

UnicodeString GetGeneratiePrefix(uint32_t p) {
  if (p < 3 || p > 65) return UnicodeString();
  // The two low bits of n choose one word and each higher bit adds its own: p 9 gives n 7, 4 + 3,
  // so "oudbetovergroot".
  const uint32_t n = p - 2;
  UnicodeString prefix;
  if (n & 32u) prefix += Tr(u"voor");
  if (n & 16u) prefix += Tr(u"edel");
  if (n & 8u) prefix += Tr(u"stam");
  if (n & 4u) prefix += Tr(u"oud");
  static const std::array<const char16_t*, 4> low = {u"", u"groot", u"overgroot", u"betovergroot"};
  if ((n & 3u) != 0) prefix += Tr(low[n & 3u]);
  return prefix;
}

const DescriptionList& DescriptionList::Get() {
  static const DescriptionList instance;
  return instance;
}

DescriptionList::DescriptionList() : rows_(BuildRows()) {
  std::sort(rows_.begin(), rows_.end(), [](const Row& a, const Row& b) { return Key(a) < Key(b); });
}

UnicodeString DescriptionList::Lookup(uint64_t up, uint64_t down, uint32_t sex, bool full, bool collateral,
                                      int mode) const {
  // The prefix counts A's own generation too, hence the + 1: up 32 is generation 5, p becomes 6,
  // and sex 1 gives "oudvader" in all three modes.
  if (down == 1 && up >= 32 && Generatie(up) + 1 <= 65) {
    const char16_t* word = sex == 0 ? u"moeder" : sex == 1 ? u"vader" : u"ouder";
    return GetGeneratiePrefix(Generatie(up) + 1) + Tr(word);
  }
  auto first = std::lower_bound(rows_.begin(), rows_.end(), std::make_pair(up, down), [](const Row& row, auto pair) {
    return std::tie(row.Up, row.Down) < std::tie(pair.first, pair.second);
  });
  if (first != rows_.end() && first->Up == up && first->Down == down) {
    // The pair's first row stays the answer when none matches sex and flag. Ancestors depend on
    // this: up 2 with sex 1 finds the single vader row, stored with sex 0.
    const Row* found = &*first;
    for (auto it = first; it != rows_.end() && it->Up == up && it->Down == down; ++it) {
      if (it->Sex == sex && (it->Full != 0) == full) {
        found = &*it;
        break;
      }
    }
    if (mode == 0) return Tr(found->Term);
    if (mode == 1) return Tr(found->Explanation);
    UnicodeString text = Tr(found->Term);
    if (!found->Explanation.IsEmpty()) text += u" (" + Tr(found->Explanation) + u")";
    return text;
  }
  // Up 16 with down 8 lies outside the table: generations 4 + 3 give "verwant in 7de graad" when
  // `collateral` is set, and an empty text otherwise. Descendants beyond the table, with up 1, get
  // the degree phrase either way.
  if ((collateral && up % 2 == down % 2) || up == 1 || down == 1) return DegreePhrase(up, down, mode);
  return UnicodeString();
}

UnicodeString DescriptionList::GetDescription(uint64_t up, uint64_t down, uint32_t sex, bool full,
                                              bool collateral) const {
  return Lookup(up, down, sex, full, collateral, 0);
}

UnicodeString DescriptionList::GetExplanation(uint64_t up, uint64_t down, uint32_t sex, bool full,
                                              bool collateral) const {
  return Lookup(up, down, sex, full, collateral, 1);
}

UnicodeString DescriptionList::GetFullDescription(uint64_t up, uint64_t down, uint32_t sex, bool full,
                                                  bool collateral) const {
  return Lookup(up, down, sex, full, collateral, 2);
}
