#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "reports/engine/ExtendedFile.h"
#include "tests/support/TestSupport.h"

namespace {

void WriteReport(const std::string& path, FileMode mode, const char16_t* text) {
  UnicodeString name = UnicodeString::FromUtf8(path);
  extendedFile out(&name, mode);
  out.Open("w");
  out.Write(text);
  out.Close();
}

TEST(ExtendedFile, FileModesWriteAtTheEnd) {
  const std::string folder = testsupport::ScratchFolder("modes");
  const std::string path = folder + "/r.html";
  WriteReport(path, FileMode::Append, u"a\u00E9");  // a missing file is created
  EXPECT_EQ(testsupport::ReadBytes(path), "a\xC3\xA9");  // UTF-8 without a byte-order mark
  WriteReport(path, FileMode::Append, u"b");
  EXPECT_EQ(testsupport::ReadBytes(path), "a\xC3\xA9" "b");
  WriteReport(path, FileMode::IfNotExist, u"weg");
  EXPECT_EQ(testsupport::ReadBytes(path), "a\xC3\xA9" "b");
  WriteReport(path, FileMode::Overwrite, u"0123456789");

  struct stat before {};
  ASSERT_EQ(stat(path.c_str(), &before), 0);
  struct timespec old[2] = {{1000, 0}, {1000, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), old, 0), 0);
  WriteReport(path, FileMode::IfNewer, u"0123456789");  // equal: untouched
  struct stat after {};
  ASSERT_EQ(stat(path.c_str(), &after), 0);
  EXPECT_EQ(after.st_mtim.tv_sec, 1000);
  WriteReport(path, FileMode::IfNewer, u"01234");  // shorter: the old tail goes too
  EXPECT_EQ(testsupport::ReadBytes(path), "01234");
  WriteReport(folder + "/nieuw.txt", FileMode::IfNewer, u"x");
  EXPECT_EQ(testsupport::ReadBytes(folder + "/nieuw.txt"), "x");
}

// Output far larger than one passed-on piece, with pairs of UTF-16 units on every boundary, goes to a
// copy beside the file: the file keeps its old text until Close, and a discarded output never
// reaches it.
TEST(ExtendedFile, LargeOutputGoesThroughACopyPutInPlaceAtClose) {
  const std::string folder = testsupport::ScratchFolder("streamed");
  const std::string path = folder + "/r.txt";
  WriteReport(path, FileMode::Overwrite, u"oud");
  const std::u16string piece = u"ab\U0001F600";  // 4 units, the emoji a surrogate pair
  const std::u16string turned = piece.substr(3) + piece.substr(0, 3);  // low unit first, high last
  UnicodeString name = UnicodeString::FromUtf8(path);
  std::string expected;
  {
    extendedFile out(&name, FileMode::Overwrite);
    out.Open("w");
    // Every write but the last ends between the pair's units.
    out.Write(piece.data(), 3);
    for (int i = 1; i < 100000; ++i) out.Write(turned.data(), 4);
    out.Write(turned.data(), 1);
    for (int i = 0; i < 100000; ++i) expected += "ab\xF0\x9F\x98\x80";
    EXPECT_EQ(testsupport::ReadBytes(path), "oud");
    out.Close();
  }
  const std::string written = testsupport::ReadBytes(path);
  EXPECT_TRUE(written == expected) << written.size();
  {
    extendedFile out(&name, FileMode::Overwrite);
    out.Open("w");
    out.Write(u"nieuw");
    out.Discard();
  }
  EXPECT_EQ(testsupport::ReadBytes(path), written);
  size_t files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) files += entry.is_regular_file();
  EXPECT_EQ(files, 1u);  // no copy left beside it
}

TEST(ExtendedFile, InMemoryAndMessageOutputs) {
  UnicodeString target;
  extendedFile memory(&target, FileMode::InMemory);
  memory.Open("wb");
  memory.Write(u"ab");
  memory.Write(u"c");
  EXPECT_EQ(target, u"abc");

  std::vector<UnicodeString> sent;
  extendedFile messages([&](const UnicodeString& line) { sent.push_back(line); });
  messages.Open("w");
  messages.Write(u"a\r\nb");
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_EQ(sent[0], u"a");
  EXPECT_EQ(sent[1], u"\n");
  EXPECT_EQ(sent[2], u"b");
}

