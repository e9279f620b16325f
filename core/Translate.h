#pragma once
// The one translation table: every text the user sees is written in Dutch and passes through it
// when it is shown. With no table loaded every text stays Dutch.
//
// Lookups may come from any thread. The table is filled on the user-interface thread; the pointers
// that Lookup answers stay valid until the table is filled again or cleared and the thread looks
// up again, so a worker that keeps a text keeps the UnicodeString forms, which copy it.
#include <cstdint>
#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/runtime/UnicodeString.h"

class Translate {
 public:
  // One pair of zero-terminated texts inside the table's text buffer.
  struct Pair {
    const char16_t* Source = nullptr;
    const char16_t* Translation = nullptr;
  };

  Translate();
  ~Translate() = default;
  Translate(const Translate&) = delete;
  Translate& operator=(const Translate&) = delete;

  // Empties the table: every lookup answers its argument again.
  void Clear();
  // Fills the table: takes over `text`, the buffer that every pair points into, and sorts the
  // pairs both ways. Of several pairs for one text the last one given wins, so a user's own file,
  // read after the program's, overrides it. No pairs leave the table empty.
  void SetPairs(std::vector<char16_t> text, std::vector<Pair> pairs, uint32_t language);
  // Fills the table from a program translation file and an optional user file (TranslationFile.h);
  // an empty path is no file. False, with the table empty, when neither gives a pair or a pair line
  // is malformed; with DebugLogging set the user is then shown the line.
  bool Load(const UnicodeString& programFile, const UnicodeString& userFile);

  // The translation; the argument itself when the table is empty, the text is empty or has no
  // pair; null for null. Case counts. On a thread in reverse mode: the source text of a
  // translation.
  const char16_t* Lookup(const char16_t* text) const;
  UnicodeString LookupString(const UnicodeString& text) const;

  // The Dutch source text whose translation is `text`; `text` itself when there is none.
  UnicodeString UntranslateCStr(const char16_t* text) const;
  UnicodeString Untranslate(const UnicodeString& text) const;

  // Reverse mode for the calling thread only: while it is on, Lookup maps translations back to
  // their source texts (turning a translated window back into Dutch). Other threads keep
  // translating.
  void SetReverse(bool on);
  bool IsReverse() const;

  // Changes with every filling or clearing of the table: what was made from its translations is
  // still current while this is the same.
  uint64_t Generation() const { return generation_.load(std::memory_order_acquire); }

  // The language number of the loaded file's header; 0 when there is none.
  uint32_t GetLanguage() const;
  bool IsLoaded() const;

 private:
  // One filling of the table; never changed once made.
  struct Table {
    std::vector<Pair> BySource;
    std::vector<Pair> ByTranslation;
    std::vector<char16_t> Text;
    uint32_t Language = 0;
  };

  // The table as this thread last fetched it (null when empty), kept alive by the thread until it
  // fetches another: lookups from many threads share no lock and write nothing shared (a thread
  // fetches again, under the lock, only after the table was filled or cleared).
  const Table* Current() const;
  void Replace(std::shared_ptr<const Table> table);
  static const char16_t* Find(const Table* table, const char16_t* text, bool reverse);

  mutable std::mutex mutex_;
  std::shared_ptr<const Table> table_;  // null while empty
  // Unique among all tables and fillings, so that a thread's fetched table is known to be current.
  std::atomic<uint64_t> generation_;
};

// The program's one table.
Translate& TheTranslate();

// The translation of `text` as a new string: TranslateString(TheTranslate(), u"Bestand").
UnicodeString TranslateString(Translate& translator, const UnicodeString& text);

// The translation of `text` by the program's own table: the short form every window and report uses.
inline UnicodeString Tr(const UnicodeString& text) { return TranslateString(TheTranslate(), text); }
// The translation of a text that lives as long as the program (a literal), by the program's table:
// kept per thread until the table changes, for texts asked for once per record.
const UnicodeString& TranslateLiteral(const char16_t* literal);
