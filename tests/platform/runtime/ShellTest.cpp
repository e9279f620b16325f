/*
 * Checks which folders, web addresses and help pages Shell hands to xdg-open, and in what form.
 * The fixture puts Record in the launcher's place, so nothing is opened and a test can compare the
 * complete command lines in g_started. A refused request must return false and also leave that
 * list empty. StartDetached is tested with real program names instead.
 */
#include "platform/runtime/Shell.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/TestSupport.h"

namespace {

std::vector<std::vector<std::string>> g_started;

bool Record(const std::vector<std::string>& argv) {
  g_started.push_back(argv);
  return true;
}

class ShellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_started.clear();
    Shell::TestHooks::SetLauncher(Record);
  }
  // The hook belongs to the whole process, so it is taken away again for the tests that follow.
  void TearDown() override { Shell::TestHooks::SetLauncher(nullptr); }
};

TEST_F(ShellTest, OpenFolderHandsOverOnlyAnExistingFolderAsAnAbsolutePath) {
  const std::string folder = testsupport::ScratchFolder("open");
  // As a bare argument "-x" would look like an option; an absolute path starts with "/" and cannot
  // be taken for one.
  std::filesystem::create_directory(folder + "/-x");
  testsupport::WriteBytes(folder + "/file.txt", "x");
  std::filesystem::create_directory_symlink(folder + "/-x", folder + "/link");

  EXPECT_TRUE(Shell::OpenFolder(UnicodeString::FromUtf8(folder + "/-x")));
  EXPECT_TRUE(Shell::OpenFolder(UnicodeString::FromUtf8(folder + "/link")));
  // The link is handed over as the folder it leads to, so both calls must give this same path.
  const std::string real = std::filesystem::canonical(folder + "/-x").string();
  EXPECT_EQ(g_started, (std::vector<std::vector<std::string>>{{"xdg-open", real}, {"xdg-open", real}}));

  g_started.clear();
  for (const std::string& refused : {folder + "/file.txt", folder + "/missing", std::string()}) {
    EXPECT_FALSE(Shell::OpenFolder(UnicodeString::FromUtf8(refused))) << refused;
  }
  EXPECT_TRUE(g_started.empty());
}

TEST_F(ShellTest, OpenUrlTakesOnlyWebAddresses) {
  struct Case {
    const char* url;
    bool opened;
  };
  const Case cases[] = {
      {"https://example.org/a?b=c", true}, {"HTTP://example.org", true},
      {"file:///etc/passwd", false},       {"javascript:alert(1)", false},
      {"-https://x", false},               {"https://x y", false},
      {"https://x\n--help", false},        {"", false},
  };
  for (const Case& c : cases) {
    g_started.clear();
    EXPECT_EQ(Shell::OpenUrl(UnicodeString::FromUtf8(c.url)), c.opened) << c.url;
    EXPECT_EQ(g_started.size(), c.opened ? 1u : 0u) << c.url;
    if (c.opened) {
      // An accepted address is passed on unchanged, as a single argument.
      EXPECT_EQ(g_started[0], (std::vector<std::string>{"xdg-open", c.url}));
    }
  }
}

TEST_F(ShellTest, OpenHtmlPageHandsOverOnlyAnExistingPageAsAnEscapedFileAddress) {
  // The name holds a space and a "#", which in an address would start a fragment and cut the path
  // short unless escaped.
  const std::string folder = testsupport::ScratchFolder("page #1");
  testsupport::WriteBytes(folder + "/hulp.html", "<p>x</p>");
  testsupport::WriteBytes(folder + "/OUD.HTM", "<p>x</p>");
  testsupport::WriteBytes(folder + "/run.sh", "echo");
  std::filesystem::create_directory(folder + "/map.html");
  // The name ends in .html but the target is a script; the type is judged after following the
  // link.
  std::filesystem::create_symlink(folder + "/run.sh", folder + "/vals.html");

  EXPECT_TRUE(Shell::OpenHtmlPage(UnicodeString::FromUtf8(folder + "/hulp.html")));
  EXPECT_TRUE(Shell::OpenHtmlPage(UnicodeString::FromUtf8(folder + "/OUD.HTM")));
  std::string escaped = std::filesystem::canonical(folder).string();
  for (auto [from, to] : {std::pair<std::string, std::string>{" ", "%20"}, {"#", "%23"}}) {
    // The search resumes after the inserted text, so a replacement is never searched again. "page
    // #1" becomes "page%20%231".
    for (size_t at = escaped.find(from); at != std::string::npos; at = escaped.find(from, at + to.size())) {
      escaped.replace(at, from.size(), to);
    }
  }
  EXPECT_EQ(g_started, (std::vector<std::vector<std::string>>{{"xdg-open", "file://" + escaped + "/hulp.html"},
                                                             {"xdg-open", "file://" + escaped + "/OUD.HTM"}}));

  g_started.clear();
  for (const std::string& refused :
       {folder + "/run.sh", folder + "/missing.html", folder + "/map.html", folder + "/vals.html", std::string()}) {
    EXPECT_FALSE(Shell::OpenHtmlPage(UnicodeString::FromUtf8(refused))) << refused;
  }
  EXPECT_TRUE(g_started.empty());
}

TEST_F(ShellTest, StartDetachedReportsWhetherTheProgramStarted) {
  EXPECT_TRUE(Shell::StartDetached({"true"}));
  // Record would have answered true here, so the false shows that StartDetached does not pass
  // through the launcher hook.
  EXPECT_FALSE(Shell::StartDetached({"orvelin-no-such-program"}));
  EXPECT_FALSE(Shell::StartDetached({}));
}

}  // namespace
