// The internal HTML report.
#include "reports/engine/RapportIntern.h"

#include <cerrno>
#include <mutex>
#include <utility>

#include "core/Memory.h"
#include "core/PackedDate.h"
#include "core/TimeOfDay.h"
#include "core/Translate.h"
#include "core/sFrmLog.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Exception.h"
#include "platform/runtime/FilePaths.h"
#include "platform/runtime/FileSystem.h"
#include "platform/runtime/ProgramInfo.h"
#include "platform/runtime/Shell.h"
#include "reports/engine/Sjab.h"
#include "settings/nsOrvelinFolder.h"
#include "settings/nsOrvelinSettings.h"

namespace {

// Guards g_viewer, which every report of the process shares.
std::mutex g_viewerLock;
RapportIntern::Viewer g_viewer;

// The local date and time as short date and long time.
UnicodeString NowText() {
  // The clock is read once, so the date and the time belong to the same moment even around
  // midnight.
  const Clock::DateTime now = Clock::Now();
  const objTime time(objTime::Pack(now.Hour, now.Minute, now.Second, 0));
  return PackedDate::Format(PackedDate(now.Day, now.Month, now.Year), 0, false) + u" " + time.Format(2);
}

// A preference is no markup: its text is written as text.
UnicodeString HtmlText(UnicodeString text) {
  EscapeForOutput(text, OutputKind::Xml);
  return text;
}

}  // namespace

// Creating the folder is itself the test whether its number is free, so two reports running at
// once do not settle on the same one. The path returned ends in a delimiter, ready for a file
// name.
UnicodeString CreateNumberedFolder(const UnicodeString& parent) {
  const UnicodeString base = IncludeTrailingPathDelimiter(parent);
  if (!FileSystem::ForceFolders(base)) {
    throw EFCreateError(Tr(u"Kan map niet maken") + u": " + base + u": " + FileSystem::LastErrorText());
  }
  // A folder that already exists belongs to another report: take the next number.
  for (int attempt = 0; attempt < 10000; ++attempt) {
    const UnicodeString folder = base + IntToStr(NewUniqueNumber());
    if (FileSystem::CreateFolder(folder)) return IncludeTrailingPathDelimiter(folder);
    // Only a name already taken is worth another number; any other error, such as a missing
    // permission, would come back each time.
    if (FileSystem::LastErrorCode() != EEXIST) break;
  }
  throw EFCreateError(Tr(u"Kan map niet maken") + u": " + base + u": " + FileSystem::LastErrorText());
}

RapportIntern::RapportIntern(const UnicodeString& title, uint32_t windowKind) : windowKind_(windowKind), title_(title) {
  using nsOrvelinSettings::PreferencesReport;
  // The charset named here must agree with the UTF-8 that Finish writes. The body is left open for
  // the report's text until AppendFooter closes it.
  html = u"<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\" />";
  html += u"<style type=text/css> body,td{ font-family: ";
  // The preferred font comes before Helvetica, which serves when it is not installed; an empty
  // preference is left out with its comma.
  if (!PreferencesReport.Font.IsEmpty()) html += HtmlText(PreferencesReport.Font) + u", ";
  html += u"Helvetica, sans-serif; font-size: " + IntToStr(PreferencesReport.FontSize) + u"pt;}";
  html += u".navul {color: #000000;text-decoration: underline;}";
  html += u"A.nav {color: #000000;text-decoration: none;}";
  html += u"A.link {color: #0000FF;text-decoration: none;}";
  html += u"A.hover {helvetica;text-decoration: underline;}";
  html += u"</style><title>" + title + u"</title></head><body>";
}

// Closes the body and the page, so the report's own text must be in html before this runs.
void RapportIntern::AppendFooter() {
  // The same text is the program's version text.
  VersionText = Tr(u"versie") + u" " + ProgramInfo::VersionNumberText();
  html += u"<p><small>" + Tr(u"Gegenereerd met") + u" Orvelin-" + VersionText + u" " + NowText();
  const UnicodeString& user = nsOrvelinSettings::PreferencesUser.Name;
  if (!user.IsEmpty()) html += u" " + Tr(u"door") + u" " + HtmlText(user);
  html += u"</small></p></body></html>";
}

UnicodeString RapportIntern::Finish() {
  // A report that was already written gives its path again, without writing or showing it a second
  // time.
  if (!file_.IsEmpty()) return file_;
  AppendFooter();
  const UnicodeString folder = CreateNumberedFolder(nsOrvelinFolder::GetRapportuitvoerFolder());
  // The name can be fixed because each report gets a folder of its own.
  const UnicodeString file = folder + u"tmporvelin.html";
  FileSystem::WriteFileAtomic(file, html.ToUtf8());
  // Set only after the write succeeded, since a filled file_ marks the report as finished.
  file_ = file;
  Viewer viewer;
  {
    std::lock_guard<std::mutex> lock(g_viewerLock);
    // The viewer is copied under the lock and called outside it: std::mutex is not recursive, so a
    // viewer that called SetViewer would otherwise block itself.
    viewer = g_viewer;
  }
  if (viewer) {
    viewer(file, windowKind_, title_);
  } else {
    Shell::OpenHtmlPage(file);
  }
  return file_;
}

// Takes effect for reports that reach the copy in Finish after this; with an empty viewer they
// open through Shell instead.
void RapportIntern::SetViewer(Viewer viewer) {
  std::lock_guard<std::mutex> lock(g_viewerLock);
  g_viewer = std::move(viewer);
}
