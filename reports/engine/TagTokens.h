#pragma once
// The lexer of the template language: hands out one tag at a time and copies everything between
// tags (text, markup, unknown words) to an output, dropping comments and the indentation of lines.
// Each interpreter holds its own table, which grows by the tags that its templates declare.
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "reports/engine/ExtendedFile.h"
#include "model/fields/TagTable.h"

class TagTokens {
 public:
  // The scanner's mode inside a comparison group: comparison marks arrive wrapped in [& ... &].
  static constexpr int kCompareMode = 128;
  // The longest identifier that can be a tag.
  static constexpr size_t kMaxIdentifier = 100;

  struct Row {
    std::u16string_view Name;
    int32_t Code;
    int32_t Kind;  // for a user-defined tag: the slot of its body
    uint32_t Flags;
    const char16_t* Label;
  };

  TagTokens();

  // The code of the next tag, its table index in `index`. Code 0 with index 0: the end of the
  // input, or with `single`, that no tag stands at the read position.
  int32_t NextToken(extendedFile& in, extendedFile& out, int& index, bool single, int mode);
  int32_t PeekToken(extendedFile& in, extendedFile& out, int& index) { return NextToken(in, out, index, true, 0); }
  void PushBack(int index) { pushedBack_ = index; }
  bool HasPushBack() const { return pushedBack_ >= 0; }
  // Puts the lexer where a walk that was remembered left it: the last tag it read.
  void SetLastIndex(int index) { lastIndex_ = index; }
  // Changes whenever a tag is declared: what was learnt of a text under the old table is stale.
  uint64_t TableVersion() const { return tableVersion_; }
  int32_t LastCode() const { return Entry(lastIndex_).Code; }
  int LastIndex() const { return lastIndex_; }

  // Declares a tag whose body starts at the input's read position. For a name already known: true
  // only when it was declared at this very position (the same declaration met in a later pass).
  bool AddUserTag(const extendedFile& in, const UnicodeString& name);
  OrvMark BodyStart(int slot) const { return bodies_.at(static_cast<size_t>(slot)); }

  // The table index of a name, -1 when absent; the row of an index (a default "error" row with code
  // -1 outside the table).
  int Find(std::u16string_view name) const;
  const Row& Entry(int index) const {
    return static_cast<size_t>(index) < rows_.size() ? rows_[static_cast<size_t>(index)] : ErrorRow();
  }
  // The name of a code: the first in name order of the names carrying it; empty when none does.
  UnicodeString NameOfCode(int32_t code) const;

  static bool IsIdentifierChar(char16_t c);

 private:
  static const Row& ErrorRow();
  void Insert(const Row& row);
  // One scan from the read position: the table index found (0 for none), text copied to `out`.
  int Scan(extendedFile& in, extendedFile& out, bool single, int mode);

  // What a scan from one read position gave: the index found, where it stopped (and the lines it
  // passed), and the text it copied to its output.
  struct Scanned {
    int index;
    uint32_t end;
    uint32_t lines;
    std::u16string copied;
  };
  struct TextMemo {
    uint64_t serial = 0;
    std::vector<uint32_t> places;  // by read position and scan form: 1 + the place in `scans`, 0 for none
    std::vector<Scanned> scans;
  };
  // The memo of the text `in` reads; the one of the last scan unless another text is read now.
  TextMemo& MemoOf(const extendedFile& in) {
    if (lastMemo_ < memos_.size() && memos_[lastMemo_].serial == in.TextSerial()) return memos_[lastMemo_];
    return FindMemo(in);
  }
  TextMemo& FindMemo(const extendedFile& in);
  // Scans from the read position and remembers what the scan gave in `slot` of the memo.
  const Scanned& Remember(TextMemo& memo, size_t slot, extendedFile& in, bool single, int mode);
  std::vector<TextMemo> memos_;
  size_t lastMemo_ = 0;  // the place in `memos_` of the text scanned last

  std::vector<Row> rows_;         // in the order added: indices stay valid when tags are declared
  std::vector<int> sorted_;       // row indices in name order
  // Row indices by name: the lexer looks up every word of the template each time it reads it.
  std::unordered_map<std::u16string_view, int> byName_;
  std::deque<std::u16string> userNames_;  // owns the names of declared tags
  std::vector<OrvMark> bodies_;
  int pushedBack_ = -1;
  int lastIndex_ = 0;
  uint64_t tableVersion_ = 0;
};
