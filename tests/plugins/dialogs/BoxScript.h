#pragma once
// Message boxes of the dialogs under test, answered in turn; their texts are kept in order.
#include <string>
#include <vector>

#include "platform/widgets/MessageBoxes.h"
#include "platform/widgets/StdCtrls.h"
#include "tests/platform/widgets/WidgetFixture.h"

namespace boxscript {

inline std::vector<std::string>& Texts() {
  static std::vector<std::string> texts;
  return texts;
}

inline void Reset() { Texts().clear(); }

// The next message box is answered with `result`.
inline void Answer(int result) {
  Script().PushForm([result](TForm& form) {
    ASSERT_EQ(form.ClassName(), "TMessageBox");
    Texts().push_back(static_cast<TMessageBox&>(form).Message->Text().ToUtf8());
    form.SetModalResult(result);
  });
}

}  // namespace boxscript
