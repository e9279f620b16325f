#include "core/libTextFile.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <memory>
#include <system_error>

#include "core/Memory.h"
#include "platform/runtime/FileLock.h"
#include "platform/runtime/CodePage.h"
#include "platform/runtime/Diagnostics.h"
#include "platform/runtime/Exception.h"
#include "platform/runtime/FileSystem.h"
#include "platform/runtime/LargeMemory.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Streams.h"

namespace {

// Byte classes of the UTF-8 automaton.
constexpr std::array<uint8_t, 256> kByteClass = [] {
  std::array<uint8_t, 256> c{};
  for (int b = 0x80; b <= 0x8F; ++b) c[b] = 1;
  for (int b = 0x90; b <= 0x9F; ++b) c[b] = 9;
  for (int b = 0xA0; b <= 0xBF; ++b) c[b] = 7;
  c[0xC0] = c[0xC1] = 8;
  for (int b = 0xC2; b <= 0xDF; ++b) c[b] = 2;
  c[0xE0] = 10;
  for (int b = 0xE1; b <= 0xEC; ++b) c[b] = 3;
  c[0xED] = 4;
  c[0xEE] = c[0xEF] = 3;
  c[0xF0] = 11;
  for (int b = 0xF1; b <= 0xF3; ++b) c[b] = 6;
  c[0xF4] = 5;
  for (int b = 0xF5; b <= 0xFF; ++b) c[b] = 8;
  return c;
}();

// Transitions, indexed state * 16 + class; classes 12 to 15 do not occur.
constexpr uint8_t kTransitions[9 * 16] = {
    0, 1, 2, 3, 5, 8, 7, 1, 1, 1, 4, 6, 1, 1, 1, 1,  //
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,  //
    1, 0, 1, 1, 1, 1, 1, 0, 1, 0, 1, 1, 1, 1, 1, 1,  //
    1, 2, 1, 1, 1, 1, 1, 2, 1, 2, 1, 1, 1, 1, 1, 1,  //
    1, 1, 1, 1, 1, 1, 1, 2, 1, 1, 1, 1, 1, 1, 1, 1,  //
    1, 2, 1, 1, 1, 1, 1, 1, 1, 2, 1, 1, 1, 1, 1, 1,  //
    1, 1, 1, 1, 1, 1, 1, 3, 1, 3, 1, 1, 1, 1, 1, 1,  //
    1, 3, 1, 1, 1, 1, 1, 3, 1, 3, 1, 1, 1, 1, 1, 1,  //
    1, 3, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,  //
};

constexpr size_t kChunk = 65536;

// The first index from `i` on whose byte has its high bit set, or `length`.
size_t SkipSevenBit(const unsigned char* p, size_t i, size_t length) {
  constexpr uint64_t kHighBits = 0x8080808080808080ull;
  for (; i + 8 <= length; i += 8) {
    uint64_t word;
    std::memcpy(&word, p + i, sizeof word);
    if (word & kHighBits) break;
  }
  while (i < length && p[i] < 0x80) ++i;
  return i;
}

// U+FEFF becomes U+2060 (no byte-order mark may survive inside the text). Most texts have none, so
// four units are tested at a time and only a word holding one is rewritten.
void ReplaceMarks(char16_t* text, uint32_t count) {
  constexpr uint64_t kMarks = 0xFEFFFEFFFEFFFEFFull;
  constexpr uint64_t kOnes = 0x0001000100010001ull;
  constexpr uint64_t kHighBits = 0x8000800080008000ull;
  uint32_t i = 0;
  for (; i + 4 <= count; i += 4) {
    uint64_t w;
    std::memcpy(&w, text + i, sizeof w);
    const uint64_t v = w ^ kMarks;  // a zero unit where the text holds a mark
    if (((v - kOnes) & ~v & kHighBits) == 0) continue;
    for (uint32_t j = i; j < i + 4; ++j) {
      if (text[j] == 0xFEFF) text[j] = 0x2060;
    }
  }
  for (; i < count; ++i) {
    if (text[i] == 0xFEFF) text[i] = 0x2060;
  }
}

// Widens well-formed UTF-8 (the automaton accepted it) into `out`; answers the units written.
size_t WidenUtf8(const unsigned char* p, size_t length, char16_t* out) {
  char16_t* o = out;
  size_t i = 0;
  while (i < length) {
    const size_t ascii = SkipSevenBit(p, i, length);
    for (; i < ascii; ++i) *o++ = p[i];
    if (i == length) break;
    const unsigned b = p[i];
    if (b < 0xE0) {
      *o++ = static_cast<char16_t>(((b & 0x1F) << 6) | (p[i + 1] & 0x3F));
      i += 2;
    } else if (b < 0xF0) {
      *o++ = static_cast<char16_t>(((b & 0x0F) << 12) | ((p[i + 1] & 0x3F) << 6) | (p[i + 2] & 0x3F));
      i += 3;
    } else {
      const uint32_t c = ((b & 0x07) << 18) | ((p[i + 1] & 0x3F) << 12) | ((p[i + 2] & 0x3F) << 6) | (p[i + 3] & 0x3F);
      *o++ = static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
      *o++ = static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
      i += 4;
    }
  }
  return static_cast<size_t>(o - out);
}

struct PoolDeleter {
  void operator()(void* buffer) const { MemFree(buffer); }
};
template <typename T>
using PoolBuffer = std::unique_ptr<T, PoolDeleter>;

// Tells the diagnostic sink, then throws the same text.
[[noreturn]] void Raise(const UnicodeString& text) {
  Diag::SendError(text);
  throw Exception(text);
}

[[noreturn]] void RaiseTooLarge(const UnicodeString& path) {
  Raise(Format(u"Bestand %ls is te groot om in te kunnen lezen.", path));
}

[[noreturn]] void RaiseReadError(const UnicodeString& path) { Raise(u"Fout tijdens inlezen bestand " + path); }

void CheckSize(const UnicodeString& path, int64_t bytes) {
  if (bytes > kMaxTextFileBytes) RaiseTooLarge(path);
}

// A pool buffer for count units and the terminator; the too-large error when there is none.
// A result of `count` units and its end mark. When all of it is written (`whole`), its pages are
// made present on several cores at once.
PoolBuffer<char16_t> ResultBuffer(const UnicodeString& path, uint32_t count, bool whole = true) {
  const size_t bytes = (size_t(count) + 1) * sizeof(char16_t);
  PoolBuffer<char16_t> buffer(static_cast<char16_t*>(MemNew(bytes)));
  if (!buffer) RaiseTooLarge(path);
  if (whole) LargeMemory::Populate(buffer.get(), bytes);
  return buffer;
}

void ReadExactly(const UnicodeString& path, TStream& stream, void* buffer, int64_t bytes) {
  if (stream.Read(buffer, bytes) != bytes) RaiseReadError(path);
}

int EncodingFromMark(const unsigned char b[4]) {
  if (b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF) return teUtf8;
  if (b[0] == 0xFF && b[1] == 0xFE && b[2] == 0 && b[3] == 0) return teUtf32LE;
  if (b[0] == 0 && b[1] == 0 && b[2] == 0xFE && b[3] == 0xFF) return teUtf32BE;
  if (b[0] == 0xFF && b[1] == 0xFE) return teUtf16LE;
  if (b[0] == 0xFE && b[1] == 0xFF) return teUtf16BE;
  return -1;
}

// Runs the automaton over the whole stream from its start, chunk by chunk.
int EncodingFromContent(const UnicodeString& path, TStream& stream) {
  const int64_t size = stream.Size();
  stream.SetPosition(0);
  std::unique_ptr<char[]> chunk(new char[kChunk]);
  unsigned state = kUtf8Accept;
  for (int64_t done = 0; done < size && state != kUtf8Reject;) {
    const int64_t n = std::min<int64_t>(kChunk, size - done);
    ReadExactly(path, stream, chunk.get(), n);
    Utf8Validate(state, chunk.get(), static_cast<size_t>(n));
    done += n;
  }
  return state == kUtf8Reject ? teAnsi : teUtf8NoBom;
}

size_t MarkLength(int encoding) {
  switch (encoding) {
    case teUtf8:
      return 3;
    case teUtf16LE:
    case teUtf16BE:
      return 2;
    default:
      return 0;
  }
}

char16_t* ReadUtf16(const UnicodeString& path, TStream& stream, uint32_t& count, bool bigEndian) {
  const int64_t remaining = stream.Size() - stream.Position();
  count = static_cast<uint32_t>(remaining / 2);
  if (count == 0) return nullptr;
  PoolBuffer<char16_t> result = ResultBuffer(path, count);
  if (!bigEndian) {
    // An odd trailing byte is read too; the terminator then takes its place.
    ReadExactly(path, stream, result.get(), remaining);
    return result.release();
  }
  PoolBuffer<char16_t> raw(static_cast<char16_t*>(MemNew(size_t(count) * sizeof(char16_t))));
  if (!raw) RaiseReadError(path);
  ReadExactly(path, stream, raw.get(), int64_t(count) * 2);
  for (uint32_t i = 0; i < count; ++i) result.get()[i] = SwapBytes16(raw.get()[i]);
  return result.release();
}

char16_t* ReadBody(const UnicodeString& path, int encoding, uint32_t& count) {
  TFileStream stream(path, fmOpenRead | fmShareDenyWrite);
  stream.SetPosition(static_cast<int64_t>(MarkLength(encoding)));
  switch (encoding) {
    case teUtf16LE:
      return ReadUtf16(path, stream, count, false);
    case teUtf16BE:
      return ReadUtf16(path, stream, count, true);
    case teUtf8:
    case teUtf8NoBom:
      return ConvertBytesToWide(path, stream, count, kCodePageUtf8);
    default:
      return ConvertBytesToWide(path, stream, count, kCodePageAnsi);
  }
}

char16_t* ReadUnmarked(const UnicodeString& path, uint32_t& count, int& encoding);

}  // namespace

