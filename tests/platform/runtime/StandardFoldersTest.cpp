/*
 * Checks where StandardFolders places the program's folders, that asking for a folder creates it,
 * and which paths count as the user's own or as protected. The first tests run with the home that
 * the test support provides; later ones redirect ORVELIN_HOME, HOME, PATH and the XDG variables
 * through ScopedEnv, which restores them when it goes out of scope. The documents-folder tool is
 * replaced by a small shell script. Environment and current folder belong to the whole process, so
 * these tests cannot run side by side on threads.
 */
#include "platform/runtime/StandardFolders.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <string>

#include "platform/runtime/FileSystem.h"
#include "tests/support/TestSupport.h"

using testsupport::HomeFolder;
using testsupport::ScratchFolder;
using testsupport::WriteBytes;

namespace {

// Sets or unsets environment variables for one test and puts the old values back afterwards.
class ScopedEnv {
 public:
  // Runs as well when an ASSERT leaves the test early, so a failure does not pass its settings on
  // to later tests.
  ~ScopedEnv() {
    for (const auto& [name, value] : saved_) {
      if (value) {
        setenv(name.c_str(), value->c_str(), 1);
      } else {
        unsetenv(name.c_str());
      }
    }
  }
  void Set(const std::string& name, const std::optional<std::string>& value) {
    // Only the first Set of a name saves the old value; a second one would otherwise save the
    // test's own value and restore that.
    if (!saved_.count(name)) {
      const char* old = std::getenv(name.c_str());
      // Copied into a string at once, because the pointer from getenv may no longer hold after
      // setenv.
      saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
    }
    if (value) {
      setenv(name.c_str(), value->c_str(), 1);
    } else {
      unsetenv(name.c_str());
    }
  }

