/*
 * Puts memory and file streams through the same position, count and size checks, then tests what
 * only files add: open modes, share modes, refusal of links, and saving and loading. Tests that
 * touch the disk work in a scratch folder of their own name and mostly set up or inspect files
 * with the plain byte helpers, so a stream is not judged by its own reading alone. A file counts
 * as in use for as long as a stream object on it lives, so block scopes and declaration order
 * matter here.
 */
#include "platform/runtime/Streams.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/runtime/Exception.h"
#include "platform/runtime/FileLock.h"
#include "platform/runtime/FileSystem.h"
#include "tests/support/TestSupport.h"

namespace fs = std::filesystem;

namespace {

UnicodeString U(const std::string& path) { return UnicodeString::FromUtf8(path); }

// Rewinds first and leaves the position after the last byte read, which later checks rely on. The
// result is cut to the count that Read returns, so a short read gives a shorter string and not one
// padded with zeros.
std::string ReadAll(TStream& s) {
  std::string out(static_cast<size_t>(s.Size()), '\0');
  s.SetPosition(0);
  out.resize(static_cast<size_t>(s.Read(out.data(), static_cast<int64_t>(out.size()))));
  return out;
}

std::string Message(const Exception& e) { return e.Message.ToUtf8(); }

// The semantics both kinds of stream share.
void CheckPositionsAndCounts(TStream& s) {
  // Expects an empty stream at position 0. Each step below builds on the position and size left by
  // the one before it.
  EXPECT_EQ(s.Write("abc", 3), 3);
  EXPECT_EQ(s.Position(), 3);
  EXPECT_EQ(s.Size(), 3);
  // Seeking past the end does not change the size. The write at 5 does: bytes 3 and 4 become zero
  // and the size goes from 3 to 6.
  EXPECT_EQ(s.Seek(5, soBeginning), 5);  // past the end
  EXPECT_EQ(s.Write("x", 1), 1);
  EXPECT_EQ(ReadAll(s), std::string("abc\0\0x", 6));
  EXPECT_EQ(s.Seek(-2, soEnd), 4);
  char buffer[10] = {};
  // Two bytes are left from position 4 of 6, so a request for 10 returns 2, and the next one
  // returns 0 without an error.
  EXPECT_EQ(s.Read(buffer, 10), 2);
  EXPECT_EQ(std::string(buffer, 2), std::string("\0x", 2));
  EXPECT_EQ(s.Read(buffer, 10), 0);
  EXPECT_EQ(s.Seek(-1, soCurrent), 5);
  // The target would be 5 - 6 = -1, so the seek reports -1 and the position stays at 5.
  EXPECT_EQ(s.Seek(-6, soCurrent), -1);
  EXPECT_EQ(s.Position(), 5);
  EXPECT_EQ(s.Seek(0, soBeginning), 0);
  EXPECT_EQ(s.Write("AB", 2), 2);
  EXPECT_EQ(s.Size(), 6);
  // Growing from 6 to 8 adds zero bytes at 6 and 7, and ReadAll then leaves the position at 8,
  // past the size set next.
  s.SetSize(8);
  EXPECT_EQ(ReadAll(s), std::string("ABc\0\0x\0\0", 8));
  s.SetSize(1);
  EXPECT_EQ(s.Size(), 1);
  EXPECT_EQ(s.Position(), 1);  // moved back from past the new end
  // With position and size both 1 there is nothing left. ReadBuffer throws where Read would return
  // 0.
  EXPECT_THROW(s.ReadBuffer(buffer, 1), EReadError);
}

}  // namespace

TEST(Streams, PositionsAndCountsOfBothStreams) {
  TMemoryStream memory;
  CheckPositionsAndCounts(memory);
  const std::string dir = testsupport::ScratchFolder("streams");
  TFileStream file(U(dir + "/f"), fmCreate);
  CheckPositionsAndCounts(file);
  // The stream is still open here, so its writes and the final cut to one byte must already be
  // visible to another reader of the file.
  EXPECT_EQ(testsupport::ReadBytes(dir + "/f"), "A");
}

TEST(Streams, MemoryStreamClearAndMemory) {
  TMemoryStream s;
  s.WriteBuffer("hello", 5);
  EXPECT_EQ(std::string(s.Memory(), 5), "hello");
  // Memory gives access to the stream's own bytes, so a change made through it shows up in the
  // next read.
  s.Memory()[0] = 'j';
  s.SetPosition(0);
  char buffer[5];
  s.ReadBuffer(buffer, 5);
  EXPECT_EQ(std::string(buffer, 5), "jello");
  s.Clear();
  EXPECT_EQ(s.Size(), 0);
  EXPECT_EQ(s.Position(), 0);
}

