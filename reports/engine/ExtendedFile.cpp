/*
 * Reads templates whole into memory and writes report output through one class, whose mode and
 * state decide where text goes. On the read side Open and Join load the text and, for files,
 * record its line feeds in tables that turn a line of the joined text back into a file and a line
 * in it. On the write side file output waits in pending_, is turned into UTF-8 by Flush and goes
 * to a new copy through WriteToCopy. The target is replaced only at Close, which is also where a
 * failed write comes out.
 */
#include "reports/engine/ExtendedFile.h"

#include <algorithm>
#include <atomic>
#include <utility>

#include "core/Memory.h"
#include "core/libTextFile.h"
#include "platform/runtime/Diagnostics.h"
#include "platform/runtime/Exception.h"
#include "platform/runtime/FileSystem.h"

namespace {

// The whole file as UTF-16; false when it cannot be read (the reader reports its own faults).
bool ReadWholeText(const UnicodeString& path, std::u16string& text, const char* where) {
  try {
    uint32_t count = 0;
    int encoding = 0;
    char16_t* buffer = ReadTextFileInBuffer(path, count, encoding);
    // A null buffer gives false without a report here; a buffer that was handed over is copied and
    // then released with MemFree.
    if (buffer == nullptr) return false;
    text.assign(buffer, count);
    MemFree(buffer);
    return true;
  } catch (const std::exception& e) {
    Diag::SendException(UnicodeString(where), e);
    return false;
  }
}

// Held output is passed on in pieces of this many units, so that a large report is never held whole.
constexpr size_t kFlushUnits = size_t{1} << 16;

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }

// Numbers start at 1, so the 0 a new object holds means that it has not read a text yet.
uint64_t NextTextSerial() {
  static std::atomic<uint64_t> serial{0};
  return ++serial;
}

const UnicodeString& EmptyName() {
  static const UnicodeString empty;
  return empty;
}

}  // namespace

// The no-break spaces U+00A0, U+2007 and U+202F are not counted, so trimming and skipping leave
// them in place.
bool IsWideSpaceBeyondAscii(char16_t c) {
  if (c == 0x85 || c == 0x1680) return true;
  if (c >= 0x2000 && c <= 0x200A) return c != 0x2007;
  return c == 0x2028 || c == 0x2029 || c == 0x205F || c == 0x3000;
}

// Positions count from 1: for " ab " first becomes 2 and last 3, giving SubString(2, 2). With
// blanks alone first ends one past last, so the length asked for is 0.
UnicodeString TrimWideSpace(const UnicodeString& text) {
  int first = 1;
  int last = text.Length();
  while (first <= last && IsWideSpace(text[first])) ++first;
  while (last >= first && IsWideSpace(text[last])) --last;
  return text.SubString(first, last - first + 1);
}

// --- RegelNummers ----------------------------------------------------------------------------------

void RegelNummers::StartTables() {
  if (!lengths_.empty()) return;
  lengths_.push_back(0);
  lineFeeds_.push_back(0);
}

// Both tables stay one entry longer than names_: entry k holds the total before file k, and the
// last one the total so far.
void RegelNummers::Add(const UnicodeString& fileName, const char16_t* text, uint32_t count) {
  StartTables();
  names_.push_back(fileName);
  lengths_.push_back(lengths_.back() + count);
  lineFeeds_.push_back(lineFeeds_.back() + static_cast<uint32_t>(std::count(text, text + count, u'\n')));
}

void RegelNummers::CountLineEnd(uint32_t units) {
  StartTables();
  lengths_.back() += units;
  lineFeeds_.back() += 1;
}

int RegelNummers::EntryOfLine(int line) const {
  if (names_.empty()) return -1;
  for (size_t j = 0; j < names_.size(); ++j) {
    if (static_cast<uint32_t>(line) <= lineFeeds_[j + 1]) return static_cast<int>(j);
  }
  return static_cast<int>(names_.size()) - 1;
}

int RegelNummers::LineInFile(int line) const {
  const int j = EntryOfLine(line);
  return j < 0 ? line : line - static_cast<int>(lineFeeds_[static_cast<size_t>(j)]);
}

UnicodeString RegelNummers::FileOfLine(int line) const {
  const int j = EntryOfLine(line);
  return j < 0 ? UnicodeString() : names_[static_cast<size_t>(j)];
}

// --- extendedFile --------------------------------------------------------------------------------

extendedFile::extendedFile(UnicodeString* name, FileMode mode) : name_(name), mode_(mode) {}

extendedFile::extendedFile(MessageSink sink) : sink_(std::move(sink)), mode_(FileMode::ToMessages) {}

extendedFile::~extendedFile() {
  try {
    Close();
  } catch (const std::exception& e) {
    // An exception leaving a destructor would end the program, so it is only reported here. A
    // caller that must know whether the output was written calls Close itself.
    Diag::SendException(u"extendedFile::Close", e);
  }
}

