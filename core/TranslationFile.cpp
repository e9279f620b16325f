/*
 * Reads translation files and turns their joined text into pairs for the translation table.
 * Translate::Load appends the program file and then the user file to one buffer, closes it with a
 * 0 unit and gives it to ParseTranslationText, which ends the texts in place and records pointers
 * into the buffer. Buffer and pairs then move together into SetPairs. The buffer must not grow
 * once parsing has begun, as that could move it away from the pointers.
 */
#include "core/TranslationFile.h"

#include <exception>
#include <limits>
#include <new>

#include "core/Memory.h"
#include "core/MessageBoxes.h"
#include "core/libTextFile.h"
#include "core/sFrmLog.h"
#include "platform/runtime/Diagnostics.h"
#include "platform/runtime/Format.h"

namespace {

constexpr size_t kNone = std::numeric_limits<size_t>::max();

// Index of the first `unit` at or after `from`, before `end`; kNone when there is none.
size_t Find(const std::vector<char16_t>& text, char16_t unit, size_t from, size_t end) {
  for (size_t i = from; i < end; ++i) {
    if (text[i] == unit) return i;
  }
  return kNone;
}

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

size_t SkipBlanks(const std::vector<char16_t>& text, size_t at, size_t end) {
  while (at < end && IsBlank(text[at])) ++at;
  return at;
}

bool StartsWithLanguageHeader(const std::vector<char16_t>& text, size_t end) {
  static constexpr char16_t kHeader[] = u"_lang(";
  // Six is the length of "_lang(" without its closing zero; a shorter text cannot hold the header
  // and must not be indexed that far.
  if (end < 6) return false;
  for (size_t i = 0; i < 6; ++i) {
    char16_t c = text[i];
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    if (c != kHeader[i]) return false;
  }
  return true;
}

// Reads the header when there is one; answers where the pairs start.
size_t ReadHeader(const std::vector<char16_t>& text, size_t end, uint32_t& language) {
  language = 0;
  if (!StartsWithLanguageHeader(text, end)) return 0;
  size_t at = SkipBlanks(text, 6, end);
  for (; at < end && text[at] >= u'0' && text[at] <= u'9'; ++at) {
    const uint32_t digit = text[at] - u'0';
    // Tests before multiplying, so the number sticks at the maximum instead of wrapping: 429496729
    // followed by 5 gives exactly 4294967295, while followed by 6 it exceeds the limit of
    // 429496728 and is clamped.
    language = language > (std::numeric_limits<uint32_t>::max() - digit) / 10 ? std::numeric_limits<uint32_t>::max()
                                                                             : language * 10 + digit;
  }
  at = SkipBlanks(text, at, end);
  if (at < end) ++at;  // the closing parenthesis
  // The blanks skipped here include the header's own line end, which therefore does not count
  // towards the capacity in ParseTranslationText.
  return SkipBlanks(text, at, end);
}

size_t CountUnit(const std::vector<char16_t>& text, char16_t unit, size_t from, size_t end) {
  size_t count = 0;
  for (size_t i = from; i < end; ++i) count += text[i] == unit;
  return count;
}

// The file's text appended to `text`; false when the file gave none (missing, in use, empty or
// unreadable: a file that cannot be read counts as absent).
bool AppendFileText(const UnicodeString& path, std::vector<char16_t>& text) {
  if (path.IsEmpty()) return false;
  uint32_t count = 0;
  int encoding = 0;
  char16_t* buffer = nullptr;
  try {
    // The buffer belongs to this function and goes back through MemFree on both ways out below.
    buffer = ReadTextFileInBuffer(path, count, encoding);
  } catch (const std::exception& e) {
    Diag::SendError(u"Translate::Load: " + UnicodeString::FromUtf8(e.what()));
    return false;
  }
  if (!buffer) return false;
  try {
    text.insert(text.end(), buffer, buffer + count);
  } catch (const std::bad_alloc&) {
    MemFree(buffer);
    return false;
  }
  MemFree(buffer);
  return true;
}

UnicodeString FileNameOnly(const UnicodeString& path) {
  // Without a "/" LastDelimiter gives 0, so the part starts at 1 and is the whole name.
  return path.SubString(path.LastDelimiter(u"/") + 1, path.Length());
}

}  // namespace

