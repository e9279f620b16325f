/*
 * Checks the Dutch phrase that describes a group's composition. A block of options gives one main
 * choice, followed by "inclusief" and a list of the added relatives, with their own additions in
 * brackets. Block builds the input, the phrase table covers the combinations, and the last tests
 * take the list on its own and the translation of its words.
 */
#include "model/objConditie.h"

#include <gtest/gtest.h>

#include <initializer_list>

#include "tests/support/TranslationScope.h"

namespace {

using S = GroepSamenstelling;

// Sets just the given options. The degree is 1 unless passed, and shows in the phrase only for
// Relationship, as "graad 3" for degree 3.
S Block(std::initializer_list<S::Optie> opties, uint32_t degree = 1) {
  S s;
  s.Bits[0] = 0;  // a new block has the person choice set
  for (S::Optie optie : opties) s.SetOption(optie, true);
  s.RelationshipGenerations = degree;
  return s;
}

// The name is printed when a case fails, since all cases share one check.
struct PhraseCase {
  const char* name;
  S block;
  const char16_t* phrase;
};

// An addition counts only with its item: ChildPartner without Child, or PartnerParent without
// Partner, adds nothing. Without a main choice the phrase keeps the space before "inclusief". With
// several main choices one wins by a fixed order, not by the order of setting:
// AncestorAndDescendant goes before Relationship, and Person before Genealogy.
TEST(objConditieTest, PhraseOfEachBlock) {
  const PhraseCase cases[] = {
      {"empty", Block({}), u""},
      {"person alone", Block({S::Person}), u"persoon"},
      {"relatives with degree", Block({S::Relationship}, 3), u"verwanten graad 3"},
      {"ancestors with every inclusion",
       Block({S::Ancestor, S::PartnerParent, S::Parent, S::Sibling, S::Partner, S::Child, S::ChildPartner,
              S::ChildPartnerParent, S::SiblingPartner, S::SiblingParentPartner, S::Witness, S::Connections}),
       u"voorgeslacht inclusief ouders, broers en zusters (plus partners en ouders van partners), partners (plus "
       u"ouders), kinderen (plus partners en ouders van partners), getuigen en koppelingen van gekoppelde personen"},
      {"parents without a main choice", Block({S::Parent}), u" inclusief ouders"},
      {"siblings with their partners' parents only", Block({S::Descendant, S::Sibling, S::SiblingParentPartner}),
       u"nageslacht inclusief broers en zusters (plus ouders van partners)"},
      {"children with their partners only", Block({S::Genealogy, S::Child, S::ChildPartner}),
       u"genealogie inclusief kinderen (plus partners)"},
      {"links of linked persons alone", Block({S::Lineage, S::Connections}),
       u"stamreeks inclusief koppelingen van gekoppelde personen"},
      {"partners' parents without partners", Block({S::Matrilineal, S::PartnerParent}), u"matrilineaire reeks"},
      {"sub-choices without their item", Block({S::DescendantFemale, S::ChildPartner, S::SiblingPartner}),
       u"nageslacht vrouwelijke lijn"},
      {"two main choices: the earlier wins", Block({S::Relationship, S::AncestorAndDescendant}),
       u"voor- en nageslacht"},
      {"the person choice before the lines", Block({S::Genealogy, S::Person}), u"persoon"},
  };
  for (const PhraseCase& c : cases) {
    EXPECT_EQ(GetSamenstellingTekst(c.block), UnicodeString(c.phrase)) << c.name;
  }
}

// The main choice and the word "inclusief" are left out, and a block with nothing to list gives an
// empty text.
TEST(objConditieTest, InclusionListAlone) {
  EXPECT_EQ(GetSamenstellingInclusiefTekst(Block({S::Person, S::Witness, S::Connections})),
            UnicodeString(u"getuigen en koppelingen van gekoppelde personen"));
  EXPECT_EQ(GetSamenstellingInclusiefTekst(Block({S::Person, S::PartnerParent})), UnicodeString());
}

// Each phrase is looked up as a whole: "broers en zusters" becomes "siblings" although "en" has
// its own translation. "graad" is not in the list and stays Dutch, while the commas, brackets and
// spaces come through unchanged.
TEST(objConditieTest, WordsAreTranslatedAndSeparatorsAreNot) {
  const testsupport::TranslationScope scope({{u"verwanten", u"relatives"},
                                             {u"inclusief", u"including"},
                                             {u"broers en zusters", u"siblings"},
                                             {u"plus", u"and their"},
                                             {u"ouders van partners", u"partners' parents"},
                                             {u"getuigen", u"witnesses"},
                                             {u"en", u"and"},
                                             {u"koppelingen van gekoppelde personen", u"links"}});
  EXPECT_EQ(GetSamenstellingTekst(
                Block({S::Relationship, S::Sibling, S::SiblingParentPartner, S::Witness, S::Connections}, 2)),
            UnicodeString(u"relatives graad 2 including siblings (and their partners' parents), witnesses and links"));
}

}  // namespace
