/*
 * Packs a folder of tree files into one container file and unpacks it again, checking the bytes on
 * both sides with an encoder and decoder that belong to the tests. A container is a record of 1956
 * bytes followed by its members, each a name length, a name, a content length and the content.
 * Members are stored under the neutral base name "file", which the unpacking replaces with the
 * name of the tree, so a container can be renamed freely. The later tests feed the unpacking cut,
 * malformed and misdirected input and check what is left on disk and in the log.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "platform/runtime/ProgramInfo.h"
#include "tests/core/LogCapture.h"
#include "tests/tree/ContainerDecoder.h"
#include "tests/tree/TreeFixture.h"
#include "tree/StamboomContainer.h"

namespace {

using testcontainer::Decode;
using testcontainer::Encode;
using testcontainer::Member;
using testsupport::ReadBytes;
using testsupport::WriteBytes;
using treetest::U;
using treetest::U16;

// Packs the files of folder that belong to the tree name into container. The person count has to
// be set before Run, which writes it into the record.
bool Pack(StamboomRecord& record, const std::string& folder, const std::string& name, const std::string& container,
          uint32_t persons = 0) {
  StamboomPacker packer(record, U(folder), U(name), U(container), StamboomPacker::Direction::Pack);
  packer.SetPersonCount(persons);
  return packer.Run();
}

// The same packer the other way round: the container now comes first and the target folder last.
// The slash is added here, so callers pass target without one.
bool Unpack(StamboomRecord& record, const std::string& container, const std::string& name, const std::string& target) {
  StamboomPacker packer(record, U(container), U(name), U(target + "/"), StamboomPacker::Direction::UnPack);
  return packer.Run();
}

// Looks for a part of a line, so that a test need not repeat the whole message.
bool LogHas(const LogCapture& log, const std::string& text) {
  for (const UnicodeString& line : log.Lines()) {
    if (line.ToUtf8().find(text) != std::string::npos) return true;
  }
  return false;
}

TEST(StamboomContainer, MemberNamesReplaceTheFirstBaseNameOnly) {
  struct Case {
    const char* file;
    const char* base;
    const char* member;
  };
  // Only the first occurrence is replaced: AlphaAlpha_sp.qvf with base Alpha becomes
  // fileAlpha_sp.qvf. A file that does not begin with the base name keeps its own name.
  const Case cases[] = {
      {"Alpha_sp.qvf", "Alpha", "file_sp.qvf"},  {"Alpha_sp.qvf", "alpha", "file_sp.qvf"},  // case ignored
      {"Alpha.ini", "Alpha", "file.ini"},        {"AlphaAlpha_sp.qvf", "Alpha", "fileAlpha_sp.qvf"},
      {"Other_sp.qvf", "Alpha", "Other_sp.qvf"},
  };
  for (const Case& c : cases) EXPECT_EQ(StamboomContainer::MemberName(U(c.file), U(c.base)), U(c.member)) << c.file;

  // The way back, with the same fields: member is now the input and file the expected result. In
  // filefile.ini only the first "file" gives way, which leaves Betafile.ini.
  const Case back[] = {
      {"Beta_sp.qvf", "Beta", "file_sp.qvf"},
      {"Beta_sp.qvf", "Beta", "FILE_sp.qvf"},
      {"Betafile.ini", "Beta", "filefile.ini"},
      {"notes.txt", "Beta", "notes.txt"},
  };
  for (const Case& c : back) EXPECT_EQ(StamboomContainer::FileNameOf(U(c.member), U(c.base)), U(c.file)) << c.member;
}

// The container written by the packing, read back by the test's own decoder.
TEST(StamboomContainer, PackWritesTheRecordAndOneBlockPerMemberInOrder) {
  const std::string base = testsupport::ScratchFolder("pack");
  const std::string folder = treetest::MakeTreeFolder(base + "/work", "Alpha");
  const std::string container = base + "/Alpha.orvf";
  StamboomRecord record;
  // Values that differ from the defaults or from each other, so that each can be recognised at its
  // offset in the container: the build flags at 908, the reserved bytes at 40.
  record.BuildFlags = 2;
  record.Modified = 1;
  std::memcpy(record.Reserved40, "keep", 4);
  ASSERT_TRUE(Pack(record, folder, "Alpha", container, 3));

  const testcontainer::Decoded decoded = Decode(ReadBytes(container));
  ASSERT_TRUE(decoded.Ok);
  EXPECT_EQ(decoded.Word(0), 0x7E3C1700u);
  EXPECT_EQ(decoded.Word(1180), 3u);
  EXPECT_EQ(decoded.Word(916), ProgramInfo::PackedVersionNumber());
  EXPECT_EQ(decoded.Word(908), 2u);
  EXPECT_EQ(decoded.Record.substr(40, 4), "keep");
  ASSERT_EQ(decoded.Members.size(), treetest::kMemberSuffixes.size());
  // Compared by index, so the members must also stand in the order of kMemberSuffixes, not just
  // all be there.
  for (size_t i = 0; i < decoded.Members.size(); ++i) {
    const std::string suffix = treetest::kMemberSuffixes[i];
    EXPECT_EQ(decoded.Members[i].Name, U16("file" + suffix));
    EXPECT_EQ(decoded.Members[i].Bytes, "contents of " + suffix);
  }
  EXPECT_TRUE(treetest::IsReadOnly(container));
  EXPECT_TRUE(treetest::IsReadOnly(folder + "/Alpha_sp.qvf"));
  // The container is built beside its final place under the added _tmp; nothing of that may remain
  // after a successful packing.
  EXPECT_FALSE(std::filesystem::exists(container + "_tmp"));
}

TEST(StamboomContainer, UnpackUnderAnotherNameRestoresEveryMember) {
  const std::string base = testsupport::ScratchFolder("roundtrip");
  const std::string folder = treetest::MakeTreeFolder(base + "/work", "Alpha");
  StamboomRecord record;
  ASSERT_TRUE(Pack(record, folder, "Alpha", base + "/Alpha.orvf"));
  // A plain copy under another name is enough, as the members inside carry "file" and not Alpha.
  std::filesystem::copy_file(base + "/Alpha.orvf", base + "/Beta.orvf");

  const std::string target = base + "/beta";
  std::filesystem::create_directory(target);
  StamboomRecord read;
  // Starts at 7, so that the 0 expected below has to come from the unpacking.
  read.Modified = 7;
  ASSERT_TRUE(Unpack(read, base + "/Beta.orvf", "Beta", target));
  EXPECT_EQ(read.Magic, 0x7E3C1700u);
  EXPECT_EQ(read.Modified, 0u);
  for (const char* suffix : treetest::kMemberSuffixes) {
    const std::string path = target + "/Beta" + suffix;
    EXPECT_EQ(ReadBytes(path), std::string("contents of ") + suffix);
    EXPECT_TRUE(treetest::IsReadOnly(path));
  }
  // The loop proves that every member is there, the count that nothing else is.
  EXPECT_EQ(treetest::Entries(target).size(), treetest::kMemberSuffixes.size());
}

TEST(StamboomContainer, PackOfAnIncompleteFolderKeepsTheOldContainer) {
  const std::string base = testsupport::ScratchFolder("incomplete");
  const std::string folder = treetest::MakeTreeFolder(base + "/work", "Alpha");
  const std::string container = base + "/Alpha.orvf";
  WriteBytes(container, "the old container");
  // A leftover read-only copy of an earlier failed save does not block this one.
  WriteBytes(container + "_tmp", "stale");
  ::chmod((container + "_tmp").c_str(), 0444);
  // One missing member must fail the whole packing. The container already there is then kept byte
  // for byte, and the unfinished copy is removed.
  std::filesystem::remove(folder + "/Alpha_mvi.qvf");

  treetest::ExpectBoxes(1);
  StamboomRecord record;
  EXPECT_FALSE(Pack(record, folder, "Alpha", container));
  ASSERT_EQ(treetest::ShownTexts().size(), 1u);
  EXPECT_NE(treetest::ShownTexts()[0].find("Kan bestand niet openen"), std::string::npos);
  EXPECT_EQ(ReadBytes(container), "the old container");
  EXPECT_FALSE(std::filesystem::exists(container + "_tmp"));

  // Puts the missing file back. The same folder then packs, so the failure before has left nothing
  // behind that blocks a later save.
  treetest::MakeTreeFolder(folder, "Alpha");
  EXPECT_TRUE(Pack(record, folder, "Alpha", container));
  EXPECT_TRUE(Decode(ReadBytes(container)).Ok);
}

TEST(StamboomContainer, ContainerKeptAsALinkIsSavedWhereTheLinkPoints) {
  const std::string base = testsupport::ScratchFolder("linked");
  const std::string folder = treetest::MakeTreeFolder(base + "/work", "Alpha");
  std::filesystem::create_directory(base + "/real");
  WriteBytes(base + "/real/Alpha.orvf", "old");
  std::filesystem::create_symlink(base + "/real/Alpha.orvf", base + "/Alpha.orvf");
  StamboomRecord record;
  // Putting a new file in the place of the link would leave the real container old. The packing
  // has to follow the link first, so that the link stays a link and the file it points to gets the
  // new contents.
  ASSERT_TRUE(Pack(record, folder, "Alpha", base + "/Alpha.orvf"));
  EXPECT_TRUE(std::filesystem::is_symlink(base + "/Alpha.orvf"));
  EXPECT_TRUE(Decode(ReadBytes(base + "/real/Alpha.orvf")).Ok);
}

// Bytes that differ from place to place, so that a member copied from a wrong offset shows.
std::string Patterned(size_t size, char first) {
  std::string bytes(size, '\0');
  // The step of 7 runs through all 26 letters, and i / 4096 shifts the pattern once more in each
  // block. Byte 4096 gives (28672 + 1) % 26 = 21, where the step alone would give 20.
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(first + (i * 7 + i / 4096) % 26);
  return bytes;
}

TEST(StamboomContainer, UnpackEdgeCases) {
  const std::string base = testsupport::ScratchFolder("edges");
  const std::string record = testcontainer::RecordWithMagic(0x7E3C1700);
  // Large members are copied beside the reading of the rest.
  const std::string large = Patterned(5u << 20, 'a');
  // Upper case against the lower case of the other large member, so that no byte of one can pass
  // for a byte of the other. The 3 extra bytes keep the size off a multiple of 4096.
  const std::string larger = Patterned((9u << 20) + 3, 'A');
  const std::string afterLarge = Encode(record, {{u"file_sp.qvf", large}, {u"file_sf.qvf", "abcdef"}});
  struct Case {
    const char* label;
    std::string bytes;
    bool result;
    std::vector<std::string> files;  // what the target holds afterwards, with contents
  };
  // A record without members, even a short one, unpacks to nothing and succeeds. The cut content
  // case adds up the layout: record 1956, name length 4, file.ini in UTF-16 16, content length 4,
  // content 1, then 4 + 22 + 4 for the second member and 3 of its 6 bytes. Members before a cut
  // stay on disk, while the cut one leaves no file.
  const Case cases[] = {
      {"record only", record, true, {}},
      {"short record", record.substr(0, 1000), true, {}},
      {"empty member", Encode(record, {{u"file_sp.qvf", ""}}), true, {"T_sp.qvf="}},
      {"second of two names", Encode(record, {{u"filefile.ini", "x"}}), true, {"Tfile.ini=x"}},
      {"no file word", Encode(record, {{u"notes.txt", "n"}}), true, {"notes.txt=n"}},
      {"8-bit names",
       Encode(testcontainer::RecordWithMagic(0x7E3C1600), {{u"file_sp.qvf", "old"}}, false),
       true,
       {"T_sp.qvf=old"}},
      {"cut content",
       Encode(record, {{u"file.ini", "a"}, {u"file_sp.qvf", "abcdef"}})
           .substr(0, 1956 + 4 + 16 + 4 + 1 + 4 + 22 + 4 + 3),
       false,
       {"T.ini=a"}},
      {"large members between small ones",
       Encode(record, {{u"file.ini", "a"}, {u"file_sp.qvf", large}, {u"file_sf.qvf", "s"}, {u"file_kp.qvf", larger}}),
       true,
       {"T.ini=a", "T_kp.qvf=" + larger, "T_sf.qvf=s", "T_sp.qvf=" + large}},
      {"cut content after a large member", afterLarge.substr(0, afterLarge.size() - 2), false, {"T_sp.qvf=" + large}},
  };
  // Each case gets a target folder of its own, so files of an earlier case cannot count. The
  // expected files are listed by name and not in container order: T_kp.qvf is packed last but
  // stands second.
  for (const Case& c : cases) {
    const std::string target = testsupport::ScratchFolder("target");
    WriteBytes(base + "/T.orvf", c.bytes);
    StamboomRecord read;
    EXPECT_EQ(Unpack(read, base + "/T.orvf", "T", target), c.result) << c.label;
    std::vector<std::string> found;
    for (const std::string& name : treetest::Entries(target))
      found.push_back(name + "=" + ReadBytes(target + "/" + name));
    EXPECT_EQ(found, c.files) << c.label;
  }
}

// Crafted containers: every one is refused, and nothing is written outside the target folder.
TEST(StamboomContainer, CraftedContainersAreRefusedAndStayInsideTheTarget) {
  const std::string record = testcontainer::RecordWithMagic(0x7E3C1700);
  auto withLength = [&](uint32_t n, const std::string& tail) {
    std::string bytes = record;
    // Writes the length as four bytes, lowest first: 260 becomes 04 01 00 00.
    for (int i = 0; i < 4; ++i) bytes += char((n >> (8 * i)) & 0xFF);
    return bytes + tail;
  };
  struct Case {
    const char* label;
    std::string bytes;
    const char* logged;
  };
  // The message tells where the unpacking stopped. A bad or cut name, or a cut content length,
  // fails before the file is made (niet aanmaken); a content length beyond the bytes left fails at
  // the writing (niet wegschrijven).
  const Case cases[] = {
      {"slash", Encode(record, {{u"../escaped", "x"}}), "niet aanmaken"},
      {"backslash", Encode(record, {{u"..\\escaped", "x"}}), "niet aanmaken"},
      {"colon", Encode(record, {{u"c:escaped", "x"}}), "niet aanmaken"},
      {"dot dot", Encode(record, {{u"..", "x"}}), "niet aanmaken"},
      {"dot", Encode(record, {{u".", "x"}}), "niet aanmaken"},
      {"nul", Encode(record, {{std::u16string(u"a\0b", 3), "x"}}), "niet aanmaken"},
      {"control", Encode(record, {{u"a\nb", "x"}}), "niet aanmaken"},
      {"absolute", Encode(record, {{u"/tmp/escaped", "x"}}), "niet aanmaken"},
      {"name length 0", withLength(0, std::string(12, 'x')), "niet aanmaken"},
      {"name length 260", withLength(260, std::string(600, 'x')), "niet aanmaken"},
      {"huge name length", withLength(0xFFFFFFFFu, "xx"), "niet aanmaken"},
      {"cut name length", record + "\x05\x00", "niet aanmaken"},
      {"cut name", withLength(5, "a\0b"), "niet aanmaken"},
      {"cut content length", withLength(1, std::string("a\0\x01\x00", 4)), "niet aanmaken"},
      {"content past the end", Encode(record, {{u"file.ini", std::string(10, 'x')}}).substr(0, 1956 + 4 + 16 + 4 + 3),
       "niet wegschrijven"},
      {"huge content length", withLength(1, std::string("a\0\xFF\xFF\xFF\xFF", 6) + "abc"), "niet wegschrijven"},
  };
  for (const Case& c : cases) {
    const std::string base = testsupport::ScratchFolder("crafted");
    const std::string target = base + "/inside";
    std::filesystem::create_directory(target);
    WriteBytes(base + "/T.orvf", c.bytes);
    LogCapture log;
    StamboomRecord read;
    EXPECT_FALSE(Unpack(read, base + "/T.orvf", "T", target)) << c.label;
    EXPECT_TRUE(LogHas(log, c.logged)) << c.label;
    // Looks at the folder around the target, where ../escaped would have landed. The absolute name
    // would end up outside it altogether and is checked on its own below.
    EXPECT_EQ(treetest::Entries(base), (std::vector<std::string>{"T.orvf", "inside"})) << c.label;
    EXPECT_TRUE(treetest::Entries(target).empty()) << c.label;
    EXPECT_FALSE(std::filesystem::exists("/tmp/escaped")) << c.label;
  }
}

TEST(StamboomContainer, UnpackNeverWritesThroughALinkInTheTarget) {
  const std::string base = testsupport::ScratchFolder("planted");
  const std::string target = base + "/inside";
  std::filesystem::create_directory(target);
  WriteBytes(base + "/victim", "keep me");
  std::filesystem::create_symlink(base + "/victim", target + "/T_sp.qvf");
  // file_sp.qvf unpacks as T_sp.qvf, the very name the link already has in the target. The
  // unpacking must fail rather than open the link and write over victim.
  WriteBytes(base + "/T.orvf", Encode(testcontainer::RecordWithMagic(0x7E3C1700), {{u"file_sp.qvf", "evil"}}));
  StamboomRecord read;
  EXPECT_FALSE(Unpack(read, base + "/T.orvf", "T", target));
  EXPECT_EQ(ReadBytes(base + "/victim"), "keep me");

  // A target folder that is itself a link is not entered at all.
  std::filesystem::create_directory(base + "/elsewhere");
  std::filesystem::create_symlink(base + "/elsewhere", base + "/linked");
  EXPECT_FALSE(Unpack(read, base + "/T.orvf", "T", base + "/linked"));
  EXPECT_TRUE(std::filesystem::is_empty(base + "/elsewhere"));
  // A missing target folder fails at the first member.
  LogCapture log;
  EXPECT_FALSE(Unpack(read, base + "/T.orvf", "T", base + "/missing"));
  // The message gives the name the member would get on disk, not the file_sp.qvf stored in the
  // container.
  EXPECT_TRUE(LogHas(log, "Kan bestand [T_sp.qvf] niet aanmaken"));
}

TEST(StamboomContainer, HoldsFolderComparesEveryMemberByItsBytes) {
  const std::string base = testsupport::ScratchFolder("holds");
  const std::string folder = treetest::MakeTreeFolder(base + "/work", "Alpha");
  StamboomRecord record;
  ASSERT_TRUE(Pack(record, folder, "Alpha", base + "/Alpha.orvf"));
  const UnicodeString container = U(base + "/Alpha.orvf");
  EXPECT_TRUE(StamboomContainer::HoldsFolder(container, U(folder), u"Alpha"));
  // Files beside the members (the lock file) do not count.
  WriteBytes(folder + "/HK", "");
  EXPECT_TRUE(StamboomContainer::HoldsFolder(container, U(folder), u"Alpha"));

  ::chmod((folder + "/Alpha_sp.qvf").c_str(), 0644);
  // The file was read-only after the packing, hence the change of mode above. The new contents are
  // as long as the old and differ in the last byte only, so comparing sizes would not notice.
  WriteBytes(folder + "/Alpha_sp.qvf", "contents of _sp.qvX");
  EXPECT_FALSE(StamboomContainer::HoldsFolder(container, U(folder), u"Alpha"));
  // The old bytes are back in a file written anew, and the folder counts as the same again: the
  // contents decide, not the time of writing.
  WriteBytes(folder + "/Alpha_sp.qvf", "contents of _sp.qvf");
  EXPECT_TRUE(StamboomContainer::HoldsFolder(container, U(folder), u"Alpha"));
  std::filesystem::remove(folder + "/Alpha_kp.qvf");
  EXPECT_FALSE(StamboomContainer::HoldsFolder(container, U(folder), u"Alpha"));
  EXPECT_FALSE(StamboomContainer::HoldsFolder(U(base + "/missing.orvf"), U(folder), u"Alpha"));
}

TEST(StamboomContainer, ReadRecordTellsShortAndMissingFilesApart) {
  const std::string base = testsupport::ScratchFolder("record");
  WriteBytes(base + "/short.orvf", std::string(1000, '\x01'));
  WriteBytes(base + "/whole.orvf", testcontainer::RecordWithMagic(0x7E3C1700) + "more");
  StamboomRecord record;
  EXPECT_EQ(StamboomContainer::ReadRecord(U(base + "/missing.orvf"), record), -1);
  EXPECT_EQ(StamboomContainer::ReadRecord(U(base + "/short.orvf"), record), 1000);
  // The result is the number of bytes read, at most one record: the "more" behind it is not
  // counted. A short file gives its own length and a missing one -1, so callers have to compare
  // with 1956.
  EXPECT_EQ(StamboomContainer::ReadRecord(U(base + "/whole.orvf"), record), 1956);
  EXPECT_EQ(record.Magic, 0x7E3C1700u);
}

}  // namespace
