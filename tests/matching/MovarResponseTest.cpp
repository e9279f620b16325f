/*
 * Feeds answers of the relay and the matching service to the reader and checks the result object
 * that comes out. An envelope is first read as XML, giving a message type and a JSON text, and the
 * JSON is then read by nesting level; with the third argument of ProcessResult false the JSON
 * comes bare. An error answer still gives a result, with its code, while text that cannot be read
 * gives none. Rate limits are passed by pointer, which may be null, and an error answer can change
 * the wait in them.
 */
#include "matching/MovarResponse.h"

#include <gtest/gtest.h>

#include "platform/runtime/Clock.h"

namespace {

// The JSON goes in as it is, so a caller has to escape or wrap any < or & in it, unless the answer
// is meant to be malformed.
std::string Envelope(int type, const std::string& json) {
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?><Message><MessageType>" + std::to_string(type) +
         "</MessageType>\n\r<JSON>" + json + "</JSON></Message>";
}

// The same key names return at several levels, such as record_matches at the top and under
// aggregate_value_add, so a search by name alone would mix them up.
const char kMatchAnswer[] = R"({
  "link": "https:\/\/www.example.test\/research\/abc123def?x=1",
  "request_id": "abc123def0123456789012345678901234567890",
  "match_confidence": 55, "count":	3,
  "record_matches": {"pending": 2, "confirmed": 1, "rejected": 0},
  "smart_matches": {"pending": 0, "confirmed": 4, "rejected": 1},
  "all": {"pending": 2, "confirmed": 5, "rejected": 1},
  "aggregate_value_add": {
    "record_matches": {"score": 7, "factors": [{"name": "Father", "modifier": "adds"}, {"name": "CHILD", "modifier": "improves"}]},
    "smart_matches": {"score": 3, "factors": [{"name": "aunt"}]},
    "all": {"score": 9, "factors": []}
  },
  "external_matches": [{"individual_id": "I-1500-42"}]
})";

}  // namespace

TEST(MovarResponse, TokenAnswers) {
  Clock::SetFixedNow({2024, 3, 10, 12, 0, 0, 0, 0});
  const auto token = movar::ParseMessage(Envelope(5, R"({"bearer_token":"T0k3n","life_time":120})"), nullptr);
  ASSERT_TRUE(token);
  EXPECT_EQ(token->ErrorCode, 0);
  EXPECT_EQ(token->Token.GetToken(), u"T0k3n");  // a two-hour token is valid
  // life_time counts minutes: 120 from the fixed 12:00 gives 14:00.
  EXPECT_EQ(token->Token.GetExpiry().Time.GetHour(), 14);
  EXPECT_EQ(token->Match.Soort, 1u);

  const auto refused = movar::ParseMessage(Envelope(5, R"({"error":401,"error_description":"bad key"})"), nullptr);
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->ErrorCode, 401);
  EXPECT_EQ(refused->ErrorDescription, u"bad key");
  EXPECT_EQ(refused->Token.GetToken(), u"");
  Clock::ClearFixedNow();
}

