#pragma once
// Window tests on a small tree: the fixture tree of the record tests with the window tests' state
// (dialogs answered from the script, no key held), the font size set, and a window registry that
// records what the windows ask of it.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/widgets/Keyboard.h"
#include "platform/widgets/Simulate.h"
#include "settings/nsOrvelinSettings.h"
#include "tests/platform/widgets/WidgetFixture.h"
#include "tests/support/PersonFixture.h"
#include "ui/FreeWindowKeys.h"
#include "ui/WindowRegistration.h"

namespace uitest {

// Every call the windows make of the registry, as "Register 2", "Unregister", "Select",
// "ShowAndActivate", with the form.
struct RegistryLog {
  std::vector<std::pair<std::string, TForm*>> calls;

  void Install() {
    WindowRegistration::Install({
        [this](TForm* f, int kind) { calls.emplace_back("Register " + std::to_string(kind), f); },
        [this](TForm* f) { calls.emplace_back("Unregister", f); },
        [this](TForm* f) { calls.emplace_back("Select", f); },
        [this] { calls.emplace_back("ShowAndActivate", nullptr); },
    });
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& call : calls) names.push_back(call.first);
    return names;
  }
};

class UiTreeTest : public persontest::TreeTest {
 protected:
  void SetUp() override {
    TreeTest::SetUp();
    Script().Reset();
    KeyState::TestHooks::ClearModifiers();
    savedFontSize_ = nsOrvelinSettings::PreferencesMain.FontSize;
    nsOrvelinSettings::PreferencesMain.FontSize = 10;
    registry.Install();
    FreeWindowKeys::InstallControlHelp([this](TComponent* c) { helpAskedFor.push_back(c); });
  }
  void TearDown() override {
    Simulate::ProcessEvents();
    EXPECT_EQ(Script().Pending(), 0) << "scripted answers left over";
    Application->OnIdle = nullptr;
    WindowRegistration::Install({});
    FreeWindowKeys::InstallControlHelp(nullptr);
    nsOrvelinSettings::PreferencesMain.FontSize = savedFontSize_;
    TreeTest::TearDown();
  }

  RegistryLog registry;
  std::vector<TComponent*> helpAskedFor;

 private:
  int savedFontSize_ = 0;
};

}  // namespace uitest
