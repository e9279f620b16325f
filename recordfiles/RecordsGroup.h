#pragma once
// Groups and the stored conditions that select their members: a selection rule, or a composition
// from the relatives of a start person. `Conditie<char16_t>` is the current condition record;
// `Conditie<char>` the version-6 form with an 8-bit value text, read only by the conversion.
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "platform/runtime/UnicodeString.h"
#include "recordfiles/RecordLayout.h"

// Group kinds, the low four bits of `GROEP::Type`.
namespace GroepSoort {
inline constexpr unsigned Geen = 0;
inline constexpr unsigned Regels = 1;         // selection by rules (conditions)
inline constexpr unsigned Samenstelling = 2;  // composed of a person's relatives
}  // namespace GroepSoort

// One group (data file _gr, found through _gri); a new record is all zero.
struct GROEP {
  uint32_t Number = 0;  // 0: the key
  uint32_t NameId = 0;  // 4: _gt
  uint32_t Flags = 0;   // 8: bit 0 the members are out of date; bits 1-31 kept
  uint32_t Type = 0;    // 12: the kind in bits 0-3; the other bits kept
  uint32_t Word16 = 0;  // 16: kept

  uint32_t GetNummer() const { return Number; }
  uint32_t GetNaamId() const { return NameId; }
  void SetNaamId(uint32_t id) { NameId = id; }
  bool IsOutOfDate() const { return recordlayout::GetBit(Flags, 0); }
  void SetOutdated(bool on = true) { recordlayout::SetBit(Flags, 0, on); }
  unsigned GetKind() const { return recordlayout::GetField(Type, 0, 4); }
  void SetKind(unsigned kind) { recordlayout::SetField(Type, 0, 4, kind); }

  // Every word; of the flag word only bit 0.
  bool operator==(const GROEP& other) const;
};

inline constexpr int16_t GeenOperator = -2000;

// The rule part of a condition, in its two forms: the current one with a wide value text of 64
// units (148 bytes) and the version-6 one with an 8-bit text (84 bytes).
template <class C>
struct ConditieRegelT;

template <>
struct ConditieRegelT<char16_t> {
  static constexpr size_t TekstUnits = 64;

  int32_t Rubriek = 0;                        // 0: the field group of the rule vocabulary
  int32_t Token = 0;                          // 4: the field code; -999 the privacy rubric
  int16_t Operator = GeenOperator;            // 8
  char16_t WaardeTekst[TekstUnits + 1] = {};  // 10: zero-ended; readers take at most 64 units
  uint32_t Waarde = 0;                        // 140: number, date, time or a choice's value
  uint8_t Flags = 0;                          // 144: bit 0 case-sensitive, bit 1 whole words
  uint8_t Reserved145[3] = {};

  int32_t GetRubriek() const { return Rubriek; }
  void SetRubriek(int32_t rubriek) { Rubriek = rubriek; }
  int32_t GetToken() const { return Token; }
  void SetToken(int32_t token) { Token = token; }
  int16_t GetOperator() const { return Operator; }
  void SetOperator(int16_t op) { Operator = op; }
  UnicodeString GetWaardeTekst() const { return recordlayout::GetWideText(WaardeTekst, TekstUnits); }
  // At most the first 64 units.
  void SetWaardeTekst(const UnicodeString& text);
  uint32_t GetWaarde() const { return Waarde; }
  void SetWaarde(uint32_t waarde) { Waarde = waarde; }
  bool IsHoofdletterGevoelig() const { return recordlayout::GetBit(Flags, 0); }
  void SetHoofdletterGevoelig(bool on) { recordlayout::SetBit(Flags, 0, on); }
  bool IsHeleWoorden() const { return recordlayout::GetBit(Flags, 1); }
  void SetHeleWoorden(bool on) { recordlayout::SetBit(Flags, 1, on); }

  // The field copy of a rule: every field, and of the flag byte bits 0 and 1 only; the other bits
  // of the target keep their values. (Plain `=` copies every byte.)
  void CopyFields(const ConditieRegelT& source);
};
using ConditieRegel = ConditieRegelT<char16_t>;

// Whether a rule's field reads data that belong to more than one person (relation records, link
// counts, generation counts), so that a change of one person can change other members.
bool IsRelationRuleField(int32_t veld);

template <>
struct ConditieRegelT<char> {
  static constexpr size_t TekstSize = 66;

  int32_t Rubriek = 0;
  int32_t Token = 0;
  int16_t Operator = GeenOperator;
  char WaardeTekst[TekstSize] = {};  // 10: 8-bit, zero-ended
  uint32_t Waarde = 0;               // 76
  uint32_t Flags = 0;                // 80: bit 0 case-sensitive, bit 1 whole words

  int32_t GetRubriek() const { return Rubriek; }
  int32_t GetToken() const { return Token; }
  int16_t GetOperator() const { return Operator; }
  UnicodeString GetWaardeTekst() const { return recordlayout::GetAnsiText(WaardeTekst, TekstSize); }
  uint32_t GetWaarde() const { return Waarde; }
  bool IsHoofdletterGevoelig() const { return recordlayout::GetBit(Flags, 0); }
  bool IsHeleWoorden() const { return recordlayout::GetBit(Flags, 1); }
};

