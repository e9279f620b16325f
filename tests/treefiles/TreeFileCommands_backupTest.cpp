// Backups of the open tree and their restore, through the File-menu commands.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zip.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/ExclusiveAccess.h"
#include "platform/runtime/StandardFolders.h"
#include "platform/runtime/Thread.h"
#include "platform/runtime/ZipFile.h"
#include "settings/nsOrvelin.h"
#include "settings/nsOrvelinFolder.h"
#include "settings/nsOrvelinSettings.h"
#include "settings/nsProgrammaSettings.h"
#include "tests/treefiles/FakeTreeFileDialogs.h"
#include "tests/treefiles/TreeFilesFixture.h"
#include "tree/StamboomMateriaal.h"
#include "tree/StamboomPersonen.h"
#include "treefiles/BackupRestore.h"
#include "treefiles/TreeFileSpace.h"

namespace {

using namespace treefilestest;

// The members of an archive as its directory lists them.
std::vector<std::string> MemberNames(const std::string& archive) {
  // The order is that of the archive's directory, and the tests compare it as it stands: they
  // check the order of packing as well as the set of names.
  TZipFile zip;
  zip.OpenRead(U(archive));
  std::vector<std::string> names;
  for (size_t i = 0; i < zip.Count(); ++i) names.push_back(zip.GetMember(i).Name.ToUtf8());
  return names;
}

// An archive made by hand, member by member, for the hostile cases.
struct RawMember {
  std::string Name;
  std::string Data;
  bool Link = false;
};

// Goes straight to libzip, so that names and links can be written without passing through
// TZipFile.
void WriteRawZip(const std::string& path, const std::vector<RawMember>& members) {
  int error = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  ASSERT_NE(archive, nullptr);
  for (const RawMember& member : members) {
    // The last argument 0 leaves the buffer with the caller, and libzip reads it only in
    // zip_close. The members must therefore stay alive and unchanged until the archive is closed.
    zip_source_t* source = zip_source_buffer(archive, member.Data.data(), member.Data.size(), 0);
    const zip_int64_t index = zip_file_add(archive, member.Name.c_str(), source, ZIP_FL_ENC_UTF_8);
    ASSERT_GE(index, 0) << member.Name;
    if (member.Link) {
      // On Unix the file mode sits in the upper 16 bits of the external attributes: S_IFLNK | 0777
      // is 0xA1FF, which becomes 0xA1FF0000. The data of such a member is the path the link points
      // to.
      zip_file_set_external_attributes(archive, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX,
                                       static_cast<zip_uint32_t>(S_IFLNK | 0777) << 16);
    }
  }
  ASSERT_EQ(zip_close(archive), 0);
}

// Every regular file below the folder, relative, sorted.
std::vector<std::string> FilesBelow(const std::string& folder) {
  std::vector<std::string> files;
  // A folder that does not exist gives an empty list, so a test for "nothing written" holds
  // whether or not the folder was made.
  if (!fs::exists(folder)) return files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    // Whatever is not a directory is listed, so a symbolic link to a file would show up here as
    // well.
    if (!entry.is_directory()) files.push_back(fs::relative(entry.path(), folder).string());
  }
  std::sort(files.begin(), files.end());
  return files;
}

// Each test gets a scratch folder, a host without windows and the fake dialogs. The backup
// preferences and the exclusive access flag are global, so they are set back around each test;
// otherwise the choice of one test would steer the next.
class BackupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MainThread::Init();
    HeadlessDialogs::Reset();
    nsOrvelinSettings::PreferencesBackup = {};
    nsOrvelinSettings::PreferencesBackup.BackupMaximum = 7;
    commands.SetDialogs(&dialogs);
    folder = testsupport::ScratchFolder("backup");
  }
  void TearDown() override {
    ExclusiveAccess = false;
    nsOrvelinSettings::PreferencesBackup = {};
  }

  // The tree "Jansen" with two persons, open, and (with material) two material files, one of them
  // in a sub-folder, and a record whose file is missing.
  std::string OpenTree(bool material) {
    // The tree is opened through the command and not directly, so host.Tree is filled the way the
    // application fills it.
    const std::string path = MakeTree(folder, "Jansen", {2});
    commands.OpenBestand(U(path), true);
    EXPECT_TRUE(host.Tree && host.Tree->IsOpen());
    if (material) {
      const std::string files = folder + "/materiaal/";
      fs::create_directories(files + "foto");
      testsupport::WriteBytes(files + "foto/a.jpg", std::string(5000, 'a'));
      testsupport::WriteBytes(files + "b.txt", "bee");
      host.Tree->GetSettings().SetFilesPath(U(files));
      // These become records 1, 2 and 3 of person 1. No file weg.jpg is written, so a backup with
      // material is expected to hold two material files for three records.
      AddMaterial(1, 1, {"foto/a.jpg", "weg.jpg", "b.txt"});
      // Saves the new records, so that a test starts with a tree that has no changes waiting and
      // no question about them comes up.
      EXPECT_TRUE(commands.SaveStamboom());
    }
    // Drops the boxes seen so far; a test that counts boxes starts from zero.
    HeadlessDialogs::Reset();
    return path;
  }

  // Material records of `person` numbered from `number`, each naming one of `names`.
  void AddMaterial(uint32_t person, uint32_t number, const std::vector<std::string>& names) {
    // The number goes up with each name: from 10, three names give records 10, 11 and 12. Callers
    // choose a start beyond the numbers already used by OpenTree. A failed ASSERT only leaves this
    // helper, which is why the callers in the tests wrap it in ASSERT_NO_FATAL_FAILURE.
    for (const std::string& name : names) {
      ARCHIVE record(number++);
      record.Path = host.Tree->GetTextPool(orvfMateriaalTekst)->WriteString(U(name), true);
      ARCHIVE_KOPPELING link;
      ASSERT_TRUE(host.Tree->Materiaal().AddMateriaal(person, ObjectSoort::Persoon, record, link));
    }
  }

  FakeHost host;
  FakeDialogs dialogs;
  // Declared after host and dialogs, so it is destroyed before the two objects it works with.
  TreeFileCommands commands{host};
  std::string folder;
};

