#pragma once
// The value lists that the maintenance window opens, and the list of each field that can have the
// focus when it is opened for the current field.
#include <initializer_list>
#include <iterator>

#include "tree/StamboomFiles.h"

struct ValueList {
  orvf Pool;
  const char16_t* Title;
};

// By list number, as the menu's tags, the chooser and the setting "Maintenance"/"Last" number them.
inline constexpr ValueList kValueLists[] = {
    {orvfCode, u"Code"},
    {orvfVoornaam, u"Voor- of roepnaam"},
    {orvfTussenvoegsel, u"Tussenvoegsel"},
    {orvfAchternaam, u"Achternaam"},
    {orvfVermeld, u"Vermelding"},
    {orvfStraat, u"Straat"},
    {orvfPlaats, u"Plaats"},
    {orvfLand, u"Land"},
    {orvfHeerlijkheid, u"Heerlijkheid"},
    {orvfOnderscheiding, u"Onderscheiding"},
    {orvfPredikaat, u"Predikaat"},
    {orvfTitel, u"Titel"},
    {orvfOpleiding, u"Opleiding"},
    {orvfBeroep, u"Beroep"},
    {orvfFunctie, u"Functie"},
    {orvfReligie, u"Religie"},
    {orvfOorzaakOverlijden, u"Oorzaak overlijden"},
    {orvfRedenScheiding, u"Reden scheiding"},
    {orvfUitzoeken, u"Uitzoeken"},
    {orvfBronTekst, u"Bron"},
    {orvfNotitie, u"Notitie"},
    {orvfCategorie, u"Categorie"},
    {orvfMateriaalTekst, u"Materiaal"},
    {orvfGroepNaam, u"Groepen"},
};
inline constexpr int kValueListCount = static_cast<int>(std::size(kValueLists));

struct FieldList {
  std::initializer_list<const char16_t*> Names;
  int List;
  const char16_t* Title;
};

// The list of the focused field, by the control's name; the rows are tested from the top.
inline const FieldList kFieldLists[] = {
    {{u"_CODE"}, 0, u"Code"},
    {{u"_SURN"}, 3, u"Achternaam"},
    {{u"_NAMEPREF"}, 2, u"Tussenvoegsel"},
    {{u"_NAMEFIRS", u"_NAMENICK"}, 1, u"Voor- of roepnaam"},
    {{u"_BIRTPLAC", u"_BAPTPLAC", u"_DEATPLAC", u"_BURIPLAC", u"_RELAPLAC", u"_MARLPLAC", u"_MARCPLAC", u"_DIVPLAC",
      u"_BURIPLAC2", u"_BAPTPLAC2"},
     6, u"Plaats"},
    {{u"_BIRTSOUR", u"_BIRRSOUR", u"_BAPTSOUR", u"_RELASOUR", u"_MARLSOUR", u"_MARCSOUR", u"_DIVSOUR", u"_DEATSOUR",
      u"_BURISOUR"},
     19, u"Bron"},
    {{u"_INQUVAR1CAT", u"_INQUVAR2CAT", u"_INQUVAR3CAT"}, 18, u"Uitzoeken"},
    {{u"_DEATCAUS"}, 16, u"Oorzaak overlijden"},
    {{u"_DIVREAS"}, 17, u"Reden scheiding"},
    {{u"_NOTE", u"_BIRTNOTE", u"_RELANOTE", u"_DEATNOTE", u"_PERMNOTE"}, 20, u"Notitie"},
    {{u"_PHOTTITL"}, 22, u"Diversen"},
};
