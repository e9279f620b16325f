#pragma once
// The preferences dialog's tests share this fixture: every setting the dialog touches is put back
// after each test, and Run drives the whole calling protocol with a scripted user.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/widgets/ComCtrls.h"
#include "platform/widgets/Keyboard.h"
#include "platform/widgets/MessageBoxes.h"
#include "settings/dialogs/sDlgVoorkeur.h"
#include "settings/dialogs/sDlgVoorkeurIntern.h"
#include "settings/nsOrvelin.h"
#include "settings/nsProgrammaSettings.h"
#include "tests/ui/FormTestFixture.h"
#include "ui/FreeWindowKeys.h"
#include "ui/objHelp.h"

namespace ns = nsOrvelinSettings;

class VoorkeurTest : public FormTest {
 protected:
  void SetUp() override {
    FormTest::SetUp();
    saved_ = std::make_unique<PreferencesWorkingCopy>();
    savedProfile_ = nsProgrammaSettings::ProfileIni;
    savedTestBuild_ = nsOrvelin::TestBuild;
    nsOrvelin::TestBuild = false;
    ns::PreferencesPrivacy = {true, 0, 75, 100, true, false, false, u"Niet publiceren"};
    ns::PreferencesBackup = {};
    ns::PreferencesBackup.BackupMaximum = 7;
    ns::PreferencesUser = {};
    ns::PreferencesScreenMain = {};
    ns::PreferencesOnlineServices = {};
    FreeWindowKeys::InstallControlHelp([this](TComponent* c) { help.push_back(objHelp::HelpContextOf(c)); });
  }
  void TearDown() override {
    FreeWindowKeys::InstallControlHelp(nullptr);
    ApplyWorkingCopy(*saved_);
    KeyState::TestHooks::ClearModifiers();
    nsProgrammaSettings::ProfileIni = savedProfile_;
    nsOrvelin::TestBuild = savedTestBuild_;
    FormTest::TearDown();
  }

  // Runs the whole calling protocol with `user` acting on the shown dialog.
  bool Run(const std::function<void(TVoorkeuren&)>& user, int page = -1) {
    Script().PushForm([user](TForm& form) {
      auto& d = static_cast<TVoorkeuren&>(form);
      user(d);
      if (d.Visible() && d.ModalResult() == mrNone) d.SetModalResult(mrCancel);
    });
    return ExecuteVoorkeuren(nullptr, page);
  }

  // The next box is answered OK and its text kept.
  void ExpectBox(UnicodeString& text) {
    Script().PushForm([&text](TForm& box) {
      text = static_cast<TMessageBox&>(box).Message->Text();
      box.SetModalResult(mrOk);
    });
  }

  static std::vector<std::string> NodeTexts(TVoorkeuren& d, bool topOnly) {
    std::vector<std::string> texts;
    for (TTreeNode* n = d.TreeViewMenu->Items().GetFirstNode(); n; n = n->GetNext())
      if (!topOnly || n->Level() == 0) texts.push_back(n->Text().ToUtf8());
    return texts;
  }

  std::vector<int> help;

 private:
  std::unique_ptr<PreferencesWorkingCopy> saved_;
  UnicodeString savedProfile_;
  bool savedTestBuild_ = false;
};
