/*
 * Turns template text into table indices of tags, passing the text between them to an output.
 * NextToken takes a pushed-back index first, then a remembered scan of the same text and position,
 * and otherwise runs Scan. Replaying a remembered scan must have the same effect as running it:
 * the input moves to the same end and the same text is written. Insert keeps the rows, the name
 * order and the name lookup in step, and it drops the remembered scans because they depend on the
 * table.
 */
#include "reports/engine/TagTokens.h"

#include <algorithm>

namespace {

// The first characters of two-character tags; Scan looks up such a character together with the
// next one.
bool StartsPair(char16_t c) { return c == u'[' || c == u':' || c == u'&' || c == u'?'; }

bool IsCompareMark(char16_t c) { return c == u'<' || c == u'>' || c == u'!' || c == u'='; }

}  // namespace

TagTokens::TagTokens() {
  // Leaves room for 20 declared tags before the rows have to move. A Row reference does not
  // survive such a move, an index does.
  rows_.reserve(kTagTableCount + 20);
  for (const TagEntry& entry : kTagTable) {
    Insert({std::u16string_view(entry.Name), entry.Code, entry.Kind, entry.Flags, entry.Label});
  }
}

bool TagTokens::IsIdentifierChar(char16_t c) {
  // The range is tested on the low byte: 192 to 254 covers the accented Latin-1 letters, and a
  // character above U+00FF whose low byte falls there counts too.
  const unsigned low = c & 0xFFu;
  return c == u'_' || IsLetterOrDigit(c) || (low >= 192 && low <= 254);
}

void TagTokens::Insert(const Row& row) {
  const int index = static_cast<int>(rows_.size());
  rows_.push_back(row);
  auto at = std::lower_bound(sorted_.begin(), sorted_.end(), row.Name,
                             [this](int i, std::u16string_view name) { return rows_[static_cast<size_t>(i)].Name < name; });
  sorted_.insert(at, index);
  // A word remembered as plain text may be a tag from now on. lastMemo_ can now lie past the end,
  // which MemoOf checks before using it.
  memos_.clear();
  ++tableVersion_;
  byName_.insert_or_assign(row.Name, index);  // a later row of the same name stands first in name order
}

int TagTokens::Find(std::u16string_view name) const {
  const auto found = byName_.find(name);
  return found == byName_.end() ? -1 : found->second;
}

const TagTokens::Row& TagTokens::ErrorRow() {
  // Static, so that Entry can return a reference to it for an index outside the table, including
  // -1.
  static const Row kError{u"error", -1, 0, 0, nullptr};
  return kError;
}

UnicodeString TagTokens::NameOfCode(int32_t code) const {
  for (int i : sorted_) {
    if (rows_[static_cast<size_t>(i)].Code == code) return UnicodeString(rows_[static_cast<size_t>(i)].Name);
  }
  return UnicodeString();
}

bool TagTokens::AddUserTag(const extendedFile& in, const UnicodeString& name) {
  const OrvMark here = in.GetMark();
  const int found = Find(name.view());
  if (found >= 0) {
    const Row& row = rows_[static_cast<size_t>(found)];
    // The code is tested first, since only a user tag's Kind is a slot in bodies_. A built-in name
    // therefore gives false.
    return row.Code == kUserTagCode && bodies_[static_cast<size_t>(row.Kind)] == here;
  }
  // The rows and the lookup hold views of this string. A deque does not move its elements when it
  // grows at the end, so the views stay valid.
  userNames_.push_back(name.ToU16());
  bodies_.push_back(here);
  Insert({std::u16string_view(userNames_.back()), kUserTagCode, static_cast<int32_t>(bodies_.size() - 1),
          TagFlag::NoOptions, nullptr});
  return true;
}

int32_t TagTokens::NextToken(extendedFile& in, extendedFile& out, int& index, bool single, int mode) {
  int result = 0;
  // A pushed-back tag is handed out once, without reading or writing anything. Index 0 is a valid
  // value here, so -1 marks none.
  if (pushedBack_ >= 0) {
    result = pushedBack_;
    pushedBack_ = -1;
  } else if (out.Mode() == FileMode::ToMessages || (mode != 0 && mode != kCompareMode)) {
    // The message list shows each write as it comes: its pieces are kept as the scan makes them. A
    // scan in a mode other than the two a template is read in is not remembered.
    result = Scan(in, out, single, mode);
  } else {
    // Through the memo of the text: a template block runs once for every person of a report, and its
    // text reads the same each time.
    TextMemo& memo = MemoOf(in);
    const OrvMark start = in.GetMark();
    // Each read position has four slots, one for each combination of compare mode and single.
    // Position 10 in compare mode without single gives 10 * 4 + 2 = 42.
    const size_t slot = size_t{start.position} * 4 + (mode == kCompareMode ? 2 : 0) + (single ? 1 : 0);
    const uint32_t place = slot < memo.places.size() ? memo.places[slot] : 0;
    const Scanned* scanned = nullptr;
    if (place != 0) {
      scanned = &memo.scans[place - 1];
      in.GotoMark({scanned->end, start.line + scanned->lines});
    } else {
      scanned = &Remember(memo, slot, in, single, mode);
    }
    out.Write(scanned->copied.data(), static_cast<uint32_t>(scanned->copied.size()));
    result = scanned->index;
  }
  lastIndex_ = result;
  index = result;
  return Entry(result).Code;
}

