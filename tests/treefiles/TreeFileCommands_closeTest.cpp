/*
 * Drives the closing of a tree through TreeFileCommands and checks what is left in the window, in
 * the settings and on disk. A fake host records its calls as strings, HeadlessDialogs replays the
 * answers that a test scripted beforehand, and the trees are real files in scratch folders. Each
 * test opens a tree with OpenTree, may make it dirty with Change, scripts its answers and then
 * runs the command. The outcome is read from the dialogs shown, the recorded calls, the
 * container's bytes, the work folder and the logs. Dialogs, settings, clock and exclusive access
 * are shared by the whole process, so state that one test sets can reach the next.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "core/ExclusiveAccess.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/FileChanges.h"
#include "platform/runtime/ReaderWriterLock.h"
#include "settings/nsOrvelinFolder.h"
#include "settings/nsOrvelinSettings.h"
#include "settings/nsProgrammaSettings.h"
#include "tests/treefiles/TreeFilesFixture.h"
#include "tree/StamboomContainer.h"
#include "tree/StamboomMatches.h"
#include "tree/StamboomPersonen.h"

namespace {

using namespace treefilestest;

// Handed to RecordWord, which reads from the container on disk. It therefore tells how many
// persons were really stored, whatever the open tree holds in memory.
constexpr size_t kPersonCount = 1180;
// Read back in the same way to show that the sort order reaches the container even when the close
// is refused.
constexpr size_t kSortOrder = 920;

class CloseTest : public ::testing::Test {
 protected:
  // The dialog state is static, so answers or shown texts left by an earlier test would otherwise
  // count in this one.
  void SetUp() override { HeadlessDialogs::Reset(); }

  // A tree of `persons` persons, open in the window, with no question on the way.
  std::string OpenTree(int persons = 1, const std::string& name = "Jansen") {
    const std::string path = MakeTree(testsupport::ScratchFolder("close"), name, {persons});
    // Drops whatever making the tree left behind, so the emptiness check below speaks for the
    // opening alone.
    HeadlessDialogs::Reset();
    commands.OpenBestand(U(path), true);
    EXPECT_TRUE(host.Tree && host.Tree->IsOpen());
    EXPECT_TRUE(HeadlessDialogs::Shown().empty());
    // The opening makes host calls too. Without this the tests could not compare the whole call
    // list with the steps of a close.
    host.Calls.clear();
    return path;
  }

  // One more person in the open tree: the tree has unsaved changes.
  void Change() {
    PERSOON_REC person;
    // AddPersoon returns 0 when no person was added; a silent failure here would turn the save
    // tests into tests of an unchanged tree.
    ASSERT_NE(host.Tree->Personen().AddPersoon(person, false), 0u);
    ASSERT_TRUE(host.Tree->IsModified());
  }

  // Must stay above commands, which binds to it on construction. Members are built in this order
  // and destroyed in reverse, so the host outlives the commands.
  FakeHost host;
  TreeFileCommands commands{host};
};

TEST_F(CloseTest, UnchangedTreeClosesInTheOrderOfItsSteps) {
  const std::string path = OpenTree();
  host.VisibleKinds = {2, 13};
  // Puts a request in the queue, so that the count of 0 checked after the close proves it was
  // emptied and not merely unused.
  host.Tree->Matches().GetMatchWachtrij().push_back(MatchVerzoek());

  EXPECT_TRUE(commands.CloseStamboom(true));

  // The order matters as much as the calls. The workers stop first, and the visibility of the
  // windows is asked before CloseAllVensters, since afterwards none would be left to report.
  // SetControlsBijwerken goes to 1 before the windows are handled and back to 0 as the last step.
  const std::vector<std::string> expected = {
      "StopVerwanten",         "StopPersonenInGroep",   "StopMovar",             "SetControlsBijwerken 1",
      "IsWindowVisible 2",  "IsWindowVisible 4",  "IsWindowVisible 15", "IsWindowVisible 14",
      "IsWindowVisible 19", "IsWindowVisible 10", "IsWindowVisible 5",  "IsWindowVisible 13",
      "CloseAllVensters",      "HideTreePanels",   "SetGeenStamboom closing=1", "SetControlsBijwerken 0"};
  EXPECT_EQ(host.Calls, expected);
  EXPECT_TRUE(HeadlessDialogs::Shown().empty());
  EXPECT_FALSE(host.Tree);
  EXPECT_FALSE(TreeClosing);
  // The tree is gone by now, so the host has to have noted these two values while the close was
  // running.
  EXPECT_EQ(host.QueueAtClose, 0u);
  EXPECT_FALSE(host.MatchingAtClose);
  // Kinds 2 and 13 were reported visible, so exactly two of the eight settings end up true.
  EXPECT_TRUE(nsProgrammaSettings::PersonsList.Visible);
  EXPECT_TRUE(nsProgrammaSettings::Relationship.Visible);
  EXPECT_FALSE(nsProgrammaSettings::Calendar.Visible || nsProgrammaSettings::ReportScreen.Visible ||
               nsProgrammaSettings::Group.Visible || nsProgrammaSettings::MaterialList.Visible ||
               nsProgrammaSettings::Note.Visible || nsProgrammaSettings::Maintenance.Visible);
  EXPECT_FALSE(fs::exists(WorkFolderOf(path)));
  // A plain close remembers the path; only the menu command tested further down empties it.
  EXPECT_EQ(nsProgrammaSettings::Recent.ToUtf8(), path);

  // With no tree open: only the workers are stopped, nothing is asked and no setting changes.
  host.Calls.clear();
  // Now no window reports itself visible. Had the second close stored visibility again,
  // PersonsList.Visible would have turned false, so the check below proves it did not.
  host.VisibleKinds.clear();
  EXPECT_TRUE(commands.CloseStamboom(true));
  EXPECT_EQ(host.Calls, (std::vector<std::string>{"StopVerwanten", "StopPersonenInGroep", "StopMovar"}));
  EXPECT_TRUE(nsProgrammaSettings::PersonsList.Visible);
}

TEST_F(CloseTest, SaveQuestionSavesDiscardsOrKeepsTheTreeOpen) {
  struct Case {
    bool withCancel;
    int answer;
    bool closed;
    // The tree starts with one person and Change adds one: 2 means the change was saved, 1 that
    // the container still has the old count.
    uint32_t storedPersons;
  };
  const Case cases[] = {
      {true, mrYes, true, 2},
      {true, mrNo, true, 1},
      {true, mrCancel, false, 1},
      // Without the Cancel button an answer that is not "Nee" still discards nothing.
      {false, mrCancel, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    // A refused close leaves its tree in the host, as the third case does. Dropping it lets
    // OpenTree start without a modified tree that could raise a question.
    host.Tree.reset();
    const std::string path = OpenTree();
    Change();
    // Written into the container before the question, whatever the answer.
    host.Tree->GetStamboomRecord().SortOrder = 9;
    Answer({c.answer});

    EXPECT_EQ(commands.CloseStamboom(c.withCancel), c.closed);

    const std::vector<DialogRequest> shown = HeadlessDialogs::Shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Text, u"Wijzigingen opslaan?");
    EXPECT_EQ(shown[0].WithCancel, c.withCancel);
    EXPECT_EQ(RecordWord(path, kSortOrder), 9u);
    EXPECT_EQ(RecordWord(path, kPersonCount), c.storedPersons);
    EXPECT_EQ(static_cast<bool>(host.Tree), !c.closed);
    // The work folder goes together with the tree: removed after Ja and Nee, still there when the
    // close was refused.
    EXPECT_EQ(fs::exists(WorkFolderOf(path)), !c.closed);
    const std::string log = AllLogs(path);
    // The two log lines exclude each other, and after mrCancel neither may appear, because nothing
    // was decided.
    EXPECT_EQ(log.find("***** Wijzigingen zijn bewaard *****") != std::string::npos, c.answer == mrYes);
    EXPECT_EQ(log.find("***** Wijzigingen zijn NIET bewaard *****") != std::string::npos, c.answer == mrNo);
    if (!c.closed) {
      EXPECT_TRUE(host.Tree->IsModified());
      EXPECT_EQ(host.Calls, std::vector<std::string>{});
    }
  }
}

// Changes kept in memory after the disk filled are lost by a close without a save: the question
// says so, and the tree stays open unless the answer is Ja; a save once there is space keeps them.
TEST_F(CloseTest, AFailedSaveOfChangesKeptInMemorySaysTheyWouldBeLost) {
  const std::string path = OpenTree();
  Answer({mrOk});
  // From here on writes fail as on a full disk, which forces the new person to stay in memory.
  FileChanges::FailWritesFrom(1, ENOSPC);
  {
    // The lock is held for the change only; the inner scope releases it before CloseStamboom runs.
    WriteLock change(host.Tree->GetLock());
    Change();
  }
  ASSERT_TRUE(host.Tree->KeepsChangesInMemory());
  // One answer for each dialog in turn: Ja to saving, two messages acknowledged, then Nee to
  // closing without a save.
  Answer({mrYes, mrOk, mrOk, mrNo});
  EXPECT_FALSE(commands.CloseStamboom(true));
  std::vector<std::string> texts = ShownTexts();
  ASSERT_EQ(texts.size(), 4u) << testing::PrintToString(texts);
  EXPECT_NE(texts[3].find("alleen in het geheugen en gaan dan verloren"), std::string::npos) << texts[3];
  EXPECT_TRUE(HeadlessDialogs::Shown()[3].DefaultNo);
  ASSERT_TRUE(host.Tree);

  // Lifts the simulated failure. The person is still in memory, so this time a single Ja completes
  // the save.
  FileChanges::FailBefore(0, 0);
  Answer({mrYes});
  EXPECT_TRUE(commands.CloseStamboom(true));
  EXPECT_FALSE(host.Tree);
  Answer({});
  commands.OpenBestand(U(path), true);
  ASSERT_TRUE(host.Tree && host.Tree->IsOpen());
  // One person made with the tree plus the one added while the disk was full, now read from the
  // reopened file.
  EXPECT_EQ(host.Tree->Personen().List().Count(), 2u);
}

TEST_F(CloseTest, FailedSaveKeepsTheTreeOpenOrItsWorkFolderForTheNextOpening) {
  const std::string path = OpenTree();
  Change();
  // Taken before the failing saves, so that the comparison after the close can show that they left
  // the container byte for byte as it was.
  const std::string container = testsupport::ReadBytes(path);
  // The save's new copy of the container cannot be made: a folder stands in its place.
  const std::string blocker = path + "_tmp";
  fs::create_directory(blocker);

  Answer({mrYes, mrOk, mrOk, mrNo});
  EXPECT_FALSE(commands.CloseStamboom(true));
  std::vector<std::string> texts = ShownTexts();
  ASSERT_EQ(texts.size(), 4u);
  EXPECT_EQ(texts[2], "Er is een fout opgetreden tijdens het bewaren.");
  // Unlike the case of changes held only in memory, the work is on disk here, so the question
  // promises its return instead of warning of loss.
  EXPECT_EQ(texts[3], "Toch sluiten zonder opslaan?\r\n\r\nDe wijzigingen blijven bewaard en komen terug wanneer u de "
                      "stamboom opnieuw opent.");
  EXPECT_TRUE(HeadlessDialogs::Shown()[3].DefaultNo);
  ASSERT_TRUE(host.Tree);
  EXPECT_TRUE(host.Tree->IsModified());
  EXPECT_EQ(host.Calls, std::vector<std::string>{});

  // Only the last answer differs from the first round: Ja closes the tree although the save
  // failed.
  Answer({mrYes, mrOk, mrOk, mrYes});
  EXPECT_TRUE(commands.CloseStamboom(true));
  EXPECT_FALSE(host.Tree);
  // A normal close removes this folder. Here it has to survive, because it is the only place that
  // holds the second person.
  EXPECT_TRUE(fs::exists(WorkFolderOf(path) + "/Jansen_sp.qvf"));
  EXPECT_EQ(testsupport::ReadBytes(path), container);
  EXPECT_EQ(AllLogs(path).find("***** Wijzigingen zijn bewaard *****"), std::string::npos);

  // The next opening goes on with the work; a save then keeps it.
  fs::remove(blocker);
  Answer({});
  commands.OpenBestand(U(path), true);
  ASSERT_TRUE(host.Tree && host.Tree->IsOpen());
  EXPECT_EQ(host.Tree->Personen().List().Count(), 2u);
  // The recovered person is not in the container yet, so the reopened tree must still count as
  // changed.
  EXPECT_TRUE(host.Tree->IsModified());
  host.Calls.clear();
  commands.MitOpslaanClick();
  EXPECT_EQ(host.Calls, std::vector<std::string>{"UpdateInterface"});
  EXPECT_TRUE(HeadlessDialogs::Shown().empty());
  EXPECT_FALSE(host.Tree->IsModified());
  EXPECT_EQ(RecordWord(path, kPersonCount), 2u);
  EXPECT_NE(AllLogs(path).find("***** Wijzigingen zijn bewaard *****"), std::string::npos);
}

TEST_F(CloseTest, ReadOnlyModeCloseKeepsTheStoredPersonCount) {
  const std::string path = OpenTree(2);
  // Three persons in memory against two stored; the count on disk must stay at 2.
  Change();
  ExclusiveOwnerThread = 0;
  ExclusiveAccess = true;
  Answer({mrNo});
  EXPECT_TRUE(commands.CloseStamboom(true));
  // The fixture has no TearDown that resets this global, so the test does it before its last
  // check.
  ExclusiveAccess = false;
  EXPECT_EQ(RecordWord(path, kPersonCount), 2u);
}

TEST_F(CloseTest, SavedTreeOffersTheBackupAndRotatesOldOnesAfterIt) {
  nsOrvelinSettings::PreferencesBackup.BackupOnExit = true;
  nsOrvelinSettings::PreferencesBackup.BackupMaximum = 7;
  const std::string folder = nsOrvelinFolder::GetVeiligheidskopieFolder().ToUtf8();
  // Backups that earlier tests of this process made would count among the ones kept.
  fs::remove_all(folder);
  fs::create_directories(folder);
  // Eight older automatic backups, the first the oldest, and a copy of another tree.
  const auto past = fs::file_time_type::clock::now() - std::chrono::hours(24 * 30);
  std::vector<std::string> older;
  for (int i = 0; i < 8; ++i) {
    // The last digit runs from 0 to 7, and the file times set below rise by an hour each, so names
    // and times agree on which backup is the oldest.
    older.push_back(folder + "Jansen_20200101000" + std::to_string(i) + ".qvx");
    testsupport::WriteBytes(older.back(), "oud");
    fs::last_write_time(older.back(), past + std::chrono::hours(i));
  }
  testsupport::WriteBytes(folder + "Pietersen_202001010000.qvx", "ander");
  // Freezes the clock so that the backup's name can be predicted: its stamp holds year, month,
  // day, hour and minute, without the seconds.
  Clock::SetFixedNow({2026, 12, 15, 9, 5, 0});

  const std::string path = OpenTree();
  std::vector<std::string> made;
  // Stands in for the real backup. It checks that the tree is still open at that moment and writes
  // a file, so the rotation finds the new copy among the old ones.
  commands.SetBackupMaker([&](const UnicodeString& target) {
    made.push_back(target.ToUtf8());
    EXPECT_TRUE(host.Tree && host.Tree->IsOpen());
    testsupport::WriteBytes(target.ToUtf8(), "nieuw");
    return true;
  });
  // Nothing was changed, so the close has no save question; this explicit save is what makes it
  // offer the backup.
  commands.MitOpslaanClick();
  Answer({mrYes});
  EXPECT_TRUE(commands.CloseStamboom(true));
  Clock::ClearFixedNow();

  ASSERT_EQ(ShownTexts(), std::vector<std::string>{"Veiligheidskopie maken?"});
  EXPECT_EQ(HeadlessDialogs::Shown()[0].RememberMode, 0);
  EXPECT_EQ(made, std::vector<std::string>{folder + "Jansen_202612150905.qvx"});
  // Eight old backups and one new make nine; with a maximum of 7 the two oldest go. The copy of
  // the other tree neither counts nor disappears.
  EXPECT_FALSE(fs::exists(older[0]));
  EXPECT_FALSE(fs::exists(older[1]));
  for (size_t i = 2; i < older.size(); ++i) EXPECT_TRUE(fs::exists(older[i])) << older[i];
  EXPECT_TRUE(fs::exists(folder + "Pietersen_202001010000.qvx"));
  EXPECT_FALSE(host.Tree);
  (void)path;
}

TEST_F(CloseTest, BackupIsOfferedOnlyAfterASave) {
  nsOrvelinSettings::PreferencesBackup.BackupOnExit = true;
  nsOrvelinSettings::PreferencesBackup.BackupMaximum = 7;
  // Opened and closed without a save: although BackupOnExit is on, no question may appear.
  OpenTree();
  EXPECT_TRUE(commands.CloseStamboom(true));
  EXPECT_TRUE(HeadlessDialogs::Shown().empty());

  OpenTree(1, "Tweede");
  commands.MitOpslaanClick();
  Answer({mrYes});
  EXPECT_TRUE(commands.CloseStamboom(true));
  EXPECT_EQ(ShownTexts(), std::vector<std::string>{"Veiligheidskopie maken?"});
  EXPECT_FALSE(host.Tree);
}

TEST_F(CloseTest, FileMenuCloseForgetsTheLastTreeOnlyWhenItClosed) {
  const std::string path = OpenTree();
  Change();
  // The refused close must leave Recent alone; the Nee that follows discards the change, closes
  // the tree and empties it.
  Answer({mrCancel});
  commands.menuBestandSluitenClick();
  EXPECT_EQ(nsProgrammaSettings::Recent.ToUtf8(), path);
  Answer({mrNo});
  commands.menuBestandSluitenClick();
  EXPECT_TRUE(nsProgrammaSettings::Recent.IsEmpty());
  EXPECT_FALSE(host.Tree);
}

TEST_F(CloseTest, NoTreeCommandRunsInsideAnother) {
  const std::string path = OpenTree();
  const std::string other = MakeTree(testsupport::ScratchFolder("ander"), "Ander");
  // Starts as true, so the false expected later can only come from the inner CloseStamboom.
  bool closedInside = true;
  // Runs while the outer close is closing the windows, so both commands inside it start before the
  // first has finished.
  host.DuringCloseAll = [&] {
    commands.OpenBestand(U(other), true);
    closedInside = commands.CloseStamboom(true);
  };
  EXPECT_TRUE(commands.CloseStamboom(true));
  EXPECT_FALSE(closedInside);
  EXPECT_FALSE(host.Tree);
  // No work folder shows that the inner opening was turned away before it unpacked anything; the
  // refusal is logged with the tree that was being closed.
  EXPECT_FALSE(fs::exists(WorkFolderOf(other)));
  EXPECT_NE(AllLogs(path).find("Bestand openen: [FOUT] een andere stamboomopdracht is nog bezig"), std::string::npos);
}

}  // namespace
