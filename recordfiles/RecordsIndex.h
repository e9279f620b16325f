#pragma once
// The entries of the index and link files: the relation index, the indexes that lead from a key to
// a record number, and the four link kinds (each link stored as given and mirrored). Entries are
// stored exactly as laid out here. Every comparison answers -1, 0 or 1 as a signed 16-bit value.
#include <concepts>
#include <cstddef>
#include <cstdint>

#include "platform/runtime/UnicodeString.h"
#include "recordfiles/RecordLayout.h"

// Relation link types (`RELATIE_IDX::Type`): an entry says that `Verwant` stands in this relation
// to `Persoon`. 7-12: `Verwant` witnessed that event of `Persoon`; 13-18: the other way round.
namespace RelatieType {
inline constexpr int16_t Geen = 0;
inline constexpr int16_t Partner = 1;
inline constexpr int16_t Ouder = 2;
inline constexpr int16_t Kind = 3;
inline constexpr int16_t Vader = 4;   // listing label only
inline constexpr int16_t Moeder = 5;  // listing label only
inline constexpr int16_t Gezin = 6;   // listing label only
inline constexpr int16_t GetuigeHuwelijk = 7;
inline constexpr int16_t GetuigeRegistratie = 8;
inline constexpr int16_t GetuigeGeboorte = 9;
inline constexpr int16_t GetuigeOverlijden = 10;
inline constexpr int16_t GetuigeDoop = 11;
inline constexpr int16_t GetuigeBegrafenis = 12;
inline constexpr int16_t AlsGetuigeHuwelijk = 13;
inline constexpr int16_t AlsGetuigeRegistratie = 14;
inline constexpr int16_t AlsGetuigeGeboorte = 15;
inline constexpr int16_t AlsGetuigeOverlijden = 16;
inline constexpr int16_t AlsGetuigeDoop = 17;
inline constexpr int16_t AlsGetuigeBegrafenis = 18;
}  // namespace RelatieType

// Qualifiers (`RELATIE_IDX::Soort`) by link type.
namespace RelatieSoort {
// Parent and child links.
inline constexpr int32_t Biologisch = 0;
inline constexpr int32_t Adoptie = 1;
inline constexpr int32_t Pleeg = 2;
inline constexpr int32_t Stief = 3;
inline constexpr int32_t Wettig = 4;
// Marriage witnesses (types 7 and 13).
inline constexpr int32_t Burgerlijk = 0;
inline constexpr int32_t Kerkelijk = 1;
inline constexpr int32_t Ondertrouw = 2;
// Birth and death witnesses (types 9, 10, 15, 16): the registration, or the baptism or burial.
inline constexpr int32_t Aangifte = 0;
inline constexpr int32_t DoopOfBegrafenis = 1;
}  // namespace RelatieSoort

// Reliability of a link (`RELATIE_IDX::Betrouwbaarheid`).
namespace Betrouwbaarheid {
inline constexpr uint32_t Zeker = 0;
inline constexpr uint32_t Waarschijnlijk = 1;
inline constexpr uint32_t Twijfelachtig = 2;
inline constexpr uint32_t Onbetrouwbaar = 3;
}  // namespace Betrouwbaarheid

// One directed link between two persons; every link is stored together with its mirror.
struct RELATIE_IDX {
  uint32_t Persoon = 0;     // 0: the person whose link this is
  uint32_t Verwant = 0;     // 4: the related person
  uint32_t HuwelijkId = 0;  // 8: the relation record the link belongs to, or 0
  int16_t Type = 0;         // 12: RelatieType
  uint8_t Padding14[2] = {};
  uint32_t Betrouwbaarheid = 0;  // 16
  int32_t Soort = 0;             // 20: RelatieSoort; on partner links only carried and listed
  uint32_t Volgorde = 0;         // 24: manual order of partners and children, smaller first
  uint32_t Reserve = 0;          // 28

