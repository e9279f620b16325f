// Material records and their links to owners.
#include <gtest/gtest.h>

#include <vector>

#include "core/ExclusiveAccess.h"
#include "settings/nsOrvelin.h"
#include "settings/nsOrvelinSettings.h"
#include "tests/tree/RecordTreeFixture.h"
#include "tree/StamboomMateriaal.h"
#include "tree/StamboomPersonen.h"
#include "tests/support/TreeRepairFilesTestDoor.h"

namespace {

// Holds one tree for the length of a test. The helpers turn plain text into pool ids and go
// through the tree's own calls, so a test names persons and materials by number and reads back
// what the tree answers.
class StamboomMateriaalTest : public ::testing::Test {
 protected:
  // Builds the record in memory and writes just its path text to the pool, so Path holds a text
  // id. The material itself reaches the record file when AddMateriaal gets a number it does not
  // know yet.
  ARCHIVE Material(uint32_t number, const char16_t* path, uint32_t kind = MediaSoort::Foto, bool publish = true) {
    ARCHIVE item(number);
    item.Path = tree.Text(orvfMateriaalTekst, path);
    item.MediaKind = kind;
    item.SetPublish(publish);
    return item;
  }

  // Links the material to the person with the link's own order, title and publish flag.
  bool Link(uint32_t person, const ARCHIVE& material, uint32_t order, bool publish = true,
            const char16_t* title = u"titel") {
    // Both ends of the link stay unset here, because AddMateriaal fills them in from its
    // arguments.
    ARCHIVE_KOPPELING link;
    link.Volgorde = order;
    link.OmschrijvingId = tree.Text(orvfMateriaalTekst, title);
    link.SetVlag(publish);
    return tree->Materiaal().AddMateriaal(person, ObjectSoort::Persoon, material, link);
  }

  // Keeps the order in which GetMateriaal answers, so a comparison with a list of numbers checks
  // the order as well as the contents.
  std::vector<uint32_t> Items(uint32_t person) {
    std::vector<ARCHIVE> items;
    tree->Materiaal().GetMateriaal(person, ObjectSoort::Persoon, items);
    std::vector<uint32_t> numbers;
    for (const ARCHIVE& item : items) numbers.push_back(item.Number);
    return numbers;
  }

