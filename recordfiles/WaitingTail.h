#pragma once
// The entries a list appends out of order, in place of an insertion, and puts at their places at
// the next read of its order: a run of one-at-a-time adds that nothing reads in between then costs
// one sort, not a search per add. The owner counts what it appends and passes its way of putting
// the waiting ones in place to Order, which every read of the order calls first.
//
// That read may come from several readers at once (the owner's changes exclude them all): they
// take turns on a mutex of the tail's own, and the first one puts the entries in place. The putting
// itself may read the list again on the same thread (an order that reads the tree): that read
// takes the list as it stands.
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <thread>

class WaitingTail {
 public:
  // Whether waiting entries are put in place by one sort of the whole list, of `total` entries
  // with them, rather than one by one: from a fixed share of the list on, the sort is cheaper.
  static bool SortsWhole(uint32_t waiting, uint32_t total) {
    return waiting >= std::max(kFewest, total / kSortShare);
  }

  // `count` more entries wait.
  void Add(uint32_t count = 1) { waiting_.fetch_add(count, std::memory_order_release); }
  // Nothing waits any more (the list was emptied or filled anew).
  void Reset() { waiting_.store(0, std::memory_order_release); }
  uint32_t Waiting() const { return waiting_.load(std::memory_order_acquire); }

  // Calls put(waiting) once, when entries wait, unless this thread is putting them in place already.
  template <class Put>
  void Order(Put&& put) const {
    if (Waiting() == 0 || ordering_.load() == std::this_thread::get_id()) return;
    const std::lock_guard lock(mutex_);
    const uint32_t waiting = Waiting();
    if (waiting == 0) return;
    const Ordering ordering(ordering_);
    put(waiting);
    waiting_.store(0, std::memory_order_release);
  }
  // Calls sort() in turn with the readers, for an owner that orders the whole list itself (which
  // takes the waiting entries along); nothing waits afterwards.
  template <class Sort>
  void OrderAll(Sort&& sort) const {
    const std::lock_guard lock(mutex_);
    const Ordering ordering(ordering_);
    sort();
    waiting_.store(0, std::memory_order_release);
  }

 private:
  static constexpr uint32_t kSortShare = 32;
  static constexpr uint32_t kFewest = 64;

  // Marks the calling thread as the one putting the entries in place, until the scope ends, also
  // by a throw.
  class Ordering {
   public:
    explicit Ordering(std::atomic<std::thread::id>& ordering) : ordering_(ordering) {
      ordering_.store(std::this_thread::get_id());
    }
    ~Ordering() { ordering_.store(std::thread::id()); }
    Ordering(const Ordering&) = delete;
    Ordering& operator=(const Ordering&) = delete;

   private:
    std::atomic<std::thread::id>& ordering_;
  };

  mutable std::atomic<uint32_t> waiting_{0};
  mutable std::mutex mutex_;
  mutable std::atomic<std::thread::id> ordering_{};
};
