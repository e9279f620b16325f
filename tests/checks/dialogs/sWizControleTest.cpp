// The check wizard: which choices make a run possible, the options it shows and stores, the steps
// through its pages, the marking question, and the end of a run.
#include "checks/dialogs/sWizControle.h"

#include <gtest/gtest.h>

#include "platform/widgets/AdvStringGrid.h"
#include "platform/widgets/ComCtrls.h"
#include "platform/widgets/MessageBoxes.h"
#include "platform/widgets/Simulate.h"
#include "platform/widgets/StdCtrls.h"
#include "tests/core/LogCapture.h"
#include "tests/lists/ListsFixture.h"
#include "tree/StamboomPersonen.h"

namespace {

using persontest::Date;

// Gives each test a wizard on a small tree, with the options at their defaults. Storing options
// writes to the global settings, so without the reset one test would pass its choices on to the
// next.
class WizardTest : public liststest::ListsTest {
 protected:
  void SetUp() override {
    ListsTest::SetUp();
    nsProgrammaSettings::Check = nsProgrammaSettings::CheckSettings{};
    nsProgrammaSettings::Check.AgeLimit = 100;
    wizard = CreateForm<TdlgWizControle>(nullptr);
    wizard->Tree = tree.get();
    // Copies the settings into the boxes. A test that changes the settings afterwards has to call
    // it again before the wizard shows them.
    wizard->ToonOpties();
  }
  void TearDown() override {
    // The result list outlives the wizard's run and is not freed with it, so it is deleted here,
    // while the wizard can still tell where it is. Deleting null is harmless when a run found
    // nothing.
    if (wizard) delete wizard->Resultaat;
    delete wizard;
    ListsTest::TearDown();
  }
  // The boxes of the first page, which a Shift click sets together. ChkActieOverleden is on
  // another page and therefore not among them.
  std::vector<TCheckBox*> PageBoxes() const {
    TdlgWizControle& w = *wizard;
    return {w.ChkGR,       w.ChkDubbel,  w.ChkInconsistentie, w.ChkLeeftijd, w.ChkGeslacht,
            w.ChkLevenloos, w.ChkData,   w.ChkPersoon,        w.ChkPartner,  w.ChkKinderen,
            w.ChkOuders,   w.ChkFeit,    w.ChkUitgesloten};
  }
  // A living person born in `year`, with no sex recorded when `unknownSex`.
  uint32_t Living(int year, bool unknownSex = false) {
    // Without a sex the person gives one finding as soon as the sex rule is on.
    return Person(u"Jan", u"Oud", unknownSex ? Geslacht::Onbekend : Geslacht::Man, Date(1, 1, year));
  }

  // The next message box is answered with `result`; its text is kept.
  void Answer(int result) {
    // Has to be called before the click that opens the box, since the box is modal. The result is
    // captured by value because the lambda runs after this method has returned. A form that is not
    // a message box makes the cast throw.
    Script().PushForm([this, result](TForm& form) {
      auto& box = dynamic_cast<TMessageBox&>(form);
      shown.push_back(box.Message->Text().ToUtf8());
      box.SetModalResult(result);
    });
  }

