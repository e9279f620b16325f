/*
 * Checks how Memo, MemoPhoto and MemoText find a stored file, measure it, choose an export name
 * and write a copy to the report folder. The tests put real files below a scratch material folder,
 * build a memo on a path, call a size or export method, then compare the name, the output folder
 * and the collected diagnostics. A memo keeps the outcome of its first export operation, so the
 * cases build a new object whenever they need a new answer. The last test covers the static name
 * cleaning and needs no tree.
 */
#include "model/Memo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/runtime/Diagnostics.h"
#include "platform/runtime/FileSystem.h"
#include "tests/model/ImageFixtures.h"
#include "tests/support/TestSupport.h"
#include "tests/tree/RecordTreeFixture.h"

namespace {

UnicodeString U(const std::string& utf8) { return UnicodeString::FromUtf8(utf8); }

// Goes through the fixture's BMP and the program's own decoder and encoder, so a fault in either
// of those shows up in the JPEG tests too.
std::string Jpeg(int width, int height) {
  return ImageCodecs::EncodeJpeg(ImageCodecs::DecodeBmp(imagefixture::Bmp24(imagefixture::Sample(width, height))));
}

class MemoTest : public ::testing::Test {
 protected:
  // The sink captures this and fills the member below, so the destructor has to detach it before
  // the fixture's members are gone.
  MemoTest() { Diag::SetSink([this](const UnicodeString& text) { diagnostics.push_back(text.ToUtf8()); }); }
  ~MemoTest() override { Diag::SetSink(nullptr); }

  // Writes a file below the material folder (or anywhere, given a full path); its full path.
  std::string Put(const std::string& relative, const std::string& bytes) {
    // A leading slash marks a full path. That lets a test place files in the tree's folder or a
    // private folder with the same helper.
    const std::string path = relative.starts_with("/") ? relative : material + relative;
    FileSystem::ForceFolders(U(path.substr(0, path.rfind('/'))));
    testsupport::WriteBytes(path, bytes);
    return path;
  }
  std::vector<std::string> Written() {
    std::vector<FileSystem::FolderEntry> entries;
    FileSystem::ListFolder(U(output), entries);
    std::vector<std::string> names;
    for (const auto& e : entries) names.push_back(e.Name.ToUtf8());
    // Sorted, so that comparisons do not depend on the order in which the folder is listed.
    std::sort(names.begin(), names.end());
    return names;
  }
  std::string Out(const std::string& name) { return testsupport::ReadBytes(output + "/" + name); }
  std::string TreeFolder() { return tree->GetMap().ToUtf8(); }

