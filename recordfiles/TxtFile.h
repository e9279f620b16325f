#pragma once
// A text pool: one of the 26 value lists of a tree (surnames, first names, places, notes, ...).
// Records never hold free text; they hold a 32-bit id that the pool of the right list turns into the
// text. TxtFile<char16_t> is the current pool (UTF-16 texts); TxtFile<char> reads the 8-bit pools of
// version-6 trees for their conversion and never writes.
//
// File format: records back to back from offset 0, no file header:
//   +0 u32 tag     0x07E3C1B0 / 0x07E3C1B1 on the first record (the list is case-insensitive /
//                  case-sensitive), 0x07E3C1B2 on every later one
//   +4 u32 id      1 or more; 0 marks a deleted record, which stays in the file
//   +8 u32 link    id of the text this one sorts as; 0 = none
//   +12 u32 length bytes of text that follow, its terminating zero included
//   +16 text       UTF-16LE (8-bit Windows-1252 in version 6), ending with a zero unit
//
// Init reads the whole file into one image and builds two arrays of record offsets over it, one by
// id and one in text order; every lookup works on the image. The text order is sorted when a lookup
// first needs it: a pool that is only read by id (most of them, after an import or a switch of mode)
// never computes the collation keys of its texts. A change is appended to the file (or
// rewrites a header in place): in direct mode straight to the file, in memory mode to a copy of the
// file in memory that reaches the disk at `flush`; in memory mode that copy is the image itself.
//
// Threads: lookups may come from any thread and answer copies, never pointers into the image (a
// write may move it). Readers share the pool's lock, changes and Init take it alone.
#include <atomic>
#include <cstdint>
#include <exception>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/runtime/Streams.h"
#include "platform/runtime/UnicodeString.h"
#include "recordfiles/FoldedTexts.h"
#include "recordfiles/KnownTexts.h"
#include "recordfiles/abcFile.h"

namespace txt {
constexpr uint32_t kTagCaseInsensitive = 0x07E3C1B0;
constexpr uint32_t kTagCaseSensitive = 0x07E3C1B1;
constexpr uint32_t kTagNext = 0x07E3C1B2;
constexpr uint32_t kHeaderSize = 16;
}  // namespace txt

// What both forms share: the file, its image and indexes, opening, saving and every lookup.
template <typename T>
class TxtFileBase : public abcFile {
  static_assert(std::is_same_v<T, char16_t> || std::is_same_v<T, char>);
  static constexpr bool kWide = std::is_same_v<T, char16_t>;

 public:
  // A stored text as a value: UTF-16 for the current pools, the raw 8-bit bytes for version 6.
  using Text = std::conditional_t<kWide, UnicodeString, std::string>;

  // Stores the names and the mode; touches no file.
  TxtFileBase(const UnicodeString& fileName, const UnicodeString& displayName, bool direct);
  ~TxtFileBase();
  TxtFileBase(const TxtFileBase&) = delete;
  TxtFileBase& operator=(const TxtFileBase&) = delete;

  // ---- abcFile ----
  uint32_t Size() override;       // the image size
  bool GetChangeFlag() const override;  // real-dirty
  void SetDirty(bool value) override;
  // Saves a memory-mode pool, then closes it and initialises it again in the new mode. A pool with
  // unsaved changes that may not be saved now (another thread holds exclusive access) keeps its mode.
  void SetDirect(bool direct) override;
  void KeepInMemory() override;
  void ReturnToFile() override;
  void Close() override {}  // a pool is closed and saved only by close and flush
  void Flush() override {}
  UnicodeString FileName() const override;
  UnicodeString DisplayName() const override;
  void SetDisplayName(UnicodeString name) override;
  bool IsDirty() const;
  bool IsDirect() const;

  // ---- Opening and closing ----
  // Completes or discards an interrupted rewrite, loads the file and builds both indexes. True when
  // the file held at least one byte; false for an empty file. Throws when a leftover cannot be
  // cleared, the file is missing or cannot be opened although it holds texts, memory runs out or the
  // index cannot be built.
  bool Init(uint32_t kind, bool defaultCaseSensitive = false);
  // Makes the stream usable for reading (0) or writing (1); shows why when it cannot.
  bool open(int mode);
  // Memory mode: writes the pool as a new copy that replaces the file once complete.
  void flush();
  // The bytes that flush would write now: the image's, while it holds unsaved changes.
  uint64_t UnsavedBytes() const;
  // Releases the stream and every buffer; the file becomes read-only.
  void close();
  // Creates the file empty and read-only when it does not exist.
  bool Create();

