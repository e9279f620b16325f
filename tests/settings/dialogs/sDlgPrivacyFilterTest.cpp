/*
 * Drives the dialog that asks whether the privacy filter applies, with a scripted user in place of
 * a person. A test queues its answers with Script() before it calls Execute, because Execute shows
 * the form and returns only after it closes. The PrivacyDecision it returns says whether to stop
 * and holds the thread's privacy flag at the chosen answer; its destructor puts the earlier flag
 * back. Where a test checks the flag therefore depends on the scope of the decision.
 */
#include "settings/dialogs/sDlgPrivacyFilter.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>

#include "core/nsOrvelinFolder.h"
#include "platform/runtime/ThreadId.h"
#include "platform/widgets/ExtCtrls.h"
#include "platform/widgets/Keyboard.h"
#include "platform/widgets/Simulate.h"
#include "platform/widgets/StdCtrls.h"
#include "platform/widgets/ComCtrls.h"
#include "settings/dialogs/sDlgVoorkeur.h"
#include "settings/nsOrvelin.h"
#include "settings/nsOrvelinSettings.h"
#include "settings/nsProgrammaSettings.h"
#include "tests/ui/FormTestFixture.h"

namespace {

// Keeps the globals these tests change and puts them back, so that other suites see the values
// they had.
class PrivacyfilterTest : public FormTest {
 protected:
  // The globals are copied before they are overwritten, and the dialog is made last, when the
  // filter's rules and the thread's flag have their starting values.
  void SetUp() override {
    FormTest::SetUp();
    savedPrivacy_ = nsOrvelinSettings::PreferencesPrivacy;
    savedPosition_ = nsProgrammaSettings::PrivacyFilterDialog;
    savedTab_ = nsOrvelinSettings::PreferencesMain.Tab;
    auto& privacy = nsOrvelinSettings::PreferencesPrivacy;
    privacy.Active = true;
    privacy.YearsAfterBirth = 100;
    privacy.YearsAfterRelation = 75;
    privacy.YearsAfterDeath = 0;
    nsOrvelin::ThreadPrivacy.Set(false);
    dialog.reset(CreateForm<TDlgPrivacyfilter>(nullptr));
  }
  // The dialog is destroyed first, so the saved values are put back when it no longer exists, and
  // before FormTest takes down its own part.
  void TearDown() override {
    dialog.reset();
    nsOrvelinSettings::PreferencesPrivacy = savedPrivacy_;
    nsProgrammaSettings::PrivacyFilterDialog = savedPosition_;
    nsOrvelinSettings::PreferencesMain.Tab = savedTab_;
    nsOrvelin::ThreadPrivacy.Set(false);
    FormTest::TearDown();
  }

  // Adds profile files to those already in the program folder: after a call for Orvelin.ini and
  // one for Werk.ini there are two. The temporary stream closes at the end of its statement, so
  // each file is complete before the next is made.
  static void MakeProfiles(std::initializer_list<const char*> names) {
    for (const char* name : names) std::ofstream((nsOrvelinFolder::GetProgramFolder() + UnicodeString(name)).ToUtf8()) << "[Main]\n";
  }

  // The fixture owns the form. Resetting the pointer destroys it and clears the global
  // DlgPrivacyfilter, which a test can use to get a program without an instance.
  TOwnedPtr<TDlgPrivacyfilter> dialog;

