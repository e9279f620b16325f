#pragma once
// The person and its birth, death and relation records as the data files store them, and the
// in-memory person records built on them. Dates are raw PackedDate words, times time-of-day words
// (0 = none); a text field holds a text id in the pool named beside it (0 = no text).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/DateTime.h"
#include "platform/runtime/UnicodeString.h"
#include "recordfiles/RecordLayout.h"
#include "recordfiles/RecordsIndex.h"

// `PERSOON::Origin`.
namespace PersoonHerkomst {
inline constexpr uint8_t NietGezet = 0;  // becomes Ingevoerd when the person is added
inline constexpr uint8_t Ingevoerd = 1;
inline constexpr uint8_t Gedcom = 2;
inline constexpr uint8_t ZonderStempel = 3;  // no creation date and time are set
}  // namespace PersoonHerkomst

// Disposition of the body (`PERSOON::BurialKind`, `OVERLIJDEN::BurialKind`).
namespace BegrafenisSoort {
inline constexpr uint8_t Crematie = 0;
inline constexpr uint8_t Begrafenis = 1;
inline constexpr uint8_t Wetenschap = 2;
inline constexpr uint8_t Vermist = 3;
inline constexpr uint8_t Onbekend = 4;
}  // namespace BegrafenisSoort

namespace Geslacht {
inline constexpr uint8_t Vrouw = 0;
inline constexpr uint8_t Man = 1;
inline constexpr uint8_t Onbekend = 2;
}  // namespace Geslacht

// The one-bit flags of bytes 33 to 36 of a person, as byte offset * 8 + bit.
enum class PersoonFlag : uint16_t {
  Bold = 33 * 8 + 0,                 // _PERSBOLD
  Italic = 33 * 8 + 1,               // _PERSITAL
  Underline = 33 * 8 + 2,            // _PERSUNDE
  Reserved33_3 = 33 * 8 + 3,         // set by nothing, left out of the equality
  ResearchBirth = 33 * 8 + 4,        // _INQUBIRT
  ResearchRelations = 33 * 8 + 5,    // _INQURELA
  ResearchChildren = 33 * 8 + 6,     // _INQUCHIL
  ResearchDeath = 33 * 8 + 7,        // _INQUDEAT
  Research1 = 34 * 8 + 0,            // _INQUVAR1, category at 116
  Research2 = 34 * 8 + 1,            // _INQUVAR2, category at 120
  Research3 = 34 * 8 + 2,            // _INQUVAR3, category at 124
  Deceased = 34 * 8 + 3,             // _DEAT
  NotPublished = 34 * 8 + 4,         // _PRIV
  NoteHidden = 34 * 8 + 5,           // _HIDENOTE
  Stillborn = 34 * 8 + 6,            // _STIL
  Childless = 34 * 8 + 7,            // _CHILLESS
  WithoutRelation = 35 * 8 + 0,      // _RELALESS
  PartnersOrdered = 35 * 8 + 1,      // _RELASORT: partners in the user's stored order
  ChildrenOrdered = 35 * 8 + 2,      // _CHILSORT: children in the user's stored order
  Flag35_3 = 35 * 8 + 3,             // meaning open; kept
  Flag35_4 = 35 * 8 + 4,             // meaning open; kept
  ExcludedFromChecks = 35 * 8 + 5,   // _EXCLVERI
  Flag35_6 = 35 * 8 + 6,             // meaning open; kept
  PublishPermitted = 35 * 8 + 7,     // _PERMCHCK
  OwnColour = 36 * 8 + 0,            // _PERSCOLO: use the colour at 48
  OnlineMatching = 36 * 8 + 1,       // _MHSRCH
  OnlineRequestFailed = 36 * 8 + 2,  // _MHSRCHERR
  OnlineFlag3 = 36 * 8 + 3,          // a further online-matching flag
};

