/*
 * Finds relatives by going to the ancestors of the root and walking down the biological child
 * links from each. Execute hands Prepare, ProcessAncestor and Report one by one to the
 * user-interface thread, so the work is cut into one call per ancestor. WalkDown writes the codes
 * straight into the caller's list, which must therefore outlive the run. At the end Stop(true)
 * parks the worker in finished_ until a later call joins it.
 */
#include "kinship/thrReference.h"

#include <algorithm>
#include <cstdio>

#include "core/sFrmLog.h"
#include "tree/Stamboom.h"
#include "tree/StamboomPersonen.h"
#include "tree/StamboomRelaties.h"

namespace {

inline constexpr uint32_t kMaxRelativesGenerations = 62;

// The number of the ancestor seen one generation further down: the new step goes directly after
// the leading 1.
uint64_t AddStep(uint64_t number, bool woman) {
  // Below the leading 1 a number holds one bit per generation, 1 for a woman. For 5 (binary 101) g
  // is 2 and rest is 1: a woman gives 8 + 4 + 1 = 13 (1101), a man 8 + 1 = 9 (1001).
  const uint32_t g = Generatie(number);
  const uint64_t rest = number - (uint64_t{1} << g);
  return (uint64_t{1} << (g + 1)) | (uint64_t{woman ? 1u : 0u} << g) | rest;
}

bool IsWoman(const PERSOON_REC& person) { return person.Sex == Geslacht::Vrouw; }

UnicodeString HexId(uint32_t id) {
  char text[16];
  std::snprintf(text, sizeof text, "%08X", id);
  return UnicodeString(text);
}

}  // namespace

// --- Reference -------------------------------------------------------------------------------------

Reference::Reference(Stamboom* tree, const PERSOON_REC& root, objVerwantenLijst* list, uint32_t generations,
                     RelativesProgress progress)
    : tree_(tree),
      root_(root.Number),
      list_(list),
      generations_(std::clamp<uint32_t>(generations, 1, kMaxRelativesGenerations)),
      progress_(std::move(progress)) {}

Reference::~Reference() {
  // The body uses this object: it ends before the members go.
  if (!Suspended()) {
    Terminate();
    WaitFor();
  }
}

void Reference::Execute() {
  Synchronize([this] { Prepare(); });
  Synchronize([this] {
    if (!Terminated()) Report(0);
  });
  for (const AncestorList::Entry& entry : ancestors_->Entries()) {
    if (Terminated()) break;
    ++done_;
    Synchronize([this, &entry] { ProcessAncestor(entry.Number, entry.Person, entry.Certainty); });
    Synchronize([this] {
      if (!Terminated()) Report(done_);
    });
  }
  // Sent after a stop as well, so the progress ends at the full count however the loop ended.
  Synchronize([this] { Report(total_); });
  // The termination handler runs now, while the worker waits, and only once.
  const TerminateEvent handler = OnTerminate();
  SetOnTerminate(nullptr);
  if (handler) Synchronize([this, &handler] { handler(this); });
}

void Reference::Prepare() {
  ancestors_ = std::make_unique<AncestorList>(*tree_, root_, generations_ + 1, false, nullptr);
  total_ = ancestors_->Count();
  list_->Clear();
}

void Reference::Report(uint32_t done) {
  if (progress_) progress_(total_, done);
}

void Reference::ProcessAncestor(uint64_t number, uint32_t ancestor, uint32_t certainty) {
  const PERSOON_REC record = tree_->Personen().GetPersoonRec(ancestor);
  // An ancestor already listed keeps its code, but WalkDown still runs for this number.
  if (!list_->Contains(ancestor)) {
    PERSOON_REC copy = record;
    copy.Kinship = KinCode(number, 1, ancestor, false, certainty);
    copy.SetSecondKinship(KinCodeBase());
    list_->Add(copy);
  }
  // Steps up and down share one limit: with 5 generations a grandparent, 2 up, is followed 3 down.
  // The way down starts at 3 or 2 because a child sees this ancestor as its mother or father.
  WalkDown(ancestor, generations_ - Generatie(number), number, IsWoman(record) ? 3 : 2, certainty);
}

