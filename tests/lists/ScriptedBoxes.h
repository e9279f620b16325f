#pragma once
// The message boxes of window tests, answered through the scripted modal runner: each box is
// answered with `result` and its text kept.
#include <string>
#include <vector>

#include "platform/widgets/Forms.h"
#include "platform/widgets/MessageBoxes.h"
#include "platform/widgets/StdCtrls.h"
#include "tests/platform/widgets/WidgetFixture.h"

namespace liststest {

class ScriptedBoxes {
 public:
  void Expect(int count, int result = mrOk) {
    for (int i = 0; i < count; ++i) {
      Script().PushForm([this, result](TForm& form) {
        auto& box = dynamic_cast<TMessageBox&>(form);
        texts.push_back(box.Message->Text().Trim().ToUtf8());
        form.SetModalResult(result);
      });
    }
  }
  std::vector<std::string> texts;
};

}  // namespace liststest
