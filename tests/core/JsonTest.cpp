/*
 * Checks the functions that build JSON text piece by piece. Fixed tables pin the exact text of the
 * fragments and of the escaping. One test then joins fragments into a complete body and has Qt's
 * parser read it back, which shows that escaping and commas work together. The last test pins the
 * language codes, including the fallback.
 */
#include "core/Json.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

TEST(Json, Fragments) {
  struct Case {
    UnicodeString text;
    const char16_t* expected;
  };
  // The last argument decides on a trailing comma, so the caller must know whether another element
  // follows. 2147483648 is one past the 32-bit signed maximum and must not wrap to a negative
  // number.
  const Case cases[] = {
      {JsonObjectBegin(), u"{"},
      {JsonObjectEnd(false), u"}"},
      {JsonObjectEnd(true), u"},"},
      {JsonArrayBegin(u"persons"), u"\"persons\" : ["},
      {JsonArrayEnd(false), u"]"},
      {JsonArrayEnd(true), u"],"},
      {JsonStringPair(u"a", u"x\"y", true), u"\"a\" : \"x\\\"y\","},
      {JsonStringPair(u"name", u"", false), u"\"name\" : \"\""},
      {JsonIntPair(u"n", -5, false), u"\"n\" : -5"},
      {JsonIntPair(u"n", 2147483648LL, true), u"\"n\" : 2147483648,"},
      {JsonIntPair(u"n", 0, false), u"\"n\" : 0"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.text, c.expected);
}

TEST(Json, EscapeKeepsTheTextValidJson) {
  struct Case {
    const char16_t* text;
    const char16_t* escaped;
  };
  const Case cases[] = {
      {u"", u""},
      {u"\\", u"\\\\"},
      {u"\"", u"\\\""},
      {u"C:\\pad \"x\"", u"C:\\\\pad \\\"x\\\""},
      {u"regel 1\r\nregel 2\tx", u"regel 1\\r\\nregel 2\\tx"},
      {u"a\u0001b\u001f\u0008", u"a\\u0001b\\u001f\\u0008"},
      {u"/ é € \u007f", u"/ é € \u007f"},  // everything else unchanged
  };
  for (const Case& c : cases) EXPECT_EQ(JsonEscape(c.text), c.escaped) << UnicodeString(c.text);
  // The explicit length 3 keeps the embedded null, where a plain literal would end after "a".
  EXPECT_EQ(JsonEscape(UnicodeString(u"a\0b", 3)), u"a\\u0000b");
}

TEST(Json, JoinedFragmentsParse) {
  const UnicodeString awkward(u"Jan \"de\" Vries\\\r\nté\u0002€");
  const UnicodeString body = JsonObjectBegin() + JsonStringPair(u"language", GetLanguageCode(), true) +
                             JsonArrayBegin(u"persons") + JsonObjectBegin() +
                             JsonStringPair(u"name", awkward, true) + JsonIntPair(u"born", -1850, false) +
                             JsonObjectEnd(true) + JsonObjectBegin() + JsonIntPair(u"born", 1901, false) +
                             JsonObjectEnd(false) + JsonArrayEnd(false) + JsonObjectEnd(false);
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(body.qt().toUtf8(), &error);
  ASSERT_EQ(error.error, QJsonParseError::NoError) << body;
  const QJsonObject root = document.object();
  EXPECT_EQ(root.value("language").toString(), QStringLiteral("NL"));
  const QJsonArray persons = root.value("persons").toArray();
  // Fatal, because the lines below index both persons.
  ASSERT_EQ(persons.size(), 2);
  EXPECT_EQ(UnicodeString(persons[0].toObject().value("name").toString()), awkward);
  EXPECT_EQ(persons[0].toObject().value("born").toInt(), -1850);
  EXPECT_EQ(persons[1].toObject().value("born").toInt(), 1901);
}

TEST(Json, LanguageCodes) {
  // Numbers without a code of their own, such as 3, 11 and 0xFFFFFFFF, fall back to NL.
  const std::pair<uint32_t, const char16_t*> cases[] = {
      {0, u"NL"},  {1, u"NL"},  {2, u"EN"},  {3, u"NL"},  {4, u"FR"},         {5, u"DE"}, {6, u"DA"},
      {7, u"NO"},  {8, u"ES"},  {9, u"PT"},  {10, u"IT"}, {11, u"NL"}, {0xFFFFFFFF, u"NL"},
  };
  for (auto [number, code] : cases) EXPECT_EQ(LanguageCode(number), code) << number;
  EXPECT_EQ(GetLanguageCode(), u"NL");  // no translation table loaded
}
