/*
 * Gives the tree command tests a main window without a window, and trees and logs on disk to work
 * with. The commands call the fake host, which notes the calls in order and holds the one open
 * tree; tests set its public fields beforehand and read them afterwards. The fixture trees are
 * written and closed before a command opens them. The message boxes are global state, so a test
 * clears them or queues its answers right before the step it checks.
 */
#pragma once
// The tree commands' tests: a host that records what the commands ask of the main window (and
// owns the tree as the window would), fixture trees made through the tree's own create, open and
// save in a scratch folder, and readers of the log and the container's record.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/sFrmLog.h"
#include "platform/runtime/DialogService.h"
#include "platform/runtime/FilePaths.h"
#include "tests/support/HeadlessBoxes.h"
#include "tests/support/TestSupport.h"
#include "tree/Stamboom.h"
#include "tree/StamboomMatches.h"
#include "tree/StamboomPersonen.h"
#include "treefiles/TreeFileCommands.h"

namespace treefilestest {

namespace fs = std::filesystem;

inline UnicodeString U(const std::string& s) { return UnicodeString::FromUtf8(s); }

// Most calls only leave a line in Calls, with flags written as 1 or 0, so a test can compare the
// order of calls as plain strings. The queries answer from the public fields.
class FakeHost final : public TreeFileHost {
 public:
  Stamboom* GetStamboom() override { return Tree.get(); }
  // The host takes ownership here. The tree before it must already have been released through
  // SetGeenStamboom, otherwise the test fails.
  void SetStamboom(std::unique_ptr<Stamboom> tree) override {
    EXPECT_FALSE(Tree) << "a tree handed over while one is open";
    Record("SetStamboom");
    Tree = std::move(tree);
  }
  // Notes TreeClosing at the moment of the call, and reads the match queue and the matching state
  // before the reset, because they are gone with the tree. Calling it without an open tree is
  // allowed and leaves both values alone.
  void SetGeenStamboom() override {
    Record(std::string("SetGeenStamboom closing=") + (TreeClosing ? "1" : "0"));
    if (Tree) {
      QueueAtClose = Tree->Matches().GetMatchWachtrij().size();
      MatchingAtClose = Tree->Matches().IsOnlineMatchingActive();
    }
    Tree.reset();
  }
  IProgress* GetProgressbar() override { return Progress; }
  bool GetEnabled() override { return Enabled; }
  void SetEnabled(bool enabled) override {
    Record("SetEnabled " + Flag(enabled));
    Enabled = enabled;
  }
  void SetControlsBijwerken(bool on) override {
    Record("SetControlsBijwerken " + Flag(on));
    Bijwerken = on;
  }
  void SetCaption(const UnicodeString& caption) override {
    Record("SetCaption");
    Caption = caption.ToUtf8();
  }
  // The request is kept even when the dialog is cancelled, so a test can check what was asked. On
  // a cancel fileName is left untouched.
  bool ExecuteOpenDialog(const OpenDialogRequest& request, UnicodeString& fileName) override {
    Record("ExecuteOpenDialog");
    Dialog = request;
    if (DialogFile.empty()) return false;
    fileName = U(DialogFile);
    return true;
  }
  void Close() override { Record("Close"); }
  void TerminateApplication() override { Record("TerminateApplication"); }
  void SetPersonenlijsten(Stamboom* tree) override { Record(std::string("SetPersonenlijsten ") + (tree ? "tree" : "null")); }
  ConditieRegel& GetSearchCondition() override { return Zoek; }
  void SetBladwijzersVisible(bool visible) override { Record("SetBladwijzersVisible " + Flag(visible)); }
  void AddBladwijzerTab(const BladwijzerTab& tab) override {
    Record("AddBladwijzerTab " + std::to_string(tab.PersoonNr));
    Tabs.push_back(tab);
  }
  void AdjustLayout() override { Record("AdjustLayout"); }
  void ApplyColors() override { Record("ApplyColors"); }
  void SetMovarStopping(bool stopping) override { Record("SetMovarStopping " + Flag(stopping)); }
  void SetOnlineMatchingState() override { Record("SetOnlineMatchingState"); }
  void GotoPersoon(uint32_t persoon, bool history) override {
    Record("GotoPersoon " + std::to_string(persoon) + " " + Flag(history));
  }
  void UpdateReferentiePersoon() override { Record("UpdateReferentiePersoon"); }
  void UpdateInterface() override { Record("UpdateInterface"); }
  void StopVerwanten() override { Record("StopVerwanten"); }
  void StopPersonenInGroep() override { Record("StopPersonenInGroep"); }
  void StopMovar() override { Record("StopMovar"); }
  bool IsWindowVisible(int kind) override {
    Record("IsWindowVisible " + std::to_string(kind));
    return VisibleKinds.count(kind) != 0;
  }
  void CloseAllVensters() override {
    Record("CloseAllVensters");
    if (DuringCloseAll) DuringCloseAll();
  }
  void HideTreePanels() override { Record("HideTreePanels"); }

