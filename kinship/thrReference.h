#pragma once
// The relatives of one person within a number of generations, each with its kinship code to that
// person, written into a relatives list. The worker only paces the work: building the ancestor
// list, each ancestor's relatives and every progress report run as synchronous calls on the
// user-interface thread, which alone reads the tree and the list.
#include <cstdint>
#include <functional>
#include <memory>

#include "core/TimeOfDay.h"
#include "kinship/Relation.h"
#include "kinship/objVerwantenLijst.h"
#include "platform/runtime/Thread.h"
#include "recordfiles/RecordsPerson.h"

class Stamboom;

// Called on the user-interface thread with the ancestors in the list (the root included) and the
// ancestors done.
using RelativesProgress = std::function<void(uint32_t total, uint32_t done)>;

class Reference final : public TThread {
 public:
  // `generations` is clamped to 1..62; the list is not owned.
  Reference(Stamboom* tree, const PERSOON_REC& root, objVerwantenLijst* list, uint32_t generations,
            RelativesProgress progress);
  ~Reference() override;

 protected:
  void Execute() override;

 private:
  void Prepare();
  void Report(uint32_t done);
  void ProcessAncestor(uint64_t number, uint32_t ancestor, uint32_t certainty);
  void WalkDown(uint32_t person, uint32_t depth, uint64_t number, uint64_t down, uint32_t certainty);

  Stamboom* tree_;
  uint32_t root_;
  objVerwantenLijst* list_;
  uint32_t generations_;
  RelativesProgress progress_;
  std::unique_ptr<AncestorList> ancestors_;
  uint32_t total_ = 0;
  uint32_t done_ = 0;
};

// The holder of one Reference thread: at most one runs at a time.
class ThreadVerwanten {
 public:
  ThreadVerwanten() = default;
  // Stops a running thread and waits for it.
  ~ThreadVerwanten();
  ThreadVerwanten(const ThreadVerwanten&) = delete;
  ThreadVerwanten& operator=(const ThreadVerwanten&) = delete;

  // Starts a thread unless one runs; false when refused. `onTerminate` runs on the user-interface
  // thread once the work is done (it normally calls Stop(true)).
  bool Start(Stamboom* tree, const PERSOON_REC& root, objVerwantenLijst* list, uint32_t generations,
             RelativesProgress progress, TThread::TerminateEvent onTerminate);
  // `normalEnd` from the termination handler: the thread is finishing by itself. Otherwise a
  // running thread is asked to stop and waited for; the codes written so far stay.
  void Stop(bool normalEnd);
  // Waits for a started thread to finish its work.
  void WaitForEnd();
  bool IsRunning() const { return !notStarted_; }

 private:
  // A thread that ended normally, joined and freed at the holder's next step.
  void ReleaseFinished();
  uint32_t ThreadId() const { return thread_ ? thread_->ThreadID() : 0; }

  bool notStarted_ = true;
  std::unique_ptr<Reference> thread_;
  std::unique_ptr<Reference> finished_;
  objTime timer_;
};
