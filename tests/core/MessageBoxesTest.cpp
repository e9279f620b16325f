/*
 * Checks the message and question boxes without a screen. A test scripts the answers in
 * HeadlessDialogs, calls a box function, and then looks at the returned answer, the recorded
 * request and what the settings file remembers. The fixture clears the shared state around each
 * test: scripted answers, stored answers, the quiet mode and the translation table. The last test
 * installs a dialog service of its own to see on which thread a worker's error box appears.
 */
#include "core/MessageBoxes.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/Translate.h"
#include "core/nsOrvelinFolder.h"
#include "core/sFrmLog.h"
#include "platform/runtime/DialogService.h"
#include "platform/runtime/FileSystem.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/IniFile.h"
#include "platform/runtime/Thread.h"
#include "platform/runtime/ThreadId.h"
#include "tests/support/TestSupport.h"

namespace {

using namespace std::string_literals;

// Opens the settings anew on each call, so a test does not read from an object that it filled
// itself.
TIniFile Settings() { return TIniFile(nsOrvelinFolder::GetProgramFolder() + SettingsFileName); }

// -1 means that nothing is stored for this question; it is none of the answers the tests store.
int Stored(int id) { return Settings().ReadInteger(u"DefaultAnswer", IntToStr(id), -1); }

class MessageBoxesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MainThread::Init();
    HeadlessDialogs::Reset();
    // A remembered answer suppresses its question, so one left by an earlier test would keep a box
    // from being shown.
    Settings().EraseSection(u"DefaultAnswer");
  }
  void TearDown() override {
    // A leftover answer means that a box the test counted on was not shown. This has to be checked
    // before the reset below.
    EXPECT_EQ(HeadlessDialogs::PendingAnswers(), 0) << "scripted answers left over";
    HeadlessDialogs::Reset();
    // The quiet mode and the translations are global and would otherwise carry over into the next
    // test.
    QuietMode = false;
    TheTranslate().Clear();
  }
  static DialogRequest OnlyShown() {
    const std::vector<DialogRequest> shown = HeadlessDialogs::Shown();
    EXPECT_EQ(shown.size(), 1u);
    // The size check above does not stop the test, so an empty list gets a default request here
    // instead of a call to front().
    return shown.empty() ? DialogRequest() : shown.front();
  }
};

TEST_F(MessageBoxesTest, PresetAnswersWithoutShowingAnything) {
  struct Case {
    int preset;
    int ask;
    bool remembered;
    bool defaultNo;
  };
  // The preset is the dialog result plus one: 7 stands for mrYes (6), 3 for mrCancel (2) and 2 for
  // mrOk (1). Preset 1 gives 0, which is also what AskQuestion returns for No.
  const std::vector<Case> cases = {
      {7, mrYes, true, true},
      {1, 0, false, false},
      {3, mrCancel, false, false},  // Cancel is no Yes
      {2, mrOk, false, true},       // OK counts as Yes for the default-No question only
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.preset);
    EXPECT_EQ(AskQuestion(u"Doorgaan?", true, c.preset), c.ask);
    EXPECT_EQ(AskQuestionRemembered(2, u"Doorgaan?", c.preset), c.remembered);
    EXPECT_EQ(AskQuestionRememberedMode(3, 6, u"Doorgaan?", c.preset), c.remembered);
    EXPECT_EQ(AskQuestionDefaultNo(u"Doorgaan?", c.preset), c.defaultNo);
  }
  EXPECT_TRUE(HeadlessDialogs::Shown().empty());
  // A preset answer is used but not remembered.
  EXPECT_EQ(Stored(2), -1);
}

TEST_F(MessageBoxesTest, RememberedAnswerIsGivenWithoutShowing) {
  // A stored 6 or 1 counts as Yes, 7 or 2 as No. Both functions use the question's number as the
  // key, so they share what is stored.
  const std::vector<std::pair<int, bool>> cases = {{6, true}, {1, true}, {7, false}, {2, false}};
  for (const auto& [value, answer] : cases) {
    SCOPED_TRACE(value);
    Settings().WriteInteger(u"DefaultAnswer", u"8", value);
    EXPECT_EQ(AskQuestionRemembered(8, u"Tussenvoegsels converteren?"), answer);
    EXPECT_EQ(AskQuestionRememberedMode(8, 6, u"Tussenvoegsels converteren?"), answer);
  }
  EXPECT_TRUE(HeadlessDialogs::Shown().empty());
}

