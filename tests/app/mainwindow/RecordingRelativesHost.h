#pragma once
// A host for the relatives parts alone: it keeps what the part asked, and going to a person or a
// rebuild loads the person again, as the window does.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/mainwindow/RelativesHost.h"
#include "kinship/dialogs/sFrmKoppelen.h"
#include "model/PersonComplete.h"
#include "platform/runtime/DialogService.h"
#include "tree/Stamboom.h"

namespace mainwindowtest {

class RecordingRelativesHost : public RelativesHost {
 public:
  RecordingRelativesHost(std::unique_ptr<Stamboom>& tree, std::unique_ptr<PersonComplete>& person)
      : tree_(tree), person_(person) {}
  void CommitFieldInput() override { ++commits; }
  void RefreshAfterChange() override {
    ++refreshes;
    person_ = std::make_unique<PersonComplete>(tree_.get(), person_->PersoonNr, true);
  }
  void GotoPerson(uint32_t person) override {
    gotos.push_back(person);
    person_ = std::make_unique<PersonComplete>(tree_.get(), person, true);
  }
  bool ShowPersonPage(int page) override {
    pages.push_back(page);
    activePage = page;
    return true;
  }
  int ActivePersonPage() const override { return activePage; }
  void SelectPartnerRow(int row) override { partnerRows.push_back(row); }
  void SetCommandEnabled(const UnicodeString& command, bool enabled) override {
    commands.emplace_back(command.ToUtf8(), enabled);
  }
  int RunRelationDialog(NieuwPersoon& request, int) override {
    request.Persoon.Number = dialogPerson;
    request.Soort = dialogRole;
    return dialogPerson != 0 ? mrOk : mrCancel;
  }
  TComponent* DialogOwner() override { return nullptr; }
  void UpdateReferencePerson() override { ++referenceUpdates; }
  void UnlinkParentChild(uint32_t parent, int, uint32_t child, const PEREL&) override {
    unlinked.emplace_back(parent, child);
  }
  void RefreshLifeCourse() override { ++lifeCourseRefreshes; }
  void ClearRelationFields(bool dissolution, bool fields) override { cleared.emplace_back(dissolution, fields); }

  int commits = 0, refreshes = 0, referenceUpdates = 0, lifeCourseRefreshes = 0;
  int activePage = 0;
  std::vector<std::pair<uint32_t, uint32_t>> unlinked;
  std::vector<std::pair<bool, bool>> cleared;
  std::vector<uint32_t> gotos;
  std::vector<int> pages, partnerRows;
  std::vector<std::pair<std::string, bool>> commands;
  uint32_t dialogPerson = 0;
  int32_t dialogRole = 0;

 private:
  std::unique_ptr<Stamboom>& tree_;
  std::unique_ptr<PersonComplete>& person_;
};

}  // namespace mainwindowtest
