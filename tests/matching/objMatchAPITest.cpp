// Answers taken over into the tree, and the request text of a person.
#include "matching/objMatchAPI.h"

#include <gtest/gtest.h>

#include "platform/runtime/JsonValue.h"
#include "model/PersonComplete.h"
#include "settings/nsOrvelin.h"
#include "tests/support/PersonFixture.h"
#include "tree/StamboomFeiten.h"
#include "tree/StamboomMatches.h"
#include "tree/StamboomMateriaal.h"
#include "tree/StamboomPublicatie.h"
#include "tree/StamboomRelaties.h"
#include "tree/StamboomTeksten.h"

namespace {

using persontest::U;

// Gives each test a tree with one man, Jan Jansen, and known service settings. Those settings are
// global, so they are set before the test and put back to their defaults after it; otherwise the
// privacy filter or the pending option of one test would decide the result of the next.
class ObjMatchApiTest : public persontest::TreeTest {
 protected:
  void SetUp() override {
    TreeTest::SetUp();
    nsOrvelinSettings::PreferencesOnlineServices.PrivacyFilter = false;
    nsOrvelinSettings::PreferencesOnlineServicesMyHeritage = {};
    nsOrvelinSettings::PreferencesOnlineServicesMyHeritage.MatchesPending = true;
    person = Person(u"Jan", u"Jansen", Geslacht::Man);
  }
  void TearDown() override {
    nsOrvelinSettings::PreferencesOnlineServices = {};
    nsOrvelinSettings::PreferencesOnlineServicesMyHeritage = {};
    TreeTest::TearDown();
  }

  // Builds a successful answer: no error code is filled in, and the link ends in the request id so
  // that it can be split into a prefix and an id. Each pair in adds is a category and a factor, so
  // {{1, 1}, {0, 2}} gives two value adds, the second in category 0.
  static MyHeritageMatchComplete Answer(int count, std::vector<std::pair<int, int>> adds = {}) {
    MyHeritageMatchComplete a;
    a.Match.Soort = 1;
    a.Match.SetRequestId(u"req1");
    a.Match.Count = count;
    a.Match.RecordPending = count;
    a.Match.AllScore = 5;
    a.Link = "https://results.test/r/req1";
    const objDatetime now;
    a.Match.SetDatumTijd1(now);
    for (const auto& [category, factor] : adds) {
      MyHeritageValueAdd v;
      v.MatchType = category;
      v.Factor = factor;
      v.Modifier = 0;
      a.ValueAdds.push_back(v);
    }
    return a;
  }

  uint32_t person = 0;
};

}  // namespace

TEST_F(ObjMatchApiTest, AnAnswerIsStoredOnceAndAgainOnlyWhenSomethingChanged) {
  objMatchAPI api(tree.get());
  std::vector<UnicodeString> monitor;
  // Collects the lines meant for the monitor window, so that the test can read the outcome of a
  // call that stores nothing.
  const auto sink = [&](const UnicodeString& line) { monitor.push_back(line); };
  MyHeritageMatchComplete first = Answer(3, {{1, 1}, {0, 2}});
  // The number after the person is the mark that a stored answer leaves in OnlineResultMark. The
  // value 4 used further on also forces storing, even when nothing differs.
  api.VerwerkResultaat(&first, person, 3, sink);
  MyHeritageMatch stored = tree->Matches().GetMatches(person, 1);
  EXPECT_EQ(stored.Count, 3);
  EXPECT_NE(stored.LinkTextId, 0u);
  // Only the part before the request id is kept as a shared text: the link minus "req1" leaves the
  // prefix checked here.
  EXPECT_EQ(tree->Teksten().Text(orvfMatchUrlPrefix, stored.LinkTextId), u"https://results.test/r/");
  EXPECT_EQ(tree->Matches().GetValueAdds(stored, 0).size(), 1u);  // the "all" section is never stored
  EXPECT_EQ(Rec(person).OnlineResultMark, 3u);
  EXPECT_TRUE(Rec(person).GetFlag(PersoonFlag::OnlineMatching));

  // The same answer later: nothing is written.
  MyHeritageMatchComplete same = Answer(3, {{1, 1}});
  // The call date serves as a probe. It does not count as a change, so it reaches the tree only if
  // the record is really written. Leaving out the category 0 value add makes no difference either,
  // because it was not stored the first time.
  same.Match.CallDate = 12345;
  api.VerwerkResultaat(&same, person, 3, sink);
  EXPECT_EQ(monitor.back(), u"No new matches found");
  EXPECT_NE(tree->Matches().GetMatches(person, 1).CallDate, 12345u);
  // Expired data is always stored again; a new value add counts as a change.
  api.VerwerkResultaat(&same, person, 4, sink);
  EXPECT_EQ(tree->Matches().GetMatches(person, 1).CallDate, 12345u);
  // The count is still 3; the added category 2 alone makes this answer different, and the stored
  // list grows from one value add to two.
  MyHeritageMatchComplete more = Answer(3, {{1, 1}, {2, 3}});
  api.VerwerkResultaat(&more, person, 3, sink);
  EXPECT_EQ(tree->Matches().GetValueAdds(tree->Matches().GetMatches(person, 1), 0).size(), 2u);
}

