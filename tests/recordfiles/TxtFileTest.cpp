#include "recordfiles/TxtFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "core/ExclusiveAccess.h"
#include "core/StringTool.h"
#include "platform/runtime/CodePage.h"
#include "platform/runtime/DialogService.h"
#include "platform/runtime/Exception.h"
#include "platform/runtime/FileSystem.h"
#include "platform/runtime/Thread.h"
#include "platform/runtime/ThreadId.h"
#include "recordfiles/FaultInjection.h"
#include "tests/support/TestSupport.h"

namespace {

constexpr uint32_t kB0 = 0x07E3C1B0;  // first record, case-insensitive list
constexpr uint32_t kB1 = 0x07E3C1B1;  // first record, case-sensitive list
constexpr uint32_t kB2 = 0x07E3C1B2;  // every later record

using Pool = TxtFile<char16_t>;
using OldPool = TxtFile<char>;

// ---- An independent reader and writer of the pool format, from the format's description ----

struct RawRecord {
  uint32_t Tag = kB2;
  uint32_t Id = 0;
  uint32_t Link = 0;
  std::u16string Text;
  friend bool operator==(const RawRecord&, const RawRecord&) = default;
};

std::ostream& operator<<(std::ostream& out, const RawRecord& r) {
  return out << "{" << std::hex << r.Tag << std::dec << " id " << r.Id << " link " << r.Link << " '"
             << UnicodeString(r.Text) << "'}";
}

void PutU32(std::string& out, uint32_t value) {
  for (int i = 0; i < 4; ++i) out += static_cast<char>(value >> (8 * i));
}

uint32_t GetU32(const std::string& bytes, size_t at) {
  uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

// One record: header, UTF-16LE text and its zero unit.
std::string Encode(const RawRecord& r) {
  std::string out;
  PutU32(out, r.Tag);
  PutU32(out, r.Id);
  PutU32(out, r.Link);
  PutU32(out, static_cast<uint32_t>(2 * r.Text.size() + 2));
  for (char16_t unit : r.Text) {
    out += static_cast<char>(unit & 0xFF);
    out += static_cast<char>(unit >> 8);
  }
  out += std::string(2, '\0');
  return out;
}

std::string Encode(const std::vector<RawRecord>& records) {
  std::string out;
  for (const RawRecord& r : records) out += Encode(r);
  return out;
}

// A version-6 record: 8-bit text and a zero byte.
std::string EncodeOld(uint32_t tag, uint32_t id, uint32_t link, const std::string& text) {
  std::string out;
  PutU32(out, tag);
  PutU32(out, id);
  PutU32(out, link);
  PutU32(out, static_cast<uint32_t>(text.size() + 1));
  return out + text + std::string(1, '\0');
}

// Decodes a whole file strictly: the records must follow each other without a gap, each with a known
// tag, an even length of at least 2 that stays within the file, and a zero last unit.
std::vector<RawRecord> Decode(const std::string& bytes) {
  std::vector<RawRecord> records;
  size_t at = 0;
  while (at < bytes.size()) {
    if (bytes.size() - at < 16) {
      ADD_FAILURE() << "cut header at " << at;
      break;
    }
    RawRecord r;
    r.Tag = GetU32(bytes, at);
    r.Id = GetU32(bytes, at + 4);
    r.Link = GetU32(bytes, at + 8);
    const uint32_t length = GetU32(bytes, at + 12);
    EXPECT_TRUE(r.Tag == kB0 || r.Tag == kB1 || r.Tag == kB2) << "tag at " << at;
    if (length < 2 || length % 2 != 0 || length > bytes.size() - at - 16) {
      ADD_FAILURE() << "bad length " << length << " at " << at;
      break;
    }
    for (size_t k = 0; k + 2 < length; k += 2) {
      const size_t p = at + 16 + k;
      r.Text +=
          static_cast<char16_t>(static_cast<unsigned char>(bytes[p]) | static_cast<unsigned char>(bytes[p + 1]) << 8);
    }
    EXPECT_EQ(bytes.substr(at + 16 + length - 2, 2), std::string(2, '\0')) << "no zero unit at " << at;
    records.push_back(r);
    at += 16 + length;
  }
  return records;
}

// Sets exclusive access for the test's scope.
class ExclusiveScope {
 public:
  explicit ExclusiveScope(uint32_t owner) {
    ExclusiveOwnerThread = owner;
    ExclusiveAccess = true;
  }
  ~ExclusiveScope() {
    ExclusiveAccess = false;
    ExclusiveOwnerThread = 0;
  }
};

// A thread id that is not the caller's.
uint32_t OtherThread() { return CurrentThreadId() + 1; }

class TxtFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test thread is the user-interface thread, whatever tests ran before: an open failure is
    // then shown in a box, which a test must expect.
    MainThread::Init();
    HeadlessDialogs::Reset();
    folder_ = testsupport::ScratchFolder("pools") + "/_0x7E3C1350_Boom";
    ASSERT_TRUE(FileSystem::CreateFolder(UnicodeString::FromUtf8(folder_)));
  }

  UnicodeString Path(const char* name = "Boom_an.qvf") const { return UnicodeString::FromUtf8(folder_ + "/" + name); }
  std::string Bytes(const UnicodeString& path) const { return testsupport::ReadBytes(path.ToUtf8()); }
  void Write(const UnicodeString& path, const std::string& bytes) const {
    FileSystem::SetReadOnly(path, false);
    testsupport::WriteBytes(path.ToUtf8(), bytes);
  }
  std::vector<RawRecord> Records(const UnicodeString& path) const { return Decode(Bytes(path)); }

  std::string folder_;
};

// ---- Opening ----------------------------------------------------------------------------------

