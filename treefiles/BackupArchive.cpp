/*
 * Collects the files of a tree as archive members, then writes and checks a zip of them.
 * CollectBackupMaterial and BackupTreeMembers both give lists of BackupMember, which
 * WriteBackupArchive takes in one list. Its steps run in a fixed order: create, add, commit,
 * verify, publish; an exception in an earlier step means Publish is not reached.
 * VerifyBackupArchive opens the written file anew and compares it by position with that same list.
 */
#include "tree/StamboomMateriaal.h"
#include "treefiles/BackupArchive.h"

#include <set>

#include "core/libFile.h"
#include "platform/runtime/Exception.h"
#include "platform/runtime/FilePaths.h"
#include "platform/runtime/FileSystem.h"
#include "platform/runtime/StandardFolders.h"
#include "platform/runtime/ZipFile.h"
#include "tree/MateriaalVolgorde.h"
#include "tree/Stamboom.h"

namespace {

constexpr double kMaterialMargin = 1.1;

}  // namespace

BackupMaterial CollectBackupMaterial(Stamboom& tree, int64_t freeBytes) {
  BackupMaterial material;
  const UnicodeString folder = MaterialFolder(tree);
  if (folder.IsEmpty()) return material;
  TxtFile<char16_t>* names = tree.GetTextPool(orvfMateriaalTekst);
  material.Records = tree.Materiaal().MaterialRecords().Count();
  int64_t total = 0;
  // Records that name one file (also as "foto\a.jpg" beside "foto/a.jpg") give one member: an
  // archive holding a name twice is refused by the restore.
  std::set<UnicodeString> added;
  for (uint32_t i = 0; i < material.Records; ++i) {
    ARCHIVE record;
    // Without a text pool no name can be looked up, so every record is passed over, while Records
    // still gives the full count.
    if (tree.Materiaal().MaterialRecords().Read(record, i) != 1 || !names) continue;
    const UnicodeString stored = names->getText(record.Path);
    if (stored.IsEmpty()) continue;
    const UnicodeString path = IncludeTrailingPathDelimiter(folder) + ReplaceForwardSlashes(stored);
    // Existence is tested first, so a missing file never enters the set. A file outside the folder
    // does enter it, and is therefore counted and logged once however many records name it.
    if (!FileSystem::FileExists(path) || !added.insert(ReplaceForwardSlashes(stored)).second) continue;
    if (!StandardFolders::MayReadThrough(path, folder)) {
      ++material.Skipped;
      Stamboom::Log(u"Veiligheidskopie maken: materiaal buiten de materiaalmap overgeslagen: " + stored);
      continue;
    }
    total += FileSystem::FileSize(path);
    // With 105 bytes free, a file of 60 fits (66 with the margin); a second of 40 brings the total
    // to 100, needing 110, so the loop ends with only the first in Members.
    if (freeBytes != -1 && static_cast<double>(freeBytes) < static_cast<double>(total) * kMaterialMargin) {
      material.SpaceShort = true;
      break;
    }
    material.Members.push_back({path, stored});
  }
  return material;
}

std::vector<BackupMember> BackupTreeMembers(const Stamboom& tree) {
  const UnicodeString name = tree.GetBestandsnaam();
  return {{tree.GetMap() + name + u".orvf", name + u".orvf"}, {tree.GetMap() + name + u".log", name + u".log"}};
}

void WriteBackupArchive(const UnicodeString& path, const std::vector<BackupMember>& members,
                        const std::function<void(double)>& progress, const std::function<bool()>& stopped) {
  std::vector<int64_t> sizes;
  TZipFile zip;
  zip.Create(path);
  for (const BackupMember& member : members) {
    if (stopped && stopped()) throw EAbort(u"Gestopt");
    zip.AddFile(member.Source, member.Name);
    // One size per member, at the same index, as the verification pairs them by position.
    sizes.push_back(FileSystem::FileSize(member.Source));
  }
  zip.SetProgress(progress);
  zip.SetCancel(stopped);
  zip.Commit();
  // Only an archive that reads back whole replaces anything; otherwise its part file goes.
  VerifyBackupArchive(zip.PartPath(), members, sizes);
  zip.Publish();
}

void VerifyBackupArchive(const UnicodeString& path, const std::vector<BackupMember>& members,
                         const std::vector<int64_t>& sizes) {
  TZipFile zip;
  zip.OpenRead(path);
  if (zip.Count() != members.size()) throw EZipError(u"De veiligheidskopie " + path + u" is niet volledig");
  for (size_t i = 0; i < members.size(); ++i) {
    const TZipFile::Member member = zip.GetMember(i);
    // A missing or negative size leaves only the name and the data check; the test also keeps a
    // negative value out of the unsigned cast below.
    const bool sizeKnown = i < sizes.size() && sizes[i] >= 0;
    if (member.Name != members[i].Name || (sizeKnown && member.Size != static_cast<uint64_t>(sizes[i])) ||
        !zip.Check(i)) {
      throw EZipError(u"De veiligheidskopie " + path + u" is niet goed geschreven: " + members[i].Name);
    }
  }
}