// Goes through the kinds of failure one after another on the same person. The count of 4 from the
// first good answer is the witness: it has to survive every one of them.
TEST_F(ObjMatchApiTest, ErrorsKeepTheStoredAnswer) {
  objMatchAPI api(tree.get());
  MyHeritageMatchComplete good = Answer(4);
  api.VerwerkResultaat(&good, person, 3);

  // A 404 marks the person's request as failed but leaves the earlier matches in place.
  MyHeritageMatchComplete notFound;
  notFound.ErrorCode = 404;
  notFound.ErrorDescription = u"weg";
  api.VerwerkResultaat(&notFound, person, 3);
  EXPECT_TRUE(Rec(person).GetFlag(PersoonFlag::OnlineRequestFailed));
  EXPECT_EQ(tree->Matches().GetMatches(person, 1).Count, 4);

  // A null answer is accepted and changes nothing in the stored matches.
  api.VerwerkResultaat(nullptr, person, 3);
  EXPECT_EQ(tree->Matches().GetMatches(person, 1).Count, 4);

  // A server failure moves only the next request and sets the wait mark.
  api.VerwerkResultaat(&good, person, 4);
  MyHeritageMatchComplete server;
  server.ErrorCode = 500;
  // The answer carries a next date but a count of its own that was never set, so a plain overwrite
  // would lose the 4 matches.
  server.Match.NextDate = PackedDate(1, 1, 2030).GetValue();
  api.VerwerkResultaat(&server, person, 3);
  const MyHeritageMatch kept = tree->Matches().GetMatches(person, 1);
  EXPECT_EQ(kept.Count, 4);
  EXPECT_EQ(kept.NextDate, PackedDate(1, 1, 2030).GetValue());
  EXPECT_TRUE(Rec(person).GetFlag(PersoonFlag::OnlineFlag3));
  // The mark 4 comes from the good answer just before. The failed call passed 3, which must not
  // replace it.
  EXPECT_EQ(Rec(person).OnlineResultMark, 4u);

  // A person deleted meanwhile is left alone.
  api.VerwerkResultaat(&good, 9999, 3);
  // Person 0 in the returned record means that nothing is stored under this number.
  EXPECT_EQ(tree->Matches().GetMatches(9999, 1).Persoon, 0u);
}

TEST_F(ObjMatchApiTest, TokenIsTakenOnlyFromAGoodAnswer) {
  objMatchAPI api(tree.get());
  MyHeritageAccessToken token;
  token.SetToken(u"oud");
  MyHeritageMatchComplete refused;
  refused.ErrorCode = 401;
  // The refused answer does carry a new token, so it is the error code and not an absent token
  // that keeps the old one in use.
  refused.Token.SetToken(u"nieuw");
  api.VerwerkToken(&refused, token);
  api.VerwerkToken(nullptr, token);
  token.SetExpiry(objDatetime(PackedDate(1, 1, 2030), objTime(0u)));
  EXPECT_EQ(token.GetToken(), u"oud");
  MyHeritageMatchComplete good;
  good.Token.SetToken(u"nieuw");
  good.Token.SetExpiry(objDatetime(PackedDate(1, 1, 2030), objTime(0u)));
  api.VerwerkToken(&good, token);
  EXPECT_EQ(token.GetToken(), u"nieuw");
}