  TdlgWizControle* wizard = nullptr;
  std::vector<std::string> shown;
};

// A click on the box where a person clicks it: its square (a wide box takes no click beyond its text).
void Tick(TCheckBox* box) { Simulate::ClickAt(box, {8, box->Height() / 2}); }

TEST_F(WizardTest, ARunIsPossibleWithOneCheckOrADateGroup) {
  TdlgWizControle& w = *wizard;
  for (TCheckBox* box : PageBoxes()) EXPECT_FALSE(box->Checked()) << box->Name().ToUtf8();
  // With no box ticked there is nothing to run, so the wizard can't go on, and the box for
  // excluded persons has no use yet.
  EXPECT_FALSE(w.ButVolgende->Enabled());
  EXPECT_FALSE(w.ChkUitgesloten->Enabled());
  EXPECT_FALSE(w.ChkPersoon->Enabled());
  // The date group ticks its rules, and unticking it clears them.
  w.Show();
  Tick(w.ChkData);
  for (TCheckBox* box : {w.ChkPersoon, w.ChkPartner, w.ChkKinderen, w.ChkOuders, w.ChkFeit}) {
    EXPECT_TRUE(box->Enabled()) << box->Name().ToUtf8();
    EXPECT_TRUE(box->Checked()) << box->Name().ToUtf8();
  }
  EXPECT_TRUE(w.ButVolgende->Enabled());
  EXPECT_TRUE(w.ChkUitgesloten->Enabled());
  // Four of the five rules go off and ChkFeit stays, which keeps the run possible until it is
  // unticked as well.
  for (TCheckBox* box : {w.ChkPersoon, w.ChkPartner, w.ChkKinderen, w.ChkOuders}) Tick(box);
  EXPECT_TRUE(w.ButVolgende->Enabled());  // one rule of the group is enough
  Tick(w.ChkFeit);
  EXPECT_FALSE(w.ButVolgende->Enabled());  // the group alone runs nothing
  // The group box is still ticked although its rules are off. Two rules go back on so that
  // unticking the group has something to clear.
  for (TCheckBox* box : {w.ChkPersoon, w.ChkPartner}) Tick(box);
  Tick(w.ChkData);  // unticking the group clears its rules
  EXPECT_FALSE(w.ButVolgende->Enabled());
  for (TCheckBox* box : {w.ChkPersoon, w.ChkPartner, w.ChkKinderen, w.ChkOuders, w.ChkFeit}) {
    EXPECT_FALSE(box->Enabled()) << box->Name().ToUtf8();
    EXPECT_FALSE(box->Checked()) << box->Name().ToUtf8();
  }
  // Each of the checks outside the date group is enough by itself; every box is cleared again so
  // that the next one is tested alone.
  for (TCheckBox* box : {w.ChkGR, w.ChkDubbel, w.ChkInconsistentie, w.ChkLeeftijd, w.ChkGeslacht, w.ChkLevenloos}) {
    box->SetChecked(true);
    EXPECT_TRUE(w.ButVolgende->Enabled()) << box->Name().ToUtf8();
    box->SetChecked(false);
  }
}

TEST_F(WizardTest, ShiftClickSetsEveryBoxOfThePage) {
  TdlgWizControle& w = *wizard;
  w.Show();
  w.ChkGR->SetChecked(true);
  // Without Shift the click changes no other box. With Shift the state of the clicked box is
  // copied to the whole page, so a ticked box sets all and an unticked one clears all, as ChkFeit
  // shows below.
  w.ChkGRMouseUp(w.ChkGR, mbLeft, TShiftState(), 1, 1);
  EXPECT_FALSE(w.ChkFeit->Checked());
  w.ChkGRMouseUp(w.ChkGR, mbLeft, ssShift, 1, 1);
  for (TCheckBox* box : PageBoxes()) EXPECT_TRUE(box->Checked()) << box->Name().ToUtf8();
  EXPECT_TRUE(w.ButVolgende->Enabled());
  EXPECT_FALSE(w.ChkActieOverleden->Checked());  // another page
  w.ChkFeit->SetChecked(false);
  w.ChkGRMouseUp(w.ChkFeit, mbLeft, ssShift, 1, 1);
  for (TCheckBox* box : PageBoxes()) EXPECT_FALSE(box->Checked()) << box->Name().ToUtf8();
  EXPECT_FALSE(w.ButVolgende->Enabled());
}

TEST_F(WizardTest, OptionsGoBothWaysAndTheDateGroupsNeedTheirSwitch) {
  nsProgrammaSettings::CheckSettings& c = nsProgrammaSettings::Check;
  // DateOrder stays off here. Person is then shown as ticked but can't be changed, and storing
  // turns it off.
  c.Double = c.Age = c.Person = c.Mark = true;
  c.AgeLimit = 90;
  wizard->ToonOpties();
  EXPECT_TRUE(wizard->ChkDubbel->Checked());
  EXPECT_TRUE(wizard->ChkPersoon->Checked());
  EXPECT_FALSE(wizard->ChkPersoon->Enabled());
  EXPECT_TRUE(wizard->ChkActieOverleden->Checked());
  EXPECT_EQ(wizard->EdtLeeftijd->Text().ToUtf8(), "90");
  EXPECT_EQ(wizard->VolgendeStap, 1);  // the age rule shows the page "Actie"
  wizard->ChkGeslacht->SetChecked(true);
  wizard->BewaarOpties();
  EXPECT_FALSE(c.Person);  // stored off while the master switch is off
  EXPECT_TRUE(c.Gender);
  EXPECT_TRUE(c.Double);
  EXPECT_EQ(c.AgeLimit, 90);
  wizard->EdtLeeftijd->SetText(u"tachtig");
  wizard->ChkLevenloos->SetChecked(true);
  // A failed conversion leaves the settings half stored: the boxes are new, the limit is still 90.
  // A caller that catches the error can't assume that nothing was changed.
  EXPECT_ANY_THROW(wizard->BewaarOpties());
  EXPECT_TRUE(c.Stillborn);  // the boxes were taken before the conversion
  EXPECT_EQ(c.AgeLimit, 90);
}

TEST_F(WizardTest, ThePagesStepWithTheAgeRule) {
  TdlgWizControle& w = *wizard;
  // Born in 1950, this person is below the limit of 100, so the run at the end finds nothing.
  Living(1950);
  // The age rule adds the page "Actie" between the choices and the run. It therefore takes two
  // clicks to start, and the first one only goes to page 1.
  w.ChkLeeftijd->SetChecked(true);
  w.ButVolgendeClick(w.ButVolgende);
  EXPECT_EQ(w.PageControl1->ActivePageIndex(), 1);
  EXPECT_EQ(w.HelpContext, 11513100);
  EXPECT_TRUE(w.ButVorige->Enabled());
  w.ButVorigeClick(w.ButVorige);
  EXPECT_EQ(w.PageControl1->ActivePageIndex(), 0);
  EXPECT_FALSE(w.ButVorige->Enabled());
  EXPECT_EQ(w.ButOK->Caption().ToUtf8(), "Annuleer");
  w.ButVolgendeClick(w.ButVolgende);
  // A run without findings reports that in a message box, so the answer must be ready before this
  // click.
  Answer(mrOk);
  w.ButVolgendeClick(w.ButVolgende);  // page "Controle": the run
  EXPECT_EQ(w.PageControl1->ActivePageIndex(), 2);
  EXPECT_EQ(shown, std::vector<std::string>{"Er is geen resultaat gevonden."});
  // No list is made when there is nothing to show, so code that uses Resultaat has to expect null.
  // The cancel button turns into OK, as there is nothing left to cancel.
  EXPECT_EQ(w.Resultaat, nullptr);
  EXPECT_FALSE(w.ButVolgende->Enabled());
  EXPECT_EQ(w.ButOK->Caption().ToUtf8(), "OK");
}

TEST_F(WizardTest, TickingTheDateGroupFindsAMarriageBeforeTheBirth) {
  TdlgWizControle& w = *wizard;
  const uint32_t husband = Living(1450);
  const uint32_t wife = Person(u"Anna", u"Jong", Geslacht::Vrouw, Date(1, 1, 1512));
  // The marriage of 1480 is 32 years before the wife's birth in 1512, and both dates are far in
  // the past.
  Couple(husband, wife, HuwelijkType::Huwelijk, Date(1, 5, 1480));
  w.Show();
  // Ticking the group is the only choice made here; it has to switch on the partner rule by
  // itself, as the stored option at the end confirms.
  Tick(w.ChkData);
  LogCapture log;
  Simulate::Click(w.ButVolgende);
  ASSERT_NE(w.Resultaat, nullptr);
  bool found = false;
  // The finding may stand under either partner, so both are accepted.
  for (const auto& line : w.Resultaat->Regels) found = found || line.Persoon1 == wife || line.Persoon1 == husband;
  EXPECT_TRUE(found) << w.Resultaat->Regels.size();
  EXPECT_TRUE(nsProgrammaSettings::Check.Partner);
}

TEST_F(WizardTest, WithoutTheAgeRuleVolgendeRunsAndTheFindingsStayInTheirList) {
  TdlgWizControle& w = *wizard;
  const uint32_t unknown = Living(1950, true);
  // The second person has a known sex and must not get a row, which makes the expected count of
  // one meaningful.
  Living(1950);
  w.ChkGeslacht->SetChecked(true);
  w.Show();
  LogCapture log;
  // Without the age rule the page "Actie" is skipped and one click starts the run.
  w.ButVolgendeClick(w.ButVolgende);
  ASSERT_NE(w.Resultaat, nullptr);
  EXPECT_TRUE(w.Resultaat->Visible());
  EXPECT_FALSE(w.Visible());  // the wizard closed itself
  ASSERT_EQ(w.Resultaat->Regels.size(), 1u);
  EXPECT_EQ(w.Resultaat->Regels[0].Persoon1, unknown);
  EXPECT_EQ(w.Resultaat->List->RowCount(), 1);
  EXPECT_TRUE(nsProgrammaSettings::Check.Gender);
  const std::vector<UnicodeString> lines = log.Lines();
  // There must be a start line, at least one person and an end line before lines[1] may be read.
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines.front().ToUtf8(), "CONTROLEER ALLE PERSONEN: START");
  EXPECT_EQ(lines.back().ToUtf8(), "CONTROLEER ALLE PERSONEN: EINDE");
  // Pos counts from 1, so 1 means that the line begins with this text; 0 would mean it is not
  // there.
  EXPECT_EQ(lines[1].Pos(u"Controle persoon [" + IntToStr(unknown) + u"]: "), 1);
}