// The relatives options of a composition condition: twenty one-bit options in bytes 0-2, then the
// degree for `Relationship`. Bytes 2 (bits 4-7) and 3 are kept as they are.
struct GroepSamenstelling {
  enum Optie : unsigned {
    Person,  // the walks: exactly one is set
    Ancestor,
    AncestorAndDescendant,
    Descendant,
    Relationship,
    PartnerParent,  // the inclusions
    Parent,
    Sibling,
    Partner,
    Child,
    ChildPartner,
    ChildPartnerParent,
    SiblingPartner,
    SiblingParentPartner,
    Witness,
    Connections,
    Lineage,  // more walks
    Matrilineal,
    Genealogy,
    DescendantFemale,
    OptionCount
  };

  uint8_t Bits[4] = {0x01, 0, 0, 0};
  uint32_t RelationshipGenerations = 3;

  bool GetOption(Optie optie) const { return recordlayout::GetBit(Bits[optie / 8], optie % 8); }
  void SetOption(Optie optie, bool on) { recordlayout::SetBit(Bits[optie / 8], optie % 8, on); }
};

// Condition kinds (`Conditie::Soort`).
namespace ConditieSoort {
inline constexpr uint8_t Geen = 0;
inline constexpr uint8_t Regel = 1;
inline constexpr uint8_t Samenstelling = 2;
}  // namespace ConditieSoort

// One stored condition of a group (data file _ci, several per group through _cii).
template <class C>
struct Conditie {
  uint32_t Nummer = 0;                  // 0: the group
  uint32_t PersoonNr = 0;               // 4: the start person of a composition
  uint32_t RecordNr = 0;                // 8: the slot in _ci (the version-6 form leaves it unused)
  uint8_t Soort = ConditieSoort::Geen;  // 12
  uint8_t Reserved13[3] = {};
  ConditieRegelT<C> Regel;           // 16
  GroepSamenstelling Samenstelling;  // after the rule: the last 8 bytes

  explicit Conditie(uint32_t groep = 0, uint32_t persoon = 0) : Nummer(groep), PersoonNr(persoon) {}
  // A composition from the relatives of `persoon`.
  Conditie(uint32_t groep, uint32_t persoon, const GroepSamenstelling& samenstelling)
      : Nummer(groep), PersoonNr(persoon), Soort(ConditieSoort::Samenstelling), Samenstelling(samenstelling) {}

  uint32_t GetNummer() const { return Nummer; }
  void SetGroep(uint32_t groep) { Nummer = groep; }
  uint32_t GetPersoonNr() const { return PersoonNr; }
  void SetPersoonNr(uint32_t persoon) { PersoonNr = persoon; }
  uint32_t GetRecordNr() const { return RecordNr; }
  void SetRecordNr(uint32_t recordNr) { RecordNr = recordNr; }
  uint8_t GetSoort() const { return Soort; }
  void SetSoort(uint8_t soort) { Soort = soort; }
  const ConditieRegelT<C>& GetRegel() const { return Regel; }
  const GroepSamenstelling& GetSamenstelling() const { return Samenstelling; }

  // A rule makes the condition a rule condition, a composition a composition condition.
  void SetRegel(const ConditieRegelT<C>& regel) requires std::is_same_v<C, char16_t> {
    Regel.CopyFields(regel);
    Soort = ConditieSoort::Regel;
  }
  void SetSamenstelling(const GroepSamenstelling& samenstelling) {
    Samenstelling = samenstelling;
    Soort = ConditieSoort::Samenstelling;
  }
};

static_assert(recordlayout::IsStoredRecord<GROEP, 20>);
static_assert(offsetof(GROEP, NameId) == 4);
static_assert(offsetof(GROEP, Flags) == 8);
static_assert(offsetof(GROEP, Type) == 12);
static_assert(offsetof(GROEP, Word16) == 16);

static_assert(recordlayout::IsStoredRecord<ConditieRegel, 148>);
static_assert(offsetof(ConditieRegel, Token) == 4);
static_assert(offsetof(ConditieRegel, Operator) == 8);
static_assert(offsetof(ConditieRegel, WaardeTekst) == 10);
static_assert(offsetof(ConditieRegel, Waarde) == 140);
static_assert(offsetof(ConditieRegel, Flags) == 144);

static_assert(recordlayout::IsStoredRecord<ConditieRegelT<char>, 84>);
static_assert(offsetof(ConditieRegelT<char>, Token) == 4);
static_assert(offsetof(ConditieRegelT<char>, Operator) == 8);
static_assert(offsetof(ConditieRegelT<char>, WaardeTekst) == 10);
static_assert(offsetof(ConditieRegelT<char>, Waarde) == 76);
static_assert(offsetof(ConditieRegelT<char>, Flags) == 80);

static_assert(recordlayout::IsStoredRecord<GroepSamenstelling, 8>);
static_assert(offsetof(GroepSamenstelling, RelationshipGenerations) == 4);
static_assert(GroepSamenstelling::OptionCount == 20);

static_assert(recordlayout::IsStoredRecord<Conditie<char16_t>, 172>);
static_assert(offsetof(Conditie<char16_t>, PersoonNr) == 4);
static_assert(offsetof(Conditie<char16_t>, RecordNr) == 8);
static_assert(offsetof(Conditie<char16_t>, Soort) == 12);
static_assert(offsetof(Conditie<char16_t>, Regel) == 16);
static_assert(offsetof(Conditie<char16_t>, Samenstelling) == 164);

static_assert(recordlayout::IsStoredRecord<Conditie<char>, 108>);
static_assert(offsetof(Conditie<char>, Soort) == 12);
static_assert(offsetof(Conditie<char>, Regel) == 16);
static_assert(offsetof(Conditie<char>, Samenstelling) == 100);
