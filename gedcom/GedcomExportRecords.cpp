// The SOUR, NOTE and trailer records of the GEDCOM writer, the object lines of one material record
// (with the optional copy of its file) and the lines of a text's second spelling.
#include <algorithm>
#include <utility>
#include <vector>

#include "core/libFile.h"
#include "gedcom/GedcomExport.h"
#include "platform/runtime/FilePaths.h"
#include "platform/runtime/FileSystem.h"
#include "tree/MateriaalVolgorde.h"
#include "tree/Stamboom.h"
#include "tree/StamboomTeksten.h"
#include "tree/TreeFolderAccess.h"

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

std::vector<GedcomExport::SourceField> GedcomExport::SourceFields(const UnicodeString& text) {
  // The labels the reader gives a source's lines, with the tag each goes back to.
  struct Label {
    std::u16string_view Text;
    SourceField::Kinds Kind;
    std::u16string_view Tag;
  };
  static constexpr Label kLabels[] = {
      {u"TITL: ", SourceField::RecordTag, u"TITL"},  {u"AUTH: ", SourceField::RecordTag, u"AUTH"},
      {u"PUBL: ", SourceField::RecordTag, u"PUBL"},  {u"ABBR: ", SourceField::RecordTag, u"ABBR"},
      {u"REFN: ", SourceField::RecordTag, u"REFN"},  {u"NAME: ", SourceField::RecordTag, u"NAME"},
      {u"NOTE: ", SourceField::RecordTag, u"NOTE"},  {u"TEXT: ", SourceField::Text, u"TEXT"},
      {u"REPO: ", SourceField::Repository, u"REPO"}, {u"CALN: ", SourceField::CallNumber, u"CALN"},
      {u"REPO NOTE: ", SourceField::RepositoryNote, u"NOTE"},
      {u"PAGE: ", SourceField::CitationTag, u"PAGE"}, {u"QUAY: ", SourceField::CitationTag, u"QUAY"},
      {u"SOUR NOTE: ", SourceField::CitationTag, u"NOTE"}, {u"DATA DATE: ", SourceField::DataDate, u"DATE"},
      {u"DATA TEXT: ", SourceField::DataText, u"TEXT"},
      {u"OBJE FILE: ", SourceField::RecordMedia, u"FILE"}, {u"OBJE FORM: ", SourceField::RecordMedia, u"FORM"},
      {u"OBJE TITL: ", SourceField::RecordMedia, u"TITL"}, {u"SOUR OBJE FILE: ", SourceField::CitationMedia, u"FILE"},
      {u"SOUR OBJE FORM: ", SourceField::CitationMedia, u"FORM"},
      {u"SOUR OBJE TITL: ", SourceField::CitationMedia, u"TITL"},
      {u"OBJE _TEXT: ", SourceField::RecordMedia, u"_TEXT"},
      {u"SOUR OBJE _TEXT: ", SourceField::CitationMedia, u"_TEXT"},
      {u"_LINK: ", SourceField::CitationTag, u"_LINK"},
  };
  std::vector<SourceField> fields;
  const std::u16string_view all = text.view();
  size_t start = 0;
  while (start <= all.size()) {
    size_t end = all.find(u"\r\n", start);
    if (end == std::u16string_view::npos) end = all.size();
    const std::u16string_view line = all.substr(start, end - start);
    const Label* label = nullptr;
    for (const Label& candidate : kLabels) {
      // A label without its blank is a field left empty: stored texts end without one.
      if (line.starts_with(candidate.Text) || line == candidate.Text.substr(0, candidate.Text.size() - 1)) {
        label = &candidate;
      }
    }
    if (label) {
      fields.push_back({label->Kind, label->Tag, line.substr(std::min(line.size(), label->Text.size()))});
    } else if (fields.empty()) {
      fields.push_back({SourceField::Text, u"TEXT", line});
    } else {
      // A further line of a field's value: the value reaches on over the line break before it.
      std::u16string_view& value = fields.back().Value;
      const auto from = static_cast<size_t>(value.data() - all.data());
      value = all.substr(from, end - from);
    }
    start = end + 2;
  }
  return fields;
}

