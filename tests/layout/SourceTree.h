#pragma once
// The sources as the layout checks read them: the library folders and the floors they may use
// (layers.txt, written when the build is configured), and the files of each folder.
#include <filesystem>
#include <istream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace layout {

using Layers = std::map<std::string, std::set<std::string>>;  // folder -> folders it may include

Layers ParseLayers(std::istream& in);

// The library folder a source or header belongs to: the nearest folder of its path that is one.
std::string FolderOf(const Layers& layers, const std::string& path);

struct SourceFile {
  std::string folder;           // its library folder
  std::string relative;         // its path below the root
  std::filesystem::path path;
};

// The .cpp and .h files of every library folder, each in its own folder only: a folder below it
// that is a library of its own is listed as that.
std::vector<SourceFile> LibraryFiles(const std::filesystem::path& root, const Layers& layers);

std::string ReadText(const std::filesystem::path& path);
void WriteFile(const std::filesystem::path& path, const std::string& text);
std::string Join(const std::vector<std::string>& lines);

}  // namespace layout