  // ---- Lookups ----
  // The text of `id`; empty for 0 or an unknown id. `length` receives the stored length field of
  // the record asked for. With followLink the text it sorts as, when that text exists.
  Text getText(uint32_t id, uint32_t* length = nullptr, bool followLink = false) const;
  Text GetLinkedText(uint32_t id, uint32_t* length = nullptr) const { return getText(id, length, true); }
  uint32_t getCount() const;
  // Position in text order: `id` receives the record's id (its link with useLink) and the answer is
  // that id's text. Past the end: empty, `id` untouched.
  Text getTextByPos(int position, uint32_t& id, bool useLink) const;
  // Position in text order: the record's id and link, and its own text.
  Text getTextIdLinkByPos(int position, uint32_t& id, uint32_t& link) const;
  // Position in id order: the record's id and link, and its own text.
  Text getTextByIdPos(int position, uint32_t& id, uint32_t& link) const;
  // The id of the first text that does not sort before `text` (the last text when every text
  // does); 0 for an empty pool or text.
  uint32_t FindNearestId(const UnicodeString& text) const;
  // The id of the stored text equal to `text` (exactly, or ignoring case in a case-insensitive
  // pool); 0 when there is none.
  uint32_t FindTextId(const UnicodeString& text) const;
  // Whether some text of the pool sorts as `id`.
  bool IsLinkTarget(uint32_t id) const;
  // The image: the whole file plus what was appended since. Only for the thread that owns the
  // pool's changes, and valid only until its next change; its byte count is Size().
  const uint8_t* GetBuffer() const { return image_; }
  uint32_t GetListKind() const;
  bool IsCaseSensitive() const;
  // Memory mode only: the pool's contents become `bytes` (a rewrite of the whole pool, its lead
  // tag telling the case rule) and the indexes are built anew; the file follows with the next
  // flush. False, changing nothing, in direct mode or when refused; throws when the indexes
  // cannot be built.
  bool ReplaceImage(std::string_view bytes);

 protected:
  struct Header {
    uint32_t Tag = 0;
    uint32_t Id = 0;
    uint32_t Link = 0;
    uint32_t Length = 0;
  };
  struct Found {
    bool Hit = false;
    int Position = 0;  // the equal entry, or where the text belongs
  };
  class ErrorBox;
  // An image handed from a memory-mode pool to its reopen in direct mode, freed unless taken.
  struct SavedImage {
    uint8_t* Bytes = nullptr;
    uint32_t Size = 0;
    SavedImage() = default;
    SavedImage(uint8_t* bytes, uint32_t size) : Bytes(bytes), Size(size) {}
    SavedImage(SavedImage&& other) noexcept : Bytes(std::exchange(other.Bytes, nullptr)), Size(other.Size) {}
    SavedImage& operator=(SavedImage&& other) noexcept {
      std::swap(Bytes, other.Bytes);
      std::swap(Size, other.Size);
      return *this;
    }
    ~SavedImage();
    uint8_t* Release() { return std::exchange(Bytes, nullptr); }
  };

  bool InitLocked(uint32_t kind, bool defaultCaseSensitive, SavedImage saved = {});
  bool ImageIsSaved() const;
  SavedImage TakeImage();
  void AttachImageToStream();
  void CopyIntoImage(uint32_t offset, const void* bytes, size_t count);
  void RecoverLeftovers();
  bool OpenLocked(int mode);
  void FlushLocked();
  void CloseLocked();
  void FreeBuffers();
  bool BuildIndex();
  bool SortTextIndex() const;
  bool MergeAppendedTexts() const;
  void EnsureTextOrder() const;

