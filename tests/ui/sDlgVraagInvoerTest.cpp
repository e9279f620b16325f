/*
 * Drives the question dialog through its design values, the refusal of an empty answer, and Enter
 * and Esc in the answer field. ShowModal returns once the dialog is done, so the input is queued
 * beforehand with Script().PushForm and runs against the form that opens. What a script sees is
 * kept in captured locals and compared afterwards.
 */
#include "ui/sDlgVraagInvoer.h"

#include <gtest/gtest.h>

#include "platform/widgets/MessageBoxes.h"
#include "platform/widgets/Simulate.h"
#include "platform/widgets/StdCtrls.h"
#include "tests/ui/FormTestFixture.h"

namespace {

using DlgVraagTest = FormTest;

TEST_F(DlgVraagTest, DialogAsDesigned) {
  TOwnedPtr<TDlgVraag> dialog(CreateForm<TDlgVraag>(nullptr));
  EXPECT_EQ(dialog->Caption(), "Vraag");
  EXPECT_EQ(dialog->ClientWidth(), 387);
  EXPECT_EQ(dialog->ClientHeight(), 142);
  EXPECT_EQ(dialog->FormStyle(), fsStayOnTop);
  EXPECT_EQ(dialog->Position(), poMainFormCenter);
  EXPECT_EQ(dialog->butOK->ModalResult, mrOk);
  EXPECT_EQ(dialog->butCancel->ModalResult, mrCancel);
}

// An empty answer is refused with the error box and the dialog stays; a single blank is an answer.
TEST_F(DlgVraagTest, RefusesAnEmptyAnswer) {
  TOwnedPtr<TDlgVraag> dialog(CreateForm<TDlgVraag>(nullptr));
  dialog->Vraag->SetCaption("Naam van het profiel");
  UnicodeString error;
  bool stayed = false;
  // Pushed first, so it meets the dialog itself. The first click on butOK opens the error box,
  // which takes the second script, so stayed is read after the box has been answered.
  Script().PushForm([&](TForm& form) {
    auto& d = static_cast<TDlgVraag&>(form);
    Simulate::Click(d.butOK);
    stayed = d.Visible() && d.ModalResult() == mrNone;
    Simulate::Type(d.Antwoord, " ");
    Simulate::Click(d.butOK);
  });
  Script().PushForm([&](TForm& box) {
    error = static_cast<TMessageBox&>(box).Message->Text();
    box.SetModalResult(mrOk);
  });
  EXPECT_EQ(dialog->ShowModal(), mrOk);
  EXPECT_EQ(error, "Geen antwoord ingevoerd");
  EXPECT_TRUE(stayed);
  EXPECT_EQ(dialog->Antwoord->Text(), " ");
}

TEST_F(DlgVraagTest, TypedAnswerWithEnterAndCancelWithEsc) {
  TOwnedPtr<TDlgVraag> dialog(CreateForm<TDlgVraag>(nullptr));
  Script().PushForm([](TForm& form) {
    auto& d = static_cast<TDlgVraag&>(form);
    Simulate::Type(d.Antwoord, "Thuis");
    Simulate::Key(d.Antwoord, VK_RETURN);
  });
  EXPECT_EQ(dialog->ShowModal(), mrOk);
  EXPECT_EQ(dialog->Antwoord->Text(), "Thuis");
  // The same dialog is shown again after it ended with mrOk; the earlier result must not carry
  // over into this run.
  Script().PushForm([](TForm& form) { Simulate::Key(static_cast<TDlgVraag&>(form).Antwoord, VK_ESCAPE); });
  EXPECT_EQ(dialog->ShowModal(), mrCancel);
}

}  // namespace
