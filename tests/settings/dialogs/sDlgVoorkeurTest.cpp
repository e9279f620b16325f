/*
 * Drives the preferences dialog as a user would and checks what reaches the global settings and
 * the profile file. Settings are put in place first, because the dialog loads them when it opens;
 * Run then hands the open dialog to a lambda, and its result tells whether the dialog was
 * accepted. Whatever must be checked afterwards is copied out of the lambda into locals. Message
 * boxes and nested forms are modal, so their answers are queued before the click that brings them
 * up, in the order in which they will appear.
 */
#include "settings/dialogs/sDlgVoorkeur.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/runtime/FileSystem.h"
#include "platform/widgets/ComCtrls.h"
#include "platform/widgets/Keyboard.h"
#include "platform/widgets/MessageBoxes.h"
#include "platform/widgets/Simulate.h"
#include "platform/widgets/StdCtrls.h"
#include "settings/nsOrvelin.h"
#include "settings/nsOrvelinFolder.h"
#include "settings/nsOrvelinSettings.h"
#include "settings/nsProgrammaSettings.h"
#include "tests/support/TestSupport.h"
#include "tests/settings/dialogs/VoorkeurFixture.h"
#include "tests/ui/FormTestFixture.h"
#include "ui/FreeWindowKeys.h"
#include "ui/objHelp.h"
#include "ui/sDlgVraagInvoer.h"

