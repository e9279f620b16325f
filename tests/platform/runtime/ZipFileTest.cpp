/*
 * Writes zip archives into a scratch folder, reads them back and checks what stands on disk at
 * each stage. Writing goes Create, AddFile, Commit, Publish: Commit fills a hidden part file
 * beside the target, and only Publish puts it under the archive's name. The other tests damage an
 * archive's bytes or kill the writing process, and check that no half result is passed off as a
 * whole one.
 */
#include "platform/runtime/ZipFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <string>

#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

UnicodeString U(const std::string& s) { return UnicodeString::FromUtf8(s); }

class ZipFileTest : public ::testing::Test {
 protected:
  void SetUp() override { folder = testsupport::ScratchFolder("zip"); }
  std::string folder;
};

TEST_F(ZipFileTest, AnArchiveStandsUnderItsNameOnlyOnceItIsPublished) {
  testsupport::WriteBytes(folder + "/a.txt", std::string(10000, 'a'));
  testsupport::WriteBytes(folder + "/b.bin", "bee");
  const std::string archive = folder + "/uit.zip";
  testsupport::WriteBytes(archive, "oud");
  {
    TZipFile zip;
    zip.Create(U(archive));
    zip.AddFile(U(folder + "/a.txt"), u"map\\a.txt");
    zip.AddFile(U(folder + "/b.bin"), u"b.bin");
    zip.Commit();
    EXPECT_EQ(testsupport::ReadBytes(archive), "oud");
    // The part file is named after the target, with a dot in front and .part behind. The target
    // still holds its old bytes although the new archive is fully written.
    EXPECT_TRUE(fs::exists(folder + "/.uit.zip.part"));
    // Given up after the writing: the part file goes, the old file stays.
  }
  EXPECT_FALSE(fs::exists(folder + "/.uit.zip.part"));
  EXPECT_EQ(testsupport::ReadBytes(archive), "oud");

  TZipFile zip;
  zip.Create(U(archive));
  zip.AddFile(U(folder + "/a.txt"), u"map\\a.txt");
  zip.AddFile(U(folder + "/b.bin"), u"b.bin");
  zip.Commit();
  zip.Publish();
  TZipFile reader;
  reader.OpenRead(U(archive));
  ASSERT_EQ(reader.Count(), 2u);
  EXPECT_EQ(reader.GetMember(0).Name, u"map\\a.txt");
  EXPECT_EQ(reader.GetMember(0).Size, 10000u);
  // Method 8 is Deflate in the zip format.
  EXPECT_EQ(reader.GetMember(0).Method, 8);
  EXPECT_TRUE(reader.Check(0));
  reader.Extract(1, U(folder + "/b.terug"));
  EXPECT_EQ(testsupport::ReadBytes(folder + "/b.terug"), "bee");
  // Never over an existing file, nor through a link.
  EXPECT_THROW(reader.Extract(1, U(folder + "/b.terug")), EZipError);
  // The link points at a file that does not exist, so extracting through it would create elders.
  fs::create_symlink(folder + "/elders", folder + "/koppeling");
  EXPECT_THROW(reader.Extract(1, U(folder + "/koppeling")), EZipError);
  EXPECT_FALSE(fs::exists(folder + "/elders"));
}

TEST_F(ZipFileTest, NamesAreStoredAsUtf8WithTheirFlag) {
  testsupport::WriteBytes(folder + "/a.jpg", "plaatje");
  const std::string archive = folder + "/namen.zip";
  TZipFile zip;
  zip.Create(U(archive));
  zip.AddFile(U(folder + "/a.jpg"), u"foto\\één.jpg");
  zip.Commit();
  zip.Publish();
  const std::string bytes = testsupport::ReadBytes(archive);
  // PK 01 02 opens a central directory header. Its flags are two bytes at offset 8, low byte
  // first, so bit 11 is bit 3 of the byte at offset 9: mask 0x08.
  const size_t central = bytes.find("PK\x01\x02");
  ASSERT_NE(central, std::string::npos);
  EXPECT_NE(static_cast<unsigned char>(bytes[central + 9]) & 0x08, 0) << "general-purpose bit 11";
  EXPECT_NE(bytes.find("foto\\\xC3\xA9\xC3\xA9n.jpg"), std::string::npos);
  TZipFile reader;
  reader.OpenRead(U(archive));
  EXPECT_EQ(reader.GetMember(0).Name, u"foto\\één.jpg");
}