TEST(ExtendedFile, JoinedLibrariesKeepTheirOwnLines) {
  const std::string folder = testsupport::ScratchFolder("join");
  testsupport::WriteBytes(folder + "/t.qsj", "een\ntwee");
  testsupport::WriteBytes(folder + "/l.qsjl", "lib1\nlib2\n");
  UnicodeString name = UnicodeString::FromUtf8(folder + "/t.qsj");
  extendedFile in(&name, FileMode::Overwrite);
  ASSERT_TRUE(in.Open("rb"));
  ASSERT_TRUE(in.Join(UnicodeString::FromUtf8(folder + "/l.qsjl")));
  EXPECT_FALSE(in.Join(UnicodeString::FromUtf8(folder + "/ontbreekt.qsjl")));
  std::vector<std::pair<int, std::string>> lines;
  for (char16_t c = in.GetChar(); c != 0; c = in.GetChar()) {
    if (c == u'\n') continue;
    lines.emplace_back(in.LineInFile(), in.FileOfLine().ToUtf8());
  }
  // "twee" is line 2 of the template; the library starts at its own line 1.
  EXPECT_EQ(lines[4], (std::pair<int, std::string>{2, ""}));
  EXPECT_EQ(lines[8].first, 1);
  EXPECT_NE(lines[8].second.find("l.qsjl"), std::string::npos);
  EXPECT_EQ(lines.back().first, 2);
  EXPECT_EQ(in.GetChar(), 0);
  EXPECT_EQ(in.GetChar(), 0);
}

TEST(ExtendedFile, WhiteSpaceRulesOfTheReadSide) {
  UnicodeString text(u"  \n    x\n   \n  y");
  UnicodeString copied;
  extendedFile in(&text, FileMode::InMemory);
  extendedFile out(&copied, FileMode::InMemory);
  in.Open("rb");
  out.Open("wb");
  EXPECT_EQ(in.CopySpaces(out), u'x');
  EXPECT_EQ(copied, u"  \n");
  EXPECT_EQ(in.CopySpaces(out), u'y');
  EXPECT_EQ(copied, u"  \n\n");  // the indented empty line leaves no second line end

  UnicodeString tail(u"  \t \r\n   next");
  extendedFile in2(&tail, FileMode::InMemory);
  in2.Open("rb");
  in2.SkipLineEnd();
  EXPECT_EQ(in2.GetChar(), u'n');
  UnicodeString more(u"  x");
  extendedFile in3(&more, FileMode::InMemory);
  in3.Open("rb");
  in3.SkipLineEnd();
  EXPECT_EQ(in3.GetChar(), u' ');
  in3.UngetChar(0);
  EXPECT_EQ(in3.GetChar(), u' ');
}

// Where the skip of a line end leaves the read position and the line count.
TEST(ExtendedFile, SkipLineEndStopsAtTheNextLinesText) {
  struct Case {
    std::u16string text;
    uint32_t position;
    uint32_t line;
  };
  const Case cases[] = {
      {u"x", 0, 1},
      {u"", 0, 1},
      {u"  ", 0, 1},             // blanks up to the end: no line end, nothing skipped
      {u" \t\r", 0, 1},
      {u"\n", 1, 2},
      {u" \r\n  \t", 6, 2},      // the indentation up to the end goes too
      {u"\n\n y", 1, 2},         // an empty next line is kept
      {u"\r\n  \nz", 4, 2},
      {std::u16string(u"\n  \0x", 5), 4, 2},  // a zero unit after the indentation is read over
      {std::u16string(u" \0\n", 3), 0, 1},
  };
  for (const Case& c : cases) {
    UnicodeString text(c.text);
    extendedFile in(&text, FileMode::InMemory);
    in.Open("rb");
    in.SkipLineEnd();
    EXPECT_EQ(in.GetMark().position, c.position) << UnicodeString(c.text);
    EXPECT_EQ(in.GetMark().line, c.line) << UnicodeString(c.text);
  }
}

}  // namespace