TEST(Streams, AMemoryStreamThatGrowsPastLargeBlocksKeepsEveryByte) {
  // Large enough that its blocks get the kernel advice for big blocks on the way.
  constexpr int kPieces = 5000;
  // 5000 pieces of 4096 bytes make 20,480,000 bytes, so the buffer has to grow many times over.
  std::string piece(4096, '\0');
  TMemoryStream s;
  std::string expected;
  for (int i = 0; i < kPieces; ++i) {
    // Neighbouring pieces get different fill values, so a piece lost or shifted while the buffer
    // grows changes the comparison.
    std::fill(piece.begin(), piece.end(), static_cast<char>(i % 251));
    s.WriteBuffer(piece.data(), static_cast<int64_t>(piece.size()));
    expected += piece;
  }
  // Writing in the middle replaces bytes 10 to 15 and must not cut off what follows.
  s.SetPosition(10);
  s.WriteBuffer("middle", 6);
  expected.replace(10, 6, "middle");
  s.SetSize(s.Size() + 3);
  expected.append(3, '\0');
  ASSERT_EQ(s.Size(), static_cast<int64_t>(expected.size()));
  // Compared inside EXPECT_TRUE so that a failure does not print both 20 MB strings.
  EXPECT_TRUE(std::string(s.Memory(), expected.size()) == expected);
}

// A file is loaded whole, whatever its size: empty, small, and one of several megabytes.
TEST(Streams, LoadFromFileReadsTheWholeFile) {
  const std::string dir = testsupport::ScratchFolder("load");
  std::string big(size_t{5} << 20, '\0');
  // The pattern repeats every 253 bytes, which does not line up with blocks of a power of two, so
  // a block read twice or skipped would show.
  for (size_t k = 0; k < big.size(); ++k) big[k] = static_cast<char>(k * 7 % 253);
  for (const std::string& bytes : {std::string(), std::string("tiny"), big}) {
    testsupport::WriteBytes(dir + "/file", bytes);
    TMemoryStream s;
    s.LoadFromFile(U(dir + "/file"), fmNoFollow);
    ASSERT_EQ(s.Size(), static_cast<int64_t>(bytes.size()));
    EXPECT_TRUE(std::string(s.Memory(), bytes.size()) == bytes);
  }
}

TEST(Streams, CopyFromWholeOrPart) {
  std::string big(200000, '\0');
  for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i % 251);
  TMemoryStream source;
  source.WriteBuffer(big.data(), static_cast<int64_t>(big.size()));

  const std::string dir = testsupport::ScratchFolder("copyfrom");
  TFileStream whole(U(dir + "/whole"), fmCreate);
  // A count of 0 means the whole source. The source stands at 200000 after its write, so CopyFrom
  // has to go back to the start itself.
  EXPECT_EQ(whole.CopyFrom(source, 0), 200000);  // from the start, whatever the position
  EXPECT_EQ(ReadAll(whole), big);

  source.SetPosition(1000);
  TMemoryStream part;
  // A positive count copies from the current position: 1000 + 70000 leaves the source at 71000.
  EXPECT_EQ(part.CopyFrom(source, 70000), 70000);
  EXPECT_EQ(std::string(part.Memory(), 70000), big.substr(1000, 70000));
  EXPECT_EQ(source.Position(), 71000);

  // Only 10 bytes are left from 199990, so asking for 11 must throw and not return a short count.
  source.SetPosition(199990);
  EXPECT_THROW(part.CopyFrom(source, 11), EReadError);
  // The same shortage with a file as the source: its error must also name the path.
  whole.SetPosition(199990);
  try {
    part.CopyFrom(whole, 11);
    ADD_FAILURE() << "copied past the end";
  } catch (const EReadError& e) {
    EXPECT_NE(Message(e).find(dir + "/whole"), std::string::npos) << Message(e);
  }
}

TEST(Streams, OpenErrorsNameTheFileAndTheReason) {
  const std::string dir = testsupport::ScratchFolder("open-errors");
  fs::create_directory(dir + "/folder");
  struct Case {
    std::string path;
    uint16_t mode;
    bool create;
    const char* reason;
  };
  // fmCreate makes a file but not its parent folders, so a path in a missing folder fails for the
  // same reason as a missing file.
  const Case cases[] = {
      {dir + "/missing", fmOpenRead | fmShareDenyWrite, false, "No such file or directory"},
      {dir + "/missing", fmOpenReadWrite, false, "No such file or directory"},
      {dir + "/no/such/folder/f", fmCreate, true, "No such file or directory"},
      {dir + "/folder", fmOpenRead, false, "Is a directory"},
      {dir + "/folder", fmCreate, true, "Is a directory"},
  };
  for (const Case& c : cases) {
    // The type caught is checked against create too, so the wrong exception type fails even if its
    // text fits.
    try {
      TFileStream s(U(c.path), c.mode);
      ADD_FAILURE() << c.path << " opened";
    } catch (const EFCreateError& e) {
      EXPECT_TRUE(c.create) << Message(e);
      EXPECT_EQ(Message(e), "Cannot create file \"" + c.path + "\". " + c.reason);
    } catch (const EFOpenError& e) {
      EXPECT_FALSE(c.create) << Message(e);
      EXPECT_EQ(Message(e), "Cannot open file \"" + c.path + "\". " + c.reason);
    }
  }
}

