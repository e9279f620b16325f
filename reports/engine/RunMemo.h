#pragma once
// The memo of a report run: stored texts without markers or variables, by pool and id, each in the slot of its key (0 for
// an empty slot): the names and places of a report repeat.
// The value of the tag that a block is writing may be lent: a string over the memo's own units,
// which counts no references. Taking and dropping a shared text's reference for every tag was a
// good part of a large report's time. A lent text lives only until the block has written it
// (`Lending`), and a memo text replaced meanwhile is kept until then.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/runtime/StringUnits.h"
#include "platform/runtime/UnicodeString.h"

struct RunMemo {
  static constexpr size_t kSlots = 4096;
  static size_t Slot(uint64_t key) { return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> 52); }
  struct Entry {
    uint64_t key = 0;
    UnicodeString text;
    bool lent = false;
  };
  std::vector<Entry> fields = std::vector<Entry>(kSlots);
  const UnicodeString* lendTarget = nullptr;  // the value of the tag a block is evaluating now
  int openLends = 0;                          // blocks holding a lent text
  std::vector<UnicodeString> kept;            // replaced texts that a lent text may still show

  // The entry's text for `target`: lent when it is the value a block is evaluating.
  UnicodeString Give(Entry& entry, const UnicodeString* target) {
    if (target == nullptr || target != lendTarget || entry.text.IsEmpty()) return entry.text;
    entry.lent = true;
    ++openLends;
    return BorrowedText(entry.text);
  }
  void Store(Entry& entry, uint64_t key, const UnicodeString& text) {
    if (entry.lent && openLends > 0) kept.push_back(std::move(entry.text));
    entry.key = key;
    entry.text = text;
    entry.lent = false;
  }

  // Marks the value of the tag a block evaluates as one that may be lent, and ends the lend once
  // the block is done with that value.
  class Lending {
   public:
    Lending(RunMemo& memo, UnicodeString& text)
        : memo_(memo), text_(text), savedTarget_(memo.lendTarget), openBefore_(memo.openLends) {
      memo.lendTarget = &text;
    }
    ~Lending() { End(); }
    Lending(const Lending&) = delete;
    Lending& operator=(const Lending&) = delete;
    // The tag's evaluation is over: nothing else may be lent to the value.
    void Evaluated() { memo_.lendTarget = savedTarget_; }
    // The value was written or is no longer needed.
    void End() {
      Evaluated();
      if (ended_) return;
      ended_ = true;
      if (memo_.openLends == openBefore_) return;
      text_ = UnicodeString();
      memo_.openLends = openBefore_;
      if (openBefore_ == 0) memo_.kept.clear();
    }

   private:
    RunMemo& memo_;
    UnicodeString& text_;
    const UnicodeString* savedTarget_;
    int openBefore_;
    bool ended_ = false;
  };
};
