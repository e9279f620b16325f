// The tag families that read the tree, over the fixture tree: each family's template beside this
// test writes the output kept beside it.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/reports/engine/TreeFixture.h"

namespace {

using enginetest::ReportTreeTest;

TEST_F(ReportTreeTest, EachFamilyTemplateWritesItsExpectedOutput) {
  int templates = 0;
  for (const auto& entry : std::filesystem::directory_iterator(testsupport::FixturePath("treetemplates"))) {
    if (entry.path().extension() != ".qsj") continue;
    ++templates;
    const std::string source = testsupport::ReadBytes(entry.path().string());
    const std::string written = RunOn(std::u16string(UnicodeString::FromUtf8(source).view()), jan);
    std::filesystem::path expected = entry.path();
    expected.replace_extension(".expected");
    if (!std::filesystem::exists(expected)) {
      ADD_FAILURE() << "no " << expected << "; the template writes:\n" << written;
      continue;
    }
    EXPECT_EQ(written, testsupport::ReadBytes(expected.string())) << entry.path();
  }
  EXPECT_GT(templates, 0);
}

// The whole person report renders for every person of the tree without a template error.
TEST_F(ReportTreeTest, TheWholePersonReportRendersForEveryPerson) {
  const std::string source = testsupport::ReadBytes(testsupport::FixturePath("treetemplates/persoonsrapport.qsj"));
  for (const uint32_t person : {jan, anna, els, kees, piet, rik, klaas}) {
    const std::string written = RunOn(std::u16string(UnicodeString::FromUtf8(source).view()), person);
    EXPECT_EQ(written.find("op regel"), std::string::npos) << written;
    EXPECT_EQ(written.find("NogNietKlaar"), std::string::npos) << written;
    EXPECT_NE(written.find("</body></html>"), std::string::npos) << written;
  }
}

// The second time a tag is met it answers as the first time, whatever family of tags it is in.
TEST_F(ReportTreeTest, EveryFamilysTagsAnswerAlikeEachTimeTheyAreMet) {
  const std::u16string line =
      u"_NAMEFIRS _SURN ; _BIRTDATE ; _RELAAMOU ; _CHILAMOU ; _FACTAMOU ; _PHOTAMOU ; _WITNTYPE ; _NUMB ; "
      u"_ANNOAMOU ; [&(_DEATDATE)&] ; _RELABEGI\n_NAMEFIRS _RELASTAR _CHILAMOU\n_RELAEND\n";
  for (const uint32_t person : {jan, anna, kees}) {
    const std::string once = RunOn(line, person);
    EXPECT_EQ(once.find("op regel"), std::string::npos) << once;
    EXPECT_EQ(RunOn(line + line + line, person), once + once + once);
  }
}

// Names and places come from a memo that the run shares between tags: a value changed for one tag
// (string functions, the escape for the output) or followed by a test leaves every later use as stored.
TEST_F(ReportTreeTest, AValueChangedForOneTagLeavesTheNextUseAsStored) {
  PERSOON_REC p = Rec(anna);
  p.FirstNames = Text(orvfVoornaam, u"Anna <&> Marie");
  ASSERT_TRUE(tree->Personen().SavePersoonIfChanged(Rec(anna), p));
  const std::u16string line = u"_NAMEFIRS._UPPE ; _NAMEFIRS._SUBS(1,4) ; _NAMEFIRS?_BEGI ja _ELSE nee _END ; _NAMEFIRS ; ";
  const std::string name = "Anna &lt;&amp;&gt; Marie";
  const std::string once = "ANNA &lt;&amp;&gt; MARIE ; Anna ;  ja  ; " + name + " ; ";
  EXPECT_EQ(RunOn(line + line, anna), once + once);
  // The same through a walk over relatives, where each partner's name is met again.
  const std::string partners = RunOn(u"_RELABEGI\n" + line + u"_RELAEND\n_RELABEGI\n" + line + u"_RELAEND\n", jan);
  EXPECT_EQ(partners.substr(0, partners.size() / 2), partners.substr(partners.size() / 2));
  EXPECT_NE(partners.find(once), std::string::npos) << partners;
}

// A name written while a nested tag of its string function's options puts another text into the
// same slot of the run's memo: the name is still written whole.
TEST_F(ReportTreeTest, ANameOutlivesItsMemoSlotTakenByANestedTag) {
  // The memo's slot of a stored text, by pool and id.
  const auto slot = [](orvf pool, uint32_t id) {
    const uint64_t key = (uint64_t{static_cast<uint32_t>(pool)} << 32) | id;
    return (key * 0x9E3779B97F4A7C15ull) >> 52;
  };
  PERSOON_REC p = Rec(anna);
  p.FirstNames = Text(orvfVoornaam, u"Anna Maria Theresia");
  uint32_t surname = 0;
  for (int i = 0; surname == 0 || slot(orvfAchternaam, surname) != slot(orvfVoornaam, p.FirstNames); ++i) {
    ASSERT_LT(i, 200000);
    surname = Text(orvfAchternaam, (UnicodeString(u"Zeeman") + IntToStr(i)).c_str());
  }
  p.Surname = surname;
  ASSERT_TRUE(tree->Personen().SavePersoonIfChanged(Rec(anna), p));
  const std::string written = RunOn(u"_NAMEFIRS._FILL([:_SURN:],22);", anna);
  EXPECT_EQ(written, "ZZZAnna Maria Theresia;");
}

}  // namespace
