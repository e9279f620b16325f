/*
 * Checks how a dialog request is answered when no user is there. The headless service records its
 * requests and takes answers from a script, in order; when the script has run out, it calls the
 * unexpected handler and picks an answer itself. An installed service takes its place until it is
 * removed. Script and record are shared by the process, so the fixture resets them around each
 * test.
 */
#include "platform/runtime/DialogService.h"

#include <gtest/gtest.h>

namespace {

DialogRequest Request(DialogRequest::Kind kind, bool withCancel = false) {
  DialogRequest r;
  r.Caption = u"Vraag";
  r.Text = u"Doorgaan?";
  r.BoxKind = kind;
  r.WithCancel = withCancel;
  return r;
}

class DialogServiceTest : public ::testing::Test {
 protected:
  void SetUp() override { HeadlessDialogs::Reset(); }
  void TearDown() override { HeadlessDialogs::Reset(); }
};

TEST_F(DialogServiceTest, HeadlessAnswersTheScriptInOrderAndRecordsEveryRequest) {
  HeadlessDialogs::PushAnswer(mrYes, true);
  HeadlessDialogs::PushAnswer(mrNo);
  const DialogAnswer first = TheDialogService().Show(Request(DialogRequest::Question));
  const DialogAnswer second = TheDialogService().Show(Request(DialogRequest::Error));
  EXPECT_EQ(first.Result, mrYes);
  EXPECT_TRUE(first.RememberChecked);
  EXPECT_EQ(second.Result, mrNo);
  EXPECT_FALSE(second.RememberChecked);
  EXPECT_EQ(HeadlessDialogs::PendingAnswers(), 0);
  const std::vector<DialogRequest> shown = HeadlessDialogs::Shown();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[1].BoxKind, DialogRequest::Error);
}

// A question is declined by default: No, or Cancel where that is offered. A box that only informs
// gets OK.
TEST_F(DialogServiceTest, UnscriptedRequestIsReportedAndGetsTheSafeAnswer) {
  struct Case {
    DialogRequest request;
    int result;
  };
  const std::vector<Case> cases = {
      {Request(DialogRequest::Question), mrNo},
      {Request(DialogRequest::Question, true), mrCancel},
      {Request(DialogRequest::Information), mrOk},
      {Request(DialogRequest::Error), mrOk},
  };
  int reported = 0;
  HeadlessDialogs::SetUnexpectedHandler([&](const DialogRequest&) { ++reported; });
  for (const Case& c : cases) {
    const DialogAnswer answer = TheDialogService().Show(c.request);
    EXPECT_EQ(answer.Result, c.result);
    EXPECT_FALSE(answer.RememberChecked);
  }
  // The counting handler refers to the local variable reported, so it is replaced before that
  // variable goes out of scope.
  HeadlessDialogs::SetUnexpectedHandler([](const DialogRequest& r) { ADD_FAILURE() << "unexpected dialog " << r.Text; });
  EXPECT_EQ(reported, 4);
}

TEST_F(DialogServiceTest, InstalledServiceAnswersUntilRemoved) {
  struct Fixed : DialogService {
    DialogAnswer Show(const DialogRequest&) override { return {mrYes, false}; }
  } fixed;
  InstallDialogService(&fixed);
  EXPECT_EQ(TheDialogService().Show(Request(DialogRequest::Question)).Result, mrYes);
  // A null pointer brings the headless service back.
  InstallDialogService(nullptr);
  HeadlessDialogs::PushAnswer(mrNo);
  EXPECT_EQ(TheDialogService().Show(Request(DialogRequest::Question)).Result, mrNo);
  // The question that fixed answered is not in the record, only the one after it.
  EXPECT_EQ(HeadlessDialogs::Shown().size(), 1u);
}

}  // namespace
