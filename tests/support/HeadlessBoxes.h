#pragma once
// Scripted answers for the message boxes that code under test shows without windows.
#include <string>
#include <vector>

#include "platform/runtime/DialogService.h"

namespace testsupport {

// Answers the next boxes with OK and forgets the ones shown so far.
inline void ExpectBoxes(int count) {
  HeadlessDialogs::Reset();
  for (int i = 0; i < count; ++i) HeadlessDialogs::PushAnswer(mrOk);
}

inline std::vector<std::string> ShownTexts() {
  std::vector<std::string> texts;
  for (const DialogRequest& r : HeadlessDialogs::Shown()) texts.push_back(r.Text.ToUtf8());
  return texts;
}

}  // namespace testsupport