TEST_F(ObjMatchApiTest, RequestTextIsValidJsonWithTheFamily) {
  const uint32_t father = Person(u"Klaas", u"Bakker", Geslacht::Man);
  // The quotes would end the JSON string early unless escaped, and the tab at the end has to be
  // trimmed. The birth date feeds the event check below.
  const uint32_t mother = Person(u"Anna \"An\"\t", u"de Vries", Geslacht::Vrouw, PackedDate(12, 3, 1898).GetValue());
  const uint32_t child = Person(u"Piet", u"Jansen", Geslacht::Man);
  ASSERT_TRUE(Link(person, father, RelatieType::Ouder));
  ASSERT_TRUE(Link(person, mother, RelatieType::Ouder));
  ASSERT_TRUE(Link(person, child, RelatieType::Kind));
  nsOrvelin::MatchClientKey = u"0123456789abcdef0123456789abcdef";
  PersonComplete proband(tree.get(), person, false);
  const UnicodeString text = objMatchAPI(tree.get()).BuildRequest(proband);
  // The key is a global, so it is cleared as soon as the text is built. Doing this before the
  // first assertion on the text keeps a failed assertion from leaving the key behind for other
  // tests.
  nsOrvelin::MatchClientKey = UnicodeString();
  // Parsing the text back, instead of comparing strings, proves that the escaping is valid and
  // keeps the test independent of spacing and member order.
  const auto json = JsonValue::Parse(text.ToUtf8());
  ASSERT_TRUE(json) << text.ToUtf8();
  EXPECT_EQ(json->String("client_key"), "0123456789abcdef0123456789abcdef");
  EXPECT_EQ(json->String("match_type"), "all");
  EXPECT_EQ(json->String("last_name"), "Jansen");
  EXPECT_EQ(json->String("father_last_name"), "Bakker");
  EXPECT_EQ(json->String("gender"), "M");
  EXPECT_EQ(json->String("is_alive"), "true");
  ASSERT_TRUE(json->Find("parent_ids"));
  EXPECT_EQ(json->Find("parent_ids")->Items().size(), 2u);
  const JsonValue* family = json->Find("close_family");
  ASSERT_TRUE(family && family->IsArray());
  ASSERT_EQ(family->Items().size(), 3u);
  // Both parents come before the child, so index 1 is the mother, linked second, and index 2 the
  // child.
  const JsonValue& mum = family->Items()[1];
  EXPECT_EQ(mum.String("relationship_type"), "mother");
  EXPECT_EQ(mum.String("first_name"), "Anna \"An\"");  // trimmed, quotes escaped and read back
  ASSERT_TRUE(mum.Find("events"));
  EXPECT_EQ(mum.Find("events")->Items()[0].String("date"), "12 MAR 1898");
  EXPECT_EQ(family->Items()[2].String("relationship_type"), "child");
  const std::string id = json->String("individual_id").value_or("");
  // The id is 36 characters, one separator and the record number in decimal: 38 characters for a
  // one-digit number.
  EXPECT_EQ(id.size(), 36u + 1 + std::to_string(person).size());
}

