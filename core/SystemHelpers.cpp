/*
 * Groups small services around two globals, the SimulateXP switch and the RecentReports array. The
 * switch steers the system name directly but reaches the text order only through
 * UpdateUseDigitsAsNumbers, so that must run after the switch changes. The list functions keep
 * filled entries packed at the front, because their searches stop at the first empty one.
 * FitSizeInBox computes in floats and cuts the results to integers with two local helpers.
 */
#include "core/SystemHelpers.h"

#include "core/libFile.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/StringTool.h"
#include "core/Translate.h"
#include "platform/runtime/DialogService.h"
#include "platform/runtime/FileSystem.h"
#include "platform/runtime/SystemInfo.h"

std::atomic<bool> SimulateXP{false};
RecentReportList RecentReports;

UnicodeString GetWindowsName() {
  if (SimulateXP.load()) return UnicodeString(u"Windows XP");
  return SystemInfo::OperatingSystemName();
}

bool IsWindows7OrLater() { return true; }

void ShowLastError() {
  DialogRequest request;
  // Code and text are both read before the reset at the end, which would wipe them.
  request.Caption = TranslateString(TheTranslate(), u"Error") + u" " + IntToStr(FileSystem::LastErrorCode());
  request.Text = FileSystem::LastErrorText();
  request.BoxKind = DialogRequest::Error;
  TheDialogService().Show(request);
  FileSystem::SetLastErrorCode(0);
}

void UpdateUseDigitsAsNumbers() { UseDigitsAsNumbers = IsWindows7OrLater() && !SimulateXP.load(); }

void AddRecentReport(const UnicodeString& path) {
  // i becomes the slot to give up: the equal entry, else the first empty one, else the last. With
  // A, B, C stored, adding C stops at 2, A and B shift to 1 and 2, and C lands in 0.
  int i = 0;
  while (i < kRecentReportCount && RecentReports[i] != path && !RecentReports[i].IsEmpty()) ++i;
  i = std::min(i, kRecentReportCount - 1);
  // Works from the back because the ranges overlap; a forward move would overwrite entries not yet
  // shifted.
  std::move_backward(RecentReports.begin(), RecentReports.begin() + i, RecentReports.begin() + i + 1);
  RecentReports[0] = path;
}

void RemoveRecentReport(const UnicodeString& path) {
  const auto filledEnd = std::find_if(RecentReports.begin(), RecentReports.end(),
                                      [](const UnicodeString& entry) { return entry.IsEmpty(); });
  // Searching just the filled part keeps an empty path from matching a free slot.
  const auto found = std::find(RecentReports.begin(), filledEnd, path);
  if (found == filledEnd) return;
  std::move(found + 1, filledEnd, found);
  // A match means at least one filled entry, so filledEnd - 1 exists; it is the slot the shift
  // leaves over.
  std::fill(filledEnd - 1, RecentReports.end(), UnicodeString());
}

bool IsRecentReportBefore(const UnicodeString& path, int n) {
  const int end = std::clamp(n, 0, kRecentReportCount);
  for (int i = 0; i < end && !RecentReports[i].IsEmpty(); ++i) {
    if (RecentReports[i] == path) return true;
  }
  return false;
}

namespace {

// Drops the fraction. A side of 0 makes quotients infinite or undefined: those are held at the end
// of the integers, or 0.
int CutToInt(float value) {
  if (std::isnan(value)) return 0;
  // As a float the largest int rounds up to 2147483648, hence >=; casting that value would be
  // undefined.
  if (value >= static_cast<float>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (value <= static_cast<float>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

// The other side of a box whose first side was scaled to `scaled` and must fit `limit`.
int ScaleOtherSide(int limit, int scaled, int otherLimit) {
  const float r = static_cast<float>(limit) / static_cast<float>(scaled);
  return CutToInt(r > 1 ? static_cast<float>(otherLimit) / r : static_cast<float>(otherLimit) * r);
}

}  // namespace

void FitSizeInBox(int width, int height, int maxWidth, int maxHeight, int& newWidth, int& newHeight) {
  if (width <= maxWidth && height <= maxHeight) {
    newWidth = width;
    newHeight = height;
    return;
  }
  const float rw = static_cast<float>(width) / static_cast<float>(maxWidth);
  const float rh = static_cast<float>(height) / static_cast<float>(maxHeight);
  // NaN comes from 0 / 0, a side and its limit both 0; without a ratio the box itself is the
  // answer.
  if (std::isnan(rw) || std::isnan(rh)) {
    newWidth = maxWidth;
    newHeight = maxHeight;
    return;
  }
  if (rw >= rh) {
    // 400 x 200 into 100 x 100: rw is 4 and rh 2, so w is 200, over the limit; ScaleOtherSide then
    // halves the box height, giving 100 x 50.
    const int w = CutToInt(static_cast<float>(width) / rh);
    // Only rounding makes w fall short of the box; the height then is the box's.
    if (w < maxWidth) {
      newWidth = w;
      newHeight = maxHeight;
      return;
    }
    newWidth = maxWidth;
    newHeight = ScaleOtherSide(maxWidth, w, maxHeight);
    return;
  }
  const int h = CutToInt(static_cast<float>(height) / rw);
  if (h < maxHeight) {
    newWidth = maxWidth;
    newHeight = h;
    return;
  }
  newWidth = ScaleOtherSide(maxHeight, h, maxWidth);
  newHeight = maxHeight;
}

bool PointInRect(const TPoint& point, const TRect& rect) {
  return point.x >= rect.Left && point.x <= rect.Right && point.y >= rect.Top && point.y <= rect.Bottom;
}

bool IsOutsideProgramFilesFolder(const UnicodeString& programPath, UnicodeString& folder) {
  folder = ExtractParentFolder(ExtractParentFolder(programPath));
  return true;
}

bool IsInProgramFilesFolder(const UnicodeString& programPath, UnicodeString& folder) {
  folder = ExtractParentFolder(programPath);
  return false;
}
