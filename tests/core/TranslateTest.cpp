/*
 * Checks the translation table without files: Fill builds a table in memory, and the tests look
 * texts up in both directions. A text that is not found comes back as it was given, so a missing
 * translation is not an error. Reverse mode belongs to the calling thread, while the pairs are
 * shared by all threads and may be replaced during lookups. The last two tests cover that sharing:
 * one for lookups during refills, one for threads that must notice a new filling.
 */
#include "core/Translate.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

using Pairs = std::vector<std::pair<std::u16string, std::u16string>>;

// Fills `table` as a translation file would: every text zero-terminated in one buffer.
void Fill(Translate& table, const Pairs& pairs, uint32_t language = 0) {
  std::vector<char16_t> text;
  // Positions are kept instead of pointers, because text may move in memory while it grows.
  std::vector<std::pair<size_t, size_t>> offsets;
  for (const auto& [source, translation] : pairs) {
    const size_t s = text.size();
    text.insert(text.end(), source.begin(), source.end());
    text.push_back(0);
    const size_t t = text.size();
    text.insert(text.end(), translation.begin(), translation.end());
    text.push_back(0);
    offsets.emplace_back(s, t);
  }
  std::vector<Translate::Pair> list;
  // The buffer is complete now, so its addresses can be taken.
  for (const auto& [s, t] : offsets) list.push_back({text.data() + s, text.data() + t});
  // Moving the vector hands over the same memory, so the pointers in list stay valid. A copy would
  // leave them pointing into the old buffer.
  table.SetPairs(std::move(text), std::move(list), language);
}

const Pairs kDutchEnglish = {
    {u"Bestand", u"File"}, {u"Bewerken", u"Edit"}, {u"Zoeken", u"Search"}, {u"Persoon", u"Person"}};

TEST(TranslateTest, EmptyTableAnswersItsArgument) {
  Translate table;
  const char16_t* text = u"Bestand";
  // Compares the addresses: an unknown text comes back as the very same pointer.
  EXPECT_EQ(table.Lookup(text), text);
  EXPECT_EQ(table.Lookup(nullptr), nullptr);
  EXPECT_EQ(table.LookupString(u"Bestand"), u"Bestand");
  EXPECT_EQ(table.Untranslate(u"File"), u"File");
  EXPECT_EQ(table.GetLanguage(), 0u);
  EXPECT_FALSE(table.IsLoaded());
  // Relies on the global table being empty, so tests that load it have to clear it afterwards.
  EXPECT_EQ(TranslateString(TheTranslate(), u"Bestand"), u"Bestand");
}

