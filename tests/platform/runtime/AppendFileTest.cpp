/*
 * Checks on real files that AppendFile creates private files, appends at the end and refuses other
 * writers while it is open. Failures come back as false, not as exceptions. Each test works in a
 * scratch folder through Path, and the contents are read back to see what reached the disk.
 */
#include "platform/runtime/AppendFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/runtime/Exception.h"
#include "platform/runtime/Streams.h"
#include "tests/support/TestSupport.h"

namespace {

using testsupport::ReadBytes;
using testsupport::WriteBytes;

class AppendFileTest : public ::testing::Test {
 protected:
  UnicodeString Path(const char* name) const { return UnicodeString::FromUtf8(folder_ + "/" + name); }
  std::string folder_ = testsupport::ScratchFolder("append");
};

TEST_F(AppendFileTest, CreatePrivateMakesAnOwnerOnlyFileAndNeverReplaces) {
  const UnicodeString path = Path("new.log");
  ASSERT_TRUE(AppendFile::CreatePrivate(path, "ab"));
  struct stat st {};
  ASSERT_EQ(::stat(path.ToUtf8().c_str(), &st), 0);
  // The mask removes the file type bits, leaving read and write for the owner only.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(ReadBytes(path.ToUtf8()), "ab");

  EXPECT_FALSE(AppendFile::CreatePrivate(path, "cd"));
  EXPECT_EQ(ReadBytes(path.ToUtf8()), "ab");

  // A link under the name is not followed: its target stays as it was.
  const std::string target = folder_ + "/target";
  WriteBytes(target, "doel");
  ASSERT_EQ(::symlink(target.c_str(), Path("link.log").ToUtf8().c_str()), 0);
  EXPECT_FALSE(AppendFile::CreatePrivate(Path("link.log"), "x"));
  EXPECT_EQ(ReadBytes(target), "doel");
}

TEST_F(AppendFileTest, AppendsAtTheEndWhileKeepingOtherWritersOut) {
  const UnicodeString path = Path("log");
  WriteBytes(path.ToUtf8(), "12");
  AppendFile file;
  ASSERT_TRUE(file.Open(path));
  EXPECT_TRUE(file.Append("34"));
  EXPECT_TRUE(file.Append("5"));

  AppendFile second;
  EXPECT_FALSE(second.Open(path));
  EXPECT_THROW(TFileStream(path, fmOpenWrite | fmShareExclusive), EFOpenError);
  // This reader stays open until the end of the test, so the later second.Open also shows that a
  // reader does not keep a writer out.
  TFileStream reader(path, fmOpenRead | fmShareDenyNone);  // reading stays allowed
  char bytes[5] = {};
  // The two bytes present before opening are still in front: "12", then "34" and "5".
  EXPECT_EQ(reader.Read(bytes, 5), 5);
  EXPECT_EQ(std::string(bytes, 5), "12345");

  file.Close();
  EXPECT_FALSE(file.Append("6"));
  EXPECT_TRUE(second.Open(path));
}

TEST_F(AppendFileTest, OpenRefusesWhatIsNoRegularFile) {
  EXPECT_FALSE(AppendFile().Open(Path("missing")));
  EXPECT_FALSE(AppendFile().Open(UnicodeString::FromUtf8(folder_)));
  // Opening a FIFO for writing normally waits for a reader, so a plain blocking open would hang
  // this test.
  ASSERT_EQ(::mkfifo(Path("fifo").ToUtf8().c_str(), 0600), 0);
  EXPECT_FALSE(AppendFile().Open(Path("fifo")));
}

}  // namespace
