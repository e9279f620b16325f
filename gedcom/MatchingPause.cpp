#include "gedcom/MatchingPause.h"

#include "settings/nsOrvelin.h"

namespace {
constexpr int kRunning = 0;
constexpr int kPaused = 2;
}  // namespace

MatchingPause::MatchingPause() {
  int expected = kRunning;
  paused_ = nsOrvelin::OnlineMatchingState.compare_exchange_strong(expected, kPaused);
}

MatchingPause::~MatchingPause() {
  if (!paused_) return;
  int expected = kPaused;
  nsOrvelin::OnlineMatchingState.compare_exchange_strong(expected, kRunning);
}
