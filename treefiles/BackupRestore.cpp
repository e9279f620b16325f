#include "treefiles/BackupRestore.h"

#include <set>

#include "core/Translate.h"
#include "core/libFile.h"
#include "platform/runtime/FilePaths.h"
#include "platform/runtime/FileSystem.h"
#include "platform/runtime/FolderFiles.h"
#include "tree/TreeFolderAccess.h"

namespace {

// Deflate never makes more than about 1032 bytes of one; a member claiming more than that of its
// data (with room for tiny members) cannot be what it says.
constexpr uint64_t kMaxDeflateRatio = 1100;
constexpr uint64_t kSmallMember = 1 << 16;
constexpr const char16_t* kStagingPrefix = u".orvelin-terugzetten-";

// The longest name of one file or folder that the file systems of this system hold, in bytes.
constexpr size_t kMaxComponentBytes = 255;

bool IsDriveLetter(char16_t unit) { return (unit >= u'A' && unit <= u'Z') || (unit >= u'a' && unit <= u'z'); }

// Why the normalised name would lead outside the folder it is unpacked below; empty when it stays
// inside. Such a name is no name of a backup of this program's making: the archive is refused.
UnicodeString NameFault(const UnicodeString& name) {
  if (name.IsEmpty()) return Tr(u"een lege naam");
  if (name[1] == u'/') return Tr(u"een absolute naam");
  if (name.Length() >= 2 && name[2] == u':' && IsDriveLetter(name[1])) return Tr(u"een naam met een schijfaanduiding");
  UnicodeString rest = name;
  if (rest[rest.Length()] == u'/') rest = rest.SubString(1, rest.Length() - 1);
  while (!rest.IsEmpty()) {
    const int slash = rest.Pos(u"/");
    const UnicodeString part = slash > 0 ? rest.SubString(1, slash - 1) : rest;
    rest = slash > 0 ? rest.SubString(slash + 1, rest.Length() - slash) : UnicodeString();
    if (part.IsEmpty() || part == u".") return Tr(u"een naam met een lege map");
    if (part == u"..") return Tr(u"een naam buiten de doelmap");
    if (slash > 0 && rest.IsEmpty()) return Tr(u"een naam met een lege map");
  }
  return UnicodeString();
}

// Why this system cannot hold the (safe) name as a file below a folder; empty when it can. Names
// other systems refuse ("con.jpg", "12:30.jpg") are names here. Control characters are held by the
// file system but would break the log and the messages that name the file: skipped as well.
UnicodeString UnholdableName(const UnicodeString& name) {
  for (int i = 1; i <= name.Length(); ++i) {
    const char16_t unit = name[i];
    if (unit < 0x20 || unit == 0x7F) return Tr(u"een naam met een stuurteken");
  }
  const std::string bytes = name.ToUtf8();
  if (UnicodeString::FromUtf8(bytes) != name) return Tr(u"een naam die dit systeem niet kan bevatten");
  size_t start = 0;
  while (start <= bytes.size()) {
    const size_t slash = bytes.find('/', start);
    const size_t end = slash == std::string::npos ? bytes.size() : slash;
    if (end - start > kMaxComponentBytes) return Tr(u"een naam die dit systeem niet kan bevatten");
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return UnicodeString();
}

UnicodeString SizeFault(const TZipFile::Member& member, uint64_t archiveSize) {
  if (member.CompressedSize > archiveSize) return Tr(u"een onjuiste grootte");
  if (member.Method == 0 && member.Size != member.CompressedSize) return Tr(u"een onjuiste grootte");
  if (member.Size > kSmallMember && member.Size / kMaxDeflateRatio > member.CompressedSize) {
    return Tr(u"een onjuiste grootte");
  }
  return UnicodeString();
}

bool IsMainName(const UnicodeString& fileName) {
  const UnicodeString extension = ExtractFileExt(fileName).LowerCase();
  return extension == u".log" || extension == u".qvd" || extension == u".orvf";
}

bool IsTreeName(const UnicodeString& fileName) {
  const UnicodeString extension = ExtractFileExt(fileName).LowerCase();
  return extension == u".qvd" || extension == u".orvf";
}

bool IsVersie6Name(const UnicodeString& normalised) {
  const UnicodeString folder = ExtractFilePath(normalised).LowerCase();
  const UnicodeString mark = u"genealogie/";
  return folder.Length() >= mark.Length() && folder.SubString(folder.Length() - mark.Length() + 1, mark.Length()) == mark;
}

UnicodeString Refuse(const UnicodeString& archive, const UnicodeString& reason, const UnicodeString& member) {
  return Tr(u"De veiligheidskopie") + u" " + ExtractFileName(archive) + u" " + Tr(u"kan niet worden teruggezet") + u": " +
         reason + u" (" + member + u").";
}

// Removes a staging folder and whatever is in it; links in it are removed, never followed.
struct Staging {
  UnicodeString Folder;
  ~Staging() {
    if (!Folder.IsEmpty()) FileSystem::DeleteTree(Folder);
  }
};

UnicodeString MakeStaging(const UnicodeString& parent) {
  if (!FileSystem::ForceFolders(parent)) throw EZipError(Tr(u"Kan map ") + parent + Tr(u" niet maken"));
  const UnicodeString folder = CreateUniqueFolder(ExcludeTrailingPathDelimiter(parent), kStagingPrefix);
  if (folder.IsEmpty()) throw EZipError(Tr(u"Kan map ") + parent + Tr(u" niet maken"));
  return IncludeTrailingPathDelimiter(folder);
}

// Makes the folders of `relative` (its folder part) below `root`, refusing to pass through
// anything that is not a real folder: a link planted there must not lead the files elsewhere.
bool MakeFoldersBelow(const UnicodeString& root, const UnicodeString& relative) {
  UnicodeString path = ExcludeTrailingPathDelimiter(root);
  UnicodeString rest = ExtractFilePath(relative);
  while (!rest.IsEmpty()) {
    const int slash = rest.Pos(u"/");
    path += u"/" + rest.SubString(1, slash - 1);
    rest = rest.SubString(slash + 1, rest.Length() - slash);
    if (FileSystem::IsSymbolicLink(path)) return false;
    if (FileSystem::FolderExists(path)) continue;
    if (!FileSystem::CreateFolder(path)) return false;
  }
  return true;
}

}  // namespace

UnicodeString NormalisedMemberName(const UnicodeString& name) { return ReplaceForwardSlashes(name); }

BackupContents ExamineVeiligheidskopie(const UnicodeString& archive) {
  BackupContents contents;
  TZipFile zip;
  zip.OpenRead(archive);
  const int64_t fileSize = FileSystem::FileSize(archive);
  const uint64_t archiveSize = fileSize < 0 ? 0 : static_cast<uint64_t>(fileSize);
  uint64_t compressed = 0;
  std::set<UnicodeString> seen;
  for (size_t i = 0; i < zip.Count(); ++i) {
    contents.Members.push_back(zip.GetMember(i));
    const TZipFile::Member& member = contents.Members.back();
    const UnicodeString name = NormalisedMemberName(member.Name);
    UnicodeString fault = member.IsLink ? Tr(u"een symbolische koppeling") : NameFault(name);
    if (fault.IsEmpty()) fault = SizeFault(member, archiveSize);
    if (fault.IsEmpty()) {
      const bool folder = name[name.Length()] == u'/';
      const UnicodeString key = (folder ? name.SubString(1, name.Length() - 1) : name).LowerCase();
      if (!seen.insert(key).second) fault = Tr(u"een naam die twee keer voorkomt");
    }
    compressed += member.CompressedSize;
    if (fault.IsEmpty() && compressed > archiveSize) fault = Tr(u"een onjuiste grootte");
    if (!fault.IsEmpty()) {
      if (contents.Refusal.IsEmpty()) contents.Refusal = Refuse(archive, fault, member.Name);
      continue;
    }
    if (member.IsFolder) continue;
    if (const UnicodeString unholdable = UnholdableName(name); !unholdable.IsEmpty()) {
      contents.Skipped.push_back(member.Name + u" (" + unholdable + u")");
      continue;
    }
    const UnicodeString fileName = ExtractFileName(name);
    if (IsMainName(fileName)) {
      contents.Main.push_back(i);
      contents.MainTotal += member.Size;
      if (contents.TreeMember < 0 && IsTreeName(fileName)) {
        contents.TreeMember = static_cast<int>(i);
        contents.TreeName = fileName;
      }
      continue;
    }
    if (IsVersie6Name(name)) {
      contents.Versie6 = true;
      continue;
    }
    contents.Material.push_back(i);
    contents.MaterialTotal += member.Size;
  }
  return contents;
}

UnicodeString ZoekStamboomInVeiligheidskopie(const UnicodeString& archive) {
  try {
    return ExamineVeiligheidskopie(archive).TreeName;
  } catch (const EZipError&) {
    return UnicodeString();
  }
}

UnpackResult PakVeiligheidskopieUit(const UnicodeString& archive, const BackupContents& contents,
                                    const UnicodeString& treePath, const UnicodeString& materialFolder,
                                    bool restoreTree, bool restoreMaterial, bool replaceExisting) {
  UnpackResult result;
  if (!contents.Refusal.IsEmpty()) throw EZipError(contents.Refusal);
  result.Skipped = contents.Skipped;
  TZipFile zip;
  zip.OpenRead(archive);
  Staging treeStaging;
  Staging materialStaging;
  int logMember = -1;
  if (restoreTree && contents.TreeMember >= 0) {
    treeStaging.Folder = MakeStaging(ExtractFilePath(treePath));
    zip.Extract(static_cast<size_t>(contents.TreeMember), treeStaging.Folder + u"stamboom");
    result.Unpacked.push_back(contents.TreeName);
    const UnicodeString logName = (GetNameWithoutExtension(contents.TreeName) + u".log").LowerCase();
    for (size_t index : contents.Main) {
      if (static_cast<int>(index) == contents.TreeMember) continue;
      const UnicodeString fileName = ExtractFileName(NormalisedMemberName(contents.Members[index].Name));
      // Only the tree's own log comes along: other trees and logs in the folder stay as they are.
      if (logMember < 0 && fileName.LowerCase() == logName) {
        logMember = static_cast<int>(index);
        zip.Extract(index, treeStaging.Folder + u"log");
        result.Unpacked.push_back(fileName);
        continue;
      }
      result.Skipped.push_back(contents.Members[index].Name);
    }
  }
  std::vector<std::pair<UnicodeString, UnicodeString>> material;  // staged file, relative name
  if (restoreMaterial && !contents.Material.empty()) {
    materialStaging.Folder = MakeStaging(materialFolder);
    for (size_t index : contents.Material) {
      const UnicodeString relative = NormalisedMemberName(contents.Members[index].Name);
      if (!MakeFoldersBelow(materialStaging.Folder, relative)) {
        throw EZipError(Tr(u"Kan map ") + materialStaging.Folder + ExtractFilePath(relative) + Tr(u" niet maken"));
      }
      zip.Extract(index, materialStaging.Folder + relative);
      material.emplace_back(materialStaging.Folder + relative, relative);
    }
  }
  zip.Close();

  // Everything has been read back whole: now the renames.
  if (!treeStaging.Folder.IsEmpty()) {
    SetFileAttributesLogged(treePath, FileSystem::faNormal);
    if (!FileSystem::MoveFileReplacing(treeStaging.Folder + u"stamboom", treePath)) {
      throw EZipError(Tr(u"Kan ") + treePath + Tr(u" niet schrijven") + u": " + FileSystem::LastErrorText());
    }
    result.TreeFile = treePath;
    if (logMember >= 0) FileSystem::MoveFileReplacing(treeStaging.Folder + u"log", ChangeFileExt(treePath, u".log"));
  }
  for (const auto& [staged, relative] : material) {
    const UnicodeString target = IncludeTrailingPathDelimiter(materialFolder) + relative;
    // A folder that was chosen may hold protected ones (a home folder holds ~/.config).
    if (!TreeFolderAccess::MayUseFile(target)) {
      result.Skipped.push_back(relative + u" (" + Tr(u"een beschermde map") + u")");
      continue;
    }
    if (!replaceExisting && (FileSystem::FileExists(target) || FileSystem::IsSymbolicLink(target))) {
      result.Skipped.push_back(relative + u" (" + Tr(u"bestaat al") + u")");
      continue;
    }
    if (!MakeFoldersBelow(materialFolder, relative) || FileSystem::FolderExists(target) ||
        !FileSystem::MoveFileReplacing(staged, target)) {
      result.Skipped.push_back(relative);
      continue;
    }
    result.Unpacked.push_back(ExtractFileName(relative));
  }
  return result;
}

std::vector<UnicodeString> ExistingMaterial(const BackupContents& contents, const UnicodeString& materialFolder) {
  std::vector<UnicodeString> existing;
  if (materialFolder.IsEmpty()) return existing;
  for (size_t index : contents.Material) {
    const UnicodeString relative = NormalisedMemberName(contents.Members[index].Name);
    const UnicodeString target = IncludeTrailingPathDelimiter(materialFolder) + relative;
    if (FileSystem::FileExists(target) && TreeFolderAccess::MayUseFile(target)) existing.push_back(relative);
  }
  return existing;
}
