/*
 * Checks the HTML of the group report and the person report by searching for fragments, so that
 * layout can change without breaking the tests. Groups are stored in the fixture's tree and the
 * reports are then made from their numbers. The tests cover escaping, the line naming the set
 * operation, and the privacy filter.
 */
#include <gtest/gtest.h>

#include "groups/GroepenRapport.h"
#include "tests/groups/GroepenFixture.h"
#include "tree/StamboomGroepen.h"

namespace groepentest {
namespace {

using namespace RegelOperator;

class GroepenRapportTest : public FamilyTest {
 protected:
  // The group stores only an id for its name, so the text is added first. GetNummer is read after
  // AddGroep, which fills in the number.
  uint32_t Group(const char16_t* name) {
    GROEP groep;
    groep.SetKind(GroepSoort::Regels);
    groep.SetNaamId(Text(orvfGroepNaam, name));
    EXPECT_TRUE(tree->Groepen().AddGroep(groep));
    return groep.GetNummer();
  }
  // Pos counts from 1 and gives 0 when the part is absent.
  static bool Has(const UnicodeString& html, const char* part) { return html.Pos(UnicodeString(part)) > 0; }
};

TEST_F(GroepenRapportTest, TreeTextsAreEscapedInBothReports) {
  const uint32_t groep = Group(u"<script>alert(1)</script> & co");
  Conditie<char16_t> conditie(groep);
  conditie.SetRegel(Regel(81, 3, Bevat, u"<img src=http://x>"));
  ASSERT_TRUE(tree->Groepen().AddConditie(conditie));
  ASSERT_TRUE(tree->Groepen().AddGroepKoppeling(jan, ObjectSoort::Persoon, groep));
  const UnicodeString groepen = GroepenOverzichtHtml(*tree, {groep});
  const UnicodeString personen =
      PersonenOverzichtHtml(*tree, {groep}, false, GroupOperation::Vereniging, {jan}, false);
  for (const UnicodeString& html : {groepen, personen}) {
    EXPECT_FALSE(Has(html, "<script")) << html.ToUtf8();
    EXPECT_FALSE(Has(html, "<img")) << html.ToUtf8();
    // The name must still be readable in escaped form; the (1) follows it in a group with one rule
    // and one linked person.
    EXPECT_TRUE(Has(html, "&lt;script&gt;alert(1)&lt;/script&gt; &amp; co (1)")) << html.ToUtf8();
  }
  EXPECT_TRUE(Has(groepen, "selectie:"));
  EXPECT_TRUE(Has(personen, "<i>Alle personen:</i>"));
  EXPECT_TRUE(Has(personen, "Pieterse"));
}

TEST_F(GroepenRapportTest, TheOperationLineFollowsTheButtonAndTheNumberOfGroups) {
  struct Case {
    GroupOperation operatie;
    bool meerdere;
    const char* regel;
  };
  const Case cases[] = {
      {GroupOperation::Vereniging, true, "<i>Alle personen in bovenstaande groepen:</i>"},
      {GroupOperation::Complement, false, "<i>Personen die niet in de bovenstaand groep voorkomen:</i>"},
      {GroupOperation::Doorsnede, false, "<i></i>"},
      {GroupOperation::Geen, true, "<i></i>"},
  };
  // The group list is empty in each case, so the wording follows the flag and the operation, not
  // the size of the list. Doorsnede without several groups still writes the empty <i></i> pair.
  for (const Case& c : cases) {
    EXPECT_TRUE(Has(PersonenOverzichtHtml(*tree, {}, c.meerdere, c.operatie, {}, false), c.regel)) << c.regel;
  }
}

TEST_F(GroepenRapportTest, TheAnswerToThePrivacyQuestionApplies) {
  nsOrvelinSettings::PreferencesPrivacy.Active = true;
  const UnicodeString open = PersonenOverzichtHtml(*tree, {}, false, GroupOperation::Geen, {anna}, false);
  const UnicodeString gefilterd = PersonenOverzichtHtml(*tree, {}, false, GroupOperation::Geen, {anna}, true);
  // The setting is global and would carry over into later tests. Both reports are already held as
  // strings, so the checks can follow the reset.
  nsOrvelinSettings::PreferencesPrivacy.Active = false;
  EXPECT_TRUE(Has(open, "Jansen"));
  EXPECT_FALSE(Has(gefilterd, "Jansen"));
}

}  // namespace
}  // namespace groepentest