UnicodeString GetEncodingName(int code) {
  switch (code) {
    case teAscii:
      return u"ASCII";
    case teAnsel:
      return u"ANSEL";
    case teAnsi:
      return u"ANSI";
    case teUtf8:
      return u"UTF-8";
    case teUtf8NoBom:
      return u"UTF-8 (geen BOM)";
    case teUtf16BE:
      return u"UTF-16 (Big Endian)";
    case teUtf16LE:
      return u"UTF-16 (Little Endian)";
    default:
      return u"UNKNOWN";
  }
}

unsigned Utf8Validate(unsigned& state, const void* bytes, size_t length) {
  const auto* p = static_cast<const unsigned char*>(bytes);
  size_t i = 0;
  while (i < length && state != kUtf8Reject) {
    // Outside a sequence, 7-bit text leaves the state as it is: skip it a word at a time.
    if (state == kUtf8Accept) i = SkipSevenBit(p, i, length);
    if (i < length) state = kTransitions[state * 16 + kByteClass[p[i++]]];
  }
  return state;
}

char16_t SwapBytes16(char16_t unit) { return static_cast<char16_t>((unit >> 8) | (unit << 8)); }

int DetectTextFileEncoding(const UnicodeString& path) {
  TFileStream stream(path, fmOpenRead | fmShareDenyWrite);
  unsigned char head[4] = {0, 0, 0, 0};
  if (stream.Read(head, sizeof head) < static_cast<int64_t>(sizeof head)) return teAnsi;
  const int marked = EncodingFromMark(head);
  return marked >= 0 ? marked : EncodingFromContent(path, stream);
}

