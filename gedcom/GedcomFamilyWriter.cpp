// FAM records: one record per family the persons' links gathered, with the couple's events read
// from its relation record.
#include <algorithm>
#include <utility>
#include <vector>

#include "gedcom/Gedcom.h"
#include "gedcom/GedcomExport.h"
#include "gedcom/GedcomFamilyWriter.h"
#include "gedcom/GedcomPersonWriter.h"
#include "gedcom/GedcomTags.h"
#include "tree/Stamboom.h"
#include "tree/StamboomPersonen.h"
#include "tree/StamboomPublicatie.h"
#include "tree/StamboomRelaties.h"

using GedcomTags::kLine;
using GedcomTags::kPart;
using GedcomTags::kTags;

using Child = GedcomExport::Child;
using Digits = GedcomExport::Digits;
using Family = GedcomExport::Family;

// ---- The FAM pass -------------------------------------------------------------------------------

void GedcomFamilyWriter::WriteFamilies() {
  const std::vector<Family> families = x_.Families.TakeInOrder();
  for (const uint32_t position : InXrefOrder(families)) {
    const Family& family = families[position];
    if (family.Husband == 0 && family.Wife == 0 && !family.Children.empty()) {
      x_.WriteParts(0, {u"0 @F", Digits(FamilyXref(family.Id)).view(), kPart<ttFAM, u"@ ">});
    } else if (!WriteFamily(family.Husband, family.Wife, family.Id, family.Quay)) {
      continue;
    }
    for (const Child& child : family.Children) {
      x_.WritePointer(1, kLine<1, ttCHIL, u" @I">, Stamboom::GetExportNummer(child.Person));
      if (!x_.Settings.ExportNonStandardTags) continue;
      if (child.QuayHusband != 0) x_.WriteParts(2, {kLine<2, tt_QUAYHUSB, u" ">, Digits(child.QuayHusband).view()});
      if (child.QuayWife != 0) x_.WriteParts(2, {kLine<2, tt_QUAYWIFE, u" ">, Digits(child.QuayWife).view()});
    }
    x_.FlushBlock();
  }
  x_.familyBlocks_.clear();
}