// One person (data file _sp). Bytes no field covers are reserved: never interpreted, 0 in a new
// record.
struct PERSOON {
  uint32_t Number = 0;                               // 0: _CODEINTE, unique in the tree
  uint32_t CreatedDate = 0;                          // 4
  uint32_t CreatedTime = 0;                          // 8
  uint32_t ChangedDate = 0;                          // 12
  uint32_t ChangedTime = 0;                          // 16
  uint8_t Origin = PersoonHerkomst::NietGezet;       // 20
  uint8_t BurialKind = BegrafenisSoort::Begrafenis;  // 21: _CREM _BURI _SCIE _LOST _UNBU
  uint8_t Reserved22[2] = {};
  uint32_t BirthDate = 0;            // 24: _BIRTDATE
  uint32_t DeathDate = 0;            // 28: _DEATDATE
  uint8_t Sex = Geslacht::Onbekend;  // 32: _FEMA _MALE _SEXUN
  uint8_t FlagsA = 0;                // 33
  uint8_t FlagsB = 0;                // 34
  uint8_t FlagsC = 0;                // 35
  uint8_t FlagsD = 0;                // 36: bits 0-3 flags, bits 4-7 a 4-bit field
  uint8_t Reserved37[3] = {};
  uint32_t RecordNr = 0;             // 40: the slot of this person in _sp
  uint32_t OnlineResultMark = 0;     // 44: _MHALL
  uint32_t Colour = 0;               // 48: _PERSCOLO, a platform colour value
  uint32_t BaptismDate = 0;          // 52: _BAPTDATE
  uint32_t BurialDate = 0;           // 56: _BURIDATE
  uint32_t HiddenBirthSortDate = 0;  // 60: kept when birth and baptism are masked
  uint32_t HiddenDeathSortDate = 0;  // 64: kept when death and burial are masked
  uint8_t OnlineValue = 0;           // 68: _MHVLAD
  uint8_t Reserved69[3] = {};
  uint32_t BirthTime = 0;          // 72: copy of the birth record's time
  uint32_t Code = 0;               // 76: _CODE, _cd
  uint32_t Surname = 0;            // 80: _SURN, _an; 0xFFFFFFFF shows the publication placeholder
  uint32_t NamePrefix = 0;         // 84: _NAMEPREF, _vv
  uint32_t FirstNames = 0;         // 88: _NAMEFIRS, _vn
  uint32_t CallName = 0;           // 92: _NAMENICK, _vn
  uint32_t Word96 = 0;             // 96: meaning open; kept
  uint32_t BirthPlace = 0;         // 100: _BIRTPLAC, _pl
  uint32_t BaptismPlace = 0;       // 104: _BAPTPLAC, _pl
  uint32_t DeathPlace = 0;         // 108: _DEATPLAC, _pl
  uint32_t BurialPlace = 0;        // 112: _BURIPLAC, _pl
  uint32_t ResearchCategory1 = 0;  // 116: _INQUVAR1CAT, _uz
  uint32_t ResearchCategory2 = 0;  // 120: _INQUVAR2CAT, _uz
  uint32_t ResearchCategory3 = 0;  // 124: _INQUVAR3CAT, _uz
  uint32_t Note = 0;               // 128: _NOTE, _nt
  uint32_t BirthNote = 0;          // 132: _BIRTNOTE, _nt
  uint32_t DeathNote = 0;          // 136: _DEATNOTE, _nt
  uint32_t PermissionNote = 0;     // 140: _PERMNOTE, _nt

  explicit PERSOON(uint32_t number = 0) : Number(number) {}

  bool GetFlag(PersoonFlag flag) const;
  void SetFlag(PersoonFlag flag, bool on);
  // The 4-bit field in bits 4-7 of byte 36.
  unsigned GetFlagsDField() const { return recordlayout::GetField(FlagsD, 4, 4); }
  void SetFlagsDField(unsigned value) { recordlayout::SetField(FlagsD, 4, 4, value); }

  // Every field and flag; the reserved bytes and bit 3 of byte 33 take no part.
  bool operator==(const PERSOON& other) const;