 private:
  // An empty optional means that the variable was unset, which differs from being set to an empty
  // text.
  std::map<std::string, std::optional<std::string>> saved_;
};

// Returns 0 when the path is missing or is not a folder, which the tests use as "not created".
// Links are followed. The mask keeps the permission bits together with the set-id and sticky bits.
mode_t ModeOf(const UnicodeString& path) {
  struct stat st {};
  if (::stat(path.ToUtf8().c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return 0;
  return st.st_mode & 07777;
}

// A folder holding a stand-in for the documents-folder tool that prints `line` when asked for
// DOCUMENTS and exits with `status`.
std::string FakeTool(const std::string& line, int status) {
  // The line stands between single quotes in the script, so it must not contain one itself. Being
  // asked for anything but DOCUMENTS ends in status 3 without output, so a wrong question shows up
  // as a failed tool.
  const std::string bin = ScratchFolder("bin");
  const std::string tool = bin + "/xdg-user-dir";
  WriteBytes(tool, "#!/bin/sh\n[ \"$1\" = DOCUMENTS ] || exit 3\necho '" + line + "'\nexit " +
                       std::to_string(status) + "\n");
  ::chmod(tool.c_str(), 0755);
  return bin;
}

}  // namespace

TEST(StandardFolders, WritableFoldersLieBelowOrvelinHome) {
  const UnicodeString home = UnicodeString::FromUtf8(HomeFolder());
  struct Case {
    UnicodeString (*folder)();
    const char16_t* below;
    mode_t mode;
  };
  // Mode 0 means that the permissions are not checked: the documents folder is the user's, while
  // the other three must be closed to other users.
  const Case cases[] = {
      {StandardFolders::SettingsFolder, u"/config/orvelin", 0700},
      {StandardFolders::UserDataFolder, u"/data/orvelin", 0700},
      {StandardFolders::DocumentsFolder, u"/Documents", 0},
      {StandardFolders::TempFolder, u"/tmp", 0700},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(UnicodeString(c.below).ToUtf8());
    const UnicodeString folder = c.folder();
    EXPECT_EQ(folder, home + c.below);
    ASSERT_NE(ModeOf(folder), 0u) << "not created";
    if (c.mode != 0) {
      EXPECT_EQ(ModeOf(folder), c.mode);
    }
    // The second call meets a folder that already exists and has to return it just the same.
    EXPECT_EQ(c.folder(), folder);  // asking again changes nothing
  }
  const UnicodeString shipped = StandardFolders::ShippedDataFolder();
  EXPECT_TRUE(shipped.StartsWith(u"/"));
  EXPECT_FALSE(shipped.EndsWith(u"/"));
  EXPECT_FALSE(shipped.StartsWith(home));
}

TEST(StandardFolders, OnlyTheUsersOwnFoldersHoldDocumentsOfOutsideData) {
  const std::string home = HomeFolder();
  const std::string documents = StandardFolders::DocumentsFolder().ToUtf8();
  const std::string below = ScratchFolder("materiaal");
  ASSERT_EQ(::mkdir((documents + "/Stamboom").c_str(), 0755), 0);
  // A link below the home folder that leads out of it is judged by where it leads.
  ASSERT_EQ(::symlink("/etc", (home + "/naar-etc").c_str()), 0);
  struct Case {
    std::string folder;
    bool allowed;
  };
  // The home folder itself is refused although folders below it are allowed, and so are a hidden
  // folder, one that does not exist and an empty path. The entry ending in "/../.." begins with an
  // allowed folder but climbs out of it, so a comparison of leading text would not do.
  const Case cases[] = {{documents, true},        {documents + "/Stamboom", true}, {below, true},
                        {below + "/../..", false}, {home, false},                   {home + "/naar-etc", false},
                        {"/", false},              {"/etc", false},                 {"/usr/share", false},
                        {home + "/weg", false},    {"", false},                     {home + "/.ssh", false}};
  // Made after the table but before the loop that judges the paths. It has to exist, or the
  // refusal would prove no more than that of "/weg".
  ASSERT_EQ(::mkdir((home + "/.ssh").c_str(), 0700), 0);
  for (const Case& c : cases) {
    EXPECT_EQ(StandardFolders::IsUserDocumentFolder(UnicodeString::FromUtf8(c.folder)), c.allowed) << c.folder;
  }
}

TEST(StandardFolders, ProtectedPlacesAreTheRootSystemFoldersAndHiddenFoldersOfHome) {
  const std::string home = HomeFolder();
  const std::string below = ScratchFolder("foto");
  ASSERT_EQ(::mkdir((home + "/.gnupg").c_str(), 0700), 0);
  // The link has an ordinary name in an ordinary folder; just its target is hidden.
  ASSERT_EQ(::symlink((home + "/.gnupg").c_str(), (below + "/sleutels").c_str()), 0);
  struct Case {
    std::string path;
    bool isProtected;
  };
  // Names are compared by whole parts, so "/etcetera" is not taken for "/etc", and ".." is
  // resolved first, so "/var/../etc" is. A relative path is always protected, whereas a path that
  // does not exist yet is judged by its place: "/nog-niet/er" below home is free.
  const Case cases[] = {{"/", true},
                        {"/etc", true},
                        {"/etc/passwd", true},
                        {"/usr/share/doc", true},
                        {"/var/../etc", true},
                        {home + "/.ssh", true},
                        {home + "/.ssh/id_rsa", true},
                        {home + "/.config/autostart/x.desktop", true},
                        {below + "/sleutels/geheim", true},  // judged by where the link leads
                        {StandardFolders::SettingsFolder().ToUtf8() + "/registry.ini", true},
                        {"relative/path", true},
                        {home, false},
                        {below, false},
                        {below + "/.verborgen", false},  // only hidden folders of home itself
                        {home + "/nog-niet/er", false},
                        {"/media/usb/foto", false},
                        {"/run/media/jan/usb", false},
                        {"/etcetera", false}};
  for (const Case& c : cases) {
    EXPECT_EQ(StandardFolders::IsProtectedPath(UnicodeString::FromUtf8(c.path)), c.isProtected) << c.path;
  }
}

TEST(StandardFolders, RelativeOrvelinHomeIsTakenFromTheCurrentFolder) {
  const std::string base = ScratchFolder("cwd");
  char old[4096];
  ASSERT_NE(::getcwd(old, sizeof old), nullptr);
  ASSERT_EQ(::chdir(base.c_str()), 0);
  ScopedEnv env;
  // Relative and with a closing "/", which must not lead to a double one in the result.
  env.Set("ORVELIN_HOME", "portable/");
  const UnicodeString settings = StandardFolders::SettingsFolder();
  // Going back comes before the checks, so a failing one cannot leave later tests in the wrong
  // folder. It also means that ModeOf finds the folder only if the answer was absolute.
  ASSERT_EQ(::chdir(old), 0);
  EXPECT_EQ(settings, UnicodeString::FromUtf8(base + "/portable/config/orvelin"));
  EXPECT_NE(ModeOf(settings), 0u);
}

TEST(StandardFolders, WithoutOrvelinHomeTheFolderConventionsHold) {
  const std::string home = ScratchFolder("home");
  const std::string xdg = ScratchFolder("xdg");
  const UnicodeString h = UnicodeString::FromUtf8(home);
  const UnicodeString x = UnicodeString::FromUtf8(xdg);
  struct Case {
    const char* variable;
    std::optional<std::string> value;
    UnicodeString (*folder)();
    UnicodeString expected;
  };
  // A relative XDG_CONFIG_HOME is ignored as if it were unset. Slashes at the end are dropped,
  // even two: "/t//" becomes "/t".
  const Case cases[] = {
      {"XDG_CONFIG_HOME", xdg + "/cfg/", StandardFolders::SettingsFolder, x + u"/cfg/orvelin"},
      {"XDG_CONFIG_HOME", std::nullopt, StandardFolders::SettingsFolder, h + u"/.config/orvelin"},
      {"XDG_CONFIG_HOME", "relative/cfg", StandardFolders::SettingsFolder, h + u"/.config/orvelin"},
      {"XDG_DATA_HOME", xdg + "/share", StandardFolders::UserDataFolder, x + u"/share/orvelin"},
      {"XDG_DATA_HOME", std::nullopt, StandardFolders::UserDataFolder, h + u"/.local/share/orvelin"},
      {"TMPDIR", xdg + "/t//", StandardFolders::TempFolder, x + u"/t"},
      {"TMPDIR", std::nullopt, StandardFolders::TempFolder, u"/tmp"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.variable) + "=" + c.value.value_or("(unset)"));
    ScopedEnv env;
    // ORVELIN_HOME has to go first of all, since the folders would otherwise lie below it and the
    // variable under test would have no effect.
    env.Set("ORVELIN_HOME", std::nullopt);
    env.Set("HOME", home);
    // The new ScopedEnv in each round puts this variable back, so one case does not reach into the
    // next.
    env.Set(c.variable, c.value);
    const UnicodeString folder = c.folder();
    EXPECT_EQ(folder, c.expected);
    EXPECT_NE(ModeOf(folder), 0u) << "not created";
  }
}

TEST(StandardFolders, DocumentsFolderComesFromTheToolWhenItAnswersAFolder) {
  const std::string configured = ScratchFolder("Documenten");
  struct Case {
    const char* name;
    std::string toolLine;  // empty: no tool on the path
    int status;
    bool expectConfigured;
  };
  // An answer counts if the tool succeeds and names an existing folder by an absolute path other
  // than home. The "tool fails" case prints a good folder but exits with 1, so the status must be
  // looked at too.
  const Case cases[] = {
      {"configured folder", configured, 0, true},
      {"folder with trailing slash", configured + "/", 0, true},
      {"tool answers the home folder", "(home)", 0, false},
      {"folder does not exist", configured + "/weg", 0, false},
      {"relative answer", "Documenten", 0, false},
      {"tool fails", configured, 1, false},
      {"no tool", "", 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string home = ScratchFolder("home");
    ScopedEnv env;
    env.Set("ORVELIN_HOME", std::nullopt);
    env.Set("HOME", home);
    // Home is made anew for each case, so the table can hold only a mark for it, filled in here.
    const std::string line = c.toolLine == "(home)" ? home : c.toolLine;
    // PATH is replaced as a whole, so a tool installed on the machine cannot answer. The script
    // still runs, because it names /bin/sh in full and uses nothing but commands built into the
    // shell.
    env.Set("PATH", c.toolLine.empty() ? ScratchFolder("emptybin") : FakeTool(line, c.status));
    const UnicodeString folder = StandardFolders::DocumentsFolder();
    // Each refused answer falls back to "Documents" below home, which must then be created.
    EXPECT_EQ(folder, UnicodeString::FromUtf8(c.expectConfigured ? configured : home + "/Documents"));
    EXPECT_NE(ModeOf(folder), 0u);
  }
}

TEST(StandardFolders, ShippedDataIsFoundBesideTheProgramWhereverItIsInstalled) {
  const std::string prefix = ScratchFolder("prefix");
  ASSERT_EQ(::mkdir((prefix + "/bin").c_str(), 0755), 0);
  // No such program file is made; the answer follows from the path and from the folders around it.
  const UnicodeString program = UnicodeString::FromUtf8(prefix + "/bin/orvelin");
  // Without its data folder the program is a build: the source tree's data serve.
  const UnicodeString fromBuild = StandardFolders::ShippedDataFolderFor(program);
  EXPECT_FALSE(fromBuild.StartsWith(UnicodeString::FromUtf8(prefix)));
  EXPECT_TRUE(FileSystem::FolderExists(fromBuild + u"/Orvelin-sjablonen"));
  ASSERT_EQ(::mkdir((prefix + "/share").c_str(), 0755), 0);
  ASSERT_EQ(::mkdir((prefix + "/share/orvelin").c_str(), 0755), 0);
  // The same question now gets another answer, because share/orvelin has appeared next to bin. The
  // result is therefore looked up on each call and not remembered from the first.
  EXPECT_EQ(StandardFolders::ShippedDataFolderFor(program), UnicodeString::FromUtf8(prefix + "/share/orvelin"));
  // Without a program path there is nothing to look beside, so the source tree's data serve again.
  EXPECT_EQ(StandardFolders::ShippedDataFolderFor(UnicodeString()), fromBuild);
}
