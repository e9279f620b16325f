#include "recordfiles/RecordsPerson.h"

#include <cstring>

using recordlayout::CompareMask;
using recordlayout::EqualUnderMask;
using recordlayout::IgnoreBits;
using recordlayout::IgnoreBytes;

namespace {

constexpr unsigned FlagByte(PersoonFlag flag) { return static_cast<unsigned>(flag) / 8; }
constexpr unsigned FlagBit(PersoonFlag flag) { return static_cast<unsigned>(flag) % 8; }

constexpr auto kPersoonMask =
    CompareMask<sizeof(PERSOON)>({IgnoreBytes(22, 2), IgnoreBits(33, 0x08), IgnoreBytes(37, 3), IgnoreBytes(69, 3)});
constexpr auto kOverlijdenMask = CompareMask<sizeof(OVERLIJDEN)>({IgnoreBytes(17, 3)});
constexpr auto kHuwelijkMask = CompareMask<sizeof(HUWELIJK)>({IgnoreBits(14, 0xF8), IgnoreBytes(15)});

}  // namespace

bool PERSOON::GetFlag(PersoonFlag flag) const {
  const uint8_t* bytes[] = {&FlagsA, &FlagsB, &FlagsC, &FlagsD};
  return recordlayout::GetBit(*bytes[FlagByte(flag) - 33], FlagBit(flag));
}

void PERSOON::SetFlag(PersoonFlag flag, bool on) {
  uint8_t* bytes[] = {&FlagsA, &FlagsB, &FlagsC, &FlagsD};
  recordlayout::SetBit(*bytes[FlagByte(flag) - 33], FlagBit(flag), on);
}

bool PERSOON::operator==(const PERSOON& other) const {
  // Only the stored part: a PERSOON_REC compares through here too.
  const PERSOON& a = *this;
  return EqualUnderMask(a, other, kPersoonMask);
}

bool GEBOORTE::operator==(const GEBOORTE& other) const { return std::memcmp(this, &other, sizeof(GEBOORTE)) == 0; }

bool OVERLIJDEN::operator==(const OVERLIJDEN& other) const { return EqualUnderMask(*this, other, kOverlijdenMask); }

bool HUWELIJK::operator==(const HUWELIJK& other) const { return EqualUnderMask(*this, other, kHuwelijkMask); }

unsigned TelHuwelijkGegevens(const HUWELIJK& relation) {
  const uint32_t words[] = {relation.BannsDate,     relation.BannsPlace,  relation.BannsSource,  relation.StartDate,
                            relation.StartPlace,    relation.StartSource, relation.ChurchDate,   relation.ChurchPlace,
                            relation.ChurchSource,  relation.DivorceDate, relation.DivorcePlace, relation.DivorceReason,
                            relation.DivorceSource, relation.Note};
  unsigned count = (relation.GetDivorceKind() != 0 ? 1u : 0u) + (relation.IsChildless() ? 1u : 0u);
  for (uint32_t word : words) count += word != 0 ? 1u : 0u;
  return count;
}
