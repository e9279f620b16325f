// Pass 5 of the check and repair: each material record's path is brought back to a path relative
// to the material folder, and a file that is not where the path says is looked for by its name
// below the material folder. Stored paths keep "\" between their parts; on disk it becomes "/".
#include <cstring>
#include <vector>

#include "checks/repair/thrBestandreparatie.h"
#include "core/libFile.h"
#include "platform/runtime/Exception.h"
#include "platform/runtime/FilePaths.h"
#include "platform/runtime/FileSystem.h"
#include "tree/MateriaalVolgorde.h"
#include "tree/Stamboom.h"

namespace {

bool IsDelimiter(char16_t unit) { return unit == u'\\' || unit == u'/' || unit == u':'; }

// The folder with one "/" at its end.
UnicodeString WithDelimiter(const UnicodeString& folder) { return IncludeTrailingPathDelimiter(folder); }

UnicodeString OnDisk(const UnicodeString& folder, const UnicodeString& stored) {
  return WithDelimiter(folder) + ReplaceForwardSlashes(stored);
}

// A path that names its file through a placeholder or from the root of a disk is not one that the
// material folder and a name can stand for: it is left alone.
bool IsOutsideMaterialFolder(const UnicodeString& path) {
  if (path.Pos(u"$MATERIAAL") > 0 || path.Pos(u"$ORVELIN") > 0) return true;
  if (path.StartsWith(u"/")) return true;
  return path.Length() >= 2 && path[2] == u':';
}

// The position (from 1) of the last delimiter; 0 when there is none.
int LastDelimiter(const UnicodeString& path) {
  for (int i = path.Length(); i >= 1; --i) {
    if (IsDelimiter(path[i])) return i;
  }
  return 0;
}

bool SameNameIgnoringCase(const UnicodeString& a, const UnicodeString& b) { return a.CompareIC(b) == 0; }

bool IsGif(const UnicodeString& path) {
  const int dot = path.LastDelimiter(u".");
  return dot > 0 && path.SubString(dot, path.Length() - dot + 1).CompareIC(u".gif") == 0;
}

}  // namespace

UnicodeString Bestandreparatie::StripBackslashes(const UnicodeString& text) {
  int first = 1;
  while (first <= text.Length() && text[first] == u'\\') ++first;
  return text.SubString(first, text.Length() - first + 1);
}

// Depth first, in the order in which the file system lists a folder; a folder's own contents are
// searched before its name is compared. Only regular files count as hits.
UnicodeString Bestandreparatie::ZoekBestand(const UnicodeString& root, const UnicodeString& sub,
                                            const UnicodeString& name, int depth) {
  if (depth > kMaxSearchDepth) return UnicodeString();
  UnicodeString prefix = sub;
  if (!prefix.IsEmpty() && !IsDelimiter(prefix[prefix.Length()])) prefix += u"\\";
  std::vector<FileSystem::FolderEntry> entries;
  if (!FileSystem::ListFolder(OnDisk(root, prefix), entries)) return UnicodeString();
  for (const FileSystem::FolderEntry& entry : entries) {
    if (entry.Kind == FileSystem::EntryKind::Folder) {
      const UnicodeString found = ZoekBestand(root, prefix + entry.Name + u"\\", name, depth + 1);
      if (!found.IsEmpty()) return found;
      continue;
    }
    if (entry.Kind == FileSystem::EntryKind::File && SameNameIgnoringCase(entry.Name, name)) {
      return (prefix.IsEmpty() ? UnicodeString(u"\\") : prefix) + entry.Name;
    }
  }
  return UnicodeString();
}

void Bestandreparatie::ControleerMateriaal() {
  DataFile<ARCHIVE>& file = Files().fileMateriaal;
  TxtFile<char16_t>* texts = tree_->GetTextPool(orvfMateriaalTekst);
  const UnicodeString folder = MaterialFolder(*tree_);
  const uint32_t count = file.Count();
  PassStart(u"Materiaal", count);
  bool changed = false;
  for (uint32_t slot = 0; slot < count && !stop_; ++slot) {
    ARCHIVE record;
    if (file.LeesRecordUitDataBestand(record, slot) != 1) continue;
    const ARCHIVE unchanged = record;
    const UnicodeString text = texts && record.Path != 0 ? texts->getText(record.Path) : UnicodeString();
    // A text that cannot be stored leaves the record's path as it was.
    const auto store = [&](const UnicodeString& path) {
      if (const uint32_t id = texts->WriteChars(path.c_str(), true)) record.Path = id;
    };
    if (!text.IsEmpty() && !folder.IsEmpty()) {
      UnicodeString path = text;
      UnicodeString found = text;
      if (path.StartsWith(u"\\")) {
        path = StripBackslashes(path);
        store(path);
        found = path;
      }
      // A path that still holds the material folder in front is the path after it.
      const UnicodeString withFolder = WithDelimiter(folder);
      if (path.StartsWith(withFolder)) path = path.SubString(withFolder.Length() + 1, path.Length() - withFolder.Length());
      if (!FileSystem::FileExists(OnDisk(folder, path)) && !IsOutsideMaterialFolder(path)) {
        const int cut = LastDelimiter(path);
        const UnicodeString name = path.SubString(cut + 1, path.Length() - cut);
        const UnicodeString sub = path.SubString(1, cut);
        found = ZoekBestand(folder, sub, name);
        if (found.IsEmpty() && sub != u"\\") found = ZoekBestand(folder, u"\\", name);
        if (!found.IsEmpty()) {
          found = StripBackslashes(found);
          store(found);
        }
      } else if (path != found) {
        found = path;
        store(path);
      }
      if (IsGif(found) && unchanged.MediaKind != 0) record.MediaKind = 0;
    }
    if (std::memcmp(&record, &unchanged, sizeof record) != 0) {
      if (!file.Write(record, slot, true)) throw Exception(u"Kan record niet schrijven naar " + file.DisplayName());
      changed = true;
    }
    Step();
  }
  if (changed) ReloadMaterial();
}
