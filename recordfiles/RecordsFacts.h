#pragma once
// Facts, sources and material items as their data files store them. Owners reach them through the
// link files (FEIT_KOPPELING, BRON_KOPPELING, ARCHIVE_KOPPELING); text fields hold text ids.
#include <cstddef>
#include <cstdint>

#include "platform/runtime/UnicodeString.h"
#include "recordfiles/RecordLayout.h"

// `FEIT::Kind`; the value at 40 lies in the pool of the kind (street, category, function, ...).
namespace FeitSoort {
inline constexpr int32_t Adres = 0;
inline constexpr int32_t Beroep = 1;
inline constexpr int32_t Religie = 2;
inline constexpr int32_t Categorie = 3;
inline constexpr int32_t Functie = 4;
inline constexpr int32_t Heerlijkheid = 5;
inline constexpr int32_t Onderscheiding = 6;
inline constexpr int32_t Opleiding = 7;
inline constexpr int32_t Predikaat = 8;
inline constexpr int32_t Titel = 9;
inline constexpr int32_t Vermelding = 10;
}  // namespace FeitSoort

// One fact of a person (data file _sf).
struct FEIT {
  static constexpr size_t PostcodeSize = 16;

  uint32_t Number = 0;               // 0: the key
  int32_t Kind = FeitSoort::Adres;   // 4
  uint32_t StartDate = 0;            // 8: _FACTSTAR
  char Postcode[PostcodeSize] = {};  // 12: _FACTZIP, Windows-1252, zero-ended
  uint32_t RecordNr = 0;             // 28: the slot in _sf; the last key of the fact orders
  uint32_t EndDate = 0;              // 32: _FACTSTOP
  uint32_t Source = 0;               // 36: _FACTSOUR, _br
  uint32_t Value = 0;                // 40: text in the pool of the kind
  uint32_t Place = 0;                // 44: _FACTCITY, _pl
  uint32_t Country = 0;              // 48: _FACTCOUN, _ld
  uint32_t Occupation = 0;           // 52: _FACTOCCU, _bp
  uint32_t Religion = 0;             // 56: _FACTRELI, _rl
  uint32_t Note = 0;                 // 60: _FACTNOTE, _nt

  explicit FEIT(uint32_t number = 0) : Number(number) {}

  UnicodeString GetPostcode() const { return recordlayout::GetAnsiText(Postcode, PostcodeSize); }
  // Cut to 15 characters; a character outside Windows-1252 becomes '?'.
  void SetPostcode(const UnicodeString& postcode) { recordlayout::SetAnsiText(Postcode, PostcodeSize, postcode); }

  // Whether the online matching reads facts of this kind (address, occupation, religion, lordship,
  // education): adding or removing one asks for a new match request.
  bool IsMatchRelevant() const {
    return Kind == FeitSoort::Adres || Kind == FeitSoort::Beroep || Kind == FeitSoort::Religie ||
           Kind == FeitSoort::Heerlijkheid || Kind == FeitSoort::Opleiding;
  }

  // Every field; the postcode as text, up to its terminating zero within its 16 bytes.
  bool operator==(const FEIT& other) const;
};

// The fact order by dates alone: start date, then end date (each as PackedDate::CompareRaw orders
// them), then the record number. The full fact order, which also reads the fact texts, belongs to
// the tree.
struct CompareFeitDatum {
  bool operator()(const FEIT& a, const FEIT& b) const;
};
using FeitDateLess = CompareFeitDatum;

// One source (data file _bn); kinds 0 to 12, -1 unknown.
struct BRON {
  uint32_t Number = 0;      // 0: the key
  int32_t Kind = -1;        // 4
  uint32_t Archive = 0;     // 8: _nt
  uint32_t DeedNumber = 0;  // 12: a number, 0 = none
  uint32_t Note = 0;        // 16: _nt
  uint32_t RecordNr = 0;    // 20: the slot in _bn

  explicit BRON(uint32_t number = 0) : Number(number) {}
};

// `ARCHIVE::MediaKind`.
namespace MediaSoort {
inline constexpr uint32_t Foto = 0;
inline constexpr uint32_t Tekst = 1;
inline constexpr uint32_t Film = 2;
inline constexpr uint32_t Geluid = 3;
inline constexpr uint32_t Overig = 4;
}  // namespace MediaSoort

// One material item, a media file (data file _ma).
struct ARCHIVE {
  uint32_t Number = 0;       // 0: the key
  uint32_t Path = 0;         // 4: below the material folder, _op
  uint32_t Description = 0;  // 8: the title, _op
  uint8_t Flags = 0;         // 12: bit 0 publish ("Publiceren"); bits 1-7 kept
  uint8_t Reserved13[3] = {};
  uint32_t MediaKind = MediaSoort::Overig;  // 16
  uint32_t Volgorde = 0;                    // 20: copied into new owner links; an owner's list holds the link's
  uint32_t RecordNr = 0;                    // 24: the slot in _ma

  explicit ARCHIVE(uint32_t number = 0) : Number(number) {}

  bool IsPublish() const { return recordlayout::GetBit(Flags, 0); }
  void SetPublish(bool on) { recordlayout::SetBit(Flags, 0, on); }
};

static_assert(recordlayout::IsStoredRecord<FEIT, 64>);
static_assert(offsetof(FEIT, Kind) == 4);
static_assert(offsetof(FEIT, StartDate) == 8);
static_assert(offsetof(FEIT, Postcode) == 12);
static_assert(offsetof(FEIT, RecordNr) == 28);
static_assert(offsetof(FEIT, EndDate) == 32);
static_assert(offsetof(FEIT, Source) == 36);
static_assert(offsetof(FEIT, Value) == 40);
static_assert(offsetof(FEIT, Place) == 44);
static_assert(offsetof(FEIT, Country) == 48);
static_assert(offsetof(FEIT, Occupation) == 52);
static_assert(offsetof(FEIT, Religion) == 56);
static_assert(offsetof(FEIT, Note) == 60);

static_assert(recordlayout::IsStoredRecord<BRON, 24>);
static_assert(offsetof(BRON, Kind) == 4);
static_assert(offsetof(BRON, Archive) == 8);
static_assert(offsetof(BRON, DeedNumber) == 12);
static_assert(offsetof(BRON, Note) == 16);
static_assert(offsetof(BRON, RecordNr) == 20);

static_assert(recordlayout::IsStoredRecord<ARCHIVE, 28>);
static_assert(offsetof(ARCHIVE, Path) == 4);
static_assert(offsetof(ARCHIVE, Description) == 8);
static_assert(offsetof(ARCHIVE, Flags) == 12);
static_assert(offsetof(ARCHIVE, MediaKind) == 16);
static_assert(offsetof(ARCHIVE, Volgorde) == 20);
static_assert(offsetof(ARCHIVE, RecordNr) == 24);