  // The short state words that lists and captions show, Dutch as stored: callers translate them.
  // Empty when nothing is known.
  UnicodeString GetGeboorteStatus() const;
  UnicodeString GetOverlijdenStatus() const;
  UnicodeString GetBegrafenisStatus() const;

  // The dates a person sorts by at the birth end and the death end: the first one known of the
  // event, its church counterpart and the date kept while both are masked; a stillborn person
  // without birth dates falls back on the death end. 0 when none is known.
  uint32_t GetGeboorteSorteerDatum() const;
  uint32_t GetDoopSorteerDatum() const;
  uint32_t GetOverlijdenSorteerDatum() const;

  // The moment of the last change; the creation for a person never changed.
  objDatetime GetLaatsteWijziging() const;
};

// Birth details of one person (data file _sr, found through _xpi).
struct GEBOORTE {
  uint32_t PersonNumber = 0;        // 0
  uint32_t RegistrationDate = 0;    // 4: _BIRRDATE
  uint32_t BaptismDate = 0;         // 8: the import's copy of the person's baptism date
  uint32_t Weight = 0;              // 12: _BIRTWEIG, grams
  uint32_t Length = 0;              // 16: _BIRTLENG, centimetres
  uint32_t BirthTime = 0;           // 20: _BIRTTIME
  uint32_t BaptismPlace = 0;        // 24: _pl, the import's copy of the person's baptism place
  uint32_t RegistrationSource = 0;  // 28: _BIRRSOUR, _br
  uint32_t BirthSource = 0;         // 32: _BIRTSOUR, _br
  uint32_t BaptismSource = 0;       // 36: _BAPTSOUR, _br

  explicit GEBOORTE(uint32_t personNumber = 0) : PersonNumber(personNumber) {}

  // All ten words.
  bool operator==(const GEBOORTE& other) const;
};

// Death details of one person (data file _so, found through _xoi).
struct OVERLIJDEN {
  uint32_t PersonNumber = 0;                        // 0
  uint32_t DeathTime = 0;                           // 4: _DEATTIME
  uint32_t BurialDate = 0;                          // 8: the import's copy of the person's burial date
  uint32_t RegistrationDate = 0;                    // 12: _DEARDATE
  int8_t BurialKind = BegrafenisSoort::Begrafenis;  // 16: the import's copy of the person's
  uint8_t Reserved17[3] = {};
  uint32_t CauseOfDeath = 0;        // 20: _DEATCAUS, _oz
  uint32_t DeathSource = 0;         // 24: _DEATSOUR, _br
  uint32_t BurialPlace = 0;         // 28: _pl, the import's copy of the person's burial place
  uint32_t BurialSource = 0;        // 32: _BURISOUR, _br
  uint32_t RegistrationSource = 0;  // 36: _DEARSOUR, _br

  explicit OVERLIJDEN(uint32_t personNumber = 0) : PersonNumber(personNumber) {}

  // Every field; bytes 17 to 19 take no part.
  bool operator==(const OVERLIJDEN& other) const;
};

// `HUWELIJK::RelationType`.
namespace HuwelijkType {
inline constexpr uint16_t Huwelijk = 0;
inline constexpr uint16_t Geregistreerd = 1;
inline constexpr uint16_t Samenwonen = 2;
inline constexpr uint16_t Overig = 3;
inline constexpr uint16_t GeenRelatie = 4;
inline constexpr uint16_t Onbekend = 5;  // also the empty record of a failed read
}  // namespace HuwelijkType

// Divorce kind in bits 0-1 of `HUWELIJK::Flags`.
namespace ScheidingSoort {
inline constexpr unsigned Geen = 0;
inline constexpr unsigned Uitgesproken = 1;   // _DIVSPOK
inline constexpr unsigned Geregistreerd = 2;  // _DIVREG
}  // namespace ScheidingSoort