bool GedcomFamilyWriter::WriteFamily(uint32_t husband, uint32_t wife, uint32_t familyNumber, uint32_t quay) {
  if (husband == 0 && wife == 0) return false;
  x_.WriteParts(0, {u"0 @F", Digits(FamilyXref(familyNumber)).view(), kPart<ttFAM, u"@ ">});
  if (husband != 0) x_.WritePointer(1, kLine<1, ttHUSB, u" @I">, Stamboom::GetExportNummer(husband));
  if (wife != 0) x_.WritePointer(1, kLine<1, ttWIFE, u" @I">, Stamboom::GetExportNummer(wife));
  if (x_.Settings.ExportNonStandardTags && quay != 0) x_.WriteParts(2, {kLine<2, tt_QUAY, u" ">, Digits(quay).view()});
  if (husband == 0 || wife == 0) {
    WriteFamilyBlock(familyNumber);
    return true;
  }
  // The partners' privacy as the export decided it: most partners are written whole.
  HUWELIJK relation;
  x_.Tree->Publicatie().GetHuwelijkGefilterd(
      familyNumber, [this](uint32_t partner) { return x_.IsExported(partner); }, relation);
  if (relation.RelationId == 0) return true;

  const bool banns = HasBanns(relation);
  const bool church = HasChurchMarriage(relation);
  const bool divorce = HasDivorce(relation);
  // Banns read from MARB are written as MARB; the line that says so is not written on its own.
  const std::u16string_view marbLine = GedcomLabels::kBannsAsMarb.substr(GedcomLabels::kFamilyLine.size());
  const bool marb = banns && HasFamilyLines(relation.Note, marbLine);
  if (banns) {
    x_.WriteLine(1, marb ? kLine<1, ttMARB> : kLine<1, ttMARL>);
    if (!x_.DateWriter().WriteKeptDate(2, relation.Note, kTags<ttMARB>, relation.BannsDate)) {
      x_.DateWriter().WriteDate(2, relation.BannsDate);
    }
    x_.TextWriter().WritePlace(relation.BannsPlace, relation.Note, GedcomTags::PlaceMap::kBanns);
    x_.TextWriter().WriteSourceCitation(relation.BannsSource);
  }
  // The civil MARR carries the relation's form: a form other than marriage is written also when
  // only banns, a church marriage or a divorce hold data. A relation of no known form (a family
  // read without a marriage) claims no marriage.
  bool marriage = false;
  if (WritesMarriage(relation)) {
    static const char16_t* const kForms[] = {kLine<2, ttTYPE, u" civil">,    kLine<2, ttTYPE, u" registered">,
                                             kLine<2, ttTYPE, u" partners">, kLine<2, ttTYPE, u" unknown">,
                                             kLine<2, ttTYPE, u" none">,     kLine<2, ttTYPE, u" not given">};
    x_.WriteLine(1, kLine<1, ttMARR>);
    // A marriage read with a description of its own gives that back in place of its form.
    const UnicodeString described = MarriageDescription(relation);
    if (!described.IsEmpty()) {
      x_.WriteLine(2, kLine<2, ttTYPE, u" "> + described, true);
    } else {
      x_.WriteLine(2, relation.RelationType < 6 ? kForms[relation.RelationType] : kForms[0]);
    }
    if (!x_.DateWriter().WriteKeptDate(2, relation.Note, kTags<ttMARR>, relation.StartDate)) {
      x_.DateWriter().WriteDate(2, relation.StartDate);
    }
    x_.TextWriter().WritePlace(relation.StartPlace, relation.Note, GedcomTags::PlaceMap::kMarriage);
    x_.TextWriter().WriteSourceCitation(relation.StartSource);
    marriage = true;
  }
  if (x_.Settings.ExportNoteRelation && relation.Note != 0 && x_.Tree->Personen().GetPersoonRec(husband).Number != 0) {
    // Without a marriage the note is the family's own.
    WriteRelationNote(marriage ? 2 : 1, relation);
  }
  if (church) {
    x_.WriteLine(1, kLine<1, ttMARR>);
    x_.WriteLine(2, kLine<2, ttTYPE, u" religious">);
    if (!x_.DateWriter().WriteKeptDate(2, relation.Note, kTags<ttMARR, ttORDI>, relation.ChurchDate)) {
      x_.DateWriter().WriteDate(2, relation.ChurchDate);
    }
    x_.TextWriter().WritePlace(relation.ChurchPlace, relation.Note, GedcomTags::PlaceMap::kChurch);
    x_.TextWriter().WriteSourceCitation(relation.ChurchSource);
  }
  if (divorce) {
    // A divorce whose date is not known is said by its tag alone: "Y" when nothing follows.
    const bool dated = relation.DivorceDate != Gedcom::kUnknownDate;
    const unsigned kind = relation.GetDivorceKind();
    const UnicodeString cause = x_.TextWriter().FilteredText(orvfRedenScheiding, relation.DivorceReason);
    const bool bare = !dated && kind == ScheidingSoort::Geen && cause.IsEmpty() &&
                      x_.TextWriter().FilteredText(orvfPlaats, relation.DivorcePlace).IsEmpty() &&
                      x_.TextWriter().FilteredText(orvfBronTekst, relation.DivorceSource).IsEmpty();
    x_.WriteLine(1, bare ? kLine<1, ttDIV, u" Y"> : kLine<1, ttDIV>);
    if (dated && !x_.DateWriter().WriteKeptDate(2, relation.Note, kTags<ttDIV>, relation.DivorceDate)) {
      x_.DateWriter().WriteDate(2, relation.DivorceDate);
    }
    if (kind == ScheidingSoort::Uitgesproken) x_.WriteLine(2, kLine<2, ttTYPE, u" uitgesproken">);
    if (kind == ScheidingSoort::Geregistreerd) x_.WriteLine(2, kLine<2, ttTYPE, u" geregistreerd">);
    x_.TextWriter().WritePlace(relation.DivorcePlace, relation.Note, GedcomTags::PlaceMap::kDivorce);
    if (!cause.IsEmpty()) {
      x_.TextWriter().WriteTextLine(2, ttCAUS, cause.view());
      x_.TextWriter().WriteAsTag(3, tt_CAUSAS, relation.DivorceReason, orvfRedenScheiding);
    }
    x_.TextWriter().WriteSourceCitation(relation.DivorceSource);
  }
  WriteFamilyLines(relation.Note, marb);
  WriteFamilyBlock(familyNumber);
  return true;
}