TEST_F(TxtFileTest, EmptyFileIsAnEmptyListWhoseCaseFlagDependsOnTheKind) {
  struct Case {
    uint32_t kind;
    bool defaultFlag;
    bool expected;
  };
  const Case cases[] = {{1, true, false}, {2, false, true}, {3, true, true}, {3, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    Write(Path(), "");
    Pool pool(Path(), u"Achternaam", true);
    EXPECT_FALSE(pool.Init(c.kind, c.defaultFlag));
    EXPECT_EQ(pool.IsCaseSensitive(), c.expected);
    EXPECT_EQ(pool.GetListKind(), c.kind);
    EXPECT_EQ(pool.getCount(), 0u);
    EXPECT_EQ(pool.Size(), 0u);
    EXPECT_TRUE(pool.getText(1).IsEmpty());
    EXPECT_EQ(pool.FindNearestId(u"a"), 0u);
    EXPECT_TRUE(FileSystem::IsReadOnly(Path()));
  }
}

TEST_F(TxtFileTest, LeadTagGivesTheCaseFlag) {
  struct Case {
    uint32_t lead;
    bool defaultFlag;
    bool expected;
  };
  const Case cases[] = {{kB1, false, true}, {kB0, true, false}, {kB2, true, true}, {kB2, false, false}};
  for (const Case& c : cases) {
    Write(Path(), Encode({{c.lead, 1, 0, u"Jansen"}}));
    Pool pool(Path(), u"Achternaam", false);
    EXPECT_TRUE(pool.Init(3, c.defaultFlag));
    EXPECT_EQ(pool.IsCaseSensitive(), c.expected) << std::hex << c.lead;
  }
}

TEST_F(TxtFileTest, IndexesOrderByIdAndByText) {
  Write(Path(), Encode({{kB0, 7, 0, u"b"}, {kB2, 2, 0, u"a"}, {kB2, 5, 0, u"c"}}));
  Pool pool(Path(), u"Achternaam", true);
  ASSERT_TRUE(pool.Init(1, false));
  ASSERT_EQ(pool.getCount(), 3u);
  uint32_t id = 0, link = 0;
  std::vector<uint32_t> byId;
  for (int k = 0; k < 3; ++k) {
    pool.getTextByIdPos(k, id, link);
    byId.push_back(id);
  }
  EXPECT_EQ(byId, (std::vector<uint32_t>{2, 5, 7}));
  std::u16string byText;
  for (int k = 0; k < 3; ++k) byText += pool.getTextByPos(k, id, false).view();
  EXPECT_EQ(byText, u"abc");
  EXPECT_EQ(pool.getTextByPos(0, id, false), u"a");
  EXPECT_EQ(id, 2u);
  id = 99;
  EXPECT_TRUE(pool.getTextByPos(3, id, false).IsEmpty());
  EXPECT_EQ(id, 99u);  // untouched past the end
}

// The text order is sorted by the first lookup that needs it; readers that arrive together all see
// it sorted, by position and by text, also after a switch of mode reads the file again.
TEST_F(TxtFileTest, ReadersThatArriveTogetherAllSeeTheTextOrder) {
  std::vector<RawRecord> records;
  const std::u16string names[] = {u"Zwart", u"Mulder", u"Bakker", u"Kok", u"Visser", u"Aalbers"};
  for (uint32_t k = 0; k < 6; ++k) records.push_back({k == 0 ? kB0 : kB2, k + 1, 0, names[k]});
  Write(Path(), Encode(records));
  Pool pool(Path(), u"Achternaam", false);
  for (int round = 0; round < 2; ++round) {
    ASSERT_TRUE(pool.Init(1, false));
    std::atomic<int> wrong{0};
    std::vector<std::thread> readers;
    for (int r = 0; r < 4; ++r) {
      readers.emplace_back([&, r] {
        uint32_t id = 0;
        if (r % 2 == 0 && pool.getTextByPos(0, id, false) != u"Aalbers") ++wrong;
        if (r % 2 == 1 && pool.FindTextId(u"kok") != 4u) ++wrong;
      });
    }
    for (std::thread& reader : readers) reader.join();
    EXPECT_EQ(wrong.load(), 0);
    std::u16string order;
    uint32_t id = 0;
    for (int k = 0; k < 6; ++k) order += pool.getTextByPos(k, id, false).view();
    EXPECT_EQ(order, u"AalbersBakkerKokMulderVisserZwart");
    pool.SetDirect(true);
  }
}

TEST_F(TxtFileTest, TextOrderIsTheListOrderWithDigitsAsNumbers) {
  Write(Path(), Encode({{kB0, 1, 0, u"Jan 10"}, {kB2, 2, 0, u"jan 9"}, {kB2, 3, 0, u"Émile"}, {kB2, 4, 0, u"Emma"}}));
  Pool pool(Path(), u"Voornaam", true);
  ASSERT_TRUE(pool.Init(3, false));
  std::vector<UnicodeString> order;
  uint32_t id = 0;
  for (int k = 0; k < 4; ++k) order.push_back(pool.getTextByPos(k, id, false));
  EXPECT_EQ(order, (std::vector<UnicodeString>{u"Émile", u"Emma", u"jan 9", u"Jan 10"}));
}

// The index is built from collation keys; lookups compare texts. Both must agree on every text.
TEST_F(TxtFileTest, TextIndexFollowsTheTextOrderAndFindsEveryText) {
  const char16_t* const parts[] = {u"jan", u"Jan", u"sen", u"de ", u"é", u"e", u"9", u"10", u"-", u"ij", u"IJ", u"ß"};
  std::vector<RawRecord> records;
  std::set<std::u16string> seen;
  uint32_t seed = 1;
  while (records.size() < 400) {
    std::u16string text;
    for (int k = 0; k < 3; ++k) {
      seed = seed * 1103515245 + 12345;
      text += parts[(seed >> 16) % 12];
    }
    if (!seen.insert(text).second) continue;
    records.push_back({records.empty() ? kB1 : kB2, static_cast<uint32_t>(records.size() + 1), 0, text});
  }
  Write(Path(), Encode(records));
  for (bool caseSensitive : {true, false}) {
    Pool pool(Path(), u"Achternaam", true);
    pool.Init(3, false);
    if (!caseSensitive) pool.SetCaseSensitive(false);
    ASSERT_EQ(pool.getCount(), records.size());
    uint32_t id = 0;
    UnicodeString previous = pool.getTextByPos(0, id, false);
    for (int k = 1; k < static_cast<int>(pool.getCount()); ++k) {
      const UnicodeString text = pool.getTextByPos(k, id, false);
      EXPECT_LE(nsStringTool::Compare(previous, text, caseSensitive ? 0 : 1), 0) << previous << " / " << text;
      previous = text;
    }
    for (const RawRecord& r : records) {
      const uint32_t found = pool.FindTextId(UnicodeString(r.Text));
      EXPECT_TRUE(caseSensitive ? found == r.Id : UnicodeString(r.Text).CompareIC(pool.getText(found)) == 0)
          << UnicodeString(r.Text);
    }
  }
}

// Damaged and foreign bytes never reach a lookup, and the records after them are still found.
TEST_F(TxtFileTest, DamagedRecordsAreSkippedAndTheNextOneFound) {
  const std::string good = Encode(RawRecord{kB2, 9, 0, u"na"});
  std::string oddLength = Encode(RawRecord{kB2, 4, 0, u"xy"});
  oddLength[12] = 5;
  std::string noZero = Encode(RawRecord{kB2, 4, 0, u"xy"});
  noZero[16 + 4] = 'z';
  std::string zeroLength = Encode(RawRecord{kB2, 4, 0, u""});
  zeroLength[12] = 0;
  struct Case {
    const char* name;
    std::string damaged;
  };
  const Case cases[] = {
      {"stray bytes", "\x01\x02\x03\xB0\xC1"},
      {"deleted record", Encode(RawRecord{kB2, 0, 0, u"weg"})},
      {"odd length", oddLength},
      {"no zero unit", noZero},
      {"zero length", zeroLength},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Write(Path(), Encode(RawRecord{kB0, 1, 0, u"voor"}) + c.damaged + good);
    Pool pool(Path(), u"Achternaam", true);
    ASSERT_TRUE(pool.Init(1, false));
    EXPECT_EQ(pool.getCount(), 2u);
    EXPECT_EQ(pool.getText(1), u"voor");
    EXPECT_EQ(pool.getText(9), u"na");
    EXPECT_TRUE(pool.getText(4).IsEmpty());
  }
}

TEST_F(TxtFileTest, RecordReachingPastTheEndIsNotRead) {
  std::string cut = Encode(RawRecord{kB2, 2, 0, u"afgekapt"});
  cut.resize(cut.size() - 3);
  std::string header = Encode(RawRecord{kB2, 3, 0, u"x"}).substr(0, 10);
  for (const std::string& tail : {cut, header}) {
    Write(Path(), Encode(RawRecord{kB0, 1, 0, u"heel"}) + tail);
    Pool pool(Path(), u"Achternaam", true);
    ASSERT_TRUE(pool.Init(1, false));
    EXPECT_EQ(pool.getCount(), 1u);
    EXPECT_EQ(pool.getText(1), u"heel");
  }
}

// A foreign file may hold a zero unit inside a text: the text ends there, for every lookup, in a
// pool that also holds texts without one, and after texts are added.
TEST_F(TxtFileTest, TextEndsAtAZeroUnitInside) {
  struct Case {
    std::u16string stored;
    const char16_t* seen;
    const char16_t* rest;  // what follows the zero unit, added as a text of its own
    std::vector<UnicodeString> order;  // the text order, the long text last
  };
  const Case cases[] = {
      {std::u16string(u"Jan\0sen", 7), u"Jan", u"sen", {u"Bakker", u"Jan", u"sen"}},
      {std::u16string(u"abcdefghijkl\0mnopqrstu", 22), u"abcdefghijkl", u"mnopqrstu",
       {u"abcdefghijkl", u"Bakker", u"mnopqrstu"}},
      {std::u16string(u"\0abc", 4), u"", u"abc", {u"", u"abc", u"Bakker"}},
  };
  const UnicodeString longText(std::u16string(600, u'x'));
  for (const Case& c : cases) {
    SCOPED_TRACE(UnicodeString(c.seen));
    Write(Path(), Encode({{kB0, 1, 0, u"Bakker"}, {kB2, 2, 0, c.stored}, {kB2, 3, 0, std::u16string(longText.view())}}));
    Pool pool(Path(), u"Achternaam", false);
    ASSERT_TRUE(pool.Init(1, false));
    EXPECT_EQ(pool.getText(2), c.seen);
    EXPECT_EQ(pool.FindTextId(u"Bakker"), 1u);
    EXPECT_EQ(pool.FindTextId(longText), 3u);
    EXPECT_EQ(pool.FindTextId(c.seen), *c.seen ? 2u : 0u);
    EXPECT_EQ(pool.WriteString(c.seen, true), *c.seen ? 2u : 0u);
    EXPECT_EQ(pool.WriteString(UnicodeString(c.stored), true), *c.seen ? 2u : 0u);  // asked up to its zero too
    EXPECT_EQ(pool.WriteString(c.rest, true), 4u);
    EXPECT_EQ(pool.WriteString(u"bakker", true), 1u);
    std::vector<UnicodeString> order;
    uint32_t id = 0;
    for (int k = 0; k < 4; ++k) order.push_back(pool.getTextByPos(k, id, false));
    std::vector<UnicodeString> expected = c.order;
    expected.push_back(longText);
    EXPECT_EQ(order, expected);
  }
}

TEST_F(TxtFileTest, LinkedTextIsFollowedOneStep) {
  Write(Path(), Encode({{kB0, 5, 9, u"Bakker"}, {kB2, 9, 4, u"Backer"}, {kB2, 6, 77, u"Smit"}, {kB2, 4, 0, u"X"}}));
  Pool pool(Path(), u"Achternaam", true);
  ASSERT_TRUE(pool.Init(1, false));
  uint32_t length = 0;
  EXPECT_EQ(pool.GetLinkedText(5, &length), u"Backer");
  EXPECT_EQ(length, 14u);  // the length field of record 5 itself
  EXPECT_EQ(pool.getText(5), u"Bakker");
  EXPECT_EQ(pool.GetLinkedText(6), u"Smit");  // link to a missing text
  EXPECT_TRUE(pool.getText(0, nullptr, true).IsEmpty());
  uint32_t id = 0;
  EXPECT_TRUE(pool.getTextByPos(pool.getCount() - 1, id, true).IsEmpty());  // "X" has no link
  EXPECT_EQ(id, 0u);
  EXPECT_TRUE(pool.IsLinkTarget(9));
  EXPECT_FALSE(pool.IsLinkTarget(5));
  uint32_t link = 0;
  EXPECT_EQ(pool.getTextIdLinkByPos(0, id, link), u"Backer");
  EXPECT_EQ(id, 9u);
  EXPECT_EQ(link, 4u);
}

TEST_F(TxtFileTest, FindNearestIdAndCompletion) {
  Write(Path(), Encode({{kB0, 1, 0, u"Bakker"}, {kB2, 2, 0, u"Jansen"}, {kB2, 3, 0, u"Pietersen"}}));
  Pool pool(Path(), u"Achternaam", true);
  ASSERT_TRUE(pool.Init(1, false));
  struct Case {
    const char16_t* typed;
    uint32_t id;
  };
  const Case cases[] = {{u"ja", 2}, {u"JANSEN", 2}, {u"a", 1}, {u"zz", 3}, {u"", 0}};
  for (const Case& c : cases) EXPECT_EQ(pool.FindNearestId(c.typed), c.id) << UnicodeString(c.typed);
  EXPECT_EQ(pool.FindTextId(u"jansen"), 2u);
  EXPECT_EQ(pool.FindTextId(u"Jans"), 0u);
  EXPECT_EQ(pool.ZoekAanvulling(u"pie"), u"Pietersen");
  pool.SetAutoComplete(false);
  EXPECT_TRUE(pool.ZoekAanvulling(u"pie").IsEmpty());
}

TEST_F(TxtFileTest, MissingFileThrowsAfterTheOpenFails) {
  Pool pool(Path(), u"Achternaam", true);
  HeadlessDialogs::PushAnswer(mrOk);
  try {
    pool.Init(1, false);
    FAIL() << "no exception";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message, u"Bestand " + Path() + u" is niet aanwezig");
  }
  const std::vector<DialogRequest> shown = HeadlessDialogs::Shown();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].Text, u"Het bestand Achternaam (" + Path() + u") bestaat niet.");
}

