// Opening documents named by data: only existing, non-runnable files inside the allowed folders.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/runtime/Shell.h"
#include "tests/support/TestSupport.h"

namespace {

// The command lines that Record received, in order; a global because the launcher hook is given a
// plain function.
std::vector<std::vector<std::string>> g_opened;

// Stands in for the launcher: it starts nothing and reports success, so a false from OpenDocument
// comes from its own checks.
bool Record(const std::vector<std::string>& argv) {
  g_opened.push_back(argv);
  return true;
}

UnicodeString U(const std::string& s) { return UnicodeString::FromUtf8(s); }

TEST(ShellDocument, OpensOnlyPlainFilesInsideTheFolders) {
  g_opened.clear();
  Shell::TestHooks::SetLauncher(Record);
  const std::string root = testsupport::ScratchFolder("documents");
  const std::string inside = root + "/materiaal";
  std::filesystem::create_directories(inside + "/sub");
  testsupport::WriteBytes(inside + "/sub/foto.jpg", "jpg");
  testsupport::WriteBytes(inside + "/start.desktop", "[Desktop Entry]");
  testsupport::WriteBytes(inside + "/script.SH", "echo");
  testsupport::WriteBytes(inside + "/prog", "x");
  // This file has no extension to judge by; the execute permission alone makes it runnable.
  chmod((inside + "/prog").c_str(), 0755);
  testsupport::WriteBytes(root + "/buiten.jpg", "jpg");
  // The link lies inside the folder but its target lies outside, and the target decides.
  std::filesystem::create_symlink(root + "/buiten.jpg", inside + "/link.jpg");
  const std::vector<UnicodeString> folders = {U(inside)};

  EXPECT_TRUE(Shell::OpenDocument(U(inside + "/sub/foto.jpg"), folders));
  EXPECT_TRUE(Shell::OpenDocument(U(inside + "/sub/../sub/foto.jpg"), folders));
  for (const std::string& refused :
       {inside + "/start.desktop", inside + "/script.SH", inside + "/prog", inside + "/link.jpg",
        inside + "/../buiten.jpg", inside + "/missing.jpg", inside + "/sub", std::string("https://example.org/x")})
    EXPECT_FALSE(Shell::OpenDocument(U(refused), folders)) << refused;
  // Without any allowed folder, nothing may be opened, not even a file accepted above.
  EXPECT_FALSE(Shell::OpenDocument(U(inside + "/sub/foto.jpg"), {}));
  ASSERT_EQ(g_opened.size(), 2u);
  EXPECT_EQ(g_opened[0][0], "xdg-open");
  EXPECT_NE(g_opened[0][1].find("file://"), std::string::npos);
  // The path with ".." is resolved before it is handed over, so both calls produce the same
  // address.
  EXPECT_EQ(g_opened[0], g_opened[1]);
  Shell::TestHooks::SetLauncher(nullptr);
}

}  // namespace
