/*
 * Works out how two persons are related, as codes that pair a common ancestor's number in A's
 * ancestry (Up) with its number in B's (Down). A person is number 1, the father of n is 2n and the
 * mother 2n + 1. The Relation constructors do all the work: a full search takes its totals from
 * KinshipGraph when it can, and codes come from that graph or from two AncestorLists that Pair
 * matches. Then full codes are marked, widths set and the codes sorted for display, which the
 * reading methods rely on. KinshipParents caches the parent links for all these walks.
 */
#include "kinship/Relation.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <tuple>

#include "core/Translate.h"
#include "kinship/DescriptionList.h"
#include "platform/runtime/Diagnostics.h"
#include "platform/runtime/Exception.h"
#include "tree/Stamboom.h"
#include "tree/StamboomPersonen.h"
#include "tree/StamboomRelaties.h"

namespace {

// Puts a father's and a mother's code side by side when B is the ancestor itself: (2,1) gets key
// (2,0) and (3,1) gets (2,1). Other codes have a Down of 2 or more, so no two different codes
// share a key.
std::pair<uint64_t, uint64_t> SearchKey(const KinCodeBase& code) {
  if (code.Down == 1) return code.Up % 2 == 0 ? std::make_pair(code.Up, uint64_t{0}) : std::make_pair(code.Up - 1, uint64_t{1});
  return {code.Up, code.Down};
}

// Takes one unit of the search's budget; false when none is left.
bool Spend(uint64_t* budget) {
  // Without a budget the walk is not limited.
  if (!budget) return true;
  if (*budget == 0) return false;
  --*budget;
  return true;
}

}  // namespace

// 0 asks for no limit and gets the maximum, as does anything above it.
uint32_t KinshipGenerations(uint32_t generations) {
  return generations == 0 || generations > kMaxKinshipGenerations ? kMaxKinshipGenerations : generations;
}

bool KinCodeSearchLess(const KinCodeBase& a, const KinCodeBase& b) {
  const auto ka = SearchKey(a);
  const auto kb = SearchKey(b);
  if (ka != kb) return ka < kb;
  return a.Full < b.Full;
}

// Codes with Up 0 go last. Two half codes, or two codes of equal parity, compare by plain numbers;
// otherwise the odd one is first lowered by one on both sides. So (4,4), (5,5) full and (4,6) sort
// in that order, though 5 is more than 4.
bool KinCodeDisplayLess(const KinCodeBase& a, const KinCodeBase& b) {
  if (a.Up == 0 || b.Up == 0) return a.Up != 0 && b.Up == 0;
  const bool sameParity = a.Up % 2 == b.Up % 2;
  if ((!a.IsFull() && !b.IsFull()) || sameParity) return std::tie(a.Up, a.Down) < std::tie(b.Up, b.Down);
  // A wife's code compares as her husband's, and follows it.
  const auto key = [](const KinCodeBase& c) {
    return c.Up % 2 == 1 ? std::make_pair(c.Up - 1, c.Down - 1) : std::make_pair(c.Up, c.Down);
  };
  const auto ka = key(a);
  const auto kb = key(b);
  if (ka != kb) return ka < kb;
  // Equal keys are only reached with one even and one odd Up, so exactly one of the two comes
  // first: the even one, the husband's.
  return a.Up % 2 == 0;
}

// --- KinshipParents --------------------------------------------------------------------------------

const std::vector<KinshipParents::Parent>& KinshipParents::Of(uint32_t person) {
  auto found = cache_.find(person);
  if (found != cache_.end()) return found->second;
  // The empty entry is made before the search, so a person without parents is remembered too. What
  // is cached is not refreshed: links changed later are not seen through the same object.
  std::vector<Parent>& parents = cache_[person];
  const int first = tree_.Relaties().Links().Find(RELATIE_IDX(person));
  if (first < 0) return parents;
  // Counts on a person's links lying next to each other in the index, with Find giving the first
  // of them; the first link of someone else ends the run.
  for (uint32_t i = static_cast<uint32_t>(first); i < tree_.Relaties().Links().Count(); ++i) {
    const RELATIE_IDX& link = *tree_.Relaties().Links()[i];
    if (link.Persoon != person) break;
    if (link.Type != RelatieType::Ouder || link.Soort != RelatieSoort::Biologisch) continue;
    const PERSOON_REC* parent = tree_.Personen().FindPersoonInLijst(link.Verwant);
    // A parent whose sex is not known can be neither 2n nor 2n + 1, so no line runs through that
    // parent.
    if (!parent || (parent->Sex != Geslacht::Vrouw && parent->Sex != Geslacht::Man)) continue;
    parents.push_back({link.Verwant, parent->Sex == Geslacht::Vrouw, link.Betrouwbaarheid});
  }
  // Fathers before mothers, whatever order the links were entered in: the walks below meet the
  // numbers in ascending order only when 2n comes before 2n + 1.
  std::stable_sort(parents.begin(), parents.end(),
                   [](const Parent& x, const Parent& y) { return !x.Mother && y.Mother; });
  return parents;
}

