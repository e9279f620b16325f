/*
 * Tests one person's partners, children, parents and facts against rule tables and reports what is
 * broken as findings in the caller's list. Relatives are gathered first, including links that lead
 * to no person; such a link gives a not-found finding and skips the rules. For the rest, the dates
 * of both persons are collected in one struct and compared, and partners are also tested on the
 * dates of their relation. Positions in the texts follow the gathered order, and no state is kept
 * between calls.
 */
#include "checks/CheckRelatives.h"

#include "checks/CheckRules.h"
#include "tree/Stamboom.h"
#include "tree/StamboomFeiten.h"
#include "tree/StamboomPersonen.h"
#include "tree/StamboomPublicatie.h"
#include "tree/StamboomRelaties.h"

namespace checks {
namespace {

// The person's links of one kind: the relatives that exist in the order the tree lists them, then
// every link whose person cannot be fetched (its entry with person number 0), in index order.
std::vector<PEREL> Relatives(Stamboom& tree, uint32_t person, int16_t type, bool order) {
  PERSOON_RELATIE list;
  tree.Relaties().Relatives(person, type, order ? 1 : 0, list);
  std::vector<PEREL> out = list.Items();
  for (const RELATIE_IDX& link :
       tree.Relaties().LinksOfPerson(person, [type](const RELATIE_IDX& l) { return l.Type == type; })) {
    // Links with an existing person already came in through the list above; without this test they
    // would appear twice. With links to 12, 40 and 15, where 40 is gone, the result is 12, 15, 40,
    // so the missing one is reported as position 3.
    if (tree.Personen().GetPersoonRec(link.Verwant).Number != 0) continue;
    PEREL& missing = out.emplace_back();
    // Only the link is filled in. The callers read Verwant from it and fetch the person again,
    // which gives number 0 and leads to their not-found branch.
    missing.Relatie = link;
  }
  return out;
}

// The values are matched to the fields by position: the checked person's two dates first, then the
// relative's.
RelativeDates Dates(const PERSOON& p, const PERSOON& relative) {
  return {BirthOrBaptism(p), DeathOrBurial(p), BirthOrBaptism(relative), DeathOrBurial(relative)};
}

// Turns a zero-based index into a number for the reader with a leading space: 0 gives " 1".
UnicodeString Position(size_t i) { return u" " + IntToStr(static_cast<int64_t>(i) + 1); }

void ApplyRelationRules(Stamboom& tree, const PERSOON_REC& p, const RELATIE_IDX& link, const UnicodeString& label,
                        std::vector<Finding>& out) {
  HUWELIJK h;
  tree.Publicatie().GetHuwelijk(link.HuwelijkId, link.Persoon, link.Verwant, h, true);
  // The type is used below as an index into each rule's texts, so this return has to stay ahead of
  // the loop.
  if (h.RelationType >= 6) return;
  RelationDates s;
  s.D1 = BirthOrBaptism(p);
  s.D2 = DeathOrBurial(p);
  s.Notice = h.BannsDate;
  s.Begin = h.StartDate;
  s.Second = h.ChurchDate;
  s.End = h.DivorceDate;
  for (const RelationRule& rule : kRelationRules) {
    // A rule without a text for this relation type does not apply to it.
    const char16_t* text = rule.Texts[h.RelationType];
    if (!text) continue;
    // Left and Right are member pointers that pick two of the six dates above, so a rule on Begin
    // and End compares the start date with the divorce date. Every outcome other than Broken
    // passes silently.
    if (Compare(s.*rule.Left, rule.Breaking, s.*rule.Right) != Outcome::Broken) continue;
    out.push_back({rule.Info.Id, Tr(text) + label + u"\r\n"});
  }
}

}  // namespace

// The two flags switch the date rules and the sex rule separately; a missing partner is reported
// whatever they say. A single partner gets no number, while the second of two gets " 2" in the
// finding and " (partner 2)" in the relation rules.
void CheckPartners(Stamboom& tree, const PERSOON_REC& p, bool dates, bool sex, std::vector<Finding>& out) {
  const std::vector<PEREL> partners =
      Relatives(tree, p.Number, RelatieType::Partner, p.GetFlag(PersoonFlag::PartnersOrdered));
  const bool several = partners.size() > 1;
  for (size_t i = 0; i < partners.size(); ++i) {
    const UnicodeString number = several ? Position(i) : UnicodeString();
    const UnicodeString label = several ? u" (" + Tr(u"partner") + Position(i) + u")" : UnicodeString();
    const PERSOON_REC partner = tree.Personen().GetPersoonRec(partners[i].Relatie.Verwant);
    if (partner.Number == 0) {
      out.push_back({kPartnerNotFound.Id, UnicodeString(kPartnerNotFound.Text) + number + kNotFoundTail});
      continue;
    }
    if (dates) Apply<RelativeDates>(kPartnerRules, Dates(p, partner), number, out);
    // Testing the partner for an unknown sex is enough: if only p's is unknown, the two differ and
    // the rule stays quiet.
    if (sex && partner.Sex != Geslacht::Onbekend && partner.Sex == p.Sex) {
      out.push_back({kSameSex.Id, Tr(kSameSex.Text) + number + u"\r\n"});
    }
    if (dates) ApplyRelationRules(tree, p, partners[i].Relatie, label, out);
  }
}

namespace {

// Children and parents: the not-found line or the date rules, with the relative's position.
void CheckRelatives(Stamboom& tree, const PERSOON_REC& p, int16_t type, bool order, const RuleInfo& notFound,
                    std::span<const DateRule<RelativeDates>> rules, std::vector<Finding>& out) {
  const std::vector<PEREL> relatives = Relatives(tree, p.Number, type, order);
  for (size_t i = 0; i < relatives.size(); ++i) {
    const PERSOON_REC relative = tree.Personen().GetPersoonRec(relatives[i].Relatie.Verwant);
    if (relative.Number == 0) {
      // Unlike the partner check, the position is given even for a single relative. It is attached
      // without a leading space, so any gap must come from the rule's own text.
      out.push_back({notFound.Id, UnicodeString(notFound.Text) + IntToStr(static_cast<int64_t>(i) + 1) + kNotFoundTail});
      continue;
    }
    Apply(rules, Dates(p, relative), Position(i), out);
  }
}

}  // namespace

void CheckChildren(Stamboom& tree, const PERSOON_REC& p, std::vector<Finding>& out) {
  // The person's own flag decides whether the children's stored order is asked for; for parents
  // that request is fixed to false.
  CheckRelatives(tree, p, RelatieType::Kind, p.GetFlag(PersoonFlag::ChildrenOrdered), kChildNotFound,
                 kChildRules, out);
}

void CheckParents(Stamboom& tree, const PERSOON_REC& p, std::vector<Finding>& out) {
  CheckRelatives(tree, p, RelatieType::Ouder, false, kParentNotFound, kParentRules, out);
}

void CheckFacts(Stamboom& tree, const PERSOON_REC& p, std::vector<Finding>& out) {
  std::vector<FEIT> facts;
  tree.Feiten().GetFeiten(p.Number, ObjectSoort::Persoon, facts, -1, true);
  for (size_t j = 0; j < facts.size(); ++j) {
    // The person's dates are the same for each fact; only the start and end date change. The third
    // fact is reported with " 3".
    const FactDates s{BirthOrBaptism(p), DeathOrBurial(p), facts[j].StartDate, facts[j].EndDate};
    Apply<FactDates>(kFactRules, s, Position(j), out);
  }
}

}  // namespace checks
