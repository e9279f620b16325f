/*
 * Expands the start person of a composition rule into a map of person numbers and writes the
 * result as links from persons to the group. Run takes the rules one by one into Evalueer, which
 * copies the rule into s_ and picks a walk. The walks share FilterPersoon, which adds the kin that
 * s_ asks for to a member map. The flag in members_ tells an added person from an expanded one,
 * which ends the walks on circular family links. The FillGroep functions wrap a run and set or
 * clear the outdated mark of the group afterwards.
 */
#include "groups/SelectieRun.h"

#include <set>
#include <utility>
#include <vector>

#include "core/MessageBoxes.h"
#include "core/Translate.h"
#include "kinship/objVerwantenLijst.h"
#include "kinship/thrReference.h"
#include "platform/runtime/Diagnostics.h"
#include "tree/Stamboom.h"
#include "tree/StamboomGroepen.h"
#include "tree/StamboomPersonen.h"
#include "tree/StamboomPublicatie.h"
#include "tree/StamboomRelaties.h"

namespace {

using S = GroepSamenstelling;

// The list is local to the call, so f may call ElkeVerwant again for the next ring of kin without
// disturbing the loop it runs in.
template <class F>
void ElkeVerwant(Stamboom& tree, uint32_t persoon, int16_t soort, F f) {
  PERSOON_RELATIE lijst;
  tree.Relaties().Relatives(persoon, soort, 0, lijst);
  for (const PEREL& e : lijst) f(e);
}

// emplace leaves an existing entry alone. Assigning false instead would reset persons already
// expanded and have their links walked again.
void Voeg(SelectieRun::MemberMap& map, uint32_t persoon) { map.emplace(persoon, false); }

// Takes the witnesses tied to one relation number; for births and deaths the caller passes 0.
void Getuigen(Stamboom& tree, uint32_t persoon, int16_t soort, uint32_t relatieId, SelectieRun::MemberMap& map) {
  PERSOON_RELATIE lijst;
  tree.Relaties().RelativesInRelation(persoon, soort, relatieId, lijst);
  for (const PEREL& e : lijst) Voeg(map, e.Relatie.Verwant);
}

// The walk by parents or children: every plain link while the whole line is asked, otherwise only
// the men or the women.
bool VolgLijn(const GroepSamenstelling& s, uint8_t geslacht, bool omhoog) {
  if (omhoog) {
    if (s.GetOption(S::Ancestor) || s.GetOption(S::AncestorAndDescendant)) return true;
    return (s.GetOption(S::Lineage) && geslacht == Geslacht::Man) ||
           (s.GetOption(S::Matrilineal) && geslacht == Geslacht::Vrouw);
  }
  if (s.GetOption(S::Descendant) || s.GetOption(S::AncestorAndDescendant)) return true;
  return (s.GetOption(S::Genealogy) && geslacht == Geslacht::Man) ||
         (s.GetOption(S::DescendantFemale) && geslacht == Geslacht::Vrouw);
}

}  // namespace

// Tree and selection are held by reference, so both must outlive the run.
SelectieRun::SelectieRun(Stamboom& tree, const Selectie& selectie, uint32_t persoon, SelectieRunVoortgang voortgang)
    : tree_(tree), selectie_(selectie), filter_(persoon), voortgang_(std::move(voortgang)) {}

// Once gestopt_ is set the answer stays false and the hook is no longer asked.
bool SelectieRun::Doorgaan() const { return !gestopt_ && (!voortgang_.Doorgaan || voortgang_.Doorgaan()); }

bool SelectieRun::Run() {
  const auto& condities = selectie_.GetCondities();
  // Leaves before front() is used below; without conditions there is no group number to read.
  if (condities.empty()) return true;
  // Many link queries: the files stay in memory for the run, and go back as they were, also after
  // an exception.
  struct Modus {
    Stamboom& tree;
    bool direct;
    ~Modus() { tree.SetDirecteModus(direct, true); }
  } modus{tree_, tree_.IsDirect()};
  // The current mode has to be in modus before this switch, or the destructor would put back the
  // switched mode.
  tree_.SetDirecteModus(false, true);
  if (voortgang_.TotaalMax) voortgang_.TotaalMax(filter_ != 0 ? 2 : static_cast<uint32_t>(condities.size()) + 1);
  members_.clear();
  // The number of the first condition serves for the whole run; those of later conditions are not
  // looked at.
  const uint32_t groep = condities.front().GetNummer();
  for (const Conditie<char16_t>& conditie : condities) {
    if (!Doorgaan()) {
      gestopt_ = true;
      break;
    }
    if (conditie.GetSoort() == ConditieSoort::Samenstelling && (filter_ == 0 || conditie.GetPersoonNr() == filter_)) {
      Evalueer(conditie.GetPersoonNr(), conditie.GetSamenstelling());
    }
    if (filter_ == 0 && voortgang_.TotaalStap) voortgang_.TotaalStap();
  }
  // Storing happens after a stop as well: the members gathered so far are linked, and the false
  // result tells that the run is incomplete.
  const bool bewaard = BewaarGroep(groep);
  return !gestopt_ && bewaard;
}

