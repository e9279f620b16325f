/*
 * Judges whether a person may be published, notes the reason on the record, and on a refusal can
 * cut the record down in place to what the settings still allow. A Ladder carries the person
 * through the rules: a rule either ends the judgement with a value or returns nullopt to pass it
 * on, possibly after a hold. Stored dates of death, relation and birth are tried before the
 * estimates from facts, witnesses and descendants, and further records are asked for only when a
 * rule gets that far. With rewriting on, a true result can mean an open person as well as a masked
 * one.
 */
#include "tree/StamboomPrivacy.h"

#include <algorithm>
#include <initializer_list>
#include <optional>

#include "core/PackedDate.h"
#include "core/Translate.h"
#include "settings/nsOrvelin.h"
#include "settings/nsOrvelinSettings.h"

namespace nsPrivacy {
namespace {

// Starting values for the searches for a latest and an earliest year; a result still equal to its
// start means that no date had a known year.
constexpr int kNoRelationYear = -16380;
constexpr int kNoWitnessYear = 16380;
constexpr int kWitnessAge = 18;

// A sentence with a number: both pieces translated, the number in decimal between them.
UnicodeString Sentence(const char16_t* first, int number, const char16_t* last) {
  return Tr(first) + IntToStr(number) + Tr(last);
}

int SignedYear(uint32_t date) { return PackedDate(date).GetSignedYear(); }

// The first known year of the dates, 0 when none is known.
int FirstKnownYear(std::initializer_list<uint32_t> dates) {
  for (uint32_t date : dates) {
    if (const int year = SignedYear(date); year != 0) return year;
  }
  return 0;
}

// Only years are compared, not months or days: with 100 years and current year 2025, any date in
// 1925 already counts, since 2025 - 1925 = 100.
bool AtLeastYearsAgo(int year, int years, int currentYear) { return currentYear - year >= years; }

// One decision in progress: the first hold keeps its reason.
struct Ladder {
  // A reference: reasons and masking land in the caller's record, so a caller that needs the full
  // person afterwards must pass a copy.
  PERSOON_REC& person;
  bool rewrite;
  bool held = false;

