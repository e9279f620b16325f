// The check of one person: the rule groups in their fixed order, and the rules on the person itself.
#include "checks/ControlePersonen.h"

#include "checks/CheckRelatives.h"
#include "checks/CheckRules.h"
#include "settings/nsProgrammaSettings.h"
#include "tree/Stamboom.h"
#include "tree/StamboomPersonen.h"
#include "tree/StamboomPublicatie.h"
#include "tree/StamboomRelaties.h"
#include "tree/StamboomTeksten.h"

using namespace checks;

namespace {

const nsProgrammaSettings::CheckSettings& Options() { return nsProgrammaSettings::Check; }

// Asks for the date anew at each call, so a program left open overnight judges ages and future
// dates by the new day.
uint32_t Today() { return PackedDate().GetValue(); }

// Passes 0 as the third argument, the value the duplicate test uses for lists without a set order;
// only the number of links matters here.
int LinkCount(Stamboom& tree, uint32_t person, int16_t type) {
  PERSOON_RELATIE list;
  tree.Relaties().Relatives(person, type, 0, list);
  return static_cast<int>(list.Count());
}

void Add(std::vector<Finding>& out, const RuleInfo& rule, const UnicodeString& text) {
  out.push_back({rule.Id, text});
}

void CheckSex(const PERSOON_REC& p, std::vector<Finding>& out) {
  if (p.Sex == Geslacht::Onbekend) Add(out, kSexUnknown, Tr(kSexUnknown.Text) + u"\r\n");
}

// Marks the person deceased on the record as the list holds it: the copy the rules read may be the
// publishable one, with its names masked. True when written.
bool MarkDeceased(Stamboom& tree, uint32_t person) {
  // `stored` points into the list itself, so `before` and `after` are copied out of it before the
  // write starts. A person absent from the list gives false, which the caller reports as not
  // marked.
  const PERSOON_REC* stored = tree.Personen().FindPersoonInLijst(person);
  if (!stored) return false;
  const PERSOON_REC before = *stored;
  PERSOON_REC after = before;
  after.SetFlag(PersoonFlag::Deceased, true);
  return tree.Personen().WritePersoon(before, after, true);
}

// Living persons older than the limit. A birth date in the future is reported by the date rules and
// never counts as an age.
void CheckAge(Stamboom& tree, const PERSOON_REC& p, uint32_t d1, uint32_t d2,
              std::vector<Finding>& out) {
  // An age needs a birth or baptism date and a person who may still live: a death or burial date,
  // or the deceased flag, ends the check. Once CheckAge has set that flag, the age finding does
  // not return on the next run.
  if (d1 == 0 || d2 != 0 || p.GetFlag(PersoonFlag::Deceased)) return;
  const uint32_t today = Today();
  // Only a birth date that holds against today goes on; any other outcome stops here, before
  // Difference gets its dates in the wrong order.
  if (Compare(d1, Order::After, today) != Outcome::Holds) return;
  const unsigned age = static_cast<unsigned>(PackedDate(PackedDate::Difference(d1, today)).YearField());
  // A year field this large is not taken as an age. The cast to unsigned would put a negative
  // value in this range too.
  if (age >= static_cast<unsigned>(PackedDate::kMaxYear)) return;
  // The limit itself still passes: with a limit of 110, somebody aged 110 gives no finding and
  // somebody aged 111 does.
  if (age <= static_cast<unsigned>(Options().AgeLimit)) return;
  // The write is only tried when the Mark option is on. Option off and write failed both end in
  // the line that says the person was not marked.
  const bool marked = Options().Mark && MarkDeceased(tree, p.Number);
  const UnicodeString line = Tr(kAge.Text) + u" " + IntToStr(age) + u" ";
  if (!marked) {
    Add(out, kAge, line + Tr(u"(niet gemarkeerd als overleden)") + u"\r\n");
    return;
  }
  Add(out, kAge, line + Tr(u"(automatisch gemarkeerd als overleden)") + u"\r\n");
  Stamboom::Log(u"Controle personen: leeftijd " + IntToStr(age) + u" jaar (automatisch gemarkeerd als overleden)");
}

void CheckStillborn(Stamboom& tree, const PERSOON_REC& p, std::vector<Finding>& out) {
  if (!p.GetFlag(PersoonFlag::Stillborn)) return;
  auto add = [&](const RuleInfo& rule) { Add(out, rule, Tr(rule.Text) + u"\r\n"); };
  // Both dates must be present, and the difference must be certain: a comparison that cannot be
  // decided adds nothing.
  if (p.BirthDate != 0 && p.DeathDate != 0) {
    PackedDate a(p.BirthDate);
    PackedDate b(p.DeathDate);
    bool decided = true;
    if (PackedDate::Compare(a, b, &decided) != 0 && decided) add(kStillbornDeathDate);
  }
  // Only the order counts here: a baptism before the death, or on the same day, gives no finding.
  if (Compare(p.BaptismDate, Order::After, p.DeathDate) == Outcome::Broken) add(kStillbornBaptismDate);
  // One partner and several partners have their own rules, so at most one of the two lines
  // appears; the children below work the same way.
  const int partners = LinkCount(tree, p.Number, RelatieType::Partner);
  if (partners == 1) add(kStillbornPartner);
  if (partners > 1) add(kStillbornPartners);
  const int children = LinkCount(tree, p.Number, RelatieType::Kind);
  if (children == 1) add(kStillbornChild);
  if (children > 1) add(kStillbornChildren);
}

// Gathers the dates from two places: the person record gives the four life dates, the birth and
// death records give the registration dates. The suffix is empty because these lines concern the
// person alone and need no position.
void CheckDates(Stamboom& tree, const PERSOON_REC& p, std::vector<Finding>& out) {
  GEBOORTE birth(p.Number);
  tree.Publicatie().GetGeboorte(p.Number, birth);
  OVERLIJDEN death(p.Number);
  tree.Publicatie().GetOverlijden(p.Number, death);
  PersonDates s;
  s.Birth = p.BirthDate;
  s.Baptism = p.BaptismDate;
  s.Death = p.DeathDate;
  s.Burial = p.BurialDate;
  s.Today = Today();
  s.BirthRegistration = birth.RegistrationDate;
  s.DeathRegistration = death.RegistrationDate;
  Apply<PersonDates>(kPersonDateRules, s, UnicodeString(), out);
}

// Falls back to the call name when no first names are entered, so a child known only by a call
// name can still match a sibling's first names. The result is text, so CheckSiblings compares
// spelling and not text ids.
UnicodeString FirstName(Stamboom& tree, const PERSOON& p) {
  return tree.Teksten().Text(orvfVoornaam, p.FirstNames != 0 ? p.FirstNames : p.CallName);
}

uint32_t Resolved(uint32_t date) {
  PackedDate d(date);
  d.ResolveQualifier();
  return d.GetValue();
}

// Takes the words by value and compares local copies, since the comparison may normalise its
// operands. AliveTogether never passes it a 0.
int ThreeWay(uint32_t a, uint32_t b) {
  PackedDate x(a);
  PackedDate y(b);
  return PackedDate::Compare(x, y);
}

// Whether two lives, each from A to B, certainly overlapped. A and B are the first life, C and D
// the second; at most one of the four is unknown.
bool AliveTogether(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
  // With two dates unknown, no overlap can be proved. From here on at most one is 0, which is why
  // the lines below test only the date that may be missing.
  if ((a == 0) + (b == 0) + (c == 0) + (d == 0) >= 2) return false;
  // The first life began earlier and its end is unknown, so it may have ended before the second
  // began. Against a life from 1853 to 1900, a birth in 1850 proves nothing, while a birth in 1855
  // falls inside it and counts.
  if (a != 0 && b == 0 && ThreeWay(a, c) < 0) return false;
  if (c != 0 && d == 0 && ThreeWay(c, a) < 0) return false;
  // A birth after the other's death rules out overlap; a birth on the very day of that death still
  // counts as together.
  if (a != 0 && d != 0 && ThreeWay(a, d) > 0) return false;
  if (c != 0 && b != 0 && ThreeWay(c, b) > 0) return false;
  // With a birth unknown, only a death strictly inside the other life is proof. Against 1850 to
  // 1900, a death in 1860 counts; a death in 1910 does not, as that person may have been born
  // after 1900.
  if (a == 0) return ThreeWay(b, c) > 0 && ThreeWay(b, d) < 0;
  if (c == 0) return ThreeWay(d, a) > 0 && ThreeWay(d, b) < 0;
  return true;
}

void CheckSiblings(Stamboom& tree, const PERSOON_REC& p, uint32_t d1, uint32_t d2,
                   std::vector<Finding>& out) {
  const UnicodeString name = FirstName(tree, p);
  const uint32_t a = Resolved(d1);
  const uint32_t b = Resolved(d2);
  if ((a == 0 && b == 0) || name.IsEmpty()) return;
  PERSOON_RELATIE parents;
  tree.Relaties().Relatives(p.Number, RelatieType::Ouder, 0, parents);
  PERSOON_RELATIE siblings;
  // The children of the person's parents include the person, who is skipped by number in the loop.
  tree.Relaties().GetKinderenVanPersonen(parents, siblings, false);
  for (uint32_t i = 0; i < siblings.Count(); ++i) {
    const uint32_t number = siblings[i].Persoon.Number;
    if (number == p.Number) continue;
    const PERSOON_REC sibling = tree.Personen().GetPersoonRec(number);
    const UnicodeString siblingName = FirstName(tree, sibling);
    if (siblingName.IsEmpty() || siblingName != name) continue;
    const uint32_t c = Resolved(BirthOrBaptism(sibling));
    const uint32_t d = Resolved(DeathOrBurial(sibling));
    if (!AliveTogether(a, b, c, d)) continue;
    // The number is the place in the whole sibling list, counted from 1 with the skipped entries
    // included. Each matching sibling gets a line of its own.
    Add(out, kSiblingSameName, Tr(kSiblingSameName.Text) + u" " + IntToStr(i + 1) + u"\r\n");
  }
}

void CheckParentLinks(Stamboom& tree, const PERSOON_REC& p, std::vector<Finding>& out) {
  PERSOON_RELATIE parents;
  tree.Relaties().Relatives(p.Number, RelatieType::Ouder, 0, parents);
  uint32_t first = 0;
  uint32_t second = 0;
  int biological = 0;
  for (const PEREL& parent : parents) {
    if (parent.Relatie.Soort != RelatieSoort::Biologisch) continue;
    if (first == 0) {
      first = parent.Persoon.Number;
    } else if (second == 0) {
      second = parent.Persoon.Number;
    }
    if (first != 0 && first == second) {
      Add(out, kParentsSamePerson, Tr(kParentsSamePerson.Text) + u"\r\n");
      // Starting a new pair keeps the next link from reporting the same two parents again. The
      // count goes on: links to 7, 7 and 9 give one same-person finding and, with three biological
      // links, the finding for too many parents.
      first = second = 0;
    }
    ++biological;
  }
  if (biological > 2) Add(out, kMoreThanTwoParents, Tr(kMoreThanTwoParents.Text) + u"\r\n");
}

}  // namespace