  RELATIE_IDX() = default;
  // The search key of all links of one person.
  explicit RELATIE_IDX(uint32_t persoon) : Persoon(persoon) {}
};

struct GEBOORTE_IDX {
  uint32_t Persoon = 0;
  uint32_t RecordNr = 0;
};

struct OVERLIJDEN_IDX {
  uint32_t Persoon = 0;
  uint32_t RecordNr = 0;
};

struct HUWELIJK_IDX {
  uint32_t Partner1 = 0;
  uint32_t Partner2 = 0;
  uint32_t RecordNr = 0;
  uint32_t HuwelijkId = 0;  // the key
  uint32_t Reserve = 0;

  HUWELIJK_IDX() = default;
  // The search key of one relation.
  explicit HUWELIJK_IDX(uint32_t huwelijkId) : HuwelijkId(huwelijkId) {}
};

struct GROEP_IDX {
  uint32_t Groep = 0;
  uint32_t RecordNr = 0;
};

// Several entries per group: one for each stored condition.
struct CONDITIE_IDX {
  uint32_t Groep = 0;
  uint32_t RecordNr = 0;
};

// Its key words are the first two words of the stored match record.
struct MyHeritageMatchIndex {
  uint32_t Persoon = 0;
  int32_t Soort = 0;
  uint32_t RecordNr = 0;
};

// Its key words are the first three words of the stored value-add record.
struct MyHeritageValueAddIndex {
  uint32_t Persoon = 0;
  int32_t Soort = 0;
  int32_t MatchType = -1;  // 1 record match, 2 smart match; -1 in a key that wants every type
  uint32_t RecordNr = 0;
};

// Object kinds of the two sides of a link.
namespace ObjectSoort {
inline constexpr int32_t Persoon = 1;
inline constexpr int32_t Bron = 3;
inline constexpr int32_t Feit = 4;
inline constexpr int32_t Materiaal = 5;
inline constexpr int32_t Groep = 6;
}  // namespace ObjectSoort

// Every link starts with the same 16-byte key: (Id1, ObjectSoort1, Id2, ObjectSoort2).
// Facts: (owner, owner kind, fact, 4).
struct FEIT_KOPPELING {
  uint32_t Id1 = 0;
  int32_t ObjectSoort1 = 0;
  uint32_t Id2 = 0;
  int32_t ObjectSoort2 = 0;
};

// Material: (owner, owner kind, material, 5) with the owner's own order, description and flag.
struct ARCHIVE_KOPPELING {
  uint32_t Id1 = 0;
  int32_t ObjectSoort1 = 0;
  uint32_t Id2 = 0;
  int32_t ObjectSoort2 = 0;
  uint32_t Volgorde = 0;        // 16: position in the owner's material order
  uint32_t OmschrijvingId = 0;  // 20: this link's description, text in _op
  uint8_t Flags = 0;            // 24: bit 0 `Vlag` (publish with this owner); bits 1-7 not interpreted
  uint8_t Padding25[3] = {};

  bool GetVlag() const { return recordlayout::GetBit(Flags, 0); }
  void SetVlag(bool on) { recordlayout::SetBit(Flags, 0, on); }
  // The assignment of the link: the key, the order, the description and the flag bit; the other
  // bits of the target's flag byte keep their values. (Plain `=` copies every byte.)
  void CopyFields(const ARCHIVE_KOPPELING& source);
};

// Sources: (owner, owner kind, source, 3).
struct BRON_KOPPELING {
  uint32_t Id1 = 0;
  int32_t ObjectSoort1 = 0;
  uint32_t Id2 = 0;
  int32_t ObjectSoort2 = 0;
  int32_t Extra = -1;  // 16: kept with the link, never read
};

// Group members, stored member first: (member, 1, group, 6).
struct GROEP_KOPPELING {
  uint32_t Id1 = 0;
  int32_t ObjectSoort1 = 0;
  uint32_t Id2 = 0;
  int32_t ObjectSoort2 = 0;

