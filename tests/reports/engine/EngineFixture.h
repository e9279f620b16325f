#pragma once
// Runs small templates held in memory through the lexer, the check pass and whole runs.
#include <functional>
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

// A template in memory, an interpreter whose log is a string, and a scratch output.
struct Streams {
  UnicodeString text;
  UnicodeString log;
  UnicodeString copied;
  extendedFile in{&text, FileMode::InMemory};
  extendedFile logFile{&log, FileMode::InMemory};
  extendedFile scratch{&copied, FileMode::InMemory};
  Sjab sjab{logFile};

  explicit Streams(const std::u16string& source) : text(source) {
    in.Open("rb");
    logFile.Open("wb");
    scratch.Open("wb");
  }
};

// A whole run: its result and its log (which holds the text written outside any output file).
struct Ran {
  int result;
  std::string log;
};

inline Ran RunTemplate(const std::u16string& source, const std::function<void(Sjab&)>& prepare = {}) {
  Streams streams(source);
  if (prepare) prepare(streams.sjab);
  const int result = streams.sjab.Run(streams.in);
  return {result, streams.log.ToUtf8()};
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
  Streams streams(source);
  Checked result = Check(streams.sjab, streams.in);
  result.report = streams.log.ToUtf8();
  return result;
}

}  // namespace enginetest
