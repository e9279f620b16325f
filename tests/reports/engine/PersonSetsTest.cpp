// Person sets filled from a tree: descendants with generations and branch paths, ancestors with
// Ahnentafel numbers and pedigree collapse, the privacy filter of the run, and the template-for
// block in list and record mode.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "tests/reports/engine/EngineFixture.h"
#include "tests/support/PersonFixture.h"
#include "tree/StamboomPersonen.h"

namespace {

using persontest::Date;

class PersonSetsTest : public persontest::TreeTest {
 protected:
  uint32_t Man(const char16_t* name, int year) { return Person(name, u"Smit", Geslacht::Man, Date(1, 1, year)); }
  uint32_t Woman(const char16_t* name, int year) { return Person(name, u"Smit", Geslacht::Vrouw, Date(1, 1, year)); }
  void ParentOf(uint32_t child, uint32_t parent) { ASSERT_TRUE(Link(child, parent, RelatieType::Ouder)); }

  // Runs a template for a person of the tree; the sets stay readable afterwards.
  struct Ran {
    std::unique_ptr<enginetest::Streams> streams;
    const USet& Set(const char16_t* name) const { return *static_cast<USet*>(streams->sjab.Sets().GetSet(name)); }
  };
  Ran RunFor(uint32_t number, const std::u16string& source) {
    Ran ran{std::make_unique<enginetest::Streams>(source)};
    ran.streams->sjab.SetTree(tree.get());
    const PersoonData person = ran.streams->sjab.MakePersonEntry(Rec(number));
    ran.streams->sjab.Run(ran.streams->in, &person);
    return ran;
  }