TEST_F(MessageBoxesTest, CheckedBoxStoresTheModeOrTheAnswer) {
  struct Case {
    int mode;
    int result;
    bool checked;
    bool answer;
    int stored;
  };
  // Mode 0 stores the answer itself, 6 for Yes and 7 for No. Modes 1 and 6 stand for Yes and mode
  // 2 for No, and they are stored only with that answer. Cancel or an unchecked box stores
  // nothing.
  const std::vector<Case> cases = {
      {0, mrYes, true, true, 6},        {0, mrNo, true, false, 7},
      {1, mrYes, true, true, 1},        {2, mrNo, true, false, 2},
      {6, mrYes, true, true, 6},        {0, mrCancel, true, false, -1},
      {0, mrYes, false, true, -1},      {6, mrNo, false, false, -1},
      // A mode is never stored for the answer it does not stand for: "Nee" is no remembered Yes.
      {6, mrNo, true, false, -1},       {1, mrNo, true, false, -1},
      {2, mrYes, true, true, -1},
  };
  // Each case gets its own number; otherwise an answer stored by one case would be returned to the
  // next without a box.
  int id = 20;
  for (const Case& c : cases) {
    SCOPED_TRACE(id);
    HeadlessDialogs::PushAnswer(c.result, c.checked);
    EXPECT_EQ(AskQuestionRememberedMode(id, c.mode, u"Feit verwijderen?"), c.answer);
    EXPECT_EQ(Stored(id), c.stored);
    ++id;
  }
  // The answers live in the program's settings file in the settings folder.
  const TIniFile expected(UnicodeString::FromUtf8(testsupport::HomeFolder() + "/config/orvelin/Orvelin.ini"));
  // Number 20 belongs to the first case, Yes with mode 0, which stored 6.
  EXPECT_EQ(expected.ReadInteger(u"DefaultAnswer", u"20", -1), 6);
}