  bool Publish(const UnicodeString& reason) {
    person.SetPubliceerReden(reason);
    return true;
  }
  // A hold is provisional: a later Publish overwrites its reason, while the Refuse without an
  // argument leaves the reason of the first hold standing.
  void Hold(const UnicodeString& reason) {
    if (!held) person.SetPubliceerReden(reason);
    held = true;
  }
  bool Refuse(const UnicodeString& reason) {
    person.SetPubliceerReden(reason);
    return Refuse();
  }
  // Without rewriting the record keeps its contents and the answer is false; with it, the masking
  // decides whether anything is left to publish.
  bool Refuse() { return rewrite ? MaskeerPersoon(person) : false; }
};

// Rule 5: nothing decided when the person is not marked deceased or the year is unknown.
std::optional<bool> DeathRule(Ladder& ladder, PrivacySources& sources, int currentYear) {
  const PERSOON_REC& person = ladder.person;
  if (!person.GetFlag(PersoonFlag::Deceased)) return std::nullopt;
  const int years = nsOrvelinSettings::PreferencesPrivacy.YearsAfterDeath;
  // With a term of 0 the deceased mark is enough, so no date is needed.
  if (years == 0) return ladder.Publish(TranslateLiteral(u"Publiceren: persoon is overleden"));
  int year = FirstKnownYear({person.DeathDate, person.BurialDate});
  // The registration is consulted only when neither the death nor the burial date gives a year.
  if (year == 0) year = SignedYear(sources.DeathRegistrationDate());
  if (year == 0) return std::nullopt;
  if (AtLeastYearsAgo(year, years, currentYear)) {
    return ladder.Publish(Sentence(u"Publiceren: (aangifte) overlijden is ", years, u" jaar of langer geleden"));
  }
  ladder.Hold(Sentence(u"Niet publiceren: (aangifte) overlijden is nog geen ", years, u" jaar geleden"));
  return std::nullopt;
}

// Rule 6.
std::optional<bool> RelationRule(Ladder& ladder, PrivacySources& sources, int currentYear) {
  const std::vector<uint32_t> dates = sources.PartnerRelationDates();
  if (dates.empty()) return std::nullopt;
  const int years = nsOrvelinSettings::PreferencesPrivacy.YearsAfterRelation;
  if (years == 0) return ladder.Publish(TranslateLiteral(u"Publiceren: laatste relatie is 0 jaar of langer geleden"));
  // The latest relation counts: with relations in 1940 and 1990, a term of 75 and current year
  // 2025, 1990 gives 35 years and a hold, although 1940 alone would pass.
  int last = kNoRelationYear;
  for (uint32_t date : dates) {
    if (const int year = SignedYear(date); year != 0) last = std::max(last, year);
  }
  if (last == kNoRelationYear) return std::nullopt;
  if (AtLeastYearsAgo(last, years, currentYear)) {
    return ladder.Publish(Sentence(u"Publiceren: laatste relatie is ", years, u" jaar of langer geleden"));
  }
  ladder.Hold(Sentence(u"Niet publiceren: laatste relatie is nog geen ", years, u" jaar geleden"));
  return std::nullopt;
}

// Rule 7.
std::optional<bool> BirthRule(Ladder& ladder, PrivacySources& sources, int currentYear) {
  const PERSOON_REC& person = ladder.person;
  int year = FirstKnownYear({person.BirthDate, person.BaptismDate});
  if (year == 0) year = SignedYear(sources.BirthRegistrationDate());
  if (year == 0) return std::nullopt;
  // A term of 0 does not reach this rule or the two estimates below, because BeoordeelPrivacy
  // publishes on it beforehand.
  const int years = nsOrvelinSettings::PreferencesPrivacy.YearsAfterBirth;
  if (AtLeastYearsAgo(year, years, currentYear)) {
    return ladder.Publish(Sentence(u"Publiceren: (aangifte) geboorte is ", years, u" jaar of langer geleden"));
  }
  ladder.Hold(Sentence(u"Niet publiceren: (aangifte) geboorte is nog geen ", years, u" jaar geleden"));
  return std::nullopt;
}

// Rule 9: the first fact with a known year decides either way.
std::optional<bool> FactRule(Ladder& ladder, PrivacySources& sources, int currentYear) {
  const int years = nsOrvelinSettings::PreferencesPrivacy.YearsAfterBirth;
  for (uint32_t date : sources.FactDates()) {
    const int year = SignedYear(date);
    if (year == 0) continue;
    if (AtLeastYearsAgo(year, years, currentYear)) {
      return ladder.Publish(Sentence(u"Publiceren: geschatte (aangifte) geboorte op basis van een feit is ", years,
                                     u" jaar of langer geleden"));
    }
    // Unlike the date rules this refuses at once, so later facts, witnesses and descendants are
    // not looked at; the order of FactDates therefore matters.
    return ladder.Refuse(Sentence(u"Niet publiceren: geschatte (aangifte) geboorte op basis van een feit is nog geen ",
                                  years, u" jaar geleden"));
  }
  return std::nullopt;
}

// Rule 10: a witness is taken to be at least 18 at the earliest event witnessed.
std::optional<bool> WitnessRule(Ladder& ladder, PrivacySources& sources, int currentYear) {
  int earliest = kNoWitnessYear;
  for (uint32_t date : sources.WitnessDates()) {
    if (const int year = SignedYear(date); year != 0) earliest = std::min(earliest, year);
  }
  if (earliest == kNoWitnessYear) return std::nullopt;
  const int years = nsOrvelinSettings::PreferencesPrivacy.YearsAfterBirth;
  // An earliest event in 1940 puts the birth at 1922 or before: with a term of 100 and current
  // year 2025 that is 103 years, so publish. An event in 1950 gives 1932, 93 years, and a refusal.
  if (AtLeastYearsAgo(earliest - kWitnessAge, years, currentYear)) {
    return ladder.Publish(Sentence(u"Publiceren: geschatte geboorte (op basis van een getuigenis) is ", years,
                                   u" jaar of langer geleden"));
  }
  return ladder.Refuse(
      Sentence(u"Niet publiceren: geschatte geboorte (op basis van een getuigenis) is nog geen ", years, u" jaar geleden"));
}

// The sort dates that keep a masked person in its place in the person list.
void KeepSortDates(PERSOON_REC& masked, const PERSOON& original) {
  masked.HiddenBirthSortDate = original.BirthDate != 0 ? original.BirthDate : original.BaptismDate;
  masked.HiddenDeathSortDate = original.DeathDate != 0 ? original.DeathDate : original.BurialDate;
}

void KeepFlag(PERSOON_REC& masked, const PERSOON& original, PersoonFlag flag) {
  masked.SetFlag(flag, original.GetFlag(flag));
}

}  // namespace

// A thread that has set no choice of its own gets the filter.
bool ThreadWantsFilter() { return nsOrvelin::ThreadPrivacy.Find().value_or(true); }

// With the filter off even a person marked as excluded is published; BeoordeelPrivacy called
// directly does not look at that setting.
bool IsPubliceerbaar(PERSOON_REC& person, PrivacySources& sources, bool rewrite, int currentYear) {
  if (!nsOrvelinSettings::PreferencesPrivacy.Active) {
    person.SetPubliceerReden(TranslateLiteral(u"Publiceren: privacyfilter staat uit"));
    return true;
  }
  return BeoordeelPrivacy(person, sources, rewrite, currentYear);
}

bool BeoordeelPrivacy(PERSOON_REC& person, PrivacySources& sources, bool rewrite, int currentYear) {
  Ladder ladder{person, rewrite};
  if (!ThreadWantsFilter()) return ladder.Publish(TranslateLiteral(u"Publiceren: geen controle op privacyfilter"));
  // Exclusion wins over permission when both flags are set.
  const bool excluded = person.GetFlag(PersoonFlag::NotPublished);
  if (person.GetFlag(PersoonFlag::PublishPermitted) && !excluded) {
    return ladder.Publish(TranslateLiteral(u"Publiceren: toestemming tot publicatie verleend"));
  }
  if (excluded) {
    person.SetPubliceerReden(
        TranslateLiteral(u"Uitsluiten van publicatie: optie 'uitsluiten van publicatie' is aangevinkt"));
    // Excluded persons are blanked whatever the publication mode.
    if (rewrite) person = PERSOON_REC();
    return false;
  }
  if (nsOrvelinSettings::PreferencesPrivacy.YearsAfterBirth == 0) {
    return ladder.Publish(TranslateLiteral(u"Publiceren: geboorte is 0 jaar of langer geleden"));
  }
  // The order matters: the first rule to publish ends the walk, and the first to hold supplies the
  // reason for a refusal. A recent death can thus still be published on an old enough birth.
  for (auto rule : {DeathRule, RelationRule, BirthRule}) {
    if (const std::optional<bool> decided = rule(ladder, sources, currentYear)) return *decided;
  }
  // Estimates serve only persons without a usable date; a hold on a real date must not be
  // overruled by them.
  if (ladder.held) return ladder.Refuse();
  for (auto rule : {FactRule, WitnessRule}) {
    if (const std::optional<bool> decided = rule(ladder, sources, currentYear)) return *decided;
  }
  if (sources.DescendantDepth(DescendantGenerations) >= DescendantGenerations) {
    return ladder.Publish(TranslateLiteral(u"Publiceren: nageslacht bestaat uit minstens 4 generaties"));
  }
  return ladder.Refuse(TranslateLiteral(u"Niet publiceren: geboorte-, relatie- en overlijdensdatum niet bekend"));
}

// False means that nothing may be shown. When none of the three modes is set the record is left
// unblanked, so callers must go by the result and not by the contents.
bool MaskeerPersoon(PERSOON_REC& person) {
  const auto& privacy = nsOrvelinSettings::PreferencesPrivacy;
  if (!privacy.PublishNothing && !privacy.PublishName && !privacy.PublishText) return false;
  // Copied before the reset, since the fields kept below are restored from it.
  const PERSOON original = person;
  person = PERSOON_REC();
  // This mode goes before the other two and leaves an empty record, without even the number.
  if (privacy.PublishNothing) return false;
  person.Number = original.Number;
  person.Sex = original.Sex;
  KeepFlag(person, original, PersoonFlag::PartnersOrdered);
  KeepFlag(person, original, PersoonFlag::ChildrenOrdered);
  KeepSortDates(person, original);
  // The name mode goes before the text mode when both are set.
  if (privacy.PublishName) {
    person.Surname = original.Surname;
    person.NamePrefix = original.NamePrefix;
    person.FirstNames = original.FirstNames;
    person.CallName = original.CallName;
    KeepFlag(person, original, PersoonFlag::NotPublished);
    KeepFlag(person, original, PersoonFlag::PublishPermitted);
    return true;
  }
  person.Surname = 0xFFFFFFFFu;
  return true;
}

// In the masked case only the partners and the relation's id and type are written, and without a
// name or text mode nothing is; other fields of `out` keep what they held, so pass in an empty
// record.
void CopyHuwelijk(const HUWELIJK& stored, bool partnersPublishable, HUWELIJK& out) {
  if (partnersPublishable) {
    out = stored;
    return;
  }
  const auto& privacy = nsOrvelinSettings::PreferencesPrivacy;
  if (!privacy.PublishName && !privacy.PublishText) return;
  out.Partner1 = stored.Partner1;
  out.Partner2 = stored.Partner2;
  out.RelationId = stored.RelationId;
  out.RelationType = stored.RelationType;
}

}  // namespace nsPrivacy
