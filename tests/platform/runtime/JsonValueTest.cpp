/*
 * Feeds literal JSON and XML texts to JsonValue::Parse and ReadChildTexts, and checks both what is
 * read from well-formed text and that malformed text gives an empty result. Both readers are also
 * given extreme nesting, and the XML reader entities that multiply, since such input must end in a
 * refusal and not in a crash.
 */
#include "platform/runtime/JsonValue.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/runtime/XmlElements.h"

namespace {

TEST(JsonValue, ReadsRfc8259AndRefusesTheRest) {
  const auto doc = JsonValue::Parse(R"( {"a": "caf\u00e9 \ud83d\ude00 \"x\" \/", "n": -12, "f": 1.5e3, "l": [true, null]} )");
  ASSERT_TRUE(doc);
  EXPECT_EQ(doc->String("a"), "caf\xC3\xA9 \xF0\x9F\x98\x80 \"x\" /");
  EXPECT_EQ(doc->Int("n"), -12);
  EXPECT_EQ(doc->Int("f"), 1500);  // a whole number, however written
  EXPECT_FALSE(JsonValue::Parse(R"({"f": 1.25})")->Int("f"));
  // A number beyond 32 bits stops at the largest int; it neither wraps nor reads as missing.
  EXPECT_EQ(JsonValue::Parse("{\"big\": 99999999999}")->Int("big"), 2147483647);
  for (const char* bad : {"", "{", "{\"a\":}", "[1,]", "{\"a\" 1}", "01", "\"tab\tin\"", "nul", "{} x", "\"\\x\"",
                          "1.", "-"}) {
    EXPECT_FALSE(JsonValue::Parse(bad)) << bad;
  }
  EXPECT_TRUE(JsonValue::Parse(std::string(64, '[') + std::string(64, ']')));
  EXPECT_FALSE(JsonValue::Parse(std::string(100000, '[') + std::string(100000, ']')));
}

TEST(XmlElements, ChildTextsComeWithEntitiesUndone) {
  const auto texts = ReadChildTexts("<?xml version=\"1.0\"?><A><B>x &amp; &#x3C;y&#62;</B><C/><B>tweede</B></A>", "A");
  ASSERT_TRUE(texts);
  // The first B wins over the later "tweede", and the empty C is present with an empty text.
  EXPECT_EQ(*texts, (std::map<std::string, std::string>{{"B", "x & <y>"}, {"C", ""}}));
  EXPECT_FALSE(ReadChildTexts("<A><B>1</B></A>", "Z"));
  for (const char* bad : {"", "<A><B>1</A>", "<A>&bogus;</A>", "<A/><A/>"}) EXPECT_FALSE(ReadChildTexts(bad, "A")) << bad;
  // Entities that grow without end are not expanded.
  std::string laughs = "<?xml version=\"1.0\"?><!DOCTYPE A [<!ENTITY a \"aaaaaaaaaa\">";
  // Entity a holds 10 letters and each next one repeats the one before ten times, so j would come
  // to 10^10 letters.
  for (int i = 1; i < 10; ++i) {
    laughs += "<!ENTITY " + std::string(1, char('a' + i)) + " \"";
    for (int j = 0; j < 10; ++j) laughs += "&" + std::string(1, char('a' + i - 1)) + ";";
    laughs += "\">";
  }
  laughs += "]><A><B>&j;</B></A>";
  const auto expanded = ReadChildTexts(laughs, "A");
  EXPECT_TRUE(!expanded || expanded->at("B").size() < 1000000);
}

TEST(XmlElements, DeepNestingIsRefusedWithoutExhaustingTheStack) {
  const auto nested = [](int depth) {
    std::string xml;
    // A level takes 7 characters, 3 to open and 4 to close.
    xml.reserve(static_cast<size_t>(depth) * 7 + 40);
    xml += "<A><B>";
    for (int i = 0; i < depth; ++i) xml += "<x>";
    for (int i = 0; i < depth; ++i) xml += "</x>";
    return xml + "</B></A>";
  };
  // Inside a child, where its text is gathered, and outside the element that is looked for.
  EXPECT_TRUE(ReadChildTexts(nested(40), "A"));
  EXPECT_FALSE(ReadChildTexts(nested(1500000), "A"));
  EXPECT_FALSE(ReadChildTexts(nested(1500000), "Z"));
}

}  // namespace
