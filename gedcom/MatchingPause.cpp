/*
 * Counts the living pauses and moves the shared matching state from running to paused and back by
 * atomic exchange.
 */
#include "gedcom/MatchingPause.h"

#include <atomic>

#include "settings/nsOrvelin.h"

namespace {
constexpr int kRunning = 0;
constexpr int kPaused = 2;
std::atomic<int> g_active{0};
}  // namespace

bool MatchingPause::AnyActive() { return g_active.load() > 0; }

MatchingPause::MatchingPause() {
  ++g_active;
  int expected = kRunning;
  // Fails when the state is not running; this pause then resumes nothing.
  paused_ = nsOrvelin::OnlineMatchingState.compare_exchange_strong(expected, kPaused);
}

MatchingPause::~MatchingPause() {
  --g_active;
  if (!paused_) return;
  int expected = kPaused;
  nsOrvelin::OnlineMatchingState.compare_exchange_strong(expected, kRunning);
}
