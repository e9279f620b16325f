#pragma once
// Runs small templates held in memory through the lexer and the check pass.
#include <string>

#include "reports/engine/Sjab.h"

namespace enginetest {

// The text between tags, with every tag handed out written as {NAME}.
inline std::string Lex(const std::u16string& source, int mode = 0) {
  UnicodeString text(source);
  UnicodeString written;
  extendedFile in(&text, FileMode::InMemory);
  extendedFile out(&written, FileMode::InMemory);
  in.Open("rb");
  out.Open("wb");
  TagTokens tokens;
  for (int index = 0; tokens.NextToken(in, out, index, false, mode) != 0 || index != 0;) {
    out.Write(u"{" + UnicodeString(tokens.Entry(index).Name) + u"}");
  }
  return written.ToUtf8();
}

// The check pass over a template: its error lines, with the count of counted errors.
struct Checked {
  std::string report;
  int errors = 0;
  std::string text;  // what the parser copied between the tags
};

inline Checked Check(Sjab& sjab, extendedFile& in) {
  UnicodeString copied;
  extendedFile scratch(&copied, FileMode::InMemory);
  scratch.Open("wb");
  sjab.ParseBlock(in, scratch);
  return {{}, sjab.ErrorCount(), copied.ToUtf8()};
}

inline Checked Check(const std::u16string& source) {
  UnicodeString text(source);
  UnicodeString report;
  extendedFile log(&report, FileMode::InMemory);
  log.Open("wb");
  extendedFile in(&text, FileMode::InMemory);
  in.Open("rb");
  Sjab sjab(log);
  Checked result = Check(sjab, in);
  result.report = report.ToUtf8();
  return result;
}

}  // namespace enginetest
