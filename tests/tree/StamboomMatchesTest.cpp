// Stored online matches and value-adds, the request queue with its reasons and duplicate rules,
// the hint text and result page, and the reset of all online-match data.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "core/Md5.h"
#include "platform/runtime/Shell.h"
#include "tests/support/HeadlessBoxes.h"
#include "tests/support/PersonFixture.h"
#include "tree/StamboomMatches.h"
#include "tree/StamboomPersonen.h"
#include "tree/StamboomRelaties.h"
#include "tree/StamboomTeksten.h"
#include "tests/support/TreeRepairFilesTestDoor.h"

namespace {

using persontest::Date;
using persontest::FilesOwnedElsewhere;
using persontest::U;

// Kept outside the fixture because RecordLaunch is a plain function with no access to it. The
// contents outlive a test, so a test that reads it clears it first.
std::vector<std::string> launched;
// Stands in for the real launcher. It keeps just the last argument, which is where the address is
// expected, so argv must not be empty. Returning true makes the caller see a successful launch
// while nothing is started.
bool RecordLaunch(const std::vector<std::string>& argv) {
  launched.push_back(argv.back());
  return true;
}

class MatchTest : public persontest::TreeTest {
 protected:
  void SetUp() override {
    TreeTest::SetUp();
    auto& online = nsOrvelinSettings::PreferencesOnlineServices;
    online.UseOnlineServices = true;
    online.UseMyHeritage = true;
    online.PrivacyFilter = false;
    nsOrvelinSettings::PreferencesOnlineServicesMyHeritage = {};
    nsOrvelin::OnlineMatchingState = 0;
    StamboomMatches::MatchService service;
    // Accepts each person that a test has not put in unsuitable.
    service.Prepare = [this](Stamboom&, uint32_t p) { return !unsuitable.count(p); };
    // The request text depends on the person number and extra alone, for instance "verzoek 1
    // nieuw" for person 1 with extra " nieuw". Answered builds the same text for its digest, so
    // the two must change together. Reading extra[p] adds an empty entry for a person without one.
    service.RequestText = [this](Stamboom&, uint32_t p) { return U("verzoek " + std::to_string(p) + extra[p]); };
    // Both senders only note which route was chosen. They leave the queue alone, so an entry stays
    // queued until the test changes it.
    service.SendNextDirect = [this] { sent.push_back("direct"); };
    service.SendNextViaRelay = [this] { sent.push_back("relay"); };
    StamboomMatches::SetMatchService(service);
  }
  // The callbacks in the service hold this fixture's address, so the service is replaced by an
  // empty one before the fixture goes away.
  void TearDown() override {
    StamboomMatches::SetMatchService({});
    nsOrvelin::OnlineMatchingState = 0;
    nsOrvelinSettings::PreferencesOnlineServices = {};
    TreeTest::TearDown();
  }

  // Kind 1 is the default because that is the kind under which queueing a person stores its
  // record.
  static MyHeritageMatch Match(uint32_t person, uint32_t kind = 1) {
    MyHeritageMatch m;
    m.Persoon = person;
    m.Soort = kind;
    return m;
  }
  // Belongs to kind 1, so it goes with Match(person). In the hint text type 1 reads as Record
  // Match and type 2 as Smart Match; modifier 0 puts the line under Nieuw and modifier 1 under
  // Aanvulling.
  static MyHeritageValueAdd ValueAdd(uint32_t person, int32_t type, int32_t factor, int32_t modifier = 0) {
    MyHeritageValueAdd v;
    v.Persoon = person;
    v.Soort = 1;
    v.MatchType = type;
    v.Factor = factor;
    v.Modifier = modifier;
    return v;
  }

  // (person, link kind, reason) of every queued entry, in order.
  std::vector<std::tuple<uint32_t, int, int>> Queue() {
    // Plain tuples let a test compare the whole queue, order included, in a single expectation.
    std::vector<std::tuple<uint32_t, int, int>> entries;
    for (const MatchVerzoek& v : tree->Matches().GetMatchWachtrij())
      entries.emplace_back(v.Persoon, v.Koppeling, v.Reden);
    return entries;
  }

  // A person whose stored match was asked for now, with the current settings and request text.
  void Answered(uint32_t person) {
    // A record with Persoon 0 means that nothing is stored for this person and kind. An existing
    // record is reused, so its other fields survive.
    MyHeritageMatch m = tree->Matches().GetMatches(person, 1);
    if (m.Persoon == 0) m = Match(person);
    objDatetime next;
    // A next request 30 days ahead keeps the record from counting as expired, which would give the
    // reason Verlopen.
    next.AddDays(30);
    m.SetDatumTijd1(objDatetime());
    m.SetDatumTijd2(next);
    // Settings and digest must both equal what the queue works out for this person now; a
    // difference in either can give it a reason to ask again.
    m.Settings = StamboomMatches::GetMatchSettings();
    m.SetRequestId(Md5Hex(("verzoek " + std::to_string(person) + extra[person]).c_str()));
    // SaveMatch only updates, and returns false when the person and kind have no record yet; then
    // the match is added. The ASSERT ends this helper, not the test that called it.
    if (!tree->Matches().SaveMatch(m, true)) {
      ASSERT_TRUE(tree->Matches().AddMatch(m, true));
    }
  }

