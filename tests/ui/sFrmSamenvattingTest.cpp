/*
 * Drives the summary card in its two forms: the borderless hover card that list windows share, and
 * the separate tool window created with a second argument of true. The fixture builds a small
 * family in a tree, a main window and a set of replaceable services; the tests then show a card
 * for a person and compare its lines, size, place and reactions with what the summary functions
 * return. Jumps to a person land in a vector and registry calls in a log, so a test reads effects
 * from there. The services are shared by the whole class TFrmSamenvatting, so they have to be in
 * place before a card is shown and cleared again afterwards.
 */
#include "ui/sFrmSamenvatting.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <tuple>

#include "platform/widgets/ActnList.h"
#include "platform/widgets/Clipboard.h"
#include "platform/widgets/Menus.h"
#include "platform/widgets/PaintBox.h"
#include "ui/WindowRegistration.h"
#include "platform/widgets/ToolBars.h"
#include "tests/support/TranslationScope.h"
#include "tests/ui/UiTreeFixture.h"

namespace {

using persontest::Date;

// Jan is the person most tests show: he has a partner, a child and a birth date, so his card holds
// relative lines as well as an event line. Anna and Kees have no date.
class FrmSamenvattingTest : public uitest::UiTreeTest {
 protected:
  void SetUp() override {
    UiTreeTest::SetUp();
    jan = Person(u"Jan", u"Jansen", Geslacht::Man, Date(1, 2, 1950));
    anna = Person(u"Anna", u"Visser", Geslacht::Vrouw);
    kees = Person(u"Kees", u"Jansen", Geslacht::Man);
    Couple(jan, anna);
    EXPECT_TRUE(Link(jan, kees, RelatieType::Kind));
    main.reset(CreateForm<TForm>(nullptr));
    main->SetBounds(0, 0, 1000, 700);
    InstallServices({});
  }
  // The services capture this fixture, so they are replaced by empty ones before it goes away. The
  // two display settings are global as well and would widen the cards of later tests.
  void TearDown() override {
    TFrmSamenvatting::InstallServices({});
    nsOrvelinSettings::PreferencesScreenMain.ShowGender = false;
    nsOrvelinSettings::PreferencesScreenMain.ShowReliability = false;
    UiTreeTest::TearDown();
  }

  // Completes the services a test passes in, so a test names just the one it cares about. It hides
  // the static method of the same name on the form, which is why that one is called with its class
  // name.
  void InstallServices(TFrmSamenvatting::Services services) {
    // The lambda reads main at the time of the call, not at installation.
    services.MainWindow = [this] { return main.get(); };
    if (!services.GotoPersoon) services.GotoPersoon = [this](uint32_t p) { gone.push_back(p); };
    TFrmSamenvatting::InstallServices(std::move(services));
  }

  // The index of the first line of a person or of a kind.
  static int LineOf(const TFrmSamenvatting& card, int32_t persoon, int32_t soort) {
    for (size_t i = 0; i < card.Regels.size(); ++i) {
      // PersoonNr is signed while the fixture keeps unsigned numbers, hence the casts at the
      // callers.
      if (card.Regels[i].PersoonNr == persoon && card.Regels[i].Soort == soort) return static_cast<int>(i);
    }
    return -1;
  }
  void DoubleClickLine(TFrmSamenvatting& card, int line) {
    // Three pixels below the top of the text puts the pointer inside the line and not on the
    // border with the one above.
    Simulate::DoubleClickAt(card.PaintBox, {10, SummaryLayout::TextTop(line, card.RegelHoogte) + 3});
  }

