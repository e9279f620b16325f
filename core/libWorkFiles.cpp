/*
 * Turns a tree's path into the names of its work folder, lock file, record files and backups, and
 * answers questions about them from the disk. Nothing is remembered between calls: each answer
 * describes the disk at that moment and may be outdated when the caller acts on it. TreeName and
 * GetStamboomWorkFolder supply the names that the lock, folder and length tests build on, so those
 * tests agree about where a tree is unpacked. Backups are matched by GetBackupBaseName, which cuts
 * at the last underscore.
 */
#include "core/libWorkFiles.h"

#include <algorithm>
#include <array>
#include <optional>

#include "core/Translate.h"
#include "core/libFile.h"
#include "core/sFrmLog.h"
#include "platform/runtime/FilePaths.h"
#include "platform/runtime/FileSystem.h"
#include "platform/runtime/HeldLockFiles.h"

namespace {

// In table order: the settings file, then the 50 record files.
constexpr std::array<const char16_t*, 51> kStamboomFileSuffixes = {
    u".ini",      u"_aa.qvf",  u"_an.qvf",  u"_at.qvf",  u"_bn.qvf",  u"_bnkp.qvf", u"_bp.qvf",  u"_br.qvf",
    u"_cd.qvf",   u"_ci.qvf",  u"_cii.qvf", u"_ct.qvf",  u"_fu.qvf",  u"_grkp.qvf", u"_gr.qvf",  u"_gri.qvf",
    u"_gt.qvf",   u"_hh.qvf",  u"_kp.qvf",  u"_ld.qvf",  u"_ma.qvf",  u"_makp.qvf", u"_mm.qvf",  u"_mmi.qvf",
    u"_mt.qvf",   u"_mu.qvf",  u"_mv.qvf",  u"_mvi.qvf", u"_nt.qvf",  u"_ol.qvf",   u"_op.qvf",  u"_os.qvf",
    u"_oz.qvf",   u"_pk.qvf",  u"_pl.qvf",  u"_rd.qvf",  u"_rl.qvf",  u"_sf.qvf",   u"_sfkp.qvf", u"_sh.qvf",
    u"_so.qvf",   u"_sp.qvf",  u"_sr.qvf",  u"_st.qvf",  u"_ti.qvf",  u"_uz.qvf",   u"_vn.qvf",  u"_vv.qvf",
    u"_xhi.qvf",  u"_xoi.qvf", u"_xpi.qvf",
};

// The longest names made from a tree's name: the work folder (marker + name) and a record file
// being rewritten (name + "_makp.qvf" + "$$$"); both add 12 bytes.
constexpr size_t kLongestDerivedAddition = 12;
constexpr size_t kMaxNameBytes = 255;
constexpr int kMaxPathUnits = 260;

struct AttributeWord {
  uint32_t bit;
  const char16_t* word;
};
constexpr std::array<AttributeWord, 7> kAttributeWords = {{
    {0x80, u"lezen-schrijven "},
    {0x01, u"alleen-lezen "},
    {0x20, u"archief "},
    {0x02, u"verborgen "},
    {0x1000, u"offline "},
    {0x04, u"system "},
    {0x100, u"tijdelijk "},
}};

constexpr std::array<const char16_t*, 22> kDeviceNames = {
    u"AUX",  u"CON",  u"NUL",  u"PRN",  u"COM1", u"COM2", u"COM3", u"COM4", u"COM5", u"COM6", u"COM7",
    u"COM8", u"COM9", u"LPT1", u"LPT2", u"LPT3", u"LPT4", u"LPT5", u"LPT6", u"LPT7", u"LPT8", u"LPT9",
};

UnicodeString T(const char16_t* text) { return TranslateString(TheTranslate(), text); }

// Words come in table order, not bit order, each with its own trailing blank: 0x21 gives
// "alleen-lezen archief ". Bits without a row add nothing.
UnicodeString AttributeWords(uint32_t attributes) {
  UnicodeString words;
  for (const AttributeWord& a : kAttributeWords) {
    if (attributes & a.bit) words += a.word;
  }
  return words;
}

UnicodeString TreeName(const UnicodeString& treePath) { return GetNameWithoutExtension(ExtractFileName(treePath)); }

// Counts UTF-8 bytes, not UTF-16 units: a name of 130 precomposed "é" is only 130 units long but
// takes 260 bytes and is refused.
bool FitsOnDisk(const UnicodeString& name, size_t extraBytes) { return name.ToUtf8().size() + extraBytes <= kMaxNameBytes; }

bool EveryComponentFits(const UnicodeString& path) {
  int start = 1;
  // Runs one position past the end so that the last component is tested like the others; the
  // length test in the next line comes first so that this position is never read. For "/a/b" the
  // tested parts are "", "a" and "b".
  for (int i = 1; i <= path.Length() + 1; ++i) {
    if (i <= path.Length() && path[i] != u'/') continue;
    if (!FitsOnDisk(path.SubString(start, i - start), 0)) return false;
    start = i + 1;
  }
  return true;
}

bool HasForbiddenCharacter(const UnicodeString& text) {
  for (char16_t c : text.view()) {
    // "/" is not in this set, because callers pass whole relative paths.
    if (c < 0x20 || std::u16string_view(u"\"*\\<>?|:").find(c) != std::u16string_view::npos) return true;
  }
  return false;
}

bool IsDeviceName(const UnicodeString& name) {
  const UnicodeString upper = name.UpperCase();
  // Only the whole name counts, in any letter case: "con" is reserved, "Console" and "COM10" are
  // not.
  return std::any_of(kDeviceNames.begin(), kDeviceNames.end(), [&](const char16_t* device) { return upper == device; });
}

// The prefix alone is not enough: "Jansen_2_7.qvx" also begins with "Jansen_", but its base name
// is "Jansen_2", so it belongs to that tree and not to "Jansen".
bool IsBackupOf(const UnicodeString& fileName, const UnicodeString& name) {
  const UnicodeString lower = fileName.LowerCase();
  if (!lower.StartsWith((name + u"_").LowerCase()) || !lower.EndsWith(u".qvx")) return false;
  if (fileName.Length() < name.Length() + 5) return false;
  // Case folded, never "equal in the text order": this decides which files are deleted.
  return GetBackupBaseName(fileName).EqualsIC(name);
}

}  // namespace

