#pragma once
// The one file object of the template engine: a template being read (the whole text in memory,
// consumed one UTF-16 unit at a time, with libraries joined onto its end) or an output being written
// (a report file, a string in memory, or the report window's message list).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/StringUnits.h"
#include "platform/runtime/UnicodeString.h"

namespace FileSystem {
class AtomicFileWriter;
}

// Which file each stretch of a joined read text came from, so that messages name the file and the
// line inside it. Entry 0 is the template itself, recorded with an empty name. Grows without limit.
class RegelNummers {
 public:
  void Add(const UnicodeString& fileName, const char16_t* text, uint32_t count);
  // The line within its own file of a line counted from 1 over the whole joined text.
  int LineInFile(int line) const;
  // The file name of that line; empty for the template itself.
  UnicodeString FileOfLine(int line) const;

 protected:
  // A line end put after the last entry's text, counted with that entry.
  void CountLineEnd(uint32_t units);

 private:
  int EntryOfLine(int line) const;
  // The leading zeros of the cumulative tables, put in at the first entry: the many outputs in
  // memory that a run makes never read a file and never allocate them.
  void StartTables();

  std::vector<UnicodeString> names_;
  std::vector<uint32_t> lengths_;    // cumulative units before entry k
  std::vector<uint32_t> lineFeeds_;  // cumulative line feeds before entry k
};

// A saved read position; the default is the start of the text.
struct OrvMark {
  uint32_t position = 0;
  uint32_t line = 1;
  friend bool operator==(const OrvMark&, const OrvMark&) = default;
};

enum class FileMode : uint32_t {
  Overwrite = 0,
  IfNewer = 1,
  IfNotExist = 2,
  Append = 3,
  InMemory = 4,
  ToMessages = 5,
};

enum class FileState : uint32_t { Writing = 0, Comparing = 1, Skipping = 2, Reading = 3 };

class extendedFile : public RegelNummers {
 public:
  using MessageSink = std::function<void(const UnicodeString&)>;

  // `name` is a file name, or in InMemory mode the text itself (read source or write target); the
  // caller keeps it alive for the object's life.
  extendedFile(UnicodeString* name, FileMode mode);
  // The message-list object: every stretch of text goes to `sink`, a line feed as "\n".
  explicit extendedFile(MessageSink sink);
  // Writes what a file output still holds; never throws.
  ~extendedFile();
  extendedFile(const extendedFile&) = delete;
  extendedFile& operator=(const extendedFile&) = delete;

  // `how` starting with 'w' opens for writing, anything else for reading.
  bool Open(const char* how);
  // Appends a further file to the text being read; false when it cannot be read.
  bool Join(const UnicodeString& fileName);
  // Puts a file output in place: output goes to a new copy beside the file as it is written (report
  // output can always be made again, so it is not synced) and replaces the file here; "ifNewer"
  // leaves an old file that equals the output untouched. Throws EWriteError when the file cannot be
  // written. Further writes are dropped.
  void Close();
  // Drops a file output unwritten: the file stays as it was.
  void Discard();

  // Read side; the steps that every tag of every pass takes are inline.
  char16_t GetChar() {
    if (position_ >= text_.size()) return 0;
    const char16_t c = text_[position_++];
    if (c == u'\n') ++line_;
    return c;
  }
  // Only steps back: the text itself never changes.
  void UngetChar(char16_t c) {
    if (c == 0 || position_ == 0) return;
    --position_;
    if (text_[position_] == u'\n') --line_;
  }
  // The unit `ahead` places past the read position, left unread; 0 past the end.
  char16_t PeekChar(uint32_t ahead = 0) const {
    const size_t at = size_t{position_} + ahead;
    return at < text_.size() ? text_[at] : 0;
  }
  inline char16_t SkipSpaces();
  char16_t CopySpaces(extendedFile& target);
  // Blanks, a line end and the next line's indentation; nothing when no line end follows the blanks.
  // Most tags are followed by other text, which one look tells.
  void SkipLineEnd() {
    const char16_t c = PeekChar();
    if (c == u'\t' || c == u'\r' || c == u' ' || c == u'\n') SkipBlanksToNextLine();
  }
  OrvMark GetMark() const { return {position_, line_}; }
  void GotoMark(const OrvMark& mark) {
    position_ = mark.position;
    line_ = mark.line;
  }
  int LineInFile() const { return RegelNummers::LineInFile(static_cast<int>(line_)); }
  UnicodeString FileOfLine() const { return RegelNummers::FileOfLine(static_cast<int>(line_)); }
  uint32_t Line() const { return line_; }
  // The read text between two positions, without copying.
  std::u16string_view Slice(uint32_t from, uint32_t to) const;
  // Tells the read text apart from every other one the process reads: a new number each time a
  // text is read or joined onto, so that what was learnt of a text is never taken for another.
  uint64_t TextSerial() const { return textSerial_; }
  // The name the object was opened with (the text itself in InMemory mode).
  const UnicodeString& Name() const;
  FileMode Mode() const { return mode_; }
  FileState State() const { return state_; }

  // Write side.
  void Write(const char16_t* text, uint32_t count) {
    if (count != 0 && text != nullptr) WriteUnits(text, count);
  }
  // From the units as they are: c_str() would copy a borrowed string for its terminator.
  void Write(const UnicodeString& text) { Write(UnitsOf(text), static_cast<uint32_t>(text.Length())); }
  void Write(char16_t c) { Write(&c, 1); }

 private:
  bool OpenForReading();
  void SkipBlanksToNextLine();
  void WriteUnits(const char16_t* text, uint32_t count);
  void OpenForWriting();
  void WriteToMessages(const char16_t* text, uint32_t count);
  // Passes the held output to the new copy; `last` passes all of it, else a final high surrogate
  // waits for its pair.
  void Flush(bool last);
  void WriteToCopy(const std::string& bytes);

  UnicodeString* name_ = nullptr;
  MessageSink sink_;
  FileMode mode_;
  FileState state_ = FileState::Writing;
  std::u16string text_;  // the text being read
  uint64_t textSerial_ = 0;
  uint32_t position_ = 0;
  uint32_t line_ = 1;
  std::u16string pending_;  // output of a file mode not yet passed to the copy
  std::unique_ptr<FileSystem::AtomicFileWriter> copy_;
  bool copyFailed_ = false;
  std::string old_;  // "ifNewer": the old file, compared as the output is written
  size_t compared_ = 0;
  bool same_ = false;
  bool open_ = false;
  bool existedAtOpen_ = false;
};

bool IsWideSpaceBeyondAscii(char16_t c);
inline bool IsWideSpace(char16_t c) {
  if (c < 0x80) return (c >= 9 && c <= 13) || c == 32;
  return IsWideSpaceBeyondAscii(c);
}

char16_t extendedFile::SkipSpaces() {
  char16_t c = GetChar();
  while (c != 0 && IsWideSpace(c)) c = GetChar();
  return c;
}
// The text without the wide white space at either end.
UnicodeString TrimWideSpace(const UnicodeString& text);
