/*
 * Checks the program's question dialog through the functions the program calls: AskQuestion and
 * its kin go to the installed dialog service, which shows the box and brings back the answer.
 * While a TdlgQuestion exists it is that service, and on its end the earlier one returns. One
 * dialog serves repeated showings and goes back to its designed state in between, so a test queues
 * steps with Expect, asks, and then looks at dialog_. Remembered answers lie in the settings file
 * and the last position in nsProgrammaSettings::QuestionDialog, and both carry over from one
 * question to the next.
 */
#include "ui/sDlgQuestion.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include <QPlainTextEdit>
#include <QScrollBar>
#include <functional>
#include <vector>

#include "core/MessageBoxes.h"
#include "core/nsOrvelinFolder.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/IniFile.h"
#include "platform/widgets/ExtCtrls.h"
#include "platform/widgets/Simulate.h"
#include "platform/widgets/StdCtrls.h"
#include "settings/nsProgrammaSettings.h"
#include "tests/ui/FormTestFixture.h"
#include "tests/support/TranslationScope.h"

namespace {

using User = std::function<void(TdlgQuestion&)>;

TIniFile Settings() { return TIniFile(nsOrvelinFolder::GetProgramFolder() + SettingsFileName); }

// -1 means nothing is stored; the answers stored in these tests are 1, 2, 6 and 7.
int Stored(int id) { return Settings().ReadInteger(u"DefaultAnswer", IntToStr(id), -1); }

// What the user does in the dialog: ticks the check box on the box itself, presses a button, or
// leaves with Esc or the close box.
void Tick(TdlgQuestion& d) { Simulate::ClickAt(d.chkRememberAnswer, {6, d.chkRememberAnswer->Height() / 2}); }
void PressYes(TdlgQuestion& d) { Simulate::Click(d.butYes); }
void PressNo(TdlgQuestion& d) { Simulate::Click(d.butNo); }
// A ticked box can disable Ja, so the key goes to a button that is enabled.
void PressEsc(TdlgQuestion& d) { Simulate::Key(d.butYes->Enabled() ? d.butYes : d.butNo, VK_ESCAPE); }
void CloseBox(TdlgQuestion& d) { Simulate::CloseBox(&d); }

class DlgQuestionTest : public FormTest {
 protected:
  void SetUp() override {
    FormTest::SetUp();
    // A stored answer would let a question pass without a dialog and leave its step waiting.
    Settings().EraseSection(u"DefaultAnswer");
    // {30, 30} counts as the starting place, not as a place the person chose; IsStartPlace tells
    // the two apart.
    nsProgrammaSettings::QuestionDialog = {30, 30};
    // Taken before the dialog is made, because the dialog installs itself as the service and
    // TearDown checks that this one returns.
    boxes_ = &TheDialogService();
    dialog_ = CreateForm<TdlgQuestion>(nullptr);
  }
  void TearDown() override {
    if (dialog_) dialog_->Free();
    EXPECT_EQ(&TheDialogService(), boxes_) << "the boxes the dialog stood in for are back";
    EXPECT_EQ(dlgQuestion, nullptr);
    FormTest::TearDown();
  }
  // The next box the program shows meets `user`.
  static void Expect(User user) {
    // The function is copied into the step, which runs after Expect has returned. The assertion
    // leaves the step before a box of another class is cast.
    Script().PushForm([user](TForm& form) {
      ASSERT_EQ(form.ClassName(), "TdlgQuestion");
      user(static_cast<TdlgQuestion&>(form));
    });
  }
  static void Expect(std::vector<User> steps) {
    Expect([steps](TdlgQuestion& d) {
      for (const User& step : steps) step(d);
    });
  }

