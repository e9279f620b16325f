#pragma once
// Text files from outside the tree (GEDCOM files, translation tables, report templates), read whole
// into one UTF-16 buffer: the encoding comes from the byte-order mark, or without one from a UTF-8
// validity test, and the result is a zero-terminated buffer from the memory pool.
#include <cstddef>
#include <cstdint>

#include "platform/runtime/UnicodeString.h"

class TStream;

// Encoding codes. Detection gives only teAnsi to teUtf32LE; teAscii and teAnsel name character sets
// that a file declares itself (GEDCOM).
enum TextEncoding : int {
  teAscii = 0,
  teAnsel = 1,
  teAnsi = 2,       // Windows-1252
  teUtf8 = 3,       // with byte-order mark
  teUtf8NoBom = 4,
  teUtf16BE = 5,
  teUtf16LE = 6,
  teUtf32BE = 7,
  teUtf32LE = 8,
};

// Code pages of ConvertBytesToWide.
constexpr unsigned kCodePageAnsi = 0;
constexpr unsigned kCodePageUtf8 = 65001;

// Files above this size are refused as too large, so that no buffer size can overflow.
constexpr int64_t kMaxTextFileBytes = int64_t(1) << 30;

// "ASCII", "ANSEL", "ANSI", "UTF-8", "UTF-8 (geen BOM)", "UTF-16 (Big Endian)",
// "UTF-16 (Little Endian)"; "UNKNOWN" for every other code, UTF-32 included.
UnicodeString GetEncodingName(int code);

// UTF-8 validity automaton states.
constexpr unsigned kUtf8Accept = 0;
constexpr unsigned kUtf8Reject = 1;

// Runs the automaton over the bytes from `state`, stopping early once it rejects; stores and answers
// the final state. A state above 1 means the bytes stop inside a sequence.
unsigned Utf8Validate(unsigned& state, const void* bytes, size_t length);

char16_t SwapBytes16(char16_t unit);

// The encoding of a file: teUtf8, teUtf16LE, teUtf16BE, teUtf32LE or teUtf32BE from its mark;
// otherwise teUtf8NoBom when its bytes pass the automaton (also pure 7-bit text and text that stops
// inside a sequence), else teAnsi. Every file shorter than 4 bytes is teAnsi. Throws when the file
// cannot be opened or read.
int DetectTextFileEncoding(const UnicodeString& path);

// The whole file as count UTF-16 units plus a terminating 0, in a pool buffer that the caller returns
// with MemFree; U+FEFF inside the text becomes U+2060. Null without an error for a missing file, a
// file in use, or a file with nothing after its mark (count 0). `encoding` is stored as soon as it is
// known, also when the read then fails. Throws (after telling the diagnostic sink) for UTF-32, files
// above kMaxTextFileBytes, read failures and invalid UTF-8.
char16_t* ReadTextFileInBuffer(const UnicodeString& path, uint32_t& count, int& encoding);

// Reads the rest of the stream and converts it from kCodePageUtf8 (strictly) or, for every other
// value, the ANSI code page. Answers a pool buffer with room for count + 1 units, the terminator not
// written, or null when nothing remained. `path` only names the file in messages.
char16_t* ConvertBytesToWide(const UnicodeString& path, TStream& stream, uint32_t& count, unsigned codePage);
