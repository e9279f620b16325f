/*
 * Drives the dialog that links an existing person to the tree or makes a new one. A NieuwPersoon
 * request carries the mode, the kind of relation and the preset fields in, and the chosen person's
 * number and kind back out. Tests either call InitDialog and look at the controls, or run the
 * dialog modally through Execute while a queued script plays the user. A script must be queued
 * before Execute, because that call returns only after the dialog has closed.
 */
#include "kinship/dialogs/sFrmKoppelen.h"

#include <gtest/gtest.h>

#include "lists/sCmpPersonenlijst.h"
#include "platform/widgets/AdvStringGrid.h"
#include "platform/widgets/MessageBoxes.h"
#include "platform/widgets/StdCtrls.h"
#include "tests/ui/UiTreeFixture.h"
#include "tree/StamboomPersonen.h"
#include "tree/StamboomTeksten.h"

namespace {


// Gives each test a tree with two persons, Jan Smit and Anna Visser, and a fresh dialog. The
// Connect settings are global, so they are saved before the dialog exists and put back once it is
// gone, which keeps one test from influencing the next.
class DlgRelatieTest : public uitest::UiTreeTest {
 protected:
  void SetUp() override {
    UiTreeTest::SetUp();
    saved_ = nsProgrammaSettings::Connect;
    jan = Person(u"Jan", u"Smit", Geslacht::Man);
    anna = Person(u"Anna", u"Visser", Geslacht::Vrouw);
    dialog.reset(CreateForm<TDlgRelatie>(nullptr));
  }
  void TearDown() override {
    // The dialog goes first, while the tree it was given and the widgets' surroundings still
    // exist; the base class takes those down last.
    dialog.reset();
    nsProgrammaSettings::Connect = saved_;
    UiTreeTest::TearDown();
  }

  // Builds the input for the dialog. Unless a sex is passed, the request says that none was
  // chosen, which leaves all three radio buttons off.
  static NieuwPersoon Request(int16_t mode, bool add, int32_t kind = 0, uint8_t sex = kGeslachtNietGekozen) {
    NieuwPersoon r;
    r.Modus = mode;
    r.Toevoegen = add ? 1 : 0;
    r.Soort = kind;
    r.Persoon.Sex = sex;
    return r;
  }
  // Runs the dialog with `steps` done on it before the closing button is pressed.
  int Run(NieuwPersoon& request, const std::function<void(TDlgRelatie&)>& steps, TButton* TDlgRelatie::*button) {
    // The script is only stored here and runs once Execute shows the form. It captures the steps
    // and the button by reference, which holds because Execute finishes before Run returns.
    Script().PushForm([&](TForm& form) {
      auto& d = static_cast<TDlgRelatie&>(form);
      steps(d);
      Simulate::Click(d.*button);
    });
    return dialog->Execute(tree.get(), request, true);
  }
  // The row of the list that shows the person.
  void SelectRow(uint32_t person) {
    // GetPositie counts persons from 0 while row 0 of the grid is the header, so the first person
    // is on row 1.
    const int row = tree->Personen().List().GetPositie(tree->Personen().FindPersoonInLijst(person)) + 1;
    dialog->PersonList->Grid->SetRow(row);
  }

  uint32_t jan = 0, anna = 0;
  TOwnedPtr<TDlgRelatie> dialog;

