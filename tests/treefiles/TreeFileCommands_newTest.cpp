// A new tree and "Opslaan als...".
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/ExclusiveAccess.h"
#include "core/libFile.h"
#include "platform/runtime/FileSystem.h"
#include "settings/nsOrvelinFolder.h"
#include "settings/nsProgrammaSettings.h"
#include "tests/treefiles/FakeTreeFileDialogs.h"
#include "tests/treefiles/TreeFilesFixture.h"
#include "tree/StamboomFeiten.h"
#include "tree/StamboomMateriaal.h"
#include "tree/StamboomPersonen.h"
#include "tree/RecordTekstIds.h"
#include "tree/StamboomRelaties.h"

namespace {

using namespace treefilestest;

// The members are built in declaration order, so the host exists before the commands that take a
// reference to it, and the commands are gone again before the host and its tree. Each test gets
// its own host, dialogs and commands, while the headless boxes and the exclusive-access flag are
// global and need the resets below.
class NewTreeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    HeadlessDialogs::Reset();
    commands.SetDialogs(&dialogs);
    folder = testsupport::ScratchFolder("nieuw");
  }
  // ExclusiveAccess is a global that a test here switches on. Left on, it would put the tests that
  // run after it in the same program in read-only mode.
  void TearDown() override { ExclusiveAccess = false; }

  FakeHost host;
  FakeDialogs dialogs;
  TreeFileCommands commands{host};
  std::string folder;
};

TEST_F(NewTreeTest, NewTreeIsMadeWhereTheDialogSaysOpenedAndGetsItsFirstPersons) {
  // The path is given with its closing slash. The dialog must propose stamboom.orvf in this
  // folder, and after the tree is made the setting must have moved on to the folder of the new
  // tree, bomen/.
  nsProgrammaSettings::Path.FileNew = U(folder + "/");
  const std::string path = folder + "/bomen/Nieuw.orvf";
  // The answer does name a material folder, mat/, but the tree must end up with bomen/Materiaal/
  // all the same. Nothing here makes the folder bomen, so the command has to.
  dialogs.Location = {U(path), U(folder + "/mat/"), true, false};
  commands.MenuBestandNieuwClick();
  ASSERT_EQ(dialogs.Locations.size(), 1u);
  EXPECT_EQ(dialogs.Locations[0].Stamboom.ToUtf8(), folder + "/stamboom.orvf");
  EXPECT_FALSE(dialogs.Locations[0].RestoreMode);
  EXPECT_FALSE(dialogs.Locations[0].EnkelBestand);
  ASSERT_TRUE(host.Tree && host.Tree->IsOpen());
  EXPECT_EQ(host.Tree->GetContainerPath().ToUtf8(), path);
  // The material box was not ticked: the folder beside the tree is made and used.
  EXPECT_EQ(host.Tree->GetSettings().GetFilesPath().ToUtf8(), folder + "/bomen/Materiaal/");
  EXPECT_TRUE(FileSystem::FolderExists(U(folder + "/bomen/Materiaal")));
  EXPECT_EQ(nsProgrammaSettings::Path.FileNew.ToUtf8(), folder + "/bomen/");
  EXPECT_EQ(dialogs.Calls.back(), "EnterNewPersons");

  // Cancelled: nothing happens; the open tree stays.
  Stamboom* const open = host.Tree.get();
  // The pointer taken above is compared afterwards: the same address means that the open tree was
  // neither closed nor replaced by another one.
  dialogs.LocationOk = false;
  commands.MenuBestandNieuwClick();
  EXPECT_EQ(host.Tree.get(), open);

  // Not in read-only mode.
  dialogs.LocationOk = true;
  ExclusiveAccess = true;
  ExclusiveOwnerThread = 0;
  // Answer also clears the boxes shown so far, so the list compared below holds just what this one
  // call showed.
  Answer({mrOk});
  commands.MenuBestandNieuwClick();
  EXPECT_EQ(ShownTexts(), std::vector<std::string>{"Dit is niet mogelijk in de alleen-lezen-modus."});
  EXPECT_EQ(host.Tree.get(), open);
}

