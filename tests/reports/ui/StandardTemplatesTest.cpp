// The standard templates shipped in data/: each passes the check pass and renders the fixture tree
// for every person without a template error; the ancestor table numbers as Ahnentafel does.
#include <filesystem>

#include "tests/reports/engine/TreeFixture.h"

namespace {

namespace fs = std::filesystem;

const fs::path kStandard = fs::path(ORVELIN_TEST_DIR) / "../../../data/Orvelin-sjablonen";

class StandardTemplatesTest : public enginetest::ReportTreeTest {
 protected:
  struct Page {
    int errors = 0;
    std::string log;
    std::string html;
  };
  Page Render(const fs::path& file, uint32_t start) {
    UnicodeString path = U(file.string());
    UnicodeString log;
    extendedFile in(&path, FileMode::Overwrite);
    extendedFile out(&log, FileMode::InMemory);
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
  EXPECT_GE(templates.size(), 6u);
  for (const fs::path& file : templates) {
    for (const uint32_t person : {jan, anna, kees, rik, klaas}) {
      const Page page = Render(file, person);
      EXPECT_EQ(page.errors, 0) << file << "\n" << page.log;
      EXPECT_EQ(page.log.find("op regel"), std::string::npos) << file << "\n" << page.log;
      EXPECT_NE(page.html.find("</body></html>"), std::string::npos) << file << "\n" << page.html;
    }
  }
}

TEST_F(StandardTemplatesTest, TheAncestorTableNumbersAsAhnentafel) {
  const Page page = Render(kStandard / "Orvelin-rapporten/Kwartierstaat.qsj", kees);
  ASSERT_EQ(page.errors, 0) << page.log;
  const auto row = [&](const std::string& number, const std::string& generation, const std::string& name) {
    return page.html.find("<tr><td>" + number + "</td><td>" + generation + "</td><td>" + name);
  };
  const size_t self = row("1", "1", "Kees Smit");
  const size_t father = row("2", "2", "Jantje van der Smit");
  const size_t mother = row("3", "2", "Anna Bos");
  EXPECT_NE(self, std::string::npos) << page.html;
  EXPECT_NE(father, std::string::npos) << page.html;
  EXPECT_NE(mother, std::string::npos) << page.html;
  EXPECT_LT(self, father);
  EXPECT_LT(father, mother);
}

TEST_F(StandardTemplatesTest, TheDescendantReportAndTheListsHoldTheirPersons) {
  const Page descendants = Render(kStandard / "Orvelin-rapporten/Parenteel.qsj", jan);
  for (const char* name : {"Kees Smit", "Piet Smit", "Rik Veen"}) {
    EXPECT_NE(descendants.html.find(name), std::string::npos) << descendants.html;
  }
  const Page list = Render(kStandard / "Orvelin-rapporten/Persoonslijst.qsj", jan);
  EXPECT_LT(list.html.find("Anna"), list.html.find("Kees Smit")) << list.html;  // Bos before Smit
  const Page days = Render(kStandard / "Orvelin-rapporten/Gedenkdagen.qsj", jan);
  EXPECT_NE(days.html.find("Maand 12"), std::string::npos) << days.html;
  EXPECT_NE(days.html.find("overleden Jantje van der Smit (1970)"), std::string::npos) << days.html;
}

}  // namespace
