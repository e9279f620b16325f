#pragma once
// A small family tree on disk for the main window's tests: three generations, two marriages, a
// second marriage of the grandfather, made through the tree's own operations.
#include <string>

#include "core/PackedDate.h"
#include "recordfiles/RecordsIndex.h"
#include "tree/Stamboom.h"
#include "tree/StamboomFeiten.h"
#include "tree/StamboomPersonen.h"
#include "tree/StamboomRelaties.h"
#include "tree/StamboomTeksten.h"

namespace mainwindowtest {

struct FixtureTree {
  std::string path;
  uint32_t grandfather = 0, grandmother = 0, secondWife = 0, father = 0, mother = 0;
  uint32_t children[3] = {0, 0, 0};
};

inline UnicodeString U(const std::string& s) { return UnicodeString::FromUtf8(s); }

// Makes the tree at `path` (a new ".orvf" file), saves and closes it. With `longTexts` the texts
// that must wrap or be cut somewhere are long: the parents' marriage has a long place, and the
// father and grandfather have facts whose place, source and note take several lines.
inline FixtureTree MakeFixtureTree(const std::string& path, bool longTexts = false) {
  FixtureTree f;
  f.path = path;
  {
    Stamboom maker(nullptr, true);
    if (!maker.CreateNew(U(path), UnicodeString())) return f;
  }
  Stamboom tree(nullptr, true);
  if (!tree.Open(U(path), false)) return f;
  auto text = [&](orvf pool, const char16_t* s) { return tree.Teksten().StoreText(pool, s, false); };
  auto person = [&](const char16_t* first, const char16_t* surname, uint8_t sex, int year) {
    PERSOON_REC p(0);
    p.FirstNames = text(orvfVoornaam, first);
    p.Surname = text(orvfAchternaam, surname);
    p.Sex = sex;
    p.BirthDate = PackedDate(1, 3, year).GetValue();
    return tree.Personen().AddPersoon(p, true);
  };
  auto link = [&](uint32_t a, uint32_t b, int16_t type, uint32_t relation) {
    RELATIE_IDX entry(a);
    entry.Verwant = b;
    entry.Type = type;
    entry.HuwelijkId = relation;
    tree.Relaties().AddRelatieKoppeling(&entry, false);
  };
  const auto longPlace = [&] {
    return longTexts ? text(orvfPlaats, u"Haarlemmerliede en Spaarnwoude, Noord-Holland, Nederland") : 0u;
  };
  auto couple = [&](uint32_t a, uint32_t b) {
    HUWELIJK h(tree.Relaties().NewHuwelijkId());
    h.Partner1 = a;
    h.Partner2 = b;
    h.RelationType = HuwelijkType::Huwelijk;
    h.StartPlace = longPlace();
    if (longTexts) h.StartDate = PackedDate(12, 5, 1955).GetValue();
    tree.Relaties().AddHuwelijk(h);
    link(a, b, RelatieType::Partner, h.RelationId);
    return h.RelationId;
  };
  f.grandfather = person(u"Willem", u"Jansen", Geslacht::Man, 1900);
  f.grandmother = person(u"Aaltje", u"Bakker", Geslacht::Vrouw, 1902);
  f.secondWife = person(u"Grietje", u"Smit", Geslacht::Vrouw, 1910);
  f.father = person(u"Jan", u"Jansen", Geslacht::Man, 1930);
  f.mother = person(u"Maria", u"de Vries", Geslacht::Vrouw, 1932);
  const uint32_t first = couple(f.grandfather, f.grandmother);
  couple(f.grandfather, f.secondWife);
  link(f.grandfather, f.father, RelatieType::Kind, first);
  link(f.grandmother, f.father, RelatieType::Kind, first);
  const uint32_t marriage = couple(f.father, f.mother);
  const char16_t* names[] = {u"Pieter", u"Anna", u"Klaas"};
  for (int i = 0; i < 3; ++i) {
    f.children[i] = person(names[i], u"Jansen", i == 1 ? Geslacht::Vrouw : Geslacht::Man, 1955 + 2 * i);
    link(f.father, f.children[i], RelatieType::Kind, marriage);
    link(f.mother, f.children[i], RelatieType::Kind, marriage);
  }
  if (longTexts) {
    for (uint32_t person : {f.grandfather, f.father}) {
      for (int kind : {FeitSoort::Adres, FeitSoort::Beroep}) {
        FEIT fact(0);
        fact.Kind = kind;
        fact.StartDate = PackedDate(1, 1, 1925).GetValue();
        fact.Place = text(orvfPlaats, u"Haarlemmerliede en Spaarnwoude");
        fact.Country = text(orvfLand, u"Nederland");
        fact.Source = text(orvfBronTekst, u"BS Haarlem, geboorteakte 1925 nummer 124");
        fact.Note = text(orvfNotitie, u"Woonde bij zijn ouders aan de Kerkstraat");
        if (kind == FeitSoort::Beroep) fact.Occupation = text(orvfBeroep, u"bakker");
        tree.Feiten().AddFeit(person, ObjectSoort::Persoon, fact, true);
      }
    }
  }
  tree.Save();
  return f;
}

}  // namespace mainwindowtest
