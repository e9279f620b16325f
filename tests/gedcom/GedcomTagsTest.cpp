#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "gedcom/GedcomTags.h"
#include "platform/runtime/UnicodeString.h"

namespace {

TEST(GedcomTags, SpellingsAndSharedMembers) {
  GedcomTags::Load();
  GedcomTags::Load();  // a second load changes nothing
  const struct {
    const char16_t* text;
    TagType member;
  } cases[] = {
      {u"NAME", ttNAME},   {u"WWW", ttWWW},     {u"ABBR", ttABBR},     {u"_ORDER", tt_ORDER},
      {u"_ALIA", ttALIA},  {u"ALIA", ttALIA},   {u"_COMM", ttNOTE},    {u"_DIV", ttDIV},
      {u"_TITL2", ttTITL}, {u"_TITL3", ttTITL}, {u"_WITN", ttWITN},    {u"_DATE", tt_DATE},
      {u"DATE", ttDATE},   {u"name", ttNone},   {u"_MYOWNTAG", ttNone}, {u"", ttNone},
      {u"EMAIL", ttEMAIL}, {u"EMAILS", ttNone}, {u"MAP", ttMAP},
  };
  for (const auto& c : cases) EXPECT_EQ(GedcomTags::Lookup(c.text), c.member) << UnicodeString(c.text);
  EXPECT_NE(tt_DATE, ttDATE);
}

// Every text finds its member, and texts next to a known one (a letter less or more, lower case,
// longer than any tag) find what the list holds for them.
TEST(GedcomTags, EveryTextFindsItsMemberAndNeighboursTheirs) {
  const struct Row {
    std::u16string_view text;
    TagType member;
  } rows[] = {
#define ORVELIN_GEDCOM_CASE(name) {u"" #name, tt##name},
      ORVELIN_GEDCOM_STANDARD_TAGS(ORVELIN_GEDCOM_CASE) ORVELIN_GEDCOM_OWN_TAGS(ORVELIN_GEDCOM_CASE)
#undef ORVELIN_GEDCOM_CASE
      {u"_ALIA", ttALIA}, {u"_COMM", ttNOTE}, {u"_DIV", ttDIV}, {u"_TITL2", ttTITL}, {u"_TITL3", ttTITL},
      {u"_WITN", ttWITN},
  };
  const auto listed = [&](std::u16string_view text) {
    for (const Row& row : rows) {
      if (row.text == text) return row.member;
    }
    return ttNone;
  };
  EXPECT_EQ(GedcomTags::RowCount(), static_cast<int>(std::size(rows)));
  for (const Row& row : rows) {
    const std::u16string text(row.text);
    const std::u16string shorter = text.substr(0, text.size() - 1);
    const std::u16string lower(UnicodeString(text).LowerCase().view());
    EXPECT_EQ(GedcomTags::Lookup(text), row.member) << UnicodeString(text);
    EXPECT_EQ(GedcomTags::Lookup(shorter), listed(shorter)) << UnicodeString(text);
    EXPECT_EQ(GedcomTags::Lookup(text + u"X"), listed(text + u"X")) << UnicodeString(text);
    EXPECT_EQ(GedcomTags::Lookup(lower), ttNone) << UnicodeString(text);
  }
  EXPECT_EQ(GedcomTags::Lookup(std::u16string(300, u'A')), ttNone);
  EXPECT_EQ(GedcomTags::Lookup(std::u16string(u"NAME\0", 5)), ttNone);
}

}  // namespace

// The export spells its lines from the table: the texts made at compile time are the level, the
// member's spelling (an own tag with its "_", an alias tag with its "AS") and the text around it,
// ended by a zero that is no part of the text.
TEST(GedcomTags, ExportTextsAreMadeFromTheSpellings) {
  const struct {
    const char16_t* made;
    std::u16string_view expected;
  } cases[] = {
      {GedcomTags::kLine<1, tt_PRIVACY>, u"1 _PRIVACY"},
      {GedcomTags::kLine<2, ttPLAC, u" ">, u"2 PLAC "},
      {GedcomTags::kLine<0, ttTRLR>, u"0 TRLR"},
      {GedcomTags::kLine<2, ttPEDI, u" adopted">, u"2 PEDI adopted"},
      {GedcomTags::kLine<1, tt_INQUVAR3CAT, u" ">, u"1 _INQUVAR3CAT "},
      {GedcomTags::kPart<ttSOUR, u" ", u" @S">, u" SOUR @S"},
      {GedcomTags::kPart<ttFAM, u"@ ">, u"@ FAM"},
      {GedcomTags::kPart<ttDATE, u"", u" ">, u"DATE "},
      {GedcomTags::kTags<ttBAPM, ttCHR, ttCHRA>, u"BAPM CHR CHRA"},
      {GedcomTags::kTags<tt_NAMEFIRSAS>, u"_NAMEFIRSAS"},
      {GedcomTags::kTagLine<2, ttTYPE, ttINDI>, u"2 TYPE INDI"},
      {GedcomTags::kLabel<ttPAGE>, u"PAGE: "},
      {GedcomTags::kLabel<ttSOUR, ttOBJE, ttFILE>, u"SOUR OBJE FILE: "},
  };
  for (const auto& c : cases) EXPECT_EQ(std::u16string_view(c.made), c.expected) << UnicodeString(c.expected);
}
