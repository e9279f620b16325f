// OBJE under a person: a material record with its title, file name and media kind, linked to the
// person. An OBJE record that several persons point to becomes one material, linked to each.
//
// The material number is the id of its file name in the "Materiaal" pool, as when material is
// linked by hand, so one file is one material whichever way it came in. The file name is stored
// as the file gives it; whoever opens or copies the file keeps it inside the material folder.
#include <vector>

#include "gedcom/Gedcom.h"
#include "gedcom/GedcomLabels.h"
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
void Gedcom::ReadMedia(void* record, uintptr_t, uintptr_t) {
  PERSOON_REC& person = *static_cast<PERSOON_REC*>(record);
  ReadMediaObject(person, Boom->Materiaal().Links().CountLinks(person.Number, ObjectSoort::Persoon));
}

uint32_t Gedcom::ReadMediaObject(PERSOON_REC& person, uint32_t order) {
  if (!Current.HasPointer()) return ReadMaterial(person, order);
  Xreference& target = XrefOf(Current.Pointer);
  if (!target.Defined || target.Kind != rkObje) return 0;
  if (target.Number != 0) {
    const uint32_t linked = LinkMaterial(person, target.Number, order);
    // The record's transcription is each linked person's, as the material has no field for it.
    if (linked == 0) return 0;
    AtRecord(target, [&] {
      KeepMediaLines(linked, TranscriptionLines());
      return 0;
    });
    return linked;
  }
  target.Number = AtRecord(target, [&] { return ReadMaterial(person, order); });
  return target.Number;
}

// Current is the OBJE line, or the OBJE record's line.
uint32_t Gedcom::ReadMaterial(PERSOON_REC& person, uint32_t order) {
  const uint32_t line = CurrentIndex + 1;
  TxtFile<char16_t>* texts = Pool(orvfMateriaalTekst);
  ARCHIVE material;
  material.SetPublish(true);
  ARCHIVE_KOPPELING link;
  link.Volgorde = order;
  link.SetVlag(true);
  const uint32_t level = Current.Level;
  const std::vector<uint32_t> transcriptions = TranscriptionLines();
  while (GetLine() && Current.Level > level) {
    switch (Current.Type) {
      case ttTITL: material.Description = Store(texts, CurrentValue()); break;
      case ttFILE: material.Path = Store(texts, CurrentValue()); break;
      case ttFORM: material.MediaKind = MediaKindOf(CurrentValue()); break;
      case tt_PRIVATE:
        material.SetPublish(false);
        link.SetVlag(false);
        break;
      case tt_TITLAS: LinkAlias(texts, material.Description, CurrentValue()); break;
      case tt_ORDER: TakeWhole(link.Volgorde); break;
      default: break;
    }
  }
  UngetLine();
  if (material.Path == 0) {
    LogSkippedLine(line, u"materiaal zonder bestandsnaam");
    return 0;
  }
  material.Number = material.Path;
  material.Volgorde = link.Volgorde;
  link.OmschrijvingId = material.Description;  // what the person's material list shows as title
  if (!Boom->Materiaal().AddMateriaal(person.Number, ObjectSoort::Persoon, material, link)) return 0;
  KeepMediaLines(material.Number, transcriptions);
  return material.Number;
}

std::vector<uint32_t> Gedcom::TranscriptionLines() const {
  std::vector<uint32_t> lines;
  const uint32_t level = Current.Level;
  for (uint32_t k = CurrentIndex + 1; k < Lines.size() && Lines.LevelOf(k) > level; ++k) {
    if (Lines.LevelOf(k) == level + 1 && Lines.TypeOf(k) == ttNone && Lines[k].TagText == u"_TEXT") lines.push_back(k);
  }
  return lines;
}

void Gedcom::KeepMediaLines(uint32_t material, const std::vector<uint32_t>& lines) {
  if (lines.empty()) return;
  const UnicodeString label = GedcomLabels::MediaLineLabel(material);
  const uint32_t after = Cursor;
  for (const uint32_t at : lines) {
    Cursor = at;
    GetLine();
    // At the level the export writes them, below its OBJE line.
    if (!mediaLines_.IsEmpty()) mediaLines_ += u"\r\n";
    mediaLines_ += StructureLines(label.view(), 2);
  }
  Cursor = after;
}

// A further person pointing to material already made: a link of its own, with the material's title.
uint32_t Gedcom::LinkMaterial(PERSOON_REC& person, uint32_t number, uint32_t order) {
  const ARCHIVE* stored = Boom->Materiaal().List().Get(number);
  if (!stored) return 0;
  const ARCHIVE material = *stored;
  ARCHIVE_KOPPELING link;
  link.Volgorde = order;
  link.OmschrijvingId = material.Description;
  link.SetVlag(material.IsPublish());
  if (!Boom->Materiaal().AddMateriaal(person.Number, ObjectSoort::Persoon, material, link)) return 0;
  return number;
}

UnicodeString Gedcom::MediaFields(std::u16string_view prefix) {
  auto read = [this, prefix] {
    // FILE first, as the writer opens an object with it; FORM and TITL stand under FILE in GEDCOM
    // 5.5.1, beside it in 5.5. Another program's transcription of the object (_TEXT) comes last.
    UnicodeString lines[4];
    const uint32_t level = Current.Level;
    while (GetLine() && Current.Level > level) {
      const bool transcription = Current.Type == ttNone && Current.TagText == u"_TEXT";
      const int field = Current.Type == ttFILE   ? 0
                        : Current.Type == ttFORM ? 1
                        : Current.Type == ttTITL ? 2
                        : transcription          ? 3
                                                 : -1;
      const UnicodeString value = CurrentValue().Trim();
      if (field < 0 || Current.Level > level + 2 || value.IsEmpty()) continue;
      UnicodeString& to = lines[field];
      if (!to.IsEmpty()) to += u"\r\n";
      to += GedcomLabels::MediaLabel(prefix, Current.TagText) + value;
    }
    UngetLine();
    UnicodeString text;
    for (const UnicodeString& part : lines) {
      if (part.IsEmpty()) continue;
      if (!text.IsEmpty()) text += u"\r\n";
      text += part;
    }
    return text;
  };
  if (!Current.HasPointer()) return read();
  const Xreference& target = XrefOf(Current.Pointer);
  if (!target.Defined || target.Kind != rkObje) return UnicodeString();
  return AtRecord(target, read);
}
