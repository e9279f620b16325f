#pragma once
// The links a grid cell shows: a person number (the online search result of that person) or a
// material file named with the tree's folder placeholders.
#include <array>
#include <cstdint>
#include <vector>

#include "platform/runtime/UnicodeString.h"

namespace CellLink {

// The anchor as a person number: a decimal integer other than 0; 0 for anything else.
uint32_t PersonNumber(const UnicodeString& anchor);

// "$MATERIAAL" and "$ORVELIN1" to "$ORVELIN4", in any letter case and wherever they stand, replaced
// by the material folder and the four alias folders (in that order).
UnicodeString ExpandPlaceholders(const UnicodeString& text, const UnicodeString& materialFolder,
                                 const std::array<UnicodeString, 4>& aliases);

// The folders a link may open a file in: of the material folder and the alias folders, as the tree
// may use them (TreeFolderAccess::ReadableFolders), those that are set, exist and lie in no
// protected place (StandardFolders::IsProtectedPath).
std::vector<UnicodeString> Folders(const UnicodeString& materialFolder, const std::array<UnicodeString, 4>& aliases);

}  // namespace CellLink