namespace checks {

uint32_t BirthOrBaptism(const PERSOON& p) { return p.BirthDate != 0 ? p.BirthDate : p.BaptismDate; }
uint32_t DeathOrBurial(const PERSOON& p) { return p.DeathDate != 0 ? p.DeathDate : p.BurialDate; }

}  // namespace checks

// The order of the calls below is the order of the lines in the result. `p` is a copy taken at the
// start, so a deceased flag set by CheckAge does not show in it for the later rules.
std::vector<Finding> ControlePersonen::Findings(uint32_t person) {
  std::vector<Finding> out;
  if (!tree_) return out;
  Stamboom& tree = *tree_;
  const PERSOON_REC p = tree.Personen().GetPersoonRec(person);
  if (p.Number == 0) {
    Stamboom::Log(u"Controle personen: persoon " + IntToStr(person) + u" niet gevonden");
    return out;
  }
  const nsProgrammaSettings::CheckSettings& o = Options();
  if (p.GetFlag(PersoonFlag::ExcludedFromChecks) && !o.Excluded) return out;
  const uint32_t d1 = BirthOrBaptism(p);
  const uint32_t d2 = DeathOrBurial(p);
  const bool dates = o.DateOrder;

  if (o.Gender) CheckSex(p, out);
  if (o.Age) CheckAge(tree, p, d1, d2, out);
  if (o.Stillborn) CheckStillborn(tree, p, out);
  if (dates && o.Person) {
    CheckDates(tree, p, out);
    CheckSiblings(tree, p, d1, d2, out);
  }
  // The partner check serves two options, the date order and the sex comparison, so either one
  // starts it and the two flags tell it which part to do.
  if ((dates && o.Partner) || o.Gender) CheckPartners(tree, p, dates && o.Partner, o.Gender, out);
  if (dates && o.Child) CheckChildren(tree, p, out);
  if (dates && o.Parent) CheckParents(tree, p, out);
  if (dates && o.Fact) CheckFacts(tree, p, out);
  // Nothing follows: a person without any link has no parent links either.
  if (o.NoRelation && !tree.Relaties().HeeftRelaties(p.Number)) Add(out, kNoRelation, Tr(kNoRelation.Text));
  if (o.Database) CheckParentLinks(tree, p, out);
  return out;
}

UnicodeString checks::PersonText(Stamboom& tree, const PERSOON_REC& person) {
  const UnicodeString text = tree.Teksten().GetPersoonTekst(person, false);
  if (person.Number == 0 || !tree.Personen().GetPersoonNaam(person, false).Trim().IsEmpty()) return text;
  return Tr(u"Persoon") + u" " + IntToStr(static_cast<int64_t>(person.Number)) + text;
}

UnicodeString ControlePersonen::ControleerPersoon(uint32_t person) {
  const std::vector<Finding> findings = Findings(person);
  if (findings.empty()) return UnicodeString();
  // Findings returns nothing without a tree, so `tree_` is set once this line is reached. The
  // record is fetched again after the rules have run, when CheckAge may have changed it.
  UnicodeString text = checks::PersonText(*tree_, tree_->Personen().GetPersoonRec(person)) + u"\r\n";
  for (const Finding& b : findings) text += b.Text;
  return text;
}
