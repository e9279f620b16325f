/*
 * Reads C++ sources as characters and tokens, with no real parser, and turns what breaks a house
 * rule into lines of text. CodeOnly blanks comments, literals and preprocessor lines; Tokenize
 * splits what is left, and the class counter and the searches for Qt and Tr names walk the tokens
 * by index. Includes and macros are matched on the raw text instead, since CodeOnly blanks them.
 * The layers decide which folders a rule covers, except for the Tr rule, which walks the folders
 * it is given. Token ranges are half-open, and a bracket that never closes yields the range's end,
 * so a malformed file ends a walk early.
 */
#include "HouseRules.h"

#include <algorithm>
#include <cctype>
#include <regex>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace layout {

namespace {

// The cast matters: isalnum is undefined for a negative char, which a byte of UTF-8 text can be.
bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The end of the literal that opens at `quote` (one past its closing quote).
size_t LiteralEnd(const std::string& text, size_t quote, bool raw) {
  const char close = text[quote];
  // A raw literal ends only at its own delimiter: for R"x(a)x" the text between quote and
  // parenthesis is x, so the search is for )x" and quotes or backslashes inside do not end it.
  if (raw) {
    const size_t open = text.find('(', quote);
    if (open == std::string::npos) return text.size();
    const std::string delimiter = ")" + text.substr(quote + 1, open - quote - 1) + "\"";
    const size_t end = text.find(delimiter, open);
    return end == std::string::npos ? text.size() : end + delimiter.size();
  }
  // A backslash steps over two characters, so in "a\"b" the escaped quote is passed and the result
  // is 6, one past the last quote. A line break also ends the literal, which keeps a stray quote
  // from swallowing the rest of the file.
  size_t i = quote + 1;
  while (i < text.size() && text[i] != close && text[i] != '\n') i += text[i] == '\\' ? 2 : 1;
  return std::min(i + 1, text.size());
}

// Blanks [from, to) but keeps its line breaks.
void Blank(std::string& out, const std::string& text, size_t from, size_t to) {
  // Appends exactly one character for each one read, so the blanked text keeps the length and
  // positions of the original.
  for (size_t i = from; i < to; ++i) out += text[i] == '\n' ? '\n' : ' ';
}

using Tokens = std::vector<std::string>;

// Words and numbers become one token each, `::` stays whole, and any other character stands alone.
// So a lone ":" can only be a label, a base list, an initialiser list or the like, `>>` closes two
// template levels, and `->` must be looked for as "-" followed by ">".
Tokens Tokenize(const std::string& code) {
  Tokens tokens;
  for (size_t i = 0; i < code.size();) {
    const char c = code[i];
    if (std::isspace(static_cast<unsigned char>(c))) {
      ++i;
    } else if (IsWordChar(c)) {
      size_t j = i;
      while (j < code.size() && IsWordChar(code[j])) ++j;
      tokens.push_back(code.substr(i, j - i));
      i = j;
    } else if (c == ':' && i + 1 < code.size() && code[i + 1] == ':') {
      tokens.push_back("::");
      i += 2;
    } else {
      tokens.push_back(std::string(1, c));
      ++i;
    }
  }
  return tokens;
}

// The first character is enough for tokens from Tokenize: a word token holds word characters only,
// so this just sets names apart from numbers and punctuation.
bool IsIdentifier(const std::string& token) {
  return !token.empty() && (std::isalpha(static_cast<unsigned char>(token[0])) || token[0] == '_');
}

// The token that closes the bracket opened at `open`, or the end.
size_t Match(const Tokens& t, size_t open, size_t end) {
  // Counts only brackets of the kind found at `open`, which must be an opening one. Callers add 1
  // to the result, so for an unclosed bracket they land past `end` and their loops stop.
  const std::string opening = t[open];
  const std::string closing = opening == "(" ? ")" : opening == "[" ? "]" : "}";
  int depth = 0;
  for (size_t i = open; i < end; ++i) {
    if (t[i] == opening) ++depth;
    if (t[i] == closing && --depth == 0) return i;
  }
  return end;
}

// Past a constructor's initialiser list that starts after the colon at `colon`: at the body's brace.
size_t SkipInitialisers(const Tokens& t, size_t colon, size_t end) {
  // For `: a_(1), b_{2} {}` this passes (1), sees the comma, passes {2}, and returns the next
  // brace because no comma precedes it. Without this step the brace of b_{2} would be taken for
  // the constructor's body.
  size_t i = colon + 1;
  while (i < end) {
    while (i < end && t[i] != "(" && t[i] != "{") ++i;  // the member or base, with its template arguments
    if (i >= end) return end;
    i = Match(t, i, end) + 1;
    if (i >= end || t[i] != ",") return i;
    ++i;
  }
  return end;
}

// Looks at the first token of a declaration only; `friend void h();` has the shape of a member
// function and would be counted without it.
bool SkipsStatement(const std::string& first) {
  static const std::set<std::string> kinds = {"using", "typedef", "friend", "static_assert", "enum"};
  return kinds.count(first) > 0;
}

// One declaration of a class body from `begin`: whether it declares a member function, and where
// the next one starts.
std::pair<bool, size_t> MemberStatement(const Tokens& t, size_t begin, size_t end) {
  // The first parenthesis outside template arguments is taken for the parameter list. In
  // `std::function<void(int)> cb;` the parenthesis lies at angle depth 1, so none is recorded and
  // cb stays a data member.
  size_t firstParen = std::string::npos;
  bool assigned = false;  // an initialiser before any parenthesis: a data member
  bool deleted = false;
  bool isOperator = false;
  int angle = 0;
  auto looksLikeFunction = [&] {
    return firstParen != std::string::npos && (!assigned || isOperator) && !SkipsStatement(t[begin]);
  };
  // `void (*fp)(int);` passes the shape test, but a * or & right after the first parenthesis marks
  // a pointer or reference member, so it is not counted.
  auto result = [&](size_t next) {
    const bool pointer = firstParen != std::string::npos && firstParen + 1 < end &&
                         (t[firstParen + 1] == "*" || t[firstParen + 1] == "&") && !isOperator;
    return std::pair<bool, size_t>{looksLikeFunction() && !deleted && !pointer, next};
  };
  for (size_t i = begin; i < end; ++i) {
    const std::string& x = t[i];
    if (x == "operator") {
      // The symbol is stepped over before the checks below see it: the < of `operator<` would
      // otherwise open an angle level, and the = of `operator=` would look like an initialiser.
      isOperator = true;
      while (i + 1 < end && t[i + 1] != "(") ++i;  // the operator's own symbol, < and > included
      // For `operator()(int)` the first pair of parentheses is the name; moving on by two makes
      // the next round record the second pair as the parameters.
      if (i + 3 < end && t[i + 2] == ")" && t[i + 3] == "(") i += 2;  // operator()
      continue;
    }
    // Jumps over the whole bracket, so default arguments such as `int x = (1 + 2)` cannot be
    // mistaken for an initialiser or end the declaration.
    if (x == "(" || x == "[") {
      if (x == "(" && firstParen == std::string::npos && angle <= 0) firstParen = i;
      i = Match(t, i, end);
      continue;
    }
    if (firstParen == std::string::npos) {
      if (x == "<") ++angle;
      if (x == ">") --angle;
      // Only an = outside angle brackets counts, so the default in `template <class T = int>` does
      // not turn a function into data.
      if (x == "=" && angle <= 0) assigned = true;
    } else if (x == "delete" && t[i - 1] == "=") {
      deleted = true;
    }
    if (x == ";") return result(i + 1);
    // A colon after the parameters opens an initialiser list. The index is set one before the
    // body's brace because the loop adds one.
    if (x == ":" && looksLikeFunction() && angle <= 0) {
      i = SkipInitialisers(t, i, end) - 1;
      continue;
    }
    if (x == "{") {
      const size_t close = Match(t, i, end);
      // A function with a body ends at its closing brace, since no semicolon need follow; one that
      // does follow is skipped by CountMembers.
      if (looksLikeFunction()) return result(close + 1);
      i = close;  // a nested type or a braced initialiser: the declaration goes on to its semicolon
    }
  }
  return result(end);
}

// Where the class or struct keyword at `k` opens a definition: the index of its brace, else npos.
size_t DefinitionBrace(const Tokens& t, size_t k, size_t end) {
  // In `template <class T, class U> class T2 {` the first two keywords follow "<" and ",": they
  // name parameters and must not claim the brace of T2. `enum class` is no class either.
  if (k > 0 && (t[k - 1] == "enum" || t[k - 1] == "<" || t[k - 1] == ",")) return std::string::npos;
  for (size_t i = k + 1; i < end; ++i) {
    if (t[i] == "{") return i;
    // These tokens end the search before a brace: `class Fwd;` is only declared, and `struct S f()
    // {` opens a function's body. A base list holds none of them and is passed.
    if (t[i] == ";" || t[i] == "(" || t[i] == ")" || t[i] == "=") return std::string::npos;
  }
  return std::string::npos;
}

// Sets `next` only when it returns true. For `public slots:` it steps over the second word and
// gives the index after the colon; without a colon the word is no label.
bool IsAccessLabel(const Tokens& t, size_t i, size_t end, size_t& next) {
  static const std::set<std::string> labels = {"public", "protected", "private", "signals", "Q_SIGNALS"};
  if (!labels.count(t[i])) return false;
  size_t j = i + 1;
  if (j < end && (t[j] == "slots" || t[j] == "Q_SLOTS")) ++j;
  if (j >= end || t[j] != ":") return false;
  next = j + 1;
  return true;
}

// Takes the tokens between the braces of one class, the closing brace excluded. Every branch moves
// `i` forward, so the loop ends on malformed text too.
int CountMembers(const Tokens& t, size_t begin, size_t end) {
  int count = 0;
  for (size_t i = begin; i < end;) {
    size_t next = 0;
    if (IsAccessLabel(t, i, end, next)) {
      i = next;
    } else if (t[i] == ";" || t[i] == "Q_OBJECT" || t[i] == "Q_GADGET") {
      // The Qt macros stand without a semicolon. Left in place they would become the first token
      // of the next declaration and hide a `friend` or `using` there from SkipsStatement.
      ++i;
    } else if ((t[i] == "class" || t[i] == "struct" || t[i] == "union") &&
               DefinitionBrace(t, i, end) != std::string::npos) {
      // A nested type is counted apart; skip it with what it declares.
      i = Match(t, DefinitionBrace(t, i, end), end) + 1;
      while (i < end && t[i] != ";") ++i;
      ++i;
    } else {
      const auto [function, after] = MemberStatement(t, i, end);
      count += function ? 1 : 0;
      i = after;
    }
  }
  return count;
}

// Recurses into each body with the class name as prefix, so In inside O is entered as `O::In`.
// Enclosing namespaces add nothing to the name.
void CountScope(const Tokens& t, size_t begin, size_t end, const std::string& prefix,
                std::map<std::string, int>& out) {
  for (size_t i = begin; i < end; ++i) {
    if (t[i] != "class" && t[i] != "struct" && t[i] != "union") continue;
    const size_t brace = DefinitionBrace(t, i, end);
    if (brace == std::string::npos) continue;
    const size_t close = Match(t, brace, end);
    // The brace lies beyond `i`, so t[i + 1] is in range; when it is the brace itself, the type
    // has no name.
    const std::string name = prefix + (IsIdentifier(t[i + 1]) && i + 1 < brace ? t[i + 1] : "(anonymous)");
    out[name] = CountMembers(t, brace + 1, close);
    CountScope(t, brace + 1, close, name + "::", out);
    // The recursion has already covered the body; walking it again here would enter the nested
    // types a second time without their prefix.
    i = close;
  }
}

// The folder of installed headers decides: `QtWidgets/QLabel` and `QLabel` both look for QLabel
// there. An empty name is refused because the path would then be the folder itself, which exists.
bool IsWidgetsHeader(const std::string& header, const fs::path& widgetsDir) {
  if (header == "QtWidgets") return true;
  const std::string prefix = "QtWidgets/";
  const std::string name = header.rfind(prefix, 0) == 0 ? header.substr(prefix.size()) : header;
  return !name.empty() && fs::exists(widgetsDir / name);
}

// A name token that may stand before a declared name: a type, a qualifier, or the end of a type.
bool CanPrecedeDeclaredName(const std::string& token) {
  static const std::set<std::string> notTypes = {"return", "co_return", "co_yield", "throw", "else", "case",
                                                 "do",     "new",       "delete",   "sizeof", "and", "or",
                                                 "not",    "goto",      "typename"};
  if (token == "&" || token == "*" || token == ">") return true;
  return IsIdentifier(token) && !notTypes.count(token);
}

bool DefinesTr(const std::string& text) {
  // Searched in the raw text, as CodeOnly blanks every directive; \b keeps a macro with a longer
  // name such as TrCount out.
  static const std::regex macro(R"re((^|\n)\s*#\s*define\s+Tr\b)re");
  if (std::regex_search(text, macro)) return true;
  const Tokens t = Tokenize(CodeOnly(text));
  for (size_t i = 1; i + 1 < t.size(); ++i) {
    if (t[i] != "Tr") continue;
    if (t[i - 1] == "using") return true;
    // A call has an operator, a bracket or a word like `return` before it, as in `a = Tr(x)` or
    // `return Tr(c)`. The ">" of `p->Tr(y)` would pass as the end of a template type, hence the
    // look at the "-" before it.
    if (!CanPrecedeDeclaredName(t[i - 1]) || (i >= 2 && t[i - 1] == ">" && t[i - 2] == "-")) continue;
    if (t[i + 1] == "=") return true;  // a lambda or a function pointer of that name
    if (t[i + 1] != "(") continue;
    size_t after = Match(t, i + 1, t.size()) + 1;
    while (after < t.size() && (t[after] == "const" || t[after] == "noexcept" || t[after] == "override")) ++after;
    // What follows the parameters settles it: a body, a semicolon, or the "-" of a trailing return
    // type.
    if (after < t.size() && (t[after] == "{" || t[after] == ";" || t[after] == "-")) return true;
  }
  return false;
}

bool IsSource(const fs::path& path) { return path.extension() == ".cpp" || path.extension() == ".h"; }

// Qt's class names (Q, a capital, and a small letter somewhere: tag words such as QUAY are not) and
// its integer and size types.
bool IsQtTypeName(const std::string& token) {
  // The whole token must match, so Quantity fails on its second letter and ttQUAY on its first.
  static const std::regex qtClass("Q[A-Z][A-Za-z0-9_]*[a-z][A-Za-z0-9_]*");
  static const std::regex qtScalar("qu?int(8|16|32|64|ptr)?|qsizetype|qreal|qlonglong|qulonglong|qptrdiff");
  return std::regex_match(token, qtClass) || std::regex_match(token, qtScalar);
}

// Keeps the angle brackets in the result, so a finding for the include <QString> differs from one
// for the type QString.
std::vector<std::string> QtIncludes(const std::string& text) {
  static const std::regex include(R"re(^\s*#\s*include\s*<(Q[^>]*)>)re");
  std::vector<std::string> found;
  std::istringstream lines(text);
  std::smatch match;
  for (std::string line; std::getline(lines, line);) {
    if (std::regex_search(line, match, include)) found.push_back("<" + match[1].str() + ">");
  }
  return found;
}

std::vector<std::string> QtNamesInCode(const std::string& code) {
  std::set<std::string> found;
  const Tokens t = Tokenize(code);
  for (size_t i = 0; i < t.size(); ++i) {
    if (IsQtTypeName(t[i])) found.insert(t[i]);
    // `qt` counts only as a member call, after "." or the two tokens of "->" and before "("; a
    // variable `int qt = 0` is passed over.
    const bool member = i > 0 && (t[i - 1] == "." || (i > 1 && t[i - 1] == ">" && t[i - 2] == "-"));
    if (t[i] == "qt" && member && i + 1 < t.size() && t[i + 1] == "(") found.insert("qt()");
  }
  return {found.begin(), found.end()};
}

}  // namespace

