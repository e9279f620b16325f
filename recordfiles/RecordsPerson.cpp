/*
 * Compares, describes and classifies the fixed-layout person, birth, death and relation records,
 * and manages the optional extras of cached persons. Equality runs over raw bytes through
 * compile-time masks, so padding and unowned bits cannot make two records differ. Status words and
 * sort dates come from fixed orders of preference in which 0 means unknown. The extras live in a
 * reference-counted block that copies share until one of them writes. The reference class is
 * derived from the kinship code and the reference number, so the methods that reset or set these
 * recompute it afterwards.
 */
#include "recordfiles/RecordsPerson.h"

#include <atomic>
#include <cstring>
#include <initializer_list>
#include <iterator>

using recordlayout::CompareMask;
using recordlayout::EqualUnderMask;
using recordlayout::IgnoreBits;
using recordlayout::IgnoreBytes;

namespace {

// Deceased is 34 * 8 + 3 = 275, which splits into byte 34 and bit 3.
constexpr unsigned FlagByte(PersoonFlag flag) { return static_cast<unsigned>(flag) / 8; }
constexpr unsigned FlagBit(PersoonFlag flag) { return static_cast<unsigned>(flag) % 8; }

constexpr auto kPersoonMask =
    CompareMask<sizeof(PERSOON)>({IgnoreBytes(22, 2), IgnoreBits(33, 0x08), IgnoreBytes(37, 3), IgnoreBytes(69, 3)});
constexpr auto kOverlijdenMask = CompareMask<sizeof(OVERLIJDEN)>({IgnoreBytes(17, 3)});
// Byte 14 is the low half of the flags word: 0xF8 leaves its bits 0-2 in the comparison, the
// divorce kind and the childless flag.
constexpr auto kHuwelijkMask = CompareMask<sizeof(HUWELIJK)>({IgnoreBits(14, 0xF8), IgnoreBytes(15)});

}  // namespace

