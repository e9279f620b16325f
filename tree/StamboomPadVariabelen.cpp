// Part of the text store (StamboomTeksten.h). Free texts written out: protected sections handled as
// the output asks, path variables replaced by the tree's folders, and the files that a text names
// through them.
#include <algorithm>
#include <array>
#include <string_view>

#include "platform/runtime/FilePaths.h"
#include "platform/runtime/StandardFolders.h"
#include "tree/Stamboom.h"
#include "tree/StamboomTeksten.h"
#include "tree/TreeFolderAccess.h"

namespace {

constexpr std::array<const char16_t*, 5> kVariabelen = {
    u"$MATERIAAL", u"$ORVELIN1", u"$ORVELIN2", u"$ORVELIN3", u"$ORVELIN4",
};

const UnicodeString kOpen = u"[*";
const UnicodeString kClose = u"*]";

// The folders of the variables: the material folder and the four alias folders of the tree's
// settings as they stand now; a folder the tree may not use stands for nothing.
std::array<UnicodeString, kVariabelen.size()> Folders(const Stamboom& tree) {
  return TreeFolderAccess::ReadableFolders(tree);
}

// Sections dropped with their markers; a closing marker at level 0 is dropped alone.
UnicodeString WithoutSections(const UnicodeString& text) {
  UnicodeString out;
  int level = 0;
  const int length = text.Length();
  for (int i = 1; i <= length; ++i) {
    const UnicodeString pair = text.SubString(i, 2);
    if (pair == kOpen) {
      ++level;
      ++i;
    } else if (pair == kClose) {
      level = std::max(0, level - 1);
      ++i;
    } else if (level == 0) {
      out += UnicodeString(text[i]);
    }
  }
  return out;
}

UnicodeString WithoutMarkers(UnicodeString text) {
  while (true) {
    int at = text.Pos(kOpen);
    if (at == 0) at = text.Pos(kClose);
    if (at == 0) return text;
    text.Delete(at, 2);
  }
}

// Every occurrence replaced in one pass: inserted text is not searched again.
UnicodeString ReplaceOnce(const UnicodeString& text, const UnicodeString& from, const UnicodeString& to) {
  UnicodeString out;
  int start = 1;
  for (int at = text.Pos(from); at != 0; at = text.Pos(from, start)) {
    out += text.SubString(start, at - start) + to;
    start = at + from.Length();
  }
  return out + text.SubString(start, text.Length() - start + 1);
}

// Whether the file part stays inside the folder: no ".." step, and the joined path, made
// absolute, still lies below the folder.
bool StaysInside(const UnicodeString& folder, const UnicodeString& filePart) {
  const UnicodeString steps = u"/" + filePart + u"/";
  if (steps.Pos(u"/../") != 0) return false;
  const UnicodeString root = IncludeTrailingPathDelimiter(ExpandFileName(folder));
  return ExpandFileName(IncludeTrailingPathDelimiter(folder) + filePart).StartsWith(root);
}

}  // namespace

UnicodeString StamboomTeksten::ExpandPadVariabelen(const UnicodeString& tekst, int modus, bool leeg) {
  if (tekst.IsEmpty()) return UnicodeString();
  // Outputs pass every text through here and nearly none holds a marker or a variable: those come
  // back as they are, without the passes below or the folder table. The plain search of a view
  // finds a two-character marker in a fraction of the time of the general one.
  const std::u16string_view whole = tekst.view();
  // Every marker holds "*" and every variable starts with "$": a text with neither comes back as it is
  // after one pass over it, where the searches below make three.
  const bool plain = std::none_of(whole.begin(), whole.end(), [](char16_t c) { return c == u'*' || c == u'$'; });
  if (plain && modus >= 0 && modus <= 2) return tekst;
  const bool marked = modus != 2 && (whole.find(kOpen.view()) != std::u16string_view::npos ||
                                     whole.find(kClose.view()) != std::u16string_view::npos);
  UnicodeString text;
  switch (modus) {
    case 0: text = marked ? WithoutSections(tekst) : tekst; break;
    case 1: text = marked ? WithoutMarkers(tekst) : tekst; break;
    case 2: text = tekst; break;
    default: return UnicodeString();
  }
  // Every variable starts with "$".
  if (text.view().find(u'$') == std::u16string_view::npos) return text;
  const auto folders = Folders(tree_);
  for (size_t i = 0; i < kVariabelen.size(); ++i) {
    text = ReplaceOnce(text, kVariabelen[i], leeg ? UnicodeString() : folders[i]);
  }
  return text;
}

std::unique_ptr<TStringList> StamboomTeksten::GetPadVariabeleBestanden(const UnicodeString& tekst) {
  auto files = std::make_unique<TStringList>();
  if (tekst.IsEmpty()) return files;
  const auto folders = Folders(tree_);
  for (size_t i = 0; i < kVariabelen.size(); ++i) {
    // An unset folder would make the file part a path from the root.
    if (folders[i].IsEmpty()) continue;
    const UnicodeString name = kVariabelen[i];
    for (int at = tekst.Pos(name); at != 0; at = tekst.Pos(name, at + name.Length())) {
      const int from = at + name.Length();
      const int quote = tekst.Pos(u"\"", from);
      if (quote == 0) break;
      // Texts written on Windows separate with "\".
      UnicodeString filePart = tekst.SubString(from, quote - from);
      for (int c = 1; c <= filePart.Length(); ++c) {
        if (filePart[c] == u'\\') filePart[c] = u'/';
      }
      if (!StaysInside(folders[i], filePart)) continue;
      const UnicodeString path = IncludeTrailingPathDelimiter(folders[i]) + filePart;
      if (StandardFolders::MayReadThrough(path, folders[i])) files->Add(path);
    }
  }
  return files;
}
