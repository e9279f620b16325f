/*
 * Reads, holds and writes the settings of a tree, and matches its folders to the machine it is
 * opened on. Load fills the fields as the file has them; ClampLimits and CheckFolders are separate
 * steps that correct them in memory, and nothing reaches the disk until Save. ValuesOf names the
 * keys for writing and Load names them again for reading, so the two must change together. The
 * namespace functions at the end pass their calls to whichever settings Current yields.
 */
#include "tree/nsStamboomSettings.h"

#include <algorithm>

#include "core/MessageBoxes.h"
#include "core/SystemTexts.h"
#include "core/Translate.h"
#include "core/libFile.h"
#include "platform/runtime/DialogService.h"
#include "platform/runtime/Exception.h"
#include "platform/runtime/FilePaths.h"
#include "platform/runtime/FileSystem.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/IniFile.h"
#include "tree/Stamboom.h"
#include "tree/WorkFolderState.h"

namespace {

constexpr const char16_t* kRelations = u"Relations";
constexpr const char16_t* kPath = u"Path";
constexpr const char16_t* kAlias = u"Alias";
constexpr const char16_t* kTree = u"Tree";
constexpr const char16_t* kBookmark = u"Bookmark";
constexpr const char16_t* kCrLf = u"\r\n";

UnicodeString Numbered(const char16_t* key, int n) { return UnicodeString(key) + IntToStr(n); }

// Key numbers start at 1 while the index starts at 0: index 0 is stored under "Orvelin1".
UnicodeString AliasKey(int index) { return Numbered(u"Orvelin", index + 1); }

// Unsigned values are stored as signed decimals, so the default colour 0xFF000008 is written as
// -16777208. ReadNumber casts back and restores the same 32 bits.
UnicodeString Signed(uint32_t value) { return IntToStr(static_cast<int32_t>(value)); }

uint32_t ReadNumber(const TIniFile& ini, const UnicodeString& section, const UnicodeString& key, uint32_t fallback) {
  return static_cast<uint32_t>(ini.ReadInteger(section, key, static_cast<int32_t>(fallback)));
}

// Zero and negative limits become 3, 100 becomes 62, and 40 stays 40.
int32_t Clamped(int32_t limit) {
  if (limit <= 0) return StamboomSettings::kDefaultLimit;
  return std::min(limit, StamboomSettings::kMaxLimit);
}

std::vector<TIniFile::Value> ValuesOf(const StamboomSettings& s) {
  std::vector<TIniFile::Value> values = {
      {kRelations, u"MaxMainScreen", IntToStr(s.MaxMainScreen)},
      {kRelations, u"MaxRelationScreen", IntToStr(s.MaxRelationScreen)},
      {kPath, u"Files", s.FilesPath},
  };
  for (int i = 0; i < StamboomSettings::kAliasCount; ++i) values.push_back({kAlias, AliasKey(i), s.Alias[i]});
  values.push_back({kTree, u"Reference", Signed(s.Reference)});
  // Load reads only as many bookmarks as this count says, so it has to match the number of
  // numbered key groups that follow.
  values.push_back({kBookmark, u"Count", IntToStr(static_cast<int>(s.Bladwijzers.size()))});
  int n = 0;
  for (const Bladwijzer& b : s.Bladwijzers) {
    ++n;
    values.push_back({kBookmark, Numbered(u"Id", n), Signed(b.PersoonNr)});
    values.push_back({kBookmark, Numbered(u"Caption", n), b.Caption});
    values.push_back({kBookmark, Numbered(u"Color", n), Signed(b.Color)});
    values.push_back({kBookmark, Numbered(u"Lock", n), b.Lock ? u"1" : u"0"});
    values.push_back({kBookmark, Numbered(u"IsNaamregel", n), b.IsNaamregel ? u"1" : u"0"});
  }
  return values;
}

// The parts of a folder's path, split on either separator.
std::vector<UnicodeString> PathParts(const UnicodeString& folder) {
  // Empty parts are dropped, so doubled, leading and trailing separators vanish:
  // "C:\Stamboom\Foto\" gives "C:", "Stamboom", "Foto". Characters of a UnicodeString count from
  // 1, hence the loop's bounds.
  std::vector<UnicodeString> parts;
  UnicodeString part;
  for (int i = 1; i <= folder.Length(); ++i) {
    const char16_t c = folder[i];
    if (c != u'\\' && c != u'/') {
      part += UnicodeString(c);
      continue;
    }
    if (!part.IsEmpty()) parts.push_back(part);
    part = UnicodeString();
  }
  if (!part.IsEmpty()) parts.push_back(part);
  return parts;
}

// A folder beside the tree that ends in the same names as a Windows folder: the longest such
// ending first ("C:\Stamboom\Foto\" finds <tree folder>/Stamboom/Foto/, else <tree folder>/Foto/).
UnicodeString FolderOnThisMachine(const UnicodeString& windowsFolder, const UnicodeString& treeFolder) {
  std::vector<UnicodeString> parts = PathParts(windowsFolder);
  // A drive such as "C:" has no counterpart beside the tree, so it is left out before the names
  // are tried.
  if (!parts.empty() && parts.front().Length() == 2 && parts.front()[2] == u':') parts.erase(parts.begin());
  for (size_t first = 0; first < parts.size(); ++first) {
    // The names are appended directly, so treeFolder must already end in a separator. Each round
    // drops one more leading name; when the last name alone is not found either, the result is
    // empty.
    UnicodeString candidate = treeFolder;
    for (size_t i = first; i < parts.size(); ++i) candidate += parts[i] + u"/";
    if (FileSystem::FolderExists(candidate)) return candidate;
  }
  return UnicodeString();
}

// The label under which a folder is named in the messages.
UnicodeString FolderLabel(int index) {
  return index < 0 ? Tr(u"Materiaalmap") : u"$ORVELIN" + IntToStr(index + 1);
}

StamboomSettings& StandAlone() {
  // Made at the first call and kept until the program ends, so values set while no tree is current
  // are still there at the next such moment.
  static StamboomSettings settings;
  return settings;
}

}  // namespace

