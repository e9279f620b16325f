/*
 * Drives MemoList against a small record tree and checks which media items its three loaders pick,
 * which Memo subclass they build and how the nodes are chained. The fixture links seven items to
 * one person and none to another. The tests load lists from the tree and turn them into strings
 * with Describe, which reads the class, title and path back through the Memo objects. No media
 * files are written, so only stored records and names matter here.
 */
#include "model/MemoList.h"
#include "tree/StamboomMateriaal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/tree/RecordTreeFixture.h"

namespace {

class MemoListTest : public ::testing::Test {
 protected:
  MemoListTest() {
    person = tree.Persoon();
    other = tree.Persoon(u"Pietersen", u"Piet");
    // Number, stored name, media kind, the link's publish flag and title; linked in this order.
    Link(1, u"foto.jpg", MediaSoort::Foto, true, u"Foto");
    Link(2, u"docs/brief.txt", MediaSoort::Tekst, true, u"Brief");
    Link(3, u"film.mp4", MediaSoort::Film, false, u"Film");
    Link(4, u"lied.mp3", MediaSoort::Geluid, true, u"Lied");
    Link(5, u"overig.dat", MediaSoort::Overig, true, u"Overig");
    Link(6, u"tweede.jpg", MediaSoort::Foto, false, u"Tweede");
    Link(7, u"vreemd.bin", 9, true, u"Vreemd");
  }

  // The number doubles as the link's Volgorde, so items 1 to 7 rank in the order of the calls. A
  // failed ASSERT_TRUE leaves only this function; the constructor goes on with the next link.
  void Link(uint32_t number, const char16_t* path, uint32_t kind, bool publish, const char16_t* title) {
    ARCHIVE item(number);
    item.Path = tree.Text(orvfMateriaalTekst, path);
    item.MediaKind = kind;
    ARCHIVE_KOPPELING link;
    link.Volgorde = number;
    link.OmschrijvingId = tree.Text(orvfMateriaalTekst, title);
    link.SetVlag(publish);
    ASSERT_TRUE(tree->Materiaal().AddMateriaal(person, ObjectSoort::Persoon, item, link));
  }

  // Each object as class:title:path below the material folder, walking from the head.
  std::vector<std::string> Describe(const MemoList& list) {
    std::vector<std::string> out;
    const MemoNode* node = list.Head();
    // The nodes form a circle, so there is no null to stop at: Count() bounds the walk, and with a
    // count of zero the null head is never followed.
    for (uint32_t k = 0; k < list.Count(); ++k, node = node->next) {
      Memo* memo = node->item;
      // A plain Memo matches none of the casts and falls through to "memo", which tells the
      // untyped loaders from the typed one.
      const char* kind = dynamic_cast<MemoPhoto*>(memo)   ? "photo"
                         : dynamic_cast<MemoText*>(memo)  ? "text"
                         : dynamic_cast<MemoMovie*>(memo) ? "movie"
                         : dynamic_cast<MemoSound*>(memo) ? "sound"
                                                          : "memo";
      // ExportName() is empty until an export operation has run. This one keeps the stored
      // spelling, writes no file and also names texts, films and sounds.
      memo->exprtMateriaalAsIsNoCopy();
      // Cuts the material folder off the front: "<material>docs/" leaves "docs/", and a file
      // directly in the folder leaves "". A source folder shorter than the prefix would make
      // substr throw.
      const std::string folder = memo->SourceFolder().ToUtf8().substr(material.size());
      out.push_back(std::string(kind) + ":" + memo->Description().ToUtf8() + ":" + folder + memo->ExportName().ToUtf8());
    }
    return out;
  }