  // Gives a person the online fields of an earlier answer. The person must be in the list, because
  // the pointer found is used unchecked. OnlineValue gets a nonzero value so that the reset tests
  // can see it go back to 0.
  void SetFlags(uint32_t person, bool failed, uint32_t resultMark) {
    // Copied by value, since WritePersoon needs the old record beside the changed one.
    const PERSOON_REC stored = *tree->Personen().FindPersoonInLijst(person);
    PERSOON_REC changed = stored;
    changed.SetFlag(PersoonFlag::OnlineMatching, true);
    changed.SetFlag(PersoonFlag::OnlineRequestFailed, failed);
    changed.OnlineResultMark = resultMark;
    changed.OnlineValue = 7;
    ASSERT_TRUE(tree->Personen().WritePersoon(stored, changed, false));
  }

  // Person numbers that Prepare turns down.
  std::set<uint32_t> unsuitable;
  // Text added to a person's request; changing it makes the request differ from the one stored.
  std::map<uint32_t, std::string> extra;
  // The senders called, in order: "direct" or "relay".
  std::vector<std::string> sent;
};

TEST_F(MatchTest, StoredMatchesAndValueAddsByPersonAndKind) {
  const uint32_t jan = Person(u"Jan", u"Smit");
  MyHeritageMatch m = Match(jan);
  m.Count = 3;
  ASSERT_TRUE(tree->Matches().AddMatch(m, true));
  MyHeritageMatch second = m;
  second.Count = 9;
  EXPECT_TRUE(tree->Matches().AddMatch(second, true));  // its person and kind have one: nothing added
  EXPECT_EQ(tree->Matches().MatchRecords().Count(), 1u);
  ASSERT_TRUE(tree->Matches().AddMatch(Match(jan, 2), true));
  EXPECT_EQ(tree->Matches().GetMatches(jan, 1).Count, 3);
  // No match of kind 3 was added, so an empty record with Persoon 0 comes back.
  EXPECT_EQ(tree->Matches().GetMatches(jan, 3).Persoon, 0u);

  // Saving replaces the stored record, so Count goes from 3 to 9, where adding the same record
  // left it at 3. Person jan + 1 has no record to replace, so that save fails.
  EXPECT_TRUE(tree->Matches().SaveMatch(second, true));
  EXPECT_EQ(tree->Matches().GetMatches(jan, 1).Count, 9);
  EXPECT_FALSE(tree->Matches().SaveMatch(Match(jan + 1), true));

  // Unlike matches, value-adds may share person, kind and type: both type 1 records below are
  // kept.
  ASSERT_TRUE(tree->Matches().AddValueAdd(ValueAdd(jan, 2, 4), true));
  ASSERT_TRUE(tree->Matches().AddValueAdd(ValueAdd(jan, 1, 3), true));
  ASSERT_TRUE(tree->Matches().AddValueAdd(ValueAdd(jan, 1, 5), true));
  // Same person and type but kind 2, so factor 8 must stay out of the results for kind 1.
  MyHeritageValueAdd other = ValueAdd(jan, 1, 8);
  other.Soort = 2;
  ASSERT_TRUE(tree->Matches().AddValueAdd(other, true));
  // Reopening makes the lookups below work on what was saved.
  SaveAndReopen();
  // A multiset leaves the order open but still shows a record that is returned twice.
  auto factors = [&](int32_t type) {
    std::multiset<int32_t> f;
    for (const MyHeritageValueAdd& v : tree->Matches().GetValueAdds(Match(jan), type)) f.insert(v.Factor);
    return f;
  };
  // Type 0 selects every type: factor 4 of type 2 together with 3 and 5 of type 1.
  EXPECT_EQ(factors(0), (std::multiset<int32_t>{3, 4, 5}));
  EXPECT_EQ(factors(1), (std::multiset<int32_t>{3, 5}));
  EXPECT_EQ(factors(2), (std::multiset<int32_t>{4}));

  // Deleting a match takes the value-adds of its person and kind along. That is why
  // DeleteValueAdds finds nothing afterwards and returns false, as the second DeleteMatch does.
  EXPECT_TRUE(tree->Matches().DeleteMatch(Match(jan), true));
  EXPECT_EQ(tree->Matches().GetMatches(jan, 1).Persoon, 0u);
  EXPECT_TRUE(factors(0).empty());
  EXPECT_FALSE(tree->Matches().DeleteMatch(Match(jan), true));
  EXPECT_FALSE(tree->Matches().DeleteValueAdds(Match(jan), true));
  // The other kind keeps its record and value-add.
  EXPECT_EQ(tree->Matches().GetMatches(jan, 2).Persoon, jan);
  EXPECT_EQ(tree->Matches().GetValueAdds(Match(jan, 2), 0).size(), 1u);
}

TEST_F(MatchTest, AFailedAppendLeavesNoIndexEntry) {
  const uint32_t jan = Person(u"Jan", u"Smit");
  ASSERT_TRUE(tree->Matches().AddMatch(Match(jan), true));
  ASSERT_TRUE(tree->Matches().AddValueAdd(ValueAdd(jan, 1, 3), true));
  // Puts a directory in the place of each data file, so appending a record fails while the index
  // files stay usable. An index entry made for the failed record would then point at a record that
  // does not exist.
  for (const DataFileBase* file : {static_cast<DataFileBase*>(&TestRepairFiles(*tree).fileMatch),
                                   static_cast<DataFileBase*>(&TestRepairFiles(*tree).fileMatchValue)}) {
    const std::string path = file->FileName().ToUtf8();
    std::filesystem::remove(path);
    std::filesystem::create_directory(path);
  }
  // Each failed add is undone and said.
  testsupport::ExpectBoxes(2);
  // Uses a new person, because a person and kind that already have a match return true without
  // writing anything.
  EXPECT_FALSE(tree->Matches().AddMatch(Match(jan + 1), true));
  EXPECT_FALSE(tree->Matches().AddValueAdd(ValueAdd(jan, 1, 4), true));
  // The one entry left in each index is from the successful adds at the start.
  EXPECT_EQ(tree->Matches().Index().Count(), 1u);
  EXPECT_EQ(tree->Matches().ValueIndex().Count(), 1u);
  const std::vector<std::string> shown = testsupport::ShownTexts();
  ASSERT_EQ(shown.size(), 2u);
  for (const std::string& text : shown) EXPECT_NE(text.find("ongedaan gemaakt"), std::string::npos) << text;
  // While another thread owns the files the index refuses, and so does the add.
  FilesOwnedElsewhere owned;
  EXPECT_FALSE(tree->Matches().AddMatch(Match(jan + 2), true));
}

TEST_F(MatchTest, FactorLabels) {
  // Codes 1 to 17 have a label. The loop below takes the values just outside that range, 0 and 18,
  // and a negative one; they give Onbekend.
  EXPECT_EQ(StamboomMatches::GetValueAddFactorNaam(1), u"Vader");
  EXPECT_EQ(StamboomMatches::GetValueAddFactorNaam(9), u"Persoonlijke foto");
  EXPECT_EQ(StamboomMatches::GetValueAddFactorNaam(17), u"Kind");
  for (int32_t code : {0, 18, -1}) EXPECT_EQ(StamboomMatches::GetValueAddFactorNaam(code), u"Onbekend") << code;
}

TEST_F(MatchTest, AQueuedPersonShowsTheWaitingMarker) {
  const uint32_t jan = Person(u"Jan", u"Smit");
  ASSERT_TRUE(tree->Matches().AddMatchWachtrij(jan, MatchReden::Handmatig, 0, false));
  const PERSOON_REC p = tree->Personen().GetPersoonRec(jan);
  EXPECT_EQ(tree->Teksten().GetMatchMarkerKleur(p), u"#C0DCC0");
  // Compares only the end of the HTML, so other icons in front of the marker do not matter.
  EXPECT_TRUE(tree->Teksten().GetPersoonIconenHtml(jan, true).EndsWith(
      u"bgcolor=\"#C0DCC0\" color=\"#000000\"><BLINK>&nbsp;?&nbsp;<BLINK></FONT>"));
}

TEST_F(MatchTest, TheFirstRequestStoresARecordDueInTenMinutes) {
  const uint32_t jan = Person(u"Jan", u"Smit");
  ASSERT_TRUE(tree->Matches().AddMatchWachtrij(jan, MatchReden::Handmatig, 0, false));
  // The caller gave Handmatig, but a person without a stored match gets the reason Eerste.
  ASSERT_EQ(Queue(), (std::vector<std::tuple<uint32_t, int, int>>{{jan, 0, MatchReden::Eerste}}));
  const MatchVerzoek& v = tree->Matches().GetMatchWachtrij().front();
  EXPECT_EQ(v.Verzoek, "verzoek " + std::to_string(jan));
  // The key is the MD5 digest of the request text, the same form in which a stored match keeps its
  // request id.
  EXPECT_EQ(v.Sleutel, Md5Hex(v.Verzoek.c_str()));
  EXPECT_FALSE(v.Tekst.IsEmpty());
  EXPECT_FALSE(v.InBehandeling);
  // Queueing already stores a match record, before any answer has come in.
  const MyHeritageMatch stored = tree->Matches().GetMatches(jan, 1);
  ASSERT_EQ(stored.Persoon, jan);
  // The tests run at a clock time of 12:30, so ten minutes later is 12:40.
  EXPECT_EQ(objTime(stored.CallTime).GetMinute(), 30);
  EXPECT_EQ(objTime(stored.NextTime).GetHour(), 12);
  EXPECT_EQ(objTime(stored.NextTime).GetMinute(), 40);
  // Positions count from 1; 0 means that the person is not queued.
  EXPECT_EQ(tree->Matches().GetMatchWachtrijPositie(jan), 1);
  EXPECT_EQ(tree->Matches().GetMatchWachtrijPositie(jan + 1), 0);
}

TEST_F(MatchTest, NothingIsQueuedWhileMatchingIsOff) {
  const uint32_t jan = Person(u"Jan", u"Smit");
  auto& online = nsOrvelinSettings::PreferencesOnlineServices;
  const StamboomMatches::MatchService none;
  // Each case switches off one condition. The loop restores the settings, the state and
  // unsuitable, but not the service, so the case without a client has to stay last.
  const std::pair<const char*, std::function<void()>> cases[] = {
      {"online services off", [&] { online.UseOnlineServices = false; }},
      {"service off", [&] { online.UseMyHeritage = false; }},
      {"test mode", [] { nsOrvelin::OnlineMatchingState = 2; }},
      {"not in use", [] { nsOrvelin::OnlineMatchingState = 3; }},
      {"client refuses the person", [&] { unsuitable.insert(jan); }},
      {"no client", [&] { StamboomMatches::SetMatchService(none); }},
  };
  for (const auto& [what, set] : cases) {
    const auto onlineBefore = online;
    set();
    // The last argument is true, which gets a person past the error flag, yet it does not get past
    // any of these conditions.
    EXPECT_FALSE(tree->Matches().AddMatchWachtrij(jan, MatchReden::Gewijzigd, 0, true)) << what;
    online = onlineBefore;
    nsOrvelin::OnlineMatchingState = 0;
    unsuitable.clear();
  }
  EXPECT_TRUE(tree->Matches().GetMatchWachtrij().empty());
  // A refused person gets no match record either.
  EXPECT_EQ(tree->Matches().GetMatches(jan, 1).Persoon, 0u);
}

TEST_F(MatchTest, PrivacyAndTheErrorFlagKeepPersonsOut) {
  // Born in 2000, so with a limit of 100 years after birth this person still counts as private.
  const uint32_t jan = Person(u"Jan", u"Smit", Geslacht::Man, Date(1, 1, 2000));
  nsOrvelinSettings::PreferencesPrivacy.YearsAfterBirth = 100;
  nsOrvelinSettings::PreferencesOnlineServices.PrivacyFilter = true;
  // A young living person is not sent with the online filter on, whatever this thread shows.
  EXPECT_FALSE(tree->Matches().AddMatchWachtrij(jan, MatchReden::Gewijzigd, 0, true));
  // The thread's own privacy value still reads false after the call, so the stricter check has
  // left nothing behind.
  EXPECT_EQ(nsOrvelin::ThreadPrivacy.Find(), std::optional<bool>(false));
  nsOrvelinSettings::PreferencesOnlineServices.PrivacyFilter = false;
  // With both privacy limits off, the error flag is the only thing left that can refuse the
  // person.
  nsOrvelinSettings::PreferencesPrivacy.YearsAfterBirth = 0;
  SetFlags(jan, true, 0);
  // The last argument decides here: false respects the error flag, true queues the person in spite
  // of it.
  EXPECT_FALSE(tree->Matches().AddMatchWachtrij(jan, MatchReden::Gewijzigd, 0, false));
  EXPECT_TRUE(tree->Matches().AddMatchWachtrij(jan, MatchReden::Gewijzigd, 0, true));
}

TEST_F(MatchTest, TheQueueDecidesTheReasonFromTheStoredMatch) {
  const uint32_t jan = Person(u"Jan", u"Smit");
  Answered(jan);
  // Each call starts from a fresh request, so no reason carries over. A refusal is turned into
  // Geen, so one comparison covers both the refusal and the reason.
  auto reasonOf = [&](int given) {
    MatchVerzoek v;
    v.Persoon = jan;
    return tree->Matches().BereidMatchVoor(v, given, false) ? v.Reden : MatchReden::Geen;
  };
  // Nothing changed since the last request.
  EXPECT_EQ(reasonOf(MatchReden::Handmatig), MatchReden::Geen);
  for (int given : {MatchReden::Eerste, MatchReden::Gewijzigd, MatchReden::Geforceerd})
    EXPECT_EQ(reasonOf(given), given);
  // Other search settings.
  nsOrvelinSettings::PreferencesOnlineServicesMyHeritage.MinimalConfidence = 40;
  EXPECT_EQ(reasonOf(MatchReden::Handmatig), MatchReden::Instellingen);
  // Stores the new settings as answered, so that the next step differs in its request text alone.
  Answered(jan);
  // Another request text, for a person changed after the last request.
  extra[jan] = " nieuw";
  MyHeritageMatch m = tree->Matches().GetMatches(jan, 1);
  m.CallDate = Date(16, 6, 2024);
  ASSERT_TRUE(tree->Matches().SaveMatch(m, true));
  EXPECT_EQ(reasonOf(MatchReden::Handmatig), MatchReden::Geen);  // asked after the last change
  // A different text is not enough by itself: the last request must also be older than the
  // person's last change. With a call date in 2020 both hold.
  m.CallDate = Date(1, 1, 2020);
  ASSERT_TRUE(tree->Matches().SaveMatch(m, true));
  EXPECT_EQ(reasonOf(MatchReden::Handmatig), MatchReden::Gewijzigd);
  // Past the next scheduled request.
  m.NextDate = Date(14, 6, 2024);
  ASSERT_TRUE(tree->Matches().SaveMatch(m, true));
  EXPECT_EQ(reasonOf(MatchReden::Handmatig), MatchReden::Verlopen);
}

TEST_F(MatchTest, DuplicatesInTheQueue) {
  const uint32_t jan = Person(u"Jan", u"Smit");
  const uint32_t piet = Person(u"Piet", u"Smit");
  ASSERT_TRUE(tree->Matches().AddMatchWachtrij(jan, MatchReden::Gewijzigd, 0, false));  // first: reason 2
  ASSERT_TRUE(tree->Matches().AddMatchWachtrij(piet, MatchReden::Gewijzigd, 0, false));
  // Read after two additions; the checks below count on from this value.
  const uint32_t counter = tree->Matches().GetMatchWachtrijTeller();
  // Changed data replaces the entry of the same kind at the end, and keeps one of another kind.
  EXPECT_TRUE(tree->Matches().AddMatchWachtrij(jan, MatchReden::Gewijzigd, 0, false));
  EXPECT_TRUE(tree->Matches().AddMatchWachtrij(piet, MatchReden::Gewijzigd, 1, false));
  // The queue was jan, piet. Adding jan again removes his entry and puts a new one behind piet,
  // now with reason Gewijzigd because the first addition stored a match. Piet with link kind 1 is
  // another kind, so his first entry stays in front.
  EXPECT_EQ(Queue(),
            (std::vector<std::tuple<uint32_t, int, int>>{
                {piet, 0, MatchReden::Eerste}, {jan, 0, MatchReden::Gewijzigd}, {piet, 1, MatchReden::Gewijzigd}}));
  EXPECT_EQ(tree->Matches().GetMatchWachtrijTeller(), counter + 2);
  // An entry carries the counter value from before its own addition: jan's second entry has
  // counter, and the counter then moves on.
  EXPECT_EQ(tree->Matches().GetMatchWachtrij()[1].Teller, counter);
  // Another reason never queues twice; an entry under way is never replaced.
  EXPECT_FALSE(tree->Matches().AddMatchWachtrij(jan, MatchReden::Geforceerd, 0, false));
  // Marks piet's entry of link kind 0 as under way. Gewijzigd would otherwise replace it, but now
  // the addition is refused and the queue keeps its three entries.
  tree->Matches().GetMatchWachtrij()[0].InBehandeling = true;
  EXPECT_FALSE(tree->Matches().AddMatchWachtrij(piet, MatchReden::Gewijzigd, 0, false));
  EXPECT_EQ(tree->Matches().GetMatchWachtrij().size(), 3u);
}

TEST_F(MatchTest, ChangingARelationQueuesBothPartnersAndTheirRelatives) {
  const uint32_t vader = Person(u"Kees", u"Smit");
  const uint32_t moeder = Person(u"Mien", u"Smit");
  const uint32_t jan = Person(u"Jan", u"Smit");
  const uint32_t zus = Person(u"Els", u"Smit");
  const uint32_t marie = Person(u"Marie", u"Bos");
  const uint32_t kind = Person(u"Kind", u"Smit");
  // Both children get the same parents, which makes zus a sister of jan.
  for (uint32_t child : {jan, zus}) {
    ASSERT_TRUE(Link(child, vader, RelatieType::Ouder));
    ASSERT_TRUE(Link(child, moeder, RelatieType::Ouder));
  }
  const uint32_t relation = Couple(jan, marie);
  ASSERT_TRUE(Link(kind, jan, RelatieType::Ouder));
  ASSERT_TRUE(Link(kind, marie, RelatieType::Ouder));
  // Building the family must leave the queue empty, or the counts below would include it.
  ASSERT_TRUE(tree->Matches().GetMatchWachtrij().empty());

  HUWELIJK h;
  ASSERT_TRUE(tree->Relaties().ReadRelationRecord(relation, h));
  EXPECT_TRUE(tree->Relaties().SaveHuwelijk(h));  // unchanged: nobody is queued
  EXPECT_TRUE(tree->Matches().GetMatchWachtrij().empty());
  const uint32_t counter = tree->Matches().GetMatchWachtrijTeller();
  h.StartDate = Date(1, 5, 1950);
  ASSERT_TRUE(tree->Relaties().SaveHuwelijk(h));
  // A multiset, so an entry that is queued twice would show. The link kinds here are 0 for the
  // person itself, 1 partner, 2 parent, 3 child and 6 sister.
  std::multiset<std::pair<uint32_t, int>> queued;
  for (const auto& [person, kindOfLink, reason] : Queue()) queued.insert({person, kindOfLink});
  // Jan with his relatives, then Marie with hers: each person once per link kind, the child's
  // entry replaced by Marie's marking.
  EXPECT_EQ(queued, (std::multiset<std::pair<uint32_t, int>>{
                        {jan, 0}, {vader, 2}, {moeder, 2}, {marie, 1}, {kind, 3}, {zus, 6}, {marie, 0}, {jan, 1}}));
  // The child was queued with jan's relatives first; replacing moves an entry to the end, so it
  // comes last after Marie's marking.
  EXPECT_EQ(std::get<0>(Queue().back()), kind);
  // One marking, one change of the counter.
  EXPECT_EQ(tree->Matches().GetMatchWachtrijTeller(), counter + 2);
}

TEST_F(MatchTest, DeletingAPersonQueuesItsFamilyAndDropsItsEntries) {
  const uint32_t vader = Person(u"Kees", u"Smit");
  const uint32_t jan = Person(u"Jan", u"Smit");
  const uint32_t zus = Person(u"Els", u"Smit");
  const uint32_t marie = Person(u"Marie", u"Bos");
  const uint32_t pleegkind = Person(u"Pleeg", u"Smit");
  const uint32_t getuige = Person(u"Getuige", u"Bos");
  for (uint32_t child : {jan, zus}) ASSERT_TRUE(Link(child, vader, RelatieType::Ouder));
  Couple(jan, marie);
  // The foster child and the witness are linked to jan but must not be queued when he is deleted;
  // they are missing from the expected set below.
  ASSERT_TRUE(Link(jan, pleegkind, RelatieType::Kind, 0, RelatieSoort::Pleeg));
  ASSERT_TRUE(Link(jan, getuige, RelatieType::GetuigeGeboorte));
  // Gives jan an entry of his own, which has to be gone after the deletion.
  ASSERT_TRUE(tree->Matches().AddMatchWachtrij(jan, MatchReden::Gewijzigd, 0, false));
  ASSERT_TRUE(tree->Personen().DeletePersoon(*tree->Personen().FindPersoonInLijst(jan)));
  std::multiset<std::pair<uint32_t, int>> queued;
  for (const auto& [person, kindOfLink, reason] : Queue()) queued.insert({person, kindOfLink});
  EXPECT_EQ(queued, (std::multiset<std::pair<uint32_t, int>>{{zus, 6}, {vader, 2}, {marie, 1}}));
}

TEST_F(MatchTest, RequestsGoToTheChosenSenderOneAtATime) {
  const uint32_t jan = Person(u"Jan", u"Smit");
  // A sender is called even though the queue is still empty. The setting changed below moves the
  // choice from the relay to the direct sender.
  tree->Matches().ProcessMatchWachtrij();
  nsOrvelinSettings::PreferencesOnlineServicesMyHeritage.CallMyHeritageFromOrvelin = true;
  tree->Matches().ProcessMatchWachtrij();
  ASSERT_TRUE(tree->Matches().AddMatchWachtrij(jan, MatchReden::Gewijzigd, 0, false));
  // While an entry is under way, processing calls neither sender, so sent stays at two.
  tree->Matches().GetMatchWachtrij().front().InBehandeling = true;
  tree->Matches().ProcessMatchWachtrij();
  EXPECT_EQ(sent, (std::vector<std::string>{"relay", "direct"}));
}

TEST_F(MatchTest, HintTextOfTheStoredResults) {
  const uint32_t jan = Person(u"Jan", u"Smit");
  // The second argument asks for the heading, which comes back even without a stored match.
  EXPECT_EQ(tree->Matches().GetOnlineZoekresultaatTekst(jan, true), u"Online zoekresultaat (Ctrl+Alt+F)\r\n\r\n");
  ASSERT_TRUE(tree->Matches().AddMatch(Match(jan), true));
  // Six value-adds give four lines: the second (1, 3) is a duplicate and collapses into the first,
  // type 3 is not shown, and the one with modifier 1 goes under Aanvulling.
  for (const MyHeritageValueAdd& v : {ValueAdd(jan, 1, 3), ValueAdd(jan, 2, 3), ValueAdd(jan, 1, 3),
                                      ValueAdd(jan, 1, 1), ValueAdd(jan, 2, 12, 1), ValueAdd(jan, 3, 5)}) {
    ASSERT_TRUE(tree->Matches().AddValueAdd(v, true));
  }
  // Without a result mark the stored answers are not shown.
  EXPECT_EQ(tree->Matches().GetOnlineZoekresultaatTekst(jan, false), u"");
  SetFlags(jan, false, 2);
  EXPECT_EQ(tree->Matches().GetOnlineZoekresultaatTekst(jan, false),
            UnicodeString(u"Nieuw: \r\nGeboortedatum (Record Match) \r\nGeboortedatum (Smart Match\u2122) "
                          u"\r\nVader (Record Match) \r\n\r\nAanvulling: \r\nBeroep (Smart Match\u2122) "));
  // The failed flag goes before the stored answers. The error text replaces everything, including
  // the heading that was asked for.
  SetFlags(jan, true, 2);
  EXPECT_EQ(tree->Matches().GetOnlineZoekresultaatTekst(jan, true),
            u"Door een fout kon er geen overeenkomst gevonden worden.");
}

TEST_F(MatchTest, ResultPageAddress) {
  const uint32_t jan = Person(u"Jan", u"Smit");
  MyHeritageMatch m = Match(jan);
  // Without a link prefix and a request id there is no address, so the result is empty.
  EXPECT_EQ(tree->Matches().GetOnlineZoekresultaatUrl(m), u"");
  // The record holds only the id of the prefix; the prefix itself is in the text pool.
  m.LinkTextId = Text(orvfMatchUrlPrefix, u"https://www.myheritage.com/research?key=");
  m.SetRequestId(Md5Hex("verzoek"));
  const UnicodeString base = u"https://www.myheritage.com/research?key=" + Md5Hex("verzoek") + u"&lang=NL";
  auto& s = nsOrvelinSettings::PreferencesOnlineServicesMyHeritage;
  EXPECT_EQ(tree->Matches().GetOnlineZoekresultaatUrl(m),
            base + u"&match_type=all&match_status=pending&minimal_match_confidence=0");
  // Type 2 narrows the search to smart matches. The statuses come out in a fixed order, pending
  // before rejected, although rejected is set first here.
  s.Type = 2;
  s.MatchesRejected = true;
  s.MatchesPending = true;
  s.MinimalConfidence = 55;
  EXPECT_EQ(tree->Matches().GetOnlineZoekresultaatUrl(m),
            base + u"&match_type=smart_matches&match_status=pending,rejected&minimal_match_confidence=55");
  // A key that is no digest never goes into an address.
  m.SetRequestId(u"x&y=1");
  EXPECT_EQ(tree->Matches().GetOnlineZoekresultaatUrl(m), u"");
}

TEST_F(MatchTest, OnlyResultPagesOnTheResultServerAreOpened) {
  // From here on launches go to RecordLaunch, so no browser is started.
  Shell::TestHooks::SetLauncher(RecordLaunch);
  launched.clear();
  const uint32_t jan = Person(u"Jan", u"Smit");
  MyHeritageMatch m = Match(jan);
  m.SetRequestId(Md5Hex("verzoek"));
  ASSERT_TRUE(tree->Matches().AddMatch(m, true));
  // Only the first prefix has both the https scheme and exactly the result host. The others have
  // plain http, a longer host name, the expected name as the user part before an @, a file address
  // and a bare program path.
  const char16_t* prefixes[] = {u"https://www.myheritage.com/r?k=",
                                u"http://www.myheritage.com/r?k=",
                                u"https://www.myheritage.com.evil.example/r?k=",
                                u"https://www.myheritage.com@evil.example/",
                                u"file:///usr/bin/xterm?",
                                u"/usr/bin/xterm "};
  std::vector<bool> opened;
  for (const char16_t* prefix : prefixes) {
    m.LinkTextId = Text(orvfMatchUrlPrefix, prefix);
    // OpenOnlineZoekresultaat gets just the person number and looks up the match itself, so each
    // prefix has to be stored first.
    ASSERT_TRUE(tree->Matches().SaveMatch(m, true));
    opened.push_back(tree->Matches().OpenOnlineZoekresultaat(jan));
  }
  Shell::TestHooks::SetLauncher(nullptr);
  EXPECT_EQ(opened, (std::vector<bool>{true, false, false, false, false, false}));
  ASSERT_EQ(launched.size(), 1u);
  // The request id and the search options follow the prefix, so only the start is compared.
  EXPECT_TRUE(UnicodeString::FromUtf8(launched[0]).StartsWith(u"https://www.myheritage.com/r?k="));
}

TEST_F(MatchTest, ResetWipesEveryPersonsOnlineDataAndTheFiles) {
  const uint32_t jan = Person(u"Jan", u"Smit");
  const uint32_t piet = Person(u"Piet", u"Smit");
  const uint32_t klaas = Person(u"Klaas", u"Bos");
  // Piet alone gets the failed flag, and he is the one the filter below leaves out of the view.
  for (uint32_t p : {jan, piet, klaas}) SetFlags(p, p == piet, 3);
  // Persons outside the view are reset too.
  tree->Personen().FilterPersonenLijst({jan, klaas}, {});
  MyHeritageMatch m = Match(jan);
  m.LinkTextId = Text(orvfMatchUrlPrefix, u"https://www.myheritage.com/r?k=");
  ASSERT_TRUE(tree->Matches().AddMatch(m, true));
  ASSERT_TRUE(tree->Matches().AddValueAdd(ValueAdd(jan, 1, 3), true));
  // Piet has the failed flag, so he can only be queued with the last argument true.
  ASSERT_TRUE(tree->Matches().AddMatchWachtrij(piet, MatchReden::Gewijzigd, 0, true));

  ASSERT_TRUE(tree->Matches().ResetOnlineMatching());
  // The reset also switches matching off: it clears the service setting and sets state 2, in which
  // nothing can be queued.
  EXPECT_FALSE(nsOrvelinSettings::PreferencesOnlineServices.UseMyHeritage);
  EXPECT_EQ(nsOrvelin::OnlineMatchingState, 2);
  EXPECT_TRUE(tree->Matches().GetMatchWachtrij().empty());
  EXPECT_TRUE(tree->Personen().List().IsConsistent());
  // Used twice, on the data in memory and after reopening. An ASSERT in here leaves only the
  // lambda.
  auto assertWiped = [&] {
    for (uint32_t p : {jan, piet, klaas}) {
      const PERSOON_REC* r = tree->Personen().FindPersoonInLijst(p);
      ASSERT_NE(r, nullptr);
      EXPECT_FALSE(r->GetFlag(PersoonFlag::OnlineMatching)) << p;
      EXPECT_FALSE(r->GetFlag(PersoonFlag::OnlineRequestFailed)) << p;
      EXPECT_EQ(r->OnlineResultMark, 0u) << p;
      EXPECT_EQ(r->OnlineValue, 0u) << p;
    }
    EXPECT_EQ(tree->Matches().GetMatches(jan, 1).Persoon, 0u);
    EXPECT_EQ(tree->Matches().MatchRecords().Count(), 0u);
    EXPECT_EQ(tree->Matches().ValueRecords().Count(), 0u);
    EXPECT_EQ(tree->Matches().Index().Count(), 0u);
    EXPECT_EQ(tree->Matches().ValueIndex().Count(), 0u);
    EXPECT_EQ(tree->GetTextPool(orvfMatchUrlPrefix)->getCount(), 0u);
  };
  assertWiped();
  // What the reset left is what the container keeps, and the files work again.
  SaveAndReopen();
  assertWiped();
  ASSERT_TRUE(tree->Matches().AddMatch(Match(piet), true));
  EXPECT_EQ(tree->Matches().GetMatches(piet, 1).Persoon, piet);
}

TEST_F(MatchTest, ResetInMemoryModeLeavesNothingForTheSave) {
  const uint32_t jan = Person(u"Jan", u"Smit");
  SetFlags(jan, false, 1);
  // Leaves direct mode, so the match and the text below are added in memory mode before the reset.
  tree->SetDirecteModus(false, true);
  ASSERT_TRUE(tree->Matches().AddMatch(Match(jan), true));
  // Called for its effect on the text pool alone; no match refers to this text.
  Text(orvfMatchUrlPrefix, u"https://www.myheritage.com/r?k=");
  ASSERT_TRUE(tree->Matches().ResetOnlineMatching());
  // Returning to direct mode and saving is where anything the reset had left in memory would end
  // up in the container.
  tree->SetDirecteModus(true, true);
  SaveAndReopen();
  EXPECT_EQ(tree->Matches().GetMatches(jan, 1).Persoon, 0u);
  EXPECT_EQ(tree->GetTextPool(orvfMatchUrlPrefix)->getCount(), 0u);
  EXPECT_EQ(tree->Personen().FindPersoonInLijst(jan)->OnlineResultMark, 0u);
}

// Writes value-adds and their index entries straight into the files instead of through
// Matches().AddValueAdd, so the lookup is tested apart from the code that adds. No match records
// are needed.
class StamboomMatchesTest : public persontest::TreeTest {
 protected:
  void AddValueAdd(uint32_t person, uint32_t kind, int32_t type, int32_t factor) {
    MyHeritageValueAdd value;
    value.Persoon = person;
    value.Soort = kind;
    value.MatchType = type;
    value.Factor = factor;
    MyHeritageValueAddIndex entry;
    entry.Persoon = person;
    entry.Soort = static_cast<int32_t>(kind);
    entry.MatchType = type;
    // The record count before the append is the number of the slot that the value will get. The
    // entry must therefore be filled before Append; afterwards it would point one slot too far.
    entry.RecordNr = tree->Matches().ValueRecords().Count();
    ASSERT_GE(TestRepairFiles(*tree).fileMatchValueIdx.Add(entry), 0);
    ASSERT_TRUE(TestRepairFiles(*tree).fileMatchValue.Append(value, true));
  }

