// With the privacy filter on, no tag family writes the names, dates or texts of persons that the
// privacy rules refuse.
#include <gtest/gtest.h>

#include "settings/nsOrvelin.h"
#include "tests/reports/engine/TreeFixture.h"
#include "tree/StamboomFeiten.h"
#include "tree/StamboomPersonen.h"

namespace {

using enginetest::ReportTreeTest;
using persontest::Date;

class ReportPrivacyTest : public ReportTreeTest {
 protected:
  void SetUp() override {
    ReportTreeTest::SetUp();
    // A private witness of Jan's birth, and texts of a child that may not be published.
    hidden = Person(u"Hendrik", u"Verborgen", Geslacht::Man, Date(8, 8, 1850));
    PERSOON_REC h = Rec(hidden);
    h.SetFlag(PersoonFlag::NotPublished, true);
    h.SetFlag(PersoonFlag::Deceased, true);
    ASSERT_TRUE(tree->Personen().SavePersoonIfChanged(Rec(hidden), h));
    ASSERT_TRUE(Link(jan, hidden, RelatieType::GetuigeGeboorte, 0, RelatieSoort::Aangifte));
    ASSERT_TRUE(Link(jan, hidden, RelatieType::GetuigeHuwelijk, marriage, RelatieSoort::Kerkelijk));
    PERSOON_REC k = Rec(kees);
    k.Note = Text(orvfNotitie, u"Keesnotitie");
    k.BirthPlace = Text(orvfPlaats, u"Keesdorp");
    ASSERT_TRUE(tree->Personen().SavePersoonIfChanged(Rec(kees), k));
    FEIT job;
    job.Kind = FeitSoort::Beroep;
    job.Occupation = Text(orvfBeroep, u"Keesberoep");
    tree->Feiten().AddFeit(kees, ObjectSoort::Persoon, job, false);

    auto& privacy = nsOrvelinSettings::PreferencesPrivacy;
    privacy.Active = true;
    privacy.YearsAfterBirth = 100;
    privacy.YearsAfterRelation = 75;
    privacy.YearsAfterDeath = 0;
    privacy.PublishNothing = true;
    privacy.PublishName = false;
    privacy.PublishText = false;
  }
  void TearDown() override {
    nsOrvelinSettings::PreferencesPrivacy.Active = false;
    ReportTreeTest::TearDown();
  }

  uint32_t hidden = 0;
};

// Every family that reaches other persons, writing what it can of each of them.
constexpr char16_t kEveryFamily[] =
    u"_VARDEF(kees)_VARIN(kees,4)\n"
    u"_FUNCBEGI(\"alles\") [_NAME _NAMEFIRS _SURN _CODE _CODEINTE _BIRTDATE _BIRTPLAC _DEATDATE _NOTE _AGE "
    u"_FACTBEGI _FACTOCCU _FACTSTRE _FACTEND _MATBEGI _MATTITL _MATEND _KINCODE(1)] _FUNCEND\n"
    u"zelf: alles\n"
    u"_CHILBEGI kind: alles _CHILEND\n"
    u"_RELABEGI partner: alles _MARWBEGI getuige: alles _MARWEND _CHILBEGI kind: alles _CHILEND _RELAEND\n"
    u"_BIRWBEGI getuige: alles _BIRWEND _WITNBEGI gezien: alles _WITNEND\n"
    u"_FATHBEGI vader: alles _FATHEND _MOTHBEGI moeder: alles _MOTHEND\n"
    u"verwant _KINCODE(kees) _KINSDEGRCIVI(1,kees)\n";

TEST_F(ReportPrivacyTest, RefusedPersonsLeaveNoTraceInAnyFamily) {
  std::string written;
  {
    nsOrvelin::ThreadPrivacyScope reporting(true);
    written = RunOn(kEveryFamily, jan);
  }
  // The publishable persons are there, so the template did run.
  EXPECT_NE(written.find("Jan Pieter"), std::string::npos) << written;
  EXPECT_NE(written.find("Anna"), std::string::npos) << written;
  EXPECT_NE(written.find("Klaas"), std::string::npos) << written;
  for (const char* trace : {"Kees", "Piet ", "Rik", "Hendrik", "Verborgen", "Keesnotitie", "Keesdorp", "Keesberoep",
                            "04-04-1925", "05-05-1927", "06-06-1930", "08-08-1850", "1.02"}) {
    EXPECT_EQ(written.find(trace), std::string::npos) << trace << " in:\n" << written;
  }
}

}  // namespace
