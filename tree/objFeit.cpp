#include "tree/objFeit.h"

#include "core/PackedDate.h"
#include "core/StringTool.h"
#include "core/Translate.h"
#include "tree/TreeTexts.h"

namespace {

struct Soort {
  const char16_t* name;  // null: the category's own name
  orvf pool;             // the pool of the value field
};

// Kinds 0 to 10. Kinds 1 and 2 take their value from their own fields; the street pool is the
// value field's pool for every kind outside 3-10.
constexpr Soort kSoorten[] = {
    {u"Adres", orvfStraat},          {u"Beroep", orvfStraat},        {u"Religie", orvfStraat},
    {nullptr, orvfCategorie},        {u"Functie", orvfFunctie},      {u"Heerlijkheid", orvfHeerlijkheid},
    {u"Onderscheiding", orvfOnderscheiding}, {u"Opleiding", orvfOpleiding}, {u"Predikaat", orvfPredikaat},
    {u"Titel", orvfTitel},           {u"Vermelding", orvfVermeld},
};

bool IsKnownKind(int32_t kind) { return kind >= FeitSoort::Adres && kind <= FeitSoort::Vermelding; }

orvf ValuePool(int32_t kind) { return IsKnownKind(kind) ? kSoorten[kind].pool : orvfStraat; }

UnicodeString T(const char16_t* text) { return TranslateString(TheTranslate(), text); }

UnicodeString EscapeAmpersands(const UnicodeString& text) { return nsStringTool::ReplaceChar(text, u'&', u"&amp;"); }

UnicodeString YearText(uint32_t date) { return IntToStr(PackedDate(date).GetYear()); }

UnicodeString AddressText(const FEIT& feit, const Stamboom* tree) {
  UnicodeString text;
  const auto append = [&text](const UnicodeString& part) {
    if (!text.IsEmpty()) text += u", ";
    text += part;
  };
  if (feit.Value != 0) append(PoolText(tree, orvfStraat, feit.Value));
  if (feit.Postcode[0] != 0) append(feit.GetPostcode());
  if (feit.Place != 0) append(PoolText(tree, orvfPlaats, feit.Place));
  if (feit.Country != 0) append(PoolText(tree, orvfLand, feit.Country));
  return text;
}

}  // namespace

orvf FeitWaardePool(int32_t kind) { return ValuePool(kind); }

UnicodeString GetFeitSoortTekst(const FEIT& feit, const Stamboom* tree) {
  if (!IsKnownKind(feit.Kind)) return UnicodeString();
  const Soort& soort = kSoorten[feit.Kind];
  if (!soort.name) return PoolText(tree, orvfCategorie, feit.Value);
  return T(soort.name);
}

UnicodeString GetFeitPeriodeTekst(const FEIT& feit) {
  if (feit.StartDate != 0 && feit.EndDate != 0) {
    if (PackedDate(feit.StartDate).YearField() == PackedDate(feit.EndDate).YearField()) return YearText(feit.StartDate);
    return YearText(feit.StartDate) + u" - " + YearText(feit.EndDate);
  }
  if (feit.StartDate != 0) return T(u"vanaf") + u" " + YearText(feit.StartDate);
  if (feit.EndDate != 0) return T(u"tot") + u" " + YearText(feit.EndDate);
  return UnicodeString();
}

UnicodeString GetFeitWaardeTekst(const FEIT& feit, const Stamboom* tree) {
  if (!tree) return UnicodeString();
  switch (feit.Kind) {
    case FeitSoort::Adres:
      return EscapeAmpersands(AddressText(feit, tree));
    case FeitSoort::Beroep:
      return EscapeAmpersands(PoolText(tree, orvfBeroep, feit.Occupation));
    case FeitSoort::Religie:
      return EscapeAmpersands(PoolText(tree, orvfReligie, feit.Religion));
    case FeitSoort::Categorie:
      return UnicodeString();
    default:
      if (!IsKnownKind(feit.Kind)) return UnicodeString();
      return EscapeAmpersands(PoolText(tree, kSoorten[feit.Kind].pool, feit.Value));
  }
}

UnicodeString GetFeitBronTekst(const FEIT& feit, const Stamboom* tree) {
  return EscapeAmpersands(PoolText(tree, orvfBronTekst, feit.Source));
}

UnicodeString GetFeitNotitieTekst(const FEIT& feit, const Stamboom* tree) {
  return EscapeAmpersands(PoolText(tree, orvfNotitie, feit.Note));
}

CompareFeit::CompareFeit(const Stamboom* tree, bool tieBreak)
    : tree_(tree),
      tieBreak_(tieBreak),
      today_(PackedDate().GetValue()),
      keys_(std::make_shared<std::unordered_map<uint64_t, std::string>>()) {}

int CompareFeit::CompareTexts(int pool, uint32_t a, uint32_t b) const {
  if (a == b) return 0;
  const auto key = [this, pool](uint32_t id) -> const std::string& {
    const uint64_t slot = (uint64_t(uint32_t(pool)) << 32) | id;
    auto found = keys_->find(slot);
    if (found == keys_->end()) {
      const UnicodeString text = PoolLinkedText(tree_, static_cast<orvf>(pool), id);
      found = keys_->emplace(slot, nsStringTool::SortKey(text, nsStringTool::IgnoreCase)).first;
    }
    return found->second;
  };
  const int c = key(a).compare(key(b));
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

bool CompareFeit::operator()(const FEIT& a, const FEIT& b) const {
  const auto texts = [this](orvf pool, uint32_t x, uint32_t y) { return CompareTexts(pool, x, y); };
  if (a.Kind != b.Kind) return a.Kind < b.Kind;
  if (a.Kind == FeitSoort::Categorie) {
    if (const int c = texts(orvfCategorie, a.Value, b.Value); c != 0) return c < 0;
  }
  const uint32_t startA = a.StartDate != 0 ? a.StartDate : a.EndDate;
  const uint32_t startB = b.StartDate != 0 ? b.StartDate : b.EndDate;
  if (const int16_t c = PackedDate::CompareRaw(startA, startB); c != 0) return c < 0;
  const uint32_t endA = a.EndDate != 0 ? a.EndDate : today_;
  const uint32_t endB = b.EndDate != 0 ? b.EndDate : today_;
  if (const int16_t c = PackedDate::CompareRaw(endA, endB); c != 0) return c < 0;
  struct TextStep {
    orvf pool;
    uint32_t a;
    uint32_t b;
  };
  const TextStep steps[] = {
      {orvfBronTekst, a.Source, b.Source},      {ValuePool(a.Kind), a.Value, b.Value},
      {orvfPlaats, a.Place, b.Place},           {orvfLand, a.Country, b.Country},
      {orvfBeroep, a.Occupation, b.Occupation}, {orvfReligie, a.Religion, b.Religion},
      {orvfNotitie, a.Note, b.Note},
  };
  for (const TextStep& step : steps) {
    if (const int c = texts(step.pool, step.a, step.b); c != 0) return c < 0;
  }
  return tieBreak_ && a.RecordNr < b.RecordNr;
}