  recordtest::TreeScope tree;
};

TEST_F(StamboomMateriaalTest, AddWritesNewMaterialOnceAndLinksEveryOwner) {
  const uint32_t jan = tree.Persoon(u"Jansen", u"Jan");
  const uint32_t piet = tree.Persoon(u"Jansen", u"Piet");
  // A material with number 0 is refused with a message, and the count below shows that no record
  // was appended for it.
  recordtest::ExpectBoxes(1);
  ARCHIVE_KOPPELING link;
  EXPECT_FALSE(tree->Materiaal().AddMateriaal(jan, ObjectSoort::Persoon, ARCHIVE(0), link));
  EXPECT_EQ(recordtest::ShownTexts(), (std::vector<std::string>{"Materiaalbestand heeft geen ID"}));
  EXPECT_EQ(tree->Materiaal().MaterialRecords().Count(), 0u);

  // The link is both input and output: AddMateriaal writes the owner and the material into it but
  // leaves the order that was set here.
  link.Volgorde = 3;
  ASSERT_TRUE(tree->Materiaal().AddMateriaal(jan, ObjectSoort::Persoon, Material(12, u"a.jpg"), link));
  EXPECT_EQ(link.Id1, jan);
  EXPECT_EQ(link.ObjectSoort1, ObjectSoort::Persoon);
  EXPECT_EQ(link.Id2, 12u);
  EXPECT_EQ(link.ObjectSoort2, ObjectSoort::Materiaal);
  EXPECT_EQ(link.Volgorde, 3u);  // the caller's
  EXPECT_EQ(tree->Materiaal().MaterialRecords().Count(), 1u);
  ASSERT_TRUE(tree->Materiaal().List().Contains(12));
  // Slot 0 shows that this is the first record in the file, so the refused add above used up no
  // slot.
  EXPECT_EQ(tree->Materiaal().List().Get(12)->RecordNr, 0u);

  // Known material: only the link is written; the given record's other fields are ignored.
  EXPECT_TRUE(Link(piet, Material(12, u"anders.jpg", MediaSoort::Film), 1));
  EXPECT_EQ(tree->Materiaal().MaterialRecords().Count(), 1u);
  EXPECT_EQ(tree->Materiaal().List().Get(12)->MediaKind, MediaSoort::Foto);
  EXPECT_EQ(Items(piet), (std::vector<uint32_t>{12}));

  // Linking it again to the same owner keeps one link.
  EXPECT_TRUE(Link(jan, Material(12, u"a.jpg"), 9));
  // Counted from the material's side: one link for Jan and one for Piet. A second link for Jan
  // would make it 3.
  EXPECT_EQ(tree->Materiaal().Links().CountLinks(12, ObjectSoort::Materiaal), 2u);
  EXPECT_EQ(Items(jan), (std::vector<uint32_t>{12}));

  // Removes Jan's link and nothing more. The material record stays in the list, and Piet's link to
  // it still works.
  tree->Materiaal().VerwijderMateriaalKoppeling(jan, ObjectSoort::Persoon, 12);
  EXPECT_TRUE(Items(jan).empty());
  EXPECT_EQ(Items(piet), (std::vector<uint32_t>{12}));
  EXPECT_TRUE(tree->Materiaal().List().Contains(12));
}

TEST_F(StamboomMateriaalTest, ItemsCarryTheirLinksAndComeInTheLinksOrder) {
  const uint32_t jan = tree.Persoon();
  // The orders 30, 10 and 20 give 2, 3, 1, which differs from both the order of adding and the
  // order of the numbers, so neither can pass for the link order.
  ASSERT_TRUE(Link(jan, Material(1, u"eerst.jpg"), 30, true, u"eerste"));
  ASSERT_TRUE(Link(jan, Material(2, u"tweede.jpg", MediaSoort::Foto, false), 10, false, u"tweede"));
  ASSERT_TRUE(Link(jan, Material(3, u"derde.txt", MediaSoort::Tekst), 20));
  EXPECT_EQ(Items(jan), (std::vector<uint32_t>{2, 3, 1}));
  std::vector<ARCHIVE> items;
  tree->Materiaal().GetMateriaal(jan, ObjectSoort::Persoon, items);
  // Description is a text id taken from the link's title. The comparison relies on Text giving the
  // same id again for a text the pool already holds.
  EXPECT_EQ(items[0].Description, tree.Text(orvfMateriaalTekst, u"tweede"));
  EXPECT_FALSE(items[0].IsPublish());
  EXPECT_EQ(items[0].Volgorde, 10u);
  EXPECT_EQ(items[2].Path, tree.Text(orvfMateriaalTekst, u"eerst.jpg"));
  // Counts the text file too. Of the three, 1 and 2 are photos and 2 is not published, which gives
  // the 1 and the 2 below.
  EXPECT_EQ(tree->Materiaal().CountMateriaal(jan), 3u);
  EXPECT_EQ(tree->Materiaal().CountFotoMateriaal(jan, ObjectSoort::Persoon), 1u);  // the material's own publish flag
  EXPECT_EQ(tree->Materiaal().CountFotoMateriaalAlle(jan), 2u);
}

TEST_F(StamboomMateriaalTest, FirstJpegPhotoIsTheFirstPublishedOne) {
  const uint32_t jan = tree.Persoon();
  ARCHIVE foto;
  EXPECT_FALSE(tree->Materiaal().GetEersteJpgFoto(jan, foto));
  // The first three each miss one condition: 1 has a link that is not published, 2 is no JPEG and
  // 3 is no photo in spite of its name. Number 4 meets them all, with its extension in capitals,
  // and 5 would do as well but comes later in the order.
  ASSERT_TRUE(Link(jan, Material(1, u"verborgen.jpg"), 1, false));
  ASSERT_TRUE(Link(jan, Material(2, u"plaatje.png"), 2));
  ASSERT_TRUE(Link(jan, Material(3, u"brief.jpg", MediaSoort::Tekst), 3));
  ASSERT_TRUE(Link(jan, Material(4, u"map/Portret.JPEG"), 4));
  ASSERT_TRUE(Link(jan, Material(5, u"later.jpg"), 5));
  ASSERT_TRUE(tree->Materiaal().GetEersteJpgFoto(jan, foto));
  EXPECT_EQ(foto.Number, 4u);
}

TEST_F(StamboomMateriaalTest, UpdateMateriaalAnswersWhatItDid) {
  const uint32_t jan = tree.Persoon();
  ASSERT_TRUE(Link(jan, Material(1, u"een.jpg"), 1));
  ASSERT_TRUE(Link(jan, Material(2, u"twee.jpg"), 2));
  // The answer is 0 for an unknown number, 1 when the stored record stays as it was and 2 when a
  // new version was written. A refused write also answers 1, as the end of this test shows.
  EXPECT_EQ(tree->Materiaal().UpdateMateriaal(Material(9, u"onbekend.jpg")), 0);
  const ARCHIVE same = *tree->Materiaal().List().Get(2);
  const std::string file = TestRepairFiles(*tree).fileMateriaal.FileName().ToUtf8();
  const std::string before = testsupport::ReadBytes(file);
  EXPECT_EQ(tree->Materiaal().UpdateMateriaal(same), 1);
  EXPECT_EQ(testsupport::ReadBytes(file), before);

  ARCHIVE changed = same;
  changed.MediaKind = MediaSoort::Geluid;
  // Slot 0 belongs to material 1. If the slot in the given record were followed, material 2 would
  // overwrite it, so both slots are read back below.
  changed.RecordNr = 0;  // the material keeps its own slot
  EXPECT_EQ(tree->Materiaal().UpdateMateriaal(changed), 2);
  ARCHIVE onDisk;
  ASSERT_EQ(tree->Materiaal().MaterialRecords().Read(onDisk, 1), 1);
  EXPECT_EQ(onDisk.Number, 2u);
  EXPECT_EQ(onDisk.MediaKind, MediaSoort::Geluid);
  ASSERT_EQ(tree->Materiaal().MaterialRecords().Read(onDisk, 0), 1);
  EXPECT_EQ(onDisk.Number, 1u);

  ARCHIVE refused = *tree->Materiaal().List().Get(2);
  refused.MediaKind = MediaSoort::Film;
  // Exclusive access held by a thread other than this one makes the write fail. The flag is shared
  // state, so it is switched off straight after the call, before anything else has to write.
  ExclusiveOwnerThread = 0;
  ExclusiveAccess = true;
  recordtest::ExpectBoxes(1);
  EXPECT_EQ(tree->Materiaal().UpdateMateriaal(refused), 1);
  ExclusiveAccess = false;
  EXPECT_EQ(recordtest::ShownTexts(), (std::vector<std::string>{"Orvelin kan het record niet schrijven."}));
  // The list must still agree with the file after the failure: it shows the last written kind, not
  // the refused one.
  EXPECT_EQ(tree->Materiaal().List().Get(2)->MediaKind, MediaSoort::Geluid);
}

// A true first argument stands when there are no links, and one false link is enough to turn the
// result false. Published links cannot make up for a false first argument.
TEST(StamboomMateriaalRuleTest, PublishOfTheMaterialFollowsEveryLink) {
  EXPECT_FALSE(StamboomMateriaal::MaterialPublish(false, {true, true}));
  EXPECT_TRUE(StamboomMateriaal::MaterialPublish(true, {true}));
  EXPECT_TRUE(StamboomMateriaal::MaterialPublish(true, {}));
  EXPECT_TRUE(StamboomMateriaal::MaterialPublish(true, {true, true}));
  EXPECT_FALSE(StamboomMateriaal::MaterialPublish(true, {true, false}));
}

// The window's sequences on a person's material, each one store operation: new orders of several
// links, the publish mark of a link with the material's own, and an unlink that settles the
// material and the orders of the links after it.
TEST_F(StamboomMateriaalTest, OrderPublishAndUnlinkAreOneOperationEach) {
  const uint32_t jan = tree.Persoon(u"Jansen", u"Jan");
  const uint32_t piet = tree.Persoon(u"Jansen", u"Piet");
  const ARCHIVE a = Material(1, u"a.jpg"), b = Material(2, u"b.jpg"), c = Material(3, u"c.jpg");
  // Material b hangs on both persons, while a and c hang on Jan alone. The unlinking at the end
  // depends on that difference.
  ASSERT_TRUE(Link(jan, a, 0) && Link(jan, b, 1) && Link(jan, c, 2) && Link(piet, b, 0));
  // Reads the stored link afresh at each call, so the checks below see what was written and not a
  // copy from before.
  const auto linkOf = [&](uint32_t person, const ARCHIVE& material) {
    ARCHIVE_KOPPELING link;
    EXPECT_TRUE(tree->Materiaal().Links().Find(person, ObjectSoort::Persoon, material.Number, ObjectSoort::Materiaal,
                                               link));
    return link;
  };
  // Starts from the stored link so that its other fields stay as they are. The changed copy is
  // written when it is handed to ChangeLinks or UnlinkMaterial.
  const auto withOrder = [&](const ARCHIVE& material, uint32_t order) {
    ARCHIVE_KOPPELING link = linkOf(jan, material);
    link.Volgorde = order;
    return link;
  };
  EXPECT_TRUE(tree->Materiaal().ChangeLinks({withOrder(c, 0), withOrder(a, 1), withOrder(b, 2)}));
  EXPECT_EQ(Items(jan), (std::vector<uint32_t>{3, 1, 2}));
  // Takes a's link but points it at material 99, which Jan has no link to. The call answers false
  // for it and still gives b order 0, so b moves to the front.
  ARCHIVE_KOPPELING unknown = withOrder(a, 5);
  unknown.Id2 = 99;
  EXPECT_FALSE(tree->Materiaal().ChangeLinks({unknown, withOrder(b, 0)})) << "an unknown link is refused";
  EXPECT_EQ(Items(jan), (std::vector<uint32_t>{2, 3, 1})) << "the others are written";

  // The shared material is published only while both links publish it.
  tree->Materiaal().SetLinkPublished(jan, ObjectSoort::Persoon, b.Number, false);
  EXPECT_FALSE(linkOf(jan, b).GetVlag());
  EXPECT_FALSE(tree->Materiaal().List().get(b.Number).IsPublish());
  tree->Materiaal().SetLinkPublished(jan, ObjectSoort::Persoon, b.Number, true);
  EXPECT_TRUE(linkOf(jan, b).GetVlag());
  EXPECT_TRUE(tree->Materiaal().List().get(b.Number).IsPublish());
  // Leaves Jan's link publishing b and Piet's not, so the material is unpublished and must stay so
  // once Jan's link is gone.
  tree->Materiaal().SetLinkPublished(piet, ObjectSoort::Persoon, b.Number, false);

  // Unlinking the shared material keeps it, published as Piet's link says; the last link's
  // material goes.
  tree->Materiaal().UnlinkMaterial(jan, ObjectSoort::Persoon, b.Number, {withOrder(c, 0), withOrder(a, 1)});
  EXPECT_EQ(Items(jan), (std::vector<uint32_t>{3, 1}));
  EXPECT_TRUE(tree->Materiaal().List().Contains(b.Number));
  EXPECT_FALSE(tree->Materiaal().List().get(b.Number).IsPublish());
  // Only Jan was linked to c, so its record goes with the link, and a moves up to order 0 in the
  // same call.
  tree->Materiaal().UnlinkMaterial(jan, ObjectSoort::Persoon, c.Number, {withOrder(a, 0)});
  EXPECT_EQ(Items(jan), (std::vector<uint32_t>{1}));
  EXPECT_FALSE(tree->Materiaal().List().Contains(c.Number));
  EXPECT_EQ(Items(piet), (std::vector<uint32_t>{2}));
}

TEST_F(StamboomMateriaalTest, APersonThatMayNotBePublishedHasNoMaterial) {
  PERSOON_REC hidden;
  hidden.SetFlag(PersoonFlag::NotPublished, true);
  const uint32_t number = tree->Personen().AddPersoon(hidden, false);
  ASSERT_TRUE(Link(number, Material(1, u"een.jpg"), 1));
  // A global setting, so it is put back at the end of the test. The scopes below decide for this
  // thread whether the privacy filter applies.
  nsOrvelinSettings::PreferencesPrivacy.Active = true;
  {
    const nsOrvelin::ThreadPrivacyScope filter(true);
    EXPECT_TRUE(Items(number).empty());
    EXPECT_EQ(tree->Materiaal().CountMateriaal(number), 0u);
    ARCHIVE foto;
    EXPECT_FALSE(tree->Materiaal().GetEersteJpgFoto(number, foto));
  }
  // The preference is still on here, so it is the thread's scope that lets the material through.
  // The link was hidden, not removed.
  const nsOrvelin::ThreadPrivacyScope everyone(false);
  EXPECT_EQ(Items(number), (std::vector<uint32_t>{1}));
  nsOrvelinSettings::PreferencesPrivacy.Active = false;
}

}  // namespace