TEST_F(BackupTest, BackupHoldsTheTreeAndItsLogAndRestoresByteEqual) {
  const std::string path = OpenTree(false);
  const std::string archive = folder + "/kopie.qvx";
  ASSERT_TRUE(commands.MaakVeiligheidskopie(U(archive), true));
  EXPECT_EQ(MemberNames(archive), (std::vector<std::string>{"Jansen.orvf", "Jansen.log"}));
  {
    TZipFile zip;
    zip.OpenRead(U(archive));
    // Method 8 is deflate: the members are compressed, not merely stored.
    for (size_t i = 0; i < zip.Count(); ++i) EXPECT_EQ(zip.GetMember(i).Method, 8);
  }
  EXPECT_FALSE(fs::exists(folder + "/.kopie.qvx.part"));
  // Read before the restore, as the reference for the byte comparison below; the restore closes
  // this tree and opens another.
  const std::string container = testsupport::ReadBytes(path);
  // After the backup the tree log starts afresh: the old lines are in the archive.
  const std::string log = LogText(folder + "/Jansen.log");
  EXPECT_NE(log.find("=== START LOG STAMBOOM Jansen ==="), std::string::npos);
  EXPECT_EQ(log.find("Veiligheidskopie maken\r\n"), std::string::npos);

  const std::string target = folder + "/terug/Hersteld.orvf";
  // The answer holds the tree's file, the material folder, and then whether the tree and whether
  // the material is to be restored. Here it is the tree alone.
  dialogs.Location = {U(target), UnicodeString(), true, false};
  const std::string trees = ExcludeTrailingPathDelimiter(nsOrvelinFolder::GetStambomenFolder()).ToUtf8();
  std::filesystem::create_directories(trees);
  testsupport::WriteBytes(trees + "/kopie.orvf", "");  // the backup's name in the trees folder is taken
  testsupport::ExpectBoxes(1);
  // The command returns the path of the restored tree. The other tests show "0" where no tree was
  // put back.
  EXPECT_EQ(commands.OpenVeiligheidskopie(U(archive)).ToUtf8(), target);
  EXPECT_EQ(ShownTexts(), std::vector<std::string>{"De veiligheidskopie is teruggezet: " + archive + " (" +
                                                   treefilespace::SizeText(static_cast<int64_t>(fs::file_size(archive))).ToUtf8() +
                                                   "), 2 bestanden teruggezet.\r\nDe stamboom staat in " + target});
  ASSERT_TRUE(host.Tree && host.Tree->IsOpen());
  EXPECT_EQ(host.Tree->GetContainerPath().ToUtf8(), target);
  EXPECT_EQ(testsupport::ReadBytes(target), container);
  EXPECT_TRUE(fs::exists(folder + "/terug/Hersteld.log"));
  EXPECT_FALSE(fs::exists(folder + "/terug/Jansen.orvf")) << "the member is unpacked under the chosen name";
  EXPECT_EQ(nsProgrammaSettings::FileHistory[0].ToUtf8(), target);
  struct stat info {};
  ASSERT_EQ(::stat(target.c_str(), &info), 0);
  // The mask 0222 covers the write bits of owner, group and others; a mode such as 0444 passes,
  // 0644 leaves 0200 and fails.
  EXPECT_EQ(info.st_mode & 0222, 0u) << "the restored tree is read-only on disk";
  ASSERT_EQ(dialogs.Locations.size(), 1u);
  EXPECT_TRUE(dialogs.Locations[0].RestoreMode);
  // A free name in the trees folder (not the backups' folder), never the open tree nor its
  // material folder.
  EXPECT_EQ(dialogs.Locations[0].Stamboom.ToUtf8(), trees + "/kopie (2).orvf");
  EXPECT_TRUE(dialogs.Locations[0].Materiaal.IsEmpty());
  // The restore closed the tree it replaced in the window.
  EXPECT_EQ(host.Tree->GetBestandsnaam(), u"Hersteld");
}

