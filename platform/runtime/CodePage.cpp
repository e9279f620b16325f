/*
 * Converts text to and from Windows-1252, UTF-8 and UTF-16 bytes. Windows-1252 is done here with
 * the kHigh table, indexed when decoding and searched when encoding; the UTF conversions are left
 * to UnicodeString, with UTF-8 checked here first when decoding. One DecodeText works out the
 * encoding from the mark and the content, the other takes the caller's word for it and refuses
 * invalid UTF-8.
 */
#include "platform/runtime/CodePage.h"

#include <array>
#include <cstdint>

#include "platform/runtime/Exception.h"
#include "platform/runtime/Format.h"

namespace CodePage {

namespace {

// Bytes 0x80-0x9F; every other byte is the Latin-1 character of the same value.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98-9F
};

// The byte of `unit`, or -1 when Windows-1252 has none.
int ByteOf(char16_t unit) {
  // Units 0x80 to 0x9F must go through the table instead: U+0081 is found at index 1 and gives
  // byte 0x81, while U+0080 is not in it and gives -1. U+20AC, at index 0, gives 0x80.
  if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF)) return unit;
  for (size_t i = 0; i < kHigh.size(); ++i) {
    if (kHigh[i] == unit) return static_cast<int>(0x80 + i);
  }
  return -1;
}

bool IsHighSurrogate(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLowSurrogate(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }
bool IsContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// Length of the valid sequence that starts at bytes[i], or 0 when it is not valid.
size_t Utf8SequenceLength(std::string_view bytes, size_t i) {
  // char may be signed, and a byte such as 0xE2 would then compare as negative in the range tests
  // below.
  const auto at = [&](size_t k) { return static_cast<unsigned char>(bytes[k]); };
  const unsigned char lead = at(i);
  if (lead < 0x80) return 1;
  size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;   // overlong
    if (lead == 0xED) high = 0x9F;  // surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;   // overlong
    if (lead == 0xF4) high = 0x8F;  // above U+10FFFF
  } else {
    return 0;  // a continuation byte, an overlong two-byte lead, or beyond U+10FFFF
  }
  // Must come before the reads that follow, which would otherwise run past the end of a truncated
  // sequence. The caller keeps i below the size, so the subtraction cannot wrap.
  if (bytes.size() - i < length) return 0;
  // E2 82 AC passes, as 82 lies within 80 to BF, and has length 3. ED A0 80 fails, as A0 is above
  // the limit of 9F set for ED.
  if (at(i + 1) < low || at(i + 1) > high) return 0;
  for (size_t k = 2; k < length; ++k) {
    if (!IsContinuation(at(i + k))) return 0;
  }
  return length;
}

std::string_view WithoutBom(std::string_view bytes, Bom bom) {
  // Drops just the mark that was asked for; a mark of another encoding stays in the bytes as
  // content.
  return DetectBom(bytes) == bom ? bytes.substr(BomLength(bom)) : bytes;
}

// Offset of the first byte of the first invalid sequence, or the size when there is none, so empty
// input is valid. A valid sequence has at least one byte, so the loop always moves on.
size_t FirstInvalidUtf8(std::string_view bytes) {
  size_t i = 0;
  while (i < bytes.size()) {
    const size_t n = Utf8SequenceLength(bytes, i);
    if (n == 0) return i;
    i += n;
  }
  return bytes.size();
}

}  // namespace

UnicodeString FromCp1252(std::string_view bytes) {
  std::u16string out(bytes.size(), u'\0');
  for (size_t i = 0; i < bytes.size(); ++i) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    // Byte 0x93 takes kHigh[0x13], which is U+201C; byte 0xE9 lies outside the table and becomes
    // U+00E9.
    out[i] = (b >= 0x80 && b <= 0x9F) ? kHigh[b - 0x80] : char16_t(b);
  }
  return UnicodeString(out);
}

