/*
 * Checks how material files get a kind, an order number, a stored name and a full path. The order
 * functions take the current numbers and the index of one item, and return the new number for each
 * position. PlaceFile turns a path into a name relative to the material folder, and FullPath goes
 * the other way. Only the PlaceFile test touches the disk, since it needs real folders and a link
 * to resolve.
 */
#include "personeditor/MaterialLinks.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/TestSupport.h"

namespace {

using Orders = std::vector<uint32_t>;

TEST(MaterialLinksTest, KindByExtension) {
  EXPECT_EQ(MaterialLinks::KindFor(u"/x/Foto.JPG"), 0u);
  EXPECT_EQ(MaterialLinks::KindFor(u"a.gif"), 0u);
  EXPECT_EQ(MaterialLinks::KindFor(u"a.tif"), 0u);
  EXPECT_EQ(MaterialLinks::KindFor(u"film.AVI"), 2u);
  EXPECT_EQ(MaterialLinks::KindFor(u"film.mpe"), 2u);
  EXPECT_EQ(MaterialLinks::KindFor(u"geluid.wav"), 3u);
  // Kind 1 is what remains: a document extension and a name without any extension both end there.
  EXPECT_EQ(MaterialLinks::KindFor(u"akte.pdf"), 1u);
  EXPECT_EQ(MaterialLinks::KindFor(u"zonder"), 1u);
}

TEST(MaterialLinksTest, OrderOperations) {
  // "Vooraan" on the third of five, "Achteraan" on the second of four.
  EXPECT_EQ(MaterialLinks::ToFront({0, 1, 2, 3, 4}, 2), (Orders{1, 2, 0, 3, 4}));
  // The result is read by position: item 1 gets number 3, items 2 and 3 each move down one to 1
  // and 2, and item 0 before it keeps 0.
  EXPECT_EQ(MaterialLinks::ToBack({0, 1, 2, 3}, 1), (Orders{0, 3, 1, 2}));
  EXPECT_EQ(MaterialLinks::Forward({0, 1, 2}, 2), (Orders{0, 2, 1}));
  EXPECT_EQ(MaterialLinks::Backward({0, 1, 2}, 0), (Orders{1, 0, 2}));
  // At the ends nothing changes.
  EXPECT_EQ(MaterialLinks::Forward({0, 1, 2}, 0), (Orders{0, 1, 2}));
  EXPECT_EQ(MaterialLinks::Backward({0, 1, 2}, 2), (Orders{0, 1, 2}));
  EXPECT_EQ(MaterialLinks::ToFront({0, 1, 2}, 0), (Orders{0, 1, 2}));
  EXPECT_EQ(MaterialLinks::ToBack({0, 1, 2}, 2), (Orders{0, 1, 2}));
  // Index 5 lies outside a list of two, and the numbers come back unchanged.
  EXPECT_EQ(MaterialLinks::Forward({0, 1}, 5), (Orders{0, 1}));
}

TEST(MaterialLinksTest, NewFilesTakeConsecutivePlacesAfterTheShownOne) {
  // MakeRoom returns the first free number through this argument; 9 is none of the expected
  // answers, so a call that left it alone would be noticed.
  uint32_t first = 9;
  // Two new files after the second of four: they take 2 and 3, the last two move to 4 and 5.
  EXPECT_EQ(MaterialLinks::MakeRoom({0, 1, 2, 3}, 1, 2, first), (Orders{0, 1, 4, 5}));
  EXPECT_EQ(first, 2u);
  EXPECT_EQ(MaterialLinks::MakeRoom({}, -1, 3, first), Orders{});
  EXPECT_EQ(first, 0u);
  // After the last item nothing has to move, and the new file simply takes number 2.
  EXPECT_EQ(MaterialLinks::MakeRoom({0, 1}, 1, 1, first), (Orders{0, 1}));
  EXPECT_EQ(first, 2u);
}

TEST(MaterialLinksTest, StoredNameByAPrefixTestOnResolvedPaths) {
  namespace fs = std::filesystem;
  const std::string root = testsupport::ScratchFolder("matlinks");
  fs::create_directories(root + "/mat/sub");
  fs::create_directories(root + "/mat2");
  fs::create_directories(root + "/elders/mat");
  for (const char* f : {"/mat/a.jpg", "/mat/sub/b.jpg", "/mat2/c.jpg", "/elders/mat/d.jpg"})
    testsupport::WriteBytes(root + f, "x");
  fs::create_directory_symlink(root + "/mat", root + "/link");
  const UnicodeString folder = UnicodeString::FromUtf8(root + "/mat/");
  struct Case {
    const char* file;
    bool inside;
    const char16_t* stored;
  } cases[] = {
      {"/mat/a.jpg", true, u"a.jpg"},
      {"/mat/sub/b.jpg", true, u"sub/b.jpg"},
      {"/mat/sub/../a.jpg", true, u"a.jpg"},
      {"/link/sub/b.jpg", true, u"sub/b.jpg"},        // the same folder through a link
      {"/mat2/c.jpg", false, u"c.jpg"},               // a sibling whose name begins with the folder's
      {"/elders/mat/d.jpg", false, u"d.jpg"},         // a path that merely contains the folder's name
      {"/mat/missing.jpg", false, u"missing.jpg"},
  };
  // The missing file counts as outside although its path lies in the folder. A file outside keeps
  // only the last part of its path as stored name.
  for (const Case& c : cases) {
    const auto placed = MaterialLinks::PlaceFile(UnicodeString::FromUtf8(root + c.file), folder);
    EXPECT_EQ(placed.inside, c.inside) << c.file;
    EXPECT_EQ(placed.storedName, UnicodeString(c.stored)) << c.file;
  }
  // With no folder set nothing can be inside it, not even an existing file.
  EXPECT_FALSE(MaterialLinks::PlaceFile(UnicodeString::FromUtf8(root + "/mat/a.jpg"), u"").inside);
}

TEST(MaterialLinksTest, FullPathJoinsTheFolderOnce) {
  EXPECT_EQ(MaterialLinks::FullPath(u"/m/", u"a.jpg"), u"/m/a.jpg");
  EXPECT_EQ(MaterialLinks::FullPath(u"/m", u"a.jpg"), u"/m/a.jpg");
  EXPECT_EQ(MaterialLinks::FullPath(u"/m/", u"\\sub\\a.jpg"), u"/m/sub/a.jpg");  // made on Windows
  EXPECT_EQ(MaterialLinks::FullPath(u"/m/", u"/a.jpg"), u"/m/a.jpg");
}

}  // namespace
