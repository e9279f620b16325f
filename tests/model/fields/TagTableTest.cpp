/*
 * Pins down the tag table and its lookups, so that an accidental change to a name, code, kind or
 * flag shows up. The first tests look at the table as a whole: its size, unique names, code range,
 * rows per kind and shared codes. The others compare FindTag, which matches exactly, with the code
 * and label lookups, which tolerate one extra character.
 */
#include "model/fields/TagTable.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

// Checked while compiling, so TagCode has to stay usable in constant expressions.
static_assert(TagCode(u"_SURN") == 3);
static_assert(TagCode(u"?]") == 232);

TEST(TagTable, TheRowsAreTheVocabulary) {
  ASSERT_EQ(kTagTableCount, 554u);
  EXPECT_EQ(std::u16string_view(kTagTable[0].Name), u"");
  EXPECT_EQ(kTagTable[0].Code, 0);

  std::set<std::u16string_view> names;
  std::map<int32_t, int> rowsPerKind;
  int labels = 0;
  for (const TagEntry& row : kTagTable) {
    EXPECT_TRUE(names.insert(row.Name).second) << UnicodeString(row.Name).ToUtf8();
    ++rowsPerKind[row.Kind];
    if (row.Label) ++labels;
    // The first row, with the empty name and code 0, counts for the names and kinds but is exempt
    // from the code range and flag rules.
    if (&row == &kTagTable[0]) continue;
    EXPECT_GE(row.Code, 1);
    EXPECT_LE(row.Code, 560);
    EXPECT_NE(row.Flags & TagFlag::TestRequired, TagFlag::TestRequired);
    // The flag and the kind BlockEnd must go together in both directions; code 185 is the one
    // BlockEnd that must lack the flag.
    EXPECT_EQ((row.Flags & TagFlag::EndsBlock) != 0, row.Kind == TagKind::BlockEnd && row.Code != 185)
        << UnicodeString(row.Name).ToUtf8();
  }
  // The counts add up to the 554 rows, so a new tag needs both numbers raised. The maps are
  // compared whole, so a kind that is not listed fails as well.
  const std::map<int32_t, int> expected = {{0, 13},  {1, 135}, {2, 223}, {3, 26}, {4, 7},  {5, 34},  {6, 12},
                                           {7, 17},  {8, 8},   {9, 30},  {10, 32}, {11, 5}, {12, 1}, {99, 11}};
  EXPECT_EQ(rowsPerKind, expected);
  EXPECT_EQ(labels, 36);
}

TEST(TagTable, FourCodesCarryTwoNamesAndTheFirstInNameOrderNamesThem) {
  std::map<int32_t, int> namesPerCode;
  for (const TagEntry& row : kTagTable) ++namesPerCode[row.Code];
  std::set<int32_t> shared;
  for (const auto& [code, count] : namesPerCode) {
    if (count > 1) shared.insert(code);
  }
  EXPECT_EQ(shared, (std::set<int32_t>{144, 283, 299, 370}));

  EXPECT_EQ(LookupTagName(144), u"_FACTNOTE");
  EXPECT_EQ(LookupTagName(283), u"_DIVDATE");
  EXPECT_EQ(LookupTagName(299), u"_CONTDATE");
  EXPECT_EQ(LookupTagName(370), u"_PREFPRIVFILT");
  EXPECT_EQ(LookupTagName(3), u"_SURN");
  // The user tag code has no name of its own and gives an empty text.
  EXPECT_EQ(LookupTagName(kUserTagCode), u"");
}

TEST(TagTable, LookupByNameIsExact) {
  struct Case {
    const char16_t* name;
    int32_t code, kind;
    uint32_t flags;
  };
  const Case cases[] = {
      {u"_SJABEFOR", 388, 9, 41}, {u"[?", 231, 7, 9},   {u"?]", 232, 9, 40},       {u"_SURN", 3, 1, 12},
      {u"_CHIL", 49, 2, 4},       {u"_BEGI", 5, 7, 9},  {u"_PHOTPRIV", 467, 99, 0}, {u"_TRAN", 368, 1, 16},
  };
  for (const Case& c : cases) {
    const TagEntry* row = FindTag(c.name);
    ASSERT_NE(row, nullptr) << UnicodeString(c.name).ToUtf8();
    EXPECT_EQ(row->Code, c.code);
    EXPECT_EQ(row->Kind, c.kind);
    EXPECT_EQ(row->Flags, c.flags);
  }
  EXPECT_EQ(FindTag(u"_surn"), nullptr);
  EXPECT_EQ(FindTag(u"_SURNX"), nullptr);
  // The empty name is found as the first row and does not give null.
  EXPECT_EQ(FindTag(u"")->Code, 0);
}

// _SURNX is not a tag, but without its last character it is _SURN, code 3. _SURNXY becomes _SURNX,
// which is not tried again, and gives 0 and an empty label. An empty label alone does not mean an
// unknown tag: _AGE has code 57 and no label.
TEST(TagTable, CodeAndLabelLookupsTryOnceWithoutTheLastCharacter) {
  struct Case {
    const char16_t* tag;
    int32_t code;
    const char* label;
  };
  const Case cases[] = {
      {u"_BURIPLAC", 10, "Plaats begrafenis"},
      {u"_SURN", 3, "Achternaam"},
      {u"_SURNX", 3, "Achternaam"},
      {u"_SURNXY", 0, ""},
      {u"_AGE", 57, ""},
      {u"_surn", 0, ""},
      {u"_CREMPLAC", 13, "Plaats creatie"},
      {u"_DEARDATE", 114, "Datum overlijdenregistratie"},
      {u"", 0, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LookupTagCode(c.tag), c.code) << UnicodeString(c.tag).ToUtf8();
    EXPECT_EQ(LookupTagLabel(c.tag), UnicodeString(c.label)) << UnicodeString(c.tag).ToUtf8();
  }
}

}  // namespace
