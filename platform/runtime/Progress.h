#pragma once
// The progress that long file work shows: a caption, a line of text and a bar. The window layer
// implements it with its progress windows; without windows (tests, tools) the work is given none.
#include <functional>
#include <memory>

#include "platform/runtime/UnicodeString.h"

class IProgress {
 public:
  virtual ~IProgress() = default;

  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual void SetCaption(const UnicodeString& caption) = 0;
  // The line under the caption (the file being worked on).
  virtual void SetText(const UnicodeString& text) = 0;
  // The bar runs from 0 to `maximum` and starts at `position`.
  virtual void SetRange(int maximum, int position) = 0;
  // One step further; the window lets the user interface repaint here, between two steps of work.
  virtual void StepIt() = 0;
};

// The progress windows that work makes for itself (saving, closing). The window layer installs the
// maker when the program shows windows; until then, and in programs without windows, no window is
// made and the work runs without one. Installed and used on the user-interface thread.
using ProgressWindowMaker = std::function<std::unique_ptr<IProgress>()>;
void InstallProgressWindowMaker(ProgressWindowMaker maker);
// A new, hidden progress window; null when none is installed.
std::unique_ptr<IProgress> CreateProgressWindow();
