/*
 * Compares notes files byte by byte with records built by hand, and reads them back in two ways.
 * Save writes the total number of nodes and then each node before its children. Load rebuilds a
 * tree from that, while TekstSet needs no tree and only collects the text numbers. The helpers at
 * the top produce the expected bytes and flatten a tree to one line for comparison.
 */
#include "model/AantekeningFile.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/runtime/Exception.h"
#include "platform/runtime/FileSystem.h"
#include "tests/support/TestSupport.h"
#include "tests/tree/RecordTreeFixture.h"

namespace {

// Low byte first, whatever the byte order of the machine: 17 becomes 11 00 00 00.
void PutU32(std::string& out, uint32_t value) {
  for (int i = 0; i < 4; ++i) out += static_cast<char>(value >> (8 * i));
}

// Works per UTF-16 unit, so a character outside the basic plane takes four bytes.
std::string Utf16(const std::u16string& text) {
  std::string out;
  for (const char16_t unit : text) {
    out += static_cast<char>(unit & 0xFF);
    out += static_cast<char>(unit >> 8);
  }
  return out;
}

// One node record as the format describes it, children to be appended by the caller.
std::string Record(const std::u16string& title, uint32_t id, uint32_t children, uint8_t expanded) {
  std::string out;
  // The length counts bytes, not characters. A record is 13 bytes plus two per character, so a
  // title of one letter gives 15.
  PutU32(out, static_cast<uint32_t>(title.size() * 2));
  out += Utf16(title);
  PutU32(out, id);
  PutU32(out, children);
  out += static_cast<char>(expanded);
  return out;
}

// A node reads as text#number, with + when expanded and its children in brackets: "Oom#17+".
std::string Describe(const NotesNode& node) {
  std::string out = node.Text.ToUtf8() + "#" + std::to_string(node.Data) + (node.Expanded ? "+" : "");
  if (node.Children.empty()) return out;
  out += "[";
  for (size_t k = 0; k < node.Children.size(); ++k) out += (k ? " " : "") + Describe(*node.Children[k]);
  return out + "]";
}

std::string Describe(const NotesTree& tree) {
  std::string out;
  for (const auto& root : tree.Roots()) out += (out.empty() ? "" : " | ") + Describe(*root);
  return out;
}

class AantekeningFileTest : public ::testing::Test {
 protected:
  std::string FilePath() { return AantekeningFile(tree.get(), nullptr).FileName().ToUtf8(); }
  void WriteFile(const std::string& bytes) {
    // Save leaves the file read-only, so an earlier one is removed instead of overwritten.
    FileSystem::DeleteFile(UnicodeString::FromUtf8(FilePath()));
    testsupport::WriteBytes(FilePath(), bytes);
  }
  std::set<uint32_t> Ids() {
    std::set<uint32_t> ids;
    AantekeningFile(tree.get(), nullptr).TekstSet(ids);
    return ids;
  }

