/*
 * Pins down the XML envelope and the direct address built from the MyHeritage settings, and the
 * masking of credentials in text meant for the log. The message tests run on a fixture that fills
 * the global settings, so a test changes a setting and looks at the text built from it. The
 * redaction tests need no settings; they feed in text with many kinds of escapes and look for
 * leftovers of the secret. Masking goes by key name, by a list of known secrets, or by both.
 */
#include "matching/MovarMessage.h"

#include <gtest/gtest.h>

#include "matching/Redaction.h"
#include "settings/nsOrvelinSettings.h"

class MovarMessage : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& s = nsOrvelinSettings::PreferencesOnlineServicesMyHeritage;
    // Emptying the record first gives the fields not set here their start values, such as Type,
    // which decides on the MatchType element.
    s = {};
    s.MatchesPending = true;
    s.MinimalConfidence = 10;
    s.MyHeritageError = 200;
  }
  // The settings are global, so without this reset the values of one test would reach tests
  // elsewhere in the same program.
  void TearDown() override { nsOrvelinSettings::PreferencesOnlineServicesMyHeritage = {}; }
};

TEST_F(MovarMessage, EnvelopeBytes) {
  TreeGuid guid;
  guid.Data1 = 0x1A2B3C4D;
  guid.Data2 = 0xABCD;
  guid.Data3 = 0x0102;
  // Eight different bytes, so a swap would show: A0 and A1 form the fourth group of the text, A2
  // to A7 the fifth.
  for (int i = 0; i < 8; ++i) guid.Data4[i] = static_cast<uint8_t>(0xA0 + i);
  const std::string id = movar::GuidText(guid);
  EXPECT_EQ(id, "1A2B3C4D-ABCD-0102-A0A1-A2A3A4A5A6A7");
  const std::string settings =
      "<MovarSettings><Offline>false</Offline><Error>200</Error><MinimalMatchConfidence>10</MinimalMatchConfidence>"
      "<MatchType>all</MatchType></MovarSettings>";
  EXPECT_EQ(movar::GetMovarSettings(), settings);
  // Type 5 leaves out the JSON element, so the body passed in disappears. The break after
  // MessageType is LF then CR, the reverse of the usual pair, and has to stay that way for this
  // comparison.
  EXPECT_EQ(movar::BuildEnvelope(5, id, 12, "{\"ignored\":1}"),
            "<?xml version=\"1.0\" encoding=\"utf-8\"?><Message><MessageType>5</MessageType>\x0A\x0D"
            "<ServiceProvider>1</ServiceProvider><UserId>" + id + "</UserId><Reference>12</Reference>" + settings +
            "</Message>");
  // A value cannot close the element: the JSON goes in escaped, its UTF-8 unchanged.
  const std::string match = movar::BuildEnvelope(3, id, 7, "{\"n\":\"</JSON><x>&R\xC3\xA9\"}");
  EXPECT_NE(match.find("<JSON>{\"n\":\"&lt;/JSON&gt;&lt;x&gt;&amp;R\xC3\xA9\"}</JSON></Message>"), std::string::npos);

  auto& s = nsOrvelinSettings::PreferencesOnlineServicesMyHeritage;
  s.Type = 3;
  s.MyHeritageError = -1;
  s.MyHeritageOffline = true;
  EXPECT_EQ(movar::GetMovarSettings(),
            "<MovarSettings><Offline>true</Offline><Error>-1</Error><MinimalMatchConfidence>10</MinimalMatchConfidence>"
            "</MovarSettings>");
}

