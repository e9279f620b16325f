#pragma once
// Imports a small GEDCOM text of persons into the fixture's tree and reads back what the persons
// and their facts hold.
#include <string>
#include <vector>

#include "tests/gedcom/GedcomFixture.h"
#include "tree/StamboomFeiten.h"
#include "tree/StamboomPersonen.h"
#include "tree/TreeTexts.h"

namespace gedcomtest {

class PersonReaderTest : public ReaderTest {
 protected:
  // Imports `body` (records with "\n" line ends) and expects the run to end well.
  void ImportBody(const std::string& body) { ASSERT_TRUE(Import(File(CrLf(body)))); }
  static std::string CrLf(const std::string& body) {
    std::string lines;
    for (char c : body) lines += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return lines;
  }
  // The person as the tree holds it; an empty record when there is none.
  PERSOON_REC Person(uint32_t number) const {
    const PERSOON_REC* p = tree->Personen().FindPersoonInLijst(number);
    return p ? *p : PERSOON_REC();
  }
  std::string Text(orvf pool, uint32_t id) const { return PoolText(tree.get(), pool, id).ToUtf8(); }
  // The text that `id` sorts as (its alias), or the text itself.
  std::string Linked(orvf pool, uint32_t id) const { return PoolLinkedText(tree.get(), pool, id).ToUtf8(); }
  std::vector<FEIT> Facts(uint32_t number) const {
    std::vector<FEIT> facts;
    tree->Feiten().GetFactsUnfiltered(number, ObjectSoort::Persoon, facts, -1, false);
    return facts;
  }
  static uint32_t DateOf(const char16_t* text) {
    uint32_t date = 0;
    Gedcom::ParseDate(text, date);
    return date;
  }
};

}  // namespace gedcomtest
