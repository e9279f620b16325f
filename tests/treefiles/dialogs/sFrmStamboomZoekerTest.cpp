/*
 * Tests the window that searches drives for trees, backups and program files, together with the
 * mount table reader and the version text helper. The byte builders write a few header fields into
 * otherwise zeroed files in a scratch folder; Window() offers that folder as a drive, Search()
 * runs the finder to its end, and Rows() and Status() read back what the window shows. Tests of
 * sorting, saving, deleting and opening skip the search and add rows by hand with VoegRegelToe, in
 * the order name, kind, version, persons, date, folder.
 */
#include "treefiles/dialogs/sFrmStamboomZoeker.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/runtime/DialogService.h"
#include "platform/runtime/Drives.h"
#include "platform/runtime/ZipFile.h"
#include "platform/widgets/HTMLStatusBar.h"
#include "platform/widgets/ListView.h"
#include "platform/widgets/ModalRunner.h"
#include "platform/widgets/StdCtrls.h"
#include "tests/platform/widgets/WidgetFixture.h"
#include "tests/support/HeadlessBoxes.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using testsupport::ReadBytes;
using testsupport::WriteBytes;

UnicodeString U(const std::string& s) { return UnicodeString::FromUtf8(s); }

// Copies the value in the machine's own byte order and checks no bounds, so the buffer must
// already reach offset + 4.
void Put(std::string& bytes, size_t offset, uint32_t value) { std::memcpy(bytes.data() + offset, &value, 4); }

// A current container's tree record: magic, packed version 8.2 and the person count.
std::string HuidigeBoom(uint32_t personen) {
  std::string bytes(1956, '\0');
  Put(bytes, 0, 0x7E3C1700);
  Put(bytes, 916, 8020000);
  Put(bytes, 1180, personen);
  return bytes;
}

// A tree of the oldest kind: magic 999 and an 844-byte header with the packed version at 840.
std::string OudeBoom(uint32_t packed) {
  // The version fills the last four bytes exactly: 840 + 4 = 844. A packed 3300 is shown as "3.3".
  std::string bytes(844, '\0');
  Put(bytes, 0, 999);
  Put(bytes, 840, packed);
  return bytes;
}

// The file holds a 20-byte header, with the slot size at offset 8, and one slot per person. No
// count is stored, so it must follow from the length: slot 40 and 3 persons give 140 bytes, and
// (140 - 20) / 40 = 3.
std::string OudPersoonBestand(uint32_t slot, uint32_t personen) {
  std::string bytes(20 + slot * personen, '\0');
  Put(bytes, 8, slot);
  return bytes;
}

// Swaps the installed dialog service and modal runner for the length of a test, so that dialogs
// are answered from code. What SetUp replaces, TearDown must put back, or later tests would use a
// runner_ that died with its fixture.
class Finder : public ::testing::Test {
 protected:
  void SetUp() override {
    HeadlessDialogs::Reset();
    folder_ = testsupport::ScratchFolder("zoeker");
    service_ = InstalledDialogService();
    InstallDialogService(nullptr);
    InstallModalRunner(&runner_);
  }
  void TearDown() override {
    if (window_) window_->Free();
    InstallModalRunner(&Script());
    InstallDialogService(service_);
  }
  DialogService* service_ = nullptr;

  // Call it once per test, as window_ holds the one form that TearDown frees. Paths handed over
  // for opening are collected in opened_, and the tree getter reports that none is open.
  TFrmZoeker& Window(std::vector<Drives::Drive> drives) {
    window_ = CreateForm<TFrmZoeker>(nullptr, nullptr, [this](const UnicodeString& p) { opened_.push_back(p.ToUtf8()); },
                                     [] { return static_cast<Stamboom*>(nullptr); }, std::move(drives));
    return *window_;
  }
  TFrmZoeker& Window() { return Window({{U(folder_), Drives::Soort::Vast}}); }

  void Search() {
    window_->Button1Click(nullptr);
    // A failed assertion here leaves only this helper, not the test that called it. Waiting is
    // needed because the search can run on after Button1Click returns.
    ASSERT_NE(window_->Finder(), nullptr);
    window_->Finder()->WaitFor();
  }

  // Rows are keyed by caption, so of two rows with the same name only the last survives. The
  // fields are 0 kind, 1 version, 2 persons, 3 date and 4 folder.
  std::map<std::string, std::vector<std::string>> Rows() const {
    std::map<std::string, std::vector<std::string>> rows;
    TListView& list = *window_->ListView1;
    for (int i = 0; i < list.Items().Count(); ++i) {
      const TListItem& item = *list.Items().Item(i);
      std::vector<std::string> fields;
      for (int k = 0; k < item.SubItemCount(); ++k) fields.push_back(item.SubItems(k).ToUtf8());
      rows[item.Caption().ToUtf8()] = fields;
    }
    return rows;
  }

