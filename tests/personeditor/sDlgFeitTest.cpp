/*
 * Runs the fact dialog on a real tree: SetFeit fills the controls from a FeitInvoer record, a test
 * edits them, and GetFeit writes them back. Texts live in pools of the tree and the record holds
 * only their numbers, so the results are read through PoolText. The dialog needs its Tree before
 * the first SetFeit. Other tests cover the OK button, completion, the hidden page tabs and the
 * maker through which the facts tab gets its dialog.
 */
#include "personeditor/sDlgFeit.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QTabBar>

#include "core/PackedDate.h"
#include "platform/runtime/DialogService.h"
#include "platform/widgets/ComCtrls.h"
#include "platform/widgets/CompletionList.h"
#include "platform/widgets/MessageBoxes.h"
#include "platform/widgets/Simulate.h"
#include "platform/widgets/StdCtrls.h"
#include "tests/ui/UiTreeFixture.h"
#include "tree/StamboomTeksten.h"

namespace {

class DlgFeitTest : public uitest::UiTreeTest {
 protected:
  void SetUp() override {
    UiTreeTest::SetUp();
    // The base class has made the tree by now, and the dialog must have it before a record is
    // shown.
    dialog.reset(CreateForm<TDlgFeit>(nullptr));
    dialog->Tree = tree.get();
  }
  void TearDown() override {
    // The dialog holds a pointer to the tree, so it goes first, while the tree still exists.
    dialog.reset();
    UiTreeTest::TearDown();
  }
  UnicodeString PoolText(orvf pool, uint32_t id) { return tree->Teksten().Text(pool, id); }