// The first option that matches decides the walk: with both Person and Ancestor set, just the
// start person is expanded. Results add to members_, so successive rules build one set.
void SelectieRun::Evalueer(uint32_t start, const GroepSamenstelling& samenstelling) {
  s_ = samenstelling;
  if (tree_.Personen().List().Count() == 0) return;
  const uint8_t geslacht = tree_.Personen().GetPersoonRec(start).Sex;
  if (s_.GetOption(S::Person)) {
    FilterPersoon(start, members_);
  } else if (s_.GetOption(S::Ancestor) || s_.GetOption(S::Lineage) || s_.GetOption(S::Matrilineal)) {
    FilterVoorgeslacht(start);
  } else if (s_.GetOption(S::AncestorAndDescendant)) {
    // The start person is expanded here and the walks begin at the children and parents. A walk
    // begun at the start person would find that entry already expanded and go no further.
    FilterPersoon(start, members_);
    ElkeVerwant(tree_, start, RelatieType::Kind, [&](const PEREL& e) {
      if (e.Relatie.Soort == RelatieSoort::Biologisch) FilterNageslacht(e.Relatie.Verwant);
    });
    ElkeVerwant(tree_, start, RelatieType::Ouder, [&](const PEREL& e) {
      if (e.Relatie.Soort == RelatieSoort::Biologisch) FilterVoorgeslacht(e.Relatie.Verwant);
    });
  } else if (s_.GetOption(S::Descendant) || s_.GetOption(S::Genealogy) || s_.GetOption(S::DescendantFemale)) {
    // A line of sons never starts at a woman, a line of daughters never at a man.
    const bool geenStart = (s_.GetOption(S::Genealogy) && geslacht == Geslacht::Vrouw) ||
                           (s_.GetOption(S::DescendantFemale) && geslacht == Geslacht::Man);
    // A start person whose sex is neither man nor woman is let through here, whereas VolgLijn
    // follows a link in these lines on an exact match only.
    if (!geenStart) FilterNageslacht(start);
  } else if (s_.GetOption(S::Relationship)) {
    FilterVerwanten(start);
  }
  // Comes after the walk because the closure starts from what is in members_ by then, members of
  // earlier rules included.
  if (s_.GetOption(S::Connections)) FilterKoppelingen();
  if (voortgang_.TotaalStap) voortgang_.TotaalStap();
}