TEST_F(ZipFileTest, DamagedDataIsNeverDeliveredAsWhole) {
  testsupport::WriteBytes(folder + "/a.txt", std::string(4000, 'q') + "einde");
  const std::string archive = folder + "/heel.zip";
  TZipFile zip;
  zip.Create(U(archive));
  zip.AddFile(U(folder + "/a.txt"), u"a.txt");
  zip.Commit();
  zip.Publish();
  std::string bytes = testsupport::ReadBytes(archive);
  // The stored CRC of the member, in its local and its central header, no longer fits its data.
  for (size_t at = 0; (at = bytes.find("a.txt", at)) != std::string::npos; ++at) {
    // The name follows a fixed part of 46 bytes in a central header and 30 in a local one, with
    // the CRC at offset 16 or 14. The test for 46 comes first because the first name stands at 30,
    // where the unsigned subtraction would wrap.
    const bool central = at >= 46 && bytes.compare(at - 46, 4, "PK\x01\x02") == 0;
    bytes[central ? at - 46 + 16 : at - 30 + 14] ^= 0x55;
  }
  testsupport::WriteBytes(folder + "/kapot.zip", bytes);
  TZipFile reader;
  reader.OpenRead(U(folder + "/kapot.zip"));
  // Both headers were changed alike, so they still agree and the archive opens; only reading the
  // data shows the mismatch.
  EXPECT_FALSE(reader.Check(0));
  EXPECT_THROW(reader.Extract(0, U(folder + "/a.terug")), EZipError);
  EXPECT_FALSE(fs::exists(folder + "/a.terug"));
  // The zip directory stands at the end, so half an archive has lost it and already fails on
  // opening.
  testsupport::WriteBytes(folder + "/kort.zip", bytes.substr(0, bytes.size() / 2));
  EXPECT_THROW(reader.OpenRead(U(folder + "/kort.zip")), EZipError);
}

TEST_F(ZipFileTest, AProcessKilledWhileWritingLeavesTheEarlierArchive) {
  std::string big(8 << 20, '\0');
  // Varied bytes, since Deflate would shrink a run of one value to almost nothing.
  for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>((i * 2654435761u) >> 13);
  testsupport::WriteBytes(folder + "/groot.bin", big);
  const std::string archive = folder + "/kopie.zip";
  testsupport::WriteBytes(archive, "vorige kopie");
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    TZipFile zip;
    zip.Create(U(archive));
    zip.AddFile(U(folder + "/groot.bin"), u"groot.bin");
    // Half-way through the writing the process dies, as a kill would take it.
    zip.SetProgress([](double done) {
      // SIGKILL cannot be caught, so no destructor gets to remove the part file.
      if (done > 0.5) ::raise(SIGKILL);
    });
    zip.Commit();
    zip.Publish();
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // A child that was never killed leaves through _exit(0) and fails here, so the test cannot pass
  // without the kill.
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(testsupport::ReadBytes(archive), "vorige kopie");
  // The next archive of that name clears what the killed one left.
  TZipFile zip;
  zip.Create(U(archive));
  zip.AddFile(U(folder + "/groot.bin"), u"groot.bin");
  zip.Commit();
  zip.Publish();
  for (const auto& entry : fs::directory_iterator(folder)) {
    // rfind with position 0 looks only at the start of the name, so a result of 0 means it begins
    // with the part file's prefix, whatever follows.
    EXPECT_NE(entry.path().filename().string().rfind(".kopie.zip.part", 0), 0u) << entry.path();
  }
  TZipFile reader;
  reader.OpenRead(U(archive));
  EXPECT_TRUE(reader.Check(0));
}

}  // namespace