TEST_F(BackupTest, MaterialGoesIntoTheBackupOnlyWhenAskedAndComesBackWithItsFolders) {
  OpenTree(true);
  const std::string plain = folder + "/zonder.qvx";
  ASSERT_TRUE(commands.MaakVeiligheidskopie(U(plain), true));
  EXPECT_EQ(MemberNames(plain), (std::vector<std::string>{"Jansen.orvf", "Jansen.log"}));

  nsOrvelinSettings::PreferencesBackup.Files = true;
  const std::string archive = folder + "/met.qvx";
  ASSERT_TRUE(commands.MaakVeiligheidskopie(U(archive), true));
  // Material comes first, in the order of its records, then the tree and its log. The record of
  // weg.jpg gives no member and does not make the backup fail.
  EXPECT_EQ(MemberNames(archive), (std::vector<std::string>{"foto/a.jpg", "b.txt", "Jansen.orvf", "Jansen.log"}));

  // A backup made while the tree is being closed leaves the material out.
  TreeClosing = true;
  const std::string closing = folder + "/sluiten.qvx";
  ASSERT_TRUE(commands.MaakVeiligheidskopie(U(closing), true));
  TreeClosing = false;
  EXPECT_EQ(MemberNames(closing).size(), 2u);

  // Only the material: the open tree stays open.
  Stamboom* const open = host.Tree.get();
  const std::string restored = folder + "/elders/";
  dialogs.Location = {UnicodeString(), U(restored), false, true};
  testsupport::ExpectBoxes(1);
  // Here "0" is no failure: only material was asked for, so there is no tree to name. The box
  // tells the outcome.
  EXPECT_EQ(commands.OpenVeiligheidskopie(U(archive)).ToUtf8(), "0");
  ASSERT_EQ(ShownTexts().size(), 1u);
  // Only the end is compared, since the start of the text holds the archive's path and size.
  EXPECT_TRUE(ShownTexts()[0].ends_with("), 2 bestanden teruggezet.\r\nHet materiaal staat in " + restored))
      << ShownTexts()[0];
  // The same object, not merely a tree with the same name: a material restore neither closes nor
  // reopens the tree.
  EXPECT_EQ(host.Tree.get(), open);
  EXPECT_EQ(FilesBelow(restored), (std::vector<std::string>{"b.txt", "foto/a.jpg"}));
  EXPECT_EQ(testsupport::ReadBytes(restored + "foto/a.jpg"), std::string(5000, 'a'));
}

TEST_F(BackupTest, MaterialNamesLeadingOutOfTheFolderStayOutOfTheBackup) {
  OpenTree(true);
  // The file exists, so its absence from the archive cannot come from the rule that skips missing
  // files.
  testsupport::WriteBytes(folder + "/geheim.txt", "geheim");
  fs::create_symlink(folder + "/geheim.txt", folder + "/materiaal/koppeling.txt");
  // Three ways out of the material folder: a step up, an absolute path, and a link that lies
  // inside the folder but points outside. Only the files of OpenTree may be packed.
  ASSERT_NO_FATAL_FAILURE(AddMaterial(2, 10, {"../geheim.txt", folder + "/geheim.txt", "koppeling.txt"}));
  nsOrvelinSettings::PreferencesBackup.Files = true;
  const std::string archive = folder + "/kopie.qvx";
  ASSERT_TRUE(commands.MaakVeiligheidskopie(U(archive), true));
  EXPECT_EQ(MemberNames(archive), (std::vector<std::string>{"foto/a.jpg", "b.txt", "Jansen.orvf", "Jansen.log"}));
}

