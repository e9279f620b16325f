/*
 * Checks a package's members, unpacks them into a temporary staging folder and moves the result to
 * its destination. PackageStaging owns that folder from constructor to destructor: Unpack fills
 * its "new" subfolder, then either ReplaceFolder swaps it in as a whole or MergeInto moves its
 * files one by one. Both move files out of staging, so they come after a successful Unpack.
 * Refusals are thrown as EPackageRefused, with a message built from the phrases that the name
 * checks return.
 */
#include "plugins/PackageInstall.h"

#include <set>
#include <vector>

#include "core/Translate.h"
#include "platform/runtime/FilePaths.h"
#include "platform/runtime/FileSystem.h"
#include "platform/runtime/FolderFiles.h"
#include "platform/runtime/ZipFile.h"

namespace {

// Subfolders of the staging folder: the unpacked package, and the replaced folder while
// ReplaceFolder works.
constexpr const char16_t* kNew = u"new";
constexpr const char16_t* kOld = u"old";

bool IsKeptExtension(const UnicodeString& path) {
  const UnicodeString extension = ExtractFileExt(path).LowerCase();
  return extension == u".cfg" || extension == u".qplg";
}

// The files below `folder`, as paths relative to it.
std::vector<UnicodeString> FilesBelow(const UnicodeString& folder) {
  // The trailing delimiter counts in the length, so the relative path starts without a slash:
  // below "/p/a/" (5 characters), "/p/a/x/y.cfg" is cut from character 6 and gives "x/y.cfg". The
  // list is complete before a caller starts moving files.
  const UnicodeString root = IncludeTrailingPathDelimiter(folder);
  std::vector<UnicodeString> files;
  FileSystem::WalkTree(root, [&](const UnicodeString& path, const FileSystem::FolderEntry& entry) {
    if (entry.Kind == FileSystem::EntryKind::File) files.push_back(path.SubString(root.Length() + 1, path.Length() - root.Length()));
    return true;
  });
  return files;
}

}  // namespace

// The result is a phrase that Unpack places after "heeft" in its message, so a new reason has to
// fit that sentence.
UnicodeString RefusalOfMemberName(const UnicodeString& name) {
  if (name.IsEmpty()) return Tr(u"een lege naam");
  if (name[1] == u'/') return Tr(u"een absolute naam");
  for (const char16_t c : name.view()) {
    if (c < 0x20 || c == 0x7F) return Tr(u"een stuurteken in de naam");
    if (c == u'\\') return Tr(u"een backslash in de naam");
    if (c == u':') return Tr(u"een schijf- of dubbelepuntnaam");
  }
  // A folder member ends in "/"; that one slash is dropped so that it does not count as an empty
  // step.
  UnicodeString rest = name.EndsWith(u"/") ? name.SubString(1, name.Length() - 1) : name;
  while (!rest.IsEmpty()) {
    const int slash = rest.Pos(u"/");
    const UnicodeString step = slash == 0 ? rest : rest.SubString(1, slash - 1);
    rest = slash == 0 ? UnicodeString() : rest.SubString(slash + 1, rest.Length() - slash);
    // Whole steps are compared: "help/../x" is refused at its second step, while a name such as
    // "a..b" passes.
    if (step == u"..") return Tr(u"een stap '..' in de naam");
    if (step.IsEmpty() || step == u".") return Tr(u"een lege stap in de naam");
  }
  return UnicodeString();
}

UnicodeString RefusalOfForeignMember(const UnicodeString& name, const UnpackLimits& limits) {
  if (limits.OwnFolder.IsEmpty()) return UnicodeString();
  // A plain prefix test, so OwnFolder needs its closing "/": "help" would also let "helpers/x"
  // through. The name must have passed RefusalOfMemberName first, because "help/../x" starts with
  // "help/" as well.
  if (name == limits.OwnDescription || name.StartsWith(limits.OwnFolder)) {
    return UnicodeString();
  }
  return Tr(u"een plaats buiten de eigen map ") + limits.OwnFolder;
}