// --- One tree's settings --------------------------------------------------------------------------

void StamboomSettings::Reset() { *this = StamboomSettings(); }

void StamboomSettings::Load(const UnicodeString& path) {
  const TIniFile ini(path);
  MaxMainScreen = ini.ReadInteger(kRelations, u"MaxMainScreen", kDefaultLimit);
  MaxRelationScreen = ini.ReadInteger(kRelations, u"MaxRelationScreen", kDefaultLimit);
  // Folders read from a file are not choices of this session, so the earlier choices are forgotten
  // before the new paths come in.
  Chosen.Folders.clear();
  FilesPath = ini.ReadString(kPath, u"Files", UnicodeString());
  for (int i = 0; i < kAliasCount; ++i) Alias[i] = ini.ReadString(kAlias, AliasKey(i), UnicodeString());
  Reference = ReadNumber(ini, kTree, u"Reference", 0);
  ClearBladwijzers();
  // Bounds the count before memory is reserved for it: -5 reads as 0 and 5000 as 1000.
  const int count = std::clamp(ini.ReadInteger(kBookmark, u"Count", 0), 0, kMaxBladwijzers);
  Bladwijzers.reserve(static_cast<size_t>(count));
  for (int n = 1; n <= count; ++n) {
    // A key missing within the count still yields a bookmark, with person 0, an empty caption, the
    // default colour, unlocked and showing the name line.
    Bladwijzers.emplace_back(ReadNumber(ini, kBookmark, Numbered(u"Id", n), 0),
                             ini.ReadString(kBookmark, Numbered(u"Caption", n), UnicodeString()),
                             ReadNumber(ini, kBookmark, Numbered(u"Color", n), Bladwijzer::kDefaultColor),
                             ini.ReadBool(kBookmark, Numbered(u"Lock", n), false),
                             ini.ReadBool(kBookmark, Numbered(u"IsNaamregel", n), true));
  }
}

std::string StamboomSettings::Bytes() const {
  return TIniFile::FormatNew(ValuesOf(*this), TIniFile::NewFileEncoding::Utf16LE);
}

void StamboomSettings::Save(const UnicodeString& path) const {
  // Written whole under a fixed name of its own and renamed over the old file, so that an
  // interrupted save leaves the old settings (bookmarks included) and at most that copy, which the
  // next opening removes (WorkFolderState.h).
  const UnicodeString copy = path + WorkFolderState::kSettingsCopySuffix;
  try {
    FileSystem::WriteFileDurable(copy, Bytes());
  } catch (const Exception& e) {
    throw Exception(WriteFailureText(path, e.Message));
  }
  if (!FileSystem::MoveFileReplacing(copy, path)) {
    // The reason is fetched before the copy is deleted, as that call may replace the last error.
    const UnicodeString reason = FileSystem::LastErrorText();
    FileSystem::DeleteFile(copy);
    throw Exception(WriteFailureText(path, reason));
  }
  // The rename itself is a change to the folder, so the folder is synced as well as the file.
  FileSystem::SyncFolder(ExtractParentFolder(path));
  SetFileAttributesLogged(path, FileSystem::faReadOnly);
}

void StamboomSettings::ClampLimits() {
  MaxMainScreen = Clamped(MaxMainScreen);
  MaxRelationScreen = Clamped(MaxRelationScreen);
}

// A folder that is not empty is also recorded as chosen. Clearing the path leaves earlier choices
// on the list until Load or Reset.
void StamboomSettings::SetFilesPath(const UnicodeString& folder) {
  FilesPath = nsStamboomSettings::WithTrailingSeparator(folder);
  if (!FilesPath.IsEmpty()) Chosen.Folders.push_back(FilesPath);
}

void StamboomSettings::SetAlias(int index, const UnicodeString& folder) {
  if (index < 0 || index >= kAliasCount) return;
  Alias[index] = nsStamboomSettings::WithTrailingSeparator(folder);
  if (!Alias[index].IsEmpty()) Chosen.Folders.push_back(Alias[index]);
}

