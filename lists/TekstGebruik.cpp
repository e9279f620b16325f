/*
 * Turns the records of a tree around for one text pool at a time, from records that name texts to
 * texts that know their persons and fields. Constant tables say which member of which record kind
 * belongs to which pool and under what code. Build picks the rows of the pool, walks the record
 * kinds that have any, and sorts the gathered entries by text id into two parallel vectors, which
 * Users then searches. The field codes in the result lead to the caption table. Users finds
 * nothing until Build has run.
 */
#include "lists/TekstGebruik.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <ranges>

#include "model/PersonFields.h"
#include "recordfiles/RecordsFacts.h"
#include "recordfiles/RecordsIndex.h"
#include "tree/RecordTekstIds.h"
#include "tree/Stamboom.h"
#include "tree/StamboomFeiten.h"
#include "tree/StamboomGroepen.h"
#include "tree/StamboomMateriaal.h"
#include "tree/StamboomPersonen.h"
#include "tree/StamboomRelaties.h"

namespace {

// The position of a row is the index that ValueListAt takes, so moving a row changes what a stored
// or chosen index means. The four flags stand in the order Header, CaseBox, Edit, SortAs.
constexpr std::array<ValueListInfo, 24> kCatalogue = {{
    {u"Code", u"Code", orvfCode, true, true, true, true},
    {u"Voor- en roepnaam", u"Voor- of roepnaam", orvfVoornaam, true, false, true, true},
    {u"Tussenvoegsel", u"Tussenvoegsel", orvfTussenvoegsel, true, true, true, true},
    {u"Achternaam", u"Achternaam", orvfAchternaam, true, true, true, true},
    {u"Vermeld", u"Vermeld", orvfVermeld, true, false, true, true},
    {u"Straat", u"Straat", orvfStraat, true, false, true, true},
    {u"Plaats", u"Plaats", orvfPlaats, true, false, true, true},
    {u"Land", u"Land", orvfLand, true, false, true, true},
    {u"Heerlijkheid", u"Heerlijkheid", orvfHeerlijkheid, true, false, true, true},
    {u"Onderscheiding", u"Onderscheiding", orvfOnderscheiding, true, false, true, true},
    {u"Predikaat", u"Predikaat", orvfPredikaat, true, false, true, true},
    {u"Titel", u"Titel", orvfTitel, true, false, true, true},
    {u"Opleiding", u"Opleiding", orvfOpleiding, true, false, true, true},
    {u"Beroep", u"Beroep", orvfBeroep, true, false, true, true},
    {u"Functie", u"Functie", orvfFunctie, true, false, true, true},
    {u"Religie", u"Religie", orvfReligie, true, false, true, true},
    {u"Oorzaak overlijden", u"Oorzaak overlijden", orvfOorzaakOverlijden, true, false, true, true},
    {u"Reden scheiding", u"Reden scheiding", orvfRedenScheiding, true, false, true, true},
    {u"Uitzoeken", u"Uitzoeken", orvfUitzoeken, false, false, true, false},
    {u"Bronnen", u"Bron", orvfBronTekst, false, false, true, false},
    {u"Notities", u"Notities", orvfNotitie, false, false, true, false},
    {u"Categorie", u"Categorie", orvfCategorie, false, false, true, false},
    {u"Materiaal", u"Materiaal", orvfMateriaalTekst, false, false, false, false},
    {u"Groepen", u"Groepen", orvfGroepNaam, false, false, true, false},
}};

struct Caption {
  uint32_t Code;
  const char16_t* Text;
  bool Persoon;
};

// Looked up by code from front to back, so the first row with a code wins and each code should
// stay unique. The last column marks the person's own fields for IsPersoonVeld.
constexpr Caption kCaptions[] = {
    {1, u"Bron geboorte aangifte", false},
    {3, u"Achternaam", true},
    {8, u"Bron begrafenis", false},
    {10, u"Plaats begraven", true},
    {16, u"Bron doop", false},
    {18, u"Plaats doop", true},
    {25, u"Gekoppeld bestand bijschrift", false},
    {26, u"Gekoppeld bestand padnaam", false},
    {34, u"Bron geboorte", false},
    {38, u"Plaats geboorte", true},
    {69, u"Notitie persoon", true},
    {70, u"Notitie geboorte", false},
    {71, u"Notitie huwelijk", false},
    {72, u"Notitie overlijden", false},
    {74, u"Bron overlijden", false},
    {76, u"Oorzaak overlijden", false},
    {77, u"Plaats overlijden", true},
    {93, u"Plaats burgerlijk huwelijk", false},
    {96, u"Roepnaam", true},
    {104, u"Tussenvoegsel", true},
    {105, u"Voornaam", true},
    {106, u"Code", true},
    {115, u"Bron overlijden aangifte", false},
    {132, u"Plaats kerkelijk huwelijk", false},
    {133, u"Bron kerkelijk huwelijk", false},
    {143, u"Bron feit", false},
    {144, u"Notitie feit", false},
    {145, u"Feit straat", false},
    {147, u"Plaats feit adres", false},
    {148, u"Feit land", false},
    {150, u"Feit beroep", false},
    {151, u"Feit gezindte", false},
    {152, u"Feit titel", false},
    {153, u"Feit onderscheiding", false},
    {154, u"Feit predikaat", false},
    {156, u"Feit opleiding", false},
    {157, u"Feit functie", false},
    {158, u"Feit heerlijkheid", false},
    {159, u"Categorie feit", false},
    {175, u"Feit vermelding", false},
    {259, u"Uitzoeken (veld 1)", true},
    {260, u"Uitzoeken (veld 2)", true},
    {261, u"Uitzoeken (veld 3)", true},
    {263, u"Notitie privacy", false},
    {273, u"Bron burgerlijk huwelijk", false},
    {275, u"Plaats ondertrouw", false},
    {276, u"Bron huwelijk ondertrouw", false},
    {279, u"Reden scheiding", false},
    {280, u"Bron ontbintenis huwelijk", false},
    {284, u"Plaats ontbintenis huwelijk", false},
};

const Caption* FindCaption(uint32_t code) {
  const auto* found = std::find_if(std::begin(kCaptions), std::end(kCaptions),
                                   [code](const Caption& c) { return c.Code == code; });
  // A missing code gives null instead of the end pointer, so callers can test the result directly.
  return found == std::end(kCaptions) ? nullptr : found;
}

// A field of a record that the users search lists: the member, its field code and, for facts, the
// fact kind it is listed for (-1: every kind).
template <class R>
struct Veld {
  orvf Pool;
  // A pointer to member lets one loop read any text field of any record kind as record.*Member.
  uint32_t R::*Member;
  uint32_t Code;
  // Build compares the kind only when this is 0 or higher, so a row that leaves it out matches
  // facts of every kind.
  int32_t FeitSoort = -1;
};

// The person fields of a record that hold a text, by their tag's code, in the order of the tree's
// text-id table: the order in which one person's uses of a text are listed.
template <class R, size_t N>
constexpr size_t CountPersonFields(const TextField<R> (&table)[N]) {
  // Counted apart from the filling because the size of the array must be a compile-time constant.
  // The test here and the one in PersonFieldsOf must stay the same: a higher count leaves empty
  // rows, a lower one writes past the array and stops the compilation.
  size_t count = 0;
  for (const TextField<R>& row : table) count += FindPersonField(row.Field) ? 1 : 0;
  return count;
}
template <class R, size_t M, size_t N>
constexpr std::array<Veld<R>, M> PersonFieldsOf(const TextField<R> (&table)[N]) {
  std::array<Veld<R>, M> fields{};
  size_t i = 0;
  for (const TextField<R>& row : table) {
    // Rows without a person field have no code to list them under and are left out; the others
    // keep their order.
    if (const PersonField* field = FindPersonField(row.Field))
      fields[i++] = {row.Pool, row.Field, static_cast<uint32_t>(field->Code)};
  }
  return fields;
}

// The count goes in as the template argument M, so each table is exactly as long as its number of
// matching rows.
constexpr auto kPersoonVelden = PersonFieldsOf<PERSOON, CountPersonFields(kPersonTextFields)>(kPersonTextFields);
constexpr auto kGeboorteVelden = PersonFieldsOf<GEBOORTE, CountPersonFields(kBirthTextFields)>(kBirthTextFields);
constexpr auto kHuwelijkVelden = PersonFieldsOf<HUWELIJK, CountPersonFields(kRelationTextFields)>(kRelationTextFields);
constexpr auto kOverlijdenVelden = PersonFieldsOf<OVERLIJDEN, CountPersonFields(kDeathTextFields)>(kDeathTextFields);

// Every listed person field shows under a caption of its own.
template <class Fields>
constexpr bool AllCaptioned(const Fields& fields) {
  for (const auto& field : fields) {
    if (std::none_of(std::begin(kCaptions), std::end(kCaptions), [&](const Caption& c) { return c.Code == field.Code; }))
      return false;
  }
  return true;
}
// A text field that gains a person field code without a row in kCaptions stops the build here. The
// fact fields and the codes that Build writes out itself are not part of this check, so a new one
// needs its caption row added by hand.
static_assert(AllCaptioned(kPersoonVelden) && AllCaptioned(kGeboorteVelden) && AllCaptioned(kHuwelijkVelden) &&
              AllCaptioned(kOverlijdenVelden));

// FEIT::Value holds an id of a different pool for each kind, which is why those rows name their
// kind. A Value of 12 in a Titel fact is text 12 of the titles; without the kind it would also be
// listed as text 12 of the functions. Note and Source belong to one pool whatever the kind.
constexpr Veld<FEIT> kFeitVelden[] = {
    {orvfStraat, &FEIT::Value, 145, FeitSoort::Adres},
    {orvfPlaats, &FEIT::Place, 147, FeitSoort::Adres},
    {orvfLand, &FEIT::Country, 148, FeitSoort::Adres},
    {orvfBeroep, &FEIT::Occupation, 150, FeitSoort::Beroep},
    {orvfReligie, &FEIT::Religion, 151, FeitSoort::Religie},
    {orvfNotitie, &FEIT::Note, 144},
    {orvfBronTekst, &FEIT::Source, 143},
    {orvfFunctie, &FEIT::Value, 157, FeitSoort::Functie},
    {orvfHeerlijkheid, &FEIT::Value, 158, FeitSoort::Heerlijkheid},
    {orvfOnderscheiding, &FEIT::Value, 153, FeitSoort::Onderscheiding},
    {orvfOpleiding, &FEIT::Value, 156, FeitSoort::Opleiding},
    {orvfPredikaat, &FEIT::Value, 154, FeitSoort::Predikaat},
    {orvfTitel, &FEIT::Value, 152, FeitSoort::Titel},
    {orvfCategorie, &FEIT::Value, 159, FeitSoort::Categorie},
    {orvfVermeld, &FEIT::Value, 175, FeitSoort::Vermelding},
};

// Copies the rows of one pool in table order, from a std::array or a plain array alike. An empty
// result tells Build to skip that record kind altogether.
template <class Fields>
auto VeldenVan(const Fields& all, orvf pool) {
  std::vector<std::ranges::range_value_t<Fields>> picked;
  std::copy_if(std::begin(all), std::end(all), std::back_inserter(picked), [pool](const auto& v) { return v.Pool == pool; });
  return picked;
}

// The persons linked to each fact (fact links of kind 4 from a person), by fact number.
class FeitEigenaars {
 public:
  // Takes a snapshot of the links, keyed by fact, so that Build need not search all links again
  // for each fact. Links added afterwards are not seen.
  explicit FeitEigenaars(Stamboom& tree) {
    const uint32_t count = tree.Feiten().Links().Count();
    for (uint32_t i = 0; i < count; ++i) {
      const FEIT_KOPPELING& link = *tree.Feiten().Links()[i];
      if (link.ObjectSoort1 == ObjectSoort::Persoon && link.ObjectSoort2 == ObjectSoort::Feit)
        links_.push_back({link.Id2, link.Id1});
    }
    // The order by fact is what the binary search in ForEach rests on; the stable sort keeps the
    // persons of one fact in link order.
    std::stable_sort(links_.begin(), links_.end(), [](const Pair& a, const Pair& b) { return a.Feit < b.Feit; });
  }
  template <class F>
  void ForEach(uint32_t feit, F&& visit) const {
    // Finds the first pair of the fact and runs on while the number matches. With pairs (7,3),
    // (7,9), (8,3), fact 7 visits persons 3 and 9; a fact without a linked person visits nobody.
    auto it = std::lower_bound(links_.begin(), links_.end(), feit, [](const Pair& p, uint32_t f) { return p.Feit < f; });
    for (; it != links_.end() && it->Feit == feit; ++it) visit(it->Persoon);
  }