char16_t* ReadTextFileInBuffer(const UnicodeString& path, uint32_t& count, int& encoding) {
  count = 0;
  // Only a writer keeps the reader out: two readers of one file, in one process or two, both read it.
  if (!FileSystem::FileExists(path) || FileLock::IsWriteLocked(path)) return nullptr;
  try {
    // Refused before anything is read; the stream readers check again what they meet.
    CheckSize(path, FileSystem::FileSize(path));
    if (char16_t* text = ReadUnmarked(path, count, encoding)) {
      text[count] = 0;
      ReplaceMarks(text, count);
      return text;
    }
    encoding = DetectTextFileEncoding(path);
    if (encoding == teUtf32BE || encoding == teUtf32LE) Raise(u"Orvelin kan geen UTF32-bestanden lezen");
    char16_t* text = ReadBody(path, encoding, count);
    if (!text) {
      count = 0;
      return nullptr;
    }
    text[count] = 0;
    ReplaceMarks(text, count);
    return text;
  } catch (const std::exception& e) {
    Diag::SendException(u"ReadTextFileInBuffer", e);
    throw;
  }
}

namespace {

// The read step of the decoders below: the file is decoded as it is read, so that its bytes are
// never held whole beside the text.
constexpr size_t kDecodeChunk = size_t(1) << 20;
// How far ahead of the widened text its result is made present, in units.
constexpr size_t kPresentAhead = size_t(64) << 20;

// The general UTF-8 decoder on the bytes of the rest of the stream, held whole: the road of text
// that is not well-formed, which gives the error.
char16_t* ConvertWholeUtf8(const UnicodeString& path, TStream& stream, int64_t n, uint32_t& count) {
  PoolBuffer<char> bytes(static_cast<char*>(MemNew(static_cast<size_t>(n))));
  if (!bytes) RaiseReadError(path);
  ReadExactly(path, stream, bytes.get(), n);
  const std::string_view raw(bytes.get(), static_cast<size_t>(n));
  UnicodeString text;
  if (!UnicodeString::TryFromUtf8(raw, text)) {
    const UnicodeString reason = UnicodeString::FromUtf8(std::generic_category().message(EILSEQ));
    Raise(u"Fout " + reason + u" tijdens inlezen bestand " + path);
  }
  bytes.reset();
  count = static_cast<uint32_t>(text.Length());
  PoolBuffer<char16_t> result = ResultBuffer(path, count);
  std::memcpy(result.get(), text.c_str(), size_t(count) * sizeof(char16_t));
  return result.release();
}

// Windows-1252 is one unit per byte: each step is decoded straight into the result.
char16_t* ConvertAnsi(const UnicodeString& path, TStream& stream, int64_t n, uint32_t& count) {
  PoolBuffer<char16_t> result = ResultBuffer(path, static_cast<uint32_t>(n));
  std::unique_ptr<char[]> chunk(new char[kDecodeChunk]);
  for (int64_t done = 0; done < n;) {
    const auto step = static_cast<size_t>(std::min<int64_t>(kDecodeChunk, n - done));
    ReadExactly(path, stream, chunk.get(), static_cast<int64_t>(step));
    const UnicodeString text = CodePage::FromCp1252(std::string_view(chunk.get(), step));
    std::memcpy(result.get() + done, text.c_str(), step * sizeof(char16_t));
    done += static_cast<int64_t>(step);
  }
  count = static_cast<uint32_t>(n);
  return result.release();
}

// The start of the sequence that the last bytes of `p` leave open: the last lead byte.
size_t OpenSequenceStart(const unsigned char* p, size_t length) {
  size_t i = length;
  while (i > 0 && (p[i - 1] & 0xC0) == 0x80) --i;
  return i > 0 ? i - 1 : 0;
}

// UTF-8 validated and widened step by step into a result of one unit per byte (the most it can
// need); a sequence cut by a step's end goes on in the next. Null, with the stream back at `start`,
// for text that is not well-formed; `ending` then tells a byte no UTF-8 has (kUtf8Reject) from a
// sequence the file's end cuts short.
char16_t* WidenUtf8Stream(const UnicodeString& path, TStream& stream, int64_t n, uint32_t& count,
                          unsigned* ending = nullptr) {
  const int64_t start = stream.Position();
  PoolBuffer<char16_t> result = ResultBuffer(path, static_cast<uint32_t>(n), false);
  std::unique_ptr<unsigned char[]> chunk(new unsigned char[kDecodeChunk + 4]);
  unsigned state = kUtf8Accept;
  size_t open = 0;  // bytes of a cut sequence at the start of chunk
  size_t units = 0;
  size_t present = 0;  // units of the result made present
  for (int64_t done = 0; done < n;) {
    const auto step = static_cast<size_t>(std::min<int64_t>(kDecodeChunk, n - done));
    // Text beyond ASCII fills only part of the result: its pages are made present a stretch ahead
    // of what is written, not all at once.
    if (units + open + step > present) {
      const size_t upto = std::min(static_cast<size_t>(n), units + kPresentAhead);
      LargeMemory::Populate(result.get() + present, (upto - present) * sizeof(char16_t));
      present = upto;
    }
    ReadExactly(path, stream, chunk.get() + open, static_cast<int64_t>(step));
    done += static_cast<int64_t>(step);
    if (Utf8Validate(state, chunk.get() + open, step) == kUtf8Reject) break;
    const size_t held = open + step;
    const size_t whole = state == kUtf8Accept ? held : OpenSequenceStart(chunk.get(), held);
    units += WidenUtf8(chunk.get(), whole, result.get() + units);
    open = held - whole;
    std::memmove(chunk.get(), chunk.get() + whole, open);
  }
  if (ending) *ending = state;
  if (state != kUtf8Accept) {
    stream.SetPosition(start);
    return nullptr;
  }
  count = static_cast<uint32_t>(units);
  return result.release();
}

// A file of at least four bytes without a mark, read in one pass: as UTF-8 while its bytes are
// well-formed, else from its start as Windows-1252 when a byte is no UTF-8 at all, which is what the
// encoding's detection and the reading after it would give, each going through the whole file. Null, having read nothing for
// good, for every other file.
char16_t* ReadUnmarked(const UnicodeString& path, uint32_t& count, int& encoding) {
  // Shared as the detection opens the file: others may read it at the same time, not write it.
  TFileStream stream(path, fmOpenRead | fmShareDenyWrite);
  unsigned char head[4] = {0, 0, 0, 0};
  if (stream.Read(head, sizeof head) < static_cast<int64_t>(sizeof head) || EncodingFromMark(head) >= 0)
    return nullptr;
  stream.SetPosition(0);
  const int64_t n = stream.Size();
  unsigned ending = kUtf8Accept;
  char16_t* text = WidenUtf8Stream(path, stream, n, count, &ending);
  encoding = ending == kUtf8Reject ? teAnsi : teUtf8NoBom;
  if (text) return text;
  // Cut short, the text is still UTF-8 to the detection: the general decoder gives the error.
  return encoding == teAnsi ? ConvertAnsi(path, stream, n, count) : ConvertWholeUtf8(path, stream, n, count);
}

}  // namespace

char16_t* ConvertBytesToWide(const UnicodeString& path, TStream& stream, uint32_t& count, unsigned codePage) {
  count = 0;
  const int64_t n = stream.Size() - stream.Position();
  if (n <= 0) return nullptr;
  CheckSize(path, n);
  if (codePage != kCodePageUtf8) return ConvertAnsi(path, stream, n, count);
  // Well-formed text is widened straight into the result; anything else takes the general
  // decoder, which gives the error.
  if (char16_t* text = WidenUtf8Stream(path, stream, n, count)) return text;
  return ConvertWholeUtf8(path, stream, n, count);
}
