#pragma once
// The texts of the program-log lines written while a capture lives, with DebugLogging on.
#include <string>
#include <vector>

#include "core/sFrmLog.h"
#include "platform/runtime/CodePage.h"
#include "platform/runtime/UnicodeString.h"
#include "tests/support/TestSupport.h"

class LogCapture {
 public:
  LogCapture() : path_(testsupport::ScratchFolder("log") + "/capture.log") {
    if (!FrmLog) FrmLog = new TFrmLog;
    FrmLog->CloseLog();
    FrmLog->OpenLog(UnicodeString::FromUtf8(path_));
    DebugLogging = true;
  }
  ~LogCapture() {
    DebugLogging = false;
    FrmLog->CloseLog();
  }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  // The text of every line so far (after the line's " -> ").
  std::vector<UnicodeString> Lines() const {
    const UnicodeString all = CodePage::DecodeText(testsupport::ReadBytes(path_));
    std::vector<UnicodeString> lines;
    for (int start = 1; start <= all.Length();) {
      int end = all.Pos(u"\r\n", start);
      if (end == 0) end = all.Length() + 1;
      const UnicodeString line = all.SubString(start, end - start);
      const int arrow = line.Pos(u" -> ");
      lines.push_back(arrow > 0 ? line.SubString(arrow + 4, line.Length()) : line);
      start = end + 2;
    }
    return lines;
  }

 private:
  std::string path_;
};
