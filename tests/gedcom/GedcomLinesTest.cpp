// The compact stores of the check pass: the line list, which keeps what few lines have beside its
// lines, and the cross-reference table, whose entries must not move while others are added.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "gedcom/Gedcom.h"

namespace {

void ExpectSameLine(const GedcomLine& got, const GedcomLine& want) {
  EXPECT_EQ(got.Level, want.Level);
  EXPECT_EQ(got.Type, want.Type);
  EXPECT_EQ(got.IsRecord, want.IsRecord);
  EXPECT_EQ(got.Number, want.Number);
  EXPECT_EQ(got.Date1, want.Date1);
  EXPECT_EQ(got.Date2, want.Date2);
  EXPECT_EQ(got.DateRemarks, want.DateRemarks);
  EXPECT_EQ(got.TagText.data(), want.TagText.data());
  EXPECT_EQ(got.TagText.size(), want.TagText.size());
  EXPECT_EQ(got.Value.data(), want.Value.data());
  EXPECT_EQ(got.Value.size(), want.Value.size());
  EXPECT_EQ(got.Pointer.data(), want.Pointer.data());
  EXPECT_EQ(got.Pointer.size(), want.Pointer.size());
}

TEST(GedcomLines, GiveBackEachKindOfLineAsItWasStored) {
  std::u16string text = u"0 @I1@ INDI\n1 FAMS @F1@\n2 DATE 1850\n99    NOTE x\n";
  const char16_t* t = text.data();
  GedcomLines lines;
  lines.SetBase(t);

  GedcomLine record;  // a record line with its number
  record.TagText = {t + 2, 4};
  record.Type = rkIndi;
  record.IsRecord = true;
  record.Number = 123456;
  GedcomLine pointer;  // a pointer, and the empty value right after it
  pointer.Level = 1;
  pointer.Type = ttFAMS;
  pointer.TagText = {t + 14, 4};
  pointer.Pointer = {t + 19, 4};
  pointer.Value = {t + 23, 0};
  GedcomLine date;  // dates lie beside the list
  date.Level = 2;
  date.Type = ttDATE;
  date.TagText = {t + 26, 4};
  date.Value = {t + 31, 4};
  date.Date1 = 0x12345678;
  date.Date2 = 7;
  date.DateRemarks = Gedcom::kDateNotHeld;
  GedcomLine deep;  // the deepest level the check pass keeps
  deep.Level = 99;
  deep.Type = ttNOTE;
  deep.TagText = {t + 42, 4};
  deep.Value = {t + 47, 1};

  lines.push_back(record);
  lines.push_back(pointer);
  lines.emplace_back();
  lines.push_back(date);
  lines.push_back(deep);
  ASSERT_EQ(lines.size(), 5u);
  ExpectSameLine(lines[0], record);
  ExpectSameLine(lines[1], pointer);
  ExpectSameLine(lines[2], GedcomLine());
  EXPECT_FALSE(lines[2].HasValue());
  ExpectSameLine(lines[3], date);
  ExpectSameLine(lines.back(), deep);
  EXPECT_EQ(lines.LevelOf(4), 99u);
  EXPECT_EQ(lines.TypeOf(0), rkIndi);
  EXPECT_EQ(lines.TypeOf(4), ttNOTE);

  lines.clear();
  EXPECT_TRUE(lines.empty());
}

TEST(GedcomLines, KeepValuesFarFromTheirTagOrLongerThanAShortLength) {
  const std::u16string text = u"1 NOTE" + std::u16string(70000, u' ') + u"x" + std::u16string(70000, u'y');
  const char16_t* t = text.data();
  GedcomLines lines;
  lines.SetBase(t);
  GedcomLine far;  // the value starts 70,000 blanks after the tag
  far.Level = 1;
  far.Type = ttNOTE;
  far.TagText = {t + 2, 4};
  far.Value = {t + 70006, 1};
  GedcomLine longValue = far;  // 70,001 characters
  longValue.Value = {t + 70006, 70001};
  GedcomLine near = far;  // the longest value held in the line itself
  near.Value = {t + 7, 65534};
  lines.push_back(far);
  lines.push_back(longValue);
  lines.push_back(near);
  ExpectSameLine(lines[0], far);
  ExpectSameLine(lines[1], longValue);
  ExpectSameLine(lines[2], near);
}

// Parts filled apart, one of them short of its room, give the list that one-by-one adding gives;
// a part takes no more lines than its room.
TEST(GedcomLines, PartsJoinedInOrderAreTheLinesAddedOneByOne) {
  const std::u16string text = u"0 @I1@ INDI\n2 DATE 1850\n99    NOTE x\n1 NOTE" + std::u16string(70000, u' ') + u"y\n";
  const char16_t* t = text.data();
  std::vector<GedcomLine> all(7);
  all[0].TagText = {t + 2, 4};
  all[0].Type = rkIndi;
  all[0].IsRecord = true;
  all[0].Number = 42;
  for (int k : {1, 4}) {
    all[k].Level = 2;
    all[k].Type = ttDATE;
    all[k].TagText = {t + 14, 4};
    all[k].Value = {t + 19, 4};
    all[k].Date1 = static_cast<uint32_t>(100 + k);
    all[k].Date2 = static_cast<uint32_t>(k);
  }
  all[2].Level = 99;
  all[2].Type = ttNOTE;
  all[2].TagText = {t + 30, 4};
  all[2].Value = {t + 35, 1};
  all[5] = all[2];
  all[6].Level = 1;  // a value far from its tag
  all[6].Type = ttNOTE;
  all[6].TagText = {t + 39, 4};
  all[6].Value = {t + 70043, 1};
  // all[3] is a blank line

  GedcomLines whole;
  whole.SetBase(t);
  for (size_t k = 0; k < all.size(); ++k) {
    if (k == 3) whole.emplace_back();
    else whole.push_back(all[k]);
  }
  GedcomLines joined;
  joined.SetBase(t);
  joined.push_back(all[0]);
  std::vector<GedcomLines::Part> parts = joined.Split({3, 5, 2});
  parts[0].push_back(all[1]);
  parts[0].push_back(all[2]);  // one line short of its room
  parts[1].emplace_back();
  parts[1].push_back(all[4]);
  parts[1].push_back(all[5]);
  parts[1].push_back(all[6]);
  parts[2].push_back(all[0]);  // dropped
  parts[2].emplace_back();
  EXPECT_THROW(parts[2].push_back(all[1]), std::length_error);  // its room is full
  EXPECT_THROW(parts[2].emplace_back(), std::length_error);
  joined.Join(parts, 2);
  ASSERT_EQ(joined.size(), whole.size());
  for (size_t k = 0; k < whole.size(); ++k) ExpectSameLine(joined[k], whole[k]);
  EXPECT_EQ(joined.LevelOf(5), 99u);
  // The list goes on growing after a join.
  joined.push_back(all[4]);
  ExpectSameLine(joined.back(), all[4]);
}

TEST(XrefTable, FindsEveryEntryAndKeepsItInPlaceAsTheTableGrows) {
  std::vector<std::u16string> names;
  for (int i = 0; i < 50000; ++i) {
    const std::string digits = std::to_string(i);
    names.push_back(u"@I" + std::u16string(digits.begin(), digits.end()) + u"@");
  }
  XrefTable table;
  EXPECT_TRUE(table.empty());
  auto [first, made] = table.try_emplace(names[0]);
  ASSERT_TRUE(made);
  first->Number = 1;
  for (size_t i = 1; i < names.size(); ++i) {
    auto [entry, inserted] = table.try_emplace(names[i]);
    ASSERT_TRUE(inserted);
    EXPECT_EQ(entry->Xref, names[i]);
    entry->Number = static_cast<uint32_t>(i + 1);
  }
  EXPECT_EQ(table.size(), names.size());
  EXPECT_EQ(table.try_emplace(names[0]).first, first);  // the first entry never moved
  EXPECT_FALSE(table.try_emplace(names[0]).second);
  for (size_t i = 0; i < names.size(); i += 997) EXPECT_EQ(table.at(names[i]).Number, i + 1);
  EXPECT_EQ(table.count(u"@I50000@"), 0u);
  EXPECT_THROW(table.at(u"@X@"), std::out_of_range);

  table.clear();
  EXPECT_TRUE(table.empty());
  EXPECT_EQ(table.count(names[1]), 0u);
  table.reserve(10);
  EXPECT_TRUE(table.try_emplace(names[1]).second);
}

// Short cross-references are told apart by a packed key, others by their texts: each must find only
// itself, also beside one that differs by a unit 0, a unit beyond 127, a last unit, its "@" or its
// length, on either side of the most units a key holds.
TEST(XrefTable, TellsApartEveryCrossReferenceWhetherItsKeyIsPackedOrNot) {
  using namespace std::literals;
  const std::u16string_view xrefs[] = {
      u""sv, u"A"sv, u"@"sv, u"@@"sv, u"@@@"sv, u"@A"sv, u"A@"sv, u"@A@"sv,                 // "@" or not
      u"@I1@"sv, u"@I1@\0"sv, u"\0@I1@"sv, u"@I1\0@"sv,                                     // a unit 0
      u"AB"sv, u"BA"sv, u"ABCDEFGHI"sv, u"ABCDEFGHJ"sv, u"ABCDEFGHIJ"sv, u"ABCDEFGHIK"sv,   // nine or ten
      u"\x7F"sv, u"\x80"sv, u"@\u00C9@"sv, u"@I1\u00C9"sv, u"@\U0001F600@"sv,               // beyond 127
      u"@F1234567@"sv, u"@F1234568@"sv, u"@I123456789@"sv, u"@I123456780@"sv,               // between "@"
      u"@I1234567890@"sv, u"@I1234567891@"sv};
  XrefTable table;
  for (size_t i = 0; i < std::size(xrefs); ++i) {
    auto [entry, inserted] = table.try_emplace(xrefs[i]);
    ASSERT_TRUE(inserted) << i;
    entry->Number = static_cast<uint32_t>(i + 1);
  }
  table.reserve(100000);  // every slot placed again
  for (size_t i = 0; i < std::size(xrefs); ++i) {
    auto [entry, inserted] = table.try_emplace(std::u16string(xrefs[i]));  // a copy: the text is compared
    EXPECT_FALSE(inserted) << i;
    EXPECT_EQ(entry->Number, i + 1) << i;
    EXPECT_EQ(entry->Xref, xrefs[i]) << i;
  }
  EXPECT_EQ(table.count(u"ABCDEFGH"), 0u);
  EXPECT_EQ(table.count(u"@I1"), 0u);
  EXPECT_EQ(table.count(u"@\u00C8@"), 0u);
}

}  // namespace
