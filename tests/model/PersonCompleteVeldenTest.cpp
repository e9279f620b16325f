/*
 * Checks the tag interface of PersonComplete, through which fields are read and written as text,
 * number or flag by the name of a tag. A typical test sets a tag on an aggregate, then reads the
 * record from the tree again, or makes a second aggregate, to see that the value was really
 * stored. The tag decides which record receives the value: the person, birth or death record, the
 * current relation, or the link to the current material. Tables of tags drive the plain cases.
 * Separate tests cover tags with rules of their own, such as death marks, divorce kinds and
 * toggled bits, and a write that fails for lack of disk space.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <set>
#include <string>

#include "model/PersonComplete.h"
#include "model/PersonFields.h"
#include "model/fields/TagTable.h"
#include "platform/runtime/DialogService.h"
#include "platform/runtime/Exception.h"
#include "platform/runtime/FileChanges.h"
#include "tests/support/HeadlessBoxes.h"
#include "tests/model/PersonFamilyFixture.h"
#include "tree/StamboomMateriaal.h"
#include "tree/StamboomPersonen.h"
#include "tree/StamboomPrivacy.h"
#include "tree/StamboomRelaties.h"
#include "tree/StamboomTeksten.h"

namespace {

using persontest::Date;

// Builds the family anew for each test, so an edit to Jan in one test does not reach the next.
class PersonFieldsTest : public persontest::PersonFamilyTest {
 protected:
  void SetUp() override {
    PersonFamilyTest::SetUp();
    BuildFamily();
  }

  // Each call loads a new aggregate from the tree. Reading through it shows what was stored, not
  // what an earlier aggregate still holds in memory.
  PersonComplete Jan() { return PersonComplete(tree.get(), jan, true); }

  UnicodeString Pool(orvf pool, uint32_t id) { return tree->Teksten().Text(pool, id); }

  // The texts of the pool that the tree counts as used: what the removal of unused texts keeps.
  std::set<uint32_t> UsedTexts(orvf pool) {
    // The usage count is asked for by pool number, so the pool is first looked up in the table
    // that pairs each kind with its number.
    for (const TextPoolKind& kind : kTextPools) {
      if (kind.Kind == pool) return tree->Teksten().GetGebruikteTekstIds(static_cast<int>(kind.PoolNumber));
    }
    // The fatal assertions of GoogleTest cannot be used in a function that returns a value, so
    // this records a failure and goes on. The empty set returned next makes the caller's contains
    // check fail as well.
    ADD_FAILURE() << "no text pool " << pool;
    return {};
  }

  HUWELIJK StoredRelation(uint32_t id) {
    HUWELIJK h;
    // A failed read marks the test as failed but still returns the default record, so checks that
    // follow can report errors of their own.
    EXPECT_TRUE(tree->Relaties().ReadRelationRecord(id, h));
    return h;
  }
  GEBOORTE StoredBirth() {
    GEBOORTE g;
    EXPECT_TRUE(tree->Personen().ReadBirthRecord(jan, g));
    return g;
  }
  OVERLIJDEN StoredDeath() {
    OVERLIJDEN o;
    EXPECT_TRUE(tree->Personen().ReadDeathRecord(jan, o));
    return o;
  }
};

// Selects how the input of a case is made and how the stored word is compared. The pool of a case
// is used for Text alone; the other kinds fill in orvfCode as a placeholder.
enum class Kind { Text, Date, Time, Number };

struct TextCase {
  const char16_t* tag;
  Kind kind;
  orvf pool;
  // Deferred on purpose: it is called after the edit, so that it reads the record as it then
  // stands in the tree.
  std::function<uint32_t()> stored;
};

// Every text tag stores into the word it names, in the right record, and reads back from there; a
// new aggregate sees the same value. A stored text is one the tree counts as used, so that the
// removal of unused texts keeps it.
TEST_F(PersonFieldsTest, EachTextTagReadsAndWritesTheFieldItNames) {
  // Each helper turns a pointer to a member into a function that fetches the record anew and
  // returns that one word. The inner lambda copies f, because the parameter is gone by the time
  // the function is called.
  auto person = [this](uint32_t PERSOON::*f) { return [this, f] { return Rec(jan).*f; }; };
  auto birth = [this](uint32_t GEBOORTE::*f) { return [this, f] { return StoredBirth().*f; }; };
  auto death = [this](uint32_t OVERLIJDEN::*f) { return [this, f] { return StoredDeath().*f; }; };
  auto relation = [this](uint32_t HUWELIJK::*f) { return [this, f] { return StoredRelation(huwelijk).*f; }; };
  using K = Kind;
  // The last column says in which record the word is expected. Baptism and burial dates and places
  // are looked for in the person, but their sources in the birth and death records. Two tags may
  // share one word, as _DIVDATE and _RELADIV do with the divorce date.
  const TextCase cases[] = {
      {u"_CODE", K::Text, orvfCode, person(&PERSOON::Code)},
      {u"_SURN", K::Text, orvfAchternaam, person(&PERSOON::Surname)},
      {u"_NAMEPREF", K::Text, orvfTussenvoegsel, person(&PERSOON::NamePrefix)},
      {u"_NAMEFIRS", K::Text, orvfVoornaam, person(&PERSOON::FirstNames)},
      {u"_NAMENICK", K::Text, orvfVoornaam, person(&PERSOON::CallName)},
      {u"_NOTE", K::Text, orvfNotitie, person(&PERSOON::Note)},
      {u"_PERMNOTE", K::Text, orvfNotitie, person(&PERSOON::PermissionNote)},
      {u"_INQUVAR1CAT", K::Text, orvfUitzoeken, person(&PERSOON::ResearchCategory1)},
      {u"_INQUVAR2CAT", K::Text, orvfUitzoeken, person(&PERSOON::ResearchCategory2)},
      {u"_INQUVAR3CAT", K::Text, orvfUitzoeken, person(&PERSOON::ResearchCategory3)},
      {u"_BIRTDATE", K::Date, orvfCode, person(&PERSOON::BirthDate)},
      {u"_BIRTTIME", K::Time, orvfCode, birth(&GEBOORTE::BirthTime)},
      {u"_BIRTPLAC", K::Text, orvfPlaats, person(&PERSOON::BirthPlace)},
      {u"_BIRTLENG", K::Number, orvfCode, birth(&GEBOORTE::Length)},
      {u"_BIRTWEIG", K::Number, orvfCode, birth(&GEBOORTE::Weight)},
      {u"_BIRRDATE", K::Date, orvfCode, birth(&GEBOORTE::RegistrationDate)},
      {u"_BIRRSOUR", K::Text, orvfBronTekst, birth(&GEBOORTE::RegistrationSource)},
      {u"_BIRTSOUR", K::Text, orvfBronTekst, birth(&GEBOORTE::BirthSource)},
      {u"_BAPTDATE", K::Date, orvfCode, person(&PERSOON::BaptismDate)},
      {u"_BAPTPLAC", K::Text, orvfPlaats, person(&PERSOON::BaptismPlace)},
      {u"_BAPTSOUR", K::Text, orvfBronTekst, birth(&GEBOORTE::BaptismSource)},
      {u"_BIRTNOTE", K::Text, orvfNotitie, person(&PERSOON::BirthNote)},
      {u"_RELASTAR", K::Date, orvfCode, relation(&HUWELIJK::StartDate)},
      {u"_RELAPLAC", K::Text, orvfPlaats, relation(&HUWELIJK::StartPlace)},
      {u"_RELASOUR", K::Text, orvfBronTekst, relation(&HUWELIJK::StartSource)},
      {u"_RELANOTE", K::Text, orvfNotitie, relation(&HUWELIJK::Note)},
      {u"_MARLDATE", K::Date, orvfCode, relation(&HUWELIJK::BannsDate)},
      {u"_MARLPLAC", K::Text, orvfPlaats, relation(&HUWELIJK::BannsPlace)},
      {u"_MARLSOUR", K::Text, orvfBronTekst, relation(&HUWELIJK::BannsSource)},
      {u"_MARCDATE", K::Date, orvfCode, relation(&HUWELIJK::ChurchDate)},
      {u"_MARCPLAC", K::Text, orvfPlaats, relation(&HUWELIJK::ChurchPlace)},
      {u"_MARCSOUR", K::Text, orvfBronTekst, relation(&HUWELIJK::ChurchSource)},
      {u"_DIVDATE", K::Date, orvfCode, relation(&HUWELIJK::DivorceDate)},
      {u"_RELADIV", K::Date, orvfCode, relation(&HUWELIJK::DivorceDate)},
      {u"_DIVPLAC", K::Text, orvfPlaats, relation(&HUWELIJK::DivorcePlace)},
      {u"_DIVREAS", K::Text, orvfRedenScheiding, relation(&HUWELIJK::DivorceReason)},
      {u"_DIVSOUR", K::Text, orvfBronTekst, relation(&HUWELIJK::DivorceSource)},
      {u"_DEATDATE", K::Date, orvfCode, person(&PERSOON::DeathDate)},
      {u"_DEATTIME", K::Time, orvfCode, death(&OVERLIJDEN::DeathTime)},
      {u"_DEATPLAC", K::Text, orvfPlaats, person(&PERSOON::DeathPlace)},
      {u"_DEATCAUS", K::Text, orvfOorzaakOverlijden, death(&OVERLIJDEN::CauseOfDeath)},
      {u"_DEATSOUR", K::Text, orvfBronTekst, death(&OVERLIJDEN::DeathSource)},
      {u"_DEARDATE", K::Date, orvfCode, death(&OVERLIJDEN::RegistrationDate)},
      {u"_DEARSOUR", K::Text, orvfBronTekst, death(&OVERLIJDEN::RegistrationSource)},
      {u"_BURIDATE", K::Date, orvfCode, person(&PERSOON::BurialDate)},
      {u"_BURIPLAC", K::Text, orvfPlaats, person(&PERSOON::BurialPlace)},
      {u"_BURISOUR", K::Text, orvfBronTekst, death(&OVERLIJDEN::BurialSource)},
      {u"_DEATNOTE", K::Text, orvfNotitie, person(&PERSOON::DeathNote)},
  };
  int n = 0;
  for (const TextCase& c : cases) {
    SCOPED_TRACE(UnicodeString(c.tag).ToUtf8());
    // A new aggregate for each case keeps the cases apart: what an earlier one wrote can be seen
    // here only through the tree.
    PersonComplete pc = Jan();
    ++n;
    UnicodeString input;
    uint32_t raw = 0;
    switch (c.kind) {
      case K::Text:
        // The tag is part of the text, so each text case stores a different text and a value that
        // lands in the wrong word is noticed.
        input = UnicodeString(u"tekst ") + UnicodeString(c.tag);
        break;
      case K::Date:
        // The day runs from 1 to 28 and the year differs for each case. _BIRTDATE is case 11, so
        // it types 12-3-1911 and expects the packed form of that date.
        raw = Date(n % 28 + 1, 3, 1900 + n);
        input = UnicodeString::FromUtf8(std::to_string(n % 28 + 1) + "-3-" + std::to_string(1900 + n));
        break;
      case K::Time:
        // The two time tags are cases 12 and 39, which give 12:17 and, as 39 % 24 is 15, 15:17.
        raw = objTime::Pack(n % 24, 17, 0, 0);
        input = UnicodeString::FromUtf8(std::to_string(n % 24) + ":17");
        break;
      case K::Number:
        // The counter makes the numbers differ: _BIRTLENG is case 14 and stores 54, _BIRTWEIG is
        // case 15 and stores 55.
        raw = static_cast<uint32_t>(40 + n);
        input = UnicodeString::FromUtf8(std::to_string(raw));
        break;
    }
    // The setter returns the text to show, which can differ from what was typed: a date comes back
    // in the standard format and a time with two digits for the hour.
    const UnicodeString shown = pc.SetTekstVeld(c.tag, input);
    const uint32_t word = c.stored();
    switch (c.kind) {
      case K::Text:
        EXPECT_EQ(Pool(c.pool, word), input);
        EXPECT_EQ(shown, input);
        EXPECT_TRUE(UsedTexts(c.pool).contains(word));
        break;
      case K::Date:
        EXPECT_EQ(word, raw);
        EXPECT_EQ(shown, PackedDate::Format(PackedDate(raw)));
        break;
      case K::Time:
        EXPECT_EQ(word, raw);
        // An hour below 10 is typed with one digit, which makes four characters: 9:17 would have
        // to come back as 09:17. Longer input must come back unchanged.
        EXPECT_EQ(shown, input.Length() == 4 ? u"0" + input : input);  // hh:mm
        break;
      case K::Number:
        EXPECT_EQ(word, raw);
        EXPECT_EQ(shown, input);
        break;
    }
    // With false as first argument the call reads. The given "x" must not come back, because it
    // would mean that the tag was not found.
    EXPECT_EQ(Jan().TekstVeld(false, c.tag, u"x"), shown);
  }
  // A field added to the person's field table gets a case here.
  std::set<int32_t> covered;
  for (const TextCase& c : cases) covered.insert(LookupTagCode(c.tag));
  // The check goes one way: each field in the person's table needs a case, while the cases may
  // hold more, such as tags of the birth record and the relation. Comparing codes avoids depending
  // on how a tag is spelled.
  for (const PersonField& field : kPersonFields) EXPECT_TRUE(covered.contains(field.Code)) << LookupTagName(field.Code).ToUtf8();
  // The birth time goes into the person record too.
  EXPECT_EQ(Rec(jan).BirthTime, StoredBirth().BirthTime);
}

TEST_F(PersonFieldsTest, ReadOnlyAndUnknownTags) {
  PersonComplete pc = Jan();
  // The person's number is read-only: a store of 99 is ignored and the real number comes back.
  EXPECT_EQ(pc.TekstVeld(true, u"_CODEINTE", u"99"), UnicodeString::FromUtf8(std::to_string(jan)));
  EXPECT_EQ(pc.TekstVeld(false, u"_AGE", u""), StamboomPersonen::GetLeeftijdPersoon(Rec(jan)));
  // An unknown tag returns the value it was given, whether text, number or flag. A caller cannot
  // tell from the result that nothing was stored.
  EXPECT_EQ(pc.TekstVeld(true, u"_GEENTAG", u"waarde"), u"waarde");
  EXPECT_EQ(pc.GetalVeld(true, u"_GEENTAG", 5), 5u);
  EXPECT_TRUE(pc.VlagVeld(true, u"_GEENTAG", true));
  // Compares the stored person with the tree after the calls above, to show that none of them
  // changed the record.
  EXPECT_TRUE(static_cast<const PERSOON&>(Rec(jan)) == pc.Opgeslagen);
  // A field name with one extra character still finds its tag.
  EXPECT_EQ(pc.SetTekstVeld(u"_SURN2", u"Pietersen"), u"Pietersen");
  EXPECT_EQ(Pool(orvfAchternaam, Rec(jan).Surname), u"Pietersen");
}

// A field stored on a full disk: its new text and the person are kept in memory, said once, and
// in the tree once a save has space.
TEST_F(PersonFieldsTest, AFieldStoredOnAFullDiskIsKeptUntilTheSave) {
  // The test needs a tree that writes each edit at once; otherwise the failure set up below would
  // not meet the edits.
  ASSERT_TRUE(tree->IsDirect());
  HeadlessDialogs::Reset();
  // More answers are ready than the one message expected, so a surplus message is answered too and
  // shows up in the count below.
  for (int i = 0; i < 8; ++i) HeadlessDialogs::PushAnswer(mrOk);
  PersonComplete pc = Jan();
  // From the first write on, writing fails as on a full disk, so both edits below run into the
  // error.
  FileChanges::FailWritesFrom(1, ENOSPC);
  const UnicodeString shown = pc.SetTekstVeld(u"_SURN", u"Vermeulen");
  pc.SetTekstVeld(u"_BIRTPLAC", u"Zwolle");
  // Ends the failure before the save; SaveAndReopen needs the space to write what was kept in
  // memory.
  FileChanges::FailBefore(0, 0);
  EXPECT_EQ(shown, u"Vermeulen");
  // Two edits failed but one message may appear: the second must not repeat it.
  EXPECT_EQ(testsupport::ShownTexts().size(), 1u) << testing::PrintToString(testsupport::ShownTexts());
  SaveAndReopen();
  EXPECT_EQ(Pool(orvfAchternaam, Rec(jan).Surname), u"Vermeulen");
  EXPECT_EQ(Pool(orvfPlaats, Rec(jan).BirthPlace), u"Zwolle");
}

TEST_F(PersonFieldsTest, SexAndNumbersAsText) {
  PersonComplete pc = Jan();
  EXPECT_EQ(pc.SetTekstVeld(u"_SEX", u"Vrouw"), u"Vrouw");
  EXPECT_EQ(Rec(jan).Sex, Geslacht::Vrouw);
  EXPECT_EQ(pc.SetTekstVeld(u"_SEX", u"Man"), u"Man");
  // A text that names neither sex is stored as unknown and shown as "M/V".
  EXPECT_EQ(pc.SetTekstVeld(u"_SEX", u"onbekend"), u"M/V");
  EXPECT_EQ(Rec(jan).Sex, Geslacht::Onbekend);

  // An empty text stores 0, and 0 is shown as empty again.
  EXPECT_EQ(pc.SetTekstVeld(u"_BIRTLENG", u""), u"");
  EXPECT_EQ(StoredBirth().Length, 0u);
  // Text that is not a number raises the conversion error before anything is stored, so the old
  // weight of 3500 stays.
  EXPECT_THROW(pc.SetTekstVeld(u"_BIRTWEIG", u"zwaar"), EConvertError);
  EXPECT_EQ(StoredBirth().Weight, 3500u);

  EXPECT_EQ(pc.SetTekstVeld(u"_MHVLAD", u"7"), u"7");
  EXPECT_EQ(Rec(jan).OnlineValue, 7u);

  // _PERSCOLO works on two words: as a number it stores the colour, as a flag it sets the
  // OwnColour bit, which the flag table below covers.
  EXPECT_EQ(pc.SetGetalVeld(u"_PERSCOLO", 0x00FF00u), 0x00FF00u);
  EXPECT_EQ(pc.SetGetalVeld(u"_MHALL", 4), 4u);
  EXPECT_EQ(Rec(jan).Colour, 0x00FF00u);
  EXPECT_EQ(Rec(jan).OnlineResultMark, 4u);
  EXPECT_EQ(Jan().GetalVeld(false, u"_PERSCOLO", 0), 0x00FF00u);
}

// Edits one after another each reach the file, also when the clock moves between them (every
// write stamps the person anew).
TEST_F(PersonFieldsTest, SuccessiveEditsAllReachTheFile) {
  // One aggregate makes all three edits, so each write has to build on the record left by the one
  // before, including its new change stamp.
  PersonComplete pc = Jan();
  Clock::SetFixedNow({2024, 6, 16, 9, 0, 0, 0});
  pc.SetTekstVeld(u"_SURN", u"Eerst");
  Clock::SetFixedNow({2024, 6, 17, 10, 0, 0, 0});
  pc.SetTekstVeld(u"_NAMEFIRS", u"Johannes");
  pc.SetVeld(u"_PERSBOLD", true);
  const PERSOON_REC stored = Rec(jan);
  EXPECT_EQ(Pool(orvfAchternaam, stored.Surname), u"Eerst");
  EXPECT_EQ(Pool(orvfVoornaam, stored.FirstNames), u"Johannes");
  EXPECT_TRUE(stored.GetFlag(PersoonFlag::Bold));
  // The stamp is that of the last write, on the 17th, not of the first edit a day earlier.
  EXPECT_EQ(stored.ChangedDate, Date(17, 6, 2024));
}

TEST_F(PersonFieldsTest, EachPlainFlagTagSetsAndClearsItsBit) {
  const struct {
    const char16_t* tag;
    PersoonFlag flag;
  } cases[] = {
      {u"_PERSBOLD", PersoonFlag::Bold},
      {u"_PERSITAL", PersoonFlag::Italic},
      {u"_PERSUNDE", PersoonFlag::Underline},
      {u"_INQUBIRT", PersoonFlag::ResearchBirth},
      {u"_INQURELA", PersoonFlag::ResearchRelations},
      {u"_INQUCHIL", PersoonFlag::ResearchChildren},
      {u"_INQUDEAT", PersoonFlag::ResearchDeath},
      {u"_INQUVAR1", PersoonFlag::Research1},
      {u"_INQUVAR2", PersoonFlag::Research2},
      {u"_INQUVAR3", PersoonFlag::Research3},
      {u"_PRIV", PersoonFlag::NotPublished},
      {u"_RELASORT", PersoonFlag::PartnersOrdered},
      {u"_CHILSORT", PersoonFlag::ChildrenOrdered},
      {u"_EXCLVERI", PersoonFlag::ExcludedFromChecks},
      {u"_PERMCHCK", PersoonFlag::PublishPermitted},
      {u"_PERSCOLO", PersoonFlag::OwnColour},
  };
  PersonComplete pc = Jan();
  for (const auto& c : cases) {
    SCOPED_TRACE(UnicodeString(c.tag).ToUtf8());
    // The setter returns the state of the flag after the store, so true here and false below are
    // results, not just echoes.
    EXPECT_TRUE(pc.SetVeld(c.tag, true));
    EXPECT_TRUE(Rec(jan).GetFlag(c.flag));
    // The second argument is what an unknown tag would return. It is false here, so true can only
    // come from the stored bit.
    EXPECT_TRUE(Jan().GetFieldValueByTag(c.tag, false));
    EXPECT_FALSE(pc.SetVeld(c.tag, false));
    EXPECT_FALSE(Rec(jan).GetFlag(c.flag));
  }
}

TEST_F(PersonFieldsTest, CodeTagsStoreTheirCodeWhateverTheValue) {
  // Unlike the flags, these tags each stand for one value of a shared field. Setting one replaces
  // the others, and the boolean passed in plays no part.
  const struct {
    const char16_t* tag;
    uint8_t PERSOON::*field;
    uint8_t code;
  } cases[] = {
      {u"_FEMA", &PERSOON::Sex, Geslacht::Vrouw}, {u"_MALE", &PERSOON::Sex, Geslacht::Man},
      {u"_SEXUN", &PERSOON::Sex, Geslacht::Onbekend}, {u"_CREM", &PERSOON::BurialKind, 0},
      {u"_BURI", &PERSOON::BurialKind, 1},        {u"_SCIE", &PERSOON::BurialKind, 2},
      {u"_LOST", &PERSOON::BurialKind, 3},        {u"_UNBU", &PERSOON::BurialKind, 4},
  };
  PersonComplete pc = Jan();
  for (const auto& c : cases) {
    SCOPED_TRACE(UnicodeString(c.tag).ToUtf8());
    // False is passed on purpose: the code is stored all the same and the setter answers true.
    EXPECT_TRUE(pc.SetVeld(c.tag, false));
    EXPECT_EQ(Rec(jan).*(c.field), c.code);
  }
  // The last case left the field at 4, so _UNBU reads as true and _CREM as false. Both fallbacks
  // are the opposite of the expected answer.
  EXPECT_FALSE(pc.GetFieldValueByTag(u"_CREM", true));
  EXPECT_TRUE(pc.GetFieldValueByTag(u"_UNBU", false));
}

TEST_F(PersonFieldsTest, TheDeathRuleMarksThePersonDeceased) {
  PersonComplete living(tree.get(), kees, true);
  EXPECT_FALSE(living.Persoon.GetFlag(PersoonFlag::Deceased));
  living.SetTekstVeld(u"_DEATPLAC", u"");  // an empty value never marks
  EXPECT_FALSE(Rec(kees).GetFlag(PersoonFlag::Deceased));
  // The cause is kept in the death record, yet filling it in must also set the flag in the person
  // record.
  living.SetTekstVeld(u"_DEATCAUS", u"longontsteking");
  EXPECT_TRUE(Rec(kees).GetFlag(PersoonFlag::Deceased));

  // The rule works in one direction: emptying a death field does not take the mark away from
  // someone already deceased.
  PersonComplete dead = Jan();
  dead.SetTekstVeld(u"_DEATPLAC", u"");
  EXPECT_TRUE(Rec(jan).GetFlag(PersoonFlag::Deceased));
}

TEST_F(PersonFieldsTest, TheDeceasedFlagStaysWhileDeathDataRemains) {
  PersonComplete pc = Jan();
  // Date and cause are cleared first, so that the burial data is what still holds the flag.
  pc.SetTekstVeld(u"_DEATDATE", u"");
  pc.SetTekstVeld(u"_DEATCAUS", u"");
  ASSERT_NE(pc.Persoon.BurialDate, 0u);
  EXPECT_TRUE(pc.SetVeld(u"_DEAT", false));  // refused: the burial date remains
  EXPECT_TRUE(Rec(jan).GetFlag(PersoonFlag::Deceased));
  pc.SetTekstVeld(u"_BURIDATE", u"");
  pc.SetTekstVeld(u"_BURIPLAC", u"");
  // With the burial date and place gone as well, no death data is left and the flag can be
  // cleared.
  EXPECT_FALSE(pc.SetVeld(u"_DEAT", false));
  EXPECT_FALSE(Rec(jan).GetFlag(PersoonFlag::Deceased));

  // Stillborn marks the person deceased; clearing it leaves that.
  EXPECT_TRUE(pc.SetVeld(u"_STIL", true));
  EXPECT_TRUE(Rec(jan).GetFlag(PersoonFlag::Deceased));
  EXPECT_TRUE(pc.SetVeld(u"_DEAT", false));  // the stillborn bit is death data itself
  // Clearing stillborn removes its own bit alone. The deceased mark it brought along stays and has
  // to be cleared separately.
  EXPECT_FALSE(pc.SetVeld(u"_STIL", false));
  EXPECT_TRUE(Rec(jan).GetFlag(PersoonFlag::Deceased));
}

TEST_F(PersonFieldsTest, ToggledAndUnwrittenFlags) {
  PersonComplete pc = Jan();
  EXPECT_TRUE(pc.SetVeld(u"_CHILLESS", false));  // each store inverts the bit
  EXPECT_TRUE(Rec(jan).GetFlag(PersoonFlag::Childless));
  EXPECT_FALSE(pc.SetVeld(u"_CHILLESS", true));
  EXPECT_TRUE(pc.SetVeld(u"_RELALESS", false));

  // These two tags hand back the value they were given although nothing is written, so the stored
  // flags are checked instead of the result.
  EXPECT_TRUE(pc.SetVeld(u"_MHSRCH", true));
  EXPECT_TRUE(pc.SetVeld(u"_MHSRCHERR", true));
  EXPECT_FALSE(Rec(jan).GetFlag(PersoonFlag::OnlineMatching));
  EXPECT_FALSE(Rec(jan).GetFlag(PersoonFlag::OnlineRequestFailed));
}

TEST_F(PersonFieldsTest, RelationFormsAndDivorceActOnTheCurrentRelation) {
  // For Jan the current relation after loading is the marriage, so the relation tags below work on
  // that record.
  PersonComplete pc = Jan();
  pc.SetTekstVeld(u"_MARLDATE", u"1-5-1975");
  pc.SetTekstVeld(u"_RELAPLAC", u"Utrecht");
  pc.SetTekstVeld(u"_DIVREAS", u"ruzie");
  // The divorce tags are two values of one kind: after _DIVSPOK the tag _DIVREG reads as false,
  // setting it replaces the kind, and clearing it leaves Geen.
  EXPECT_TRUE(pc.SetVeld(u"_DIVSPOK", true));
  EXPECT_EQ(StoredRelation(huwelijk).GetDivorceKind(), ScheidingSoort::Uitgesproken);
  EXPECT_FALSE(pc.GetFieldValueByTag(u"_DIVREG", true));
  EXPECT_TRUE(pc.SetVeld(u"_DIVREG", true));
  EXPECT_FALSE(pc.SetVeld(u"_DIVREG", false));
  EXPECT_EQ(StoredRelation(huwelijk).GetDivorceKind(), ScheidingSoort::Geen);

  EXPECT_TRUE(pc.SetVeld(u"_TOGE", true));
  EXPECT_EQ(StoredRelation(huwelijk).RelationType, HuwelijkType::Samenwonen);
  // The aggregate's own copy must change together with the stored record, or it would go on
  // showing the marriage.
  EXPECT_EQ(pc.GetCurrentRelatie().RelationType, HuwelijkType::Samenwonen);
  EXPECT_FALSE(pc.GetFieldValueByTag(u"_MARR", true));

  // Sets a divorce kind again, so that the next step has something to clear.
  pc.SetVeld(u"_DIVSPOK", true);
  // Choosing no relation empties the record's dates, places, reason and divorce kind, but keeps
  // the record itself and its partners.
  EXPECT_TRUE(pc.SetVeld(u"_NORE", true));
  const HUWELIJK none = StoredRelation(huwelijk);
  EXPECT_EQ(none.RelationType, HuwelijkType::GeenRelatie);
  EXPECT_EQ(none.GetDivorceKind(), ScheidingSoort::Geen);
  EXPECT_EQ(none.BannsDate, 0u);
  EXPECT_EQ(none.StartDate, 0u);
  EXPECT_EQ(none.StartPlace, 0u);
  EXPECT_EQ(none.DivorceReason, 0u);
  EXPECT_EQ(none.Partner1, jan);

  // A marriage set from the woman's side puts the man first.
  PersonComplete anne(tree.get(), anna, true);
  // False still stores the form, because the relation forms are code tags too.
  EXPECT_TRUE(anne.SetVeld(u"_MARR", false));
  const HUWELIJK married = StoredRelation(huwelijk);
  EXPECT_EQ(married.RelationType, HuwelijkType::Huwelijk);
  EXPECT_EQ(married.Partner1, jan);
  EXPECT_EQ(married.Partner2, anna);
}

TEST_F(PersonFieldsTest, RelationTagsWithoutACurrentRelationDoNothing) {
  PersonComplete single(tree.get(), broer, true);
  // Without a current relation there is no record to write to: the typed date is not echoed, as
  // with an unknown tag, but comes back empty.
  EXPECT_EQ(single.SetTekstVeld(u"_MARLDATE", u"1-1-1970"), u"");
  EXPECT_EQ(single.TekstVeld(false, u"_MARLDATE", u"x"), u"");
  EXPECT_FALSE(single.SetVeld(u"_MARR", true));
  EXPECT_FALSE(single.SetVeld(u"_DIVSPOK", true));
  // Still the two relations of the family: none of the calls above created a record.
  EXPECT_EQ(tree->Relaties().RelationRecords().Count(), 2u);
}

TEST_F(PersonFieldsTest, MaterialTitleAndPublishFlagGoIntoThePersonsLink) {
  PersonComplete pc = Jan();
  EXPECT_EQ(pc.TekstVeld(false, u"_PHOTTITL", u""), u"Jan op de fiets");
  EXPECT_EQ(pc.SetTekstVeld(u"_PHOTTITL", u"Jan in Zeist"), u"Jan in Zeist");
  ARCHIVE_KOPPELING link;
  ASSERT_TRUE(tree->Materiaal().Links().Find(jan, ObjectSoort::Persoon, 7, ObjectSoort::Materiaal, link));
  EXPECT_EQ(Pool(orvfMateriaalTekst, link.OmschrijvingId), u"Jan in Zeist");
  // Changing the title must leave the other words of the link alone, among them the position of
  // the item.
  EXPECT_EQ(link.Volgorde, 1u);
  // Jan is the item's only owner: the item's own title follows.
  EXPECT_EQ(Pool(orvfMateriaalTekst, tree->Materiaal().List().Get(7)->Description), u"Jan in Zeist");

  // A second owner: only Jan's link changes.
  ARCHIVE_KOPPELING annas;
  annas.OmschrijvingId = Text(orvfMateriaalTekst, u"Anna's titel");
  ASSERT_TRUE(tree->Materiaal().AddMateriaal(anna, ObjectSoort::Persoon, *tree->Materiaal().List().Get(7), annas));
  pc.SetTekstVeld(u"_PHOTTITL", u"Nog eens");
  // The item now has two owners, so its own title keeps the earlier text and "Nog eens" goes into
  // Jan's link alone.
  EXPECT_EQ(Pool(orvfMateriaalTekst, tree->Materiaal().List().Get(7)->Description), u"Jan in Zeist");

  EXPECT_TRUE(pc.GetFieldValueByTag(u"_PHOTPRIV", false));
  EXPECT_FALSE(pc.SetVeld(u"_PHOTPRIV", false));
  ASSERT_TRUE(tree->Materiaal().Links().Find(jan, ObjectSoort::Persoon, 7, ObjectSoort::Materiaal, link));
  EXPECT_FALSE(link.GetVlag());
  // The reverse also holds: storing the flag keeps the title written just before.
  EXPECT_EQ(Pool(orvfMateriaalTekst, link.OmschrijvingId), u"Nog eens");
  EXPECT_FALSE(Jan().GetFieldValueByTag(u"_PHOTPRIV", true));
}

TEST_F(PersonFieldsTest, WithShiftHeldThePublishFlagChangesForEveryItem) {
  ARCHIVE_KOPPELING link;
  link.Volgorde = 2;
  // The second item starts with its flag set, so that the change to false can be seen on it as
  // well.
  link.SetVlag(true);
  ASSERT_TRUE(tree->Materiaal().AddMateriaal(jan, ObjectSoort::Persoon, ARCHIVE(8), link));
  PersonComplete pc = Jan();
  // The query is shared by all aggregates, not held by this one. It is put back to null right
  // after the edit, so that later calls do not act as if Shift were held.
  PersonComplete::SetShiftQuery([] { return true; });
  pc.SetVeld(u"_PHOTPRIV", false);
  PersonComplete::SetShiftQuery(nullptr);
  for (uint32_t item : {7u, 8u}) {
    ASSERT_TRUE(tree->Materiaal().Links().Find(jan, ObjectSoort::Persoon, item, ObjectSoort::Materiaal, link));
    EXPECT_FALSE(link.GetVlag()) << item;
  }
  // Without material the given value comes back and nothing is stored.
  PersonComplete none(tree.get(), broer, true);
  EXPECT_TRUE(none.SetVeld(u"_PHOTPRIV", true));
  EXPECT_EQ(none.SetTekstVeld(u"_PHOTTITL", u"titel"), u"");
}

TEST_F(PersonFieldsTest, ThePrivacyReasonIsDecidedWithTheFilterOn) {
  PersonComplete pc(tree.get(), kees, true);
  // The reason is worked out as if the privacy filter were on, although this thread did not ask
  // for it. That takes a temporary change of the thread's setting, which the last check expects to
  // be undone.
  const UnicodeString reason = pc.TekstVeld(false, u"_PRIVREAS", u"");
  EXPECT_FALSE(reason.IsEmpty());
  EXPECT_EQ(reason, pc.Persoon.GetPubliceerReden());
  // The calling thread's own setting is back afterwards.
  EXPECT_FALSE(nsPrivacy::ThreadWantsFilter());
}

}  // namespace