// The depth is at most 62 generations, whatever the tree holds, so the recursion is bounded.
void Reference::WalkDown(uint32_t person, uint32_t depth, uint64_t number, uint64_t down, uint32_t certainty) {
  if (depth == 0) return;
  for (const RELATIE_IDX& link : tree_->Relaties().LinksOfPerson(person, [](const RELATIE_IDX& l) {
         return l.Type == RelatieType::Kind && l.Soort == RelatieSoort::Biologisch;
       })) {
    if (Terminated()) return;
    const uint32_t c = std::max(certainty, link.Betrouwbaarheid);
    // A reference into the list, so the changes below reach the stored record. A listed person who
    // meets neither condition below is not walked through, so a line that comes back to the root
    // or to an ancestor handled earlier ends there.
    PERSOON_REC& known = list_->FindPersoon(link.Verwant);
    if (known.Number == 0) {
      PERSOON_REC child = tree_->Personen().GetPersoonRec(link.Verwant);
      if (child.Number == 0) continue;
      child.Kinship = KinCode(number, down, 0, false, c);
      child.SetSecondKinship(KinCodeBase());
      const bool woman = IsWoman(child);
      list_->Add(child);
      WalkDown(link.Verwant, depth - 1, number, AddStep(down, woman), c);
    } else if (number % 2 == 1 && down % 2 == 1 && known.Kinship.Up == number - 1 && known.Kinship.Down == down - 1) {
      // Reached from the ancestor's husband along the same line: a full relation.
      known.SetSecondKinship(KinCode(number, down, 0, true, c));
      // A full brother is listed from the father (2) with up 2, down 2; from the mother (3) he is
      // met with 3 and 3, each one higher, and gets the second code. This needs the father handled
      // first. The walk goes on so that his descendants get theirs too.
      WalkDown(link.Verwant, depth - 1, number, AddStep(down, IsWoman(known)), c);
    } else if (number == 1 && known.Kinship.Down > down) {
      // A descendant reached along two lines keeps the lower way down: 4 replaces 6, for instance.
      known.Kinship.Down = down;
    }
  }
}

// --- ThreadVerwanten -------------------------------------------------------------------------------

ThreadVerwanten::~ThreadVerwanten() {
  Stop(false);
  ReleaseFinished();
}

bool ThreadVerwanten::Start(Stamboom* tree, const PERSOON_REC& root, objVerwantenLijst* list, uint32_t generations,
                            RelativesProgress progress, TThread::TerminateEvent onTerminate) {
  ReleaseFinished();
  if (!notStarted_ || thread_) {
    if (DebugLogging) {
      FrmLog->Write(UnicodeString());
      FrmLog->Write(u"00:00:00:00 start verwanten-thread [" + HexId(ThreadId()) + u"]: [FOUT] thread loopt nog");
    }
    return false;
  }
  thread_ = std::make_unique<Reference>(tree, root, list, generations, std::move(progress));
  thread_->SetOnTerminate(std::move(onTerminate));
  notStarted_ = false;
  thread_->Start();
  if (DebugLogging) {
    FrmLog->Write(UnicodeString());
    FrmLog->Write(u"00:00:00:00 start verwanten-thread [" + HexId(ThreadId()) + u"]");
  }
  timer_.SetNow();
  return true;
}

void ThreadVerwanten::Stop(bool normalEnd) {
  if (DebugLogging) {
    const char16_t* how = normalEnd ? u"]: normaal gestopt" : thread_ ? u"]: afgebroken" : u"]: thread was niet gestart";
    FrmLog->Write(timer_.Elapsed().Format(3) + u" stop verwanten-thread [" + HexId(ThreadId()) + how);
  }
  notStarted_ = true;
  if (!thread_) return;
  if (normalEnd) {
    // Called from the worker's own termination call: it ends by itself once that returns.
    ReleaseFinished();
    // Kept alive, since ~Reference waits for the worker and the worker is itself waiting for this
    // call to return: freeing it here would lock both.
    finished_ = std::move(thread_);
    return;
  }
  // Without its handler the stopped worker does not call back into Stop while this call waits for
  // it.
  thread_->SetOnTerminate(nullptr);
  thread_->Terminate();
  thread_->Start();
  thread_->WaitFor();
  thread_.reset();
}

void ThreadVerwanten::WaitForEnd() {
  ReleaseFinished();
  if (!thread_) return;
  thread_->SetOnTerminate(nullptr);
  thread_->Start();
  thread_->WaitFor();
  // With the handler taken off, Stop(true) is not called from it, so the holder is reset here.
  notStarted_ = true;
  thread_.reset();
}

void ThreadVerwanten::ReleaseFinished() {
  if (!finished_) return;
  finished_->WaitFor();
  finished_.reset();
}
