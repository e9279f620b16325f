/*
 * Groups the rows of the rule table into lists and turns stored rules into readable lines.
 * SelectieRegel fills its text and row lists together in table order, so one index fits both. From
 * a rubric's row the Volgende link leads to the list of its fields, and there to the field's own
 * text. GetRegelRecordText follows that path and adds the operator and the value, for which fixed
 * field lists decide between word, date, time and number. Choices exist in two forms, a row code
 * and a stored value, and TokenToWaarde and WaardeToToken convert between them.
 */
#include "groups/SelectieRegel.h"

#include <algorithm>
#include <atomic>
#include <iterator>

#include "core/PackedDate.h"
#include "core/TimeOfDay.h"
#include "core/Translate.h"
#include "model/objConditie.h"
#include "platform/runtime/Exception.h"

namespace {

struct Keuze {
  // The code of the choice's row in the rule table.
  int32_t code;
  // The number kept in the rule's value word. It is unique only within one group of choices: 0 is
  // no as well as female.
  int32_t waarde;
};

// The choice codes and the value each stores (the records' own codes).
constexpr Keuze kKeuzes[] = {
    {-1998, 1}, {-1999, 0},                                                 // yes/no
    {79, 1},    {63, 0},    {-979, 2},                                      // sex
    {123, 0},   {124, 1},   {125, 2},   {126, 3}, {127, 5}, {128, 4},       // relation kind
    {7, 1},     {14, 0},    {113, 3},   {112, 2}, {468, 4},                 // remains
    {-973, 0},  {-972, 1},  {-971, 2},  {-970, 3},                          // certainty
    {122, 0},   {120, 1},   {418, 4},   {121, 2}, {417, 3},                 // parent link kind
};

// Membership gives a field the yes/no choice list and the words for 0 and 1, both through
// KeuzeLijstVan.
constexpr int32_t kJaNeeVelden[] = {-999, 61, 62, 73, 84, 107, 251, 252, 253, 254, 255, 256,
                                    259, 262, 278, 281, 282, 458, 459, 460, 461, 462, 464, 465};
// The registration dates (2, 114) and the all-data dates (-976, -962) carry date operators too, and
// the rule editor stores their date in the value word: shown as a date, not as its number.
constexpr int32_t kDatumVelden[] = {-1000, -997, 9,   17,  35,  75,  89, 131,
                                    141,   142,  274, 283, 291, 299, 2,  114, -976, -962};

template <class Range>
bool Contains(const Range& range, int32_t code) {
  return std::find(std::begin(range), std::end(range), code) != std::end(range);
}

// The choice list of a field's value word; 0 when its value is no choice.
TypeRubriek KeuzeLijstVan(int32_t veld) {
  // The child and parent link fields share one list, and so do the three certainty fields.
  switch (veld) {
    case 46: return RegelLijst::Geslacht;
    case 95: return RegelLijst::RelatieSoort;
    case 6: return RegelLijst::StoffelijkOverschot;
    case 53:
    case 54: return RegelLijst::OuderKoppelingSoort;
    case -969:
    case -968:
    case -967: return RegelLijst::Zekerheid;
    default: return IsYesNoRuleField(veld) ? RegelLijst::JaNee : 0;
  }
}

// The value words of the choice fields, in their value order.
const char16_t* const kGeslachtWoorden[] = {u"vrouw", u"man", u"m/v"};
// Stored values index this list, so its order must not change. Codes 127 and 128 store 5 and 4,
// which is why the entry for no relation comes before the one for an unknown form.
const char16_t* const kRelatieWoorden[] = {u"huwelijk", u"geregistreerd partnerschap", u"samenleven",
                                           u"overig", u"geen relatie", u"onbekende relatievorm"};
const char16_t* const kOverschotWoorden[] = {u"gecremeerd", u"begraven", u"ter beschikking wetenschap",
                                             u"vermist", u"onbekend"};
const char16_t* const kZekerheidWoorden[] = {u"zeker", u"waarschijnlijk", u"twijfelachtig", u"onbetrouwbaar"};
const char16_t* const kKoppelingWoorden[] = {u"biologisch", u"adoptie", u"pleeg", u"stief", u"gewettigd"};
const char16_t* const kJaNeeWoorden[] = {u"nee", u"ja"};

// An empty result means that the value is not a choice, and GetWaardeText then tries its other
// forms.
std::span<const char16_t* const> WoordenVan(int32_t veld) {
  switch (KeuzeLijstVan(veld)) {
    case RegelLijst::JaNee: return kJaNeeWoorden;
    case RegelLijst::Geslacht: return kGeslachtWoorden;
    case RegelLijst::RelatieSoort: return kRelatieWoorden;
    case RegelLijst::StoffelijkOverschot: return kOverschotWoorden;
    case RegelLijst::Zekerheid: return kZekerheidWoorden;
    case RegelLijst::OuderKoppelingSoort: return kKoppelingWoorden;
    default: return {};
  }
}

struct OperatorTekst {
  int16_t op;
  const char16_t* tekst;
  // False for signs such as <=, which read the same in every language; the words go through Tr.
  bool vertalen;
};

// The two operators for contains share one text, as do the two for contains not, so an operator
// cannot be recovered from a rule line.
constexpr OperatorTekst kOperatorTeksten[] = {
    {RegelOperator::Gelijk, u"=", false},         {RegelOperator::Ongelijk, u"<>", false},
    {RegelOperator::Groter, u">", false},         {RegelOperator::GroterGelijk, u">=", false},
    {RegelOperator::Kleiner, u"<", false},        {RegelOperator::KleinerGelijk, u"<=", false},
    {RegelOperator::Bevat, u"bevat", true},       {RegelOperator::Bevat2, u"bevat", true},
    {RegelOperator::BevatGeen2, u"bevat geen", true}, {RegelOperator::BevatGeen, u"bevat geen", true},
    {RegelOperator::BevatReeks, u"bevat reeks", true}, {RegelOperator::BevatAlle, u"bevat alle", true},
    {RegelOperator::BegintMet, u"begint met", true}, {RegelOperator::BegintNietMet, u"begint niet met", true},
    {RegelOperator::EindigtOp, u"eindigt op", true}, {RegelOperator::EindigtNietOp, u"eindigt niet op", true},
};

// The operator's part of a rule line; `klaar` when the line ends there.
UnicodeString OperatorDeel(int16_t op, bool& klaar) {
  // Assumed true for the operators that are complete in themselves: yes, no, empty and not empty
  // take no value after them.
  klaar = true;
  switch (op) {
    case -1999: return Tr(u"nee") + u" ";
    case -1998: return Tr(u"ja") + u" ";
    case RegelOperator::IsLeeg: return Tr(u"leeg") + u" ";
    case RegelOperator::IsNietLeeg: return Tr(u"niet leeg") + u" ";
    default: break;
  }
  // From here on the operator is a comparison, so the caller still has to add the value.
  klaar = false;
  for (const OperatorTekst& entry : kOperatorTeksten) {
    if (entry.op == op) return (entry.vertalen ? Tr(entry.tekst) : UnicodeString(entry.tekst)) + u" ";
  }
  // An unknown operator adds no text, but klaar is false, so the value still appears in the line.
  return UnicodeString();
}

// With both flags set the part reads [hlg, hw] before translation; with neither it is empty,
// without brackets.
UnicodeString VlagDeel(const ConditieRegel& regel) {
  const bool hlg = regel.IsHoofdletterGevoelig();
  const bool hw = regel.IsHeleWoorden();
  if (!hlg && !hw) return UnicodeString();
  UnicodeString deel = u"[";
  if (hlg) deel += Tr(u"hlg");
  if (hlg && hw) deel += u", ";
  if (hw) deel += Tr(u"hw");
  return deel + u"]";
}

// The field's own row under its rubric, so that fields sharing a code show their own text.
UnicodeString VeldTekst(const SelectieRegel& model, const ConditieRegel& regel) {
  // An unknown rubric gives list 0. When the search in the list finds no row, the text of the
  // first row with this code in the whole table is used.
  const TypeRubriek lijst = model.GetFieldList(regel.GetRubriek());
  for (const RegelRecord* row : model.GetRecords(lijst)) {
    if (row->Code == regel.GetToken()) return UnicodeString(row->Tekst);
  }
  return model.GetTokenText(regel.GetToken());
}

}  // namespace

