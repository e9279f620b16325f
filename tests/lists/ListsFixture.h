#pragma once
// What the list tests share: the window tests' tree, a person with dates added in one call, and
// the pages the internal report hands to its preview, read back as text.
#include <string>
#include <vector>

#include "platform/runtime/FileSystem.h"
#include "reports/engine/RapportIntern.h"
#include "settings/nsOrvelinSettings.h"
#include "tests/support/TestSupport.h"
#include "tests/ui/UiTreeFixture.h"
#include "tree/Stamboom.h"
#include "tree/StamboomPersonen.h"

namespace liststest {

class ListsTest : public uitest::UiTreeTest {
 protected:
  void SetUp() override {
    UiTreeTest::SetUp();
    nsOrvelinSettings::PreferencesReportPath.Report = UnicodeString::FromUtf8(testsupport::ScratchFolder("rapporten"));
    RapportIntern::SetViewer([this](const UnicodeString& file, uint32_t kind, const UnicodeString&) {
      pages.push_back(ReadText(file));
      pageKinds.push_back(kind);
    });
    savedPrivacy_ = nsOrvelinSettings::PreferencesPrivacy;
    nsOrvelinSettings::PreferencesPrivacy.Active = false;
  }
  void TearDown() override {
    RapportIntern::SetViewer(nullptr);
    nsOrvelinSettings::PreferencesPrivacy = savedPrivacy_;
    UiTreeTest::TearDown();
  }

  // A person with a birth date and, when given, a death date.
  uint32_t Lived(const char16_t* first, const char16_t* surname, uint32_t birth, uint32_t death = 0) {
    const uint32_t n = Person(first, surname, Geslacht::Man, birth);
    if (death == 0) return n;
    Edit(n, [death](PERSOON_REC& p) {
      p.DeathDate = death;
      p.SetFlag(PersoonFlag::Deceased, true);
    });
    return n;
  }
  void Edit(uint32_t number, const std::function<void(PERSOON_REC&)>& edit) {
    const PERSOON_REC stored = *tree->Personen().FindPersoonInLijst(number);
    PERSOON_REC changed = stored;
    edit(changed);
    EXPECT_TRUE(tree->Personen().WritePersoon(stored, changed, false));
  }
  // The body of the last page shown: what stands between "<body>" and its foot.
  std::string LastBody() const {
    if (pages.empty()) return std::string();
    const std::string& page = pages.back();
    const size_t start = page.find("<body>");
    const size_t end = page.rfind("<p><small>");
    if (start == std::string::npos || end == std::string::npos) return page;
    return page.substr(start + 6, end - start - 6);
  }

  std::vector<std::string> pages;
  std::vector<uint32_t> pageKinds;

 private:
  static std::string ReadText(const UnicodeString& file) { return FileSystem::ReadFileBytes(file); }
  nsOrvelinSettings::PreferencesPrivacySection savedPrivacy_;
};

}  // namespace liststest