std::string CodeOnly(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  // Stays true through blanks and blanked comments, so an indented # still opens a directive,
  // while a # after code on the same line does not.
  bool lineStart = true;
  for (size_t i = 0; i < text.size();) {
    const char c = text[i];
    const char next = i + 1 < text.size() ? text[i + 1] : '\0';
    size_t end = i;
    if (c == '/' && next == '/') {
      end = text.find('\n', i);
    } else if (c == '/' && next == '*') {
      end = text.find("*/", i + 2);
      end = end == std::string::npos ? end : end + 2;
    } else if (c == '#' && lineStart) {
      // A backslash takes the character after it along, so a directive continued on the next line
      // is blanked with its continuation.
      end = i;
      while (end < text.size() && text[end] != '\n') end += text[end] == '\\' ? 2 : 1;
    } else if (c == '"') {
      end = LiteralEnd(text, i, i > 0 && text[i - 1] == 'R');
    } else if (c == '\'' && !(i > 0 && std::isdigit(static_cast<unsigned char>(text[i - 1])))) {
      end = LiteralEnd(text, i, false);
    }
    if (end == i) {
      out += c;
      if (c == '\n') lineStart = true;
      else if (!std::isspace(static_cast<unsigned char>(c))) lineStart = false;
      ++i;
      continue;
    }
    // The searches give npos for a last line without a break or an unclosed comment, and a step
    // over a backslash can pass the end; Blank needs a limit inside the text.
    end = std::min(end == std::string::npos ? text.size() : end, text.size());
    Blank(out, text, i, end);
    i = end;
  }
  return out;
}