// Records that name one file, also once with "\\", give one member: the backup is made, and the
// restore, which refuses an archive holding a name twice, takes it back.
TEST_F(BackupTest, MaterialNamedTwiceGoesIntoTheBackupOnce) {
  OpenTree(true);
  // With record 1 of OpenTree there are now three records for one file, two written alike and one
  // with a backslash. The member keeps the place and the spelling of the first.
  ASSERT_NO_FATAL_FAILURE(AddMaterial(2, 10, {"foto/a.jpg", "foto\\a.jpg"}));
  nsOrvelinSettings::PreferencesBackup.Files = true;
  const std::string archive = folder + "/dubbel.qvx";
  ASSERT_TRUE(commands.MaakVeiligheidskopie(U(archive), true));
  EXPECT_EQ(MemberNames(archive), (std::vector<std::string>{"foto/a.jpg", "b.txt", "Jansen.orvf", "Jansen.log"}));
  const std::string restored = folder + "/terug/";
  dialogs.Location = {UnicodeString(), U(restored), false, true};
  testsupport::ExpectBoxes(1);
  EXPECT_EQ(commands.OpenVeiligheidskopie(U(archive)).ToUtf8(), "0");
  EXPECT_EQ(FilesBelow(restored), (std::vector<std::string>{"b.txt", "foto/a.jpg"}));
}

