// A family built entirely through the person window's commands, saved, opened again and taken
// apart again; the links, relations and material are compared through one dump. Also the links the
// window refuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "core/ExclusiveAccess.h"
#include "kinship/dialogs/sFrmKoppelen.h"
#include "lists/sCmpPersonenlijst.h"
#include "model/PersonComplete.h"
#include "platform/runtime/DialogService.h"
#include "platform/widgets/AdvStringGrid.h"
#include "platform/widgets/ComCtrls.h"
#include "platform/widgets/Menus.h"
#include "platform/widgets/ModalRunner.h"
#include "platform/widgets/Simulate.h"
#include "platform/widgets/StdCtrls.h"
#include "settings/nsOrvelin.h"
#include "settings/nsProgrammaSettings.h"
#include "tests/platform/widgets/WidgetFixture.h"
#include "tests/support/TestSupport.h"
#include "tests/app/mainwindow/MainWindowFixture.h"
#include "tests/app/mainwindow/PersonWindowFixture.h"
#include "tree/Stamboom.h"
#include "app/mainwindow/sFrmPersoon.h"
#include "treefiles/TreeFileCommands.h"
#include "app/mainwindow/PersoonLinkCommands.h"
#include "app/mainwindow/PersoonRelativeGrids.h"
#include "tree/StamboomMateriaal.h"
#include "tree/StamboomPersonen.h"
#include "tree/StamboomPublicatie.h"
#include "tree/StamboomRelaties.h"
#include "tree/StamboomTeksten.h"
#include "ui/sFrmVenster.h"

namespace {

using mainwindowtest::U;

// Drives the person window the way a user would, by menu item name, while dialog answers wait in a
// script queue. SetUp puts one person, Jan, in a fresh tree file and opens it in the window. A
// test first queues its answers, then clicks the command that uses them, since the dialog runs
// inside the click. Dump turns the links, relations and material of the open tree into sorted text
// that uses first names instead of record numbers, so states before and after a step can be
// compared as strings. First names must therefore be unique within a test.
class PersonEditorFamilyTest : public personwindowtest::PersonWindowTest {
 protected:
  void SetUp() override {
    PersonWindowTest::SetUp();
    folder_ = testsupport::ScratchFolder("family");
    path_ = folder_ + "/Gezin.orvf";
    {
      Stamboom maker(nullptr, true);
      ASSERT_TRUE(maker.CreateNew(U(path_), UnicodeString()));
    }
    {
      // The tree is opened a second time to add Jan, and this block ends before Start so that the
      // window opens the file only after this object is gone. Texts go into the tree's text store
      // first, because the person record holds only their ids.
      Stamboom tree(nullptr, true);
      ASSERT_TRUE(tree.Open(U(path_), false));
      PERSOON_REC p(0);
      p.FirstNames = tree.Teksten().StoreText(orvfVoornaam, u"Jan", false);
      p.Surname = tree.Teksten().StoreText(orvfAchternaam, u"Visser", false);
      p.Sex = Geslacht::Man;
      jan_ = tree.Personen().AddPersoon(p, true);
      tree.Save();
    }
    Start(path_);
    std::filesystem::create_directories(folder_ + "/materiaal");
    std::filesystem::create_directories(folder_ + "/elders");
    // This is a setting of the window's own tree, so it can be set only after Start. Material
    // paths are then kept relative to this folder, which is why Dump shows a bare "akte.pdf".
    window->Tree()->GetSettings().SetFilesPath(U(folder_ + "/materiaal/"));
    testsupport::WriteBytes(folder_ + "/materiaal/trouwfoto.jpg", "jpg");
    testsupport::WriteBytes(folder_ + "/elders/akte.pdf", "pdf");
    window->GotoPersoon(jan_, false);
  }