UnicodeString GetStamboomWorkFolder(const UnicodeString& treePath) {
  return (ExtractFilePath(treePath) + kWorkFolderMarker + TreeName(treePath)).Trim();
}

bool IsStamboomWorkFolder(const UnicodeString& folder, const UnicodeString& treePath) {
  // A path ending in "/" is resolved through a link by the system, so the delimiter goes before
  // the link test.
  const UnicodeString path = ExcludeTrailingPathDelimiter(folder);
  if (FileSystem::IsSymbolicLink(path) || !FileSystem::FolderExists(path)) return false;
  const UnicodeString real = FileSystem::CanonicalPath(path);
  const UnicodeString dir = ExtractFileDir(treePath);
  // Both sides are made canonical, so that a link higher up in either path does not make the same
  // folder look different. A tree path without a folder part means the current folder.
  const UnicodeString treeFolder = FileSystem::CanonicalPath(dir.IsEmpty() ? UnicodeString(u".") : dir);
  if (real.IsEmpty() || treeFolder.IsEmpty()) return false;
  return ExtractFileDir(real) == treeFolder && ExtractFileName(real) == ExtractFileName(GetStamboomWorkFolder(treePath));
}

bool IsStamboomInUse(const UnicodeString& path) {
  const UnicodeString workFolder = GetStamboomWorkFolder(path);
  // The folder alone proves nothing, since it can remain after a session that ended abnormally;
  // only a held lock counts.
  return FileSystem::FolderExists(workFolder) && IsFileLocked(workFolder + u"/" + kLockFileName);
}

bool IsStamboomOpenElsewhere(const UnicodeString& openTreePath, const UnicodeString& path) {
  if (!IsStamboomInUse(path) || (!openTreePath.IsEmpty() && openTreePath == path)) return false;
  // A tree this program holds while it opens it (or imports into it) is no other session's.
  return !IsLockFileHeldHere(GetStamboomWorkFolder(path) + u"/" + kLockFileName);
}

bool FolderExists(const UnicodeString& path) { return FileSystem::FolderExists(path); }

void GetStamboomFileList(const UnicodeString& folder, const UnicodeString& name, std::vector<UnicodeString>& list) {
  list.clear();
  // Accepts the folder with or without its trailing "/".
  const UnicodeString base = IncludeTrailingPathDelimiter(folder) + name;
  for (const char16_t* suffix : kStamboomFileSuffixes) list.push_back(base + suffix);
}

bool StamboomFilesComplete(const UnicodeString& folder, const UnicodeString& name) {
  std::vector<UnicodeString> files;
  GetStamboomFileList(folder, name, files);
  return std::all_of(files.begin(), files.end(), [](const UnicodeString& f) { return FileSystem::FileExists(f); });
}

bool IsStamboomPathLengthOk(const UnicodeString& path) {
  const UnicodeString withOrvf = GetNameWithoutExtension(path) + u".orvf";
  const UnicodeString fileName = path.Pos(u"/") > 0 ? ExtractFileName(withOrvf) : UnicodeString();
  // The file name is counted a second time on top of the full path, but only when the path has a
  // folder part. With "Jansen.orvf" (11 units) a path of 228 units gives 259 and passes; 229 gives
  // 260 and is refused.
  if (path.Length() + fileName.Length() + 20 >= kMaxPathUnits) return false;
  // A separate limit from the one above, in bytes per name: 255 less the 12 for derived names
  // leaves the tree's own name at most 243 bytes.
  return EveryComponentFits(path) && FitsOnDisk(TreeName(path), kLongestDerivedAddition);
}

