// Dates as the GEDCOM writer puts them: a standard DATE line wherever GEDCOM can say the date, an
// approximation otherwise, and the program's own _DATE line that keeps the special codes for a
// reader of the same kind.
#include <algorithm>
#include <string>
#include <string_view>

#include "core/PackedDate.h"
#include "gedcom/Gedcom.h"
#include "gedcom/GedcomDateWriter.h"
#include "gedcom/GedcomExport.h"
#include "gedcom/GedcomTags.h"

using GedcomTags::kPart;

using Digits = GedcomExport::Digits;

namespace {

constexpr const char16_t* kQualifiers[] = {u"", u"BEF", u"ABT", u"AFT"};
constexpr const char16_t* kMonths[] = {u"",    u"JAN", u"FEB", u"MAR", u"APR", u"MAY", u"JUN",
                                       u"JUL", u"AUG", u"SEP", u"OCT", u"NOV", u"DEC"};

// Dates are written for nearly every record: their few words are joined on the stack and handed
// over in one piece, as appending each word to a string cost more than the rest of the date.
class DateWords {
 public:
  void Add(std::u16string_view word) {
    if (size_ != 0) Append(u" ");
    Append(word);
  }
  void Append(std::u16string_view text) {
    const size_t n = std::min(text.size(), sizeof text_ / sizeof text_[0] - size_);
    std::copy_n(text.data(), n, text_ + size_);
    size_ += n;
  }
  void Into(std::u16string& text) const { text.assign(text_, size_); }

 private:
  char16_t text_[64];  // a qualifier, a day, a month, a year of at most ten digits and an era
  size_t size_ = 0;
};

bool IsDayNumber(int day) { return day >= 1 && day <= 31; }

uint32_t WithMonthAndDay(uint32_t date, int month, int day) {
  return (date & ~((15u << 16) | (63u << 20))) | (static_cast<uint32_t>(month) << 16) |
         (static_cast<uint32_t>(day) << 20);
}

}  // namespace

UnicodeString GedcomDateWriter::MonthToGedcom(bool dayKnown, int month) {
  if (month >= 1 && month <= 12) return kMonths[month];
  if (month == PackedDate::kMonthNotGiven) return dayKnown ? u"EMPTY" : u"";
  return u"UNKNOWN";
}

bool GedcomDateWriter::DateToGedcom(uint32_t date, bool strict, UnicodeString& out) {
  std::u16string text;
  if (!DateText(date, strict, text)) return false;
  out = UnicodeString(text);
  return true;
}

bool GedcomDateWriter::DateText(uint32_t date, bool strict, std::u16string& text) {
  const PackedDate d(date);
  const int year = d.YearField();
  const int month = d.MonthField();
  const int day = d.DayField();
  text.clear();
  DateWords words;
  if (d.QualifierField() != 0) words.Add(kQualifiers[d.QualifierField()]);
  if (strict) {
    if (month == 0 || year >= PackedDate::kMaxYear) return false;
    if (month == PackedDate::kMonthUnknown && day != PackedDate::kDayUnknown) return false;
    // GEDCOM has no date with a day but no month: a reader would take the day for the month.
    if (month > 12 && IsDayNumber(day)) return false;
    if (day > PackedDate::kDayNotGiven) return false;  // no stored date has such a day
    if (IsDayNumber(day)) words.Add(Digits(day).view());
    if (month <= 12) words.Add(kMonths[month]);
  } else {
    if (day <= 31) words.Add(Digits(day).view());
    const UnicodeString monthText = MonthToGedcom(IsDayNumber(day), month);
    if (!monthText.IsEmpty()) words.Add(monthText.view());
  }
  words.Add(Digits(year).view());
  if (d.IsNegative()) words.Append(u" BC");
  words.Into(text);
  return true;
}

bool GedcomDateWriter::DateToGedcomFallback(uint32_t date, UnicodeString& out) {
  std::u16string text;
  if (!FallbackText(date, text)) return false;
  out = UnicodeString(text);
  return true;
}

bool GedcomDateWriter::FallbackText(uint32_t date, std::u16string& text) {
  const PackedDate d(date);
  const int year = d.YearField();
  if (year == PackedDate::kYearUnknown || year == PackedDate::kYearNotGiven) return false;
  int month = d.MonthField();
  int day = d.DayField();
  if (month == 0 || month > 12) {
    month = PackedDate::kMonthNotGiven;
    day = PackedDate::kDayNotGiven;
  }
  if (day == 0 || day > 31) day = PackedDate::kDayNotGiven;
  return DateText(WithMonthAndDay(date, month, day), false, text);
}

void GedcomDateWriter::WriteDate(int level, uint32_t date) { WriteDateLines(level, u"", date); }