bool GedcomFamilyWriter::IsFamilyLine(std::u16string_view line) { return line.starts_with(GedcomLabels::kFamilyLine); }

bool GedcomFamilyWriter::HasFamilyLines(uint32_t note, std::u16string_view start) {
  if (note == 0) return false;
  const UnicodeString text = x_.TextWriter().NoteText(note);
  const std::u16string_view all = text.view();
  const std::u16string line = std::u16string(GedcomLabels::kFamilyLine) + std::u16string(start);
  return all.starts_with(line) || all.find(u"\r\n" + line) != std::u16string_view::npos;
}

void GedcomFamilyWriter::WriteFamilyLines(uint32_t note, bool marbWritten) {
  if (!HasFamilyLines(note)) return;
  // The line that named the banns MARB went out as their tag.
  bool marb = marbWritten;
  x_.WriteKeptLines(x_.TextWriter().NoteText(note).view(), GedcomLabels::kFamilyLine,
                    [&marb](int level, std::u16string_view tag) {
                      if (!marb || level != 1 || tag != kTags<ttMARB>) return true;
                      marb = false;
                      return false;
                    });
}

void GedcomFamilyWriter::WriteFamilyBlock(uint32_t key) {
  const auto block = x_.familyBlocks_.find(key);
  if (block == x_.familyBlocks_.end()) return;
  UnicodeString text;
  for (const UnicodeString& line : block->second) {
    if (!text.IsEmpty()) text += u"\r\n";
    text += line;
  }
  // The record line of a family that holds nothing else is not written again; the family's own
  // note follows the setting for relation notes.
  x_.WriteKeptLines(text.view(), std::u16string_view(), [this](int level, std::u16string_view tag) {
    return level != 0 && (level != 1 || tag != kTags<ttNOTE> || x_.Settings.ExportNoteRelation);
  });
}

// ---- Presence of the couple's events --------------------------------------------------------------

// Banns and a church marriage belong to a marriage, or to a relation whose form is not known.
bool GedcomFamilyWriter::HasBanns(const HUWELIJK& relation) {
  if (relation.RelationType != HuwelijkType::Huwelijk && relation.RelationType != HuwelijkType::Onbekend) return false;
  return relation.BannsDate != 0 || !x_.TextWriter().FilteredText(orvfPlaats, relation.BannsPlace).IsEmpty() ||
         !x_.TextWriter().FilteredText(orvfBronTekst, relation.BannsSource).IsEmpty();
}

bool GedcomFamilyWriter::HasMarriage(const HUWELIJK& relation) {
  return relation.StartDate != 0 || !x_.TextWriter().FilteredText(orvfPlaats, relation.StartPlace).IsEmpty() ||
         !x_.TextWriter().FilteredText(orvfBronTekst, relation.StartSource).IsEmpty();
}

bool GedcomFamilyWriter::WritesMarriage(const HUWELIJK& relation) {
  if (HasMarriage(relation)) return true;
  if (relation.RelationType == HuwelijkType::Onbekend) return false;
  // Another form is said only by the MARR's TYPE; a marriage's banns, church marriage or divorce
  // do not make a civil marriage of it.
  if (relation.RelationType != HuwelijkType::Huwelijk) return true;
  return !HasBanns(relation) && !HasChurchMarriage(relation) && !HasDivorce(relation) &&
         !HasFamilyLines(relation.Note, kLine<1, ttDIV>);
}

