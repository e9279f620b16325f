// Person sets and genealogical numbering: the fill of a person set by request (the current person,
// descendants, ancestors, the family tree, every person, a group, one person by number), the
// descendant and ancestor walks with their generations, branch paths and Ahnentafel numbers, and the
// texts that show those numbers.
//
// The walks run on stacks of their own (no recursion, so a chain of any length cannot exhaust the
// call stack), collect what they reach and add it to the set once at the end in person-number
// order, so that every addition appends to the set's natural order.
#include <algorithm>
#include <unordered_map>

#include "recordfiles/RecordsGroup.h"
#include "reports/engine/PersonSetFill.h"
#include "settings/nsOrvelinSettings.h"
#include "tree/Stamboom.h"
#include "tree/StamboomGroepen.h"
#include "tree/StamboomPersonen.h"
#include "tree/StamboomTeksten.h"

namespace {

constexpr int32_t kMale = TagCode(u"_MALE");
constexpr int32_t kFemale = TagCode(u"_FEMA");
constexpr int32_t kSexUnknown = TagCode(u"_SEXUN");
constexpr int32_t kFamily = TagCode(u"_FAMI");
// The start person has depth 1, so the walk reaches at most 99 generations, the start included.
constexpr int kMaxDescendantDepth = 99;

}  // namespace

// --- numbers ------------------------------------------------------------------------------------------

int CompareNumbers(const UnicodeString& a, const UnicodeString& b) {
  // Without leading zeros the shorter number is the smaller one: "9" comes before "10", which a
  // plain text comparison would reverse. Ancestor numbers are kept as text because they double
  // with each generation and soon outgrow an integer.
  if (a.Length() != b.Length()) return a.Length() < b.Length() ? -1 : 1;
  for (int i = 1; i <= a.Length(); ++i) {
    if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
  }
  return 0;
}

UnicodeString PersonSetFill::GenerationText(uint32_t generation, uint32_t sequence, const UnicodeString& separator,
                                            bool withoutLetters) const {
  if (generation == 0 && sequence == 0) return UnicodeString();
  UnicodeString text = IntToStr(generation);
  RomanNumeral(text);
  // A generation in which one person was counted gets no letters. The counters have to be complete
  // for this, so the text is meant for after the fill.
  const bool alone = generation < genCounters_.size() && genCounters_[generation] == 1;
  if (withoutLetters || alone) return text;
  UnicodeString letters;
  // Letters count a to z and then aa, without a zero digit, hence the n - 1. Sequence 26 gives
  // "z". Sequence 28 gives 27 % 26 = 1, "b", then n = 1, "a", so "ab".
  for (uint32_t n = sequence; n > 0; n = (n - 1) / 26) letters = UnicodeString(static_cast<char16_t>(u'a' + (n - 1) % 26)) + letters;
  return text + separator + letters;
}

// Turns a parameter into a position from 1 to elements, counting back from the end for zero and
// below. With 5 elements 2 stays 2, 0 gives 5, -1 gives 4 and -4 gives 1. Values out of range,
// such as 6 or -5, give 1. A missing parameter, a tag or a text that is no number selects all
// elements.
int ParmIndex(int count, const Parm& parm, int elements) {
  if (count <= 0) return Sjab::kAllElements;
  int value = 0;
  if (parm.kind == Parm::Number) {
    value = parm.value;
  } else if (parm.kind == Parm::Text) {
    if (!parm.text.TryToInt(value)) return Sjab::kAllElements;
  } else {
    return Sjab::kAllElements;
  }
  if (value >= 1 && value <= elements) return value;
  if (value <= 0 && value > -elements) return value + elements;
  return 1;
}

uint32_t PersonSetFill::NextInGeneration(uint32_t generation) {
  // The vector is indexed by generation and at least doubles when it grows. New counters start at
  // 0, so the first person of a generation gets 1.
  if (generation >= genCounters_.size()) genCounters_.resize(std::max<size_t>(generation + 1, genCounters_.size() * 2), 0);
  return ++genCounters_[generation];
}

