#pragma once
// Small helpers about the system the program runs on, the list of recently run reports, and
// picture and screen geometry.
#include <array>
#include <atomic>

#include "platform/runtime/Geometry.h"
#include "platform/runtime/UnicodeString.h"

// The test setting "Simuleer XP": the program then behaves as on the oldest system it knew (its
// name, and the text order that compares digits one by one).
extern std::atomic<bool> SimulateXP;

// The system's name as the program reports it: "Windows XP" while SimulateXP is on, else the
// operating system's name and release.
UnicodeString GetWindowsName();
// Whether the system offers everything the program uses; always so here.
bool IsWindows7OrLater();
// The start-up's test that the program does not run from a system install folder where it could
// not write its own files. Here the program keeps its writable files in the settings folder and runs
// from any folder, so the answer is always that it is outside; `folder` receives the folder that
// holds the program's own folder, for the caller's message.
bool IsOutsideProgramFilesFolder(const UnicodeString& programPath, UnicodeString& folder);
// The same test with the opposite sense; `folder` receives the program's own folder.
bool IsInProgramFilesFolder(const UnicodeString& programPath, UnicodeString& folder);
// Shows the calling thread's last system error (FileSystem::LastErrorCode) in a box with OK,
// captioned with the translation of "Error" and the code, and then clears it.
void ShowLastError();
// Sets UseDigitsAsNumbers from the system and the SimulateXP setting: at start-up, after the
// settings are loaded and whenever the preferences are applied.
void UpdateUseDigitsAsNumbers();

// The full paths of the ten most recently run report templates, most recent first; an empty
// entry ends the list and every entry after it is empty too. Used on the user-interface thread.
constexpr int kRecentReportCount = 10;
using RecentReportList = std::array<UnicodeString, kRecentReportCount>;
extern RecentReportList RecentReports;

// Puts the path first; an equal entry further down, or the last one of a full list, drops out.
void AddRecentReport(const UnicodeString& path);
// Takes the first entry equal to the path out; the entries after it move up.
void RemoveRecentReport(const UnicodeString& path);
// Whether one of the first n entries equals the path, looking no further than the first empty one.
bool IsRecentReportBefore(const UnicodeString& path, int n);

// Scales a picture size into a box, keeping its proportions; a size that fits stays as it is.
void FitSizeInBox(int width, int height, int maxWidth, int maxHeight, int& newWidth, int& newHeight);
// The edges count as inside.
bool PointInRect(const TPoint& point, const TRect& rect);
