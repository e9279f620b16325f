/*
 * Fills image lists with plain coloured pictures and reads them back by number through
 * ImageListAccess, which gives null for a number without a picture. Uniform colours let a single
 * pixel identify a picture, even after scaling. Add, Replace, Delete and Put are checked for the
 * numbers they leave behind and for what they refuse.
 */
#include "platform/widgets/ImageList.h"

#include <gtest/gtest.h>

#include <QImage>

#include "platform/runtime/Exception.h"
#include "platform/widgets/QtBridge.h"
#include "tests/platform/widgets/WidgetFixture.h"

namespace {

TPicture Picture(int width, int height, QColor color) {
  QImage image(width, height, QImage::Format_ARGB32);
  image.fill(color);
  TPicture picture;
  PictureAccess::SetImage(picture, image);
  return picture;
}

using ImageListTest = WidgetTest;

TEST_F(ImageListTest, NumberedImagesOfTheListsSize) {
  TOwnedPtr<TImageList> list(new TImageList(nullptr));
  list->SetSize(13, 13);
  int changes = 0;
  list->OnChange = [&](TObject*) { ++changes; };
  EXPECT_EQ(list->Add(Picture(13, 13, Qt::red)), 0);
  EXPECT_EQ(list->Add(Picture(40, 20, Qt::blue)), 1);  // scaled to the list's size
  ASSERT_NE(ImageListAccess::Image(*list, 1), nullptr);
  EXPECT_EQ(ImageListAccess::Image(*list, 1)->size(), QSize(13, 13));
  EXPECT_EQ(ImageListAccess::Image(*list, 1)->pixelColor(6, 6), QColor(Qt::blue));
  EXPECT_EQ(ImageListAccess::Image(*list, 2), nullptr);
  EXPECT_EQ(ImageListAccess::Image(*list, -1), nullptr);

  list->Replace(0, Picture(13, 13, Qt::green));
  EXPECT_EQ(ImageListAccess::Image(*list, 0)->pixelColor(0, 0), QColor(Qt::green));
  list->Delete(0);
  EXPECT_EQ(list->Count(), 1);
  // Deleting number 0 closes the gap, so blue moves from 1 to 0.
  EXPECT_EQ(ImageListAccess::Image(*list, 0)->pixelColor(0, 0), QColor(Qt::blue));
  // Two Add calls, one Replace and one Delete; SetSize ran before the handler was set.
  EXPECT_EQ(changes, 4);

  EXPECT_THROW(list->Replace(5, Picture(13, 13, Qt::red)), ERangeError);
  EXPECT_THROW(list->Delete(1), ERangeError);
  EXPECT_THROW(list->Add(TPicture()), Exception);
  list->SetSize(16, 16);  // another size empties the list
  EXPECT_EQ(list->Count(), 0);
}

TEST_F(ImageListTest, PicturesPutByNumberLeaveEmptyNumbersBetween) {
  TOwnedPtr<TImageList> list(new TImageList(nullptr));
  // Putting at 26 in an empty list makes 27 numbers, 0 to 26. The later Put at 2 fills one of them
  // and leaves the count alone.
  list->Put(26, Picture(16, 16, Qt::red));  // the lock picture of the bookmarks
  list->Put(2, Picture(8, 8, Qt::blue));
  EXPECT_EQ(list->Count(), 27);
  EXPECT_EQ(ImageListAccess::Image(*list, 26)->pixelColor(0, 0), QColor(Qt::red));
  EXPECT_EQ(ImageListAccess::Image(*list, 2)->size(), QSize(16, 16));
  EXPECT_EQ(ImageListAccess::Image(*list, 3), nullptr) << "an empty number shows nothing";
  // Add goes behind the highest number and does not fill an empty one.
  EXPECT_EQ(list->Add(Picture(16, 16, Qt::green)), 27);
  EXPECT_THROW(list->Put(-1, Picture(16, 16, Qt::red)), ERangeError);
  EXPECT_THROW(list->Put(30, TPicture()), Exception);
  // Neither refused Put changes the list: number 30 is not reserved before the empty picture
  // throws.
  EXPECT_EQ(list->Count(), 28);
}

}  // namespace