TEST(TranslateTest, LookupFindsExactSourceTexts) {
  Translate table;
  Fill(table, kDutchEnglish, 2);
  EXPECT_TRUE(table.IsLoaded());
  EXPECT_EQ(table.GetLanguage(), 2u);
  struct Case {
    const char16_t* text;
    const char16_t* expected;  // null: the argument itself, same pointer
  };
  const Case cases[] = {
      {u"Bestand", u"File"}, {u"Zoeken", u"Search"}, {u"Persoon", u"Person"},
      {u"bestand", nullptr},   // case counts
      {u"Bestand ", nullptr},  // so do blanks
      {u"Onbekend", nullptr}, {u"", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(UnicodeString(c.text));
    const char16_t* found = table.Lookup(c.text);
    if (!c.expected) {
      EXPECT_EQ(found, c.text);
    } else {
      // Views compare the characters; the bare pointers would be compared by address and differ.
      EXPECT_EQ(std::u16string_view(found), std::u16string_view(c.expected));
    }
    EXPECT_EQ(TranslateString(table, c.text), UnicodeString(c.expected ? c.expected : c.text));
  }
  EXPECT_EQ(table.Lookup(nullptr), nullptr);
}

TEST(TranslateTest, UntranslateMapsTranslationsBack) {
  Translate table;
  Fill(table, kDutchEnglish);
  EXPECT_EQ(table.Untranslate(u"File"), u"Bestand");
  EXPECT_EQ(table.UntranslateCStr(u"Search"), u"Zoeken");
  EXPECT_EQ(table.Untranslate(u"Bestand"), u"Bestand");  // no translation: itself
  EXPECT_EQ(table.UntranslateCStr(nullptr), u"");
  EXPECT_FALSE(table.IsReverse());  // a reverse lookup leaves the mode as it was
  EXPECT_EQ(table.LookupString(u"Bestand"), u"File");
}

TEST(TranslateTest, LaterPairOfOneTextWins) {
  Translate table;
  // The program's file first, then the user's own, which must override it.
  Fill(table, {{u"Bestand", u"File"}, {u"Zoeken", u"Search"}, {u"Bestand", u"Document"},
               {u"Openen", u"Search"}});
  EXPECT_EQ(table.LookupString(u"Bestand"), u"Document");
  // Two sources share this translation, and the later pair wins in this direction as well.
  EXPECT_EQ(table.Untranslate(u"Search"), u"Openen");
  // The overridden translation can still be traced back to its source, although Lookup no longer
  // gives it.
  EXPECT_EQ(table.Untranslate(u"File"), u"Bestand");
}

TEST(TranslateTest, ManyPairsAreAllFoundInTextOrder) {
  // Numbered texts exercise the order of digit runs in both the sort and the search.
  Pairs pairs;
  // Runs from one to three digits, so the list holds "Regel 9" next to "Regel 10" and "Regel 100".
  // If sorting and searching ordered these differently, a binary search would miss some of them.
  for (int i = 0; i < 500; ++i) {
    const std::string n = std::to_string(i);
    pairs.emplace_back(UnicodeString(("Regel " + n).c_str()).ToU16(), UnicodeString(("Line " + n).c_str()).ToU16());
  }
  Translate table;
  Fill(table, pairs);
  for (const auto& [source, translation] : pairs) {
    ASSERT_EQ(table.LookupString(UnicodeString(source)), UnicodeString(translation));
    ASSERT_EQ(table.Untranslate(UnicodeString(translation)), UnicodeString(source));
  }
}

TEST(TranslateTest, ReverseModeHoldsForTheCallingThreadOnly) {
  Translate table;
  Fill(table, kDutchEnglish);
  table.SetReverse(true);
  EXPECT_TRUE(table.IsReverse());
  EXPECT_EQ(table.LookupString(u"Edit"), u"Bewerken");
  // In reverse mode a source text is not a translation, so it is returned unchanged.
  EXPECT_EQ(table.LookupString(u"Bewerken"), u"Bewerken");
  UnicodeString onWorker;
  // The new thread starts in normal mode although this one is reversed. The join below must come
  // before onWorker is read.
  std::thread worker([&] { onWorker = table.LookupString(u"Bewerken"); });
  worker.join();
  EXPECT_EQ(onWorker, u"Edit");
  table.SetReverse(false);
  EXPECT_EQ(table.LookupString(u"Bewerken"), u"Edit");
}

TEST(TranslateTest, ClearAndEmptyFillLeaveTheTableEmpty) {
  Translate table;
  Fill(table, kDutchEnglish, 3);
  table.Clear();
  EXPECT_FALSE(table.IsLoaded());
  EXPECT_EQ(table.GetLanguage(), 0u);
  EXPECT_EQ(table.LookupString(u"Bestand"), u"Bestand");
  Fill(table, kDutchEnglish);
  // An empty filling acts like Clear: the earlier pairs go, and language number 4 is not kept
  // either.
  Fill(table, {}, 4);
  EXPECT_FALSE(table.IsLoaded());
  EXPECT_EQ(table.GetLanguage(), 0u);
  EXPECT_EQ(table.Untranslate(u"File"), u"File");
}

TEST(TranslateTest, LookupsOnWorkersSurviveRefills) {
  Translate table;
  Fill(table, kDutchEnglish);
  std::atomic<bool> stop{false};
  std::atomic<int> wrong{0};
  std::vector<std::thread> workers;
  for (int t = 0; t < 4; ++t) {
    workers.emplace_back([&] {
      while (!stop.load()) {
        const UnicodeString s = table.LookupString(u"Bestand");
        // These are the valid answers: "File" from the full list, "Document" from the single pair,
        // and the text itself while the table is empty. Anything else would mean a lookup saw a
        // half-replaced table or released memory.
        if (s != u"File" && s != u"Bestand" && s != u"Document") ++wrong;
      }
    });
  }
  for (int i = 0; i < 200; ++i) {
    // Odd rounds fill the full list and even rounds the single pair; rounds 0, 7, 14 and so on
    // clear the table right after.
    Fill(table, i % 2 ? kDutchEnglish : Pairs{{u"Bestand", u"Document"}});
    if (i % 7 == 0) table.Clear();
  }
  // Has to precede the joins, since the workers loop until they see it.
  stop = true;
  for (std::thread& w : workers) w.join();
  EXPECT_EQ(wrong.load(), 0);
}

// A thread keeps the table it last read: its next lookup after a filling or a clear on another
// thread must see the new table, and two tables read in turn must never answer for each other.
TEST(TranslateTest, AThreadSeesEveryNewFillingAndEachTableItsOwn) {
  Translate table;
  Translate other;
  Fill(other, {{u"Bestand", u"Fichier"}});
  // The first change does nothing, so this thread has already read the empty table before another
  // thread fills it.
  const std::vector<std::function<void()>> changes = {
      [] {},
      [&] { Fill(table, kDutchEnglish); },
      [&] { Fill(table, {{u"Bestand", u"Document"}}); },
      [&] { table.Clear(); },
  };
  std::vector<std::string> seen;
  for (const std::function<void()>& change : changes) {
    // Joined at once, so the change is complete before this thread reads again.
    std::thread(change).join();
    // Reading other in between makes the thread switch tables and back; a kept table that was not
    // tied to its owner would give "Fichier" for the third read.
    for (const Translate* t : {&table, &other, &table}) seen.push_back(t->LookupString(u"Bestand").ToUtf8());
  }
  // Three reads for each of the four changes, in order: empty, full list, single pair, cleared.
  EXPECT_EQ(seen, (std::vector<std::string>{"Bestand", "Fichier", "Bestand", "File", "Fichier", "File", "Document",
                                            "Fichier", "Document", "Bestand", "Fichier", "Bestand"}));
}

}  // namespace