// A file that holds texts but cannot be read must not pass for an empty list.
TEST_F(TxtFileTest, FileThatCannotBeOpenedThrows) {
  Write(Path(), Encode({{kB0, 1, 0, u"Jansen"}}));
  TFileStream holder(Path(), fmOpenReadWrite | fmShareExclusive);
  Pool pool(Path(), u"Achternaam", true);
  HeadlessDialogs::PushAnswer(mrOk);
  EXPECT_THROW(pool.Init(1, false), Exception);
  const std::vector<DialogRequest> shown = HeadlessDialogs::Shown();
  ASSERT_EQ(shown.size(), 1u);
  // The box adds advice on the programs that may hold the file.
  const UnicodeString reason = u"Het bestand Achternaam (" + Path() + u") wordt door een ander proces gebruikt.";
  EXPECT_TRUE(shown[0].Text.StartsWith(reason)) << shown[0].Text.ToUtf8();
}

TEST_F(TxtFileTest, InitRecoversAnInterruptedRewrite) {
  const std::string current = Encode({{kB0, 1, 0, u"huidig"}});
  const std::string copy = Encode({{kB0, 1, 0, u"kopie"}});
  const std::string old = Encode({{kB0, 1, 0, u"oud"}});
  struct Case {
    const char* name;
    const std::string* file;
    const std::string* bak;
    const std::string* copy;
    const char16_t* expected;
  };
  const std::string empty;
  const Case cases[] = {
      {"stale bak", &current, &old, nullptr, u"huidig"},
      {"stale copy", &current, nullptr, &copy, u"huidig"},
      {"all three", &current, &old, &copy, u"huidig"},
      {"renamed away, copy done", nullptr, &old, &copy, u"kopie"},
      {"copy only", nullptr, nullptr, &copy, u"kopie"},
      {"bak only", nullptr, &old, nullptr, u"oud"},
      {"empty copy beside a full bak", nullptr, &old, &empty, u"oud"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const char* suffix : {"", "bak", "$$$"}) FileSystem::DeleteFile(Path() + UnicodeString(suffix));
    if (c.file) Write(Path(), *c.file);
    if (c.bak) Write(Path() + u"bak", *c.bak);
    if (c.copy) Write(Path() + u"$$$", *c.copy);
    Pool pool(Path(), u"Achternaam", true);
    pool.Init(1, false);
    EXPECT_EQ(pool.getText(1), c.expected);
    EXPECT_FALSE(FileSystem::FileExists(Path() + u"bak"));
    EXPECT_FALSE(FileSystem::FileExists(Path() + u"$$$"));
  }
}

TEST_F(TxtFileTest, CreateMakesAnEmptyReadOnlyFileOnce) {
  Pool pool(Path(), u"Achternaam", true);
  EXPECT_TRUE(pool.Create());
  EXPECT_EQ(FileSystem::FileSize(Path()), 0);
  EXPECT_TRUE(FileSystem::IsReadOnly(Path()));
  Write(Path(), Encode({{kB0, 1, 0, u"a"}}));
  EXPECT_FALSE(pool.Create());
  EXPECT_EQ(Records(Path()).size(), 1u);
}

