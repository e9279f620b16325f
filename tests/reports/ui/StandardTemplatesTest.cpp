// The standard templates shipped in data/: each passes the check pass and renders the fixture tree
// for every person without a template error; the ancestor table numbers as Ahnentafel does.
#include <algorithm>
#include <filesystem>

#include "tests/reports/engine/TreeFixture.h"

namespace {

namespace fs = std::filesystem;

// Built from the test directory, not the working directory, so the tests find the shipped
// templates wherever they are started.
const fs::path kStandard = fs::path(ORVELIN_TEST_DIR) / "../../../data/Orvelin-sjablonen";

// Runs the engine directly, without the report window or its thread, so a failure here points to a
// template or the engine.
class StandardTemplatesTest : public enginetest::ReportTreeTest {
 protected:
  struct Page {
    int errors = 0;
    std::string log;
    std::string html;
  };
  // Each call makes a new engine and log, so nothing in them carries over from one template or
  // person to the next. The path and log strings are handed over by address and must outlive the
  // two files and the engine.
  Page Render(const fs::path& file, uint32_t start) {
    UnicodeString path = U(file.string());
    UnicodeString log;
    extendedFile in(&path, FileMode::Overwrite);
    extendedFile out(&log, FileMode::InMemory);
    // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that answers a Page.
    EXPECT_TRUE(in.Open("rb")) << file;
    out.Open("wb");
    Sjab sjab(out);
    sjab.SetTree(tree.get());
    sjab.Settings().outputFolder = U(RunFolder());
    const PersoonData person = sjab.MakePersonEntry(Rec(start));
    sjab.Run(in, &person);
    return {sjab.ErrorCount(), log.ToUtf8(), sjab.Settings().resultText.ToUtf8()};
  }
  std::vector<fs::path> Templates() {
    std::vector<fs::path> found;
    for (const auto& entry : fs::recursive_directory_iterator(kStandard)) {
      if (entry.path().extension() == ".qsj") found.push_back(entry.path());
    }
    return found;
  }
};

TEST_F(StandardTemplatesTest, EveryTemplateRendersEveryPersonWithoutError) {
  const auto templates = Templates();
  // Without this floor an empty or misplaced folder would let the loops below pass without
  // rendering anything.
  EXPECT_GE(templates.size(), 6u);
  for (const fs::path& file : templates) {
    for (const uint32_t person : {jan, anna, kees, rik, klaas}) {
      const Page page = Render(file, person);
      EXPECT_EQ(page.errors, 0) << file << "\n" << page.log;
      // Looks for messages that name a template line in the log itself, independent of the error
      // count.
      EXPECT_EQ(page.log.find("op regel"), std::string::npos) << file << "\n" << page.log;
      EXPECT_NE(page.html.find("</body></html>"), std::string::npos) << file << "\n" << page.html;
    }
  }
}

TEST_F(StandardTemplatesTest, TheAncestorTableNumbersAsAhnentafel) {
  const Page page = Render(kStandard / "Orvelin-rapporten/Kwartierstaat.qsj", kees);
  ASSERT_EQ(page.errors, 0) << page.log;
  // The name cell is left open, so further text may follow the name. Number 2 in generation 2 is
  // sought as "<tr><td>2</td><td>2</td><td>Jantje van der Smit".
  const auto row = [&](const std::string& number, const std::string& generation, const std::string& name) {
    return page.html.find("<tr><td>" + number + "</td><td>" + generation + "</td><td>" + name);
  };
  const size_t self = row("1", "1", "Kees Smit");
  // In an Ahnentafel the father of number n is 2n and the mother 2n + 1, so Kees as 1 gives 2 and
  // 3, both in generation 2.
  const size_t father = row("2", "2", "Jantje van der Smit");
  const size_t mother = row("3", "2", "Anna Bos");
  EXPECT_NE(self, std::string::npos) << page.html;
  EXPECT_NE(father, std::string::npos) << page.html;
  EXPECT_NE(mother, std::string::npos) << page.html;
  // The order means something only because all three rows were checked above: a row that is not
  // found has position npos, the largest value, and would pass as the last one.
  EXPECT_LT(self, father);
  EXPECT_LT(father, mother);
}

TEST_F(StandardTemplatesTest, TheDescendantReportAndTheListsHoldTheirPersons) {
  const Page descendants = Render(kStandard / "Orvelin-rapporten/Parenteel.qsj", jan);
  // Rik Veen shows that the report is not limited to descendants named Smit.
  for (const char* name : {"Kees Smit", "Piet Smit", "Rik Veen"}) {
    EXPECT_NE(descendants.html.find(name), std::string::npos) << descendants.html;
  }
  const Page list = Render(kStandard / "Orvelin-rapporten/Persoonslijst.qsj", jan);
  EXPECT_LT(list.html.find("Anna"), list.html.find("Kees Smit")) << list.html;  // Bos before Smit
}

// The anniversaries head each month that has any by its name, and list its days in the order of
// the day, births and deaths together, whatever the years and the order of the names.
TEST_F(StandardTemplatesTest, TheAnniversariesGoByMonthNameAndThenByDay) {
  // The three are chosen so that a wrong sort shows. By surname (Aa, Berg, Zon) their days would
  // run 25, 9, 3; by year 9, 25, 3; as text 25, 3, 9. Only sorting by day number gives 3, 9, 25.
  // They must be added before the page is rendered.
  Person(u"Lies", u"Aa", Geslacht::Vrouw, enginetest::Date(25, 1, 1950));
  Person(u"Wim", u"Berg", Geslacht::Man, enginetest::Date(9, 1, 1850));
  Person(u"Mies", u"Zon", Geslacht::Vrouw, enginetest::Date(3, 1, 1980));
  const Page days = Render(kStandard / "Orvelin-rapporten/Gedenkdagen.qsj", jan);
  ASSERT_EQ(days.errors, 0) << days.log;
  EXPECT_EQ(days.html.find("Maand"), std::string::npos) << days.html;
  std::vector<size_t> at;
  // Listed in the order the page must have. In February a death of 1970 precedes a birth of 1902,
  // so neither the kind of event nor the year may decide.
  for (const char* text : {"<h2>Januari</h2>", "1 januari: geboren Jantje van der Smit (1900)",
                           "3 januari: geboren Mies Zon (1980)", "9 januari: geboren Wim Berg (1850)",
                           "25 januari: geboren Lies Aa (1950)", "<h2>Februari</h2>",
                           "1 februari: overleden Jantje van der Smit (1970)", "2 februari: geboren Anna Bos (1902)",
                           "<h2>Juli</h2>"}) {
    at.push_back(days.html.find(text));
    EXPECT_NE(at.back(), std::string::npos) << text << "\n" << days.html;
  }
  // The vector holds the positions in the expected order, so it is sorted exactly when the page
  // follows that order.
  EXPECT_TRUE(std::is_sorted(at.begin(), at.end())) << days.html;
  EXPECT_EQ(days.html.find("<h2>December</h2>"), std::string::npos) << days.html;  // nobody then
}

}  // namespace
