/*
 * Decides whether two packed dates break a rule, and holds the rule tables that put this test to
 * work. A table row points to two members of a struct of dates, so the caller fills the struct
 * once and PasToe compares the pairs row by row through Vergelijk. Only a certain breach becomes a
 * finding; a missing date breaks nothing. Row order matters, both for the order of the findings
 * and for rows that depend on the row before them. The relation table has a row type of its own,
 * with a text per relation kind, and is not run by PasToe. Regels lists the tables and the single
 * rules together.
 */
#include "checks/ControleRegels.h"

#include "core/Translate.h"

namespace controle {

// Equal dates break neither order, because the result is then 0. A birth in 1900 against a baptism
// in 1899 with `Na` gives a positive result and so `Gebroken`, or `Onbeslist` when the comparison
// cannot be sure.
Uitkomst Vergelijk(uint32_t links, Volgorde volgorde, uint32_t rechts) {
  if (links == 0 || rechts == 0) return Uitkomst::Heel;
  // The comparison normalises its operands: it works on copies.
  PackedDate a(links);
  PackedDate b(rechts);
  bool beslist = true;
  const int16_t c = PackedDate::Compare(a, b, &beslist);
  // `volgorde` names the order that is wrong, not the one that is wanted: `Na` breaks when the
  // left date is the later one.
  const bool gebroken = volgorde == Volgorde::Na ? c > 0 : c < 0;
  if (!gebroken) return Uitkomst::Heel;
  // Certainty matters only for a breach; an uncertain comparison that points the right way has
  // already returned `Heel`.
  return beslist ? Uitkomst::Gebroken : Uitkomst::Onbeslist;
}

// A witness born on the day of the event passes, and so does one whose dates cannot be compared
// with certainty.
bool GetuigeNaGebeurtenis(uint32_t getuigeGeboren, uint32_t gebeurtenis) {
  return Vergelijk(getuigeGeboren, Volgorde::Na, gebeurtenis) == Uitkomst::Gebroken;
}

bool OuderTeJong(uint32_t ouderGeboren, uint32_t kindGeboren) {
  // Without the child's date there is no limit to count back from. A missing parent date needs no
  // test here, as Vergelijk lets it pass.
  if (kindGeboren == 0) return false;
  PackedDate grens(kindGeboren);
  // Moves the child's date back one year at a time. A child born on 1 May 1900 gives the limit 1
  // May 1888: a parent born that day passes, one born on 2 May 1888 is too young.
  for (int i = 0; i < kMinimumOuderLeeftijd; ++i) grens.DecrementYear();
  return Vergelijk(ouderGeboren, Volgorde::Na, grens.GetValue()) == Uitkomst::Gebroken;
}

namespace {
// The rows of all tables below are errors; the doubts are found only among the single rules.
constexpr Severity E = Severity::Error;
constexpr Volgorde Na = Volgorde::Na;
constexpr Volgorde Voor = Volgorde::Voor;
using P = PersoonDatums;
using V = VerwantDatums;
using F = FeitDatums;
using R = RelatieDatums;
}  // namespace

// A row ending in `true` depends on the row directly above it, so such pairs must stay together.
// With birth and baptism both in the future only the birth is reported, and the baptism row is
// skipped. The array size must follow the number of rows: too many do not compile, but a row too
// few leaves an entry with null member pointers that PasToe would read through.
const std::array<DatumRegel<PersoonDatums>, 16> kPersoonDatumRegels = {{
    {{"person.birth-after-today", E, u"Datum geboorte na vandaag"}, &P::Geboorte, Na, &P::Vandaag},
    {{"person.baptism-after-today", E, u"Datum doop na vandaag"}, &P::Doop, Na, &P::Vandaag, true},
    {{"person.death-after-today", E, u"Datum overlijden na vandaag"}, &P::Overlijden, Na, &P::Vandaag},
    {{"person.burial-after-today", E, u"Datum begrafenis na vandaag"}, &P::Begrafenis, Na, &P::Vandaag, true},
    {{"person.birth-after-baptism", E, u"Datum geboorte na datum doop"}, &P::Geboorte, Na, &P::Doop},
    {{"person.birth-after-death", E, u"Datum geboorte na datum overlijden"}, &P::Geboorte, Na, &P::Overlijden},
    {{"person.birth-after-burial", E, u"Datum geboorte na datum begrafenis"}, &P::Geboorte, Na, &P::Begrafenis},
    {{"person.baptism-after-death", E, u"Datum doop na datum overlijden"}, &P::Doop, Na, &P::Overlijden},
    {{"person.baptism-after-burial", E, u"Datum doop na datum begrafenis"}, &P::Doop, Na, &P::Begrafenis},
    {{"person.death-after-burial", E, u"Datum overlijden na datum begrafenis"}, &P::Overlijden, Na, &P::Begrafenis},
    {{"person.birth-after-birth-registration", E, u"Datum geboorte na datum aangifte geboorte"}, &P::Geboorte, Na,
     &P::AangifteGeboorte},
    {{"person.death-before-birth-registration", E, u"Datum overlijden voor datum aangifte geboorte"}, &P::Overlijden,
     Voor, &P::AangifteGeboorte},
    {{"person.burial-before-birth-registration", E, u"Datum begrafenis voor datum aangifte geboorte"}, &P::Begrafenis,
     Voor, &P::AangifteGeboorte, true},
    {{"person.birth-after-death-registration", E, u"Datum geboorte na datum aangifte overlijden"}, &P::Geboorte, Na,
     &P::AangifteOverlijden},
    {{"person.baptism-after-death-registration", E, u"Datum doop na datum aangifte overlijden"}, &P::Doop, Na,
     &P::AangifteOverlijden, true},
    {{"person.death-after-death-registration", E, u"Datum overlijden na datum aangifte overlijden"}, &P::Overlijden,
     Na, &P::AangifteOverlijden},
}};

// The relative's date stands on the left, though the message speaks from the person's side. For a
// person who died in 1850 and a partner born in 1860, `B` lies after `D2` and the first row
// breaks. A baptism or burial date may stand in for the birth or death the text names.
const std::array<DatumRegel<VerwantDatums>, 2> kPartnerRegels = {{
    {{"partner.death-before-partner-birth", E, u"Datum overlijden voor datum geboorte van partner"}, &V::B, Na, &V::D2},
    {{"partner.birth-after-partner-death", E, u"Datum geboorte na datum overlijden van partner"}, &V::D, Voor, &V::D1},
}};

// The person is the parent here and `B` and `D` belong to the child. The second row has no margin:
// a child born a few months after the person's death breaks it.
const std::array<DatumRegel<VerwantDatums>, 3> kKindRegels = {{
    {{"child.birth-after-child-birth", E, u"Datum geboorte na datum geboorte van kind"}, &V::D1, Na, &V::B},
    {{"child.death-before-child-birth", E, u"Datum overlijden voor datum geboorte van kind"}, &V::B, Na, &V::D2},
    {{"child.birth-after-child-death", E, u"Datum geboorte na datum overlijden van kind"}, &V::D, Voor, &V::D1},
}};

// The same comparisons as for children with the roles turned round, the person now being the
// child. One wrong date can therefore be reported twice, once with the parent and once with the
// child.
const std::array<DatumRegel<VerwantDatums>, 3> kOuderRegels = {{
    {{"parent.birth-before-parent-birth", E, u"Datum geboorte voor datum geboorte van ouder"}, &V::B, Na, &V::D1},
    {{"parent.death-before-parent-birth", E, u"Datum overlijden voor datum geboorte van ouder"}, &V::B, Na, &V::D2},
    {{"parent.birth-after-parent-death", E, u"Datum geboorte na datum overlijden van ouder"}, &V::D, Voor, &V::D1},
}};

// The last row has its text in two parts because the position suffix goes between them: with
// suffix " 2" the line reads "Datum begin feit 2 na datum eind feit". The `false` before the
// second part only fills the place of the dependency flag.
const std::array<DatumRegel<FeitDatums>, 5> kFeitRegels = {{
    {{"fact.birth-after-begin", E, u"Datum geboorte na datum begin feit"}, &F::D1, Na, &F::Begin},
    {{"fact.birth-after-end", E, u"Datum geboorte na datum einde feit"}, &F::D1, Na, &F::Einde},
    {{"fact.death-before-begin", E, u"Datum overlijden voor datum begin feit"}, &F::D2, Voor, &F::Begin},
    {{"fact.death-before-end", E, u"Datum overlijden voor datum einde feit"}, &F::D2, Voor, &F::Einde},
    {{"fact.begin-after-end", E, u"Datum begin feit"}, &F::Begin, Na, &F::Einde, false, u"na datum eind feit"},
}};

// Texts by relation kind: marriage, registered partnership, living together, relation, no relation,
// unknown relation form.
const std::array<RelatieRegel, 14> kRelatieRegels = {{
    {{"relation.notice-before-birth", E, u"Datum ondertrouw voor datum geboorte"}, &R::Ondertrouw, Voor, &R::D1,
     {u"Datum ondertrouw voor datum geboorte", u"Datum aangifte registratie partnerschap voor datum geboorte"}},
    {{"relation.notice-after-death", E, u"Datum ondertrouw na datum overlijden"}, &R::Ondertrouw, Na, &R::D2,
     {u"Datum ondertrouw na datum overlijden", u"Datum aangifte registratie partnerschap na datum overlijden"}},
    {{"relation.begin-before-birth", E, u"Datum burgerlijk huwelijk voor datum geboorte"}, &R::Begin, Voor, &R::D1,
     {u"Datum burgerlijk huwelijk voor datum geboorte", u"Datum registratie partnerschap voor datum geboorte",
      u"Datum begin samenleven voor datum geboorte", u"Datum begin relatie voor datum geboorte", nullptr,
      u"Datum begin onbekende relatie voor datum geboorte"}},
    {{"relation.begin-after-death", E, u"Datum burgerlijk huwelijk na datum overlijden"}, &R::Begin, Na, &R::D2,
     {u"Datum burgerlijk huwelijk na datum overlijden", u"Datum registratie partnerschap na datum overlijden",
      u"Datum begin samenleven na datum overlijden", u"Datum begin relatie na datum overlijden", nullptr,
      u"Datum begin onbekende relatie na datum overlijden"}},
    {{"relation.second-before-birth", E, u"Datum kerkelijk huwelijk voor datum geboorte"}, &R::Tweede, Voor, &R::D1,
     {u"Datum kerkelijk huwelijk voor datum geboorte", nullptr, u"Datum samenlevingscontract voor datum geboorte"}},
    {{"relation.second-after-death", E, u"Datum kerkelijk huwelijk na datum overlijden"}, &R::Tweede, Na, &R::D2,
     {u"Datum kerkelijk huwelijk na datum overlijden", nullptr, u"Datum samenlevingscontract na datum overlijden"}},
    {{"relation.end-before-birth", E, u"Datum scheiding voor datum geboorte"}, &R::Einde, Voor, &R::D1,
     {u"Datum scheiding voor datum geboorte", u"Datum ontbinding geregistreerd partnerschap voor datum geboorte",
      u"Datum einde samenleven voor datum geboorte", u"Datum einde relatie voor datum geboorte", nullptr,
      u"Datum einde onbekende relatie voor datum geboorte"}},
    {{"relation.end-after-death", E, u"Datum scheiding na datum overlijden"}, &R::Einde, Na, &R::D2,
     {u"Datum scheiding na datum overlijden", u"Datum ontbinding geregistreerd partnerschap na datum overlijden",
      u"Datum einde samenleven na datum overlijden", u"Datum einde relatie na datum overlijden", nullptr,
      u"Datum einde onbekende relatie na datum overlijden"}},
    {{"relation.notice-after-begin", E, u"Datum ondertrouw na datum burgerlijk huwelijk"}, &R::Ondertrouw, Na,
     &R::Begin,
     {u"Datum ondertrouw na datum burgerlijk huwelijk",
      u"Datum aangifte geregistreerd partnerschap na datum registratie partnerschap"}},
    {{"relation.notice-after-second", E, u"Datum ondertrouw na datum kerkelijk huwelijk"}, &R::Ondertrouw, Na,
     &R::Tweede, {u"Datum ondertrouw na datum kerkelijk huwelijk"}},
    {{"relation.notice-after-end", E, u"Datum ondertrouw na datum scheiding"}, &R::Ondertrouw, Na, &R::Einde,
     {u"Datum ondertrouw na datum scheiding",
      u"Datum aangifte geregistreerd partnerschap na datum ontbintenis geregistreerd partnerschap"}},
    {{"relation.begin-after-second", E, u"Datum huwelijk na datum kerkelijk huwelijk"}, &R::Begin, Na, &R::Tweede,
     {u"Datum huwelijk na datum kerkelijk huwelijk"}},
    {{"relation.begin-after-end", E, u"Datum huwelijk na datum scheiding"}, &R::Begin, Na, &R::Einde,
     {u"Datum huwelijk na datum scheiding",
      u"Datum geregistreerd partnerschap na datum ontbintenis geregistreerd partnerschap",
      u"Datum begin samenleven na datum einde samenleven", u"Datum begin relatie na datum einde relatie", nullptr,
      u"Datum begin onbekende relatie na datum einde onbekende relatie"}},
    {{"relation.second-after-end", E, u"Datum kerkelijk huwelijk na datum scheiding"}, &R::Tweede, Na, &R::Einde,
     {u"Datum kerkelijk huwelijk na datum scheiding", nullptr, u"Datum samenlevingscontract na datum einde samenleven"}},
}};

namespace {

// A template because the tables differ in row type and length; a row needs no more than an `Info`
// member. The copied entries refer to string literals, so they stay valid by themselves.
template <class Table>
void Append(std::vector<RegelInfo>& out, const Table& table) {
  for (const auto& regel : table) out.push_back(regel.Info);
}

// The list is put together by hand, so a new single rule or table must be added here or Regels
// will not show it; a new row in a listed table comes along by itself. It now holds 59 rules: 43
// table rows and 16 single rules.
std::vector<RegelInfo> Catalogue() {
  std::vector<RegelInfo> all = {kGeslachtOnbekend,  kLeeftijd,          kLevenloosDatumOverlijden,
                                kLevenloosDatumDoop, kLevenloosPartner, kLevenloosPartners,
                                kLevenloosKind,     kLevenloosKinderen, kZelfdeVoornaam};
  Append(all, kPersoonDatumRegels);
  all.push_back(kPartnerOnbekend);
  Append(all, kPartnerRegels);
  // The single rules are placed between the tables so that each stands next to the rules on the
  // same relative.
  all.push_back(kZelfdeGeslacht);
  Append(all, kRelatieRegels);
  all.push_back(kKindOnbekend);
  Append(all, kKindRegels);
  all.push_back(kOuderOnbekend);
  Append(all, kOuderRegels);
  Append(all, kFeitRegels);
  all.insert(all.end(), {kGeenRelatie, kOudersDezelfde, kMeerDanTweeOuders});
  return all;
}

}  // namespace
}  // namespace controle

const std::vector<controle::RegelInfo>& ControlePersonen::Regels() {
  // Built at the first call and kept until the program ends, so callers may hold on to the
  // reference. The language makes this first construction happen once, even when several threads
  // call at the same time.
  static const std::vector<controle::RegelInfo> regels = controle::Catalogue();
  return regels;
}