  uint32_t jan = 0, anna = 0, kees = 0;
  TOwnedPtr<TForm> main;
  std::vector<uint32_t> gone;
};

TEST_F(FrmSamenvattingTest, SharedCardShowsThePersonWhereAskedAndHidesForAnUnknownOne) {
  TOwnedPtr<TFrmSamenvatting> card(CreateForm<TFrmSamenvatting>(nullptr));
  EXPECT_FALSE(card->IsVenster);
  EXPECT_FALSE(card->Controlbar->Visible());
  EXPECT_EQ(card->BorderStyle(), bsNone);
  EXPECT_EQ(card->HelpContext, 11422000);
  EXPECT_EQ(card->RegelHoogte, 14);

  int idleCalls = 0;
  card->ShowPersoonDefault(120, 80, jan, [&](TObject*, bool&) { ++idleCalls; }, tree.get());
  EXPECT_TRUE(card->Visible());
  // ShowPersoonDefault sets the flag to 1; ShowPersoon takes it as an argument, which the next
  // show uses to pass 0.
  EXPECT_EQ(card->IdleFlag, 1);
  EXPECT_EQ(card->Regels, BuildPersonSummary(*tree, jan).Regels);
  // Each line takes 14 pixels and 4 are added once: a card of 10 lines is 144 pixels high.
  EXPECT_EQ(card->ClientHeight(), static_cast<int>(card->Regels.size()) * 14 + 4);
  EXPECT_EQ(card->ClientWidth(), card->MaxBreedte);
  EXPECT_EQ(card->Left(), 120);
  EXPECT_EQ(card->Top(), 80);
  EXPECT_TRUE(registry.calls.empty()) << "the hover card is not in the window registry";

  // The main window's idle handler leaves a visible card alone while the flag is 0.
  card->ShowPersoon(120, 80, kees, 0, nullptr, tree.get());
  EXPECT_EQ(card->IdleFlag, 0);
  EXPECT_EQ(card->Regels, BuildPersonSummary(*tree, kees).Regels);

  // No person has this number. The lines of Kees from the show before must go too, not just the
  // window.
  card->ShowPersoonDefault(120, 80, 424242, nullptr, tree.get());
  EXPECT_FALSE(card->Visible());
  EXPECT_TRUE(card->Regels.empty());
  card->ShowPersoonDefault(120, 80, jan, nullptr, nullptr);
  EXPECT_FALSE(card->Visible()) << "no tree, no card";
}

TEST_F(FrmSamenvattingTest, ActivationHandsTheIdleEventToTheListThatShowedTheCard) {
  TOwnedPtr<TFrmSamenvatting> card(CreateForm<TFrmSamenvatting>(nullptr));
  int idleCalls = 0;
  card->ShowPersoonDefault(10, 10, jan, [&](TObject*, bool&) { ++idleCalls; }, tree.get());
  // The handler given at the show is installed in the application at activation, so the test
  // raises that event itself.
  card->FormActivate(card.get());
  ASSERT_TRUE(Application->OnIdle);
  bool done = true;
  Application->OnIdle(nullptr, done);
  EXPECT_EQ(idleCalls, 1);
  EXPECT_EQ(card->PaintBox->Cursor(), 2);
  EXPECT_EQ(registry.Names(), std::vector<std::string>{"Select"});

  TOwnedPtr<TFrmSamenvatting> window(CreateForm<TFrmSamenvatting>(nullptr, true));
  window->ShowPersoonDefault(10, 10, jan, [&](TObject*, bool&) { ++idleCalls; }, tree.get());
  // OnIdle still holds the handler of the hover card at this point, so finding it empty proves
  // that the window card cleared it, although it was given a handler of its own.
  window->FormActivate(window.get());
  EXPECT_FALSE(Application->OnIdle) << "a window card clears the idle event";
}

TEST_F(FrmSamenvattingTest, CardKeepsInsideTheMainWindowAndIsCutToHalfItsWidth) {
  main->SetBounds(50, 40, 300, 400);
  TOwnedPtr<TFrmSamenvatting> card(CreateForm<TFrmSamenvatting>(nullptr));
  // The main window ends at x 350 and y 440. A card 150 wide at x 300 would reach 450, so it is
  // moved back until its right edge is at 347 and its bottom edge at 437.
  card->ShowPersoonDefault(300, 420, jan, nullptr, tree.get());
  // Without a natural width above 150 the cut to half of 300 would not be exercised.
  ASSERT_GT(card->MaxBreedte, 150);
  EXPECT_EQ(card->ClientWidth(), 150);
  EXPECT_EQ(card->Left() + card->Width(), 50 + 300 - 3);
  EXPECT_EQ(card->Top() + card->Height(), 40 + 400 - 3);
  EXPECT_EQ(card->PosX, card->Left());

  card->ShowPersoonDefault(10, 5, jan, nullptr, tree.get());
  EXPECT_EQ(card->Left(), 10) << "a request left of the main window is not moved";
  EXPECT_EQ(card->Top(), 5);
}

TEST_F(FrmSamenvattingTest, GenderAndReliabilityMakeTheCardTwoLineHeightsWider) {
  TOwnedPtr<TFrmSamenvatting> card(CreateForm<TFrmSamenvatting>(nullptr));
  card->ShowPersoonDefault(10, 10, jan, nullptr, tree.get());
  // Measured while both settings are off. With lines of 14 pixels the second show has to come out
  // 28 wider.
  const int plain = card->MaxBreedte;
  nsOrvelinSettings::PreferencesScreenMain.ShowGender = true;
  nsOrvelinSettings::PreferencesScreenMain.ShowReliability = true;
  card->ShowPersoonDefault(10, 10, jan, nullptr, tree.get());
  EXPECT_EQ(card->MaxBreedte, plain + 2 * card->RegelHoogte);
}

TEST_F(FrmSamenvattingTest, LinesAreMeasuredInTheCardFontFromTheFirstShow) {
  TOwnedPtr<TFrmSamenvatting> card(CreateForm<TFrmSamenvatting>(nullptr));
  // Set after the card is created, so the show itself has to pick up the size. A width measured in
  // another font would differ from the one found after the first paint.
  nsOrvelinSettings::PreferencesMain.FontSize = 14;
  card->ShowPersoonDefault(10, 10, jan, nullptr, tree.get());
  const int first = card->MaxBreedte;
  Simulate::ProcessEvents();
  (void)card->PaintBox->Handle()->grab();  // painted once
  card->ShowPersoonDefault(10, 10, jan, nullptr, tree.get());
  EXPECT_EQ(card->MaxBreedte, first);
  EXPECT_EQ(card->RegelHoogte, 18);
}

TEST_F(FrmSamenvattingTest, SharedCardDrawsItsFrameAndRules) {
  TOwnedPtr<TFrmSamenvatting> card(CreateForm<TFrmSamenvatting>(nullptr));
  card->ShowPersoonDefault(10, 10, jan, nullptr, tree.get());
  // A rule belongs to no person, so its person number is 0.
  const int rule = LineOf(*card, 0, RegelSoort::Lijn);
  ASSERT_GE(rule, 0);
  const QImage shot = card->PaintBox->Handle()->grab().toImage();
  const QColor black(Qt::black);
  const int w = card->PaintBox->Width();
  const int h = card->PaintBox->Height();
  EXPECT_EQ(shot.pixelColor(0, 0), black);
  EXPECT_EQ(shot.pixelColor(w - 1, h - 1), black);
  const int y = SummaryLayout::RuleRow(rule, card->RegelHoogte);
  // The rule leaves four pixels free at both ends: on a card 200 wide it runs from x 4 to x 195,
  // and x 3 and x 196 keep the background.
  EXPECT_EQ(shot.pixelColor(4, y), black);
  EXPECT_EQ(shot.pixelColor(w - 5, y), black);
  EXPECT_NE(shot.pixelColor(w - 4, y), black);
  EXPECT_NE(shot.pixelColor(3, y), black);
}

TEST_F(FrmSamenvattingTest, WindowCardHasItsCaptionToolBarAndRegistryEntry) {
  testsupport::TranslationScope english({{u"Samenvatting van", u"Summary of"}, {u"Persoon", u"Person"}});
  // A plain pointer, because the test ends the life of this card itself after calling FormClose.
  auto* card = CreateForm<TFrmSamenvatting>(nullptr, true);
  EXPECT_TRUE(card->IsVenster);
  EXPECT_TRUE(card->Controlbar->Visible());
  EXPECT_EQ(card->BorderStyle(), bsSizeToolWin);
  EXPECT_EQ(card->BorderIcons(), biSystemMenu);
  EXPECT_EQ(card->Color(), clBtnFace);
  card->ShowPersoonDefault(5, 5, jan, nullptr, tree.get());
  EXPECT_EQ(card->Caption().ToUtf8(), "Summary of Jan Jansen");
  // The tool bar takes its height from the client area, so it comes on top of the lines and the 4
  // pixels.
  EXPECT_EQ(card->ClientHeight(),
            static_cast<int>(card->Regels.size()) * card->RegelHoogte + card->Controlbar->Height() + 4);
  EXPECT_EQ(registry.Names(), std::vector<std::string>{"Register 3"});

  TCloseAction action = caHide;
  // Called directly, so nothing acts on the returned caFree; the handler does take the card out of
  // the registry.
  card->FormClose(card, action);
  EXPECT_EQ(action, caFree);
  EXPECT_EQ(registry.Names(), (std::vector<std::string>{"Register 3", "Unregister"}));
  card->Free();
}

TEST_F(FrmSamenvattingTest, DoubleClickOnAWindowCardGoesToThePersonOfTheLine) {
  TOwnedPtr<TFrmSamenvatting> card(CreateForm<TFrmSamenvatting>(nullptr, true));
  card->ShowPersoonDefault(5, 5, jan, nullptr, tree.get());
  Simulate::ProcessEvents();

  DoubleClickLine(*card, LineOf(*card, static_cast<int32_t>(kees), RegelSoort::Verwant));
  EXPECT_EQ(gone, std::vector<uint32_t>{kees});
  EXPECT_EQ(card->GekozenPersoon, kees);
  EXPECT_EQ(card->IdleFlag, 1);

  DoubleClickLine(*card, LineOf(*card, static_cast<int32_t>(jan), RegelSoort::Persoon) + 1);  // his birth
  EXPECT_EQ(gone, (std::vector<uint32_t>{kees, jan})) << "an event line goes to the person himself";

  // Reset to 0 so that the 1 found below can come from this double click alone.
  card->IdleFlag = 0;
  DoubleClickLine(*card, 0);  // the heading
  EXPECT_EQ(gone.size(), 2u);
  EXPECT_EQ(card->GekozenPersoon, 0u);
  EXPECT_EQ(card->IdleFlag, 1) << "a heading changes only the idle flag";

  card->IdleFlag = 0;
  // At y 1 no line is hit, and then even the idle flag stays as it was.
  Simulate::DoubleClickAt(card->PaintBox, {10, 1});  // above the first line
  EXPECT_EQ(card->IdleFlag, 0);

  // The fixture fills in GotoPersoon again, so a jump made in spite of the dialog would still be
  // recorded in gone.
  InstallServices({.RelationDialogVisible = [] { return true; }});
  DoubleClickLine(*card, LineOf(*card, static_cast<int32_t>(kees), RegelSoort::Verwant));
  EXPECT_EQ(gone.size(), 2u) << "not while the relation dialog shows";

  // Lifts the dialog's veto, leaving the detached tree as the reason for the next refusal.
  InstallServices({});
  TreeWindowLink::DetachAll(tree.get());
  EXPECT_EQ(card->GetStamboom(), nullptr);
  DoubleClickLine(*card, LineOf(*card, static_cast<int32_t>(kees), RegelSoort::Verwant));
  EXPECT_EQ(gone.size(), 2u) << "the persons of a closed tree are gone";
}

TEST_F(FrmSamenvattingTest, DoubleClickOnTheHoverCardDoesNothing) {
  TOwnedPtr<TFrmSamenvatting> card(CreateForm<TFrmSamenvatting>(nullptr));
  card->ShowPersoonDefault(5, 5, jan, nullptr, tree.get());
  card->IdleFlag = 0;
  DoubleClickLine(*card, 1);
  EXPECT_TRUE(gone.empty());
  EXPECT_EQ(card->IdleFlag, 0);
  // Starts at the opposite value, so caHide must have been set by the handler.
  TCloseAction action = caFree;
  card->FormClose(card.get(), action);
  EXPECT_EQ(action, caHide) << "closing the shared card only hides it";
}

TEST_F(FrmSamenvattingTest, CopyPutsTheLinesOnTheClipboard) {
  TOwnedPtr<TFrmSamenvatting> card(CreateForm<TFrmSamenvatting>(nullptr, true));
  card->ShowPersoonDefault(5, 5, jan, nullptr, tree.get());
  Clipboard().Clear();
  EXPECT_EQ(card->Action1->ShortCut(), ShortCut('C', ssCtrl));
  EXPECT_EQ(card->Kopie1->Action(), card->Action1);
  Simulate::Key(card.get(), 'C', ssCtrl);
  EXPECT_EQ(Clipboard().AsText(), SummaryCopyText(card->Regels)) << "Ctrl+C";
  // Emptied between the two commands; otherwise the text left by Ctrl+C would satisfy the check of
  // the menu item.
  Clipboard().Clear();
  card->Kopie1->Click();
  EXPECT_EQ(Clipboard().AsText(), SummaryCopyText(card->Regels)) << "the pop-up item";
}

TEST_F(FrmSamenvattingTest, OverviewGoesToTheReportServiceAndIsDisabledWithoutOne) {
  TOwnedPtr<TFrmSamenvatting> card(CreateForm<TFrmSamenvatting>(nullptr, true));
  card->ShowPersoonDefault(5, 5, jan, nullptr, tree.get());
  // The services from SetUp have no ShowReport, and the button follows that.
  EXPECT_FALSE(card->ButLijst->Enabled());
  EXPECT_EQ(card->ButLijst->Hint().ToUtf8(), "Overzicht...");

  std::vector<std::tuple<UnicodeString, int, UnicodeString>> reports;
  InstallServices({.ShowReport = [&](const UnicodeString& title, int kind, const UnicodeString& body) {
    reports.emplace_back(title, kind, body);
  }});
  card->ShowPersoonDefault(5, 5, jan, nullptr, tree.get());
  EXPECT_TRUE(card->ButLijst->Enabled());
  card->ButLijst->Click();
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(std::get<0>(reports[0]).ToUtf8(), "Samenvatting");
  EXPECT_EQ(std::get<1>(reports[0]), VensterSoort::Rapport);  // closed, never only hidden
  EXPECT_EQ(std::get<2>(reports[0]), SummaryOverviewHtml(card->Regels));
}

TEST_F(FrmSamenvattingTest, F1OpensTheCardsHelpAndF9TheWindowList) {
  TOwnedPtr<TFrmSamenvatting> card(CreateForm<TFrmSamenvatting>(nullptr, true));
  uint16_t key = VK_F1;
  // The handler takes the key by reference, hence the variable, which is set anew for F9. The card
  // has not been shown: these keys need no person.
  card->FormKeyDown(card.get(), key, {});
  EXPECT_EQ(helpAskedFor, std::vector<TComponent*>{card.get()});
  key = VK_F9;
  card->FormKeyDown(card.get(), key, {});
  EXPECT_EQ(registry.Names(), std::vector<std::string>{"ShowAndActivate"});
}

}  // namespace
