// The rule kinds read from a person's related records: birth and death records, relations, links
// and witnesses, material and the online match summary. A missing record or an empty list makes
// every test on it false, except counts, which count it as 0.
#include <algorithm>
#include <vector>

#include "groups/SelectieVelden.h"
#include "groups/SelectieVergelijking.h"
#include "tree/Stamboom.h"
#include "tree/StamboomMatches.h"
#include "tree/StamboomMateriaal.h"
#include "tree/StamboomPublicatie.h"
#include "tree/StamboomRelaties.h"
#include "tree/TreeTexts.h"

namespace {

using Regel = ConditieRegel;

// --- Birth and death records -----------------------------------------------------------------------

template <class Test>
bool MetGeboorte(Stamboom& tree, const PERSOON_REC& p, Test test) {
  // The call fills the record; a person number that is 0 afterwards means there is no birth
  // record, and the test is then not run at all.
  GEBOORTE g;
  tree.Publicatie().GetGeboorte(p.Number, g);
  return g.PersonNumber != 0 && test(g);
}

// Does the same for the death record. The test is called before this function returns, so the
// lambdas passed in may capture the tree and the rule by reference.
template <class Test>
bool MetOverlijden(Stamboom& tree, const PERSOON_REC& p, Test test) {
  OVERLIJDEN o;
  tree.Publicatie().GetOverlijden(p.Number, o);
  return o.PersonNumber != 0 && test(o);
}

// The field is a template argument, so each instantiation is a plain function that fits a row of
// kRelatedFieldTests. The field holds only a text id, which PoolText turns into the source text
// before the test.
template <uint32_t GEBOORTE::*Veld>
bool GeboorteBron(Stamboom& tree, const PERSOON_REC& p, const Regel& r) {
  return MetGeboorte(tree, p, [&](const GEBOORTE& g) { return TestText(PoolText(&tree, orvfBronTekst, g.*Veld), r); });
}

// The field goes to the test as a signed number. A birth record whose field is 0 is tested as 0
// and not skipped; only a missing record fails outright.
template <uint32_t GEBOORTE::*Veld>
bool GeboorteGetal(Stamboom& tree, const PERSOON_REC& p, const Regel& r) {
  return MetGeboorte(tree, p, [&](const GEBOORTE& g) { return TestNumber(static_cast<int32_t>(g.*Veld), r); });
}

// This date stands in the birth record and not in the person record, so it has to pass the record
// check first, unlike the birth date tested in groups/SelectiePersoon.cpp.
bool GeboorteAangifte(Stamboom& tree, const PERSOON_REC& p, const Regel& r) {
  return MetGeboorte(tree, p, [&](const GEBOORTE& g) { return TestDatum(g.RegistrationDate, r); });
}

// Pool and Veld belong together: an id has meaning only in its own pool, and the compiler does not
// check the pair. Cause of death therefore goes with orvfOorzaakOverlijden and the source fields
// with orvfBronTekst.
template <orvf Pool, uint32_t OVERLIJDEN::*Veld>
bool OverlijdenTekst(Stamboom& tree, const PERSOON_REC& p, const Regel& r) {
  return MetOverlijden(tree, p, [&](const OVERLIJDEN& o) { return TestText(PoolText(&tree, Pool, o.*Veld), r); });
}

// The stored time is compared as one plain number; SelectieRegel::GetWaardeText shows the rule
// value of this field, 78, as a time.
bool OverlijdenTijd(Stamboom& tree, const PERSOON_REC& p, const Regel& r) {
  return MetOverlijden(tree, p, [&](const OVERLIJDEN& o) { return TestNumber(static_cast<int32_t>(o.DeathTime), r); });
}

bool OverlijdenAangifte(Stamboom& tree, const PERSOON_REC& p, const Regel& r) {
  return MetOverlijden(tree, p, [&](const OVERLIJDEN& o) { return TestDatum(o.RegistrationDate, r); });
}

// The value comes from the person record, yet a death record is required. BurialKind 0 stands for
// cremated, so without that check a person with no death record and a 0 there would match a rule
// for cremation. The rule's operator plays no part: only equality counts.
bool StoffelijkOverschot(Stamboom& tree, const PERSOON_REC& p, const Regel& r) {
  return MetOverlijden(tree, p, [&](const OVERLIJDEN&) { return r.GetWaarde() == p.BurialKind; });
}

// --- Relations -----------------------------------------------------------------------------------------

PERSOON_RELATIE Lijst(Stamboom& tree, uint32_t persoon, int16_t soort) {
  // Returned by value, which lets callers loop over the call directly: a range-for keeps the list
  // alive until the loop ends.
  PERSOON_RELATIE lijst;
  tree.Relaties().Relatives(persoon, soort, 0, lijst);
  return lijst;
}

// One passing entry is enough and ends the search; an empty list gives false.
template <class Test>
bool EenVan(const PERSOON_RELATIE& lijst, Test test) {
  return std::any_of(lijst.begin(), lijst.end(), test);
}

// Reads the kind from the list entry, so no relation record is fetched. A person with one relation
// of kind 0 and one of kind 2 matches a rule for either value.
bool SoortRelatie(Stamboom& tree, const PERSOON_REC& p, const Regel& r) {
  return EenVan(Lijst(tree, p.Number, RelatieType::Partner), [&](const PEREL& e) { return e.RelationType == r.GetWaarde(); });
}

// Each note is tested on its own. The rule thus asks whether some relation passes, not whether all
// of them do, which matters for operators that exclude a text.
bool RelatieNotitie(Stamboom& tree, const PERSOON_REC& p, const Regel& r) {
  return EenVan(Lijst(tree, p.Number, RelatieType::Partner),
                [&](const PEREL& e) { return TestText(PoolText(&tree, orvfNotitie, e.NoteId), r); });
}

// A test of each partner relation's record; `soort` limits it to relations of one kind (-1 any).
template <class Test>
bool EenRelatie(Stamboom& tree, const PERSOON_REC& p, int soort, Test test) {
  // Each list entry gives the relation id and both persons, with which the full relation record is
  // fetched.
  for (const PEREL& e : Lijst(tree, p.Number, RelatieType::Partner)) {
    HUWELIJK h;
    tree.Publicatie().GetHuwelijk(e.Relatie.HuwelijkId, e.Relatie.Persoon, e.Relatie.Verwant, h, true);
    // A relation of another kind is passed over, not counted as a failure. The check must come
    // before the test because kinds share fields: ChurchDate is the church wedding date for
    // Huwelijk and the contract date for Samenwonen, and BannsDate serves Huwelijk and
    // Geregistreerd in the same way.
    if (soort >= 0 && h.RelationType != soort) continue;
    // The first relation that passes decides, so the records of later relations are not fetched.
    if (test(h)) return true;
  }
  return false;
}

// A rule value of 1 asks for true and 0 for false. Any other value matches neither: 2 differs from
// both 1 and 0.
bool JaNee(bool waarde, const Regel& r) { return r.GetWaarde() == (waarde ? 1u : 0u); }

// Soort left at -1 tests relations of every kind; the table names a kind only for fields whose
// meaning depends on it.
template <uint32_t HUWELIJK::*Veld, int Soort = -1>
bool RelatieDatum(Stamboom& tree, const PERSOON_REC& p, const Regel& r) {
  return EenRelatie(tree, p, Soort, [&](const HUWELIJK& h) { return TestDatum(h.*Veld, r); });
}

// The pool has to suit the field here too: places with orvfPlaats, sources with orvfBronTekst, the
// reason with orvfRedenScheiding.
template <orvf Pool, uint32_t HUWELIJK::*Veld, int Soort = -1>
bool RelatieTekst(Stamboom& tree, const PERSOON_REC& p, const Regel& r) {
  return EenRelatie(tree, p, Soort, [&](const HUWELIJK& h) { return TestText(PoolText(&tree, Pool, h.*Veld), r); });
}

// Any one of the five fields is enough, so a relation with only an end date counts as ended. Since
// relations are judged one by one, a person with an ended and a current relation matches both yes
// and no, and a person without relations matches neither.
bool RelatieBeeindigd(Stamboom& tree, const PERSOON_REC& p, const Regel& r) {
  return EenRelatie(tree, p, -1, [&](const HUWELIJK& h) {
    return JaNee(h.GetDivorceKind() != 0 || h.DivorceDate != 0 || h.DivorcePlace != 0 || h.DivorceReason != 0 ||
                     h.DivorceSource != 0,
                 r);
  });
}

// The answer no covers each relation whose end is not of this kind, including one that ended in
// another way.
template <unsigned Kind>
bool EindeSoort(Stamboom& tree, const PERSOON_REC& p, const Regel& r) {
  return EenRelatie(tree, p, -1, [&](const HUWELIJK& h) { return JaNee(h.GetDivorceKind() == Kind, r); });
}

// --- Counts and links ------------------------------------------------------------------------------

template <int16_t Soort>
bool Aantal(Stamboom& tree, const PERSOON_REC& p, const Regel& r) {
  // An empty list is not a failure here: its count of 0 goes to the test, so a rule for 0 children
  // finds the childless.
  return TestNumber(Lijst(tree, p.Number, Soort).Count(), r);
}

// The walk stops one generation past the value, which decides every comparison with it.
uint32_t Grens(const Regel& r) { return static_cast<uint32_t>(std::max<int32_t>(0, static_cast<int32_t>(r.GetWaarde()))) + 1; }

// With a rule value of 3, Grens gives 4. A line of ten generations is then followed only as far as
// 4, which answers =3, >3 and <=3 just as 10 would. A negative value is first raised to 0, and the
// 1 is added after the cast to unsigned, so the largest value does not overflow.
bool Voorgeslacht(Stamboom& tree, const PERSOON_REC& p, const Regel& r) {
  uint32_t diepte = 0;
  tree.Relaties().GetVoorgeslachtDiepte(p.Number, Grens(r), diepte);
  return TestNumber(diepte, r);
}

// Uses the same limit downwards. For a rule value of 0 the limit is 1: one generation is enough to
// tell some descendants from none.
bool Nageslacht(Stamboom& tree, const PERSOON_REC& p, const Regel& r) {
  uint32_t diepte = 0;
  tree.Relaties().GetNageslachtDiepte(p.Number, Grens(r), diepte);
  return TestNumber(diepte, r);
}

// Counts the witnesses in one role. The relation id is 0 for birth and death, which belong to no
// relation, and the HuwelijkId when the witnesses of one relation are wanted.
uint32_t Getuigen(Stamboom& tree, uint32_t persoon, int16_t soort, uint32_t relatieId) {
  PERSOON_RELATIE lijst;
  tree.Relaties().RelativesInRelation(persoon, soort, relatieId, lijst);
  return lijst.Count();
}

// Adds up two roles for each partner relation: with 2 marriage witnesses at one relation and 3
// marriage and 1 registration witness at another the result is 6. Links are added, not persons, so
// somebody linked as witness to both relations counts twice.
uint32_t RelatieGetuigen(Stamboom& tree, uint32_t persoon) {
  uint32_t count = 0;
  for (const PEREL& e : Lijst(tree, persoon, RelatieType::Partner)) {
    count += Getuigen(tree, persoon, RelatieType::GetuigeHuwelijk, e.Relatie.HuwelijkId);
    count += Getuigen(tree, persoon, RelatieType::GetuigeRegistratie, e.Relatie.HuwelijkId);
  }
  return count;
}

// Persons without witnesses reach the test with 0, so a rule for 0 finds them; the same holds for
// the other witness counts.
bool GetuigenGeboorte(Stamboom& tree, const PERSOON_REC& p, const Regel& r) {
  return TestNumber(Getuigen(tree, p.Number, RelatieType::GetuigeGeboorte, 0), r);
}
bool GetuigenOverlijden(Stamboom& tree, const PERSOON_REC& p, const Regel& r) {
  return TestNumber(Getuigen(tree, p.Number, RelatieType::GetuigeOverlijden, 0), r);
}
bool GetuigenRelatie(Stamboom& tree, const PERSOON_REC& p, const Regel& r) {
  return TestNumber(RelatieGetuigen(tree, p.Number), r);
}
// The sum of the three counts above, made before the test, so the rule value is compared with the
// total and not with each part.
bool GetuigenAlle(Stamboom& tree, const PERSOON_REC& p, const Regel& r) {
  return TestNumber(Getuigen(tree, p.Number, RelatieType::GetuigeGeboorte, 0) +
                       Getuigen(tree, p.Number, RelatieType::GetuigeOverlijden, 0) + RelatieGetuigen(tree, p.Number),
                   r);
}

// The person's own witness links of the given kinds (none: every kind).
template <int16_t A = 0, int16_t B = 0>
bool Getuigd(Stamboom& tree, const PERSOON_REC& p, const Regel& r) {
  // These links run the other way from Getuigen: they are the events at which this person was the
  // witness.
  PERSOON_RELATIE lijst;
  tree.Relaties().GetGetuigeKoppelingen(p.Number, lijst);
  const auto count = std::count_if(lijst.begin(), lijst.end(), [](const PEREL& e) {
    // With A at 0 every link counts and B is not looked at. Otherwise the link's type must be one
    // of the two, so an instantiation that limits the kinds should name both.
    return A == 0 || e.Relatie.Type == A || e.Relatie.Type == B;
  });
  return TestNumber(count, r);
}

// Only equality is tested, and one link is enough. A child with a biological parent (0) and an
// adoptive parent (1) matches a rule for either kind.
template <int16_t Soort>
bool KoppelingSoort(Stamboom& tree, const PERSOON_REC& p, const Regel& r) {
  return EenVan(Lijst(tree, p.Number, Soort),
                [&](const PEREL& e) { return static_cast<uint32_t>(e.Relatie.Soort) == r.GetWaarde(); });
}

// The levels are compared for equality, without an order between them. Level 0 is shown as
// certain, so a link with 0 in this field matches a rule for certain.
template <int16_t Soort>
bool Zekerheid(Stamboom& tree, const PERSOON_REC& p, const Regel& r) {
  return EenVan(Lijst(tree, p.Number, Soort), [&](const PEREL& e) { return e.Relatie.Betrouwbaarheid == r.GetWaarde(); });
}

// --- Material and online results --------------------------------------------------------------

std::vector<ARCHIVE> Materiaal(Stamboom& tree, uint32_t persoon) {
  std::vector<ARCHIVE> items;
  // The object kind goes along with the number, so that the number is looked up as that of a
  // person.
  tree.Materiaal().GetMateriaal(persoon, ObjectSoort::Persoon, items);
  return items;
}

// A person without material counts as 0 and is still tested.
bool AantalBestanden(Stamboom& tree, const PERSOON_REC& p, const Regel& r) {
  return TestNumber(static_cast<int64_t>(Materiaal(tree, p.Number).size()), r);
}

// Both the caption and the file name are ids in the same material text pool, so only the field
// varies.
template <uint32_t ARCHIVE::*Veld>
bool MateriaalTekst(Stamboom& tree, const PERSOON_REC& p, const Regel& r) {
  // Kept in a local because begin and end must come from one and the same vector.
  const auto items = Materiaal(tree, p.Number);
  return std::any_of(items.begin(), items.end(),
                     [&](const ARCHIVE& a) { return TestText(PoolText(&tree, orvfMateriaalTekst, a.*Veld), r); });
}

using Teller = int64_t (*)(const MyHeritageMatch&);

// The counter is a template argument, so one function serves all the online rows of the table.
template <Teller Tel>
bool Online(Stamboom& tree, const PERSOON_REC& p, const Regel& r) {
  const MyHeritageMatch match = tree.Matches().GetMatches(p.Number, 1);
  // Unlike the counts of links, a missing summary is not taken as 0: a rule for 0 matches a person
  // whose summary holds zeros, but not a person without a summary.
  return match.Persoon != 0 && TestNumber(Tel(match), r);
}

int64_t Record(const MyHeritageMatch& m) {
  // The first term is widened to 64 bits, which makes the whole addition run in that width.
  return int64_t{m.RecordPending} + m.RecordConfirmed + m.RecordRejected;
}
int64_t Smart(const MyHeritageMatch& m) { return int64_t{m.SmartPending} + m.SmartConfirmed + m.SmartRejected; }
// Computed from the six separate counts, so 3 record matches and 2 smart matches give 5.
int64_t Alles(const MyHeritageMatch& m) { return Record(m) + Smart(m); }
int64_t RecordBevestigd(const MyHeritageMatch& m) { return m.RecordConfirmed; }
int64_t RecordOnbevestigd(const MyHeritageMatch& m) { return m.RecordPending; }
int64_t RecordAfgewezen(const MyHeritageMatch& m) { return m.RecordRejected; }
int64_t SmartBevestigd(const MyHeritageMatch& m) { return m.SmartConfirmed; }
int64_t SmartOnbevestigd(const MyHeritageMatch& m) { return m.SmartPending; }
int64_t SmartAfgewezen(const MyHeritageMatch& m) { return m.SmartRejected; }
// This count and the two below read the summary's own totals; they do not add the record and smart
// counts.
int64_t AllesBevestigd(const MyHeritageMatch& m) { return m.AllConfirmed; }
int64_t AllesOnbevestigd(const MyHeritageMatch& m) { return m.AllPending; }
int64_t AllesAfgewezen(const MyHeritageMatch& m) { return m.AllRejected; }

using H = HUWELIJK;

// Each row ties a field code to its test, and FindFieldTest takes the first row with the code. A
// new yes/no or date field must also be entered in kJaNeeVelden or kDatumVelden in
// groups/SelectieRegel.cpp, or its value is shown as a bare number.
constexpr FieldTest kRelatedFieldTests[] = {
    {2, u"geboorte: datum aangifte", GeboorteAangifte},
    {36, u"geboorte: gewicht", GeboorteGetal<&GEBOORTE::Weight>},
    {37, u"geboorte: lengte", GeboorteGetal<&GEBOORTE::Length>},
    {39, u"geboorte: tijdstip", GeboorteGetal<&GEBOORTE::BirthTime>},
    {1, u"geboorte: bron aangifte", GeboorteBron<&GEBOORTE::RegistrationSource>},
    {34, u"geboorte: bron geboorte", GeboorteBron<&GEBOORTE::BirthSource>},
    {16, u"geboorte: bron doop", GeboorteBron<&GEBOORTE::BaptismSource>},
    {78, u"overlijden: tijdstip", OverlijdenTijd},
    {114, u"overlijden: datum aangifte", OverlijdenAangifte},
    {76, u"overlijden: oorzaak", OverlijdenTekst<orvfOorzaakOverlijden, &OVERLIJDEN::CauseOfDeath>},
    {74, u"overlijden: bron", OverlijdenTekst<orvfBronTekst, &OVERLIJDEN::DeathSource>},
    {8, u"overlijden: bron begraven", OverlijdenTekst<orvfBronTekst, &OVERLIJDEN::BurialSource>},
    {115, u"overlijden: bron aangifte", OverlijdenTekst<orvfBronTekst, &OVERLIJDEN::RegistrationSource>},
    {6, u"persoon met overlijden: stoffelijk overschot", StoffelijkOverschot},
    {95, u"partnerlijst: soort relatie", SoortRelatie},
    {71, u"partnerlijst: notitie", RelatieNotitie},
    {89, u"relatie: datum begin", RelatieDatum<&H::StartDate>},
    {93, u"relatie: plaats begin", RelatieTekst<orvfPlaats, &H::StartPlace>},
    {273, u"relatie: bron begin", RelatieTekst<orvfBronTekst, &H::StartSource>},
    {278, u"relatie: beëindigd", RelatieBeeindigd},
    {281, u"relatie: einde uitgesproken", EindeSoort<ScheidingSoort::Uitgesproken>},
    {282, u"relatie: einde geregistreerd", EindeSoort<ScheidingSoort::Geregistreerd>},
    {283, u"relatie: datum einde", RelatieDatum<&H::DivorceDate>},
    {284, u"relatie: plaats einde", RelatieTekst<orvfPlaats, &H::DivorcePlace>},
    {279, u"relatie: reden einde", RelatieTekst<orvfRedenScheiding, &H::DivorceReason>},
    {280, u"relatie: bron einde", RelatieTekst<orvfBronTekst, &H::DivorceSource>},
    {274, u"huwelijk: datum ondertrouw", RelatieDatum<&H::BannsDate, HuwelijkType::Huwelijk>},
    {275, u"huwelijk: plaats ondertrouw", RelatieTekst<orvfPlaats, &H::BannsPlace, HuwelijkType::Huwelijk>},
    {276, u"huwelijk: bron ondertrouw", RelatieTekst<orvfBronTekst, &H::BannsSource, HuwelijkType::Huwelijk>},
    {291, u"partnerschap: datum aangifte", RelatieDatum<&H::BannsDate, HuwelijkType::Geregistreerd>},
    {290, u"partnerschap: plaats aangifte", RelatieTekst<orvfPlaats, &H::BannsPlace, HuwelijkType::Geregistreerd>},
    {292, u"partnerschap: bron aangifte", RelatieTekst<orvfBronTekst, &H::BannsSource, HuwelijkType::Geregistreerd>},
    {131, u"huwelijk: datum kerkelijk", RelatieDatum<&H::ChurchDate, HuwelijkType::Huwelijk>},
    {132, u"huwelijk: plaats kerkelijk", RelatieTekst<orvfPlaats, &H::ChurchPlace, HuwelijkType::Huwelijk>},
    {133, u"huwelijk: bron kerkelijk", RelatieTekst<orvfBronTekst, &H::ChurchSource, HuwelijkType::Huwelijk>},
    {299, u"samenleven: datum contract", RelatieDatum<&H::ChurchDate, HuwelijkType::Samenwonen>},
    {297, u"samenleven: plaats contract", RelatieTekst<orvfPlaats, &H::ChurchPlace, HuwelijkType::Samenwonen>},
    {298, u"samenleven: bron contract", RelatieTekst<orvfBronTekst, &H::ChurchSource, HuwelijkType::Samenwonen>},
    {50, u"aantal kindkoppelingen", Aantal<RelatieType::Kind>},
    {88, u"aantal partnerkoppelingen", Aantal<RelatieType::Partner>},
    {101, u"aantal ouderkoppelingen", Aantal<RelatieType::Ouder>},
    {-985, u"generaties voorouders", Voorgeslacht},
    {-984, u"generaties nakomelingen", Nageslacht},
    {266, u"getuigen van geboorte", GetuigenGeboorte},
    {270, u"getuigen van overlijden", GetuigenOverlijden},
    {288, u"getuigen van de relaties", GetuigenRelatie},
    {470, u"alle getuigen", GetuigenAlle},
    {41, u"eigen getuigekoppelingen", Getuigd<>},
    {27, u"getuigd bij geboorte/doop", Getuigd<RelatieType::AlsGetuigeGeboorte, RelatieType::AlsGetuigeDoop>},
    {32, u"getuigd bij overlijden/begraven", Getuigd<RelatieType::AlsGetuigeOverlijden, RelatieType::AlsGetuigeBegrafenis>},
    {29, u"getuigd bij relatie", Getuigd<RelatieType::AlsGetuigeHuwelijk, RelatieType::AlsGetuigeRegistratie>},
    {53, u"soort kindkoppeling", KoppelingSoort<RelatieType::Kind>},
    {54, u"soort ouderkoppeling", KoppelingSoort<RelatieType::Ouder>},
    {-967, u"zekerheid kindkoppeling", Zekerheid<RelatieType::Kind>},
    {-969, u"zekerheid ouderkoppeling", Zekerheid<RelatieType::Ouder>},
    {-968, u"zekerheid partnerkoppeling", Zekerheid<RelatieType::Partner>},
    {-975, u"aantal materiaalitems", AantalBestanden},
    {21, u"materiaal: bijschrift", MateriaalTekst<&ARCHIVE::Description>},
    {383, u"materiaal: bestandsnaam", MateriaalTekst<&ARCHIVE::Path>},
    {504, u"online: alles", Online<Alles>},
    {506, u"online: alles bevestigd", Online<AllesBevestigd>},
    {505, u"online: alles onbevestigd", Online<AllesOnbevestigd>},
    {507, u"online: alles afgewezen", Online<AllesAfgewezen>},
    {512, u"online: record", Online<Record>},
    {514, u"online: record bevestigd", Online<RecordBevestigd>},
    {513, u"online: record onbevestigd", Online<RecordOnbevestigd>},
    {515, u"online: record afgewezen", Online<RecordAfgewezen>},
    {508, u"online: smart", Online<Smart>},
    {510, u"online: smart bevestigd", Online<SmartBevestigd>},
    {509, u"online: smart onbevestigd", Online<SmartOnbevestigd>},
    {511, u"online: smart afgewezen", Online<SmartAfgewezen>},
};

}  // namespace

// The span refers to a constant array that lives as long as the program, so callers may keep it
// and pointers to its rows.
std::span<const FieldTest> RelatedFieldTests() { return kRelatedFieldTests; }