// --- AncestorList ----------------------------------------------------------------------------------

AncestorList::AncestorList(const Stamboom& tree, uint32_t person, uint32_t generations, bool allPaths,
                           const AncestorList* commonWith)
    : generations_(KinshipGenerations(generations)), allPaths_(allPaths), commonWith_(commonWith) {
  // A list built on its own has its own cache and budget; Relation uses the other constructor to
  // share the cache between both sides.
  KinshipParents parents(tree);
  uint64_t budget = kMaxKinshipEntries;
  Compose(parents, person, &budget);
}

AncestorList::AncestorList(KinshipParents& parents, uint32_t person, uint32_t generations, bool allPaths,
                           const AncestorList* commonWith, uint64_t* budget)
    : generations_(KinshipGenerations(generations)), allPaths_(allPaths), commonWith_(commonWith) {
  Compose(parents, person, budget);
}

void AncestorList::Compose(KinshipParents& parents, uint32_t root, uint64_t* budget) {
  struct Step {
    uint64_t Number;
    uint32_t Person;
    uint32_t Certainty;
  };
  try {
    // A first-in first-out walk with fathers before mothers meets the numbers in ascending order
    // (2n and then 2n + 1 after n), so every person is first met at its smallest number.
    std::deque<Step> queue{{1, root, 0}};
    std::unordered_set<uint32_t> walked;
    uint64_t previous = 0;
    while (!queue.empty()) {
      const Step step = queue.front();
      queue.pop_front();
      // Two fathers linked to one child both queue as 2n, one right after the other; the first is
      // kept and the second dropped. Numbers therefore rise strictly, which the binary search in
      // GetCertainty needs.
      if (step.Person == 0 || step.Number == previous) continue;
      previous = step.Number;
      if (!allPaths_ && !walked.insert(step.Person).second) continue;
      // The limit counts the person as a generation: with 3, the numbers 1 to 7 are kept and 8 is
      // not.
      if (Generatie(step.Number) >= generations_) continue;
      // With another list given, only persons also in that list are recorded, but the walk still
      // passes through the others, since a common ancestor may lie behind them.
      const bool record = !commonWith_ || commonWith_->Contains(step.Person);
      if (record) {
        entries_.push_back({step.Number, step.Person, step.Certainty});
        smallest_.emplace(step.Person, step.Number);
        // When only the nearest lines are wanted, nothing above a common ancestor can add one, so
        // the walk stops there.
        if (commonWith_ && !allPaths_) continue;
      }
      for (const KinshipParents::Parent& parent : parents.Of(step.Person)) {
        // Each queued parent costs one unit. Because the walk goes generation by generation, a
        // list that is cut off holds the lowest numbers.
        if (!Spend(budget)) {
          afgebroken_ = true;
          return;
        }
        // A line carries the highest certainty value among its links, not a sum: links of 0, 2 and
        // 1 give 2.
        queue.push_back({2 * step.Number + (parent.Mother ? 1 : 0), parent.Person,
                         std::max(step.Certainty, parent.Certainty)});
      }
    }
  } catch (const std::exception& error) {
    Diag::SendException(u"AncestorList::Compose", error);
  }
}

// 0 means the person is not in the list; real numbers start at 1, the root itself.
uint64_t AncestorList::GetNumber(uint32_t person) const {
  const auto found = smallest_.find(person);
  return found == smallest_.end() ? 0 : found->second;
}

// 0 is the answer for a number that is not in the list as well as for a line whose links all have
// 0.
uint32_t AncestorList::GetCertainty(uint64_t number) const {
  const auto found = std::lower_bound(entries_.begin(), entries_.end(), number,
                                      [](const Entry& e, uint64_t n) { return e.Number < n; });
  return found != entries_.end() && found->Number == number ? found->Certainty : 0;
}

std::vector<uint64_t> AncestorList::NumbersOf(uint32_t person) const {
  std::vector<uint64_t> numbers;
  for (const Entry& entry : entries_) {
    if (entry.Person == person) numbers.push_back(entry.Number);
  }
  return numbers;
}