TEST_F(WizardTest, MarkingBelowAHundredYearsIsAskedFirst) {
  nsProgrammaSettings::CheckSettings& c = nsProgrammaSettings::Check;
  c.Age = c.Mark = true;
  // One below a hundred is the highest limit at which the question is asked; the second half
  // repeats the run with 100.
  c.AgeLimit = 99;
  wizard->ToonOpties();
  const uint32_t old = Living(1900);
  Answer(mrNo);
  // The first click goes to the page "Actie", the second asks the question and then runs.
  // Answering no does not stop the run: it turns Mark off, so the person is reported but left
  // unmarked.
  wizard->ButVolgendeClick(wizard->ButVolgende);
  wizard->ButVolgendeClick(wizard->ButVolgende);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0],
            "Hierdoor worden alle personen van 99 jaar en ouder automatisch gemarkeerd als overleden. Wilt u dit?");
  EXPECT_FALSE(c.Mark);
  EXPECT_FALSE(tree->Personen().FindPersoonInLijst(old)->GetFlag(PersoonFlag::Deceased));
  ASSERT_NE(wizard->Resultaat, nullptr);
  EXPECT_NE(wizard->Resultaat->Regels[0].Tekst.Pos(u"(niet gemarkeerd als overleden)"), 0);

  // A hundred or more: marked without a question.
  delete wizard->Resultaat;
  delete wizard;
  // The answer no has cleared this option, so it is set again for the second run.
  c.Mark = true;
  c.AgeLimit = 100;
  // The new wizard goes into the same member, so TearDown frees it together with its list.
  wizard = CreateForm<TdlgWizControle>(nullptr);
  wizard->Tree = tree.get();
  wizard->ToonOpties();
  wizard->ButVolgendeClick(wizard->ButVolgende);
  wizard->ButVolgendeClick(wizard->ButVolgende);
  // Still one message from the first run, so no question was asked this time.
  EXPECT_EQ(shown.size(), 1u);
  EXPECT_TRUE(tree->Personen().FindPersoonInLijst(old)->GetFlag(PersoonFlag::Deceased));
}

TEST_F(WizardTest, AnAgeLimitThatIsNoNumberKeepsTheDialogOpen) {
  TdlgWizControle& w = *wizard;
  w.ChkLeeftijd->SetChecked(true);
  w.Show();
  w.ButVolgendeClick(w.ButVolgende);
  // The text is changed on the page "Actie", after the first click. The next click tries to store
  // it, reports the failure in a box and does not start the run, so the user can correct the
  // number.
  w.EdtLeeftijd->SetText(u"honderd");
  Answer(mrOk);
  w.ButVolgendeClick(w.ButVolgende);
  EXPECT_EQ(shown.size(), 1u);
  EXPECT_EQ(w.Resultaat, nullptr);
  EXPECT_TRUE(w.Visible());
}

}  // namespace
