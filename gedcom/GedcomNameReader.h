#pragma once
// The reader of a person's names: the first NAME gives the person's given names, particle and
// surname, its parts and further names give facts, what has no field is kept as the person's lines.
#include <cstdint>
#include <set>
#include <string_view>

#include "gedcom/GedcomContext.h"
#include "platform/runtime/UnicodeString.h"
#include "recordfiles/RecordsPerson.h"

class GedcomFactReader;
class GedcomIndividualReader;
class GedcomNoteStore;
class GedcomTextReader;

class GedcomNameReader {
 public:
  GedcomNameReader(GedcomContext& context, GedcomNoteStore& store, GedcomTextReader& texts, GedcomFactReader& facts,
                   GedcomIndividualReader& individual)
      : c_(context), store_(store), texts_(texts), facts_(facts), individual_(individual) {}
  GedcomNameReader(const GedcomNameReader&) = delete;
  GedcomNameReader& operator=(const GedcomNameReader&) = delete;

  void ReadName(PERSOON_REC& person);
  // The names of the person are read: the next NAME is the first of a person again.
  void EndPerson() { namedPerson_ = 0; }
  // Holds nothing of a run (a new run).
  void Reset();
  // With ConvertNameCase: a capital at the start of each word and lower case elsewhere; otherwise
  // the text as it is.
  UnicodeString ConvertCase(const UnicodeString& text) const;
  // Whether a word has a lower-case letter; whether it is a numeral of kings (I to XXXIX).
  static bool HasLowerCase(std::u16string_view word);
  static bool IsRomanNumeral(std::u16string_view word);
  // Whether a text reads as a name suffix of itself: a generation (I to XXXIX) or junior or senior.
  static bool LooksLikeNameSuffix(const UnicodeString& text);
  // The note of a title that came from the name's suffix without looking like one ("3rd Baron of
  // Ast"): it sends the title back into the NAME line on export.
  static UnicodeString NameSuffixNote();

 private:
  // Takes the person's particle, followed by one blank, out of its surname.
  void RemoveParticle(PERSOON_REC& person);
  // The surname given whole or split into particle and surname, by SeparateParticles.
  void SetSurname(PERSOON_REC& person, const UnicodeString& text, bool split);
  void ReadNameLine(PERSOON_REC& person);
  // The surname of a SURN line, without the person's particle when it starts with it.
  void SetSurnameLine(PERSOON_REC& person, const UnicodeString& text);
  // Current, a GIVN or SURN line with a "/": the name's parts come from such lines only.
  void TakePartsFromLines(PERSOON_REC& person);
  // A fact of a name's part; one of the general kind (an alias, a married name) is of `category`,
  // with the name as its note.
  void AddNameFact(PERSOON_REC& person, int32_t kind, int pool, const UnicodeString& value,
                   const char16_t* category = u"Alias");
  // A title fact of the name's suffix, with NameSuffixNote where the text does not say so itself.
  void AddNameSuffix(PERSOON_REC& person, const UnicodeString& suffix);
  // A married name of the first NAME (_MARNM): a further name of the type "married", with the
  // given names of the first when it names a surname alone.
  void KeepMarriedName(const PERSOON_REC& person, const UnicodeString& value);
  UnicodeString ParticleCase(const UnicodeString& particle) const;

  GedcomContext& c_;
  GedcomNoteStore& store_;
  GedcomTextReader& texts_;
  GedcomFactReader& facts_;
  GedcomIndividualReader& individual_;
  // Surname texts that this run wrote first: only these may be respelled by the case conversion,
  // a text the tree held before is shared with its own persons.
  std::set<uint32_t> newSurnames_;
  uint32_t namedPerson_ = 0;  // the person whose first NAME was read last
  bool suffixLine_ = false;   // the NAME being read has an NSFX line
  // A GIVN or SURN line of that NAME holds a "/", which its value cannot hold: the lines, not the
  // value, give the given names and the surname.
  bool partsWithSlash_ = false;
  bool givenLine_ = false;    // that NAME has a GIVN line
  bool surnameLine_ = false;  // and a SURN line
  bool nameInCapitals_ = false;  // the value of that NAME has no lower-case letter
  UnicodeString bareName_;       // that NAME's value when it has no slash (read as the surname)
};