TEST_F(NewTreeTest, SaveAsWritesTheCopyWithTheLatestSettingsAndContinuesWithIt) {
  const std::string path = MakeTree(folder, "Jansen", {3});
  commands.OpenBestand(U(path), true);
  ASSERT_TRUE(host.Tree);
  // Read after the opening and before the save, so the size check at the end compares the old
  // container with the state it had while its tree was already open.
  const std::string before = testsupport::ReadBytes(path);
  // A setting changed since the last save goes with the copy.
  host.Tree->GetSettings().Reference = 2;
  // The name is given without an extension on purpose; the tree must be open afterwards under
  // Tweede.orvf.
  const std::string copy = folder + "/kopie/Tweede";
  fs::create_directories(folder + "/kopie");
  // A stale work folder beside the target belongs to nothing any more.
  fs::create_directories(folder + "/kopie/_0x7E3C1350_Tweede");
  // The stale folder has the name WorkFolderOf gives for Tweede.orvf in kopie. The file in it must
  // be gone afterwards, or old data could end up among the parts of the new tree.
  testsupport::WriteBytes(folder + "/kopie/_0x7E3C1350_Tweede/oud", "x");
  dialogs.Location = {U(copy), UnicodeString(), true, false};
  // Clears what opening the first tree may have shown, so that the last check sees only the boxes
  // of the save.
  HeadlessDialogs::Reset();
  commands.MitOpslaanAlsClick();
  ASSERT_EQ(dialogs.Locations.size(), 1u);
  EXPECT_TRUE(dialogs.Locations[0].EnkelBestand);
  EXPECT_EQ(dialogs.Locations[0].Stamboom.ToUtf8(), path);
  ASSERT_TRUE(host.Tree && host.Tree->IsOpen());
  EXPECT_EQ(host.Tree->GetContainerPath().ToUtf8(), copy + ".orvf") << "the extension is added";
  EXPECT_EQ(host.Tree->Personen().List().Count(), 3u);
  EXPECT_EQ(host.Tree->GetSettings().Reference, 2u);
  EXPECT_FALSE(fs::exists(folder + "/kopie/_0x7E3C1350_Tweede/oud"));
  EXPECT_EQ(testsupport::ReadBytes(path).size(), before.size()) << "the old container keeps its last save";
  // How much space is free on the disk of the test machine decides whether a box comes, so both
  // outcomes pass: no box at all, or the one about too little space as the first.
  EXPECT_TRUE(HeadlessDialogs::Shown().empty() ||
              ShownTexts()[0].find("onvoldoende ruimte om de stamboom vanaf deze schijf") != std::string::npos);
}

// The target is a valid tree that is in use. The save must stop with a message, keep the current
// tree open and leave every byte of the target as it was.
TEST_F(NewTreeTest, SaveAsNeverReplacesATreeThatIsOpen) {
  const std::string other = MakeTree(folder, "Ander", {1});
  const std::string path = MakeTree(folder, "Jansen", {1});
  // "Ander" open in a second tree object: its lock is held as another instance would hold it.
  Stamboom elsewhere(nullptr, true);
  ASSERT_TRUE(elsewhere.Open(U(other), false));
  // Taken after the second object opened the tree, so the comparison at the end covers the save
  // attempt alone.
  const std::string otherBytes = testsupport::ReadBytes(other);
  commands.OpenBestand(U(path), true);
  ASSERT_TRUE(host.Tree);
  Stamboom* const open = host.Tree.get();
  // Two answers are queued in this order, first yes and then OK. The check looks at the last text
  // shown, so a box that comes before the refusal does no harm.
  Answer({mrYes, mrOk});
  commands.SaveStamboomAs(U(other), UnicodeString(), true);
  EXPECT_NE(ShownTexts().back().find("is al in een andere Orvelin-sessie geopend"), std::string::npos);
  EXPECT_EQ(host.Tree.get(), open);
  EXPECT_EQ(testsupport::ReadBytes(other), otherBytes);
}

