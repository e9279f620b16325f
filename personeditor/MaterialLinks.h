#pragma once
// The rules of a person's linked material that need no window: where a linked file is stored, its
// kind, the full path of a stored name, the four order operations, the derived publish bit of a
// material record, and the removal of material nobody links any more.
#include <cstdint>
#include <vector>

#include "platform/runtime/UnicodeString.h"

class Stamboom;

namespace MaterialLinks {

// The kind of a new material record by the file's extension: 2 film (.avi, .mpe), 3 sound
// (.wav), 0 image (.bmp, .gif, .jpg, .jpeg, .png, .tif), 1 anything else.
uint32_t KindFor(const UnicodeString& fileName);

// Where a file is stored: inside the material folder (its canonical path begins with the
// folder's) by its path relative to the folder, and nothing is copied; outside it by its bare
// name, after a copy into the folder.
struct Placement {
  bool inside = false;
  UnicodeString storedName;
};
Placement PlaceFile(const UnicodeString& file, const UnicodeString& materialFolder);

// The file a stored name stands for: the folder joined with the name once, whether the name
// begins with a delimiter or not; "\" of names made on Windows read as "/".
UnicodeString FullPath(const UnicodeString& materialFolder, const UnicodeString& storedName);

// The four order operations on the orders of a person's entries (by index; 0 .. count-1 when
// they were so before), for the entry at `index`. An operation that does not apply (first entry
// forward, last entry back) answers the orders unchanged.
std::vector<uint32_t> Forward(std::vector<uint32_t> orders, int index);
std::vector<uint32_t> Backward(std::vector<uint32_t> orders, int index);
std::vector<uint32_t> ToFront(std::vector<uint32_t> orders, int index);
std::vector<uint32_t> ToBack(std::vector<uint32_t> orders, int index);

// The orders after `added` new entries are placed directly after the entry at `current` (-1:
// none shown): the new ones take current+1, current+2, ...; the later entries move up by `added`.
// Answers the new orders of the old entries; `firstNew` receives the order of the first new one.
std::vector<uint32_t> MakeRoom(std::vector<uint32_t> orders, int current, int added, uint32_t& firstNew);

}  // namespace MaterialLinks
