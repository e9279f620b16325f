// The template sets: definition and membership, iteration and element access, truncation,
// sorting and filling. Person sets hold person entries, text sets dated texts; both live in the
// run's table of named sets.
#include "reports/engine/PersonSetFill.h"
#include "reports/engine/Sjab.h"
#include "tree/Stamboom.h"
#include "tree/StamboomGroepen.h"
#include "tree/StamboomTeksten.h"

namespace {

UnicodeString NotDefined(const UnicodeString& name) { return u"Set " + name + u" niet gedefinieerd"; }

}  // namespace

// --- snapshots of iterated sets ---------------------------------------------------------------------

void Sjab::DetachSnapshots(const BSet* set, bool deleted) {
  for (Snapshot* snapshot : snapshots_) {
    if (snapshot->set != set) continue;
    // Recorded on the snapshot because, once its set pointer is cleared below, nothing else there
    // tells a deleted set from one that merely lost records.
    snapshot->setDeleted = deleted;
    // The set is about to lose records: the iteration keeps copies of the ones it still walks.
    for (const void*& record : snapshot->order) {
      // The order list holds untyped pointers, so the set's type decides which cast is valid. The
      // loop variable is a reference, so assigning to it redirects the order entry itself. The
      // copies sit behind unique_ptr, so their addresses hold while the vector grows.
      if (set->GetType() == BSet::TypeUSet) {
        snapshot->persons.push_back(std::make_unique<PersoonData>(*static_cast<const PersoonData*>(record)));
        record = snapshot->persons.back().get();
      } else {
        snapshot->events.push_back(std::make_unique<OrvEvent>(*static_cast<const OrvEvent*>(record)));
        record = snapshot->events.back().get();
      }
    }
    // A null set marks the snapshot as detached: a second call passes it by, and Refresh() leaves
    // its copies in place.
    snapshot->set = nullptr;
  }
}

void Sjab::DetachAllSnapshots(bool deleted) {
  for (Snapshot* snapshot : snapshots_) {
    // One call detaches every snapshot of that set, so nested walks over the same set are found
    // here with a null pointer later in the loop and are not copied twice.
    if (snapshot->set) DetachSnapshots(snapshot->set, deleted);
  }
}

// Fixes the order of a walk as pointers to the set's own records; nothing is copied until
// DetachSnapshots() has to. The order vector is taken from a pool where possible, so that repeated
// small loops reuse its memory.
Sjab::Snapshot::Snapshot(Sjab& owner, BSet& of) : sjab(owner), set(&of) {
  if (!sjab.spareOrders_.empty()) {
    order = std::move(sjab.spareOrders_.back());
    sjab.spareOrders_.pop_back();
    order.clear();
  }
  order.reserve(of.Count());
  for (uint32_t i = 0; i < of.Count(); ++i) order.push_back(of.Get(static_cast<int>(i)));
  // Registration is what lets DetachSnapshots() find this walk; without it the pointers would
  // dangle after a clear or delete in the loop body.
  sjab.snapshots_.push_back(this);
}

Sjab::Snapshot::~Snapshot() {
  // Unregister first, since the list holds plain pointers to snapshots that live on the stack of
  // the iterating method.
  std::erase(sjab.snapshots_, this);
  // A whole tree's order is not kept for the small walks that follow.
  constexpr size_t kKeptOrder = 4096;
  if (order.capacity() <= kKeptOrder) sjab.spareOrders_.push_back(std::move(order));
}

// Rereads the order from the live set, so records added since are picked up. After a detach there
// is no set to read, and the walk goes on over its copies.
void Sjab::Snapshot::Refresh() {
  if (!set) return;
  order.clear();
  for (uint32_t i = 0; i < set->Count(); ++i) order.push_back(set->Get(static_cast<int>(i)));
}

// Returns false for an unknown name and leaves the error message to the caller. Snapshots and the
// report set pointer are released before the delete, as both would otherwise point at a destroyed
// set.
bool Sjab::RemoveSet(SetSymbol& sets, const UnicodeString& name) {
  BSet* set = sets.GetSet(name);
  if (!set) return false;
  DetachSnapshots(set, true);
  if (set == ReportSet()) SetReportSet(nullptr);
  return sets.DeleteSet(name);
}

