#include <gtest/gtest.h>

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
      {u"EMAIL", ttNone},  {u"MAP", ttNone},
  };
  for (const auto& c : cases) EXPECT_EQ(GedcomTags::Lookup(c.text), c.member) << UnicodeString(c.text);
  EXPECT_NE(tt_DATE, ttDATE);
}

}  // namespace
