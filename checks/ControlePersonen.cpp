// The check of one person: the rule groups in their fixed order, and the rules on the person itself.
#include "checks/ControlePersonen.h"

#include "checks/ControleRegels.h"
#include "checks/ControleVerwanten.h"
#include "settings/nsProgrammaSettings.h"
#include "tree/Stamboom.h"
#include "tree/StamboomPersonen.h"
#include "tree/StamboomPublicatie.h"
#include "tree/StamboomRelaties.h"
#include "tree/StamboomTeksten.h"

using namespace controle;

namespace {

const nsProgrammaSettings::CheckSettings& Opties() { return nsProgrammaSettings::Check; }

uint32_t Vandaag() { return PackedDate().GetValue(); }

int Aantal(Stamboom& tree, uint32_t persoon, int16_t soort) {
  PERSOON_RELATIE lijst;
  tree.Relaties().GetPerelLijst(persoon, soort, 0, lijst);
  return static_cast<int>(lijst.Count());
}

void Voeg(std::vector<Bevinding>& uit, const RegelInfo& regel, const UnicodeString& tekst) {
  uit.push_back({regel.Id, tekst});
}

void ControleerGeslacht(const PERSOON_REC& p, std::vector<Bevinding>& uit) {
  if (p.Sex == Geslacht::Onbekend) Voeg(uit, kGeslachtOnbekend, Tr(kGeslachtOnbekend.Text) + u"\r\n");
}

// Marks the person deceased on the record as the list holds it: the copy the rules read may be the
// publishable one, with its names masked. True when written.
bool MarkeerOverleden(Stamboom& tree, uint32_t persoon) {
  const PERSOON_REC* stored = tree.Personen().FindPersoonInLijst(persoon);
  if (!stored) return false;
  const PERSOON_REC oud = *stored;
  PERSOON_REC nieuw = oud;
  nieuw.SetFlag(PersoonFlag::Deceased, true);
  return tree.Personen().WritePersoon(oud, nieuw, true);
}

// Living persons older than the limit. A birth date in the future is reported by the date rules and
// never counts as an age.
void ControleerLeeftijd(Stamboom& tree, const PERSOON_REC& p, uint32_t d1, uint32_t d2,
                        std::vector<Bevinding>& uit) {
  if (d1 == 0 || d2 != 0 || p.GetFlag(PersoonFlag::Deceased)) return;
  const uint32_t vandaag = Vandaag();
  if (Vergelijk(d1, Volgorde::Na, vandaag) != Uitkomst::Heel) return;
  const unsigned leeftijd = static_cast<unsigned>(PackedDate(PackedDate::Difference(d1, vandaag)).YearField());
  if (leeftijd >= static_cast<unsigned>(PackedDate::kMaxYear)) return;
  if (leeftijd <= static_cast<unsigned>(Opties().AgeLimit)) return;
  const bool gemarkeerd = Opties().Mark && MarkeerOverleden(tree, p.Number);
  const UnicodeString regel = Tr(kLeeftijd.Text) + u" " + IntToStr(leeftijd) + u" ";
  if (!gemarkeerd) {
    Voeg(uit, kLeeftijd, regel + Tr(u"(niet gemarkeerd als overleden)") + u"\r\n");
    return;
  }
  Voeg(uit, kLeeftijd, regel + Tr(u"(automatisch gemarkeerd als overleden)") + u"\r\n");
  Stamboom::Log(u"Controle personen: leeftijd " + IntToStr(leeftijd) + u" jaar (automatisch gemarkeerd als overleden)");
}

void ControleerLevenloos(Stamboom& tree, const PERSOON_REC& p, std::vector<Bevinding>& uit) {
  if (!p.GetFlag(PersoonFlag::Stillborn)) return;
  auto voeg = [&](const RegelInfo& regel) { Voeg(uit, regel, Tr(regel.Text) + u"\r\n"); };
  if (p.BirthDate != 0 && p.DeathDate != 0) {
    PackedDate a(p.BirthDate);
    PackedDate b(p.DeathDate);
    bool beslist = true;
    if (PackedDate::Compare(a, b, &beslist) != 0 && beslist) voeg(kLevenloosDatumOverlijden);
  }
  if (Vergelijk(p.BaptismDate, Volgorde::Na, p.DeathDate) == Uitkomst::Gebroken) voeg(kLevenloosDatumDoop);
  const int partners = Aantal(tree, p.Number, RelatieType::Partner);
  if (partners == 1) voeg(kLevenloosPartner);
  if (partners > 1) voeg(kLevenloosPartners);
  const int kinderen = Aantal(tree, p.Number, RelatieType::Kind);
  if (kinderen == 1) voeg(kLevenloosKind);
  if (kinderen > 1) voeg(kLevenloosKinderen);
}

void ControleerDatums(Stamboom& tree, const PERSOON_REC& p, std::vector<Bevinding>& uit) {
  GEBOORTE geboorte(p.Number);
  tree.Publicatie().GetGeboorte(p.Number, geboorte);
  OVERLIJDEN overlijden(p.Number);
  tree.Publicatie().GetOverlijden(p.Number, overlijden);
  PersoonDatums s;
  s.Geboorte = p.BirthDate;
  s.Doop = p.BaptismDate;
  s.Overlijden = p.DeathDate;
  s.Begrafenis = p.BurialDate;
  s.Vandaag = Vandaag();
  s.AangifteGeboorte = geboorte.RegistrationDate;
  s.AangifteOverlijden = overlijden.RegistrationDate;
  PasToe<PersoonDatums>(kPersoonDatumRegels, s, UnicodeString(), uit);
}

UnicodeString Voornaam(Stamboom& tree, const PERSOON& p) {
  const TxtFile<char16_t>* pool = tree.GetTextPool(orvfVoornaam);
  if (!pool) return UnicodeString();
  return pool->getText(p.FirstNames != 0 ? p.FirstNames : p.CallName);
}

uint32_t Opgelost(uint32_t datum) {
  PackedDate d(datum);
  d.ResolveQualifier();
  return d.GetValue();
}

int Drie(uint32_t a, uint32_t b) {
  PackedDate x(a);
  PackedDate y(b);
  return PackedDate::Compare(x, y);
}

// Whether two lives, each from A to B, certainly overlapped. A and B are the first life, C and D
// the second; at most one of the four is unknown.
bool TegelijkInLeven(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
  if ((a == 0) + (b == 0) + (c == 0) + (d == 0) >= 2) return false;
  if (a != 0 && b == 0 && Drie(a, c) < 0) return false;
  if (c != 0 && d == 0 && Drie(c, a) < 0) return false;
  if (a != 0 && d != 0 && Drie(a, d) > 0) return false;
  if (c != 0 && b != 0 && Drie(c, b) > 0) return false;
  if (a == 0) return Drie(b, c) > 0 && Drie(b, d) < 0;
  if (c == 0) return Drie(d, a) > 0 && Drie(d, b) < 0;
  return true;
}

void ControleerBroersEnZussen(Stamboom& tree, const PERSOON_REC& p, uint32_t d1, uint32_t d2,
                              std::vector<Bevinding>& uit) {
  const UnicodeString naam = Voornaam(tree, p);
  const uint32_t a = Opgelost(d1);
  const uint32_t b = Opgelost(d2);
  if ((a == 0 && b == 0) || naam.IsEmpty()) return;
  PERSOON_RELATIE ouders;
  tree.Relaties().GetPerelLijst(p.Number, RelatieType::Ouder, 0, ouders);
  PERSOON_RELATIE broers;
  tree.Relaties().GetKinderenVanPersonen(ouders, broers, false);
  for (uint32_t i = 0; i < broers.Count(); ++i) {
    const uint32_t nummer = broers[i].Persoon.Number;
    if (nummer == p.Number) continue;
    const PERSOON_REC broer = tree.Personen().GetPersoonRec(nummer);
    const UnicodeString broerNaam = Voornaam(tree, broer);
    if (broerNaam.IsEmpty() || broerNaam != naam) continue;
    const uint32_t c = Opgelost(GeboorteOfDoop(broer));
    const uint32_t d = Opgelost(OverlijdenOfBegrafenis(broer));
    if (!TegelijkInLeven(a, b, c, d)) continue;
    Voeg(uit, kZelfdeVoornaam, Tr(kZelfdeVoornaam.Text) + u" " + IntToStr(i + 1) + u"\r\n");
  }
}

void ControleerOuderKoppelingen(Stamboom& tree, const PERSOON_REC& p, std::vector<Bevinding>& uit) {
  PERSOON_RELATIE ouders;
  tree.Relaties().GetPerelLijst(p.Number, RelatieType::Ouder, 0, ouders);
  uint32_t eerste = 0;
  uint32_t tweede = 0;
  int biologisch = 0;
  for (const PEREL& ouder : ouders) {
    if (ouder.Relatie.Soort != RelatieSoort::Biologisch) continue;
    if (eerste == 0) {
      eerste = ouder.Persoon.Number;
    } else if (tweede == 0) {
      tweede = ouder.Persoon.Number;
    }
    if (eerste != 0 && eerste == tweede) {
      Voeg(uit, kOudersDezelfde, Tr(kOudersDezelfde.Text) + u"\r\n");
      eerste = tweede = 0;
    }
    ++biologisch;
  }
  if (biologisch > 2) Voeg(uit, kMeerDanTweeOuders, Tr(kMeerDanTweeOuders.Text) + u"\r\n");
}

}  // namespace