TEST_F(NewTreeTest, TheViewAsANewTreeTakesItsPersonsWithWhatBelongsToThemAndLeavesTheOpenTree) {
  const std::string path = MakeTree(folder, "Jansen", {3});
  commands.OpenBestand(U(path), true);
  ASSERT_TRUE(host.Tree);
  Stamboom& tree = *host.Tree;
  // Persons 1 and 2 a couple with a relation record, a fact and a material file; person 3 left
  // out of the view.
  const std::string files = folder + "/mat/";
  fs::create_directories(files + "foto");
  testsupport::WriteBytes(files + "foto/a.jpg", "plaatje");
  tree.GetSettings().SetFilesPath(U(files));
  tree.GetSettings().Reference = 3;
  // The relation record and the link between the partners are two separate records. They belong
  // together through the relation number made here, which is put into link.HuwelijkId below.
  HUWELIJK relation(tree.Relaties().NewHuwelijkId());
  relation.Partner1 = 1;
  relation.Partner2 = 2;
  relation.StartPlace = tree.GetTextPool(orvfPlaats)->WriteString(u"Leiden", true);
  ASSERT_TRUE(tree.Relaties().AddHuwelijk(relation));
  RELATIE_IDX link(1);
  link.Verwant = 2;
  link.Type = RelatieType::Partner;
  link.HuwelijkId = relation.RelationId;
  ASSERT_TRUE(tree.Relaties().AddRelatieKoppeling(&link, true));
  FEIT fact;
  fact.Kind = FeitSoort::Beroep;
  fact.Occupation = tree.GetTextPool(orvfBeroep)->WriteString(u"Bakker", true);
  ASSERT_NE(tree.Feiten().AddFeit(1, ObjectSoort::Persoon, fact, false), 0u);
  ARCHIVE item(1);
  // The path in the record is relative to the files folder set above. The new tree can therefore
  // keep the text foto/a.jpg unchanged while its own files folder is another one.
  item.Path = tree.GetTextPool(orvfMateriaalTekst)->WriteString(u"foto/a.jpg", true);
  ARCHIVE_KOPPELING materialLink;
  ASSERT_TRUE(tree.Materiaal().AddMateriaal(2, ObjectSoort::Persoon, item, materialLink));
  // Person 3 is taken out of the view but stays in the tree: the view counts 2 afterwards while
  // the list still counts 3.
  tree.Personen().FilterPersonenLijst({3}, {});
  ASSERT_EQ(tree.Personen().List().CountView(), 2u);
  // Save was not called after the additions above, so the container on disk is still the one
  // MakeTree wrote. The new tree has to show the relation, the fact and the material nonetheless.
  tree.SetModified(false);

  const std::string target = folder + "/deel/Deel.orvf";
  const std::string newMaterial = folder + "/deel/materiaal/";
  HeadlessDialogs::Reset();
  EXPECT_TRUE(commands.SchrijfWeergaveAlsStamboom(U(target), U(newMaterial)));
  EXPECT_EQ(host.Tree.get(), &tree) << "the open tree stays open";
  EXPECT_EQ(tree.Personen().List().Count(), 3u);
  EXPECT_EQ(tree.GetSettings().Reference, 3u);
  EXPECT_EQ(testsupport::ReadBytes(newMaterial + "foto/a.jpg"), "plaatje");
  // A search backwards from position 0 can only match at the start of the name, so this checks
  // that no entry begins with the prefix of the temporary work.
  for (const auto& entry : fs::directory_iterator(folder + "/deel")) {
    EXPECT_EQ(entry.path().filename().string().rfind(".orvelin-splitsen-", 0), std::string::npos);
  }

  Stamboom split(nullptr, true);
  ASSERT_TRUE(split.Open(U(target), false));
  EXPECT_EQ(split.Personen().List().Count(), 2u);
  EXPECT_FALSE(split.Personen().FindPersoonInLijst(3));
  // Reference was 3, the person outside the view. Keeping the number would point at a person the
  // new tree does not have, so it must be 0.
  EXPECT_EQ(split.GetSettings().Reference, 0u) << "the reference person was not copied";
  EXPECT_EQ(split.GetSettings().GetFilesPath().ToUtf8(), newMaterial);
  HUWELIJK copied;
  ASSERT_TRUE(split.Relaties().ReadRelationRecord(relation.RelationId, copied));
  EXPECT_EQ(split.GetTextPool(orvfPlaats)->getText(copied.StartPlace), u"Leiden");
  // Both values are unsigned, so a sum of 0 means that each is 0: the couple did not turn into
  // parent and child.
  EXPECT_EQ(split.Relaties().GetVader(2) + split.Relaties().GetAantalKinderen(1), 0u);
  std::vector<FEIT> facts;
  split.Feiten().GetFactsUnfiltered(1, ObjectSoort::Persoon, facts, -1, false);
  ASSERT_EQ(facts.size(), 1u);
  EXPECT_EQ(split.GetTextPool(orvfBeroep)->getText(facts[0].Occupation), u"Bakker");
  std::vector<ARCHIVE> items;
  split.Materiaal().GetMaterialUnfiltered(2, ObjectSoort::Persoon, items);
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(split.GetTextPool(orvfMateriaalTekst)->getText(items[0].Path), u"foto/a.jpg");
  EXPECT_TRUE(split.Relaties().HeeftRelaties(1));
}

