// The pages of the preferences for the program, the reports, the windows, the calendar, GEDCOM
// export, the matching service and the tests.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/MessageBoxes.h"
#include "core/PackedDate.h"
#include "platform/runtime/FileSystem.h"
#include "platform/runtime/IniFile.h"
#include "platform/widgets/Buttons.h"
#include "platform/widgets/Simulate.h"
#include "platform/widgets/StdCtrls.h"
#include "settings/nsOrvelinFolder.h"
#include "tests/settings/dialogs/VoorkeurFixture.h"
#include "tests/support/TestSupport.h"

namespace {

// Extends the shared fixture with known starting values for the sections these pages edit. A test
// changes controls inside Run and looks at the settings after it returns; a callback that closes
// nothing itself is cancelled by Run, so such a test sees only what the dialog does without
// saving.
class VoorkeurPaginaTest : public VoorkeurTest {
 protected:
  // The base SetUp must come first: it takes the working copy that TearDown applies, and after the
  // assignments below it would save the test's values instead of the user's.
  // PreferencesScreenSource is not reset here, so a test that depends on it sets it itself.
  void SetUp() override {
    VoorkeurTest::SetUp();
    ns::PreferencesMain.FontSize = 12;
    ns::PreferencesReport = {};
    ns::PreferencesReport.FontSize = 10;
    ns::PreferencesReport.GenerationAmount = 3;
    ns::PreferencesReportPath = {};
    ns::PreferencesReportGraphic = {};
    ns::PreferencesReportGraphic.ImageWidth = 18;
    ns::PreferencesReportGraphic.AncestorsGenerations = 5;
    ns::PreferencesReportGraphic.DescendantGenerations = 5;
    ns::PreferencesReportText = {};
    ns::PreferencesReportText.CheckDeathAge = 100;
    ns::PreferencesScreen = {};
    ns::PreferencesScreenCalendar = {};
    ns::PreferencesGedcom = {};
    ns::PreferencesOnlineServicesMyHeritage = {};
    ns::PreferencesOnlineServicesMyHeritage.MyHeritageError = 200;
  }

