// OBJE under a person: a material record with its title, file name and media kind, linked to the
// person. An OBJE record that several persons point to becomes one material, linked to each.
//
// The material number is the id of its file name in the "Materiaal" pool, as when material is
// linked by hand, so one file is one material whichever way it came in. The file name is stored
// as the file gives it; whoever opens or copies the file keeps it inside the material folder.
#include "gedcom/GedcomObjectReader.h"

#include <vector>

#include "gedcom/GedcomContext.h"
#include "gedcom/GedcomLabels.h"
#include "gedcom/GedcomNoteStore.h"
#include "gedcom/GedcomTextReader.h"
#include "platform/runtime/FilePaths.h"
#include "platform/runtime/FileSystem.h"
#include "tree/MateriaalVolgorde.h"
#include "tree/Stamboom.h"
#include "tree/StamboomMateriaal.h"

namespace {

uint32_t MediaKindOf(const UnicodeString& form) {
  for (const char16_t* picture : {u"bmp", u"jpg", u"jpeg", u"png"}) {
    if (form.EqualsIC(picture)) return MediaSoort::Foto;
  }
  if (form.EqualsIC(u"wav")) return MediaSoort::Geluid;
  if (form.EqualsIC(u"avi") || form.EqualsIC(u"mpe")) return MediaSoort::Film;
  return MediaSoort::Overig;
}

}  // namespace

// The person's material is numbered 0, 1, 2, ... in the order of the links made: an object that
// makes no link (no file name, an unknown pointer) leaves no gap in it.
void GedcomObjectReader::ReadMedia(PERSOON_REC& person) {
  ReadMediaObject(person, c_.Tree->Materiaal().Links().CountLinks(person.Number, ObjectSoort::Persoon));
}

uint32_t GedcomObjectReader::ReadMediaObject(PERSOON_REC& person, uint32_t order) {
  if (!c_.Current.HasPointer()) return ReadMaterial(person, order);
  Xreference& target = c_.XrefOf(c_.Current.Pointer);
  if (!target.Defined || target.Kind != rkObje) return 0;
  if (target.Number != 0) {
    const uint32_t linked = LinkMaterial(person, target.Number, order);
    // The record's transcription is each linked person's, as the material has no field for it.
    if (linked == 0) return 0;
    c_.AtRecord(target, [&] {
      KeepMediaLines(linked, TranscriptionLines());
      return 0;
    });
    return linked;
  }
  target.Number = c_.AtRecord(target, [&] { return ReadMaterial(person, order); });
  return target.Number;
}

// Current is the OBJE line, or the OBJE record's line.
uint32_t GedcomObjectReader::ReadMaterial(PERSOON_REC& person, uint32_t order) {
  const uint32_t line = c_.CurrentIndex + 1;
  TxtFile<char16_t>* texts = c_.Pool(orvfMateriaalTekst);
  ARCHIVE material;
  material.SetPublish(true);
  ARCHIVE_KOPPELING link;
  link.Volgorde = order;
  link.SetVlag(true);
  const uint32_t level = c_.Current.Level;
  const std::vector<uint32_t> transcriptions = TranscriptionLines();
  while (c_.GetLine() && c_.Current.Level > level) {
    switch (c_.Current.Type) {
      case ttTITL: material.Description = store_.Store(texts, c_.CurrentValue()); break;
      case ttFILE: material.Path = store_.Store(texts, StoredFileName(c_.CurrentValue())); break;
      case ttFORM: material.MediaKind = MediaKindOf(c_.CurrentValue()); break;
      case tt_PRIVATE:
        material.SetPublish(false);
        link.SetVlag(false);
        break;
      case tt_TITLAS: store_.LinkAlias(texts, material.Description, c_.CurrentValue()); break;
      case tt_ORDER: c_.TakeWhole(link.Volgorde); break;
      default: c_.NotKeptLine(); break;
    }
  }
  c_.UngetLine();
  if (material.Path == 0) {
    c_.LogSkippedLine(line, u"materiaal zonder bestandsnaam");
    return 0;
  }
  material.Number = material.Path;
  material.Volgorde = link.Volgorde;
  link.OmschrijvingId = material.Description;  // what the person's material list shows as title
  if (!c_.Tree->Materiaal().AddMateriaal(person.Number, ObjectSoort::Persoon, material, link)) return 0;
  KeepMediaLines(material.Number, transcriptions);
  return material.Number;
}

std::vector<uint32_t> GedcomObjectReader::TranscriptionLines() const {
  std::vector<uint32_t> lines;
  const uint32_t level = c_.Current.Level;
  for (uint32_t k = c_.CurrentIndex + 1; k < c_.Lines.size() && c_.Lines.LevelOf(k) > level; ++k) {
    if (c_.Lines.LevelOf(k) == level + 1 && c_.Lines.TypeOf(k) == ttNone &&
        c_.Lines[k].TagText == GedcomTags::kTranscriptionTag) {
      lines.push_back(k);
    }
  }
  return lines;
}

void GedcomObjectReader::KeepMediaLines(uint32_t material, const std::vector<uint32_t>& lines) {
  if (lines.empty()) return;
  const UnicodeString label = GedcomLabels::MediaLineLabel(material);
  const uint32_t after = c_.Cursor;
  for (const uint32_t at : lines) {
    c_.Cursor = at;
    c_.GetLine();
    // At the level the export writes them, below its OBJE line.
    if (!c_.MediaLines.IsEmpty()) c_.MediaLines += u"\r\n";
    c_.MediaLines += texts_.StructureLines(label.view(), 2);
  }
  c_.Cursor = after;
}

// A file inside the tree's material folder is named by its path below it, as when it is linked by
// hand; the export writes the full path.
UnicodeString GedcomObjectReader::StoredFileName(const UnicodeString& file) const {
  if (!file.StartsWith(u"/")) return file;
  const UnicodeString folder = MaterialFolder(*c_.Tree);
  if (folder.IsEmpty()) return file;
  const UnicodeString prefix = IncludeTrailingPathDelimiter(folder);
  if (file.Length() > prefix.Length() && file.StartsWith(prefix)) return file.SubString(prefix.Length() + 1, file.Length());
  const UnicodeString canonical = FileSystem::CanonicalPath(folder);
  const UnicodeString path = FileSystem::CanonicalPath(file);
  if (canonical.IsEmpty() || path.IsEmpty() || !IsInsideFolder(canonical, path)) return file;
  const UnicodeString inside = IncludeTrailingPathDelimiter(canonical);
  return path.SubString(inside.Length() + 1, path.Length());
}

// A further person pointing to material already made: a link of its own, with the material's title.
uint32_t GedcomObjectReader::LinkMaterial(PERSOON_REC& person, uint32_t number, uint32_t order) {
  const ARCHIVE* stored = c_.Tree->Materiaal().List().Get(number);
  if (!stored) return 0;
  const ARCHIVE material = *stored;
  ARCHIVE_KOPPELING link;
  link.Volgorde = order;
  link.OmschrijvingId = material.Description;
  link.SetVlag(material.IsPublish());
  if (!c_.Tree->Materiaal().AddMateriaal(person.Number, ObjectSoort::Persoon, material, link)) return 0;
  return number;
}