// --- AscentList ------------------------------------------------------------------------------------

AscentList::AscentList(const Stamboom* tree, uint32_t person, uint64_t number) : target_(number) {
  if (!tree) return;
  KinshipParents parents(*tree);
  Build(parents, person);
}

AscentList::AscentList(KinshipParents& parents, uint32_t person, uint64_t number) : target_(number) {
  Build(parents, person);
}

void AscentList::Build(KinshipParents& parents, uint32_t person) {
  if (person == 0 || target_ == 0) return;
  try {
    // The binary digits after the leading 1 spell the way up, 0 for father and 1 for mother. For 5
    // (101) the steps are father, then mother, giving the numbers 1, 2 and 5.
    int bit = std::min<int>(static_cast<int>(Generatie(target_)), 62);
    uint64_t number = 1;
    uint64_t certainty = 0;
    while (true) {
      persons_.push_back(person);
      numbers_.push_back(number);
      certainties_.push_back(certainty);
      if (bit == 0) return;
      --bit;
      const bool mother = ((target_ >> bit) & 1u) != 0;
      const std::vector<KinshipParents::Parent>& links = parents.Of(person);
      const auto parent = std::find_if(links.begin(), links.end(),
                                       [mother](const KinshipParents::Parent& p) { return p.Mother == mother; });
      // A missing parent ends the path early, so the last person in it need not be the target.
      if (parent == links.end()) return;
      person = parent->Person;
      number = 2 * number + (mother ? 1 : 0);
      certainty = std::max<uint64_t>(certainty, parent->Certainty);
    }
  } catch (const std::exception& error) {
    Diag::SendException(u"AscentList::AscentList", error);
  }
}

// --- Relation --------------------------------------------------------------------------------------

Relation::Relation(const Stamboom* tree, uint32_t personA, uint32_t personB, uint32_t generations,
                   bool nearestOnly)
    : tree_(tree),
      personA_(personA),
      personB_(personB),
      generations_(KinshipGenerations(generations)),
      nearestOnly_(nearestOnly) {
  if (!tree_) return;
  KinshipParents parents(*tree_);
  KinshipSpreads spreads;
  Start(parents, spreads);
}

Relation::Relation(KinshipParents& parents, KinshipSpreads& spreads, uint32_t personA, uint32_t personB,
                   uint32_t generations, bool nearestOnly)
    : tree_(&parents.Tree()),
      personA_(personA),
      personB_(personB),
      generations_(KinshipGenerations(generations)),
      nearestOnly_(nearestOnly) {
  Start(parents, spreads);
}

void Relation::Start(KinshipParents& parents, KinshipSpreads& spreads) {
  if (personA_ == 0 || personB_ == 0) return;
  if (personA_ == personB_) {
    // A person compared with itself gets the single code (1,1), with no search.
    codes_.emplace_back(1, 1, personA_, false, 0);
    coefficient_ = 1.0;
    lines_ = 1.0;
    return;
  }
  Search(parents, spreads);
}

void Relation::Search(KinshipParents& parents, KinshipSpreads& spreads) {
  // All paths: the sums come from the ancestor graph whenever they can, and only the codes a
  // person reads through are listed, since through pedigree collapse the paths grow exponentially.
  if (!nearestOnly_) {
    const KinshipGraph graph(parents, personA_, personB_);
    cyclic_ = !graph.Acyclic();
    const KinshipPathSums sums = graph.Sums(spreads, generations_);
    summed_ = sums.Complete;
    coefficient_ = sums.Coefficient;
    lines_ = sums.Lines;
    // Without a line there is nothing to list, and the listing's ancestor sets cost the most.
    if (summed_ && lines_ > 0 && !graph.List(kListedKinshipCodes, generations_, sums.Cut, codes_))
      List(parents, kListedKinshipEntries, kListedKinshipPairs, kListedKinshipCodes);
  }
  // Reached for a nearest-only search, or when the graph could not complete its sums; the codes
  // are then the only source for the totals, so their number is not capped.
  if (!summed_) List(parents, kMaxKinshipEntries, kMaxKinshipPairs, SIZE_MAX);
  MarkFull();
  if (summed_) {
    // Replaces whatever List reported: with sums at hand, "cut off" means that fewer codes are
    // listed than there are lines.
    afgebroken_ = static_cast<double>(codes_.size()) < lines_;
  } else {
    coefficient_ = 0.0;
    // Every generation halves the share. Full siblings have (2,2) and (3,3), each 2^-(1+1) = 0.25,
    // together 0.5.
    for (const KinCode& code : codes_)
      coefficient_ += std::ldexp(1.0, -static_cast<int>(Generatie(code.Up) + Generatie(code.Down)));
    lines_ = static_cast<double>(codes_.size());
  }
  // Widths follow runs of equal Up in the order the codes have now; each code then takes its width
  // along through the sort.
  SetWidths();
  std::stable_sort(codes_.begin(), codes_.end(), KinCodeDisplayLess);
}

