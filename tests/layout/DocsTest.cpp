// The developer pages against the tree: every file a page names in backquotes exists, and every
// name it gives (`Class::Member`, `kTable`, `_TAG`) occurs in the sources, so that a page does not
// keep sending its reader to what was renamed or removed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "SourceTree.h"

namespace fs = std::filesystem;
using namespace layout;

namespace {

bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Whether `word` stands in `text` as a whole word.
bool HasWord(const std::string& text, const std::string& word) {
  for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
    const bool startsWord = at == 0 || !IsWordChar(text[at - 1]);
    const size_t end = at + word.size();
    if (startsWord && (end == text.size() || !IsWordChar(text[end]))) return true;
  }
  return false;
}

struct Sources {
  std::string text;                // every source, header, CMake list and script, one after another
  std::set<std::string> fileNames;  // their names without the folder
};

Sources ReadSources(const fs::path& root) {
  Sources sources;
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
    const std::string name = it->path().filename().string();
    if (it->is_directory() && (name == "build" || name == "docs" || name.front() == '.')) {
      it.disable_recursion_pending();
      continue;
    }
    if (!it->is_regular_file()) continue;
    sources.fileNames.insert(name);
    const std::string ext = it->path().extension().string();
    if (ext == ".cpp" || ext == ".h" || ext == ".txt" || it->path().parent_path().filename() == "scripts")
      sources.text += ReadText(it->path()) + "\n";
  }
  return sources;
}

// What a page names in backquotes that cannot be found: a path below the root, a file name, or an
// identifier (each part of `A::B`). Spans of code, with blanks or punctuation, are not checked.
std::vector<std::string> MissingNames(const fs::path& root, const std::string& page) {
  static const std::regex quoted("`([^`]+)`");
  static const std::regex path(R"re(^[A-Za-z0-9_./-]+\.(h|cpp|md|txt)$|^[a-z]+/[A-Za-z0-9_./-]*$)re");
  static const std::regex identifier(R"re(^[A-Za-z_][A-Za-z0-9_]*(::[A-Za-z_][A-Za-z0-9_]*)*$)re");
  const Sources sources = ReadSources(root);
  std::vector<std::string> missing;
  for (auto it = std::sregex_iterator(page.begin(), page.end(), quoted); it != std::sregex_iterator(); ++it) {
    const std::string span = (*it)[1];
    bool found = true;
    if (std::regex_match(span, path)) {
      found = span.find('/') == std::string::npos ? sources.fileNames.count(span) > 0 : fs::exists(root / span);
    } else if (std::regex_match(span, identifier)) {
      for (size_t from = 0; found && from <= span.size();) {
        const size_t to = std::min(span.find("::", from), span.size());
        found = HasWord(sources.text, span.substr(from, to - from));
        from = to + 2;
      }
    }
    if (!found) missing.push_back(span);
  }
  return missing;
}

TEST(Docs, ThePersonFieldPageNamesOnlyWhatExists) {
  const fs::path root = ORVELIN_SOURCE_ROOT;
  const std::string page = ReadText(root / "docs/adding-a-person-field.md");
  ASSERT_FALSE(page.empty());
  EXPECT_EQ(MissingNames(root, page), std::vector<std::string>{}) << "names on the page that the tree lacks";
}

// The check itself, on a small tree of its own: a renamed member, a moved file and a file name that
// no folder holds are reported; code spans and what exists are not.
TEST(Docs, AMissingFileOrNameIsReported) {
  const fs::path root = fs::path(std::getenv("ORVELIN_HOME")) / "docs";
  WriteFile(root / "tree/Tree.h", "struct Tree { void Open(); int kCount; };\n");
  WriteFile(root / "docs/Old.h", "struct Gone {};\n");
  const std::string page =
      "`tree/Tree.h` `Tree.h` `Tree::Open` `kCount` `Open(path, true)` `tree/`\n"
      "`tree/Missing.h` `Other.cpp` `Tree::Close` `Gone` `Tree::`\n";
  EXPECT_EQ(MissingNames(root, page), (std::vector<std::string>{"tree/Missing.h", "Other.cpp", "Tree::Close", "Gone"}));
}

}  // namespace
