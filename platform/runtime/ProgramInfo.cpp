/*
 * Derives the packed number and the display text from the compiled-in version text. Both go
 * through ReadParts, which splits a version into four numbers, so they agree on what each part is.
 */
#include "platform/runtime/ProgramInfo.h"

namespace ProgramInfo {

namespace {

constexpr uint32_t kPartWeights[] = {1000000, 10000, 100, 1};

struct VersionParts {
  uint32_t Major = 0;
  uint32_t Minor = 0;
  uint32_t Release = 0;
  uint32_t Build = 0;
};

// Digits make up a part; any other character ends it. Parts the text leaves out are 0.
VersionParts ReadParts(const UnicodeString& text) {
  uint32_t parts[4] = {};
  int part = 0;
  for (int i = 1; i <= text.Length() && part < 4; ++i) {
    const char16_t c = text[i];
    if (c >= u'0' && c <= u'9') {
      parts[part] = parts[part] * 10 + static_cast<uint32_t>(c - u'0');
      continue;
    }
    // Two separators in a row leave a part at 0: "7..2" gives 7, 0, 2, 0. The loop stops after the
    // fourth part.
    ++part;
  }
  return {parts[0], parts[1], parts[2], parts[3]};
}

}  // namespace

UnicodeString VersionNumberText() { return UnicodeString(ORVELIN_VERSION); }

uint32_t PackedVersionNumber() {
  const VersionParts v = ReadParts(VersionNumberText());
  return v.Major * kPartWeights[0] + v.Minor * kPartWeights[1] + v.Release * kPartWeights[2] +
         v.Build * kPartWeights[3];
}

bool IsBeta() { return ORVELIN_VERSION_BETA != 0; }

int ReleaseCandidateNumber() { return ORVELIN_VERSION_RC; }

UnicodeString VersionDisplayText(const UnicodeString& versionNumber, bool beta, int releaseCandidate) {
  const VersionParts v = ReadParts(versionNumber);
  const UnicodeString text = IntToStr(static_cast<int64_t>(v.Major)) + u"." + IntToStr(static_cast<int64_t>(v.Minor));
  if (releaseCandidate != 0) return text + u" RC " + IntToStr(releaseCandidate);
  if (!beta) return text;
  return text + u".0." + IntToStr(static_cast<int64_t>(v.Build)) + u" (Beta)";
}

UnicodeString WebSiteAddress() { return u"https://www.orvelin.nl"; }

}  // namespace ProgramInfo