void Relation::List(KinshipParents& parents, uint64_t entries, uint64_t pairs, size_t codes) {
  // A full search shares one budget between the two lists; a listing gives each list its own,
  // so that B's side is walked as far as A's.
  uint64_t budget = entries;
  uint64_t budgetB = entries;
  pairBudget_ = pairs;
  codeBudget_ = codes;
  // A's list has to come first, because B's list records only persons found in it.
  const AncestorList listA(parents, personA_, generations_, !nearestOnly_, nullptr, &budget);
  const AncestorList listB(parents, personB_, generations_, !nearestOnly_, &listA, summed_ ? &budgetB : &budget);
  afgebroken_ = listA.IsAfgebroken() || listB.IsAfgebroken();
  // A listing cut short still pairs what it walked: those are the nearest numbers.
  if (!afgebroken_ || summed_) Pair(parents, listA, listB);
}

// A wife's code is full wherever her husband's code (one less on both sides) is there too,
// whatever order the codes were found in.
void Relation::MarkFull() {
  std::vector<std::pair<uint64_t, uint64_t>> present;
  present.reserve(codes_.size());
  for (const KinCode& code : codes_) present.emplace_back(code.Up, code.Down);
  std::sort(present.begin(), present.end());
  for (KinCode& code : codes_) {
    if (code.Up % 2 == 1 && code.Down > 1 &&
        std::binary_search(present.begin(), present.end(), std::make_pair(code.Up - 1, code.Down - 1)))
      code.Full = 1;
  }
}

// Goes through B's list in ascending order and pairs each entry with every number that person has
// in A's list. The budget counts pairs tried, including those AddCode turns down.
void Relation::Pair(KinshipParents& parents, const AncestorList& listA, const AncestorList& listB) {
  uint64_t pairs = 0;
  // Every number of each of A's ancestors, so that pairing looks a common ancestor up instead of
  // running over all of A's list.
  std::unordered_map<uint32_t, std::vector<uint64_t>> numbersA;
  for (const AncestorList::Entry& entry : listA.Entries()) numbersA[entry.Person].push_back(entry.Number);
  for (const AncestorList::Entry& b : listB.Entries()) {
    const auto found = numbersA.find(b.Person);
    if (found == numbersA.end()) continue;
    for (uint64_t numA : found->second) {
      if (++pairs > pairBudget_ || codes_.size() >= codeBudget_) {
        afgebroken_ = true;
        return;
      }
      bool last = false;
      // A nearest-only search ends with one code or one couple. After (2,2) the next pair is taken
      // only if it is (3,3), one higher on both sides; anything else ends the search.
      if (nearestOnly_ && codes_.size() == 1) {
        last = true;
        const KinCode& first = codes_.front();
        if (first.Up != numA - 1 || first.Down != b.Number - 1) return;
      }
      const bool full = numA % 2 == 1 && HasCode(numA - 1, b.Number - 1, false);
      const uint32_t certainty = std::max(listA.GetCertainty(numA), b.Certainty);
      AddCode(parents, KinCode(numA, b.Number, b.Person, full, certainty));
      if (last) return;
    }
  }
}

bool Relation::HasCode(uint64_t up, uint64_t down, bool full) const {
  return full ? false : halfCodes_.count({up, down}) != 0;
}

// Tells whether the two lines already meet below the ancestor of this code, in which case the code
// adds nothing new: with a shared father (2,2), the grandfather's (4,4) is left out.
bool Relation::ThroughNearerAncestor(KinshipParents& parents, const KinCode& code) const {
  uint64_t u = code.Up - code.Up % 2;
  uint64_t d = code.Down - code.Down % 2;
  // A quick test on the numbers first, halving both sides one generation at a time. It only knows
  // half codes: for (6,6) it misses a shared mother whose (3,3) is full, and the comparison of
  // persons below finds her.
  while (u != 0 && d != 0) {
    u /= 2;
    d /= 2;
    if (HasCode(u, d, false)) return true;
  }
  const AscentList pathA(parents, personA_, code.Up);
  const AscentList pathB(parents, personB_, code.Down);
  // The last person of each path is left out, as that is the common ancestor itself. The first is
  // included, so a line through B when B is A's own ancestor is caught as well.
  for (uint32_t i = 0; i + 1 < pathA.Count(); ++i) {
    for (uint32_t j = 0; j + 1 < pathB.Count(); ++j) {
      if (pathA.GetPersoonNr(i) == pathB.GetPersoonNr(j)) return true;
    }
  }
  return false;
}

