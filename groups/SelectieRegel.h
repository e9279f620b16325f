#pragma once
// The vocabulary selection rules are built from (rubrics, fields, operators and choice values, by
// their stored codes), the conversions between stored values and choice codes, and the texts that
// show a rule or a group's composition to the user.
#include <cstdint>
#include <map>
#include <span>
#include <vector>

#include "platform/runtime/UnicodeString.h"
#include "recordfiles/RecordsGroup.h"

// The list a vocabulary row belongs to (`TypeRubriek`).
using TypeRubriek = int32_t;

namespace RegelLijst {
inline constexpr TypeRubriek Waarde = 0;    // a value must be typed
inline constexpr TypeRubriek GeenWaarde = 1;
inline constexpr TypeRubriek Klaar = 2;     // the choice completes the rule
inline constexpr TypeRubriek Rubrieken = 3;
inline constexpr TypeRubriek JaNee = 4;
inline constexpr TypeRubriek Geslacht = 5;
inline constexpr TypeRubriek RelatieSoort = 10;
inline constexpr TypeRubriek StoffelijkOverschot = 12;
inline constexpr TypeRubriek TekstOperatoren = 15;
inline constexpr TypeRubriek DatumOperatoren = 16;
inline constexpr TypeRubriek GetalOperatoren = 17;
inline constexpr TypeRubriek Zekerheid = 37;
inline constexpr TypeRubriek OuderKoppelingSoort = 38;
}  // namespace RegelLijst

// Operator codes of a rule.
namespace RegelOperator {
inline constexpr int16_t Gelijk = -1997;
inline constexpr int16_t Ongelijk = -1996;
inline constexpr int16_t Groter = -1995;
inline constexpr int16_t GroterGelijk = -1994;
inline constexpr int16_t Kleiner = -1993;
inline constexpr int16_t KleinerGelijk = -1992;
inline constexpr int16_t Bevat = -1991;
inline constexpr int16_t BevatGeen2 = -1990;  // read as "bevat geen"
inline constexpr int16_t IsLeeg = -1989;
inline constexpr int16_t IsNietLeeg = -1988;
inline constexpr int16_t NooitWaar = -1987;
inline constexpr int16_t BegintMet = -1986;
inline constexpr int16_t BegintNietMet = -1985;
inline constexpr int16_t EindigtOp = -1984;
inline constexpr int16_t EindigtNietOp = -1983;
inline constexpr int16_t Bevat2 = -1982;  // read as "bevat"
inline constexpr int16_t BevatGeen = -1981;
inline constexpr int16_t BevatAlle = -1980;
inline constexpr int16_t BevatReeks = -1979;
inline constexpr int16_t Geen = GeenOperator;  // a choice rule
}  // namespace RegelOperator

inline constexpr int32_t kRubriekAlleGegevens = -980;

// One row of the vocabulary.
struct RegelRecord {
  TypeRubriek Lijst;
  int32_t Code;
  const char16_t* Tekst;  // Dutch, as stored
  TypeRubriek Volgende;   // the list the next choice is made from
};

// The 291 rows in their fixed order.
std::span<const RegelRecord> RegelTabel();

// Passes every row's text once through the translation table, so that the table knows them; later
// calls do nothing.
void InitRegelTabel();

class SelectieRegel {
 public:
  static SelectieRegel& GetInstance();

  // The texts of a list's rows in table order (position i is row i of the list); empty when unknown.
  const std::vector<UnicodeString>& GetList(TypeRubriek lijst) const;
  const std::vector<const RegelRecord*>& GetRecords(TypeRubriek lijst) const;
  // Row i of a list; null outside it.
  const RegelRecord* GetRecord(TypeRubriek lijst, int index) const;
  // The position of the first row of the list with exactly this text; -1 when none.
  int IndexOf(TypeRubriek lijst, const UnicodeString& tekst) const;

  // The first row in table order with this code; raises "Unknow token" when none.
  const RegelRecord& GetToken(int32_t code) const;
  // The row of the list with this code; raises "Unknow token" / "Unknow operator" when none.
  const RegelRecord& GetToken(TypeRubriek lijst, int32_t code) const;
  const RegelRecord& GetOperator(TypeRubriek lijst, int32_t code) const;
  // The first row's text with this code; empty when none.
  UnicodeString GetTokenText(int32_t code) const;
  // The field list of a rubric; 0 when the code is no rubric.
  TypeRubriek GetFieldList(int32_t rubriek) const;

  // The stored value of a choice code; -1 for a code that is no choice.
  static int32_t TokenToWaarde(int32_t keuze);
  // The choice code of a field's stored value; 127 when there is none.
  static int32_t WaardeToToken(int32_t veld, uint32_t waarde);
  // The text of a rule's value word for its field, translated.
  static UnicodeString GetWaardeText(int32_t veld, uint32_t waarde);

 private:
  SelectieRegel();
  const RegelRecord* Find(TypeRubriek lijst, int32_t code) const;

  std::map<TypeRubriek, std::vector<UnicodeString>> teksten_;
  std::map<TypeRubriek, std::vector<const RegelRecord*>> records_;
};

// Yes/no fields: their value word is 0 or 1.
bool IsYesNoRuleField(int32_t veld);
// Date fields whose value word is shown as a date.
bool IsDateRuleField(int32_t veld);

// A rule with these parts and value word 0; "is leeg" and "is niet leeg" keep no text; at most the
// first 64 characters of the text are kept.
ConditieRegel MakeConditionRule(int32_t rubriek, int32_t veld, int16_t op, const UnicodeString& tekst,
                                 bool hoofdletterGevoelig, bool heleWoorden);

// The one-line text of a rule.
UnicodeString GetRegelRecordText(const ConditieRegel& regel);
// The text of a condition: a rule's line, a composition's phrase, else "Onbekend".
UnicodeString GetGroepSamenstellingText(const Conditie<char16_t>& conditie);
