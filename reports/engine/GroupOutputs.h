#pragma once
// The outputs of the [& ... &] groups of a run: one text and one output object over it for each
// nesting level, kept over the run. A group runs for every person of a report, and making its output
// object and its text anew was a good part of its cost. A group's text handed to the tag's value is
// given back once the value is written, when nothing else shares it.
#include <cstddef>
#include <deque>
#include <utility>
#include <vector>

#include "platform/runtime/UnicodeString.h"
#include "reports/engine/ExtendedFile.h"

class GroupOutputs {
 public:
  // The output of nesting level `level` (from 1), empty and at its start.
  extendedFile& Start(int level) {
    while (levels_.size() < static_cast<size_t>(level)) levels_.emplace_back();
    Level& kept = levels_[static_cast<size_t>(level) - 1];
    if (kept.text.Capacity() == 0 && !spare_.empty()) {
      kept.text = std::move(spare_.back());
      spare_.pop_back();
    }
    kept.text.Truncate();
    kept.sink.GotoMark(OrvMark{});
    return kept.sink;
  }
  // What the output of that level holds.
  UnicodeString& Text(int level) { return levels_[static_cast<size_t>(level) - 1].text; }
  // Keeps the room of a written value for the next groups, when the value alone holds it.
  void Recycle(UnicodeString& value) {
    if (spare_.size() < kSpares && value.Capacity() > 0 && value.qt().isDetached()) spare_.push_back(std::move(value));
  }

 private:
  static constexpr size_t kSpares = 8;
  struct Level {
    Level() { sink.Open("wb"); }
    UnicodeString text;
    extendedFile sink{&text, FileMode::InMemory};
  };
  std::deque<Level> levels_;  // a deque keeps each level's text where its output points
  std::vector<UnicodeString> spare_;
};
