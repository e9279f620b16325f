// The SOUR and REPO records of the GEDCOM writer, and the fields of a citation.
#include <algorithm>
#include <utility>
#include <vector>

#include "core/libFile.h"
#include "gedcom/GedcomExport.h"
#include "gedcom/GedcomLabels.h"
#include "gedcom/GedcomObjectWriter.h"
#include "gedcom/GedcomSourceWriter.h"
#include "gedcom/GedcomTags.h"
#include "platform/runtime/FilePaths.h"
#include "platform/runtime/FileSystem.h"
#include "platform/runtime/StandardFolders.h"
#include "tree/MateriaalVolgorde.h"
#include "tree/Stamboom.h"
#include "tree/StamboomTeksten.h"

using GedcomTags::kLabel;
using GedcomTags::kLine;
using GedcomTags::kLinkTag;
using GedcomTags::kPart;
using GedcomTags::kTags;
using GedcomTags::kTranscriptionTag;

using Digits = GedcomExport::Digits;

// Cuts the text at its CR LF breaks, looks up each line's label in a table and makes a field of
// what follows it. The values are not copied, so the string passed in must outlive the vector
// returned.
std::vector<GedcomSourceWriter::SourceField> GedcomSourceWriter::SourceFields(const UnicodeString& text) {
  // The labels the reader gives a source's lines, with the tag each goes back to.
  struct Label {
    // The label as it stands at the start of a line, closing blank included; the search below
    // relies on that last character being one it may drop.
    std::u16string_view Text;
    // The tag alone does not tell where a field belongs: NOTE goes back under the record, under
    // its REPO or under the citation, and the kind decides which.
    SourceField::Kinds Kind;
    std::u16string_view Tag;
  };
  // Of a transcription and a web link, which the table has no member for, as the reader makes them.
  static const UnicodeString kRecordTranscription =
      GedcomLabels::MediaLabel(kPart<ttOBJE, u"", u" ">, kTranscriptionTag);
  static const UnicodeString kCitationTranscription =
      GedcomLabels::MediaLabel((UnicodeString(kTags<ttSOUR, ttOBJE>) + u" ").view(), kTranscriptionTag);
  static const UnicodeString kWebLink = UnicodeString(kLinkTag) + u": ";
  // The table holds views into the three strings above, so those are static too and must be built
  // before it.
  static const Label kLabels[] = {
      {kLabel<ttTITL>, SourceField::RecordTag, kTags<ttTITL>},
      {kLabel<ttAUTH>, SourceField::RecordTag, kTags<ttAUTH>},
      {kLabel<ttPUBL>, SourceField::RecordTag, kTags<ttPUBL>},
      {kLabel<ttABBR>, SourceField::RecordTag, kTags<ttABBR>},
      {kLabel<ttREFN>, SourceField::RecordTag, kTags<ttREFN>},
      {kLabel<ttNAME>, SourceField::RecordTag, kTags<ttNAME>},
      {kLabel<ttNOTE>, SourceField::RecordTag, kTags<ttNOTE>},
      {kLabel<ttTEXT>, SourceField::Text, kTags<ttTEXT>},
      {kLabel<ttREPO>, SourceField::Repository, kTags<ttREPO>},
      {kLabel<ttCALN>, SourceField::CallNumber, kTags<ttCALN>},
      {kLabel<ttREPO, ttNOTE>, SourceField::RepositoryNote, kTags<ttNOTE>},
      {kLabel<ttPAGE>, SourceField::CitationTag, kTags<ttPAGE>},
      {kLabel<ttQUAY>, SourceField::CitationTag, kTags<ttQUAY>},
      {kLabel<ttSOUR, ttNOTE>, SourceField::CitationTag, kTags<ttNOTE>},
      {kLabel<ttDATA, ttDATE>, SourceField::DataDate, kTags<ttDATE>},
      {kLabel<ttDATA, ttTEXT>, SourceField::DataText, kTags<ttTEXT>},
      {kLabel<ttOBJE, ttFILE>, SourceField::RecordMedia, kTags<ttFILE>},
      {kLabel<ttOBJE, ttFORM>, SourceField::RecordMedia, kTags<ttFORM>},
      {kLabel<ttOBJE, ttTITL>, SourceField::RecordMedia, kTags<ttTITL>},
      {kLabel<ttSOUR, ttOBJE, ttFILE>, SourceField::CitationMedia, kTags<ttFILE>},
      {kLabel<ttSOUR, ttOBJE, ttFORM>, SourceField::CitationMedia, kTags<ttFORM>},
      {kLabel<ttSOUR, ttOBJE, ttTITL>, SourceField::CitationMedia, kTags<ttTITL>},
      {kRecordTranscription.view(), SourceField::RecordMedia, kTranscriptionTag},
      {kCitationTranscription.view(), SourceField::CitationMedia, kTranscriptionTag},
      {kWebLink.view(), SourceField::CitationTag, kLinkTag},
  };
  std::vector<SourceField> fields;
  const std::u16string_view all = text.view();
  size_t start = 0;
  // The bound is inclusive so that an empty text still gives one round, and with it one TEXT field
  // with an empty value.
  while (start <= all.size()) {
    size_t end = all.find(u"\r\n", start);
    if (end == std::u16string_view::npos) end = all.size();
    const std::u16string_view line = all.substr(start, end - start);
    const Label* label = nullptr;
    // The search does not stop at a match: if several labels fit the same line, the last one in
    // the table wins, so the order of the entries counts.
    for (const Label& candidate : kLabels) {
      // A label without its blank is a field left empty: stored texts end without one.
      if (line.starts_with(candidate.Text) || line == candidate.Text.substr(0, candidate.Text.size() - 1)) {
        label = &candidate;
      }
    }
    if (label) {
      // A line that matched without the closing blank is one character shorter than its label, and
      // substr would throw past its end. With a label of 7 characters and a line of 6, the cut is
      // made at 6 and the value is empty.
      fields.push_back({label->Kind, label->Tag, line.substr(std::min(line.size(), label->Text.size()))});
    } else if (fields.empty()) {
      fields.push_back({SourceField::Text, kTags<ttTEXT>, line});
    } else {
      // A further line of a field's value: the value reaches on over the line break before it.
      std::u16string_view& value = fields.back().Value;
      // The field's start is recovered from its view, which points into the text even when it is
      // empty. A value at 7 to 10 followed by a line at 12 to 14 becomes the 7 characters from 7
      // on, break included.
      const auto from = static_cast<size_t>(value.data() - all.data());
      value = all.substr(from, end - from);
    }
    // After the last line this lands beyond the size and ends the loop. A text that ends in a
    // break gets one more round with an empty line, which adds that break to the last value.
    start = end + 2;
  }
  return fields;
}

