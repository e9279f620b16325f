/*
 * Stands in for the window behind three interfaces at once, so a test can pass one object for each
 * of them. Calls end up in public counters and lists that the test reads afterwards, while
 * dialogPerson and dialogRole are set beforehand to steer the relation dialog.
 */
#pragma once
// A host for the witnesses part alone, and the services of the parts it reaches: it keeps what the
// part asked, and going to a person or a rebuild loads the person again, as the window does.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/mainwindow/PersoonLinkCommandsService.h"
#include "app/mainwindow/PersoonRelativeGridsService.h"
#include "app/mainwindow/PersoonWitnessesHost.h"
#include "kinship/dialogs/sFrmKoppelen.h"
#include "model/PersonComplete.h"
#include "platform/runtime/DialogService.h"
#include "tree/Stamboom.h"

namespace mainwindowtest {

class RecordingRelativesHost : public PersoonWitnessesHost,
                               public PersoonRelativeGridsService,
                               public PersoonLinkCommandsService {
 public:
  // Holds references to the owner's smart pointers, not to the objects, so it can be built while
  // both are still empty and a person replaced here is seen by the owner too. Both pointers must
  // outlive this host.
  RecordingRelativesHost(std::unique_ptr<Stamboom>& tree, std::unique_ptr<PersonComplete>& person)
      : tree_(tree), person_(person) {}
  // life_ is the sole shared owner, so the token expires when the host is destroyed.
  std::weak_ptr<int> lifeToken() const override { return life_; }
  TComponent* PartOwner() override { return nullptr; }
  void CommitEditedField() override { ++commits; }
  void CommitAndRefresh(bool, bool, int) override {
    ++refreshes;
    // The number is read from the old person before the assignment destroys it, so person_ must
    // not be empty, and pointers into the old person dangle afterwards.
    person_ = std::make_unique<PersonComplete>(tree_.get(), person_->PersoonNr, true);
  }
  void GotoPersoon(uint32_t person, bool) override {
    gotos.push_back(person);
    person_ = std::make_unique<PersonComplete>(tree_.get(), person, true);
  }
  bool ShowPersonPage(int page) override {
    pages.push_back(page);
    return true;
  }
  void SelectPartnerRow(int row) override { partnerRows.push_back(row); }
  bool SetCommandEnabled(const UnicodeString& command, bool enabled) override {
    commands.emplace_back(command.ToUtf8(), enabled);
    return true;
  }
  void MitPartnerHandmatigClick(TObject*) override {}
  void MitPartnerNaarbovenClick(TObject*) override {}
  void MitPartnerNaaronderenClick(TObject*) override {}
  // No form opens. With dialogPerson 0 the result is mrCancel, though the request is still
  // overwritten; with 7 it carries person 7 and returns mrOk.
  int RunRelationDialog(NieuwPersoon& request, int) override {
    request.Persoon.Number = dialogPerson;
    request.Soort = dialogRole;
    return dialogPerson != 0 ? mrOk : mrCancel;
  }

  int commits = 0, refreshes = 0;
  std::vector<uint32_t> gotos;
  std::vector<int> pages, partnerRows;
  std::vector<std::pair<std::string, bool>> commands;
  uint32_t dialogPerson = 0;
  int32_t dialogRole = 0;

 private:
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
  std::unique_ptr<Stamboom>& tree_;
  std::unique_ptr<PersonComplete>& person_;
};

}  // namespace mainwindowtest