bool ParseTranslationText(std::vector<char16_t>& text, bool checkQuotes, TranslationParse& result) {
  result = TranslationParse();
  if (text.empty() || text.back() != 0) return false;
  // Leaves the closing 0 unit out of every search.
  const size_t end = text.size() - 1;
  const size_t start = ReadHeader(text, end, result.Language);

  // The number of line ends bounds the number of pairs: two pair lines with a single line end
  // between them give 1, and the second is not read.
  const size_t capacity = CountUnit(text, u'\n', start, end);
  if (capacity == 0) return false;
  try {
    result.Pairs.reserve(capacity);
  } catch (const std::bad_alloc&) {
    return false;
  }

  auto fail = [&] {
    result.BadLine = static_cast<int>(result.Pairs.size()) + 2;
    result.Pairs.clear();
    return false;
  };
  size_t quote = Find(text, u'"', start, end);
  while (quote != kNone && result.Pairs.size() < capacity) {
    if (checkQuotes) {
      const size_t lineEnd = Find(text, u'\n', quote, end);
      // Counts from the opening quote to the line end, or to the end of the text on a last line
      // without one.
      if (CountUnit(text, u'"', quote, lineEnd == kNone ? end : lineEnd) != 4) return fail();
    }
    const size_t sourceEnd = Find(text, u'"', quote + 1, end);
    if (sourceEnd == kNone) return fail();
    const size_t translationStart = Find(text, u'"', sourceEnd + 1, end);
    if (translationStart == kNone) return fail();
    const size_t translationEnd = Find(text, u'"', translationStart + 1, end);
    if (translationEnd == kNone) return fail();
    // Written only once all four quotes are found. Overwriting the quotes keeps the buffer's size,
    // so earlier pointers stay good.
    text[sourceEnd] = 0;
    text[translationEnd] = 0;
    // For "Ja" "Yes" at the start of the text the quotes stand at 0, 3, 5 and 9, so the pair
    // points to units 1 and 6.
    result.Pairs.push_back({text.data() + quote + 1, text.data() + translationStart + 1});

    const size_t lineEnd = Find(text, u'\n', translationEnd + 1, end);
    if (lineEnd == kNone) break;
    // Goes on to the next quote on a later line, passing over remarks after a pair and lines
    // without quotes, such as a header at the start of the user file's part.
    quote = Find(text, u'"', lineEnd + 1, end);
  }
  if (result.Pairs.empty()) return false;
  return true;
}

bool Translate::Load(const UnicodeString& programFile, const UnicodeString& userFile) {
  std::vector<char16_t> text;
  const bool fromProgram = AppendFileText(programFile, text);
  // Appended after the program's text, so that its pairs come later and win in SetPairs.
  const bool fromUser = AppendFileText(userFile, text);
  // Comes after the reading, so lookups keep the old table meanwhile, and before the parsing, so
  // that the failure returns below leave the table empty.
  Clear();
  if (!fromProgram && !fromUser) return false;
  TranslationParse parse;
  try {
    text.push_back(0);
    const bool checkQuotes = DebugLogging;
    if (!ParseTranslationText(text, checkQuotes, parse)) {
      // BadLine stays 0 when the text simply holds no pairs; that case fails without a message.
      if (checkQuotes && parse.BadLine > 0) {
        ShowError(Format(u"Fout in vertaaltabel " + FileNameOnly(programFile) + u" (regel %s)", parse.BadLine));
      }
      return false;
    }
  } catch (const std::bad_alloc&) {
    return false;
  }
  // The pairs point into the text's buffer, which moves along with the vector.
  SetPairs(std::move(text), std::move(parse.Pairs), parse.Language);
  return IsLoaded();
}