// ---- Writing ----------------------------------------------------------------------------------

TEST_F(TxtFileTest, NewTextsGetTheLeadTagFirstAndTheNextIds) {
  for (bool caseSensitive : {false, true}) {
    Write(Path(), "");
    Pool pool(Path(), u"Tussenvoegsel", true);
    pool.Init(caseSensitive ? 2 : 1, false);
    EXPECT_EQ(pool.WriteString(u"van", true), 1u);
    EXPECT_EQ(pool.WriteString(u"de", true), 2u);
    const uint32_t lead = caseSensitive ? kB1 : kB0;
    EXPECT_EQ(Records(Path()), (std::vector<RawRecord>{{lead, 1, 0, u"van"}, {kB2, 2, 0, u"de"}}));
    EXPECT_TRUE(pool.IsDirty());
    EXPECT_TRUE(pool.GetChangeFlag());
  }
}

TEST_F(TxtFileTest, SameTextIsStoredOnceUnderTheListsCaseRule) {
  struct Case {
    bool caseSensitive;
    const char16_t* second;
    uint32_t expectedId;
  };
  const Case cases[] = {{false, u"Jansen", 1}, {false, u"JANSEN", 1}, {true, u"Jansen", 1}, {true, u"JANSEN", 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(UnicodeString(c.second));
    Write(Path(), "");
    Pool pool(Path(), u"Achternaam", true);
    pool.Init(3, c.caseSensitive);
    ASSERT_EQ(pool.WriteString(u"Jansen", false), 1u);
    EXPECT_EQ(pool.WriteString(c.second, false), c.expectedId);
    EXPECT_EQ(Records(Path()).size(), c.expectedId);
    EXPECT_FALSE(pool.IsDirty());  // no caller asked for it
    EXPECT_TRUE(pool.GetChangeFlag());
  }
}

// A free text written exactly keeps its own spelling in a pool that ignores case, and is found
// again as written; the pool's own lookups keep their case rule.
TEST_F(TxtFileTest, AnExactWriteKeepsASpellingThatDiffersInCaseOnly) {
  Write(Path(), "");
  Pool pool(Path(), u"Notitie", true);
  pool.Init(12, false);
  ASSERT_EQ(pool.WriteExact(u"King Of Kent", false), 1u);
  EXPECT_EQ(pool.WriteExact(u"KIng Of Kent", false), 2u);
  EXPECT_EQ(pool.WriteExact(u"KIng Of Kent", false), 2u);
  EXPECT_EQ(pool.WriteExact(u"King Of Kent", false), 1u);
  EXPECT_EQ(pool.getText(2), u"KIng Of Kent");
  EXPECT_EQ(pool.WriteString(u"KING OF KENT", false), 1u);  // the first of the texts its rule takes alike
  EXPECT_EQ(Records(Path()).size(), 2u);
}

// Texts that the text order puts on one place are still different stored texts.
TEST_F(TxtFileTest, TextsEqualInOrderButNotInCodeUnitsStaySeparate) {
  Write(Path(), "");
  Pool pool(Path(), u"Plaats", true);
  pool.Init(5, false);
  const uint32_t composed = pool.WriteString(u"\u00E9cole", true);
  const uint32_t decomposed = pool.WriteString(u"e\u0301cole", true);
  EXPECT_NE(composed, decomposed);
  EXPECT_EQ(pool.getText(decomposed), u"e\u0301cole");
  EXPECT_EQ(pool.FindTextId(u"e\u0301cole"), decomposed);
}

TEST_F(TxtFileTest, DeletedIdsComeBackOnlyWhenHighest) {
  struct Case {
    uint32_t deleted;
    uint32_t next;
  };
  for (const Case& c : {Case{2, 4}, Case{3, 3}}) {
    Write(Path(), "");
    Pool pool(Path(), u"Achternaam", true);
    pool.Init(1, false);
    for (const char16_t* text : {u"a", u"b", u"c"}) pool.WriteString(text, true);
    EXPECT_EQ(pool.DeleteId(c.deleted, true), 0u);
    EXPECT_TRUE(pool.getText(c.deleted).IsEmpty());
    EXPECT_EQ(pool.getCount(), 2u);
    EXPECT_EQ(pool.WriteString(u"d", true), c.next);
    const std::vector<RawRecord> records = Records(Path());
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[c.deleted - 1].Id, 0u);  // the record stays, its id cleared
  }
}