  bool operator==(const GROEP_KOPPELING&) const = default;
};

static_assert(recordlayout::IsStoredRecord<RELATIE_IDX, 32>);
static_assert(offsetof(RELATIE_IDX, Persoon) == 0);
static_assert(offsetof(RELATIE_IDX, Verwant) == 4);
static_assert(offsetof(RELATIE_IDX, HuwelijkId) == 8);
static_assert(offsetof(RELATIE_IDX, Type) == 12);
static_assert(offsetof(RELATIE_IDX, Betrouwbaarheid) == 16);
static_assert(offsetof(RELATIE_IDX, Soort) == 20);
static_assert(offsetof(RELATIE_IDX, Volgorde) == 24);
static_assert(offsetof(RELATIE_IDX, Reserve) == 28);
static_assert(recordlayout::IsStoredRecord<GEBOORTE_IDX, 8>);
static_assert(offsetof(GEBOORTE_IDX, RecordNr) == 4);
static_assert(recordlayout::IsStoredRecord<OVERLIJDEN_IDX, 8>);
static_assert(offsetof(OVERLIJDEN_IDX, RecordNr) == 4);
static_assert(recordlayout::IsStoredRecord<HUWELIJK_IDX, 20>);
static_assert(offsetof(HUWELIJK_IDX, Partner2) == 4);
static_assert(offsetof(HUWELIJK_IDX, RecordNr) == 8);
static_assert(offsetof(HUWELIJK_IDX, HuwelijkId) == 12);
static_assert(offsetof(HUWELIJK_IDX, Reserve) == 16);
static_assert(recordlayout::IsStoredRecord<GROEP_IDX, 8>);
static_assert(offsetof(GROEP_IDX, RecordNr) == 4);
static_assert(recordlayout::IsStoredRecord<CONDITIE_IDX, 8>);
static_assert(offsetof(CONDITIE_IDX, RecordNr) == 4);
static_assert(recordlayout::IsStoredRecord<MyHeritageMatchIndex, 12>);
static_assert(offsetof(MyHeritageMatchIndex, Soort) == 4);
static_assert(offsetof(MyHeritageMatchIndex, RecordNr) == 8);
static_assert(recordlayout::IsStoredRecord<MyHeritageValueAddIndex, 16>);
static_assert(offsetof(MyHeritageValueAddIndex, Soort) == 4);
static_assert(offsetof(MyHeritageValueAddIndex, MatchType) == 8);
static_assert(offsetof(MyHeritageValueAddIndex, RecordNr) == 12);
static_assert(recordlayout::IsStoredRecord<FEIT_KOPPELING, 16>);
static_assert(recordlayout::IsStoredRecord<ARCHIVE_KOPPELING, 28>);
static_assert(offsetof(ARCHIVE_KOPPELING, Volgorde) == 16);
static_assert(offsetof(ARCHIVE_KOPPELING, OmschrijvingId) == 20);
static_assert(offsetof(ARCHIVE_KOPPELING, Flags) == 24);
static_assert(recordlayout::IsStoredRecord<BRON_KOPPELING, 20>);
static_assert(offsetof(BRON_KOPPELING, Extra) == 16);
static_assert(recordlayout::IsStoredRecord<GROEP_KOPPELING, 16>);

// The link key sits at the same offsets in every link kind.
template <class T>
concept LinkEntry = requires(T t) {
  { t.Id1 } -> std::same_as<uint32_t&>;
  { t.ObjectSoort1 } -> std::same_as<int32_t&>;
  { t.Id2 } -> std::same_as<uint32_t&>;
  { t.ObjectSoort2 } -> std::same_as<int32_t&>;
}
&&offsetof(T, Id1) == 0 && offsetof(T, ObjectSoort1) == 4 && offsetof(T, Id2) == 8 && offsetof(T, ObjectSoort2) == 12;