TEST_F(MovarMessage, DirectAddress) {
  auto& s = nsOrvelinSettings::PreferencesOnlineServicesMyHeritage;
  // The token is percent-encoded, since a bare & would start a new parameter: t+k/n&x becomes
  // t%2Bk%2Fn%26x. Only pending is switched on by the fixture.
  EXPECT_EQ(movar::DirectMatchUrl("https://api.test", "0a1b", "t+k/n&x"),
            "https://api.test/matchingrequest-0a1b?bearer_token=t%2Bk%2Fn%26x&match_status=pending"
            "&minimal_match_confidence=10&list_matches=1");
  struct Case {
    bool pending, confirmed, rejected;
    const char* statuses;
  };
  for (const Case& c : {Case{true, true, true, "pending%2Cconfirmed%2Crejected"}, Case{false, true, true, "confirmed%2Crejected"},
                        Case{false, false, false, ""}}) {
    s.MatchesPending = c.pending;
    s.MatchesConfirmed = c.confirmed;
    s.MatchesRejected = c.rejected;
    // The search runs on to the next parameter name, so a surplus status behind the list would
    // fail too. With all three off the parameter stays, with no value.
    EXPECT_NE(movar::DirectMatchUrl("https://api.test/", "k", "t").find(std::string("&match_status=") + c.statuses +
                                                                        "&minimal_match_confidence="),
              std::string::npos)
        << c.statuses;
  }
}

TEST_F(MovarMessage, HelpersAndEndpoints) {
  EXPECT_EQ(movar::StripLineBreaks(u"\r\n\r"), u"");
  EXPECT_EQ(movar::StripLineBreaks(u"a\r\nb"), u"ab");
  for (const auto& [url, allowed] :
       {std::pair{"https://relay.test/Movarserver.ashx", true}, std::pair{"HTTPS://relay.test", true},
        std::pair{"http://localhost/Movarserver.ashx", false}, std::pair{"https://", false},
        std::pair{"https:///x", false}, std::pair{"ftp://x", false}, std::pair{"", false},
        std::pair{"https://a b", false}}) {
    // The scheme must be https in either case of letters, followed by a host and without spaces;
    // plain http is refused even for localhost.
    EXPECT_EQ(movar::IsAllowedEndpoint(url), allowed) << url;
  }
}

TEST(Redaction, CredentialsNeverShow) {
  struct Case {
    const char* in;
    const char* out;
  };
  const Case cases[] = {
      {R"({"client_key" : "0123456789abcdef0123456789abcdef","x":1})", R"({"client_key" : "********","x":1})"},
      {R"({"bearer_token":"abc\"def","life_time":120})", R"({"bearer_token":"********","life_time":120})"},
      {R"({"bearer_token": 12345})", R"({"bearer_token": ********})"},
      {"https://a.test/matchingrequest-1?bearer_token=SECRET&match_status=x",
       "https://a.test/matchingrequest-1?bearer_token=********&match_status=x"},
      {"https://a.test/?bearer_token=SECRET", "https://a.test/?bearer_token=********"},
      {"Authorization: Bearer SECRET\r\nX: 1", "Authorization: ********\r\nX: 1"},
      {"nothing to hide", "nothing to hide"},
  };
  // The mask has a fixed length, so it does not give away the length of the value. An escaped
  // quote does not end a quoted value, a bare number ends at the brace, an address parameter at
  // the &, and a header value at the line break.
  for (const Case& c : cases) EXPECT_EQ(RedactSecrets(std::string(c.in)), c.out) << c.in;
  EXPECT_EQ(RedactSecrets(std::string("failed for T0k3nValue at x"), {"T0k3nValue", ""}), "failed for ******** at x");
  EXPECT_EQ(RedactSecrets(UnicodeString(u"?bearer_token=é")), u"?bearer_token=********");
}

