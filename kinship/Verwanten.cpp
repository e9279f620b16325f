/*
 * Extends an already filled list of relatives with family reached through partner and
 * non-biological links, turns the list into dated life-course lines, and orders and prunes it.
 * AddGezinsleden tests list.Contains before adding anyone, so the blood relatives have to be in
 * the list first and then keep their own entries. BouwLevensloop gathers birth, death and relation
 * lines that fall within the root's life, sorts them, and merges the two lines of a couple.
 * SortAndPrune belongs after it, because the entries it removes can no longer give any lines.
 */
#include "kinship/Verwanten.h"

#include <algorithm>
#include <tuple>

#include "core/PackedDate.h"
#include "core/Translate.h"
#include "kinship/DescriptionList.h"
#include "tree/Stamboom.h"
#include "tree/StamboomPersonen.h"
#include "tree/StamboomRelaties.h"

namespace Verwanten {

namespace {

PERSOON_RELATIE Links(Stamboom& tree, uint32_t person, int16_t type) {
  PERSOON_RELATIE list;
  tree.Relaties().Relatives(person, type, 0, list);
  return list;
}

// Does not look for duplicates itself; callers test list.Contains first. A link whose person has
// no record (Number 0) is dropped silently.
void AddRelative(Stamboom& tree, objVerwantenLijst& list, const PEREL& link, const UnicodeString& role) {
  PERSOON_REC record = tree.Personen().GetPersoonRec(link.Persoon.Number);
  if (record.Number == 0) return;
  record.SetVerwantschapTekst(role);
  record.Relatie = link.Relatie;
  list.Add(record);
}

// The qualifier text a relative reached through `t` carries: t when the relative's own link says
// the same, "[...] " for a mixed path.
UnicodeString PathText(const UnicodeString& t, const UnicodeString& own) {
  // An empty t takes over the relative's own text. The mixed mark is itself passed down as t, so
  // deeper relatives with another link text stay marked as mixed.
  if (t.IsEmpty()) return own;
  return t == own ? t : Tr(u"[...]") + u" ";
}

// Selects which children of a parent count as siblings: OwnChildren those with a biological link,
// LinkedChildren those with another kind of link.
enum class SiblingMode { OwnChildren, LinkedChildren };

// Adds the children of one parent as siblings of the root. A newly added non-biological parent is
// handled in both modes, another parent only with LinkedChildren.
void AddBroersZussen(Stamboom& tree, const PEREL& parent, const UnicodeString& t, objVerwantenLijst& list,
                     SiblingMode mode) {
  for (const PEREL& s : Links(tree, parent.Persoon.Number, RelatieType::Kind)) {
    const bool biological = s.Relatie.Soort == RelatieSoort::Biologisch;
    // The comparison skips non-biological links in OwnChildren mode and biological ones in
    // LinkedChildren mode. A child shared by two parents is added through the first parent only,
    // since the second call finds it in the list.
    if ((mode == SiblingMode::OwnChildren) != biological || list.Contains(s.Persoon.Number)) continue;
    // An own child carries just the root's qualifier for this parent; a linked child has a link
    // text of its own, which has to be combined with it.
    const UnicodeString prefix = mode == SiblingMode::OwnChildren ? t : PathText(t, s.GetKoppelingSoortTekst());
    const char16_t* word = s.Persoon.Sex == Geslacht::Man ? u"broer" : s.Persoon.Sex == Geslacht::Vrouw ? u"zus"
                                                                                                        : u"broer of zus";
    AddRelative(tree, list, s, prefix + Tr(word));
  }
}

// The descendants of a child below non-biological links, with an explicit stack: a chain of links
// of any length (or a cycle from a bad import) ends.
void AddNakomelingen(Stamboom& tree, const PEREL& child, const UnicodeString& t, objVerwantenLijst& list,
                     int32_t maxMainScreen) {
  struct Step {
    uint32_t person;
    UnicodeString text;
    int32_t depth;
  };
  // The depth counts the generations still to go. With maxMainScreen 3 the child starts at depth
  // 2, its children get generation 3 - 2 + 1 = 2 and their children 3 - 1 + 1 = 3; those are
  // pushed with depth 0 and not expanded.
  std::vector<Step> todo{{child.Persoon.Number, t, maxMainScreen - 1}};
  while (!todo.empty()) {
    const Step step = todo.back();
    todo.pop_back();
    if (step.depth <= 0) continue;
    const PERSOON_RELATIE children = Links(tree, step.person, RelatieType::Kind);
    // Pushing in reverse makes the stack expand the first child's branch first.
    for (auto it = children.Items().rbegin(); it != children.Items().rend(); ++it) {
      // A listed person is neither added again nor descended into; together with the depth limit
      // this ends a cycle of links.
      if (list.Contains(it->Persoon.Number)) continue;
      const UnicodeString path = PathText(step.text, it->GetKoppelingSoortTekst());
      const auto generation = static_cast<uint32_t>(maxMainScreen - step.depth + 1);
      AddRelative(tree, list, *it, path + it->GetRolTekst(generation, false));
      todo.push_back({it->Persoon.Number, path, step.depth - 1});
    }
  }
}

// The stillborn flag goes before the dates, and baptism counts only without a birth date, matching
// the date that AddLifeLines picks. Without flag or dates the text is empty.
UnicodeString GeboorteWoord(const PERSOON& p) {
  if (p.GetFlag(PersoonFlag::Stillborn)) return u"levenloos geboren";
  if (p.BirthDate != 0) return u"geboren";
  if (p.BaptismDate != 0) return u"gedoopt";
  return UnicodeString();
}

UnicodeString BegrafenisWoord(const PERSOON& p) {
  switch (p.BurialKind) {
    case BegrafenisSoort::Crematie:
      return u"gecremeerd";
    case BegrafenisSoort::Begrafenis:
      return u"begraven";
    case BegrafenisSoort::Wetenschap:
      return u"ter beschikking aan de wetenschap gesteld";
    case BegrafenisSoort::Vermist:
      return u"vermist";
    default:
      return u"onbekend";
  }
}

// The stillborn wording serves here only without a birth date; with one, the birth line already
// carries it. Without a death date the event is the burial, so the word follows the burial kind.
UnicodeString OverlijdenWoord(const PERSOON& p) {
  if (p.GetFlag(PersoonFlag::Stillborn) && p.BirthDate == 0) return u"levenloos geboren";
  if (p.DeathDate != 0) return u"overleden";
  return BegrafenisWoord(p);
}

// The end of the root's life: today while living, else the death, the burial, or the last sign
// of life.
uint32_t EindDatum(Stamboom& tree, const PERSOON& p) {
  if (!p.GetFlag(PersoonFlag::Deceased) && p.DeathDate == 0 && p.BurialDate == 0) {
    PackedDate today;
    today.SetToday();
    return today.GetValue();
  }
  // The last sign of life is reached only for a person flagged as deceased with neither a death
  // nor a burial date.
  if (p.DeathDate != 0) return p.DeathDate;
  if (p.BurialDate != 0) return p.BurialDate;
  return tree.Personen().GetLaatstBekendLevend(p).GetValue();
}

// An unknown date (0) is never within the range. Births and deaths use the inclusive form, so an
// event on the root's own birth or end date counts; relations use the exclusive form, so there it
// does not.
bool Within(uint32_t date, uint32_t from, uint32_t to, bool inclusive) {
  if (date == 0) return false;
  const int16_t a = PackedDate::CompareRaw(from, date);
  const int16_t b = PackedDate::CompareRaw(date, to);
  return inclusive ? a <= 0 && b <= 0 : a < 0 && b < 0;
}

// What the line builders share during one BouwLevensloop call. It holds references to the tree and
// the root, so it must not outlive them.
struct Context {
  Stamboom& tree;
  const PERSOON_REC& root;
  uint32_t start;
  uint32_t end;
  bool parentsFew;
  bool degree;
  std::vector<uint32_t> rootPartners;
};

UnicodeString Age(const Context& c, uint32_t date, bool baptism) {
  return StamboomPersonen::GetLeeftijdOpDatum(c.root, PackedDate(date), baptism);
}

// Gives at most one birth and one death line per relative. The lines are filled by position, so
// the values must follow the field order of LevensloopRegel.
void AddLifeLines(const Context& c, const PERSOON_REC& r, std::vector<LevensloopRegel>& lines) {
  const UnicodeString kin = VerwantschapTekst(r, c.parentsFew, false, c.degree);
  const UnicodeString name = c.tree.Personen().GetRoepnaam(r);
  const uint32_t birth = r.BirthDate != 0 ? r.BirthDate : r.BaptismDate;
  uint32_t death = r.DeathDate != 0 ? r.DeathDate : r.BurialDate;
  // A stillborn child with a known birth or baptism date gets one line instead of two.
  if (r.GetFlag(PersoonFlag::Stillborn) && birth != 0) death = 0;
  if (r.GetRelatieSoort() != RelatieType::Partner && Within(birth, c.start, c.end, true))
    lines.push_back({r.Number, birth, static_cast<int32_t>(r.BirthTime), 0, 0, r.GetVerwantschapZekerheid(),
                     Age(c, birth, r.BirthDate == 0), kin, name, Tr(GeboorteWoord(r))});
  // The key is the birth time plus 1, so on one date the death sorts after the birth: a BirthTime
  // of 600 gives keys 600 and 601.
  if (Within(death, c.start, c.end, true))
    lines.push_back({r.Number, death, static_cast<int32_t>(r.BirthTime) + 1, 0, 0, r.GetVerwantschapZekerheid(),
                     Age(c, death, false), kin, name, Tr(OverlijdenWoord(r))});
}

// Gives up to two lines per partner link, for its start and its end. For the root the line tells
// of the partner and reads form, "met", partner; for a relative it reads kin phrase, name, event,
// the shape MergeLevensloopRegels relies on.
void AddRelationLines(const Context& c, const PERSOON_REC& r, std::vector<LevensloopRegel>& lines) {
  const bool isRoot = r.Number == c.root.Number;
  const UnicodeString kin = isRoot ? UnicodeString() : VerwantschapTekst(r, c.parentsFew, false, c.degree);
  const UnicodeString name = c.tree.Personen().GetRoepnaam(r);
  for (const PEREL& p : Links(c.tree, r.Number, RelatieType::Partner)) {
    if (p.RelationType == HuwelijkType::GeenRelatie) continue;
    const UnicodeString partner = c.tree.Personen().GetRoepnaam(p.Persoon);
    UnicodeString descr;
    if (isRoot) descr = c.tree.Relaties().GetRelatieOmschrijving(c.root, p.Persoon, 6, UnicodeString(), false, true);
    LevensloopRegel line{isRoot ? p.Persoon.Number : r.Number, 0, 0, p.Relatie.HuwelijkId, r.GetRelatieSoort(),
                         r.GetVerwantschapZekerheid()};
    if (Within(p.RelationDate, c.start, c.end, false)) {
      LevensloopRegel s = line;
      s.Datum = p.RelationDate;
      s.Leeftijd = Age(c, s.Datum, false);
      if (isRoot) {
        s.Onderwerp = p.GetRelatieVormTekst(true, false);
        s.Object = descr.IsEmpty() ? Tr(u"met") : Tr(u"met") + u" " + descr;
        s.Gebeurtenis = partner;
      } else {
        s.Onderwerp = kin;
        s.Object = name;
        s.Gebeurtenis = p.GetRelatieVormTekst(true, false);
      }
      lines.push_back(s);
    }
    // An end date equal to the partner's death date gives no line, as the relation then ended by
    // that death.
    if (p.EndDate != p.Persoon.DeathDate && Within(p.EndDate, c.start, c.end, false)) {
      LevensloopRegel e = line;
      e.Datum = p.EndDate;
      e.Leeftijd = Age(c, e.Datum, false);
      if (isRoot) {
        e.Onderwerp = p.GetRelatieVormTekst(false, false);
        e.Object = Tr(u"met") + u" " + (descr.IsEmpty() ? UnicodeString() : descr + u" ") + partner;
        e.Gebeurtenis = Tr(u"beëindigd");
      } else {
        e.Onderwerp = kin;
        e.Object = name;
        e.Gebeurtenis = p.RelationType == HuwelijkType::Huwelijk
                            ? Tr(u"gescheiden")
                            : p.GetRelatieVormTekst(false, false) + u" " + Tr(u"beëindigd");
      }
      lines.push_back(e);
    }
  }
}

}  // namespace

// Works outward from parents to children to partners, and the first role found wins: a partner who
// is already listed in another role is not added again.
void AddGezinsleden(Stamboom& tree, const PERSOON_REC& root, objVerwantenLijst& list, int32_t maxMainScreen) {
  for (const PEREL& p : Links(tree, root.Number, RelatieType::Ouder)) {
    const UnicodeString qualifier = p.GetKoppelingSoortTekst();
    if (p.Relatie.Soort != RelatieSoort::Biologisch && !list.Contains(p.Persoon.Number)) {
      AddRelative(tree, list, p, p.GetRolTekst(1, true));
      AddBroersZussen(tree, p, qualifier, list, SiblingMode::OwnChildren);
    }
    AddBroersZussen(tree, p, qualifier, list, SiblingMode::LinkedChildren);
  }
  for (const PEREL& c : Links(tree, root.Number, RelatieType::Kind)) {
    if (c.Relatie.Soort != RelatieSoort::Biologisch && !list.Contains(c.Persoon.Number))
      AddRelative(tree, list, c, c.GetRolTekst(1, true));
    // The child itself is generation 1, so there is something to descend to only when more than
    // one generation is allowed. This also runs for biological children, to reach linked
    // descendants below them.
    if (maxMainScreen > 1) AddNakomelingen(tree, c, c.GetKoppelingSoortTekst(), list, maxMainScreen);
  }
  for (const PEREL& q : Links(tree, root.Number, RelatieType::Partner))
    if (!list.Contains(q.Persoon.Number)) AddRelative(tree, list, q, q.GetRolTekst(1, true));
}

UnicodeString VerwantschapTekst(const PERSOON_REC& r, bool fullWithoutSecondary, bool longForm, bool degree) {
  if (r.Kinship.Up == 0) return r.GetVerwantschapTekst();
  // A second code marks a full relationship. BouwLevensloop also asks for full when the root has
  // fewer than two biological parents, so a missing second code does not make the phrase a half
  // one.
  const bool full = r.GetSecondKinship().Up != 0 || fullWithoutSecondary;
  const DescriptionList& phrases = DescriptionList::Get();
  if (longForm) return phrases.GetFullDescription(r.Kinship.Up, r.Kinship.Down, r.Sex, full, degree);
  return phrases.GetDescription(r.Kinship.Up, r.Kinship.Down, r.Sex, full, degree);
}

// Expects sorted lines, as it looks only at the direct neighbour. Lines "A1 B1 event" and "A2 B2
// event" become "A1 B1 en A2 B2 event", keeping the first line's person, age and certainty.
// RelatieId 0 marks a birth or death line, which never merges. The result is position + 1 either
// way, so a line absorbs at most one other.
size_t MergeLevensloopRegels(std::vector<LevensloopRegel>& lines, size_t position) {
  const size_t next = position + 1;
  if (next >= lines.size()) return next;
  LevensloopRegel& l = lines[position];
  const LevensloopRegel& n = lines[next];
  if (l.RelatieId == 0 || n.RelatieId != l.RelatieId || n.Datum != l.Datum) return next;
  l.Onderwerp = l.Onderwerp + u" " + l.Object + u" " + Tr(u"en");
  l.Object = n.Onderwerp + u" " + n.Object;
  lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(next));
  return next;
}

