#pragma once
// The work files of a tree: the kind of every record file (the keys of the tree's file registry,
// walked in ascending order), its suffix and the display name the opening gives it. Every work file
// is the tree's base path, the suffix and ".qvf".
#include <array>
#include <cstdint>

// The kinds of the record files of a tree.
enum orvf : int {
  // Data files.
  orvfPersoon = 0,
  orvfGeboorte = 1,
  orvfHuwelijk = 2,
  orvfOverlijden = 3,
  orvfBron = 4,
  orvfFeit = 5,
  orvfMateriaal = 6,
  orvfGroep = 7,
  orvfConditie = 8,
  orvfMatch = 9,
  orvfValueAdd = 10,
  // Link files.
  orvfMateriaalKoppeling = 11,
  orvfGroepKoppeling = 12,
  orvfFeitKoppeling = 13,
  orvfBronKoppeling = 14,
  // Index files.
  orvfRelatieIdx = 15,
  orvfGeboorteIdx = 16,
  orvfHuwelijkIdx = 17,
  orvfOverlijdenIdx = 18,
  orvfGroepIdx = 19,
  orvfConditieIdx = 20,
  orvfMatchIdx = 21,
  orvfValueAddIdx = 22,
  // Text pools.
  orvfCode = 23,
  orvfAchternaam = 24,
  orvfVoornaam = 25,
  orvfTussenvoegsel = 26,
  orvfStraat = 27,
  orvfPlaats = 28,
  orvfLand = 29,
  orvfBeroep = 30,
  orvfReligie = 31,
  orvfBronTekst = 32,
  orvfRedenScheiding = 33,
  orvfOorzaakOverlijden = 34,
  orvfMateriaalTekst = 35,
  orvfUitzoeken = 36,
  orvfNotitie = 37,
  orvfFunctie = 38,
  orvfHeerlijkheid = 39,
  orvfOnderscheiding = 40,
  orvfOpleiding = 41,
  orvfPredikaat = 42,
  orvfTitel = 43,
  orvfAantekening = 44,
  orvfCategorie = 45,
  orvfGroepNaam = 46,
  orvfVermeld = 47,
  orvfMatchUrlPrefix = 48,
};

inline constexpr int kFirstTextPool = orvfCode;
inline constexpr int kTextPoolCount = 26;

// A data, link or index file.
struct RecordFileKind {
  orvf Kind;
  const char16_t* Suffix;
  const char16_t* DisplayName;  // data and index files: translated (index files add " index")
};

// A text pool, in the order in which the opening creates them.
struct TextPoolKind {
  orvf Kind;
  const char16_t* Suffix;
  const char16_t* DisplayName;  // translated
  uint32_t PoolNumber;
  bool CaseSensitive;  // the default until the file's own tag says otherwise
};

// The data files in the order of their initialisation. The group, condition, match, value-add and
// source files come after the checks for files that older trees lack.
inline constexpr std::array<RecordFileKind, 11> kDataFiles = {{
    {orvfPersoon, u"_sp", u"Persoon"},
    {orvfGeboorte, u"_sr", u"Geboorte"},
    {orvfHuwelijk, u"_sh", u"Huwelijk"},
    {orvfOverlijden, u"_so", u"Overlijden"},
    {orvfFeit, u"_sf", u"Feit"},
    {orvfMateriaal, u"_ma", u"Materiaal"},
    {orvfGroep, u"_gr", u"Groep"},
    {orvfConditie, u"_ci", u"Conditie"},
    {orvfMatch, u"_mm", u"MyHeritage Match"},
    {orvfValueAdd, u"_mv", u"MyHeritage Value Add"},
    {orvfBron, u"_bn", u"Bronnen"},
}};

// The link files in the order of their initialisation; display names untranslated.
inline constexpr std::array<RecordFileKind, 4> kJoinFiles = {{
    {orvfMateriaalKoppeling, u"_makp", u"Materiaalkoppelingen"},
    {orvfFeitKoppeling, u"_sfkp", u"Feitenkoppelingen"},
    {orvfBronKoppeling, u"_bnkp", u"Bronnenkoppelingen"},
    {orvfGroepKoppeling, u"_grkp", u"Groepkoppelingen"},
}};

// The index files in the order of their initialisation and reading.
inline constexpr std::array<RecordFileKind, 8> kIndexFiles = {{
    {orvfRelatieIdx, u"_kp", u"Koppelingen"},
    {orvfGeboorteIdx, u"_xpi", u"Geboorte"},
    {orvfHuwelijkIdx, u"_xhi", u"Huwelijk"},
    {orvfOverlijdenIdx, u"_xoi", u"Overlijden"},
    {orvfGroepIdx, u"_gri", u"Groep"},
    {orvfConditieIdx, u"_cii", u"Conditie"},
    {orvfMatchIdx, u"_mmi", u"MyHeritage Match"},
    {orvfValueAddIdx, u"_mvi", u"MyHeritage Value Add"},
}};

inline constexpr std::array<TextPoolKind, kTextPoolCount> kTextPools = {{
    {orvfCode, u"_cd", u"Code", 0, false},
    {orvfAchternaam, u"_an", u"Achternaam", 1, false},
    {orvfVoornaam, u"_vn", u"Voornaam", 3, false},
    {orvfTussenvoegsel, u"_vv", u"Tussenvoegsel", 2, true},
    {orvfStraat, u"_st", u"Straat", 4, false},
    {orvfPlaats, u"_pl", u"Plaats", 5, false},
    {orvfLand, u"_ld", u"Land", 6, false},
    {orvfBeroep, u"_bp", u"Beroep", 7, false},
    {orvfReligie, u"_rl", u"Religie", 8, false},
    {orvfNotitie, u"_nt", u"Notitie", 12, false},
    {orvfBronTekst, u"_br", u"Bron", 13, false},
    {orvfRedenScheiding, u"_rd", u"Reden scheiding", 9, false},
    {orvfOorzaakOverlijden, u"_oz", u"Oorzaak overlijden", 10, false},
    {orvfMateriaalTekst, u"_op", u"Materiaal", 14, false},
    {orvfUitzoeken, u"_uz", u"Uitzoeken", 11, false},
    {orvfFunctie, u"_fu", u"Functie", 15, false},
    {orvfHeerlijkheid, u"_hh", u"Heerlijkheid", 16, false},
    {orvfOnderscheiding, u"_os", u"Onderscheiding", 17, false},
    {orvfOpleiding, u"_ol", u"Opleiding", 18, false},
    {orvfPredikaat, u"_pk", u"Predikaat", 19, false},
    {orvfTitel, u"_ti", u"Titel", 20, false},
    {orvfAantekening, u"_aa", u"Aantekening", 22, false},
    {orvfCategorie, u"_ct", u"Categorie", 21, false},
    {orvfGroepNaam, u"_gt", u"Groep", 23, false},
    {orvfVermeld, u"_mt", u"Vermeld", 24, false},
    {orvfMatchUrlPrefix, u"_mu", u"MyHeritage Match Url Prefix", 25, false},
}};

// The notes tree: a work file outside the registry, opened by the person model.
inline constexpr const char16_t* kNotesSuffix = u"_at";
inline constexpr const char16_t* kWorkFileExtension = u".qvf";
inline constexpr const char16_t* kSettingsExtension = u".ini";
inline constexpr const char16_t* kContainerExtension = u".orvf";
