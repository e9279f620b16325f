/*
 * Puts questions and an error box through the installed dialog service and checks captions,
 * visible buttons, the result and the remembered tick. The user's part is a function that Ask
 * queues in the script; it receives the box while Show is still waiting, so clicks and keys land
 * in an open dialog. What the tests want to know about the box is copied into locals inside that
 * function and compared after Show has returned. One test instead calls the service from a second
 * thread and pumps the events itself.
 */
#include <gtest/gtest.h>

#include <functional>
#include <thread>
#include <vector>

#include "platform/widgets/ExtCtrls.h"
#include "platform/widgets/MessageBoxes.h"
#include "platform/widgets/Simulate.h"
#include "platform/widgets/StdCtrls.h"
#include "tests/platform/widgets/WidgetFixture.h"

namespace {

using MessageBoxesTest = WidgetTest;

// With rememberMode -1, withCancel adds a third button; with rememberMode 0 it does not, which the
// first test pins down.
DialogRequest Question(int rememberMode = -1, bool withCancel = false, bool defaultNo = false) {
  DialogRequest request;
  request.Caption = "Vraag";
  request.Text = "Orvelin afsluiten?";
  request.BoxKind = DialogRequest::Question;
  request.RememberMode = rememberMode;
  request.WithCancel = withCancel;
  request.DefaultNo = defaultNo;
  return request;
}

// Shows `request` through the installed service while `user` acts in the box.
DialogAnswer Ask(const DialogRequest& request, std::function<void(TMessageBox&)> user) {
  // Queued before Show, because Show does not return until the box is closed. The cast is
  // unchecked, so Ask may only be used for requests that the service shows as a TMessageBox.
  Script().PushForm([user](TForm& form) { user(static_cast<TMessageBox&>(form)); });
  return TheDialogService().Show(request);
}

// The order is fixed as yes, no, cancel, OK, so expected lists must be written in that order.
// Hidden buttons are left out. Call it while the box is open.
std::vector<UnicodeString> ShownButtons(const TMessageBox& box) {
  std::vector<UnicodeString> captions;
  for (TButton* b : {box.YesButton, box.NoButton, box.CancelButton, box.OkButton}) {
    if (b->Visible()) captions.push_back(b->Caption());
  }
  return captions;
}

TEST_F(MessageBoxesTest, ButtonsAndAnswersOfEachKind) {
  struct Case {
    const char* name;
    DialogRequest request;
    std::function<void(TMessageBox&)> user;
    std::vector<UnicodeString> buttons;
    int result;
  };
  DialogRequest error;
  error.Caption = "Fout";
  error.Text = "Het bestand is niet gevonden";
  error.BoxKind = DialogRequest::Error;
  // Without "Annuleer", Esc and the close box both answer mrNo; with it they answer mrCancel. The
  // error box has one button and gives mrOk even on Esc. Esc is sent to the Yes or OK button, so
  // these rows also show that the key does not press the button it arrives at.
  const std::vector<Case> cases{
      {"Ja", Question(), [](TMessageBox& b) { Simulate::Click(b.YesButton); }, {"Ja", "Nee"}, mrYes},
      {"Esc is Nee", Question(), [](TMessageBox& b) { Simulate::Key(b.YesButton, VK_ESCAPE); }, {"Ja", "Nee"}, mrNo},
      {"close box is Nee", Question(), [](TMessageBox& b) { Simulate::CloseBox(&b); }, {"Ja", "Nee"}, mrNo},
      {"Enter on the default No",
       Question(-1, false, true),
       [](TMessageBox& b) { Simulate::Key(b.NoButton, VK_RETURN); },
       {"Ja", "Nee"},
       mrNo},
      {"Esc with Annuleer",
       Question(-1, true),
       [](TMessageBox& b) { Simulate::Key(b.YesButton, VK_ESCAPE); },
       {"Ja", "Nee", "Annuleer"},
       mrCancel},
      {"close box with Annuleer",
       Question(-1, true),
       [](TMessageBox& b) { Simulate::CloseBox(&b); },
       {"Ja", "Nee", "Annuleer"},
       mrCancel},
      {"no Annuleer beside the check box",
       Question(0, true),
       [](TMessageBox& b) { Simulate::Click(b.NoButton); },
       {"Ja", "Nee"},
       mrNo},
      {"error box", error, [](TMessageBox& b) { Simulate::Key(b.OkButton, VK_RETURN); }, {"OK"}, mrOk},
      {"error box closed", error, [](TMessageBox& b) { Simulate::Key(b.OkButton, VK_ESCAPE); }, {"OK"}, mrOk},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<UnicodeString> buttons;
    UnicodeString caption;
    UnicodeString text;
    // Capturing by reference works because the function runs inside Ask, while the locals above
    // are alive.
    const DialogAnswer answer = Ask(c.request, [&](TMessageBox& box) {
      buttons = ShownButtons(box);
      caption = box.Caption();
      text = box.Message->Text();
      // Comes last: it ends the dialog, and the buttons and texts have to be read before that.
      c.user(box);
    });
    EXPECT_EQ(answer.Result, c.result);
    // No row ticks the check box, so this holds for the row with rememberMode 0 too.
    EXPECT_FALSE(answer.RememberChecked);
    EXPECT_EQ(buttons, c.buttons);
    EXPECT_EQ(caption, c.request.Caption);
    EXPECT_EQ(text, c.request.Text);
  }
}

TEST_F(MessageBoxesTest, RememberBoxCountsOnlyForAPressedButton) {
  struct Case {
    int mode;
    const char* caption;
    bool yesEnabled;
    bool noEnabled;
  };
  // Once ticked, a mode leaves enabled just the button whose answer it can store: 1 and 6 leave
  // Yes, 2 and 7 leave No. Mode 0 stores either answer and locks nothing.
  const Case cases[] = {
      {0, "Onthoud het antwoord", true, true},
      {1, "Deze vraag altijd met 'Ja' beantwoorden", true, false},
      {2, "Deze vraag altijd met 'Nee' beantwoorden", false, true},
      {6, "Deze vraag niet weer tonen", true, false},  // it stores a Yes: "Nee" cannot be remembered
      {7, "Deze vraag niet weer tonen", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    bool yesEnabled = false;
    bool noEnabled = false;
    UnicodeString caption;
    const DialogAnswer answer = Ask(Question(c.mode), [&](TMessageBox& box) {
      caption = box.Remember->Caption();
      Simulate::ClickAt(box.Remember, {6, box.Remember->Height() / 2});  // on the box itself
      // Read after the click, since it is the tick that locks a button.
      yesEnabled = box.YesButton->Enabled();
      noEnabled = box.NoButton->Enabled();
      // Presses a button that is still enabled. Mode 2 has yesEnabled false, so "Nee" is clicked
      // and mrNo expected; mode 0 has both and takes "Ja".
      Simulate::Click(c.yesEnabled ? box.YesButton : box.NoButton);
    });
    EXPECT_EQ(caption, c.caption);
    EXPECT_EQ(yesEnabled, c.yesEnabled);
    EXPECT_EQ(noEnabled, c.noEnabled);
    EXPECT_EQ(answer.Result, c.yesEnabled ? mrYes : mrNo);
    EXPECT_TRUE(answer.RememberChecked);
  }
  // Esc and the close box give the cancel answer and never remember it, also while the tick
  // has locked the button that Esc stands for.
  const std::vector<std::pair<int, std::function<void(TMessageBox&)>>> closings = {
      {0, [](TMessageBox& box) { Simulate::CloseBox(&box); }},
      {0, [](TMessageBox& box) { Simulate::Key(box.YesButton, VK_ESCAPE); }},
      {6, [](TMessageBox& box) { Simulate::Key(box.YesButton, VK_ESCAPE); }},
  };
  for (const auto& [mode, close] : closings) {
    SCOPED_TRACE(mode);
    // The init capture copies the function, as C++17 does not let a lambda capture a structured
    // binding by name.
    const DialogAnswer closed = Ask(Question(mode), [close = close](TMessageBox& box) {
      // The tick is set before closing, so a false RememberChecked below comes from the way of
      // closing and not from an empty check box.
      box.Remember->SetChecked(true);
      close(box);
    });
    EXPECT_EQ(closed.Result, mrNo);
    EXPECT_FALSE(closed.RememberChecked);
  }
}

TEST_F(MessageBoxesTest, AskedFromAWorkerThreadRunsOnTheWindowThread) {
  DialogAnswer answer;
  std::thread worker([&] { answer = TheDialogService().Show(Question()); });
  // Pushing after the worker has started is in time: the box is run from ProcessEvents below, on
  // this same thread.
  Script().PushResult(mrYes);
  // The worker waits in its synchronous call until the window thread runs it.
  while (Script().Pending() > 0) Simulate::ProcessEvents();
  // The script can be empty before Show has returned in the worker. Joining waits for the write to
  // `answer` and makes it visible to this thread.
  worker.join();
  EXPECT_EQ(answer.Result, mrYes);
}

TEST_F(MessageBoxesTest, OwnTextsGoThroughTheTranslator) {
  // The translator is shared by all boxes. This one changes a single word, so "Ja" must come
  // through as it was.
  MessageBoxes::SetTextTranslator(
      [](const UnicodeString& dutch) { return dutch == "Nee" ? UnicodeString("No") : dutch; });
  std::vector<UnicodeString> buttons;
  Ask(Question(), [&](TMessageBox& box) {
    buttons = ShownButtons(box);
    box.SetModalResult(mrNo);
  });
  // Taken away before the check, so that later tests do not get this translator.
  MessageBoxes::SetTextTranslator(nullptr);
  EXPECT_EQ(buttons, (std::vector<UnicodeString>{"Ja", "No"}));
}

}  // namespace