void Sjab::ClearSets(SetSymbol& sets) {
  DetachAllSnapshots(true);
  SetReportSet(nullptr);
  sets.Clear();
}

// --- the key element of a tag -------------------------------------------------------------------------

int Sjab::SetKeyForm(extendedFile& in, const environment& env, int count, Parms& parms, OrvEvent& key, int depth) {
  if (count >= 3 && parms[1].kind == Parm::Text && parms[2].kind == Parm::Tag) {
    int k = KindText;
    UnicodeString t;
    unsigned d = 0;
    int n = 0;
    unsigned tm = 0;
    int c = 0;
    Parms none;
    bool e = true;
    UnicodeString dropped;
    // The tag is evaluated for its date alone, so anything it writes goes to this in-memory file
    // and not into the report.
    extendedFile discard(&dropped, FileMode::InMemory);
    discard.Open("wb");
    EvaluateTag(k, in, discard, t, d, n, tm, parms[2].code, env, c, none, e, depth);
    // The kind starts as KindText, so a tag that yields no date gives a key with date 0, the same
    // as the form without a tag.
    key = OrvEvent{k == KindDate ? d : 0u, parms[1].text};
    return 2;
  }
  if (count >= 2 && parms[1].kind == Parm::Text) {
    key = OrvEvent{0, parms[1].text};
    return 1;
  }
  return 0;
}

// --- the tags ---------------------------------------------------------------------------------------------