 private:
  nsOrvelinSettings::PreferencesPrivacySection savedPrivacy_;
  nsProgrammaSettings::DialogPosition savedPosition_;
  int savedTab_ = 0;
};

TEST_F(PrivacyfilterTest, TheSingleInstanceIsTheGlobal) {
  EXPECT_EQ(DlgPrivacyfilter, dialog.get());
  EXPECT_EQ(dialog->BtnJa->ModalResult, mrYes);
  EXPECT_EQ(dialog->BtnNee->ModalResult, mrNo);
  EXPECT_EQ(dialog->BtnAnnuleer->ModalResult, mrCancel);
  dialog.reset();
  EXPECT_EQ(DlgPrivacyfilter, nullptr);
}

// Every way out of the question, with the answer and the thread's flag while the decision is held;
// the flag the thread had before comes back when the decision goes.
TEST_F(PrivacyfilterTest, EachAnswerGivesItsDecisionAndTheFlagComesBack) {
  // The field flagDuring counts only when stop is false; for a stopped question the expected flag
  // is the one that was there before.
  struct Case {
    const char* name;
    std::function<void(TDlgPrivacyfilter&)> user;
    bool stop;
    bool flagDuring;
  };
  const Case cases[] = {
      {"Ja", [](TDlgPrivacyfilter& d) { Simulate::Click(d.BtnJa); }, false, true},
      {"Nee", [](TDlgPrivacyfilter& d) { Simulate::Click(d.BtnNee); }, false, false},
      {"Annuleer", [](TDlgPrivacyfilter& d) { Simulate::Click(d.BtnAnnuleer); }, true, false},
      {"Esc", [](TDlgPrivacyfilter& d) { Simulate::Key(d.BtnJa, VK_ESCAPE); }, true, false},
      {"close box", [](TDlgPrivacyfilter& d) { Simulate::CloseBox(&d); }, true, false},
  };
  // Both starting flags are needed to tell "left alone" from "set to off". With the flag on
  // before, Nee gives off during the decision and on after it, while Annuleer gives on throughout.
  for (const bool before : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (before ? " after a flag on" : " after a flag off"));
      nsOrvelin::ThreadPrivacy.Set(before);
      // The callback refers to c without copying it; it runs inside Execute, within the same turn
      // of the loop.
      Script().PushForm([&](TForm& form) { c.user(static_cast<TDlgPrivacyfilter&>(form)); });
      {
        // The inner block sets the lifetime of the decision: the flag is checked once inside it,
        // and once more after the destructor has run.
        const PrivacyDecision decision = dialog->Execute(kPrivacyReportQuestion);
        EXPECT_EQ(decision.Stop(), c.stop);
        // Annuleer leaves the flag alone; the others set it to the answer.
        EXPECT_EQ(nsOrvelin::ThreadPrivacy.Get(), c.stop ? before : c.flagDuring);
      }
      EXPECT_EQ(nsOrvelin::ThreadPrivacy.Get(), before);
    }
  }
}

TEST_F(PrivacyfilterTest, EnterAnswersJa) {
  EXPECT_TRUE(dialog->BtnJa->Default());
  // The key goes to the form and not to a button, so the answer comes from BtnJa being the default
  // button.
  Script().PushForm([](TForm& form) { Simulate::Key(&form, VK_RETURN); });
  const PrivacyDecision decision = dialog->Execute(kPrivacyReportQuestion);
  EXPECT_FALSE(decision.Stop());
  EXPECT_TRUE(nsOrvelin::ThreadPrivacy.Get());
}

TEST_F(PrivacyfilterTest, AThreadWithoutAFlagHasNoneAfterTheDecision) {
  // SetUp gave the thread a flag; restoring nullopt removes it again.
  nsOrvelin::ThreadPrivacy.Restore(CurrentThreadId(), std::nullopt);
  Script().PushResult(mrNo);
  { const PrivacyDecision decision = dialog->Execute(kPrivacyReportQuestion); }
  // Find tells "no flag" from "flag off", so leaving false behind would fail here.
  EXPECT_FALSE(nsOrvelin::ThreadPrivacy.Find().has_value());
}

TEST_F(PrivacyfilterTest, WithTheFilterOffNothingIsAskedAndTheFlagStays) {
  nsOrvelinSettings::PreferencesPrivacy.Active = false;
  // A flag that is on shows that the decision neither asks nor switches it off. No answer is
  // queued, and the empty Shown list proves that no form came up.
  nsOrvelin::ThreadPrivacy.Set(true);
  const PrivacyDecision decision = dialog->Execute(kPrivacyReportQuestion);
  EXPECT_FALSE(decision.Stop());
  EXPECT_TRUE(nsOrvelin::ThreadPrivacy.Get());
  EXPECT_TRUE(Script().Shown().empty());
}

TEST_F(PrivacyfilterTest, ShowsTheQuestionAndTheRulesInWords) {
  UnicodeString question, birth, relation, death, heading;
  Script().PushForm([&](TForm& form) {
    auto& d = static_cast<TDlgPrivacyfilter&>(form);
    question = d.Memo->Text();
    heading = d.Label54->Caption();
    birth = d.LblGeboorte->Caption();
    relation = d.LblRelatie->Caption();
    death = d.LblOverlijden->Caption();
    d.SetModalResult(mrNo);
  });
  // The returned decision is dropped, so it ends with this statement. The captions are copied out
  // by the callback while the form is still shown.
  dialog->Execute(kPrivacyGedcomQuestion);
  EXPECT_EQ(question, kPrivacyGedcomQuestion);
  EXPECT_EQ(heading, "Publiceer een persoon:");
  EXPECT_EQ(birth, "100 jaar na geboorte of");
  EXPECT_EQ(relation, "75 jaar na relatie of");
  EXPECT_EQ(death, "0 jaar na overlijden");
}