std::string ToCp1252(const UnicodeString& text, char fallback) {
  const std::u16string_view units = text.view();
  std::string out;
  out.reserve(units.size());
  for (size_t i = 0; i < units.size(); ++i) {
    const int b = ByteOf(units[i]);
    if (b >= 0) {
      out.push_back(static_cast<char>(b));
      continue;
    }
    // A surrogate pair is one character and gets one fallback.
    if (IsHighSurrogate(units[i]) && i + 1 < units.size() && IsLowSurrogate(units[i + 1])) ++i;
    out.push_back(fallback);
  }
  return out;
}

bool FitsCp1252(const UnicodeString& text) {
  // Surrogate halves have no byte, so a character outside the basic plane makes the answer false.
  for (char16_t unit : text.view()) {
    if (ByteOf(unit) < 0) return false;
  }
  return true;
}

bool IsValidUtf8(std::string_view bytes) { return FirstInvalidUtf8(bytes) == bytes.size(); }

Bom DetectBom(std::string_view bytes) {
  if (bytes.starts_with("\xEF\xBB\xBF")) return Bom::Utf8;
  if (bytes.starts_with("\xFF\xFE")) return Bom::Utf16LE;
  if (bytes.starts_with("\xFE\xFF")) return Bom::Utf16BE;
  return Bom::None;
}

size_t BomLength(Bom bom) {
  switch (bom) {
    case Bom::Utf8:
      return 3;
    case Bom::Utf16LE:
    case Bom::Utf16BE:
      return 2;
    case Bom::None:
      break;
  }
  return 0;
}

UnicodeString DecodeText(std::string_view bytes) {
  const Bom bom = DetectBom(bytes);
  // Without a mark the length is 0 and the body is the whole input.
  const std::string_view body = bytes.substr(BomLength(bom));
  switch (bom) {
    case Bom::Utf8:
      return UnicodeString::FromUtf8(body);
    case Bom::Utf16LE:
      return UnicodeString::FromUtf16LE(body);
    case Bom::Utf16BE:
      return UnicodeString::FromUtf16BE(body);
    case Bom::None:
      break;
  }
  // One bad sequence decides for the whole text. In "caf" followed by a final E9, that byte
  // announces three bytes where one is left, so everything is read as Windows-1252. Plain ASCII
  // gives the same text either way.
  return IsValidUtf8(body) ? UnicodeString::FromUtf8(body) : FromCp1252(body);
}

std::string EncodeText(const UnicodeString& text, Encoding encoding) {
  switch (encoding) {
    case Encoding::Ansi:
      // Lossy: characters without a byte become '?'. FitsCp1252 tells beforehand whether that
      // would happen.
      return ToCp1252(text);
    case Encoding::Utf8:
      return text.ToUtf8();
    case Encoding::Utf8Bom:
      return "\xEF\xBB\xBF" + text.ToUtf8();
    case Encoding::Utf16LE:
      return "\xFF\xFE" + text.ToUtf16LE();
  }
  return {};
}

UnicodeString DecodeText(std::string_view bytes, Encoding encoding) {
  switch (encoding) {
    case Encoding::Ansi:
      return FromCp1252(bytes);
    case Encoding::Utf16LE:
      return UnicodeString::FromUtf16LE(WithoutBom(bytes, Bom::Utf16LE));
    case Encoding::Utf8:
    case Encoding::Utf8Bom:
      break;
  }
  const std::string_view body = WithoutBom(bytes, Bom::Utf8);
  const size_t bad = FirstInvalidUtf8(body);
  if (bad != body.size()) {
    // `bad` counts from after the mark, so the length of the skipped mark is added back: 4 behind
    // a three-byte mark is reported as byte 7.
    throw EConvertError(Format(u"Invalid UTF-8 at byte %u", bad + (bytes.size() - body.size())));
  }
  return UnicodeString::FromUtf8(body);
}

}  // namespace CodePage