bool IsYesNoRuleField(int32_t veld) { return Contains(kJaNeeVelden, veld); }
bool IsDateRuleField(int32_t veld) { return Contains(kDatumVelden, veld); }

void InitRegelTabel() {
  static std::atomic<bool> done{false};
  // The exchange lets exactly one caller through. A second caller returns at once, even while the
  // first is still going through the table.
  if (done.exchange(true)) return;
  for (const RegelRecord& row : RegelTabel()) (void)Tr(row.Tekst);
}

SelectieRegel& SelectieRegel::GetInstance() {
  // Built on the first call; the language guarantees that threads arriving together see one
  // finished instance.
  static SelectieRegel instance;
  return instance;
}

// The texts are stored untranslated, so IndexOf compares with the table's own wording. The row
// lists hold pointers into the rule table, which must therefore outlive this object.
SelectieRegel::SelectieRegel() {
  for (const RegelRecord& row : RegelTabel()) {
    teksten_[row.Lijst].push_back(UnicodeString(row.Tekst));
    records_[row.Lijst].push_back(&row);
  }
}

// An unknown list gives a shared empty vector, so the returned reference is valid either way.
// Using find also keeps the lookup from adding an entry to the map.
const std::vector<UnicodeString>& SelectieRegel::GetList(TypeRubriek lijst) const {
  static const std::vector<UnicodeString> empty;
  const auto it = teksten_.find(lijst);
  return it == teksten_.end() ? empty : it->second;
}