// With fmNoFollow only the regular file itself is opened: a link or a FIFO in its place is refused
// (the FIFO without hanging the opener), and nothing is made or emptied where a link points.
TEST(Streams, NoFollowOpensOnlyARegularFileItself) {
  const std::string dir = testsupport::ScratchFolder("nofollow");
  const std::string outside = dir + "/outside";
  testsupport::WriteBytes(outside, "keep");
  fs::create_symlink(outside, dir + "/link");
  // An fmCreate that followed this link would make the file "nowhere", which is checked for after
  // the loop.
  fs::create_symlink(dir + "/nowhere", dir + "/dangling");
  ASSERT_EQ(::mkfifo((dir + "/fifo").c_str(), 0644), 0);
  for (const char* name : {"link", "dangling", "fifo"}) {
    const UnicodeString path = U(dir + "/" + name);
    for (const uint16_t mode : {uint16_t(fmOpenRead | fmShareDenyWrite), uint16_t(fmOpenWrite), uint16_t(fmCreate)}) {
      // Opening and creating throw different types, so the check takes their common base.
      EXPECT_THROW(TFileStream(path, mode | fmNoFollow), Exception) << name << " " << mode;
    }
    TMemoryStream memory;
    EXPECT_THROW(memory.LoadFromFile(path, fmNoFollow), EFOpenError) << name;
    EXPECT_THROW(FileSystem::ReadFileBytes(path, false), EFOpenError) << name;
  }
  EXPECT_EQ(testsupport::ReadBytes(outside), "keep");
  EXPECT_FALSE(fs::exists(dir + "/nowhere"));
  // The flag must not get in the way of a regular file that is named directly.
  TFileStream plain(U(outside), fmOpenRead | fmNoFollow);
  EXPECT_EQ(ReadAll(plain), "keep");
}

TEST(Streams, CreateEmptiesOpenKeeps) {
  const std::string dir = testsupport::ScratchFolder("create");
  const std::string path = dir + "/f";
  testsupport::WriteBytes(path, "0123456789");
  {
    // Opening for writing keeps the old bytes and starts at position 0, so "ab" replaces only
    // "01". The block closes the stream before the file is read back.
    TFileStream s(U(path), fmOpenWrite | fmShareDenyWrite);
    s.WriteBuffer("ab", 2);
  }
  EXPECT_EQ(testsupport::ReadBytes(path), "ab23456789");
  {
    TFileStream s(U(path), fmCreate);
    EXPECT_EQ(s.Size(), 0);
  }
  EXPECT_EQ(fs::file_size(path), 0u);
}

// Which second open the first one lets through, as the share modes decide on the original platform.
TEST(Streams, ShareModesRefuseASecondOpener) {
  const std::string dir = testsupport::ScratchFolder("share");
  const std::string path = dir + "/f";
  struct Case {
    uint16_t first, second;
    bool opens;
  };
  const uint16_t readDW = fmOpenRead | fmShareDenyWrite;
  const uint16_t writeDW = fmOpenWrite | fmShareDenyWrite;
  // Two readers that deny writing can share the file, but a writer on either side is refused. A
  // second opener that asks for exclusive use is refused even when the first denies nothing, and
  // fmCreate shares with neither readDW order.
  const Case cases[] = {
      {readDW, readDW, true},
      {readDW, writeDW, false},
      {writeDW, readDW, false},
      {writeDW, writeDW, false},
      {fmOpenReadWrite | fmShareExclusive, fmOpenRead | fmShareDenyNone, true},  // deny-none never refused
      {fmOpenRead | fmShareDenyNone, readDW, true},
      {fmOpenRead | fmShareDenyNone, fmOpenRead | fmShareExclusive, false},
      {readDW, fmOpenRead | fmShareExclusive, false},
      {fmCreate, readDW, false},
      {readDW, fmCreate, false},
  };
  int n = 0;
  for (const Case& c : cases) {
    ++n;
    testsupport::WriteBytes(path, "contents");
    TFileStream first(U(path), c.first);
    // Both streams end with each round, so the next case rewrites and opens a file that nobody
    // holds.
    std::unique_ptr<TFileStream> second;
    try {
      second = std::make_unique<TFileStream>(U(path), c.second);
    } catch (const Exception& e) {
      EXPECT_NE(Message(e).find("\". The file is in use."), std::string::npos) << Message(e);
    }
    EXPECT_EQ(second != nullptr, c.opens) << "case " << n;
    // A refused fmCreate must leave the contents alone, so the file may be emptied only after the
    // share check has passed. When the first open is itself fmCreate, the file is rightly empty.
    if (c.first != fmCreate) {
      EXPECT_EQ(testsupport::ReadBytes(path), "contents") << "case " << n;
    }
  }
}

