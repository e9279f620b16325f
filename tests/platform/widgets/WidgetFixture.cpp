#include "tests/platform/widgets/WidgetFixture.h"

#include <sys/stat.h>

#include <QtGlobal>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/widgets/Keyboard.h"
#include "platform/widgets/Simulate.h"
#include "tests/support/TestSupport.h"

namespace {

// The offscreen desktop says so for every raise and keyboard grab; nothing else is dropped.
QtMessageHandler g_previousHandler = nullptr;

void QuietOffscreenNotes(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (message.startsWith(QStringLiteral("This plugin does not support"))) return;
  if (g_previousHandler) g_previousHandler(type, context, message);
}

int g_argc = 1;
char g_name[] = "test_platform_widgets";
char* g_argv[] = {g_name, nullptr};

class WidgetEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    const std::string runtime = testsupport::HomeFolder() + "/runtime";
    ::mkdir(runtime.c_str(), 0700);
    g_previousHandler = qInstallMessageHandler(QuietOffscreenNotes);
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    application_ = std::make_unique<TApplication>(g_argc, g_argv);
    Script().SetUnexpectedHandler(
        [](const UnicodeString& dialog) { ADD_FAILURE() << "dialog without a scripted answer: " << dialog; });
    InstallModalRunner(&Script());
  }

  void TearDown() override {
    InstallModalRunner(nullptr);
    application_.reset();
  }

 private:
  std::unique_ptr<TApplication> application_;
};

[[maybe_unused]] const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new WidgetEnvironment);

}  // namespace

ScriptedModalRunner& Script() {
  static ScriptedModalRunner script;
  return script;
}

void WidgetTest::SetUp() {
  Script().Reset();
  KeyState::TestHooks::ClearModifiers();
}

void WidgetTest::TearDown() {
  Simulate::ProcessEvents();
  EXPECT_EQ(Script().Pending(), 0) << "scripted answers left over";
  Application->OnIdle = nullptr;
  Application->OnHint = nullptr;
  Application->OnException = nullptr;
}