// --- filters --------------------------------------------------------------------------------------------

bool PersonSetFill::PassesPersonFilter(const PERSOON& person) const {
  // These two bits are the ones that level "2" of _METAPRIVATE adds, for "priv" here and for
  // "levend" in the next test. The other privacy bits keep nobody out of a set.
  if ((sjab_.privacyMode_ & 2u) != 0 && person.GetFlag(PersoonFlag::NotPublished)) return false;
  if ((sjab_.privacyMode_ & 16u) != 0 && !person.GetFlag(PersoonFlag::Deceased)) return false;
  return true;
}

// Runs the user tag in the given slot for the candidate and takes any output that is not blank as
// a yes, so a tag that writes "0" also says yes.
bool PersonSetFill::UserCondition(extendedFile& in, int slot, const PersoonData& person, const environment& env) {
  UnicodeString result;
  extendedFile sink(&result, FileMode::InMemory);
  sink.Open("wb");
  environment copy = env;
  // The tag works on a copy, so that nothing it does to the person reaches the entry of the walk.
  PersoonData candidate = person;
  copy.person = &candidate;
  sjab_.CallUserTag(in, sink, slot, 0, copy);
  return !TrimWideSpace(result).IsEmpty();
}

bool PersonSetFill::HasPartner(const PersoonData& person) {
  USet partners(true);
  sjab_.relatives_.AddPartners(person, partners, -1);
  return partners.Count() != 0;
}

// --- the walks ------------------------------------------------------------------------------------------

struct PersonSetFill::Collected {
  std::vector<PersoonData> entries;
  std::unordered_map<uint32_t, size_t> byNumber;  // person number -> entry
  // Runs parallel to entries. A removed entry keeps its place, because erasing it would shift the
  // positions held in byNumber.
  std::vector<bool> removed;

  // The pointer leads into the entries vector and may no longer be used after an Add, which can
  // move the entries.
  PersoonData* Find(uint32_t number) {
    auto found = byNumber.find(number);
    return found == byNumber.end() || removed[found->second] ? nullptr : &entries[found->second];
  }
  // Adding a number again after Remove makes a new entry and points byNumber to it. The old one
  // stays behind, marked as removed.
  void Add(const PersoonData& entry) {
    byNumber[entry.Persoon.Number] = entries.size();
    entries.push_back(entry);
    removed.push_back(false);
  }
  void Remove(uint32_t number) {
    auto found = byNumber.find(number);
    if (found != byNumber.end()) removed[found->second] = true;
  }
};

