/*
 * Runs the decision in nsPrivacy::IsPubliceerbaar against in-memory sources and a fixed current
 * year, so results depend neither on a stored tree nor on the clock. The fixture puts the global
 * preferences and the calling thread's filter entry in a known state, and tests then change just
 * the settings they are about. With rewriting off, the tests look at the decision and the reason
 * stored in the person; with it on, they compare the masked record with an expected one. Further
 * tests cover copying a relation under the same preferences and keeping filter entries separate
 * between threads.
 */
#include "tree/StamboomPrivacy.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "core/PackedDate.h"
#include "settings/nsOrvelin.h"
#include "settings/nsOrvelinSettings.h"

namespace {

// Every age in the expectations is counted from this year: with a limit of 100, a birth in 1925 is
// exactly old enough and one in 1990, 35 years back, is not. Changing it shifts the boundary
// cases.
constexpr int kToday = 2025;

// Packs 1 January of the year, because the person fields and the sources hold packed dates and not
// plain years.
uint32_t Year(int year) { return PackedDate(1, 1, year).GetValue(); }

// What the tree would read for one person; counts the reads so that the tests see the ladder
// stop early.
struct FakeSources : PrivacySources {
  // The defaults describe a person about whom nothing is recorded: zero is a missing date and an
  // empty list means no such records. A test fills in just the source it needs.
  uint32_t deathRegistration = 0;
  std::vector<uint32_t> partners;
  uint32_t birthRegistration = 0;
  std::vector<uint32_t> facts;
  std::vector<uint32_t> witnesses;
  int depth = 0;
  int reads = 0;

  // The comma operator raises the counter first and then yields the stored value, so a read counts
  // even when there is nothing to find.
  uint32_t DeathRegistrationDate() override { return ++reads, deathRegistration; }
  std::vector<uint32_t> PartnerRelationDates() override { return ++reads, partners; }
  uint32_t BirthRegistrationDate() override { return ++reads, birthRegistration; }
  std::vector<uint32_t> FactDates() override { return ++reads, facts; }
  std::vector<uint32_t> WitnessDates() override { return ++reads, witnesses; }
  // The answer is capped at the limit the caller passes, so a deeper tree looks no different from
  // one that just reaches it.
  int DescendantDepth(int limit) override { return ++reads, std::min(depth, limit); }
};

class PrivacyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& privacy = nsOrvelinSettings::PreferencesPrivacy;
    // The preferences are global and tests overwrite them, so the whole struct is reset before
    // each test. Without this a waiting time or mode set by one test would carry over into the
    // next.
    privacy = {};
    privacy.Active = true;
    privacy.YearsAfterBirth = 100;
    privacy.YearsAfterRelation = 75;
    privacy.YearsAfterDeath = 0;
    privacy.PublishNothing = true;
    privacy.TextToPublish = u"Niet publiceren";
    // This entry belongs to the thread that runs the test body. Threads started inside a test do
    // not inherit it and must set their own if they need one.
    nsOrvelin::ThreadPrivacy.Set(true);
  }
};

// A person with every field the masks look at filled in.
PERSOON_REC FullPerson() {
  PERSOON_REC person(7);
  person.RecordNr = 6;
  person.BirthDate = Year(2000);
  person.BaptismDate = Year(2000);
  // The death date stays empty while the burial date is filled, so the masking test can see the
  // burial year end up in the hidden sort date.
  person.DeathDate = 0;
  person.BurialDate = Year(2020);
  person.Sex = Geslacht::Vrouw;
  person.Surname = 11;
  person.NamePrefix = 12;
  person.FirstNames = 13;
  person.CallName = 14;
  person.BirthPlace = 15;
  person.Note = 16;
  person.SetFlag(PersoonFlag::ChildrenOrdered, true);
  person.SetFlag(PersoonFlag::Deceased, true);
  return person;
}

// One row of the decision table: the input, the death waiting time to install, and the expected
// decision with its exact reason text. The other waiting times come from SetUp.
struct LadderCase {
  const char* name;
  PERSOON_REC person;
  FakeSources sources;
  int yearsAfterDeath;
  bool published;
  std::u16string reason;
};

// Works on its own copy and returns it, so calls can be nested to set several flags and the
// argument stays as it was.
PERSOON_REC With(PERSOON_REC person, PersoonFlag flag) {
  person.SetFlag(flag, true);
  return person;
}

PERSOON_REC Born(int year) {
  PERSOON_REC person(1);
  person.BirthDate = Year(year);
  return person;
}

