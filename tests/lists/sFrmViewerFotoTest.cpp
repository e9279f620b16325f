/*
 * Checks how the photo window scales and centres a picture, and which files its edit button hands
 * to an outside program. Each test writes small files to a scratch folder and opens the window on
 * them with the folder that editing is limited to. A replaced launcher records the command instead
 * of starting it, so a refusal shows as an unchanged number of launches together with a message
 * box.
 */
#include "lists/sFrmViewerFoto.h"

#include <gtest/gtest.h>

#include "platform/runtime/Shell.h"
#include "platform/widgets/ExtCtrls.h"
#include "platform/widgets/Graphics.h"
#include "platform/widgets/Simulate.h"
#include "settings/nsProgrammaSettings.h"
#include "tests/lists/ScriptedBoxes.h"
#include "tests/model/ImageFixtures.h"
#include "tests/ui/UiTreeFixture.h"

namespace {

// At file level because the launcher hook is given a plain function, which cannot carry a
// reference to the fixture. SetUp empties it, so counts start at zero in each test.
std::vector<std::vector<std::string>> launched;
bool RecordLaunch(const std::vector<std::string>& argv) {
  // Reports success, so the window behaves as if the program had started.
  launched.push_back(argv);
  return true;
}

class FotoViewerTest : public uitest::UiTreeTest {
 protected:
  void SetUp() override {
    UiTreeTest::SetUp();
    // The geometry is a global setting. It is put back in TearDown, so a position or size changed
    // by one test does not reach the next.
    saved_ = nsProgrammaSettings::ImageViewer;
    folder_ = testsupport::ScratchFolder("fotos");
    launched.clear();
    Shell::TestHooks::SetLauncher(&RecordLaunch);
  }
  void TearDown() override {
    Shell::TestHooks::SetLauncher(nullptr);
    nsProgrammaSettings::ImageViewer = saved_;
    UiTreeTest::TearDown();
  }
  // Writes a real PNG of the given size and returns its full path.
  UnicodeString Picture(const std::string& name, int width, int height) {
    const std::string path = folder_ + "/" + name;
    testsupport::WriteBytes(path, imagefixture::Png(imagefixture::Sample(width, height)));
    return UnicodeString::FromUtf8(path);
  }
  TBounds Drawn(TFrmFotoViewer& viewer, int panelWidth, int panelHeight) {
    // The alignment goes off first, since an aligned control would have its bounds set again by
    // its parent.
    viewer.Foto->SetAlign(alNone);
    viewer.Foto->SetBounds(0, 0, panelWidth, panelHeight);
    return viewer.Foto->PictureBounds();
  }

  std::string folder_;
  liststest::ScriptedBoxes boxes;

 private:
  nsProgrammaSettings::WindowGeometry saved_;
};

TEST_F(FotoViewerTest, ALargePictureIsScaledDownByTheSmallerRatioAndCentred) {
  auto* viewer = CreateForm<TFrmFotoViewer>(nullptr, Picture("groot.png", 400, 300), UnicodeString::FromUtf8(folder_));
  viewer->Show();
  EXPECT_EQ(registry.Names().front(), "Register 6");
  const TBounds b = Drawn(*viewer, 60, 40);
  // The ratios are 60/400 = 0.15 and 40/300 = 0.133. The smaller one applies, so the height fills
  // the 40 pixels and the width becomes 53. The 7 pixels left over give a margin of 3.
  EXPECT_EQ(b.Width, 53);
  EXPECT_EQ(b.Height, 40);
  EXPECT_EQ(b.Left, 3);
  delete viewer;
}

TEST_F(FotoViewerTest, ASmallPictureKeepsItsSizeInTheMiddle) {
  auto* viewer = CreateForm<TFrmFotoViewer>(nullptr, Picture("klein.png", 100, 50), UnicodeString::FromUtf8(folder_));
  viewer->Show();
  const TBounds b = Drawn(*viewer, 600, 400);
  EXPECT_EQ(b.Width, 100);
  EXPECT_EQ(b.Height, 50);
  // Nothing is enlarged: (600 - 100) / 2 = 250 and (400 - 50) / 2 = 175.
  EXPECT_EQ(b.Left, 250);
  EXPECT_EQ(b.Top, 175);
  delete viewer;
}

TEST_F(FotoViewerTest, TwoViewersLiveApartAndEditOpensOnlyAFileInTheFolder) {
  auto* first = CreateForm<TFrmFotoViewer>(nullptr, Picture("a.png", 10, 10), UnicodeString::FromUtf8(folder_));
  auto* second = CreateForm<TFrmFotoViewer>(nullptr, Picture("b.png", 10, 10), UnicodeString::FromUtf8(folder_));
  first->Show();
  second->Show();
  first->Close();
  // Lets the closing run to its end. The first viewer is not used or deleted after this, while the
  // other three are deleted below.
  Simulate::ProcessEvents();
  EXPECT_TRUE(second->Visible());
  second->ButEditClick(nullptr);
  ASSERT_EQ(launched.size(), 1u);
  EXPECT_EQ(launched.back().back(), "file://" + folder_ + "/b.png");
  // The picture lies in the scratch folder but the window is given another one, so the button must
  // answer with a message and launch nothing.
  auto* outside = CreateForm<TFrmFotoViewer>(nullptr, Picture("c.png", 10, 10), UnicodeString(u"/nergens"));
  boxes.Expect(1);
  outside->ButEditClick(nullptr);
  EXPECT_EQ(boxes.texts.size(), 1u);
  EXPECT_EQ(launched.size(), 1u);
  // A tree whose settings make the root its material folder opens nothing through it.
  auto* widened = CreateForm<TFrmFotoViewer>(nullptr, Picture("d.png", 10, 10), UnicodeString(u"/"));
  boxes.Expect(1);
  widened->ButEditClick(nullptr);
  EXPECT_EQ(boxes.texts.size(), 2u);
  EXPECT_EQ(launched.size(), 1u);
  delete widened;
  delete outside;
  delete second;
}

TEST_F(FotoViewerTest, AFileThatIsNoPictureStaysEmpty) {
  const std::string path = folder_ + "/kapot.png";
  // The name ends in .png but the content is plain text: showing the window must not fail, and the
  // picture stays empty.
  testsupport::WriteBytes(path, "geen plaatje");
  auto* viewer = CreateForm<TFrmFotoViewer>(nullptr, UnicodeString::FromUtf8(path), UnicodeString::FromUtf8(folder_));
  viewer->Show();
  EXPECT_TRUE(viewer->Foto->Picture().Empty());
  delete viewer;
}

}  // namespace
