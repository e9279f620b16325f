#pragma once
// The order of the tree's material list, driven by the material window's sort columns (up to eight
// keys from the layout, column number plus one, ended by the first 0), read at every comparison.
// Keys: 1 number (decides at once), 2 extension, 3 folder, 4 file name, 5 title (texts ignoring
// case), 6 not-published first, 7 missing file first, 8 fewer links first; the material number
// breaks ties.
#include <array>
#include <memory>
#include <vector>

#include "platform/runtime/UnicodeString.h"
#include "recordfiles/RecordsFacts.h"

class Stamboom;

// The tree's material folder as its own settings keep it (material paths follow it directly);
// empty when unset or when the tree may not use it (TreeFolderAccess.h).
UnicodeString MaterialFolder(const Stamboom& tree);
// The folders from which files named in the tree's data may be opened: the material folder when
// the tree may use it and it exists, so that a received tree's settings cannot reach the rest of
// the system.
std::vector<UnicodeString> MaterialDocumentFolders(const Stamboom& tree);
// The material folder of a new tree for which none was chosen: "Materiaal" beside its container,
// with a trailing delimiter (the caller makes it).
UnicodeString MaterialFolderBeside(const UnicodeString& containerPath);
// Whether the canonical `path` lies below `canonicalFolder` (both as CanonicalPath gives them): by
// its text, or, where only the letter case of the folder part differs, when that part is the very
// same folder (a file system that ignores case).
bool IsInsideFolder(const UnicodeString& canonicalFolder, const UnicodeString& path);
// Whether `path` is an existing file inside `canonicalFolder` (a folder as CanonicalPath gives it),
// once links, "." and ".." are resolved: a stored name that climbs out of the folder, or a link
// that points out of it, counts as missing.
bool ExistsInside(const UnicodeString& canonicalFolder, const UnicodeString& path);

class MateriaalVolgorde {
 public:
  explicit MateriaalVolgorde(const Stamboom* tree);
  // With sort keys of the caller's own instead of the layout's.
  MateriaalVolgorde(const Stamboom* tree, const std::array<int, 8>& keys);

  bool operator()(const ARCHIVE& a, const ARCHIVE& b) const;
  bool operator()(const ARCHIVE* a, const ARCHIVE* b) const { return (*this)(*a, *b); }

 private:
  // Whether a material's file exists, learnt once per order (and its copies): a sort asks the same
  // question many times.
  struct FileCache;
  bool FileExists(const ARCHIVE& record) const;

  const Stamboom* tree_;
  const std::array<int, 8>* keys_;
  std::shared_ptr<FileCache> files_;
};
