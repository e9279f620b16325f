#include "platform/runtime/ProgramInfo.h"

namespace ProgramInfo {

namespace {
constexpr uint32_t kPartWeights[] = {1000000, 10000, 100, 1};
}  // namespace

UnicodeString VersionNumberText() { return UnicodeString(ORVELIN_VERSION); }

uint32_t PackedVersionNumber() {
  const UnicodeString text = VersionNumberText();
  uint32_t packed = 0;
  int part = 0;
  uint32_t value = 0;
  for (int i = 1; i <= text.Length() + 1 && part < 4; ++i) {
    const char16_t c = i <= text.Length() ? text[i] : u'.';
    if (c >= u'0' && c <= u'9') {
      value = value * 10 + static_cast<uint32_t>(c - u'0');
      continue;
    }
    packed += value * kPartWeights[part++];
    value = 0;
  }
  return packed;
}

bool IsBeta() { return ORVELIN_VERSION_BETA != 0; }

int ReleaseCandidateNumber() { return ORVELIN_VERSION_RC; }

UnicodeString WebSiteAddress() { return u"https://www.orvelin.nl"; }

}  // namespace ProgramInfo
