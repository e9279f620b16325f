// The report wizard's six steps: which buttons and options are usable, the overwrite question, and
// OK writing the template that the choices describe.
#include <filesystem>

#include "core/MessageBoxes.h"
#include "platform/widgets/ComCtrls.h"
#include "platform/widgets/MessageBoxes.h"
#include "platform/widgets/RichEdit.h"
#include "platform/widgets/StdCtrls.h"
#include "reports/ui/sWizRapport.h"
#include "settings/nsOrvelinSettings.h"
#include "tests/reports/ui/ReportUiFixture.h"

namespace {

namespace fs = std::filesystem;

// Points the program-wide plugins folder at a scratch folder, so that OK in the wizard writes its
// template there.
class WizardWindowTest : public reportuitest::ReportUiTest {
 protected:
  void SetUp() override {
    ReportUiTest::SetUp();
    plugins = testsupport::ScratchFolder("invoegtoepassingen");
    nsOrvelinSettings::PreferencesReportPath.ReportAndPlugin = U(plugins);
  }
  void TearDown() override {
    // The setting is global and outlives the test, so it is emptied again; otherwise a later test
    // in this process would still see this folder.
    nsOrvelinSettings::PreferencesReportPath.ReportAndPlugin = UnicodeString();
    ReportUiTest::TearDown();
  }
  // Runs the wizard modally; `steps` acts on it as the user would.
  void Run(const std::function<void(TFrmWizzard&)>& steps) {
    // ShowModal does not return until the wizard closes, so the steps are queued before it. They
    // must end with a click that closes the form, on WizzardStop or on OK at the last step.
    auto* wizard = CreateForm<TFrmWizzard>(nullptr);
    Script().PushForm([&](TForm& form) { steps(static_cast<TFrmWizzard&>(form)); });
    wizard->ShowModal();
  }
  // The assertion leaves just this function: after a failure the calling steps go on, and the step
  // number in the message tells where the wizard stood.
  static void Next(TFrmWizzard& w) {
    ASSERT_TRUE(w.WizzardVolgend->Enabled()) << "step " << w.Step();
    w.WizzardVolgend->Click();
  }