TEST(Streams, AnOpenStreamCountsAsInUse) {
  const std::string dir = testsupport::ScratchFolder("in-use");
  const UnicodeString path = U(dir + "/f");
  testsupport::WriteBytes(dir + "/f", "x");
  for (const uint16_t mode : {uint16_t(fmOpenRead | fmShareDenyWrite), uint16_t(fmOpenWrite | fmShareDenyWrite),
                              uint16_t(fmOpenRead | fmShareDenyNone), uint16_t(fmOpenWrite | fmShareDenyNone),
                              fmCreate}) {
    {
      TFileStream s(path, mode);
      // Even a stream that denies nothing to others must be seen as holding the file.
      EXPECT_TRUE(FileLock::IsLocked(path)) << mode;
    }
    EXPECT_FALSE(FileLock::IsLocked(path)) << mode;
  }
}

TEST(Streams, MemoryStreamFilesRoundTrip) {
  const std::string dir = testsupport::ScratchFolder("memory-files");
  // The length is given because the first byte is zero: 5 control bytes + 4 letters = 9. The
  // literal is split because "da" would otherwise be read as more hex digits of the escape.
  const std::string bytes("\x00\xFF\r\n\x1A" "data", 9);
  TMemoryStream out;
  out.WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
  // The position is 9 after the write, so saving must take the whole buffer and not start at the
  // position.
  out.SaveToFile(U(dir + "/image"));
  EXPECT_EQ(testsupport::ReadBytes(dir + "/image"), bytes);

  TMemoryStream in;
  // Loading must replace these bytes and go back to position 0, not append.
  in.WriteBuffer("stale", 5);
  in.LoadFromFile(U(dir + "/image"));
  EXPECT_EQ(in.Position(), 0);
  EXPECT_EQ(ReadAll(in), bytes);
  EXPECT_THROW(in.LoadFromFile(U(dir + "/missing")), EFOpenError);
}

// A rewrite that fails half-way, here because the process may not write more than 64 KiB to a
// file, leaves the old file as it was and no new copy beside it.
TEST(Streams, FailedRewriteKeepsTheOldFile) {
  const std::string dir = testsupport::ScratchFolder("rewrite");
  const std::string path = dir + "/_sp.qvf";
  testsupport::WriteBytes(path, "the old records");
  const std::string big(1 << 20, 'n');
  testsupport::WriteBytes(dir + "/source", big);
  // The limit holds for the whole process, so it is set in a child to spare the other tests.
  // Ignoring SIGXFSZ turns an oversized write into an error instead of ending the child. Each
  // nonzero result marks the step that went wrong.
  const int result = testsupport::RunInChildProcess([&] {
    ::signal(SIGXFSZ, SIG_IGN);
    const struct rlimit limit = {64 * 1024, 64 * 1024};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 90;
    TMemoryStream image;
    image.WriteBuffer(big.data(), static_cast<int64_t>(big.size()));
    try {
      image.SaveToFile(U(path));
      return 1;
    } catch (const EWriteError&) {
    }
    // A file stream says how far it got, and a copy takes back its half-written target.
    TFileStream direct(U(dir + "/direct"), fmCreate);
    // The direct write stops at 65536 of 1048576 bytes and returns that count instead of throwing.
    if (direct.Write(big.data(), static_cast<int64_t>(big.size())) != static_cast<int64_t>(limit.rlim_cur)) return 2;
    if (FileSystem::CopyFile(U(dir + "/source"), U(dir + "/copy"), true)) return 3;
    return 0;
  });
  EXPECT_EQ(result, 0);
  EXPECT_TRUE(testsupport::ReadBytes(path) == "the old records");  // a mix would print 64 KiB
  std::vector<FileSystem::FolderEntry> entries;
  ASSERT_TRUE(FileSystem::ListFolder(U(dir), entries));
  std::vector<std::string> names;
  for (const auto& e : entries) names.push_back(e.Name.ToUtf8());
  // Sorted so that the check does not depend on the order in which the folder is listed.
  std::sort(names.begin(), names.end());
  // "direct" stays because it was written in place. A name such as "copy", or a temporary file
  // from the failed save, would make the list differ.
  EXPECT_EQ(names, (std::vector<std::string>{"_sp.qvf", "direct", "source"}));
}