  recordtest::TreeScope tree;
};

// A category with one expanded note below it, byte for byte, and back.
TEST_F(AantekeningFileTest, SavesReadsAndCollectsTheCategoryExample) {
  NotesTree view;
  const ITreeNodes::Node category = view.AddChild(nullptr);
  view.SetText(category, u"Aantekeningen");
  const ITreeNodes::Node note = view.AddChild(category);
  view.SetText(note, u"Oom");
  view.SetData(note, 17);
  view.SetExpanded(note, true);

  AantekeningFile file(tree.get(), &view);
  EXPECT_EQ(file.FileName(), tree->GetBasePath() + u"_at.qvf");
  ASSERT_TRUE(file.Save());
  std::string expected;
  // The count includes nested nodes: one category and one note make 2.
  PutU32(expected, 2);
  expected += Record(u"Aantekeningen", 0, 1, 0) + Record(u"Oom", 17, 0, 1);
  // 4 for the count, 13 + 26 for "Aantekeningen" and 13 + 6 for "Oom".
  ASSERT_EQ(expected.size(), 62u);
  EXPECT_EQ(testsupport::ReadBytes(FilePath()), expected);
  EXPECT_TRUE(FileSystem::IsReadOnly(file.FileName()));

  NotesTree loaded;
  AantekeningFile(tree.get(), &loaded).Load();
  EXPECT_EQ(Describe(loaded), "Aantekeningen#0[Oom#17+]");
  // The category has number 0, which stands for no text and is not collected.
  EXPECT_EQ(Ids(), (std::set<uint32_t>{17}));

  // Saving again over the read-only file replaces it.
  view.SetData(note, 18);
  ASSERT_TRUE(file.Save());
  EXPECT_EQ(Ids(), (std::set<uint32_t>{18}));
}

TEST_F(AantekeningFileTest, EmptyTitlesNestingAndEmptyTrees) {
  NotesTree view;
  AantekeningFile file(tree.get(), &view);
  ASSERT_TRUE(file.Save());
  EXPECT_EQ(testsupport::ReadBytes(FilePath()), std::string(4, '\0'));
  // TekstSet adds to the caller's set without clearing it, so the 5 stays.
  std::set<uint32_t> ids{5};
  AantekeningFile(tree.get(), nullptr).TekstSet(ids);
  EXPECT_EQ(ids, (std::set<uint32_t>{5}));

  const ITreeNodes::Node a = view.AddChild(nullptr);
  view.SetData(a, 3);
  const ITreeNodes::Node b = view.AddChild(a);
  view.SetText(b, u"Caf\u00e9 \U0001F600");
  view.SetData(b, 4);
  view.AddChild(b);
  view.SetExpanded(a, true);
  const ITreeNodes::Node c = view.AddChild(nullptr);
  view.SetText(c, u"Logboek");
  // Repeats the number of the first root; the set holds 3 once, and the untitled node with number
  // 0 adds nothing.
  view.SetData(c, 3);
  ASSERT_TRUE(file.Save());
  EXPECT_EQ(testsupport::ReadBytes(FilePath()).substr(0, 4), std::string("\x04\0\0\0", 4));
  NotesTree loaded;
  AantekeningFile(tree.get(), &loaded).Load();
  EXPECT_EQ(Describe(loaded), "#3+[Café 😀#4[#0]] | Logboek#3");
  EXPECT_EQ(Ids(), (std::set<uint32_t>{3, 4}));
}

// A deep tree is written and read without recursion.
TEST_F(AantekeningFileTest, DeepChainRoundTrips) {
  NotesTree view;
  // Starting from null makes the first node a root; each later one hangs below the one before.
  ITreeNodes::Node node = nullptr;
  for (uint32_t k = 1; k <= 5000; ++k) {
    node = view.AddChild(node);
    view.SetData(node, k);
  }
  ASSERT_TRUE(AantekeningFile(tree.get(), &view).Save());
  EXPECT_EQ(Ids().size(), 5000u);
}

TEST_F(AantekeningFileTest, DamagedOrMissingFileIsAnError) {
  std::string whole;
  PutU32(whole, 3);
  whole += Record(u"a", 7, 1, 0) + Record(u"b", 8, 0, 0) + Record(u"c", 9, 0, 0);
  std::string oddTitle;
  PutU32(oddTitle, 1);
  oddTitle += Record(u"ab", 1, 0, 0);
  // Offset 4 is the low byte of the first title length. Changing 4 to 3 leaves half a UTF-16 unit.
  oddTitle[4] = 3;
  std::string hugeTitle;
  PutU32(hugeTitle, 1);
  // An even length, so only a check against the remaining bytes can reject it.
  PutU32(hugeTitle, 0x7FFFFFFE);
  hugeTitle += "abcd";
  // The first cut falls after the title of "b", before its number is complete, so only 7 is known.
  // The second removes just the final flag, by which time 9 has been read.
  const struct {
    const char* name;
    std::string bytes;
    std::set<uint32_t> kept;  // numbers found before the damage
  } cases[] = {
      {"cut inside the second record", whole.substr(0, 4 + 15 + 6), {7}},
      {"cut before the last flag", whole.substr(0, whole.size() - 1), {7, 8, 9}},
      {"count cut short", "\x01\x00", {}},
      {"odd title length", oddTitle, {}},
      {"title longer than the file", hugeTitle, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile(c.bytes);
    std::set<uint32_t> ids;
    try {
      AantekeningFile(tree.get(), nullptr).TekstSet(ids);
      ADD_FAILURE() << "no exception";
    } catch (const Exception& e) {
      EXPECT_EQ(e.Message, u"Fout in aantekeningenbestand");
    }
    EXPECT_EQ(ids, c.kept);
    NotesTree loaded;
    EXPECT_THROW(AantekeningFile(tree.get(), &loaded).Load(), Exception);
  }

  // A missing file is an error for TekstSet, but for Load it simply means an empty tree.
  FileSystem::DeleteFile(UnicodeString::FromUtf8(FilePath()));
  std::set<uint32_t> ids;
  EXPECT_THROW(AantekeningFile(tree.get(), nullptr).TekstSet(ids), EFOpenError);
  NotesTree loaded;
  AantekeningFile(tree.get(), &loaded).Load();
  EXPECT_TRUE(loaded.Roots().empty());
}

}  // namespace
