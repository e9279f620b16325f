/*
 * Recognises a tree file by the first word of its header bytes and reads its version and person
 * count. That word also selects the layout: from kEersteNieuweMagic on the new one, below it the
 * old one, each with its own version offset. Reads go through WordAt, so a short header gives an
 * empty answer.
 */
#include "treefiles/BoomVersie.h"

#include <cstring>

namespace boomversie {

namespace {

std::optional<uint32_t> WordAt(const std::string& bytes, size_t offset) {
  if (bytes.size() < offset + 4) return std::nullopt;
  // Copied because the offset need not be aligned for a 32-bit read; the bytes are taken in the
  // machine's own order.
  uint32_t value = 0;
  std::memcpy(&value, bytes.data() + offset, 4);
  return value;
}

constexpr uint32_t kEersteNieuweMagic = 0x7E3C1300;

}  // namespace

bool IsBoomMagic(const std::string& kop) {
  const std::optional<uint32_t> magic = WordAt(kop, 0);
  return magic && (*magic == 999 || (*magic >= kEersteNieuweMagic && *magic <= 0x7E3C1999));
}

bool HasTreeRecord(const std::string& kop) {
  const std::optional<uint32_t> magic = WordAt(kop, 0);
  return magic && *magic >= kEersteNieuweMagic && kop.size() >= kKopGrootte;
}

Versie Versie::FromNumber(uint32_t packed) {
  Versie v;
  if (packed == 0) return v;
  // From 10000 on each part has two digits, below it one: 6021503 gives 6, 2, 15, 3 and 5210 gives
  // 5, 2, 1, 0.
  if (packed >= 10000) {
    v.Major = packed / 1000000 % 100;
    v.Minor = packed / 10000 % 100;
    v.Release = packed / 100 % 100;
    v.Build = packed % 100;
  } else {
    v.Major = packed / 1000 % 10;
    v.Minor = packed / 100 % 10;
    v.Release = packed / 10 % 10;
    v.Build = packed % 10;
  }
  v.Leesbaar = true;
  return v;
}

UnicodeString Versie::GetText(const UnicodeString& onleesbaar) const {
  if (!Leesbaar) return onleesbaar;
  UnicodeString text = IntToStr(Major) + u"." + IntToStr(Minor);
  if (Release != 0) text += u" RC " + IntToStr(Release);
  return text;
}

// Release and Build do not count: 6.2 RC 15 compared with 6 and 2 gives 0.
int Versie::VergelijkHoofd(uint32_t major, uint32_t minor) const {
  if (Major != major) return Major < major ? -1 : 1;
  if (Minor != minor) return Minor < minor ? -1 : 1;
  return 0;
}

Versie ReadVersion(const std::string& kop) {
  const std::optional<uint32_t> magic = WordAt(kop, 0);
  if (!magic) return Versie();
  const bool nieuw = *magic >= kEersteNieuweMagic;
  const size_t nodig = nieuw ? kKopGrootte : kOudeKopGrootte;
  if (kop.size() < nodig) return Versie();
  return Versie::FromNumber(*WordAt(kop, nieuw ? 916 : 840));
}

uint32_t PersonenInRecord(const std::string& kop) { return WordAt(kop, 1180).value_or(0); }

uint32_t PersonenInOudBestand(const std::string& header, int64_t size) {
  const uint32_t slot = WordAt(header, 8).value_or(0);
  if (slot == 0 || header.size() < 20 || size < 20) return 0;
  // The division drops an incomplete last slot: with slots of 500, sizes 1520 and 1700 both give
  // 3.
  return static_cast<uint32_t>((size - 20) / slot);
}

}  // namespace boomversie