bool StamboomSettings::IsChosen(const UnicodeString& folder) const {
  const UnicodeString wanted = nsStamboomSettings::WithTrailingSeparator(folder);
  // Compares the text of the paths, apart from a trailing separator; links and ".." are not
  // resolved here. An empty folder is never a choice.
  return !wanted.IsEmpty() && std::any_of(Chosen.Folders.begin(), Chosen.Folders.end(), [&](const UnicodeString& chosen) {
           return nsStamboomSettings::WithTrailingSeparator(chosen) == wanted;
         });
}

bool StamboomSettings::CheckFolders(const UnicodeString& treeFolder) {
  bool replaced = false;
  UnicodeString missing;
  auto check = [&](UnicodeString& folder, int index) {
    const bool windows = nsStamboomSettings::IsWindowsFolder(folder);
    const UnicodeString resolved = nsStamboomSettings::ResolvedFolder(folder, treeFolder);
    // A Windows folder goes on to the offer below even though it resolves to nothing; a folder of
    // this machine is done when it exists.
    if (folder.IsEmpty() || (!windows && FileSystem::FolderExists(resolved))) return;
    // "C:\..\.." names no folder beside the tree: it is offered as what it really is.
    const UnicodeString here =
        windows ? nsStamboomSettings::ResolvedFolder(FolderOnThisMachine(folder, treeFolder), treeFolder)
                : UnicodeString();
    if (!here.IsEmpty() &&
        AskQuestion(FolderLabel(index) + u" " + folder + u" " + Tr(u"is een map van Windows.") + kCrLf + kCrLf +
                    Tr(u"Wilt u in plaats daarvan deze map gebruiken?") + kCrLf + here) == mrYes) {
      // Assigned directly instead of through SetFilesPath or SetAlias, so the replacement is not
      // added to Chosen.
      folder = here;
      replaced = true;
      return;
    }
    // Reached also when the offer is declined. A relative folder is reported by its full path, if
    // it has one, so that the reader sees where it was looked for.
    missing += kCrLf + FolderLabel(index) + u": " + (windows || resolved.IsEmpty() ? folder : resolved);
  };
  check(FilesPath, -1);
  for (int i = 0; i < kAliasCount; ++i) check(Alias[i], i);
  if (!missing.IsEmpty()) {
    ShowInformation(Tr(u"De volgende mappen uit de instellingen van deze stamboom bestaan niet op deze computer:") +
                    kCrLf + missing + kCrLf + kCrLf +
                    Tr(u"U kunt ze aanpassen in de eigenschappen van de stamboom."));
  }
  // Only the fields have changed at this point; the caller has to save for a replacement to last.
  return replaced;
}

// --- The current tree's settings ------------------------------------------------------------------

namespace nsStamboomSettings {

bool IsWindowsFolder(const UnicodeString& folder) {
  if (folder.StartsWith(u"\\\\")) return true;
  // The length is tested first, so that the second character exists when it is compared with the
  // colon.
  if (folder.Length() < 2 || folder[2] != u':') return false;
  const char16_t drive = folder[1];
  return (drive >= u'A' && drive <= u'Z') || (drive >= u'a' && drive <= u'z');
}

UnicodeString ResolvedFolder(const UnicodeString& folder, const UnicodeString& treeFolder) {
  if (folder.IsEmpty() || IsWindowsFolder(folder)) return UnicodeString();
  const bool relative = !folder.StartsWith(u"/");
  if (relative && treeFolder.IsEmpty()) return UnicodeString();
  // Without a leading "/" the folder is taken from the tree's folder: "Foto" beside "/data/boom"
  // resolves from "/data/boom/Foto".
  const UnicodeString resolved =
      FileSystem::ResolvedPath(relative ? IncludeTrailingPathDelimiter(treeFolder) + folder : folder);
  return resolved.IsEmpty() ? resolved : IncludeTrailingPathDelimiter(resolved);
}

UnicodeString WithTrailingSeparator(const UnicodeString& folder) {
  if (folder.IsEmpty()) return folder;
  const char16_t separator = IsWindowsFolder(folder) ? u'\\' : u'/';
  const char16_t last = folder[folder.Length()];
  // Either separator counts as an ending, so "C:/Foto/" is returned unchanged.
  if (last == u'/' || last == u'\\') return folder;
  return folder + UnicodeString(separator);
}

// The reference belongs to the tree that is current now, so fetch it anew after another tree may
// have become current.
StamboomSettings& Current() {
  Stamboom* tree = Stamboom::GetCurrent();
  return tree ? tree->GetSettings() : StandAlone();
}

void Save(UnicodeString path) { Current().Save(path); }
void Load(const UnicodeString& path) { Current().Load(path); }
void Reset() { Current().Reset(); }
void ClearBladwijzers() { Current().ClearBladwijzers(); }
UnicodeString GetFilesPath() { return Current().GetFilesPath(); }
void SetFilesPath(const UnicodeString& folder) { Current().SetFilesPath(folder); }

}  // namespace nsStamboomSettings