TEST_F(TxtFileTest, UpdateDeletesFindsOrDoesNothing) {
  struct Case {
    const char* name;
    const char16_t* text;
    uint32_t answer;
    bool fiveKept;
  };
  const Case cases[] = {{"no text", nullptr, 0, false}, {"empty text", u"", 0, true}, {"a text", u"b", 6, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Write(Path(), Encode({{kB0, 5, 0, u"a"}}));
    Pool pool(Path(), u"Achternaam", true);
    pool.Init(1, false);
    const std::string before = Bytes(Path());
    EXPECT_EQ(pool.Update(5, c.text, true), c.answer);
    EXPECT_EQ(!pool.getText(5).IsEmpty(), c.fiveKept);
    if (c.text && !*c.text) {
      EXPECT_EQ(Bytes(Path()), before);
    }
  }
}

TEST_F(TxtFileTest, DeletingAnUnknownOrDeletedIdWritesNothing) {
  Write(Path(), Encode({{kB0, 1, 0, u"a"}, {kB2, 2, 0, u"b"}}));
  Pool pool(Path(), u"Achternaam", true);
  pool.Init(1, false);
  const std::string before = Bytes(Path());
  EXPECT_EQ(pool.Delete(7, true), 0u);
  EXPECT_EQ(pool.Delete(0, true), 0u);
  EXPECT_EQ(Bytes(Path()), before);
  EXPECT_FALSE(pool.GetChangeFlag());
  pool.Delete(2, true);
  const std::string once = Bytes(Path());
  pool.Delete(2, true);
  EXPECT_EQ(Bytes(Path()), once);
  EXPECT_EQ(pool.getCount(), 1u);
}

// A text equal in order to another but stored apart: deleting one leaves the other findable.
TEST_F(TxtFileTest, DeleteRemovesTheRecordsOwnEntryAmongEqualTexts) {
  Write(Path(), Encode({{kB0, 1, 0, u"Jansen"}, {kB2, 2, 0, u"jansen"}, {kB2, 3, 0, u"JANSEN"}}));
  Pool pool(Path(), u"Achternaam", true);
  pool.Init(3, false);  // case-insensitive now: the three sort as one
  pool.Delete(3, true);
  std::set<uint32_t> left;
  uint32_t id = 0;
  for (uint32_t k = 0; k < pool.getCount(); ++k) {
    pool.getTextByPos(static_cast<int>(k), id, false);
    left.insert(id);
  }
  EXPECT_EQ(left, (std::set<uint32_t>{1, 2}));
}

TEST_F(TxtFileTest, SetLinkRewritesTheHeaderOnly) {
  Write(Path(), Encode({{kB0, 4, 0, u"Bakker"}}));
  Pool pool(Path(), u"Achternaam", true);
  pool.Init(1, false);
  const std::string before = Bytes(Path());
  EXPECT_TRUE(pool.SetLink(4, 4, true));
  EXPECT_EQ(Bytes(Path()), before);
  EXPECT_FALSE(pool.SetLink(5, 4, true));
  EXPECT_TRUE(pool.SetLink(4, 77, true));
  EXPECT_EQ(Records(Path()), (std::vector<RawRecord>{{kB0, 4, 77, u"Bakker"}}));
  uint32_t length = 0;
  EXPECT_EQ(pool.getText(4, &length, true), u"Bakker");
}

TEST_F(TxtFileTest, CaseSwitchRewritesTheLeadTagAndReindexes) {
  for (bool direct : {true, false}) {
    Write(Path(), Encode({{kB0, 3, 8, u"Jansen"}, {kB2, 8, 0, u"Bakker"}}));
    Pool pool(Path(), u"Code", direct);
    pool.Init(0, false);
    EXPECT_TRUE(pool.SetCaseSensitive(true));
    EXPECT_EQ(Records(Path()), (std::vector<RawRecord>{{kB1, 3, 8, u"Jansen"}, {kB2, 8, 0, u"Bakker"}}));
    EXPECT_TRUE(pool.IsCaseSensitive());
    EXPECT_EQ(pool.WriteString(u"jansen", true), 9u);  // a different text now
    EXPECT_EQ(pool.getCount(), 3u);
  }
}

TEST_F(TxtFileTest, CaseSwitchOfAnEmptyListWaitsForItsFirstText) {
  Write(Path(), "");
  Pool pool(Path(), u"Code", true);
  pool.Init(0, false);
  EXPECT_TRUE(pool.SetCaseSensitive(true));
  EXPECT_EQ(FileSystem::FileSize(Path()), 0);
  pool.WriteString(u"A1", true);
  EXPECT_EQ(Records(Path()), (std::vector<RawRecord>{{kB1, 1, 0, u"A1"}}));
}

TEST_F(TxtFileTest, DirectModeWritesAtOnceMemoryModeAtTheFlush) {
  Write(Path(), Encode({{kB0, 1, 0, u"a"}}));
  const std::string before = Bytes(Path());
  {
    Pool pool(Path(), u"Achternaam", false);
    pool.Init(1, false);
    pool.WriteString(u"b", true);
    EXPECT_EQ(Bytes(Path()), before);
    pool.flush();
    EXPECT_EQ(Records(Path()).size(), 2u);
    EXPECT_TRUE(FileSystem::IsReadOnly(Path()));
  }
  Pool pool(Path(), u"Achternaam", true);
  pool.Init(1, false);
  pool.WriteString(u"c", true);
  EXPECT_EQ(Records(Path()).back(), (RawRecord{kB2, 3, 0, u"c"}));
  EXPECT_TRUE(FileSystem::IsReadOnly(Path()));
}

TEST_F(TxtFileTest, MemoryAndDirectModeGiveTheSameBytes) {
  auto run = [&](bool direct) {
    Write(Path(), Encode({{kB0, 1, 0, u"Jansen"}, {kB2, 2, 0, u"Bakker"}}));
    Pool pool(Path(), u"Achternaam", direct);
    pool.Init(1, false);
    pool.WriteString(u"de Vries", true);
    pool.WriteString(u"jansen", true);
    pool.Delete(2, true);
    pool.SetLink(3, 1, true);
    pool.WriteString(u"Smit", true);
    pool.ChangeText(u"De Vries", true);
    pool.AppendWithId(u"Visser", 10, 0);
    pool.flush();
    return Bytes(Path());
  };
  const std::string direct = run(true);
  EXPECT_EQ(run(false), direct);
  EXPECT_EQ(Decode(direct), (std::vector<RawRecord>{{kB0, 1, 0, u"Jansen"},
                                                    {kB2, 0, 0, u"Bakker"},
                                                    {kB2, 3, 1, u"De Vries"},
                                                    {kB2, 4, 0, u"Smit"},
                                                    {kB2, 10, 0, u"Visser"}}));
}

TEST_F(TxtFileTest, SwitchingModesKeepsTheChanges) {
  Write(Path(), "");
  Pool pool(Path(), u"Achternaam", false);
  pool.Init(1, false);
  pool.WriteString(u"a", true);
  pool.SetDirect(true);
  EXPECT_TRUE(pool.IsDirect());
  EXPECT_EQ(Records(Path()).size(), 1u);
  pool.WriteString(u"b", true);
  pool.SetDirect(false);
  EXPECT_EQ(pool.getText(2), u"b");
  EXPECT_EQ(Records(Path()).size(), 2u);
}

// A mode switch saves a memory-mode pool only when it holds changes since its last save.
TEST_F(TxtFileTest, ModeSwitchRewritesOnlyAnUnsavedPool) {
  struct Case {
    const char* name;
    bool changeAfterSave;
    int exitCode;
  };
  const Case cases[] = {{"saved", false, 1}, {"changed after the save", true, kFaultExitCode}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Write(Path(), "");
    const int rc = testsupport::RunInChildProcess([&] {
      Pool pool(Path(), u"Achternaam", false);
      pool.Init(1, false);
      pool.WriteString(u"a", true);
      pool.flush();
      if (c.changeAfterSave) pool.WriteString(u"b", true);
      ArmFaultPoint("txtfile-flush-copy-written");
      pool.SetDirect(true);
      return pool.IsDirect() && pool.getText(1) == u"a" ? 1 : 2;
    });
    EXPECT_EQ(rc, c.exitCode);
    EXPECT_EQ(Records(Path()), (std::vector<RawRecord>{{kB0, 1, 0, u"a"}}));
  }
}

TEST_F(TxtFileTest, ConversionAppendKeepsIdsAndLinks) {
  Write(Path(), "");
  Pool pool(Path(), u"Achternaam", true);
  pool.Init(1, false);
  EXPECT_EQ(pool.AppendWithId(u"Jansen", 3, 0), 3u);
  EXPECT_EQ(pool.AppendWithId(u"Bakker", 9, 3), 9u);
  EXPECT_EQ(pool.AppendWithId(u"Jansen", 12, 0), 12u);  // an equal text is appended all the same
  EXPECT_EQ(pool.AppendWithId(u"dubbel", 9, 0), 0u);    // ids stay unique
  EXPECT_EQ(pool.AppendWithId(u"nul", 0, 0), 0u);
  EXPECT_EQ(pool.AppendWithId(u"", 13, 0), 0u);
  EXPECT_EQ(pool.AppendWithId(u"Aal", 7, 0), 7u);  // out of order: the id index stays sorted
  EXPECT_EQ(Records(Path()),
            (std::vector<RawRecord>{
                {kB2, 3, 0, u"Jansen"}, {kB2, 9, 3, u"Bakker"}, {kB2, 12, 0, u"Jansen"}, {kB2, 7, 0, u"Aal"}}));
  EXPECT_EQ(pool.getText(7), u"Aal");
  EXPECT_EQ(pool.GetLinkedText(9), u"Jansen");
  EXPECT_FALSE(pool.GetChangeFlag());
  EXPECT_EQ(pool.WriteString(u"nieuw", true), 13u);
}

TEST_F(TxtFileTest, ChangeTextReplacesTheSpellingInPlace) {
  Write(Path(), Encode({{kB0, 1, 0, u"de vries"}, {kB2, 2, 0, u"Bakker"}}));
  Pool pool(Path(), u"Achternaam", true);
  pool.Init(1, false);
  EXPECT_TRUE(pool.ChangeText(u"De Vries", true));
  EXPECT_EQ(pool.getText(1), u"De Vries");
  EXPECT_EQ(pool.FindTextId(u"DE VRIES"), 1u);
  EXPECT_EQ(Records(Path())[0], (RawRecord{kB0, 1, 0, u"De Vries"}));
  EXPECT_FALSE(pool.ReplaceText(u"Vries"));
  EXPECT_FALSE(pool.ReplaceText(u"Smit"));
}

// A text that repeats is answered from what earlier lookups found; whatever happened to the pool
// since, the answer must be the one the search of the text order gives.
TEST_F(TxtFileTest, RepeatedTextsGetTheIdTheSearchGives) {
  struct Case {
    const char* name;
    bool caseSensitive;
    std::vector<RawRecord> stored;
    std::vector<const char16_t*> warm;  // written twice each before the change
    std::function<void(Pool&)> change;
    const char16_t* text;
    uint32_t expectedId;
  };
  const auto none = [](Pool&) {};
  const Case cases[] = {
      {"exact repeat", true, {}, {u"Jansen"}, none, u"Jansen", 1},
      {"other case, case-sensitive pool", true, {}, {u"Jansen"}, none, u"JANSEN", 2},
      {"other case, case-insensitive pool", false, {}, {u"Jansen"}, none, u"JANSEN", 1},
      {"respelled", false, {}, {u"de vries"}, [](Pool& p) { p.ChangeText(u"De Vries", true); }, u"de vries", 1},
      // The highest id comes back for the next text: the old text must not be taken for it.
      {"deleted, id reused", true, {}, {u"Jansen", u"Bakker"},
       [](Pool& p) {
         p.Delete(2, true);
         p.WriteString(u"Smit", true);
       },
       u"Bakker", 3},
      {"reloaded", false, {}, {u"Jansen"}, [](Pool& p) { p.SetDirect(false); }, u"jansen", 1},
      // Once the rule ignores case both texts are candidates; the search takes the first in order.
      {"case rule switched", true, {{kB1, 1, 0, u"JANSEN"}, {kB2, 2, 0, u"Jansen"}}, {u"Jansen"},
       [](Pool& p) { p.SetCaseSensitive(false); }, u"Jansen", 0},
      // A converted equal text sorts before the one found so far.
      {"equal text appended ahead", false, {}, {u"Delft"}, [](Pool& p) { p.AppendWithId(u"Delft", 9, 0); },
       u"Delft", 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Write(Path(), Encode(c.stored));
    Pool pool(Path(), u"Plaats", true);
    pool.Init(5, c.caseSensitive);
    for (const char16_t* text : c.warm) {
      const uint32_t first = pool.WriteString(text, true);
      ASSERT_EQ(pool.WriteString(text, true), first);
    }
    c.change(pool);
    const uint32_t searched = pool.FindTextId(c.text);
    const uint32_t written = pool.WriteString(c.text, true);
    if (c.expectedId != 0) {
      EXPECT_EQ(written, c.expectedId);
    }
    if (searched != 0) {
      EXPECT_EQ(written, searched);
    }
    EXPECT_EQ(pool.WriteString(c.text, true), written);
    EXPECT_EQ(pool.FindTextId(c.text), written);
  }
}

// Texts written one by one answer the ids and take the places in the text order that a search
// of the text order gives them: a new text goes after every text that sorts equal to it, and a
// text is found as the first one in order that the pool's case rule takes for it. The model below
// does exactly that with the list order; lookups by position now and then make the pool sort in
// what it appended meanwhile.
TEST_F(TxtFileTest, TextsWrittenOneByOneTakeThePlacesASearchGivesThem) {
  const char16_t* const parts[] = {u"jan", u"Jan", u"JAN", u"sen", u"é", u"e", u"e\u0301", u"9", u"10", u"ß", u"ss", u" "};
  for (bool caseSensitive : {false, true}) {
    SCOPED_TRACE(caseSensitive ? "case-sensitive" : "case-insensitive");
    const unsigned flags = caseSensitive ? 0u : unsigned{nsStringTool::IgnoreCase};
    Write(Path(), Encode({{caseSensitive ? kB1 : kB0, 1, 0, u"Jansen"}, {kB2, 2, 0, u"JANSEN"}, {kB2, 3, 0, u"é9"}}));
    Pool pool(Path(), u"Achternaam", false);
    ASSERT_TRUE(pool.Init(3, caseSensitive));
    struct Entry {
      UnicodeString Text;
      uint32_t Id;
    };
    std::vector<Entry> model;  // the text order, starting from the order the pool sorted its file into
    std::map<uint32_t, UnicodeString> texts;
    std::map<UnicodeString, uint32_t> found;  // what a search found for a spelling
    uint32_t id = 0, link = 0;
    for (int k = 0; k < static_cast<int>(pool.getCount()); ++k) {
      const UnicodeString text = pool.getTextIdLinkByPos(k, id, link);
      model.push_back({text, id});
      texts[id] = text;
    }
    uint32_t highest = 3;
    uint32_t seed = 7;
    const auto next = [&seed] { return (seed = seed * 1103515245 + 12345) >> 16; };
    for (int round = 0; round < 600; ++round) {
      UnicodeString text;
      for (int k = 0; k < 2; ++k) text += parts[next() % 12];
      const bool exact = next() % 3 == 0;
      const auto takes = [&](const UnicodeString& stored) {
        return exact || caseSensitive ? stored == text : stored.CompareIC(text) == 0;
      };
      // A spelling found before gets the record found then, while that one still counts for it.
      uint32_t expected = 0;
      if (const auto known = found.find(text); known != found.end()) {
        const UnicodeString& stored = texts[known->second];
        if (stored == text || (!exact && takes(stored) && nsStringTool::Compare(stored, text, flags) == 0)) {
          expected = known->second;
        }
      }
      auto place = std::lower_bound(model.begin(), model.end(), text, [&](const Entry& e, const UnicodeString& t) {
        return nsStringTool::Compare(e.Text, t, flags) < 0;
      });
      for (; expected == 0 && place != model.end() && nsStringTool::Compare(place->Text, text, flags) == 0; ++place) {
        if (takes(place->Text)) expected = found[text] = place->Id;
      }
      if (expected == 0) {
        expected = ++highest;
        model.insert(place, {text, expected});
        texts[expected] = text;
      }
      const uint32_t written = exact ? pool.WriteExact(text, true) : pool.WriteString(text, true);
      ASSERT_EQ(written, expected) << text << " in round " << round;
      if (next() % 50 == 0) pool.FindNearestId(u"k");
    }
    ASSERT_EQ(pool.getCount(), model.size());
    for (int k = 0; k < static_cast<int>(model.size()); ++k) {
      EXPECT_EQ(pool.getTextIdLinkByPos(k, id, link), model[k].Text) << k;
      EXPECT_EQ(id, model[k].Id) << k;
    }
    // What the image holds reaches the file whole.
    pool.flush();
    const std::string file = Bytes(Path());
    ASSERT_EQ(pool.Size(), file.size());
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(pool.GetBuffer()), file.size()), file);
  }
}

