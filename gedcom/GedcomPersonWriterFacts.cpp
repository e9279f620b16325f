// The INDI record after the life events: facts, material, the program's own marks, the privacy
// marks, witness links and the creation and change stamps.
#include <algorithm>
#include <vector>

#include "core/TimeOfDay.h"
#include "gedcom/GedcomExport.h"
#include "gedcom/GedcomPersonWriter.h"
#include "gedcom/GedcomLabels.h"
#include "gedcom/GedcomTags.h"
#include "tree/Stamboom.h"
#include "tree/StamboomFeiten.h"
#include "tree/StamboomMateriaal.h"
#include "tree/StamboomRelaties.h"

using GedcomTags::kLine;
using GedcomTags::kPart;
using GedcomTags::kTagLine;
using GedcomTags::kTags;

using Digits = GedcomExport::Digits;

namespace {

// "_" and then capitals, digits or "_" only: a text that another program wrote as its own tag.
bool IsProgramTag(std::u16string_view text) {
  if (text.size() < 2 || text.size() > 31 || text.front() != u'_') return false;
  return std::all_of(text.begin() + 1, text.end(),
                     [](char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_'; });
}


// How one fact kind is written: the setting that lets it out, the pool of its text, the level-1
// tag (with its trailing blank when the text follows it), the TYPE text and the alias line.
struct FactForm {
  bool nsOrvelinSettings::PreferencesGedcomSection::*Setting;
  orvf TextPool;
  const char16_t* Opening;
  const char16_t* Type;  // null: no TYPE line
  int AliasLevel;
  TagType AliasTag;
};

// By fact kind 1 to 10; the address (kind 0) has a block of its own.
const FactForm kFactForms[] = {
    {&nsOrvelinSettings::PreferencesGedcomSection::ExportFactOccupation, orvfBeroep, kLine<1, ttOCCU, u" ">, nullptr, 2,
     tt_OCCUAS},
    {&nsOrvelinSettings::PreferencesGedcomSection::ExportFactReligion, orvfReligie, kLine<1, ttRELI, u" ">, nullptr, 2,
     tt_RELIAS},
    {&nsOrvelinSettings::PreferencesGedcomSection::ExportFactAdditional, orvfCategorie, kLine<1, ttEVEN>, u"", 3,
     tt_EVENAS},
    {&nsOrvelinSettings::PreferencesGedcomSection::ExportFactFunction, orvfFunctie, kLine<1, ttEVEN, u" ">, u"functie",
     3, tt_EVENAS},
    {&nsOrvelinSettings::PreferencesGedcomSection::ExportFactLordship, orvfHeerlijkheid, kLine<1, ttPROP, u" ">,
     u"heerlijkheid", 3, tt_PROPAS},
    {&nsOrvelinSettings::PreferencesGedcomSection::ExportFactDecoration, orvfOnderscheiding, kLine<1, ttEVEN, u" ">,
     u"onderscheiding", 3, tt_EVENAS},
    {&nsOrvelinSettings::PreferencesGedcomSection::ExportFactEducation, orvfOpleiding, kLine<1, ttEDUC, u" ">, nullptr,
     2, tt_EDUCAS},
    {&nsOrvelinSettings::PreferencesGedcomSection::ExportFactPredicate, orvfPredikaat, kLine<1, ttEVEN, u" ">,
     u"predikaat", 3, tt_EVENAS},
    {&nsOrvelinSettings::PreferencesGedcomSection::ExportFactTitle, orvfTitel, kLine<1, ttTITL, u" ">, nullptr, 2,
     tt_TITLAS},
    {&nsOrvelinSettings::PreferencesGedcomSection::ExportFactMention, orvfVermeld, kLine<1, ttEVEN, u" ">,
     u"vermelding", 3, tt_EVENAS},
};

// The fact's own text: occupation and religion have fields of their own, the rest the value.
uint32_t FactTextId(const FEIT& fact) {
  if (fact.Kind == FeitSoort::Beroep) return fact.Occupation;
  if (fact.Kind == FeitSoort::Religie) return fact.Religion;
  return fact.Value;
}

// The first line of `text`, taken off it with its line break (CR LF, LF or CR).
UnicodeString TakeLine(UnicodeString& text) {
  const int length = text.Length();
  int end = 1;
  while (end <= length && text[end] != u'\r' && text[end] != u'\n') ++end;
  const UnicodeString line = text.SubString(1, end - 1);
  int next = end;
  if (next <= length) next += text[next] == u'\r' && next < length && text[next + 1] == u'\n' ? 2 : 1;
  text = text.SubString(next, length - next + 1);
  return line;
}

// Which lines of a fact's note go back to tags. Coordinates go under the PLAC of the place line just
// before them, an address's under a PLAC of its city (`city`: the city is written); any others stay
// lines of the note, which reads them back alike: GEDCOM has no PLAC without a place to hold them.
// An address keeps the rest of its note as it is.
void SettleNoteLines(std::vector<GedcomLabels::Line>& lines, bool address, bool city) {
  using GedcomLabels::Field;
  bool cityTaken = false;
  std::u16string latitude;
  std::u16string longitude;
  for (size_t k = 0; k < lines.size(); ++k) {
    GedcomLabels::Line& line = lines[k];
    if (line.Kind != Field::Map) {
      if (address && line.Kind != Field::Contact) line.Kind = Field::None;
      continue;
    }
    const bool placed = address ? city && !cityTaken : k > 0 && lines[k - 1].Kind == Field::Place;
    const bool split = GedcomTags::PlaceMap::Split(line.Value.view(), latitude, longitude);
    if (!placed || !split || (latitude.empty() && longitude.empty())) {
      line.Kind = Field::None;
    } else {
      cityTaken = address;
    }
  }
}

}  // namespace

void GedcomPersonWriter::WriteFacts(const std::vector<FEIT>& facts) {
  for (const FEIT& fact : facts) {
    // A name suffix went out with the name (when titles may go out at all).
    if (x_.Settings.ExportFactTitle && IsNameSuffix(fact)) continue;
    // The lines the reader kept labelled in the note go back to their tags.
    FactNote note;
    const bool address = fact.Kind == FeitSoort::Adres;
    if (fact.Note != 0) note.Lines = GedcomLabels::FactLines(x_.TextWriter().NoteText(fact.Note));
    SettleNoteLines(note.Lines, address, address && !x_.TextWriter().FilteredText(orvfPlaats, fact.Place).IsEmpty());
    if (!WriteFactLines(fact, note)) continue;
    std::u16string_view keptDate;
    for (GedcomLabels::Line& line : note.Lines) {
      if (line.Kind != GedcomLabels::Field::None || line.Taken) continue;
      std::u16string_view text;
      if (x_.DateWriter().KeptDate(line.Text.view(), u"", fact.StartDate, fact.EndDate, true, text)) {
        keptDate = text;
        line.Taken = true;
        break;
      }
    }
    // The kept text goes before the note, where it stood when it was read.
    if (!keptDate.empty()) x_.WriteParts(2, {kLine<2, ttDATE, u" ">, keptDate});
    WriteNoteLines(2, fact.Note, note);
    if (keptDate.empty()) x_.DateWriter().WritePeriod(2, fact.StartDate, fact.EndDate);
    bool media = false;
    for (const GedcomLabels::Line& line : note.Lines) {
      if (line.Kind == GedcomLabels::Field::Place || line.Kind == GedcomLabels::Field::Cause ||
          line.Kind == GedcomLabels::Field::Contact) {
        x_.WriteLine(2, u"2 " + line.Tag + u" " + line.Value, true);
      } else if (line.Kind == GedcomLabels::Field::Map) {
        std::u16string latitude;
        std::u16string longitude;
        GedcomTags::PlaceMap::Split(line.Value.view(), latitude, longitude);
        if (address) {
          x_.TextWriter().WriteTextLine(2, ttPLAC, x_.TextWriter().FilteredText(orvfPlaats, fact.Place).view());
        }
        x_.TextWriter().WriteCoordinates(latitude, longitude);
      } else if (line.Kind == GedcomLabels::Field::Media) {
        x_.ObjectWriter().WriteMediaLine(2, line.Tag, line.Value, media);
      }
    }
    x_.TextWriter().WriteSourceCitation(fact.Source);
  }
}

const UnicodeString* GedcomPersonWriter::FactNote::Take(GedcomLabels::Field field) {
  for (GedcomLabels::Line& line : Lines) {
    if (line.Kind != field) continue;
    line.Kind = GedcomLabels::Field::None;
    line.Taken = true;  // no longer part of the note's text
    return &line.Value;
  }
  return nullptr;
}

void GedcomPersonWriter::WriteNoteLines(int level, uint32_t note, const FactNote& lines) {
  // A note without labelled lines is referred to as it stands.
  const auto labelled = [](const GedcomLabels::Line& line) {
    using GedcomLabels::Field;
    return line.Taken || line.Kind == Field::Place || line.Kind == Field::Map || line.Kind == Field::Cause ||
           line.Kind == Field::Contact || line.Kind == Field::Media;
  };
  if (std::none_of(lines.Lines.begin(), lines.Lines.end(), labelled)) {
    if (note != 0) x_.TextWriter().WriteNoteReference(level, note);
    return;
  }
  UnicodeString rest;
  for (const GedcomLabels::Line& line : lines.Lines) {
    if (labelled(line)) continue;
    if (!rest.IsEmpty()) rest += u"\r\n";
    rest += line.Text;
  }
  if (!rest.Trim().IsEmpty()) {
    x_.WriteParts(level, {Digits(level).view(), kPart<ttNOTE, u" ", u" ">, rest.view()}, true);
  }
}

bool GedcomPersonWriter::WriteFactLines(const FEIT& fact, FactNote& note) {
  if (fact.Kind == FeitSoort::Adres) {
    if (!x_.Settings.ExportFactAddress) return false;
    WriteAddress(fact);
    return true;
  }
  if (fact.Kind < FeitSoort::Beroep || fact.Kind > FeitSoort::Vermelding) return false;
  const FactForm& form = kFactForms[fact.Kind - FeitSoort::Beroep];
  if (!(x_.Settings.*form.Setting)) return false;
  const uint32_t id = FactTextId(fact);
  const UnicodeString text = x_.TextWriter().FilteredText(form.TextPool, id);
  if (fact.Kind == FeitSoort::Categorie) {
    // The event's own value and TYPE, which the reader kept in the note, follow its tag again.
    const auto valueLine = std::find_if(note.Lines.begin(), note.Lines.end(), [](const GedcomLabels::Line& line) {
      return line.Kind == GedcomLabels::Field::Value && !line.Taken;
    });
    const bool attribute = valueLine != note.Lines.end() && valueLine->Tag == kTags<ttFACT>;
    const UnicodeString* value = note.Take(GedcomLabels::Field::Value);
    const std::u16string_view own = value ? value->view() : std::u16string_view();
    const char16_t* const blank = own.empty() ? u"" : u" ";
    // A kind that is a person's event of its own goes out as its tag, and one that came from
    // another program's own tag goes back as that tag where such tags are written.
    const GedcomTags::EventTag* tagged = GedcomTags::EventTagOfCategory(text.view());
    const bool asTag = tagged != nullptr && !tagged->Family;
    if (asTag || (x_.Settings.ExportNonStandardTags && IsProgramTag(text.view()))) {
      x_.WriteParts(1, {u"1 ", asTag ? std::u16string_view(GedcomTags::Text(tagged->Tag)) : text.view(), blank, own}, true);
      if (const UnicodeString* type = note.Take(GedcomLabels::Field::Type)) {
        x_.TextWriter().WriteTextLine(2, ttTYPE, type->view());
      }
      return true;
    }
    // The user's own kind: its name is the event's (or the attribute's) type.
    x_.WriteParts(1, {attribute ? kLine<1, ttFACT> : form.Opening, blank, own}, true);
    x_.TextWriter().WriteTextLine(2, ttTYPE, text.view());
  } else {
    x_.WriteParts(1, {form.Opening, text.view()}, true);
    if (form.Type != nullptr) x_.WriteParts(2, {kLine<2, ttTYPE, u" ">, form.Type});
  }
  if (!text.IsEmpty()) x_.TextWriter().WriteAsTag(form.AliasLevel, form.AliasTag, id, form.TextPool);
  return true;
}

void GedcomPersonWriter::WriteAddress(const FEIT& fact) {
  const UnicodeString street = x_.TextWriter().FilteredText(orvfStraat, fact.Value);
  const UnicodeString city = x_.TextWriter().FilteredText(orvfPlaats, fact.Place);
  const UnicodeString country = x_.TextWriter().FilteredText(orvfLand, fact.Country);
  const UnicodeString postcode = fact.GetPostcode();
  // The address as it is written on a letter, street and postal code with city; the street's
  // first lines once more as ADR1 and ADR2, which other programs read as the street (the reader
  // passes over lines that repeat the address).
  UnicodeString address = street;
  if (!postcode.IsEmpty()) address += u"\r\n" + (city.IsEmpty() ? postcode : postcode + u" " + city);
  x_.WriteLine(1, kLine<1, ttRESI, u" ">);
  x_.TextWriter().WriteTextLine(2, ttADDR, address.view());
  UnicodeString more = street;
  for (const TagType tag : {ttADR1, ttADR2}) {
    const UnicodeString line = TakeLine(more);
    if (!line.IsEmpty()) x_.TextWriter().WriteTextLine(3, tag, line.view());
  }
  if (!street.IsEmpty()) x_.TextWriter().WriteAsTag(3, tt_ADDRAS, fact.Value, orvfStraat);
  if (!postcode.IsEmpty()) x_.TextWriter().WriteTextLine(3, ttPOST, postcode.view());
  if (!city.IsEmpty()) {
    x_.TextWriter().WriteTextLine(3, ttCITY, city.view());
    x_.TextWriter().WriteAsTag(4, tt_PLACAS, fact.Place, orvfPlaats);
  }
  if (!country.IsEmpty()) {
    x_.TextWriter().WriteTextLine(3, ttCTRY, country.view());
    x_.TextWriter().WriteAsTag(4, tt_CTRYAS, fact.Country, orvfLand);
  }
}

void GedcomPersonWriter::WriteMaterial(const PERSOON_REC& person, bool whole) {
  if (!x_.Settings.ExportImage) return;
  std::vector<ARCHIVE> items;
  if (whole) {
    x_.Tree->Materiaal().GetMaterialUnfiltered(person.Number, ObjectSoort::Persoon, items);
  } else {
    x_.Tree->Materiaal().GetMateriaal(person.Number, ObjectSoort::Persoon, items);
  }
  for (const ARCHIVE& item : items) {
    if (x_.Settings.ImagePublic && !item.IsPublish()) continue;
    if (!x_.Settings.ImageOne) {
      x_.ObjectWriter().WriteObject(item);
      WriteMediaLines(item.Number);
      continue;
    }
    if (item.MediaKind != MediaSoort::Foto) continue;
    x_.ObjectWriter().WriteObject(item);
    WriteMediaLines(item.Number);
    return;
  }
}

void GedcomPersonWriter::WriteMarks(const PERSOON_REC& person) {
  if (!x_.Settings.ExportNonStandardTags) return;
  auto mark = [&](PersoonFlag flag, const char16_t* line) {
    if (person.GetFlag(flag)) x_.WriteLine(1, line);
  };
  mark(PersoonFlag::Childless, kLine<1, tt_NOCHILD>);
  mark(PersoonFlag::WithoutRelation, kLine<1, tt_NOPARTNER>);
  mark(PersoonFlag::ChildrenOrdered, kLine<1, tt_SORTCHILD>);
  mark(PersoonFlag::PartnersOrdered, kLine<1, tt_SORTPARTNER>);
  if (person.Number != 0 && x_.Tree->GetSettings().Reference == person.Number) x_.WriteLine(1, kLine<1, tt_REFERENCE>);
  const struct {
    PersoonFlag Flag;
    uint32_t Category;
    const char16_t* Mark;
    const char16_t* CategoryLine;
  } research[] = {
      {PersoonFlag::Research1, person.ResearchCategory1, kLine<1, tt_INQUVAR1>, kLine<1, tt_INQUVAR1CAT, u" ">},
      {PersoonFlag::Research2, person.ResearchCategory2, kLine<1, tt_INQUVAR2>, kLine<1, tt_INQUVAR2CAT, u" ">},
      {PersoonFlag::Research3, person.ResearchCategory3, kLine<1, tt_INQUVAR3>, kLine<1, tt_INQUVAR3CAT, u" ">}};
  for (const auto& variant : research) {
    const UnicodeString text = x_.TextWriter().FilteredText(orvfUitzoeken, variant.Category);
    if (text.IsEmpty()) continue;
    if (person.GetFlag(variant.Flag)) x_.WriteLine(1, variant.Mark);
    x_.WriteParts(1, {variant.CategoryLine, text.view()}, true);
  }
  mark(PersoonFlag::Bold, kLine<1, tt_BOLD>);
  mark(PersoonFlag::Italic, kLine<1, tt_ITALIC>);
  mark(PersoonFlag::Underline, kLine<1, tt_UNDERLINE>);
  if (person.GetFlag(PersoonFlag::OwnColour)) {
    x_.WriteParts(1, {kLine<1, tt_COLOR, u" ">, Digits(person.Colour).view()});
  }
  mark(PersoonFlag::ResearchBirth, kLine<1, tt_INQUBIRT>);
  mark(PersoonFlag::ResearchRelations, kLine<1, tt_INQURELA>);
  mark(PersoonFlag::ResearchChildren, kLine<1, tt_INQUCHIL>);
  mark(PersoonFlag::ResearchDeath, kLine<1, tt_INQUDEAT>);
  mark(PersoonFlag::ExcludedFromChecks, kLine<1, tt_NOCHECK>);
}

void GedcomPersonWriter::WritePrivacyMarks(const PERSOON_REC& person) {
  if (!x_.Settings.ExportNonStandardTags) return;
  const bool permission = person.GetFlag(PersoonFlag::PublishPermitted);
  const bool objection = person.GetFlag(PersoonFlag::NotPublished);
  const bool note = x_.Settings.ExportNotePublish && x_.TextWriter().NoteWanted(person.PermissionNote);
  if (!permission && !objection && !note) return;
  x_.WriteLine(1, kLine<1, tt_PRIVACY>);
  if (permission) x_.WriteLine(2, kLine<2, tt_PUBLISH>);
  if (objection) x_.WriteLine(2, kLine<2, tt_OBJECTION>);
  if (note) x_.TextWriter().WriteNoteReference(2, person.PermissionNote);
}

void GedcomPersonWriter::WriteWitnesses(const PERSOON_REC& person, const std::vector<RELATIE_IDX>& personLinks) {
  // Without the check a link could name persons the export leaves out or may not show, so no
  // witness link is written then.
  if (!x_.Settings.ExportWitness) return;
  // Most persons witnessed nothing: their links, read once for the record, say so without a query.
  const auto asWitness = [](const RELATIE_IDX& l) { return l.Type >= RelatieType::AlsGetuigeHuwelijk; };
  if (std::none_of(personLinks.begin(), personLinks.end(), asWitness)) return;
  PERSOON_RELATIE links;
  x_.Tree->Relaties().GetGetuigeKoppelingen(person.Number, links);
  for (const PEREL& entry : links) {
    const RELATIE_IDX& link = entry.Relatie;
    const bool relation = link.Type == RelatieType::AlsGetuigeHuwelijk || link.Type == RelatieType::AlsGetuigeRegistratie;
    const bool event = link.Type == RelatieType::AlsGetuigeGeboorte || link.Type == RelatieType::AlsGetuigeOverlijden;
    if (!relation && !event) continue;
    if (!x_.Tree->Relaties().IsKoppelingInFilter(link) || !WitnessedShownWhole(link, relation)) continue;
    if (relation) {
      WriteRelationWitness(link);
      continue;
    }
    const UnicodeString role = link.Soort == RelatieSoort::Aangifte
                                   ? (link.Type == RelatieType::AlsGetuigeGeboorte ? u"birth registration" : u"death registration")
                                   : (link.Type == RelatieType::AlsGetuigeGeboorte ? u"baptize" : u"burial");
    const uint32_t target = Stamboom::GetExportNummer(link.Verwant);
    if (target != 0) WriteAssociation(target, kTagLine<2, ttTYPE, ttINDI>, role, link.Betrouwbaarheid);
  }
}

// A GEDCOM association points at a person: the witness of a relation is written as one to each
// of its partners, with the same role, which the reader joins again to the relation of the two.
void GedcomPersonWriter::WriteRelationWitness(const RELATIE_IDX& link) {
  UnicodeString role;
  if (link.Type == RelatieType::AlsGetuigeRegistratie) {
    role = u"witness of registered partnership";
  } else {
    static const char16_t* const kForms[] = {u"witness of civil marriage", u"witness of religious marriage",
                                             u"witness of marriage licence"};
    if (link.Soort < 0 || link.Soort > 2) return;
    role = kForms[link.Soort];
  }
  uint32_t partners[2] = {link.Verwant, 0};
  if (link.HuwelijkId != 0) {
    HUWELIJK relation;
    if (!x_.Tree->Relaties().ReadRelationRecord(link.HuwelijkId, relation)) return;
    partners[0] = relation.Partner1;
    partners[1] = relation.Partner2;
  } else {
    // A couple without a relation record: the witnessed person and their partner.
    const std::vector<RELATIE_IDX> others = x_.Tree->Relaties().LinksOfPerson(
        link.Verwant, [](const RELATIE_IDX& l) { return l.Type == RelatieType::Partner && l.HuwelijkId == 0; });
    if (!others.empty()) partners[1] = others.front().Verwant;
  }
  for (const uint32_t partner : partners) {
    const uint32_t target = partner == 0 ? 0 : Stamboom::GetExportNummer(partner);
    if (target != 0) WriteAssociation(target, kTagLine<2, ttTYPE, ttINDI>, role, link.Betrouwbaarheid);
  }
}

void GedcomPersonWriter::WriteAssociation(uint32_t person, std::u16string_view type, const UnicodeString& role,
                                    uint32_t quality) {
  x_.WritePointer(1, kLine<1, ttASSO, u" @I">, person);
  if (x_.Settings.ExportNonStandardTags && quality != 0) {
    x_.WriteParts(2, {kLine<2, tt_QUAY, u" ">, Digits(quality).view()});
  }
  x_.WriteParts(2, {type});
  x_.WriteLine(2, kLine<2, ttRELA, u" "> + role);
}

void GedcomPersonWriter::TakeMediaLines(const UnicodeString& note) {
  if (note.view().find(kPart<ttOBJE, u"", u" ">) == std::u16string_view::npos) return;
  const auto media = [](const GedcomLabels::Item& item) { return item.Kind == GedcomLabels::Part::MediaLine; };
  for (const GedcomLabels::Item& item : GedcomLabels::PersonNoteItems(note)) {
    if (media(item)) mediaLines_.push_back(item);
  }
  std::erase_if(noteItems_, media);
}

void GedcomPersonWriter::WriteMediaLines(uint32_t material) {
  UnicodeString lines;
  for (const GedcomLabels::Item& item : mediaLines_) {
    if (item.Material != material) continue;
    if (!lines.IsEmpty()) lines += u"\r\n";
    lines += item.Value;
  }
  if (!lines.IsEmpty()) x_.WriteKeptLines(lines.view(), std::u16string_view());
}

bool GedcomPersonWriter::WitnessedShownWhole(const RELATIE_IDX& witness, bool ofRelation) {
  if (!x_.IsExported(witness.Verwant)) return false;
  if (!ofRelation || witness.HuwelijkId == 0) return true;
  HUWELIJK relation;
  if (!x_.Tree->Relaties().ReadRelationRecord(witness.HuwelijkId, relation)) return true;
  for (const uint32_t partner : {relation.Partner1, relation.Partner2}) {
    if (partner != 0 && !x_.IsExported(partner)) return false;
  }
  return true;
}

void GedcomPersonWriter::WriteStamps(const PERSOON_REC& person) {
  // The entry data go inside CHAN: another program makes an event of every unknown tag of the
  // record itself, but skips one below a structure it knows.
  const bool entry = x_.Settings.ExportNonStandardTags && (person.CreatedDate != 0 || person.ChangedDate == 0);
  if (!entry && person.ChangedDate == 0) return;
  x_.WriteLine(1, kLine<1, ttCHAN>);
  if (person.ChangedDate != 0) {
    x_.DateWriter().WriteDate(2, person.ChangedDate);
    x_.WriteParts(3, {kLine<3, ttTIME, u" ">, StampTime(person.ChangedTime)});
  }
  if (!entry) return;
  x_.WriteLine(2, kLine<2, tt_NEW>);
  if (person.CreatedDate == 0) {
    x_.WriteLine(3, kLine<3, ttTYPE, u" 3">);
    return;
  }
  x_.WriteParts(3, {kLine<3, ttTYPE, u" ">, Digits(person.Origin).view()});
  x_.DateWriter().WriteDate(3, person.CreatedDate);
  x_.WriteParts(4, {kLine<4, ttTIME, u" ">, StampTime(person.CreatedTime)});
}

std::u16string_view GedcomPersonWriter::StampTime(uint32_t time) {
  if (time != stampTime_) {
    stampTimeText_ = objTime(time).Format(2);
    stampTime_ = time;
  }
  return stampTimeText_.view();
}
