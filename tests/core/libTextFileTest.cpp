#include "core/libTextFile.h"

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "core/Memory.h"
#include "platform/runtime/Diagnostics.h"
#include "platform/runtime/Exception.h"
#include "platform/runtime/Streams.h"
#include "tests/support/TestSupport.h"

namespace {

UnicodeString U(const std::string& path) { return UnicodeString::FromUtf8(path); }

struct ReadResult {
  bool isNull = true;
  UnicodeString text;
  uint32_t count = 0;
  int encoding = -1;
};

ReadResult Read(const std::string& path) {
  ReadResult r;
  char16_t* buffer = ReadTextFileInBuffer(U(path), r.count, r.encoding);
  r.isNull = buffer == nullptr;
  if (buffer) {
    EXPECT_EQ(buffer[r.count], 0);
    r.text = UnicodeString(buffer, static_cast<int>(r.count));
    MemFree(buffer);
  }
  return r;
}

std::string FileWith(const std::string& bytes) {
  static int n = 0;
  const std::string path = testsupport::ScratchFolder("text") + "/f" + std::to_string(++n);
  testsupport::WriteBytes(path, bytes);
  return path;
}

// Collects what reaches the diagnostic sink while it lives.
class DiagnosticTexts {
 public:
  DiagnosticTexts() {
    Diag::SetSink([this](const UnicodeString& text) {
      std::lock_guard<std::mutex> lock(mutex_);
      texts_.push_back(text);
    });
  }
  ~DiagnosticTexts() { Diag::SetSink({}); }
  std::vector<UnicodeString> texts() {
    std::lock_guard<std::mutex> lock(mutex_);
    return texts_;
  }

 private:
  std::mutex mutex_;
  std::vector<UnicodeString> texts_;
};

}  // namespace

TEST(libTextFile, DutchSampleReadsBackInEveryEncoding) {
  const UnicodeString expected = U(testsupport::ReadBytes(testsupport::FixturePath("fixtures/sample-utf8.txt")));
  ASSERT_GT(expected.Pos(u"€"), 0);
  struct Case {
    const char* file;
    int encoding;
  };
  const Case cases[] = {
      {"sample-utf8.txt", teUtf8NoBom},  {"sample-utf8-bom.txt", teUtf8},   {"sample-utf16le.txt", teUtf16LE},
      {"sample-utf16be.txt", teUtf16BE}, {"sample-cp1252.txt", teAnsi},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string path = testsupport::FixturePath(std::string("fixtures/") + c.file);
    EXPECT_EQ(DetectTextFileEncoding(U(path)), c.encoding);
    const ReadResult r = Read(path);
    EXPECT_EQ(r.encoding, c.encoding);
    EXPECT_EQ(r.text, expected);
    EXPECT_EQ(r.count, static_cast<uint32_t>(expected.Length()));
  }
}

TEST(libTextFile, MarksAndShortFiles) {
  struct Case {
    std::string bytes;
    int encoding;
    const char16_t* text;  // null: no buffer
  };
  const Case cases[] = {
      {"", teAnsi, nullptr},
      {"\xEF\xBB\xBF", teAnsi, u"ï»¿"},  // shorter than 4 bytes: ANSI, mark and all
      {"\xEF\xBB\xBF" "A", teUtf8, u"A"},
      {"\xFF\xFE", teAnsi, u"ÿþ"},
      {std::string("\xFF\xFE" "A\0", 4), teUtf16LE, u"A"},
      {std::string("\xFF\xFE" "A\0" "B", 5), teUtf16LE, u"A"},  // an odd last byte is dropped
      {std::string("\xFE\xFF\0A\0B", 6), teUtf16BE, u"AB"},
      {std::string("\xFF\xFE" "A\0\xFF\xFE" "B\0", 8), teUtf16LE, u"A\u2060B"},
      {"\xEF\xBB\xBF" "A\xEF\xBB\xBF" "B", teUtf8, u"A\u2060B"},
      {"plain 7-bit text", teUtf8NoBom, u"plain 7-bit text"},
      {"caf\xE9 au lait", teAnsi, u"café au lait"},
      {"\x80\x81\x8D", teAnsi, u"€\u0081\u008D"},  // every cp1252 byte has a character
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    const std::string path = FileWith(c.bytes);
    EXPECT_EQ(DetectTextFileEncoding(U(path)), c.encoding);
    const ReadResult r = Read(path);
    EXPECT_EQ(r.encoding, c.encoding);
    EXPECT_EQ(r.isNull, c.text == nullptr);
    EXPECT_EQ(r.text, UnicodeString(c.text ? c.text : u""));
    if (!c.text) {
      EXPECT_EQ(r.count, 0u);
    }
  }
}