  std::string Status(int panel) const { return window_->StatusBar1->Panels(panel).Text().ToUtf8(); }

  std::string folder_;
  TFrmZoeker* window_ = nullptr;
  ScriptedModalRunner runner_;
  std::vector<std::string> opened_;
};

TEST_F(Finder, VersionTextsGetAPointAfterEveryDigit) {
  // A point that is already there is not doubled: "7.2" becomes "7.2.", not "7..2.". Text without
  // digits stays as it is.
  const std::pair<const char*, const char*> cases[] = {{"72", "7.2."}, {"7.2", "7.2."}, {"-", "-"}, {"5a1", "5.a1."}};
  for (const auto& [in, out] : cases) EXPECT_EQ(ZoekHet::VersieTekst(U(in)).ToUtf8(), out) << in;
}

TEST_F(Finder, MountTablesBecomeRowsOfDrives) {
  const std::string table =
      "proc /proc proc rw 0 0\n/dev/vda / ext4 rw 0 0\nserver:/x /mnt/net nfs4 rw 0 0\n"
      "/dev/sr0 /mnt/cd iso9660 ro 0 0\n/dev/sdb1 /mnt/usb\\040stick vfat rw 0 0\ntmpfs /tmp tmpfs rw 0 0\n"
      "/dev/vda /run/lock ext4 rw 0 0\n/dev/vda / ext4 rw 0 0\n";
  const std::vector<Drives::Drive> drives =
      Drives::FromMountTable(table, [](const std::string& device) { return device == "/dev/sdb1"; });
  // Eight lines leave four drives: proc, tmpfs, the mount on /run/lock and the second / drop out.
  // In the table \040 is an octal escape for a space, and the lambda's yes for /dev/sdb1 makes
  // that drive a removable one.
  ASSERT_EQ(drives.size(), 4u);
  EXPECT_EQ(drives[0].Root, u"/");
  EXPECT_EQ(drives[0].Kind, Drives::Soort::Vast);
  EXPECT_EQ(drives[1].Kind, Drives::Soort::Netwerk);
  EXPECT_EQ(drives[2].Kind, Drives::Soort::CdRom);
  EXPECT_EQ(drives[3].Root, u"/mnt/usb stick");
  EXPECT_EQ(drives[3].Kind, Drives::Soort::Verwisselbaar);
}

TEST_F(Finder, FindsTreesBackupsAndProgramFilesAndDescribesEach) {
  WriteBytes(folder_ + "/Groot.orvf", HuidigeBoom(1234));
  fs::create_directories(folder_ + "/oud/Genealogie");
  WriteBytes(folder_ + "/oud/a.qvd", OudeBoom(3300));  // 3.3: persons in Genealogie/a.sp
  WriteBytes(folder_ + "/oud/Genealogie/a.sp", OudPersoonBestand(40, 3));
  WriteBytes(folder_ + "/oud/b.qvd", OudeBoom(3300));  // its person file is missing
  // Without a known magic the file gets no row at all, unlike b.qvd, which is recognised and
  // listed as an error.
  WriteBytes(folder_ + "/oud/c.qvd", "geen stamboom");
  for (const char* name : {"orvelin52.exe", "orvelin72.exe", "orvelinsetup.exe", "orvelin.exe", "orvelin.ini"}) {
    WriteBytes(folder_ + "/" + name, "x");
  }
  const std::string member = folder_ + "/x.orvf";
  WriteBytes(member, HuidigeBoom(7));
  fs::create_directories(folder_ + "/kopie");
  TZipFile::WriteArchive(U(folder_ + "/kopie/k.qvx"), {{U(member), u"../../x.orvf"}});
  fs::remove(member);
  WriteBytes(folder_ + "/kopie/kapot.qvx", "geen zip");
  fs::create_symlink(folder_, folder_ + "/oud/lus");  // a loop that must not be followed

  Window();
  Search();
  const auto rows = Rows();
  ASSERT_EQ(rows.count("Groot.orvf"), 1u);
  EXPECT_EQ(rows.at("Groot.orvf")[0], "Stamboom");
  EXPECT_EQ(rows.at("Groot.orvf")[1], "8.2");
  EXPECT_EQ(rows.at("Groot.orvf")[2], "1234");
  EXPECT_EQ(rows.at("a.qvd")[2], "3");
  EXPECT_EQ(rows.at("a.qvd")[1], "3.3");
  EXPECT_EQ(rows.at("b.qvd")[0], "Fout");
  EXPECT_EQ(rows.at("b.qvd")[2], "-");
  EXPECT_EQ(rows.count("c.qvd"), 0u);
  EXPECT_EQ(rows.at("orvelin52.exe")[0], "Installatie");
  EXPECT_EQ(rows.at("orvelin52.exe")[1], "5.2.");
  EXPECT_EQ(rows.count("orvelin72.exe"), 0u);
  EXPECT_EQ(rows.count("orvelinsetup.exe"), 0u);
  EXPECT_EQ(rows.at("orvelin.exe")[0], "Programma");
  EXPECT_EQ(rows.at("orvelin.ini")[0], "Configuratie");
  // The backup's tree, named by its last part only, with the backup itself as "Map"; nothing unpacked.
  ASSERT_EQ(rows.count("x.orvf"), 1u);
  EXPECT_EQ(rows.at("x.orvf")[0], "Veiligh.Kopie");
  EXPECT_EQ(rows.at("x.orvf")[2], "7");
  EXPECT_EQ(rows.at("x.orvf")[4], folder_ + "/kopie/k.qvx");
  EXPECT_EQ(rows.at("kapot")[0], "Veiligh.Kopie");
  EXPECT_FALSE(fs::exists(fs::path(folder_).parent_path().parent_path() / "x.orvf"));
  EXPECT_EQ(Status(0), "Klaar");
  // Since the map merges equal names, a tree listed twice, for instance through the symlink, would
  // make the window's count larger than rows.size().
  EXPECT_EQ(Status(2), std::to_string(rows.size()) + " bestanden gevonden.");
  EXPECT_TRUE(window_->Button1->Enabled());
  EXPECT_FALSE(window_->Button2->Enabled());
  EXPECT_TRUE(window_->Button3->Enabled());
}