// A relation between two persons (data file _sh, found through _xhi). Partner 1 is, when the
// relation type is set, the partner from whose window it was set unless that is a woman.
struct HUWELIJK {
  uint32_t Partner1 = 0;                           // 0
  uint32_t Partner2 = 0;                           // 4
  uint32_t RelationId = 0;                         // 8: _RELAINTE, the key
  uint16_t RelationType = HuwelijkType::Huwelijk;  // 12: _RELATYPE
  uint16_t Flags = 0;                              // 14: bits 0-1 divorce kind, bit 2 childless, bits 3-15 kept
  uint32_t BannsDate = 0;                          // 16: _MARLDATE
  uint32_t BannsPlace = 0;                         // 20: _MARLPLAC, _pl
  uint32_t BannsSource = 0;                        // 24: _MARLSOUR, _br
  uint32_t StartDate = 0;                          // 28: _RELASTAR, civil marriage, registration or start
  uint32_t StartPlace = 0;                         // 32: _RELAPLAC, _pl
  uint32_t StartSource = 0;                        // 36: _RELASOUR, _br
  uint32_t ChurchDate = 0;                         // 40: _MARCDATE
  uint32_t ChurchPlace = 0;                        // 44: _MARCPLAC, _pl
  uint32_t ChurchSource = 0;                       // 48: _MARCSOUR, _br
  uint32_t DivorceDate = 0;                        // 52: _DIVDATE
  uint32_t DivorcePlace = 0;                       // 56: _DIVPLAC, _pl
  uint32_t DivorceReason = 0;                      // 60: _DIVREAS, _rd
  uint32_t DivorceSource = 0;                      // 64: _DIVSOUR, _br
  uint32_t Note = 0;                               // 68: _RELANOTE, _nt

  explicit HUWELIJK(uint32_t relationId = 0) : RelationId(relationId) {}

  unsigned GetDivorceKind() const { return recordlayout::GetField(Flags, 0, 2); }
  void SetDivorceKind(unsigned kind) { recordlayout::SetField(Flags, 0, 2, kind); }
  bool IsChildless() const { return recordlayout::GetBit(Flags, 2); }
  void SetChildless(bool on) { recordlayout::SetBit(Flags, 2, on); }

  // Every field but bits 3-15 of the flags.
  bool operator==(const HUWELIJK& other) const;
};

// How much a relation record holds (0 to 16): the divorce kind, the childless flag and each word
// from 16 to 68 that is not 0. The repair keeps the fuller of two records with one relation id.
unsigned TelHuwelijkGegevens(const HUWELIJK& relation);

static_assert(recordlayout::IsStoredRecord<PERSOON, 144>);
static_assert(offsetof(PERSOON, CreatedDate) == 4);
static_assert(offsetof(PERSOON, CreatedTime) == 8);
static_assert(offsetof(PERSOON, ChangedDate) == 12);
static_assert(offsetof(PERSOON, ChangedTime) == 16);
static_assert(offsetof(PERSOON, Origin) == 20);
static_assert(offsetof(PERSOON, BurialKind) == 21);
static_assert(offsetof(PERSOON, BirthDate) == 24);
static_assert(offsetof(PERSOON, DeathDate) == 28);
static_assert(offsetof(PERSOON, Sex) == 32);
static_assert(offsetof(PERSOON, FlagsA) == 33);
static_assert(offsetof(PERSOON, FlagsB) == 34);
static_assert(offsetof(PERSOON, FlagsC) == 35);
static_assert(offsetof(PERSOON, FlagsD) == 36);
static_assert(offsetof(PERSOON, RecordNr) == 40);
static_assert(offsetof(PERSOON, OnlineResultMark) == 44);
static_assert(offsetof(PERSOON, Colour) == 48);
static_assert(offsetof(PERSOON, BaptismDate) == 52);
static_assert(offsetof(PERSOON, BurialDate) == 56);
static_assert(offsetof(PERSOON, HiddenBirthSortDate) == 60);
static_assert(offsetof(PERSOON, HiddenDeathSortDate) == 64);
static_assert(offsetof(PERSOON, OnlineValue) == 68);
static_assert(offsetof(PERSOON, BirthTime) == 72);
static_assert(offsetof(PERSOON, Code) == 76);
static_assert(offsetof(PERSOON, Surname) == 80);
static_assert(offsetof(PERSOON, NamePrefix) == 84);
static_assert(offsetof(PERSOON, FirstNames) == 88);
static_assert(offsetof(PERSOON, CallName) == 92);
static_assert(offsetof(PERSOON, Word96) == 96);
static_assert(offsetof(PERSOON, BirthPlace) == 100);
static_assert(offsetof(PERSOON, BaptismPlace) == 104);
static_assert(offsetof(PERSOON, DeathPlace) == 108);
static_assert(offsetof(PERSOON, BurialPlace) == 112);
static_assert(offsetof(PERSOON, ResearchCategory1) == 116);
static_assert(offsetof(PERSOON, ResearchCategory2) == 120);
static_assert(offsetof(PERSOON, ResearchCategory3) == 124);
static_assert(offsetof(PERSOON, Note) == 128);
static_assert(offsetof(PERSOON, BirthNote) == 132);
static_assert(offsetof(PERSOON, DeathNote) == 136);
static_assert(offsetof(PERSOON, PermissionNote) == 140);