TEST(libTextFile, UnreadableContentRaisesAfterTheEncodingIsKnown) {
  struct Case {
    std::string bytes;
    int encoding;
    const char* message;
  };
  const Case cases[] = {
      {std::string("\xFF\xFE\0\0A\0\0\0", 8), teUtf32LE, "Orvelin kan geen UTF32-bestanden lezen"},
      {std::string("\0\0\xFE\xFF\0\0\0A", 8), teUtf32BE, "Orvelin kan geen UTF32-bestanden lezen"},
      {"abc\xC3", teUtf8NoBom, " tijdens inlezen bestand "},  // stops inside a sequence
      {"\xEF\xBB\xBF" "ab\xE9", teUtf8, " tijdens inlezen bestand "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    const std::string path = FileWith(c.bytes);
    DiagnosticTexts diagnostics;
    uint32_t count = 7;
    int encoding = -1;
    try {
      ReadTextFileInBuffer(U(path), count, encoding);
      ADD_FAILURE() << "no error";
    } catch (const Exception& e) {
      EXPECT_GT(e.Message.Pos(U(c.message)), 0) << e.Message;
      if (c.encoding != teUtf32LE && c.encoding != teUtf32BE) {
        EXPECT_TRUE(e.Message.StartsWith(u"Fout "));
      }
      const std::vector<UnicodeString> texts = diagnostics.texts();
      ASSERT_EQ(texts.size(), 2u);  // the failure itself, then once more under the function's name
      EXPECT_EQ(texts[0], e.Message);
      EXPECT_EQ(texts[1], u"ReadTextFileInBuffer: " + e.Message);
    }
    EXPECT_EQ(encoding, c.encoding);
  }
}

TEST(libTextFile, MissingOrInUseFilesAnswerNullWithoutError) {
  EXPECT_TRUE(Read(testsupport::ScratchFolder("missing") + "/none.txt").isNull);
  EXPECT_TRUE(Read(testsupport::ScratchFolder("folder")).isNull);

  const std::string path = FileWith("in use");
  {
    TFileStream writer(U(path), fmOpenReadWrite | fmShareExclusive);
    const ReadResult r = Read(path);
    EXPECT_TRUE(r.isNull);
    EXPECT_EQ(r.encoding, -1);
  }
  EXPECT_EQ(Read(path).text, u"in use");
  {
    // Another reader, as a second report run on one template, keeps nobody out.
    TFileStream reader(U(path), fmOpenRead | fmShareDenyWrite);
    EXPECT_EQ(Read(path).text, u"in use");
    EXPECT_EQ(DetectTextFileEncoding(U(path)), teUtf8NoBom);
  }
  EXPECT_THROW(DetectTextFileEncoding(U(path + ".missing")), EFOpenError);
}

TEST(libTextFile, RefusesFilesAboveTheLimit) {
  const std::string path = FileWith("\xEF\xBB\xBF" "A");
  {
    TFileStream stream(U(path), fmOpenReadWrite);
    stream.SetSize(kMaxTextFileBytes + 1);  // sparse: nothing is written
  }
  DiagnosticTexts diagnostics;
  uint32_t count = 0;
  int encoding = -1;
  try {
    ReadTextFileInBuffer(U(path), count, encoding);
    ADD_FAILURE() << "no error";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message, u"Bestand " + U(path) + u" is te groot om in te kunnen lezen.");
  }
  EXPECT_EQ(diagnostics.texts().size(), 2u);
}

TEST(libTextFile, ConvertBytesToWideReadsTheRestOfTheStream) {
  const std::string path = FileWith("skip\xC3\xABn");
  TFileStream stream(U(path), fmOpenRead);
  stream.SetPosition(4);
  uint32_t count = 0;
  char16_t* text = ConvertBytesToWide(U(path), stream, count, kCodePageUtf8);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(UnicodeString(text, static_cast<int>(count)), u"ën");
  MemFree(text);

  stream.SetPosition(4);
  text = ConvertBytesToWide(U(path), stream, count, kCodePageAnsi);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(UnicodeString(text, static_cast<int>(count)), u"Ã«n");
  MemFree(text);

  EXPECT_EQ(ConvertBytesToWide(U(path), stream, count, kCodePageUtf8), nullptr);  // at the end
  EXPECT_EQ(count, 0u);
}