// Adds the kin of p as not yet expanded and then marks p itself as expanded. Returns false, adding
// nothing, when p was already expanded in this map. The nested options count only inside their
// outer one: ChildPartner does nothing without Child.
bool SelectieRun::FilterPersoon(uint32_t p, MemberMap& map) {
  if (voortgang_.SelectieStap) voortgang_.SelectieStap();
  const auto found = map.find(p);
  if (found != map.end() && found->second) return false;
  if (s_.GetOption(S::Parent)) ElkeVerwant(tree_, p, RelatieType::Ouder, [&](const PEREL& e) { Voeg(map, e.Relatie.Verwant); });
  if (s_.GetOption(S::Sibling)) {
    ElkeVerwant(tree_, p, RelatieType::Ouder, [&](const PEREL& ouder) {
      ElkeVerwant(tree_, ouder.Relatie.Verwant, RelatieType::Kind, [&](const PEREL& sib) {
        const uint32_t broer = sib.Relatie.Verwant;
        // The children of a parent include p. A full sibling turns up once through each parent,
        // which Voeg absorbs.
        if (broer == p) return;
        Voeg(map, broer);
        if (!s_.GetOption(S::SiblingPartner)) return;
        ElkeVerwant(tree_, broer, RelatieType::Partner, [&](const PEREL& partner) {
          Voeg(map, partner.Relatie.Verwant);
          if (!s_.GetOption(S::SiblingParentPartner)) return;
          ElkeVerwant(tree_, partner.Relatie.Verwant, RelatieType::Ouder,
                      [&](const PEREL& e) { Voeg(map, e.Relatie.Verwant); });
        });
      });
    });
  }
  if (s_.GetOption(S::Partner)) {
    ElkeVerwant(tree_, p, RelatieType::Partner, [&](const PEREL& partner) {
      Voeg(map, partner.Relatie.Verwant);
      if (s_.GetOption(S::PartnerParent)) {
        ElkeVerwant(tree_, partner.Relatie.Verwant, RelatieType::Ouder, [&](const PEREL& e) { Voeg(map, e.Relatie.Verwant); });
      }
      // Witnesses of a relation are stored by its kind, so the relation record is read first to
      // choose between marriage and registration.
      if (s_.GetOption(S::Witness)) {
        HUWELIJK h;
        tree_.Publicatie().GetHuwelijk(partner.Relatie.HuwelijkId, partner.Relatie.Persoon, partner.Relatie.Verwant, h,
                                       true);
        const int16_t soort = h.RelationType == HuwelijkType::Huwelijk ? RelatieType::GetuigeHuwelijk
                                                                       : RelatieType::GetuigeRegistratie;
        Getuigen(tree_, p, soort, partner.Relatie.HuwelijkId, map);
      }
    });
  }
  if (s_.GetOption(S::Child)) {
    ElkeVerwant(tree_, p, RelatieType::Kind, [&](const PEREL& kind) {
      Voeg(map, kind.Relatie.Verwant);
      if (!s_.GetOption(S::ChildPartner)) return;
      ElkeVerwant(tree_, kind.Relatie.Verwant, RelatieType::Partner, [&](const PEREL& partner) {
        Voeg(map, partner.Relatie.Verwant);
        if (!s_.GetOption(S::ChildPartnerParent)) return;
        ElkeVerwant(tree_, partner.Relatie.Verwant, RelatieType::Ouder, [&](const PEREL& e) { Voeg(map, e.Relatie.Verwant); });
      });
    });
  }
  if (s_.GetOption(S::Witness)) {
    Getuigen(tree_, p, RelatieType::GetuigeGeboorte, 0, map);
    Getuigen(tree_, p, RelatieType::GetuigeOverlijden, 0, map);
  }
  // Assignment rather than Voeg, since p may already be in the map as false. In an empty map this
  // also makes p a member.
  map[p] = true;
  return true;
}

void SelectieRun::FilterVoorgeslacht(uint32_t start) { FilterLijn(start, RelatieType::Ouder, true); }

void SelectieRun::FilterNageslacht(uint32_t start) { FilterLijn(start, RelatieType::Kind, false); }

// A worklist instead of recursion: deep lines cannot exhaust the stack. The order is the
// recursion's: pre-order, the links in list order.
void SelectieRun::FilterLijn(uint32_t start, int16_t richting, bool voorouders) {
  std::vector<uint32_t> todo{start};
  while (!todo.empty() && Doorgaan()) {
    // The last entry is taken first, so the vector works as a stack.
    const uint32_t p = todo.back();
    todo.pop_back();
    const auto found = members_.find(p);
    // A person can be queued more than once, for instance an ancestor reached through two lines;
    // later visits end here.
    if (found != members_.end() && found->second) continue;
    FilterPersoon(p, members_);
    std::vector<uint32_t> volgende;
    ElkeVerwant(tree_, p, richting, [&](const PEREL& e) {
      // Links that are not biological are not followed, though FilterPersoon may still have added
      // those persons as members.
      if (e.Relatie.Soort == RelatieSoort::Biologisch && VolgLijn(s_, e.Persoon.Sex, voorouders))
        volgende.push_back(e.Relatie.Verwant);
    });
    // Pushed in reverse so that the first link is popped first: links A, B go on as B, A, and the
    // whole line of A is handled before B.
    todo.insert(todo.end(), volgende.rbegin(), volgende.rend());
  }
  if (!Doorgaan()) gestopt_ = true;
}

// The start person is added before the search, and so remains a member when the search does not
// start or raises an exception.
void SelectieRun::FilterVerwanten(uint32_t start) {
  FilterPersoon(start, members_);
  try {
    objVerwantenLijst verwanten(&tree_);
    ThreadVerwanten zoeker;
    if (!zoeker.Start(&tree_, tree_.Personen().GetPersoonRec(start), &verwanten, s_.RelationshipGenerations, nullptr,
                      [&zoeker](TThread*) { zoeker.Stop(true); }))
      return;
    // The list is read only after the search has ended.
    zoeker.WaitForEnd();
    for (uint32_t i = 0; i < verwanten.Count(); ++i) FilterPersoon(verwanten.GetPersoon(i).Number, members_);
  } catch (const std::exception& error) {
    Diag::SendError(u"TDlgSelectiePersoonBewaar::FilterVerwanten: " + UnicodeString::FromUtf8(error.what()));
  }
}