// Walks depth first: a child's whole line is handled before the next sibling. Branch holds the
// position at each depth. From a start with path 1 the children get 1.1 and 1.2, and the first
// child of the second gets 1.2.1.
void PersonSetFill::AddDescendants(extendedFile& in, Collected& collected, int slot, const PersoonData& start,
                                   int32_t option, const environment& env) {
  struct Frame {
    PersoonData entry;
    std::vector<PersoonData> children;
    // next is the index of the child to take, position the branch number that child will get.
    // result is handed to the parent frame as its new position when this frame is finished.
    size_t next = 0;
    uint16_t position = 1;
    uint16_t result = 0;
    int depth = 0;
  };
  std::vector<Frame> stack;
  // Someone who descends along two lines is numbered once. Persons left out by the privacy filter
  // are not in collected, so the walk needs this record of its own to recognise them.
  std::unordered_map<uint32_t, bool> visited;
  // Visits one person at the depth of its parent; answers the next sibling's position, or pushes a
  // frame whose end answers it.
  auto visit = [&](PersoonData entry, int parentDepth, uint16_t& next) -> bool {
    const uint16_t r = parentDepth < PersoonData::kBranchSteps ? entry.Branch[parentDepth] : 0;
    if (parentDepth >= kMaxDescendantDepth) {
      next = r;
      return false;
    }
    const int depth = parentDepth + 1;
    const bool included = option != kUserTagCode || UserCondition(in, slot, entry, env);
    const uint32_t number = entry.Persoon.Number;
    if (!included || collected.Find(number) || visited.count(number)) {
      // A person rejected by the user's condition does not use up a branch number. One who was
      // reached before does, so the next sibling's number leaves a gap there. In both cases the
      // line is not followed any further.
      next = included ? static_cast<uint16_t>(r + 1) : r;
      return false;
    }
    visited[number] = true;
    entry.Generation = static_cast<uint32_t>(depth);
    // Counted before the privacy filter is asked: a person left out still takes a sequence number,
    // and the children are still visited.
    personentry::Sequence(entry) = NextInGeneration(static_cast<uint32_t>(depth));
    if (PassesPersonFilter(entry.Persoon)) collected.Add(entry);
    USet children(true);
    sjab_.relatives_.AddChildren(entry, nullptr, children, -1);
    Frame frame;
    frame.entry = entry;
    frame.depth = depth;
    frame.result = static_cast<uint16_t>(r + 1);
    // The sorted order decides the branch numbers of the children. They are copied into the frame
    // because the set ends with this call.
    children.Sort();
    for (uint32_t i = 0; i < children.Count(); ++i) frame.children.push_back(*children.Get(static_cast<int>(i)));
    stack.push_back(std::move(frame));
    return true;
  };
  uint16_t ignored = 0;
  visit(start, 0, ignored);
  while (!stack.empty()) {
    // What has been collected so far stays and is still added to the target by FillPersonSet.
    if (sjab_.reportAbort) return;
    Frame& top = stack.back();
    if (top.next == top.children.size()) {
      const uint16_t result = top.result;
      stack.pop_back();
      if (!stack.empty()) stack.back().position = result;
      continue;
    }
    PersoonData child = top.children[top.next++];
    for (int k = 0; k < top.depth && k < PersoonData::kBranchSteps; ++k) child.Branch[k] = top.entry.Branch[k];
    if (top.depth < PersoonData::kBranchSteps) child.Branch[top.depth] = top.position;
    const uint8_t sex = child.Persoon.Sex;
    // A child skipped here takes no branch number, and its descendants are not reached through it.
    // _FAMI skips a child who is not male and has a partner. The start person is not put to this
    // test.
    if ((option == kFemale && sex != Geslacht::Vrouw) || (option == kMale && sex != Geslacht::Man) ||
        (option == kFamily && sex != Geslacht::Man && HasPartner(child))) {
      continue;
    }
    // visit may push a frame and so move the others, after which top is no longer valid. The depth
    // is therefore copied, and the frame is fetched again with back(). When visit answers false
    // nothing was pushed, so back() is still the same frame.
    const int depth = top.depth;
    uint16_t next = 0;
    if (!visit(child, depth, next)) stack.back().position = next;
  }
}