void GedcomSourceWriter::WriteSources() {
  for (const auto& [number, unused] : GedcomExport::InNumberOrder(x_.Sources)) {
    const UnicodeString text = x_.TextWriter().FilteredText(orvfBronTekst, number);
    // A source without text gets no record, but it still counts as a step of the progress below.
    if (x_.Settings.ExportSource && !text.IsEmpty()) {
      x_.WriteLine(0, u"0 @S" + IntToStr(number) + kPart<ttSOUR, u"@ ">);
      WriteSourceFields(text);
    }
    x_.StepProgress();
    x_.FlushBlock();
  }
  x_.Sources.clear();
  // The repositories come last because writing the source fields is what collects and numbers
  // them.
  WriteRepositories();
}

// Equal texts share one number, counted from 1: two different texts get 1 and 2, and the first one
// asked for again gives 1. The comparison is exact, so a differing blank makes another repository.
uint32_t GedcomSourceWriter::RepositoryNumber(std::u16string_view text) {
  const auto [number, added] = x_.RepositoryNumbers.try_emplace(std::u16string(text), 0);
  if (added) {
    x_.Repositories.emplace_back(text);
    // The zero put in by try_emplace is replaced by the size after the append, which is the text's
    // position plus one.
    number->second = static_cast<uint32_t>(x_.Repositories.size());
  }
  return number->second;
}

void GedcomSourceWriter::WriteRepositories() {
  for (size_t i = 0; i < x_.Repositories.size(); ++i) {
    const std::u16string_view text = x_.Repositories[i];
    const size_t lineEnd = std::min(text.find(u"\r\n"), text.size());
    // The same position plus one as RepositoryNumber gave out, so the pointers in the SOUR records
    // meet their REPO record.
    x_.WriteParts(0, {u"0 @R", Digits(i + 1).view(), kPart<ttREPO, u"@ ">});
    x_.WriteParts(1, {kLine<1, ttNAME, u" ">, text.substr(0, lineEnd)}, true);
    if (lineEnd < text.size()) x_.WriteParts(1, {kLine<1, ttNOTE, u" ">, text.substr(lineEnd + 2)}, true);
    x_.FlushBlock();
  }
  x_.Repositories.clear();
  // List and numbers are cleared together, since a number left behind would point at a place in
  // the list that is gone.
  x_.RepositoryNumbers.clear();
}