const UnicodeString& extendedFile::Name() const { return name_ != nullptr ? *name_ : EmptyName(); }

// Opening for writing answers true in every mode, as the new copy is not made until the first
// Flush.
bool extendedFile::Open(const char* how) {
  if (how != nullptr && how[0] == 'w') {
    OpenForWriting();
    return true;
  }
  return OpenForReading();
}

bool extendedFile::OpenForReading() {
  state_ = FileState::Reading;
  position_ = 0;
  line_ = 1;
  textSerial_ = NextTextSerial();
  // Text in memory gets no entry in the line tables, so LineInFile returns the line unchanged and
  // FileOfLine is empty.
  if (mode_ == FileMode::InMemory) {
    text_ = name_ != nullptr ? name_->ToU16() : std::u16string();
    return true;
  }
  if (name_ == nullptr || !ReadWholeText(*name_, text_, "extendedFile::Open")) return false;
  RegelNummers::Add(UnicodeString(), text_.data(), static_cast<uint32_t>(text_.size()));
  return true;
}

void extendedFile::OpenForWriting() {
  open_ = true;
  pending_.clear();
  copy_.reset();
  copyFailed_ = false;
  switch (mode_) {
    case FileMode::IfNewer:
      state_ = FileState::Comparing;
      old_.clear();
      compared_ = 0;
      same_ = false;
      try {
        if (name_ != nullptr && FileSystem::FileExists(*name_)) {
          old_ = FileSystem::ReadFileBytes(*name_);
          // Set only after the old file has been read: if it is missing or unreadable, same_ stays
          // false and Close puts the new output in place.
          same_ = true;
        }
      } catch (const Exception&) {
        // An old file that cannot be read is replaced.
      }
      break;
    case FileMode::IfNotExist:
      existedAtOpen_ = name_ != nullptr && FileSystem::FileExists(*name_);
      state_ = existedAtOpen_ ? FileState::Skipping : FileState::Writing;
      break;
    case FileMode::ToMessages:
      break;
    default:
      state_ = FileState::Writing;
  }
}

bool extendedFile::Join(const UnicodeString& fileName) {
  if (state_ != FileState::Reading || mode_ == FileMode::InMemory) return false;
  std::u16string added;
  if (!ReadWholeText(fileName, added, "extendedFile::Join")) return false;
  if (!text_.empty() && text_.back() != u'\n') {
    // The line end put between the texts belongs to the text before it.
    text_ += u"\r\n";
    CountLineEnd(2);
  }
  text_ += added;
  textSerial_ = NextTextSerial();
  RegelNummers::Add(fileName, added.data(), static_cast<uint32_t>(added.size()));
  return true;
}

void extendedFile::Close() {
  if (!open_) return;
  const bool toFile = mode_ != FileMode::InMemory && mode_ != FileMode::ToMessages && name_ != nullptr &&
                      state_ != FileState::Skipping;
  // Runs even when nothing is pending, because it makes the copy that Commit needs; an output
  // without any text therefore still gives an empty file.
  if (toFile) Flush(true);
  open_ = false;
  // Taken out of the member so that the writer is gone on every way out, by return or by
  // exception. With open_ already false, the destructor does not try a second time.
  std::unique_ptr<FileSystem::AtomicFileWriter> copy = std::move(copy_);
  if (!toFile) return;
  if (copyFailed_) throw EWriteError(u"Fout tijdens het wegschrijven van het rapport");
  // An equal old file keeps its date; the copy is removed with the writer.
  if (mode_ == FileMode::IfNewer && same_ && compared_ == old_.size()) return;
  try {
    copy->Commit();
  } catch (const Exception&) {
    throw EWriteError(u"Fout tijdens het wegschrijven van het rapport");
  }
}

void extendedFile::Discard() {
  open_ = false;
  pending_.clear();
  copy_.reset();
}

void extendedFile::Flush(bool last) {
  size_t count = pending_.size();
  // If 65536 units end in a high surrogate, 65535 are passed on and one waits; encoding the two
  // halves of a pair apart would not give the character's UTF-8.
  if (!last && count > 0 && IsHighSurrogate(pending_[count - 1])) --count;
  std::string bytes = UnicodeString::Utf8Of(std::u16string_view(pending_).substr(0, count));
  pending_.erase(0, count);
  if (mode_ == FileMode::IfNewer && same_) {
    // The length test comes first because std::string::compare throws when its start lies past the
    // end. Once false, same_ stays false for the rest of this output.
    same_ = compared_ + bytes.size() <= old_.size() && old_.compare(compared_, bytes.size(), bytes) == 0;
    compared_ += bytes.size();
  }
  WriteToCopy(bytes);
}