  // Person number -> what the numbering gave it.
  static std::map<uint32_t, std::string> Numbering(const USet& set) {
    std::map<uint32_t, std::string> result;
    for (uint32_t i = 0; i < set.Count(); ++i) {
      const PersoonData& e = *set.Get(static_cast<int>(i));
      std::string path;
      for (int k = 0; k < PersoonData::kBranchSteps && e.Branch[k] != 0; ++k) path += std::to_string(e.Branch[k]) + ".";
      result[e.Persoon.Number] = std::to_string(e.Generation) + ":" + path + personentry::AncestorNumber(e).ToUtf8() +
                                 "/" + e.Text2.ToUtf8() + "/" + e.Text1.ToUtf8();
    }
    return result;
  }
};

TEST_F(PersonSetsTest, DescendantsGetGenerationsAndBranchPaths) {
  const uint32_t g = Man(u"G", 1900);
  const uint32_t f = Man(u"F", 1925);
  const uint32_t d = Woman(u"D", 1927);
  const uint32_t k1 = Man(u"K", 1950);
  const uint32_t k2 = Woman(u"L", 1952);
  ParentOf(f, g);
  ParentOf(d, g);
  ParentOf(k1, f);
  ParentOf(k2, f);
  const Ran all = RunFor(g, u"_SETDEF(d)_SETFILL(d,_DESC)");
  EXPECT_EQ(Numbering(all.Set(u"d")), (std::map<uint32_t, std::string>{{g, "1:1.//"},
                                                                        {f, "2:1.1.//"},
                                                                        {d, "2:1.2.//"},
                                                                        {k1, "3:1.1.1.//"},
                                                                        {k2, "3:1.1.2.//"}}));
  // The first child left out by the filter: the second takes place 1.
  const Ran daughters = RunFor(g, u"_SETDEF(d)_SETFILL(d,_DESC,_FEMA)");
  EXPECT_EQ(Numbering(daughters.Set(u"d")), (std::map<uint32_t, std::string>{{g, "1:1.//"}, {d, "2:1.1.//"}}));
  // The fill makes its set the report set.
  EXPECT_EQ(daughters.streams->sjab.ReportSet(), &daughters.Set(u"d"));
}

TEST_F(PersonSetsTest, AncestorsKeepTheSmallerNumberOnPedigreeCollapse) {
  const uint32_t s = Man(u"S", 1990);
  const uint32_t f = Man(u"F", 1960);
  const uint32_t m = Woman(u"M", 1962);
  const uint32_t ff = Man(u"FF", 1930);
  const uint32_t fm = Woman(u"FM", 1932);
  const uint32_t mf = Man(u"MF", 1910);
  const uint32_t mm = Woman(u"MM", 1912);
  ParentOf(s, f);
  ParentOf(s, m);
  ParentOf(f, ff);
  ParentOf(f, fm);
  ParentOf(m, mf);
  ParentOf(m, mm);
  ParentOf(fm, mf);  // the mother's father is also the father's mother's father
  const Ran ran = RunFor(s, u"_SETDEF(a)_SETFILL(a,_ASCE)");
  const auto numbers = Numbering(ran.Set(u"a"));
  // Reached first as 10, then as 6: it keeps 6; the child whose number is 6 halved needs no cross
  // reference, the other child points at 6.
  EXPECT_EQ(numbers.at(mf), "3:6//");
  EXPECT_EQ(numbers.at(m), "2:3//");
  EXPECT_EQ(numbers.at(fm), "3:5/6/");
  EXPECT_EQ(numbers.at(s), "1:1//");
  EXPECT_EQ(numbers.at(f), "2:2//");
  EXPECT_EQ(numbers.at(mm), "3:7//");
  EXPECT_EQ(numbers.size(), 7u);
}

TEST_F(PersonSetsTest, FillsByNumberByTreeAndThePrivacyMode) {
  const uint32_t a = Man(u"A", 1900);
  PERSOON_REC hidden;
  hidden.Sex = Geslacht::Vrouw;
  hidden.SetFlag(PersoonFlag::NotPublished, true);
  const uint32_t b = tree->Personen().AddPersoon(hidden, true);
  const Ran ran = RunFor(a, u"_SETDEF(n)_SETFILL(n,\"" + UnicodeString(IntToStr(b)).ToU16() + u"\")[_SETAMOU(n)]"
                            u"_SETDEF(w)_SETFILL(w,_FAMIFILE)[_SETAMOU(w)]_SETDEF(m)_SETFILL(m,_FAMIFILE,_FEMA)[_SETAMOU(m)]"
                            u"_METAPRIVATE(\"priv\",\"2\")_SETDEF(p)_SETFILL(p,_FAMIFILE)[_SETAMOU(p)]");
  EXPECT_EQ(ran.streams->log.ToUtf8(), "[1][2][1][1]");
}

TEST_F(PersonSetsTest, TemplateForBlockInListAndRecordMode) {
  const uint32_t g = Man(u"G", 1900);
  ParentOf(Man(u"F", 1925), g);
  ParentOf(Woman(u"D", 1927), g);
  const Ran list = RunFor(g, u"_FILEMODE(\"txt\",\"overwrite\")_FILENAME(\"all\")_SJABFOR\n_LIST(_DESC)\n_LISTEND\n"
                             u"_PERSBEGI x;_PERSEND\n_SJABEFOR\ndropped");
  EXPECT_EQ(list.streams->log.ToUtf8(), "");
  const std::string root = Sjab::ReportOutputRoot().ToUtf8();
  EXPECT_EQ(testsupport::ReadBytes(root + "all.txt"), " x; x; x;");
  const Ran record = RunFor(g, u"_METALINK(\"p-_SETORDE(Orvelin)\")_FILEMODE(\"txt\",\"overwrite\")_SJABFOR\n"
                               u"_RECO(_DESC)\n_RECOEND\npage _SJABEFOR\n");
  EXPECT_EQ(record.streams->log.ToUtf8(), "");
  for (const char* name : {"p-1.txt", "p-2.txt", "p-3.txt"}) {
    EXPECT_EQ(testsupport::ReadBytes(root + name), "page ") << name;
  }
  EXPECT_FALSE(std::filesystem::exists(root + "p-4.txt"));
}

// Every set walk inside the report takes each person's numbering from the report set, as the set
// stands at that moment: a person taken out of it has no numbering left.
TEST_F(PersonSetsTest, WalksTakeTheNumberingOfTheReportSetAsItStands) {
  const uint32_t g = Man(u"G", 1900);
  ParentOf(Man(u"F", 1925), g);
  ParentOf(Woman(u"D", 1927), g);
  const Ran ran = RunFor(g, u"_FILEMODE(\"txt\",\"overwrite\")_FILENAME(\"walk\")_SJABFOR\n_LIST(_DESC)\n_LISTEND\n"
                            u"_PERSBEGI\n_NAMEFIRS[_DESCNUM(_DESCORDE)]_CHILBEGI c:_NAMEFIRS[_DESCNUM(_DESCORDE)]_CHILEND "
                            u"_FATHBEGI f:_NAMEFIRS[_DESCNUM(_DESCORDE)]_FATHEND _SETSUB(Orvelin);\n_PERSEND\n_SJABEFOR\n");
  EXPECT_EQ(ran.streams->log.ToUtf8(), "");
  EXPECT_EQ(testsupport::ReadBytes(Sjab::ReportOutputRoot().ToUtf8() + "walk.txt"),
            "G[1] c:F[2] c:D[3]  ;\nF[2]  f:G[] ;\nD[3]  f:G[] ;\n");
}

}  // namespace