// Passing 0 for died gives a person who is marked deceased but has no death date, which is a
// different input from a person without the mark.
PERSOON_REC Died(int born, int died) {
  PERSOON_REC person = Born(born);
  person.DeathDate = died ? Year(died) : 0;
  person.SetFlag(PersoonFlag::Deceased, true);
  return person;
}

TEST_F(PrivacyTest, TheLadderGivesItsDecisionAndReason) {
  FakeSources none;
  FakeSources oldRelation;
  // The newest dated relation is 80 years back, past the limit of 75, so it publishes someone born
  // in 1935 who is only 90. The trailing zero must be skipped.
  oldRelation.partners = {Year(1945), 0};
  FakeSources youngRelation;
  // The newest year counts: 1990 is 35 years back and holds the person, although 1930 alone would
  // be long enough ago. A birth in 1900 still publishes despite this.
  youngRelation.partners = {Year(1930), Year(1990)};
  FakeSources undatedPartner;
  undatedPartner.partners = {0};
  FakeSources oldFact;
  // The zero is passed over and 1900 decides; the later 2020 has no influence.
  oldFact.facts = {0, Year(1900), Year(2020)};
  FakeSources youngFact;
  // List order matters here, not age: 2000 comes first and withholds, even though 1800 would have
  // published.
  youngFact.facts = {Year(2000), Year(1800)};
  FakeSources oldWitness;
  // These years lie 65 and 95 years back, both short of 100. The expected publication therefore
  // relies on the birth being estimated earlier than the witnessed event.
  oldWitness.witnesses = {Year(1960), Year(1930)};
  FakeSources youngWitness;
  youngWitness.witnesses = {Year(1990)};
  FakeSources descendants;
  descendants.depth = 4;
  FakeSources fewDescendants;
  fewDescendants.depth = 3;
  FakeSources registeredDeath;
  registeredDeath.deathRegistration = Year(2015);
  FakeSources registeredBirth;
  registeredBirth.birthRegistration = Year(1900);
  PERSOON_REC unknownQualified(1);
  // The year 1900 alone would publish on age, so the expected "not known" reason shows that a date
  // with both of these bits set is treated as missing.
  unknownQualified.BirthDate = Year(1900) | (3u << 26);
  PERSOON_REC markerYear(1);
  // Not zero, yet its row expects the same outcome as a person without any dates.
  markerYear.BirthDate = 16381u << 1;
  PERSOON_REC baptised(1);
  baptised.BaptismDate = Year(1910);

  // A satisfied rule publishes, while an unsatisfied death or relation rule still lets an old
  // birth publish. Died(1905, 2015) with a wait of 20 fails on death, 10 years, but passes on
  // birth, 120 years. When the birth is too recent as well, the reason names the earlier rule that
  // failed.
  const std::vector<LadderCase> cases = {
      {"old", Born(1900), none, 0, true, u"Publiceren: (aangifte) geboorte is 100 jaar of langer geleden"},
      {"young", Born(1990), none, 0, false, u"Niet publiceren: (aangifte) geboorte is nog geen 100 jaar geleden"},
      {"exactly the limit", Born(1925), none, 0, true, u"Publiceren: (aangifte) geboorte is 100 jaar of langer geleden"},
      {"baptism stands in for birth", baptised, none, 0, true,
       u"Publiceren: (aangifte) geboorte is 100 jaar of langer geleden"},
      {"birth registration", PERSOON_REC(1), registeredBirth, 0, true,
       u"Publiceren: (aangifte) geboorte is 100 jaar of langer geleden"},
      {"dead, no waiting time", Died(1990, 2000), none, 0, true, u"Publiceren: persoon is overleden"},
      {"dead long enough", Died(1990, 2000), none, 20, true,
       u"Publiceren: (aangifte) overlijden is 20 jaar of langer geleden"},
      {"dead recently but born long ago", Died(1905, 2015), none, 20, true,
       u"Publiceren: (aangifte) geboorte is 100 jaar of langer geleden"},
      {"dead recently and young", Died(1950, 2015), none, 20, false,
       u"Niet publiceren: (aangifte) overlijden is nog geen 20 jaar geleden"},
      {"death from the registration", Died(1950, 0), registeredDeath, 20, false,
       u"Niet publiceren: (aangifte) overlijden is nog geen 20 jaar geleden"},
      {"marked dead without a year", Died(1990, 0), none, 20, false,
       u"Niet publiceren: (aangifte) geboorte is nog geen 100 jaar geleden"},
      {"a death date without the mark", [] {
         // With no waiting time after death a deceased person is published at once. This one is
         // held on birth, so the Deceased flag and not the date decides whether someone counts as
         // dead.
         PERSOON_REC p = Born(1990);
         p.DeathDate = Year(1995);
         return p;
       }(), none, 0, false, u"Niet publiceren: (aangifte) geboorte is nog geen 100 jaar geleden"},
      {"old relation before a young birth", Born(1935), oldRelation, 0, true,
       u"Publiceren: laatste relatie is 75 jaar of langer geleden"},
      {"the last relation counts", Born(1900), youngRelation, 0, true,
       u"Publiceren: (aangifte) geboorte is 100 jaar of langer geleden"},
      {"young relation holds first", Born(1990), youngRelation, 0, false,
       u"Niet publiceren: laatste relatie is nog geen 75 jaar geleden"},
      {"undated partner", Born(1990), undatedPartner, 0, false,
       u"Niet publiceren: (aangifte) geboorte is nog geen 100 jaar geleden"},
      {"old fact", PERSOON_REC(1), oldFact, 0, true,
       u"Publiceren: geschatte (aangifte) geboorte op basis van een feit is 100 jaar of langer geleden"},
      {"first dated fact decides", PERSOON_REC(1), youngFact, 0, false,
       u"Niet publiceren: geschatte (aangifte) geboorte op basis van een feit is nog geen 100 jaar geleden"},
      {"old witness", PERSOON_REC(1), oldWitness, 0, true,
       u"Publiceren: geschatte geboorte (op basis van een getuigenis) is 100 jaar of langer geleden"},
      {"young witness", PERSOON_REC(1), youngWitness, 0, false,
       u"Niet publiceren: geschatte geboorte (op basis van een getuigenis) is nog geen 100 jaar geleden"},
      {"four generations", PERSOON_REC(1), descendants, 0, true,
       u"Publiceren: nageslacht bestaat uit minstens 4 generaties"},
      {"three generations", PERSOON_REC(1), fewDescendants, 0, false,
       u"Niet publiceren: geboorte-, relatie- en overlijdensdatum niet bekend"},
      {"nothing known", PERSOON_REC(1), none, 0, false,
       u"Niet publiceren: geboorte-, relatie- en overlijdensdatum niet bekend"},
      {"qualifier 3 is unknown", unknownQualified, none, 0, false,
       u"Niet publiceren: geboorte-, relatie- en overlijdensdatum niet bekend"},
      {"year marker is unknown", markerYear, none, 0, false,
       u"Niet publiceren: geboorte-, relatie- en overlijdensdatum niet bekend"},
      {"consent", With(Born(1990), PersoonFlag::PublishPermitted), none, 0, true,
       u"Publiceren: toestemming tot publicatie verleend"},
      {"excluded", With(Born(1800), PersoonFlag::NotPublished), none, 0, false,
       u"Uitsluiten van publicatie: optie 'uitsluiten van publicatie' is aangevinkt"},
      {"exclusion wins over consent", With(With(Born(1800), PersoonFlag::NotPublished), PersoonFlag::PublishPermitted),
       none, 0, false, u"Uitsluiten van publicatie: optie 'uitsluiten van publicatie' is aangevinkt"},
  };
  // Each row is copied because the call writes the reason into the person and the sources count
  // their reads, neither of which a const row allows.
  for (LadderCase c : cases) {
    nsOrvelinSettings::PreferencesPrivacy.YearsAfterDeath = c.yearsAfterDeath;
    const PERSOON_REC before = c.person;
    EXPECT_EQ(nsPrivacy::IsPubliceerbaar(c.person, c.sources, false, kToday), c.published) << c.name;
    EXPECT_EQ(c.person.GetPubliceerReden(), UnicodeString(c.reason)) << c.name;
    // The reason does change, so the check is limited to the PERSOON part of the record.
    EXPECT_TRUE(static_cast<const PERSOON&>(c.person) == before) << c.name << ": changed without rewriting";
  }
}

