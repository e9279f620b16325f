/*
 * Translates texts through an immutable table that is replaced as a whole, never edited in place.
 * SetPairs builds the pairs in two sort orders, and Replace publishes them under the mutex with a
 * fresh generation number. A lookup asks Current for the table, which takes the lock only when
 * this thread's remembered generation differs, and then runs Find, a binary search. Reverse mode
 * and the fetched table are thread-local, and TranslateLiteral adds a per-thread cache tied to the
 * same generation.
 */
#include "core/Translate.h"

#include <algorithm>
#include <unordered_map>

#include "core/Memory.h"
#include "core/StringTool.h"

namespace {

// The table whose lookups run in reverse on this thread, if any.
thread_local const Translate* reversedOnThisThread = nullptr;

// Both sort orders must use the same Compare mode as the search in Find; with another order the
// binary search would miss pairs that are present.
bool SourceLess(const Translate::Pair& a, const Translate::Pair& b) {
  return nsStringTool::Compare(a.Source, b.Source, 0) < 0;
}

bool TranslationLess(const Translate::Pair& a, const Translate::Pair& b) {
  return nsStringTool::Compare(a.Translation, b.Translation, 0) < 0;
}

}  // namespace

namespace {

// Shared by all Translate objects. The pre-increment makes 1 the first number given out, so the 0
// in a new thread's Fetched matches no table and forces a first fetch.
std::atomic<uint64_t> fillings{0};

// The table one thread last fetched, with the generation it had then.
struct Fetched {
  uint64_t Generation = 0;
  // Held as const void because Table is private to Translate; the shared_ptr still destroys it as
  // the right type.
  std::shared_ptr<const void> Table;
};
// One slot serves all tables: looking something up in another Translate object drops this thread's
// hold on the earlier one.
thread_local Fetched fetchedOnThisThread;

}  // namespace

Translate::Translate() : generation_(++fillings) {}

const Translate::Table* Translate::Current() const {
  Fetched& fetched = fetchedOnThisThread;
  // The acquire pairs with the release in Replace. If a filling comes between this test and the
  // lock, pointer and number are both read from the newer one, so they still match.
  if (fetched.Generation != generation_.load(std::memory_order_acquire)) {
    std::lock_guard lock(mutex_);
    fetched.Table = table_;
    fetched.Generation = generation_.load(std::memory_order_relaxed);
  }
  return static_cast<const Table*>(fetched.Table.get());
}

void Translate::Replace(std::shared_ptr<const Table> table) {
  std::lock_guard lock(mutex_);
  table_ = std::move(table);
  generation_.store(++fillings, std::memory_order_release);
}

void Translate::Clear() { Replace(nullptr); }

void Translate::SetPairs(std::vector<char16_t> text, std::vector<Pair> pairs, uint32_t language) {
  if (pairs.empty()) {
    Clear();
    return;
  }
  // Later pairs first, and a stable sort, so that the first of equal keys is the last one given.
  std::reverse(pairs.begin(), pairs.end());
  auto table = std::make_shared<Table>();
  // Copied before the sort by source, so that equal translations keep the reversed input order:
  // after (a, x) and (b, x) are given, b stands before a here.
  table->ByTranslation = pairs;
  std::stable_sort(pairs.begin(), pairs.end(), SourceLess);
  std::stable_sort(table->ByTranslation.begin(), table->ByTranslation.end(), TranslationLess);
  table->BySource = std::move(pairs);
  // Moving a vector hands over its buffer, so the pointers in the pairs stay valid; a copy would
  // leave them pointing into the old buffer.
  table->Text = std::move(text);
  table->Language = language;
  Replace(std::move(table));
}

const char16_t* Translate::Find(const Table* table, const char16_t* text, bool reverse) {
  // Answering the very pointer that came in is the sign for "no translation" that LookupString and
  // Untranslate test for.
  if (!table || !text || text[0] == 0) return text;
  const std::vector<Pair>& pairs = reverse ? table->ByTranslation : table->BySource;
  int position = 0;
  const bool found = BinarySearch(text, position, pairs.data(), sizeof(Pair), static_cast<int>(pairs.size()),
                                  [reverse](const void* key, const void* record) {
                                    const Pair& pair = *static_cast<const Pair*>(record);
                                    return nsStringTool::Compare(static_cast<const char16_t*>(key),
                                                                 reverse ? pair.Translation : pair.Source, 0);
                                  });
  if (!found) return text;
  return reverse ? pairs[position].Source : pairs[position].Translation;
}

const char16_t* Translate::Lookup(const char16_t* text) const {
  // The thread's fetched table keeps the answer alive until it fetches another.
  return Find(Current(), text, IsReverse());
}

UnicodeString Translate::LookupString(const UnicodeString& text) const {
  const char16_t* found = Find(Current(), text.c_str(), IsReverse());
  // Compares addresses, not contents: an unchanged pointer means no pair was found, and the given
  // string is returned without building a new one.
  return found == text.c_str() ? text : UnicodeString(found);
}

UnicodeString Translate::UntranslateCStr(const char16_t* text) const {
  return UnicodeString(Find(Current(), text, true));
}

UnicodeString Translate::Untranslate(const UnicodeString& text) const {
  const char16_t* found = Find(Current(), text.c_str(), true);
  return found == text.c_str() ? text : UnicodeString(found);
}

void Translate::SetReverse(bool on) {
  if (on) {
    // A thread has one reverse slot, so switching it on for a second table ends reverse mode for
    // the first.
    reversedOnThisThread = this;
  } else if (reversedOnThisThread == this) {
    reversedOnThisThread = nullptr;
  }
}

bool Translate::IsReverse() const { return reversedOnThisThread == this; }

uint32_t Translate::GetLanguage() const {
  const Table* table = Current();
  return table ? table->Language : 0;
}

bool Translate::IsLoaded() const { return Current() != nullptr; }

Translate& TheTranslate() {
  static Translate table;
  return table;
}

UnicodeString TranslateString(Translate& translator, const UnicodeString& text) {
  return translator.LookupString(text);
}

// The cache is keyed by the address of the text, not its content, so a buffer that is reused for
// another text would get the old answer. The returned reference holds until this thread calls
// again after a refill or a change of reverse mode.
const UnicodeString& TranslateLiteral(const char16_t* literal) {
  struct Kept {
    uint64_t generation = 0;
    bool reverse = false;
    std::unordered_map<const char16_t*, UnicodeString> texts;
  };
  thread_local Kept kept;
  const Translate& table = TheTranslate();
  // Read before the lookup: if the table is replaced in between, the new text is kept under the
  // old number and the next call clears it.
  const uint64_t generation = table.Generation();
  const bool reverse = table.IsReverse();
  if (generation != kept.generation || reverse != kept.reverse) {
    kept.texts.clear();
    kept.generation = generation;
    kept.reverse = reverse;
  }
  const auto found = kept.texts.find(literal);
  if (found != kept.texts.end()) return found->second;
  return kept.texts.emplace(literal, UnicodeString(table.Lookup(literal))).first->second;
}