bool IsPlainPluginName(const UnicodeString& name) {
  // "." and ".." would name the plug-ins folder itself and its parent instead of a child.
  if (name.IsEmpty() || name == u"." || name == u"..") return false;
  for (const char16_t c : name.view()) {
    if (c < 0x20 || c == 0x7F || c == u'/' || c == u'\\' || c == u':') return false;
  }
  return true;
}

UnicodeString PluginTargetFolder(const UnicodeString& pluginsFolder, const UnicodeString& name) {
  if (!IsPlainPluginName(name)) throw EPackageRefused(Tr(u"ongeldige naam van de invoegtoepassing: '") + name + u"'");
  return IncludeTrailingPathDelimiter(pluginsFolder) + name + u"/";
}

PackageStaging::PackageStaging(const UnicodeString& parent) {
  FileSystem::ForceFolders(parent);
  folder_ = CreateUniqueFolder(parent, u".orvelin-staging-");
  // Failure shows as an empty path, so this test has to come before the delimiter is added.
  if (folder_.IsEmpty()) throw EPackageRefused(u"geen tijdelijke map in " + parent + u": " + FileSystem::LastErrorText());
  folder_ = IncludeTrailingPathDelimiter(folder_);
  if (!FileSystem::CreateFolder(Unpacked())) {
    throw EPackageRefused(u"geen tijdelijke map in " + parent + u": " + FileSystem::LastErrorText());
  }
}

PackageStaging::~PackageStaging() {
  // After ReplaceFolder this also deletes the previous version, which was moved into the staging
  // folder. Files still needed must have been moved out by then.
  if (!folder_.IsEmpty()) FileSystem::DeleteTree(folder_);
}

// Ends in "/" so that member names can be appended directly; ReplaceFolder strips it to move the
// folder itself.
UnicodeString PackageStaging::Unpacked() const { return folder_ + kNew + u"/"; }

void PackageStaging::Unpack(const std::string& archive, const UnicodeString& name, const UnpackLimits& limits,
                            const std::function<void(int, int)>& progress) {
  TZipFile zip;
  zip.OpenReadBytes(archive, name);
  const size_t count = zip.Count();
  try {
    if (count > limits.MaxEntries) throw EPackageRefused(Tr(u"het pakket bevat te veel bestanden"));
    // All members are checked before the first is written.
    std::set<UnicodeString> names;
    uint64_t total = 0;
    for (size_t i = 0; i < count; ++i) {
      const TZipFile::Member m = zip.GetMember(i);
      // The name check goes before the check for foreign places, which relies on a name without
      // ".." steps.
      const UnicodeString refusal = RefusalOfMemberName(m.Name);
      if (!refusal.IsEmpty()) throw EPackageRefused(u"'" + m.Name + Tr(u"' in het pakket heeft ") + refusal);
      const UnicodeString foreign = RefusalOfForeignMember(m.Name, limits);
      if (!foreign.IsEmpty()) throw EPackageRefused(u"'" + m.Name + Tr(u"' in het pakket schrijft op ") + foreign);
      // A link unpacked early could lead later members, written through it, outside the staging
      // folder.
      if (m.IsLink) throw EPackageRefused(u"'" + m.Name + Tr(u"' in het pakket is een symbolische koppeling"));
      // Without the closing slash and in lower case, "Help/" and "help" count as the same name, as
      // do "A.cfg" and "a.cfg". Such pairs would collide where file names ignore case.
      const UnicodeString plain = m.Name.EndsWith(u"/") ? m.Name.SubString(1, m.Name.Length() - 1) : m.Name;
      if (!names.insert(plain.LowerCase()).second) throw EPackageRefused(u"'" + m.Name + Tr(u"' staat dubbel in het pakket"));
      // Checking the single size before adding keeps the sum small: with the default limits
      // `total` never exceeds 512 + 64 MiB, so it cannot wrap round.
      if (m.Size > limits.MaxEntryBytes) throw EPackageRefused(u"'" + m.Name + Tr(u"' in het pakket is te groot"));
      total += m.Size;
      if (total > limits.MaxTotalBytes) throw EPackageRefused(Tr(u"het pakket is uitgepakt te groot"));
    }
    const UnicodeString root = Unpacked();
    for (size_t i = 0; i < count; ++i) {
      const TZipFile::Member m = zip.GetMember(i);
      const UnicodeString target = root + m.Name;
      if (m.IsFolder) {
        FileSystem::ForceFolders(target);
      } else {
        // An archive may list a file without its folder, or before it, so the parent folder is
        // made for every file.
        FileSystem::ForceFolders(ExtractFilePath(target));
        zip.Extract(i, target);
      }
      if (progress) progress(static_cast<int>(count), static_cast<int>(i + 1));
    }
  } catch (...) {
    // Also reached when `progress` throws. The subfolder is deleted and made anew, leaving staging
    // empty but usable, and the bare throw passes on the original exception with its own type.
    zip.Close();
    FileSystem::DeleteTree(Unpacked());
    FileSystem::CreateFolder(Unpacked());
    throw;
  }
  zip.Close();
}