TEST_F(PrivacyfilterTest, TheProfileImageShowsOnlyWithMoreThanOneProfile) {
  // Each variable starts at the opposite of what is expected, so a callback that never ran would
  // fail the test.
  bool shownWithOne = true, flagWithOne = true, shownWithTwo = false, flagWithTwo = false;
  MakeProfiles({"Orvelin.ini"});
  Script().PushForm([&](TForm& form) {
    auto& d = static_cast<TDlgPrivacyfilter&>(form);
    shownWithOne = d.imgIniFiles->Visible();
    flagWithOne = d.IniFilesShown;
    d.SetModalResult(mrNo);
  });
  dialog->Execute(kPrivacyReportQuestion);
  MakeProfiles({"Werk.ini"});
  Script().PushForm([&](TForm& form) {
    auto& d = static_cast<TDlgPrivacyfilter&>(form);
    shownWithTwo = d.imgIniFiles->Visible();
    flagWithTwo = d.IniFilesShown;
    d.SetModalResult(mrNo);
  });
  dialog->Execute(kPrivacyReportQuestion);
  EXPECT_FALSE(shownWithOne);
  EXPECT_FALSE(flagWithOne);
  EXPECT_TRUE(shownWithTwo);
  EXPECT_TRUE(flagWithTwo);
  // Closed again, the image hides and the flag clears.
  EXPECT_FALSE(dialog->imgIniFiles->Visible());
  EXPECT_FALSE(dialog->IniFilesShown);
}

TEST_F(PrivacyfilterTest, ARememberedPositionOffTheScreenIsPulledBackAndTheNewOneKept) {
  // Both coordinates lie before the screen's origin and must come up as 0. The position the user
  // leaves, 60 and 80, replaces them in the settings on closing.
  nsProgrammaSettings::PrivacyFilterDialog.ScreenTop = -40;
  nsProgrammaSettings::PrivacyFilterDialog.ScreenLeft = -300;
  int top = -1, left = -1;
  Script().PushForm([&](TForm& form) {
    top = form.Top();
    left = form.Left();
    form.SetTop(60);
    form.SetLeft(80);
    form.SetModalResult(mrNo);
  });
  dialog->Execute(kPrivacyReportQuestion);
  EXPECT_EQ(top, 0);
  EXPECT_EQ(left, 0);
  EXPECT_EQ(nsProgrammaSettings::PrivacyFilterDialog.ScreenTop, 60);
  EXPECT_EQ(nsProgrammaSettings::PrivacyFilterDialog.ScreenLeft, 80);
}

// "Instellingen" opens the preferences on the privacy page: changing only the years keeps the
// question open with the new numbers; switching the filter off ends it as Nee.
TEST_F(PrivacyfilterTest, SettingsButtonFollowsThePreferences) {
  int pageShown = -1;
  UnicodeString birth;
  bool stayed = false;
  // Three forms take their callbacks in the order queued: the question, then the preferences
  // twice. Each click on ButInstellingen returns only when the preferences have closed, so the
  // caption read after the first click already shows 90 instead of 100.
  Script().PushForm([&](TForm& form) {
    auto& d = static_cast<TDlgPrivacyfilter&>(form);
    Simulate::Click(d.ButInstellingen);
    stayed = d.ModalResult() == mrNone;
    birth = d.LblGeboorte->Caption();
    // The second visit switches the filter off, which closes the question itself; this callback
    // sets no result.
    Simulate::Click(d.ButInstellingen);
  });
  Script().PushForm([&](TForm& form) {
    auto& prefs = static_cast<TVoorkeuren&>(form);
    pageShown = prefs.PageMain->ActivePageIndex();
    prefs.edtPrivacyGeboorte->SetText(u"90");
    Simulate::Click(prefs.ButOK);
  });
  Script().PushForm([](TForm& form) {
    auto& prefs = static_cast<TVoorkeuren&>(form);
    prefs.chkPrivacy->SetChecked(false);
    Simulate::Click(prefs.ButOK);
  });
  {
    const PrivacyDecision decision = dialog->Execute(kPrivacyReportQuestion);
    EXPECT_FALSE(decision.Stop());
    EXPECT_FALSE(nsOrvelin::ThreadPrivacy.Get());
  }
  EXPECT_EQ(pageShown, TVoorkeuren::kPagePrivacy);
  EXPECT_TRUE(stayed);
  EXPECT_EQ(birth, "90 jaar na geboorte of");
  EXPECT_FALSE(nsOrvelinSettings::PreferencesPrivacy.Active);
}

// Without the program's instance a dialog is made for the one question.
TEST_F(PrivacyfilterTest, AskingWithoutTheInstanceMakesADialogForTheQuestion) {
  dialog.reset();
  Script().PushResult(mrYes);
  // The decision outlives the dialog made for it: the flag is still on below, while the global
  // instance is null.
  const PrivacyDecision decision = AskPrivacyFilter(kPrivacySplitQuestion);
  EXPECT_FALSE(decision.Stop());
  EXPECT_TRUE(nsOrvelin::ThreadPrivacy.Get());
  EXPECT_EQ(DlgPrivacyfilter, nullptr);
}

}  // namespace
