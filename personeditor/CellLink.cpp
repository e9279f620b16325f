#include "personeditor/CellLink.h"

#include "platform/runtime/FileSystem.h"
#include "platform/runtime/StandardFolders.h"

namespace CellLink {

namespace {

struct Placeholder {
  const char16_t* name;  // in capitals
  UnicodeString folder;
};

// Every placeholder replaced in one pass over the text, compared unit by unit in capitals (no case
// mapping changes the text's length), so that a folder put in is never searched again.
UnicodeString ReplaceAll(const UnicodeString& text, const std::vector<Placeholder>& placeholders) {
  UnicodeString out;
  int start = 1;
  for (int at = 1; at <= text.Length();) {
    bool replaced = false;
    for (const Placeholder& p : placeholders) {
      const UnicodeString name(p.name);
      if (text.SubString(at, name.Length()).UpperCase() != name) continue;
      out += text.SubString(start, at - start) + p.folder;
      at += name.Length();
      start = at;
      replaced = true;
      break;
    }
    if (!replaced) ++at;
  }
  return out + text.SubString(start, text.Length() - start + 1);
}

}  // namespace

uint32_t PersonNumber(const UnicodeString& anchor) {
  if (anchor.IsEmpty() || anchor.Length() > 10) return 0;
  uint64_t value = 0;
  for (int i = 1; i <= anchor.Length(); ++i) {
    if (anchor[i] < u'0' || anchor[i] > u'9') return 0;
    value = value * 10 + static_cast<uint64_t>(anchor[i] - u'0');
  }
  return value > UINT32_MAX ? 0 : static_cast<uint32_t>(value);
}

UnicodeString ExpandPlaceholders(const UnicodeString& text, const UnicodeString& materialFolder,
                                 const std::array<UnicodeString, 4>& aliases) {
  return ReplaceAll(text, {{u"$MATERIAAL", materialFolder},
                           {u"$ORVELIN1", aliases[0]},
                           {u"$ORVELIN2", aliases[1]},
                           {u"$ORVELIN3", aliases[2]},
                           {u"$ORVELIN4", aliases[3]}});
}

std::vector<UnicodeString> Folders(const UnicodeString& materialFolder, const std::array<UnicodeString, 4>& aliases) {
  // The callers pass the folders the tree may use; a protected place never counts.
  std::vector<UnicodeString> folders;
  for (const UnicodeString& folder : {materialFolder, aliases[0], aliases[1], aliases[2], aliases[3]}) {
    if (!folder.IsEmpty() && FileSystem::FolderExists(folder) && !StandardFolders::IsProtectedPath(folder)) {
      folders.push_back(folder);
    }
  }
  return folders;
}

}  // namespace CellLink
