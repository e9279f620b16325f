#pragma once
// The person window started on a tree, for the tests of its tabs and relatives commands: every box
// is answered by a user whose questions come from a script (Yes when it runs out), and every box
// shown is kept.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ExclusiveAccess.h"
#include "platform/runtime/DialogService.h"
#include "platform/widgets/Keyboard.h"
#include "settings/nsOrvelin.h"
#include "settings/nsProgrammaSettings.h"
#include "tests/platform/widgets/WidgetFixture.h"
#include "tests/app/mainwindow/MainWindowFixture.h"
#include "tree/Stamboom.h"
#include "app/mainwindow/sFrmPersoon.h"
#include "ui/sFrmVenster.h"

namespace personwindowtest {

class User : public DialogService {
 public:
  DialogAnswer Show(const DialogRequest& request) override {
    shown.push_back(request);
    DialogAnswer answer;
    answer.Result = request.BoxKind == DialogRequest::Question ? mrYes : mrOk;
    if (request.BoxKind == DialogRequest::Question && !answers.empty()) {
      answer.Result = answers.front();
      answers.erase(answers.begin());
    }
    return answer;
  }
  std::vector<std::string> Texts(DialogRequest::Kind kind) const {
    std::vector<std::string> texts;
    for (const DialogRequest& r : shown)
      if (r.BoxKind == kind) texts.push_back(r.Text.ToUtf8());
    return texts;
  }
  // The errors and notices: what the window refused.
  std::vector<std::string> Refusals() const {
    std::vector<std::string> texts;
    for (const DialogRequest& r : shown)
      if (r.BoxKind != DialogRequest::Question) texts.push_back(r.Text.ToUtf8());
    return texts;
  }
  std::vector<int> answers;
  std::vector<DialogRequest> shown;
};

class PersonWindowTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    nsProgrammaSettings::LoadSettings();
    nsOrvelin::ThreadPrivacy.Set(false);
  }
  // Starts the window on the tree at `path`; from then on the user answers the boxes.
  // A second start replaces the window of the first, as a new run of the program would; the window
  // list stays, so that it never holds the menu of a window already freed.
  void Start(const std::string& path) {
    CloseWindow();
    if (!FrmVensters) CreateWindowRegistry(nullptr);
    window = CreateForm<TFrmPersoon>(nullptr);
    window->Show();
    ASSERT_TRUE(window->StartUp(mainwindowtest::U(path)));
    previous_ = InstalledDialogService();
    InstallDialogService(&user);
  }
  void CloseWindow() {
    if (!window) return;
    InstallDialogService(previous_);
    if (window->Tree()) {
      window->Tree()->SetModified(false);
      window->SetGeenStamboom(true);
    }
    window->Free();
    window = nullptr;
  }
  void TearDown() override {
    CloseWindow();
    if (FrmVensters) FrmVensters->Free();
    TFrmPersoon::LayoutLock = true;
    ExclusiveAccess = false;
    KeyState::TestHooks::ClearModifiers();
    WidgetTest::TearDown();
  }

  TFrmPersoon* window = nullptr;
  User user;

 private:
  DialogService* previous_ = nullptr;
};

}  // namespace personwindowtest
