/*
 * Orders material records by a configurable list of keys and decides which files named in a tree's
 * data count as present. The comparison walks the keys until one separates the two records. The
 * missing-file key goes through FileExists, which remembers each answer by record number in a
 * cache shared by all copies of the order. ExistsInside resolves a path before IsInsideFolder
 * tests it, since that test compares plain text.
 */
#include "tree/MateriaalVolgorde.h"

#include <unordered_map>

#include "core/StringTool.h"
#include "core/libFile.h"
#include "platform/runtime/FilePaths.h"
#include "platform/runtime/FileSystem.h"
#include "platform/runtime/StandardFolders.h"
#include "settings/nsProgrammaSettings.h"
#include "tree/Stamboom.h"
#include "tree/StamboomMateriaal.h"
#include "tree/TreeFolderAccess.h"
#include "tree/TreeTexts.h"

// Answers are kept as long as the cache lives, so a file that appears or vanishes during a sort
// cannot make the order contradict itself.
struct MateriaalVolgorde::FileCache {
  bool folderKnown = false;
  UnicodeString folder;     // as the tree's settings keep it
  UnicodeString canonical;  // the folder itself, links resolved; empty when it does not exist
  std::unordered_map<uint32_t, bool> exists;
};

namespace {

int CompareText(const UnicodeString& a, const UnicodeString& b) { return nsStringTool::Compare(a, b, 1); }

}  // namespace

UnicodeString MaterialFolder(const Stamboom& tree) {
  return TreeFolderAccess::Readable(tree, tree.GetSettings().GetFilesPath());
}

std::vector<UnicodeString> MaterialDocumentFolders(const Stamboom& tree) {
  const UnicodeString folder = MaterialFolder(tree);
  if (folder.IsEmpty() || !FileSystem::FolderExists(folder)) return {};
  return {folder};
}

UnicodeString MaterialFolderBeside(const UnicodeString& containerPath) {
  return IncludeTrailingPathDelimiter(ExtractFilePath(ExpandFileName(containerPath)) + u"Materiaal");
}

bool IsInsideFolder(const UnicodeString& canonicalFolder, const UnicodeString& path) {
  if (canonicalFolder.IsEmpty() || path.IsEmpty()) return false;
  // The delimiter keeps out a neighbour with the same beginning: /data/Material/x does not start
  // with /data/Mat/.
  const UnicodeString prefix = IncludeTrailingPathDelimiter(canonicalFolder);
  if (path.Length() <= prefix.Length()) return false;
  if (path.StartsWith(prefix)) return true;
  if (!path.LowerCase().StartsWith(prefix.LowerCase())) return false;
  // Positions count from 1, so this is the prefix without its delimiter: the first 9 of the 10
  // characters of /data/Mat/.
  return FileSystem::SameFile(path.SubString(1, prefix.Length() - 1), canonicalFolder);
}

bool ExistsInside(const UnicodeString& canonicalFolder, const UnicodeString& path) {
  if (canonicalFolder.IsEmpty() || !FileSystem::FileExists(path)) return false;
  return IsInsideFolder(canonicalFolder, FileSystem::CanonicalPath(path));
}

MateriaalVolgorde::MateriaalVolgorde(const Stamboom* tree)
    : MateriaalVolgorde(tree, nsProgrammaSettings::MaterialList.ColumnSort) {}

// Only the address of the keys is kept: the array must outlive the order and its copies, and must
// not change during a sort.
MateriaalVolgorde::MateriaalVolgorde(const Stamboom* tree, const std::array<int, 8>& keys)
    : tree_(tree), keys_(&keys), files_(std::make_shared<FileCache>()) {}

bool MateriaalVolgorde::FileExists(const ARCHIVE& record) const {
  if (!tree_) return false;
  FileCache& cache = *files_;
  if (!cache.folderKnown) {
    // Set before the look-up, so that an empty folder is remembered too.
    cache.folderKnown = true;
    cache.folder = MaterialFolder(*tree_);
    if (!cache.folder.IsEmpty()) cache.canonical = FileSystem::CanonicalPath(cache.folder);
  }
  const auto known = cache.exists.find(record.Number);
  if (known != cache.exists.end()) return known->second;
  const UnicodeString name = ReplaceForwardSlashes(PoolText(tree_, orvfMateriaalTekst, record.Path));
  const bool exists = !name.IsEmpty() && ExistsInside(cache.canonical, cache.folder + name);
  cache.exists.emplace(record.Number, exists);
  return exists;
}

bool MateriaalVolgorde::operator()(const ARCHIVE& a, const ARCHIVE& b) const {
  const UnicodeString pathA = PoolText(tree_, orvfMateriaalTekst, a.Path);
  const UnicodeString pathB = PoolText(tree_, orvfMateriaalTekst, b.Path);
  const UnicodeString nameA = ExtractFileNameAnySlash(pathA);
  const UnicodeString nameB = ExtractFileNameAnySlash(pathB);
  for (const int key : *keys_) {
    int c = 0;
    switch (key) {
      case 0:  // the end of the keys
        // Keys behind a 0 are not read: 4, 0, 2 compares file names, then numbers, never
        // extensions.
        return a.Number < b.Number;
      case 1:
        return a.Number < b.Number;
      case 2:
        c = CompareText(ExtractFileExt(nameA).LowerCase(), ExtractFileExt(nameB).LowerCase());
        break;
      case 3:
        // Cutting off the name leaves the folder with its slash: foto/jan.jpg has 12 characters,
        // the name 7, so foto/ remains.
        c = CompareText(pathA.SubString(1, pathA.Length() - nameA.Length()),
                        pathB.SubString(1, pathB.Length() - nameB.Length()));
        break;
      case 4:
        c = CompareText(nameA, nameB);
        break;
      case 5:
        c = CompareText(PoolText(tree_, orvfMateriaalTekst, a.Description),
                        PoolText(tree_, orvfMateriaalTekst, b.Description));
        break;
      case 6:
        if (a.IsPublish() != b.IsPublish()) return !a.IsPublish();
        break;
      case 7:
        if (const bool exists = FileExists(a); exists != FileExists(b)) return !exists;
        break;
      case 8:
        if (tree_) {
          // Links are counted by the material number, as every other look-up of material links does.
          const uint32_t linksA = tree_->Materiaal().Links().CountLinks(a.Number, ObjectSoort::Materiaal);
          const uint32_t linksB = tree_->Materiaal().Links().CountLinks(b.Number, ObjectSoort::Materiaal);
          // Compared, not subtracted: the counts are unsigned, and 2 - 3 would wrap to a huge
          // value.
          c = linksA < linksB ? -1 : (linksA > linksB ? 1 : 0);
        }
        break;
      default:
        break;
    }
    if (c != 0) return c < 0;
  }
  // Reached when eight keys without a 0 all tie. A record compared with itself gives false, as
  // sorting requires.
  return a.Number < b.Number;
}