// Gives the start number 1, and the father of n gets 2n and the mother 2n + 1. A person reached
// along several lines keeps the smallest number, and the other lines get a cross reference to it.
void PersonSetFill::AddAncestors(extendedFile& in, Collected& collected, int slot, const PersoonData& start,
                                 int32_t option, const environment& env) {
  struct Step {
    PersoonData entry;
    UnicodeString number;
    int depth;
  };
  std::vector<Step> stack{{start, u"1", 1}};
  while (!stack.empty()) {
    if (sjab_.reportAbort) return;
    Step step = std::move(stack.back());
    stack.pop_back();
    if (option == kUserTagCode && !UserCondition(in, slot, step.entry, env)) continue;
    PersoonData* q = collected.Find(step.entry.Persoon.Number);
    if (q) {
      // A line that arrives with an equal or larger number stops here, as everything above this
      // person is already known. A smaller one is walked again: found as 16 through the father and
      // later as 6 through the mother, the person becomes 6, and the ancestors are renumbered too.
      if (CompareNumbers(step.number, personentry::AncestorNumber(*q)) >= 0) continue;
      // Reached again under a smaller number: the cross references of its children follow.
      USet children(true);
      sjab_.relatives_.AddChildren(*q, nullptr, children, -1);
      const UnicodeString half = HalveNumber(step.number);
      for (uint32_t i = 0; i < children.Count(); ++i) {
        PersoonData* child = collected.Find(children.Get(static_cast<int>(i))->Persoon.Number);
        if (!child) continue;
        UnicodeString& cross = q->Persoon.Sex == Geslacht::Man ? personentry::FatherNumber(*child)
                                                                : personentry::MotherNumber(*child);
        // The child whose own number is half the new one needs no reference, since the parent's
        // number follows from it. In the example child 3 gets an empty one, and child 8 now refers
        // to 6.
        cross = personentry::AncestorNumber(*child) == half ? UnicodeString() : step.number;
      }
    }
    // A known person continues from the stored entry, so that the cross references already in it
    // are kept.
    PersoonData entry = q ? *q : step.entry;
    entry.Generation = static_cast<uint32_t>(step.depth);
    personentry::AncestorNumber(entry) = step.number;
    USet fathers(true), mothers(true);
    // _FEMA follows mothers only, and _MALE and _FAMI follow fathers only. Other options follow
    // both. Of several recorded fathers or mothers the first one is taken.
    if (option != kFemale) sjab_.relatives_.AddFathers(entry, fathers, -1);
    if (option != kMale && option != kFamily) sjab_.relatives_.AddMothers(entry, mothers, -1);
    const PersoonData* father = fathers.Count() ? fathers.Get(0) : nullptr;
    const PersoonData* mother = mothers.Count() ? mothers.Get(0) : nullptr;
    if (father) {
      // This parent already has a number from another line, so the entry refers to it. If the
      // parent is then reached under a smaller number, the loop above corrects the reference.
      if (PersoonData* known = collected.Find(father->Persoon.Number)) {
        personentry::FatherNumber(entry) = personentry::AncestorNumber(*known);
      }
    }
    if (mother) {
      if (PersoonData* known = collected.Find(mother->Persoon.Number)) {
        personentry::MotherNumber(entry) = personentry::AncestorNumber(*known);
      }
    }
    if (q) {
      *q = entry;
    } else if (PassesPersonFilter(entry.Persoon)) {
      collected.Add(entry);
    } else {
      // Left out by the filter, but its line is still followed; a second visit keeps the number.
      collected.Add(entry);
      collected.Remove(entry.Persoon.Number);
    }
    // The father's line first: the mother's waits below it on the stack.
    if (mother) stack.push_back({*mother, DoubleNumber(step.number, 1), step.depth + 1});
    if (father) stack.push_back({*father, DoubleNumber(step.number, 0), step.depth + 1});
  }
}

// --- the fill -------------------------------------------------------------------------------------------