  // GetValueAdds gets a match that is not stored, with only person and kind filled in. The factors
  // are sorted so that the order of the records does not matter.
  std::vector<int32_t> Factors(uint32_t person, uint32_t kind, int32_t type) {
    MyHeritageMatch match;
    match.Persoon = person;
    match.Soort = kind;
    std::vector<int32_t> factors;
    for (const MyHeritageValueAdd& v : tree->Matches().GetValueAdds(match, type)) factors.push_back(v.Factor);
    std::sort(factors.begin(), factors.end());
    return factors;
  }
};

TEST_F(StamboomMatchesTest, TheValueAddsOfAMatchAreItsLiveRecordsOfThatPersonAndKind) {
  AddValueAdd(1, 1, 1, 11);
  AddValueAdd(1, 1, 2, 12);
  AddValueAdd(1, 1, 1, 13);
  AddValueAdd(1, 2, 1, 21);
  AddValueAdd(2, 1, 1, 31);
  AddValueAdd(1, 1, 2, 14);
  // Slots count from 0, so 5 is the sixth record. Only the data record is deleted; its index entry
  // stays, and the lookup has to pass over it.
  ASSERT_TRUE(TestRepairFiles(*tree).fileMatchValue.Delete(5, true));  // factor 14: a deleted slot

  // Type 0 gives 11, 12 and 13: 14 is deleted, 21 belongs to kind 2 and 31 to person 2.
  EXPECT_EQ(Factors(1, 1, 0), (std::vector<int32_t>{11, 12, 13}));
  EXPECT_EQ(Factors(1, 1, 1), (std::vector<int32_t>{11, 13}));
  EXPECT_EQ(Factors(1, 1, 2), (std::vector<int32_t>{12}));
  EXPECT_EQ(Factors(1, 2, 0), (std::vector<int32_t>{21}));
  EXPECT_TRUE(Factors(3, 1, 0).empty());
}

}  // namespace
