// The object lines of one material record of the GEDCOM writer, with the optional copy of its
// file, and the media lines the reader kept.
#include <algorithm>
#include <utility>
#include <vector>

#include "core/libFile.h"
#include "gedcom/GedcomExport.h"
#include "gedcom/GedcomObjectWriter.h"
#include "gedcom/GedcomTags.h"
#include "platform/runtime/FilePaths.h"
#include "platform/runtime/FileSystem.h"
#include "platform/runtime/StandardFolders.h"
#include "tree/MateriaalVolgorde.h"
#include "tree/Stamboom.h"
#include "tree/StamboomTeksten.h"

using GedcomTags::kLine;
using GedcomTags::kPart;
using GedcomTags::kTags;

using Digits = GedcomExport::Digits;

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

}  // namespace

void GedcomObjectWriter::WriteObject(const ARCHIVE& material) {
  TxtFile<char16_t>* table = x_.Tree ? x_.Tree->GetTextPool(orvfMateriaalTekst) : nullptr;
  if (!table) return;
  const UnicodeString name = table->getText(material.Path);
  if (name.IsEmpty()) return;
  // A web or mail address is a link, not a file: its form is URL, whatever its end looks like,
  // and its "@" stays single, as readers take the address as it stands.
  const bool address = IsWebAddress(name);
  UnicodeString form = address ? UnicodeString(u"URL") : ExtractFileExt(name);
  if (!address && !form.IsEmpty()) form.Delete(1, 1);
  x_.WriteLine(1, kLine<1, ttOBJE>);
  x_.WriteLine(2, kLine<2, ttFORM, u" "> + form);
  x_.WriteLine(2, kLine<2, ttFILE, u" "> + (address ? name : ExportedFilePath(name)), !address);
  const UnicodeString title = x_.TextWriter().FilteredText(orvfMateriaalTekst, material.Description);
  if (!title.IsEmpty()) {
    x_.WriteLine(2, kLine<2, ttTITL, u" "> + title, true);
    x_.TextWriter().WriteAsTag(3, tt_TITLAS, material.Description, orvfMateriaalTekst);
  }
  if (x_.Settings.ExportNonStandardTags) {
    x_.WriteLine(2, kLine<2, tt_ORDER, u" "> + IntToStr(material.Volgorde));
    if (!material.IsPublish()) x_.WriteLine(2, kLine<2, tt_PRIVATE>);
  }
  if (x_.Settings.ImageCopy) CopyMaterial(name);
}

// The tree names a file by its path below the material folder, which means nothing to another
// program: the file goes out by its full path, or with ImageCopy by the path of its copy beside the
// GEDCOM file. A name that leaves the folder stays as it is.
UnicodeString GedcomObjectWriter::ExportedFilePath(const UnicodeString& name) const {
  const UnicodeString relative = RelativeMaterialPath(name);
  if (relative.IsEmpty() || !x_.Tree) return name;
  if (x_.Settings.ImageCopy && !x_.MaterialCopyFolder.IsEmpty()) {
    return ExtractFileName(x_.MaterialCopyFolder) + u"/" + relative;
  }
  const UnicodeString folder = MaterialFolder(*x_.Tree);
  return folder.IsEmpty() ? name : IncludeTrailingPathDelimiter(folder) + relative;
}

bool GedcomObjectWriter::IsWebAddress(const UnicodeString& name) {
  const std::u16string_view text = name.view();
  if (text.size() > 7 && UnicodeString(text.substr(0, 7)).EqualsIC(u"mailto:")) return true;
  const size_t scheme = text.find(u"://");
  if (scheme == std::u16string_view::npos || scheme == 0) return false;
  for (const char16_t c : text.substr(0, scheme)) {
    if (!((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'))) return false;
  }
  return true;
}

void GedcomObjectWriter::WriteMediaLine(int level, std::u16string_view tag, std::u16string_view value, bool& open) {
  if (!open || tag == kTags<ttFILE>) x_.WriteParts(level, {Digits(level).view(), kPart<ttOBJE, u" ">});
  open = true;
  x_.WriteParts(level + 1, {Digits(level + 1).view(), u" ", tag, u" ", value}, true);
}

// The copy stays below both folders whatever the stored name says; an existing copy is kept and a
// failure is not reported (the lines above are written all the same).
void GedcomObjectWriter::CopyMaterial(const UnicodeString& name) {
  const UnicodeString relative = RelativeMaterialPath(name);
  const UnicodeString sourceFolder = MaterialFolder(*x_.Tree);
  if (relative.IsEmpty() || sourceFolder.IsEmpty() || x_.MaterialCopyFolder.IsEmpty()) return;
  const UnicodeString source = IncludeTrailingPathDelimiter(sourceFolder) + relative;
  if (!StandardFolders::MayReadThrough(source, sourceFolder)) return;
  const UnicodeString target = IncludeTrailingPathDelimiter(x_.MaterialCopyFolder) + relative;
  if (!FileSystem::ForceFolders(ExtractFileDir(target))) return;
  CopyFileWithAttributeReset(source, target, true);
}