TEST_F(TxtFileTest, CopyTextCopiesTheTextAndItsSortAsText) {
  Write(Path(), Encode({{kB0, 1, 0, u"Backer"}, {kB2, 2, 1, u"Bakker"}}));
  Write(Path("Nieuw_an.qvf"), "");
  Pool source(Path(), u"Achternaam", true);
  Pool target(Path("Nieuw_an.qvf"), u"Achternaam", true);
  source.Init(1, false);
  target.Init(1, false);
  target.WriteString(u"Smit", true);
  const uint32_t copy = Pool::CopyText(target, source, 2);
  EXPECT_EQ(target.getText(copy), u"Bakker");
  EXPECT_EQ(target.GetLinkedText(copy), u"Backer");
  EXPECT_EQ(Pool::CopyText(target, source, 0), 0u);
  EXPECT_EQ(Pool::CopyText(target, source, 5), 0u);
}

// ---- Exclusive access and read-only mode ------------------------------------------------------

TEST_F(TxtFileTest, AnotherThreadsExclusiveAccessRefusesChangesButNotReads) {
  Write(Path(), Encode({{kB0, 1, 0, u"a"}}));
  Pool pool(Path(), u"Achternaam", true);
  pool.Init(1, false);
  const std::string before = Bytes(Path());
  {
    ExclusiveScope exclusive(OtherThread());
    EXPECT_EQ(pool.WriteString(u"b", true), 0u);
    EXPECT_EQ(pool.Delete(1, true), 0u);
    EXPECT_FALSE(pool.ChangeText(u"A", true));
    EXPECT_EQ(pool.getText(1), u"a");
    EXPECT_EQ(pool.getCount(), 1u);
    EXPECT_TRUE(pool.SetLink(1, 5, true));  // the sort-as link is not under the rule
  }
  {
    ExclusiveScope exclusive(CurrentThreadId());
    EXPECT_EQ(pool.WriteString(u"b", true), 2u);
  }
  EXPECT_EQ(Records(Path()).size(), 2u);
  EXPECT_NE(Bytes(Path()), before);
}

