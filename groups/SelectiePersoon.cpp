// The rule kinds read from the person record itself.
#include <algorithm>

#include "groups/SelectieVelden.h"
#include "groups/SelectieVergelijking.h"
#include "settings/nsOrvelin.h"
#include "tree/Stamboom.h"
#include "tree/StamboomPublicatie.h"
#include "tree/TreeTexts.h"

namespace {

using F = PersoonFlag;

// The pool must be the one that issued the field's id. Fields may share a pool: the call name is
// looked up among the first names, and the four notes all use orvfNotitie.
template <orvf Pool, uint32_t PERSOON::*Veld>
bool Tekst(Stamboom& tree, const PERSOON_REC& p, const ConditieRegel& regel) {
  return TestText(PoolText(&tree, Pool, p.*Veld), regel);
}

// The tree is not needed for a date held in the person record; the parameter is there because
// every row of the table has the same signature.
template <uint32_t PERSOON::*Veld>
bool Datum(Stamboom&, const PERSOON_REC& p, const ConditieRegel& regel) {
  return TestDatum(p.*Veld, regel);
}

// A rule value of 1 asks for the flag set and 0 for the flag clear; other values match nobody.
template <PersoonFlag Flag>
bool Vlag(Stamboom&, const PERSOON_REC& p, const ConditieRegel& regel) {
  return regel.GetWaarde() == (p.GetFlag(Flag) ? 1u : 0u);
}

bool JaNee(bool waarde, const ConditieRegel& regel) { return regel.GetWaarde() == (waarde ? 1u : 0u); }

// The other place fields go through TestText; this one uses the whole-word comparison, so moving
// it to Tekst would change which persons match.
bool PlaatsOverlijden(Stamboom& tree, const PERSOON_REC& p, const ConditieRegel& regel) {
  return TestTextWholeWords(PoolText(&tree, orvfPlaats, p.DeathPlace), regel);
}

// The person has three separate text ids, and it is enough that one of the texts passes.
bool UitzoekenTekst(Stamboom& tree, const PERSOON_REC& p, const ConditieRegel& regel) {
  const uint32_t ids[] = {p.ResearchCategory1, p.ResearchCategory2, p.ResearchCategory3};
  return std::any_of(std::begin(ids), std::end(ids),
                     [&](uint32_t id) { return TestText(PoolText(&tree, orvfUitzoeken, id), regel); });
}

// Tests equality whatever the rule's operator: 0 is female, 1 male and 2 m/v, as in
// kGeslachtWoorden.
bool Geslacht(Stamboom&, const PERSOON_REC& p, const ConditieRegel& regel) { return regel.GetWaarde() == p.Sex; }

// The flags are combined before the comparison, so the answer no requires all four to be clear.
// With only ResearchDeath set, a rule value of 1 matches and 0 does not.
bool UitzoekenStandaard(Stamboom&, const PERSOON_REC& p, const ConditieRegel& regel) {
  return JaNee(p.GetFlag(F::ResearchBirth) || p.GetFlag(F::ResearchRelations) || p.GetFlag(F::ResearchChildren) ||
                   p.GetFlag(F::ResearchDeath),
               regel);
}

// Looks at the three flags alone; the texts that UitzoekenTekst reads do not influence it.
bool UitzoekenEigen(Stamboom&, const PERSOON_REC& p, const ConditieRegel& regel) {
  return JaNee(p.GetFlag(F::Research1) || p.GetFlag(F::Research2) || p.GetFlag(F::Research3), regel);
}

// The answer follows the privacy rules also on a thread that does not filter; a copy keeps the
// decision's notes off the cached record.
bool Publiceerbaar(Stamboom& tree, const PERSOON_REC& p, const ConditieRegel& regel) {
  // A named local stays in force until the return value has been computed. An unnamed object would
  // be gone at the end of this statement, before the decision is made.
  const nsOrvelin::ThreadPrivacyScope privacy(true);
  PERSOON_REC copy = p;
  return JaNee(tree.Publicatie().IsPubliceerbaar(copy, false), regel);
}

// Holds the fields that need nothing but the person record, apart from text lookup and the privacy
// decision. Field 6 also reads this record but stands in the other table, because it requires a
// death record.
constexpr FieldTest kPersonFieldTests[] = {
    {106, u"code", Tekst<orvfCode, &PERSOON::Code>},
    {3, u"achternaam", Tekst<orvfAchternaam, &PERSOON::Surname>},
    {104, u"tussenvoegsel", Tekst<orvfTussenvoegsel, &PERSOON::NamePrefix>},
    {105, u"voornamen", Tekst<orvfVoornaam, &PERSOON::FirstNames>},
    {96, u"roepnaam", Tekst<orvfVoornaam, &PERSOON::CallName>},
    {69, u"notitie", Tekst<orvfNotitie, &PERSOON::Note>},
    {70, u"notitie geboorte", Tekst<orvfNotitie, &PERSOON::BirthNote>},
    {72, u"notitie overlijden", Tekst<orvfNotitie, &PERSOON::DeathNote>},
    {263, u"notitie privacy", Tekst<orvfNotitie, &PERSOON::PermissionNote>},
    {38, u"plaats geboorte", Tekst<orvfPlaats, &PERSOON::BirthPlace>},
    {18, u"plaats doop", Tekst<orvfPlaats, &PERSOON::BaptismPlace>},
    {10, u"plaats begraven", Tekst<orvfPlaats, &PERSOON::BurialPlace>},
    {77, u"plaats overlijden, hele woorden", PlaatsOverlijden},
    {259, u"drie eigen uitzoekteksten", UitzoekenTekst},
    {35, u"datum geboorte", Datum<&PERSOON::BirthDate>},
    {17, u"datum doop", Datum<&PERSOON::BaptismDate>},
    {75, u"datum overlijden", Datum<&PERSOON::DeathDate>},
    {9, u"datum begraven", Datum<&PERSOON::BurialDate>},
    {-1000, u"invoerdatum", Datum<&PERSOON::CreatedDate>},
    {-997, u"mutatiedatum", Datum<&PERSOON::ChangedDate>},
    {46, u"geslacht", Geslacht},
    {61, u"kinderloos", Vlag<F::Childless>},
    {62, u"partnerloos", Vlag<F::WithoutRelation>},
    {73, u"overleden", Vlag<F::Deceased>},
    {84, u"niet publiceren", Vlag<F::NotPublished>},
    {107, u"levenloos geboren", Vlag<F::Stillborn>},
    {262, u"toestemming tot publicatie", Vlag<F::PublishPermitted>},
    {458, u"uitsluiten van controle", Vlag<F::ExcludedFromChecks>},
    {459, u"presentatie vet", Vlag<F::Bold>},
    {460, u"presentatie schuin", Vlag<F::Italic>},
    {461, u"presentatie onderstreept", Vlag<F::Underline>},
    {462, u"presentatie kleur", Vlag<F::OwnColour>},
    {464, u"kinderen handmatig sorteren", Vlag<F::ChildrenOrdered>},
    {465, u"partners handmatig sorteren", Vlag<F::PartnersOrdered>},
    {252, u"uitzoeken geboorte", Vlag<F::ResearchBirth>},
    {253, u"uitzoeken relatie", Vlag<F::ResearchRelations>},
    {254, u"uitzoeken kinderen", Vlag<F::ResearchChildren>},
    {255, u"uitzoeken overlijden", Vlag<F::ResearchDeath>},
    {251, u"een van de vier uitzoekvlaggen", UitzoekenStandaard},
    {256, u"een van de drie eigen uitzoekvlaggen", UitzoekenEigen},
    {-999, u"privacybeslissing", Publiceerbaar},
};

}  // namespace

// The array is private to this source file, and this span is the way to it; it stays valid for the
// whole run.
std::span<const FieldTest> PersonFieldTests() { return kPersonFieldTests; }

// Searches in table order and returns a pointer into the table, not a copy. A code without a row
// gives null, so the caller must check before using the result.
const FieldTest* FindFieldTest(std::span<const FieldTest> tabel, int32_t veld) {
  for (const FieldTest& unit : tabel) {
    if (unit.Veld == veld) return &unit;
  }
  return nullptr;
}