  // The relation dialog answers with a new person, by OK or by "Volgende koppelen".
  void NewPerson(const char16_t* first, const char16_t* surname, int kindPosition = -1, bool next = false) {
    // Captures by copy because the lambda runs later, when the dialog opens and this function has
    // returned. Only the pointers to the names are copied, so pass string literals.
    Script().PushForm([=](TForm& form) {
      auto& d = static_cast<TDlgRelatie&>(form);
      d.EdtVoornaam->SetText(first);
      d.EdtNaam->SetText(surname);
      // With the default of -1 the dialog keeps the kind it proposes itself.
      if (kindPosition >= 0) d.CmbSoort->SetItemIndex(kindPosition);
      // ButVolgende links this person and asks for another within the same command, so a call with
      // next set must be followed by one more queued answer.
      Simulate::Click(next ? d.ButVolgende : d.ButOK);
    });
  }
  // The relation dialog answers with a person of the tree, picked from its list.
  void PickPerson(uint32_t person) {
    Script().PushForm([this, person](TForm& form) {
      auto& d = static_cast<TDlgRelatie&>(form);
      Stamboom& tree = *window->Tree();
      d.PersonList->Grid->SetRow(tree.Personen().List().GetPositie(tree.Personen().FindPersoonInLijst(person)) + 1);
      Simulate::Click(d.ButKiesUItLijst);
      Simulate::Click(d.ButOK);
    });
  }
  void Click(const char* item) { window->Comp<TMenuItem>(item)->Click(); }
  // Gives the number of the first person in list order with this first name. If there is none, the
  // test is marked as failed but carries on with 0.
  uint32_t Named(const char16_t* first) {
    Stamboom& tree = *window->Tree();
    for (uint32_t i = 0; i < tree.Personen().List().Count(); ++i) {
      const PERSOON_REC& p = *tree.Personen().List().GetItem(i);
      if (tree.Teksten().Text(orvfVoornaam, p.FirstNames) == UnicodeString(first)) return p.Number;
    }
    ADD_FAILURE() << "no person " << UnicodeString(first).ToUtf8();
    return 0;
  }
  std::string Name(uint32_t number) {
    Stamboom& tree = *window->Tree();
    return tree.Teksten().Text(orvfVoornaam, tree.Personen().GetPersoonRec(number).FirstNames)
        .ToUtf8();
  }
  std::string Text(uint32_t id) {
    return window->Tree()->Teksten().Text(orvfMateriaalTekst, id).ToUtf8();
  }

  // One line per link (from each side), relation record, material and material link, sorted.
  std::string Dump() {
    Stamboom& tree = *window->Tree();
    std::vector<std::string> lines;
    std::map<uint32_t, int> relations;  // relation numbers as they appear, numbered 1, 2, ...
    // Gives each relation a label by order of first use, so the text does not depend on the stored
    // numbers. emplace leaves an id that is already known alone, so it keeps its label; id 0, a
    // link without a relation, becomes "-".
    auto relation = [&](uint32_t id) {
      if (id == 0) return std::string("-");
      relations.emplace(id, static_cast<int>(relations.size()) + 1);
      return "r" + std::to_string(relations[id]);
    };
    std::vector<RELATIE_IDX> links;
    for (uint32_t i = 0; i < tree.Relaties().Links().Count(); ++i) links.push_back(*tree.Relaties().Links()[i]);
    // Sorted before any label is handed out, because the labels follow this order. In the first
    // test Anna's link to Jan comes first and makes their marriage r1; Geertje's link to Kees then
    // makes theirs r2.
    std::sort(links.begin(), links.end(), [&](const RELATIE_IDX& a, const RELATIE_IDX& b) {
      return std::make_tuple(Name(a.Persoon), a.Type, Name(a.Verwant)) < std::make_tuple(Name(b.Persoon), b.Type, Name(b.Verwant));
    });
    for (const RELATIE_IDX& l : links) {
      std::ostringstream line;
      line << "link " << Name(l.Persoon) << " " << l.Type << " " << Name(l.Verwant) << " " << relation(l.HuwelijkId)
           << " soort " << l.Soort;
      // The order counts in the lists it orders: partners and children.
      if (l.Type == RelatieType::Partner || l.Type == RelatieType::Kind) line << " volgorde " << l.Volgorde;
      lines.push_back(line.str());
    }
    for (uint32_t i = 0; i < tree.Relaties().RelationIndex().Count(); ++i) {
      const HUWELIJK_IDX& entry = *tree.Relaties().RelationIndex()[i];
      HUWELIJK h;
      // The index entry holds only the number and the two partners; the form of the relation comes
      // from the full record read here.
      tree.Publicatie().GetHuwelijk(entry.HuwelijkId, entry.Partner1, entry.Partner2, h, false);
      std::ostringstream line;
      line << "relatie " << relation(h.RelationId) << " " << Name(h.Partner1) << " & " << Name(h.Partner2) << " vorm "
           << h.RelationType;
      lines.push_back(line.str());
    }
    for (uint32_t i = 0; i < tree.Materiaal().List().Count(); ++i) {
      const ARCHIVE& m = *tree.Materiaal().List()[i];
      std::ostringstream line;
      line << "materiaal " << Text(m.Path) << " soort " << m.MediaKind << " titel " << Text(m.Description)
           << " publiceren " << m.IsPublish();
      lines.push_back(line.str());
      std::vector<ARCHIVE_KOPPELING> owners;
      tree.Materiaal().Links().CollectLinks(m.Number, ObjectSoort::Materiaal, owners);
      for (const ARCHIVE_KOPPELING& o : owners) {
        // The person can be on either side of a material link, so the side that is not the
        // material is looked up. This expects each owner to be a person, as in these tests.
        const uint32_t owner = o.ObjectSoort1 == ObjectSoort::Persoon ? o.Id1 : o.Id2;
        std::ostringstream l2;
        l2 << "koppeling " << Name(owner) << " " << Text(m.Path) << " volgorde " << o.Volgorde << " publiceren "
           << o.GetVlag();
        lines.push_back(l2.str());
      }
    }
    std::sort(lines.begin(), lines.end());
    std::string out;
    for (const std::string& l : lines) out += l + "\n";
    return out;
  }

