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

namespace checks {

// The order of two dates that breaks a rule.
enum class Order : uint8_t { After, Before };

// What a comparison of two dates says about a rule. An undecidable comparison that would break the
// rule adds no line, but counts as fired for the rule that is only tried when it did not fire.
enum class Outcome : uint8_t { Holds, Broken, Undecided };

// The first date against the second; both must be present.
Outcome Compare(uint32_t left, Order order, uint32_t right);

template <class S>
struct DateRule {
  RuleInfo Info;
  uint32_t S::*Left;
  Order Breaking;
  uint32_t S::*Right;
  bool OnlyIfPreviousHeld = false;  // tried only when the rule before it did not fire
  const char16_t* Continuation = nullptr;  // a second text after the position suffix
};

// Runs the rules in order; each line is the translated text, the suffix, the translated second
// text when there is one, and CR LF.
template <class S>
void Apply(std::span<const DateRule<S>> rules, const S& s, const UnicodeString& suffix,
           std::vector<Finding>& out) {
  Outcome previous = Outcome::Holds;
  for (const DateRule<S>& rule : rules) {
    if (rule.OnlyIfPreviousHeld && previous != Outcome::Holds) {
      previous = Outcome::Holds;
      continue;
    }
    previous = Compare(s.*rule.Left, rule.Breaking, s.*rule.Right);
    if (previous != Outcome::Broken) continue;
    UnicodeString line = Tr(rule.Info.Text) + suffix;
    if (rule.Continuation) line += u" " + Tr(rule.Continuation);
    out.push_back({rule.Info.Id, line + u"\r\n"});
  }
}

// ---- Subjects ----

// The person's own dates, its registration dates and today. D1 is the birth-or-baptism date, D2
// the death-or-burial date.
struct PersonDates {
  uint32_t Birth = 0;
  uint32_t Baptism = 0;
  uint32_t Death = 0;
  uint32_t Burial = 0;
  uint32_t Today = 0;
  uint32_t BirthRegistration = 0;
  uint32_t DeathRegistration = 0;
};

// The person's D1 and D2 against a relative's (a partner, child or parent).
struct RelativeDates {
  uint32_t D1 = 0;
  uint32_t D2 = 0;
  uint32_t B = 0;  // the relative's birth-or-baptism date
  uint32_t D = 0;  // the relative's death-or-burial date
};

struct FactDates {
  uint32_t D1 = 0;
  uint32_t D2 = 0;
  uint32_t Begin = 0;
  uint32_t End = 0;
};

struct RelationDates {
  uint32_t D1 = 0;
  uint32_t D2 = 0;
  uint32_t Notice = 0;  // banns, or notice of a registered partnership
  uint32_t Begin = 0;       // civil marriage, registration, start
  uint32_t Second = 0;      // church marriage, cohabitation contract
  uint32_t End = 0;       // divorce, dissolution, end
};

// A rule on a relation record: one test, a text per relation kind (0 to 5; null: no line).
struct RelationRule {
  RuleInfo Info;
  uint32_t RelationDates::*Left;
  Order Breaking;
  uint32_t RelationDates::*Right;
  std::array<const char16_t*, 6> Texts;
};

// ---- Tables ----
extern const std::array<DateRule<PersonDates>, 16> kPersonDateRules;
extern const std::array<DateRule<RelativeDates>, 2> kPartnerRules;
extern const std::array<DateRule<RelativeDates>, 3> kChildRules;
extern const std::array<DateRule<RelativeDates>, 3> kParentRules;
extern const std::array<DateRule<FactDates>, 5> kFactRules;
extern const std::array<RelationRule, 14> kRelationRules;

// ---- Single rules ----
inline constexpr RuleInfo kSexUnknown{"person.sex-unknown", Severity::Doubt, u"Geslacht niet bekend"};
inline constexpr RuleInfo kAge{"person.age-above-limit", Severity::Doubt, u"Leeftijd"};
inline constexpr RuleInfo kStillbornDeathDate{"stillborn.birth-death-differ", Severity::Error,
                                                     u"Levenloos geboren, maar geboorte- en overlijdensdatum verschillen"};
inline constexpr RuleInfo kStillbornBaptismDate{"stillborn.baptism-after-death", Severity::Error,
                                               u"Levenloos geboren, maar doop- en overlijdensdatum verschillen"};
inline constexpr RuleInfo kStillbornPartner{"stillborn.partner", Severity::Error,
                                             u"Levenloos geboren, maar er is wel een partner ingevoerd"};
inline constexpr RuleInfo kStillbornPartners{"stillborn.partners", Severity::Error,
                                              u"Levenloos geboren, maar er zijn wel partners ingevoerd"};
inline constexpr RuleInfo kStillbornChild{"stillborn.child", Severity::Error,
                                          u"Levenloos geboren, maar er is wel een kind ingevoerd"};
inline constexpr RuleInfo kStillbornChildren{"stillborn.children", Severity::Error,
                                              u"Levenloos geboren, maar er zijn wel kinderen ingevoerd"};
inline constexpr RuleInfo kSiblingSameName{"person.sibling-same-name-alive", Severity::Doubt,
                                           u"Broer of zus met dezelfde voornaam tegelijkertijd in leven"};
inline constexpr RuleInfo kPartnerNotFound{"partner.not-found", Severity::Error, u"Controle personen: partner"};
inline constexpr RuleInfo kSameSex{"partner.same-sex", Severity::Doubt, u"Van hetzelfde geslacht als partner"};
inline constexpr RuleInfo kChildNotFound{"child.not-found", Severity::Error, u"Controle personen: kind "};
inline constexpr RuleInfo kParentNotFound{"parent.not-found", Severity::Error, u"Controle personen: ouder "};
inline constexpr RuleInfo kNoRelation{"person.no-relation", Severity::Doubt, u"Geen relatie met een ander persoon"};
inline constexpr RuleInfo kParentsSamePerson{"parents.same-person", Severity::Error,
                                           u"Beide biologische ouders zijn dezelfde persoon"};
inline constexpr RuleInfo kMoreThanTwoParents{"parents.more-than-two", Severity::Error,
                                              u"Meer dan 2 biologische ouders"};

// ---- Linking ----
// The questions asked before a link the rules would find implausible; dates of 0 pass.
inline constexpr int kMinimumParentAge = 12;
// A witness whose birth-or-baptism date lies after the witnessed event.
bool WitnessBornAfterEvent(uint32_t witnessBorn, uint32_t event);
// A parent who was younger than kMinimumParentAge years at the child's birth-or-baptism.
bool ParentTooYoung(uint32_t parentBorn, uint32_t childBorn);

// The tail of the lines about a relative that cannot be fetched (not translated).
inline constexpr const char16_t* kNotFoundTail = u" niet gevonden: voer bestandscontrole en -reparatie uit\r\n";

}  // namespace checks
