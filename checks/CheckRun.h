#pragma once
// The check run over the persons of the person list: the plausibility check of every displayed
// person, the duplicate test of neighbours in name order, and the three database passes (the
// relation codes of each person's parents, relation codes shared by two couples, person numbers
// used twice). Every finding becomes a row of the check result list and a line of the program log.
//
// The run knows no window: the wizard gives it a step callback (the progress bar and the message
// pump, called once per counted step) and a running flag that the steps may clear to cancel.
// User-interface thread only: the person and parents passes read the tree on threads of their own,
// and every finding, log line and step comes from the calling thread, in the list's order.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/runtime/UnicodeString.h"

class ControlePersonen;
class Stamboom;
struct PERSOON_REC;

// One row of the check result list. `Tekst` holds CR LF separated lines: the description of
// `Persoon1` when it is not 0, that of `Persoon2` when it is not 0, then the finding lines.
struct CONTROLE_REGEL {
  uint32_t Persoon1 = 0;
  uint32_t Persoon2 = 0;  // 0 = none
  uint32_t Persoon2Gekozen = 0;  // 1 when the pointer last picked the second person's line
  UnicodeString Tekst;
};

class CheckRun {
 public:
  using Step = std::function<void()>;

  // Results of ControleerOuders.
  enum ParentsFault : int {
    ParentsAgree = 0,           // consistent, or fewer than two biological parents
    ParentsCodesDiffer = 1,
    ParentsWithoutRelation = 2,  // the parents have no partner relation with that code
    ParentsTooMany = 3,
  };

  // The tree is not owned; `step` may be empty.
  explicit CheckRun(Stamboom& tree, Step step = nullptr);

  // The counted steps of a run with the current options: every displayed person, and with
  // `Database` the relation index and the displayed persons once more. The internal-number pass is
  // not counted.
  uint32_t StepCount() const;

  // Every pass the check options switch on, in their order, while `busy` stays set; the
  // internal-number pass, once begun, runs to its end whatever `busy` says. The person list's sort columns are
  // put back and the list sorted again afterwards, also when a pass throws.
  void Run(const bool& busy);

  // The passes one by one. Each walks a snapshot of the displayed persons' numbers: a person
  // marked deceased on the way may move in the list.
  void PersonPass(const bool& busy, bool duplicate);
  void ParentsPass(const bool& busy);
  void RelationCodePass(const bool& busy);
  void InternalNumberPass();
  // The comparison of the internal-number pass over persons in list order: neighbours with one
  // number are reported together.
  void InternalNumbers(const std::vector<const PERSOON_REC*>& persons);

  const std::vector<CONTROLE_REGEL>& Rows() const { return rows_; }
  std::vector<CONTROLE_REGEL> TakeRows() { return std::move(rows_); }
  bool Found() const { return !rows_.empty(); }

  // Whether the person's parent links of that qualifier agree with each other.
  static int ControleerOuders(Stamboom& tree, uint32_t person, int32_t qualifier);
  // The translated text of a result of ControleerOuders; empty for ParentsAgree and unknown codes.
  static UnicodeString OudersFoutTekst(int fault);

 private:
  // What the person pass found at one place of the list: the person's findings and those of the
  // duplicate test with the next person.
  struct PersonResult {
    UnicodeString Text;
    UnicodeString Duplicate;
  };
  // What the parents pass found for one person: whether the parents disagree, and its text.
  struct ParentsResult {
    bool Fault = false;
    UnicodeString Text;
  };
  // The passes over the list take it in rounds of this many persons per thread: the threads do
  // their parts of a round, and this thread takes the results in the list's order, counting a
  // step for each person, before the next round starts.
  static constexpr size_t kPerThread = 4096;
  static constexpr unsigned kMaxThreads = 8;
  static unsigned Threads(size_t persons);
  static PersonResult CheckAt(ControlePersonen& checker, const std::vector<uint32_t>& numbers, size_t i,
                              bool duplicate);
  // Does `work` at every place below `count` and hands each result to `take` on this thread, in
  // order, while `busy` stays set; with one thread place by place.
  template <typename Result>
  void InRounds(size_t count, unsigned threads, const bool& busy, const std::function<Result(size_t)>& work,
                const std::function<void(size_t, const Result&)>& take);
  // The places of one round, divided over the threads.
  template <typename Result>
  static std::vector<Result> Divide(size_t begin, size_t end, unsigned threads,
                                    const std::function<Result(size_t)>& work);
  // Takes a person's findings; their log lines wait for FlushLog, which writes them at once.
  void Take(const std::vector<uint32_t>& numbers, size_t i, const PersonResult& out);
  void FlushLog();

  std::vector<uint32_t> ViewNumbers() const;
  void Add(uint32_t person1, uint32_t person2, const UnicodeString& text);
  void CountStep() const {
    if (step_) step_();
  }
  UnicodeString PersonPart(uint32_t person) const;

  Stamboom& tree_;
  Step step_;
  std::vector<CONTROLE_REGEL> rows_;
  std::vector<UnicodeString> log_;
};
