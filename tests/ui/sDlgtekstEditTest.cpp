/*
 * Checks the text editing dialog in two steps: first the pure function LayoutTekstEdit against
 * fixed numbers, then a created dialog against that same function at two font sizes. Because the
 * second step takes its expected values from the first, the numbers in the table are what pins the
 * layout down. A last test covers the keys and which texts are translated while the dialog is
 * shown.
 */
#include "ui/sDlgtekstEdit.h"

#include <gtest/gtest.h>

#include "platform/widgets/ExtCtrls.h"
#include "platform/widgets/Simulate.h"
#include "platform/widgets/StdCtrls.h"
#include "tests/ui/FormTestFixture.h"
#include "tests/support/TranslationScope.h"
#include "ui/objStyle.h"

namespace {

// The layout at the design size and at 12 points: r = 16, w = 90, h = 30, t = 307 at N = 12.
TEST(TekstEditLayout, ScalesTheDesignedSizesAndKeepsTheMargins) {
  struct Case {
    double s;
    TekstEditLayout expected;
  };
  // Sizes scale and are truncated, while margins stay fixed. At 1.2 the client width is 459 x 1.2
  // = 550.8, so 550, and the label height 14 x 1.2 = 16.8, so 16. The bevel starts 8 below the
  // label (8 + 16 + 8 = 32) and is 550 - 16 = 534 wide; the edit lies 8 inside it on each side.
  // The buttons start 16 below the bevel (32 + 307 + 16 = 355), are 8 apart and end 16 from the
  // right edge.
  const Case cases[] = {
      {1.0,
       {459, 364, {8, 8, 45, 14}, {8, 30, 443, 256}, {16, 38, 427, 240}, {285, 302, 75, 25}, {368, 302, 75, 25}}},
      {1.2,
       {550, 436, {8, 8, 54, 16}, {8, 32, 534, 307}, {16, 40, 518, 291}, {346, 355, 90, 30}, {444, 355, 90, 30}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.s);
    const TekstEditLayout got = LayoutTekstEdit(c.s, 459, 364);
    EXPECT_EQ(got.ClientWidth, c.expected.ClientWidth);
    EXPECT_EQ(got.ClientHeight, c.expected.ClientHeight);
    EXPECT_EQ(got.lblTekst, c.expected.lblTekst);
    EXPECT_EQ(got.Bevel1, c.expected.Bevel1);
    EXPECT_EQ(got.edtTekst, c.expected.edtTekst);
    EXPECT_EQ(got.Button1, c.expected.Button1);
    EXPECT_EQ(got.Button2, c.expected.Button2);
  }
}

using DlgTekstEditTest = FormTest;

TEST_F(DlgTekstEditTest, LaysItselfOutForTheFontSize) {
  for (const int n : {10, 12}) {
    SCOPED_TRACE(n);
    // The size must be set before the dialog is created, since the bounds are read without showing
    // it.
    SetFontSize(n);
    TOwnedPtr<TDlgTekstEdit> dialog(CreateForm<TDlgTekstEdit>(nullptr));
    const TekstEditLayout layout = LayoutTekstEdit(GetFontScale(), 459, 364);
    EXPECT_EQ(dialog->ClientWidth(), layout.ClientWidth);
    EXPECT_EQ(dialog->ClientHeight(), layout.ClientHeight);
    EXPECT_EQ(dialog->lblTekst->Bounds(), layout.lblTekst);
    EXPECT_EQ(dialog->Bevel1->Bounds(), layout.Bevel1);
    EXPECT_EQ(dialog->edtTekst->Bounds(), layout.edtTekst);
    EXPECT_EQ(dialog->Button1->Bounds(), layout.Button1);
    EXPECT_EQ(dialog->Button2->Bounds(), layout.Button2);
    EXPECT_EQ(dialog->Font().Size(), -n);
  }
}

// Ctrl+Enter is OK and Esc Annuleer; a plain Enter is a new line. The caller's text is never
// translated with the window.
TEST_F(DlgTekstEditTest, KeysAndTheCallersText) {
  // "Ja" is in the table on purpose: the memo holds the same word, so a translation that reached
  // the caller's text would turn it into "Yes".
  const testsupport::TranslationScope table({{u"Ja", u"Yes"}, {u"Annuleer", u"Cancel"}});
  TOwnedPtr<TDlgTekstEdit> dialog(CreateForm<TDlgTekstEdit>(nullptr));
  dialog->SetCaption("Waardelijst");
  dialog->edtTekst->SetText("Ja");
  UnicodeString cancelCaption;
  bool stayedAfterEnter = false;
  Script().PushForm([&](TForm& form) {
    auto& d = static_cast<TDlgTekstEdit&>(form);
    cancelCaption = d.Button2->Caption();
    // Puts the caret behind "Ja", so that Enter breaks the line there and "Nee" becomes the second
    // line.
    d.edtTekst->SetSelStart(2);
    Simulate::Key(d.edtTekst, VK_RETURN);
    stayedAfterEnter = d.ModalResult() == mrNone;
    Simulate::Type(d.edtTekst, "Nee");
    Simulate::Key(d.edtTekst, VK_RETURN, ssCtrl);
  });
  EXPECT_EQ(dialog->ShowModal(), mrOk);
  EXPECT_EQ(cancelCaption, "Cancel");
  EXPECT_TRUE(stayedAfterEnter);
  EXPECT_EQ(dialog->edtTekst->Lines().Count(), 2);
  EXPECT_EQ(dialog->edtTekst->Lines()[0], "Ja");
  EXPECT_EQ(dialog->edtTekst->Lines()[1], "Nee");
  // The translated caption lasts while the dialog is shown; afterwards the designed one is back.
  EXPECT_EQ(dialog->Button2->Caption(), "Annuleer");

  Script().PushForm([](TForm& form) { Simulate::Key(static_cast<TDlgTekstEdit&>(form).edtTekst, VK_ESCAPE); });
  EXPECT_EQ(dialog->ShowModal(), mrCancel);
}

}  // namespace
