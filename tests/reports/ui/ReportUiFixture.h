#pragma once
// The report windows' tests: the report fixture tree, the offscreen application with scripted
// dialogs, and templates written to files.
#include <filesystem>
#include <memory>
#include <string>

#include "platform/widgets/Forms.h"
#include "platform/widgets/Keyboard.h"
#include "platform/widgets/Simulate.h"
#include "reports/ui/thrRapport.h"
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

  // Runs the template in the report thread as the report window prepares it, and answers every
  // page it produced: the text kept for the window and each file written below the output folder.
  std::string RunInThread(const std::filesystem::path& file, uint32_t start) {
    ExportResultaten& state = exportResultaten;
    state.tempFolder = -1;
    state.status = RunStatus::Prepared;
    state.templatePath = U(file.string());
    state.outputName = u"OrvelinTmp";
    state.outputFolder = U(RunFolder());
    state.outputExtension = UnicodeString();
    state.saveAsText = UnicodeString();
    state.tree = tree.get();
    state.person = std::make_unique<PERSOON_REC>(Rec(start));
    ExportResultaten::SetCancel(false);
    // As the window does: the engine makes a numbered folder unless the template names one.
    const uint8_t marker = Sjab::runMarker;
    Sjab::runMarker = 255;
    {
      SjabExp thread(state);
      thread.Start();
      thread.WaitFor();
    }
    // As the window does when the run has ended: the thread's end must not cancel what runs next.
    ExportResultaten::SetCancel(false);
    Sjab::runMarker = marker;
    EXPECT_EQ(state.status, RunStatus::Ended) << file;
    std::string pages = state.saveAsText.ToUtf8();
    for (const auto& entry : std::filesystem::recursive_directory_iterator(reportRoot)) {
      if (entry.is_regular_file()) pages += testsupport::ReadBytes(entry.path().string());
    }
    std::filesystem::remove_all(reportRoot);
    std::filesystem::create_directories(reportRoot);
    return pages;
  }

  std::string templates;
};

}  // namespace reportuitest
