// The SOUR, NOTE and trailer records of the GEDCOM writer, the object lines of one material record
// (with the optional copy of its file) and the lines of a text's second spelling.
#include <algorithm>
#include <utility>
#include <vector>

#include "core/libFile.h"
#include "gedcom/GedcomExport.h"
#include "platform/runtime/FilePaths.h"
#include "platform/runtime/FileSystem.h"
#include "tree/Stamboom.h"
#include "tree/StamboomTeksten.h"

namespace {

// A material name as a path below a folder: "\" read as "/" and a leading "/" meaning the folder
// itself. Empty when the name would leave the folder (a ".." step, a drive) or names nothing.
UnicodeString RelativeMaterialPath(const UnicodeString& name) {
  UnicodeString path = ReplaceForwardSlashes(name);
  while (path.StartsWith(u"/")) path.Delete(1, 1);
  if (path.IsEmpty() || path.EndsWith(u"/")) return UnicodeString();
  if (path.Length() >= 2 && path[2] == u':') return UnicodeString();
  if ((u"/" + path + u"/").Pos(u"/../") != 0) return UnicodeString();
  return path;
}

// The entries of a map of numbers in the order of their numbers.
template <class Value>
std::vector<std::pair<uint32_t, const Value*>> InNumberOrder(const NumberMap<uint32_t, Value>& map) {
  std::vector<std::pair<uint32_t, const Value*>> ordered;
  ordered.reserve(map.size());
  map.ForEach([&ordered](uint32_t number, const Value& value) { ordered.emplace_back(number, &value); });
  std::sort(ordered.begin(), ordered.end());
  return ordered;
}

}  // namespace

UnicodeString GedcomExport::Filtered(const UnicodeString& text) {
  return Tree ? Tree->Teksten().ExpandPadVariabelen(text, SecretTextMode, false) : text;
}

void GedcomExport::WriteSources() {
  for (const auto& [number, unused] : InNumberOrder(Sources)) {
    const UnicodeString text = FilteredText(orvfBronTekst, number);
    if (Settings.ExportSource && !text.IsEmpty()) {
      WriteLine(0, u"0 @S" + IntToStr(number) + u"@ SOUR");
      WriteLine(1, u"1 TEXT");
      WriteLine(1, u"2 CONC " + text, true);
    }
    StepProgress();
    FlushBlock();
  }
  Sources.clear();
}

void GedcomExport::WriteNotes() {
  for (const auto& [number, text] : InNumberOrder(Notes)) {
    WriteParts(0, {u"0 @N", Digits(number).view(), u"@ NOTE"});
    const UnicodeString note = text->IsEmpty() ? NoteText(number) : *text;
    WriteParts(0, {u"1 CONC ", note.view()}, true);
    StepProgress();
    FlushBlock();
  }
  Notes.clear();
}

void GedcomExport::WriteTrailer() { WriteLine(0, u"0 TRLR"); }

void GedcomExport::WriteObject(const ARCHIVE& material) {
  TxtFile<char16_t>* table = Tree ? Tree->GetTextPool(orvfMateriaalTekst) : nullptr;
  if (!table) return;
  const UnicodeString name = table->getText(material.Path);
  if (name.IsEmpty()) return;
  UnicodeString form = ExtractFileExt(name);
  if (!form.IsEmpty()) form.Delete(1, 1);
  WriteLine(1, u"1 OBJE");
  WriteLine(2, u"2 FORM " + form);
  WriteLine(2, u"2 FILE " + name, true);  // a mail or web address may hold an "@"
  const UnicodeString title = FilteredText(orvfMateriaalTekst, material.Description);
  if (!title.IsEmpty()) {
    WriteLine(2, u"2 TITL " + title, true);
    WriteAsTag(3, u"_TITL", material.Description, orvfMateriaalTekst);
  }
  if (Settings.ExportNonStandardTags) {
    WriteLine(2, u"2 _ORDER " + IntToStr(material.Volgorde));
    if (!material.IsPublish()) WriteLine(2, u"2 _PRIVATE");
  }
  if (Settings.ImageCopy) CopyMaterial(name);
}

// The copy stays below both folders whatever the stored name says; an existing copy is kept and a
// failure is not reported (the lines above are written all the same).
void GedcomExport::CopyMaterial(const UnicodeString& name) {
  const UnicodeString relative = RelativeMaterialPath(name);
  const UnicodeString sourceFolder = Tree->GetSettings().GetFilesPath();
  if (relative.IsEmpty() || sourceFolder.IsEmpty() || MateriaalFolder.IsEmpty()) return;
  const UnicodeString source = IncludeTrailingPathDelimiter(sourceFolder) + relative;
  const UnicodeString target = IncludeTrailingPathDelimiter(MateriaalFolder) + relative;
  if (!FileSystem::ForceFolders(ExtractFileDir(target))) return;
  CopyFileWithAttributeReset(source, target, true);
}