 private:
  nsProgrammaSettings::WindowGeometry saved_;
};

TEST_F(DlgRelatieTest, CaptionKindsAndLevenloosFollowTheMode) {
  dialog->SetStamboom(tree.get());
  dialog->InitDialog(Request(RelatieModus::Partner, false, 4), false);
  EXPECT_EQ(dialog->Caption(), "Partner koppelen");
  // Kind 4 is the fifth of the six partner forms, counted from 0.
  EXPECT_EQ(dialog->CmbSoort->Items().Count(), 6);
  EXPECT_EQ(dialog->CmbSoort->Text(), "Onbekende relatievorm");
  EXPECT_TRUE(dialog->CmbSoort->Enabled());
  EXPECT_FALSE(dialog->ChkLevenloos->Visible());
  dialog->InitDialog(Request(RelatieModus::Kind, true, 2), false);
  EXPECT_EQ(dialog->Caption(), "Kind toevoegen");
  EXPECT_EQ(dialog->CmbSoort->Text(), "Pleegkind");
  dialog->InitDialog(Request(8, false), false);
  EXPECT_EQ(dialog->Caption(), "Getuige koppelen");
  EXPECT_FALSE(dialog->CmbSoort->Enabled());
  // Mode 5 has no caption of its own. The same dialog is set up again and again in this test, so
  // the text of the call before it remains, and the order of these calls matters.
  dialog->InitDialog(Request(5, false), false);
  EXPECT_EQ(dialog->Caption(), "Getuige koppelen");  // left as it was
  dialog->InitDialog(Request(RelatieModus::Persoon, true), false);
  EXPECT_EQ(dialog->Caption(), "Persoon toevoegen");
  EXPECT_TRUE(dialog->ChkLevenloos->Visible());
  EXPECT_FALSE(dialog->RadGeslachtMan->Checked() || dialog->RadGeslachtVrouw->Checked() ||
               dialog->RadGeslachtMV->Checked());
}

// The relation form of the partner list: the fifth item is form 5, the sixth form 4.
TEST_F(DlgRelatieTest, PartnerFormsComeBackAsRelationForms) {
  // Each pair holds an item index and the relation form expected back. The two are not the same
  // number for the last items, so the index can't be returned as it stands.
  for (const auto& [position, form] : {std::pair{4, HuwelijkType::Onbekend}, std::pair{5, HuwelijkType::GeenRelatie},
                                       std::pair{1, HuwelijkType::Geregistreerd}}) {
    NieuwPersoon request = Request(RelatieModus::Partner, false, 4, Geslacht::Vrouw);
    const int result = Run(
        request,
        [&, position = position](TDlgRelatie& d) {
          d.CmbSoort->SetItemIndex(position);
          SelectRow(anna);
          Simulate::Click(d.ButKiesUItLijst);
        },
        &TDlgRelatie::ButOK);
    EXPECT_EQ(result, mrOk);
    EXPECT_EQ(request.Soort, form);
    EXPECT_EQ(request.Persoon.Number, anna);
  }
}

// A picked person is returned as it is: the fields are not read and nothing is made.
TEST_F(DlgRelatieTest, APickedPersonIsReturnedAsItIs) {
  const uint32_t persons = tree->Personen().List().Count();
  NieuwPersoon request = Request(RelatieModus::Ouder, false, 0, Geslacht::Man);
  bool fieldsOff = false;
  const int result = Run(
      request,
      [&](TDlgRelatie& d) {
        // Moving to a row does not pick the person yet; the button does, and from then on the name
        // fields are off and show the picked person.
        SelectRow(jan);
        Simulate::Click(d.ButKiesUItLijst);
        fieldsOff = !d.EdtNaam->Enabled() && !d.IsNewPerson();
        EXPECT_EQ(d.EdtNaam->Text(), "Smit");
      },
      &TDlgRelatie::ButOK);
  EXPECT_EQ(result, mrOk);
  EXPECT_TRUE(fieldsOff);
  EXPECT_EQ(request.Persoon.Number, jan);
  // An unchanged count shows that linking Jan did not add a copy of him.
  EXPECT_EQ(tree->Personen().List().Count(), persons);
}

TEST_F(DlgRelatieTest, ACallNameAndASexMakeANewPerson) {
  NieuwPersoon request = Request(RelatieModus::Persoon, true);
  const int result = Run(
      request,
      [](TDlgRelatie& d) {
        d.RadGeslachtVrouw->SetChecked(true);
        d.EdtRoepnaam->SetText(u"Mien");
        // A place of death is enough to mark the new person as deceased, though no date is filled
        // in.
        d.EdtOverlijdenPlaats->SetText(u"Delft");
      },
      &TDlgRelatie::ButOK);
  ASSERT_EQ(result, mrOk);
  ASSERT_NE(request.Persoon.Number, 0u);
  const PERSOON_REC added = Rec(request.Persoon.Number);
  EXPECT_EQ(added.Number, request.Persoon.Number);
  EXPECT_EQ(added.Sex, Geslacht::Vrouw);
  EXPECT_TRUE(added.GetFlag(PersoonFlag::Deceased));
  // The record holds a reference to the name, not the name itself, so the text is looked up in the
  // first name table.
  EXPECT_EQ(tree->Teksten().Text(orvfVoornaam, added.CallName), u"Mien");
}

// Reading the answer again after OK gives the person OK made, not a second one.
TEST_F(DlgRelatieTest, VolgendeMakesThePersonOnceAndReturnsFour) {
  // The sex comes with the request, so a surname is all that is still needed for a valid person.
  NieuwPersoon request = Request(RelatieModus::Kind, false, 0, Geslacht::Man);
  const uint32_t persons = tree->Personen().List().Count();
  const int result = Run(
      request, [](TDlgRelatie& d) { d.EdtNaam->SetText(u"Smit"); }, &TDlgRelatie::ButVolgende);
  EXPECT_EQ(result, kModalVolgende);
  EXPECT_EQ(tree->Personen().List().Count(), persons + 1);
  // The second read starts from an empty request, so the number can only come from what the dialog
  // remembers.
  NieuwPersoon again;
  ASSERT_TRUE(dialog->ReadInvoer(again));
  EXPECT_EQ(again.Persoon.Number, request.Persoon.Number);
  EXPECT_EQ(tree->Personen().List().Count(), persons + 1);
}

TEST_F(DlgRelatieTest, MissingSexOrNameKeepsTheDialogOpen) {
  // The first pass gives a surname without a sex, the second a sex without a name.
  for (const bool withSex : {false, true}) {
    NieuwPersoon request = Request(RelatieModus::Persoon, true);
    bool stayed = false;
    UnicodeString error;
    // Two scripts are queued in the order in which the forms open: the dialog first, then the
    // message box that its OK button brings up. The click on OK returns after the second script
    // has closed the box, so the state read next shows whether the dialog survived the refusal.
    // Cancel then ends Execute.
    Script().PushForm([&](TForm& form) {
      auto& d = static_cast<TDlgRelatie&>(form);
      if (withSex)
        d.RadGeslachtMan->SetChecked(true);
      else
        d.EdtNaam->SetText(u"Smit");
      Simulate::Click(d.ButOK);
      stayed = d.Visible() && d.ModalResult() == mrNone;
      Simulate::Click(d.CancelBtn);
    });
    Script().PushForm([&](TForm& box) {
      error = static_cast<TMessageBox&>(box).Message->Text();
      box.SetModalResult(mrOk);
    });
    EXPECT_EQ(dialog->Execute(tree.get(), request, true), mrCancel);
    EXPECT_TRUE(stayed);
    EXPECT_EQ(error, kInvoerOnvolledig);
  }
  // Only Jan and Anna are there, so neither refused attempt left a person behind.
  EXPECT_EQ(tree->Personen().List().Count(), 2u);
}

TEST_F(DlgRelatieTest, WisInvoerKeepsModeAndPresets) {
  NieuwPersoon request = Request(RelatieModus::Kind, false, 1, Geslacht::Vrouw);
  // The surname is preset by its text reference, taken from Jan's record, and shows up as Smit in
  // the field.
  request.Persoon.Surname = Rec(jan).Surname;
  dialog->SetStamboom(tree.get());
  dialog->InitDialog(request, true);
  dialog->EdtNaam->SetText(u"Anders");
  dialog->EdtVoornaam->SetText(u"Kees");
  // Clearing goes back to the request and not to empty fields: Anders becomes Smit again, while
  // the first name, which had no preset, becomes empty.
  Simulate::Click(dialog->ButWisInvoer);
  EXPECT_EQ(dialog->Caption(), "Kind koppelen");
  EXPECT_EQ(dialog->CmbSoort->ItemIndex(), 1);
  EXPECT_EQ(dialog->EdtNaam->Text(), "Smit");
  EXPECT_EQ(dialog->EdtVoornaam->Text(), "");
  EXPECT_TRUE(dialog->RadGeslachtVrouw->Checked());
  EXPECT_TRUE(dialog->IsNewPerson());
}

// Ctrl+G moves the sex choice on: Man, Vrouw, M/V, Man.
TEST_F(DlgRelatieTest, CtrlGStepsTheSex) {
  dialog->SetStamboom(tree.get());
  dialog->InitDialog(Request(RelatieModus::Persoon, true, 0, Geslacht::Man), false);
  // The handler takes the key as a variable it may change, so the key is set anew before each
  // press.
  uint16_t key = 'G';
  dialog->FormKeyDown(dialog.get(), key, ssCtrl);
  EXPECT_TRUE(dialog->RadGeslachtVrouw->Checked());
  key = 'G';
  dialog->FormKeyDown(dialog.get(), key, ssCtrl);
  EXPECT_TRUE(dialog->RadGeslachtMV->Checked());
  // X with Ctrl and Shift also moves the choice on, here from M/V round to Man.
  key = 'X';
  dialog->FormKeyDown(dialog.get(), key, ssCtrl | ssShift);
  EXPECT_TRUE(dialog->RadGeslachtMan->Checked());
}

// Typing looks the input up in the list.
TEST_F(DlgRelatieTest, TypingLocatesTheInputInTheList) {
  NieuwPersoon request = Request(RelatieModus::Ouder, false);
  int rowOfVisser = 0;
  int rowShown = 0;
  Run(
      request,
      [&](TDlgRelatie& d) {
        rowOfVisser = tree->Personen().List().GetPositie(tree->Personen().FindPersoonInLijst(anna)) + 1;
        d.EdtNaam->SetFocus();
        // Three letters are enough: Vis is the start of Visser, so the grid must move to Anna's
        // row.
        Simulate::Type(d.EdtNaam, "Vis");
        rowShown = d.PersonList->Grid->Row();
      },
      &TDlgRelatie::CancelBtn);
  EXPECT_EQ(rowShown, rowOfVisser);
}

}  // namespace