TEST_F(TxtFileTest, ReadOnlyModeRefusesEveryChange) {
  Write(Path(), Encode({{kB0, 1, 0, u"a"}}));
  Pool pool(Path(), u"Achternaam", false);
  pool.Init(1, false);
  pool.WriteString(u"b", true);
  const std::string before = Bytes(Path());
  {
    ExclusiveScope readOnly(0);
    EXPECT_EQ(pool.WriteString(u"c", true), 0u);
    EXPECT_FALSE(pool.SetLink(1, 2, true));
    EXPECT_FALSE(pool.SetCaseSensitive(true));
    EXPECT_EQ(pool.AppendWithId(u"d", 10, 0), 0u);
    pool.flush();
    EXPECT_EQ(pool.getCount(), 2u);
    EXPECT_GT(pool.Size(), 0u);
  }
  EXPECT_EQ(Bytes(Path()), before);
  pool.flush();
  EXPECT_EQ(Records(Path()).size(), 2u);
}

// A save of a pool without changes leaves its file in place (no new copy) and only marks it saved.
TEST_F(TxtFileTest, SaveOfAnUnchangedPoolKeepsTheFile) {
  auto inode = [&] {
    struct stat st {};
    return ::stat(Path().ToUtf8().c_str(), &st) == 0 ? st.st_ino : 0;
  };
  Write(Path(), Encode({{kB0, 1, 0, u"Jansen"}}));
  Pool pool(Path(), u"Achternaam", false);
  pool.Init(1, false);
  const auto before = inode();
  pool.flush();
  EXPECT_EQ(inode(), before);
  EXPECT_EQ(FileSystem::GetFileAttributes(Path()), uint32_t(FileSystem::faReadOnly | FileSystem::faArchive));
  pool.WriteString(u"Bakker", true);
  pool.flush();
  EXPECT_NE(inode(), before);
  EXPECT_EQ(Records(Path()), (std::vector<RawRecord>{{kB0, 1, 0, u"Jansen"}, {kB2, 2, 0, u"Bakker"}}));
  const auto saved = inode();
  pool.flush();
  EXPECT_EQ(inode(), saved);
  // A file that has gone meanwhile is written again from the pool.
  FileSystem::DeleteFile(Path());
  pool.flush();
  EXPECT_EQ(Records(Path()), (std::vector<RawRecord>{{kB0, 1, 0, u"Jansen"}, {kB2, 2, 0, u"Bakker"}}));
}

// The switch to direct mode keeps the image of a saved pool instead of reading the file back: the
// pool must answer as one opened on the file, and what it writes next must land in the file.
TEST_F(TxtFileTest, SwitchToDirectModeAnswersAsTheFileAndWritesOnIt) {
  const std::string stored = Encode({{kB0, 1, 0, u"Jansen"}, {kB2, 0, 0, u"weg"}, {kB2, 3, 1, u"jansen"}});
  const std::string torn = Encode(RawRecord{kB2, 4, 0, u"half"}).substr(0, 20);
  struct Case {
    const char* name;
    std::string file;
    std::vector<std::u16string> written;  // in memory mode, before the switch
    bool flushFirst;
  };
  const Case cases[] = {
      {"empty", "", {}, false},
      {"one text", "", {u"Bakker"}, false},
      {"loaded, unchanged", stored, {}, false},
      {"loaded and changed", stored, {u"Smit", u"Bakker", u"smit"}, false},
      {"saved before the switch", stored, {u"Smit"}, true},
      {"torn tail", stored + torn, {}, false},
      {"torn tail, then changed", stored + torn, {u"Visser"}, false},
  };
  // Every entry in id order and in text order, a link followed, a search and a nearest text.
  auto answers = [](const Pool& pool) {
    std::vector<std::string> out;
    auto add = [&](const UnicodeString& text, uint32_t id, uint32_t link) {
      out.push_back(text.ToUtf8() + " " + std::to_string(id) + "/" + std::to_string(link));
    };
    for (int k = 0; k < static_cast<int>(pool.getCount()); ++k) {
      uint32_t id = 0, link = 0;
      UnicodeString text = pool.getTextByIdPos(k, id, link);
      add(text, id, link);
      text = pool.getTextIdLinkByPos(k, id, link);
      add(text, id, link);
    }
    add(pool.GetLinkedText(3), pool.FindTextId(u"JANSEN"), pool.FindNearestId(u"k"));
    return out;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Write(Path(), c.file);
    Pool pool(Path(), u"Achternaam", false);
    pool.Init(1, false);
    for (const std::u16string& text : c.written) pool.WriteString(UnicodeString(text), true);
    if (c.flushFirst) pool.flush();
    pool.SetDirect(true);
    ASSERT_TRUE(pool.IsDirect());
    {
      Pool reopened(Path(), u"Achternaam", true);
      reopened.Init(1, false);
      EXPECT_EQ(answers(pool), answers(reopened));
      EXPECT_EQ(pool.Size(), Bytes(Path()).size());
    }
    const uint32_t id = pool.WriteString(u"Nieuw", true);
    ASSERT_NE(id, 0u);
    EXPECT_EQ(pool.FindTextId(u"nieuw"), id);
    Pool reopened(Path(), u"Achternaam", true);
    reopened.Init(1, false);
    EXPECT_EQ(reopened.getText(id), u"Nieuw");
    EXPECT_EQ(answers(pool), answers(reopened));
    EXPECT_EQ(Records(Path()).back(), (RawRecord{c.file.empty() && c.written.empty() ? kB0 : kB2, id, 0, u"Nieuw"}));
  }
}

// Closing a memory-mode pool whose save is refused would drop its changes.
TEST_F(TxtFileTest, ModeSwitchThatCannotSaveKeepsMemoryMode) {
  Write(Path(), "");
  Pool pool(Path(), u"Achternaam", false);
  pool.Init(1, false);
  pool.WriteString(u"a", true);
  {
    ExclusiveScope exclusive(OtherThread());
    pool.SetDirect(true);
    EXPECT_FALSE(pool.IsDirect());
    EXPECT_EQ(pool.SetCaseSensitive(true), false);
  }
  EXPECT_EQ(pool.getText(1), u"a");
  pool.SetDirect(true);
  EXPECT_EQ(Records(Path()), (std::vector<RawRecord>{{kB0, 1, 0, u"a"}}));
}

// ---- Crashes and torn appends -----------------------------------------------------------------

// An append cut short after its header leaves a torn last record; the next append must not let it
// swallow the new record, and the ids stay unique.
TEST_F(TxtFileTest, TornLastRecordIsCutBeforeTheNextAppend) {
  const std::string good = Encode({{kB0, 1, 0, u"a"}, {kB2, 2, 0, u"b"}});
  const std::string torn = Encode(RawRecord{kB2, 3, 0, u"verloren"}).substr(0, 20);
  for (bool direct : {true, false}) {
    Write(Path(), good + torn);
    {
      Pool pool(Path(), u"Achternaam", direct);
      ASSERT_TRUE(pool.Init(1, false));
      EXPECT_EQ(pool.getCount(), 2u);
      EXPECT_EQ(pool.WriteString(u"c", true), 3u);
      pool.flush();
    }
    EXPECT_EQ(Records(Path()), (std::vector<RawRecord>{{kB0, 1, 0, u"a"}, {kB2, 2, 0, u"b"}, {kB2, 3, 0, u"c"}}));
    Pool again(Path(), u"Achternaam", direct);
    again.Init(1, false);
    EXPECT_EQ(again.getText(3), u"c");
    EXPECT_EQ(again.WriteString(u"d", true), 4u);
  }
}