std::vector<LevensloopRegel> BouwLevensloop(Stamboom& tree, const PERSOON_REC& root, objVerwantenLijst& list,
                                            bool degree) {
  std::vector<LevensloopRegel> lines;
  Context c{tree,
            root,
            root.BirthDate != 0 ? root.BirthDate : root.BaptismDate,
            EindDatum(tree, root),
            tree.Relaties().CountOuders(root.Number, RelatieSoort::Biologisch) < 2,
            degree,
            {}};
  for (const PEREL& q : Links(tree, root.Number, RelatieType::Partner)) c.rootPartners.push_back(q.Persoon.Number);
  // Without a start date, for a stillborn root, or for a deceased root without a known end there
  // is no period to test events against, and the result is empty.
  const bool lives = !root.GetFlag(PersoonFlag::Stillborn) && c.start != 0 &&
                     (!root.GetFlag(PersoonFlag::Deceased) || c.end != 0);
  if (!lives) return lines;
  for (uint32_t i = 0; i < list.Count(); ++i) {
    const PERSOON_REC r = list.GetPersoon(i);
    if (r.Number != root.Number) AddLifeLines(c, r, lines);
    const bool rootPartner =
        std::find(c.rootPartners.begin(), c.rootPartners.end(), r.Number) != c.rootPartners.end();
    // Relations of the root's partners are left out, because the root's own entry tells the shared
    // relation from its side.
    if (!rootPartner) AddRelationLines(c, r, lines);
  }
  std::sort(lines.begin(), lines.end(), [](const LevensloopRegel& a, const LevensloopRegel& b) {
    const int16_t dates = PackedDate::CompareRaw(a.Datum, b.Datum);
    if (dates != 0) return dates < 0;
    // Relation lines have key 0, so those of one date are ordered by relation id, which brings
    // both partners' lines together for the merge. Lines equal in all of these keys have no fixed
    // order.
    return std::tie(a.Sleutel, a.RelatieId, a.Koppeling) < std::tie(b.Sleutel, b.RelatieId, b.Koppeling);
  });
  for (size_t i = 0; i < lines.size();) i = MergeLevensloopRegels(lines, i);
  return lines;
}

void SortAndPrune(objVerwantenLijst& list) {
  list.Sort();
  for (uint32_t i = 0; i < list.Count();) {
    // EraseAt gives the index to go on with, so only a kept entry advances the counter.
    if (list.GetPersoon(i).Kinship.Up == 0)
      i = list.EraseAt(i);
    else
      ++i;
  }
}

}  // namespace Verwanten
