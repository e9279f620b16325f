#pragma once
// Every message box the program can show, read from its sources: each call of a box function
// (ShowError, ShowInformation, the AskQuestion family) whose text holds a written Dutch text. The
// parts of a text that the program fills in when it runs (a path, a name, a number) are given a
// long sample path, so that each box is shown at least as wide as it meets a person.
#include <string>
#include <vector>

namespace layoutaudit {

struct BoxText {
  std::string function;  // the box function called
  std::string text;      // the text as shown, UTF-8
  bool withCancel = false;
  std::string where;     // source file and line
};

// The box texts of the sources below `root` (the program's folders, not its tests or benchmarks),
// each distinct call once.
std::vector<BoxText> BoxTextsInSources(const std::string& root);

}  // namespace layoutaudit
