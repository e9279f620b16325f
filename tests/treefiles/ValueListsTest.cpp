#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "model/PersonFields.h"
#include "model/fields/TagTable.h"
#include "treefiles/ValueLists.h"

namespace {

// The focused fields that are no stored text of the person: the material description.
const std::vector<std::u16string> kOtherFields = {u"_PHOTTITL"};
// The one stored text that has never had a list for the focused field: the maintenance window
// opens on the first list for it.
const std::vector<std::u16string> kWithoutList = {u"_DEARSOUR"};

const FieldList* ListOf(const std::u16string& name) {
  for (const FieldList& row : kFieldLists) {
    if (std::find(row.Names.begin(), row.Names.end(), name) != row.Names.end()) return &row;
  }
  return nullptr;
}

bool Contains(const std::vector<std::u16string>& names, const std::u16string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// A stored text of the person added to the field table and not here fails: each opens the value
// list of its own pool.
TEST(ValueLists, EveryStoredTextOfThePersonOpensTheListOfItsPool) {
  for (const PersonField& field : kPersonFields) {
    if (field.Kind != PersonFieldKind::Text) continue;
    const std::u16string tag = LookupTagName(field.Code).c_str();
    SCOPED_TRACE(UnicodeString(tag.c_str()).ToUtf8());
    const FieldList* row = ListOf(tag);
    if (Contains(kWithoutList, tag)) {
      EXPECT_EQ(row, nullptr);
      continue;
    }
    ASSERT_NE(row, nullptr);
    ASSERT_GE(row->List, 0);
    ASSERT_LT(row->List, kValueListCount);
    EXPECT_EQ(static_cast<int>(kValueLists[row->List].Pool), field.Pool);
  }
}

// The other way round: each name of a row is a stored text of that list's pool (a twin control by
// its tag without the last character), or one of the named other fields.
TEST(ValueLists, EveryListedFieldIsAStoredTextOfTheListsPool) {
  for (const FieldList& row : kFieldLists) {
    for (const char16_t* name : row.Names) {
      SCOPED_TRACE(UnicodeString(name).ToUtf8());
      const PersonField* field = FindPersonField(LookupTagCode(name));
      if (Contains(kOtherFields, name)) {
        EXPECT_EQ(field, nullptr);
        continue;
      }
      ASSERT_NE(field, nullptr);
      EXPECT_EQ(field->Kind, PersonFieldKind::Text);
      EXPECT_EQ(static_cast<int>(kValueLists[row.List].Pool), field->Pool);
    }
  }
}

}  // namespace