int Sjab::EvaluateSetTag(int32_t code, extendedFile& in, extendedFile& out, UnicodeString& text, unsigned& date,
                         int& number, unsigned& time, int& kind, const environment& env, int& count, Parms& parms,
                         bool& escape, int depth) {
  switch (code) {
    case TagCode(u"_SETSTRI"):
      text = env.setText;
      escape = false;
      return EvalValue;
    case TagCode(u"_SETDATE"):
      date = env.setDate;
      kind = KindDate;
      return EvalValue;
    case TagCode(u"_SORT"):
      if (env.mode == environment::Configuration) {
        for (int i = 0; i < count && i < 3; ++i) {
          // An option that is not a tag leaves the sort key at that position as it was.
          if (parms[i].kind == Parm::Tag) listSortKeys_[static_cast<size_t>(i)] = parms[i].code;
        }
      }
      return EvalValue;
    case TagCode(u"_SETEXP"):
      return SetElementValue(in, out, text, date, number, time, kind, env, count, parms, escape, depth);
    default:
      break;
  }
  const bool named = count >= 1 && parms[0].kind == Parm::Text;
  const bool counting = code == TagCode(u"_SETAMOU") || code == TagCode(u"_SETORDE") ||
                        code == TagCode(u"_SETORDESORT");
  // Set before any check, so a counting tag is numeric even when the set turns out to be missing.
  if (counting) kind = KindNumber;
  // Without a name or a table of sets the tag does nothing and reports no error. A _SETBEGI still
  // has to read past its block in skip mode, or the body would be processed as ordinary template
  // text.
  if (!named || !env.sets) {
    if (code == TagCode(u"_SETBEGI")) {
      environment skip;
      skip.mode = environment::Skip;
      ExecuteBlock(in, out, skip, false);
      in.SkipLineEnd();
    }
    return EvalValue;
  }
  // A copy, because DropFirstOption() changes parms while the name is still needed for error
  // messages.
  const UnicodeString name = parms[0].text;
  SetSymbol& sets = *env.sets;
  switch (code) {
    case TagCode(u"_SETDEF"):
      // The one second option accepted is _SETDUPL, so the count >= 2 passed to AddUSet() below is
      // true exactly when that tag was given.
      if (count >= 2 && (parms[1].kind != Parm::Tag || parms[1].code != TagCode(u"_SETDUPL"))) {
        TemplateError(u"Foutieve parameter bij _SETDEF", 2, in);
        return EvalValue;
      }
      sets.AddUSet(name, count >= 2);
      return EvalValue;
    case TagCode(u"_SETDEL"):
      if (!RemoveSet(sets, name)) TemplateError(NotDefined(name), 2, in);
      return EvalValue;
    case TagCode(u"_SETCLR"):
    case TagCode(u"_SETAMOU"): {
      BSet* set = sets.GetSet(name);
      if (!set) {
        TemplateError(NotDefined(name), 2, in);
        // The name is taken off on the error path as well, so that count and parms hold just the
        // options after it in both cases.
        if (counting) DropFirstOption(count, parms.data());
        return EvalValue;
      }
      if (code == TagCode(u"_SETCLR")) {
        DetachSnapshots(set);
        set->Clear();
        return EvalValue;
      }
      number = static_cast<int>(set->Count());
      DropFirstOption(count, parms.data());
      return EvalValue;
    }
    case TagCode(u"_SETBEGI"):
      return IterateNamedSet(in, out, env, name, count, parms);
    case TagCode(u"_SETSORT"):
    case TagCode(u"_SETREVSORT"):
      SortSetTag(code, in, sets, name, count, parms);
      return EvalValue;
    case TagCode(u"_SETFILL"):
    case TagCode(u"_SETSPLICE"):
      FillSetTag(code, in, env, name, count, parms);
      return EvalValue;
    default:
      break;
  }
  // The tags with a key element: the person form, the text form and the dated-text form.
  OrvEvent key;
  const int used = SetKeyForm(in, env, count, parms, key, depth);
  const bool textForm = used > 0;
  // The shape of the key picks the type of set asked for. The casts below rely on SetOfType()
  // returning a set of that type or null.
  BSet* set = SetOfType(env, name, textForm ? BSet::TypeESet : BSet::TypeUSet);
  if (counting) {
    // Runs used + 1 times: once for the set name and once for each key option. With a name, a text
    // and a tag, used is 2 and three options go. This comes before the null check so that a
    // missing set consumes them too.
    for (int i = 0; i <= used; ++i) DropFirstOption(count, parms.data());
  }
  if (!set) {
    TemplateError(NotDefined(name), 2, in);
    return EvalValue;
  }
  // The person form works on the current person; with none there is nothing to add, remove or look
  // up, and number keeps the value it came in with.
  if (!textForm && !env.person) return EvalValue;
  // Exactly one of persons and texts is non-null from here on, which is why the cases below test
  // texts alone.
  auto* persons = textForm ? nullptr : static_cast<USet*>(set);
  auto* texts = textForm ? static_cast<ESet*>(set) : nullptr;
  const PersoonData* person = env.person;
  switch (code) {
    case TagCode(u"_SETADD"):
      if (texts) {
        texts->Add(key);
      } else {
        persons->Add(*person);
      }
      return EvalValue;
    case TagCode(u"_SETSUB"):
      DetachSnapshots(set);
      if (texts) {
        texts->Delete(key);
      } else {
        persons->Delete(*person);
      }
      return EvalValue;
    case TagCode(u"_SETORDE"):
      number = static_cast<int>(texts ? texts->GetNumber(key) : persons->GetNumber(*person));
      return EvalValue;
    case TagCode(u"_SETORDESORT"):
      number = static_cast<int>(texts ? texts->GetPosition(key) : persons->GetPosition(*person));
      return EvalValue;
    case TagCode(u"_SETTRUNNEXT"):
    case TagCode(u"_SETTRUNPREV"):
      DetachSnapshots(set);
      // The cut is made relative to the key's place in the order, so the set must be sorted before
      // anything is deleted.
      set->Sort();
      if (code == TagCode(u"_SETTRUNNEXT")) {
        if (texts) texts->DeleteAfter(key);
        else persons->DeleteAfter(*person);
      } else {
        if (texts) texts->DeleteBefore(key);
        else persons->DeleteBefore(*person);
      }
      return EvalValue;
    default:
      return EvalValue;
  }
}