TEST_F(PrivacyTest, NoRelationWaitingTimePublishesAnyoneWithAPartner) {
  // With a wait of 0 having a partner is enough, even one without a date. Both persons were born
  // in 2000 and would be held on birth, so the partner alone makes the difference.
  nsOrvelinSettings::PreferencesPrivacy.YearsAfterRelation = 0;
  FakeSources undatedPartner;
  undatedPartner.partners = {0};
  PERSOON_REC withPartner = Born(2000);
  EXPECT_TRUE(nsPrivacy::IsPubliceerbaar(withPartner, undatedPartner, false, kToday));
  EXPECT_EQ(withPartner.GetPubliceerReden(), UnicodeString(u"Publiceren: laatste relatie is 0 jaar of langer geleden"));
  FakeSources single;
  PERSOON_REC alone = Born(2000);
  EXPECT_FALSE(nsPrivacy::IsPubliceerbaar(alone, single, false, kToday));
  EXPECT_EQ(alone.GetPubliceerReden(), UnicodeString(u"Niet publiceren: (aangifte) geboorte is nog geen 100 jaar geleden"));
}

TEST_F(PrivacyTest, TheRulesBeforeTheLadderDecideAlone) {
  struct Case {
    const char* name;
    bool active;
    // An empty value means the thread never calls Set, which is a different state from setting
    // false: the former filters and the latter does not.
    std::optional<bool> threadFlag;
    int yearsAfterBirth;
    PERSOON_REC person;
    bool published;
    std::u16string reason;
  };
  // Excluded persons show that these rules come before the exclusion.
  const PERSOON_REC excluded = With(Died(1990, 2020), PersoonFlag::NotPublished);
  const Case cases[] = {
      {"filter off", false, true, 100, excluded, true, u"Publiceren: privacyfilter staat uit"},
      {"thread does not filter", true, false, 100, excluded, true, u"Publiceren: geen controle op privacyfilter"},
      {"thread never asked filters", true, std::nullopt, 100, Born(1990), false,
       u"Niet publiceren: (aangifte) geboorte is nog geen 100 jaar geleden"},
      {"no birth waiting time", true, true, 0, Died(1990, 2020), true, u"Publiceren: geboorte is 0 jaar of langer geleden"},
  };
  for (const Case& c : cases) {
    nsOrvelinSettings::PreferencesPrivacy.Active = c.active;
    nsOrvelinSettings::PreferencesPrivacy.YearsAfterBirth = c.yearsAfterBirth;
    bool published = false;
    UnicodeString reason;
    int reads = 0;
    // A fresh thread has no entry of its own until it sets one.
    std::thread asker([&] {
      if (c.threadFlag) nsOrvelin::ThreadPrivacy.Set(*c.threadFlag);
      PERSOON_REC person = c.person;
      FakeSources sources;
      published = nsPrivacy::IsPubliceerbaar(person, sources, false, kToday);
      reason = person.GetPubliceerReden();
      reads = sources.reads;
    });
    // The join must come before the checks: it makes the results written by the thread visible
    // here without a lock.
    asker.join();
    EXPECT_EQ(published, c.published) << c.name;
    EXPECT_EQ(reason, UnicodeString(c.reason)) << c.name;
    // Reads are checked only for published rows. The thread without an entry goes on into the
    // ladder, where reading sources is expected.
    if (c.published) {
      EXPECT_EQ(reads, 0) << c.name << ": read records it did not need";
    }
  }
}

