/*
 * Runs the plausibility check over the whole person list and collects its findings as rows and log
 * lines. The person pass comes first; with the database option on, passes over parents, relation
 * codes and internal numbers follow. The person and parent passes go through InRounds, which may
 * spread the work over threads but hands the results back in list order on the calling thread,
 * where the rows, the log and the step count are updated. Two passes depend on a sort that makes
 * equal persons neighbours, so the user's sort columns are saved first and put back at the end.
 */
#include "checks/CheckRun.h"

#include <algorithm>
#include <exception>
#include <map>
#include <thread>
#include <utility>

#include "checks/CheckRules.h"
#include "checks/ControlePersonen.h"
#include "core/sFrmLog.h"
#include "settings/nsOrvelin.h"
#include "settings/nsProgrammaSettings.h"
#include "tree/Stamboom.h"
#include "tree/StamboomPersonen.h"
#include "tree/StamboomRelaties.h"
#include "tree/StamboomTeksten.h"


namespace {

// The person-list columns (plus one, as the sort table holds them) that the passes sort by.
constexpr int kSurname = 2;
constexpr int kFirstName = 3;
constexpr int kBornBaptised = 5;
constexpr int kPlaceBornBaptised = 6;
constexpr int kInternalNumber = 16;

// Overwrites the user's own sort setting, so a SortRestorer must exist before the first call. The
// unused slots are cleared to 0, otherwise old keys would still take part in the sort.
void SortBy(Stamboom& tree, std::initializer_list<int> keys) {
  auto& columns = nsProgrammaSettings::PersonsList.ColumnSort;
  columns.fill(0);
  size_t k = 0;
  for (int key : keys) columns.at(k++) = key;
  tree.Personen().SortPersonenLijst();
}

// Puts the user's sort columns back and sorts the list again when it goes, also after a throw.
class SortRestorer {
 public:
  // Copies the columns at construction, which is why it has to come before SortBy. With active
  // false nothing was re-sorted, and the destructor spares the list a needless sort.
  SortRestorer(Stamboom& tree, bool active)
      : tree_(tree), active_(active), saved_(nsProgrammaSettings::PersonsList.ColumnSort) {}
  ~SortRestorer() {
    if (!active_) return;
    nsProgrammaSettings::PersonsList.ColumnSort = saved_;
    tree_.Personen().SortPersonenLijst();
  }
  // A copy would restore the columns and sort the list a second time.
  SortRestorer(const SortRestorer&) = delete;
  SortRestorer& operator=(const SortRestorer&) = delete;

 private:
  Stamboom& tree_;
  bool active_;
  decltype(nsProgrammaSettings::PersonsList.ColumnSort) saved_;
};

// Widening to 64 bits keeps numbers above 2147483647 from turning negative.
UnicodeString Num(uint32_t n) { return IntToStr(static_cast<int64_t>(n)); }

}  // namespace

CheckRun::CheckRun(Stamboom& tree, Step step) : tree_(tree), step_(std::move(step)) {}

uint32_t CheckRun::StepCount() const {
  const uint32_t n = tree_.Personen().List().CountView();
  if (!nsProgrammaSettings::Check.Database) return n;
  return n + tree_.Relaties().Links().Count() + n;
}

// busy is a reference that the passes read again and again: once it turns false, their loops stop
// at the next test.
void CheckRun::Run(const bool& busy) {
  const nsProgrammaSettings::CheckSettings& o = nsProgrammaSettings::Check;
  // Either option leads to a SortBy, by name for Double and by internal number for Database, so
  // either one makes restoring necessary.
  const SortRestorer restore(tree_, o.Double || o.Database);
  // Persons with equal names and birth data become neighbours.
  if (o.Double) SortBy(tree_, {kSurname, kFirstName, kBornBaptised, kPlaceBornBaptised});
  PersonPass(busy, o.Double);
  if (!o.Database) return;
  ParentsPass(busy);
  RelationCodePass(busy);
  // A cancelled run shows none of its findings: the last pass, which sorts the whole list once
  // more and would keep the bar going, is not begun.
  if (busy) InternalNumberPass();
}