// The record's fields back to their tags; a text without labels (or its lines before the first
// label) is the record's TEXT. The citation's fields are written with each citation.
void GedcomSourceWriter::WriteSourceFields(const UnicodeString& text) {
  // Whether the field before this one stood under a REPO line, which a call number or note can
  // then join.
  bool repository = false;
  bool media = false;
  const std::vector<SourceField> fields = SourceFields(text);
  // Goes before the loop so that the title precedes the TEXT it is taken from.
  WriteDerivedTitle(fields);
  for (const SourceField& field : fields) {
    if (field.Kind != SourceField::RecordMedia) media = false;
    switch (field.Kind) {
      case SourceField::Text:
        x_.WriteLine(1, kLine<1, ttTEXT>);
        // The check pass skips blanks after TEXT and may take the value for a pointer, but does
        // neither for CONC, so a text with leading blanks is read back whole.
        x_.WriteParts(1, {kLine<2, ttCONC, u" ">, field.Value}, true);
        break;
      case SourceField::RecordTag:
        if (field.Value.empty()) {
          x_.WriteParts(1, {u"1 ", field.Tag});  // a title left empty, as the record had it
        } else {
          x_.WriteParts(1, {u"1 ", field.Tag, u" ", field.Value}, true);
        }
        break;
      case SourceField::Repository:
        x_.WriteParts(1, {kLine<1, ttREPO, u" @R">, Digits(RepositoryNumber(field.Value)).view(), u"@"});
        break;
      case SourceField::CallNumber:
      case SourceField::RepositoryNote:
        // A call number or note without a repository before it gets a bare REPO line to stand
        // under. A call number and a note in a row share one, as the flag is set after the first.
        if (!repository) x_.WriteLine(1, kLine<1, ttREPO>);
        x_.WriteParts(2, {u"2 ", field.Tag, u" ", field.Value}, true);
        break;
      case SourceField::RecordMedia: x_.ObjectWriter().WriteMediaLine(1, field.Tag, field.Value, media); break;
      default: break;
    }
    // Set after the switch, because the cases above need the state the previous field left.
    repository = field.Kind == SourceField::Repository || field.Kind == SourceField::CallNumber ||
                 field.Kind == SourceField::RepositoryNote;
  }
}

// Other programs name a source by its title: a text entered here has none, and its first line
// stands in for it (the reader drops a title that only repeats the text's first line).
void GedcomSourceWriter::WriteDerivedTitle(const std::vector<SourceField>& fields) {
  if (fields.empty() || fields.front().Kind != SourceField::Text) return;
  for (const SourceField& field : fields) {
    // A title left empty counts as well, so none is derived beside it.
    if (field.Kind == SourceField::RecordTag && field.Tag == kTags<ttTITL>) return;
  }
  const std::u16string_view first = FirstLineOf(fields.front().Value);
  if (!first.empty()) x_.WriteParts(1, {kLine<1, ttTITL, u" ">, first}, true);
}

// Trims blanks and tabs only and returns a view into the caller's text, empty when the first line
// holds nothing else.
std::u16string_view GedcomSourceWriter::FirstLineOf(std::u16string_view text) {
  text = text.substr(0, std::min(text.find(u"\r\n"), text.size()));
  while (!text.empty() && (text.back() == u' ' || text.back() == u'\t')) text.remove_suffix(1);
  while (!text.empty() && (text.front() == u' ' || text.front() == u'\t')) text.remove_prefix(1);
  return text;
}

void GedcomSourceWriter::WriteCitationFields(const UnicodeString& text, int level) {
  // With the default level 2, PAGE and the DATA line come at 3, and the DATE and TEXT below DATA
  // at 4.
  const int field = level + 1;
  const Digits fieldLevel(field);
  const Digits dataLevel(field + 1);
  bool data = false;
  bool media = false;
  for (const SourceField& line : SourceFields(text)) {
    if (line.Kind != SourceField::CitationMedia) media = false;
    const bool dataField = line.Kind == SourceField::DataDate || line.Kind == SourceField::DataText;
    // One DATA line opens each run of date and text fields. A date and a text in a row share it;
    // with a PAGE between them the text gets a second one.
    if (dataField && !data) x_.WriteParts(field, {fieldLevel.view(), kPart<ttDATA, u" ">});
    data = dataField;
    switch (line.Kind) {
      case SourceField::CitationTag:
        x_.WriteParts(field, {fieldLevel.view(), u" ", line.Tag, u" ", line.Value}, true);
        break;
      case SourceField::DataDate:
        x_.WriteParts(field + 1, {dataLevel.view(), kPart<ttDATE, u" ", u" ">, line.Value}, true);
        break;
      case SourceField::DataText:
        x_.WriteParts(field + 1, {dataLevel.view(), kPart<ttTEXT, u" ", u" ">, line.Value}, true);
        break;
      case SourceField::CitationMedia: x_.ObjectWriter().WriteMediaLine(field, line.Tag, line.Value, media); break;
      // Fields of the record itself, unlabelled text included, are passed over here.
      default: break;
    }
  }
}