static_assert(recordlayout::IsStoredRecord<GEBOORTE, 40>);
static_assert(offsetof(GEBOORTE, RegistrationDate) == 4);
static_assert(offsetof(GEBOORTE, BaptismDate) == 8);
static_assert(offsetof(GEBOORTE, Weight) == 12);
static_assert(offsetof(GEBOORTE, Length) == 16);
static_assert(offsetof(GEBOORTE, BirthTime) == 20);
static_assert(offsetof(GEBOORTE, BaptismPlace) == 24);
static_assert(offsetof(GEBOORTE, RegistrationSource) == 28);
static_assert(offsetof(GEBOORTE, BirthSource) == 32);
static_assert(offsetof(GEBOORTE, BaptismSource) == 36);

static_assert(recordlayout::IsStoredRecord<OVERLIJDEN, 40>);
static_assert(offsetof(OVERLIJDEN, DeathTime) == 4);
static_assert(offsetof(OVERLIJDEN, BurialDate) == 8);
static_assert(offsetof(OVERLIJDEN, RegistrationDate) == 12);
static_assert(offsetof(OVERLIJDEN, BurialKind) == 16);
static_assert(offsetof(OVERLIJDEN, CauseOfDeath) == 20);
static_assert(offsetof(OVERLIJDEN, DeathSource) == 24);
static_assert(offsetof(OVERLIJDEN, BurialPlace) == 28);
static_assert(offsetof(OVERLIJDEN, BurialSource) == 32);
static_assert(offsetof(OVERLIJDEN, RegistrationSource) == 36);

static_assert(recordlayout::IsStoredRecord<HUWELIJK, 72>);
static_assert(offsetof(HUWELIJK, Partner2) == 4);
static_assert(offsetof(HUWELIJK, RelationId) == 8);
static_assert(offsetof(HUWELIJK, RelationType) == 12);
static_assert(offsetof(HUWELIJK, Flags) == 14);
static_assert(offsetof(HUWELIJK, BannsDate) == 16);
static_assert(offsetof(HUWELIJK, BannsPlace) == 20);
static_assert(offsetof(HUWELIJK, BannsSource) == 24);
static_assert(offsetof(HUWELIJK, StartDate) == 28);
static_assert(offsetof(HUWELIJK, StartPlace) == 32);
static_assert(offsetof(HUWELIJK, StartSource) == 36);
static_assert(offsetof(HUWELIJK, ChurchDate) == 40);
static_assert(offsetof(HUWELIJK, ChurchPlace) == 44);
static_assert(offsetof(HUWELIJK, ChurchSource) == 48);
static_assert(offsetof(HUWELIJK, DivorceDate) == 52);
static_assert(offsetof(HUWELIJK, DivorcePlace) == 56);
static_assert(offsetof(HUWELIJK, DivorceReason) == 60);
static_assert(offsetof(HUWELIJK, DivorceSource) == 64);
static_assert(offsetof(HUWELIJK, Note) == 68);