void extendedFile::WriteToCopy(const std::string& bytes) {
  if (copyFailed_) return;
  try {
    if (!copy_) {
      copy_ = std::make_unique<FileSystem::AtomicFileWriter>(*name_, FileSystem::WriteDurability::Unsynced);
      // The copy replaces the whole file at Close, so in Append mode it has to begin with the old
      // contents.
      if (mode_ == FileMode::Append && FileSystem::FileExists(*name_)) copy_->Write(FileSystem::ReadFileBytes(*name_));
    }
    copy_->Write(bytes);
  } catch (const Exception&) {
    // Reported at Close, as every other fault of the file; the rest of the output is dropped.
    copyFailed_ = true;
    copy_.reset();
  }
}

// Returns the first unit that is no white space, already consumed, or 0 at the end. From "\n  \n
// x" one line feed is written, from "\n\n  x" two, since an empty line without indentation is
// kept.
char16_t extendedFile::CopySpaces(extendedFile& target) {
  char16_t c = GetChar();
  while (c != 0 && IsWideSpace(c)) {
    target.Write(c);
    if (c != u'\n') {
      c = GetChar();
      continue;
    }
    // After a line feed the indentation of the next line is dropped, and so is the line end of an
    // indented empty line, whose own next line is then treated the same way.
    for (;;) {
      c = GetChar();
      bool indented = false;
      while (c == u' ' || c == u'\t') {
        c = GetChar();
        indented = true;
      }
      if (!indented || c == 0 || !IsWideSpace(c)) break;
      if (c == u'\r') c = GetChar();
      if (c != u'\n') break;
    }
  }
  return c;
}

void extendedFile::SkipBlanksToNextLine() {
  // Indexes the text straight: the blanks before a line end are passed over for nearly every block tag.
  const size_t size = text_.size();
  size_t at = position_;
  while (at < size && (text_[at] == u'\t' || text_[at] == u'\r' || text_[at] == u' ')) ++at;
  // position_ is untouched until a line feed is found, so blanks followed by other text remain to
  // be read.
  if (at >= size || text_[at] != u'\n') return;
  ++at;
  while (at < size && (text_[at] == u' ' || text_[at] == u'\t')) ++at;
  if (at < size && text_[at] == 0) ++at;  // a zero unit reads as the end and is not stepped back over
  position_ = static_cast<uint32_t>(at);
  ++line_;
}

// The view points into text_: a Join or a new Open makes it invalid.
std::u16string_view extendedFile::Slice(uint32_t from, uint32_t to) const {
  to = std::min<uint32_t>(to, static_cast<uint32_t>(text_.size()));
  if (from >= to) return {};
  return std::u16string_view(text_).substr(from, to - from);
}

void extendedFile::WriteUnits(const char16_t* text, uint32_t count) {
  if (state_ == FileState::Skipping || state_ == FileState::Reading) return;
  switch (mode_) {
    case FileMode::InMemory: {
      if (name_ == nullptr) return;
      // At or past the end the text is appended, and a target that has room keeps it, which
      // GroupOutputs relies on for the texts it empties and fills again.
      if (position_ >= static_cast<uint32_t>(name_->Length())) {
        if (name_->IsEmpty() && name_->Capacity() == 0) {
          *name_ = UnicodeString(text, static_cast<int>(count));
        } else {
          name_->Append(text, static_cast<int>(count));
        }
        position_ = static_cast<uint32_t>(name_->Length());
        return;
      }
      std::u16string held = name_->ToU16();
      if (position_ > held.size()) position_ = static_cast<uint32_t>(held.size());
      // Overwrites from the read position and grows at the end: "abcdef" at position 4 with "XYZ"
      // replaces 2 units and becomes "abcdXYZ", position 7.
      held.replace(position_, std::min<size_t>(count, held.size() - position_), text, count);
      position_ += count;
      *name_ = UnicodeString(held);
      return;
    }
    case FileMode::ToMessages:
      WriteToMessages(text, count);
      return;
    default:
      if (!open_) return;
      pending_.append(text, count);
      if (pending_.size() >= kFlushUnits && name_ != nullptr) Flush(false);
  }
}

void extendedFile::WriteToMessages(const char16_t* text, uint32_t count) {
  if (!sink_) return;
  uint32_t start = 0;
  // The loop runs one step past the text to send what follows the last line end. "ab\r\ncd" goes
  // out as "ab", "\n" and "cd"; a carriage return only splits.
  for (uint32_t i = 0; i <= count; ++i) {
    if (i < count && text[i] != u'\r' && text[i] != u'\n') continue;
    if (i > start) sink_(UnicodeString(text + start, static_cast<int>(i - start)));
    if (i < count && text[i] == u'\n') sink_(u"\n");
    start = i + 1;
  }
}