// A refused header in front of the records whose length ends just where a new record will end:
// once appended, it would pass for a whole record and hide the records behind it.
TEST_F(TxtFileTest, RefusedHeaderCannotSwallowNewRecords) {
  std::string bogus;
  PutU32(bogus, kB1);
  PutU32(bogus, 7);
  PutU32(bogus, 0);
  PutU32(bogus, 46);  // ends at 62, where a record for "fuzz" appended at 36 would end
  const std::string bytes = bogus + Encode(RawRecord{kB2, 2, 0, u"a"});
  for (bool direct : {true, false}) {
    Write(Path(), bytes);
    {
      Pool pool(Path(), u"Achternaam", direct);
      pool.Init(3, false);
      EXPECT_EQ(pool.WriteString(u"fuzz", true), 3u);
      EXPECT_EQ(pool.WriteString(u"meer", true), 4u);
      pool.flush();
    }
    Pool again(Path(), u"Achternaam", true);
    again.Init(3, false);
    EXPECT_TRUE(again.IsCaseSensitive());  // the lead tag stays
    EXPECT_EQ(again.getCount(), 3u);
    EXPECT_EQ(again.getText(2), u"a");
    EXPECT_EQ(again.getText(3), u"fuzz");
    EXPECT_EQ(again.getText(4), u"meer");
    EXPECT_TRUE(again.getText(7).IsEmpty());
  }
}

// A writing process that dies at one of the steps of a delete, an append or a flush leaves files
// that Init brings back: every text that reached the file is there, the ids are unique, and the next
// text gets a new id.
TEST_F(TxtFileTest, CrashAtEveryStepLosesNothingThatWasWritten) {
  using Live = std::vector<std::pair<uint32_t, const char16_t*>>;
  struct Case {
    const char* step;
    bool direct;
    Live live;
  };
  const Case cases[] = {
      {"txtfile-delete-written", true, {{2, u"b"}, {3, u"c"}}},
      {"txtfile-append-header", true, {{2, u"b"}, {3, u"c"}}},
      {"txtfile-append-written", true, {{2, u"b"}, {3, u"c"}, {4, u"d"}}},
      {"txtfile-flush-copy-written", false, {{1, u"a"}, {2, u"b"}}},
      {"txtfile-flush-renamed", false, {{2, u"b"}, {3, u"c"}, {4, u"d"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    Write(Path(), Encode({{kB0, 1, 0, u"a"}, {kB2, 2, 0, u"b"}}));
    FileSystem::SetReadOnly(Path(), true);
    const int rc = testsupport::RunInChildProcess([&] {
      Pool pool(Path(), u"Achternaam", c.direct);
      pool.Init(1, false);
      pool.WriteString(u"c", true);
      ArmFaultPoint(c.step);
      pool.Delete(1, true);
      pool.WriteString(u"d", true);
      pool.flush();
      return 1;  // the step was never reached
    });
    ASSERT_EQ(rc, kFaultExitCode);
    Pool pool(Path(), u"Achternaam", true);
    pool.Init(1, false);
    EXPECT_FALSE(FileSystem::FileExists(Path() + u"$$$"));
    EXPECT_EQ(pool.getCount(), c.live.size());
    for (const auto& [id, text] : c.live) EXPECT_EQ(pool.getText(id), text) << id;
    const uint32_t next = pool.WriteString(u"e", true);
    EXPECT_EQ(next, c.live.back().first + 1);
    std::set<uint32_t> ids;
    for (const RawRecord& r : Records(Path())) {
      if (r.Id != 0) {
        EXPECT_TRUE(ids.insert(r.Id).second) << "id " << r.Id << " twice";
      }
    }
    EXPECT_EQ(ids.size(), c.live.size() + 1);
  }
}

// ---- Threads ----------------------------------------------------------------------------------

// Readers on other threads get copies while the owner appends and the image moves.
TEST_F(TxtFileTest, ReadersOnOtherThreadsSeeWholeTexts) {
  Write(Path(), Encode({{kB0, 1, 0, u"vast"}}));
  Pool pool(Path(), u"Achternaam", false);
  pool.Init(1, false);
  std::atomic<bool> done{false};
  std::vector<std::thread> readers;
  std::atomic<int> wrong{0};
  for (int r = 0; r < 4; ++r) {
    readers.emplace_back([&] {
      while (!done) {
        if (pool.getText(1) != u"vast") ++wrong;
        uint32_t id = 0;
        pool.getTextByPos(0, id, false);
        pool.FindNearestId(u"t");
      }
    });
  }
  for (int k = 0; k < 300; ++k) pool.WriteString(u"tekst " + IntToStr(k), true);
  done = true;
  for (std::thread& t : readers) t.join();
  EXPECT_EQ(wrong, 0);
  EXPECT_EQ(pool.getCount(), 301u);
}

// ---- Version-6 pools --------------------------------------------------------------------------

TEST_F(TxtFileTest, OldPoolIsReadInIdOrderWithEightBitTexts) {
  Write(Path("Oud_an.qvf"), EncodeOld(kB1, 3, 0, "Zee") + EncodeOld(kB2, 1, 3, "Caf\xE9") + "\x7F" +
                                EncodeOld(kB2, 0, 0, "weg") + EncodeOld(kB2, 2, 0, "appel"));
  OldPool old(Path("Oud_an.qvf"), u"", true);
  ASSERT_TRUE(old.Init(1, false));
  EXPECT_TRUE(old.IsCaseSensitive());
  ASSERT_EQ(old.getCount(), 3u);
  std::vector<uint32_t> ids;
  uint32_t id = 0, link = 0;
  for (int k = 0; k < 3; ++k) {
    old.getTextByIdPos(k, id, link);
    ids.push_back(id);
  }
  EXPECT_EQ(ids, (std::vector<uint32_t>{1, 2, 3}));
  EXPECT_EQ(old.getTextByIdPos(0, id, link), "Caf\xE9");
  EXPECT_EQ(link, 3u);
  EXPECT_EQ(old.getTextByPos(0, id, false), "appel");  // text order through Windows-1252
  EXPECT_EQ(old.getTextByPos(1, id, false), "Caf\xE9");
}

// The conversion of one list: every text under its own id and link, case flag carried over.
TEST_F(TxtFileTest, OldPoolConvertsIntoANewPool) {
  Write(Path("Oud_an.qvf"),
        EncodeOld(kB1, 12, 0, "\x80uro") + EncodeOld(kB2, 3, 12, "Fran\xE7ois") + EncodeOld(kB2, 9, 0, "Na\xEFve"));
  Write(Path(), "");
  OldPool old(Path("Oud_an.qvf"), u"", true);
  old.Init(1, false);
  Pool pool(Path(), u"Achternaam", true);
  pool.Init(1, false);
  for (uint32_t k = 0; k < old.getCount(); ++k) {
    uint32_t id = 0, link = 0;
    const std::string text = old.getTextByIdPos(static_cast<int>(k), id, link);
    pool.AppendWithId(CodePage::FromCp1252(text).c_str(), id, link);
    if (k == 0) pool.SetCaseSensitive(old.IsCaseSensitive());
  }
  EXPECT_EQ(Records(Path()),
            (std::vector<RawRecord>{{kB1, 3, 12, u"François"}, {kB2, 9, 0, u"Naïve"}, {kB2, 12, 0, u"€uro"}}));
  EXPECT_EQ(pool.getText(9), u"Naïve");
  EXPECT_TRUE(pool.IsCaseSensitive());
}

}  // namespace