TagTokens::TextMemo& TagTokens::FindMemo(const extendedFile& in) {
  constexpr size_t kTextsRemembered = 8;
  auto memo = std::find_if(memos_.begin(), memos_.end(), [&](const TextMemo& m) { return m.serial == in.TextSerial(); });
  if (memo == memos_.end()) {
    // The text added longest ago makes way, however recently it was used. Erasing shifts the
    // others, so lastMemo_ is set only afterwards.
    if (memos_.size() >= kTextsRemembered) memos_.erase(memos_.begin());
    memos_.push_back({in.TextSerial(), {}, {}});
    memo = memos_.end() - 1;
  }
  lastMemo_ = static_cast<size_t>(memo - memos_.begin());
  return *memo;
}

const TagTokens::Scanned& TagTokens::Remember(TextMemo& memo, size_t slot, extendedFile& in, bool single, int mode) {
  const OrvMark start = in.GetMark();
  // At least doubles the table, so that a text read from front to back does not resize it at each
  // new position.
  if (slot >= memo.places.size()) memo.places.resize(std::max(slot + 1, memo.places.size() * 2), 0);
  UnicodeString copied;
  extendedFile recorder(&copied, FileMode::InMemory);
  recorder.Open("wb");
  const int index = Scan(in, recorder, single, mode);
  const OrvMark end = in.GetMark();
  memo.scans.push_back(Scanned{index, end.position, end.line - start.line, copied.ToU16()});
  // Taken after the push, the size is the new scan's place plus 1, which leaves 0 free to mean not
  // yet scanned.
  memo.places[slot] = static_cast<uint32_t>(memo.scans.size());
  return memo.scans.back();
}

int TagTokens::Scan(extendedFile& in, extendedFile& out, bool single, int mode) {
  int result = 0;
  for (int round = 0;; ++round) {
    if (round != 0 && single) break;
    // With single only the very next character is looked at, so a space before a tag means that no
    // tag stands here.
    char16_t c = single ? in.GetChar() : in.CopySpaces(out);
    if (c == 0) break;
    if (c == u':') {
      const char16_t next = in.GetChar();
      if (next == u'.') {
        // A comment runs to the end of its line; the next line's indentation goes with it.
        do c = in.GetChar();
        while (c != 0 && c != u'\n');
        if (c == 0) break;
        do c = in.GetChar();
        while (c == u' ' || c == u'\t');
        in.UngetChar(c);
        // Cancels the loop's increment: a comment does not use up the one round of a single scan.
        --round;
        continue;
      }
      in.UngetChar(next);
    }
    if (IsIdentifierChar(c)) {
      // A run of identifier characters is one word, however long; only a short one can be a tag.
      const uint32_t start = in.GetMark().position - 1;
      // c has been read already, hence the position minus 1. No identifier character is a newline,
      // so the line number is still that of the word's start.
      const OrvMark before{start, in.GetMark().line};
      char16_t d = in.GetChar();
      while (d != 0 && IsIdentifierChar(d)) d = in.GetChar();
      in.UngetChar(d);
      const std::u16string_view word = in.Slice(start, in.GetMark().position);
      const int found = word.size() <= kMaxIdentifier ? Find(word) : -1;
      if (found >= 0) {
        result = found;
        break;
      }
      if (single) {
        // Puts the whole word back, as a single scan that finds no tag must not consume it.
        in.GotoMark(before);
        break;
      }
      out.Write(word.data(), static_cast<uint32_t>(word.size()));
      continue;
    }
    if (StartsPair(c)) {
      const char16_t second = in.GetChar();
      const char16_t pair[2] = {c, second};
      const int found = second != 0 ? Find(std::u16string_view(pair, 2)) : -1;
      if (found >= 0) {
        result = found;
        break;
      }
      // Only the first character is copied as text; the second is read again, as it may begin a
      // tag itself.
      in.UngetChar(second);
      if (single) {
        in.UngetChar(c);
        break;
      }
      out.Write(c);
      continue;
    }
    if (mode == kCompareMode && IsCompareMark(c)) {
      // A following = belongs to the mark: <= is written as [&<=&], and < before any other
      // character as [&<&].
      const char16_t second = in.GetChar();
      out.Write(u"[&");
      out.Write(c);
      if (second == u'=') {
        out.Write(second);
      } else {
        in.UngetChar(second);
      }
      out.Write(u"&]");
      continue;
    }
    if (single) {
      in.UngetChar(c);
      break;
    }
    out.Write(c);
  }
  return result;
}