bool GedcomFamilyWriter::HasChurchMarriage(const HUWELIJK& relation) {
  if (relation.RelationType != HuwelijkType::Huwelijk && relation.RelationType != HuwelijkType::Onbekend) return false;
  return relation.ChurchDate != 0 || !x_.TextWriter().FilteredText(orvfPlaats, relation.ChurchPlace).IsEmpty() ||
         !x_.TextWriter().FilteredText(orvfBronTekst, relation.ChurchSource).IsEmpty();
}

bool GedcomFamilyWriter::HasDivorce(const HUWELIJK& relation) {
  return relation.GetDivorceKind() != ScheidingSoort::Geen || relation.DivorceDate != 0 ||
         !x_.TextWriter().FilteredText(orvfBronTekst, relation.DivorceSource).IsEmpty() ||
         !x_.TextWriter().FilteredText(orvfPlaats, relation.DivorcePlace).IsEmpty() ||
         !x_.TextWriter().FilteredText(orvfRedenScheiding, relation.DivorceReason).IsEmpty();
}
bool GedcomFamilyWriter::WrittenAsTags(const HUWELIJK& relation, std::u16string_view line) {
  using namespace GedcomTags::PlaceMap;
  const auto placeOf = [&](std::u16string_view label, bool written, uint32_t place) {
    return written && IsLine(line, label) && !x_.TextWriter().FilteredText(orvfPlaats, place).IsEmpty();
  };
  const auto dateOf = [&](std::u16string_view tags, bool written, uint32_t date) {
    return written && x_.DateWriter().HoldsKeptDate(line, tags, date);
  };
  if (WritesMarriage(relation) && GedcomLabels::IsKeptLifeType(line, kTags<ttMARR>) &&
      !MarriageDescription(relation).IsEmpty()) {
    return true;
  }
  if (dateOf(kTags<ttMARB>, HasBanns(relation), relation.BannsDate) ||
      dateOf(kTags<ttMARR>, WritesMarriage(relation), relation.StartDate) ||
      dateOf(kTags<ttMARR, ttORDI>, HasChurchMarriage(relation), relation.ChurchDate) ||
      dateOf(kTags<ttDIV>, HasDivorce(relation), relation.DivorceDate)) {
    return true;
  }
  return placeOf(kBanns, HasBanns(relation), relation.BannsPlace) ||
         placeOf(kMarriage, WritesMarriage(relation), relation.StartPlace) ||
         placeOf(kChurch, HasChurchMarriage(relation), relation.ChurchPlace) ||
         placeOf(kDivorce, HasDivorce(relation), relation.DivorcePlace);
}

UnicodeString GedcomFamilyWriter::MarriageDescription(const HUWELIJK& relation) {
  // Only a marriage of the plain form was read with a description: another form has its own TYPE.
  if (relation.RelationType != HuwelijkType::Huwelijk || relation.Note == 0) return UnicodeString();
  return UnicodeString(GedcomLabels::KeptLifeType(x_.TextWriter().NoteText(relation.Note).view(), kTags<ttMARR>));
}

void GedcomFamilyWriter::WriteRelationNote(int level, const HUWELIJK& relation) {
  const uint32_t note = relation.Note;
  GedcomPersonWriter::FactNote lines;
  lines.Lines = GedcomLabels::FactLines(x_.TextWriter().NoteText(note));
  // Only the objects and the coordinates are the family's own lines; the rest stays the note's text.
  for (GedcomLabels::Line& line : lines.Lines) {
    if (line.Kind != GedcomLabels::Field::Media) line.Kind = GedcomLabels::Field::None;
    line.Taken = WrittenAsTags(relation, line.Text.view()) || IsFamilyLine(line.Text.view());
  }
  x_.PersonWriter().WriteNoteLines(level, note, lines);
  bool media = false;
  for (const GedcomLabels::Line& line : lines.Lines) {
    if (line.Kind == GedcomLabels::Field::Media) x_.ObjectWriter().WriteMediaLine(1, line.Tag, line.Value, media);
  }
}