// A snapshot of the numbers in the current view order. Workers and takers share its positions, so
// place i means the same person to both, and place i + 1 its neighbour in the sort.
std::vector<uint32_t> CheckRun::ViewNumbers() const {
  const objPersonenLijst& lijst = tree_.Personen().List();
  std::vector<uint32_t> numbers;
  numbers.reserve(lijst.CountView());
  for (uint32_t i = 0; i < lijst.CountView(); ++i) numbers.push_back(lijst.GetViewItem(i)->Number);
  return numbers;
}

// person2 is 0 for a finding about one person.
void CheckRun::Add(uint32_t person1, uint32_t person2, const UnicodeString& text) {
  rows_.push_back({person1, person2, 0, text});
}

// The duplicate test looks one place ahead, so it relies on the sort made in Run. Three equal
// persons A, B, C give the pairs A-B and B-C; the last place has no successor and is not compared.
CheckRun::PersonResult CheckRun::CheckAt(ControlePersonen& checker, const std::vector<uint32_t>& numbers,
                                               size_t i, bool duplicate) {
  PersonResult out;
  out.Text = checker.ControleerPersoon(numbers[i]);
  if (duplicate && i + 1 < numbers.size()) out.Duplicate = checker.ControleerDubbel(numbers[i], numbers[i + 1]);
  return out;
}

// work may run on several threads at once and should just return its result; take runs on the
// calling thread, in ascending order, and may therefore change members without a lock.
template <typename Result>
void CheckRun::InRounds(size_t count, unsigned threads, const bool& busy, const std::function<Result(size_t)>& work,
                           const std::function<void(size_t, const Result&)>& take) {
  if (threads == 1) {
    // The log lines go out place by place: the work at the next place may log too.
    for (size_t i = 0; i < count && busy; ++i) {
      take(i, work(i));
      FlushLog();
    }
    return;
  }
  // Rounds bound both the results held in memory and the wait after a cancel: busy is tested
  // before each round and before each take, but a round that has begun is computed to its end.
  for (size_t begin = 0; begin < count && busy;) {
    const size_t end = std::min(count, begin + size_t{threads} * kPerThread);
    const std::vector<Result> round = Divide(begin, end, threads, work);
    for (size_t i = begin; i < end && busy; ++i) take(i, round[i - begin]);
    FlushLog();
    begin = end;
  }
}

void CheckRun::PersonPass(const bool& busy, bool duplicate) {
  const std::vector<uint32_t> numbers = ViewNumbers();
  // Marking a person deceased writes to the tree: that run stays on this thread alone.
  const unsigned threads = nsProgrammaSettings::Check.Mark ? 1u : Threads(numbers.size());
  InRounds<PersonResult>(
      numbers.size(), threads, busy,
      [&](size_t i) {
        // Each place gets its own checker, so threads share no checker state.
        ControlePersonen checker(&tree_);
        return CheckAt(checker, numbers, i, duplicate);
      },
      [&](size_t i, const PersonResult& out) { Take(numbers, i, out); });
}

// Counts the step before looking at the result, so persons without findings move the progress too.
void CheckRun::Take(const std::vector<uint32_t>& numbers, size_t i, const PersonResult& out) {
  CountStep();
  const uint32_t p = numbers[i];
  if (!out.Text.IsEmpty()) {
    log_.push_back(u"Controle persoon [" + Num(p) + u"]: " + out.Text);
    Add(p, 0, out.Text);
  }
  if (out.Duplicate.IsEmpty()) return;
  // A duplicate text exists just when CheckAt found a next place, so i + 1 is within range.
  const uint32_t q = numbers[i + 1];
  log_.push_back(u"Controle persoon [" + Num(p) + u"] en [" + Num(q) + u"]: " + out.Duplicate);
  Add(p, q, out.Duplicate);
}

void CheckRun::FlushLog() {
  FrmLog->WriteLines(log_);
  log_.clear();
}

// One thread per started group of kPerThread persons: kPerThread persons need one, a single person
// more needs two. An empty list gives 0, which the clamp lifts to 1. hardware_concurrency may
// return 0, hence the max, which also keeps the upper bound from falling below the lower.
unsigned CheckRun::Threads(size_t persons) {
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  const size_t needed = (persons + kPerThread - 1) / kPerThread;
  return static_cast<unsigned>(std::clamp<size_t>(needed, 1, std::min(cores, kMaxThreads)));
}

