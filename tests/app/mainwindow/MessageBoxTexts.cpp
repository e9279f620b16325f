#include "tests/app/mainwindow/MessageBoxTexts.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <tuple>

namespace layoutaudit {
namespace {

namespace fs = std::filesystem;

// What the program fills in where a text is not written out.
constexpr const char* kFilledIn = "/home/gebruiker/Documenten/Orvelin/Stambomen/familie_van_den_Berg_2026.orvf";

// The argument that holds the text, by box function.
int TextArgument(const std::string& function) {
  if (function == "AskQuestionRemembered") return 1;
  if (function == "AskQuestionRememberedMode") return 2;
  return 0;
}

bool SkippedFolder(const std::string& name) {
  return name.rfind("build", 0) == 0 || name == "tests" || name == "bench" || name == "data" || name == "scripts" ||
         name == "packaging" || name[0] == '.';
}

// The source from `open` (just after a call's opening parenthesis) to its closing one, split into
// the arguments at the commas of that level. Empty when the call does not close.
std::vector<std::string> Arguments(const std::string& source, size_t open) {
  std::vector<std::string> arguments(1);
  int depth = 0;
  for (size_t i = open; i < source.size(); ++i) {
    const char c = source[i];
    if (c == '"' || c == '\'') {
      const size_t start = i;
      for (++i; i < source.size() && source[i] != c; ++i)
        if (source[i] == '\\') ++i;
      arguments.back() += source.substr(start, i - start + 1);
      continue;
    }
    if (c == '(' || c == '[' || c == '{') ++depth;
    if (c == ')' || c == ']' || c == '}') {
      if (depth == 0) return arguments;
      --depth;
    }
    if (c == ',' && depth == 0) {
      arguments.emplace_back();
      continue;
    }
    arguments.back() += c;
  }
  return {};
}

// The contents of the string literals in `operand`, escapes read.
std::string Literals(const std::string& operand, bool& found) {
  std::string text;
  for (size_t i = 0; i < operand.size(); ++i) {
    if (operand[i] == '\'') {
      for (++i; i < operand.size() && operand[i] != '\''; ++i)
        if (operand[i] == '\\') ++i;
      continue;
    }
    if (operand[i] != '"') continue;
    found = true;
    for (++i; i < operand.size() && operand[i] != '"'; ++i) {
      if (operand[i] != '\\' || i + 1 >= operand.size()) {
        text += operand[i];
        continue;
      }
      const char e = operand[++i];
      text += e == 'n' ? '\n' : e == 'r' ? '\r' : e == 't' ? '\t' : e;
    }
  }
  return text;
}

// The text an expression shows: its written pieces, the line ends it names, and a filled-in value
// for each other piece. Empty when nothing of it is written out.
std::string TextOf(const std::string& expression) {
  std::vector<std::string> operands(1);
  int depth = 0;
  for (size_t i = 0; i < expression.size(); ++i) {
    const char c = expression[i];
    if (c == '"' || c == '\'') {
      const size_t start = i;
      for (++i; i < expression.size() && expression[i] != c; ++i)
        if (expression[i] == '\\') ++i;
      operands.back() += expression.substr(start, i - start + 1);
      continue;
    }
    if (c == '(') ++depth;
    if (c == ')') --depth;
    if (c == '+' && depth == 0) {
      operands.emplace_back();
      continue;
    }
    operands.back() += c;
  }
  bool anyWritten = false;
  std::string text;
  for (const std::string& operand : operands) {
    bool written = false;
    const std::string literal = Literals(operand, written);
    anyWritten = anyWritten || written;
    if (written) text += literal;
    else if (operand.find("CrLf") != std::string::npos) text += "\r\n";
    else if (operand.find_first_not_of(" \t\r\n") != std::string::npos) text += kFilledIn;
  }
  return anyWritten ? text : std::string();
}

}  // namespace

std::vector<BoxText> BoxTextsInSources(const std::string& root) {
  static const std::regex kCall(
      R"(\b(ShowError|ShowInformation|AskQuestion|AskQuestionDefaultNo|AskQuestionRemembered|AskQuestionRememberedMode)\()");
  std::vector<BoxText> boxes;
  std::set<std::tuple<std::string, std::string, bool>> seen;
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
    if (it->is_directory() && SkippedFolder(it->path().filename().string())) {
      it.disable_recursion_pending();
      continue;
    }
    if (!it->is_regular_file() || it->path().extension() != ".cpp") continue;
    std::ifstream in(it->path(), std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::string source = buffer.str();
    for (auto m = std::sregex_iterator(source.begin(), source.end(), kCall); m != std::sregex_iterator(); ++m) {
      const size_t at = static_cast<size_t>(m->position(0));
      const size_t lineStart = source.rfind('\n', at) + 1;
      if (source.substr(lineStart, at - lineStart).find("//") != std::string::npos) continue;
      const std::string function = (*m)[1];
      const std::vector<std::string> arguments = Arguments(source, at + static_cast<size_t>(m->length(0)));
      const int index = TextArgument(function);
      if (static_cast<int>(arguments.size()) <= index) continue;
      BoxText box{function, TextOf(arguments[static_cast<size_t>(index)]), false, {}};
      if (box.text.empty()) continue;
      box.withCancel = function == "AskQuestion" && arguments.size() > 1 &&
                       arguments[1].find("true") != std::string::npos;
      if (!seen.insert({box.function, box.text, box.withCancel}).second) continue;
      const auto line = std::count(source.begin(), source.begin() + static_cast<std::ptrdiff_t>(at), '\n') + 1;
      box.where = fs::relative(it->path(), root).string() + ":" + std::to_string(line);
      boxes.push_back(std::move(box));
    }
  }
  std::sort(boxes.begin(), boxes.end(), [](const BoxText& a, const BoxText& b) { return a.where < b.where; });
  return boxes;
}

}  // namespace layoutaudit