  TdlgQuestion* dialog_ = nullptr;
  DialogService* boxes_ = nullptr;
};

TEST_F(DlgQuestionTest, IsTheProgramsDialogWhileItExists) {
  EXPECT_EQ(dlgQuestion, dialog_);
  EXPECT_EQ(InstalledDialogService(), dialog_);
  EXPECT_EQ(dialog_->Caption(), "Dialog");
  EXPECT_EQ(dialog_->ClientWidth(), 313);
  EXPECT_EQ(dialog_->ClientHeight(), 253);
  EXPECT_EQ(dialog_->Position(), poMainFormCenter);
  Expect(PressYes);
  EXPECT_EQ(AskQuestion(u"Orvelin afsluiten?"), mrYes);
  EXPECT_EQ(Script().Shown(), (std::vector<UnicodeString>{"TdlgQuestion"}));
}

TEST_F(DlgQuestionTest, RemembersTheAnswerTheUserGave) {
  // Mode 0 stores the answer given, 6 for Ja and 7 for Nee; modes 1, 2 and 6 store their own
  // number. Leaving with Esc or the close box stores nothing, even when ticked.
  struct Case {
    const char* name;
    int mode;
    std::vector<User> user;
    bool answer;
    int stored;  // -1: nothing, and the next ask shows the dialog again
  };
  const std::vector<Case> cases = {
      {"mode 6 ticked and Ja", 6, {Tick, PressYes}, true, 6},
      {"mode 6 unticked and Nee", 6, {PressNo}, false, -1},
      {"mode 6 ticked and Esc", 6, {Tick, PressEsc}, false, -1},
      {"mode 0 ticked and Nee", 0, {Tick, PressNo}, false, 7},
      {"mode 0 ticked and Ja", 0, {Tick, PressYes}, true, 6},
      {"mode 0 ticked and closed", 0, {Tick, CloseBox}, false, -1},
      {"mode 1 ticked and Ja", 1, {Tick, PressYes}, true, 1},
      {"mode 2 ticked and Nee", 2, {Tick, PressNo}, false, 2},
  };
  // A new id for each row, as an answer stored in one row would otherwise answer the next.
  int id = 30;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Expect(c.user);
    EXPECT_EQ(AskQuestionRememberedMode(id, c.mode, u"Feit verwijderen?"), c.answer);
    EXPECT_EQ(Stored(id), c.stored);
    if (c.stored != -1) {
      // Asked again: answered from the settings without the dialog (the script has no step).
      EXPECT_EQ(AskQuestionRememberedMode(id, c.mode, u"Feit verwijderen?"), c.answer);
    }
    ++id;
  }
  // No step is left over, so every dialog that was expected did appear.
  EXPECT_EQ(Script().Pending(), 0);
}

