#pragma once
// The report windows' tests: the report fixture tree, the offscreen application with scripted
// dialogs, and templates written to files.
#include <string>

#include "platform/widgets/Forms.h"
#include "platform/widgets/Keyboard.h"
#include "platform/widgets/Simulate.h"
#include "tests/platform/widgets/WidgetFixture.h"
#include "tests/reports/engine/TreeFixture.h"

namespace reportuitest {

class ReportUiTest : public enginetest::ReportTreeTest {
 protected:
  void SetUp() override {
    ReportTreeTest::SetUp();
    Script().Reset();
    KeyState::TestHooks::ClearModifiers();
    templates = testsupport::ScratchFolder("sjablonen");
  }
  void TearDown() override {
    CloseForms();
    EXPECT_EQ(Script().Pending(), 0) << "scripted answers left over";
    ReportTreeTest::TearDown();
  }

  // Writes a template file and answers its path.
  UnicodeString Template(const std::string& name, const std::string& text) {
    const std::string path = templates + "/" + name;
    testsupport::WriteBytes(path, text);
    return U(path);
  }

  // The open forms of kind T.
  template <class T>
  std::vector<T*> Forms() {
    Simulate::ProcessEvents();
    std::vector<T*> found;
    for (int i = 0; i < Screen->FormCount(); ++i) {
      if (auto* form = dynamic_cast<T*>(Screen->Forms(i)); form && form->Visible()) found.push_back(form);
    }
    return found;
  }

  static void CloseForms() {
    Simulate::ProcessEvents();
    for (int i = Screen->FormCount() - 1; i >= 0; --i) {
      if (i < Screen->FormCount() && Screen->Forms(i)->Visible()) Screen->Forms(i)->Close();
    }
    Simulate::ProcessEvents();
  }

  std::string templates;
};

}  // namespace reportuitest