void PersonSetFill::FillPersonSet(USet& target, int count, extendedFile& in, Parms& parms, const PersoonData* current,
                                  const environment& env) {
  // The counters are set to zero at their present size, so that the generation sequences start at
  // 1 again for this fill.
  genCounters_.assign(genCounters_.size(), 0);
  if (count == 0 || parms[0].kind != Parm::Tag) {
    if (count != 1 || !sjab_.tree_) return;
    // NumericOperand can return without an error and without a number, for an empty text for
    // instance. The -1 then remains and the fill ends.
    int number = -1;
    int c = count;
    if (!sjab_.NumericOperand(c, parms[0], number).IsEmpty() || number <= 0) return;
    const PERSOON_REC record = sjab_.tree_->Personen().GetPersoonRec(static_cast<uint32_t>(number));
    if (record.Number != 0) target.Add(sjab_.MakePersonEntry(record));
    return;
  }
  const int32_t request = parms[0].code;
  const int32_t option = count >= 2 && parms[1].kind == Parm::Tag ? parms[1].code : 0;
  const int slot = count >= 2 && parms[1].kind == Parm::Tag ? parms[1].value : 0;
  PersonSetFill::Collected collected;
  switch (request) {
    // Adds straight to the target. collected stays empty, so AddCollected below has nothing to do
    // for this request.
    case TagCode(u"_FAMIFILE"): FillWholeTree(in, target, slot, option, env); break;
    case TagCode(u"_DESC"):
    case TagCode(u"_FAMITREE"):
      if (current) {
        PersoonData start = *current;
        // The first step of the branch path. The paths of all descendants begin with it.
        start.Branch[0] = 1;
        AddDescendants(in, collected, slot, start, option, env);
        if (request == TagCode(u"_FAMITREE")) {
          // The current person was collected as the first descendant. Left in place, the ancestor
          // walk would find that entry without an ancestor number, take "1" as the larger one and
          // stop at once. Once removed, the person is added again as number 1.
          collected.Remove(current->Persoon.Number);
          AddAncestors(in, collected, slot, *current, option, env);
        }
      }
      break;
    case TagCode(u"_ASCE"):
      if (current) AddAncestors(in, collected, slot, *current, option, env);
      break;
    case TagCode(u"_PERS"):
      if (current) collected.Add(*current);
      break;
    case TagCode(u"_GROUP"):
      if (count >= 2 && parms[1].kind == Parm::Text) FillGroup(collected, parms[1].text);
      break;
    default: break;
  }
  AddCollected(target, collected);
  // Ancestors are sorted by generation whatever the preferences say. For other requests generation
  // goes before branch, and with neither set the target keeps its key.
  if (request == TagCode(u"_ASCE") || nsOrvelinSettings::PreferencesReportText.DescendentsGeneration) {
    target.SetSortKey(SetKey::DescGeneration);
  } else if (nsOrvelinSettings::PreferencesReportText.DescendentsBranch) {
    target.SetSortKey(SetKey::DescBranch);
  }
}

void PersonSetFill::AddCollected(USet& target, Collected& collected) {
  std::vector<const PersoonData*> order;
  order.reserve(collected.entries.size());
  for (size_t i = 0; i < collected.entries.size(); ++i) {
    if (!collected.removed[i]) order.push_back(&collected.entries[i]);
  }
  // In natural order every addition lands at the end of the set.
  if (!target.InsertionMode()) {
    std::sort(order.begin(), order.end(),
              [](const PersoonData* a, const PersoonData* b) { return a->Persoon.Number < b->Persoon.Number; });
  }
  for (const PersoonData* entry : order) target.Add(*entry);
}

void PersonSetFill::FillWholeTree(extendedFile& in, USet& target, int slot, int32_t option, const environment& env) {
  if (!sjab_.tree_) return;
  // The records are taken from the person list as they stand and made into entries only as they
  // go into the set: a whole tree is never held a second time in full entries.
  std::vector<const PERSOON_REC*> chosen;
  // Indexed by person number, not by position in the list, so it can have to grow beyond count.
  std::vector<bool> seen;
  const uint32_t count = sjab_.tree_->Personen().List().CountView();
  chosen.reserve(count);
  for (uint32_t i = 0; i < count && !sjab_.reportAbort; ++i) {
    const PERSOON_REC* record = sjab_.tree_->Personen().List().GetViewItem(i);
    if (!record || record->Number == 0) continue;
    const uint8_t sex = record->Sex;
    if (option == kMale && sex != Geslacht::Man) continue;
    if (option == kFemale && sex != Geslacht::Vrouw) continue;
    if (option == kSexUnknown && sex != Geslacht::Onbekend) continue;
    if (option == kFamily || option == kUserTagCode) {
      // An entry is built only for the two options that need one to look at partners or to run a
      // user tag.
      const PersoonData entry = sjab_.MakePersonEntry(*record);
      if (option == kFamily && sex != Geslacht::Man && HasPartner(entry)) continue;
      if (option == kUserTagCode && !UserCondition(in, slot, entry, env)) continue;
    }
    if (!PassesPersonFilter(*record) || (record->Number < seen.size() && seen[record->Number])) continue;
    if (record->Number >= seen.size()) seen.resize(std::max<size_t>(size_t{record->Number} + 1, seen.size() * 2));
    seen[record->Number] = true;
    chosen.push_back(record);
  }
  // In natural order every addition lands at the end of the set.
  if (!target.InsertionMode()) {
    std::sort(chosen.begin(), chosen.end(), [](const PERSOON_REC* a, const PERSOON_REC* b) { return a->Number < b->Number; });
  }
  // When the run is aborted the loop above ends early, and the persons chosen until then are still
  // added.
  for (const PERSOON_REC* record : chosen) target.Add(sjab_.MakePersonEntry(*record));
}

