#pragma once
// Small rules of the house read from the sources: Qt Widgets headers only in the window layer
// (platform/widgets), no Qt at all in the data libraries, no class that grows past a size a reader
// can hold, and one translate helper.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "SourceTree.h"

namespace layout {

// The folder that may include Qt Widgets headers.
inline constexpr const char* kWidgetsFolder = "platform/widgets";

// The text with comments, string and character literals and preprocessor lines blanked, so that
// what is left is code (line breaks stay where they were).
std::string CodeOnly(const std::string& text);

// "file: header" for every angle include of a Qt Widgets header (a name found in `widgetsDir`,
// the module's include folder, the module's own folder name included) outside kWidgetsFolder.
std::vector<std::string> WidgetsIncludes(const std::filesystem::path& root, const Layers& layers,
                                         const std::filesystem::path& widgetsDir);

// The member functions each class or struct defined in `code` (see CodeOnly) declares in its body,
// constructors, operators and signals included, deleted ones not; nested classes count apart.
std::map<std::string, int> MemberFunctionCounts(const std::string& code);

// "file: Class (n)" for every class outside kWidgetsFolder with more than `limit` member functions.
std::vector<std::string> LargeClasses(const std::filesystem::path& root, const Layers& layers, int limit);

// The data libraries: every library folder outside platform/ that is neither `ui` nor uses it or
// the window layer.
std::vector<std::string> DataFolders(const Layers& layers);

// "file: name" for every Qt include, Qt type and hand-out of a platform string's Qt value (`.qt()`)
// in the files of the data libraries.
std::vector<std::string> QtInDataLibraries(const std::filesystem::path& root, const Layers& layers);

// "file: door" for every library file outside `floors` whose code names `door` (a whole word): the
// doors of the tree that only some folders may open. A floor holds the folders below it too.
std::vector<std::string> DoorsOutsideFloors(const std::filesystem::path& root, const Layers& layers,
                                            const std::string& door, const std::vector<std::string>& floors);

// Files below `folders` of the root, other than core/Translate.h, that define a function, lambda or
// macro named Tr.
std::vector<std::string> OwnTranslateHelpers(const std::filesystem::path& root,
                                             const std::vector<std::string>& folders);

}  // namespace layout
