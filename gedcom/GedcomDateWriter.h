#pragma once
// The dates of the GEDCOM writer: a standard DATE line wherever GEDCOM can say the date, an
// approximation otherwise, and the program's own _DATE line that keeps the special codes.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/runtime/UnicodeString.h"

class GedcomExport;

class GedcomDateWriter {
 public:
  explicit GedcomDateWriter(GedcomExport& exporter) : x_(exporter) {}
  GedcomDateWriter(const GedcomDateWriter&) = delete;
  GedcomDateWriter& operator=(const GedcomDateWriter&) = delete;

  void WriteDate(int level, uint32_t date);
  // A date the tree cannot hold as the file had it (a range, a period, another calendar, "CAL")
  // is kept by the reader as a line of its event's note: "<event> DATE <text>". While the tree's
  // date is the one read from that text, the text is the DATE that goes out, and the line is no
  // note text. `tags`: the events whose lines count, one word each ("BAPM CHR CHRA"; any, when
  // empty); `period`: a fact's two dates, which may both be empty for a date phrase alone.
  bool KeptDate(std::u16string_view line, std::u16string_view tags, uint32_t from, uint32_t to,
                bool period, std::u16string_view& text);
  // The DATE line of an event's date from such a line of `note`; false (nothing written) without one.
  bool WriteKeptDate(int level, uint32_t note, std::u16string_view tags, uint32_t date);
  bool HoldsKeptDate(std::u16string_view line, std::u16string_view tags, uint32_t date);
  void WritePeriod(int level, uint32_t from, uint32_t to);
  // The same for dates without a qualifier, or both of one qualifier.
  void WritePlainPeriod(int level, uint32_t from, uint32_t to);
  bool DateToGedcom(uint32_t date, bool strict, UnicodeString& out);
  bool DateToGedcomFallback(uint32_t date, UnicodeString& out);
  UnicodeString MonthToGedcom(bool dayKnown, int month);

 private:
  void WriteDateLines(int level, const char16_t* tag, uint32_t date);
  void WritePeriodLine(int level, const char16_t* tag, uint32_t from, uint32_t to, std::u16string_view first,
                       std::u16string_view second);
  // DateToGedcom and DateToGedcomFallback into a string the caller keeps: dates go on nearly
  // every record, and these lines are built in buffers kept for the whole export.
  bool DateText(uint32_t date, bool strict, std::u16string& text);
  bool FallbackText(uint32_t date, std::u16string& text);

  GedcomExport& x_;
  std::u16string dateText_;        // the date, or a period's first date, being written
  std::u16string secondDateText_;  // a period's second date
};