namespace recordcompare {

template <class V>
constexpr int16_t Three(V a, V b) {
  return a < b ? int16_t(-1) : (a > b ? int16_t(1) : int16_t(0));
}

// The first unequal pair of a list of comparisons decides.
constexpr int16_t Then(int16_t first, int16_t next) { return first != 0 ? first : next; }

}  // namespace recordcompare

// The full order of the relation index: Persoon, Verwant (unsigned), Type (signed 16-bit), Soort
// (signed), HuwelijkId (unsigned). Reliability, order and reserve take no part: links differing
// only there are the same link. Inline: the sort of the whole index at the end of an import calls it
// millions of times.
inline int16_t CompareRelatieKoppeling(const RELATIE_IDX& a, const RELATIE_IDX& b) {
  using recordcompare::Then;
  using recordcompare::Three;
  return Then(Three(a.Persoon, b.Persoon),
              Then(Three(a.Verwant, b.Verwant),
                   Then(Three(a.Type, b.Type), Then(Three(a.Soort, b.Soort), Three(a.HuwelijkId, b.HuwelijkId)))));
}
// The stored key order of the relation index, `Persoon` alone: finds the first link of a person.
int16_t CompareRelatiePersoon(const RELATIE_IDX& key, const RELATIE_IDX& entry);

int16_t CompareGeboorteIdx(const GEBOORTE_IDX& a, const GEBOORTE_IDX& b);
int16_t CompareOverlijdenIdx(const OVERLIJDEN_IDX& a, const OVERLIJDEN_IDX& b);
int16_t CompareHuwelijkIdx(const HUWELIJK_IDX& a, const HUWELIJK_IDX& b);
int16_t CompareGroepIdx(const GROEP_IDX& a, const GROEP_IDX& b);
int16_t CompareConditieIdx(const CONDITIE_IDX& a, const CONDITIE_IDX& b);
int16_t CompareMatchIdx(const MyHeritageMatchIndex& a, const MyHeritageMatchIndex& b);
int16_t CompareValueAddIdx(const MyHeritageValueAddIndex& a, const MyHeritageValueAddIndex& b);
// `Persoon` and `Soort` only: finds the first value-add of a match.
int16_t CompareValueAddMatch(const MyHeritageValueAddIndex& key, const MyHeritageValueAddIndex& entry);

// The order of every link file: Id1 (unsigned), ObjectSoort1 (signed), Id2, ObjectSoort2.
template <LinkEntry T>
int16_t CompareLinkKey(const T& a, const T& b) {
  using recordcompare::Then;
  using recordcompare::Three;
  return Then(Three(a.Id1, b.Id1), Then(Three(a.ObjectSoort1, b.ObjectSoort1),
                                        Then(Three(a.Id2, b.Id2), Three(a.ObjectSoort2, b.ObjectSoort2))));
}

// The second side only (Id2, then ObjectSoort2): the group links use it to remove every link of a
// member or group in one sweep.
template <LinkEntry T>
int16_t CompareLinkSecondSide(const T& a, const T& b) {
  using recordcompare::Then;
  using recordcompare::Three;
  return Then(Three(a.Id2, b.Id2), Three(a.ObjectSoort2, b.ObjectSoort2));
}

// The link type seen from the other person: 2 and 3 swap, 7-12 and 13-18 swap, the rest stay.
int16_t MirrorRelatieType(int16_t type);
// Turns a relation link into its mirror in place; twice gives the link back.
void SpiegelRelatieKoppeling(RELATIE_IDX& link);

// The label of a link type in the person window's link listing, 20 characters wide; empty for a
// type outside 0-18.
UnicodeString RelatieTypeLabel(int16_t type);
// The qualifier's text that the listing shows after the label (", ADOPTIE"), or empty.
UnicodeString RelatieSoortTekst(int16_t type, int32_t soort);
