#pragma once
// The rule tables of the plausibility checker. Most rules compare two dates of one subject (the
// person, the person and a relative, the person and a fact, the person and a relation record):
// each such subject is a plain struct of date words, and a rule names its two dates as members of
// it, the order that breaks it and its message. The rules that count or compare anything else are
// single units with their id, severity and message here, and their test in the checker.
#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "checks/ControlePersonen.h"
#include "core/PackedDate.h"
#include "core/Translate.h"
#include "platform/runtime/UnicodeString.h"

namespace controle {

// The order of two dates that breaks a rule.
enum class Volgorde : uint8_t { Na, Voor };

// What a comparison of two dates says about a rule. An undecidable comparison that would break the
// rule adds no line, but counts as fired for the rule that is only tried when it did not fire.
enum class Uitkomst : uint8_t { Heel, Gebroken, Onbeslist };

// The first date against the second; both must be present.
Uitkomst Vergelijk(uint32_t links, Volgorde volgorde, uint32_t rechts);

template <class S>
struct DatumRegel {
  RegelInfo Info;
  uint32_t S::*Links;
  Volgorde Breekt;
  uint32_t S::*Rechts;
  bool AlleenAlsVorigeHeel = false;  // tried only when the rule before it did not fire
  const char16_t* Vervolg = nullptr;  // a second text after the position suffix
};

// Runs the rules in order; each line is the translated text, the suffix, the translated second
// text when there is one, and CR LF.
template <class S>
void PasToe(std::span<const DatumRegel<S>> regels, const S& s, const UnicodeString& suffix,
            std::vector<Bevinding>& uit) {
  Uitkomst vorige = Uitkomst::Heel;
  for (const DatumRegel<S>& regel : regels) {
    if (regel.AlleenAlsVorigeHeel && vorige != Uitkomst::Heel) {
      vorige = Uitkomst::Heel;
      continue;
    }
    vorige = Vergelijk(s.*regel.Links, regel.Breekt, s.*regel.Rechts);
    if (vorige != Uitkomst::Gebroken) continue;
    UnicodeString line = Tr(regel.Info.Text) + suffix;
    if (regel.Vervolg) line += u" " + Tr(regel.Vervolg);
    uit.push_back({regel.Info.Id, line + u"\r\n"});
  }
}

// ---- Subjects ----

// The person's own dates, its registration dates and today. D1 is the birth-or-baptism date, D2
// the death-or-burial date.
struct PersoonDatums {
  uint32_t Geboorte = 0;
  uint32_t Doop = 0;
  uint32_t Overlijden = 0;
  uint32_t Begrafenis = 0;
  uint32_t Vandaag = 0;
  uint32_t AangifteGeboorte = 0;
  uint32_t AangifteOverlijden = 0;
};

// The person's D1 and D2 against a relative's (a partner, child or parent).
struct VerwantDatums {
  uint32_t D1 = 0;
  uint32_t D2 = 0;
  uint32_t B = 0;  // the relative's birth-or-baptism date
  uint32_t D = 0;  // the relative's death-or-burial date
};

struct FeitDatums {
  uint32_t D1 = 0;
  uint32_t D2 = 0;
  uint32_t Begin = 0;
  uint32_t Einde = 0;
};

struct RelatieDatums {
  uint32_t D1 = 0;
  uint32_t D2 = 0;
  uint32_t Ondertrouw = 0;  // banns, or notice of a registered partnership
  uint32_t Begin = 0;       // civil marriage, registration, start
  uint32_t Tweede = 0;      // church marriage, cohabitation contract
  uint32_t Einde = 0;       // divorce, dissolution, end
};

// A rule on a relation record: one test, a text per relation kind (0 to 5; null: no line).
struct RelatieRegel {
  RegelInfo Info;
  uint32_t RelatieDatums::*Links;
  Volgorde Breekt;
  uint32_t RelatieDatums::*Rechts;
  std::array<const char16_t*, 6> Teksten;
};

// ---- Tables ----
extern const std::array<DatumRegel<PersoonDatums>, 16> kPersoonDatumRegels;
extern const std::array<DatumRegel<VerwantDatums>, 2> kPartnerRegels;
extern const std::array<DatumRegel<VerwantDatums>, 3> kKindRegels;
extern const std::array<DatumRegel<VerwantDatums>, 3> kOuderRegels;
extern const std::array<DatumRegel<FeitDatums>, 5> kFeitRegels;
extern const std::array<RelatieRegel, 14> kRelatieRegels;

// ---- Single rules ----
inline constexpr RegelInfo kGeslachtOnbekend{"person.sex-unknown", Severity::Doubt, u"Geslacht niet bekend"};
inline constexpr RegelInfo kLeeftijd{"person.age-above-limit", Severity::Doubt, u"Leeftijd"};
inline constexpr RegelInfo kLevenloosDatumOverlijden{"stillborn.birth-death-differ", Severity::Error,
                                                     u"Levenloos geboren, maar geboorte- en overlijdensdatum verschillen"};
inline constexpr RegelInfo kLevenloosDatumDoop{"stillborn.baptism-after-death", Severity::Error,
                                               u"Levenloos geboren, maar doop- en overlijdensdatum verschillen"};
inline constexpr RegelInfo kLevenloosPartner{"stillborn.partner", Severity::Error,
                                             u"Levenloos geboren, maar er is wel een partner ingevoerd"};
inline constexpr RegelInfo kLevenloosPartners{"stillborn.partners", Severity::Error,
                                              u"Levenloos geboren, maar er zijn wel partners ingevoerd"};
inline constexpr RegelInfo kLevenloosKind{"stillborn.child", Severity::Error,
                                          u"Levenloos geboren, maar er is wel een kind ingevoerd"};
inline constexpr RegelInfo kLevenloosKinderen{"stillborn.children", Severity::Error,
                                              u"Levenloos geboren, maar er zijn wel kinderen ingevoerd"};
inline constexpr RegelInfo kZelfdeVoornaam{"person.sibling-same-name-alive", Severity::Doubt,
                                           u"Broer of zus met dezelfde voornaam tegelijkertijd in leven"};
inline constexpr RegelInfo kPartnerOnbekend{"partner.not-found", Severity::Error, u"Controle personen: partner"};
inline constexpr RegelInfo kZelfdeGeslacht{"partner.same-sex", Severity::Doubt, u"Van hetzelfde geslacht als partner"};
inline constexpr RegelInfo kKindOnbekend{"child.not-found", Severity::Error, u"Controle personen: kind "};
inline constexpr RegelInfo kOuderOnbekend{"parent.not-found", Severity::Error, u"Controle personen: ouder "};
inline constexpr RegelInfo kGeenRelatie{"person.no-relation", Severity::Doubt, u"Geen relatie met een ander persoon"};
inline constexpr RegelInfo kOudersDezelfde{"parents.same-person", Severity::Error,
                                           u"Beide biologische ouders zijn dezelfde persoon"};
inline constexpr RegelInfo kMeerDanTweeOuders{"parents.more-than-two", Severity::Error,
                                              u"Meer dan 2 biologische ouders"};

// ---- Linking ----
// The questions asked before a link the rules would find implausible; dates of 0 pass.
inline constexpr int kMinimumOuderLeeftijd = 12;
// A witness whose birth-or-baptism date lies after the witnessed event.
bool GetuigeNaGebeurtenis(uint32_t getuigeGeboren, uint32_t gebeurtenis);
// A parent who was younger than kMinimumOuderLeeftijd years at the child's birth-or-baptism.
bool OuderTeJong(uint32_t ouderGeboren, uint32_t kindGeboren);

// The tail of the lines about a relative that cannot be fetched (not translated).
inline constexpr const char16_t* kNietGevonden = u" niet gevonden: voer bestandscontrole en -reparatie uit\r\n";

}  // namespace controle