TEST_F(PrivacyTest, AThreadWithoutAnEntryIsFilteredAndGetsNoneAdded) {
  // Both variables start at the opposite of the expected value, so the test cannot pass unless the
  // thread really assigned them.
  std::optional<bool> entry = true;
  bool wants = false;
  std::thread asker([&] {
    // The question is asked before the lookup; only in this order does an empty entry prove that
    // asking did not add one.
    wants = nsPrivacy::ThreadWantsFilter();
    entry = nsOrvelin::ThreadPrivacy.Find();
  });
  asker.join();
  EXPECT_TRUE(wants);
  EXPECT_FALSE(entry.has_value());
}

TEST_F(PrivacyTest, RewritingMasksInTheFirstModeThatIsOn) {
  struct Case {
    const char* name;
    bool nothing, name_, text;
    bool shown;
  };
  const Case cases[] = {
      {"nothing", true, true, true, false},
      {"name", false, true, true, true},
      {"text", false, false, true, true},
      {"no mode", false, false, false, false},
  };
  for (const Case& c : cases) {
    auto& privacy = nsOrvelinSettings::PreferencesPrivacy;
    privacy.PublishNothing = c.nothing;
    privacy.PublishName = c.name_;
    privacy.PublishText = c.text;
    // FullPerson is marked deceased, so the fixture's wait of 0 would publish the person and
    // nothing would be masked. With 20, neither the burial 5 years ago nor the birth 25 years ago
    // is enough.
    privacy.YearsAfterDeath = 20;
    const PERSOON_REC original = FullPerson();
    PERSOON_REC person = original;
    FakeSources sources;
    EXPECT_EQ(nsPrivacy::IsPubliceerbaar(person, sources, true, kToday), c.shown) << c.name;
    // Without a mode the person is refused but left as it was, so the checks below, which describe
    // a masked record, do not apply.
    if (!c.nothing && !c.name_ && !c.text) {
      EXPECT_TRUE(static_cast<const PERSOON&>(person) == original) << c.name;
      continue;
    }
    PERSOON_REC expected;
    // In the "nothing" row the expected record stays fully blank, even without a number. The other
    // modes keep the number, sex and child order, and move the years to the hidden sort fields;
    // the visible dates, place, note and Deceased flag disappear.
    if (!c.nothing) {
      expected.Number = 7;
      expected.Sex = Geslacht::Vrouw;
      expected.SetFlag(PersoonFlag::ChildrenOrdered, true);
      expected.HiddenBirthSortDate = Year(2000);
      expected.HiddenDeathSortDate = Year(2020);  // burial stands in for the missing death date
      // This value remains in the text row only; the name row replaces it with the real surname
      // just below.
      expected.Surname = 0xFFFFFFFFu;
    }
    if (!c.nothing && c.name_) {
      expected.Surname = 11;
      expected.NamePrefix = 12;
      expected.FirstNames = 13;
      expected.CallName = 14;
    }
    EXPECT_TRUE(static_cast<const PERSOON&>(person) == expected) << c.name;
    // The masked copy carries no slot of its own, so it can never be written over a person.
    EXPECT_EQ(person.RecordNr, 0u) << c.name;
    EXPECT_TRUE(person.GetPubliceerReden().IsEmpty()) << c.name;
  }
}

