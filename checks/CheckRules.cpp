/*
 * Holds the date rules of the plausibility checker as constant tables, together with the
 * comparison that judges them. A row names two date members, the order that breaks the rule and
 * its Dutch message; Apply in the header passes the two dates of a DateRule row to Compare and
 * writes a line when the outcome is Broken. The two linking questions go through the same Compare.
 * Catalogue gathers the descriptions from the tables and the single rules into one list, which
 * ControlePersonen::Rules hands out. Row order carries meaning: it sets the order of the findings,
 * and some rows depend on the outcome of the row before.
 */
#include "checks/CheckRules.h"

#include "core/Translate.h"

namespace checks {

// The test is strict: equal dates give c == 0 and hold for either order. With After, 1901 on the
// left against 1900 on the right gives c > 0 and breaks the rule; swapped, the same dates hold.
Outcome Compare(uint32_t left, Order order, uint32_t right) {
  // 0 stands for an absent date. A rule with one side unknown holds, so callers can pass unfilled
  // members without testing them first.
  if (left == 0 || right == 0) return Outcome::Holds;
  // The comparison normalises its operands: it works on copies.
  PackedDate a(left);
  PackedDate b(right);
  // Starts as true, so the answer counts as certain unless the comparison clears the flag.
  bool decided = true;
  const int16_t c = PackedDate::Compare(a, b, &decided);
  const bool broken = order == Order::After ? c > 0 : c < 0;
  // The sign goes before the certainty: doubt about a pair that does not break the rule is of no
  // interest. Undecided therefore means that the dates lean the wrong way without proving it.
  if (!broken) return Outcome::Holds;
  return decided ? Outcome::Broken : Outcome::Undecided;
}

// Undecided counts as no, just like a missing date, so the question comes up for a certain
// contradiction and not for vague dates.
bool WitnessBornAfterEvent(uint32_t witnessBorn, uint32_t event) {
  return Compare(witnessBorn, Order::After, event) == Outcome::Broken;
}

// Moves the child's date back by the minimum age and asks whether the parent was born after that
// limit. A child of 1 May 1900 gives the limit 1 May 1888: a parent born that day passes, one born
// a day later is too young.
bool ParentTooYoung(uint32_t parentBorn, uint32_t childBorn) {
  // Compare would let a 0 pass, but the limit is worked out before it is called, and stepping
  // years back from an absent date could leave a value that is no longer 0.
  if (childBorn == 0) return false;
  PackedDate limit(childBorn);
  for (int i = 0; i < kMinimumParentAge; ++i) limit.DecrementYear();
  return Compare(parentBorn, Order::After, limit.GetValue()) == Outcome::Broken;
}

namespace {
// Short names keep each rule on a line or two; the unnamed namespace keeps them local to this
// source file.
constexpr Severity E = Severity::Error;
constexpr Order After = Order::After;
constexpr Order Before = Order::Before;
using P = PersonDates;
using V = RelativeDates;
using F = FactDates;
using R = RelationDates;
}  // namespace

// A trailing true sets OnlyIfPreviousHeld, which refers to the row directly above, so such pairs
// must stay adjacent. With birth and baptism both after today, the birth row fires and the baptism
// row is skipped, giving one line instead of two. An undecided birth row suppresses it as well. A
// skipped row resets the memory to Holds, so the row after it starts afresh.
const std::array<DateRule<PersonDates>, 16> kPersonDateRules = {{
    {{"person.birth-after-today", E, u"Datum geboorte na vandaag"}, &P::Birth, After, &P::Today},
    {{"person.baptism-after-today", E, u"Datum doop na vandaag"}, &P::Baptism, After, &P::Today, true},
    {{"person.death-after-today", E, u"Datum overlijden na vandaag"}, &P::Death, After, &P::Today},
    {{"person.burial-after-today", E, u"Datum begrafenis na vandaag"}, &P::Burial, After, &P::Today, true},
    {{"person.birth-after-baptism", E, u"Datum geboorte na datum doop"}, &P::Birth, After, &P::Baptism},
    {{"person.birth-after-death", E, u"Datum geboorte na datum overlijden"}, &P::Birth, After, &P::Death},
    {{"person.birth-after-burial", E, u"Datum geboorte na datum begrafenis"}, &P::Birth, After, &P::Burial},
    {{"person.baptism-after-death", E, u"Datum doop na datum overlijden"}, &P::Baptism, After, &P::Death},
    {{"person.baptism-after-burial", E, u"Datum doop na datum begrafenis"}, &P::Baptism, After, &P::Burial},
    {{"person.death-after-burial", E, u"Datum overlijden na datum begrafenis"}, &P::Death, After, &P::Burial},
    {{"person.birth-after-birth-registration", E, u"Datum geboorte na datum aangifte geboorte"}, &P::Birth, After,
     &P::BirthRegistration},
    {{"person.death-before-birth-registration", E, u"Datum overlijden voor datum aangifte geboorte"}, &P::Death,
     Before, &P::BirthRegistration},
    {{"person.burial-before-birth-registration", E, u"Datum begrafenis voor datum aangifte geboorte"}, &P::Burial,
     Before, &P::BirthRegistration, true},
    {{"person.birth-after-death-registration", E, u"Datum geboorte na datum aangifte overlijden"}, &P::Birth, After,
     &P::DeathRegistration},
    {{"person.baptism-after-death-registration", E, u"Datum doop na datum aangifte overlijden"}, &P::Baptism, After,
     &P::DeathRegistration, true},
    {{"person.death-after-death-registration", E, u"Datum overlijden na datum aangifte overlijden"}, &P::Death,
     After, &P::DeathRegistration},
}};

// The message speaks from the person's side, while the row may put the relative's date on the
// left. Person died 1840, partner born 1850: B (1850) After D2 (1840) is broken, which is the same
// as the death lying before the partner's birth.
const std::array<DateRule<RelativeDates>, 2> kPartnerRules = {{
    {{"partner.death-before-partner-birth", E, u"Datum overlijden voor datum geboorte van partner"}, &V::B, After, &V::D2},
    {{"partner.birth-after-partner-death", E, u"Datum geboorte na datum overlijden van partner"}, &V::D, Before, &V::D1},
}};

// Here D1 and D2 belong to the parent whose record is checked, and B and D to the child.
const std::array<DateRule<RelativeDates>, 3> kChildRules = {{
    {{"child.birth-after-child-birth", E, u"Datum geboorte na datum geboorte van kind"}, &V::D1, After, &V::B},
    {{"child.death-before-child-birth", E, u"Datum overlijden voor datum geboorte van kind"}, &V::B, After, &V::D2},
    {{"child.birth-after-child-death", E, u"Datum geboorte na datum overlijden van kind"}, &V::D, Before, &V::D1},
}};

// The mirror image of kChildRules, with the person as the child: each row states the same
// contradiction as one row there, seen from the other end of the link. A change to one table
// usually needs its counterpart in the other.
const std::array<DateRule<RelativeDates>, 3> kParentRules = {{
    {{"parent.birth-before-parent-birth", E, u"Datum geboorte voor datum geboorte van ouder"}, &V::B, After, &V::D1},
    {{"parent.death-before-parent-birth", E, u"Datum overlijden voor datum geboorte van ouder"}, &V::B, After, &V::D2},
    {{"parent.birth-after-parent-death", E, u"Datum geboorte na datum overlijden van ouder"}, &V::D, Before, &V::D1},
}};

// Begin and end are tested separately without OnlyIfPreviousHeld: for a person born in 1850, a
// fact from 1840 to 1845 yields both birth lines. The last row compares the fact with itself; its
// message is split so that the suffix lands between the two halves, and the explicit false is
// there to reach the Continuation member.
const std::array<DateRule<FactDates>, 5> kFactRules = {{
    {{"fact.birth-after-begin", E, u"Datum geboorte na datum begin feit"}, &F::D1, After, &F::Begin},
    {{"fact.birth-after-end", E, u"Datum geboorte na datum einde feit"}, &F::D1, After, &F::End},
    {{"fact.death-before-begin", E, u"Datum overlijden voor datum begin feit"}, &F::D2, Before, &F::Begin},
    {{"fact.death-before-end", E, u"Datum overlijden voor datum einde feit"}, &F::D2, Before, &F::End},
    {{"fact.begin-after-end", E, u"Datum begin feit"}, &F::Begin, After, &F::End, false, u"na datum eind feit"},
}};

// Texts by relation kind: marriage, registered partnership, living together, relation, no relation,
// unknown relation form.
const std::array<RelationRule, 14> kRelationRules = {{
    {{"relation.notice-before-birth", E, u"Datum ondertrouw voor datum geboorte"}, &R::Notice, Before, &R::D1,
     {u"Datum ondertrouw voor datum geboorte", u"Datum aangifte registratie partnerschap voor datum geboorte"}},
    {{"relation.notice-after-death", E, u"Datum ondertrouw na datum overlijden"}, &R::Notice, After, &R::D2,
     {u"Datum ondertrouw na datum overlijden", u"Datum aangifte registratie partnerschap na datum overlijden"}},
    {{"relation.begin-before-birth", E, u"Datum burgerlijk huwelijk voor datum geboorte"}, &R::Begin, Before, &R::D1,
     {u"Datum burgerlijk huwelijk voor datum geboorte", u"Datum registratie partnerschap voor datum geboorte",
      u"Datum begin samenleven voor datum geboorte", u"Datum begin relatie voor datum geboorte", nullptr,
      u"Datum begin onbekende relatie voor datum geboorte"}},
    {{"relation.begin-after-death", E, u"Datum burgerlijk huwelijk na datum overlijden"}, &R::Begin, After, &R::D2,
     {u"Datum burgerlijk huwelijk na datum overlijden", u"Datum registratie partnerschap na datum overlijden",
      u"Datum begin samenleven na datum overlijden", u"Datum begin relatie na datum overlijden", nullptr,
      u"Datum begin onbekende relatie na datum overlijden"}},
    {{"relation.second-before-birth", E, u"Datum kerkelijk huwelijk voor datum geboorte"}, &R::Second, Before, &R::D1,
     {u"Datum kerkelijk huwelijk voor datum geboorte", nullptr, u"Datum samenlevingscontract voor datum geboorte"}},
    {{"relation.second-after-death", E, u"Datum kerkelijk huwelijk na datum overlijden"}, &R::Second, After, &R::D2,
     {u"Datum kerkelijk huwelijk na datum overlijden", nullptr, u"Datum samenlevingscontract na datum overlijden"}},
    {{"relation.end-before-birth", E, u"Datum scheiding voor datum geboorte"}, &R::End, Before, &R::D1,
     {u"Datum scheiding voor datum geboorte", u"Datum ontbinding geregistreerd partnerschap voor datum geboorte",
      u"Datum einde samenleven voor datum geboorte", u"Datum einde relatie voor datum geboorte", nullptr,
      u"Datum einde onbekende relatie voor datum geboorte"}},
    {{"relation.end-after-death", E, u"Datum scheiding na datum overlijden"}, &R::End, After, &R::D2,
     {u"Datum scheiding na datum overlijden", u"Datum ontbinding geregistreerd partnerschap na datum overlijden",
      u"Datum einde samenleven na datum overlijden", u"Datum einde relatie na datum overlijden", nullptr,
      u"Datum einde onbekende relatie na datum overlijden"}},
    {{"relation.notice-after-begin", E, u"Datum ondertrouw na datum burgerlijk huwelijk"}, &R::Notice, After,
     &R::Begin,
     {u"Datum ondertrouw na datum burgerlijk huwelijk",
      u"Datum aangifte geregistreerd partnerschap na datum registratie partnerschap"}},
    {{"relation.notice-after-second", E, u"Datum ondertrouw na datum kerkelijk huwelijk"}, &R::Notice, After,
     &R::Second, {u"Datum ondertrouw na datum kerkelijk huwelijk"}},
    {{"relation.notice-after-end", E, u"Datum ondertrouw na datum scheiding"}, &R::Notice, After, &R::End,
     {u"Datum ondertrouw na datum scheiding",
      u"Datum aangifte geregistreerd partnerschap na datum ontbintenis geregistreerd partnerschap"}},
    {{"relation.begin-after-second", E, u"Datum huwelijk na datum kerkelijk huwelijk"}, &R::Begin, After, &R::Second,
     {u"Datum huwelijk na datum kerkelijk huwelijk"}},
    {{"relation.begin-after-end", E, u"Datum huwelijk na datum scheiding"}, &R::Begin, After, &R::End,
     {u"Datum huwelijk na datum scheiding",
      u"Datum geregistreerd partnerschap na datum ontbintenis geregistreerd partnerschap",
      u"Datum begin samenleven na datum einde samenleven", u"Datum begin relatie na datum einde relatie", nullptr,
      u"Datum begin onbekende relatie na datum einde onbekende relatie"}},
    {{"relation.second-after-end", E, u"Datum kerkelijk huwelijk na datum scheiding"}, &R::Second, After, &R::End,
     {u"Datum kerkelijk huwelijk na datum scheiding", nullptr, u"Datum samenlevingscontract na datum einde samenleven"}},
}};

namespace {

// Works for DateRule and RelationRule tables alike, since all it needs is an Info member in each
// row.
template <class Table>
void Append(std::vector<RuleInfo>& out, const Table& table) {
  for (const auto& rule : table) out.push_back(rule.Info);
}

// Lists 59 descriptions: 9 single rules first, 30 rows of the person, partner, child, parent and
// fact tables less one, 14 relation rows and the remaining single rules. A new table row is picked
// up by itself; a new single rule has to be added here by hand.
std::vector<RuleInfo> Catalogue() {
  std::vector<RuleInfo> all = {kSexUnknown,  kAge,          kStillbornDeathDate,
                                kStillbornBaptismDate, kStillbornPartner, kStillbornPartners,
                                kStillbornChild,     kStillbornChildren, kSiblingSameName};
  Append(all, kPersonDateRules);
  all.push_back(kPartnerNotFound);
  Append(all, kPartnerRules);
  all.push_back(kSameSex);
  // A relation rule is listed once, with its Info text, which equals its text for relation kind 0;
  // the wordings for the other kinds do not appear in the list.
  Append(all, kRelationRules);
  all.push_back(kChildNotFound);
  Append(all, kChildRules);
  all.push_back(kParentNotFound);
  Append(all, kParentRules);
  Append(all, kFactRules);
  all.insert(all.end(), {kNoRelation, kParentsSamePerson, kMoreThanTwoParents});
  return all;
}

}  // namespace
}  // namespace checks

const std::vector<checks::RuleInfo>& ControlePersonen::Rules() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid. The language guarantees a single initialisation even when several threads arrive
  // together.
  static const std::vector<checks::RuleInfo> rules = checks::Catalogue();
  return rules;
}