TEST_F(MessageBoxesTest, RequestsCarryKindCaptionButtonsAndTranslatedTexts) {
  // The s suffix makes a string of the full literal, embedded nulls included. Sources and
  // translations alternate, each closed by a null.
  std::u16string text = u"Fout\0Error\0Vraag\0Question\0Informatie\0Information\0Doorgaan?\0Continue?\0"s;
  std::vector<char16_t> buffer(text.begin(), text.end());
  std::vector<Translate::Pair> pairs;
  for (size_t i = 0; i < buffer.size();) {
    const char16_t* source = buffer.data() + i;
    // Steps over the text and its null: "Fout" takes i from 0 to 5, where "Error" starts.
    i += std::u16string_view(source).size() + 1;
    const char16_t* translation = buffer.data() + i;
    i += std::u16string_view(translation).size() + 1;
    pairs.push_back({source, translation});
  }
  // The pairs point into the buffer. Moving a vector hands over its storage without relocating the
  // characters, so those pointers remain valid.
  TheTranslate().SetPairs(std::move(buffer), std::move(pairs), 1);

  struct Case {
    const char* name;
    std::function<void()> call;
    DialogRequest::Kind kind;
    const char16_t* caption;
    int rememberMode;
    bool defaultNo;
    bool withCancel;
  };
  // RememberMode is -1 for a box without a remember choice. AskQuestionRemembered passes 0, the
  // mode that stores the answer itself.
  const std::vector<Case> cases = {
      {"error", [] { ShowError(u"Doorgaan?"); }, DialogRequest::Error, u"Error", -1, false, false},
      {"information", [] { ShowInformation(u"Doorgaan?"); }, DialogRequest::Information, u"Information", -1, false, false},
      {"question", [] { AskQuestion(u"Doorgaan?", true); }, DialogRequest::Question, u"Question", -1, false, true},
      {"remembered", [] { AskQuestionRemembered(4, u"Doorgaan?"); }, DialogRequest::Question, u"Question", 0, false, false},
      {"mode", [] { AskQuestionRememberedMode(5, 1, u"Doorgaan?"); }, DialogRequest::Question, u"Question", 1, false, false},
      {"default no", [] { AskQuestionDefaultNo(u"Doorgaan?"); }, DialogRequest::Question, u"Question", -1, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // OnlyShown expects a single request, so the one from the previous case has to go first.
    HeadlessDialogs::Reset();
    HeadlessDialogs::PushAnswer(mrOk);
    c.call();
    const DialogRequest r = OnlyShown();
    EXPECT_EQ(r.BoxKind, c.kind);
    EXPECT_EQ(r.Caption, c.caption);
    EXPECT_EQ(r.Text, u"Continue?");
    EXPECT_EQ(r.RememberMode, c.rememberMode);
    EXPECT_EQ(r.DefaultNo, c.defaultNo);
    EXPECT_EQ(r.WithCancel, c.withCancel);
  }
}

TEST_F(MessageBoxesTest, QuietBoxesShowNothing) {
  ShowError(u"Fout bij openen", true);
  QuietMode = true;
  ShowInformation(u"Er zijn geen fouten gevonden.");
  EXPECT_TRUE(HeadlessDialogs::Shown().empty());
  // Scripted only now, as the two suppressed boxes above do not take an answer.
  HeadlessDialogs::PushAnswer(mrOk);
  ShowError(u"Fout bij openen");  // the quiet mode is for information only
  EXPECT_EQ(OnlyShown().BoxKind, DialogRequest::Error);
}

TEST_F(MessageBoxesTest, AnswersOfTheQuestions) {
  struct Case {
    int result;
    int ask;
    bool defaultNo;
  };
  // AskQuestion passes the result on, except that No becomes 0. The default-No question accepts
  // only Yes and OK as agreement.
  const std::vector<Case> cases = {
      {mrYes, mrYes, true}, {mrNo, 0, false}, {mrCancel, mrCancel, false}, {mrOk, mrOk, true}, {mrNone, mrNone, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.result);
    HeadlessDialogs::PushAnswer(c.result);
    EXPECT_EQ(AskQuestion(u"Doorgaan?", true), c.ask);
    // Each shown box uses up one scripted answer, so the second question needs its own.
    HeadlessDialogs::PushAnswer(c.result);
    EXPECT_EQ(AskQuestionDefaultNo(u"Doorgaan?"), c.defaultNo);
  }
}

// A worker's error box is shown on the user-interface thread, and the text reaches the log.
TEST_F(MessageBoxesTest, ErrorOnAWorkerIsShownOnTheUserInterfaceThreadAndLogged) {
  // Stands in for the dialog service and notes the thread and text of the request; it answers OK
  // at once, so nothing waits for a user.
  struct Recorder : DialogService {
    DialogAnswer Show(const DialogRequest& r) override {
      onMainThread = IsMainThread();
      text = r.Text;
      return {mrOk, false};
    }
    bool onMainThread = false;
    UnicodeString text;
  } recorder;
  struct Worker : TThread {
    void Execute() override { ShowError(u"Bestand kan niet geopend worden"); }
  } worker;
  InstallDialogService(&recorder);
  worker.Start();
  // The main thread is waiting here when the worker needs it, so the wait must also carry out
  // calls handed to the main thread, or neither would go on.
  worker.WaitFor();
  // The recorder is a local object, so it has to be uninstalled before the test ends.
  InstallDialogService(nullptr);
  EXPECT_TRUE(recorder.onMainThread);
  EXPECT_EQ(recorder.text, u"Bestand kan niet geopend worden");
  const UnicodeString log = UnicodeString::FromUtf16LE(testsupport::ReadBytes(TFrmLog::ProgramLogPath().ToUtf8()));
  // The log line carries the worker's thread number as eight hex digits, although the box itself
  // was shown on the main thread.
  EXPECT_GT(log.Pos(Format(u"[0x%08X]  -> ShowError: Bestand kan niet geopend worden", worker.ThreadID())), 0);
}

}  // namespace