// The file is decoded in steps of a mebibyte: a sequence of two, three or four bytes cut by a
// step's end, and invalid text after the first step, read as in one piece.
TEST(libTextFile, ReadsSequencesCutByTheReadStep) {
  constexpr size_t kStep = size_t(1) << 20;
  const std::string sequences[] = {"\xC3\xAB", "\xE2\x82\xAC", "\xF0\x9F\x98\x80"};
  for (const std::string& sequence : sequences) {
    for (size_t cut = 1; cut < sequence.size(); ++cut) {
      SCOPED_TRACE(sequence.size() * 10 + cut);
      const std::string bytes = std::string(kStep - cut, 'a') + sequence + "z";
      const ReadResult r = Read(FileWith(bytes));
      ASSERT_FALSE(r.isNull);
      EXPECT_EQ(r.encoding, teUtf8NoBom);
      EXPECT_EQ(r.text, UnicodeString::FromUtf8(bytes));
    }
  }
  // With a mark the automaton does not choose: text that fails after the first step is refused.
  const std::string path = FileWith("\xEF\xBB\xBF" + std::string(kStep + 10, 'a') + "\xC3(");
  uint32_t count = 0;
  int encoding = -1;
  EXPECT_THROW(ReadTextFileInBuffer(U(path), count, encoding), Exception);
  EXPECT_EQ(encoding, teUtf8);
  // A file that ends inside a sequence is refused as well.
  EXPECT_THROW(ReadTextFileInBuffer(U(FileWith("\xEF\xBB\xBF" + std::string(kStep, 'a') + "\xE2\x82")), count, encoding),
               Exception);
}

TEST(libTextFile, Utf8AutomatonStatesAndNames) {
  struct Case {
    std::string bytes;
    unsigned state;
  };
  const Case cases[] = {
      {"", kUtf8Accept},         {"abc", kUtf8Accept},       {"\xC3\xAB", kUtf8Accept},
      {"\xC3", 2},               {"\xE2\x82", 2},            {"\xE2\x82\xAC", kUtf8Accept},
      {"\xF0\x9F\x98\x80", 0},   {"\xF0\x9F", 3},            {"\xC0\x80", kUtf8Reject},  // overlong
      {"\xED\xA0\x80", 1},       {"\xF4\x90\x80\x80", 1},    {"\x80", kUtf8Reject},
      {"\xE0\x80\x80", 1},       {"\xF5", kUtf8Reject},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    unsigned state = kUtf8Accept;
    EXPECT_EQ(Utf8Validate(state, c.bytes.data(), c.bytes.size()), c.state);
    EXPECT_EQ(state, c.state);
  }
  unsigned state = 2;  // carried over from an earlier block
  EXPECT_EQ(Utf8Validate(state, "\xAB", 1), kUtf8Accept);
  state = kUtf8Reject;
  EXPECT_EQ(Utf8Validate(state, "abc", 3), kUtf8Reject);
  EXPECT_EQ(SwapBytes16(0x1234), 0x3412);

  const char16_t* names[] = {u"ASCII", u"ANSEL", u"ANSI", u"UTF-8", u"UTF-8 (geen BOM)", u"UTF-16 (Big Endian)",
                             u"UTF-16 (Little Endian)", u"UNKNOWN", u"UNKNOWN"};
  for (int code = 0; code <= 8; ++code) EXPECT_EQ(GetEncodingName(code), names[code]);
  EXPECT_EQ(GetEncodingName(-1), u"UNKNOWN");
}