void PackageStaging::ReplaceFolder(const UnicodeString& target) {
  const UnicodeString folder = ExcludeTrailingPathDelimiter(target);
  const UnicodeString old = folder_ + kOld;
  const bool hadOld = FileSystem::FolderExists(folder);
  // The old folder has to leave first to free the name for the new one. If this move fails,
  // nothing has been changed yet.
  if (hadOld && !FileSystem::MoveFile(folder, old)) {
    throw EPackageRefused(u"de map " + folder + u" kan niet worden vervangen: " + FileSystem::LastErrorText());
  }
  if (!FileSystem::MoveFile(ExcludeTrailingPathDelimiter(Unpacked()), folder)) {
    // Fetched before the old folder is moved back, since that call can replace the last error
    // text.
    const UnicodeString reason = FileSystem::LastErrorText();
    if (hadOld) FileSystem::MoveFile(old, folder);
    throw EPackageRefused(u"de map " + folder + u" kan niet worden geplaatst: " + reason);
  }
  if (!hadOld) return;
  // Settings and descriptions of the old version stay unless the package brings its own.
  for (const UnicodeString& relative : FilesBelow(old)) {
    const UnicodeString kept = IncludeTrailingPathDelimiter(folder) + relative;
    // An old "set/a.cfg" moves to the new folder if the package has no such file. An old "a.dat"
    // stays behind and goes when the staging folder is removed.
    if (!IsKeptExtension(relative) || FileSystem::FileExists(kept)) continue;
    FileSystem::ForceFolders(ExtractFilePath(kept));
    FileSystem::MoveFile(IncludeTrailingPathDelimiter(old) + relative, kept);
  }
}

void PackageStaging::MergeInto(const UnicodeString& target) {
  const UnicodeString root = IncludeTrailingPathDelimiter(target);
  // Goes through files alone, so an empty folder in the package does not appear in the target.
  // Files moved before a failure stay there; nothing is rolled back.
  for (const UnicodeString& relative : FilesBelow(Unpacked())) {
    const UnicodeString to = root + relative;
    FileSystem::ForceFolders(ExtractFilePath(to));
    // An existing link is removed first, so the package's file takes the place of the link and the
    // file it points to is left alone.
    if (FileSystem::IsSymbolicLink(to)) FileSystem::DeleteFile(to);
    if (!FileSystem::MoveFileReplacing(Unpacked() + relative, to)) {
      throw EPackageRefused(u"'" + to + u"' kan niet worden geschreven: " + FileSystem::LastErrorText());
    }
  }
}
