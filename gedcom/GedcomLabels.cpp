// Labels of the lines of a fact's note that stand for a tag of the event.
#include "gedcom/GedcomLabels.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "core/Translate.h"
#include "gedcom/GedcomTags.h"

namespace GedcomLabels {

namespace {

struct Label {
  UnicodeString Text;
  Field Kind;
  UnicodeString Tag;  // made once with the labels: every line of a note shares it
};

UnicodeString Translated(const char16_t* text) { return TranslateString(TheTranslate(), text) + u": "; }

// The reader translates its labels as it writes them: read here the same way, once per question
// (the language may change between an import and an export).
std::vector<Label> FactLabels() {
  return {
      {Translated(u"Waarde"), Field::Value, u""},
      // The value of an attribute (FACT), which goes back to its own tag.
      {Translated(u"Kenmerk"), Field::Value, u"FACT"},
      {Translated(u"Soort"), Field::Type, u"TYPE"},
      {Translated(u"Plaats"), Field::Place, u"PLAC"},
      {Translated(u"Aankomstplaats"), Field::Place, u"PLAC"},
      {Translated(u"Vertrekplaats"), Field::Place, u"PLAC"},
      {Translated(GedcomTags::PlaceMap::kFact.data()), Field::Map, u"MAP"},
      {Translated(u"Aanleiding"), Field::Cause, u"CAUS"},
      {u"EMAIL: ", Field::Contact, u"EMAIL"},
      {u"WWW: ", Field::Contact, u"WWW"},
      // An LDS ordinance's temple and status, given back to their tags as the contact lines are.
      {u"TEMP: ", Field::Contact, u"TEMP"},
      {u"STAT: ", Field::Contact, u"STAT"},
      {MediaLabel(u"OBJE ", u"FILE"), Field::Media, u"FILE"},
      {MediaLabel(u"OBJE ", u"FORM"), Field::Media, u"FORM"},
      {MediaLabel(u"OBJE ", u"TITL"), Field::Media, u"TITL"},
      {MediaLabel(u"OBJE ", GedcomTags::kTranscriptionTag), Field::Media, GedcomTags::kTranscriptionTag},
  };
}

constexpr const char16_t* kLifeEvents[] = {u"BIRT", u"CHR", u"DEAT", u"BURI"};
constexpr std::u16string_view kMediaTags[] = {u"FILE", u"FORM", u"TITL", GedcomTags::kTranscriptionTag};

std::vector<Label> MakeAllLabels() {
  std::vector<Label> labels = FactLabels();
  for (const char16_t* event : kLifeEvents) {
    for (const std::u16string_view tag : kMediaTags) {
      labels.push_back({MediaLabel(LifeMediaPrefix(event).view(), tag), Field::Media, tag});
    }
  }
  return labels;
}

// Made again only when the translations change: an export asks for every note.
const std::vector<Label>& AllLabels() {
  struct Made {
    uint64_t Generation = 0;
    bool Reverse = false;
    std::vector<Label> Labels;
  };
  thread_local Made made;
  const Translate& translate = TheTranslate();
  const uint64_t generation = translate.Generation();
  const bool reverse = translate.IsReverse();
  if (made.Labels.empty() || made.Generation != generation || made.Reverse != reverse) {
    made = {generation, reverse, MakeAllLabels()};
  }
  return made.Labels;
}

// The lines of a text that CR LF ends.
std::vector<std::u16string_view> SplitLines(std::u16string_view text) {
  std::vector<std::u16string_view> lines;
  size_t start = 0;
  while (true) {
    const size_t end = text.find(u"\r\n", start);
    lines.push_back(text.substr(start, end == std::u16string_view::npos ? std::u16string_view::npos : end - start));
    if (end == std::u16string_view::npos) return lines;
    start = end + 2;
  }
}

// The label a line begins with, if any.
const Label* LabelOf(const std::vector<Label>& labels, std::u16string_view text) {
  const auto label = std::find_if(labels.begin(), labels.end(),
                                  [&](const Label& l) { return text.starts_with(l.Text.view()); });
  return label == labels.end() ? nullptr : &*label;
}

}  // namespace

UnicodeString MediaLabel(std::u16string_view prefix, std::u16string_view tag) {
  return UnicodeString(prefix) + UnicodeString(tag) + u": ";
}

UnicodeString LifeMediaPrefix(std::u16string_view event) { return UnicodeString(event) + u" OBJE "; }

UnicodeString LifeTypeLabel(std::u16string_view event) { return UnicodeString(event) + u" TYPE: "; }

bool IsKeptLifeType(std::u16string_view line, std::u16string_view events) {
  const size_t at = line.find(u" TYPE: ");
  if (at == std::u16string_view::npos || at == 0) return false;
  const std::u16string_view tag = line.substr(0, at);
  if (tag.find(u' ') != std::u16string_view::npos) return false;
  for (size_t start = 0; start <= events.size();) {
    const size_t end = std::min(events.find(u' ', start), events.size());
    if (events.substr(start, end - start) == tag) return true;
    start = end + 1;
  }
  return false;
}

std::u16string_view KeptLifeType(std::u16string_view note, std::u16string_view events) {
  // Nearly every note has none.
  if (note.find(u" TYPE: ") == std::u16string_view::npos) return {};
  for (const std::u16string_view line : SplitLines(note)) {
    if (IsKeptLifeType(line, events)) return line.substr(line.find(u" TYPE: ") + 7);
  }
  return {};
}

bool IsLifeMediaOf(const Line& line, std::u16string_view event) {
  const std::u16string_view text = line.Text.view();
  return line.Kind == Field::Media && text.starts_with(event) && text.substr(event.size()).starts_with(u" OBJE ");
}

std::vector<Line> FactLines(const UnicodeString& note) {
  std::vector<Line> lines;
  // Every label ends in ": "; most notes have none, and the labels are translated for each question.
  const bool labelled = note.Pos(u": ") != 0;
  static const std::vector<Label> kNone;
  const std::vector<Label>& labels = labelled ? AllLabels() : kNone;
  for (const std::u16string_view text : SplitLines(note.view())) {
    const Label* label = LabelOf(labels, text);
    if (!label) {
      const UnicodeString whole(text);  // the value is the whole line: one text serves both
      lines.push_back({Field::None, UnicodeString(), whole, whole});
    } else {
      lines.push_back({label->Kind, label->Tag, UnicodeString(text.substr(label->Text.Length())), UnicodeString(text)});
    }
  }
  return lines;
}

namespace {

// The place of a line in the writer's order: its field, and for an object the event it belongs to
// (the life events in their order, then the fact's own), as the writer leaves some of them in the
// text. Coordinates rank as places, so that they stay after the place they came with.
int WriterRank(const Line& line) {
  static constexpr Field kOrder[] = {Field::Value, Field::Type,  Field::Place,
                                     Field::Cause, Field::Contact, Field::Media, Field::None};
  const Field kind = line.Kind == Field::Map ? Field::Place : line.Kind;
  const int field = static_cast<int>(std::find(std::begin(kOrder), std::end(kOrder), kind) - std::begin(kOrder));
  int event = 0;
  for (const char16_t* life : kLifeEvents) {
    if (IsLifeMediaOf(line, life)) break;
    ++event;
  }
  return field * 8 + event;
}

// Whether the lines stand in the writer's order already, as nearly every note the reader makes
// does (most have one line): told from the text, without making its lines.
bool InOrder(std::u16string_view note) {
  if (note.find(u"\r\n") == std::u16string_view::npos) return true;
  const std::vector<Label>& labels = AllLabels();
  int last = 0;
  for (const std::u16string_view text : SplitLines(note)) {
    const Label* label = LabelOf(labels, text);
    Line line;
    if (label) {
      line.Kind = label->Kind;
      // Only an object's text decides its event.
      if (line.Kind == Field::Media) line.Text = UnicodeString(text);
    }
    const int rank = WriterRank(line);
    if (rank < last) return false;
    last = rank;
  }
  return true;
}

}  // namespace

UnicodeString InWriterOrder(const UnicodeString& note) {
  // Most notes have no label at all: they stay as they are.
  if (note.Pos(u": ") == 0 || InOrder(note.view())) return note;
  const std::vector<Line> lines = FactLines(note);
  const auto rank = [](const Line& line) { return WriterRank(line); };
  std::vector<const Line*> ordered;
  for (const Line& line : lines) ordered.push_back(&line);
  std::stable_sort(ordered.begin(), ordered.end(), [&](const Line* a, const Line* b) { return rank(*a) < rank(*b); });
  UnicodeString out;
  for (const Line* line : ordered) {
    if (!out.IsEmpty()) out += u"\r\n";
    out += line->Text;
  }
  return out;
}

UnicodeString PartLabel(Part part) {
  switch (part) {
    case Part::NameNote: return Translated(u"Notitie bij de naam");
    case Part::NameSource: return Translated(u"Bron bij de naam");
    case Part::Source: return Translated(u"Bron");
    case Part::FamsNote: return u"FAMS NOTE: ";
    case Part::FamsSource: return u"FAMS SOUR: ";
    case Part::FamcNote: return u"FAMC NOTE: ";
    case Part::FamcSource: return u"FAMC SOUR: ";
    case Part::FamilyLine:
    case Part::ChildFamilyLine:
    case Part::MediaLine:
    case Part::Own: break;
  }
  return UnicodeString();
}

bool IsPartnerPart(Part part) { return part == Part::FamsNote || part == Part::FamsSource; }

bool IsLinkPart(Part part) { return IsPartnerPart(part) || part == Part::FamcNote || part == Part::FamcSource; }

namespace {

// The number after `prefix` at the start of `line` and the length up to it; 0 when there is none.
size_t NumberAfter(std::u16string_view line, std::u16string_view prefix, uint32_t& number) {
  if (!line.starts_with(prefix)) return 0;
  size_t at = prefix.size();
  uint64_t value = 0;
  while (at < line.size() && line[at] >= u'0' && line[at] <= u'9' && value <= UINT32_MAX) {
    value = value * 10 + (line[at++] - u'0');
  }
  if (at == prefix.size() || value == 0 || value > UINT32_MAX) return 0;
  number = static_cast<uint32_t>(value);
  return at;
}

// The part and family of a line that starts with a link's label naming its family ("FAMS 12 NOTE: "),
// or the material of an object's line ("OBJE 17: "), and the label's length; 0 when the line has none.
size_t NumberedLabel(std::u16string_view line, Part& part, uint32_t& number) {
  if (const size_t at = NumberAfter(line, u"OBJE ", number); at != 0 && line.substr(at).starts_with(u": ")) {
    part = Part::MediaLine;
    return at + 2;
  }
  const bool fams = line.starts_with(u"FAMS ");
  const size_t at = NumberAfter(line, fams ? u"FAMS " : u"FAMC ", number);
  if (at == 0) return 0;
  const std::u16string_view rest = line.substr(at);
  if (rest.starts_with(u": ")) {
    part = fams ? Part::FamilyLine : Part::ChildFamilyLine;
    return at + 2;
  }
  const bool note = rest.starts_with(u" NOTE: ");
  if (!note && !rest.starts_with(u" SOUR: ")) return 0;
  part = fams ? (note ? Part::FamsNote : Part::FamsSource) : (note ? Part::FamcNote : Part::FamcSource);
  return at + 7;
}

}  // namespace

UnicodeString FamilyBlockLabel(uint32_t family) { return u"FAMS " + IntToStr(static_cast<int64_t>(family)) + u": "; }

UnicodeString ChildFamilyLabel(uint32_t family) { return u"FAMC " + IntToStr(static_cast<int64_t>(family)) + u": "; }

UnicodeString MediaLineLabel(uint32_t material) { return u"OBJE " + IntToStr(static_cast<int64_t>(material)) + u": "; }

UnicodeString TreePointer(bool family, uint32_t number) {
  return UnicodeString(family ? u"@#R" : u"@#P") + IntToStr(static_cast<int64_t>(number)) + u"@";
}

bool IsTreePointer(std::u16string_view value, bool& family, uint32_t& number) {
  if (value.size() < 5 || value.size() > 14 || !value.starts_with(u"@#") || value.back() != u'@') return false;
  if (value[2] != u'P' && value[2] != u'R') return false;
  uint64_t n = 0;
  for (const char16_t c : value.substr(3, value.size() - 4)) {
    if (c < u'0' || c > u'9') return false;
    n = n * 10 + static_cast<uint64_t>(c - u'0');
  }
  if (n == 0 || n > UINT32_MAX) return false;
  family = value[2] == u'R';
  number = static_cast<uint32_t>(n);
  return true;
}

UnicodeString PartLabel(Part part, uint32_t family) {
  if (part == Part::FamilyLine) return FamilyBlockLabel(family);
  if (part == Part::ChildFamilyLine) return ChildFamilyLabel(family);
  if (family == 0 || !IsLinkPart(part)) return PartLabel(part);
  const bool note = part == Part::FamsNote || part == Part::FamcNote;
  return UnicodeString(IsPartnerPart(part) ? u"FAMS " : u"FAMC ") + IntToStr(static_cast<int64_t>(family)) +
         (note ? u" NOTE: " : u" SOUR: ");
}

std::vector<Item> PersonNoteItems(const UnicodeString& note) {
  static constexpr Part kLabelled[] = {Part::NameNote, Part::NameSource, Part::Source,    Part::FamsNote,
                                       Part::FamsSource, Part::FamcNote,   Part::FamcSource};
  std::vector<std::pair<Part, UnicodeString>> labels;
  for (const Part part : kLabelled) labels.emplace_back(part, PartLabel(part));
  std::vector<Item> items(1);
  bool first = true;  // the first line of the current item
  for (const std::u16string_view line : SplitLines(note.view())) {
    Part part = Part::Own;
    uint32_t number = 0;
    if (const size_t length = NumberedLabel(line, part, number)) {
      Item item{part, UnicodeString(line.substr(length))};
      (part == Part::MediaLine ? item.Material : item.Family) = number;
      items.push_back(std::move(item));
      first = false;
      continue;
    }
    const auto label = std::find_if(labels.begin(), labels.end(),
                                    [&](const auto& l) { return line.starts_with(l.second.view()); });
    if (label != labels.end()) {
      items.push_back({label->first, UnicodeString(line.substr(label->second.Length()))});
      first = false;
      continue;
    }
    // A family's or an object's lines are one line each: text after them is the person's own.
    const Part last = items.back().Kind;
    const bool single = last == Part::FamilyLine || last == Part::ChildFamilyLine || last == Part::MediaLine;
    Item& item = single ? items.front() : items.back();
    if (!first || !item.Value.IsEmpty()) item.Value += u"\r\n";
    item.Value += UnicodeString(line);
    first = false;
  }
  return items;
}

namespace {
constexpr std::u16string_view kTitleLabel = u"TITL: ";
}  // namespace

UnicodeString CitationForNote(const UnicodeString& source) {
  const std::u16string_view text = source.view();
  if (!text.starts_with(kTitleLabel)) return source;
  const std::u16string_view rest = text.substr(kTitleLabel.size());
  const std::u16string_view title = rest.substr(0, std::min(rest.find(u"\r\n"), rest.size()));
  // An empty title keeps its label: the lines after it would otherwise seem the title.
  if (UnicodeString(title).Trim().IsEmpty()) return source;
  return UnicodeString(rest);
}

UnicodeString CitationFromNote(const UnicodeString& shown) {
  if (shown.view().starts_with(kTitleLabel)) return shown;
  return UnicodeString(kTitleLabel) + shown;
}

}  // namespace GedcomLabels
