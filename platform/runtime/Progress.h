#pragma once
// The progress that long file work shows: a caption, a line of text and a bar. The window layer
// implements it with its progress windows; without windows (tests, tools) the work is given none.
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
