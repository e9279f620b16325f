#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <set>

#include "model/PersonFields.h"

#include "model/fields/TagTable.h"
#include "tree/RecordTekstIds.h"

namespace {

// The import's copies of the person's baptism and burial place: text ids that no tag addresses.
constexpr uint32_t GEBOORTE::*kUntaggedBirthFields[] = {&GEBOORTE::BaptismPlace};
constexpr uint32_t OVERLIJDEN::*kUntaggedDeathFields[] = {&OVERLIJDEN::BurialPlace};

template <class R, size_t N, size_t M>
void ExpectEachTextFieldTagged(const TextField<R> (&table)[N], uint32_t R::* const (&untagged)[M]) {
  for (const TextField<R>& row : table) {
    const bool exempt = std::find(std::begin(untagged), std::end(untagged), row.Field) != std::end(untagged);
    const PersonField* field = FindPersonField(row.Field);
    if (exempt) {
      EXPECT_EQ(field, nullptr);
      continue;
    }
    ASSERT_NE(field, nullptr) << "a text field of the text-id table that the person's field table lacks";
    EXPECT_EQ(field->Kind, PersonFieldKind::Text);
    EXPECT_EQ(field->Pool, static_cast<int>(row.Pool)) << LookupTagName(field->Code).ToUtf8();
  }
}

// A text id added to one of the person's records in the tree's text-id table only fails here; a
// text row of the field table that the text-id table lacks does not compile.
TEST(PersonFieldTable, EveryTextIdOfThePersonsRecordsIsATaggedField) {
  constexpr uint32_t PERSOON::*kNone[] = {nullptr};
  constexpr uint32_t HUWELIJK::*kNoRelation[] = {nullptr};
  ExpectEachTextFieldTagged(kPersonTextFields, kNone);
  ExpectEachTextFieldTagged(kBirthTextFields, kUntaggedBirthFields);
  ExpectEachTextFieldTagged(kDeathTextFields, kUntaggedDeathFields);
  ExpectEachTextFieldTagged(kRelationTextFields, kNoRelation);
}

// One row per tag and per record word, each a tag of the template language of the same kind, so
// that a report and the person window read the same value; every death record field marks the
// person deceased.
TEST(PersonFieldTable, EachTagAndEachWordHasOneRow) {
  std::set<int32_t> codes;
  for (const PersonField& field : kPersonFields) {
    const UnicodeString tag = LookupTagName(field.Code);
    SCOPED_TRACE(tag.ToUtf8());
    EXPECT_TRUE(codes.insert(field.Code).second) << "two rows for one tag";
    const bool oneWord = field.Record() == PersonRecord::Person    ? FindPersonField(field.Persoon) == &field
                         : field.Record() == PersonRecord::Birth    ? FindPersonField(field.Geboorte) == &field
                         : field.Record() == PersonRecord::Death    ? FindPersonField(field.Overlijden) == &field
                                                                     : FindPersonField(field.Huwelijk) == &field;
    EXPECT_TRUE(oneWord) << "two tags for one word";
    const TagEntry* entry = FindTag(tag);
    ASSERT_NE(entry, nullptr);
    // A number is read from a text tag (the birth's length and weight).
    const int32_t tagKind = field.Kind == PersonFieldKind::Date   ? TagKind::Date
                            : field.Kind == PersonFieldKind::Time ? TagKind::Time
                                                                  : TagKind::Text;
    EXPECT_EQ(entry->Kind, tagKind);
    EXPECT_TRUE(field.MarksDeceased || field.Record() != PersonRecord::Death);
  }
}

}  // namespace