// Runs the block after _SETBEGI for the whole set or for one chosen element. An unknown set
// reports an error and still skips the block, so reading resumes after it.
int Sjab::IterateNamedSet(extendedFile& in, extendedFile& out, const environment& env, const UnicodeString& name,
                          int count, Parms& parms) {
  BSet* set = env.sets->GetSet(name);
  if (!set) {
    TemplateError(NotDefined(name), 2, in);
    environment skip;
    skip.mode = environment::Skip;
    ExecuteBlock(in, out, skip, false);
    in.SkipLineEnd();
    return EvalValue;
  }
  DropFirstOption(count, parms.data());
  // Read after the name is dropped, so parms[0] is now the optional element number. The result is
  // kAllElements or a number counted from 1.
  const int index = ParmIndex(count, parms[0], static_cast<int>(set->Count()));
  if (set->GetType() == BSet::TypeUSet) {
    auto& persons = *static_cast<USet*>(set);
    const bool isReportSet = &persons == ReportSet();
    if (isReportSet) {
      // Sorting comes first because Word2 is given each person's place in that order, counted from
      // 1. Other person sets keep their Word2 values here.
      persons.Sort();
      for (uint32_t i = 0; i < persons.Count(); ++i) {
        const_cast<PersoonData*>(persons.Get(static_cast<int>(i)))->Word2 = i + 1;
      }
    }
    IterateSet(in, out, env, persons, env.person, isReportSet, false, index);
    return EvalNone;
  }
  IterateTextSet(in, out, env, *static_cast<ESet*>(set), index);
  return EvalValue;
}

void Sjab::IterateTextSet(extendedFile& in, extendedFile& out, const environment& env, ESet& set, int index) {
  // The loop below would make no pass over an empty set and leave the reader at the start of the
  // block, so the block is skipped explicitly.
  if (set.Count() == 0) {
    environment skip;
    skip.mode = environment::Skip;
    ExecuteBlock(in, out, skip, false);
    in.SkipLineEnd();
    return;
  }
  // Taken before the first pass, because each pass reads the same block again from this point.
  const OrvMark start = in.GetMark();
  set.Sort();
  Snapshot snapshot(*this, set);
  std::vector<uint32_t> numbers;
  // Collected after the sort, so numbers[i] belongs to snapshot.order[i], and before the first
  // pass, because the block may change or delete the set.
  for (uint32_t i = 0; i < set.Count(); ++i) numbers.push_back(set.GetNumberAt(static_cast<int>(i)));
  const uint32_t n = static_cast<uint32_t>(snapshot.order.size());
  // An index counts from 1: with 3, the walk starts at i = 2, makes one pass with number 3 and the
  // full amount, and stops.
  const uint32_t first = index == kAllElements ? 0 : static_cast<uint32_t>(index - 1);
  for (uint32_t i = first; i < n; ++i) {
    in.GotoMark(start);
    // Fetched from the order again on each pass, as a _SETCLR or _SETSUB in an earlier pass may
    // have redirected the entries to copies.
    const auto* element = static_cast<const OrvEvent*>(snapshot.order[i]);
    // A fresh environment: only the set table, the dialog and the current person carry over from
    // the surrounding one.
    environment pass;
    pass.setText = element->Text;
    pass.setValue = numbers[i];
    pass.setDate = element->Date;
    // Bit 1 marks the last element and bit 2 the first; a set of one element gets both.
    if (i == n - 1) pass.flags |= 1u;
    if (i == 0) pass.flags |= 2u;
    pass.number = i + 1;
    pass.amount = n;
    pass.sets = env.sets;
    pass.dialog = env.dialog;
    pass.person = env.person;
    ExecuteBlock(in, out, pass, false);
    if (breakFlag_) {
      // A break ends this loop alone, so the flag is cleared, unless the run was stopped; then it
      // stays set for the enclosing loops.
      breakFlag_ = stopped_;
      break;
    }
    if (index != kAllElements) break;
  }
}

