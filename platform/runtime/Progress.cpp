/*
 * Keeps one maker for the whole process, built on first use, and calls it for each new window.
 */
#include "platform/runtime/Progress.h"

#include <utility>

namespace {
ProgressWindowMaker& Maker() {
  static ProgressWindowMaker maker;
  return maker;
}
}  // namespace

void InstallProgressWindowMaker(ProgressWindowMaker maker) { Maker() = std::move(maker); }

std::unique_ptr<IProgress> CreateProgressWindow() { return Maker() ? Maker()() : nullptr; }