  Header HeaderAt(uint32_t offset) const;
  bool RecordFits(uint32_t offset) const;
  uint32_t StoredUnits(uint32_t offset) const;
  Text TextAt(uint32_t offset) const;
  UnicodeString WideTextAt(uint32_t offset) const;
  std::u16string_view StoredView(uint32_t offset, UnicodeString& spare) const;
  unsigned OrderFlags() const;
  int CompareWithStored(const UnicodeString& text, uint32_t offset) const;
  bool SameStoredText(const UnicodeString& a, const UnicodeString& b) const;
  bool SameAsStored(const UnicodeString& text, std::u16string_view stored) const;
  void ForgetKnownIds();
  bool FindId(uint32_t id, int& position) const;
  // With `exact`, only a text equal in every unit counts, whatever the pool's case rule.
  Found FindText(const UnicodeString& text, bool exact = false) const;
  int LowerBound(const UnicodeString& text) const;
  int NearestPosition(const UnicodeString& text) const;
  int TextIndexPosition(uint32_t offset) const;
  Text TextOfId(uint32_t id) const;
  bool WriteRefused() const;

  UnicodeString fileName_;
  UnicodeString displayName_;
  bool caseSensitive_ = false;
  uint32_t listKind_ = 0;
  uint32_t* idIndex_ = nullptr;
  uint32_t* textIndex_ = nullptr;
  // The text index still holds the records in file order. Set by Init; cleared, under its own mutex
  // because readers share the pool's lock, by the first lookup in text order.
  mutable std::atomic<bool> textOrderPending_{false};
  mutable std::mutex textOrderMutex_;
  // The text index's first textSorted_ entries are in text order, or, while fileOrderPending_, in
  // file order as Init found them; the entries after them were appended since, in the order they
  // were written. Guarded as the flag above.
  mutable uint32_t textSorted_ = 0;
  mutable bool fileOrderPending_ = false;
  // Every record in the indexes by its folded text (see FoldedTexts); built at the first lookup
  // that writes, so that a text that is new is known without a search.
  FoldedTexts folded_;
  bool foldedReady_ = false;
  // Texts that indexCreate found by searching, by their spelling as asked, with the offset of the
  // record found: a text that repeats is answered without searching the text order. Each answer is
  // checked against its record before use (deleted, respelled), and the map is emptied whenever the
  // search could start to answer another record for it (a new equal text ahead of it, a new order).
  KnownTexts knownIds_;
  size_t knownBytes_ = 0;
  uint32_t count_ = 0;
  // No text in the indexes holds a zero unit before its terminating one, so each text ends where its
  // length field says and need not be scanned for its end. Cleared for good (until the next Init) by
  // the first text that breaks the rule.
  bool endsAtLength_ = true;
  uint8_t* image_ = nullptr;
  uint32_t imageSize_ = 0;
  // Memory mode: image_ is the memory stream's own bytes, not a copy of them.
  bool imageInStream_ = false;
  std::unique_ptr<TStream> stream_;
  uint32_t changeCounter_ = 0;
  int openMode_ = 0;
  bool direct_ = false;
  bool dirty_ = false;
  bool realDirty_ = false;
  // Memory mode: changes in the stream that no flush has saved yet.
  bool unsaved_ = false;
  // Where a torn last record begins (an append cut short by a crash); -1 when there is none.
  int64_t tornTail_ = -1;
  // Ends, ascending, of refused headers before the last record that claim to reach past the end.
  std::vector<uint64_t> reachingPastEnd_;
  // A direct write that failed inside an edit: the pool goes on in memory mode from its image, and
  // the edit keeps the change (see EditJournal). False when no edit takes it.
  bool FallBackToMemoryLocked(const UnicodeString& failure);
  void ImageToMemoryStream();
  // Runs `write`, once more in memory mode when it failed on the file and the pool fell back.
  template <class Write>
  void WriteKeeping(Write write);
  // An open failure waits here until the lock is released, then it is reported.
  std::exception_ptr openFailure_;
  std::atomic<bool> openFailed_{false};  // whether openFailure_ holds one
  mutable std::shared_mutex lock_;
};

// TxtFile<char>: a version-6 pool, read for its conversion only.
template <typename T>
class TxtFile : public TxtFileBase<T> {
 public:
  using TxtFileBase<T>::TxtFileBase;
};

// The current pool, which every part of the program changes through Update and its wrappers.
template <>
class TxtFile<char16_t> : public TxtFileBase<char16_t> {
 public:
  using TxtFileBase::TxtFileBase;

