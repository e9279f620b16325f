// What the opening makes of a leftover working folder and of a container that are not what they
// should be: each is refused or reported with its message, and nothing outside is touched.
#include "tree/WorkFolderState.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/ExclusiveAccess.h"
#include "platform/runtime/DialogService.h"
#include "tests/tree/ContainerDecoder.h"
#include "tests/tree/TreeFixture.h"
#include "tree/Stamboom.h"
#include "tree/StamboomPersonen.h"

namespace {

namespace fs = std::filesystem;
using testcontainer::Decode;
using testcontainer::Encode;
using testsupport::ReadBytes;
using testsupport::WriteBytes;
using treetest::U;

constexpr const char* kForeignFiles = "De stamboom kan niet worden geopend. In de tijdelijke map \"";
constexpr const char* kNotRecognised =
    "Dit bestand wordt niet herkend als een Orvelin-bestand. Zet een recente veiligheidskopie terug.";
constexpr const char* kBadlySaved = "Dit bestand is de vorige keer niet goed opgeslagen. Beschadigd: ";

mode_t ModeOf(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

class WorkFolderStateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = testsupport::ScratchFolder("leftover");
    path_ = folder_ + "/Proef.orvf";
    Stamboom maker(nullptr, true);
    ASSERT_TRUE(maker.CreateNew(U(path_), UnicodeString()));
  }

  std::string Work(const std::string& name = "") const {
    return folder_ + "/_0x7E3C1350_Proef" + (name.empty() ? "" : "/" + name);
  }

  // A working folder with unsaved work, as a killed session leaves it.
  void LeaveFolder() {
    ASSERT_EQ(testsupport::RunInChildProcess([&] {
                auto* tree = new Stamboom(nullptr, true);
                if (!tree->Open(U(path_), false)) return 1;
                return tree->Personen().AddPersoon(PERSOON_REC(), true) != 0 ? 0 : 2;
              }),
              0);
  }

  // The opening's answer; `shown` the texts of its boxes.
  bool Opens(std::vector<std::string>& shown, int answers = 1) {
    treetest::ExpectBoxes(answers);
    Stamboom tree(nullptr, true);
    const bool opened = tree.Open(U(path_), false);
    shown = treetest::ShownTexts();
    return opened;
  }

  std::string folder_;
  std::string path_;
};

}  // namespace

// A file of the tree in a leftover folder that is a link or no regular file of its own could lead
// a read, a write or a mode change outside the folder: the opening stops and leaves it all alone.
TEST_F(WorkFolderStateTest, ALeftoverFileThatIsNoRegularFileOfItsOwnStopsTheOpening) {
  const std::string outsideFolder = testsupport::ScratchFolder("outside");
  const std::string outside = outsideFolder + "/precious";
  struct Case {
    const char* what;
    std::string name;
    std::function<void(const std::string& path)> plant;
  };
  const auto link = [&](const std::string& path) {
    fs::remove(path);
    fs::create_symlink(outside, path);
  };
  const Case cases[] = {
      {"a link as data file", "Proef_sp.qvf", link},
      {"a link as index file", "Proef_kp.qvf", link},
      {"a link as link file", "Proef_sfkp.qvf", link},
      {"a link as text pool", "Proef_an.qvf", link},
      {"a link as settings file", "Proef.ini", link},
      {"a FIFO as data file", "Proef_sr.qvf",
       [](const std::string& path) {
         fs::remove(path);
         ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
       }},
      {"a second name of a file elsewhere", "Proef_sh.qvf",
       [&](const std::string& path) {
         fs::remove(path);
         fs::create_hard_link(outside, path);
       }},
      {"a link as the copy of an interrupted save", "Proef_sp.qvf~~~",
       [&](const std::string& path) {
         fs::create_symlink(outside, path);
         WriteBytes(fs::path(path).parent_path() / "save-commit", "Proef_sp.qvf\n");
       }},
      {"a link as the copy of the settings", "Proef.ini.tmp", link},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(Work());
    WriteBytes(outside, "precious bytes");
    fs::permissions(outside, fs::perms(0640));
    LeaveFolder();
    c.plant(Work(c.name));
    const std::vector<std::string> before = treetest::Entries(Work());

    std::vector<std::string> shown;
    EXPECT_FALSE(Opens(shown));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].rfind(kForeignFiles, 0), 0u) << shown[0];
    EXPECT_NE(shown[0].find(Work()), std::string::npos) << shown[0];
    EXPECT_EQ(ReadBytes(outside), "precious bytes");
    EXPECT_EQ(ModeOf(outside), 0640u);
    EXPECT_EQ(treetest::Entries(Work()), before);
    EXPECT_EQ(treetest::Entries(outsideFolder), std::vector<std::string>{"precious"});
  }
}