const std::vector<const RegelRecord*>& SelectieRegel::GetRecords(TypeRubriek lijst) const {
  static const std::vector<const RegelRecord*> empty;
  const auto it = records_.find(lijst);
  return it == records_.end() ? empty : it->second;
}

// The negative check comes first, because a negative index would become a huge number in the cast.
// An index out of range gives null.
const RegelRecord* SelectieRegel::GetRecord(TypeRubriek lijst, int index) const {
  const auto& rows = GetRecords(lijst);
  if (index < 0 || static_cast<size_t>(index) >= rows.size()) return nullptr;
  return rows[static_cast<size_t>(index)];
}

// The text must be equal in full; with duplicates the first index is returned, and -1 when there
// is none.
int SelectieRegel::IndexOf(TypeRubriek lijst, const UnicodeString& tekst) const {
  const auto& texts = GetList(lijst);
  const auto it = std::find(texts.begin(), texts.end(), tekst);
  return it == texts.end() ? -1 : static_cast<int>(it - texts.begin());
}

// Searching within one list matters because different lists may use the same code with another
// text.
const RegelRecord* SelectieRegel::Find(TypeRubriek lijst, int32_t code) const {
  for (const RegelRecord* row : GetRecords(lijst)) {
    if (row->Code == code) return row;
  }
  return nullptr;
}

// Takes the first row in the whole table. For a code that occurs in several lists, use the
// overload that names the list. Both throw when nothing is found.
const RegelRecord& SelectieRegel::GetToken(int32_t code) const {
  for (const RegelRecord& row : RegelTabel()) {
    if (row.Code == code) return row;
  }
  throw Exception(u"Unknow token");
}

const RegelRecord& SelectieRegel::GetToken(TypeRubriek lijst, int32_t code) const {
  if (const RegelRecord* row = Find(lijst, code)) return *row;
  throw Exception(u"Unknow token");
}

const RegelRecord& SelectieRegel::GetOperator(TypeRubriek lijst, int32_t code) const {
  if (const RegelRecord* row = Find(lijst, code)) return *row;
  throw Exception(u"Unknow operator");
}

// Gives an empty text for an unknown code where GetToken throws, so a rule with such a code can
// still be shown.
UnicodeString SelectieRegel::GetTokenText(int32_t code) const {
  for (const RegelRecord& row : RegelTabel()) {
    if (row.Code == code) return UnicodeString(row.Tekst);
  }
  return UnicodeString();
}

TypeRubriek SelectieRegel::GetFieldList(int32_t rubriek) const {
  const RegelRecord* row = Find(RegelLijst::Rubrieken, rubriek);
  return row ? row->Volgende : 0;
}