bool PERSOON::GetFlag(PersoonFlag flag) const {
  const uint8_t* bytes[] = {&FlagsA, &FlagsB, &FlagsC, &FlagsD};
  // The array starts at record byte 33, so only flags of bytes 33 to 36 give a valid index.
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

// A plain memcmp is enough here: ten 4-byte words fill the 40 bytes, leaving no padding to mask
// out.
bool GEBOORTE::operator==(const GEBOORTE& other) const { return std::memcmp(this, &other, sizeof(GEBOORTE)) == 0; }

bool OVERLIJDEN::operator==(const OVERLIJDEN& other) const { return EqualUnderMask(*this, other, kOverlijdenMask); }

bool HUWELIJK::operator==(const HUWELIJK& other) const { return EqualUnderMask(*this, other, kHuwelijkMask); }

unsigned TelHuwelijkGegevens(const HUWELIJK& relation) {
  const uint32_t words[] = {relation.BannsDate,     relation.BannsPlace,  relation.BannsSource,  relation.StartDate,
                            relation.StartPlace,    relation.StartSource, relation.ChurchDate,   relation.ChurchPlace,
                            relation.ChurchSource,  relation.DivorceDate, relation.DivorcePlace, relation.DivorceReason,
                            relation.DivorceSource, relation.Note};
  // A divorce kind adds one whatever its value. Kind 2 with a start date and a note counts 3;
  // partners, relation id and relation type add nothing.
  unsigned count = (relation.GetDivorceKind() != 0 ? 1u : 0u) + (relation.IsChildless() ? 1u : 0u);
  for (uint32_t word : words) count += word != 0 ? 1u : 0u;
  return count;
}

namespace {

// The first date of the list that is set, else 0.
uint32_t FirstKnown(std::initializer_list<uint32_t> dates) {
  for (uint32_t date : dates) {
    if (date != 0) return date;
  }
  return 0;
}

}  // namespace

UnicodeString PERSOON::GetGeboorteStatus() const {
  if (GetFlag(PersoonFlag::Stillborn)) return u"levenloos geboren";
  if (BirthDate != 0) return u"geboren";
  if (BaptismDate != 0) return u"gedoopt";
  return UnicodeString();
}

UnicodeString PERSOON::GetOverlijdenStatus() const {
  // A stillborn person with a birth date falls through to the death and burial tests.
  if (GetFlag(PersoonFlag::Stillborn) && BirthDate == 0) return u"levenloos geboren";
  if (DeathDate != 0) return u"overleden";
  return GetBegrafenisStatus();
}

UnicodeString PERSOON::GetBegrafenisStatus() const {
  static const char16_t* const kWords[] = {u"gecremeerd", u"begraven", u"ter beschikking aan de wetenschap gesteld",
                                           u"vermist", u"onbekend"};
  // The date must be tested because a new person already has kind Begrafenis and would otherwise
  // read as buried.
  if (BurialDate == 0 || BurialKind >= std::size(kWords)) return UnicodeString();
  return kWords[BurialKind];
}

uint32_t PERSOON::GetGeboorteSorteerDatum() const {
  const bool stillborn = GetFlag(PersoonFlag::Stillborn);
  // For anyone not stillborn the last two entries are 0, which FirstKnown skips; a burial date
  // alone then yields 0.
  return FirstKnown({BirthDate, BaptismDate, HiddenBirthSortDate, stillborn ? DeathDate : 0u,
                     stillborn ? BurialDate : 0u});
}

uint32_t PERSOON::GetDoopSorteerDatum() const {
  const bool stillborn = GetFlag(PersoonFlag::Stillborn);
  return FirstKnown({BaptismDate, BirthDate, HiddenBirthSortDate, stillborn ? DeathDate : 0u,
                     stillborn ? BurialDate : 0u});
}

uint32_t PERSOON::GetOverlijdenSorteerDatum() const {
  return FirstKnown({DeathDate, BurialDate, HiddenDeathSortDate});
}

objDatetime PERSOON::GetLaatsteWijziging() const {
  // The date alone decides, since a change time of 0 can accompany a set date.
  if (ChangedDate != 0) return objDatetime(PackedDate(ChangedDate), objTime(ChangedTime));
  return objDatetime(PackedDate(CreatedDate), objTime(CreatedTime));
}

struct PersonExtrasHolder::Block {
  // Starts at 1 for the holder that creates the block.
  std::atomic<int> refs{1};
  PersonExtras value;
};

void PersonExtrasHolder::Share() noexcept { block_->refs.fetch_add(1, std::memory_order_relaxed); }

PersonExtrasHolder& PersonExtrasHolder::operator=(const PersonExtrasHolder& other) noexcept {
  Block* const shared = other.block_;  // read first: `other` may be this holder
  if (shared) shared->refs.fetch_add(1, std::memory_order_relaxed);
  // On self-assignment the count has already been raised, so this release cannot delete the block
  // about to be stored.
  Release();
  block_ = shared;
  return *this;
}

PersonExtrasHolder& PersonExtrasHolder::operator=(PersonExtrasHolder&& other) noexcept {
  if (this != &other) {
    Release();
    block_ = other.block_;
    other.block_ = nullptr;
  }
  return *this;
}

void PersonExtrasHolder::Release() noexcept {
  // fetch_sub returns the count before the decrement, so 1 identifies the last holder. The
  // acquire-release order makes the other holders' earlier accesses complete before the delete.
  if (block_ && block_->refs.fetch_sub(1, std::memory_order_acq_rel) == 1) delete block_;
  block_ = nullptr;
}

const PersonExtras& PersonExtrasHolder::Get() const {
  static const PersonExtras kNone;
  return block_ ? block_->value : kNone;
}

// Copy on write: a missing block is created, a shared one is cloned, and a sole one is returned as
// it is. Don't keep the returned reference across a copy of the holder, because a write through it
// would then show in both.
PersonExtras& PersonExtrasHolder::Make() {
  if (!block_) {
    block_ = new Block;
  } else if (block_->refs.load(std::memory_order_acquire) > 1) {
    Block* own = new Block;
    own->value = block_->value;
    // Released only after the copy, so the old block stays alive while it is read.
    Release();
    block_ = own;
  }
  return block_->value;
}

void PersonExtrasHolder::SetPublicationReason(const UnicodeString& reason) {
  const bool reasonOnly = !block_ || (block_->value.SecondKinship.IsNone() && block_->value.KinshipText.IsEmpty());
  if (!reasonOnly) {
    Make().PublicationReason = reason;
    return;
  }
  // This holder keeps its own reference, so a record sharing the block sees a count above 1 and
  // its next Make clones instead of altering the cached reason.
  thread_local PersonExtrasHolder last;
  if (!last.block_ || last.block_->value.PublicationReason != reason) {
    // Letting go first makes Make start from an empty block; records with the previous reason keep
    // theirs.
    last = PersonExtrasHolder();
    last.Make().PublicationReason = reason;
  }
  *this = last;
}

// An empty part is not worth the block where none is made yet.
void PERSOON_REC::SetSecondKinship(const KinCodeBase& code) {
  if (!code.IsNone() || extras_.IsMade()) extras_.Make().SecondKinship = code;
}

void PERSOON_REC::SetVerwantschapTekst(const UnicodeString& text) {
  if (!text.IsEmpty() || extras_.IsMade()) extras_.Make().KinshipText = text;
}

void PERSOON_REC::SetPubliceerReden(const UnicodeString& reason) {
  if (!reason.IsEmpty() || extras_.IsMade()) extras_.SetPublicationReason(reason);
}

void PERSOON_REC::ResetReferentie() {
  Kinship = KinCodeBase();
  SetSecondKinship(KinCodeBase());
  ReferenceNumber = 0;
  // Must come last: with both codes and the number cleared it yields Overig.
  BepaalReferentieKlasse();
}

void PERSOON_REC::SetReferentieNummer(uint32_t low, uint32_t high) {
  // Widened before the shift, as shifting a 32-bit value by 32 is undefined. Two halves of
  // 0xFFFFFFFF give -1, the reference person.
  ReferenceNumber = static_cast<int64_t>((static_cast<uint64_t>(high) << 32) | low);
  BepaalReferentieKlasse();
}

void PERSOON_REC::BepaalReferentieKlasse() {
  const uint64_t up = Kinship.GetUp();
  const uint64_t down = Kinship.GetDown();
  const int64_t r = ReferenceNumber;
  // The branches run in order and each accepts either the code or the number, so the earlier match
  // wins when they disagree. Up 4 with Down 1 gives Voorouder; no code with number 5 gives
  // Nakomeling; Up 2 with Down 3 and number 0 gives Overig.
  if ((up == 1 && down == 1) || r == -1) {
    ReferenceClass = ReferentieKlasse::Referentie;
  } else if ((down == 1 && up > 1) || r < -1) {
    ReferenceClass = ReferentieKlasse::Voorouder;
  } else if ((up == 1 && down > 1) || r > 0) {
    ReferenceClass = ReferentieKlasse::Nakomeling;
  } else {
    ReferenceClass = ReferentieKlasse::Overig;
  }
}

uint32_t PERSOON_REC::GetVerwantschapZekerheid() const {
  // Ahnentafel numbers start at 1, so an Up of 0 means there is no kinship code.
  return Kinship.GetUp() == 0 ? Relatie.Betrouwbaarheid : Kinship.GetCertainty();
}

int16_t PERSOON_REC::GetRelatieSoort() const { return Kinship.GetUp() == 0 ? Relatie.Type : int16_t(0); }