  // Marks the tree as unmodified and closes it before opening the file again, so that what follows
  // is read from disk. References into the old tree must not be used afterwards, but person
  // numbers such as jan_ still hold. A failed ASSERT leaves only this helper, not the calling
  // test.
  void SaveAndReopen() {
    ASSERT_TRUE(window->Tree()->Save());
    window->Tree()->SetModified(false);
    window->SetGeenStamboom(true);
    window->TreeCommands().OpenBestand(U(path_), false);
    ASSERT_NE(window->Tree(), nullptr);
    window->GotoPersoon(jan_, false);
  }

  std::string folder_, path_;
  uint32_t jan_ = 0;
};

TEST_F(PersonEditorFamilyTest, AFamilyBuiltThroughTheWindowSurvivesReopeningAndComesApartAgain) {
  // Jan alone gives an empty dump, because persons get no line of their own.
  const std::string empty = Dump();
  EXPECT_EQ(empty, "");

  // Parents: a father and a mother made in the dialog.
  NewPerson(u"Kees", u"Visser");
  Click("Vader1");
  NewPerson(u"Geertje", u"Bos");
  Click("Moeder1");
  // A partner with a marriage, then two sons at once ("Volgende koppelen"), each also hers.
  NewPerson(u"Anna", u"de Boer", 0);
  Click("RelatieNieuw");
  ASSERT_EQ(window->Person()->Partners.Count(), 1u);
  // Both answers are used up by the single click on Zoontoevoegen1: the first ends with
  // ButVolgende, the second with OK.
  NewPerson(u"Piet", u"Visser", -1, true);
  NewPerson(u"Klaas", u"Visser");
  Click("Zoontoevoegen1");
  ASSERT_EQ(window->Person()->Kinderen.Count(), 2u);
  // Manual order, Klaas first.
  Click("MitKindHandmatig");
  // Either order is accepted here, since only the move to the top is being tested. With two
  // children, Klaas is in row 1 if he is not in row 0.
  const int klaas = window->Person()->Kinderen[0].Persoon.Number == Named(u"Klaas") ? 0 : 1;
  window->RelativeGrids().SelectGridRow("GrdKind", klaas);
  Click("MitKindBovenaan");
  EXPECT_EQ(window->Person()->Kinderen[0].Persoon.Number, Named(u"Klaas"));
  // Two witnesses of the marriage.
  NewPerson(u"Willem", u"Smit", 1, true);
  NewPerson(u"Sara", u"Smit", 0);
  Click("GetuigeHNieuw");
  // Two files: one in the material folder, one copied into it; then the second put in front.
  Script().PushFile({true, {U(folder_ + "/materiaal/trouwfoto.jpg")}, 1});
  Click("MitMatToevoegen");
  Script().PushFile({true, {U(folder_ + "/elders/akte.pdf")}, 1});
  // Answers the extra dialog that appears for a file outside the material folder; the first file
  // needed no such answer.
  Script().PushResult(1);
  Click("MitMatToevoegen");
  EXPECT_TRUE(std::filesystem::exists(folder_ + "/materiaal/akte.pdf"));
  ASSERT_EQ(window->Person()->GetAantalMateriaal(), 2u);
  // The material just added becomes the current one, so MitMatVooraan needs no selection, and the
  // current index moves along with it to 0.
  EXPECT_EQ(window->Person()->GetMateriaalIndex(), 1);
  Click("MitMatVooraan");
  EXPECT_EQ(window->Person()->GetMateriaalIndex(), 0);
  EXPECT_EQ(user.Refusals(), std::vector<std::string>{});

  SaveAndReopen();
  // Ten ties give twenty link lines, one from each side: "Jan 3 Klaas" answers to "Klaas 2 Jan",
  // and witness type 7 to type 13. Witnesses hang on Jan only, though they carry r1. Kees and
  // Geertje were added separately as parents, yet they got a relation of their own, r2. Material
  // order counts from 0, partner and child order from 1.
  const char* expected =
      "koppeling Jan akte.pdf volgorde 0 publiceren 1\n"
      "koppeling Jan trouwfoto.jpg volgorde 1 publiceren 1\n"
      "link Anna 1 Jan r1 soort 0 volgorde 1\n"
      "link Anna 3 Klaas r1 soort 0 volgorde 1\n"
      "link Anna 3 Piet r1 soort 0 volgorde 2\n"
      "link Geertje 1 Kees r2 soort 5 volgorde 1\n"
      "link Geertje 3 Jan r2 soort 0 volgorde 1\n"
      "link Jan 1 Anna r1 soort 0 volgorde 1\n"
      "link Jan 2 Geertje r2 soort 0\n"
      "link Jan 2 Kees r2 soort 0\n"
      "link Jan 3 Klaas r1 soort 0 volgorde 1\n"
      "link Jan 3 Piet r1 soort 0 volgorde 2\n"
      "link Jan 7 Sara r1 soort 0\n"
      "link Jan 7 Willem r1 soort 1\n"
      "link Kees 1 Geertje r2 soort 5 volgorde 1\n"
      "link Kees 3 Jan r2 soort 0 volgorde 1\n"
      "link Klaas 2 Anna r1 soort 0\n"
      "link Klaas 2 Jan r1 soort 0\n"
      "link Piet 2 Anna r1 soort 0\n"
      "link Piet 2 Jan r1 soort 0\n"
      "link Sara 13 Jan r1 soort 0\n"
      "link Willem 13 Jan r1 soort 1\n"
      "materiaal akte.pdf soort 1 titel akte publiceren 1\n"
      "materiaal trouwfoto.jpg soort 0 titel trouwfoto publiceren 1\n"
      "relatie r1 Jan & Anna vorm 0\n"
      "relatie r2 Kees & Geertje vorm 5\n";
  EXPECT_EQ(Dump(), expected);

  // Taken apart again, each link by its own command.
  window->Person()->SetCurrentMateriaalIndex(0);
  Click("MitMatVerwijderen");
  // The remaining material has become the current one, so it needs no new selection.
  Click("MitMatVerwijderen");
  EXPECT_EQ(window->Person()->GetAantalMateriaal(), 0u);
  EXPECT_EQ(window->Tree()->Materiaal().List().Count(), 0u) << "nobody links them any more";
  for (int i = 0; i < 2; ++i) {
    // Row 0 both times, because the second witness moves up once the first is gone.
    window->RelativeGrids().SelectGridRow("GrdHuwGetuigen", 0);
    Click("GetuigeHVerwijderen");
  }
  for (int i = 0; i < 2; ++i) {
    window->RelativeGrids().SelectGridRow("GrdKind", 0);
    Click("KindVerwijderen");  // and from Anna too
  }
  window->RelativeGrids().SelectGridRow("GrdPartner", 0);
  Click("RelatieVerwijderen");
  window->RelativeGrids().SelectGridRow("GrdOuder", 0);
  Click("Ouderverwijderen1");  // and the other parent too
  // Taking the parents from Jan leaves their own relation r2 in place, so it has to be removed
  // from the side of Kees.
  window->GotoPersoon(Named(u"Kees"), true);
  window->RelativeGrids().SelectGridRow("GrdPartner", 0);
  Click("RelatieVerwijderen");
  EXPECT_EQ(user.Refusals(), std::vector<std::string>{});
  SaveAndReopen();
  EXPECT_EQ(Dump(), empty);
  // Jan and the seven people made in the dialogs. This needs its own check, because Dump does not
  // show persons.
  EXPECT_EQ(window->Tree()->Personen().List().Count(), 8u) << "unlinking deletes no person";
}

// Links that would make a person his own ancestor, or give a child a third biological parent, are
// refused with their message, and nothing is written.
TEST_F(PersonEditorFamilyTest, RefusedLinks) {
  NewPerson(u"Kees", u"Visser");
  Click("Vader1");
  NewPerson(u"Piet", u"Visser");
  Click("Zoontoevoegen1");
  NewPerson(u"Geertje", u"Bos");
  Click("Moeder1");
  const uint32_t kees = Named(u"Kees"), piet = Named(u"Piet");
  const uint32_t other = Named(u"Geertje");
  window->GotoPersoon(jan_, false);
  const std::string before = Dump();
  const uint32_t linksBefore = window->Tree()->Relaties().Links().Count();
  struct Case {
    const char* what;
    // The call is stored and runs only inside the loop, after the old messages are cleared. The
    // lambdas refer to locals of this test, which outlive the loop.
    std::function<bool()> link;
    const char* message;
  } cases[] = {
      {"self as child", [&] { return window->LinkCommands().LinkChild(jan_, 0, -1, 0); }, "Ouder en kind zijn gelijk"},
      {"self as parent", [&] { return window->LinkCommands().LinkParent(jan_, 0); },
       "Nageslacht van de persoon kan niet als ouder gekoppeld worden"},
      {"ancestor as child", [&] { return window->LinkCommands().LinkChild(kees, 0, -1, 0); },
       "Voorouder van de persoon kan niet als kind gekoppeld worden"},
      {"descendant as parent", [&] { return window->LinkCommands().LinkParent(piet, 0); },
       "Nageslacht van de persoon kan niet als ouder gekoppeld worden"},
      {"self as partner", [&] { return window->LinkCommands().LinkPartner(jan_, 0, 0); }, "Persoon kan geen partner van zichzelf zijn"},
  };
  for (const Case& c : cases) {
    user.shown.clear();
    EXPECT_FALSE(c.link()) << c.what;
    // Has to be an ASSERT, since the next line reads the first element.
    ASSERT_EQ(user.Refusals().size(), 1u) << c.what;
    EXPECT_EQ(user.Refusals()[0], c.message) << c.what;
    EXPECT_EQ(window->Tree()->Relaties().Links().Count(), linksBefore) << c.what;
  }
  // A third biological parent, chosen in the dialog: the mother's place is taken.
  NewPerson(u"Trijn", u"Kok");
  user.shown.clear();
  Click("Moeder1");
  ASSERT_EQ(user.Refusals().size(), 1u);
  EXPECT_EQ(user.Refusals()[0], "Er is al een biologische moeder aanwezig.");
  EXPECT_EQ(window->Tree()->Relaties().GetMoeder(jan_), other);
  // Compares the full text once for all the refusals above, where the loop checked only the number
  // of links. It does not tell whether Trijn herself was added as a person.
  EXPECT_EQ(Dump(), before);
}

}  // namespace
