// Making and opening the record files of a tree in its working folder.
#include "tree/TreeFileMaker.h"

#include <algorithm>

#include "core/libFile.h"
#include "core/libWorkFiles.h"
#include "platform/runtime/FileSystem.h"

// Puts the record files of a tree on their work files and creates them empty, for a new tree, for
// an older one that lacks them, or for a reset of matching. The create helpers leave files closed
// on disk, so a file must be initialised again before use, as RecreateMatchFiles does after
// CreateMatchBestanden. Suffixes tie the steps together: a file must be created and initialised
// under the same one.
void TreeFileMaker::InitDataFile(const RecordFileKind& kind) {
  auto* file = static_cast<DataFileBase*>(tree_.File(kind.Kind));
  file->Init(tree_.WorkFile(kind.Suffix), Tr(kind.DisplayName));
}

// --- Files that older trees lack ------------------------------------------------------------------

bool TreeFileMaker::GroepBestandenOntbreken() const {
  // A single file found is enough to answer false, so a partly present set does not count as
  // missing.
  for (const char16_t* suffix : {u"_gr", u"_gri", u"_ci", u"_cii", u"_gt", u"_mt"}) {
    if (tree_.WorkFileExists(suffix)) return false;
  }
  return true;
}

void TreeFileMaker::CreateDataFile(DataFileBase& file, const char16_t* suffix) {
  file.CreateHeader(tree_.WorkFile(suffix));
  file.Close();
}

void TreeFileMaker::CreateTextPool(const char16_t* suffix) {
  // A local pool, separate from the tree's own: this makes the file on disk and leaves the pool
  // the tree holds as it was.
  TxtFile<char16_t> pool(tree_.WorkFile(suffix), UnicodeString(), true);
  pool.Create();
}

bool TreeFileMaker::CreateGroepBestanden() {
  CreateDataFile(tree_.fileGroep, u"_gr");
  CreateIndexFile(tree_.fileGroepIdx, u"_gri");
  CreateDataFile(tree_.fileConditie, u"_ci");
  CreateIndexFile(tree_.fileConditieIdx, u"_cii");
  CreateTextPool(u"_gt");
  CreateTextPool(u"_mt");
  // There is no failing result: the return value is true whenever the calls above come back.
  return true;
}

void TreeFileMaker::CreateMatchBestanden() {
  CreateDataFile(tree_.fileMatch, u"_mm");
  CreateIndexFile(tree_.fileMatchIdx, u"_mmi");
  CreateDataFile(tree_.fileMatchValue, u"_mv");
  CreateIndexFile(tree_.fileMatchValueIdx, u"_mvi");
  CreateTextPool(u"_mu");
}

void TreeFileMaker::CreateBronBestand() { CreateDataFile(tree_.fileBron, u"_bn"); }

// --- A new tree -----------------------------------------------------------------------------------

void TreeFileMaker::WriteNewSettingsFile(const UnicodeString& materialFolder) {
  // Reset comes first, so that settings held from before do not end up in the new file.
  tree_.settings_.Reset();
  tree_.settings_.SetFilesPath(materialFolder);
  tree_.settings_.Save(tree_.GetSettingsPath());
}

void TreeFileMaker::CreateNewTreeFiles(const UnicodeString& materialFolder) {
  WriteNewSettingsFile(materialFolder);
  for (const RecordFileKind& kind : kDataFiles)
    CreateDataFile(*static_cast<DataFileBase*>(tree_.File(kind.Kind)), kind.Suffix);
  CreateIndexFile(tree_.RelatieIdx, u"_kp");
  CreateIndexFile(tree_.fileGeboorteIdx, u"_xpi");
  CreateIndexFile(tree_.fileHuwelijkIdx, u"_xhi");
  CreateIndexFile(tree_.fileOverlijdenIdx, u"_xoi");
  CreateIndexFile(tree_.fileGroepIdx, u"_gri");
  CreateIndexFile(tree_.fileConditieIdx, u"_cii");
  CreateIndexFile(tree_.fileMatchIdx, u"_mmi");
  CreateIndexFile(tree_.fileMatchValueIdx, u"_mvi");
  tree_.fileBronKoppeling.Create(tree_.WorkFile(u"_bnkp"));
  tree_.fileFeitKoppeling.Create(tree_.WorkFile(u"_sfkp"));
  tree_.fileGroepKoppeling.Create(tree_.WorkFile(u"_grkp"));
  tree_.fileMateriaalKoppeling.Create(tree_.WorkFile(u"_makp"));
  // The four link files above are created without a Close of their own, unlike the data and index
  // files, so closing follows here, before the caller packs the folder.
  tree_.CloseFiles();
  for (const TextPoolKind& kind : kTextPools) CreateTextPool(kind.Suffix);
  CreateTextPool(kNotesSuffix);
}

// --- The reset of online matching -----------------------------------------------------------------

void TreeFileMaker::RecreateMatchFiles() {
  // The files are closed before they are deleted, since Windows can refuse to delete a file that
  // is still open.
  tree_.fileMatch.Close();
  tree_.fileMatchValue.Close();
  tree_.fileMatchIdx.Close();
  tree_.fileMatchValueIdx.Close();
  TxtFile<char16_t>* prefixes = tree_.GetTextPool(orvfMatchUrlPrefix);
  // The pool lets go of its file without saving: its texts go with the file.
  if (prefixes) prefixes->close();
  // Must list the same suffixes as CreateMatchBestanden, which makes these files anew.
  for (const char16_t* suffix : {u"_mm", u"_mmi", u"_mv", u"_mvi", u"_mu"}) {
    const UnicodeString path = tree_.WorkFile(suffix);
    // Clears a read-only attribute, which would make the deletion fail on Windows.
    SetFileAttributesLogged(path, FileSystem::faNormal);
    DeleteFileLogged(path);
  }
  CreateMatchBestanden();
  // Picked by position: entries 8 and 9 must stay those of fileMatch and fileMatchValue, and
  // entries 6 and 7 of kIndexFiles those of their indexes. Reordering either table would put a
  // file on the wrong work file.
  InitDataFile(kDataFiles[8]);
  InitDataFile(kDataFiles[9]);
  InitIndexFile(tree_.fileMatchIdx, kIndexFiles[6]);
  InitIndexFile(tree_.fileMatchValueIdx, kIndexFiles[7]);
  tree_.fileMatchIdx.Read();
  tree_.fileMatchValueIdx.Read();
  // The emptied files are changes of the tree that the next save must pack.
  tree_.fileMatchIdx.SetDirty(true);
  tree_.fileMatchValueIdx.SetDirty(true);
  if (prefixes) {
    // kTextPools must keep an entry for orvfMatchUrlPrefix, as the result is used directly. A tree
    // without this pool loaded skips the step, though its file has been recreated.
    const auto kind = std::find_if(kTextPools.begin(), kTextPools.end(),
                                   [](const TextPoolKind& k) { return k.Kind == orvfMatchUrlPrefix; });
    prefixes->Init(kind->PoolNumber, kind->CaseSensitive);
  }
}
