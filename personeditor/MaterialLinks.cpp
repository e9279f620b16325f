/*
 * Decides how linked files are stored and how their order numbers change, without touching files
 * or records itself. PlaceFile and FullPath are each other's counterpart for files inside the
 * material folder: one takes the folder off, the other puts it back. The order functions work on a
 * copy of the list and answer the result, so the caller has to store it.
 */
#include "personeditor/MaterialLinks.h"

#include <algorithm>

#include "core/libFile.h"
#include "platform/runtime/FilePaths.h"
#include "platform/runtime/FileSystem.h"
#include "tree/MateriaalVolgorde.h"
#include "tree/Stamboom.h"
#include "tree/StamboomMateriaal.h"

namespace MaterialLinks {

namespace {

bool OneOf(const UnicodeString& extension, std::initializer_list<const char16_t*> extensions) {
  return std::any_of(extensions.begin(), extensions.end(),
                     [&](const char16_t* e) { return extension == UnicodeString(e); });
}

// The sign is tested before the cast, which would turn -1 into a huge index.
bool InRange(const std::vector<uint32_t>& orders, int index) {
  return index >= 0 && static_cast<size_t>(index) < orders.size();
}

// The entry whose order is `order`; -1 when none is.
int IndexOfOrder(const std::vector<uint32_t>& orders, uint32_t order) {
  const auto at = std::find(orders.begin(), orders.end(), order);
  return at == orders.end() ? -1 : static_cast<int>(at - orders.begin());
}

}  // namespace

uint32_t KindFor(const UnicodeString& fileName) {
  // The extension keeps its dot and is put in lower case, so "Opa.JPG" gives ".jpg" and kind 0.
  const UnicodeString extension = ExtractFileExt(fileName).LowerCase();
  if (OneOf(extension, {u".avi", u".mpe"})) return 2;
  if (extension == u".wav") return 3;
  if (OneOf(extension, {u".bmp", u".gif", u".jpg", u".jpeg", u".png", u".tif"})) return 0;
  return 1;
}

Placement PlaceFile(const UnicodeString& file, const UnicodeString& materialFolder) {
  Placement placement;
  // The bare name is the answer for each early return below: no folder, a path that cannot be
  // resolved, or a file outside the folder.
  placement.storedName = ExtractFileName(file);
  if (materialFolder.IsEmpty()) return placement;
  const UnicodeString folder = FileSystem::CanonicalPath(materialFolder);
  const UnicodeString path = FileSystem::CanonicalPath(file);
  if (folder.IsEmpty() || path.IsEmpty()) return placement;
  const UnicodeString prefix = IncludeTrailingPathDelimiter(folder);
  // A folder written in another letter case is the same folder only where the file system says so.
  if (!IsInsideFolder(folder, path)) return placement;
  placement.inside = true;
  // With folder "/m/foto" the prefix "/m/foto/" has 8 characters, so "/m/foto/a/b.jpg" is stored
  // from position 9 as "a/b.jpg".
  placement.storedName = path.SubString(prefix.Length() + 1, path.Length() - prefix.Length());
  return placement;
}

UnicodeString FullPath(const UnicodeString& materialFolder, const UnicodeString& storedName) {
  UnicodeString name = ReplaceForwardSlashes(storedName);
  while (!name.IsEmpty() && name[1] == u'/') name.Delete(1, 1);
  return IncludeTrailingPathDelimiter(materialFolder) + name;
}

// Trades places with the entry before it, which relies on the orders rising by one along the list:
// {0,1,2} with index 2 becomes {0,2,1}. Order 0 is left alone, as subtracting would wrap around.
std::vector<uint32_t> Forward(std::vector<uint32_t> orders, int index) {
  if (!InRange(orders, index) || index == 0 || orders[static_cast<size_t>(index)] == 0) return orders;
  const auto i = static_cast<size_t>(index);
  orders[i - 1] = orders[i];
  orders[i] -= 1;
  return orders;
}

// The mirror of Forward: {0,1,2} with index 0 becomes {1,0,2}.
std::vector<uint32_t> Backward(std::vector<uint32_t> orders, int index) {
  if (!InRange(orders, index) || static_cast<size_t>(index) + 1 >= orders.size() ||
      orders[static_cast<size_t>(index)] + 1 == orders.size())
    return orders;
  const auto i = static_cast<size_t>(index);
  orders[i + 1] = orders[i];
  orders[i] += 1;
  return orders;
}

// Renumbers the others from 1 by their index, not by their earlier order: {0,1,2} with index 2
// becomes {1,2,0}.
std::vector<uint32_t> ToFront(std::vector<uint32_t> orders, int index) {
  if (!InRange(orders, index) || orders[static_cast<size_t>(index)] == 0) return orders;
  uint32_t next = 1;
  for (size_t i = 0; i < orders.size(); ++i) orders[i] = static_cast<int>(i) == index ? 0 : next++;
  return orders;
}

// Entries behind the moved one close the gap: {0,1,2,3} with index 1 becomes {0,3,1,2}.
std::vector<uint32_t> ToBack(std::vector<uint32_t> orders, int index) {
  if (!InRange(orders, index)) return orders;
  const uint32_t last = static_cast<uint32_t>(orders.size() - 1);
  const uint32_t c = orders[static_cast<size_t>(index)];
  if (c == last) return orders;
  const int holder = IndexOfOrder(orders, c);
  for (size_t i = 0; i < orders.size(); ++i) {
    if (static_cast<int>(i) == holder)
      orders[i] = last;
    else if (orders[i] > c)
      orders[i] -= 1;
  }
  return orders;
}

// Later entries are renumbered from their index: five entries with current 1 and added 2 give
// {0,1,4,5,6}, and firstNew is 2. With current -1 all entries move and firstNew is 0.
std::vector<uint32_t> MakeRoom(std::vector<uint32_t> orders, int current, int added, uint32_t& firstNew) {
  firstNew = current >= 0 ? static_cast<uint32_t>(current) + 1 : 0;
  for (size_t i = static_cast<size_t>(current + 1); i < orders.size(); ++i)
    orders[i] = static_cast<uint32_t>(i) + static_cast<uint32_t>(added);
  return orders;
}

}  // namespace MaterialLinks
