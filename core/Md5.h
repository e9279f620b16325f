#pragma once
// The MD5 message digest (RFC 1321), in the structure that RFC gives it. The matching-service client
// names each queued request by the digest of its UTF-8 text.
#include <cstddef>
#include <cstdint>

#include "platform/runtime/UnicodeString.h"

struct Md5Context {
  uint32_t state[4];
  uint32_t count[2];  // bits hashed so far, low word first
  uint8_t buffer[64];
};

void Md5Init(Md5Context& context);
void Md5Update(Md5Context& context, const void* bytes, size_t length);
// Writes the 16 digest bytes and zeroes the context.
void Md5Final(uint8_t digest[16], Md5Context& context);

// The digest of a zero-terminated 8-bit string as 32 lowercase hexadecimal digits.
UnicodeString Md5Hex(const char* text);