// The direct widening of well-formed UTF-8 must give what the general decoder gives, and every
// other input must still fail as the general decoder fails; sequences are placed across the 8-byte
// steps of the 7-bit scan.
TEST(libTextFile, Utf8ReadMatchesTheGeneralDecoder) {
  const std::string pad = "0123456";  // shifts what follows over a word boundary
  const std::string pieces[] = {
      "a",
      "\xC3\xAB",
      "\xE2\x82\xAC",
      "\xEF\xBB\xBF",                              // a mark inside the text
      "\xF0\x9F\x98\x80",                          // outside the basic plane: a surrogate pair
      "\xF4\x8F\xBF\xBF",                          // the last code point
      "\xEF\xBF\xBE\xEF\xBF\xBF\xEF\xB7\x90",      // non-characters are characters
      "\xED\x9F\xBF\xEE\x80\x80",                  // either side of the surrogates
      "\xC3",                                      // ends inside a sequence
      "\xF0\x9F\x98",
      "\xED\xA0\x80",                              // an encoded surrogate
      "\xC0\xAF",                                  // overlong
      "\xE0\x80\xAF",
      "\xF4\x90\x80\x80",                          // above the last code point
      "\xBF",                                      // a lone continuation byte
      "\xFE",
      std::string("\0", 1),
  };
  for (const std::string& piece : pieces) {
    for (size_t shift = 0; shift <= pad.size(); ++shift) {
      const std::string bytes = pad.substr(0, shift) + piece + "tail of more than eight bytes";
      SCOPED_TRACE(testing::PrintToString(bytes));
      UnicodeString expected;
      const bool valid = UnicodeString::TryFromUtf8(bytes, expected);
      const std::string path = FileWith(bytes);
      TFileStream stream(U(path), fmOpenRead);
      uint32_t count = 0;
      char16_t* text = nullptr;
      try {
        text = ConvertBytesToWide(U(path), stream, count, kCodePageUtf8);
        EXPECT_TRUE(valid);
      } catch (const Exception& e) {
        EXPECT_FALSE(valid);
        EXPECT_TRUE(e.Message.StartsWith(u"Fout ")) << e.Message;
      }
      if (!text) continue;
      EXPECT_EQ(UnicodeString(text, static_cast<int>(count)), expected);
      EXPECT_EQ(count, static_cast<uint32_t>(expected.Length()));
      MemFree(text);
    }
  }
}

TEST(libTextFile, MarksInsideLongerTextsBecomeWordJoiners) {
  for (size_t shift = 1; shift <= 9; ++shift) {
    const std::string head(shift, 'x');
    const ReadResult r = Read(FileWith(head + "\xEF\xBB\xBF" "ab\xEF\xBB\xBF\xEF\xBB\xBF" "cdefghij"));
    EXPECT_EQ(r.encoding, teUtf8NoBom);
    EXPECT_EQ(r.text, UnicodeString::FromUtf8(head) + u"\u2060ab\u2060\u2060cdefghij") << shift;
  }
}

// Well-formed UTF-8 without a mark is read in one pass, not detected first; over several read
// steps it gives the same units, marks inside turned into word joiners, and text that is not
// well-formed UTF-8 is read as ANSI or refused as before.
TEST(libTextFile, FilesOfSeveralStepsReadInOnePassAsAfterTheirDetection) {
  std::string pattern = "0 @I1@ INDI\r\n1 NAME \xC3\xAB\xE2\x82\xAC \xF0\x9F\x98\x80 /\xEF\xBB\xBF/\r\n";
  std::string valid;
  while (valid.size() < (size_t(5) << 19)) valid += pattern;
  UnicodeString widened = UnicodeString::FromUtf8(valid);
  std::u16string expected = widened.ToU16();
  for (char16_t& c : expected) {
    if (c == 0xFEFF) c = 0x2060;
  }
  const ReadResult r = Read(FileWith(valid));
  ASSERT_FALSE(r.isNull);
  EXPECT_EQ(r.encoding, teUtf8NoBom);
  EXPECT_EQ(r.count, expected.size());
  EXPECT_TRUE(r.text.ToU16() == expected);

  // One byte that is no UTF-8 near the end: ANSI, a unit for each byte.
  const ReadResult ansi = Read(FileWith(valid + "\xE9" "a"));
  EXPECT_EQ(ansi.encoding, teAnsi);
  EXPECT_EQ(ansi.count, valid.size() + 2);

  // Ending inside a sequence: refused after the encoding is known.
  uint32_t count = 0;
  int encoding = -1;
  EXPECT_THROW(ReadTextFileInBuffer(U(FileWith(valid + "\xE2\x82")), count, encoding), Exception);
  EXPECT_EQ(encoding, teUtf8NoBom);

  // With a mark the file takes the reading step by step.
  const ReadResult marked = Read(FileWith("\xEF\xBB\xBF" + valid));
  EXPECT_EQ(marked.encoding, teUtf8);
  EXPECT_TRUE(marked.text.ToU16() == expected);
}
