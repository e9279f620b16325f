/*
 * Turns the layers text into a map of folders and the folders they may use, then answers from it
 * which library a path lies in and which source files each library holds. ParseLayers comes first,
 * since FolderOf and LibraryFiles know a library only as a key of that map.
 */
#include "SourceTree.h"

#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace layout {

Layers ParseLayers(std::istream& in) {
  Layers layers;
  std::string line;
  while (std::getline(in, line)) {
    const auto colon = line.find(':');
    if (colon == std::string::npos) continue;
    // The entry is made even when nothing follows the colon: "core:" gives core an empty set, and
    // FolderOf can then find it.
    auto& uses = layers[line.substr(0, colon)];
    std::istringstream rest(line.substr(colon + 1));
    for (std::string folder; rest >> folder;) uses.insert(folder);
  }
  return layers;
}

std::string FolderOf(const Layers& layers, const std::string& path) {
  for (fs::path p = fs::path(path).parent_path(); !p.empty(); p = p.parent_path()) {
    if (layers.count(p.string())) return p.string();
  }
  return {};
}

std::vector<SourceFile> LibraryFiles(const fs::path& root, const Layers& layers) {
  std::vector<SourceFile> files;
  for (const auto& [folder, uses] : layers) {
    const fs::path dir = root / folder;
    // A folder that is in the layers but not on disk adds no files; the iterator below would throw
    // on it.
    if (!fs::is_directory(dir)) continue;
    for (const auto& entry : fs::directory_iterator(dir)) {
      const auto ext = entry.path().extension();
      if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
      files.push_back({folder, fs::relative(entry.path(), root).string(), entry.path()});
    }
  }
  return files;
}

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteFile(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  // The temporary stream closes at the end of the statement, so the text is written out before a
  // caller reads it back.
  std::ofstream(path) << text;
}

std::string Join(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines) text += line + "\n";
  return text;
}

}  // namespace layout