void Relation::AddCode(KinshipParents& parents, const KinCode& code) {
  const auto at = std::lower_bound(codes_.begin(), codes_.end(), code, KinCodeSearchLess);
  if (at != codes_.end() && at->Up == code.Up && at->Down == code.Down && at->Full == code.Full) return;
  // Not needed for the nearest lines, where B's walk already stopped at each common ancestor.
  if (!nearestOnly_ && ThroughNearerAncestor(parents, code)) return;
  codes_.insert(std::lower_bound(codes_.begin(), codes_.end(), code, KinCodeSearchLess), code);
  if (!code.IsFull()) halfCodes_.insert({code.Up, code.Down});
}

void Relation::SetWidths() {
  uint32_t width = 0;
  for (size_t i = 0; i < codes_.size(); ++i) {
    if (i == 0 || codes_[i].Up != codes_[i - 1].Up) {
      uint32_t w = 1;
      // Gives the number of digits of Down, with a minimum of 2: 7 and 99 give 2, 100 gives 3,
      // 1000 gives 4. The first code of a run with equal Up decides for the whole run, and the
      // check on power stops before the multiplication would overflow.
      for (uint64_t power = 100; codes_[i].Down > 10 && codes_[i].Down >= power; power *= 10) {
        ++w;
        if (power > UINT64_MAX / 10) break;
      }
      width = w + 1;
    }
    codes_[i].Width = width;
  }
}

const KinCode& Relation::At(uint32_t i) const {
  // No kinship and an index past the end are separate errors, and the first carries a translated
  // text meant for the user.
  if (!HasKinCodes()) throw Exception(Tr(u"Geen verwantschap tussen de personen."));
  if (i >= codes_.size()) throw ERangeError(u"Relation: " + IntToStr(i));
  return codes_[i];
}

bool Relation::IsFullAt(uint32_t i) const {
  const KinCode& code = At(i);
  // Looks at the neighbour instead of the Full mark, which MarkFull sets on the wife's code alone:
  // with (2,2) and (3,3) in a row, both answer true. This works because the display order puts the
  // wife's code right behind the husband's.
  if (code.Up % 2 == 1) return i > 0 && codes_[i - 1].Up == code.Up - 1 && codes_[i - 1].Down == code.Down - 1;
  return i + 1 < codes_.size() && codes_[i + 1].Up == code.Up + 1 && codes_[i + 1].Down == code.Down + 1;
}

UnicodeString Relation::GetDescription(uint32_t i, int mode) const {
  // An unknown mode gives an empty text before the index is looked at, so it does not throw even
  // without kinship.
  if (mode < 0 || mode > 2) return UnicodeString();
  const KinCode& code = At(i);
  const PERSOON_REC* b = tree_ ? tree_->Personen().FindPersoonInLijst(personB_) : nullptr;
  // The wording follows B's sex; when B is no longer in the list, the unknown form is used.
  const uint32_t sex = b ? b->Sex : Geslacht::Onbekend;
  const DescriptionList& list = DescriptionList::Get();
  const bool full = IsFullAt(i);
  if (mode == 0) return list.GetDescription(code.Up, code.Down, sex, full, true);
  if (mode == 1) return list.GetExplanation(code.Up, code.Down, sex, full, true);
  return list.GetFullDescription(code.Up, code.Down, sex, full, true);
}

UnicodeString Relation::GetMelding() const {
  UnicodeString melding;
  // The same flag has two meanings: with sums it says the list shows only part of the lines,
  // without them that the search gave up. A cycle among the parent links is reported in front of
  // either message, or alone.
  if (afgebroken_ && summed_)
    melding = Tr(u"Alleen de eerste") + u" " + IntToStr(Count()) + u" " + Tr(u"lijnen worden getoond.");
  else if (afgebroken_)
    melding = Tr(u"Te veel verwantschapslijnen; het zoeken is afgebroken.");
  if (!cyclic_) return melding;
  const UnicodeString cycle = Tr(u"De ouderkoppelingen vormen een kring: een persoon is zijn eigen voorouder.");
  return melding.IsEmpty() ? cycle : cycle + u" " + melding;
}

UnicodeString GetKinCodeText(const Relation& relation, uint32_t index) {
  return relation.GetKinCode(index).GetText();
}