template <typename Result>
std::vector<Result> CheckRun::Divide(size_t begin, size_t end, unsigned threads,
                                        const std::function<Result(size_t)>& work) {
  // Sized in advance, so each worker writes to its own elements and the vector does not move under
  // them.
  std::vector<Result> out(end - begin);
  // The workers read the tree as this thread would: with its privacy decision.
  const bool filter = nsOrvelin::ThreadPrivacy.Find().value_or(true);
  std::vector<std::exception_ptr> errors(threads);
  std::vector<std::thread> workers;
  // Rounded up so that no place is left over: 10 places over 4 threads go 3, 3, 3, 1. With 5
  // places the share is 2, three threads cover them all, and the break below skips the fourth.
  const size_t share = (end - begin + threads - 1) / threads;
  for (unsigned d = 0; d < threads; ++d) {
    const size_t from = begin + d * share;
    const size_t to = std::min(end, from + share);
    if (from >= to) break;
    // d, from and to are captured by value, because they change or end while the worker is still
    // running.
    workers.emplace_back([&, d, from, to] {
      try {
        const nsOrvelin::ThreadPrivacyScope privacy(filter);
        for (size_t i = from; i < to; ++i) out[i - begin] = work(i);
      } catch (...) {
        // An exception that leaves a thread function ends the program, so it is parked in the
        // worker's own slot.
        errors[d] = std::current_exception();
      }
    });
  }
  // All workers are joined before anything is rethrown: they refer to locals of this function, and
  // destroying a joinable thread ends the program. If several failed, the fault of the lowest slot
  // is passed on.
  for (std::thread& worker : workers) worker.join();
  for (const std::exception_ptr& fault : errors) {
    if (fault) std::rethrow_exception(fault);
  }
  return out;
}

// Both parent links must carry the same relation code, and the first parent must have a partner
// link with that code to the second. If both carry code 7 but the first parent's code 7 leads to
// someone else, the result is ParentsWithoutRelation. Fewer than two parents leave nothing to
// compare.
int CheckRun::ControleerOuders(Stamboom& tree, uint32_t person, int32_t qualifier) {
  PERSOON_RELATIE parents;
  tree.Relaties().GetOuders(person, parents, qualifier);
  if (parents.Count() < 2) return ParentsAgree;
  if (qualifier == 0 && parents.Count() > 2) return ParentsTooMany;
  const uint32_t code = parents[0].Relatie.HuwelijkId;
  if (parents[1].Relatie.HuwelijkId != code) return ParentsCodesDiffer;
  const uint32_t second = parents[1].Persoon.Number;
  PERSOON_RELATIE partners;
  tree.Relaties().Relatives(parents[0].Persoon.Number, RelatieType::Partner, 0, partners);
  for (const PEREL& partner : partners) {
    if (partner.Relatie.HuwelijkId == code && partner.Persoon.Number == second) return ParentsAgree;
  }
  return ParentsWithoutRelation;
}

UnicodeString CheckRun::OudersFoutTekst(int fault) {
  switch (fault) {
    case ParentsCodesDiffer: return Tr(u"Relatiecodes met ouders inconsistent");
    case ParentsWithoutRelation: return Tr(u"Relatiecode tussen de ouders inconsistent");
    case ParentsTooMany: return Tr(u"Te veel biologische ouders");
    default: return UnicodeString();
  }
}

void CheckRun::ParentsPass(const bool& busy) {
  const std::vector<uint32_t> numbers = ViewNumbers();
  InRounds<ParentsResult>(
      numbers.size(), Threads(numbers.size()), busy,
      [&](size_t i) {
        const uint32_t p = numbers[i];
        const int fault = ControleerOuders(tree_, p, RelatieSoort::Biologisch);
        if (fault == ParentsAgree) return ParentsResult();
        const PERSOON_REC person = tree_.Personen().GetPersoonRec(p);
        // The fault is still reported when the person's record cannot be fetched, though without
        // text.
        if (person.Number == 0) return ParentsResult{true, UnicodeString()};
        return ParentsResult{true, checks::PersonText(tree_, person) + u"\r\n" + OudersFoutTekst(fault)};
      },
      [&](size_t i, const ParentsResult& out) {
        CountStep();
        if (!out.Fault) return;
        const uint32_t p = numbers[i];
        log_.push_back(u"Controle persoon [" + Num(p) + u"] " + out.Text);
        // The person's number, not its slot in the person file: the row must lead to the person.
        Add(p, 0, out.Text);
      });
}

