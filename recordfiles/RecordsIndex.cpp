/*
 * Orders the index entries, turns relation links round and supplies the listing texts for link
 * types. The index comparisons chain three-way results over the key fields and leave RecordNr out,
 * so a search key needs no slot number. Mirroring swaps the two persons and translates the type,
 * so that the link reads correctly from the other side. The texts come from constant tables,
 * looked up by type or by type and qualifier.
 */
#include "recordfiles/RecordsIndex.h"

#include <array>
#include <utility>

using recordcompare::Then;
using recordcompare::Three;

void ARCHIVE_KOPPELING::CopyFields(const ARCHIVE_KOPPELING& source) {
  Id1 = source.Id1;
  ObjectSoort1 = source.ObjectSoort1;
  Id2 = source.Id2;
  ObjectSoort2 = source.ObjectSoort2;
  Volgorde = source.Volgorde;
  OmschrijvingId = source.OmschrijvingId;
  SetVlag(source.GetVlag());
}

int16_t CompareRelatiePersoon(const RELATIE_IDX& key, const RELATIE_IDX& entry) {
  return Three(key.Persoon, entry.Persoon);
}

int16_t CompareGeboorteIdx(const GEBOORTE_IDX& a, const GEBOORTE_IDX& b) { return Three(a.Persoon, b.Persoon); }

int16_t CompareOverlijdenIdx(const OVERLIJDEN_IDX& a, const OVERLIJDEN_IDX& b) { return Three(a.Persoon, b.Persoon); }

// The partners take no part, so a key built from the relation id alone finds its entry.
int16_t CompareHuwelijkIdx(const HUWELIJK_IDX& a, const HUWELIJK_IDX& b) { return Three(a.HuwelijkId, b.HuwelijkId); }

int16_t CompareGroepIdx(const GROEP_IDX& a, const GROEP_IDX& b) { return Three(a.Groep, b.Groep); }

// Conditions of one group compare equal here; this order does not tell them apart.
int16_t CompareConditieIdx(const CONDITIE_IDX& a, const CONDITIE_IDX& b) { return Three(a.Groep, b.Groep); }

int16_t CompareMatchIdx(const MyHeritageMatchIndex& a, const MyHeritageMatchIndex& b) {
  return Then(Three(a.Persoon, b.Persoon), Three(a.Soort, b.Soort));
}

int16_t CompareValueAddIdx(const MyHeritageValueAddIndex& a, const MyHeritageValueAddIndex& b) {
  // MatchType decides last, which keeps the value-adds of one match adjacent for a search with
  // CompareValueAddMatch.
  return Then(CompareValueAddMatch(a, b), Three(a.MatchType, b.MatchType));
}

int16_t CompareValueAddMatch(const MyHeritageValueAddIndex& key, const MyHeritageValueAddIndex& entry) {
  return Then(Three(key.Persoon, entry.Persoon), Three(key.Soort, entry.Soort));
}

int16_t MirrorRelatieType(int16_t type) {
  using namespace RelatieType;
  if (type == Ouder) return Kind;
  if (type == Kind) return Ouder;
  // The span is 13 - 7 = 6 and holds for each event because both runs list the events in the same
  // order: 9 becomes 15, and 16 becomes 10.
  constexpr int16_t witnessSpan = AlsGetuigeHuwelijk - GetuigeHuwelijk;
  if (type >= GetuigeHuwelijk && type <= GetuigeBegrafenis) return static_cast<int16_t>(type + witnessSpan);
  if (type >= AlsGetuigeHuwelijk && type <= AlsGetuigeBegrafenis) return static_cast<int16_t>(type - witnessSpan);
  return type;
}

void SpiegelRelatieKoppeling(RELATIE_IDX& link) {
  // Relation id, qualifier, reliability and order stay untouched, so both directions carry the
  // same values.
  std::swap(link.Persoon, link.Verwant);
  link.Type = MirrorRelatieType(link.Type);
}

namespace {

// Indexed by the type value, so the order must follow RelatieType from 0 to 18.
constexpr std::array<const char16_t*, 19> kTypeLabels = {
    u"<GEEN>",
    u"PARTNER",
    u"OUDER",
    u"KIND",
    u"VADER",
    u"MOEDER",
    u"GEZIN",
    u"GETUIGE HUWELIJK",
    u"GETUIGE REGISTRATIE",
    u"GETUIGE GEBOORTE",
    u"GETUIGE OVRLIJDEN",
    u"GETUIGE DOOP",
    u"GETUIGE BEGRAFENIS",
    u"ALS GETUIGE HUW",
    u"ALS GETUIGE REG",
    u"ALS GETUIGE GEB",
    u"ALS GETUIGE OVL",
    u"ALS GETUIGE DOOP",
    u"ALS GETUIGE BGR",
};

// The longest label has 19 characters, so at least one space follows each.
constexpr int kLabelWidth = 20;

struct SoortText {
  int16_t type;
  int32_t soort;
  const char16_t* text;
};

// The same qualifier number reads differently per type, so a row matches on both.
constexpr SoortText kSoortTexts[] = {
    {RelatieType::Partner, 0, u", HUWELIJK"},
    {RelatieType::Partner, 1, u", GEREGISTREERD"},
    {RelatieType::Partner, 2, u", SAMENWONEN"},
    {RelatieType::Partner, 3, u", OVERIG"},
    {RelatieType::Partner, 4, u", GEEN"},
    {RelatieType::Ouder, 0, u", BIOLOGISCH"},
    {RelatieType::Ouder, 1, u", ADOPTIE"},
    {RelatieType::Ouder, 2, u", PLEEG"},
    {RelatieType::Ouder, 3, u", STIEF"},
    {RelatieType::Ouder, 4, u", WETTIG"},
    {RelatieType::Kind, 0, u", BIOLOGISCH"},
    {RelatieType::Kind, 1, u", ADOPTIE"},
    {RelatieType::Kind, 2, u", PLEEG"},
    {RelatieType::Kind, 3, u", STIEF"},
    {RelatieType::Kind, 4, u", WETTIG"},
    {RelatieType::GetuigeHuwelijk, 0, u", BURGERLIJK"},
    {RelatieType::GetuigeHuwelijk, 1, u", KERKELIJK"},
    {RelatieType::AlsGetuigeHuwelijk, 0, u", BURGERLIJK"},
    {RelatieType::AlsGetuigeHuwelijk, 1, u", KERKELIJK"},
};

}  // namespace

UnicodeString RelatieTypeLabel(int16_t type) {
  // Checked before the cast to size_t, which would turn a negative type into a huge index.
  if (type < 0 || type >= static_cast<int16_t>(kTypeLabels.size())) return UnicodeString();
  UnicodeString label(kTypeLabels[static_cast<size_t>(type)]);
  return label + UnicodeString(kLabelWidth - label.Length(), u' ');
}

UnicodeString RelatieSoortTekst(int16_t type, int32_t soort) {
  for (const SoortText& entry : kSoortTexts) {
    if (entry.type == type && entry.soort == soort) return UnicodeString(entry.text);
  }
  // A pair without a row, such as type 7 with qualifier 2, gives no text.
  return UnicodeString();
}
