#include <gtest/gtest.h>

#include "EngineFixture.h"

using enginetest::Lex;

namespace {

struct LexCase {
  const char16_t* source;
  int mode;
  const char* expected;
};

TEST(TagTokens, CutsTemplatesIntoTagsAndText) {
  const LexCase cases[] = {
      {u"_SURN", 0, "{_SURN}"},
      {u"_surn", 0, "_surn"},
      {u"_SURN, x", 0, "{_SURN}, x"},
      {u"_SURN_NAME", 0, "_SURN_NAME"},
      {u"[&_SURN&]", 0, "{[&}{_SURN}{&]}"},
      {u"[a ?] :] x", 0, "[a {?]} {:]} x"},
      {u"Hallo :. weg\n    Daar", 0, "Hallo Daar"},
      {u"tekst :. tot het einde", 0, "tekst "},
      {u"a\n   b\n\tc", 0, "a\nb\nc"},
      {u"a>=b", TagTokens::kCompareMode, "a[&>=&]b"},
      {u"a!b", TagTokens::kCompareMode, "a[&!&]b"},
      {u"a>=b!", 0, "a>=b!"},
      {u"x:y", 0, "x:y"},
      {u"_SURN.x", 0, "{_SURN}.x"},
      {u"\u00C9\u00E9n _NAME", 0, "\xC3\x89\xC3\xA9n {_NAME}"},
  };
  for (const LexCase& c : cases) {
    EXPECT_EQ(Lex(c.source, c.mode), c.expected) << UnicodeString(c.source);
  }
}

TEST(TagTokens, LongIdentifiersAreTakenWholeAndNeverTags) {
  const std::u16string hundred(100, u'A');
  EXPECT_EQ(Lex(hundred + u" _NAME"), std::string(100, 'A') + " {_NAME}");
  const std::u16string huge = u"_NAME" + std::u16string(5000, u'X');
  EXPECT_EQ(Lex(huge), UnicodeString(huge).ToUtf8());
}

TEST(TagTokens, PeekFindsOnlyATagAtTheReadPosition) {
  TagTokens tokens;
  UnicodeString text(u"_UPPE rest");
  UnicodeString written;
  extendedFile in(&text, FileMode::InMemory);
  extendedFile out(&written, FileMode::InMemory);
  in.Open("rb");
  out.Open("wb");
  int index = 0;
  EXPECT_EQ(tokens.PeekToken(in, out, index), TagCode(u"_UPPE"));
  EXPECT_EQ(tokens.PeekToken(in, out, index), 0);  // a blank stands here
  EXPECT_EQ(in.GetChar(), u' ');
  EXPECT_EQ(tokens.PeekToken(in, out, index), 0);  // "rest" is no tag and is left unread
  EXPECT_EQ(in.GetChar(), u'r');
  EXPECT_TRUE(written.IsEmpty());
  tokens.PushBack(tokens.Find(u"_NAME"));
  EXPECT_EQ(tokens.NextToken(in, out, index, false, 0), TagCode(u"_NAME"));
  EXPECT_EQ(tokens.LastCode(), TagCode(u"_NAME"));
}

TEST(TagTokens, UserTagsAreDeclaredOncePerPlace) {
  TagTokens tokens;
  UnicodeString text(u"0123456789");
  extendedFile in(&text, FileMode::InMemory);
  in.Open("rb");
  in.GetChar();
  EXPECT_TRUE(tokens.AddUserTag(in, u"mijnTag"));
  EXPECT_TRUE(tokens.AddUserTag(in, u"mijnTag"));  // the same declaration in the next pass
  in.GetChar();
  EXPECT_FALSE(tokens.AddUserTag(in, u"mijnTag"));  // a second declaration elsewhere
  const int index = tokens.Find(u"mijnTag");
  ASSERT_GE(index, 0);
  EXPECT_EQ(tokens.Entry(index).Code, kUserTagCode);
  EXPECT_EQ(tokens.BodyStart(tokens.Entry(index).Kind).position, 1u);
  EXPECT_FALSE(tokens.AddUserTag(in, u"_NAME"));  // a tag of the table stays what it is
  EXPECT_EQ(tokens.Entry(-5).Code, -1);
}

// A text is read again at the same places for every person of a report: the second reading must
// give what the first gave (the tag, the text copied and the line reached), a tag declared since
// must be found, and another text read at the same places must be read for itself.
TEST(TagTokens, ReadingAPlaceAgainGivesWhatTheTextHoldsNow) {
  TagTokens tokens;
  UnicodeString text(u"  mijnTag\n   _NAME");
  UnicodeString written;
  extendedFile in(&text, FileMode::InMemory);
  extendedFile out(&written, FileMode::InMemory);
  in.Open("rb");
  out.Open("wb");
  int index = 0;
  for (int pass = 0; pass < 2; ++pass) {
    in.GotoMark(OrvMark{});
    EXPECT_EQ(tokens.NextToken(in, out, index, false, 0), TagCode(u"_NAME")) << pass;
    EXPECT_EQ(in.Line(), 2u) << pass;
    EXPECT_EQ(in.GetMark().position, 18u) << pass;
  }
  EXPECT_EQ(written.ToUtf8(), "  mijnTag\n  mijnTag\n");

  in.GotoMark(OrvMark{});
  in.GetChar();
  in.GetChar();
  ASSERT_TRUE(tokens.AddUserTag(in, u"mijnTag"));
  in.GotoMark(OrvMark{});
  EXPECT_EQ(tokens.NextToken(in, out, index, false, 0), kUserTagCode);
  EXPECT_EQ(tokens.Entry(index).Name, u"mijnTag");

  const std::pair<const char16_t*, int32_t> others[] = {{u"  _SURN", TagCode(u"_SURN")},
                                                         {u"  _BIRTDATE", TagCode(u"_BIRTDATE")}};
  for (const auto& [other, code] : others) {
    UnicodeString source(other);
    extendedFile next(&source, FileMode::InMemory);
    next.Open("rb");
    EXPECT_EQ(tokens.NextToken(next, out, index, false, 0), code) << UnicodeString(other);
  }
}

}  // namespace