bool GedcomDateWriter::KeptDate(std::u16string_view line, std::u16string_view tags, uint32_t from,
                            uint32_t to, bool period, std::u16string_view& text) {
  // A fact without dates is still written, with its note: a phrase alone, which is no date of the
  // tree, goes out as its date again.
  if (from == 0 && to == 0 && !period) return false;
  const size_t at = line.find(kPart<ttDATE, u"", u" ">);
  if (at == std::u16string_view::npos) return false;
  if (at != 0) {
    // "<event> DATE ": the event's tag, one word.
    const std::u16string_view tag = line.substr(0, at - 1);
    if (line[at - 1] != u' ' || tag.find(u' ') != std::u16string_view::npos) return false;
    if (!tags.empty() && (u" " + std::u16string(tags) + u" ").find(u" " + std::u16string(tag) + u" ") == std::u16string::npos) {
      return false;
    }
  }
  text = line.substr(at + 5);
  if (from == 0 && to == 0) return text.size() > 2 && text.front() == u'(' && text.back() == u')';
  // A range with a hyphen ("1519-1520") is no GEDCOM date: the date the tree made of it goes out.
  if (text.find(u'-') != std::u16string_view::npos) return false;
  uint32_t first = 0;
  uint32_t second = 0;
  Gedcom::ParseDateValue(text, first, second);
  // Only while the tree's date is still the one read from the text: an edited date is written.
  return period ? first == from && second == to : Gedcom::EventDateOf(first, second) == from;
}

bool GedcomDateWriter::WriteKeptDate(int level, uint32_t note, std::u16string_view tags,
                                 uint32_t date) {
  if (note == 0 || date == 0) return false;
  const UnicodeString all = x_.TextWriter().NoteText(note);
  const std::u16string_view view = all.view();
  if (view.find(kPart<ttDATE, u"", u" ">) == std::u16string_view::npos) return false;  // nearly every note
  for (size_t start = 0; start <= view.size();) {
    const size_t end = std::min(view.find(u"\r\n", start), view.size());
    std::u16string_view text;
    if (KeptDate(view.substr(start, end - start), tags, date, 0, false, text)) {
      x_.WriteParts(level, {Digits(level).view(), kPart<ttDATE, u" ", u" ">, text});
      return true;
    }
    start = end + 2;
  }
  return false;
}

bool GedcomDateWriter::HoldsKeptDate(std::u16string_view line, std::u16string_view tags,
                                 uint32_t date) {
  std::u16string_view text;
  return KeptDate(line, tags, date, 0, false, text);
}

// One date under `tag` ("", "FROM " or "TO "): the standard line, or the approximation followed by
// the line that keeps the codes.
void GedcomDateWriter::WriteDateLines(int level, const char16_t* tag, uint32_t date) {
  if (date == 0) return;
  std::u16string& text = dateText_;
  if (DateText(date, true, text)) {
    x_.WriteParts(level, {Digits(level).view(), kPart<ttDATE, u" ", u" ">, tag, text});
    return;
  }
  if (FallbackText(date, text)) x_.WriteParts(level, {Digits(level).view(), kPart<ttDATE, u" ", u" ">, tag, text});
  if (!x_.Settings.ExportNonStandardTags) return;
  DateText(date, false, text);
  x_.WriteParts(level, {Digits(level).view(), kPart<tt_DATE, u" ", u" ">, tag, text});
}

void GedcomDateWriter::WritePeriod(int level, uint32_t from, uint32_t to) {
  if (from == 0 && to == 0) return;
  constexpr uint32_t kQualifier = 3u << 26;
  if (from != to && ((from & kQualifier) != 0 || (to & kQualifier) != 0)) {
    // GEDCOM has no qualifier within FROM and TO ("FROM ABT 1875" is read by no one): the DATE
    // line says the period without, and the own line keeps it.
    WritePlainPeriod(level, from & ~kQualifier, to & ~kQualifier);
    if (!x_.Settings.ExportNonStandardTags) return;
    std::u16string& first = dateText_;
    std::u16string& second = secondDateText_;
    DateText(from, false, first);
    DateText(to, false, second);
    if (to == 0) {
      x_.WriteParts(level, {Digits(level).view(), kPart<tt_DATE, u" ", u" FROM ">, first});
    } else if (from == 0) {
      x_.WriteParts(level, {Digits(level).view(), kPart<tt_DATE, u" ", u" TO ">, second});
    } else {
      WritePeriodLine(level, kPart<tt_DATE, u" ", u" ">, from, to, first, second);
    }
    return;
  }
  WritePlainPeriod(level, from, to);
}

void GedcomDateWriter::WritePlainPeriod(int level, uint32_t from, uint32_t to) {
  if (from == 0 && to == 0) return;
  if (to == 0) {
    WriteDateLines(level, u"FROM ", from);
    return;
  }
  if (from == 0) {
    WriteDateLines(level, u"TO ", to);
    return;
  }
  std::u16string& first = dateText_;
  std::u16string& second = secondDateText_;
  if (DateText(from, true, first) && DateText(to, true, second)) {
    WritePeriodLine(level, kPart<ttDATE, u" ", u" ">, from, to, first, second);
    return;
  }
  if (FallbackText(from, first) && FallbackText(to, second)) {
    WritePeriodLine(level, kPart<ttDATE, u" ", u" ">, from, to, first, second);
  }
  // The approximations lose the special codes, which the own line keeps.
  if (!x_.Settings.ExportNonStandardTags) return;
  DateText(from, false, first);
  DateText(to, false, second);
  WritePeriodLine(level, kPart<tt_DATE, u" ", u" ">, from, to, first, second);
}

void GedcomDateWriter::WritePeriodLine(int level, const char16_t* tag, uint32_t from, uint32_t to,
                                   std::u16string_view first, std::u16string_view second) {
  if (from == to) {
    x_.WriteParts(level, {Digits(level).view(), tag, first});
    return;
  }
  x_.WriteParts(level, {Digits(level).view(), tag, u"FROM ", first, u" TO ", second});
}
