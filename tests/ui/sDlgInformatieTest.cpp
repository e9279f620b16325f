/*
 * Shows the about box modally and checks its version labels, list of makers, credit links and
 * closing, then the reading of the version from a report package. The fixture fixes the year, the
 * font size and the launcher, so links end up in g_started and no browser starts. ShowBox creates,
 * drives and closes a box that frees itself, so its values must be copied out inside the step.
 * Translations and the clock have to be set before ShowBox, because the box fills its labels as it
 * is made or shown.
 */
#include "ui/sDlgInformatie.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/runtime/Clock.h"
#include "platform/runtime/FileSystem.h"
#include "platform/runtime/ProgramInfo.h"
#include "platform/runtime/Shell.h"
#include "platform/widgets/ExtCtrls.h"
#include "platform/widgets/MessageBoxes.h"
#include "platform/widgets/Simulate.h"
#include "platform/widgets/StdCtrls.h"
#include "settings/nsOrvelinSettings.h"
#include "tests/platform/widgets/WidgetFixture.h"
#include "tests/support/TestSupport.h"
#include "tests/support/TranslationScope.h"

namespace {

// Lies outside the fixture because Record is a free function; SetUp empties it, as it outlives
// each test.
std::vector<std::vector<std::string>> g_started;

// Answers true, which the program takes as a started browser; a false answer leads to the error
// box tested below.
bool Record(const std::vector<std::string>& argv) {
  g_started.push_back(argv);
  return true;
}

class AboutBoxTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    g_started.clear();
    Shell::TestHooks::SetLauncher(Record);
    Clock::SetFixedNow({2031, 5, 17, 10, 30, 0});
    savedFontSize_ = nsOrvelinSettings::PreferencesMain.FontSize;
    nsOrvelinSettings::PreferencesMain.FontSize = 12;  // the standard size
  }
  void TearDown() override {
    nsOrvelinSettings::PreferencesMain.FontSize = savedFontSize_;
    Clock::ClearFixedNow();
    Shell::TestHooks::SetLauncher(nullptr);
    WidgetTest::TearDown();
  }

  // Shows a new box modally, lets `user` act on it while it is shown, and answers the modal
  // result; the box is gone afterwards, as it frees itself.
  int ShowBox(const std::function<void(TFrmAbout&)>& user) {
    auto* box = CreateForm<TFrmAbout>(nullptr);
    // The handler keeps its own share of the flag, so writing to it stays valid even if the box is
    // destroyed after ShowBox has returned.
    auto destroyed = std::make_shared<bool>(false);
    box->OnDestroy = [destroyed](TObject*) { *destroyed = true; };
    Script().PushForm([user](TForm& form) {
      auto& about = static_cast<TFrmAbout&>(form);
      user(about);
      // A step that closed the box keeps its own result; otherwise OK closes it here, as ShowModal
      // would not return.
      if (about.ModalResult() == mrNone && about.Visible()) about.SetModalResult(mrOk);
    });
    const int result = box->ShowModal();
    Simulate::ProcessEvents();
    EXPECT_TRUE(*destroyed) << "the box frees itself when it closes";
    return result;
  }

  int savedFontSize_ = 0;
};

TEST_F(AboutBoxTest, ShowsTheVersionsAndTheYearInTheRights) {
  UnicodeString version, report, rights;
  ShowBox([&](TFrmAbout& box) {
    version = box.lblVersieNummer->Caption();
    report = box.lblRapportModule->Caption();
    rights = box.LblRechten->Caption();
    EXPECT_EQ(box.ActiveControl(), box.ButOK);
  });
  EXPECT_EQ(version, u"Orvelin-versie " + ProgramInfo::VersionDisplayText());
  // The literal is needed beside the line above, which would pass with whatever text ProgramInfo
  // gives.
  EXPECT_EQ(version, u"Orvelin-versie 7.0");
  // No report package is shipped with the sources: the label keeps its blank and nothing more.
  ASSERT_FALSE(FileSystem::FileExists(TFrmAbout::ReportPackagePath()));
  EXPECT_EQ(report, u"Rapportversie ");
  EXPECT_TRUE(rights.EndsWith(u"2031")) << rights;
}

TEST_F(AboutBoxTest, TheVersionLabelsAreTranslated) {
  // The keys hold no blank at the end: label and version are joined by a blank after the
  // translation, so it remains in "Reports " too.
  testsupport::TranslationScope english({{u"Orvelin-versie", u"Orvelin version"}, {u"Rapportversie", u"Reports"}});
  UnicodeString version, report;
  ShowBox([&](TFrmAbout& box) {
    version = box.lblVersieNummer->Caption();
    report = box.lblRapportModule->Caption();
  });
  EXPECT_EQ(version, u"Orvelin version 7.0");
  EXPECT_EQ(report, u"Reports ");
}

TEST_F(AboutBoxTest, ListsEveryMakerOnceInAnOrderThatChangesWithTheSecond) {
  const auto& names = TFrmAbout::MakerNames();
  // A multiset keeps duplicates, so a name left out or shown twice makes the comparison fail,
  // whatever the order.
  const std::multiset<UnicodeString> expected(names.begin(), names.end());
  std::set<std::vector<UnicodeString>> orders;
  for (int second = 0; second < 6; ++second) {
    Clock::SetFixedNow({2031, 5, 17, 10, 30, second});
    std::vector<UnicodeString> shown;
    ShowBox([&](TFrmAbout& box) {
      for (int i = 0; i < box.Memo->Lines().Count(); ++i) shown.push_back(box.Memo->Lines()[i]);
    });
    EXPECT_EQ(std::multiset<UnicodeString>(shown.begin(), shown.end()), expected) << "second " << second;
    orders.insert(shown);
  }
  // Two seconds may give the same order; it is enough that the six do not all agree.
  EXPECT_GT(orders.size(), 1u);
}