 private:
  struct Pair {
    uint32_t Feit;
    uint32_t Persoon;
  };
  std::vector<Pair> links_;
};

// The members of the group that carries each name: the first group of that name in slot order.
template <class Add>
void AddGroepLeden(Stamboom& tree, Add&& add) {
  std::vector<uint32_t> seen;
  std::vector<uint32_t> members;
  const uint32_t count = tree.Groepen().GroupRecords().Count();
  for (uint32_t slot = 0; slot < count; ++slot) {
    GROEP g;
    // A slot that cannot be read and a group without a name have no text to be listed under.
    if (tree.Groepen().GroupRecords().Read(g, slot) != 1 || g.NameId == 0) continue;
    if (std::find(seen.begin(), seen.end(), g.NameId) != seen.end()) continue;
    // Noted before the members are fetched, so a group without members still claims its name.
    seen.push_back(g.NameId);
    tree.Groepen().Links().FindAll(g.Number, ObjectSoort::Groep, members);
    // Membership is not a field of the person, so the code is 0, for which VeldCaption returns an
    // empty text.
    for (uint32_t member : members) add(g.NameId, member, 0);
  }
}

}  // namespace

std::span<const ValueListInfo> ValueListCatalogue() { return kCatalogue; }

const ValueListInfo& ValueListAt(int index) {
  // With 24 rows, -1 gives row 0 and 24 gives row 23, so the reference is valid for every index.
  return kCatalogue[static_cast<size_t>(std::clamp(index, 0, static_cast<int>(kCatalogue.size()) - 1))];
}

