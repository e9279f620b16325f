#pragma once
// What the list overviews share around their bodies: the progress window for the length of a
// report, and the hand-over of a finished body to the internal report, which previews it.
#include <functional>

#include "platform/runtime/UnicodeString.h"

// The shared progress window shown with a caption, an empty label and a bar from 0 to `maximum`
// while the object lives.
class ReportRun {
 public:
  ReportRun(const UnicodeString& caption, int maximum);
  ~ReportRun();
  ReportRun(const ReportRun&) = delete;
  ReportRun& operator=(const ReportRun&) = delete;

  // One step of the bar.
  std::function<void()> Step() const;
};

// Writes `body` as the page titled `title` and shows it in the preview.
void PublishReport(const UnicodeString& title, const UnicodeString& body);
