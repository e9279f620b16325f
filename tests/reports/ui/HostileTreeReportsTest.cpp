// Every shipped template run as the report thread runs it, over a tree whose names, places and
// notes hold markup: the pages carry the tree's text escaped, never as markup.
#include <filesystem>

#include "tests/reports/ui/ReportUiFixture.h"

namespace {

namespace fs = std::filesystem;
using reportuitest::ReportUiTest;

const fs::path kStandard = fs::path(ORVELIN_TEST_DIR) / "../../../data/Orvelin-sjablonen";

// Texts that would be markup or a script if written as they stand.
constexpr const char16_t* kGiven = u"<b>X</b> & \"Y\"";
constexpr const char16_t* kSurname = u"Smit & <Zn>";
constexpr const char16_t* kPlace = u"<img src=x onerror=alert(1)>";
constexpr const char16_t* kNote = u"<script>alert(1)</script><NT><script>alert(2)</script></NT>";

class HostileTreeReportsTest : public ReportUiTest {
 protected:
  void SetUp() override {
    ReportUiTest::SetUp();
    for (const uint32_t number : {jan, anna, kees}) {
      PERSOON_REC p = Rec(number);
      p.FirstNames = Text(orvfVoornaam, kGiven);
      p.CallName = 0;
      p.Surname = Text(orvfAchternaam, kSurname);
      p.BirthPlace = Text(orvfPlaats, kPlace);
      p.DeathPlace = Text(orvfPlaats, kPlace);
      p.Note = Text(orvfNotitie, kNote);
      ASSERT_TRUE(tree->Personen().SavePersoonIfChanged(Rec(number), p));
    }
  }
};

TEST_F(HostileTreeReportsTest, NoShippedTemplateWritesTreeTextAsMarkup) {
  int runs = 0;
  for (const auto& entry : fs::recursive_directory_iterator(kStandard)) {
    if (entry.path().extension() != ".qsj") continue;
    for (const uint32_t start : {jan, kees}) {
      const std::string page = RunInThread(entry.path(), start);
      ++runs;
      for (const char* raw : {"<b>X", "<Zn>", "<img", "<script", "onerror=alert(1)>", "\"Y\""}) {
        EXPECT_EQ(page.find(raw), std::string::npos) << entry.path() << " holds " << raw << "\n" << page;
      }
    }
  }
  EXPECT_GE(runs, 14);
}

// The escaped texts are there, so the check above did not pass on a page without the persons.
TEST_F(HostileTreeReportsTest, TheListCarriesTheNamesEscaped) {
  const std::string page = RunInThread(kStandard / "Orvelin-rapporten/Persoonslijst.qsj", jan);
  EXPECT_NE(page.find("&lt;b&gt;X&lt;/b&gt; &amp; &quot;Y&quot;"), std::string::npos) << page;
  EXPECT_NE(page.find("Smit &amp; &lt;Zn&gt;"), std::string::npos) << page;
  EXPECT_NE(page.find("&lt;img src=x onerror=alert(1)&gt;"), std::string::npos) << page;
  EXPECT_NE(page.find("<tr><th>Naam</th>"), std::string::npos) << page;  // the template's own markup stays
}

}  // namespace