// Every text of a copied person's own record, its birth and death records and its relation
// records arrives in the new tree.
TEST_F(NewTreeTest, TheViewAsANewTreeCopiesEveryTextOfAPersonsRecords) {
  const std::string path = MakeTree(folder, "Jansen");
  commands.OpenBestand(U(path), true);
  ASSERT_TRUE(host.Tree);
  Stamboom& tree = *host.Tree;
  int n = 0;
  // Gives each text field of a record its own text, "tekst 1", "tekst 2" and so on, counting on
  // through all records. Two fields that are swapped or a field that is skipped then show up as a
  // difference.
  const auto fill = [&](auto& record) {
    ForEachTekstId(record, [&](orvf pool, uint32_t& id) {
      id = tree.GetTextPool(pool)->WriteString(UnicodeString::FromUtf8("tekst " + std::to_string(++n)), true);
    });
  };
  // Compares by text and not by number, since a number has meaning only within the pools of its
  // own tree.
  const auto texts = [](const Stamboom& of, const auto& record) {
    std::vector<UnicodeString> found;
    ForEachTekstId(record, [&](orvf pool, uint32_t id) { found.push_back(of.GetTextPool(pool)->getText(id)); });
    return found;
  };
  PERSOON_REC first;
  fill(first);
  const uint32_t one = tree.Personen().AddPersoon(first, false);
  const uint32_t two = tree.Personen().AddPersoon(PERSOON_REC(), false);
  // AddPersoon gives 0 when it fails, so the product is 0 as soon as one of the two additions
  // failed.
  ASSERT_NE(one * two, 0u);
  GEBOORTE birth(one);
  fill(birth);
  ASSERT_TRUE(tree.Personen().AddGeboorte(birth));
  OVERLIJDEN death(one);
  fill(death);
  ASSERT_TRUE(tree.Personen().AddOverlijden(death));
  HUWELIJK relation(tree.Relaties().NewHuwelijkId());
  relation.Partner1 = one;
  relation.Partner2 = two;
  fill(relation);
  ASSERT_TRUE(tree.Relaties().AddHuwelijk(relation));
  RELATIE_IDX link(one);
  link.Verwant = two;
  link.Type = RelatieType::Partner;
  link.HuwelijkId = relation.RelationId;
  ASSERT_TRUE(tree.Relaties().AddRelatieKoppeling(&link, true));
  const PERSOON_REC stored = tree.Personen().GetPersoonRec(one);

  const std::string target = folder + "/deel/Deel.orvf";
  ASSERT_TRUE(commands.SchrijfWeergaveAlsStamboom(U(target), UnicodeString()));
  Stamboom split(nullptr, true);
  ASSERT_TRUE(split.Open(U(target), false));
  EXPECT_EQ(texts(split, split.Personen().GetPersoonRec(one)), texts(tree, stored));
  GEBOORTE copiedBirth;
  ASSERT_TRUE(split.Personen().ReadBirthRecord(one, copiedBirth));
  EXPECT_EQ(texts(split, copiedBirth), texts(tree, birth));
  OVERLIJDEN copiedDeath;
  ASSERT_TRUE(split.Personen().ReadDeathRecord(one, copiedDeath));
  EXPECT_EQ(texts(split, copiedDeath), texts(tree, death));
  HUWELIJK copiedRelation;
  ASSERT_TRUE(split.Relaties().ReadRelationRecord(relation.RelationId, copiedRelation));
  EXPECT_EQ(texts(split, copiedRelation), texts(tree, relation));
  // The relation was filled last, so its last text carries the final value of the counter. This
  // shows that the lists compared just above hold real texts and are not merely equal because both
  // are empty.
  EXPECT_EQ(texts(tree, relation).back(), UnicodeString::FromUtf8("tekst " + std::to_string(n)));
}

}  // namespace