TEST(Redaction, EscapedTokensNeverShowInTheLog) {
  // Every form in which the relay and the service can send a token: a direct JSON answer, the JSON
  // of an envelope XML-escaped by name or by number, JSON inside a JSON string, and a known
  // secret that itself comes escaped.
  const char* const forms[] = {
      R"({"bearer_token":"Tok/en+1&2","life_time":120})",
      R"(<Message><MessageType>5</MessageType><JSON>{&quot;bearer_token&quot;:&quot;Tok/en+1&amp;2&quot;}</JSON></Message>)",
      R"(<JSON>{&#34;bearer_token&#34; : &#34;Tok/en+1&amp;2&#34;}</JSON>)",
      R"(<JSON>{&#x22;bearer_token&#x22;:&#x22;Tok/en+1&amp;2&#x22;}</JSON>)",
      R"({"message":"{"bearer_token":"Tok\/en+1&2"}"})",
      R"({"message":"{"bearer_token":"Tok/en+1&2"}"})",
      R"({"client_key":"Tok/en+1&2"})",
      R"(<JSON>{&quot;client_key&quot;:&quot;Tok/en+1&amp;2&quot;}</JSON>)",
      R"(geweigerd: Tok/en+1&amp;2 en Tok\/en+1&2)",
  };
  for (const char* form : forms) {
    const std::string logged = RedactSecrets(std::string(form), {"Tok/en+1&2"});
    // Looks for the first letters only, as a token written with escapes would not match its plain
    // spelling.
    EXPECT_EQ(logged.find("Tok"), std::string::npos) << logged;
    EXPECT_NE(logged.find("********"), std::string::npos) << logged;
    // Without the secret known (a new token in an answer), the key alone hides it.
    if (std::string(form).find("token") != std::string::npos) {
      // Only forms with a bearer_token key get here; the client_key forms and the free text do not
      // contain the word in lower case and are skipped.
      EXPECT_EQ(RedactSecrets(std::string(form)).find("Tok"), std::string::npos) << form;
    }
  }
}

TEST(Redaction, KeysAndValuesAreComparedDecoded) {
  // A key or a value may come with any of the escapes that JSON and XML allow, in any layering the
  // readers undo: the reader then sees the plain key, so the log must mask its value as well.
  const char* const forms[] = {
      R"({"\u0062earer_token":"SECRET42"})",
      R"({"bearer\u005Ftoken" : "SECRET42"})",
      R"({"\u0062\u0065\u0061\u0072\u0065\u0072\u005f\u0074\u006f\u006b\u0065\u006e":SECRET42})",
      R"({"\u0063lient_key":"SECRET42"})",
      R"(<JSON>{&quot;\u0062earer_token&quot;:&quot;SECRET42&quot;}</JSON>)",
      R"(<JSON>{&quot;&#98;earer_token&quot;:&quot;SECRET42&quot;}</JSON>)",
      R"(<JSON>{&#x22;&#x62;earer&#95;token&#x22;:&#x22;SECRET42&#x22;}</JSON>)",
      R"(<JSON>{&quot;&#92;u0062earer_token&quot;:&quot;SECRET42&quot;}</JSON>)",
      R"({"message":"{\"\\u0062earer_token\":\"SECRET42\"}"})",
      R"({"message":"{\u0022bearer_token\u0022:\u0022SECRET42\u0022}"})",
      R"({"url":"https://a.test/?bearer\u005ftoken=SECRET42"})",
      R"(<JSON>https://a.test/?x=1&amp;bearer_token=SECRET42</JSON>)",
      R"({"headers":"Authori\u007aation: Bearer SECRET42"})",
  };
  for (const char* form : forms) {
    const std::string logged = RedactSecrets(std::string(form));
    // The last two characters give away a mask that stops too early, and they occur nowhere else
    // in the forms.
    EXPECT_EQ(logged.find("42"), std::string::npos) << form << " -> " << logged;
    EXPECT_NE(logged.find("********"), std::string::npos) << logged;
  }
  // A known secret escaped in a way of its own.
  for (const char* form : {R"(weg: S\u0045CRET42)", R"(<a>S&#69;CRET42</a>)", R"("S\\u0045CRET42")"}) {
    // Each form writes the E as an escape, 0045 in hexadecimal or 69 in decimal, so a search for
    // the plain secret would miss it.
    const std::string logged = RedactSecrets(std::string(form), {"SECRET42"});
    EXPECT_EQ(logged.find("42"), std::string::npos) << form << " -> " << logged;
  }
  // The rest of the text stays as it was.
  EXPECT_EQ(RedactSecrets(std::string(R"({"\u0062earer_token":"a\"b","x":"\u0062"})")),
            R"({"\u0062earer_token":"********","x":"\u0062"})");
}
