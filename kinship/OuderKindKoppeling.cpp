/*
 * Makes and removes the links between a parent and a child in a family tree, and changes the
 * certainty or kind of such a link. A biological link needs a couple number shared with the other
 * parent, so linking first looks for that parent or proposes a partner, then adds the parent's own
 * link under the number found. Unlinking goes the other way and, after the link itself, may also
 * take the child out of the couple. The functions hold no state: they work on the tree passed in,
 * do their checks before the first change, and mark the persons of a biological link for matching
 * once it is made.
 */
#include "kinship/OuderKindKoppeling.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

#include "core/MessageBoxes.h"
#include "core/Translate.h"
#include "tree/Stamboom.h"
#include "tree/StamboomMatches.h"
#include "tree/StamboomPersonen.h"
#include "tree/StamboomRelaties.h"

namespace OuderKindKoppeling {

namespace {

// The questions about the second parent take anything but 0 as consent; the first question of
// UnlinkOuderKind goes on only at exactly 6.
constexpr int kAnswerNo = 0;
constexpr int kAnswerYes = 6;
constexpr int32_t kPartnerKind = 5;  // the kind of the partner links made here

// A number without a record gives an empty name, so a question is still put together, with a gap
// where the name would stand.
UnicodeString Naam(const Stamboom& tree, uint32_t person) {
  const PERSOON_REC* record = tree.Personen().FindPersoonInLijst(person);
  return record ? tree.Personen().GetPersoonNaam(*record, false) : UnicodeString();
}

uint16_t KeepsPartnerOrder(const PERSOON_REC& p) { return p.GetFlag(PersoonFlag::PartnersOrdered) ? 1 : 0; }
uint16_t KeepsChildOrder(const PERSOON_REC& p) { return p.GetFlag(PersoonFlag::ChildrenOrdered) ? 1 : 0; }

// The link runs from parent to child: the parent is its person, the child its Verwant. SetKind
// relies on this direction to find the child again.
RELATIE_IDX ChildLink(uint32_t parent, uint32_t child, int32_t kind, uint32_t relation) {
  RELATIE_IDX link(parent);
  link.Verwant = child;
  link.Type = RelatieType::Kind;
  link.Soort = kind;
  link.Betrouwbaarheid = Betrouwbaarheid::Zeker;
  link.HuwelijkId = relation;
  // The child's own number serves as its place, so new children 12 and 40 of one parent get places
  // 12 and 40.
  link.Volgorde = child;
  return link;
}

// The other person's link to the child (biological), or a link with person 0.
RELATIE_IDX FindChildLink(const Stamboom& tree, uint32_t parent, uint32_t child, uint32_t relation = 0) {
  // With relation 0 the child's link is found in whichever couple it stands; another number
  // restricts the search to that couple. Callers test Persoon for 0 before they use the result.
  const std::vector<RELATIE_IDX> links = tree.Relaties().LinksOfPerson(parent, [&](const RELATIE_IDX& l) {
    return l.Type == RelatieType::Kind && l.Verwant == child && l.Soort == RelatieSoort::Biologisch &&
           (relation == 0 || l.HuwelijkId == relation);
  });
  return links.empty() ? RELATIE_IDX() : links.front();
}

// The failure is reported here, so callers only turn false into their own outcome.
bool AddLink(Stamboom& tree, const RELATIE_IDX& link) {
  if (tree.Relaties().AddRelatieKoppeling(&link, false)) return true;
  ShowError(Tr(u"De koppeling kon niet worden toegevoegd."));
  return false;
}

// The couple record of a new pair: the first partner is the one who is not a woman.
void AddCouple(Stamboom& tree, const PERSOON_REC& parent, uint32_t otherParent, uint32_t relation) {
  // Only the sex of `parent` is read. A woman 10 with other parent 20 gives partners 20 and 10; a
  // man or a person of unknown sex 10 gives 10 and 20.
  HUWELIJK couple(relation);
  const bool parentFirst = parent.Sex != Geslacht::Vrouw;
  couple.Partner1 = parentFirst ? parent.Number : otherParent;
  couple.Partner2 = parentFirst ? otherParent : parent.Number;
  couple.RelationType = HuwelijkType::Onbekend;
  tree.Relaties().AddHuwelijk(couple);
}

// The child's other biological parent than `parent`: the mother, else the father, else one of
// unknown sex; 0 when there is none.
uint32_t OtherParent(const Stamboom& tree, uint32_t child, uint32_t parent, bool withUnknown) {
  const uint32_t mother = tree.Relaties().GetMoeder(child);
  if (mother != 0 && mother != parent) return mother;
  const uint32_t father = tree.Relaties().GetVader(child);
  if (father != 0 && father != parent) return father;
  // Linking also counts a parent of unknown sex, unlinking does not, so there the second question
  // comes up only for a known father or mother.
  if (!withUnknown) return 0;
  const uint32_t unknown = tree.Relaties().FindRelatie(child, RelatieSoort::Biologisch, Geslacht::Onbekend, 0);
  return unknown != parent ? unknown : 0;
}

// Step 9: the child joins the couple of parent and other parent, which is made when missing.
uint32_t JoinCouple(Stamboom& tree, const PERSOON_REC& parent, const PERSOON_RELATIE& partners, uint32_t otherParent,
                    uint32_t selectedPartner, int partnerPosition, uint32_t child, std::vector<uint32_t>& touched) {
  // The number comes from the first source that has one: a partner link between the two, the other
  // parent's link to the child, or a new number. The caller puts the parent's own child link under
  // the result.
  uint32_t relation = 0;
  // Any relation of the two will do (the first); a couple with more than one relation takes the
  // one chosen in the window.
  const auto found = std::find_if(partners.begin(), partners.end(),
                                  [&](const PEREL& p) { return p.Relatie.Verwant == otherParent; });
  if (found != partners.end()) relation = found->Relatie.HuwelijkId;
  // The choice overrides the first match: if person 20 is a partner in relations 3 and 7, the
  // search gives 3, but choosing the second row gives 7. The index is in range because
  // LinkOuderKind turns a position outside the list into -1.
  if (otherParent == selectedPartner && partnerPosition >= 0)
    relation = partners[static_cast<uint32_t>(partnerPosition)].Relatie.HuwelijkId;
  RELATIE_IDX otherLink = FindChildLink(tree, otherParent, child);
  if (relation != 0) {
    if (otherLink.Persoon != 0) {
      // The place is cleared only when the link moves into an existing couple; the move to a new
      // number further down leaves it as it was.
      otherLink.Volgorde = 0;
      tree.Relaties().RelinkRelatieKoppeling(&otherLink, relation);
    }
    return relation;
  }
  // Without a partner link, the number the child already has at the other parent is taken over. If
  // that is 12, the partner link, the couple record and the parent's child link all get 12 and the
  // other parent's link need not move.
  relation = otherLink.HuwelijkId;
  if (relation == 0) {
    // Number 0 means no couple: the other parent's link gets a couple of its own first.
    relation = tree.Relaties().NewHuwelijkId();
    if (otherLink.Persoon != 0) tree.Relaties().RelinkRelatieKoppeling(&otherLink, relation);
  }
  RELATIE_IDX partnerLink(parent.Number);
  partnerLink.Verwant = otherParent;
  partnerLink.Type = RelatieType::Partner;
  partnerLink.Soort = kPartnerKind;
  partnerLink.HuwelijkId = relation;
  partnerLink.Volgorde = child;
  // The couple record and the marking of the other parent depend on this link being added; the
  // number is returned either way.
  if (tree.Relaties().AddRelatieKoppeling(&partnerLink, false)) {
    AddCouple(tree, parent, otherParent, relation);
    touched.push_back(otherParent);
  }
  return relation;
}

// Step 10: the partner proposed as second parent, or null.
const PEREL* ProposedPartner(const PERSOON_REC& parent, const PERSOON_RELATIE& partners, int partnerPosition) {
  const PEREL* partner = nullptr;
  // A chosen row goes first, and a sole partner needs no choice. With two or more partners and no
  // choice nobody is proposed. The result points into `partners` and is valid only as long as that
  // list.
  if (partnerPosition >= 0)
    partner = &partners[static_cast<uint32_t>(partnerPosition)];
  else if (partners.Count() == 1)
    partner = &partners[0];
  // Number 0 means there is no couple the child could be placed in.
  if (!partner || partner->Relatie.HuwelijkId == 0) return nullptr;
  if (partner->Persoon.GetFlag(PersoonFlag::Childless) || partner->Persoon.Sex == parent.Sex) return nullptr;
  return partner;
}

UnicodeString AlsoLinkQuestion(const Stamboom& tree, const PERSOON_REC& parent, const PEREL& partner) {
  UnicodeString text = Tr(u"Ook koppelen aan ") + Naam(tree, partner.Persoon.Number);
  // "Geen relatie" makes no partner of the two.
  if (partner.Relatie.Soort != HuwelijkType::GeenRelatie)
    text += Tr(u" (de partner van ") + Naam(tree, parent.Number) + u")";
  return text + u"?";
}

// Step 11: the family the parent's other one-parent children share.
uint32_t SingleParentFamily(const Stamboom& tree, const PERSOON_RELATIE& children) {
  // The first child that fits decides. With child 11 in couple 3 having two biological parents and
  // child 12 in couple 5 having one, the result is 5; 0 makes the caller take a new number.
  for (const PEREL& c : children)
    if (c.Relatie.HuwelijkId != 0 && tree.Relaties().CountOuders(c.Persoon.Number, RelatieSoort::Biologisch) == 1)
      return c.Relatie.HuwelijkId;
  return 0;
}

}  // namespace

// Returns the untranslated text, which callers pass through Tr, or null when the link is allowed.
// A parent of unknown sex is held to the same test as a man: a child with a father refuses both.
const char16_t* BiologicalParentRefusal(const Stamboom& tree, uint8_t parentSex, uint32_t child) {
  if (parentSex != Geslacht::Vrouw && tree.Relaties().GetVader(child) != 0)
    return u"Er is al een biologische vader aanwezig.";
  if (parentSex == Geslacht::Vrouw && tree.Relaties().GetMoeder(child) != 0)
    return u"Er is al een biologische moeder aanwezig.";
  // Catches what the tests by sex let through: a child with a father and a parent of unknown sex
  // has no mother, yet a woman is refused because the count is already 2.
  if (tree.Relaties().CountOuders(child, RelatieSoort::Biologisch) >= 2)
    return u"Er zijn al twee biologische ouders aanwezig.";
  return nullptr;
}

// Climbs the parent links of every kind, not just the biological ones. A person is not its own
// ancestor here unless the links form a cycle, so LinkOuderKind compares the two numbers
// separately.
bool IsAncestor(const Stamboom& tree, uint32_t person, uint32_t ancestor) {
  std::vector<uint32_t> todo{person};
  std::unordered_set<uint32_t> seen{person};
  while (!todo.empty()) {
    const uint32_t next = todo.back();
    todo.pop_back();
    const auto parents =
        tree.Relaties().LinksOfPerson(next, [](const RELATIE_IDX& l) { return l.Type == RelatieType::Ouder; });
    for (const RELATIE_IDX& l : parents) {
      if (l.Verwant == ancestor) return true;
      // Each person is put on the list once, so shared ancestors cost one visit and the walk ends
      // even if the links form a cycle.
      if (seen.insert(l.Verwant).second) todo.push_back(l.Verwant);
    }
  }
  return false;
}

Outcome LinkOuderKind(Stamboom& tree, uint32_t parentNr, uint32_t selectedPartner, int partnerPosition,
                       uint32_t childNr, int32_t kind, int presetAnswer) {
  const PERSOON_REC parent = tree.Personen().GetPersoonRec(parentNr);
  if (parent.Number == 0) {
    ShowInformation(Tr(u"Ouder niet gevonden"));
    return Outcome::Refused;
  }
  const PERSOON_REC child = tree.Personen().GetPersoonRec(childNr);
  if (child.Number == 0) {
    ShowInformation(Tr(u"Kind niet gevonden"));
    return Outcome::Refused;
  }
  PERSOON_RELATIE children;
  PERSOON_RELATIE partners;
  // Both lists are read before anything changes, so the new child is not yet among `children` when
  // SingleParentFamily looks through them.
  tree.Relaties().Relatives(parent.Number, RelatieType::Kind, KeepsChildOrder(parent), children);
  tree.Relaties().Relatives(parent.Number, RelatieType::Partner, KeepsPartnerOrder(parent), partners);
  // From here on -1 is the one value for no partner chosen.
  if (partnerPosition >= static_cast<int>(partners.Count()) || partnerPosition < 0) partnerPosition = -1;
  if (parent.Number == child.Number) {
    ShowInformation(Tr(u"Ouder en kind zijn gelijk"));
    return Outcome::Refused;
  }
  // Such a link would close a cycle: if 5 is a parent of 10, then 5 cannot become a child of 10.
  if (IsAncestor(tree, parent.Number, child.Number)) {
    ShowInformation(Tr(u"Voorouder van de persoon kan niet als kind gekoppeld worden"));
    return Outcome::Refused;
  }
  // A link of another kind gets a relation number of its own and returns here: no couple is
  // joined, no second parent proposed and nobody marked for matching.
  if (kind != RelatieSoort::Biologisch) {
    const RELATIE_IDX link = ChildLink(parent.Number, child.Number, kind, tree.Relaties().NewHuwelijkId());
    return AddLink(tree, link) ? Outcome::Linked : Outcome::Failed;
  }
  if (const char16_t* refusal = BiologicalParentRefusal(tree, parent.Sex, child.Number)) {
    ShowInformation(Tr(refusal));
    return Outcome::BiologicalRefused;
  }
  // Collects whoever gets a changed link; they are marked only after the parent's own link has
  // been added.
  std::vector<uint32_t> touched{parent.Number, child.Number};
  uint32_t relation = 0;
  if (const uint32_t other = OtherParent(tree, child.Number, parent.Number, true)) {
    relation = JoinCouple(tree, parent, partners, other, selectedPartner, partnerPosition, child.Number, touched);
  } else if (const PEREL* partner = ProposedPartner(parent, partners, partnerPosition)) {
    if (AskQuestion(AlsoLinkQuestion(tree, parent, *partner), false, presetAnswer) != kAnswerNo) {
      const uint32_t couple = partner->Relatie.HuwelijkId;
      // The partner's link is added first, under the existing couple. Only if that succeeds does
      // the parent's link take the same number; otherwise `relation` stays 0 and the search below
      // goes on.
      if (AddLink(tree, ChildLink(partner->Persoon.Number, child.Number, kind, couple))) {
        relation = partner->Relatie.HuwelijkId;
        touched.push_back(partner->Persoon.Number);
      }
    }
  }
  // Reached with 0 when there is no other parent and no partner was linked, also after the answer
  // no.
  if (relation == 0) relation = SingleParentFamily(tree, children);
  if (relation == 0) relation = tree.Relaties().NewHuwelijkId();
  if (!AddLink(tree, ChildLink(parent.Number, child.Number, kind, relation))) return Outcome::Failed;
  for (uint32_t person : touched) tree.Matches().MarkeerVoorMatch(person, MatchReden::Gewijzigd, false);
  return Outcome::Linked;
}

// A partnerPosition of 0 or more means the request came from the parent's side; this only sets the
// order of the names in the questions. False means that nothing was changed, true that the
// deletion was carried out, whatever the second answer was.
bool UnlinkOuderKind(Stamboom& tree, uint32_t parentNr, int partnerPosition, uint32_t childNr, const PEREL& link,
                     int presetAnswer) {
  const PERSOON_REC parent = tree.Personen().GetPersoonRec(parentNr);
  if (parent.Number == 0) {
    ShowInformation(Tr(u"Ouder niet gevonden"));
    return false;
  }
  const PERSOON_REC child = tree.Personen().GetPersoonRec(childNr);
  if (child.Number == 0) {
    ShowInformation(Tr(u"Kind niet gevonden"));
    return false;
  }
  const bool fromChildren = partnerPosition >= 0;
  const PERSOON_REC& current = fromChildren ? parent : child;
  const PERSOON_REC& other = fromChildren ? child : parent;
  // Here 0 means no answer was given beforehand. Any other value skips this question and is handed
  // on to the second one.
  if (presetAnswer == 0) {
    const UnicodeString question = Tr(u"Koppeling opheffen tussen") + u" " + Tr(fromChildren ? u"ouder" : u"kind") +
                                   u" " + Naam(tree, current.Number) + u" " + Tr(u"en") + u" " +
                                   Tr(fromChildren ? u"kind" : u"ouder") + u" " + Naam(tree, other.Number) + u"?";
    if (AskQuestion(question) != kAnswerYes) return false;
  }
  PERSOON_RELATIE partners;
  // Read before the deletion, so the couple is looked up below as it stood while the link existed.
  tree.Relaties().Relatives(parent.Number, RelatieType::Partner, KeepsPartnerOrder(parent), partners);
  tree.Relaties().DeleteRelatie(&link.Relatie, false);
  tree.Matches().MarkeerVoorMatch(parent.Number, MatchReden::Gewijzigd, false);
  tree.Matches().MarkeerVoorMatch(child.Number, MatchReden::Gewijzigd, false);
  if (link.Relatie.Soort != RelatieSoort::Biologisch) return true;
  const uint32_t otherParent = OtherParent(tree, child.Number, parent.Number, false);
  if (otherParent == 0) return true;
  const auto couple = std::find_if(partners.begin(), partners.end(),
                                   [&](const PEREL& p) { return p.Relatie.Verwant == otherParent; });
  // Without a partner link between the two parents there is no couple for the child to leave, so
  // the other parent's link stays untouched.
  if (couple == partners.end()) return true;
  const UnicodeString middle =
      fromChildren ? Tr(u"de andere ouder") + u" (" + Naam(tree, otherParent) + u") " + Tr(u"en") + u" " + Tr(u"kind") +
                         u" " + Naam(tree, child.Number)
                   : Tr(u"kind") + u" " + Naam(tree, child.Number) + u" " + Tr(u"en") + u" " + Tr(u"de andere ouder") +
                         u" " + Naam(tree, otherParent);
  const int answer = AskQuestion(Tr(u"Ook de koppeling opheffen tussen") + u" " + middle + u"?", false, presetAnswer);
  const uint32_t relation = couple->Relatie.HuwelijkId;
  if (answer != kAnswerNo) {
    // Limited to the number of this couple, so a link of the child to the other parent under
    // another number is not deleted.
    const RELATIE_IDX otherLink = FindChildLink(tree, otherParent, child.Number, relation);
    if (otherLink.Persoon != 0) {
      tree.Relaties().DeleteRelatie(&otherLink, false);
      tree.Matches().MarkeerVoorMatch(otherParent, MatchReden::Gewijzigd, false);
    }
    return true;
  }
  // The child leaves the couple and stays with the other parent alone; what was recorded of that
  // link (its certainty, its place among the children) stays.
  const RELATIE_IDX otherLink = FindChildLink(tree, otherParent, child.Number);
  if (otherLink.Persoon != 0) tree.Relaties().RelinkRelatieKoppeling(&otherLink, tree.Relaties().NewHuwelijkId());
  return true;
}

// The link is a copy: the caller's own keeps its old certainty. A value above the last grade is
// refused before the tree is touched.
bool SetCertainty(Stamboom& tree, RELATIE_IDX link, uint32_t certainty) {
  if (certainty > Betrouwbaarheid::Onbetrouwbaar) return false;
  link.Betrouwbaarheid = certainty;
  return tree.Relaties().SetRelatieKoppelingVlaggen(&link);
}

bool SetKind(Stamboom& tree, RELATIE_IDX link, uint8_t parentSex, int32_t kind) {
  if (kind < RelatieSoort::Biologisch || kind > RelatieSoort::Wettig) return false;
  if (kind == RelatieSoort::Biologisch) {
    // The link may be seen from either end: in a child link the child is Verwant, in a parent link
    // it is the person the link belongs to.
    const uint32_t child = link.Type == RelatieType::Kind ? link.Verwant : link.Persoon;
    if (const char16_t* refusal = BiologicalParentRefusal(tree, parentSex, child)) {
      ShowInformation(Tr(refusal));
      return false;
    }
  }
  return tree.Relaties().SetRelatieKoppelingSoort(&link, kind);
}

}  // namespace OuderKindKoppeling
