// The role words of related persons and the names of relation forms.
#include <iterator>

#include "core/Translate.h"
#include "recordfiles/RecordsPerson.h"

namespace {

// One text per combination of the two flags of a relation form.
struct FormTexts {
  const char16_t* EventCapitalised;
  const char16_t* NounCapitalised;
  const char16_t* EventLower;
  const char16_t* NounLower;

  // For the second relation form, an event phrase without capital gives "samen gaan leven", a noun
  // with one "Samenleven".
  const char16_t* Pick(bool eventPhrase, bool capitalised) const {
    if (capitalised) return eventPhrase ? EventCapitalised : NounCapitalised;
    return eventPhrase ? EventLower : NounLower;
  }
};

// Relation types 1 to 5; type 0 is a marriage, named by its event.
constexpr FormTexts kRelationForms[] = {
    {u"Partnerschap geregistreerd", u"Geregistreerd partnerschap", u"partnerschap geregistreerd",
     u"geregistreerd partnerschap"},
    {u"Samen gaan leven", u"Samenleven", u"samen gaan leven", u"samenleven"},
    {u"Relatie", u"Relatie", u"relatie", u"relatie"},
    {u"Geen relatie", u"Geen relatie", u"geen relatie", u"geen relatie"},
    {u"Onbekende relatievorm", u"Onbekende relatievorm", u"onbekende relatievorm", u"onbekende relatievorm"},
};

// Also the choice for every event code other than 1 and 2.
constexpr FormTexts kMarriage = {u"Getrouwd", u"Huwelijk", u"getrouwd", u"huwelijk"};
constexpr FormTexts kChurchMarriage = {u"Voor de kerk getrouwd", u"Kerkelijk huwelijk", u"voor de kerk getrouwd",
                                       u"kerkelijk huwelijk"};
constexpr FormTexts kBanns = {u"In ondertrouw gegaan", u"Ondertrouw", u"in ondertrouw gegaan", u"ondertrouw"};

// The word of a related person by sex code (0 woman, 1 man, 2 unknown), or null.
const char16_t* BySex(uint8_t sex, const char16_t* woman, const char16_t* man, const char16_t* unknown) {
  switch (sex) {
    case Geslacht::Vrouw:
      return woman;
    case Geslacht::Man:
      return man;
    case Geslacht::Onbekend:
      return unknown;
    // Callers test for null and leave the word out, so an unexpected sex code never reaches the
    // translation.
    default:
      return nullptr;
  }
}

UnicodeString PartnerWord(const PEREL& entry) {
  const bool ended = entry.EndDate != 0;
  const bool married = entry.RelationType == HuwelijkType::Huwelijk;
  const char16_t* word = nullptr;
  if (!married) {
    // The three words are equal, so the call only checks the sex code: an invalid one stays null
    // and does not become "ex-partner" below.
    word = BySex(entry.Persoon.Sex, u"partner", u"partner", u"partner");
    if (word && ended) word = u"ex-partner";
  } else if (ended) {
    word = BySex(entry.Persoon.Sex, u"ex-echtgenote", u"ex-echtgenoot", u"ex-partner");
  } else {
    word = BySex(entry.Persoon.Sex, u"echtgenote", u"echtgenoot", u"partner");
  }
  return word ? Tr(word) : UnicodeString();
}

// Joins qualifier, generation prefix and parent word, the last two translated apart. Generation 1
// gives "moeder"; generation 2 asks for prefix 3, "groot", and gives "grootmoeder".
UnicodeString ParentWord(const PEREL& entry, uint32_t generation, bool withQualifier) {
  UnicodeString text = withQualifier ? entry.GetKoppelingSoortTekst() : UnicodeString();
  // Generation 64 is the last with a prefix, as it asks for 65. The test also keeps the signed
  // addition from overflowing on huge values.
  if (generation < 65) text += GeneratieVoorvoegsel(static_cast<int32_t>(generation) + 1);
  const char16_t* word = BySex(entry.Persoon.Sex, u"moeder", u"vader", u"ouder");
  if (word) text += Tr(word);
  return text;
}

// The descendant words are used as they stand, untranslated.
UnicodeString ChildWord(const PEREL& entry, uint32_t generation, bool withQualifier) {
  UnicodeString text = withQualifier ? entry.GetKoppelingSoortTekst() : UnicodeString();
  // Generations 0 and 1 take no prefix: a man gives "zoon" there and "achterkleinzoon" at
  // generation 3.
  if (generation == 2) {
    text += u"klein";
  } else if (generation == 3) {
    text += u"achterklein";
  } else if (generation == 4) {
    text += u"achterachterklein";
  } else if (generation >= 5) {
    text = u"...achterachterklein";
  }
  const char16_t* word = BySex(entry.Persoon.Sex, u"dochter", u"zoon", u"kind");
  if (word) text += word;
  return text;
}

}  // namespace