TEST_F(PrivacyTest, ExclusionBlanksWholeInEveryMode) {
  auto& privacy = nsOrvelinSettings::PreferencesPrivacy;
  privacy.PublishNothing = false;
  privacy.PublishName = true;
  // The person is deceased and the wait is 0, so only the exclusion flag can cause the refusal.
  // Name mode, which returns true for a masked person in the previous test, here gives false and a
  // blank record.
  PERSOON_REC person = With(FullPerson(), PersoonFlag::NotPublished);
  FakeSources sources;
  EXPECT_FALSE(nsPrivacy::IsPubliceerbaar(person, sources, true, kToday));
  EXPECT_TRUE(static_cast<const PERSOON&>(person) == PERSOON());
  EXPECT_TRUE(person.GetPubliceerReden().IsEmpty());
}

TEST_F(PrivacyTest, AFilteredRelationKeepsOnlyWhatTheModeShows) {
  HUWELIJK stored(30);
  stored.Partner1 = 4;
  stored.Partner2 = 5;
  stored.RelationType = HuwelijkType::Samenwonen;
  stored.StartDate = Year(1990);
  stored.Note = 8;
  HUWELIJK partnersOnly;
  partnersOnly.Partner1 = 4;
  partnersOnly.Partner2 = 5;
  partnersOnly.RelationId = 30;
  partnersOnly.RelationType = HuwelijkType::Samenwonen;
  // The type is set explicitly so that the output starts from a known state: the last row must
  // return it unchanged, and the others must overwrite it.
  HUWELIJK untouched;
  untouched.RelationType = HuwelijkType::Onbekend;
  struct Case {
    const char* name;
    bool publishable, name_, text;
    HUWELIJK expected;
  };
  const Case cases[] = {
      {"both publishable", true, false, false, stored},
      {"name mode", false, true, false, partnersOnly},
      {"text mode", false, false, true, partnersOnly},
      {"no mode", false, false, false, untouched},
  };
  for (const Case& c : cases) {
    // PublishNothing is still true from SetUp, yet the name and text rows expect the partners, the
    // relation number and the type. For a relation it does not take precedence as it does for a
    // person.
    nsOrvelinSettings::PreferencesPrivacy.PublishName = c.name_;
    nsOrvelinSettings::PreferencesPrivacy.PublishText = c.text;
    HUWELIJK out = untouched;
    nsPrivacy::CopyHuwelijk(stored, c.publishable, out);
    EXPECT_TRUE(out == c.expected) << c.name;
  }
}

TEST_F(PrivacyTest, DecisionsOnThreadsDoNotInfluenceEachOther) {
  constexpr int kThreads = 8;
  // Sized before any thread starts and never resized, so each thread can count in its own element
  // without a lock.
  std::vector<int> wrong(kThreads, 0);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([t, &wrong] {
      // Even threads filter and odd ones do not. The same person, 35 years old, must therefore be
      // refused on even threads and published on odd ones, every time, while the others run
      // alongside.
      const nsOrvelin::ThreadPrivacyScope scope(t % 2 == 0);
      for (int i = 0; i < 200; ++i) {
        PERSOON_REC person = Born(1990);
        FakeSources sources;
        if (nsPrivacy::IsPubliceerbaar(person, sources, false, kToday) != (t % 2 != 0)) ++wrong[t];
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (int t = 0; t < kThreads; ++t) EXPECT_EQ(wrong[t], 0) << "thread " << t;
}

}  // namespace
