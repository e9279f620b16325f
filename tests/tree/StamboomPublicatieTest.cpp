/*
 * Checks what a publishing thread gets to see of persons, births, deaths and relations, and that
 * the stored data stays whole. The fixture turns the privacy filter on in global preferences; a
 * ThreadPrivacyScope then says per thread whether reads are masked, so the tests store their data
 * first and open the scope afterwards. Mode chooses what is left of a person who is held back:
 * nothing, the name, or a text. Births in the 1800s pass the hundred-year rule and those in 2000
 * and 2001 do not, measured from the current date.
 */
#include <gtest/gtest.h>

#include <thread>

#include "settings/nsOrvelin.h"
#include "settings/nsOrvelinSettings.h"
#include "tests/support/PersonFixture.h"
#include "tree/StamboomPersonen.h"
#include "tree/StamboomPublicatie.h"
#include "tree/StamboomRelaties.h"

namespace {

using persontest::Date;
using persontest::TreeTest;

// The preferences outlive a test. SetUp therefore writes them anew, while TearDown resets Active
// alone and leaves thresholds and mode as the last test had them.
class Publication : public TreeTest {
 protected:
  void SetUp() override {
    TreeTest::SetUp();
    auto& privacy = nsOrvelinSettings::PreferencesPrivacy;
    privacy.Active = true;
    privacy.YearsAfterBirth = 100;
    privacy.YearsAfterRelation = 75;
    privacy.YearsAfterDeath = 0;
    // The strictest mode is the start. Tests may call Mode again while a scope is open, since
    // later reads follow the new setting.
    Mode(true, false, false);
    privacy.TextToPublish = u"Niet publiceren";
  }
  void TearDown() override {
    nsOrvelinSettings::PreferencesPrivacy.Active = false;
    TreeTest::TearDown();
  }

  static void Mode(bool nothing, bool name, bool text) {
    nsOrvelinSettings::PreferencesPrivacy.PublishNothing = nothing;
    nsOrvelinSettings::PreferencesPrivacy.PublishName = name;
    nsOrvelinSettings::PreferencesPrivacy.PublishText = text;
  }