const char16_t* VeldCaption(uint32_t code) {
  const Caption* caption = FindCaption(code);
  return caption ? caption->Text : u"";
}

bool IsPersoonVeld(uint32_t code) {
  const Caption* caption = FindCaption(code);
  return caption && caption->Persoon;
}

// The pool and change count of the last Build stay as they were; built_ tells whether they
// describe a usable index. Spans handed out by Users no longer hold after this.
void TekstGebruikIndex::Clear() {
  entries_.clear();
  ids_.clear();
  users_.clear();
  built_ = false;
}

void TekstGebruikIndex::Build(Stamboom& tree, orvf pool, const std::function<void(int)>& start,
                              const std::function<void()>& step) {
  // Clearing first means that an exception during the walk leaves the index marked as not built.
  Clear();
  pool_ = pool;
  // Read before the walk, so any change counted later makes the tree's count differ from Teller().
  teller_ = tree.GetChangeCounter();
  const auto persoonVelden = VeldenVan(kPersoonVelden, pool);
  const auto geboorteVelden = VeldenVan(kGeboorteVelden, pool);
  const auto huwelijkVelden = VeldenVan(kHuwelijkVelden, pool);
  const auto overlijdenVelden = VeldenVan(kOverlijdenVelden, pool);
  const auto feitVelden = VeldenVan(kFeitVelden, pool);
  const bool materiaal = pool == orvfMateriaalTekst;

  // A kind without a field for the pool counts as 0, which both skips its loop below and keeps it
  // out of the total.
  const uint32_t personen = persoonVelden.empty() ? 0 : tree.Personen().List().Count();
  const uint32_t geboorten = geboorteVelden.empty() ? 0 : tree.Personen().BirthIndex().Count();
  const uint32_t huwelijken = huwelijkVelden.empty() ? 0 : tree.Relaties().RelationIndex().Count();
  const uint32_t overlijdens = overlijdenVelden.empty() ? 0 : tree.Personen().DeathRecords().Count();
  const uint32_t feiten = feitVelden.empty() ? 0 : tree.Feiten().List().Count();
  const uint32_t materialen = materiaal ? tree.Materiaal().List().Count() : 0;
  const uint32_t koppelingen = materiaal ? tree.Materiaal().Links().Count() : 0;
  // The total must match the calls of advance() below, one for each turn of a loop. Three
  // materials and five links, for instance, add 8. The walk over the groups takes no steps and is
  // not counted.
  if (start) start(static_cast<int>(personen + geboorten + huwelijken + overlijdens + feiten + materialen + koppelingen));
  // Calling an empty std::function throws, hence the test.
  const auto advance = [&step] {
    if (step) step();
  };
  // Id 0 means that the field holds no text. Dropping it here spares the callers the check and
  // keeps 0 out of the index.
  const auto add = [this](uint32_t id, uint32_t persoon, uint32_t veld) {
    if (id != 0) entries_.push_back({id, {persoon, veld}});
  };
  const auto addFields = [&add](const auto& velden, const auto& record, uint32_t persoon) {
    for (const auto& veld : velden) add(record.*veld.Member, persoon, veld.Code);
  };

  for (uint32_t i = 0; i < personen; ++i) {
    const PERSOON_REC& p = *tree.Personen().List().GetItem(i);
    addFields(persoonVelden, p, p.Number);
    advance();
  }
  for (uint32_t i = 0; i < geboorten; ++i) {
    GEBOORTE g;
    // A record that cannot be read adds no uses, but its step is still taken so that the bar
    // reaches its end.
    if (tree.Personen().BirthRecords().Read(g, tree.Personen().BirthIndex()[i]->RecordNr) == 1)
      addFields(geboorteVelden, g, g.PersonNumber);
    advance();
  }
  for (uint32_t i = 0; i < huwelijken; ++i) {
    HUWELIJK h;
    if (tree.Relaties().RelationRecords().Read(h, tree.Relaties().RelationIndex()[i]->RecordNr) == 1)
      addFields(huwelijkVelden, h, h.Partner1);
    advance();
  }
  for (uint32_t slot = 0; slot < overlijdens; ++slot) {
    // Deaths are walked by slot in the record file, where births and relations go through an index
    // that gives the record number.
    OVERLIJDEN o;
    if (tree.Personen().DeathRecords().Read(o, slot) == 1) addFields(overlijdenVelden, o, o.PersonNumber);
    advance();
  }
  if (feiten > 0) {
    // The users of one text come in the fact list's order.
    tree.Feiten().SortFactList();
    const FeitEigenaars eigenaars(tree);
    for (uint32_t i = 0; i < feiten; ++i) {
      const FEIT& f = *tree.Feiten().List()[i];
      for (const auto& veld : feitVelden) {
        // Skips a row meant for another kind, whose Value would be an id of another pool.
        if (veld.FeitSoort >= 0 && veld.FeitSoort != f.Kind) continue;
        const uint32_t id = f.*veld.Member;
        // One entry for each linked person: fact 7 with note 12, linked to persons 3 and 9, gives
        // text 12 two uses, both with code 144. A fact linked to no person gives none.
        if (id != 0) eigenaars.ForEach(f.Number, [&](uint32_t persoon) { add(id, persoon, veld.Code); });
      }
      advance();
    }
  }
  if (materiaal) {
    for (uint32_t i = 0; i < materialen; ++i) {
      const ARCHIVE& a = *tree.Materiaal().List()[i];
      std::vector<ARCHIVE_KOPPELING> links;
      tree.Materiaal().Links().CollectLinks(a.Number, ObjectSoort::Materiaal, links);
      for (const ARCHIVE_KOPPELING& link : links) {
        // The link as seen from the material: the other side is its owner.
        const bool fromOwner = link.ObjectSoort2 == ObjectSoort::Materiaal && link.Id2 == a.Number;
        // The material may stand on either side of the link. For material 5, both person 3 to
        // material 5 and material 5 to person 3 give owner 3.
        const uint32_t owner = fromOwner ? link.Id1 : link.Id2;
        const int32_t ownerKind = fromOwner ? link.ObjectSoort1 : link.ObjectSoort2;
        // Owners of other kinds are passed over, since a use names a person.
        if (ownerKind == ObjectSoort::Persoon) add(a.Path, owner, 26);
      }
      advance();
    }
    for (uint32_t i = 0; i < koppelingen; ++i) {
      const ARCHIVE_KOPPELING& link = *tree.Materiaal().Links()[i];
      // The description belongs to the link and not to the material, so it needs this second walk.
      // Only links with the person on the first side count, so a link kept in both directions
      // gives one use.
      if (link.ObjectSoort1 == ObjectSoort::Persoon) add(link.OmschrijvingId, link.Id1, 25);
      advance();
    }
  }
  if (pool == orvfGroepNaam) AddGroepLeden(tree, add);
  // Must be stable: Users promises the uses of one text in the order of the walk, and only the ids
  // are compared.
  std::stable_sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) { return a.Id < b.Id; });
  // Splits the entries into two vectors with matching positions, so the search runs over the bare
  // ids while Users can hand out a contiguous piece of users_.
  ids_.reserve(entries_.size());
  users_.reserve(entries_.size());
  for (const Entry& entry : entries_) {
    ids_.push_back(entry.Id);
    users_.push_back(entry.Gebruiker);
  }
  entries_.clear();
  entries_.shrink_to_fit();
  // Set last, once both vectors are complete.
  built_ = true;
}

// The two bounds enclose the equal ids, and their positions apply to users_ as well. With ids 4,
// 4, 9, id 4 gives positions 0 and 1, while id 5 finds both bounds at 2 and gives an empty span.
// The span points into users_ and holds until the next Build or Clear.
std::span<const TekstGebruiker> TekstGebruikIndex::Users(uint32_t id) const {
  const auto first = std::lower_bound(ids_.begin(), ids_.end(), id);
  const auto last = std::upper_bound(first, ids_.end(), id);
  return std::span<const TekstGebruiker>(users_).subspan(static_cast<size_t>(first - ids_.begin()),
                                                         static_cast<size_t>(last - first));
}
