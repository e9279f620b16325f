/*
 * Loads notes files built byte by byte and compares the resulting tree, or the failure, with what
 * the bytes say. Encode and EncodeFile turn a nested literal into the stored form without using
 * the loader's code, StreamOf puts the bytes in memory, and the two Describe functions print the
 * loaded tree as one line. The other tests cut, inflate or deepen such bytes and look at the
 * exception and the reports.
 */
#include "recordfiles/AantekeningVersie6.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/Diagnostics.h"
#include "platform/runtime/Exception.h"
#include "platform/runtime/FileSystem.h"
#include "tests/support/TestSupport.h"

namespace {

// A node as the file stores it, written from the format's description.
struct RawNode {
  std::string Title;  // 8-bit
  uint32_t Id = 0;
  bool Expanded = false;
  std::vector<RawNode> Children;
};

// Writes the low byte first whatever the machine's own order: 0x01020304 becomes 04 03 02 01.
void PutU32(std::string& out, uint32_t value) {
  for (int i = 0; i < 4; ++i) out += static_cast<char>(value >> (8 * i));
}

// A node is its title length, title, id, child count and flag byte, followed by its children in
// full, depth first. Without children that is 13 bytes plus the title, so "x" takes 14.
std::string Encode(const RawNode& node) {
  std::string out;
  PutU32(out, static_cast<uint32_t>(node.Title.size()));
  out += node.Title;
  PutU32(out, node.Id);
  PutU32(out, static_cast<uint32_t>(node.Children.size()));
  out += node.Expanded ? '\x01' : '\0';
  for (const RawNode& child : node.Children) out += Encode(child);
  return out;
}

std::string EncodeFile(const std::vector<RawNode>& roots) {
  std::string out;
  PutU32(out, static_cast<uint32_t>(roots.size()));
  for (const RawNode& root : roots) out += Encode(root);
  return out;
}

// The tree as one line: title#id, + when expanded, children in brackets.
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

TMemoryStream StreamOf(const std::string& bytes) {
  TMemoryStream stream;
  stream.Write(bytes.data(), static_cast<int64_t>(bytes.size()));
  // Writing leaves the position at the end, where a load would find no bytes.
  stream.Seek(0, soBeginning);
  return stream;
}

const std::vector<RawNode> kSample = {
    {"Aantekeningen",
     0,
     true,
     {{"Caf\xE9 de Zon", 12, false, {}}, {"", 7, true, {{"diep", 3, false, {}}}}, {"c", 9, false, {}}}},
    {"Logboek", 0, false, {}},
};

TEST(AantekeningVersie6Test, ReadsTitlesIdsFlagsAndChildrenInOrder) {
  TMemoryStream file = StreamOf(EncodeFile(kSample));
  NotesTree tree;
  AantekeningVersie6::Load(tree, file);
  EXPECT_EQ(Describe(tree), "Aantekeningen#0+[Café de Zon#12 #7+[diep#3] c#9] | Logboek#0");
}

TEST(AantekeningVersie6Test, EmptyOrMissingFileIsAnEmptyTree) {
  const std::string folder = testsupport::ScratchFolder("notes");
  const UnicodeString path = UnicodeString::FromUtf8(folder + "/Boom_at.qvf");
  NotesTree tree;
  AantekeningVersie6::Load(tree, path);
  testsupport::WriteBytes(path.ToUtf8(), "");
  AantekeningVersie6::Load(tree, path);
  EXPECT_TRUE(tree.Roots().empty());
  testsupport::WriteBytes(path.ToUtf8(), EncodeFile(kSample));
  AantekeningVersie6::Load(tree, path);
  EXPECT_EQ(tree.Roots().size(), 2u);
  EXPECT_TRUE(FileSystem::IsReadOnly(path));
}

// Every way a file can be cut or inflated ends in the one message, with nothing read past the end.
TEST(AantekeningVersie6Test, DamagedFileEndsTheLoad) {
  const std::string whole = EncodeFile(kSample);
  std::vector<std::pair<std::string, std::string>> cases;
  // The cuts fall in different fields: 2 in the root count, 5 in the first title's length, 10 and
  // 20 in that title, 40 in the second title, 60 in the third node's id, and the last one drops
  // the final flag byte. The cast gives the list one element type.
  for (size_t cut : {2, 5, 10, 20, 40, 60, static_cast<int>(whole.size()) - 1}) {
    cases.emplace_back("cut at " + std::to_string(cut), whole.substr(0, cut));
  }
  std::string hugeTitle;
  PutU32(hugeTitle, 1);
  PutU32(hugeTitle, 0xFFFFFFFF);
  hugeTitle += "abc";
  cases.emplace_back("title longer than the file", hugeTitle);
  std::string manyChildren;
  PutU32(manyChildren, 1);
  manyChildren += Encode({"x", 1, false, {}});
  // Skips the root count, the title length, the one-letter title and the id to reach offset 13,
  // the low byte of the child count.
  manyChildren[4 + 4 + 1 + 4] = '\xFF';  // child count 255 with no bytes for them
  cases.emplace_back("more children than bytes", manyChildren);
  for (const auto& [name, bytes] : cases) {
    SCOPED_TRACE(name);
    TMemoryStream file = StreamOf(bytes);
    NotesTree tree;
    try {
      AantekeningVersie6::Load(tree, file);
      ADD_FAILURE() << "no exception";
    } catch (const Exception& e) {
      EXPECT_EQ(e.Message, u"Fout in aantekeningenbestand");
    }
  }
}

// A chain far deeper than any real notes tree is refused, without exhausting the stack.
TEST(AantekeningVersie6Test, ChainTooDeepIsRefused) {
  for (uint32_t depth : {9'999u, 200'000u}) {
    std::string bytes;
    PutU32(bytes, 1);
    for (uint32_t k = 0; k < depth; ++k) {
      // Built in a loop, since Encode would call itself once per level. A level has an empty
      // title, its depth as id, one child except at the bottom, and the flag: 13 bytes.
      PutU32(bytes, 0);
      PutU32(bytes, k);
      PutU32(bytes, k + 1 < depth ? 1 : 0);
      bytes += '\x01';
    }
    TMemoryStream file = StreamOf(bytes);
    NotesTree tree;
    if (depth < 10'000) {
      AantekeningVersie6::Load(tree, file);
      EXPECT_EQ(tree.Roots().size(), 1u);
    } else {
      EXPECT_THROW(AantekeningVersie6::Load(tree, file), Exception);
    }
  }
}

TEST(AantekeningVersie6Test, EachEnclosingLevelReportsTheFailureOnce) {
  std::vector<UnicodeString> reports;
  Diag::SetSink([&](const UnicodeString& text) { reports.push_back(text); });
  const std::string bytes = EncodeFile({{"a", 1, false, {{"b", 2, false, {{"c", 3, false, {}}}}}}});
  TMemoryStream file = StreamOf(bytes.substr(0, bytes.size() - 1));  // ends inside "c"
  NotesTree tree;
  EXPECT_THROW(AantekeningVersie6::Load(tree, file), Exception);
  // The sink refers to the local vector, so it is taken away before that vector goes.
  Diag::SetSink(nullptr);
  const UnicodeString node = u"AantekeningFile::LoadNode: Fout in aantekeningenbestand";
  // Three nodes are open when the bytes run out; two node reports are expected, and the report of
  // the file's load comes last.
  EXPECT_EQ(reports, (std::vector<UnicodeString>{node, node, u"AantekeningFile::Load: Fout in aantekeningenbestand"}));
}

}  // namespace