TEST_F(AboutBoxTest, ALongCreditPushesItsLinkRightAndWidensTheBox) {
  // Measured before the longer text is in force, as the width to compare with.
  int plainWidth = 0;
  ShowBox([&](TFrmAbout& box) { plainWidth = box.ClientWidth(); });

  const testsupport::TranslationScope::Pairs pairs = {
      {u"Vensters: Qt (LGPL)", u"Windows and controls: the Qt toolkit, under the GNU Lesser General Public License"}};
  testsupport::TranslationScope longer(pairs);
  ShowBox([&](TFrmAbout& box) {
    const TFrmAbout::Credit& qt = box.Credits[0];
    EXPECT_EQ(qt.Link->Top(), qt.Text->Top());
    // The link follows 5 pixels after the measured text: a text at 10 with a width of 200 puts it
    // at 215.
    EXPECT_EQ(qt.Link->Left(), qt.Text->Left() + TextWidth(qt.Text->Font(), qt.Text->Caption()) + 5);
    const int linkEnd = qt.Link->Left() + TextWidth(qt.Link->Font(), qt.Link->Caption());
    EXPECT_LE(linkEnd + 5, box.Panel4->Width()) << "the link stays inside its panel";
    EXPECT_LE(box.Panel4->Left() + box.Panel4->Width(), box.Panel1->Width());
    EXPECT_LE(box.Panel1->Left() + box.Panel1->Width(), box.ClientWidth());
    EXPECT_GT(box.ClientWidth(), plainWidth);
  });
}

TEST_F(AboutBoxTest, TheVersionLabelsCloseTheBoxAndTheLinksOpenTheirPages) {
  // The fallback in ShowBox gives mrOk, so mrCancel can come only from the click on the label.
  EXPECT_EQ(ShowBox([](TFrmAbout& box) { Simulate::Click(box.lblVersieNummer); }), mrCancel);
  EXPECT_EQ(ShowBox([](TFrmAbout& box) { Simulate::Click(box.LblRechten); }), mrCancel);
  EXPECT_EQ(ShowBox([](TFrmAbout& box) { Simulate::Click(box.ButOK); }), mrOk);

  ShowBox([](TFrmAbout& box) {
    Simulate::Click(box.Credits[2].Link);
    Simulate::Click(box.LblWebsite);
  });
  EXPECT_EQ(g_started, (std::vector<std::vector<std::string>>{{"xdg-open", "https://curl.se"},
                                                             {"xdg-open", ProgramInfo::WebSiteAddress().ToUtf8()}}));
}

TEST_F(AboutBoxTest, ALinkWithoutABrowserIsReported) {
  Shell::TestHooks::SetLauncher([](const std::vector<std::string>&) { return false; });
  UnicodeString text;
  ShowBox([&](TFrmAbout& box) {
    // Pushed from within the running step and before the click, because the message box opens
    // inside that click.
    Script().PushForm([&](TForm& form) {
      text = static_cast<TMessageBox&>(form).Message->Text();
      form.SetModalResult(mrOk);
    });
    Simulate::Click(box.Credits[0].Link);
  });
  EXPECT_EQ(text, u"De webpagina kan niet in de browser worden geopend: https://www.qt.io");
}

TEST_F(AboutBoxTest, TheListsNeverKeepTheFocus) {
  ShowBox([](TFrmAbout& box) {
    for (TMemo* memo : {box.Memo, box.Memo1}) {
      memo->SetFocus();
      EXPECT_EQ(box.ActiveControl(), box.ButOK) << memo->Name();
    }
  });
}

TEST(ReportPackageVersion, ReadsTheShortVersionOfTheDescription) {
  const std::string folder = testsupport::ScratchFolder("qplg");
  struct Case {
    const char* text;
    const char16_t* version;
  };
  const Case cases[] = {
      {"version=5.2.0.0\r\npluginname=Rapporten\r\n", u"5.2"},
      {"pluginname=Rapporten\nVersion = 5.0.2\n", u"5.0.2"},
      {"version=5.1.0.3\n", u"5.1.0.3"},
      {"version=5\n", u"5"},
      {"author=X\nversion=1.2\nversion=1.3\n", u"1.3"},  // the last one counts
      {"Extra text\nversion=1.2\n", u"0"},              // no known key first: refused
      {"author=X\nExtra text\nversion=1.2\n", u"1.2"},  // later unknown lines are skipped
      {"version=\n", u"0"},
      {"version=1..2\n", u""},
      {"version=1.2b\n", u""},
      {"", u"0"},
  };
  int n = 0;
  for (const Case& c : cases) {
    const std::string path = folder + "/rapporten" + std::to_string(n++) + ".qplg";
    testsupport::WriteBytes(path, c.text);
    EXPECT_EQ(ReportPackageVersionText(UnicodeString::FromUtf8(path)), c.version) << c.text;
  }
  EXPECT_EQ(ReportPackageVersionText(UnicodeString::FromUtf8(folder + "/missing.qplg")), u"");
}

}  // namespace