TEST_F(Finder, UncheckedChoicesAreNotSearched) {
  const std::string net = testsupport::ScratchFolder("netwerk");
  WriteBytes(net + "/Ver.orvf", HuidigeBoom(1));
  WriteBytes(folder_ + "/Hier.orvf", HuidigeBoom(1));
  TZipFile::WriteArchive(U(folder_ + "/k.qvx"), {{U(folder_ + "/Hier.orvf"), u"Kopie.orvf"}});
  Window({{U(folder_), Drives::Soort::Vast}, {U(net), Drives::Soort::Netwerk}});
  window_->Veiligkopie->SetChecked(false);
  window_->Schijven(1)[0].Box->SetChecked(true);  // the network row's box, but not RemoteCheck's row
  window_->RemoteCheck->SetChecked(false);
  Search();
  auto rows = Rows();
  EXPECT_EQ(rows.count("Hier.orvf"), 1u);
  EXPECT_EQ(rows.count("Kopie.orvf"), 0u);
  EXPECT_EQ(rows.count("Ver.orvf"), 0u);
  // The drive's own box is still checked, so RemoteCheck alone decides whether it is searched.
  window_->RemoteCheck->SetChecked(true);
  Search();
  rows = Rows();
  EXPECT_EQ(rows.count("Ver.orvf"), 1u);
}

TEST_F(Finder, ColumnsSortAndShowTheirDirection) {
  Window();
  for (const auto& [naam, personen, map] : std::vector<std::tuple<const char*, const char*, const char*>>{
           {"b", "10", "/x"}, {"a", "9", "/z"}, {"c", "-", "/y"}}) {
    window_->VoegRegelToe({U(naam), u"Stamboom", u"8.2", U(personen), u"2020-01-01 10:00", U(map)});
  }
  auto order = [this] {
    std::string names;
    for (int i = 0; i < window_->ListView1->Items().Count(); ++i) names += window_->ListView1->Items().Item(i)->Caption().ToUtf8();
    return names;
  };
  // "Map" is the sort column already: the first click turns it round.
  window_->ListView1ColumnClick(nullptr, window_->ListView1->Columns().Items(5));
  EXPECT_EQ(Status(1), "Map ^");
  EXPECT_EQ(order(), "acb");
  window_->ListView1ColumnClick(nullptr, window_->ListView1->Columns().Items(0));
  EXPECT_EQ(Status(1), "Naam v");
  EXPECT_EQ(order(), "abc");
  // Compared as text, 10 would come before 9 and the order would be cba.
  window_->ListView1ColumnClick(nullptr, window_->ListView1->Columns().Items(3));
  EXPECT_EQ(order(), "cab");  // "-" first, then 9 before 10
}