std::vector<std::string> WidgetsIncludes(const fs::path& root, const Layers& layers, const fs::path& widgetsDir) {
  static const std::regex include(R"re(^\s*#\s*include\s*<([^>]+)>)re");
  std::vector<std::string> found;
  for (const SourceFile& file : LibraryFiles(root, layers)) {
    if (file.folder == kWidgetsFolder) continue;
    std::istringstream lines(ReadText(file.path));
    std::smatch match;
    for (std::string line; std::getline(lines, line);) {
      if (std::regex_search(line, match, include) && IsWidgetsHeader(match[1], widgetsDir)) {
        found.push_back(file.relative + ": " + match[1].str());
      }
    }
  }
  return found;
}

// Expects blanked text: a brace inside a string or comment would upset the matching and end a
// class in the wrong place.
std::map<std::string, int> MemberFunctionCounts(const std::string& code) {
  const Tokens tokens = Tokenize(code);
  std::map<std::string, int> counts;
  CountScope(tokens, 0, tokens.size(), "", counts);
  return counts;
}

std::vector<std::string> LargeClasses(const fs::path& root, const Layers& layers, int limit) {
  std::vector<std::string> found;
  for (const SourceFile& file : LibraryFiles(root, layers)) {
    if (file.folder == kWidgetsFolder) continue;
    for (const auto& [name, count] : MemberFunctionCounts(CodeOnly(ReadText(file.path)))) {
      // The limit itself is allowed: with 100, a class of 100 passes and one of 101 is reported.
      if (count > limit) found.push_back(file.relative + ": " + name + " (" + std::to_string(count) + ")");
    }
  }
  return found;
}