UnicodeString GedcomExport::Filtered(const UnicodeString& text) {
  return Tree ? Tree->Teksten().ExpandPadVariabelen(text, SecretTextMode, false) : text;
}

void GedcomExport::WriteSources() {
  for (const auto& [number, unused] : InNumberOrder(Sources)) {
    const UnicodeString text = FilteredText(orvfBronTekst, number);
    if (Settings.ExportSource && !text.IsEmpty()) {
      WriteLine(0, u"0 @S" + IntToStr(number) + u"@ SOUR");
      WriteSourceFields(text);
    }
    StepProgress();
    FlushBlock();
  }
  Sources.clear();
  WriteRepositories();
}

uint32_t GedcomExport::RepositoryNumber(std::u16string_view text) {
  const auto [number, added] = RepositoryNumbers.try_emplace(std::u16string(text), 0);
  if (added) {
    Repositories.emplace_back(text);
    number->second = static_cast<uint32_t>(Repositories.size());
  }
  return number->second;
}

void GedcomExport::WriteRepositories() {
  for (size_t i = 0; i < Repositories.size(); ++i) {
    const std::u16string_view text = Repositories[i];
    const size_t lineEnd = std::min(text.find(u"\r\n"), text.size());
    WriteParts(0, {u"0 @R", Digits(i + 1).view(), u"@ REPO"});
    WriteParts(1, {u"1 NAME ", text.substr(0, lineEnd)}, true);
    if (lineEnd < text.size()) WriteParts(1, {u"1 NOTE ", text.substr(lineEnd + 2)}, true);
    FlushBlock();
  }
  Repositories.clear();
  RepositoryNumbers.clear();
}

// The record's fields back to their tags; a text without labels (or its lines before the first
// label) is the record's TEXT. The citation's fields are written with each citation.
void GedcomExport::WriteSourceFields(const UnicodeString& text) {
  bool repository = false;
  bool media = false;
  const std::vector<SourceField> fields = SourceFields(text);
  WriteDerivedTitle(fields);
  for (const SourceField& field : fields) {
    if (field.Kind != SourceField::RecordMedia) media = false;
    switch (field.Kind) {
      case SourceField::Text:
        WriteLine(1, u"1 TEXT");
        WriteParts(1, {u"2 CONC ", field.Value}, true);
        break;
      case SourceField::RecordTag:
        if (field.Value.empty()) {
          WriteParts(1, {u"1 ", field.Tag});  // a title left empty, as the record had it
        } else {
          WriteParts(1, {u"1 ", field.Tag, u" ", field.Value}, true);
        }
        break;
      case SourceField::Repository:
        WriteParts(1, {u"1 REPO @R", Digits(RepositoryNumber(field.Value)).view(), u"@"});
        break;
      case SourceField::CallNumber:
      case SourceField::RepositoryNote:
        if (!repository) WriteLine(1, u"1 REPO");
        WriteParts(2, {u"2 ", field.Tag, u" ", field.Value}, true);
        break;
      case SourceField::RecordMedia: WriteMediaLine(1, field.Tag, field.Value, media); break;
      default: break;
    }
    repository = field.Kind == SourceField::Repository || field.Kind == SourceField::CallNumber ||
                 field.Kind == SourceField::RepositoryNote;
  }
}

// Other programs name a source by its title: a text entered here has none, and its first line
// stands in for it (the reader drops a title that only repeats the text's first line).
void GedcomExport::WriteDerivedTitle(const std::vector<SourceField>& fields) {
  if (fields.empty() || fields.front().Kind != SourceField::Text) return;
  for (const SourceField& field : fields) {
    if (field.Kind == SourceField::RecordTag && field.Tag == u"TITL") return;
  }
  const std::u16string_view first = FirstLineOf(fields.front().Value);
  if (!first.empty()) WriteParts(1, {u"1 TITL ", first}, true);
}

std::u16string_view GedcomExport::FirstLineOf(std::u16string_view text) {
  text = text.substr(0, std::min(text.find(u"\r\n"), text.size()));
  while (!text.empty() && (text.back() == u' ' || text.back() == u'\t')) text.remove_suffix(1);
  while (!text.empty() && (text.front() == u' ' || text.front() == u'\t')) text.remove_prefix(1);
  return text;
}

