#include "kinship/dialogs/sFrmVerwantschap.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>
#include <QPushButton>
#include <QWidget>
#include <chrono>
#include <string>
#include <thread>

#include "lists/sCmpPersonenlijst.h"
#include "platform/runtime/Thread.h"
#include "platform/widgets/AdvStringGrid.h"
#include "platform/widgets/ComCtrls.h"
#include "platform/widgets/ExtCtrls.h"
#include "platform/widgets/Simulate.h"
#include "platform/widgets/StdCtrls.h"
#include "platform/widgets/Timer.h"
#include "tests/ui/UiTreeFixture.h"
#include "tree/StamboomPersonen.h"
#include "tree/StamboomTeksten.h"

namespace {

class KinshipWindowTest : public uitest::UiTreeTest {
 protected:
  void SetUp() override {
    UiTreeTest::SetUp();
    saved_ = nsProgrammaSettings::Relationship;
    savedList_ = nsProgrammaSettings::PersonsList;
    MainThread::Init();
    father = Person(u"Vader", u"Kin", Geslacht::Man);
    mother = Person(u"Moeder", u"Kin", Geslacht::Vrouw);
    a = Child(u"Albert");
    b = Child(u"Bert");
    // The layout of the first start: the window's size, the person lists' columns.
    nsProgrammaSettings::Read();
    window.reset(CreateForm<TfrmVerwantschap>(nullptr, tree.get()));
  }
  void TearDown() override {
    window.reset();
    nsProgrammaSettings::Relationship = saved_;
    nsProgrammaSettings::PersonsList = savedList_;
    UiTreeTest::TearDown();
  }
  uint32_t Child(const char16_t* name) {
    const uint32_t c = Person(name, u"Kin", Geslacht::Man);
    Link(c, father, RelatieType::Ouder);
    Link(c, mother, RelatieType::Ouder);
    return c;
  }
  // A click on the person's row in a person list, as a person changes the proband or the relative.
  void ClickPerson(TcmpPersonenlijst* list, uint32_t person) {
    for (int row = list->Grid->FixedRows(); row < list->Grid->RowCount(); ++row) {
      if (list->PersonAt(1, row, 0) != person) continue;
      int col = 0;
      while (col + 1 < list->Grid->ColCount() && list->Grid->ColWidths(col) < 20) ++col;
      const TRect cell = list->Grid->CellRect(col, row);
      Simulate::ClickAt(list->Grid, TPoint{(cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2});
      Simulate::ProcessEvents();
      ASSERT_EQ(list->GetCurrentPersonNumber(), person);
      return;
    }
    FAIL() << "no row for person " << person;
  }
  uint32_t father = 0, mother = 0, a = 0, b = 0;
  TOwnedPtr<TfrmVerwantschap> window;

 private:
  nsProgrammaSettings::RelationshipSettings saved_;
  nsProgrammaSettings::PersonsListSettings savedList_;
};

// Every control a person uses lies visibly inside the window, with room for itself, at the
// default size and after the window is made smaller or larger.
TEST_F(KinshipWindowTest, EveryControlIsOnScreenAtAnySize) {
  nsProgrammaSettings::Relationship.AutomaticCalculation = false;
  window->Show();
  Simulate::ProcessEvents();
  const std::vector<std::pair<const char*, TControl*>> controls = {
      {"butBereken", window->butBereken},   {"chkAutomatisch", window->chkAutomatisch},
      {"edtGeneraties", window->edtGeneraties}, {"udGeneraties", window->udGeneraties},
      {"lblGeneraties", window->lblGeneraties}, {"GrdLinks", window->GrdLinks},
      {"GrdRechts", window->GrdRechts},     {"lstLeft", window->lstLeft},
      {"lstRight", window->lstRight}};
  const auto check = [&](const char* size) {
    QWidget* form = window->Handle();
    const QRect inside = form->rect();
    for (const auto& [name, control] : controls) {
      SCOPED_TRACE(std::string(size) + ": " + name);
      QWidget* widget = control->Handle();
      EXPECT_TRUE(widget->isVisible());
      const QRect at(widget->mapTo(form, QPoint(0, 0)), widget->size());
      EXPECT_GE(at.width(), 12);
      EXPECT_GE(at.height(), 12);
      EXPECT_TRUE(inside.contains(at)) << at.x() << "," << at.y() << " " << at.width() << "x" << at.height()
                                       << " in " << inside.width() << "x" << inside.height();
    }
    // The middle panel follows the person lists, and the grids follow it, without a gap.
    const int listsEnd = window->lstLeft->Handle()->mapTo(form, QPoint(0, window->lstLeft->Height())).y();
    const int buttonTop = window->butBereken->Handle()->mapTo(form, QPoint(0, 0)).y();
    EXPECT_LT(buttonTop - listsEnd, 20);
    const int middleEnd = window->pnlTopBottom->Handle()->mapTo(form, QPoint(0, window->pnlTopBottom->Height())).y();
    EXPECT_EQ(window->GrdLinks->Handle()->mapTo(form, QPoint(0, 0)).y(), middleEnd);
    // The button's caption fits.
    QWidget* button = window->butBereken->Handle();
    EXPECT_GE(button->width(), button->fontMetrics().horizontalAdvance(QString::fromUtf8("Bereken verwantschap")));
  };
  check("default");
  window->SetClientWidth(520);
  window->SetClientHeight(420);
  Simulate::ProcessEvents();
  check("small");
  window->SetClientWidth(1100);
  window->SetClientHeight(800);
  Simulate::ProcessEvents();
  check("large");
}

// A person picks two persons and clicks the button: the grids, the code list and the labels fill.
TEST_F(KinshipWindowTest, ClickingTheButtonComputes) {
  nsProgrammaSettings::Relationship.AutomaticCalculation = false;
  window->Show();
  Simulate::ProcessEvents();
  ClickPerson(window->lstLeft, a);
  ClickPerson(window->lstRight, b);
  ASSERT_TRUE(window->butBereken->Handle()->isVisible());
  ASSERT_TRUE(window->butBereken->Enabled());
  Simulate::Click(window->butBereken);
  Simulate::ProcessEvents();
  EXPECT_EQ(window->lblVerwantschap->Caption().ToUtf8(), "Verwantschap (2 lijnen) consanguïniteit: 50%");
  EXPECT_EQ(window->lblOmschrijving->Caption().ToUtf8(), "broer");
  EXPECT_TRUE(window->lblVerwantschap->Handle()->isVisible());
  EXPECT_TRUE(window->cmbVerwantschap->Handle()->isVisible());
  // The image-only buttons beside the codes show their pictures.
  for (TButton* button : {window->butTotaal, window->butDetail, window->butUitvoer}) {
    EXPECT_TRUE(button->Handle()->isVisible());
    EXPECT_FALSE(static_cast<QPushButton*>(button->Handle())->icon().isNull()) << button->Name().ToUtf8();
  }
  EXPECT_EQ(window->cmbVerwantschap->Items().Count(), 2);
  EXPECT_EQ(window->GrdLinks->RowCount(), 3);
  UnicodeString cell;
  window->GrdLinksGetDisplText(window->GrdLinks, 0, 1, cell);
  EXPECT_NE(cell.ToUtf8().find("2.02"), std::string::npos);
  // The grid's rows are painted with text: the grab of the filled grid differs from the empty one.
  const QImage filled = window->GrdLinks->Handle()->grab().toImage();
  EXPECT_FALSE(window->butBereken->Enabled());
  ClickPerson(window->lstRight, mother);
  EXPECT_TRUE(window->butBereken->Enabled());
  EXPECT_EQ(window->lblOmschrijving->Caption().ToUtf8(), "broer");  // until the next click
  Simulate::Click(window->butBereken);
  Simulate::ProcessEvents();
  EXPECT_EQ(window->lblOmschrijving->Caption().ToUtf8(), "moeder");
  EXPECT_EQ(window->GrdLinks->RowCount(), 2);
  EXPECT_NE(window->GrdLinks->Handle()->grab().toImage(), filled);
}

// A person found by typing in a list's search field is the one the button computes with.
TEST_F(KinshipWindowTest, APersonFoundBySearchingCanBeComputed) {
  nsProgrammaSettings::Relationship.AutomaticCalculation = false;
  const uint32_t other = Person(u"Zoë", u"Zwart", Geslacht::Vrouw);
  window->lstRight->Refresh(nullptr);
  window->Show();
  Simulate::ProcessEvents();
  ClickPerson(window->lstLeft, a);
  ClickPerson(window->lstRight, b);
  Simulate::Click(window->butBereken);
  Simulate::ProcessEvents();
  ASSERT_FALSE(window->butBereken->Enabled());
  TEdit* search = window->lstRight->SearchFields().front().edit;
  ASSERT_TRUE(search->Handle()->isVisible());
  Simulate::Click(search);
  Simulate::Type(search, u"Zwart");
  // The list searches on a short timer after the typing stops, as a person sees it.
  for (int i = 0; i < 200 && window->lstRight->GetCurrentPersonNumber() != other; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    Simulate::ProcessEvents();
  }
  ASSERT_EQ(window->lstRight->GetCurrentPersonNumber(), other);
  ASSERT_TRUE(window->butBereken->Enabled());
  Simulate::Click(window->butBereken);
  Simulate::ProcessEvents();
  const UnicodeString expected = tree->Teksten().GetPersoonTekst(*tree->Personen().FindPersoonInLijst(other), false);
  EXPECT_EQ(window->lblNaamRechts->Caption(), expected);
}

// A click on a row right after typing in the list's search field picks that row, as anywhere else:
// the search still due does not take the row back, and the next keys go to the list, not the field.
TEST_F(KinshipWindowTest, AClickAfterTypingInTheSearchFieldPicksTheRowClicked) {
  window->Show();
  Simulate::ProcessEvents();
  TEdit* search = window->lstLeft->SearchFields().front().edit;
  Simulate::Click(search);
  Simulate::Type(search, u"Ki");
  ClickPerson(window->lstLeft, b);
  // The search timer would fire now, had the click left it running.
  if (window->lstLeft->Timer->Enabled()) window->lstLeft->TimerTimer(nullptr);
  EXPECT_EQ(window->lstLeft->GetCurrentPersonNumber(), b) << "the search due after the typing";
  EXPECT_TRUE(window->lstLeft->Grid->Focused());
  Simulate::Key(window->lstLeft->Grid, 'Q', {}, u'q');
  EXPECT_EQ(search->Text(), u"Ki");
}

// With "Automatisch berekenen" on, choosing another person in a list computes at once.
TEST_F(KinshipWindowTest, AutomaticCalculationFollowsThePersonLists) {
  nsProgrammaSettings::Relationship.AutomaticCalculation = false;
  window->Show();
  Simulate::ProcessEvents();
  Simulate::Click(window->chkAutomatisch);
  Simulate::ProcessEvents();
  ASSERT_TRUE(window->chkAutomatisch->Checked());
  EXPECT_FALSE(window->butBereken->Handle()->isVisible());
  ClickPerson(window->lstLeft, a);
  ClickPerson(window->lstRight, father);
  EXPECT_EQ(window->lblOmschrijving->Caption().ToUtf8(), "vader");
  EXPECT_EQ(window->cmbVerwantschap->Items().Count(), 1);
  EXPECT_TRUE(window->cmbVerwantschap->Handle()->isVisible());
  ClickPerson(window->lstRight, b);
  EXPECT_EQ(window->lblOmschrijving->Caption().ToUtf8(), "broer");
}

// The two lists show the tree's one person list: sorting the right one by birth keeps the left
// one on its person, so that both selections name the persons the labels name.
TEST_F(KinshipWindowTest, SortingOneListKeepsBothOnTheirPersons) {
  nsProgrammaSettings::Relationship.AutomaticCalculation = true;
  nsProgrammaSettings::PersonsList.LockSort = false;
  const uint32_t anton = Person(u"Anton", u"Kin", Geslacht::Man, persontest::Date(1, 1, 1890));
  Person(u"Zeger", u"Kin", Geslacht::Man, persontest::Date(1, 1, 1990));
  window->lstLeft->Refresh(nullptr);
  window->lstRight->Refresh(nullptr);
  window->Show();
  Simulate::ProcessEvents();
  ClickPerson(window->lstLeft, anton);
  ClickPerson(window->lstRight, b);
  const UnicodeString left = window->lblNaamLinks->Caption();
  const UnicodeString right = window->lblNaamRechts->Caption();
  ASSERT_FALSE(left.IsEmpty());
  TAdvStringGrid* grid = window->lstRight->Grid;
  int born = -1;
  for (int col = 0; col < grid->ColCount() && born < 0; ++col) {
    if (window->lstRight->ColumnHeaderText(false, col).Pos(u"Geboren") > 0) born = col;
  }
  ASSERT_GE(born, 0) << "the column Geboren is shown";
  const int before = window->lstLeft->Grid->Row();
  grid->SetLeftCol(born);  // scrolled to, as a person does to reach the column
  Simulate::ProcessEvents();
  const TRect header = grid->CellRect(born, 0);
  Simulate::ClickAt(grid, TPoint{(header.Left + header.Right) / 2, (header.Top + header.Bottom) / 2});
  Simulate::ProcessEvents();
  ASSERT_NE(window->lstLeft->Grid->Row(), before) << "the sort moved the left person's row";
  EXPECT_EQ(window->lstLeft->GetCurrentPersonNumber(), anton);
  EXPECT_EQ(window->lstRight->GetCurrentPersonNumber(), b);
  EXPECT_EQ(window->lblNaamLinks->Caption(), left);
  EXPECT_EQ(window->lblNaamRechts->Caption(), right);
}

TEST_F(KinshipWindowTest, FullSiblingsInBothModes) {
  window->SetProband(tree->Personen().FindPersoonInLijst(a));
  window->SetVerwant(tree->Personen().FindPersoonInLijst(b));
  window->edtGeneraties->SetText(u"3");
  window->butBereken->Click();
  ASSERT_NE(window->GetRelation(), nullptr);
  EXPECT_EQ(window->GetPersonA(), a);
  EXPECT_EQ(window->GetPersonB(), b);
  EXPECT_EQ(window->lblVerwantschap->Caption().ToUtf8(), "Verwantschap (2 lijnen) consanguïniteit: 50%");
  EXPECT_EQ(window->cmbVerwantschap->Items().Count(), 2);
  EXPECT_TRUE(window->cmbVerwantschap->Enabled());
  EXPECT_FALSE(window->butBereken->Enabled());
  EXPECT_EQ(window->GrdLinks->RowCount(), 3);
  EXPECT_EQ(window->GrdRechts->RowCount(), 5);  // both lines, the ancestor twice
  window->cmbVerwantschap->SetItemIndex(1);
  window->cmbVerwantschapChange(window->cmbVerwantschap);
  EXPECT_EQ(window->GetCode(), 1);
  EXPECT_EQ(window->GetLineA()->GetPersoonNr(1), mother);
  window->SetMode(false);
  EXPECT_EQ(window->GrdLinks->ColCount(), 2);
  EXPECT_EQ(window->GrdLinks->RowCount(), 3);
  uint32_t gone = 0;
  window->OnGotoPersoon = [&](uint32_t p) { gone = p; };
  window->GrdRechts->SetRow(1);
  window->GridDblClick(window->GrdRechts);
  EXPECT_EQ(gone, mother);
}

// No kinship: the labels stay empty and the code list off.
TEST_F(KinshipWindowTest, NoKinship) {
  const uint32_t stranger = Person(u"Vreemde", u"Anders", Geslacht::Man);
  window->SetProband(tree->Personen().FindPersoonInLijst(a));
  window->SetVerwant(tree->Personen().FindPersoonInLijst(stranger));
  window->Bereken();
  EXPECT_TRUE(window->lblVerwantschap->Caption().IsEmpty());
  EXPECT_FALSE(window->cmbVerwantschap->Enabled());
  EXPECT_EQ(window->GrdLinks->RowCount(), 2);
}

}  // namespace