// The member names of a container are outside input: a container that holds a name twice, or a
// name that no tree has, is no tree; one cut in a member is damaged. Nothing is unpacked.
TEST_F(WorkFolderStateTest, AContainerThatIsNoWholeTreeIsRefusedBeforeAnythingIsUnpacked) {
  const std::string saved = ReadBytes(path_);
  struct Case {
    const char* what;
    std::function<std::string(testcontainer::Decoded)> change;
    const char* message;
  };
  const Case cases[] = {
      {"a member twice",
       [](testcontainer::Decoded d) {
         d.Members.push_back({u"file_sp.qvf", std::string(20, '\0')});
         return Encode(d.Record, d.Members);
       },
       kNotRecognised},
      {"a member no tree has",
       [](testcontainer::Decoded d) {
         d.Members.push_back({u"file_extra.qvf", "x"});
         return Encode(d.Record, d.Members);
       },
       kNotRecognised},
      {"a name with a folder in it",
       [](testcontainer::Decoded d) {
         d.Members.insert(d.Members.begin(), {u"../file_sp.qvf", "x"});
         return Encode(d.Record, d.Members);
       },
       kNotRecognised},
      {"a member cut short",
       [](testcontainer::Decoded d) {
         const std::string whole = Encode(d.Record, d.Members);
         return whole.substr(0, whole.size() - 3);
       },
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const testcontainer::Decoded decoded = Decode(saved);
    ASSERT_TRUE(decoded.Ok);
    fs::permissions(path_, fs::perms::owner_write, fs::perm_options::add);
    WriteBytes(path_, c.change(decoded));
    std::vector<std::string> shown;
    EXPECT_FALSE(Opens(shown));
    ASSERT_EQ(shown.size(), 1u);
    if (c.message) {
      EXPECT_EQ(shown[0], c.message);
    } else {
      EXPECT_EQ(shown[0].rfind("De stamboom kan niet worden geopend. Dit kan één van de volgende oorzaken", 0), 0u);
    }
    EXPECT_EQ(treetest::Entries(folder_), std::vector<std::string>{"Proef.orvf"});
    EXPECT_FALSE(fs::exists(fs::path(folder_).parent_path() / "file_sp.qvf"));
  }
}

// A data file whose size its records cannot explain is never read as a whole tree: the opening
// says so and the tree refuses every change until it is closed.
TEST_F(WorkFolderStateTest, ADataFileOfTheWrongSizeIsReportedAndTheTreeOpenedReadOnly) {
  {
    Stamboom tree(nullptr, true);
    ASSERT_TRUE(tree.Open(U(path_), false));
    ASSERT_NE(tree.Personen().AddPersoon(PERSOON_REC(), true), 0u);
    ASSERT_TRUE(tree.Save());
  }
  const std::string saved = ReadBytes(path_);
  struct Case {
    const char* what;
    const char16_t* member;
    std::function<std::string(const std::string&)> change;
  };
  const Case cases[] = {
      {"a person file of 0 bytes", u"file_sp.qvf", [](const std::string&) { return std::string(); }},
      {"a person file cut in a record", u"file_sp.qvf",
       [](const std::string& bytes) { return bytes.substr(0, bytes.size() - 5); }},
      {"a fact file with bytes after its records", u"file_sf.qvf",
       [](const std::string& bytes) { return bytes + "xyz"; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testcontainer::Decoded decoded = Decode(saved);
    for (testcontainer::Member& m : decoded.Members) {
      if (m.Name == c.member) m.Bytes = c.change(m.Bytes);
    }
    fs::permissions(path_, fs::perms::owner_write, fs::perm_options::add);
    WriteBytes(path_, Encode(decoded.Record, decoded.Members));
    {
      treetest::ExpectBoxes(1);
      Stamboom tree(nullptr, true);
      ASSERT_TRUE(tree.Open(U(path_), false));
      const std::vector<std::string> shown = treetest::ShownTexts();
      ASSERT_EQ(shown.size(), 1u);
      EXPECT_EQ(shown[0].rfind(kBadlySaved, 0), 0u) << shown[0];
      EXPECT_TRUE(ExclusiveAccess);
      EXPECT_EQ(tree.Personen().AddPersoon(PERSOON_REC(), true), 0u);
      EXPECT_FALSE(tree.IsModified());
    }
    EXPECT_FALSE(ExclusiveAccess);
  }
}

// Folders that hold nothing the container lacks go without a word: one being unpacked or removed
// when a kill struck, and one that a removal emptied.
TEST_F(WorkFolderStateTest, AFolderThatHoldsNoWorkIsRemovedWithoutAWord) {
  struct Case {
    const char* what;
    std::function<void()> leave;
  };
  const Case cases[] = {
      {"marked disposable",
       [&] {
         LeaveFolder();
         WriteBytes(Work("disposable"), "");
         fs::remove(Work("Proef_xpi.qvf"));
       }},
      {"emptied", [&] { fs::create_directory(Work()); }},
      {"emptied but for its lock",
       [&] {
         fs::create_directory(Work());
         WriteBytes(Work("HK"), "");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(Work());
    c.leave();
    std::vector<std::string> shown;
    EXPECT_TRUE(Opens(shown, 0));
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(treetest::Entries(folder_), (std::vector<std::string>{"Proef.log", "Proef.orvf"}));
  }
}