  std::vector<std::string> Calls;
  std::unique_ptr<Stamboom> Tree;
  IProgress* Progress = nullptr;  // the shared progress window; none unless a test gives one
  bool Enabled = true;
  bool Bijwerken = false;
  std::string Caption;
  ConditieRegel Zoek;
  std::vector<BladwijzerTab> Tabs;
  std::set<int> VisibleKinds;
  std::string DialogFile;  // empty: the dialog is cancelled
  OpenDialogRequest Dialog;
  std::function<void()> DuringCloseAll;  // runs inside the close, as a window's event would
  // The starting values 99 and true are ones a proper close should not leave behind, so a test can
  // tell that the close really recorded an empty queue and stopped matching.
  size_t QueueAtClose = 99;
  bool MatchingAtClose = true;

 private:
  static std::string Flag(bool on) { return on ? "1" : "0"; }
  void Record(const std::string& call) { Calls.push_back(call); }
};

// A fixture tree: `persons` persons named Jansen, numbered from 1, saved into a new container.
struct TreeSpec {
  // Persons comes first, so MakeTree(folder, name, {3}) makes persons 1 to 3 without a reference
  // person or bookmarks.
  int Persons = 0;
  uint32_t Reference = 0;
  std::vector<Bladwijzer> Bladwijzers;
};

// Returns the path of the container. Failures inside are reported as expectations, so the path
// comes back in any case and the calling test goes on.
inline std::string MakeTree(const std::string& folder, const std::string& name, const TreeSpec& spec = {}) {
  const std::string path = folder + "/" + name + ".orvf";
  {
    // The inner block destroys the maker before the same container is opened again below, so the
    // two tree objects never hold it at the same time.
    Stamboom maker(nullptr, true);
    EXPECT_TRUE(maker.CreateNew(U(path), UnicodeString()));
  }
  // Without anything to add, the container stays exactly as CreateNew left it and is not opened or
  // saved again.
  if (spec.Persons == 0 && spec.Reference == 0 && spec.Bladwijzers.empty()) return path;
  Stamboom tree(nullptr, true);
  EXPECT_TRUE(tree.Open(U(path), false));
  // The name is stored once and all persons refer to the same text number.
  const uint32_t surname = tree.GetTextPool(orvfAchternaam)->WriteString(u"Jansen", true);
  for (int i = 0; i < spec.Persons; ++i) {
    PERSOON_REC person;
    person.Surname = surname;
    EXPECT_NE(tree.Personen().AddPersoon(person, false), 0u);
  }
  tree.GetSettings().Reference = spec.Reference;
  tree.GetSettings().Bladwijzers = spec.Bladwijzers;
  EXPECT_TRUE(tree.Save());
  return path;
}

// For /x/Jansen.orvf this gives /x/_0x7E3C1350_Jansen: beside the container, with the extension
// dropped.
inline std::string WorkFolderOf(const std::string& path) {
  const fs::path p(path);
  return (p.parent_path() / ("_0x7E3C1350_" + p.stem().string())).string();
}

// Reads four bytes in the byte order of the machine. A container that ends before offset + 4 gives
// 0, which a test cannot tell from a stored 0.
inline uint32_t RecordWord(const std::string& container, size_t offset) {
  const std::string bytes = testsupport::ReadBytes(container);
  uint32_t value = 0;
  if (bytes.size() >= offset + 4) std::memcpy(&value, bytes.data() + offset, 4);
  return value;
}

// Changes four bytes in place and leaves the length as it is. The container must hold at least
// offset + 4 bytes, as the copy does not check this.
inline void SetRecordWord(const std::string& container, size_t offset, uint32_t value) {
  std::string bytes = testsupport::ReadBytes(container);
  std::memcpy(bytes.data() + offset, &value, 4);
  // The container may be read-only at this point; without the added right the write below would
  // fail.
  fs::permissions(container, fs::perms::owner_write, fs::perm_options::add);
  testsupport::WriteBytes(container, bytes);
}

// Everything written to a log file (UTF-16LE), as UTF-8.
inline std::string LogText(const std::string& path) {
  if (!fs::exists(path)) return std::string();
  const std::string bytes = testsupport::ReadBytes(path);
  // Halving the size drops an odd last byte: 9 bytes give 4 units, and the copy then takes 8
  // bytes.
  std::u16string units(bytes.size() / 2, u'\0');
  std::memcpy(units.data(), bytes.data(), units.size() * 2);
  return UnicodeString(units).ToUtf8();
}

// The program log and the tree log of `container` together.
inline std::string AllLogs(const std::string& container) {
  const std::string treeLog = fs::path(container).replace_extension(".log").string();
  return LogText(TFrmLog::ProgramLogPath().ToUtf8()) + LogText(treeLog);
}

// Resets first, so answers left over from an earlier step cannot be used up by the next one. The
// boxes take the answers in the order given here.
inline void Answer(std::initializer_list<int> answers) {
  HeadlessDialogs::Reset();
  for (int answer : answers) HeadlessDialogs::PushAnswer(answer);
}

using testsupport::ShownTexts;

}  // namespace treefilestest