namespace {


TEST_F(VoorkeurTest, TheTreeHasItsPagesInOrderAndTheTestPageOnlyInTestBuilds) {
  // The names in the full list that are absent here are child pages: Bestanden, Grafisch and Tekst
  // follow Rapporten, Hoofdvenster and Kalender follow Vensters, and MyHeritage follows Online
  // diensten. A new page has to be added to one or both lists, at its place in the tree.
  const std::vector<std::string> release = {"Algemeen",         "Rapporten",       "Vensters",  "Privacy",
                                            "GEDCOM-export",    "Veiligheidskopie", "Online diensten",
                                            "Gebruiker"};
  std::vector<std::string> tops, all;
  Run([&](TVoorkeuren& d) {
    tops = NodeTexts(d, true);
    all = NodeTexts(d, false);
  });
  EXPECT_EQ(tops, release);
  EXPECT_EQ(all, (std::vector<std::string>{"Algemeen", "Rapporten", "Bestanden", "Grafisch", "Tekst", "Vensters",
                                           "Hoofdvenster", "Kalender", "Privacy", "GEDCOM-export",
                                           "Veiligheidskopie", "Online diensten", "MyHeritage", "Gebruiker"}));
  // The flag has to be set before the next Run, since it is the newly opened dialog whose tree
  // gains the extra node. It comes last, after Gebruiker.
  nsOrvelin::TestBuild = true;
  Run([&](TVoorkeuren& d) { tops = NodeTexts(d, true); });
  EXPECT_EQ(tops.back(), "Test");
}

// The stored page opens with its node selected; the page without a node and an index outside the
// pages select nothing.
TEST_F(VoorkeurTest, OpensOnTheStoredPage) {
  // Tab 14 has a page but no node, so the page opens with nothing selected in the tree. Tabs 99
  // and -1 lie outside the pages, so there is no active page either.
  struct Case {
    int tab;
    int page;        // -1: none
    const char* node;  // null: none selected
  } const cases[] = {{8, 8, "Privacy"}, {13, 13, "MyHeritage"}, {14, 14, nullptr}, {99, -1, nullptr}, {-1, -1, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tab);
    ns::PreferencesMain.Tab = c.tab;
    // Starts at -2 because -1 is an expected outcome here; if the lambda did not run, the
    // comparison would still fail.
    int page = -2;
    TTreeNode* node = nullptr;
    UnicodeString caption;
    Run([&](TVoorkeuren& d) {
      page = d.PageMain->ActivePage() ? d.PageMain->ActivePageIndex() : -1;
      // The pointer is carried out of the dialog's callback, so after Run it is only compared with
      // null and not dereferenced.
      node = d.TreeViewMenu->Selected();
      caption = d.Caption();
      // The tabs stay hidden on each sheet, which leaves the tree as the visible way to change
      // pages.
      for (TTabSheet* sheet : d.Pages) EXPECT_FALSE(sheet->TabVisible());
    });
    EXPECT_EQ(page, c.page);
    if (c.node) {
      ASSERT_NE(node, nullptr);
    } else {
      EXPECT_EQ(node, nullptr);
    }
    EXPECT_EQ(caption, u"Instellingen [" + nsProgrammaSettings::GetIniFileTitle() + u"]");
  }
}

// Nothing accepts the dialog here, so Run gives false, yet the stored tab moves from 0 to the
// GEDCOM page. The current page is thus kept apart from the settings that wait for OK.
TEST_F(VoorkeurTest, PickingANodeKeepsThePageEvenWhenCancelledAndF1OpensItsTopic) {
  ns::PreferencesMain.Tab = 0;
  EXPECT_FALSE(Run([&](TVoorkeuren& d) {
    TTreeNode* gedcom = nullptr;
    for (TTreeNode* n = d.TreeViewMenu->Items().GetFirstNode(); n; n = n->GetNext())
      if (n->Text() == u"GEDCOM-export") gedcom = n;
    // Inside the lambda a failed ASSERT returns from the lambda only; the checks after Run are
    // still carried out.
    ASSERT_NE(gedcom, nullptr);
    d.TreeViewMenu->SetSelected(gedcom);
    EXPECT_EQ(d.PageMain->ActivePageIndex(), TVoorkeuren::kPageGedcom);
    // F1 is sent to the tree, so the tree gets the focus first and pending events are handled
    // before the key arrives.
    d.FocusControl(d.TreeViewMenu);
    Simulate::ProcessEvents();
    Simulate::Key(d.TreeViewMenu, VK_F1);
  }));
  EXPECT_EQ(ns::PreferencesMain.Tab, TVoorkeuren::kPageGedcom);
  // Comparing with a whole vector also proves that the key opened one topic and not several.
  EXPECT_EQ(help, std::vector<int>{11611200});
}

// Every control of the built pages: loaded from its setting, changed, stored, saved, and read back
// from the profile file.
TEST_F(VoorkeurTest, EveryControlRoundTripsThroughTheSettingsFile) {
  // Two levels are missing below the scratch folder and the path has no closing slash. Storing
  // must therefore create both levels and add the "/", which the BackupFolder row and the
  // FolderExists check verify.
  const UnicodeString backupFolder = UnicodeString::FromUtf8(testsupport::ScratchFolder("kopie")) + u"/nieuw/map";
  // One row per control: change edits the open dialog, and changed looks at the global settings
  // after they have been reloaded. To cover a new control, choose a value that differs from the
  // default, or the row would pass without anything being stored.
  struct Row {
    const char* name;
    std::function<void(TVoorkeuren&)> change;
    std::function<bool()> changed;
  };
  const std::vector<Row> rows = {
      {"Active", [](TVoorkeuren& d) { d.chkPrivacy->SetChecked(false); }, [] { return !ns::PreferencesPrivacy.Active; }},
      {"YearsAfterBirth", [](TVoorkeuren& d) { d.edtPrivacyGeboorte->SetText(u"110"); },
       [] { return ns::PreferencesPrivacy.YearsAfterBirth == 110; }},
      {"YearsAfterRelation", [](TVoorkeuren& d) { d.edtPrivacyRelatie->SetText(u"80"); },
       [] { return ns::PreferencesPrivacy.YearsAfterRelation == 80; }},
      {"YearsAfterDeath", [](TVoorkeuren& d) { d.edtPrivacyOverlijden->SetText(u"5"); },
       [] { return ns::PreferencesPrivacy.YearsAfterDeath == 5; }},
      {"PublishText", [](TVoorkeuren& d) { d.chkPrivacyAanduiding->SetChecked(true); },
       [] {
         // The three publishing choices exclude each other, so checking one must also have cleared
         // the other two in the stored settings.
         return ns::PreferencesPrivacy.PublishText && !ns::PreferencesPrivacy.PublishNothing &&
                !ns::PreferencesPrivacy.PublishName;
       }},
      {"TextToPublish", [](TVoorkeuren& d) { d.edtAanduiding->SetText(u"Afgeschermd"); },
       [] { return ns::PreferencesPrivacy.TextToPublish == u"Afgeschermd"; }},
      {"BackupFolder", [&](TVoorkeuren& d) { d.EdtMapVeiligheidskopie->SetText(backupFolder); },
       [&] { return ns::PreferencesBackup.BackupFolder == backupFolder + u"/"; }},
      {"Reindex", [](TVoorkeuren& d) { d.ChkBestandscontrole->SetChecked(true); },
       [] { return ns::PreferencesBackup.Reindex; }},
      {"BackupOnExit", [](TVoorkeuren& d) { d.ChkCopyAfsluiten->SetChecked(true); },
       [] { return ns::PreferencesBackup.BackupOnExit; }},
      {"BackupMaximum", [](TVoorkeuren& d) { d.EdtCopyMax->SetText(u"12"); },
       [] { return ns::PreferencesBackup.BackupMaximum == 12; }},
      {"Files", [](TVoorkeuren& d) { d.ChkInclusiefMateriaal->SetChecked(true); },
       [] { return ns::PreferencesBackup.Files; }},
      {"UseOnlineServices", [](TVoorkeuren& d) { d.ChkTabOnlineInformatie->SetChecked(true); },
       [] { return ns::PreferencesOnlineServices.UseOnlineServices; }},
      {"UseMyHeritage", [](TVoorkeuren& d) { d.ChkMovar->SetChecked(true); },
       [] { return ns::PreferencesOnlineServices.UseMyHeritage; }},
      {"PrivacyFilter online", [](TVoorkeuren& d) { d.chkPrivacyOnline->SetChecked(true); },
       [] { return ns::PreferencesOnlineServices.PrivacyFilter; }},
  };
  using SM = ns::PreferencesScreenMainSection;
  // Pointers to members, in the same order as MainWindowBoxes. If the count grows without a key
  // being added here, the last entries become null member pointers and reading through them below
  // is undefined.
  bool SM::*const screenKeys[TVoorkeuren::kMainWindowBoxCount] = {
      &SM::ShowBaptismAndBurialDate, &SM::ShowReliability, &SM::ShowGender, &SM::ChronologyVisible, &SM::AutomaticTab,
      &SM::ShowRelationshipWithoutDescription, &SM::ShowImages, &SM::ShowNote, &SM::ShowPersons};
  // Each field gets its own text, "Veld 0", "Veld 1" and so on, so two fields stored in each
  // other's place would be noticed.
  const auto user = [](int i) { return u"Veld " + IntToStr(i); };
  ASSERT_TRUE(Run([&](TVoorkeuren& d) {
    for (const Row& row : rows) row.change(d);
    for (int i = 0; i < TVoorkeuren::kUserFieldCount; ++i) d.UserFields[static_cast<size_t>(i)]->SetText(user(i));
    for (TCheckBox* box : d.MainWindowBoxes) box->SetChecked(true);
    Simulate::Click(d.ButOK);
  }));
  EXPECT_TRUE(FileSystem::FolderExists(backupFolder));
  // Forget the values in memory, then read the file the protocol saved.
  ns::PreferencesPrivacy = {};
  // The other sections are emptied too, because a value left in memory would make its row pass
  // even if it was missing from the file.
  ns::PreferencesBackup = {};
  ns::PreferencesUser = {};
  ns::PreferencesScreenMain = {};
  ns::PreferencesOnlineServices = {};
  ns::Load(nsProgrammaSettings::ProfilePath());
  for (int i = 0; i < TVoorkeuren::kMainWindowBoxCount; ++i) EXPECT_TRUE(ns::PreferencesScreenMain.*screenKeys[i]) << i;
  for (const Row& row : rows) EXPECT_TRUE(row.changed()) << row.name;
  const auto& u = ns::PreferencesUser;
  // The order must match UserFields by index, and the list must hold kUserFieldCount entries
  // because the loop below reads that many. Index 4, for example, is Place.
  const UnicodeString stored[] = {u.Name, u.Street, u.Zip, u.County, u.Place, u.Land, u.Telephone, u.Fax, u.Email, u.WWW};
  for (int i = 0; i < TVoorkeuren::kUserFieldCount; ++i) EXPECT_EQ(stored[i], user(i)) << i;
}

// A wrong field keeps the dialog open on it and leaves every setting as it was, also the ones
// stored before it.
TEST_F(VoorkeurTest, AWrongFieldChangesNothingAndSaysWhich) {
  const std::string scratch = testsupport::ScratchFolder("bezet");
  // An ordinary file stands where the path needs a folder, so creating "bestand/map" has to fail.
  testsupport::WriteBytes(scratch + "/bestand", "x");
  const UnicodeString blocked = UnicodeString::FromUtf8(scratch) + u"/bestand/map";
  // spoil makes one field wrong and field tells which control should have the focus afterwards. A
  // null message means that the expected text contains the scratch path and is put together in the
  // loop.
  struct Case {
    const char* name;
    std::function<void(TVoorkeuren&)> spoil;
    std::function<TEdit*(TVoorkeuren&)> field;
    const char16_t* message;
  };
  // 99999999999 consists of digits only, so the digit check has no objection to it, but it is
  // larger than a 32-bit integer can hold (2147483647) and fails as a number.
  const std::vector<Case> cases = {
      {"overflow", [](TVoorkeuren& d) { d.edtPrivacyRelatie->SetText(u"99999999999"); },
       [](TVoorkeuren& d) { return d.edtPrivacyRelatie; }, u"Dit veld bevat geen geldig getal: jaar na relatie"},
      {"folder", [&](TVoorkeuren& d) { d.EdtMapVeiligheidskopie->SetText(blocked); },
       [](TVoorkeuren& d) { return d.EdtMapVeiligheidskopie; }, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto before = ns::PreferencesPrivacy;
    UnicodeString message;
    bool stayed = false, onField = false;
    Run([&](TVoorkeuren& d) {
      // These edits are valid and come before the wrong one. If the dialog stored field by field
      // and stopped at the error, they would show up in the settings checked below.
      d.chkPrivacy->SetChecked(false);
      d.edtPrivacyGeboorte->SetText(u"120");
      d.UserFields[0]->SetText(u"Jansen");
      c.spoil(d);
      // The box appears while the click on OK is still being handled, so it has to be expected
      // beforehand; its text arrives in message.
      ExpectBox(message);
      Simulate::Click(d.ButOK);
      Simulate::ProcessEvents();
      // Visible with a modal result of mrNone means that OK was turned down and the dialog is not
      // on its way to closing.
      stayed = d.Visible() && d.ModalResult() == mrNone;
      onField = d.ActiveControl() == c.field(d);
    });
    EXPECT_TRUE(stayed);
    EXPECT_TRUE(onField);
    // The folder message names the path with its closing slash, so the slash is added before the
    // attempt to create the folder.
    if (c.message) EXPECT_EQ(message, c.message);
    else EXPECT_EQ(message, u"Kan de volgende map niet maken: " + blocked + u"/");
    EXPECT_EQ(ns::PreferencesPrivacy.Active, before.Active);
    EXPECT_EQ(ns::PreferencesPrivacy.YearsAfterBirth, before.YearsAfterBirth);
    EXPECT_TRUE(ns::PreferencesUser.Name.IsEmpty());
    EXPECT_TRUE(ns::PreferencesBackup.BackupFolder.IsEmpty());
  }
}

// Two checks at different moments: a letter is refused while typing, and an empty field is refused
// when the focus leaves it. Both times the field ends up with the 100 it was loaded with.
TEST_F(VoorkeurTest, NumericFieldsRefuseOtherCharactersAndEmptiness) {
  UnicodeString wrong, empty;
  UnicodeString afterWrong, afterEmpty;
  bool keptFocus = false;
  Run([&](TVoorkeuren& d) {
    d.TreeViewMenu->SetSelected(nullptr);
    d.PageMain->SetActivePageIndex(TVoorkeuren::kPagePrivacy);
    d.FocusControl(d.edtPrivacyGeboorte);
    Simulate::ProcessEvents();
    ExpectBox(wrong);
    Simulate::Type(d.edtPrivacyGeboorte, u"a");
    afterWrong = d.edtPrivacyGeboorte->Text();
    // Setting the text raises no message yet. That happens when the focus moves to the next field,
    // which is why the box is expected just before FocusControl.
    d.edtPrivacyGeboorte->SetText(UnicodeString());
    ExpectBox(empty);
    d.FocusControl(d.edtPrivacyRelatie);
    Simulate::ProcessEvents();
    afterEmpty = d.edtPrivacyGeboorte->Text();
    // Read after the events are processed: the attempt to leave has been undone and the focus is
    // back on the emptied field.
    keptFocus = d.ActiveControl() == d.edtPrivacyGeboorte;
  });
  EXPECT_EQ(wrong, "Dit veld mag alleen cijfers bevatten.");
  EXPECT_EQ(afterWrong, "100");
  EXPECT_EQ(empty, "Dit veld mag niet leeg zijn.");
  EXPECT_EQ(afterEmpty, "100");
  EXPECT_TRUE(keptFocus);
}

// The enabling rules of the built pages, as the user's clicks leave them.
TEST_F(VoorkeurTest, EnablingRules) {
  // A case whose act does nothing checks the state straight after loading. Each case opens its own
  // dialog and does not press OK, so a click in one case cannot affect the next.
  struct Case {
    const char* name;
    std::function<void(TVoorkeuren&)> act;
    std::function<TControl*(TVoorkeuren&)> control;
    bool enabled;
  };
  const auto aanduiding = [](TVoorkeuren& d) -> TControl* { return d.edtAanduiding; };
  const auto copyMax = [](TVoorkeuren& d) -> TControl* { return d.EdtCopyMax; };
  const auto movar = [](TVoorkeuren& d) -> TControl* { return d.ChkMovar; };
  const std::vector<Case> cases = {
      {"loaded Niets", [](TVoorkeuren&) {}, aanduiding, false},
      {"Aanduiding", [](TVoorkeuren& d) { Simulate::ClickAt(d.chkPrivacyAanduiding, {6, 8}); }, aanduiding, true},
      {"Aanduiding then Niets",
       [](TVoorkeuren& d) {
         Simulate::ClickAt(d.chkPrivacyAanduiding, {6, 8});
         Simulate::ClickAt(d.chkPrivacyNiets, {6, 8});
       },
       aanduiding, false},
      {"Naam", [](TVoorkeuren& d) { Simulate::ClickAt(d.chkPrivacyNaam, {6, 8}); }, aanduiding, false},
      {"loaded no backup on exit", [](TVoorkeuren&) {}, copyMax, false},
      {"Bij afsluiten", [](TVoorkeuren& d) { Simulate::ClickAt(d.ChkCopyAfsluiten, {6, 8}); }, copyMax, true},
      {"loaded without online services", [](TVoorkeuren&) {}, movar, false},
      {"online services on", [](TVoorkeuren& d) { Simulate::ClickAt(d.ChkTabOnlineInformatie, {6, 8}); }, movar, true},
      {"online services on and off",
       [](TVoorkeuren& d) {
         Simulate::ClickAt(d.ChkTabOnlineInformatie, {6, 8});
         Simulate::ClickAt(d.ChkTabOnlineInformatie, {6, 8});
       },
       movar, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts as the opposite of the expected value, so a case whose lambda did not run fails.
    bool enabled = !c.enabled;
    Run([&](TVoorkeuren& d) {
      // The clicks go to positions on the controls, so the page that holds them is brought to the
      // front first. A control that is not listed here is looked for on the privacy page.
      const int page = c.control(d) == d.EdtCopyMax ? TVoorkeuren::kPageBackup
                       : c.control(d) == d.ChkMovar ? TVoorkeuren::kPageOnline
                                                    : TVoorkeuren::kPagePrivacy;
      d.PageMain->SetActivePageIndex(page);
      Simulate::ProcessEvents();
      c.act(d);
      enabled = c.control(d)->Enabled();
    });
    EXPECT_EQ(enabled, c.enabled);
  }
}

// A Shift-click sets the whole main-window group, the online boxes included, without their
// enabling rule; without Shift only the clicked box changes.
TEST_F(VoorkeurTest, ShiftClickSetsTheMainWindowGroup) {
  // Box 7 is clicked without Shift, then box 3 with Shift. Box 7 was already on and must stay on,
  // which shows that the group is set to one value and not toggled box by box.
  std::vector<bool> plain, shifted;
  bool movarEnabled = true;
  Run([&](TVoorkeuren& d) {
    d.PageMain->SetActivePageIndex(TVoorkeuren::kPageMainWindow);
    Simulate::ProcessEvents();
    Simulate::ClickAt(d.MainWindowBoxes[7], {6, 8});
    for (TCheckBox* box : d.MainWindowBoxes) plain.push_back(box->Checked());
    KeyState::TestHooks::SetModifiers(ssShift);
    Simulate::ClickAt(d.MainWindowBoxes[3], {6, 8});
    // The modifier is held by a global hook, so it is released right after the click; otherwise
    // later clicks would count as Shift-clicks too.
    KeyState::TestHooks::ClearModifiers();
    for (TCheckBox* box : d.MainWindowBoxes) shifted.push_back(box->Checked());
    // The two online boxes are appended after the main-window boxes, hence the expected length of
    // kMainWindowBoxCount + 2.
    shifted.push_back(d.ChkTabOnlineInformatie->Checked());
    shifted.push_back(d.ChkMovar->Checked());
    movarEnabled = d.ChkMovar->Enabled();
  });
  std::vector<bool> expectedPlain(TVoorkeuren::kMainWindowBoxCount, false);
  expectedPlain[7] = true;
  EXPECT_EQ(plain, expectedPlain);
  EXPECT_EQ(shifted, std::vector<bool>(TVoorkeuren::kMainWindowBoxCount + 2, true));
  EXPECT_FALSE(movarEnabled);
}

TEST_F(VoorkeurTest, StandardPrivacyValuesAndZeroBackupsStoreAsDefined) {
  // The years 3, 4 and 5 and the text "x" differ from the standard 100, 75, 0 and "Niet
  // publiceren", so the checks below show that the button replaced them.
  ns::PreferencesPrivacy = {false, 3, 4, 5, false, true, false, u"x"};
  ASSERT_TRUE(Run([](TVoorkeuren& d) {
    Simulate::Click(d.ButPFStandaard);
    d.EdtCopyMax->SetText(u"0");
    Simulate::Click(d.ButOK);
  }));
  const auto& p = ns::PreferencesPrivacy;
  EXPECT_TRUE(p.Active);
  EXPECT_EQ(p.YearsAfterBirth, 100);
  EXPECT_EQ(p.YearsAfterRelation, 75);
  EXPECT_EQ(p.YearsAfterDeath, 0);
  EXPECT_TRUE(p.PublishNothing);
  EXPECT_FALSE(p.PublishName);
  EXPECT_EQ(p.TextToPublish, "Niet publiceren");
  // The 0 typed above does not stop OK from closing the dialog; it is raised to 1 when stored.
  EXPECT_EQ(ns::PreferencesBackup.BackupMaximum, 1);
}

TEST_F(VoorkeurTest, ProfileNames) {
  // The names are u16strings so that a NUL can be part of one: with its length of 3 given, u"a\0b"
  // keeps all its characters, where the bare literal would end after the valid "a". The longest
  // name allowed is 100 characters.
  struct Case {
    std::u16string name;
    bool valid;
  } const cases[] = {
      {u"Familie", true},  {u"Werk 2", true},       {u"Orvelin", true},      {u"", false},
      {u"a/b", false},     {u"a\\b", false},      {u"c:d", false},         {u"a*", false},
      {u"wat?", false},    {u"o'neil", false},      {u"<x>", false},         {u"a|b", false},
      {u"\"q\"", false}, {u".verborgen", false},  {u"..", false},          {std::u16string(u"a\0b", 3), false},
      {std::u16string(100, u'x'), true},            {std::u16string(101, u'x'), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsValidProfileName(UnicodeString(c.name)), c.valid) << UnicodeString(c.name).ToUtf8();
  }
}

// "Opslaan als..." with a new name: the values go into that profile, which is in use from then on,
// and loading it gives every value back.
TEST_F(VoorkeurTest, SavingAsAProfileRoundTripsTheValues) {
  // Queues the handling of the next form, which must be the name dialog because the cast is not
  // checked. It has to be called before the button is clicked, as that click opens the form and
  // waits for it.
  const auto answer = [](const char16_t* name) {
    Script().PushForm([name](TForm& form) {
      auto& q = static_cast<TDlgVraag&>(form);
      Simulate::Type(q.Antwoord, name);
      Simulate::Click(q.butOK);
    });
  };
  // OK is not clicked in the preferences themselves: saving under a new name stores the values and
  // accepts the dialog, so Run gives true.
  ASSERT_TRUE(Run([&](TVoorkeuren& d) {
    d.edtPrivacyRelatie->SetText(u"66");
    d.UserFields[4]->SetText(u"Zwolle");
    d.ChkInclusiefMateriaal->SetChecked(true);
    answer(u"Familie");
    Simulate::Click(d.butBewaarProfiel);
  }));
  EXPECT_EQ(nsProgrammaSettings::ProfileIni, "Familie.ini");
  const UnicodeString file = nsOrvelinFolder::GetProgramFolder() + u"Familie.ini";
  ASSERT_TRUE(FileSystem::FileExists(file));
  // Copies of the values as saved. The globals are emptied next, so what matches these copies
  // after Load can only have come from the new file.
  const auto privacy = ns::PreferencesPrivacy;
  const auto backup = ns::PreferencesBackup;
  ns::PreferencesPrivacy = {};
  ns::PreferencesBackup = {};
  ns::PreferencesUser = {};
  ns::Load(file);
  EXPECT_EQ(ns::PreferencesPrivacy.YearsAfterRelation, 66);
  EXPECT_EQ(ns::PreferencesPrivacy.YearsAfterBirth, privacy.YearsAfterBirth);
  EXPECT_EQ(ns::PreferencesPrivacy.TextToPublish, privacy.TextToPublish);
  EXPECT_EQ(ns::PreferencesUser.Place, "Zwolle");
  EXPECT_TRUE(ns::PreferencesBackup.Files);
  EXPECT_EQ(ns::PreferencesBackup.BackupMaximum, backup.BackupMaximum);
  UnicodeString caption;
  Run([&](TVoorkeuren& d) { caption = d.Caption(); });
  EXPECT_EQ(caption, "Instellingen [Familie]");
}

// A refused name, a refused overwrite or Annuleer in the name dialog keep the preferences open and
// the profile in use.
TEST_F(VoorkeurTest, RefusedProfileNamesKeepTheDialogOpen) {
  FileSystem::ForceFolders(nsOrvelinFolder::GetProgramFolder());
  // Makes "Bestaand" a profile that already exists, so entering that name leads to the question
  // about overwriting.
  testsupport::WriteBytes((nsOrvelinFolder::GetProgramFolder() + u"Bestaand.ini").ToUtf8(), "[PreferencesUser]\n");
  const UnicodeString before = nsProgrammaSettings::ProfileIni;
  UnicodeString error;
  bool stayed = false;
  // Three attempts in one dialog: "a:b" brings up the error box, "Bestaand" is answered with No at
  // the overwrite question, and the third name dialog is cancelled. The answers are used in the
  // order in which they are queued, so each belongs directly before its click.
  Run([&](TVoorkeuren& d) {
    Script().PushForm([](TForm& form) {
      Simulate::Type(static_cast<TDlgVraag&>(form).Antwoord, u"a:b");
      form.SetModalResult(mrOk);
    });
    ExpectBox(error);
    Simulate::Click(d.butBewaarProfiel);
    Script().PushForm([](TForm& form) {
      Simulate::Type(static_cast<TDlgVraag&>(form).Antwoord, u"Bestaand");
      form.SetModalResult(mrOk);
    });
    Script().PushResult(mrNo);
    Simulate::Click(d.butBewaarProfiel);
    Script().PushResult(mrCancel);
    Simulate::Click(d.butBewaarProfiel);
    stayed = d.Visible() && d.ModalResult() == mrNone;
  });
  EXPECT_EQ(error, "De opgegeven tekst bevat een ongeldig teken");
  EXPECT_TRUE(stayed);
  EXPECT_EQ(nsProgrammaSettings::ProfileIni, before);
}

}  // namespace
