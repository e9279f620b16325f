#pragma once
// The rule kinds, one small unit each: the field code, what it reads and its test. The tables are
// searched by field code; each part of the person's data has its own table.
#include <cstdint>
#include <span>

#include "recordfiles/RecordsGroup.h"
#include "recordfiles/RecordsPerson.h"

class Stamboom;

struct FieldTest {
  int32_t Veld;
  const char16_t* Leest;  // what the test reads, for whoever reads the table
  bool (*Test)(Stamboom& tree, const PERSOON_REC& persoon, const ConditieRegel& regel);
};

// Fields of the person record itself.
std::span<const FieldTest> PersonFieldTests();
// Fields of the birth, death and relation records, the links, material and online results.
std::span<const FieldTest> RelatedFieldTests();
// The facts test (the fact rubrics and "Aantal feiten").
bool TestFeiten(Stamboom& tree, const PERSOON_REC& persoon, const ConditieRegel& regel);
bool IsFeitRubriek(int32_t rubriek);
// The rubric "Alle gegevens".
bool TestAlleGegevens(Stamboom& tree, const PERSOON_REC& persoon, const ConditieRegel& regel);

// The first unit of the tables for the field; null when none.
const FieldTest* FindFieldTest(std::span<const FieldTest> tabel, int32_t veld);