// The kinship of a cached person to a reference person (in memory only): the Ahnentafel numbers
// of the common ancestor seen from each side, the least certain link on the two paths (0 to 3),
// the full-relation flag and the display width of the down number; all 0 by default.
struct KinCodeBase {
  uint64_t Up = 0;
  uint64_t Down = 0;
  uint32_t Certainty = 0;
  uint16_t Full = 0;
  uint16_t Width = 0;  // a 64-bit number has at most 20 digits

  uint64_t GetUp() const { return Up; }
  uint64_t GetDown() const { return Down; }
  uint32_t GetCertainty() const { return Certainty; }
  bool IsFull() const { return Full != 0; }
  bool IsNone() const { return Up == 0 && Down == 0 && Certainty == 0 && Full == 0 && Width == 0; }
};

// `PERSOON_REC::ReferenceClass`.
namespace ReferentieKlasse {
inline constexpr uint32_t Overig = 0;
inline constexpr uint32_t Referentie = 1;
inline constexpr uint32_t Voorouder = 2;
inline constexpr uint32_t Nakomeling = 3;
}  // namespace ReferentieKlasse

// What few cached persons carry: kept apart from the record, so that the others pay one pointer
// for it (the person list holds a record for every person of the tree).
struct PersonExtras {
  KinCodeBase SecondKinship;        // the second code of a full relation
  UnicodeString KinshipText;        // a role set by the relative lists
  UnicodeString PublicationReason;  // left by the last privacy decision
};

// The PersonExtras of one record, made when a part is first set. Copies share the block until one
// of them changes it: records are copied many times over in the relative lists and reports.
class PersonExtrasHolder {
 public:
  PersonExtrasHolder() = default;
  // Most records hold no parts: their copies and ends test one pointer and call nothing.
  PersonExtrasHolder(const PersonExtrasHolder& other) noexcept : block_(other.block_) {
    if (block_) Share();
  }
  PersonExtrasHolder& operator=(const PersonExtrasHolder& other) noexcept;
  PersonExtrasHolder(PersonExtrasHolder&& other) noexcept : block_(other.block_) { other.block_ = nullptr; }
  PersonExtrasHolder& operator=(PersonExtrasHolder&& other) noexcept;
  ~PersonExtrasHolder() {
    if (block_) Release();
  }

  // The parts; all empty when none was set.
  const PersonExtras& Get() const;
  // The parts to change, this record's own.
  PersonExtras& Make();
  bool IsMade() const { return block_ != nullptr; }
  // The reason of a privacy decision; a record that holds nothing else shares the block of the
  // same reason given last on this thread (every record of a run gets the same few reasons).
  void SetPublicationReason(const UnicodeString& reason);

 private:
  struct Block;
  void Share() noexcept;
  void Release() noexcept;
  Block* block_ = nullptr;  // one pointer: a raw move of the record stays valid
};

// The cached person (in memory only): the stored record, then what the person list and the
// kinship code keep about it. Copies copy the stored part byte for byte.
struct PERSOON_REC : PERSOON {
  KinCodeBase Kinship;  // to the reference person
  int64_t ReferenceNumber = 0;
  RELATIE_IDX Relatie;  // the link through which the person was reached
  uint32_t ReferenceClass = ReferentieKlasse::Overig;

  explicit PERSOON_REC(uint32_t number = 0) : PERSOON(number) {}

  // The whole record: every stored byte (flags that no field names included), then the members.
  void CopyFields(const PERSOON_REC& source) { *this = source; }

  const KinCodeBase& GetSecondKinship() const { return extras_.Get().SecondKinship; }
  void SetSecondKinship(const KinCodeBase& code);
  const UnicodeString& GetVerwantschapTekst() const { return extras_.Get().KinshipText; }
  void SetVerwantschapTekst(const UnicodeString& text);
  const UnicodeString& GetPubliceerReden() const { return extras_.Get().PublicationReason; }
  void SetPubliceerReden(const UnicodeString& reason);