  // Four generations below the person.
  void Descendants(uint32_t person) {
    // A child becomes the parent in the next round, so a chain hangs below the person, just long
    // enough for the rule of at least four generations. The ASSERT returns from this helper alone;
    // the calling test goes on.
    uint32_t parent = person;
    for (int generation = 0; generation < 4; ++generation) {
      const uint32_t child = Person(u"K", u"K");
      ASSERT_TRUE(Link(parent, child, RelatieType::Kind));
      parent = child;
    }
  }
};

TEST_F(Publication, PersonsFetchedOnAPublishingThreadAreInTheirPublishableForm) {
  const uint32_t young = Person(u"Jong", u"Smit", Geslacht::Man, Date(1, 1, 2000));
  const uint32_t old = Person(u"Oud", u"Smit", Geslacht::Man, Date(1, 1, 1850));
  {
    nsOrvelin::ThreadPrivacyScope publishing(true);
    // A person held back completely comes as an empty record, recognised by number 0.
    EXPECT_EQ(Rec(young).Number, 0u);
    const PERSOON_REC shown = Rec(old);
    EXPECT_EQ(shown.Number, old);
    EXPECT_EQ(shown.GetPubliceerReden(), u"Publiceren: (aangifte) geboorte is 100 jaar of langer geleden");
    Mode(false, true, false);
    const PERSOON_REC named = Rec(young);
    EXPECT_EQ(named.Number, young);
    EXPECT_EQ(named.BirthDate, 0u);
    EXPECT_EQ(named.FirstNames, tree->Personen().FindPersoonInLijst(young)->FirstNames);
  }
  // The cached record itself is never masked, and the user-interface thread sees it whole.
  EXPECT_EQ(tree->Personen().FindPersoonInLijst(young)->BirthDate, Date(1, 1, 2000));
  // The scope has ended and the thread has its earlier flag back, so the same read is whole again.
  EXPECT_EQ(Rec(young).BirthDate, Date(1, 1, 2000));
  EXPECT_EQ(Rec(young).GetPubliceerReden(), u"Publiceren: geen controle op privacyfilter");
}

TEST_F(Publication, AThreadThatNeverSetItsFlagIsFiltered) {
  const uint32_t young = Person(u"Jong", u"Smit", Geslacht::Man, Date(1, 1, 2000));
  // A start value other than 0, so the check fails if the worker did not get to its read.
  uint32_t seen = 99;
  std::thread worker([&] {
    ReadLock read(tree->GetLock());
    seen = Rec(young).Number;
  });
  worker.join();
  EXPECT_EQ(seen, 0u);
}

TEST_F(Publication, TheRulesReadTheRecordsAroundThePerson) {
  const uint32_t married = Person(u"M", u"M");
  const uint32_t partner = Person(u"P", u"P");
  Couple(married, partner, HuwelijkType::Huwelijk, Date(1, 1, 1900));
  const uint32_t registered = Person(u"R", u"R");
  GEBOORTE birth(registered);
  // The person record has no birth date; the registration of 1890 alone must satisfy the hundred
  // years.
  birth.RegistrationDate = Date(3, 3, 1890);
  ASSERT_TRUE(tree->Personen().AddGeboorte(birth));
  const uint32_t witness = Person(u"W", u"W");
  const uint32_t principal = Person(u"B", u"B", Geslacht::Man, Date(1, 1, 1880));
  ASSERT_TRUE(Link(principal, witness, RelatieType::GetuigeDoop));
  PERSOON_REC baptised = Rec(principal);
  PERSOON_REC changed = baptised;
  // Dates the event that was witnessed. The witness has no dates and is judged by this one: a
  // witness in 1880 was born before it.
  changed.BaptismDate = Date(2, 1, 1880);
  ASSERT_TRUE(tree->Personen().WritePersoon(baptised, changed, false));
  const uint32_t ancestor = Person(u"A", u"A");
  Descendants(ancestor);
  const uint32_t unknown = Person(u"U", u"U");

  nsOrvelin::ThreadPrivacyScope publishing(true);
  struct Case {
    uint32_t person;
    bool published;
    const char16_t* reason;
  };
  const Case cases[] = {
      {married, true, u"Publiceren: laatste relatie is 75 jaar of langer geleden"},
      {registered, true, u"Publiceren: (aangifte) geboorte is 100 jaar of langer geleden"},
      {witness, true, u"Publiceren: geschatte geboorte (op basis van een getuigenis) is 100 jaar of langer geleden"},
      {ancestor, true, u"Publiceren: nageslacht bestaat uit minstens 4 generaties"},
      {unknown, false, u"Niet publiceren: geboorte-, relatie- en overlijdensdatum niet bekend"},
  };
  for (const Case& c : cases) {
    // Copied from the list, because Rec would give a masked record on this thread. The copy is
    // also where IsPubliceerbaar leaves its reason.
    PERSOON_REC copy = *tree->Personen().FindPersoonInLijst(c.person);
    EXPECT_EQ(tree->Publicatie().IsPubliceerbaar(copy, false), c.published) << c.person;
    EXPECT_EQ(copy.GetPubliceerReden(), UnicodeString(c.reason)) << c.person;
  }
}

TEST_F(Publication, EventReadersDecideOnTheStoredPerson) {
  const uint32_t young = Person(u"J", u"J", Geslacht::Man, Date(1, 1, 2000));
  Descendants(young);  // a masked copy, its dates gone, would be published by these
  const uint32_t old = Person(u"O", u"O", Geslacht::Man, Date(1, 1, 1850));
  for (uint32_t person : {young, old}) {
    GEBOORTE birth(person);
    // Not zero, so that a zero read back below comes from the filter and not from the stored data.
    birth.Weight = 3000;
    ASSERT_TRUE(tree->Personen().AddGeboorte(birth));
    OVERLIJDEN death(person);
    death.CauseOfDeath = 4;
    ASSERT_TRUE(tree->Personen().AddOverlijden(death));
  }
  nsOrvelin::ThreadPrivacyScope publishing(true);
  // Whatever the mode leaves of the person, the birth and death details of someone held back stay
  // empty, and the old person's birth comes through.
  for (auto mode : {std::array<bool, 3>{true, false, false}, {false, true, false}, {false, false, true}}) {
    Mode(mode[0], mode[1], mode[2]);
    GEBOORTE birth(young);
    tree->Publicatie().GetGeboorte(young, birth);
    EXPECT_EQ(birth.Weight, 0u);
    OVERLIJDEN death(young);
    tree->Publicatie().GetOverlijden(young, death);
    EXPECT_EQ(death.CauseOfDeath, 0u);
    GEBOORTE oldBirth(old);
    tree->Publicatie().GetGeboorte(old, oldBirth);
    EXPECT_EQ(oldBirth.Weight, 3000u);
  }
}

TEST_F(Publication, RelationsByThePartnersPrivacy) {
  const uint32_t old = Person(u"O", u"O", Geslacht::Man, Date(1, 1, 1850));
  const uint32_t oldPartner = Person(u"P", u"P", Geslacht::Vrouw, Date(1, 1, 1852));
  const uint32_t young = Person(u"J", u"J", Geslacht::Vrouw, Date(1, 1, 2001));
  HUWELIJK h(tree->Relaties().NewHuwelijkId());
  h.Partner1 = old;
  h.Partner2 = oldPartner;
  h.StartDate = Date(1, 1, 1875);
  h.Note = 5;
  ASSERT_TRUE(tree->Relaties().AddHuwelijk(h));
  HUWELIJK recent = h;
  // The copy needs an id of its own to be a second relation. Of its partners one passes the rules
  // and the other does not.
  recent.RelationId = tree->Relaties().NewHuwelijkId();
  recent.Partner2 = young;
  recent.StartDate = Date(1, 1, 2020);
  ASSERT_TRUE(tree->Relaties().AddHuwelijk(recent));

  nsOrvelin::ThreadPrivacyScope publishing(true);
  HUWELIJK out;
  tree->Publicatie().GetHuwelijk(h.RelationId, 0, 0, out, true);
  EXPECT_TRUE(out == h);
  Mode(false, true, false);
  HUWELIJK partnersOnly;
  // One partner held back is enough to mask the relation. In this mode the partner numbers remain,
  // without date and note.
  tree->Publicatie().GetHuwelijk(recent.RelationId, 0, 0, partnersOnly, true);
  EXPECT_EQ(partnersOnly.Partner2, young);
  EXPECT_EQ(partnersOnly.StartDate, 0u);
  EXPECT_EQ(partnersOnly.Note, 0u);
  Mode(true, false, false);
  HUWELIJK nothing;
  tree->Publicatie().GetHuwelijk(recent.RelationId, 0, 0, nothing, true);
  EXPECT_EQ(nothing.Partner2, 0u);
  EXPECT_EQ(nothing.RelationType, HuwelijkType::Onbekend);
  HUWELIJK unfiltered;
  // With false as last argument the filter is skipped, even on a publishing thread.
  tree->Publicatie().GetHuwelijk(recent.RelationId, 0, 0, unfiltered, false);
  EXPECT_TRUE(unfiltered == recent);
  HUWELIJK absent;
  tree->Publicatie().GetHuwelijk(12345, 0, 0, absent, false);
  EXPECT_EQ(absent.RelationType, HuwelijkType::Onbekend);
  // A caller's own decision answers for the partners it accepts; the others are decided as above.
  HUWELIJK known;
  // The callback vouches for young, and old passes by the rules, so nothing is hidden. The next
  // callback vouches for nobody, and young is held back again.
  tree->Publicatie().GetHuwelijkGefilterd(
      recent.RelationId, [&](uint32_t partner) { return partner == young; }, known);
  EXPECT_TRUE(known == recent);
  HUWELIJK undecided;
  tree->Publicatie().GetHuwelijkGefilterd(
      recent.RelationId, [](uint32_t) { return false; }, undecided);
  EXPECT_EQ(undecided.Partner2, 0u);
  EXPECT_EQ(undecided.RelationType, HuwelijkType::Onbekend);
  HUWELIJK oldCouple;
  // Without a callback both partners are decided by the rules.
  tree->Publicatie().GetHuwelijkGefilterd(h.RelationId, nullptr, oldCouple);
  EXPECT_TRUE(oldCouple == h);
  // This form takes the id from the record passed in and fills that same record.
  HUWELIJK byRecord(h.RelationId);
  tree->Publicatie().GetHuwelijkGefilterd(byRecord);
  EXPECT_TRUE(byRecord == h);
}

// A copy masked for publication never reaches the person file.
TEST_F(Publication, MaskedCopiesAreNeverWritten) {
  const uint32_t young = Person(u"J", u"J", Geslacht::Man, Date(1, 1, 2000));
  Mode(false, true, false);
  nsOrvelin::ThreadPrivacyScope publishing(true);
  const PERSOON_REC masked = Rec(young);
  // The number survives the masking, so the record still points at a real person; writing it would
  // wipe the stored birth date.
  ASSERT_EQ(masked.Number, young);
  PERSOON_REC changed = masked;
  changed.Note = 3;
  EXPECT_FALSE(tree->Personen().WritePersoon(masked, changed, true));
  EXPECT_FALSE(tree->Personen().SavePersoonIfChanged(masked, changed));
  // Sends waiting changes to disk first; otherwise the read below, which goes past the list in
  // memory, could miss a wrong write.
  tree->FlushAll();
  PERSOON stored;
  ASSERT_EQ(tree->Personen().PersonRecords().Read(stored, tree->Personen().FindPersoonInLijst(young)->RecordNr), 1);
  EXPECT_EQ(stored.BirthDate, Date(1, 1, 2000));
  EXPECT_EQ(stored.Note, 0u);
}

}  // namespace