TEST(MovarResponse, MatchAnswerIsReadAtTheRightLevels) {
  MyHeritageRateLimiting limits;
  const auto result = movar::ProcessResult(kMatchAnswer, 4, false, &limits);
  ASSERT_TRUE(result);
  const MyHeritageMatch& m = result->Match;
  EXPECT_EQ(result->Link, "https://www.example.test/research/abc123def?x=1");
  EXPECT_EQ(m.GetRequestId(), u"abc123def01234567890123456789012");  // cut to 32
  EXPECT_EQ(m.MatchConfidence, 55);
  EXPECT_EQ(m.Count, 3);
  EXPECT_EQ(std::make_tuple(m.RecordPending, m.RecordConfirmed, m.RecordRejected, m.RecordScore), std::make_tuple(2, 1, 0, 7));
  EXPECT_EQ(std::make_tuple(m.SmartPending, m.SmartConfirmed, m.SmartRejected, m.SmartScore), std::make_tuple(0, 4, 1, 3));
  EXPECT_EQ(std::make_tuple(m.AllPending, m.AllConfirmed, m.AllRejected, m.AllScore), std::make_tuple(2, 5, 1, 9));
  // I-1500-42 gives 42, the digits after the last hyphen.
  EXPECT_EQ(m.Persoon, 42u);
  EXPECT_EQ(m.Soort, 1u);
  EXPECT_NE(m.CallDate, 0u);
  ASSERT_EQ(result->ValueAdds.size(), 3u);
  // The two factors of record_matches come first and carry type 1, the one of smart_matches type
  // 2; the empty list under all adds nothing.
  EXPECT_EQ(std::make_tuple(result->ValueAdds[0].MatchType, result->ValueAdds[0].Factor, result->ValueAdds[0].Modifier),
            std::make_tuple(1, 1, 0));
  EXPECT_EQ(std::make_tuple(result->ValueAdds[1].Factor, result->ValueAdds[1].Modifier), std::make_tuple(17, 1));
  // An unknown name and an absent modifier still give an entry, with 0 and -1.
  EXPECT_EQ(std::make_tuple(result->ValueAdds[2].MatchType, result->ValueAdds[2].Factor, result->ValueAdds[2].Modifier),
            std::make_tuple(2, 0, -1));

  // Key names inside values do not move the reader.
  const auto tricky = movar::JsonParseResponse(R"({"link":"all record_matches count","count":1,"all":{"pending":4}})", nullptr);
  ASSERT_TRUE(tricky);
  EXPECT_EQ(tricky->Match.Count, 1);
  EXPECT_EQ(tricky->Match.AllPending, 4);
  EXPECT_EQ(tricky->Match.RecordPending, 0);
}

TEST(MovarResponse, ErrorAnswersAndRetryWaits) {
  struct Case {
    const char* json;
    int32_t code;
    int32_t wait;
  };
  const Case cases[] = {
      {R"({"error":429,"retry_after":60})", 429, 60},
      {R"({"error":503,"retry_after":99999999})", 503, movar::kMaxWaitSeconds},
      {R"({"error":400,"retry_after":60})", 400, 7},  // the wait stays
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    MyHeritageRateLimiting limits;
    // Starting at 7 tells a wait left alone from one set to zero.
    limits.SetWait(7);
    const auto result = movar::ProcessResult(c.json, 4, false, &limits);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->ErrorCode, c.code);
    EXPECT_EQ(limits.GetWait(), c.wait);
    EXPECT_EQ(result->Match.Count, 0);
  }
  // A quoted error is no error: the answer is read as a match answer.
  EXPECT_EQ(movar::JsonParseResponse(R"({"error":"x","count":2})", nullptr)->Match.Count, 2);
}

TEST(MovarResponse, UnreadableAnswersGiveNoResult) {
  for (const std::string& text : {std::string("no envelope"), Envelope(3, "{}"), Envelope(4, "{\"count\":"),
                                  Envelope(4, "[1]"), std::string("<Message><MessageType>x</MessageType></Message>"),
                                  std::string("<Message><MessageType>4</MessageType></Message>")}) {
    // In turn: no XML at all, type 3 where 4 was asked, JSON cut short, an array at the top, a
    // type that is no number, and no JSON element.
    EXPECT_FALSE(movar::ProcessResult(text, 4, true, nullptr)) << text;
  }
  // The relay escapes its JSON element as XML; the entities are undone before reading.
  const auto escaped = movar::ProcessResult(Envelope(4, "{&quot;count&quot;:5,&quot;link&quot;:&quot;a&amp;b&lt;&quot;}"),
                                            4, true, nullptr);
  ASSERT_TRUE(escaped);
  EXPECT_EQ(escaped->Match.Count, 5);
  EXPECT_EQ(escaped->Link, "a&b<");
}

