/*
 * Turns the option flags of a group into one phrase, read afresh at each call. MainPart picks a
 * single main choice, GetSamenstellingInclusiefTekst lists the kin included besides it, and
 * GetSamenstellingTekst joins the two. Spaces, commas and brackets are added outside the
 * translated words.
 */
#include "model/objConditie.h"

#include "core/Translate.h"

namespace {

using Optie = GroepSamenstelling::Optie;

UnicodeString T(const char16_t* text) { return TranslateString(TheTranslate(), text); }

struct MainChoice {
  Optie optie;
  const char16_t* word;
};

// The main choices in the order in which the first one set wins; the relatives choice comes last
// and carries its degree.
constexpr MainChoice kMainChoices[] = {
    {GroepSamenstelling::Person, u"persoon"},
    {GroepSamenstelling::Ancestor, u"voorgeslacht"},
    {GroepSamenstelling::AncestorAndDescendant, u"voor- en nageslacht"},
    {GroepSamenstelling::Descendant, u"nageslacht"},
    {GroepSamenstelling::Lineage, u"stamreeks"},
    {GroepSamenstelling::Matrilineal, u"matrilineaire reeks"},
    {GroepSamenstelling::Genealogy, u"genealogie"},
    {GroepSamenstelling::DescendantFemale, u"nageslacht vrouwelijke lijn"},
};

// Walks the table and stops at the first option set, so with both Person and Ancestor set only
// "persoon" appears. Relationship is tested after the table because its text needs a number: 3
// generations give "verwanten graad 3" before translation. With no main option set the result is
// empty.
UnicodeString MainPart(const GroepSamenstelling& s) {
  for (const MainChoice& choice : kMainChoices) {
    if (s.GetOption(choice.optie)) return T(choice.word);
  }
  if (s.GetOption(GroepSamenstelling::Relationship)) {
    return T(u"verwanten") + u" graad " + IntToStr(s.RelationshipGenerations);
  }
  return UnicodeString();
}

// " (plus partners en ouders van partners)" and its shorter forms, after brothers and sisters or
// after children.
UnicodeString PartnerSubList(const GroepSamenstelling& s, Optie partners, Optie partnersParents) {
  const bool withPartners = s.GetOption(partners);
  const bool withParents = s.GetOption(partnersParents);
  UnicodeString text;
  if (withPartners) text += u" (" + T(u"plus partners");
  if (withParents) {
    // The opening bracket comes from whichever part is first. Parents alone give " (plus ouders
    // van partners)"; with partners before them the bracket is already open, so only " en " is put
    // between. The closing bracket below therefore needs either flag.
    text += withPartners ? u" " + T(u"en") + u" " : u" (" + T(u"plus") + u" ";
    text += T(u"ouders van partners");
  }
  if (withPartners || withParents) text += u")";
  return text;
}

}  // namespace

UnicodeString GetSamenstellingInclusiefTekst(const GroepSamenstelling& s) {
  UnicodeString list;
  // The separator belongs to the item being added and is written only when something precedes it,
  // so the first item never starts with one.
  const auto append = [&list](const UnicodeString& item, const UnicodeString& separator) {
    if (!list.IsEmpty()) list += separator;
    list += item;
  };
  const UnicodeString comma = u", ";
  if (s.GetOption(GroepSamenstelling::Parent)) append(T(u"ouders"), comma);
  if (s.GetOption(GroepSamenstelling::Sibling)) {
    append(T(u"broers en zusters") +
               PartnerSubList(s, GroepSamenstelling::SiblingPartner, GroepSamenstelling::SiblingParentPartner),
           comma);
  }
  if (s.GetOption(GroepSamenstelling::Partner)) {
    UnicodeString partners = T(u"partners");
    if (s.GetOption(GroepSamenstelling::PartnerParent)) partners += u" (" + T(u"plus ouders") + u")";
    append(partners, comma);
  }
  if (s.GetOption(GroepSamenstelling::Child)) {
    append(T(u"kinderen") +
               PartnerSubList(s, GroepSamenstelling::ChildPartner, GroepSamenstelling::ChildPartnerParent),
           comma);
  }
  if (s.GetOption(GroepSamenstelling::Witness)) append(T(u"getuigen"), comma);
  if (s.GetOption(GroepSamenstelling::Connections)) {
    // This item must stay last, since it alone is joined by " en ". Parent, Child and Connections
    // give "ouders, kinderen en koppelingen van gekoppelde personen"; without Connections the list
    // has commas only.
    append(T(u"koppelingen van gekoppelde personen"), u" " + T(u"en") + u" ");
  }
  return list;
}

UnicodeString GetSamenstellingTekst(const GroepSamenstelling& s) {
  const UnicodeString main = MainPart(s);
  // The sub-choices count only through the item they belong to.
  const bool anyInclusion = s.GetOption(GroepSamenstelling::Parent) || s.GetOption(GroepSamenstelling::Sibling) ||
                            s.GetOption(GroepSamenstelling::Partner) || s.GetOption(GroepSamenstelling::Child) ||
                            s.GetOption(GroepSamenstelling::Witness) || s.GetOption(GroepSamenstelling::Connections);
  // A sub-choice such as ChildPartner set without Child adds nothing to the list, so it must not
  // bring in the word "inclusief" either.
  if (!anyInclusion) return main;
  return main + u" " + T(u"inclusief") + u" " + GetSamenstellingInclusiefTekst(s);
}