// Evaluates a tag against one element of a set, given as name, element number and tag. A missing
// set or bad number is reported, while an empty set, a number out of range or a missing tag yields
// no value and no error.
int Sjab::SetElementValue(extendedFile& in, extendedFile& out, UnicodeString& text, unsigned& date, int& number,
                          unsigned& time, int& kind, const environment& env, int& count, Parms& parms, bool& escape,
                          int depth) {
  if (count < 1 || parms[0].kind != Parm::Text) {
    TemplateError(u"Dialoog/setaanroep met onjuiste of geen parameters", 2, in);
    return EvalValue;
  }
  const UnicodeString name = parms[0].text;
  BSet* set = env.sets ? env.sets->GetSet(name) : nullptr;
  if (!set) {
    TemplateError(u"Dialoog/set " + name + u" niet gedefinieerd", 2, in);
    return EvalValue;
  }
  DropFirstOption(count, parms.data());
  const int n = static_cast<int>(set->Count());
  if (n == 0) return EvalValue;
  // INT32_MIN stands for "no number given", so a missing operand can be told from 0, which is a
  // valid index.
  int index = INT32_MIN;
  const UnicodeString error = NumericOperand(count, parms[0], index);
  if (!error.IsEmpty()) {
    TemplateError(error, 2, in);
    return EvalValue;
  }
  if (index == INT32_MIN) return EvalValue;
  DropFirstOption(count, parms.data());
  // Zero and negative numbers count back from the end. With n = 5, 0 becomes 5 and -4 becomes 1,
  // while -5 is not shifted and is rejected by the next line.
  if (index <= 0 && index > -n) index += n;
  if (index < 1 || index > n) return EvalValue;
  if (count < 1 || parms[0].kind != Parm::Tag) return EvalValue;
  set->Sort();
  const int32_t tag = parms[0].code;
  // With the tag itself removed, the options left over belong to it and are passed on.
  DropFirstOption(count, parms.data());
  environment copy = env;
  if (set->GetType() == BSet::TypeUSet) {
    // A local copy, so copy.person stays valid during the evaluation even if the tag touches the
    // set.
    PersoonData element = *static_cast<USet*>(set)->Get(index - 1);
    copy.person = &element;
    return EvaluateTag(kind, in, out, text, date, number, time, tag, copy, count, parms, escape, depth);
  }
  const OrvEvent* element = static_cast<ESet*>(set)->Get(index - 1);
  copy.setText = element->Text;
  copy.setDate = element->Date;
  copy.setValue = set->GetNumberAt(index - 1);
  return EvaluateTag(kind, in, out, text, date, number, time, tag, copy, count, parms, escape, depth);
}

// Stores the sort keys and directions without sorting; the order takes effect at a later Sort(),
// such as the one before an iteration. Up to three tags are read, each optionally followed by a
// number for its direction.
void Sjab::SortSetTag(int32_t code, extendedFile& in, SetSymbol& sets, const UnicodeString& name, int count,
                      const Parms& parms) {
  if (count < 2 || parms[1].kind != Parm::Tag) return;
  BSet* set = sets.GetSet(name);
  if (!set) {
    TemplateError(NotDefined(name), 2, in);
    return;
  }
  // One bit per key, set for descending, so 7 reverses all three.
  uint16_t bits = code == TagCode(u"_SETREVSORT") ? 7 : 0;
  set->SetSortKey(static_cast<uint32_t>(parms[1].code));
  // Cleared so that a shorter sort does not keep the second or third key of an earlier one.
  set->SetSecondKey(0);
  set->SetThirdKey(0);
  int i = 2;
  for (int level = 0; level < 3; ++level) {
    if (level > 0) {
      if (i >= count || parms[i].kind != Parm::Tag) break;
      if (level == 1) set->SetSecondKey(static_cast<uint32_t>(parms[i].code));
      if (level == 2) set->SetThirdKey(static_cast<uint32_t>(parms[i].code));
      ++i;
    }
    if (i < count && parms[i].kind == Parm::Number) {
      const uint16_t bit = static_cast<uint16_t>(1u << level);
      // Nonzero makes this key descending, zero ascending. For _SETREVSORT with a key, 0 and a
      // second key, bits goes from 7 to 6: the first key ascends and the second descends.
      bits = parms[i].value != 0 ? static_cast<uint16_t>(bits | bit) : static_cast<uint16_t>(bits & ~bit);
      ++i;
    }
  }
  set->SetDescending(bits);
}