// Grows members_ until no link leads to a new person. With member 5 linked to 8, and 8 to 5 and 9,
// the work goes 5, 8, 9; 5 is not queued again because it is already a member.
void SelectieRun::FilterKoppelingen() {
  if (voortgang_.SelectieMax) voortgang_.SelectieMax(tree_.Personen().List().Count());
  std::set<uint32_t> werk;
  for (const auto& [nummer, uitgebreid] : members_) werk.insert(nummer);
  while (!werk.empty() && Doorgaan()) {
    const uint32_t q = *werk.begin();
    werk.erase(werk.begin());
    if (members_[q]) continue;
    // A fresh map yields just the kin of this one person, so that new members can be told from
    // known ones.
    MemberMap nieuw;
    FilterPersoon(q, nieuw);
    members_[q] = true;
    for (const auto& [nummer, uitgebreid] : nieuw) {
      // Queued only on first entry into members_, so a person is queued at most once and the loop
      // ends.
      if (members_.emplace(nummer, false).second) werk.insert(nummer);
    }
  }
  if (!Doorgaan()) gestopt_ = true;
}

// Links all members, expanded or not. An empty set counts as stored and writes nothing, provided
// the group exists.
bool SelectieRun::BewaarGroep(uint32_t groep) {
  if (voortgang_.SelectieMax) voortgang_.SelectieMax(static_cast<uint32_t>(members_.size()));
  // Links to a group that does not exist would be orphans, or be inherited by the next new group.
  if (!tree_.Groepen().GroepBestaat(groep)) {
    ShowError(TranslateString(TheTranslate(), u"Groepselectie niet bewaard"));
    return false;
  }
  std::vector<GROEP_KOPPELING> links;
  links.reserve(members_.size());
  for (const auto& [nummer, uitgebreid] : members_) {
    GROEP_KOPPELING link;
    link.Id1 = nummer;
    link.ObjectSoort1 = ObjectSoort::Persoon;
    link.Id2 = groep;
    link.ObjectSoort2 = ObjectSoort::Groep;
    links.push_back(link);
    if (voortgang_.SelectieStap) voortgang_.SelectieStap();
  }
  return links.empty() || tree_.Groepen().AddGroepKoppelingen(links);
}

namespace {

// Built on first use, so a window can be installed however early the caller runs.
SelectieRunWindow& Venster() {
  static SelectieRunWindow venster;
  return venster;
}

// Marks the group of the selection out of date when the run did not complete, clears the mark
// when it did.
template <class Run>
bool RunEnMarkeer(Stamboom& tree, const Selectie& selectie, Run run) {
  const auto& condities = selectie.GetCondities();
  if (condities.empty() || condities.front().GetSoort() != ConditieSoort::Samenstelling) return true;
  const bool klaar = run();
  // Read after the run, so that writing it back cannot undo a change the run made to the record. A
  // group with number 0 is taken as absent and not written.
  GROEP groep = tree.Groepen().GetGroep(condities.front().GetNummer());
  if (groep.GetNummer() != 0) {
    groep.SetOutdated(!klaar);
    tree.Groepen().WriteGroep(groep);
  }
  return klaar;
}

}  // namespace

void SetSelectieRunWindow(SelectieRunWindow venster) { Venster() = std::move(venster); }

bool FillGroep(Stamboom& tree, const Selectie& selectie, uint32_t persoon, SelectieRunVoortgang voortgang) {
  return RunEnMarkeer(tree, selectie, [&] {
    // Moving the hooks out is allowed because RunEnMarkeer calls this at most once.
    SelectieRun run(tree, selectie, persoon, std::move(voortgang));
    return run.Run();
  });
}

bool Selectie::FillGroep(uint32_t persoon) const {
  // Works on a copy, so installing another window meanwhile does not replace the function being
  // called.
  const SelectieRunWindow venster = Venster();
  // The free function does its own marking, so only the window path is wrapped below. The leading
  // colons are needed, since the plain name would find this method.
  if (!venster) return ::FillGroep(tree_, *this, persoon);
  return RunEnMarkeer(tree_, *this, [&] { return venster(tree_, *this, persoon); });
}