std::vector<std::string> DataFolders(const Layers& layers) {
  std::vector<std::string> folders;
  for (const auto& [folder, uses] : layers) {
    // The slash in the prefix matters: only folders below platform are left out by it. Using a
    // platform folder other than the window layer does not disqualify a folder.
    if (folder.rfind("platform/", 0) == 0 || folder == "ui") continue;
    if (uses.count("ui") || uses.count(kWidgetsFolder)) continue;
    folders.push_back(folder);
  }
  return folders;
}

std::vector<std::string> QtInDataLibraries(const fs::path& root, const Layers& layers) {
  const std::vector<std::string> data = DataFolders(layers);
  const std::set<std::string> dataFolders(data.begin(), data.end());
  std::vector<std::string> found;
  for (const SourceFile& file : LibraryFiles(root, layers)) {
    if (!dataFolders.count(file.folder)) continue;
    // Both forms of the text are needed: the raw one for the includes, the blanked one so that a
    // Qt name in a comment or string is not reported.
    const std::string text = ReadText(file.path);
    for (const std::string& name : QtIncludes(text)) found.push_back(file.relative + ": " + name);
    for (const std::string& name : QtNamesInCode(CodeOnly(text))) found.push_back(file.relative + ": " + name);
  }
  return found;
}

namespace {

bool NamesWord(const std::string& code, const std::string& word) {
  for (size_t at = code.find(word); at != std::string::npos; at = code.find(word, at + 1)) {
    const bool before = at > 0 && IsWordChar(code[at - 1]);
    const bool after = at + word.size() < code.size() && IsWordChar(code[at + word.size()]);
    if (!before && !after) return true;
  }
  return false;
}

bool OnFloor(const std::string& folder, const std::vector<std::string>& floors) {
  for (const std::string& floor : floors) {
    // The slash is added so that the floor `tree` holds `tree/x` but not `treefiles`. With no
    // floors the answer is false for every folder.
    if (folder == floor || folder.rfind(floor + "/", 0) == 0) return true;
  }
  return false;
}

}  // namespace