// These helpers are static and need no tree. MovePrefix changes the names in place, DateText turns
// a packed date into text.
TEST(ObjMatchApi, PrefixesAndDates) {
  struct Case {
    const char16_t* first;
    const char16_t* last;
    const char16_t* newFirst;
    const char16_t* newLast;
  };
  const Case cases[] = {{u"Jan van", u"Dijk", u"Jan", u"van Dijk"},
                        {u"Maria van der", u"Berg", u"Maria", u"van der Berg"},
                        {u"Ivan", u"Smit", u"Ivan", u"Smit"},  // no whole word: nothing moves
                        {u"Van", u"Dijk", u"", u"Van Dijk"}};
  for (const Case& c : cases) {
    MMAPINames names;
    names.FirstName = c.first;
    names.LastName = c.last;
    // Both prefixes are tried in turn on the same names. "Maria van der" does not end in "van", so
    // the first call leaves it alone and the second moves "van der". For "Jan van" the first call
    // does the work and the second finds nothing more. "Van" matches despite its capital, which it
    // keeps, and leaves the first name empty.
    objMatchAPI::MovePrefix(names, u"van");
    objMatchAPI::MovePrefix(names, u"van der");
    EXPECT_EQ(names.FirstName, c.newFirst) << UnicodeString(c.first).ToUtf8();
    EXPECT_EQ(names.LastName, c.newLast) << UnicodeString(c.first).ToUtf8();
  }
  EXPECT_EQ(objMatchAPI::DateText(PackedDate(12, 3, 1898).GetValue()), u"12 MAR 1898");
  // April has no day 31, so the day is dropped and the month and year remain. In the same way a
  // date with only a year gives just the year, and zero gives an empty text.
  EXPECT_EQ(objMatchAPI::DateText(PackedDate(31, 4, 1900).GetValue()), u"APR 1900");
  EXPECT_EQ(objMatchAPI::DateText(0), u"");
  EXPECT_EQ(objMatchAPI::DateText(PackedDate(0, 0, 1750).GetValue()), u"1750");
}

TEST_F(ObjMatchApiTest, TheProbandSendsItsFactsPictureAndTheCouplesEvents) {
  const uint32_t wife = Person(u"Marie", u"Smit", Geslacht::Vrouw);
  const uint32_t relation = Couple(person, wife, HuwelijkType::Huwelijk, persontest::Date(3, 5, 1920));
  HUWELIJK couple;
  // The record that Couple made is read first, so that saving it with the banns date added keeps
  // the marriage date of 3 May 1920.
  tree->Publicatie().GetHuwelijk(relation, person, wife, couple, false);
  couple.BannsDate = persontest::Date(1, 4, 1920);
  ASSERT_TRUE(tree->Relaties().SaveHuwelijk(couple));
  const auto fact = [&](int32_t kind, uint32_t value, uint32_t start, uint32_t end) {
    FEIT f;
    f.Kind = kind;
    f.StartDate = start;
    f.EndDate = end;
    // An occupation keeps its text number in a field of its own; the other kinds use Value. The
    // category below therefore goes into Value, although its text comes from the occupation table.
    if (kind == FeitSoort::Beroep) f.Occupation = value; else f.Value = value;
    return f;
  };
  FEIT address = fact(FeitSoort::Adres, Text(orvfStraat, u"Dorpsstraat 1"), 0, 0);
  address.SetPostcode(u"1234 AB");
  address.Place = Text(orvfPlaats, u"Utrecht");
  // The part between [* and *] is protected text and must not reach the request. With no start
  // date and only an end year, the date member is sent but empty.
  FEIT occupation = fact(FeitSoort::Beroep, Text(orvfBeroep, u"bakker[* geheim*]"), 0, persontest::Date(0, 0, 1930));
  // Has a valid start date, so its absence from the request is due to its kind and not to missing
  // data.
  FEIT category = fact(FeitSoort::Categorie, Text(orvfBeroep, u"niet verzonden"), persontest::Date(0, 0, 1910), 0);
  for (FEIT* f : {&address, &occupation, &category}) tree->Feiten().AddFeit(person, ObjectSoort::Persoon, *f, false);

  ARCHIVE foto(7);
  foto.Path = Text(orvfMateriaalTekst, u"portret.jpeg");
  foto.MediaKind = MediaSoort::Foto;
  // The picture is marked for publication here, and its link to the person carries a mark of its
  // own below.
  foto.SetPublish(true);
  ARCHIVE_KOPPELING link;
  link.Volgorde = 1;
  link.SetVlag(true);
  ASSERT_TRUE(tree->Materiaal().AddMateriaal(person, ObjectSoort::Persoon, foto, link));

  PersonComplete proband(tree.get(), person, false);
  // All three facts are loaded; leaving out the category is therefore the work of BuildRequest.
  ASSERT_EQ(proband.Feiten.size(), 3u);
  const UnicodeString text = objMatchAPI(tree.get()).BuildRequest(proband);
  const auto json = JsonValue::Parse(text.ToUtf8());
  ASSERT_TRUE(json) << text.ToUtf8();

  // A picture sent inside the request is not counted. The count covers those left out, as the PNG
  // test below shows with 1.
  EXPECT_EQ(json->String("photos_count"), "0");
  const JsonValue* images = json->Find("images");
  ASSERT_TRUE(images && images->Items().size() == 1u) << text.ToUtf8();
  EXPECT_EQ(images->Items()[0].String("url"), "data:image/jpg;base64,K7QW29");

  const JsonValue* events = json->Find("events");
  ASSERT_TRUE(events) << text.ToUtf8();
  // Writes each event as type|date|place|header, with "-" for a member that is absent. This keeps
  // absent and empty apart: "OCCU||-|bakker" has an empty date but no place at all.
  std::vector<std::string> seen;
  for (const JsonValue& e : events->Items())
    seen.push_back(e.String("event_type").value_or("") + "|" + e.String("date").value_or("-") + "|" +
                   e.String("place").value_or("-") + "|" + e.String("header").value_or("-"));
  // The address has no place of its own, only the end date makes the occupation's date pair (empty),
  // the protected text stays home and the category is not sent.
  const std::vector<std::string> expected = {"RESI|-|-|Dorpsstraat 1, 1234 AB, Utrecht", "OCCU||-|bakker"};
  EXPECT_EQ(seen, expected);

  const JsonValue* family = json->Find("close_family");
  ASSERT_TRUE(family && family->Items().size() == 1u);
  const JsonValue& spouse = family->Items()[0];
  EXPECT_EQ(spouse.String("relationship_type"), "spouse");
  EXPECT_FALSE(spouse.Find("images"));
  const JsonValue* familyEvents = spouse.Find("family_events");
  ASSERT_TRUE(familyEvents) << text.ToUtf8();
  ASSERT_EQ(familyEvents->Items().size(), 2u);  // no divorce
  // The banns come before the marriage, each with its own date, written without a leading zero in
  // the day.
  EXPECT_EQ(familyEvents->Items()[0].String("event_type"), "MARL");
  EXPECT_EQ(familyEvents->Items()[0].String("date"), "1 APR 1920");
  EXPECT_EQ(familyEvents->Items()[1].String("event_type"), "MARR");
  EXPECT_EQ(familyEvents->Items()[1].String("date"), "3 MAY 1920");
}