bool IsValidFileName(const UnicodeString& path) {
  int first = 1;
  while (first <= path.Length() && path[first] == u'/') ++first;
  // Leading slashes are dropped first, so a path of slashes alone ends up empty and is refused
  // here.
  const UnicodeString relative = path.SubString(first, path.Length());
  if (relative.Trim().IsEmpty()) return false;
  if (HasForbiddenCharacter(relative)) return false;
  const char16_t last = relative.LastChar();
  if (last == u' ' || last == u'.' || last == u'/') return false;
  const UnicodeString name = LastPathComponentOrSelf(relative);
  // Refuses a name that is only an extension: ".orvf" leaves 5 - 5 = 0, "Jansen.orvf" leaves 11 -
  // 5 = 6.
  if (name.Trim().Length() - ExtractFileExt(path).Length() == 0) return false;
  // The extension does not lift the reservation: "con.orvf" is refused as well.
  return !IsDeviceName(GetNameWithoutExtension(name));
}

// Collects the matching files with their modification times, sorts them oldest first and deletes
// from the front. With 7 copies and keep 5 the two oldest go; keep 0 removes all that were
// collected.
void DeleteOldBackups(const UnicodeString& folder, const UnicodeString& name, unsigned keep) {
  std::vector<FileSystem::FolderEntry> entries;
  if (!FileSystem::ListFolder(folder, entries)) return;
  struct Backup {
    UnicodeString path;
    FileSystem::FileTime written;
  };
  std::vector<Backup> backups;
  for (const FileSystem::FolderEntry& entry : entries) {
    if (entry.Kind != FileSystem::EntryKind::File || !IsBackupOf(entry.Name, name)) continue;
    const UnicodeString path = folder + u"/" + entry.Name;
    const std::optional<FileSystem::FileTime> written = FileSystem::ModificationTime(path);
    // A copy whose time cannot be read has no place in the order, so it is neither counted nor
    // deleted.
    if (written) backups.push_back({path, *written});
  }
  // Also protects the unsigned subtraction in the loop below, which would wrap to a huge count if
  // fewer copies than `keep` were found.
  if (backups.size() <= keep) return;
  std::stable_sort(backups.begin(), backups.end(), [](const Backup& a, const Backup& b) { return a.written < b.written; });
  for (size_t i = 0; i < backups.size() - keep; ++i) DeleteFileLogged(backups[i].path);
}

// Positions count from 1 and 0 means not found: in "Jansen_7.qvx" the underscore is at 7, so the
// first 6 characters are answered. A folder part in front stays in the result.
UnicodeString GetBackupBaseName(const UnicodeString& fileName) {
  const UnicodeString name = ExcludeTrailingPathDelimiter(fileName);
  const int underscore = name.LastDelimiter(u"_");
  return underscore == 0 ? UnicodeString() : name.SubString(1, underscore - 1);
}

bool SetFileAttributesLogged(const UnicodeString& path, uint32_t attributes) {
  if (FileSystem::GetFileAttributes(path) == FileSystem::kInvalidFileAttributes) return true;
  const bool ok = FileSystem::SetFileAttributes(path, attributes);
  // Logging does not influence the answer; the caller gets the same result with DebugLogging off.
  if (DebugLogging && FrmLog) {
    const UnicodeString line = u"Zet attribuut " + path + u" op " + AttributeWords(attributes);
    FrmLog->Write(ok ? line : u"FOUT: " + line + u" is niet gelukt (" + FileSystem::LastErrorText() + u")");
  }
  return ok;
}

// Looks at the file afresh after the failed open instead of using the original error. If the other
// process has let go of the file in the meantime, the text therefore gives the unknown reason.
UnicodeString GetOpenErrorText(const UnicodeString& path, const UnicodeString& label, const UnicodeString& folder) {
  const UnicodeString prefix =
      T(u"Het bestand") + (label.IsEmpty() ? u" " + path + u" " : u" " + label + u" (" + path + u") ");
  if (!FileSystem::FileExists(path)) return prefix + T(u"bestaat niet.");
  if (!IsFileLocked(path)) return prefix + T(u"kan om een onbekende reden niet geopend worden.");
  UnicodeString text = prefix + T(u"wordt door een ander proces gebruikt.");
  // Reached only for a locked file, the one case in which switching off such tools can help.
  if (!folder.IsEmpty()) {
    text += u"\r\n\r\n" + T(u"Schakel automatische backup- en synchronisatieprocessen uit voor de map") + u" " + folder;
  }
  return text;
}