  std::string plugins;
};

TEST_F(WizardWindowTest, TheButtonsFollowTheSteps) {
  Run([](TFrmWizzard& w) {
    EXPECT_EQ(w.Step(), 1);
    EXPECT_TRUE(w.SoortWeb->Checked());
    EXPECT_FALSE(w.WizzardPrevious->Enabled());
    EXPECT_TRUE(w.WizzardVolgend->Enabled());
    EXPECT_EQ(w.WizzardVolgend->Caption(), u"Volgende");
    Next(w);
    EXPECT_EQ(w.Step(), 2);
    // HelpGroups counts from 0, so index 1 belongs to step 2.
    EXPECT_EQ(w.HelpGroups[1]->Caption(), u"Stap 2");
    EXPECT_TRUE(w.WizzardPrevious->Enabled());
    w.WizzardPrevious->Click();
    EXPECT_EQ(w.Step(), 1);
    EXPECT_FALSE(w.WizzardPrevious->Enabled());
    // Five clicks lead from step 1 to step 6, where the same button becomes OK and waits for a
    // name.
    for (int i = 0; i < 5; ++i) Next(w);
    EXPECT_EQ(w.Step(), 6);
    EXPECT_EQ(w.WizzardVolgend->Caption(), u"OK");
    EXPECT_FALSE(w.WizzardVolgend->Enabled()) << "no name yet";
    w.NaamMenuNaam->SetText(u"Site");
    EXPECT_TRUE(w.WizzardVolgend->Enabled());
    w.WizzardPrevious->Click();
    EXPECT_EQ(w.Step(), 5);
    // Going back from the last step has to restore the caption, since one button serves as both
    // Volgende and OK.
    EXPECT_EQ(w.WizzardVolgend->Caption(), u"Volgende");
    w.WizzardStop->Click();
  });
  EXPECT_TRUE(fs::is_empty(plugins)) << "Annuleer writes nothing";
}

// Two groups of options are tested: the range, where a part needs a direction and a line, and the
// indexes, where the initial index depends on the surname index.
TEST_F(WizardWindowTest, TheRangeAndIndexOptionsEnableEachOther) {
  Run([](TFrmWizzard& w) {
    EXPECT_TRUE(w.BereikVolledig->Checked());
    EXPECT_FALSE(w.BereikNa->Enabled());
    w.BereikDeel->SetChecked(true);
    for (TWinControl* c : std::initializer_list<TWinControl*>{w.BereikVoor, w.BereikNa, w.BereikMan, w.BereikVrouw,
                                                                w.BereikBeide}) {
      EXPECT_TRUE(c->Enabled());
    }
    // Choosing a part starts from descendants and both lines, so the user has a usable choice
    // without a further click.
    EXPECT_TRUE(w.BereikNa->Checked());
    EXPECT_TRUE(w.BereikBeide->Checked());
    EXPECT_FALSE(w.BereikVoor->Checked());
    w.BereikVolledig->SetChecked(true);
    EXPECT_FALSE(w.BereikNa->Enabled());
    EXPECT_TRUE(w.BereikNa->Checked()) << "the checks stay";

    EXPECT_FALSE(w.ExtraHoofd->Enabled());
    // Enabled by hand so that it can be ticked while ExtraNaam is still off. That shows that
    // ticking it also ticks ExtraNaam, which in turn makes the letters usable.
    w.ExtraHoofd->SetEnabled(true);
    w.ExtraHoofd->SetChecked(true);
    EXPECT_TRUE(w.ExtraNaam->Checked());
    EXPECT_TRUE(w.ExtraLetters->Enabled());
    w.ExtraNaam->SetChecked(false);
    EXPECT_FALSE(w.ExtraHoofd->Enabled());
    EXPECT_FALSE(w.ExtraLetters->Enabled());
    // Like the range options, the box is disabled but keeps its check.
    EXPECT_TRUE(w.ExtraHoofd->Checked());
    w.WizzardStop->Click();
  });
}

TEST_F(WizardWindowTest, AnExistingTemplateIsReplacedOnlyWhenTheUserAgrees) {
  // The typed name "a.b" loses what follows the dot, so a.qsj is the file that must exist for the
  // question to come. The question itself shows the name as typed.
  testsupport::WriteBytes(plugins + "/a.qsj", "oud");
  UnicodeString asked;
  Run([&](TFrmWizzard& w) {
    for (int i = 0; i < 5; ++i) Next(w);
    w.NaamMenuNaam->SetText(u"a.b");
    // The answer is queued just before the click, because the click opens the message box and
    // waits for it.
    Script().PushForm([&](TForm& box) {
      asked = static_cast<TMessageBox&>(box).Message->Text();
      box.SetModalResult(mrNo);
    });
    w.WizzardVolgend->Click();
    EXPECT_EQ(w.Step(), 6);
    // After No the wizard stays on the last step with the name cleared, which disables OK until
    // another name is typed.
    EXPECT_EQ(w.NaamMenuNaam->Text(), u"");
    EXPECT_FALSE(w.WizzardVolgend->Enabled());
    w.WizzardStop->Click();
  });
  EXPECT_EQ(asked, u"Sjabloon a.b bestaat al, overschrijven?");
  EXPECT_EQ(testsupport::ReadBytes(plugins + "/a.qsj"), "oud");
}

TEST_F(WizardWindowTest, OKWritesTheTemplateOfTheChoices) {
  UnicodeString told;
  Run([&](TFrmWizzard& w) {
    Next(w);
    w.PlaatsMap->SetText(U(reportRoot + "/Familie"));
    Next(w);
    // The part brings descendants and both lines with it, and BereikMan then replaces the line;
    // together they give _DESC,_MALE in the template.
    w.BereikDeel->SetChecked(true);
    w.BereikMan->SetChecked(true);
    Next(w);
    w.ExtraNaam->SetChecked(true);
    Next(w);
    // Queues the colour dialog's answer: accepted, with green. The sample text must show the new
    // link colour at once, before the wizard is finished.
    Script().PushColor({true, 0x00FF00});
    w.StijlLink->Click();
    EXPECT_EQ(w.demotekst->LineColor(1), 0x00FF00);
    Next(w);
    w.NaamMenuNaam->SetText(u"Familie.web");
    Script().PushForm([&](TForm& box) {
      told = static_cast<TMessageBox&>(box).Message->Text();
      box.SetModalResult(mrOk);
    });
    w.WizzardVolgend->Click();
    // OK completes the folder with its delimiter in the edit box too, so the box and the _METAPATH
    // line below agree.
    EXPECT_EQ(w.PlaatsMap->Text().ToUtf8(), reportRoot + "/Familie/");
  });
  EXPECT_EQ(told, u"Rapportbeschrijving is klaar. Genereer dit rapport onder 'Overige rapporten'.");
  const std::string text = testsupport::ReadBytes(plugins + "/Familie.qsj");
  EXPECT_NE(text.find("_METAPATH( \"" + reportRoot + "/Familie/\", \"g\" )"), std::string::npos) << text;
  EXPECT_NE(text.find("_SETFILL(MOEDERSET,_DESC,_MALE)"), std::string::npos) << text;
  EXPECT_NE(text.find("a:link { color: #00FF00; }"), std::string::npos) << text;
  EXPECT_NE(text.find("\"index.html\""), std::string::npos) << text;
  EXPECT_NE(text.find("indexnamen"), std::string::npos) << "the surname index of sj8.dat";
}

}  // namespace