void GedcomExport::WriteCitationFields(const UnicodeString& text, int level) {
  const int field = level + 1;
  const Digits fieldLevel(field);
  const Digits dataLevel(field + 1);
  bool data = false;
  bool media = false;
  for (const SourceField& line : SourceFields(text)) {
    if (line.Kind != SourceField::CitationMedia) media = false;
    const bool dataField = line.Kind == SourceField::DataDate || line.Kind == SourceField::DataText;
    if (dataField && !data) WriteParts(field, {fieldLevel.view(), u" DATA"});
    data = dataField;
    switch (line.Kind) {
      case SourceField::CitationTag:
        WriteParts(field, {fieldLevel.view(), u" ", line.Tag, u" ", line.Value}, true);
        break;
      case SourceField::DataDate: WriteParts(field + 1, {dataLevel.view(), u" DATE ", line.Value}, true); break;
      case SourceField::DataText: WriteParts(field + 1, {dataLevel.view(), u" TEXT ", line.Value}, true); break;
      case SourceField::CitationMedia: WriteMediaLine(field, line.Tag, line.Value, media); break;
      default: break;
    }
  }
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
  // A web or mail address is a link, not a file: its form is URL, whatever its end looks like,
  // and its "@" stays single, as readers take the address as it stands.
  const bool address = IsWebAddress(name);
  UnicodeString form = address ? UnicodeString(u"URL") : ExtractFileExt(name);
  if (!address && !form.IsEmpty()) form.Delete(1, 1);
  WriteLine(1, u"1 OBJE");
  WriteLine(2, u"2 FORM " + form);
  WriteLine(2, u"2 FILE " + (address ? name : ExportedFilePath(name)), !address);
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

// The tree names a file by its path below the material folder, which means nothing to another
// program: the file goes out by its full path, or with ImageCopy by the path of its copy beside the
// GEDCOM file. A name that leaves the folder stays as it is.
UnicodeString GedcomExport::ExportedFilePath(const UnicodeString& name) const {
  const UnicodeString relative = RelativeMaterialPath(name);
  if (relative.IsEmpty() || !Tree) return name;
  if (Settings.ImageCopy && !MateriaalFolder.IsEmpty()) return ExtractFileName(MateriaalFolder) + u"/" + relative;
  const UnicodeString folder = MaterialFolder(*Tree);
  return folder.IsEmpty() ? name : IncludeTrailingPathDelimiter(folder) + relative;
}

bool GedcomExport::IsWebAddress(const UnicodeString& name) {
  const std::u16string_view text = name.view();
  if (text.size() > 7 && UnicodeString(text.substr(0, 7)).EqualsIC(u"mailto:")) return true;
  const size_t scheme = text.find(u"://");
  if (scheme == std::u16string_view::npos || scheme == 0) return false;
  for (const char16_t c : text.substr(0, scheme)) {
    if (!((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'))) return false;
  }
  return true;
}

void GedcomExport::WriteMediaLine(int level, std::u16string_view tag, std::u16string_view value, bool& open) {
  if (!open || tag == u"FILE") WriteParts(level, {Digits(level).view(), u" OBJE"});
  open = true;
  WriteParts(level + 1, {Digits(level + 1).view(), u" ", tag, u" ", value}, true);
}

// The copy stays below both folders whatever the stored name says; an existing copy is kept and a
// failure is not reported (the lines above are written all the same).
void GedcomExport::CopyMaterial(const UnicodeString& name) {
  const UnicodeString relative = RelativeMaterialPath(name);
  const UnicodeString sourceFolder = MaterialFolder(*Tree);
  if (relative.IsEmpty() || sourceFolder.IsEmpty() || MateriaalFolder.IsEmpty()) return;
  const UnicodeString source = IncludeTrailingPathDelimiter(sourceFolder) + relative;
  if (!TreeFolderAccess::MayUseFile(source)) return;
  const UnicodeString target = IncludeTrailingPathDelimiter(MateriaalFolder) + relative;
  if (!FileSystem::ForceFolders(ExtractFileDir(target))) return;
  CopyFileWithAttributeReset(source, target, true);
}
