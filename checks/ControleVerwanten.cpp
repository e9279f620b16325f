/*
 * Checks a person against partners, children, parents and facts, and appends what is wrong to the
 * caller's list. Relatives come from Verwanten, which puts links without a person at the end, so
 * these can be reported while the others keep their place. Dates are gathered in a struct and run
 * against rule tables; for partners the dates of the relation itself are tested as well. Positions
 * in the finding texts count from 1 in that list.
 */
#include "checks/ControleVerwanten.h"

#include "checks/ControleRegels.h"
#include "tree/Stamboom.h"
#include "tree/StamboomFeiten.h"
#include "tree/StamboomPersonen.h"
#include "tree/StamboomPublicatie.h"
#include "tree/StamboomRelaties.h"

namespace controle {
namespace {

// The person's links of one kind: the relatives that exist in the order the tree lists them, then
// every link whose person cannot be fetched (its entry with person number 0), in index order.
std::vector<PEREL> Verwanten(Stamboom& tree, uint32_t persoon, int16_t soort, bool volgorde) {
  PERSOON_RELATIE lijst;
  tree.Relaties().GetPerelLijst(persoon, soort, volgorde ? 1 : 0, lijst);
  std::vector<PEREL> uit = lijst.Items();
  for (const RELATIE_IDX& link :
       tree.Relaties().LinksOfPerson(persoon, [soort](const RELATIE_IDX& l) { return l.Type == soort; })) {
    if (tree.Personen().GetPersoonRec(link.Verwant).Number != 0) continue;
    PEREL& ontbreekt = uit.emplace_back();
    // Only the link is filled in, and Persoon keeps number 0. Callers therefore fetch the person
    // by Relatie.Verwant, which is set for both kinds of entry.
    ontbreekt.Relatie = link;
  }
  return uit;
}

// The order matters: the person's own two dates first, then the relative's. Swapped, the rules
// would test the relation the wrong way round.
VerwantDatums Datums(const PERSOON& p, const PERSOON& verwant) {
  return {GeboorteOfDoop(p), OverlijdenOfBegrafenis(p), GeboorteOfDoop(verwant), OverlijdenOfBegrafenis(verwant)};
}

UnicodeString Positie(size_t i) { return u" " + IntToStr(static_cast<int64_t>(i) + 1); }

void RelatieRegels(Stamboom& tree, const PERSOON_REC& p, const RELATIE_IDX& link, const UnicodeString& aanduiding,
                   std::vector<Bevinding>& uit) {
  HUWELIJK h;
  tree.Publicatie().GetHuwelijk(link.HuwelijkId, link.Persoon, link.Verwant, h, true);
  // The type is the index into Teksten below, so types from 6 up must stop here.
  if (h.RelationType >= 6) return;
  RelatieDatums s;
  s.D1 = GeboorteOfDoop(p);
  s.D2 = OverlijdenOfBegrafenis(p);
  s.Ondertrouw = h.BannsDate;
  s.Begin = h.StartDate;
  s.Tweede = h.ChurchDate;
  s.Einde = h.DivorceDate;
  for (const RelatieRegel& regel : kRelatieRegels) {
    const char16_t* tekst = regel.Teksten[h.RelationType];
    // A null text means that the rule does not apply to this type of relation.
    if (!tekst) continue;
    if (Vergelijk(s.*regel.Links, regel.Breekt, s.*regel.Rechts) != Uitkomst::Gebroken) continue;
    uit.push_back({regel.Info.Id, Tr(tekst) + aanduiding + u"\r\n"});
  }
}

}  // namespace

void ControleerPartners(Stamboom& tree, const PERSOON_REC& p, bool datums, bool geslacht, std::vector<Bevinding>& uit) {
  const std::vector<PEREL> partners =
      Verwanten(tree, p.Number, RelatieType::Partner, p.GetFlag(PersoonFlag::PartnersOrdered));
  // With one partner the texts carry no number; with two, the first gets " 1" and its relation
  // lines " (partner 1)".
  const bool meer = partners.size() > 1;
  for (size_t i = 0; i < partners.size(); ++i) {
    const UnicodeString nummer = meer ? Positie(i) : UnicodeString();
    const UnicodeString aanduiding = meer ? u" (" + Tr(u"partner") + Positie(i) + u")" : UnicodeString();
    const PERSOON_REC partner = tree.Personen().GetPersoonRec(partners[i].Relatie.Verwant);
    if (partner.Number == 0) {
      uit.push_back({kPartnerOnbekend.Id, UnicodeString(kPartnerOnbekend.Text) + nummer + kNietGevonden});
      continue;
    }
    if (datums) PasToe<VerwantDatums>(kPartnerRegels, Datums(p, partner), nummer, uit);
    // Testing one side for unknown is enough, since the sexes must also be equal.
    if (geslacht && partner.Sex != Geslacht::Onbekend && partner.Sex == p.Sex) {
      uit.push_back({kZelfdeGeslacht.Id, Tr(kZelfdeGeslacht.Text) + nummer + u"\r\n"});
    }
    if (datums) RelatieRegels(tree, p, partners[i].Relatie, aanduiding, uit);
  }
}

namespace {

// Children and parents: the not-found line or the date rules, with the relative's position.
void ControleerVerwanten(Stamboom& tree, const PERSOON_REC& p, int16_t soort, bool volgorde, const RegelInfo& onbekend,
                         std::span<const DatumRegel<VerwantDatums>> regels, std::vector<Bevinding>& uit) {
  const std::vector<PEREL> verwanten = Verwanten(tree, p.Number, soort, volgorde);
  for (size_t i = 0; i < verwanten.size(); ++i) {
    const PERSOON_REC verwant = tree.Personen().GetPersoonRec(verwanten[i].Relatie.Verwant);
    if (verwant.Number == 0) {
      // The number is joined without Positie, which would put a space before it.
      uit.push_back({onbekend.Id, UnicodeString(onbekend.Text) + IntToStr(static_cast<int64_t>(i) + 1) + kNietGevonden});
      continue;
    }
    // Unlike a sole partner, a single child or parent is numbered too.
    PasToe(regels, Datums(p, verwant), Positie(i), uit);
  }
}

}  // namespace

void ControleerKinderen(Stamboom& tree, const PERSOON_REC& p, std::vector<Bevinding>& uit) {
  ControleerVerwanten(tree, p, RelatieType::Kind, p.GetFlag(PersoonFlag::ChildrenOrdered), kKindOnbekend,
                      kKindRegels, uit);
}

void ControleerOuders(Stamboom& tree, const PERSOON_REC& p, std::vector<Bevinding>& uit) {
  ControleerVerwanten(tree, p, RelatieType::Ouder, false, kOuderOnbekend, kOuderRegels, uit);
}

void ControleerFeiten(Stamboom& tree, const PERSOON_REC& p, std::vector<Bevinding>& uit) {
  std::vector<FEIT> feiten;
  tree.Feiten().GetFeiten(p.Number, ObjectSoort::Persoon, feiten, -1, true);
  for (size_t j = 0; j < feiten.size(); ++j) {
    // The person's dates are the same for each fact; a broken rule names the fact by its position,
    // the first as 1.
    const FeitDatums s{GeboorteOfDoop(p), OverlijdenOfBegrafenis(p), feiten[j].StartDate, feiten[j].EndDate};
    PasToe<FeitDatums>(kFeitRegels, s, Positie(j), uit);
  }
}

}  // namespace controle
