#pragma once
// The outputs of the [& ... &] groups of a run: one text and one output object over it for each
// nesting level, kept over the run. A group runs for every person of a report, and making its output
// object and its text anew was a good part of its cost. A group's text handed to the tag's value
// comes back to its level once the value is written, with the room it grew.
#include <cstddef>
#include <deque>
#include <utility>

#include "platform/runtime/UnicodeString.h"
#include "reports/engine/ExtendedFile.h"

class GroupOutputs {
 public:
  struct Level {
    Level() { sink.Open("wb"); }
    UnicodeString text;
    extendedFile sink{&text, FileMode::InMemory};
    const UnicodeString* lentTo = nullptr;  // the value holding the level's text, until given back
  };
  // Nesting level `level` (from 1), its output empty and at its start.
  Level& Start(int level) {
    while (levels_.size() < static_cast<size_t>(level)) levels_.emplace_back();
    Level& kept = levels_[static_cast<size_t>(level) - 1];
    kept.text.Truncate();
    kept.sink.GotoMark(OrvMark{});
    return kept;
  }
  // Hands the level's text to an empty `value` instead of a copy; it comes back by GiveBack.
  static void Lend(Level& kept, UnicodeString& value) {
    std::swap(kept.text, value);
    kept.lentTo = &value;
  }
  // A written value back to the level that lent it, with its room; anything else stays as it is.
  void GiveBack(UnicodeString& value) {
    for (Level& kept : levels_) {
      if (kept.lentTo != &value) continue;
      kept.lentTo = nullptr;
      if (kept.text.Capacity() == 0) std::swap(kept.text, value);
      return;
    }
  }

 private:
  std::deque<Level> levels_;  // a deque keeps each level's text where its output points
};