  // These two come before tree because its initializer uses material. material ends in a slash and
  // names are appended directly; output has none, so Out() adds it.
  const std::string material = testsupport::ScratchFolder("material") + "/";
  const std::string output = testsupport::ScratchFolder("report");
  recordtest::TreeScope tree{true, U(material)};
  std::vector<std::string> diagnostics;
};

TEST_F(MemoTest, PathPartsAndTheTreeFolderAsFallback) {
  const std::string photo = Put("sub/Foto.jpg", Jpeg(16, 8));
  MemoPhoto here(tree.get(), U(photo), u"Op het strand");
  EXPECT_EQ(here.SourceFolder(), U(material + "sub/"));
  EXPECT_EQ(here.Description(), u"Op het strand");
  EXPECT_EQ(here.Width(), 16);
  // No export operation has run yet, so there is no name, although the picture has already been
  // read.
  EXPECT_TRUE(here.ExportName().IsEmpty());

  // Not in the given folder: looked for in the tree file's folder, which the source folder does not show.
  Put(TreeFolder() + "boom.jpg", Jpeg(24, 12));
  // One path names a folder that does not hold the file, the other has no folder at all. Both must
  // end at the 24 by 12 picture in the tree's folder.
  for (const std::string& given : {material + "elders/boom.jpg", std::string("boom.jpg")}) {
    SCOPED_TRACE(given);
    MemoPhoto there(tree.get(), U(given), u"");
    EXPECT_EQ(there.Height(), 12);
    // For the bare name rfind gives npos, and npos + 1 wraps to 0, so the expected source folder
    // is empty.
    EXPECT_EQ(there.SourceFolder(), U(given.substr(0, given.rfind('/') + 1)));
  }
  // Windows separators in stored names are folders too.
  MemoPhoto backslashes(tree.get(), U(material + "sub\\Foto.jpg"), u"");
  // The only picture 16 wide is sub/Foto.jpg, so this width proves that the backslash was taken as
  // a folder separator.
  EXPECT_EQ(backslashes.Width(), 16);
}

TEST_F(MemoTest, PictureSizesAndWhatCannotBeRead) {
  Put("foto.jpg", Jpeg(800, 600));
  Put("scan.png", imagefixture::Png(imagefixture::Sample(7, 5)));
  Put("anim.gif", imagefixture::Gif(320, 200, 3));
  Put("Oud.BMP", imagefixture::Bmp24(imagefixture::Sample(5, 3)));
  Put("brief.txt", "Beste neef,");
  Put("kapot.jpg", Jpeg(64, 64).substr(0, 300));
  Put("kaart.tif", "II*\0");
  // Height comes before width in these rows. A picture that cannot be measured answers 100 by 100;
  // a missing file and a .txt file do so silently, a damaged JPEG and a .tif file with a
  // diagnostic.
  const struct {
    const char* name;
    int height, width;
    const char* diagnostic;  // the start of the one diagnostic text, if any
  } cases[] = {
      {"foto.jpg", 600, 800, nullptr},      {"scan.png", 5, 7, nullptr},
      {"anim.gif", 200, 320, nullptr},      {"Oud.BMP", 3, 5, nullptr},
      {"ontbreekt.jpg", 100, 100, nullptr}, {"brief.txt", 100, 100, nullptr},
      {"kapot.jpg", 100, 100, "MemoPhoto::load (3): JPEG picture"},
      {"kaart.tif", 100, 100, "MemoPhoto::load (2): No reader"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Start each case with an empty log, since the count below covers just the two calls, Height()
    // and Width().
    diagnostics.clear();
    MemoPhoto photo(tree.get(), U(material + c.name), u"");
    EXPECT_EQ(photo.Height(), c.height);
    EXPECT_EQ(photo.Width(), c.width);
    // A failed read is tried (and logged) again at each call; a successful one is kept.
    EXPECT_EQ(diagnostics.size(), c.diagnostic ? 2u : 0u);
    // The size check above does not stop the test when it fails, so the list is tested again
    // before its first element is read.
    if (c.diagnostic && !diagnostics.empty()) {
      EXPECT_TRUE(diagnostics[0].starts_with(c.diagnostic)) << diagnostics[0];
    }
  }
  // Objects that are no photo answer -1 without reading anything.
  std::unique_ptr<Memo> plain = std::make_unique<Memo>(tree.get(), U(material + "foto.jpg"), u"");
  MemoText text(tree.get(), U(material + "foto.jpg"));
  // -1 means "not a photo", unlike the 100 of a photo that cannot be read. The file itself is a
  // valid JPEG, so the class decides the answer, not the contents.
  EXPECT_EQ(plain->Height(), -1);
  EXPECT_EQ(text.Width(), -1);
}

// The plain operations leave a text file without a name, while the Materiaal ones accept it. A
// bitmap becomes a .jpg only when a file is written: Scan.BMP gives scan.jpg from exprt but
// scan.bmp from exprtNoCopy. The AsIs operations keep the stored spelling.
TEST_F(MemoTest, ExportsByKindOfFileAndOperation) {
  const std::string png = imagefixture::Png(imagefixture::Sample(7, 5));
  // Three frames make it animated; the byte comparison below shows that it is copied rather than
  // encoded again.
  const std::string gif = imagefixture::Gif(10, 10, 3);
  Put("Foto.PNG", png);
  Put("Scan.BMP", imagefixture::Bmp24(imagefixture::Sample(5, 3)));
  Put("Brief aan Piet.TXT", "Beste Piet,");
  Put("Anim.gif", gif);
  Put("Foto 1 (oud).JPG", Jpeg(8, 8));
  enum Op { Exprt, NoCopy, AsIs, Materiaal, MateriaalNoCopy, MateriaalAsIs };
  const struct {
    const char* file;
    Op op;
    const char* name;     // the export name
    const char* written;  // the file written, if any
  } cases[] = {
      {"Foto.PNG", Exprt, "foto.png", "foto.png"},
      {"Foto.PNG", NoCopy, "foto.png", nullptr},
      {"Foto.PNG", AsIs, "Foto.PNG", nullptr},
      {"Foto.PNG", Materiaal, "foto.png", "foto.png"},
      {"Scan.BMP", Exprt, "scan.jpg", "scan.jpg"},
      {"Scan.BMP", Materiaal, "scan.jpg", "scan.jpg"},
      {"Scan.BMP", NoCopy, "scan.bmp", nullptr},
      {"Scan.BMP", MateriaalAsIs, "Scan.BMP", nullptr},
      {"Brief aan Piet.TXT", Exprt, "", nullptr},
      {"Brief aan Piet.TXT", NoCopy, "", nullptr},
      {"Brief aan Piet.TXT", AsIs, "", nullptr},
      {"Brief aan Piet.TXT", Materiaal, "brief_aan_piet.txt", "brief_aan_piet.txt"},
      {"Brief aan Piet.TXT", MateriaalNoCopy, "brief_aan_piet.txt", nullptr},
      {"Brief aan Piet.TXT", MateriaalAsIs, "Brief aan Piet.TXT", nullptr},
      {"Anim.gif", Exprt, "anim.gif", "anim.gif"},
      {"Anim.gif", Materiaal, "anim.gif", "anim.gif"},
      {"Foto 1 (oud).JPG", Exprt, "foto_1__oud_.jpg", "foto_1__oud_.jpg"},
      {"ontbreekt.png", Exprt, "ontbreekt.png", nullptr},  // the copy fails; the name stands
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " op " + std::to_string(c.op));
    // Empties the report folder, so that Written() shows the files of this case alone.
    FileSystem::DeleteTree(U(output));
    FileSystem::ForceFolders(U(output));
    MemoPhoto photo(tree.get(), U(material + c.file), u"titel");
    // The calls go through the base class, as a caller holding a Memo would make them.
    Memo& memo = photo;
    switch (c.op) {
      case Exprt: memo.exprt(U(output)); break;
      case NoCopy: memo.exprtNoCopy(); break;
      case AsIs: memo.exprtAsIsNoCopy(); break;
      case Materiaal: memo.exprtMateriaal(U(output)); break;
      case MateriaalNoCopy: memo.exprtMateriaalNoCopy(); break;
      case MateriaalAsIs: memo.exprtMateriaalAsIsNoCopy(); break;
    }
    EXPECT_EQ(memo.ExportName(), U(c.name));
    EXPECT_EQ(Written(), c.written ? std::vector<std::string>{c.written} : std::vector<std::string>{});
    if (!c.written) continue;
    const std::string bytes = Out(c.written);
    // The bitmap was converted with a lossy encoder, so only its size is compared. The other files
    // must arrive byte for byte.
    if (std::string(c.file) == "Scan.BMP") {
      const RasterImage jpeg = ImageCodecs::ReadJpeg(bytes);
      EXPECT_EQ(jpeg.Width, 5);
      EXPECT_EQ(jpeg.Height, 3);
    } else {
      EXPECT_EQ(bytes, testsupport::ReadBytes(material + c.file));
    }
  }
}

// The first export operation decides; every later one returns at once.
TEST_F(MemoTest, FirstExportDecides) {
  Put("Foto.PNG", imagefixture::Png(imagefixture::Sample(7, 5)));
  MemoPhoto photo(tree.get(), U(material + "Foto.PNG"), u"");
  photo.exprtAsIsNoCopy();
  photo.exprt(U(output));
  photo.exprtMateriaal(U(output));
  photo.exprtNoCopy();
  // exprtAsIsNoCopy fixed the stored spelling. Had a later call counted, the name would be
  // foto.png and a file would have been written.
  EXPECT_EQ(photo.ExportName(), u"Foto.PNG");
  EXPECT_TRUE(Written().empty());

  // Also when the first did nothing.
  Put("brief.txt", "x");
  MemoPhoto text(tree.get(), U(material + "brief.txt"), u"");
  text.exprt(U(output));
  // On a new object this call would copy the text file, but exprt came first and has already
  // settled the outcome as nothing.
  text.exprtMateriaal(U(output));
  EXPECT_TRUE(text.ExportName().IsEmpty());
  EXPECT_TRUE(Written().empty());
}

TEST_F(MemoTest, UnreadableBitmapIsNeitherConvertedNorCopied) {
  // The first 40 bytes hold the 14-byte file header and 26 bytes of the 40-byte info header, so no
  // pixel data is left to decode.
  Put("Scan.bmp", imagefixture::Bmp24(imagefixture::Sample(5, 3)).substr(0, 40));
  MemoPhoto photo(tree.get(), U(material + "Scan.bmp"), u"");
  photo.exprt(U(output));
  EXPECT_TRUE(photo.ExportName().IsEmpty());
  EXPECT_TRUE(Written().empty());
  ASSERT_FALSE(diagnostics.empty());
  EXPECT_TRUE(diagnostics[0].starts_with("MemoPhoto::load (1): BMP picture")) << diagnostics[0];
}

// Two different files whose names clean to one name both reach the output; a file already there
// with the same contents is reused and never overwritten.
TEST_F(MemoTest, NameCollisionsKeepEveryPicture) {
  // The widths differ, 7 and 9, so the files differ in content and can be told apart in the
  // output.
  const std::string first = imagefixture::Png(imagefixture::Sample(7, 5));
  const std::string second = imagefixture::Png(imagefixture::Sample(9, 5));
  Put("a/Foto 1.png", first);
  Put("b/Foto 1.png", second);
  Put("foto_1.png", second);
  Put("a/Scan.bmp", imagefixture::Bmp24(imagefixture::Sample(6, 4)));
  Put("b/scan.BMP", imagefixture::Bmp24(imagefixture::Sample(8, 4)));
  std::vector<std::string> names;
  // The second picture finds foto_1.png taken by other contents and becomes foto_1_2.png. The
  // third has the same bytes as the second and reuses that name. The fourth matches foto_1.png
  // again. The bitmaps follow the same path under the names of their converted files.
  for (const char* file : {"a/Foto 1.png", "b/Foto 1.png", "foto_1.png", "a/Foto 1.png", "a/Scan.bmp", "b/scan.BMP",
                           "a/Scan.bmp"}) {
    MemoPhoto photo(tree.get(), U(material + file), u"");
    photo.exprt(U(output));
    names.push_back(photo.ExportName().ToUtf8());
  }
  EXPECT_EQ(names, (std::vector<std::string>{"foto_1.png", "foto_1_2.png", "foto_1_2.png", "foto_1.png", "scan.jpg",
                                             "scan_2.jpg", "scan.jpg"}));
  EXPECT_EQ(Out("foto_1.png"), first);
  EXPECT_EQ(Out("foto_1_2.png"), second);
  EXPECT_EQ(ImageCodecs::ReadJpeg(Out("scan.jpg")).Width, 6);
  EXPECT_EQ(ImageCodecs::ReadJpeg(Out("scan_2.jpg")).Width, 8);
  // Seven exports leave four files, because three of them found their contents already there.
  EXPECT_EQ(Written().size(), 4u);
}

// Stored names are outside input: nothing outside the material folder and the tree's folder is
// read or copied, whether reached by ".." or through a link.
TEST_F(MemoTest, FilesOutsideTheTreesFoldersAreNotUsed) {
  const std::string secret = testsupport::ScratchFolder("private") + "/id.png";
  Put(secret, imagefixture::Png(imagefixture::Sample(7, 5)));
  ASSERT_EQ(::symlink(secret.c_str(), (material + "link.png").c_str()), 0);
  const std::string climbing = material + "../private/id.png";
  for (const std::string& path : {climbing, material + "link.png", secret}) {
    SCOPED_TRACE(path);
    MemoPhoto photo(tree.get(), U(path), u"");
    // The picture is 7 wide, so 100 shows that it was not read and the fallback size was given.
    EXPECT_EQ(photo.Width(), 100);
    // A plain Memo with exprtMateriaal takes files of other kinds too, so the folder rule is
    // tested apart from picture reading.
    Memo general(tree.get(), U(path), u"");
    general.exprtMateriaal(U(output));
    EXPECT_TRUE(Written().empty());
  }
  // Once that folder is one of the tree's alias folders, its files are the tree's own.
  tree->GetSettings().SetAlias(0, U(secret.substr(0, secret.rfind('/'))));
  // The same path that gave 100 before now gives the real width; only the alias has changed.
  EXPECT_EQ(MemoPhoto(tree.get(), U(secret), u"").Width(), 7);

  // A name that cleans to a step out of the folder is never exported.
  Memo dots(tree.get(), U(material + ".."), u"");
  // Cleaning keeps dots, so ".." would come through unchanged and point at the parent of the
  // output folder. It must be refused with and without copying.
  dots.exprtMateriaal(U(output));
  Memo dotsNoCopy(tree.get(), U(material + ".."), u"");
  dotsNoCopy.exprtMateriaalNoCopy();
  EXPECT_TRUE(dots.ExportName().IsEmpty());
  EXPECT_TRUE(dotsNoCopy.ExportName().IsEmpty());
}

// Letters, accented ones included, turn to lower case; digits, hyphens and dots stay. Other
// characters become one underscore per UTF-16 unit, so the emoji, a surrogate pair, gives two.
TEST(MemoCleanNameTest, CleansCharacterByCharacter) {
  const struct {
    const char16_t* name;
    const char16_t* clean;
  } cases[] = {
      {u"Foto 1 (oud).JPG", u"foto_1__oud_.jpg"},
      {u"\u00C9\u00E9n-2.Tif", u"\u00E9\u00E9n-2.tif"},
      {u"a+b&c=d", u"a_b_c_d"},
      {u"\U0001F600.png", u"__.png"},
      {u"", u""},
  };
  for (const auto& c : cases) EXPECT_EQ(Memo::CleanName(c.name), UnicodeString(c.clean)) << UnicodeString(c.name);
}

}  // namespace