namespace controle {

uint32_t GeboorteOfDoop(const PERSOON& p) { return p.BirthDate != 0 ? p.BirthDate : p.BaptismDate; }
uint32_t OverlijdenOfBegrafenis(const PERSOON& p) { return p.DeathDate != 0 ? p.DeathDate : p.BurialDate; }

}  // namespace controle

std::vector<Bevinding> ControlePersonen::Bevindingen(uint32_t persoon) {
  std::vector<Bevinding> uit;
  if (!tree_) return uit;
  Stamboom& tree = *tree_;
  const PERSOON_REC p = tree.Personen().GetPersoonRec(persoon);
  if (p.Number == 0) {
    Stamboom::Log(u"Controle personen: persoon " + IntToStr(persoon) + u" niet gevonden");
    return uit;
  }
  const nsProgrammaSettings::CheckSettings& o = Opties();
  if (p.GetFlag(PersoonFlag::ExcludedFromChecks) && !o.Excluded) return uit;
  const uint32_t d1 = GeboorteOfDoop(p);
  const uint32_t d2 = OverlijdenOfBegrafenis(p);
  const bool datums = o.DateOrder;

  if (o.Gender) ControleerGeslacht(p, uit);
  if (o.Age) ControleerLeeftijd(tree, p, d1, d2, uit);
  if (o.Stillborn) ControleerLevenloos(tree, p, uit);
  if (datums && o.Person) {
    ControleerDatums(tree, p, uit);
    ControleerBroersEnZussen(tree, p, d1, d2, uit);
  }
  if ((datums && o.Partner) || o.Gender) ControleerPartners(tree, p, datums && o.Partner, o.Gender, uit);
  if (datums && o.Child) ControleerKinderen(tree, p, uit);
  if (datums && o.Parent) ControleerOuders(tree, p, uit);
  if (datums && o.Fact) ControleerFeiten(tree, p, uit);
  // Nothing follows: a person without any link has no parent links either.
  if (o.NoRelation && !tree.Relaties().HeeftRelaties(p.Number)) Voeg(uit, kGeenRelatie, Tr(kGeenRelatie.Text));
  if (o.Database) ControleerOuderKoppelingen(tree, p, uit);
  return uit;
}

UnicodeString controle::PersoonTekst(Stamboom& tree, const PERSOON_REC& persoon) {
  const UnicodeString tekst = tree.Teksten().GetPersoonTekst(persoon, false);
  if (persoon.Number == 0 || !tree.Personen().GetPersoonNaam(persoon, false).Trim().IsEmpty()) return tekst;
  return Tr(u"Persoon") + u" " + IntToStr(static_cast<int64_t>(persoon.Number)) + tekst;
}

UnicodeString ControlePersonen::ControleerPersoon(uint32_t persoon) {
  const std::vector<Bevinding> bevindingen = Bevindingen(persoon);
  if (bevindingen.empty()) return UnicodeString();
  UnicodeString tekst = controle::PersoonTekst(*tree_, tree_->Personen().GetPersoonRec(persoon)) + u"\r\n";
  for (const Bevinding& b : bevindingen) tekst += b.Tekst;
  return tekst;
}