  // Must stay declared above tree, whose initializer reads it. The closing slash is part of the
  // length that Describe cuts off.
  const std::string material = testsupport::ScratchFolder("material") + "/";
  recordtest::TreeScope tree{true, UnicodeString::FromUtf8(material)};
  uint32_t person = 0;
  uint32_t other = 0;
};

using Names = std::vector<std::string>;

// The typed loader gives only photos a title; the plain one keeps it for all kinds. Items 5 and 7
// appear in no result, not even that of the loader that ignores the publish flag.
TEST_F(MemoListTest, LoadersSelectByKindAndPublishFlag) {
  enum Loader { Typed, Plain, All };
  const struct {
    Loader loader;
    uint32_t kind;
    bool publish;
    Names expected;
  } cases[] = {
      {Typed, MemoList::kAllKinds, true, {"photo:Foto:foto.jpg", "text::docs/brief.txt", "sound::lied.mp3"}},
      {Typed, MemoList::kAllKinds, false, {"movie::film.mp4", "photo:Tweede:tweede.jpg"}},
      {Typed, MediaSoort::Foto, false, {"photo:Tweede:tweede.jpg"}},
      {Typed, MediaSoort::Tekst, true, {"text::docs/brief.txt"}},
      {Typed, MediaSoort::Geluid, false, {}},
      {Typed, 5, true, {}},
      {Plain, MemoList::kAllKinds, true, {"memo:Foto:foto.jpg", "memo:Brief:docs/brief.txt", "memo:Lied:lied.mp3"}},
      {Plain, MediaSoort::Film, false, {"memo:Film:film.mp4"}},
      {Plain, 5, true, {}},
      {All, 0, false,
       {"memo:Foto:foto.jpg", "memo:Brief:docs/brief.txt", "memo:Film:film.mp4", "memo:Lied:lied.mp3",
        "memo:Tweede:tweede.jpg"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.loader) + " kind " + std::to_string(c.kind) + (c.publish ? " published" : " not"));
    // A new list for each case, because the loaders append to what is already there.
    MemoList list(tree.get());
    if (c.loader == Typed) list.LoadForPersoon(person, c.kind, c.publish);
    if (c.loader == Plain) list.LoadMemosForPersoon(person, c.kind, c.publish);
    if (c.loader == All) list.LoadAllMaterialForPersoon(person);
    EXPECT_EQ(Describe(list), c.expected);
  }
}

TEST_F(MemoListTest, AppendsInACircleAndClears) {
  MemoList list(tree.get());
  list.LoadAllMaterialForPersoon(other);  // no material: nothing changes
  EXPECT_EQ(list.Count(), 0u);
  EXPECT_EQ(list.Head(), nullptr);

  list.LoadForPersoon(person, MediaSoort::Foto, true);
  ASSERT_EQ(list.Count(), 1u);
  EXPECT_EQ(list.Head(), list.Tail());
  EXPECT_EQ(list.Head()->next, list.Head());
  EXPECT_EQ(list.Head()->previous, list.Head());

  // Loading again appends: every item twice, the circle closed both ways.
  list.LoadForPersoon(person, MemoList::kAllKinds, true);
  list.LoadForPersoon(person, MemoList::kAllKinds, true);
  // One photo from the first load, then two loads of three published items: 1 + 3 + 3 = 7.
  EXPECT_EQ(list.Count(), 7u);
  EXPECT_EQ(list.Tail()->next, list.Head());
  EXPECT_EQ(list.Head()->previous, list.Tail());
  const MemoNode* back = list.Tail();
  // Seven steps back from the tail must end at the tail again; a broken previous link would end
  // elsewhere.
  for (uint32_t k = 0; k < list.Count(); ++k) back = back->previous;
  EXPECT_EQ(back, list.Tail());
  EXPECT_EQ(Describe(list), (Names{"photo:Foto:foto.jpg", "photo:Foto:foto.jpg", "text::docs/brief.txt",
                                   "sound::lied.mp3", "photo:Foto:foto.jpg", "text::docs/brief.txt", "sound::lied.mp3"}));

  list.Clear();
  EXPECT_EQ(list.Count(), 0u);
  EXPECT_EQ(list.Head(), nullptr);
  EXPECT_EQ(list.Tail(), nullptr);
  // Clearing an empty list must do no harm, and the list must accept new items afterwards.
  list.Clear();
  list.LoadMemosForPersoon(person, MediaSoort::Geluid, true);
  EXPECT_EQ(Describe(list), (Names{"memo:Lied:lied.mp3"}));
}

}  // namespace
