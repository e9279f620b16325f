/*
 * Asks for the icon of a folder, an existing file and a missing file, and expects a filled square
 * picture of 16 pixels, or 32 when large.
 */
#include "platform/widgets/FileIcons.h"

#include <gtest/gtest.h>

#include "tests/platform/widgets/WidgetFixture.h"
#include "tests/support/TestSupport.h"

namespace {

using FileIconsTest = WidgetTest;

TEST_F(FileIconsTest, EveryPathGetsAnIconOfTheAskedSize) {
  const std::string folder = testsupport::ScratchFolder("icons");
  // Only this file is written; bestaat-niet.mp4 stays absent, so its icon has to come without a
  // file.
  testsupport::WriteBytes(folder + "/brief.txt", "tekst");
  const struct {
    std::string path;
    bool large;
    int side;
  } cases[] = {
      {folder, false, 16},
      {folder + "/brief.txt", false, 16},
      {folder + "/brief.txt", true, 32},
      {folder + "/bestaat-niet.mp4", false, 16},
  };
  for (const auto& c : cases) {
    const TPicture icon = FileIcon(UnicodeString::FromUtf8(c.path), c.large);
    ASSERT_FALSE(icon.Empty()) << c.path;
    EXPECT_EQ(icon.Width(), c.side) << c.path;
    EXPECT_EQ(icon.Height(), c.side) << c.path;
  }
}

}  // namespace