TEST_F(BackupTest, TheBackupPacksNothingFromFoldersTheTreeMayNotUse) {
  OpenTree(true);
  const std::string home = StandardFolders::Home().ToUtf8();
  fs::create_directories(home + "/.ssh");
  testsupport::WriteBytes(home + "/.ssh/id_rsa", "sleutel");
  testsupport::WriteBytes(home + "/thuis.jpg", "thuis");
  uint32_t number = 10;
  // Each name is relative to the material folder, so the folder set below decides which file it
  // means: "etc/passwd" is a system file under "/", while "thuis.jpg" exists under home.
  for (const char* name : {".ssh/id_rsa", "thuis.jpg", "etc/passwd"}) {
    ARCHIVE record(number++);
    record.Path = host.Tree->GetTextPool(orvfMateriaalTekst)->WriteString(U(name), true);
    ARCHIVE_KOPPELING link;
    ASSERT_TRUE(host.Tree->Materiaal().AddMateriaal(2, ObjectSoort::Persoon, record, link));
  }
  nsOrvelinSettings::PreferencesBackup.Files = true;
  struct Case {
    const char* Name;
    UnicodeString Folder;
    bool Chosen;
    std::vector<std::string> Members;
  };
  // The last two cases use the same folder and the same records. They differ only in how the
  // folder was set, and that alone decides whether thuis.jpg is packed.
  const std::vector<Case> cases = {
      // As a received tree's settings name them: the root, and a folder nobody allowed.
      {"root", u"/", false, {"Jansen.orvf", "Jansen.log"}},
      {"foreign", U(home + "/"), false, {"Jansen.orvf", "Jansen.log"}},
      // The home folder chosen here: its hidden folders stay out.
      {"home", U(home + "/"), true, {"thuis.jpg", "Jansen.orvf", "Jansen.log"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    if (c.Chosen) {
      // Setting the path through the method counts as a choice made here, which allows the folder.
      host.Tree->GetSettings().SetFilesPath(c.Folder);
    } else {
      // Writing the field directly skips that step, so the path is just a value found in the
      // settings, as with a tree that came from elsewhere.
      host.Tree->GetSettings().FilesPath = c.Folder;
    }
    const std::string archive = folder + "/" + c.Name + ".qvx";
    ASSERT_TRUE(commands.MaakVeiligheidskopie(U(archive), true));
    EXPECT_EQ(MemberNames(archive), c.Members);
  }
}

TEST_F(BackupTest, StoppedOrFailedBackupLeavesTheFileThatStoodThere) {
  OpenTree(false);
  const std::string archive = folder + "/kopie.qvx";
  testsupport::WriteBytes(archive, "vorige kopie");
  // The stop arrives while the progress window is being shown. The old archive must survive it, so
  // new data may reach the final name only when the backup is complete.
  dialogs.StopBackupAtShow = true;
  EXPECT_FALSE(commands.MaakVeiligheidskopie(U(archive), true));
  EXPECT_EQ(testsupport::ReadBytes(archive), "vorige kopie");
  EXPECT_FALSE(fs::exists(folder + "/.kopie.qvx.part"));
  EXPECT_TRUE(HeadlessDialogs::Shown().empty()) << "a stop is no failure";

  // A place that cannot be written (its folder is a file): the failure is shown, the log is
  // open again and says so.
  dialogs.StopBackupAtShow = false;
  // Since geenmap is a file, no path below it can be created; this fails for a user with full
  // rights too, where a folder without write permission might not.
  testsupport::WriteBytes(folder + "/geenmap", "");
  Answer({mrOk});
  EXPECT_FALSE(commands.MaakVeiligheidskopie(U(folder + "/geenmap/kopie.qvx"), true));
  ASSERT_EQ(HeadlessDialogs::Shown().size(), 1u);
  EXPECT_NE(ShownTexts()[0].find("De veiligheidskopie is niet gemaakt."), std::string::npos);
  EXPECT_NE(LogText(folder + "/Jansen.log").find("Veiligheidskopie maken: [FOUT]"), std::string::npos);
  EXPECT_TRUE(host.Enabled);
}

TEST_F(BackupTest, ManualCommandAsksAboutChangesAndRefusesTheTreesOwnFiles) {
  const std::string path = OpenTree(false);
  PERSOON_REC person;
  // An unsaved person makes the command ask about changes first. Cancel there must end it before
  // the file dialog opens, which the call list proves.
  ASSERT_NE(host.Tree->Personen().AddPersoon(person, false), 0u);
  Answer({mrCancel});
  commands.Veiligheidskopiemaken1Click();
  EXPECT_EQ(ShownTexts(), std::vector<std::string>{"Wijzigingen eerst opslaan?"});
  EXPECT_TRUE(std::find(dialogs.Calls.begin(), dialogs.Calls.end(), "BackupFile") == dialogs.Calls.end());

  // The container and the log are never the archive's place.
  for (const std::string& own : {path, folder + "/Jansen.log"}) {
    const std::string before = testsupport::ReadBytes(own);
    dialogs.BackupFile = U(own);
    // The first answer declines saving, so the tree is still changed in the second round and the
    // question comes again; the second closes the refusal.
    Answer({mrNo, mrOk});
    commands.Veiligheidskopiemaken1Click();
    EXPECT_FALSE(commands.IsBackupRunning());
    EXPECT_NE(ShownTexts().back().find("is een bestand van de stamboom zelf"), std::string::npos) << own;
  }
  EXPECT_EQ(dialogs.BackupRequest.InitialDir, nsOrvelinFolder::GetVeiligheidskopieFolder());
  EXPECT_EQ(dialogs.BackupRequest.FileName, u"Jansen");

  // Saved first, then written while the main window stays usable.
  const std::string archive = folder + "/hand.qvx";
  dialogs.BackupFile = U(archive);
  // Yes answers the question about saving; OK is for the message at the end of the backup.
  Answer({mrYes, mrOk});
  commands.Veiligheidskopiemaken1Click();
  EXPECT_FALSE(host.Tree->IsModified());
  // The command has returned, yet the path of the archive is still noted as pending. The main
  // window is enabled meanwhile, so the user could close the tree now, which is what follows.
  EXPECT_EQ(nsOrvelin::PendingBackupPath.ToUtf8(), archive);
  EXPECT_TRUE(host.Enabled);
  // Closing the tree awaits the backup that reads its files.
  EXPECT_TRUE(commands.CloseStamboom(true));
  EXPECT_FALSE(commands.IsBackupRunning());
  EXPECT_EQ(MemberNames(archive).size(), 2u);
  // The progress window is taken away as part of the wait in CloseStamboom, not left for a later
  // moment.
  EXPECT_NE(std::find(dialogs.Calls.begin(), dialogs.Calls.end(), "Backup Hide"), dialogs.Calls.end());
  // Its end names the archive and its size.
  EXPECT_EQ(ShownTexts().back(), "De veiligheidskopie is gemaakt: " + archive + " (" +
                                     treefilespace::SizeText(static_cast<int64_t>(fs::file_size(archive))).ToUtf8() +
                                     ").");
}

TEST_F(BackupTest, HostileArchivesAreRefusedWithoutWritingAnything) {
  OpenTree(false);
  Stamboom* const open = host.Tree.get();
  // The bytes of a real tree serve as first member, so that each archive is refused for its second
  // or third member and not for lacking a usable tree.
  const std::string tree = testsupport::ReadBytes(folder + "/Jansen.orvf");
  const std::string target = folder + "/doel/";
  fs::create_directories(target);
  std::string deflatable(200000, 'x');

  struct Case {
    const char* Name;
    std::vector<RawMember> Members;
    const char* Reason;
  };
  // Reason is the part of the message that must appear, so an archive refused for the wrong cause
  // fails the test. In "duplicate" the names foto/a.jpg and foto\A.jpg count as one: the slash is
  // evened out and case is ignored.
  const std::vector<Case> cases = {
      {"escape", {{"Jansen.orvf", tree}, {"../../evil.jpg", "kwaad"}}, "een naam buiten de doelmap"},
      {"backslash", {{"Jansen.orvf", tree}, {"..\\evil.jpg", "kwaad"}}, "een naam buiten de doelmap"},
      {"absolute", {{"Jansen.orvf", tree}, {"/tmp/abs.jpg", "kwaad"}}, "een absolute naam"},
      {"drive", {{"Jansen.orvf", tree}, {"C:\\x.jpg", "kwaad"}}, "een naam met een schijfaanduiding"},
      {"link", {{"Jansen.orvf", tree}, {"foto/l.jpg", "/etc/passwd", true}}, "een symbolische koppeling"},
      {"duplicate", {{"Jansen.orvf", tree}, {"foto/a.jpg", "1"}, {"foto\\A.jpg", "2"}}, "een naam die twee keer voorkomt"},
      {"twice", {{"Jansen.orvf", tree}, {"foto/a.jpg", "1"}, {"foto/b.jpg", "2"}}, "een naam die twee keer voorkomt"},
      {"size", {{"Jansen.orvf", tree}, {"groot.jpg", deflatable}}, "een onjuiste grootte"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::string archive = folder + "/" + c.Name + ".qvx";
    WriteRawZip(archive, c.Members);
    if (std::string(c.Name) == "size") {
      // The member claims a thousand times the size its data can give.
      std::string bytes = testsupport::ReadBytes(archive);
      const uint32_t claimed = 200000000;
      // A zip names a member twice, in its local header and in the central directory, and both
      // sizes are changed so that the two agree.
      for (size_t at = 0; (at = bytes.find("groot.jpg", at)) != std::string::npos; ++at) {
        // A central entry has 46 bytes before the name and the unpacked size at offset 24; a local
        // header has 30 bytes and the size at 22. For a name at position 100 the field is at 78 in
        // the first case and at 92 in the second. The signature 46 bytes back tells which one it
        // is.
        const bool central = at >= 46 && bytes.compare(at - 46, 4, "PK\x01\x02") == 0;
        const size_t field = central ? at - 46 + 24 : at - 30 + 22;
        std::memcpy(bytes.data() + field, &claimed, 4);
      }
      testsupport::WriteBytes(archive, bytes);
    }
    if (std::string(c.Name) == "twice") {
      // The same name twice, as the zip library itself never writes it.
      std::string bytes = testsupport::ReadBytes(archive);
      // Position 5 is the letter after "foto/", so b.jpg becomes a.jpg in both headers. The length
      // stays equal, so the offsets stored in the archive still hold.
      for (size_t at = 0; (at = bytes.find("foto/b.jpg", at)) != std::string::npos; ++at) bytes[at + 5] = 'a';
      testsupport::WriteBytes(archive, bytes);
    }
    // Both tree and material are asked for, below one target folder, so that anything written by
    // either part shows up in the single listing that follows.
    dialogs.Location = {U(target + "Nieuw.orvf"), U(target + "materiaal/"), true, true};
    Answer({mrOk});
    EXPECT_EQ(commands.OpenVeiligheidskopie(U(archive)).ToUtf8(), "0");
    ASSERT_EQ(HeadlessDialogs::Shown().size(), 1u);
    EXPECT_NE(ShownTexts()[0].find(c.Reason), std::string::npos) << ShownTexts()[0];
    EXPECT_EQ(host.Tree.get(), open) << "the open tree is closed only for an archive that passed";
    EXPECT_EQ(FilesBelow(target), std::vector<std::string>{});
  }
  // Two steps up from doel/materiaal/ is the scratch folder itself, where evil.jpg would have
  // landed; a listing of the target does not reach that far.
  EXPECT_FALSE(fs::exists(folder + "/evil.jpg"));
  EXPECT_FALSE(fs::exists("/tmp/abs.jpg"));

  // Damaged: cut short. Version 6: a member below "genealogie".
  const std::string whole = folder + "/heel.qvx";
  ASSERT_TRUE(commands.MaakVeiligheidskopie(U(whole), true));
  const std::string bytes = testsupport::ReadBytes(whole);
  // The closing record of a zip without a comment takes 22 bytes, so cutting 30 removes it and
  // part of the directory before it.
  testsupport::WriteBytes(folder + "/kort.qvx", bytes.substr(0, bytes.size() - 30));
  // The folder is written with a capital here and still marks the archive as one of version 6, so
  // case plays no part in that check.
  WriteRawZip(folder + "/zes.qvx", {{"Jansen.qvd", tree}, {"Genealogie/personen.dat", "zes"}});
  for (const char* name : {"kort", "zes"}) {
    SCOPED_TRACE(name);
    Answer({mrOk});
    EXPECT_EQ(commands.OpenVeiligheidskopie(U(folder + "/" + name + ".qvx")).ToUtf8(), "0");
    ASSERT_EQ(HeadlessDialogs::Shown().size(), 1u);
    if (std::string(name) == "zes") {
      EXPECT_EQ(ShownTexts()[0], "Open deze veiligheidskopie in Orvelin 6 of een eerdere versie.");
    }
    EXPECT_EQ(host.Tree.get(), open);
    EXPECT_EQ(FilesBelow(target), std::vector<std::string>{});
  }
}

TEST_F(BackupTest, RestoredMaterialKeepsExistingAndProtectedFilesAndSkipsOnlyNamesThisSystemCannotHold) {
  OpenTree(false);
  const std::string tree = testsupport::ReadBytes(folder + "/Jansen.orvf");
  const std::string home = StandardFolders::Home().ToUtf8();
  const std::string longName = std::string(300, 'x') + ".jpg";
  const std::string archive = folder + "/namen.qvx";
  // Two names that Windows cannot hold, con.jpg and 12:30.jpg, are fine here and must come back.
  // The name of 304 characters goes past the usual limit of 255. The two hidden names are
  // protected in a home folder, whether the file exists, as .bashrc does, or not.
  WriteRawZip(archive, {{"Jansen.orvf", tree},
                        {"foto/con.jpg", "con"},
                        {"12:30.jpg", "tijd"},
                        {longName, "lang"},
                        {"b.txt", "nieuw"},
                        {".bashrc", "kwaad"},
                        {".config/autostart/x.desktop", "kwaad"}});
  testsupport::WriteBytes(home + "/b.txt", "eigen");
  testsupport::WriteBytes(home + "/.bashrc", "eigen");
  dialogs.Location = {UnicodeString(), U(home + "/"), false, true};

  // No comes first because b.txt is not put back between the rounds: after Yes it holds "nieuw",
  // and the round with No would no longer find "eigen".
  for (const int answer : {mrNo, mrYes}) {
    SCOPED_TRACE(answer);
    Answer({answer, mrOk});
    EXPECT_EQ(commands.OpenVeiligheidskopie(U(archive)).ToUtf8(), "0");
    const std::vector<std::string> texts = ShownTexts();
    ASSERT_EQ(texts.size(), 2u);
    // Only b.txt is listed. The existing .bashrc is left out of the question, since no answer
    // would let it be replaced.
    EXPECT_NE(texts[0].find("1 bestanden uit de veiligheidskopie bestaan al in " + home + "/:\r\nb.txt"),
              std::string::npos)
        << texts[0];
    const bool replaced = answer == mrYes;
    // Of six material members three are never restored: the long name and the two hidden ones.
    // With Yes that gives 3 and 3; with No b.txt moves to the other side, giving 2 and 4.
    const std::string counts = replaced ? "3 bestanden teruggezet. 3 bestanden niet teruggezet (zie het logboek)."
                                        : "2 bestanden teruggezet. 4 bestanden niet teruggezet (zie het logboek).";
    EXPECT_NE(texts[1].find(counts + "\r\nHet materiaal staat in " + home + "/"), std::string::npos) << texts[1];
    EXPECT_EQ(testsupport::ReadBytes(home + "/foto/con.jpg"), "con");
    EXPECT_EQ(testsupport::ReadBytes(home + "/12:30.jpg"), "tijd");
    EXPECT_EQ(testsupport::ReadBytes(home + "/b.txt"), replaced ? "nieuw" : "eigen");
    EXPECT_EQ(testsupport::ReadBytes(home + "/.bashrc"), "eigen");
    EXPECT_FALSE(fs::exists(home + "/.config/autostart"));
    // Without this the second round would find these two files as well and ask about three
    // existing files instead of one.
    fs::remove(home + "/foto/con.jpg");
    fs::remove(home + "/12:30.jpg");
  }
  // A protected place as the material folder: refused before anything is written.
  dialogs.Location = {UnicodeString(), U(home + "/.config/"), false, true};
  Answer({mrOk});
  EXPECT_EQ(commands.OpenVeiligheidskopie(U(archive)).ToUtf8(), "0");
  ASSERT_EQ(ShownTexts().size(), 1u);
  EXPECT_EQ(ShownTexts()[0], "In deze map wordt niets teruggezet: " + home + "/.config/");
  EXPECT_FALSE(fs::exists(home + "/.config"));
  for (const char* name : {"/b.txt", "/.bashrc", "/foto"}) fs::remove_all(home + name);
}

// The shared progress window still holds the line of whatever showed it last (a group's
// selection): the restore shows its own.
TEST_F(BackupTest, TheRestoresProgressWindowSaysItRestores) {
  // Show stores the caption and text as they are at that moment, so a line set only after the
  // window appears is not in the first entry. The initial text plays the part of the line left by
  // earlier work.
  struct ShownLines final : IProgress {
    void Show() override { shown.push_back(caption + " | " + text); }
    void Hide() override {}
    void SetCaption(const UnicodeString& c) override { caption = c.ToUtf8(); }
    void SetText(const UnicodeString& t) override { text = t.ToUtf8(); }
    void SetRange(int, int) override {}
    void StepIt() override {}
    std::string caption, text = "Selectie uitvoeren";
    std::vector<std::string> shown;
  } progress;
  OpenTree(false);
  const std::string archive = folder + "/kopie.qvx";
  ASSERT_TRUE(commands.MaakVeiligheidskopie(U(archive), true));
  host.Progress = &progress;
  dialogs.Location = {U(folder + "/terug/Hersteld.orvf"), UnicodeString(), true, false};
  testsupport::ExpectBoxes(1);
  commands.OpenVeiligheidskopie(U(archive));
  // The host belongs to the fixture and lives longer than this local object, so the pointer is
  // cleared before the test ends.
  host.Progress = nullptr;
  ASSERT_FALSE(progress.shown.empty());
  EXPECT_EQ(progress.shown[0], "kopie.qvx terugzetten | Veiligheidskopie terugzetten");
}

TEST_F(BackupTest, RestoreNeverReplacesAnOpenTreeAndAsksNothingWhenNothingIsChosen) {
  const std::string path = OpenTree(false);
  const std::string archive = folder + "/kopie.qvx";
  ASSERT_TRUE(commands.MaakVeiligheidskopie(U(archive), true));
  const std::string before = testsupport::ReadBytes(path);
  Stamboom* const open = host.Tree.get();

  // The target is the file of the tree that is open now. Restoring normally closes the open tree,
  // so the refusal has to come before that step.
  dialogs.Location = {U(path), UnicodeString(), true, false};
  Answer({mrOk});
  EXPECT_EQ(commands.OpenVeiligheidskopie(U(archive)).ToUtf8(), "0");
  EXPECT_NE(ShownTexts()[0].find("is momenteel geopend"), std::string::npos);
  EXPECT_EQ(host.Tree.get(), open);
  EXPECT_EQ(testsupport::ReadBytes(path), before);

  // Both choices are off while both paths are filled in: the flags decide, not the paths. No box
  // may appear, so no answer is prepared.
  dialogs.Location = {U(path), U(folder + "/m/"), false, false};
  HeadlessDialogs::Reset();
  EXPECT_EQ(commands.OpenVeiligheidskopie(U(archive)).ToUtf8(), "0");
  EXPECT_TRUE(HeadlessDialogs::Shown().empty());

  // In read-only mode nothing is restored.
  ExclusiveAccess = true;
  // The owner is set to 0 and not to this thread, so the command meets the read-only mode.
  // TearDown clears the flag, also when a check fails here.
  ExclusiveOwnerThread = 0;
  dialogs.Location = {U(folder + "/x/Nieuw.orvf"), UnicodeString(), true, false};
  Answer({mrOk});
  EXPECT_EQ(commands.OpenVeiligheidskopie(U(archive)).ToUtf8(), "0");
  EXPECT_EQ(ShownTexts(), std::vector<std::string>{"Dit is niet mogelijk in de alleen-lezen-modus."});
  EXPECT_FALSE(fs::exists(folder + "/x/Nieuw.orvf"));
}

TEST_F(BackupTest, CloseOffersARealBackupAndRotatesOnlyAfterIt) {
  nsOrvelinSettings::PreferencesBackup.BackupOnExit = true;
  nsOrvelinSettings::PreferencesBackup.BackupMaximum = 2;
  const std::string backups = nsOrvelinFolder::GetVeiligheidskopieFolder().ToUtf8();
  fs::create_directories(backups);
  const auto past = fs::file_time_type::clock::now() - std::chrono::hours(48);
  // Makes Jansen_202001010000 to Jansen_202001010002, last changed 48, 47 and 46 hours ago, so the
  // last is the newest by name and by time.
  for (int i = 0; i < 3; ++i) {
    const std::string old = backups + "Jansen_20200101000" + std::to_string(i) + ".qvx";
    testsupport::WriteBytes(old, "oud");
    fs::last_write_time(old, past + std::chrono::hours(i));
  }
  OpenTree(false);
  commands.MitOpslaanClick();
  // Yes accepts the backup offered on closing.
  Answer({mrYes});
  EXPECT_TRUE(commands.CloseStamboom(true));
  std::vector<std::string> left = FilesBelow(backups);
  // Three old archives and the new one make four, and the maximum is 2, so the two oldest go. The
  // new name sorts after the one from 2020 and is therefore the second in the list.
  ASSERT_EQ(left.size(), 2u);
  EXPECT_EQ(left[0], "Jansen_202001010002.qvx");
  // Opening the new archive shows that it is complete by the time CloseStamboom returns, not just
  // a file counted in the rotation.
  EXPECT_EQ(MemberNames(backups + left[1]), (std::vector<std::string>{"Jansen.orvf", "Jansen.log"}));
}

}  // namespace
