#include "personeditor/CellLink.h"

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
  // The tree's settings name these folders: only those in the user's own folders count.
  std::vector<UnicodeString> folders{materialFolder};
  folders.insert(folders.end(), aliases.begin(), aliases.end());
  return StandardFolders::UserDocumentFolders(folders);
}

}  // namespace CellLink
