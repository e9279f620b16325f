#include "tree/objFeit.h"

#include <algorithm>
#include <numeric>

#include "core/PackedDate.h"
#include "core/StringTool.h"
#include "core/Translate.h"
#include "platform/runtime/SortOnThreads.h"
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

const std::string& CompareFeit::SortKeyOf(int pool, uint32_t id) const {
  const uint64_t slot = (uint64_t(uint32_t(pool)) << 32) | id;
  auto found = keys_->find(slot);
  if (found == keys_->end()) {
    const UnicodeString text = PoolLinkedText(tree_, static_cast<orvf>(pool), id);
    found = keys_->emplace(slot, nsStringTool::SortKey(text, nsStringTool::IgnoreCase)).first;
  }
  return found->second;
}

int CompareFeit::CompareTexts(int pool, uint32_t a, uint32_t b) const {
  if (a == b) return 0;
  const int c = SortKeyOf(pool, a).compare(SortKeyOf(pool, b));
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

namespace {

// The texts of a fact in the order in which the fact order compares them after the dates.
constexpr int kTextSteps = 7;

struct TextRef {
  orvf pool;
  uint32_t id;
};

void TextsOf(const FEIT& fact, TextRef (&texts)[kTextSteps]) {
  texts[0] = {orvfBronTekst, fact.Source};
  texts[1] = {ValuePool(fact.Kind), fact.Value};
  texts[2] = {orvfPlaats, fact.Place};
  texts[3] = {orvfLand, fact.Country};
  texts[4] = {orvfBeroep, fact.Occupation};
  texts[5] = {orvfReligie, fact.Religion};
  texts[6] = {orvfNotitie, fact.Note};
}

uint64_t SlotOf(orvf pool, uint32_t id) { return (uint64_t(uint32_t(pool)) << 32) | id; }

// What the order compares of one fact, as integers. Texts of one pool get equal ranks exactly when
// their sort keys are equal, and ranks ascend with the keys.
struct FactKey {
  int32_t kind;
  uint32_t category;
  uint32_t start;
  uint32_t end;
  uint32_t texts[kTextSteps];
  uint32_t recordNr;
  FEIT* fact;
};

}  // namespace

// The rank of every text the facts name: the distinct (pool, id) textSlots in ascending order, and
// beside each its rank among the textSlots of its pool.
struct CompareFeit::Ranks {
  std::vector<uint64_t> textSlots;
  std::vector<uint32_t> ranks;

  Ranks(const CompareFeit& order, const std::vector<FEIT*>& facts) {
    // Facts in a row mostly name the same texts, or none (id 0): each step keeps a slot only when
    // it differs from the step's previous one, which leaves the same distinct slots to sort.
    uint64_t previous[kTextSteps + 1] = {};
    bool started[kTextSteps + 1] = {};
    auto keep = [&](int step, uint64_t slot) {
      if (started[step] && previous[step] == slot) return;
      textSlots.push_back(slot);
      previous[step] = slot;
      started[step] = true;
    };
    for (const FEIT* fact : facts) {
      TextRef texts[kTextSteps];
      TextsOf(*fact, texts);
      for (int i = 0; i < kTextSteps; ++i) keep(i, SlotOf(texts[i].pool, texts[i].id));
      if (fact->Kind == FeitSoort::Categorie) keep(kTextSteps, SlotOf(orvfCategorie, fact->Value));
    }
    std::sort(textSlots.begin(), textSlots.end());
    textSlots.erase(std::unique(textSlots.begin(), textSlots.end()), textSlots.end());
    ranks.assign(textSlots.size(), 0);
    for (size_t first = 0; first < textSlots.size();) {
      size_t last = first;
      while (last < textSlots.size() && textSlots[last] >> 32 == textSlots[first] >> 32) ++last;
      RankPool(order, first, last);
      first = last;
    }
  }

  // Ranks the textSlots first to last - 1, which share one pool, by their sort keys.
  void RankPool(const CompareFeit& order, size_t first, size_t last) {
    const int pool = static_cast<int>(textSlots[first] >> 32);
    std::vector<const std::string*> keys(last - first);
    for (size_t i = first; i < last; ++i) keys[i - first] = &order.SortKeyOf(pool, uint32_t(textSlots[i]));
    std::vector<size_t> byKey(last - first);
    std::iota(byKey.begin(), byKey.end(), size_t(0));
    std::sort(byKey.begin(), byKey.end(), [&keys](size_t a, size_t b) { return *keys[a] < *keys[b]; });
    uint32_t rank = 0;
    for (size_t i = 0; i < byKey.size(); ++i) {
      if (i > 0 && *keys[byKey[i]] != *keys[byKey[i - 1]]) ++rank;
      ranks[first + byKey[i]] = rank;
    }
  }

  uint32_t Of(orvf pool, uint32_t id) const {
    const auto at = std::lower_bound(textSlots.begin(), textSlots.end(), SlotOf(pool, id));
    return ranks[static_cast<size_t>(at - textSlots.begin())];
  }
};

void CompareFeit::Sort(std::vector<FEIT*>& facts) const {
  const Ranks ranks(*this, facts);
  std::vector<FactKey> keys;
  keys.reserve(facts.size());
  for (FEIT* fact : facts) {
    FactKey key{};
    key.kind = fact->Kind;
    if (fact->Kind == FeitSoort::Categorie) key.category = ranks.Of(orvfCategorie, fact->Value);
    key.start = PackedDate::CompareKey(fact->StartDate != 0 ? fact->StartDate : fact->EndDate);
    key.end = PackedDate::CompareKey(fact->EndDate != 0 ? fact->EndDate : today_);
    TextRef texts[kTextSteps];
    TextsOf(*fact, texts);
    for (int i = 0; i < kTextSteps; ++i) key.texts[i] = ranks.Of(texts[i].pool, texts[i].id);
    key.recordNr = fact->RecordNr;
    key.fact = fact;
    keys.push_back(key);
  }
  const bool tieBreak = tieBreak_;
  const auto less = [tieBreak](const FactKey& a, const FactKey& b) {
    if (a.kind != b.kind) return a.kind < b.kind;
    if (a.kind == FeitSoort::Categorie && a.category != b.category) return a.category < b.category;
    if (a.start != b.start) return a.start < b.start;
    if (a.end != b.end) return a.end < b.end;
    for (int i = 0; i < kTextSteps; ++i) {
      if (a.texts[i] != b.texts[i]) return a.texts[i] < b.texts[i];
    }
    return tieBreak && a.recordNr < b.recordNr;
  };
  // With the tie-break no two facts are equal (each has its own slot), so a sort on threads gives
  // the one order there is; without it the ties stay as std::sort leaves them.
  if (tieBreak) {
    StableSortOnThreads(keys, less);
  } else {
    std::sort(keys.begin(), keys.end(), less);
  }
  for (size_t i = 0; i < keys.size(); ++i) facts[i] = keys[i].fact;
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
  TextRef textsA[kTextSteps];
  TextRef textsB[kTextSteps];
  TextsOf(a, textsA);
  TextsOf(b, textsB);
  for (int i = 0; i < kTextSteps; ++i) {
    if (const int c = texts(textsA[i].pool, textsA[i].id, textsB[i].id); c != 0) return c < 0;
  }
  return tieBreak_ && a.RecordNr < b.RecordNr;
}