  TOwnedPtr<TDlgFeit> dialog;
};

// A changed religion: its page, caption and value; a new source leaves the shared one alone.
TEST_F(DlgFeitTest, ChangingAReligionKeepsASharedSourceAndStoresTheNewTexts) {
  FeitInvoer record;
  record.Feit.Kind = FeitSoort::Religie;
  record.Feit.Religion = Text(orvfReligie, u"Katholiek");
  // This number stands for a text that other records may use as well, and is kept to look the text
  // up again after the edit.
  const uint32_t shared = Text(orvfBronTekst, u"Doopboek Leiden");
  record.Feit.Source = shared;
  record.Feit.StartDate = PackedDate(1, 5, 1900).GetValue();
  dialog->SetFeit(record, 1);
  EXPECT_EQ(dialog->PageControl1->ActivePageIndex(), 2);
  EXPECT_EQ(dialog->Caption(), u"Religie");
  EXPECT_EQ(dialog->LblReligie->Caption(), u"Religie");
  EXPECT_EQ(dialog->EdtReligie->Text(), u"Katholiek");
  EXPECT_FALSE(dialog->ChkOuders->Enabled());
  EXPECT_FALSE(dialog->ChkKinderen->Checked());
  EXPECT_FALSE(dialog->ButVolgende->Visible());
  EXPECT_TRUE(dialog->ButOK->Enabled());

  // The blanks around the word are there on purpose: the stored text is expected without them.
  dialog->EdtReligie->SetText(u"  Hervormd ");
  dialog->EdtBron->SetText(u"Lidmatenregister");
  dialog->GetFeit(record);
  EXPECT_EQ(record.Feit.Kind, FeitSoort::Religie);
  EXPECT_EQ(PoolText(orvfReligie, record.Feit.Religion), u"Hervormd");
  // The changed source gets another number. Rewriting the text under the old number would change
  // it for each record that refers to it.
  EXPECT_NE(record.Feit.Source, shared);
  EXPECT_EQ(PoolText(orvfBronTekst, record.Feit.Source), u"Lidmatenregister");
  EXPECT_EQ(PoolText(orvfBronTekst, shared), u"Doopboek Leiden");  // other records keep theirs
  // The date was not edited and must survive the trip through the dialog with the same packed
  // value.
  EXPECT_EQ(record.Feit.StartDate, PackedDate(1, 5, 1900).GetValue());

  // An emptied source stores 0 and still deletes nothing.
  dialog->SetFeit(record, 1);
  // The number is remembered before the field is emptied, since the record will no longer hold it.
  const uint32_t own = record.Feit.Source;
  dialog->EdtBron->SetText(u"");
  dialog->GetFeit(record);
  EXPECT_EQ(record.Feit.Source, 0u);
  EXPECT_EQ(PoolText(orvfBronTekst, own), u"Lidmatenregister");
}

TEST_F(DlgFeitTest, ANewOtherFactNeedsACategoryAndReusesOneThatDiffersInCase) {
  // The category is stored before SetFeit, so that the list has an entry to match, with a capital
  // that the typed word lacks.
  Text(orvfCategorie, u"Brief");
  FeitInvoer record;
  record.Feit.Kind = FeitSoort::Categorie;
  record.Nieuw = true;
  record.Kinderen = true;
  dialog->SetFeit(record, 1);
  EXPECT_EQ(dialog->PageControl1->ActivePageIndex(), 3);
  EXPECT_TRUE(dialog->ButVolgende->Visible());
  EXPECT_TRUE(dialog->ChkKinderen->Checked());
  EXPECT_FALSE(dialog->ChkOuders->Checked());
  dialog->CmbCategorie->SetText(u"brief");
  dialog->EdtStraatChange(nullptr);
  EXPECT_FALSE(dialog->ButOK->Enabled()) << "the category alone is no content";
  dialog->EdtOv1->SetText(u"Aan zijn broer");
  EXPECT_TRUE(dialog->ButOK->Enabled());

  // Without a category OK is refused and the dialog stays.
  dialog->CmbCategorie->SetText(u"  ");
  UnicodeString error;
  bool stayed = false;
  // Both handlers are queued before ShowModal, because that call does not return until the dialog
  // closes. The first handler works the dialog, and its click on ButOK brings up the message box
  // that the second one closes.
  Script().PushForm([&](TForm& form) {
    auto& d = static_cast<TDlgFeit&>(form);
    Simulate::Click(d.ButOK);
    // mrNone means that the click did not close the dialog. The answer is kept in a local and
    // checked after ShowModal has returned.
    stayed = d.ModalResult() == mrNone;
    d.CmbCategorie->SetText(u"brief");
    Simulate::Click(d.ButVolgende);
  });
  Script().PushForm([&](TForm& box) {
    error = static_cast<TMessageBox&>(box).Message->Text();
    box.SetModalResult(mrOk);
  });
  // The dialog is closed with ButVolgende, and the result 4 tells that apart from an ordinary OK.
  EXPECT_EQ(dialog->ShowModal(), 4);
  EXPECT_EQ(error, u"Er is geen categorie opgegeven");
  EXPECT_TRUE(stayed);
  dialog->GetFeit(record);
  // The typed "brief" resolves to the index of the stored "Brief", and the count of 1 shows that
  // no second spelling was added.
  EXPECT_EQ(record.CategorieIndex, dialog->CmbCategorie->Items().IndexOf(u"Brief"));
  EXPECT_EQ(dialog->CmbCategorie->Items().Count(), 1);
  EXPECT_TRUE(record.Kinderen);
}

TEST_F(DlgFeitTest, AnAddressWithAFullPostcodeAndTheKindList) {
  FeitInvoer record;
  record.Feit.Kind = -1;  // a new fact without a remembered kind shows the address
  dialog->SetFeit(record, 1);
  EXPECT_EQ(dialog->CmbSoort->ItemIndex(), 0);
  EXPECT_EQ(dialog->CmbSoort->Items().Count(), 11);
  EXPECT_EQ(dialog->CmbSoort->Items()[10], u"Overig");
  // Sixteen characters are typed and the field stops at fifteen, so the final Z is dropped and the
  // stored postcode ends in XY.
  Simulate::Type(dialog->EdtPostcode, "1234 AB-56789XYZ");
  EXPECT_EQ(dialog->EdtPostcode->Text().Length(), 15);
  dialog->EdtStraat->SetText(u"Breestraat 1");
  dialog->GetFeit(record);
  EXPECT_EQ(record.Feit.Kind, FeitSoort::Adres);
  EXPECT_EQ(record.Feit.GetPostcode(), u"1234 AB-56789XY");
  // For an address the street is kept in the general Value field of the record.
  EXPECT_EQ(PoolText(orvfStraat, record.Feit.Value), u"Breestraat 1");
  // An unknown kind leaves the list as it was.
  record.Feit.Kind = 77;
  // Another item is selected first; otherwise an unchanged list could not be told from one that
  // was set back to the address.
  dialog->CmbSoort->SetItemIndex(5);
  dialog->SetFeit(record, 1);
  EXPECT_EQ(dialog->CmbSoort->ItemIndex(), 5);
  EXPECT_EQ(FeitSoorten::IndexOf(FeitSoort::Vermelding), 9);
  // This index must match the list in the dialog, where item 10 is the last of eleven.
  EXPECT_EQ(FeitSoorten::IndexOf(FeitSoort::Categorie), 10);
}

// The facts tab reaches the dialog through the installed maker: what it hands over comes back with
// the entered texts stored.
TEST_F(DlgFeitTest, TheFactsTabUsesTheInstalledDialog) {
  // The maker is shared by the whole process, so the present one is saved here and put back at the
  // end for the tests that run later.
  const FactsTab::DialogMaker before = FactsTab::GetDialogMaker();
  InstallFactDialog();
  ASSERT_NE(FactsTab::GetDialogMaker(), nullptr);
  std::unique_ptr<FactDialog> facts = FactsTab::GetDialogMaker()(nullptr);
  facts->SetStamboom(tree.get());
  FeitInvoer invoer;
  invoer.Feit.Kind = FeitSoort::Adres;
  invoer.Nieuw = true;
  invoer.Kinderen = true;
  facts->SetFeit(invoer);
  // A fresh record is used for reading, so the values below can only have come through the dialog.
  FeitInvoer read;
  facts->GetFeit(read);
  EXPECT_EQ(read.Feit.Kind, FeitSoort::Adres);
  EXPECT_TRUE(read.Nieuw);
  EXPECT_TRUE(read.Kinderen);
  FactsTab::SetDialogMaker(before);
}

// A key that types proposes the stored places below the field; End and Delete do not, and the
// field keeps what was typed.
TEST_F(DlgFeitTest, CompletionProposesOnTypingKeysOnly) {
  // The place must be in the pool before typing, as the proposals come from there.
  Text(orvfPlaats, u"Amsterdam");
  FeitInvoer record;
  record.Feit.Kind = FeitSoort::Adres;
  dialog->SetFeit(record, 1);
  dialog->Show();
  QApplication::setActiveWindow(dialog->Handle());
  dialog->EdtPlaats->SetFocus();
  Simulate::ProcessEvents();
  dialog->EdtPlaats->SetText(u"Ams");
  // The caret goes behind the three letters, where it would stand after typing them.
  dialog->EdtPlaats->SetSelStart(3);
  for (uint16_t key : {uint16_t(VK_END), uint16_t(VK_DELETE)}) {
    // The key handler is called directly with the text already in place, so the key alone decides
    // whether a list appears.
    dialog->EdtPlaatsKeyUp(dialog->EdtPlaats, key, TShiftState());
    EXPECT_EQ(CompletionList::Shown(*dialog->EdtPlaats), nullptr) << key;
  }
  uint16_t key = 'S';
  dialog->EdtPlaatsKeyUp(dialog->EdtPlaats, key, TShiftState());
  // The proposal stays in the list: the field is not completed to the full name.
  EXPECT_EQ(dialog->EdtPlaats->Text(), u"Ams");
  QAbstractItemView* list = CompletionList::Shown(*dialog->EdtPlaats);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->model()->index(0, 0).data().toString(), QStringLiteral("Amsterdam"));
}

}  // namespace

// The kind chooses the page: the dialog shows no tabs at all, for any kind (no empty one either).
TEST_F(DlgFeitTest, ThePagesShowNoTabsForAnyKind) {
  dialog->Show();
  auto* bar = dialog->PageControl1->Handle()->findChild<QTabBar*>();
  // The loop below uses this pointer, so the test must stop here if the page control has no tab
  // bar.
  ASSERT_NE(bar, nullptr);
  for (const int32_t kind : {FeitSoort::Adres, FeitSoort::Beroep, FeitSoort::Religie, FeitSoort::Categorie}) {
    FeitInvoer record;
    record.Feit.Kind = kind;
    dialog->SetFeit(record, 1);
    // Pending events are handled after each change of kind, so that the tab bar is checked in the
    // state the user would see.
    Simulate::ProcessEvents();
    for (int i = 0; i < bar->count(); ++i)
      EXPECT_FALSE(bar->isTabVisible(i)) << kind << ": tab " << i << " \"" << bar->tabText(i).toStdString() << "\"";
  }
}