// For example 113 gives 3 and 468 gives 4. A code that is not a choice gives -1, so check for that
// before storing the result as unsigned.
int32_t SelectieRegel::TokenToWaarde(int32_t keuze) {
  for (const Keuze& entry : kKeuzes) {
    if (entry.code == keuze) return entry.waarde;
  }
  return -1;
}

// The way back needs the field, because a value alone is ambiguous: 1 belongs to code 79 for sex
// and to 124 for a relation kind. Only rows in the field's own choice list are considered. The
// fallback 127 is also the code that stores relation kind 5.
int32_t SelectieRegel::WaardeToToken(int32_t veld, uint32_t waarde) {
  const TypeRubriek lijst = KeuzeLijstVan(veld);
  if (lijst == 0) return 127;
  for (const RegelRecord* row : GetInstance().GetRecords(lijst)) {
    if (TokenToWaarde(row->Code) == static_cast<int32_t>(waarde)) return row->Code;
  }
  return 127;
}

UnicodeString SelectieRegel::GetWaardeText(int32_t veld, uint32_t waarde) {
  const auto woorden = WoordenVan(veld);
  // A choice value beyond its word list is not an error: 7 for field 46 falls through to the last
  // line and is shown as 7.
  if (waarde < woorden.size()) return Tr(woorden[waarde]);
  if (IsDateRuleField(veld)) return PackedDate::Format(PackedDate(waarde));
  // Fields 39 and 78 are the times of birth and death.
  if (veld == 39 || veld == 78) return objTime(waarde).Format(1);
  // The cast restores the sign of a negative number kept in the unsigned word: 4294967295 is shown
  // as -1.
  return UnicodeString(std::to_string(static_cast<int32_t>(waarde)).c_str());
}

ConditieRegel MakeConditionRule(int32_t rubriek, int32_t veld, int16_t op, const UnicodeString& tekst,
                                 bool hoofdletterGevoelig, bool heleWoorden) {
  ConditieRegel regel;
  regel.SetRubriek(rubriek);
  regel.SetToken(veld);
  regel.SetOperator(op);
  // The two emptiness operators compare with nothing, so a text passed along with them is dropped.
  // The value word is not set here for any operator; this function builds text rules.
  if (op != RegelOperator::IsLeeg && op != RegelOperator::IsNietLeeg) regel.SetWaardeTekst(tekst);
  regel.SetHoofdletterGevoelig(hoofdletterGevoelig);
  regel.SetHeleWoorden(heleWoorden);
  return regel;
}

UnicodeString GetRegelRecordText(const ConditieRegel& regel) {
  const SelectieRegel& model = SelectieRegel::GetInstance();
  const UnicodeString rubriek = model.GetTokenText(regel.GetRubriek());
  UnicodeString line = TranslateString(TheTranslate(), rubriek) + u": ";
  // Translation comes before lower case, so the lookup sees the table's own spelling. The rubric
  // keeps its capitals.
  line += TranslateString(TheTranslate(), VeldTekst(model, regel)).LowerCase() + u" ";
  bool klaar = false;
  line += OperatorDeel(regel.GetOperator(), klaar);
  if (klaar) return line;
  const UnicodeString tekst = regel.GetWaardeTekst();
  // An empty text means that the value is in the value word: field 46 with Gelijk and value 1 ends
  // in = and the word for male. A text rule instead ends in the quoted text and its flags, such as
  // "dam" [hw].
  if (tekst.IsEmpty()) return line + SelectieRegel::GetWaardeText(regel.GetToken(), regel.GetWaarde());
  return line + u"\"" + tekst + u"\" " + VlagDeel(regel);
}

UnicodeString GetGroepSamenstellingText(const Conditie<char16_t>& conditie) {
  // A composition is described by its own text and a single rule by its full line; any other kind
  // gets the word for unknown.
  switch (conditie.GetSoort()) {
    case ConditieSoort::Samenstelling: return GetSamenstellingTekst(conditie.GetSamenstelling());
    case ConditieSoort::Regel: return GetRegelRecordText(conditie.GetRegel());
    default: return Tr(u"Onbekend");
  }
}