  // Both kinship codes and the reference number cleared; the class follows.
  void ResetReferentie();
  // Stores the reference number from its two halves and recomputes the class.
  void SetReferentieNummer(uint32_t low, uint32_t high);
  int64_t GetReferentieNummer() const { return ReferenceNumber; }
  // The class from the first kinship code, else from the reference number (-1 the reference
  // person, lower an ancestor, positive a descendant).
  void BepaalReferentieKlasse();

  // The certainty of the kinship code, or, for a person reached without one, the certainty of the
  // kept link.
  uint32_t GetVerwantschapZekerheid() const;
  // The kind of the kept link for a person reached without a kinship code; 0 otherwise.
  int16_t GetRelatieSoort() const;

 private:
  PersonExtrasHolder extras_;
};
static_assert(sizeof(PERSOON_REC) <= 224, "the person list holds one for every person");

// One related person (in memory only): the link, the relative's cached record, and what the
// relative queries fill in for partners and children.
struct PEREL {
  RELATIE_IDX Relatie;
  PERSOON_REC Persoon;
  uint32_t RelationDate = 0;       // partner entries
  uint32_t EndDate = 0;            // partner entries: the divorce or end date
  uint32_t RelationType = 0;       // partner entries: HuwelijkType
  uint32_t EventCode = 0;          // partner entries: 0 start, 1 church marriage, 2 banns
  uint32_t DivorceReasonFlag = 0;  // partner entries
  uint32_t NoteId = 0;             // partner entries
  uint32_t RelationPlace = 0;      // partner entries
  uint32_t EndPlace = 0;           // partner entries
  uint32_t OtherParent = 0;        // child entries: the child's other parent
  uint32_t OtherParentSoort = 0;   // child entries: that parent's link qualifier
  uint32_t Reserve = 0;

  // The words that say what the related person is to the person whose list holds the entry, and
  // the name of a partner relation's form; translated, new strings.
  // The qualifier ("[stief] ") with its trailing blank, or empty for a biological link.
  UnicodeString GetKoppelingSoortTekst() const;
  // "echtgenote", "grootvader", "[adoptie] zoon", "kleindochter"...: `generation` 1 for the
  // person's own parents and children, more for the rows of an ancestor or descendant tree.
  UnicodeString GetRolTekst(uint32_t generation, bool withQualifier) const;
  // "Huwelijk", "samenleven", "Partnerschap geregistreerd"...: the noun or, with `eventPhrase`,
  // the phrase of the event.
  UnicodeString GetRelatieVormTekst(bool eventPhrase, bool capitalised) const;
  // A marriage by the date the relation date is: the church marriage, the banns or the marriage.
  UnicodeString GetHuwelijkVormTekst(bool eventPhrase, bool capitalised) const;
};

// A list of related persons, as the relative queries fill it.
class PERSOON_RELATIE {
 public:
  uint32_t Count() const { return static_cast<uint32_t>(items_.size()); }
  // A position not below Count throws.
  PEREL& operator[](uint32_t position) { return items_.at(position); }
  const PEREL& operator[](uint32_t position) const { return items_.at(position); }
  void Add(const PEREL& entry) { items_.push_back(entry); }
  void Clear() { items_.clear(); }
  bool IsEmpty() const { return items_.empty(); }

  std::vector<PEREL>& Items() { return items_; }
  const std::vector<PEREL>& Items() const { return items_; }
  std::vector<PEREL>::iterator begin() { return items_.begin(); }
  std::vector<PEREL>::iterator end() { return items_.end(); }
  std::vector<PEREL>::const_iterator begin() const { return items_.begin(); }
  std::vector<PEREL>::const_iterator end() const { return items_.end(); }

 private:
  std::vector<PEREL> items_;
};

// The translated prefix of an ancestor n - 1 generations up ("groot" for 3, "oud" for 6,
// "vooredelstamoudbetovergroot" for 65); empty outside 3 to 65. Each prefix is one whole entry
// of the translation table.
UnicodeString GeneratieVoorvoegsel(int32_t n);