std::vector<std::string> DoorsOutsideFloors(const fs::path& root, const Layers& layers, const std::string& door,
                                            const std::vector<std::string>& floors) {
  std::vector<std::string> found;
  for (const SourceFile& file : LibraryFiles(root, layers)) {
    if (OnFloor(file.folder, floors)) continue;
    // One finding per file, however often it names the door. An include of a header with that name
    // does not count, because directives are blanked.
    if (NamesWord(CodeOnly(ReadText(file.path)), door)) found.push_back(file.relative + ": " + door);
  }
  // Sorted so that callers can compare the result with a fixed list.
  std::sort(found.begin(), found.end());
  return found;
}

std::vector<std::string> OwnTranslateHelpers(const fs::path& root, const std::vector<std::string>& folders) {
  std::set<std::string> found;
  for (const std::string& folder : folders) {
    // A folder that is absent is skipped, since the directory iterator would throw on it.
    if (!fs::is_directory(root / folder)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
      if (!entry.is_regular_file() || !IsSource(entry.path())) continue;
      const std::string relative = fs::relative(entry.path(), root).string();
      // The path is compared relative to the root, so only that one header is exempt, not a file
      // of the same name elsewhere.
      if (relative != "core/Translate.h" && DefinesTr(ReadText(entry.path()))) found.insert(relative);
    }
  }
  return {found.begin(), found.end()};
}

}  // namespace layout