TEST_F(ObjMatchApiTest, APictureThatIsNoJpegIsOnlyCountedAndAPartnerWithoutRecordHasNoFamilyEvents) {
  const uint32_t wife = Person(u"Marie", u"Smit", Geslacht::Vrouw);
  // Links the two as partners without making a couple record, unlike the previous test. The wife
  // still appears in the family, but there is nothing to take family events from.
  ASSERT_TRUE(Link(person, wife, RelatieType::Partner));
  ARCHIVE foto(7);
  // The marks and the link equal those of the JPEG case, so the file name is the only thing that
  // changes the outcome.
  foto.Path = Text(orvfMateriaalTekst, u"portret.png");
  foto.MediaKind = MediaSoort::Foto;
  foto.SetPublish(true);
  ARCHIVE_KOPPELING link;
  link.Volgorde = 1;
  link.SetVlag(true);
  ASSERT_TRUE(tree->Materiaal().AddMateriaal(person, ObjectSoort::Persoon, foto, link));
  PersonComplete proband(tree.get(), person, false);
  const UnicodeString text = objMatchAPI(tree.get()).BuildRequest(proband);
  const auto json = JsonValue::Parse(text.ToUtf8());
  ASSERT_TRUE(json) << text.ToUtf8();
  EXPECT_EQ(json->String("photos_count"), "1");
  EXPECT_FALSE(json->Find("images"));
  const JsonValue* family = json->Find("close_family");
  ASSERT_TRUE(family && family->Items().size() == 1u) << text.ToUtf8();
  EXPECT_FALSE(family->Items()[0].Find("family_events"));
}