  // The entry of every caller: with an id and no text deletes that id; a text is found or stored
  // and its id answered; an empty text answers 0. `text` may be null.
  uint32_t Update(uint32_t id, const char16_t* text, bool flag);
  uint32_t WriteString(const UnicodeString& text, bool flag);
  // As WriteString, but a stored text is taken only when it is equal in every unit: a free text
  // (a note, a source) keeps its own spelling in a pool that ignores case, beside a text that
  // differs from it in case only.
  uint32_t WriteExact(const UnicodeString& text, bool flag);
  uint32_t WriteChars(const char16_t* text, bool flag) { return Update(0, text, flag); }
  // Finds or appends a non-empty text; 0 when refused or not written.
  uint32_t indexCreate(const char16_t* text, bool flag);
  // Marks the record deleted (its id becomes 0 in the file); always 0.
  uint32_t Delete(uint32_t id, bool flag);
  uint32_t DeleteId(uint32_t id, bool flag) { return Update(id, nullptr, flag); }
  // Makes `id` sort as `link` (0 removes the link).
  bool SetLink(uint32_t id, uint32_t link, bool flag);
  // Rewrites the lead tag, saves and reloads under the new rule. An empty pool keeps the flag in
  // the object until its first text is written. Answers the flag in force afterwards.
  bool SetCaseSensitive(bool value);
  // For the conversion: appends a text under the given id and link (ids in ascending order). An id
  // that is 0 or already present is refused: 0.
  uint32_t AppendWithId(const char16_t* text, uint32_t id, uint32_t link);
  // Replaces the spelling of the stored text equal to `text` (ignoring case in a case-insensitive
  // pool) by `text` itself, in place under the same id. False when there is none or it has another
  // length, or when the file cannot be written.
  bool ChangeText(const UnicodeString& text, bool flag);
  bool ReplaceText(const UnicodeString& text) { return ChangeText(text, true); }
  // Copies text `id` of `source` into `target` (with the text it sorts as, linked the same way);
  // answers the id in `target`, 0 for id 0.
  static uint32_t CopyText(TxtFile& target, const TxtFile& source, uint32_t id);

  // Cuts a torn last record (an append that a crash cut short) off the file before anything reads
  // or appends; answers whether there was one. Refused (false) while changes are refused.
  bool DropTornTail();

  // Auto-completion: the text of FindNearestId; empty when switched off, or for an empty pool or text.
  UnicodeString ZoekAanvulling(const UnicodeString& typed) const;
  void SetAutoComplete(bool on);
  bool GetAutoComplete() const;

 private:
  // A text written by the program: lead tag in an empty file, logged, change flags set. A text of
  // the conversion: always the later tag, no log line, no flags.
  enum class AppendKind { Text, Conversion };
  // The text-index position of a record appended after the ordered texts (see textSorted_).
  static constexpr int kAppendUnordered = -1;
  enum class Candidates { None, One, Several };
  uint32_t FindOrAppend(const UnicodeString& text, bool flag, bool exact = false);
  // `folded` is CaseFoldedHash of the text, as the folded index and the remembered texts use it.
  bool FindStored(const UnicodeString& text, uint32_t folded, bool exact, uint32_t& offset, int& textPosition);
  Candidates FindFolded(const UnicodeString& text, uint32_t folded, bool exact, uint32_t& offset);
  void AddFolded(uint32_t folded, uint32_t offset);
  uint32_t Append(const UnicodeString& text, uint32_t folded, uint32_t id, uint32_t link, AppendKind kind,
                  int textPosition, bool flag);
  uint32_t KnownId(const UnicodeString& text, uint32_t folded, bool exact = false);
  void RememberOffset(const UnicodeString& text, uint32_t folded, uint32_t offset);
  bool EnsureFolded();
  bool StoredTakes(uint32_t offset, const UnicodeString& text, bool exact) const;
  void WriteRecord(uint32_t padding, const Header& header, const UnicodeString& text);
  bool ReserveRecord(uint32_t bytes);
  void CutTornTail();
  uint32_t PaddingFor(uint32_t recordSize, size_t& covered) const;
  void WriteHeaderAt(uint32_t offset, const Header& header);
  bool ChangeRefused() const;
  void MarkChanged(bool flag);
  void LogChangeFlags() const;

  bool autoComplete_ = true;
};

extern template class TxtFileBase<char16_t>;
extern template class TxtFileBase<char>;
