#pragma once
// The one table of the person's stored fields: for each tag, the word of one of the person's four
// records (person, birth, death, current relation) that it reads and writes, and as what. The person
// model reads and writes its fields by it; the value-list windows take from it which record words
// are person fields and by which code they show. Flags and code bytes are not words and stand in
// the model's own tables.
//
// A tag that the tag table lacks does not compile, nor does a text field that the tree's text-id
// table lacks: a text row takes its pool from that table, as the tree counts the texts in use by it.
#include <array>
#include <cstdint>

#include "model/fields/TagTable.h"
#include "recordfiles/Records.h"
#include "tree/RecordTekstIds.h"

enum class PersonFieldKind { Text, Date, Time, Number };
enum class PersonRecord { Person, Birth, Death, Relation };

// A stored word that a tag reads and writes. Exactly one of the member pointers is set.
struct PersonField {
  int32_t Code;
  PersonFieldKind Kind;
  int Pool;  // the text pool of a text field, -1 otherwise
  uint32_t PERSOON::*Persoon = nullptr;
  uint32_t GEBOORTE::*Geboorte = nullptr;
  uint32_t OVERLIJDEN::*Overlijden = nullptr;
  uint32_t HUWELIJK::*Huwelijk = nullptr;
  // Storing a value that is not 0 marks the person deceased.
  bool MarksDeceased = false;

  constexpr PersonRecord Record() const {
    if (Geboorte) return PersonRecord::Birth;
    if (Overlijden) return PersonRecord::Death;
    if (Huwelijk) return PersonRecord::Relation;
    return PersonRecord::Person;
  }
  constexpr bool Holds(uint32_t PERSOON::*field) const { return Persoon && Persoon == field; }
  constexpr bool Holds(uint32_t GEBOORTE::*field) const { return Geboorte && Geboorte == field; }
  constexpr bool Holds(uint32_t OVERLIJDEN::*field) const { return Overlijden && Overlijden == field; }
  constexpr bool Holds(uint32_t HUWELIJK::*field) const { return Huwelijk && Huwelijk == field; }
};

namespace person_field_rows {

using V = PersonFieldKind;
inline constexpr int kNoPool = -1;

// A row of a date, time or number. A text row names its field alone (below).
constexpr void NoText(V kind) {
  if (kind == V::Text) throw "a text field takes its pool from the tree's text-id table";
}
constexpr PersonField P(int32_t code, V kind, uint32_t PERSOON::*field, bool deceased = false) {
  NoText(kind);
  PersonField row{code, kind, kNoPool};
  row.Persoon = field;
  row.MarksDeceased = deceased;
  return row;
}
constexpr PersonField G(int32_t code, V kind, uint32_t GEBOORTE::*field) {
  NoText(kind);
  PersonField row{code, kind, kNoPool};
  row.Geboorte = field;
  return row;
}
constexpr PersonField O(int32_t code, V kind, uint32_t OVERLIJDEN::*field) {
  NoText(kind);
  PersonField row{code, kind, kNoPool};
  row.Overlijden = field;
  row.MarksDeceased = true;
  return row;
}
constexpr PersonField H(int32_t code, V kind, uint32_t HUWELIJK::*field) {
  NoText(kind);
  PersonField row{code, kind, kNoPool};
  row.Huwelijk = field;
  return row;
}

// A row of a text field, with the pool of the field's row in the text-id table.
constexpr PersonField P(int32_t code, uint32_t PERSOON::*field, bool deceased = false) {
  PersonField row{code, V::Text, static_cast<int>(TextPoolOf(kPersonTextFields, field))};
  row.Persoon = field;
  row.MarksDeceased = deceased;
  return row;
}
constexpr PersonField G(int32_t code, uint32_t GEBOORTE::*field) {
  PersonField row{code, V::Text, static_cast<int>(TextPoolOf(kBirthTextFields, field))};
  row.Geboorte = field;
  return row;
}
constexpr PersonField O(int32_t code, uint32_t OVERLIJDEN::*field) {
  PersonField row{code, V::Text, static_cast<int>(TextPoolOf(kDeathTextFields, field))};
  row.Overlijden = field;
  row.MarksDeceased = true;
  return row;
}
constexpr PersonField H(int32_t code, uint32_t HUWELIJK::*field) {
  PersonField row{code, V::Text, static_cast<int>(TextPoolOf(kRelationTextFields, field))};
  row.Huwelijk = field;
  return row;
}

}  // namespace person_field_rows