void Sjab::FillSetTag(int32_t code, extendedFile& in, const environment& env, const UnicodeString& name, int count,
                      Parms& parms) {
  if (count < 2) return;
  const bool fill = code == TagCode(u"_SETFILL");
  // Options are dropped from a copy, which leaves the caller's parms intact.
  Parms rest = parms;
  int left = count;
  DropFirstOption(left, rest.data());
  // Text parts: a text followed by a tail of numbers and separators.
  if (rest[0].kind == Parm::Text && left >= 2) {
    int minimum = 0;
    // These defaults reach SplitText() when the tail gives no bounds: 0 and -1.
    int maximum = -1;
    UnicodeString separators;
    bool shaped = true;
    if (left == 2 && rest[1].kind == Parm::Text) {
      separators = rest[1].text;
    } else if (left == 2 && rest[1].kind == Parm::Number) {
      minimum = rest[1].value;
    } else if (left == 3 && rest[1].kind == Parm::Number && rest[2].kind == Parm::Text) {
      minimum = rest[1].value;
      separators = rest[2].text;
    } else if (left == 4 && rest[1].kind == Parm::Number && rest[2].kind == Parm::Number &&
               rest[3].kind == Parm::Text) {
      minimum = rest[1].value;
      maximum = rest[2].value;
      separators = rest[3].text;
    } else {
      // An unrecognised tail reports nothing; the target is still cleared below and stays empty.
      shaped = false;
    }
    auto* target = static_cast<ESet*>(SetOfType(env, name, BSet::TypeESet));
    if (!target) {
      TemplateError(NotDefined(name), 2, in);
      return;
    }
    DetachSnapshots(target);
    target->Clear();
    if (shaped) SplitText(*target, rest[0].text, minimum, maximum, separators, fill);
    return;
  }
  // A single text is either a number or the name of a set to copy. It is tried with a separate
  // count and result, so left is not affected; a numeric text falls through to the person fill.
  if (fill && left == 1 && rest[0].kind == Parm::Text) {
    int probe = INT32_MIN;
    int c = 1;
    const bool numeric = NumericOperand(c, rest[0], probe).IsEmpty() && probe != INT32_MIN;
    if (!numeric) {
      CopySetTag(in, env, name, rest[0].text);
      return;
    }
  }
  if (fill && left >= 1 && rest[0].kind == Parm::Tag && rest[0].code == TagCode(u"_GROUPNAMES")) {
    auto* target = static_cast<ESet*>(SetOfType(env, name, BSet::TypeESet));
    if (!target) {
      TemplateError(NotDefined(name), 2, in);
      return;
    }
    DetachSnapshots(target);
    target->Clear();
    AddGroupNames(*target);
    return;
  }
  auto* target = static_cast<USet*>(SetOfType(env, name, BSet::TypeUSet));
  if (!target) {
    TemplateError(NotDefined(name), 2, in);
    return;
  }
  // Filling a person set also makes it the report set, which is the one IterateNamedSet() sorts
  // and numbers.
  SetReportSet(target);
  DetachSnapshots(target);
  target->Clear();
  setFill_->FillPersonSet(*target, left, in, rest, env.person, env);
}

void Sjab::CopySetTag(extendedFile& in, const environment& env, const UnicodeString& name, const UnicodeString& source) {
  // The target is emptied before the source is looked up, so an unknown source leaves an existing
  // target defined but empty.
  if (BSet* existing = env.sets->GetSet(name)) {
    DetachSnapshots(existing);
    existing->Clear();
  }
  // The source is tried as a text set and then as a person set; whichever succeeds also decides
  // the type asked for the target, so that both sides of the assignment match.
  BSet* from = SetOfType(env, source, BSet::TypeESet);
  BSet* to = nullptr;
  if (from) {
    to = SetOfType(env, name, BSet::TypeESet);
  } else if ((from = SetOfType(env, source, BSet::TypeUSet)) != nullptr) {
    to = SetOfType(env, name, BSet::TypeUSet);
  }
  if (!from) {
    TemplateError(NotDefined(source), 2, in);
    return;
  }
  if (!to) {
    TemplateError(NotDefined(name), 2, in);
    return;
  }
  *to = *from;
}

void Sjab::AddGroupNames(ESet& target) {
  if (!tree_) return;
  const uint32_t groups = tree_->Groepen().GroupRecords().Count();
  for (uint32_t slot = 0; slot < groups; ++slot) {
    GROEP group;
    // Slots that cannot be read and records with number 0 are passed over, so the set can hold
    // fewer names than there are slots.
    if (tree_->Groepen().GroupRecords().Read(group, slot) != 1 || group.Number == 0) continue;
    // Date 0 is also what SetKeyForm() gives a text without a date tag, so group names have the
    // same form as undated text keys.
    target.Add(OrvEvent{0, tree_->Teksten().Text(orvfGroepNaam, group.NameId)});
  }
}
