/*
 * Derives what the material list shows from an item's stored name, its own publication bit and its
 * links to persons. The stored name is read from the tree's text pool and cut into folder, name
 * and type, or joined with the material folder to test the file on disk. CellText gathers these as
 * plain text, and MateriaalBody escapes them when it writes the page. Searching goes the other
 * way: the typed texts are turned into a key record, which is looked up in the sorted list. Apart
 * from the column tables, which live in the program settings, no state is shared.
 */
#include "lists/MaterialList.h"

#include <algorithm>

#include "core/StringTool.h"
#include "core/Translate.h"
#include "core/libFile.h"
#include "lists/ReportProgress.h"
#include "personeditor/MaterialLinks.h"
#include "platform/runtime/FilePaths.h"
#include "platform/runtime/FileSystem.h"
#include "platform/runtime/RegionalSettings.h"
#include "settings/nsProgrammaSettings.h"
#include "tree/MateriaalVolgorde.h"
#include "tree/Stamboom.h"
#include "tree/StamboomMateriaal.h"
#include "tree/StamboomTeksten.h"
#include "tree/TreeTexts.h"

namespace MaterialList {

namespace {

// Indexed by kind, so the order must follow the Kolom constants 0 to 7.
const char16_t* const kHeaders[Kolom::Count] = {u"Materiaal#", u"Type",    u"Pad",      u"Naam",
                                                u"Omschrijving", u"Publiek", u"Bestaand", u"Koppelingen"};

UnicodeString MaterialText(const Stamboom& tree, uint32_t id) { return PoolText(&tree, orvfMateriaalTekst, id); }

// Accepts the characters 0 to 9 only, so a sign, a space or a thousands separator is refused and
// an accepted value is not negative. Digits that TryToInt cannot convert are refused as well.
bool IsDigits(const UnicodeString& text, int& value) {
  if (text.IsEmpty()) return false;
  for (int i = 1; i <= text.Length(); ++i)
    if (text[i] < u'0' || text[i] > u'9') return false;
  return text.TryToInt(value);
}

// The first item of the list, in list order, that `match` accepts; null when none does.
template <class Match>
const ARCHIVE* FirstItem(const Stamboom& tree, Match match) {
  // Walks the list from the start until a hit; the pointer returned is the list's own entry, not a
  // copy.
  for (uint32_t i = 0; i < tree.Materiaal().List().Count(); ++i) {
    const ARCHIVE* item = tree.Materiaal().List()[i];
    if (match(*item)) return item;
  }
  return nullptr;
}

}  // namespace

GridColumnTables Tables() {
  auto& settings = nsProgrammaSettings::MaterialList;
  // The pointers lead straight into the settings' arrays, so these are the live layout and not a
  // snapshot of it.
  return {Kolom::Count,
          settings.ColumnOrder.data(),
          settings.ColumnVWidth.data(),
          settings.ColumnWidth.data(),
          settings.ColumnSort.data(),
          nullptr};
}

const char16_t* HeaderText(int kind) { return kind >= 0 && kind < Kolom::Count ? kHeaders[kind] : u""; }

UnicodeString StoredName(const Stamboom& tree, const ARCHIVE& item) { return MaterialText(tree, item.Path); }

// The name is split off first, so a dot in a folder does not count: "a.b/scan" has no type,
// "a.b/Scan.JPG" has ".jpg".
UnicodeString TypeOf(const UnicodeString& storedName) { return ExtractFileExt(NameOf(storedName)).LowerCase(); }

UnicodeString NameOf(const UnicodeString& storedName) { return ExtractFileNameAnySlash(storedName); }

UnicodeString FolderOf(const UnicodeString& storedName) {
  // Keeps the closing slash: "foto/1900/oma.jpg" has 17 characters and its name 7, so the first 10
  // remain, "foto/1900/". Folder and name together are again the stored name.
  return storedName.SubString(1, storedName.Length() - NameOf(storedName).Length());
}

UnicodeString FullName(const Stamboom& tree, const ARCHIVE& item) {
  const UnicodeString stored = StoredName(tree, item);
  const UnicodeString folder = MaterialFolder(tree);
  // Empty when either part is missing; otherwise an item without a name would stand for the folder
  // itself. FileExists takes the empty path as no file.
  return stored.IsEmpty() || folder.IsEmpty() ? UnicodeString() : MaterialLinks::FullPath(folder, stored);
}

bool FileExists(const Stamboom& tree, const ARCHIVE& item) {
  const UnicodeString path = FullName(tree, item);
  if (path.IsEmpty()) return false;
  return ExistsInside(FileSystem::CanonicalPath(MaterialFolder(tree)), path);
}

// A link may hold the person on either side, so both are tried, the second first. The result 0
// means that no person is involved, and PersonLinks filters on it.
uint32_t LinkedPerson(const ARCHIVE_KOPPELING& link) {
  if (link.ObjectSoort2 == ObjectSoort::Persoon) return link.Id2;
  return link.ObjectSoort1 == ObjectSoort::Persoon ? link.Id1 : 0;
}

std::vector<ARCHIVE_KOPPELING> PersonLinks(const Stamboom& tree, uint32_t material) {
  std::vector<ARCHIVE_KOPPELING> links;
  if (material == 0) return links;
  tree.Materiaal().Links().CollectLinks(material, ObjectSoort::Materiaal, links);
  // Drops links between the material and things other than persons; remove_if leaves the rest in
  // their order.
  links.erase(std::remove_if(links.begin(), links.end(),
                             [](const ARCHIVE_KOPPELING& link) { return LinkedPerson(link) == 0; }),
              links.end());
  return links;
}

// Links are compared with the item's own bit, not with each other: an item that is not public with
// two public links is mixed, although the links agree. The first difference settles it.
int PubliekState(const Stamboom& tree, const ARCHIVE& item) {
  const bool own = item.IsPublish();
  for (const ARCHIVE_KOPPELING& link : PersonLinks(tree, item.Number))
    if (link.GetVlag() != own) return kGemengd;
  return own ? kPubliek : kNietPubliek;
}

UnicodeString PubliekText(int state) {
  switch (state) {
    case kPubliek: return u"\u2713";
    case kGemengd: return u"- / \u2713";
    default: return u"-";
  }
}

// The text is plain, so whoever puts it into markup must escape it. Bestaand asks the file system
// on each call and Publiek collects the links, which makes these cells dearer than the others.
UnicodeString CellText(const Stamboom& tree, const ARCHIVE& item, int kind, bool thousands) {
  const UnicodeString stored = StoredName(tree, item);
  switch (kind) {
    case Kolom::Nummer:
      return thousands ? RegionalSettings::FormatThousands(item.Number) : IntToStr(static_cast<int64_t>(item.Number));
    case Kolom::Type: return TypeOf(stored);
    case Kolom::Pad: return FolderOf(stored);
    case Kolom::Naam: return NameOf(stored);
    case Kolom::Omschrijving: return MaterialText(tree, item.Description);
    case Kolom::Publiek: return PubliekText(PubliekState(tree, item));
    case Kolom::Bestaand: return FileExists(tree, item) ? u"\u2713" : u"-";
    case Kolom::Koppelingen: return IntToStr(static_cast<int64_t>(PersonLinks(tree, item.Number).size()));
    default: return UnicodeString();
  }
}

SearchPosition ZoekPositie(Stamboom& tree, const std::vector<SearchText>& texts) {
  SearchPosition result;
  ARCHIVE key;
  key.MediaKind = 0;
  UnicodeString typeText;
  UnicodeString nameText;
  // Both texts are captured by reference, so whichever field comes second searches on the two
  // together. With type ".jpg" and then name "oma", the first .jpg item is replaced by the first
  // .jpg whose name starts with "oma"; if there is none, the earlier path stays in the key.
  const auto typeAndName = [&](const ARCHIVE& item) {
    const UnicodeString stored = StoredName(tree, item);
    return TypeOf(stored).StartsWith(typeText) && NameOf(stored).StartsWith(nameText);
  };
  for (const SearchText& field : texts) {
    const UnicodeString& t = field.text;
    int number = 0;
    switch (field.kind) {
      case Kolom::Nummer:
        // An empty field leaves the key as it is and is no error. Refused text only sets the flag;
        // the other fields still count towards the position.
        if (t.IsEmpty()) break;
        if (!IsDigits(t, number)) {
          result.digitsRefused = true;
          break;
        }
        key.Number = static_cast<uint32_t>(number);
        break;
      case Kolom::Type:
      case Kolom::Naam:
        (field.kind == Kolom::Type ? typeText : nameText) = t;
        // The key holds a text id and has no place for a type or a name, so it borrows the path of
        // an item that has them.
        if (const ARCHIVE* item = FirstItem(tree, typeAndName)) key.Path = item->Path;
        break;
      case Kolom::Pad:
        key.Path = tree.Teksten().FindNearestText(orvfMateriaalTekst, t);
        break;
      case Kolom::Omschrijving:
        key.Description = tree.Teksten().FindNearestText(orvfMateriaalTekst, t);
        break;
      case Kolom::Publiek:
        // Only "v" or "V" means public; any other text, an empty one included, asks for not
        // public.
        key.SetPublish(t.LowerCase() == u"v");
        break;
      case Kolom::Bestaand: {
        const UnicodeString wanted = t.LowerCase();
        // Anything but "-" or "v" leaves the key untouched.
        if (wanted != u"-" && wanted != u"v") break;
        const bool exists = wanted == u"v";
        if (const ARCHIVE* item = FirstItem(tree, [&](const ARCHIVE& a) { return FileExists(tree, a) == exists; }))
          key.Path = item->Path;
        break;
      }
      case Kolom::Koppelingen: {
        if (t.IsEmpty()) break;
        if (!IsDigits(t, number)) {
          result.digitsRefused = true;
          break;
        }
        const auto count = static_cast<uint32_t>(number);
        // A number of links has no place in the key either, so the number of the first item with
        // that many links takes its place.
        if (const ARCHIVE* item = FirstItem(tree, [&](const ARCHIVE& a) {
              return tree.Materiaal().Links().CountLinks(a.Number, ObjectSoort::Materiaal) == count;
            }))
          key.Number = item->Number;
        break;
      }
      default: break;
    }
  }
  result.position = tree.Materiaal().List().pos(&key, MateriaalVolgorde(&tree));
  return result;
}

UnicodeString MateriaalBody(Stamboom& tree, const GridColumnTables& tables,
                            const std::function<bool(int row)>& selected, const ReportStep& step) {
  // The shown kinds are gathered once, so the header and the rows have the same columns in the
  // same order.
  std::vector<int> shown;
  for (int column = 0; column < tables.count; ++column)
    if (tables.visibleWidths[tables.order[column]] != 0) shown.push_back(tables.order[column]);
  UnicodeString body = u"<p><b>" + Tr(u"Materiaallijst") + u" " + HtmlEscape(tree.GetBestandsnaam()) +
                       u"</b></p><table><tr>";
  for (const int kind : shown) body += u"<td><i>" + HtmlEscape(Tr(HeaderText(kind))) + u"</i></td>";
  body += u"</tr>";
  for (uint32_t i = 0; i < tree.Materiaal().List().Count(); ++i) {
    // Stepping before the test counts unselected items too, in line with the maximum
    // MateriaalRapport sets.
    if (step) step();
    const ARCHIVE item = *tree.Materiaal().List()[i];
    if (item.Number == 0 || !selected(static_cast<int>(i) + 1)) continue;
    body += u"<tr>";
    for (const int kind : shown) body += u"<td>" + HtmlEscape(CellText(tree, item, kind, true)) + u"</td>";
    body += u"</tr>";
  }
  return body + u"</table>";
}

void MateriaalRapport(Stamboom& tree, const GridColumnTables& tables, const std::function<bool(int row)>& selected) {
  const UnicodeString title = Tr(u"Materiaallijst");
  UnicodeString body;
  {
    // The run ends with this block, so the progress window is hidden before the report is
    // published.
    ReportRun run(title, static_cast<int>(tree.Materiaal().List().Count()));
    body = MateriaalBody(tree, tables, selected, run.Step());
  }
  PublishReport(title, body);
}

}  // namespace MaterialList