void PersonSetFill::FillGroup(Collected& collected, const UnicodeString& name) {
  // Without the names' pool no group can carry the name.
  if (!sjab_.tree_ || !sjab_.tree_->Teksten().HasPool(orvfGroepNaam)) return;
  const uint32_t groups = sjab_.tree_->Groepen().GroupRecords().Count();
  // The search does not stop at the first match: groups with the same name are taken together, and
  // Find keeps a member of two of them from being added twice.
  for (uint32_t slot = 0; slot < groups; ++slot) {
    GROEP group;
    if (sjab_.tree_->Groepen().GroupRecords().Read(group, slot) != 1 || group.Number == 0) continue;
    if (sjab_.tree_->Teksten().Text(orvfGroepNaam, group.NameId) != name) continue;
    const uint32_t count = sjab_.tree_->Personen().List().CountView();
    for (uint32_t i = 0; i < count; ++i) {
      const PERSOON_REC* record = sjab_.tree_->Personen().List().GetViewItem(i);
      if (!record || !sjab_.tree_->Groepen().IsGroepLid(record->Number, group.Number)) continue;
      PersoonData entry = sjab_.MakePersonEntry(*record);
      if (PassesPersonFilter(entry.Persoon) && !collected.Find(entry.Persoon.Number)) collected.Add(entry);
    }
  }
}

// --- text parts -----------------------------------------------------------------------------------------

void SplitText(ESet& target, UnicodeString text, int minimum, int maximum, const UnicodeString& separators,
               bool fill) {
  // Every part takes at least one character, so that the split always ends.
  int a = std::max(minimum, 0);
  // Without a maximum the length of the whole text at the start is the limit, and it is not
  // lowered as parts are taken off.
  const int b = maximum < 1 ? text.Length() : maximum;
  while (!text.IsEmpty()) {
    if (text.Length() < a) a = text.Length();
    UnicodeString part;
    // Without separators the text is cut into parts of the minimum length: "abcdefg" with 3 gives
    // "abc", "def" and "g", as a is lowered to what is left.
    if (separators.IsEmpty() && a > 0) {
      part = text.SubString(1, a);
      text.Delete(1, a);
    } else {
      // The search for a separator starts at the minimum length. With "," and minimum 0,
      // "Jan,Piet" stops at k = 4 and gives "Jan", then "Piet" as the remainder. With fill the
      // separator stays with its part, so the first one is "Jan,".
      int k = std::max(a, 1);
      while (k < text.Length() && k < b && separators.Pos(UnicodeString(text[k])) == 0) ++k;
      const bool found = k < text.Length() && separators.Pos(UnicodeString(text[k])) > 0;
      if (!found && k >= text.Length()) {
        part = text;
        text = UnicodeString();
      } else {
        part = text.SubString(1, fill ? k : k - 1);
        text.Delete(1, k);
      }
    }
    // Two separators in a row leave an empty part between them, which is dropped when fill is off.
    if (fill || !part.IsEmpty()) target.Add(OrvEvent{0, part});
  }
}