TEST_F(Finder, TheListIsSavedAsTabSeparatedUtf16) {
  Window();
  window_->VoegRegelToe({u"a.orvf", u"Stamboom", u"8.2", u"3", u"2020-01-01 10:00", u"/m"});
  window_->VoegRegelToe({u"b.orvf", u"Fout", u"-", u"-", u"2020-01-02 11:00", u"/n"});
  const std::string out = folder_ + "/lijst.txt";
  runner_.PushFile({true, {U(out)}, 1});
  window_->Button3Click(nullptr);
  const std::string bytes = ReadBytes(out);
  // The file starts with the text itself, without a byte order mark, and the last row is closed
  // with a line break too.
  EXPECT_NE(bytes.substr(0, 2), std::string("\xFF\xFE", 2));
  EXPECT_EQ(UnicodeString::FromUtf16LE(bytes).ToUtf8(),
            "a.orvf\tStamboom\t8.2\t3\t2020-01-01 10:00\t/m\r\nb.orvf\tFout\t-\t-\t2020-01-02 11:00\t/n\r\n");
}

TEST_F(Finder, DeletingATreeShowsItsFilesAndKeepsWhatIsNotItsOwn) {
  const std::string map = folder_ + "/boom";
  fs::create_directories(map + "/genealogie");
  fs::create_directories(map + "/materiaal");
  WriteBytes(map + "/Jansen.orvf", HuidigeBoom(1));
  WriteBytes(map + "/Jansen.log", "log");
  WriteBytes(map + "/Ander.orvf", HuidigeBoom(1));
  WriteBytes(map + "/genealogie/Jansen.sp", "x");
  WriteBytes(map + "/genealogie/Jansen.x", "x");  // an extension that the old substring test matched
  WriteBytes(map + "/materiaal/foto.jpg", "x");
  Window();
  window_->VoegRegelToe({u"Jansen.orvf", u"Stamboom", u"8.2", u"1", u"", U(map)});
  window_->ListView1->SetItemIndex(0);
  HeadlessDialogs::Reset();
  // One answer for each of the three questions; the second one lists the files. The tree's files
  // are gone in spite of the No at the end.
  for (int answer : {mrYes, mrYes, mrNo}) HeadlessDialogs::PushAnswer(answer);
  uint16_t key = VK_DELETE;
  window_->ListView1KeyDown(nullptr, key, TShiftState::FromBits(ssShift));
  ASSERT_EQ(testsupport::ShownTexts().size(), 3u);
  EXPECT_NE(testsupport::ShownTexts()[1].find(map + "/genealogie/Jansen.sp"), std::string::npos);
  EXPECT_FALSE(fs::exists(map + "/Jansen.orvf"));
  EXPECT_FALSE(fs::exists(map + "/Jansen.log"));
  EXPECT_FALSE(fs::exists(map + "/genealogie/Jansen.sp"));
  EXPECT_TRUE(fs::exists(map + "/genealogie/Jansen.x"));
  EXPECT_TRUE(fs::exists(map + "/materiaal/foto.jpg"));
  EXPECT_TRUE(fs::exists(map + "/Ander.orvf"));
  EXPECT_EQ(window_->ListView1->Items().Count(), 0);
}

TEST_F(Finder, StoppingEndsWithTheCountFoundSoFar) {
  for (int i = 0; i < 50; ++i) fs::create_directories(folder_ + "/d" + std::to_string(i) + "/e/f");
  WriteBytes(folder_ + "/A.orvf", HuidigeBoom(1));
  Window();
  window_->Button1Click(nullptr);
  window_->Button2Click(nullptr);
  // The handler returns with the finder gone, so the list can be counted without it changing
  // meanwhile. How far the search came is a matter of timing, which is why the status is compared
  // with the list and not with a fixed number.
  EXPECT_EQ(window_->Finder(), nullptr);
  EXPECT_EQ(Status(0), "Klaar");
  EXPECT_EQ(Status(2), std::to_string(window_->ListView1->Items().Count()) + " bestanden gevonden.");
  EXPECT_TRUE(window_->Button1->Enabled());
  EXPECT_TRUE(window_->Button3->Enabled());
}

TEST_F(Finder, OpeningARowHandsItsPathToTheMainWindow) {
  Window();
  window_->VoegRegelToe({u"a.orvf", u"Stamboom", u"8.2", u"1", u"", u"/m"});
  window_->VoegRegelToe({u"x.orvf", u"Veiligh.Kopie", u"8.2", u"1", u"", u"/k/k.qvx"});
  window_->VoegRegelToe({u"orvelin.ini", u"Configuratie", u"", u"-", u"", u"/p"});
  for (int i = 0; i < 3; ++i) {
    window_->ListView1->SetItemIndex(i);
    window_->Button5Click(nullptr);
  }
  // A tree's path is its folder plus its name, while a backup's folder field already is the
  // archive's path and is passed on as it stands. The configuration row hands over nothing, so
  // three clicks leave two entries.
  EXPECT_EQ(opened_, (std::vector<std::string>{"/m/a.orvf", "/k/k.qvx"}));
}

}  // namespace