TEST(MovarResponse, TheEnvelopeIsReadAsXml) {
  // A comment, character data and numeric references are XML, not text to cut between tags.
  const std::string decoy = "<!-- <Message><MessageType>5</MessageType><JSON>{\"bearer_token\":\"vals\"}</JSON></Message> -->";
  // Cutting between the first tags would yield the token inside the comment. The expected one
  // follows it, with quotes written as both decimal and hexadecimal references.
  const auto token = movar::ProcessResult(decoy + "<Message><MessageType>5</MessageType><JSON>{&#34;bearer_token&#x22;:"
                                                  "\"echt\",\"life_time\":60}</JSON></Message>",
                                          5, true, nullptr);
  ASSERT_TRUE(token);
  EXPECT_EQ(token->Token.GetToken(), u"echt");
  const auto data = movar::ProcessResult(Envelope(4, "<![CDATA[{\"count\":5,\"link\":\"a<b\"}]]>"), 4, true, nullptr);
  ASSERT_TRUE(data);
  EXPECT_EQ(data->Match.Count, 5);
  EXPECT_EQ(data->Link, "a<b");
  const auto envelope = movar::ReadEnvelope(Envelope(4, "{&quot;count&quot;:1}"));
  ASSERT_TRUE(envelope);
  EXPECT_EQ(envelope->MessageType, 4);
  EXPECT_EQ(envelope->Json, "{\"count\":1}");
  // Not well-formed: no answer, also when the elements are all there.
  for (const std::string& text : {Envelope(4, "{\"count\":1}") + "<", Envelope(4, "{\"count\":1} & 2"),
                                  std::string("<Message><MessageType>4</MessageType><JSON>{}</JSON>")}) {
    // In turn: a stray < behind the root, a bare &, and a Message that is not closed.
    EXPECT_FALSE(movar::ProcessResult(text, 4, true, nullptr)) << text;
  }
}

TEST(MovarResponse, DeeplyNestedAnswersAreRefused) {
  const auto repeat = [](const std::string& piece, size_t bytes) {
    std::string out;
    out.reserve(bytes + piece.size());
    while (out.size() < bytes) out += piece;
    return out;
  };
  // A reader that called itself for each level would run out of stack at these depths, so it has
  // to give up at a limit.
  constexpr size_t kHalf = 5 * 1024 * 1024;  // ten megabytes in all
  // The closing tag has four bytes against three, hence the factor: both halves hold 1,747,627
  // tags, so the nesting is balanced.
  const std::string deepXml = repeat("<x>", kHalf) + repeat("</x>", kHalf * 4 / 3);
  const std::string deepJson = repeat("[", kHalf) + repeat("]", kHalf);
  // The opening piece has five bytes, so a fifth of the size gives as many closing braces:
  // 1,048,576 each.
  const std::string deepObject = repeat("{\"a\":", kHalf) + "1" + repeat("}", kHalf / 5);
  for (const std::string& text : {Envelope(4, deepXml), deepXml + Envelope(4, "{}"), Envelope(4, deepJson),
                                  Envelope(4, deepObject)}) {
    // Cut off, or a failure would print megabytes.
    EXPECT_FALSE(movar::ProcessResult(text, 4, true, nullptr)) << text.substr(0, 120);
  }
  EXPECT_FALSE(movar::ProcessResult(deepJson, 4, false, nullptr));
}

TEST(MovarResponse, FactorCodesAndIndividualIds) {
  EXPECT_EQ(movar::FactorCode("Father"), 1);
  EXPECT_EQ(movar::FactorCode("PERSONALPHOTO"), 9);
  EXPECT_EQ(movar::FactorCode("child"), 17);
  EXPECT_EQ(movar::FactorCode("aunt"), 0);
  for (const auto& [id, person] : {std::pair{"42", 42u}, std::pair{"X-abc", 0u}, std::pair{"G-1-99999999999", 0u}}) {
    // Here external_matches is a single object rather than an array, and both are read. The number
    // 99999999999 gives 0 and does not wrap round into some other person.
    const auto r = movar::JsonParseResponse(std::string(R"({"external_matches":{"individual_id":")") + id + "\"}}", nullptr);
    EXPECT_EQ(r->Match.Persoon, person) << id;
  }
}
