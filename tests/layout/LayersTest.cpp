// The floors seen from the sources: every quoted include of a library's sources names a header of
// its own folder or of a library it links, and the folders never include one another round in a
// circle. The link side is checked when the build is configured; this reads what the code says.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "SourceTree.h"

namespace fs = std::filesystem;
using namespace layout;

namespace {

struct Findings {
  std::vector<std::string> wrongIncludes;  // "file: header"
  std::vector<std::string> cycles;         // "a -> b -> a"
};

std::vector<std::string> QuotedIncludes(const fs::path& file) {
  static const std::regex include(R"re(^\s*#\s*include\s+"([^"]+)")re");
  std::vector<std::string> headers;
  std::ifstream in(file);
  std::smatch match;
  for (std::string line; std::getline(in, line);) {
    if (std::regex_search(line, match, include)) headers.push_back(match[1]);
  }
  return headers;
}

// One circle of the folder graph, when it has any.
std::string FindCycle(const std::map<std::string, std::set<std::string>>& graph) {
  std::map<std::string, int> state;  // 1 on the path, 2 done
  std::vector<std::string> path;
  std::string found;
  std::function<bool(const std::string&)> visit = [&](const std::string& node) {
    state[node] = 1;
    path.push_back(node);
    const auto edges = graph.find(node);
    if (edges != graph.end()) {
      for (const auto& next : edges->second) {
        if (state[next] == 1) {
          auto from = std::find(path.begin(), path.end(), next);
          for (; from != path.end(); ++from) found += *from + " -> ";
          found += next;
          return true;
        }
        if (state[next] == 0 && visit(next)) return true;
      }
    }
    path.pop_back();
    state[node] = 2;
    return false;
  };
  for (const auto& [node, edges] : graph) {
    if (state[node] == 0 && visit(node)) return found;
  }
  return {};
}

Findings CheckTree(const fs::path& root, const Layers& layers) {
  Findings findings;
  std::map<std::string, std::set<std::string>> graph;
  for (const SourceFile& file : LibraryFiles(root, layers)) {
    const auto& uses = layers.at(file.folder);
    for (const auto& header : QuotedIncludes(file.path)) {
      if (!fs::exists(root / header)) continue;  // a header beside the file or from a package
      const std::string target = FolderOf(layers, header);
      if (target.empty() || target == file.folder) continue;
      graph[file.folder].insert(target);
      if (!uses.count(target)) findings.wrongIncludes.push_back(file.relative + ": " + header);
    }
  }
  if (auto cycle = FindCycle(graph); !cycle.empty()) findings.cycles.push_back(cycle);
  return findings;
}

}  // namespace

TEST(Layers, EveryIncludeOfTheProgramStaysOnItsFloorOrBelow) {
  std::ifstream in(ORVELIN_LAYERS_FILE);
  ASSERT_TRUE(in) << "no layers file: " << ORVELIN_LAYERS_FILE;
  const Layers layers = ParseLayers(in);
  ASSERT_GT(layers.size(), 20u);
  ASSERT_TRUE(layers.count("tree") && layers.count("app/mainwindow"));
  const Findings findings = CheckTree(ORVELIN_SOURCE_ROOT, layers);
  EXPECT_TRUE(findings.wrongIncludes.empty())
      << "includes of a library that the including library does not link:\n" << Join(findings.wrongIncludes);
  EXPECT_TRUE(findings.cycles.empty()) << "folders that include one another: " << Join(findings.cycles);
}

// The check itself, on a small tree of its own: a data library that reaches up into the windows, and
// two folders that include each other (where the links wrongly allow it), are both reported.
TEST(Layers, AWrongIncludeAndACircleAreReported) {
  const fs::path root = fs::path(std::getenv("ORVELIN_HOME")) / "layers";
  WriteFile(root / "core/Base.h", "#pragma once\n");
  WriteFile(root / "ui/Form.h", "#pragma once\n#include \"core/Base.h\"\n");
  WriteFile(root / "tree/Tree.cpp", "#include \"tree/Tree.h\"\n#include \"ui/Form.h\"\n#include <vector>\n");
  WriteFile(root / "tree/Tree.h", "#pragma once\n#include \"core/Base.h\"\n#include \"Missing.h\"\n");
  WriteFile(root / "a/A.h", "#include \"b/B.h\"\n");
  WriteFile(root / "b/B.h", "#include \"a/A.h\"\n");
  std::istringstream text("core:\nui: core\ntree: core\na: b\nb: a\n");
  const Findings findings = CheckTree(root, ParseLayers(text));
  EXPECT_EQ(findings.wrongIncludes, std::vector<std::string>{"tree/Tree.cpp: ui/Form.h"});
  ASSERT_EQ(findings.cycles.size(), 1u);
  EXPECT_EQ(findings.cycles[0], "a -> b -> a");

  std::istringstream clean("core:\nui: core\ntree: core ui\n");
  fs::remove_all(root / "a");
  fs::remove_all(root / "b");
  const Findings none = CheckTree(root, ParseLayers(clean));
  EXPECT_TRUE(none.wrongIncludes.empty() && none.cycles.empty()) << Join(none.wrongIncludes);
}
