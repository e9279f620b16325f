/*
 * Checks the MD5 code against known digests, through the one-call form Md5Hex and through the
 * sequence Md5Init, Md5Update, Md5Final. Pattern supplies input of a chosen length, and Hex makes
 * a raw digest comparable with the expected text. The digest for 200 pattern bytes links the two
 * forms, as both must produce it.
 */
#include "core/Md5.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace {

// The first n characters of a repeating alphabet-and-digits text.
std::string Pattern(size_t n) {
  // Whole copies of the 36 characters are appended until there are enough, then cut: n = 40 builds
  // 72 and keeps 40.
  std::string text;
  while (text.size() < n) text += "abcdefghijklmnopqrstuvwxyz0123456789";
  return text.substr(0, n);
}

std::string Hex(const uint8_t digest[16]) {
  static const char kHex[] = "0123456789abcdef";
  std::string hex;
  for (int i = 0; i < 16; ++i) {
    // High half first, so the byte 0xD4 becomes "d4".
    hex += kHex[digest[i] >> 4];
    hex += kHex[digest[i] & 15];
  }
  return hex;
}

}  // namespace

TEST(Md5, Rfc1321TestSuite) {
  struct Case {
    const char* text;
    const char16_t* digest;
  };
  const Case cases[] = {
      {"", u"d41d8cd98f00b204e9800998ecf8427e"},
      {"a", u"0cc175b9c0f1b6a831c399e269772661"},
      {"abc", u"900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", u"f96b697d7cb7938d525a2f31aaf161d0"},
      {"abcdefghijklmnopqrstuvwxyz", u"c3fcd3d76192e4007dfb496cca67e13b"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", u"d174ab98d277d9f5a5611c2c9f419d9f"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       u"57edf4a22be3c955ac49da2e2107b67a"},
      // UTF-8 of "Jan ëï € ± Müller"
      {"Jan \xc3\xab\xc3\xaf \xe2\x82\xac \xc2\xb1 M\xc3\xbcller", u"ad72f041eccd246552d253bec6b31d5b"},
  };
  for (const Case& c : cases) EXPECT_EQ(Md5Hex(c.text), c.digest) << c.text;
}

// MD5 pads with one 0x80 byte and an 8-byte length to a multiple of 64. 55 + 1 + 8 fills one block
// exactly, so 56 needs a second one; 119 and 120 are the same step one block later.
TEST(Md5, LengthsAroundThePaddingBoundaries) {
  // Expected values from md5sum over the same bytes.
  struct Case {
    size_t length;
    const char16_t* digest;
  };
  const Case cases[] = {
      {55, u"a49d85aaac8495cbb53b120f3b987478"},   {56, u"0b74570ac5c5b441888f67619534aa88"},
      {57, u"c63717b1c4cb3f3db2e37d5052eccd2a"},   {63, u"87d2cdc81ca700a7259acd6bc75abf0b"},
      {64, u"bbd17cbd1784152cd93cca62dee11b5b"},   {65, u"39da148ae70842bc58abffba06b4dafe"},
      {119, u"539c092f3bbaf473ca84216060a5c8a0"},  {120, u"77e1f0b553311c1938aebb2c55638b64"},
      {121, u"b437ae0bde7cc3dc194956deb9d5a3e2"},  {127, u"d1d14fd9a9c26867e5d11b1b9c0021d5"},
      {128, u"bde3bb14a0590a2eba7a42d63c961e88"},  {129, u"f5e2adb1344166f97c0f327c4bf883a1"},
      {200, u"a88df8e861aafc7087c702ca78535815"},  {1000, u"cbb740db2e037b522683a8a417f763d5"},
  };
  for (const Case& c : cases) EXPECT_EQ(Md5Hex(Pattern(c.length).c_str()), c.digest) << c.length;
}

TEST(Md5, UpdateInChunksMatchesOneUpdate) {
  const std::string text = Pattern(200);
  for (size_t split = 0; split <= text.size(); split += 7) {
    // Sizes of one byte and around the 64-byte block make the middle piece fill, complete or
    // overrun a partly filled buffer.
    for (size_t second : {size_t{1}, size_t{63}, size_t{64}, size_t{65}}) {
      Md5Context context;
      Md5Init(context);
      Md5Update(context, text.data(), split);
      // Near the end the middle piece shrinks: at split 196 with second 63 it is 4 bytes, and the
      // last update gets length 0.
      const size_t middle = std::min(second, text.size() - split);
      Md5Update(context, text.data() + split, middle);
      Md5Update(context, text.data() + split + middle, text.size() - split - middle);
      uint8_t digest[16];
      Md5Final(digest, context);
      EXPECT_EQ(Hex(digest), "a88df8e861aafc7087c702ca78535815") << split << "+" << second;
      // Md5Final must also wipe the context, so it needs a new Md5Init before further use.
      const Md5Context zero{};
      EXPECT_EQ(std::memcmp(&context, &zero, sizeof zero), 0) << "context not cleared";
    }
  }
}