  // Clicks a box as the user does, with Shift held when asked.
  static void ClickBox(TControl* box, bool shift = false) {
    // The modifier has to be down before the click, since the box's handler looks at it then.
    // Clearing it afterwards keeps Shift from leaking into the next click.
    if (shift) KeyState::TestHooks::SetModifiers(ssShift);
    Simulate::ClickAt(box, {6, 8});
    KeyState::TestHooks::ClearModifiers();
  }
  // Handles the waiting events after the page change, so that the page is in place before a test
  // clicks on it.
  static void Show(TVoorkeuren& d, int page) {
    d.PageMain->SetActivePageIndex(page);
    Simulate::ProcessEvents();
  }
};

// Each control reaches its setting through "Opslaan" and the saved settings file.
TEST_F(VoorkeurPaginaTest, TheNewPagesRoundTripThroughTheSettingsFile) {
  // A pair of functions for one setting: change works on the control in the open dialog, changed
  // looks at the setting after it has been loaded again. The name is printed when the pair does
  // not agree.
  struct Row {
    const char* name;
    std::function<void(TVoorkeuren&)> change;
    std::function<bool()> changed;
  };
  // The rows are all applied in one dialog run, so a new row must not alter the control or setting
  // of another. Each should also ask for a value that differs from the starting one;
  // GenerationAmount, for instance, goes from 3 to 7.
  const std::vector<Row> rows = {
      {"CheckForUpdates", [](TVoorkeuren& d) { d.ChkUpdate->SetChecked(true); },
       [] { return ns::PreferencesMain.CheckForUpdates; }},
      {"FontSize", [](TVoorkeuren& d) { d.UpDownLettergrootte->SetPosition(14); },
       [] { return ns::PreferencesMain.FontSize == 14; }},
      {"ShowHint", [](TVoorkeuren& d) { d.ChkHint->SetChecked(true); },
       [] { return ns::PreferencesScreenMain.ShowHint; }},
      {"GenerationLimit", [](TVoorkeuren& d) { d.ChkKAantal->SetChecked(true); },
       [] { return ns::PreferencesReport.GenerationLimit; }},
      {"GenerationAmount", [](TVoorkeuren& d) { d.KGeslachten->SetText(u"7"); },
       [] { return ns::PreferencesReport.GenerationAmount == 7; }},
      {"ReliabilityText2", [](TVoorkeuren& d) { d.EdtZeker[2]->SetText(u"wellicht"); },
       [] { return ns::PreferencesReport.ReliabilityText[2] == u"wellicht"; }},
      {"Report FontSize", [](TVoorkeuren& d) { d.CmbFontSize->SetText(u"14"); },
       [] { return ns::PreferencesReport.FontSize == 14; }},
      {"NumberingRomain", [](TVoorkeuren& d) { d.ChkGNumRom->SetChecked(true); },
       [] { return ns::PreferencesReport.NumberingRomain && !ns::PreferencesReport.NumberingSub; }},
      {"IECompatibilityMode", [](TVoorkeuren& d) { d.CmbIECompatibilityMode->SetItemIndex(4); },
       [] { return ns::PreferencesReport.IECompatibilityMode == 4; }},
      {"TextAncestor", [](TVoorkeuren& d) { d.TemplateFields[0]->SetText(u"/sjablonen/eigen.qsj"); },
       [] { return ns::PreferencesReportPath.TextAncestor == u"/sjablonen/eigen.qsj"; }},
      {"ImageWidth graphic", [](TVoorkeuren& d) { d.EdtGrafischBreed->SetText(u"22"); },
       [] { return ns::PreferencesReportGraphic.ImageWidth == 22; }},
      {"PublishGender", [](TVoorkeuren& d) { d.GraphicBoxes[3]->SetChecked(true); },
       [] { return ns::PreferencesReportGraphic.PublishGender; }},
      {"PublishReligion", [](TVoorkeuren& d) { d.TextBoxes[19]->SetChecked(true); },
       [] { return ns::PreferencesReportText.PublishReligion; }},
      {"CheckDeathText", [](TVoorkeuren& d) { d.edtOvlTekst->SetText(u"is gestorven"); },
       [] { return ns::PreferencesReportText.CheckDeathText == u"is gestorven"; }},
      {"ImageHeight text", [](TVoorkeuren& d) { d.EdtFotoHoogte->SetText(u"12"); },
       [] { return ns::PreferencesReportText.ImageHeight == 12; }},
      {"DescendentsGeneration", [](TVoorkeuren& d) { d.RadGeneratie->SetChecked(true); },
       [] { return ns::PreferencesReportText.DescendentsGeneration; }},
      {"ColorIncludeLists", [](TVoorkeuren& d) { d.chkLijst->SetChecked(true); },
       [] { return ns::PreferencesScreen.ColorIncludeLists; }},
      {"ShowListFact", [](TVoorkeuren& d) { d.MarkerBoxes[6]->SetChecked(true); },
       [] { return ns::PreferencesScreen.ShowListFact; }},
      {"ShowSources", [](TVoorkeuren& d) { d.ChkVisBronnenlijst->SetChecked(false); },
       [] { return !ns::PreferencesScreenSource.ShowSources; }},
      {"UseSpfx", [](TVoorkeuren& d) { d.GedcomBoxes[24]->SetChecked(true); },
       [] { return ns::PreferencesGedcom.UseSpfx; }},
      {"ExportFactTitle", [](TVoorkeuren& d) { d.GedcomBoxes[8]->SetChecked(true); },
       [] { return ns::PreferencesGedcom.ExportFactTitle; }},
      {"CharacterSet", [](TVoorkeuren& d) { d.CmbKarakterset->SetItemIndex(6); },
       [] { return ns::PreferencesGedcom.CharacterSet == 6; }},
      {"MatchesRejected", [](TVoorkeuren& d) { d.ChkMatchRejected->SetChecked(true); },
       [] { return ns::PreferencesOnlineServicesMyHeritage.MatchesRejected; }},
      {"MinimalConfidence", [](TVoorkeuren& d) { d.TBMinimalmatchconfidence->SetPosition(35); },
       [] { return ns::PreferencesOnlineServicesMyHeritage.MinimalConfidence == 35; }},
      {"Type", [](TVoorkeuren& d) { d.CmbMatchtype->SetItemIndex(2); },
       [] { return ns::PreferencesOnlineServicesMyHeritage.Type == 2; }},
  };
  // The ShowSources row unticks its box, so the setting has to start on for that change to mean
  // anything.
  ns::PreferencesScreenSource.ShowSources = true;
  ASSERT_TRUE(Run([&](TVoorkeuren& d) {
    for (const Row& row : rows) row.change(d);
    Simulate::Click(d.ButOK);
  }));
  // A new working copy starts from the current settings. Blanking the sections named below and
  // applying the copy wipes them in memory, while a section not named keeps its value.
  PreferencesWorkingCopy blank;
  blank.Main = {};
  blank.Report = {};
  blank.ReportPath = {};
  blank.Graphic = {};
  blank.Text = {};
  blank.Screen = {};
  blank.ScreenMain = {};
  blank.ScreenSource = {};
  blank.Gedcom = {};
  blank.Matching = {};
  ApplyWorkingCopy(blank);
  // After the wipe, only the profile file can bring the changed values back, so the checks below
  // cover saving and loading as well as the controls. A row for a section that is not blanked
  // above would pass without the file.
  ns::Load(nsProgrammaSettings::ProfilePath());
  for (const Row& row : rows) EXPECT_TRUE(row.changed()) << row.name;
}

// The conversions of the pages' fields, each from a value typed or loaded to the value stored.
TEST_F(VoorkeurPaginaTest, FieldsStoreTheirConvertedValues) {
  // The steps run in order: before sets a value ahead of the dialog's loading, type acts on the
  // open dialog, and stored is asked after saving. The field before may be null.
  struct Case {
    const char* name;
    std::function<void()> before;
    std::function<void(TVoorkeuren&)> type;
    std::function<bool()> stored;
  };
  // The limits work at different moments. A font size of 20 is shown as 20 and cut to 15 on
  // saving; an image width of 0 is already shown as 10 on loading, and a typed 0 is stored as 10
  // too. Text that is no whole number, such as "13,5", leaves the old report size of 10.
  const std::vector<Case> cases = {
      {"font size above the up-down's range shows but stores 15",
       [] { ns::PreferencesMain.FontSize = 20; }, [](TVoorkeuren& d) { EXPECT_EQ(d.editLettergrootte->Text(), "20"); },
       [] { return ns::PreferencesMain.FontSize == 15; }},
      {"report font size not a number", nullptr, [](TVoorkeuren& d) { d.CmbFontSize->SetText(u"13,5"); },
       [] { return ns::PreferencesReport.FontSize == 10; }},
      {"generation count 0 stores 1", nullptr, [](TVoorkeuren& d) { d.KGeslachten->SetText(u"0"); },
       [] { return ns::PreferencesReport.GenerationAmount == 1; }},
      {"pedigree generations below 2", nullptr, [](TVoorkeuren& d) { d.EdtGrafischVoorgeslacht->SetText(u"1"); },
       [] { return ns::PreferencesReportGraphic.AncestorsGenerations == 2; }},
      {"image width 0 stores 10", [] { ns::PreferencesReportText.ImageWidth = 0; },
       [](TVoorkeuren& d) { EXPECT_EQ(d.EdtFotoBreedte->Text(), "10"); d.EdtFotoBreedte->SetText(u"0"); },
       [] { return ns::PreferencesReportText.ImageWidth == 10; }},
      {"death age leniently", nullptr, [](TVoorkeuren& d) { d.edtOvlLeeftijd->SetText(u"80"); },
       [] { return ns::PreferencesReportText.CheckDeathAge == 80; }},
      {"reliability text in the ANSI code page", nullptr,
       [](TVoorkeuren& d) { d.EdtZeker[1]->SetText(u"w\u00e9l \u0141"); },
       [] { return ns::PreferencesReport.ReliabilityText[1] == u"w\u00e9l ?"; }},
      {"calendar year", nullptr, [](TVoorkeuren& d) { d.GeboorteNa->SetText(u"1900"); },
       [] {
         // Comparing with PackedDate alone would also pass if both sides were 0, hence the check
         // for a value other than 0. DiedAfter must stay 0, which shows that the year went into
         // one field only.
         return ns::PreferencesScreenCalendar.BornAfter == static_cast<int>(PackedDate(u"1900").GetValue()) &&
                ns::PreferencesScreenCalendar.BornAfter != 0 && ns::PreferencesScreenCalendar.DiedAfter == 0;
       }},
      {"empty template field gets its standard template", nullptr,
       [](TVoorkeuren& d) { d.TemplateFields[2]->SetText(UnicodeString()); },
       [] {
         // The third template field belongs to TextDecendant. Emptying it stores the full path of
         // a standard template, not an empty string.
         return ns::PreferencesReportPath.TextDecendant ==
                nsOrvelinFolder::GetOrvelinRapportenFolder() + u"Parenteel.qsj";
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets the starting values anew, so what one case stored cannot reach the next. The
    // unreadable report size, for example, relies on SetUp's 10.
    SetUp();
    // Calling an empty std::function throws, so a case without a preparation is skipped here.
    if (c.before) c.before();
    ASSERT_TRUE(Run([&](TVoorkeuren& d) {
      c.type(d);
      Simulate::Click(d.ButOK);
    }));
    EXPECT_TRUE(c.stored());
    TearDown();
  }
  // The loop ends with a TearDown, and the framework calls TearDown once more after the test body.
  // This SetUp gives that last call a fixture to take down.
  SetUp();
}

// A stored report font size of 0 becomes 12 in the setting itself, even when the user cancels.
TEST_F(VoorkeurPaginaTest, AZeroReportFontSizeBecomesTwelveOnLoading) {
  ns::PreferencesReport.FontSize = 0;
  UnicodeString shown;
  // The callback only reads, so Run cancels the dialog and returns false. The 12 found afterwards
  // was therefore put in the setting while loading, not by saving.
  EXPECT_FALSE(Run([&](TVoorkeuren& d) { shown = d.CmbFontSize->Text(); }));
  EXPECT_EQ(shown, "12");
  EXPECT_EQ(ns::PreferencesReport.FontSize, 12);
}

// "Toon alle dialogen" forgets every remembered answer at once, also when the dialog is cancelled.
TEST_F(VoorkeurPaginaTest, ShowAllDialogsForgetsTheRememberedAnswers) {
  const UnicodeString file = nsOrvelinFolder::GetProgramFolder() + SettingsFileName;
  // The folder has to exist before the remembered answer can be written into it.
  FileSystem::ForceFolders(nsOrvelinFolder::GetProgramFolder());
  TIniFile(file).WriteInteger(u"DefaultAnswer", u"42", 6);
  // Any value other than 0 will do: the button must bring it back to 0.
  nsProgrammaSettings::Main.ShowAutoUpdate = 12345;
  bool disabled = false;
  EXPECT_FALSE(Run([&](TVoorkeuren& d) {
    Simulate::Click(d.butToonDialogen);
    disabled = !d.butToonDialogen->Enabled();
  }));
  EXPECT_TRUE(disabled);
  // The fallback of -1 shows that the key is gone; a remembered answer would still read as 6.
  EXPECT_EQ(TIniFile(file).ReadInteger(u"DefaultAnswer", u"42", -1), -1);
  EXPECT_EQ(nsProgrammaSettings::Main.ShowAutoUpdate, 0);
}

TEST_F(VoorkeurPaginaTest, StandardColoursChangeOnlyWhatOpslaanStores) {
  ns::PreferencesScreen.ColorPrimary = 0x123456;
  ns::PreferencesReportGraphic.ColorMale = 0x111111;
  // The first run presses the button and is then cancelled, so the colour must keep its odd
  // starting value.
  EXPECT_FALSE(Run([](TVoorkeuren& d) { Simulate::Click(d.ButStandaard); }));
  EXPECT_EQ(ns::PreferencesScreen.ColorPrimary, 0x123456);
  ASSERT_TRUE(Run([](TVoorkeuren& d) {
    // The box is ticked first so that the button has something to undo: ColorIncludeLists must end
    // up off. The reports' colour for men is outside the button's reach and stays 0x111111.
    d.chkLijst->SetChecked(true);
    Simulate::Click(d.ButStandaard);
    Simulate::Click(d.ButOK);
  }));
  EXPECT_EQ(ns::PreferencesScreen.ColorPrimary, clWindow);
  EXPECT_EQ(ns::PreferencesScreen.ColorAncestors, 0x77003C);
  EXPECT_EQ(ns::PreferencesScreen.ColorDescendants, 0x008000);
  EXPECT_FALSE(ns::PreferencesScreen.ColorIncludeLists);
  EXPECT_EQ(ns::PreferencesReportGraphic.ColorMale, 0x111111);
}

TEST_F(VoorkeurPaginaTest, AColourButtonTakesTheChosenColour) {
  ColorDialogAnswer answer;
  answer.Accepted = true;
  answer.Color = 0x00AA00;
  ASSERT_TRUE(Run([&](TVoorkeuren& d) {
    // The colour answer must be queued before the click, because the click opens the colour dialog
    // and waits for it.
    Script().PushColor(answer);
    // The array holds the window colours first and the report colours after them, so this index is
    // the second report colour, stored as ColorFemale.
    Simulate::Click(d.ColourButtons[TVoorkeuren::kWindowColourCount + 1]);
    // The button is the sample: filled with the colour, its caption in what reads on it.
    EXPECT_EQ(d.ColourButtons[TVoorkeuren::kWindowColourCount + 1]->Color(), 0x00AA00);
    EXPECT_EQ(d.ColourButtons[TVoorkeuren::kWindowColourCount + 1]->Font().Color(), clWhite);
    // A light colour turns the caption black, where the darker 0x00AA00 made it white. The change
    // in between shows that the caption colour is worked out at each choice.
    Script().PushColor({true, 0xE8E8E8, {}});
    Simulate::Click(d.ColourButtons[TVoorkeuren::kWindowColourCount + 1]);
    EXPECT_EQ(d.ColourButtons[TVoorkeuren::kWindowColourCount + 1]->Font().Color(), clBlack);
    // Picks the first colour again, so the value saved is 0x00AA00 and not the light grey.
    Script().PushColor(answer);
    Simulate::Click(d.ColourButtons[TVoorkeuren::kWindowColourCount + 1]);
    Simulate::Click(d.ButOK);
  }));
  EXPECT_EQ(ns::PreferencesReportGraphic.ColorFemale, 0x00AA00);
}

// The Shift groups of the pages: which boxes a Shift-click sets, and the enabling that follows.
TEST_F(VoorkeurPaginaTest, ShiftGroupsSetTheirMembers) {
  // The list holds reference wrappers, so the assignment reaches the settings themselves; a list
  // of plain bools would only change copies. The four settings start on so that the Shift-click on
  // the text page has ticks to remove.
  for (bool& key : {std::ref(ns::PreferencesReportText.PublishImage), std::ref(ns::PreferencesReportText.PublishSource),
                    std::ref(ns::PreferencesReportText.CheckDeath), std::ref(ns::PreferencesReportText.PublishTitle)})
    key = true;
  std::vector<bool> text, markers, gedcom;
  bool photoOptionEnabled = true, deathAgeEnabled = true, unmarkedEnabled = false;
  // Only the state of the controls matters here, so the result of Run is ignored and nothing is
  // saved.
  Run([&](TVoorkeuren& d) {
    Show(d, TVoorkeuren::kPageText);
    // The photo box starts ticked, so the click unticks it and Shift carries that to the whole
    // group, including the separate chkOvl. The photo option and the age field must then be
    // disabled.
    ClickBox(d.ChkKFoto, true);
    for (TCheckBox* box : d.TextBoxes) text.push_back(box->Checked());
    text.push_back(d.chkOvl->Checked());
    photoOptionEnabled = d.ChkFotoSingle->Enabled();
    deathAgeEnabled = d.edtOvlLeeftijd->Enabled();

    Show(d, TVoorkeuren::kPageWindows);
    ClickBox(d.MarkerBoxes[5], true);  // "Bestand" of the row "Lijst"
    for (TCheckBox* box : d.MarkerBoxes) markers.push_back(box->Checked());

    Show(d, TVoorkeuren::kPageGedcom);
    // From an empty section, one Shift-click ticks all GEDCOM boxes, and box 12 must be enabled as
    // a result.
    ClickBox(d.GedcomBoxes[13], true);  // "Bronvermeldingen"
    for (TCheckBox* box : d.GedcomBoxes) gedcom.push_back(box->Checked());
    unmarkedEnabled = d.GedcomBoxes[12]->Enabled();
  });
  // One more than kTextBoxCount, because the state of chkOvl was added behind the text boxes.
  EXPECT_EQ(text, std::vector<bool>(TVoorkeuren::kTextBoxCount + 1, false));
  EXPECT_FALSE(photoOptionEnabled);
  EXPECT_FALSE(deathAgeEnabled);
  std::vector<bool> row(TVoorkeuren::kMarkerCount, false);
  // Marker box 5 lies in the row of boxes 4 to 7; its Shift-click ticks those four and leaves the
  // other rows alone.
  for (int i = 4; i < 8; ++i) row[static_cast<size_t>(i)] = true;
  EXPECT_EQ(markers, row);
  EXPECT_EQ(gedcom, std::vector<bool>(TVoorkeuren::kGedcomBoxCount, true));
  EXPECT_TRUE(unmarkedEnabled);
}

// The enabling rules of the online, matching and test pages as loading and the user's clicks
// leave them.
TEST_F(VoorkeurPaginaTest, OnlineMatchingAndTestEnabling) {
  // SetUp switched the test build off, so it is switched on after it and before the dialog is
  // made. TearDown puts the earlier value back.
  nsOrvelin::TestBuild = true;
  ns::PreferencesOnlineServices.UseMyHeritage = true;
  ns::PreferencesTest.CodeSite = true;
  // Collects the answers in the order of the steps, to be compared as one list at the end. A step
  // added in between also shifts the expected values after it.
  std::vector<bool> states;
  UnicodeString confidence;
  Run([&](TVoorkeuren& d) {
    states.push_back(d.CmbMatchtype->Enabled());  // online off
    Show(d, TVoorkeuren::kPageOnline);
    ClickBox(d.ChkTabOnlineInformatie);
    states.push_back(d.CmbMatchtype->Enabled());  // online and MyHeritage on
    // MyHeritage was on at the start, so this click switches it off, and the confidence slider
    // must go with it although online services remain on.
    ClickBox(d.ChkMovar);
    states.push_back(d.TBMinimalmatchconfidence->Enabled());  // MyHeritage off
    Show(d, TVoorkeuren::kPageMatching);
    // The slider is disabled by now, yet setting its position still updates the caption, to "35%".
    d.TBMinimalmatchconfidence->SetPosition(35);
    confidence = d.LblMinimaleBetrouwbaarheid->Caption();
    Show(d, TVoorkeuren::kPageTest);
    // The stored setting is on, but the box must be neither ticked nor enabled; either one would
    // turn this entry true.
    states.push_back(d.ChkCodeSite->Checked() || d.ChkCodeSite->Enabled());  // no diagnostic tool here
    states.push_back(d.ChkSimuleerXP->Enabled());
    ClickBox(d.ChkSimuleerProductieversie);
    // The three are joined with "or", so one false entry proves that all of them are disabled.
    states.push_back(d.ChkSimuleerXP->Enabled() || d.ChkMyHeritageMonitor->Enabled() || d.ChkBestandOCR->Enabled());
  });
  EXPECT_EQ(states, (std::vector<bool>{false, true, false, false, true, false}));
  EXPECT_EQ(confidence, "35%");
}

TEST_F(VoorkeurPaginaTest, StandardMatchingValues) {
  // Starts away from the standard values, so the checks below cannot pass on settings the button
  // never touched.
  ns::PreferencesOnlineServicesMyHeritage = {2, true, false, true, 80};
  // Both switches have to be on, since the matching controls are disabled without them, as the
  // test above shows.
  ns::PreferencesOnlineServices.UseOnlineServices = true;
  ns::PreferencesOnlineServices.UseMyHeritage = true;
  ASSERT_TRUE(Run([](TVoorkeuren& d) {
    Simulate::Click(d.ButMovarDefault);
    Simulate::Click(d.ButOK);
  }));
  const auto& m = ns::PreferencesOnlineServicesMyHeritage;
  EXPECT_EQ(m.Type, 0);
  EXPECT_FALSE(m.MatchesConfirmed);
  EXPECT_TRUE(m.MatchesPending);
  EXPECT_FALSE(m.MatchesRejected);
  EXPECT_EQ(m.MinimalConfidence, 10);
}

// A folder of page 2 that cannot be made keeps everything as it was and opens that page.
TEST_F(VoorkeurPaginaTest, AReportFolderThatCannotBeMadeChangesNothing) {
  const std::string scratch = testsupport::ScratchFolder("rapportmap");
  testsupport::WriteBytes(scratch + "/bestand", "x");
  // The path runs through "bestand", which is a plain file, so no folder can be made below it.
  const UnicodeString blocked = UnicodeString::FromUtf8(scratch) + u"/bestand/uitvoer";
  UnicodeString message;
  int page = -1;
  Run([&](TVoorkeuren& d) {
    // A valid change on another page, to show that the failure holds back the whole save and not
    // just the faulty field.
    d.ChkUpdate->SetChecked(true);
    d.EdtMapOverzichten->SetText(blocked);
    // The answer to the message box must be waiting before the click on ButOK that brings the box
    // up.
    ExpectBox(message);
    Simulate::Click(d.ButOK);
    // The dialog is still open after the failure, now on the page with the faulty folder. Run
    // cancels it once the callback returns.
    page = d.PageMain->ActivePageIndex();
  });
  // The message names the folder with a closing slash, although the typed path had none.
  EXPECT_EQ(message, u"Kan de volgende map niet maken: " + blocked + u"/");
  EXPECT_EQ(page, TVoorkeuren::kPageReportFiles);
  EXPECT_FALSE(ns::PreferencesMain.CheckForUpdates);
  EXPECT_TRUE(ns::PreferencesReportPath.Report.IsEmpty());
}

}  // namespace
