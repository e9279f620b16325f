#include "gedcom/TreeSnapshot.h"

#include "core/libWorkFiles.h"
#include "platform/runtime/FilePaths.h"
#include "platform/runtime/FileSystem.h"
#include "tree/Stamboom.h"
#include "tree/StamboomFeiten.h"
#include "tree/StamboomMateriaal.h"
#include "tree/StamboomPersonen.h"

namespace {
// Inside the working folder: never packed (only the tree's own files are), removed with the folder.
constexpr const char16_t* kSnapshotFolder = u"GEDCOM-import-kopie";
}  // namespace

UnicodeString TreeSnapshot::CopyOf(const File& file) const { return folder_ + u"/" + ExtractFileName(file.Path); }

bool TreeSnapshot::Take(Stamboom& tree) {
  Discard();
  if (!tree.IsDirect()) tree.FlushAll();
  folder_ = tree.GetDatamap() + u"/" + kSnapshotFolder;
  FileSystem::DeleteTree(folder_);
  if (!FileSystem::ForceFolders(folder_)) return false;
  std::vector<UnicodeString> paths;
  GetStamboomFileList(tree.GetDatamap(), tree.GetBestandsnaam(), paths);
  for (const UnicodeString& path : paths) {
    File file;
    file.Path = path;
    file.Existed = FileSystem::FileExists(path);
    file.Archived = file.Existed && FileSystem::HasArchiveMark(path);
    if (file.Existed && !FileSystem::CopyFile(path, CopyOf(file), true)) {
      FileSystem::DeleteTree(folder_);
      files_.clear();
      return false;
    }
    files_.push_back(file);
  }
  tree_ = &tree;
  modified_ = tree.IsModified();
  return true;
}

bool TreeSnapshot::Restore() {
  if (!tree_) return false;
  bool complete = true;
  for (const File& file : files_) {
    if (!file.Existed) {
      FileSystem::DeleteFile(file.Path);
      continue;
    }
    // The copy goes in beside the file under a name of its own and replaces it in one step, so
    // a failure leaves the file whole, as the import left it.
    const UnicodeString incoming = file.Path + u".terug";
    const bool back = FileSystem::CopyFile(CopyOf(file), incoming, false) &&
                      FileSystem::MoveFileReplacing(incoming, file.Path);
    if (!back) {
      FileSystem::DeleteFile(incoming);
      complete = false;
      continue;
    }
    FileSystem::SetArchiveMark(file.Path, file.Archived);
  }
  ReloadTree();
  Discard();
  return complete;
}

// Leaving memory mode without flushing reads the indexes, links and texts back from the files and
// drops the images of the data files; the lists of the tree are then filled again from them.
void TreeSnapshot::ReloadTree() {
  Stamboom& tree = *tree_;
  if (tree.IsDirect()) tree.SetDirecteModus(false, false);
  tree.SetDirecteModus(true, false);
  tree.Materiaal().LoadMateriaal();
  tree.Feiten().LoadFeiten();
  tree.Feiten().LoadBronnen();
  tree.Personen().LoadPersonenLijst();
  tree.SetModified(modified_);
}

void TreeSnapshot::Discard() {
  if (!folder_.IsEmpty()) FileSystem::DeleteTree(folder_);
  folder_ = UnicodeString();
  files_.clear();
  tree_ = nullptr;
}