// A link may name a person who cannot be fetched; the number is then shown so that the finding
// still says whom it concerns.
UnicodeString CheckRun::PersonPart(uint32_t person) const {
  const PERSOON_REC record = tree_.Personen().GetPersoonRec(person);
  if (record.Number == 0) return Tr(u"Persoon onbekend") + u" " + Num(person) + u"\r\n";
  return checks::PersonText(tree_, record) + u"\r\n";
}

void CheckRun::RelationCodePass(const bool& busy) {
  // The couple first seen with each relation code.
  std::map<uint32_t, std::pair<uint32_t, uint32_t>> couples;
  const IndexFile<RELATIE_IDX>& index = tree_.Relaties().Links();
  for (uint32_t j = 0; j < index.Count() && busy; ++j) {
    CountStep();
    const RELATIE_IDX e = *index[j];
    // A partner link without a relation record shares no relation with anyone.
    if (e.Type != RelatieType::Partner || e.HuwelijkId == 0) continue;
    // try_emplace leaves an existing entry alone, so later links are measured against the first
    // couple.
    const auto [place, added] = couples.try_emplace(e.HuwelijkId, e.Persoon, e.Verwant);
    if (added) continue;
    const auto [a, b] = place->second;
    // The same couple may appear in both directions. After 10-11 with code 7, 11-10 passes, while
    // 10-12 is reported as two rows: one for 10 and 11, one for 10 and 12.
    if ((e.Persoon == a && e.Verwant == b) || (e.Persoon == b && e.Verwant == a)) continue;
    UnicodeString finding = Tr(u"Relatiecode niet uniek");
    if (DebugLogging) finding += u" (" + Num(e.HuwelijkId) + u")";
    for (const auto& [x, y] : {std::pair{a, b}, std::pair{e.Persoon, e.Verwant}}) {
      Stamboom::Log(u"Controle persoon [" + Num(x) + u"] en [" + Num(y) + u"]: relatiecode niet uniek");
      Add(x, y, PersonPart(x) + PersonPart(y) + finding);
    }
  }
}

void CheckRun::InternalNumberPass() {
  // Brings equal numbers together, so comparing neighbours is enough. The pointers gathered below
  // depend on the list staying as it is; the restorer in Run sorts again after this pass has
  // returned.
  SortBy(tree_, {kInternalNumber});
  const objPersonenLijst& lijst = tree_.Personen().List();
  std::vector<const PERSOON_REC*> persons;
  persons.reserve(lijst.CountView());
  for (uint32_t i = 0; i < lijst.CountView(); ++i) persons.push_back(lijst.GetViewItem(i));
  InternalNumbers(persons);
}

// Expects the records sorted by number. Starting at 1 gives every record a predecessor and leaves
// lists of none or one alone; three records with one number yield two findings.
void CheckRun::InternalNumbers(const std::vector<const PERSOON_REC*>& persons) {
  for (size_t i = 1; i < persons.size(); ++i) {
    CountStep();
    // The records come from the list positions: a lookup by the shared number finds one of them.
    const PERSOON_REC& current = *persons[i];
    const PERSOON_REC& previous = *persons[i - 1];
    if (current.Number != previous.Number) continue;
    const UnicodeString m = Num(current.Number);
    Stamboom::Log(u"Controle persoon [" + m + u"] en [" + m + u"]: intern nummer niet uniek");
    UnicodeString text = checks::PersonText(tree_, current) + u"\r\n" +
                          checks::PersonText(tree_, previous) + u"\r\n" + Tr(u"Intern nummer niet uniek") +
                          u": " + m;
    // The two persons share their number, so the record numbers are what tells them apart.
    if (DebugLogging) text += u". Records# " + Num(current.RecordNr) + u" en " + Num(previous.RecordNr);
    Add(current.Number, current.Number, text);
  }
}