// `true` as a person row's last argument: storing the value marks the person deceased. Every death
// record field does.
inline constexpr auto kPersonFields = [] {
  using namespace person_field_rows;
  return std::array{
      P(TagCode(u"_CODE"), &PERSOON::Code),
      P(TagCode(u"_SURN"), &PERSOON::Surname),
      P(TagCode(u"_NAMEPREF"), &PERSOON::NamePrefix),
      P(TagCode(u"_NAMEFIRS"), &PERSOON::FirstNames),
      P(TagCode(u"_NAMENICK"), &PERSOON::CallName),
      P(TagCode(u"_NOTE"), &PERSOON::Note),
      P(TagCode(u"_PERMNOTE"), &PERSOON::PermissionNote),
      P(TagCode(u"_INQUVAR1CAT"), &PERSOON::ResearchCategory1),
      P(TagCode(u"_INQUVAR2CAT"), &PERSOON::ResearchCategory2),
      P(TagCode(u"_INQUVAR3CAT"), &PERSOON::ResearchCategory3),
      P(TagCode(u"_BIRTDATE"), V::Date, &PERSOON::BirthDate),
      G(TagCode(u"_BIRTTIME"), V::Time, &GEBOORTE::BirthTime),
      P(TagCode(u"_BIRTPLAC"), &PERSOON::BirthPlace),
      G(TagCode(u"_BIRTLENG"), V::Number, &GEBOORTE::Length),
      G(TagCode(u"_BIRTWEIG"), V::Number, &GEBOORTE::Weight),
      G(TagCode(u"_BIRRDATE"), V::Date, &GEBOORTE::RegistrationDate),
      G(TagCode(u"_BIRRSOUR"), &GEBOORTE::RegistrationSource),
      G(TagCode(u"_BIRTSOUR"), &GEBOORTE::BirthSource),
      P(TagCode(u"_BAPTDATE"), V::Date, &PERSOON::BaptismDate),
      P(TagCode(u"_BAPTPLAC"), &PERSOON::BaptismPlace),
      G(TagCode(u"_BAPTSOUR"), &GEBOORTE::BaptismSource),
      P(TagCode(u"_BIRTNOTE"), &PERSOON::BirthNote),
      H(TagCode(u"_RELASTAR"), V::Date, &HUWELIJK::StartDate),
      H(TagCode(u"_RELAPLAC"), &HUWELIJK::StartPlace),
      H(TagCode(u"_RELASOUR"), &HUWELIJK::StartSource),
      H(TagCode(u"_RELANOTE"), &HUWELIJK::Note),
      H(TagCode(u"_MARLDATE"), V::Date, &HUWELIJK::BannsDate),
      H(TagCode(u"_MARLPLAC"), &HUWELIJK::BannsPlace),
      H(TagCode(u"_MARLSOUR"), &HUWELIJK::BannsSource),
      H(TagCode(u"_MARCDATE"), V::Date, &HUWELIJK::ChurchDate),
      H(TagCode(u"_MARCPLAC"), &HUWELIJK::ChurchPlace),
      H(TagCode(u"_MARCSOUR"), &HUWELIJK::ChurchSource),
      H(TagCode(u"_DIVDATE"), V::Date, &HUWELIJK::DivorceDate),
      H(TagCode(u"_DIVPLAC"), &HUWELIJK::DivorcePlace),
      H(TagCode(u"_DIVREAS"), &HUWELIJK::DivorceReason),
      H(TagCode(u"_DIVSOUR"), &HUWELIJK::DivorceSource),
      P(TagCode(u"_DEATDATE"), V::Date, &PERSOON::DeathDate, true),
      O(TagCode(u"_DEATTIME"), V::Time, &OVERLIJDEN::DeathTime),
      P(TagCode(u"_DEATPLAC"), &PERSOON::DeathPlace, true),
      O(TagCode(u"_DEATCAUS"), &OVERLIJDEN::CauseOfDeath),
      O(TagCode(u"_DEATSOUR"), &OVERLIJDEN::DeathSource),
      O(TagCode(u"_DEARDATE"), V::Date, &OVERLIJDEN::RegistrationDate),
      O(TagCode(u"_DEARSOUR"), &OVERLIJDEN::RegistrationSource),
      P(TagCode(u"_BURIDATE"), V::Date, &PERSOON::BurialDate, true),
      P(TagCode(u"_BURIPLAC"), &PERSOON::BurialPlace, true),
      O(TagCode(u"_BURISOUR"), &OVERLIJDEN::BurialSource),
      P(TagCode(u"_DEATNOTE"), &PERSOON::DeathNote, true),
  };
}();

// The row of a tag's code; null when the code is no stored person field.
constexpr const PersonField* FindPersonField(int32_t code) {
  for (const PersonField& row : kPersonFields) {
    if (row.Code == code) return &row;
  }
  return nullptr;
}

// The row of a record word; null when no tag reads or writes it.
template <class R>
constexpr const PersonField* FindPersonField(uint32_t R::*field) {
  for (const PersonField& row : kPersonFields) {
    if (row.Holds(field)) return &row;
  }
  return nullptr;
}