TEST_F(DlgQuestionTest, TickedBoxLeavesOnlyTheRememberedAnswer) {
  // Ticking disables the button that contradicts the caption: with mode 2 just Nee stays enabled,
  // with modes 1 and 6 just Ja. Mode 0 keeps the answer open and both buttons with it.
  struct Case {
    int mode;
    const char* caption;
    bool yesEnabled;
    bool noEnabled;
  };
  const std::vector<Case> cases = {
      {0, "Onthoud het antwoord", true, true},
      {1, "Deze vraag altijd met 'Ja' beantwoorden", true, false},
      {2, "Deze vraag altijd met 'Nee' beantwoorden", false, true},
      {6, "Deze vraag niet weer tonen", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    Expect([&c](TdlgQuestion& d) {
      EXPECT_TRUE(d.chkRememberAnswer->Visible());
      EXPECT_TRUE(d.chkRememberAnswer->Enabled());
      EXPECT_FALSE(d.chkRememberAnswer->Checked()) << "every question starts unticked";
      EXPECT_EQ(d.chkRememberAnswer->Caption(), c.caption);
      Tick(d);
      EXPECT_EQ(d.butYes->Enabled(), c.yesEnabled);
      EXPECT_EQ(d.butNo->Enabled(), c.noEnabled);
      Tick(d);
      EXPECT_TRUE(d.butYes->Enabled());
      EXPECT_TRUE(d.butNo->Enabled());
      Tick(d);  // the next question starts unticked all the same
      PressEsc(d);
    });
    // The mode makes the id, 40 to 42 and 46, so no row meets another's stored answer.
    AskQuestionRememberedMode(40 + c.mode, c.mode, u"Bestand ontkoppelen?");
  }
}

TEST_F(DlgQuestionTest, EscAndTheCloseBoxGiveTheCancelAnswer) {
  // Without Annuleer, leaving gives 0, which AskQuestion gives for Nee as well; a caller that must
  // tell the two apart has to ask with Annuleer.
  struct Case {
    const char* name;
    bool withCancel;
    User user;
    int answer;
  };
  const std::vector<Case> cases = {
      {"Esc with Annuleer", true, PressEsc, mrCancel},
      {"close box with Annuleer", true, CloseBox, mrCancel},
      {"Esc without Annuleer", false, PressEsc, 0},
      {"close box without Annuleer", false, CloseBox, 0},
      {"Annuleer", true, [](TdlgQuestion& d) { Simulate::Click(d.butAnnuleer); }, mrCancel},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Expect(c.user);
    EXPECT_EQ(AskQuestion(u"Wijzigingen opslaan?", c.withCancel), c.answer);
  }
  Expect(PressEsc);
  EXPECT_FALSE(AskQuestionDefaultNo(u"Stamboom verwijderen?"));
}

// The buttons of each kind stand in a row at the bottom right of the box, and every hiding puts
// them back where they were designed.
TEST_F(DlgQuestionTest, ButtonsAndPicturesOfEachKind) {
  // What the dialog looks like while it shows. It is copied then, because closing puts the buttons
  // back.
  struct Shown {
    std::vector<UnicodeString> captions;
    bool inARowAtTheRight = false;
    UnicodeString caption;
    UnicodeString text;
    bool remember = false;
    TImage* image = nullptr;
    TWinControl* focused = nullptr;
  };
  const auto look = [](TdlgQuestion& d, Shown& shown) {
    // The buttons are visited from left to right, and each visible one must begin past the end of
    // the one before; -1 lets the first begin at 0.
    int right = -1;
    shown.inARowAtTheRight = true;
    for (TButton* b : {d.butYes, d.butNo, d.butAnnuleer}) {
      if (!b->Visible()) continue;
      shown.captions.push_back(b->Caption());
      shown.inARowAtTheRight = shown.inARowAtTheRight && b->Left() > right && b->Top() == d.butNo->Top();
      right = b->Left() + b->Width();
    }
    // The margins mirror those of the picture: with the picture 10 from the left and the top, the
    // last button must end 10 before the right edge and 10 above the bottom.
    shown.inARowAtTheRight = shown.inARowAtTheRight && right == d.ClientWidth() - d.imgQuestion->Left() &&
                             d.butNo->Top() + d.butNo->Height() + d.imgQuestion->Top() == d.ClientHeight();
    for (TImage* image : {d.imgQuestion, d.imgInfo, d.imgError}) {
      if (image->Visible()) shown.image = image;
    }
    shown.caption = d.Caption();
    shown.text = d.memContent->Text();
    shown.remember = d.chkRememberAnswer->Visible();
    shown.focused = d.ActiveControl();
  };
  struct Case {
    const char* name;
    std::function<int()> ask;
    int result;
    std::vector<UnicodeString> captions;
    bool remember;
    // Members rather than controls: the row names a member, and the loop below turns it into the
    // control of the dialog at hand.
    TImage* TdlgQuestion::*image;
    TButton* TdlgQuestion::*focused;
  };
  // The functions that answer true or false are cast to 1 or 0; a message has no answer, so its
  // row returns a 0 of its own.
  const std::vector<Case> cases = {
      {"question", [] { return AskQuestion(u"Doorgaan?"); }, mrYes, {"Ja", "Nee"}, false,
       &TdlgQuestion::imgQuestion, &TdlgQuestion::butYes},
      {"with Annuleer", [] { return AskQuestion(u"Doorgaan?", true); }, mrYes, {"Ja", "Nee", "Annuleer"}, false, &TdlgQuestion::imgQuestion, &TdlgQuestion::butYes},
      {"remembered", [] { return int(AskQuestionRemembered(8, u"Doorgaan?")); }, 1, {"Ja", "Nee"}, true,
       &TdlgQuestion::imgQuestion, &TdlgQuestion::butYes},
      {"default No", [] { return int(AskQuestionDefaultNo(u"Doorgaan?")); }, 0, {"Ja", "Nee"}, false,
       &TdlgQuestion::imgQuestion, &TdlgQuestion::butNo},
      {"information", [] { ShowInformation(u"Doorgaan?"); return 0; }, 0, {"OK"}, false,
       &TdlgQuestion::imgInfo, &TdlgQuestion::butNo},
      {"error", [] { ShowError(u"Doorgaan?"); return 0; }, 0, {"OK"}, false, &TdlgQuestion::imgError,
       &TdlgQuestion::butNo},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Shown shown;
    Expect([&](TdlgQuestion& d) {
      look(d, shown);
      // Enter answers with the focused button: Ja, or Nee (which is the OK of a message).
      Simulate::Key(d.ActiveControl(), VK_RETURN);
    });
    const int result = c.ask();
    EXPECT_EQ(shown.captions, c.captions);
    EXPECT_TRUE(shown.inARowAtTheRight);
    EXPECT_EQ(shown.text, "Doorgaan?");
    EXPECT_EQ(shown.remember, c.remember);
    EXPECT_EQ(shown.image, dialog_->*c.image);
    EXPECT_EQ(shown.focused, dialog_->*c.focused);
    EXPECT_EQ(result, c.result);
    // A message shows one of the three buttons, and the row shifts to the right edge, so
    // visibility and the places 61, 141 and 222 are checked after each kind.
    for (TButton* b : {dialog_->butYes, dialog_->butNo, dialog_->butAnnuleer}) EXPECT_TRUE(b->Visible());
    EXPECT_EQ(dialog_->butYes->Left(), 61);
    EXPECT_EQ(dialog_->butNo->Left(), 141);
    EXPECT_EQ(dialog_->butAnnuleer->Left(), 222);
  }
}

TEST_F(DlgQuestionTest, CheckBoxNeverComesWithAnnuleer) {
  DialogRequest request;
  request.Caption = "Vraag";
  request.Text = "Veiligheidskopie maken?";
  // Both are asked for; the check box wins and Annuleer stays hidden.
  request.RememberMode = 0;
  request.WithCancel = true;
  // Starts at true, so a step that never ran would fail the check.
  bool cancelShown = true;
  Expect([&](TdlgQuestion& d) {
    cancelShown = d.butAnnuleer->Visible();
    CloseBox(d);
  });
  const DialogAnswer answer = TheDialogService().Show(request);
  EXPECT_FALSE(cancelShown);
  EXPECT_EQ(answer.Result, mrNo) << "without Annuleer the close box is Nee";
}

TEST_F(DlgQuestionTest, ScaledBoxHoldsItsScaledButtons) {
  // The font size is read when a dialog is made, so the one from SetUp goes first and a new one is
  // made after the change.
  dialog_->Free();
  SetFontSize(12);
  dialog_ = CreateForm<TdlgQuestion>(nullptr);
  EXPECT_EQ(dialog_->ClientWidth(), 375);
  EXPECT_EQ(dialog_->ClientHeight(), 303);
  TBounds yes;
  TBounds no;
  int clientHeight = 0;
  Expect([&](TdlgQuestion& d) {
    yes = {d.butYes->Left(), d.butYes->Top(), d.butYes->Width(), d.butYes->Height()};
    no = {d.butNo->Left(), d.butNo->Top(), d.butNo->Width(), d.butNo->Height()};
    clientHeight = d.ClientHeight();
    PressNo(d);
  });
  EXPECT_EQ(AskQuestion(u"Doorgaan?"), 0);
  // 75 by 25 scaled by 1.2, rounded up, side by side and whole in the box.
  EXPECT_GE(yes.Width, 90);
  EXPECT_GE(yes.Height, 30);
  EXPECT_LT(yes.Left + yes.Width, no.Left);
  EXPECT_LT(no.Top + no.Height, clientHeight);
  // 61 times 1.2 is 73.2, rounded up to 74.
  EXPECT_EQ(dialog_->butYes->Left(), 74) << "the designed place, scaled, after the box";
}

// A long message is shown whole in a box wider than the design and no taller than it needs; one
// longer than the screen scrolls in a box that stays on the work area, its buttons whole.
TEST_F(DlgQuestionTest, TheBoxTakesTheSizeOfItsMessage) {
  const UnicodeString paragraph =
      u"Er is voldoende ruimte om de veiligheidskopie terug te zetten, maar er is onvoldoende ruimte om de "
      u"stamboom vanaf deze schijf te kunnen openen.\r\n";
  UnicodeString screenful;
  for (int i = 0; i < 80; ++i) screenful += paragraph;
  struct Seen {
    int scrollRange = 0;
    int memoBottom = 0;
    int checkTop = 0;
    int buttonsBottom = 0;
    int clientHeight = 0;
    int height = 0;
    int clientWidth = 0;
  };
  const auto look = [](TdlgQuestion& d, Seen& seen) {
    // The handle of the memo is a Qt text widget; a scroll bar maximum of 0 means the whole text
    // is in view.
    auto* edit = static_cast<QPlainTextEdit*>(d.memContent->Handle());
    seen = {edit->verticalScrollBar()->maximum(), d.memContent->Top() + d.memContent->Height(),
            d.chkRememberAnswer->Top(),           d.butNo->Top() + d.butNo->Height(),
            d.ClientHeight(),                      d.Height(),
            d.ClientWidth()};
    PressNo(d);
  };
  Seen three;
  Expect([&](TdlgQuestion& d) { look(d, three); });
  // Asked with the check box, so that its place between text and buttons can be checked too.
  AskQuestionRemembered(50, paragraph + paragraph + paragraph);
  EXPECT_EQ(three.scrollRange, 0) << "every line in view";
  EXPECT_GT(three.clientWidth, 313);
  EXPECT_LT(three.memoBottom, three.checkTop);
  EXPECT_LT(three.checkTop, three.buttonsBottom);
  EXPECT_LE(three.buttonsBottom, three.clientHeight);

  Seen many;
  Expect([&](TdlgQuestion& d) { look(d, many); });
  ShowError(screenful);
  EXPECT_GT(many.scrollRange, 0) << "the rest is scrolled to";
  EXPECT_LE(many.height, Screen->WorkArea().Height);
  EXPECT_LT(many.memoBottom, many.buttonsBottom);
  EXPECT_LE(many.buttonsBottom, many.clientHeight);
}

TEST_F(DlgQuestionTest, ShowsWhereItWasLastClosed) {
  nsProgrammaSettings::QuestionDialog = {120, 100};  // top, left
  TPoint shownAt;
  Expect([&](TdlgQuestion& d) {
    shownAt = {d.Left(), d.Top()};
    d.SetBounds(150, 160, d.Width(), d.Height());
    PressYes(d);
  });
  AskQuestion(u"Doorgaan?");
  // The stored position has the top first and a point has x first, so {120, 100} becomes {100,
  // 120}.
  EXPECT_EQ(shownAt, (TPoint{100, 120}));
  EXPECT_EQ(nsProgrammaSettings::QuestionDialog.ScreenLeft, 150);
  EXPECT_EQ(nsProgrammaSettings::QuestionDialog.ScreenTop, 160);

  // A position off every screen is brought back onto the work area.
  nsProgrammaSettings::QuestionDialog = {-500, 90000};
  Expect([&](TdlgQuestion& d) {
    shownAt = {d.Left(), d.Top()};
    PressYes(d);
  });
  AskQuestion(u"Doorgaan?");
  const TBounds area = Screen->WorkArea();
  // The position held top -500 and left 90000: the left goes back until the whole width fits, and
  // the top comes down to the edge of the area.
  EXPECT_GE(shownAt.x, area.Left);
  EXPECT_LE(shownAt.x + dialog_->Width(), area.Left + area.Width);
  EXPECT_EQ(shownAt.y, area.Top);
}

// The layout's starting place is no place of the person's: the box opens centred over the window
// it is asked from, each time over the window of that moment, until the person moves it.
TEST_F(DlgQuestionTest, OpensOverTheWindowItIsAskedFromUntilThePersonMovesIt) {
  const auto centreOf = [](const TForm& f) { return TPoint{f.Left() + f.Width() / 2, f.Top() + f.Height() / 2}; };
  // Two pixels of play, as halving an odd width or height drops a fraction.
  const auto near = [](TPoint a, TPoint b) { return std::abs(a.x - b.x) <= 2 && std::abs(a.y - b.y) <= 2; };
  TOwnedPtr<TForm> window(CreateForm<TForm>(nullptr));
  window->SetBounds(60, 50, 440, 340);
  window->Show();
  Simulate::ProcessEvents();
  TPoint centre;
  Expect([&](TdlgQuestion& d) {
    centre = centreOf(d);
    PressYes(d);
  });
  AskQuestion(u"Doorgaan?");
  EXPECT_TRUE(near(centre, centreOf(*window))) << centre.x << "," << centre.y;
  EXPECT_TRUE(nsProgrammaSettings::QuestionDialog.IsStartPlace()) << "where it opened is not remembered";

  // The window moves between the questions, so a place kept from the first showing would be found
  // out.
  window->SetBounds(300, 200, 480, 360);
  Simulate::ProcessEvents();
  Expect([&](TdlgQuestion& d) {
    centre = centreOf(d);
    d.SetBounds(d.Left() + 40, d.Top() + 25, d.Width(), d.Height());  // the person moves it
    PressNo(d);
  });
  AskQuestion(u"Doorgaan?");
  EXPECT_TRUE(near(centre, centreOf(*window))) << centre.x << "," << centre.y;
  EXPECT_FALSE(nsProgrammaSettings::QuestionDialog.IsStartPlace());
  const nsProgrammaSettings::DialogPosition moved = nsProgrammaSettings::QuestionDialog;
  TPoint shownAt;
  Expect([&](TdlgQuestion& d) {
    shownAt = {d.Left(), d.Top()};
    PressYes(d);
  });
  AskQuestion(u"Doorgaan?");
  EXPECT_EQ(shownAt, (TPoint{moved.ScreenLeft, moved.ScreenTop}));
}

TEST_F(DlgQuestionTest, TranslatedWhileShownAndDutchAgainAfterwards) {
  // The last pair is a trap: a text translated twice would come out as Weiter? instead of
  // Continue?
  const testsupport::TranslationScope table({{u"Ja", u"Yes"},
                                             {u"Nee", u"No"},
                                             {u"Onthoud het antwoord", u"Remember the answer"},
                                             {u"Vraag", u"Question"},
                                             {u"Doorgaan?", u"Continue?"},
                                             {u"Continue?", u"Weiter?"}});
  std::vector<UnicodeString> captions;
  Expect([&](TdlgQuestion& d) {
    captions = {d.Caption(),          d.butYes->Caption(), d.butNo->Caption(), d.chkRememberAnswer->Caption(),
                d.memContent->Text()};
    PressYes(d);
  });
  AskQuestionRemembered(2, u"Doorgaan?");
  // The message is translated once, by the box functions.
  EXPECT_EQ(captions,
            (std::vector<UnicodeString>{"Question", "Yes", "No", "Remember the answer", "Continue?"}));
  // The Dutch text is the key of the table, so captions left in English would not be found at the
  // next showing.
  EXPECT_EQ(dialog_->butYes->Caption(), "Ja");
  EXPECT_EQ(dialog_->chkRememberAnswer->Caption(), "Onthoud het antwoord");
}

TEST_F(DlgQuestionTest, ClickOnTheMessageMovesTheFocusToAButton) {
  TWinControl* afterQuestion = nullptr;
  TWinControl* afterMessage = nullptr;
  Expect([&](TdlgQuestion& d) {
    // A question starts on Ja, so the focus is first moved to Nee; otherwise the click would seem
    // to work without doing anything.
    d.FocusControl(d.butNo);
    Simulate::Click(d.memContent);
    afterQuestion = d.ActiveControl();
    PressNo(d);
  });
  AskQuestion(u"Doorgaan?");
  Expect([&](TdlgQuestion& d) {
    Simulate::Click(d.memContent);
    afterMessage = d.ActiveControl();
    PressNo(d);
  });
  // A message has butYes hidden, so the focus falls to butNo, its OK.
  ShowInformation(u"Klaar");
  EXPECT_EQ(afterQuestion, dialog_->butYes);
  EXPECT_EQ(afterMessage, dialog_->butNo);
}

// A box asked while the dialog shows (here from inside a question) gets a box of its own.
TEST_F(DlgQuestionTest, BoxAskedWhileItShowsGetsABoxOfItsOwn) {
  Expect([](TdlgQuestion& d) {
    // Queued for the inner box, which ShowError opens and closes before the outer question is
    // answered. The dialog is still in its own modal loop, so the box comes from elsewhere, as a
    // TMessageBox.
    Script().PushForm([](TForm& box) { box.SetModalResult(mrOk); });
    ShowError(u"Bestand kan niet geopend worden");
    PressYes(d);
  });
  EXPECT_EQ(AskQuestion(u"Doorgaan?"), mrYes);
  EXPECT_EQ(Script().Shown(), (std::vector<UnicodeString>{"TdlgQuestion", "TMessageBox"}));
}

}  // namespace