// The qualifier in brackets, with the space that parts it from the role word added after
// translation; empty for a kind outside the range.
UnicodeString PEREL::GetKoppelingSoortTekst() const {
  // In the order of the RelatieSoort values from Adoptie to Wettig, which must stay consecutive
  // because the kind is used as the index.
  static const char16_t* const kQualifiers[] = {u"[adoptie]", u"[pleeg]", u"[stief]", u"[wettig]"};
  if (Relatie.Soort < RelatieSoort::Adoptie || Relatie.Soort > RelatieSoort::Wettig) return UnicodeString();
  return Tr(kQualifiers[Relatie.Soort - RelatieSoort::Adoptie]) + u" ";
}

// The link type picks the word list. A partner's word depends on neither the generation nor the
// qualifier, and an unlisted type gives an empty text.
UnicodeString PEREL::GetRolTekst(uint32_t generation, bool withQualifier) const {
  switch (Relatie.Type) {
    case RelatieType::Partner:
      return PartnerWord(*this);
    // The three parent types share one path: the person's sex, not the type, decides between
    // "vader" and "moeder".
    case RelatieType::Ouder:
    case RelatieType::Vader:
    case RelatieType::Moeder:
      return ParentWord(*this, generation, withQualifier);
    case RelatieType::Kind:
      return ChildWord(*this, generation, withQualifier);
    default:
      return UnicodeString();
  }
}

UnicodeString PEREL::GetRelatieVormTekst(bool eventPhrase, bool capitalised) const {
  if (RelationType == HuwelijkType::Huwelijk) return GetHuwelijkVormTekst(eventPhrase, capitalised);
  // Type 0 has left above, so type 1 reads entry 0 and type 5 the last one, entry 4; type 6 and up
  // give an empty text.
  if (RelationType > std::size(kRelationForms)) return UnicodeString();
  return Tr(kRelationForms[RelationType - 1].Pick(eventPhrase, capitalised));
}

UnicodeString PEREL::GetHuwelijkVormTekst(bool eventPhrase, bool capitalised) const {
  const FormTexts& texts = EventCode == 1 ? kChurchMarriage : (EventCode == 2 ? kBanns : kMarriage);
  return Tr(texts.Pick(eventPhrase, capitalised));
}

// Builds the prefix from the bits of n - 2: the low two choose the ending, each higher one adds a
// word. For n = 7, k is 5, or 4 + 1, which gives "oud" and "groot": "oudgroot".
UnicodeString GeneratieVoorvoegsel(int32_t n) {
  // Keeps k within 1 to 63, the six bits used below; 66 would give 64, a bit that has no word.
  if (n < 3 || n > 65) return UnicodeString();
  static const char16_t* const kLast[] = {u"", u"groot", u"overgroot", u"betovergroot"};
  const unsigned k = static_cast<unsigned>(n - 2);
  UnicodeString prefix;
  // Tested from the highest bit down, as the words for larger steps stand in front.
  if (k & 32u) prefix += u"voor";
  if (k & 16u) prefix += u"edel";
  if (k & 8u) prefix += u"stam";
  if (k & 4u) prefix += u"oud";
  // The ending may be empty: n = 6 gives k = 4 and just "oud".
  prefix += kLast[k % 4u];
  // The joined prefix is looked up as one text, so a translation has to know the whole of it, not
  // its parts.
  return TranslateString(TheTranslate(), prefix);
}
