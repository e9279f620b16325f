/*
 * Checks the birth and death records of a person, and the texts and dates that the tree derives
 * from persons: ages, full names, first-name forms and the last date somebody was known alive. The
 * record tests write through Personen(), reopen the tree and read back. The text tests mostly run
 * a table of cases over persons that are filled in memory and not stored. Names go through the
 * tree, because a person holds only ids of texts in its pools, while the age functions are static
 * and need no tree. Expected ages and "today" answers assume that the current date is 15 June
 * 2024.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "settings/nsOrvelinSettings.h"
#include "settings/nsProgrammaSettings.h"
#include "tests/support/TranslationScope.h"
#include "tests/support/PersonFixture.h"
#include "tree/StamboomPersonen.h"
#include "tree/StamboomPublicatie.h"
#include "tests/support/TreeRepairFilesTestDoor.h"

namespace {

using persontest::Date;
using persontest::FilesOwnedElsewhere;
using persontest::TreeTest;

// Adds nothing to TreeTest; it only gives these tests a suite name of their own.
class BirthsAndDeaths : public TreeTest {};

// Puts a qualifier in the bits from 26 up. The OR can only set bits, so the date passed in must
// not carry a qualifier already.
uint32_t Qualified(uint32_t date, int qualifier) { return date | (static_cast<uint32_t>(qualifier) << 26); }

TEST_F(BirthsAndDeaths, OneRecordOfEachPerPerson) {
  GEBOORTE birth(5);
  birth.Weight = 3400;
  ASSERT_TRUE(tree->Personen().AddGeboorte(birth));
  GEBOORTE second(5);
  second.Weight = 1;
  EXPECT_TRUE(tree->Personen().AddGeboorte(second));  // the person has one: success, nothing written
  EXPECT_FALSE(tree->Personen().AddGeboorte(GEBOORTE(0)));  // no person: what a failed add answers
  EXPECT_FALSE(tree->Personen().AddOverlijden(OVERLIJDEN(0)));
  // Three births were offered and one is stored: the second add for person 5 and the add for
  // person 0 left no record.
  EXPECT_EQ(tree->Personen().BirthRecords().Count(), 1u);
  EXPECT_EQ(tree->Personen().DeathRecords().Count(), 0u);
  GEBOORTE read;
  ASSERT_TRUE(tree->Personen().ReadBirthRecord(5, read));
  EXPECT_EQ(read.Weight, 3400u);

  // Saving: unchanged writes nothing, a person without a record gets one.
  OVERLIJDEN death(5);
  death.CauseOfDeath = Text(orvfOorzaakOverlijden, u"Ouderdom");
  ASSERT_TRUE(tree->Personen().SaveOverlijden(death));
  EXPECT_EQ(tree->Personen().DeathRecords().Count(), 1u);
  // The save above wrote a record and so marked the file as changed. Clearing the mark lets the
  // next check speak of the second, identical save alone.
  TestRepairFiles(*tree).fileOverlijden.SetDirty(false);
  ASSERT_TRUE(tree->Personen().SaveOverlijden(death));
  EXPECT_FALSE(TestRepairFiles(*tree).fileOverlijden.IsDirty());
  death.DeathTime = 77;
  ASSERT_TRUE(tree->Personen().SaveOverlijden(death));
  // AddGeboorte ignored this record earlier because person 5 had one. Saving does replace it, so
  // the weight read after reopening is 1 and no longer 3400.
  ASSERT_TRUE(tree->Personen().SaveGeboorte(second));
  SaveAndReopen();
  OVERLIJDEN readDeath;
  ASSERT_TRUE(tree->Personen().ReadDeathRecord(5, readDeath));
  EXPECT_EQ(readDeath.DeathTime, 77u);
  ASSERT_TRUE(tree->Personen().ReadBirthRecord(5, read));
  EXPECT_EQ(read.Weight, 1u);
  EXPECT_FALSE(tree->Personen().ReadBirthRecord(6, read));
}

// The record and its index entry must appear together or not at all. An entry left behind for
// person 5 could lead to the slot that the next append fills, and person 5 would then be given the
// birth of person 6.
TEST_F(BirthsAndDeaths, AFailedAppendLeavesNoIndexEntry) {
  {
    // Lives only inside these braces: the adds in it must fail, and the add for person 6 further
    // down must succeed again.
    FilesOwnedElsewhere owned;
    EXPECT_FALSE(tree->Personen().AddGeboorte(GEBOORTE(5)));
    EXPECT_FALSE(tree->Personen().AddOverlijden(OVERLIJDEN(5)));
  }
  EXPECT_EQ(tree->Personen().BirthIndex().Count(), 0u);
  EXPECT_EQ(tree->Personen().DeathIndex().Count(), 0u);
  GEBOORTE other(6);
  other.Length = 50;
  ASSERT_TRUE(tree->Personen().AddGeboorte(other));
  GEBOORTE read;
  EXPECT_FALSE(tree->Personen().ReadBirthRecord(5, read));
  ASSERT_TRUE(tree->Personen().ReadBirthRecord(6, read));
  EXPECT_EQ(read.Length, 50u);
}

// An age is given in days below one month, in months below one year and as a bare number of years
// from there on. A qualified birth date puts a sign before the number: born after 1 January 1950
// means younger than 42 on 1 January 1992, hence "<42". Without a month, the birthday in 1950 may
// fall on either side of 15 June, hence "41 of 42"; with March given and only the day missing, it
// has passed for certain, hence "42".
TEST_F(BirthsAndDeaths, AgeTexts) {
  struct Case {
    uint32_t from;
    uint32_t to;
    const char16_t* age;
  };
  const Case cases[] = {
      {Date(1, 1, 2000), Date(2, 1, 2000), u"1 dag"},
      {Date(1, 1, 2000), Date(21, 1, 2000), u"20 dagen"},
      {Date(1, 1, 2000), Date(1, 2, 2000), u"1 maand"},
      {Date(1, 1, 2000), Date(1, 12, 2000), u"11 maanden"},
      {Date(1, 1, 1950), Date(1, 1, 1992), u"42"},
      {Date(1, 1, 1950), Date(1, 1, 1950), u"0 dagen"},
      {Qualified(Date(1, 1, 1950), PackedDate::About), Date(1, 1, 1992), u"\u00B142"},
      {Qualified(Date(1, 1, 1950), PackedDate::After), Date(1, 1, 1992), u"<42"},
      // A month or day not given: both years the age may be, or the qualified year.
      {Date(1, PackedDate::kMonthNotGiven, 1950), Date(15, 6, 1992), u"41 of 42"},
      {Date(PackedDate::kDayNotGiven, 3, 1950), Date(15, 6, 1992), u"42"},
      {Qualified(Date(1, PackedDate::kMonthNotGiven, 1950), PackedDate::About), Date(15, 6, 1992), u"\u00B142"},
      {Date(0, 3, 1950), Date(15, 6, 1992), u"42"},
      {Date(1, PackedDate::kMonthNotGiven, 2000), Date(1, 6, 2000), u"0"},
      {Date(PackedDate::kDayNotGiven, 3, 2000), Date(1, 6, 2000), u"3 maanden"},
      // Reversed and future dates have no age.
      {Date(2, 1, 2000), Date(1, 1, 2000), u""},
      {Date(1, 1, 2030), Date(1, 1, 2040), u""},
  };
  // The table has a case dated 2030 to 2040 that is in the right order, so its empty age comes
  // from the comparison with today and not from the order of the two dates.
  for (const Case& c : cases) {
    EXPECT_EQ(StamboomPersonen::GetLeeftijdTekst(PackedDate(c.from), PackedDate(c.to)), UnicodeString(c.age))
        << PackedDate::Format(PackedDate(c.from)).ToUtf8() << " - " << PackedDate::Format(PackedDate(c.to)).ToUtf8();
  }
  // The unit and the joining word are translated separately from the numbers. The scope stays
  // active until the test ends, so the Dutch table has to run before it.
  testsupport::TranslationScope scope({{u"dagen", u"days"}, {u"of", u"or"}});
  EXPECT_EQ(StamboomPersonen::GetLeeftijdTekst(PackedDate(Date(1, 1, 2000)), PackedDate(Date(3, 1, 2000))), u"2 days");
  EXPECT_EQ(StamboomPersonen::GetLeeftijdTekst(PackedDate(Date(1, PackedDate::kMonthNotGiven, 1950)),
                                               PackedDate(Date(15, 6, 1992))),
            u"41 or 42");
}

TEST_F(BirthsAndDeaths, NoAgeToTodayPastThePlausibleMaximum) {
  // The limit is a setting shared by the whole program, so it is kept here and put back at the
  // end. The loop uses EXPECT, which does not leave the test on a failure, so the restoring line
  // is still reached.
  const int before = nsProgrammaSettings::Check.AgeLimit;
  const int thisYear = PackedDate().GetSignedYear();
  struct Case {
    // The limit itself still counts: with 100, an age of 100 is shown and 101 is not.
    int limit, yearsAgo;
    bool deceased;
    bool counted;
  };
  // With no limit set every living person keeps the age; a deceased one without dates has none.
  const Case cases[] = {{100, 99, false, true}, {100, 100, false, true}, {100, 101, false, false},
                        {100, 171, false, false}, {0, 171, false, true},  {100, 171, true, false}};
  for (const Case& c : cases) {
    nsProgrammaSettings::Check.AgeLimit = c.limit;
    PERSOON p(1);
    // A birthday on 1 January has passed on whatever day the test runs, so the age is exactly
    // yearsAgo and the cases next to the limit stay exact.
    p.BirthDate = Date(1, 1, thisYear - c.yearsAgo);
    p.SetFlag(PersoonFlag::Deceased, c.deceased);
    EXPECT_EQ(!StamboomPersonen::GetLeeftijdPersoon(p).IsEmpty(), c.counted) << c.limit << " " << c.yearsAgo;
  }
  nsProgrammaSettings::Check.AgeLimit = before;
}

// A baptism takes the place of a missing birth date and a burial that of a missing death date; the
// age then gets a "~", as in "~44" and "~20". A deceased person without either end date has no
// age, since counting on to today would be wrong. A stillborn child has none either, although its
// equal dates would otherwise give "0 dagen".
TEST_F(BirthsAndDeaths, AgesOfPersons) {
  struct Case {
    // Zero stands for a date that is not known.
    uint32_t birth, baptism, death, burial;
    bool deceased, stillborn;
    const char16_t* age;
  };
  const Case cases[] = {
      {Date(15, 6, 1980), 0, 0, 0, false, false, u"44"},
      {0, Date(15, 6, 1980), 0, 0, false, false, u"~44"},
      {Date(15, 6, 1980), 0, Date(15, 6, 2000), 0, true, false, u"20"},
      {Date(15, 6, 1980), 0, 0, Date(15, 6, 2000), true, false, u"~20"},
      {Date(15, 6, 1980), 0, 0, 0, true, false, u""},
      // A death date without the deceased flag: the age up to today.
      {Date(15, 6, 1980), 0, Date(15, 6, 2000), 0, false, false, u"44"},
      {Date(15, 6, 1980), 0, Date(15, 6, 1980), 0, true, true, u""},
      {0, 0, 0, 0, false, false, u""},
  };
  for (const Case& c : cases) {
    PERSOON p(1);
    p.BirthDate = c.birth;
    p.BaptismDate = c.baptism;
    p.DeathDate = c.death;
    p.BurialDate = c.burial;
    p.SetFlag(PersoonFlag::Deceased, c.deceased);
    p.SetFlag(PersoonFlag::Stillborn, c.stillborn);
    EXPECT_EQ(StamboomPersonen::GetLeeftijdPersoon(p), UnicodeString(c.age)) << c.birth << " " << c.death;
  }
  PERSOON p(1);
  p.BirthDate = Date(15, 6, 1980);
  // The birth date is known here, so this "~" does not come from a baptism; it goes with the true
  // passed as last argument.
  EXPECT_EQ(StamboomPersonen::GetLeeftijdOpDatum(p, PackedDate(Date(15, 6, 1990)), true), u"~10");
  EXPECT_EQ(StamboomPersonen::GetGeboorteOfDoop(p).GetValue(), p.BirthDate);
}

// The call name is used when there are no first names. With the surname in front, the prefix moves
// behind the first names, as in "Dijk, Jan van", and the comma appears only when something follows
// it: a lone surname stays "Smit".
TEST_F(BirthsAndDeaths, FullNames) {
  struct Case {
    const char16_t* first;
    const char16_t* call;
    const char16_t* prefix;
    const char16_t* surname;
    const char16_t* plain;
    const char16_t* surnameFirst;
  };
  const Case cases[] = {
      {u"Jan", nullptr, u"van", u"Dijk", u"Jan van Dijk", u"Dijk, Jan van"},
      {u"Jan", nullptr, nullptr, nullptr, u"Jan", u"Jan"},
      {nullptr, u"Hans", nullptr, u"Smit", u"Hans Smit", u"Smit, Hans"},
      {nullptr, nullptr, u"'t", u"Hart", u"'t Hart", u"Hart, 't"},
      {u"Kees", nullptr, u"'t", u"Hart", u"Kees 't Hart", u"Hart, Kees 't"},
      {nullptr, nullptr, nullptr, u"Smit", u"Smit", u"Smit"},
      {nullptr, nullptr, nullptr, nullptr, u"", u""},
  };
  for (const Case& c : cases) {
    PERSOON p(1);
    // A null in the table leaves the field at its initial value, which is how a person without
    // that name part looks.
    if (c.first) p.FirstNames = Text(orvfVoornaam, c.first);
    if (c.call) p.CallName = Text(orvfVoornaam, c.call);
    if (c.prefix) p.NamePrefix = Text(orvfTussenvoegsel, c.prefix);
    if (c.surname) p.Surname = Text(orvfAchternaam, c.surname);
    EXPECT_EQ(tree->Personen().GetPersoonNaam(p), UnicodeString(c.plain));
    EXPECT_EQ(tree->Personen().GetPersoonNaam(p, true), UnicodeString(c.surnameFirst));
  }
  // A surname withheld for publication shows the configured text.
  PERSOON masked(1);
  masked.FirstNames = Text(orvfVoornaam, u"Jan");
  // This value is a marker and not the id of a text: the name shows the privacy setting in its
  // place.
  masked.Surname = 0xFFFFFFFFu;
  nsOrvelinSettings::PreferencesPrivacy.TextToPublish = u"Niet publiceren";
  EXPECT_EQ(tree->Personen().GetPersoonNaam(masked), u"Jan Niet publiceren");
  nsOrvelinSettings::PreferencesPrivacy.TextToPublish = UnicodeString();
  // With no text configured the marker adds nothing, not even the space that would separate it
  // from the first name.
  EXPECT_EQ(tree->Personen().GetPersoonNaam(masked), u"Jan");
}

// Style 1 gives the first names only, 2 the call name only, 3 both with the call name in brackets,
// and 4 the first names or, failing those, the call name. Style 3 shows a call name equal to the
// first names once, and drops the brackets when it stands alone. The other numbers tried, 0, 5 and
// 9, give an empty text.
TEST_F(BirthsAndDeaths, FirstNameForms) {
  PERSOON both(1);
  both.FirstNames = Text(orvfVoornaam, u"Johannes");
  both.CallName = Text(orvfVoornaam, u"Jan");
  PERSOON same = both;
  same.CallName = same.FirstNames;
  PERSOON callOnly(1);
  callOnly.CallName = both.CallName;
  struct Case {
    const PERSOON* person;
    int style;
    const char16_t* text;
  };
  const Case cases[] = {
      {&both, 1, u"Johannes"}, {&both, 2, u"Jan"},     {&both, 3, u"Johannes (Jan)"}, {&both, 4, u"Johannes"},
      {&both, 0, u""},         {&both, 5, u""},        {&same, 3, u"Johannes"},       {&callOnly, 1, u""},
      {&callOnly, 2, u"Jan"},  {&callOnly, 3, u"Jan"}, {&callOnly, 4, u"Jan"},        {&both, 9, u""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(tree->Personen().GetVoornamen(*c.person, c.style), UnicodeString(c.text)) << c.style;
  EXPECT_EQ(tree->Personen().GetRoepnaam(both), u"Jan");
  EXPECT_EQ(tree->Personen().GetRoepnaam(same), u"Johannes");
}

// Number 99 belongs to nobody: the queries answer 0 or false for it instead of failing.
TEST_F(BirthsAndDeaths, PersonQueries) {
  PERSOON_REC p;
  p.Sex = Geslacht::Vrouw;
  p.SetFlag(PersoonFlag::NotPublished, true);
  const uint32_t her = tree->Personen().AddPersoon(p, true);
  const uint32_t him = Person(u"J", u"J", Geslacht::Man);
  EXPECT_EQ(tree->Personen().GetGeslacht(her), Geslacht::Vrouw);
  EXPECT_EQ(tree->Personen().GetGeslacht(him), Geslacht::Man);
  EXPECT_EQ(tree->Personen().GetGeslacht(99), 0);
  EXPECT_TRUE(tree->Publicatie().IsUitgeslotenVanPublicatie(her));
  EXPECT_FALSE(tree->Publicatie().IsUitgeslotenVanPublicatie(him));
  EXPECT_FALSE(tree->Publicatie().IsUitgeslotenVanPublicatie(99));
  EXPECT_FALSE(tree->Publicatie().HasPublicatieToestemming(her));
}

// The father's answer moves forward as the tree learns more about him: from the child's birth to
// his relation and then to a baptism he witnessed. The steps build on each other, because the
// latest date is the one that counts.
TEST_F(BirthsAndDeaths, TheLastDateKnownAlive) {
  const uint32_t father = Person(u"F", u"F", Geslacht::Man);
  const uint32_t mother = Person(u"M", u"M", Geslacht::Vrouw);
  const uint32_t child = Person(u"C", u"C", Geslacht::Vrouw, Date(1, 6, 1950));
  ASSERT_TRUE(Link(father, child, RelatieType::Kind));
  ASSERT_TRUE(Link(mother, child, RelatieType::Kind));
  // Marks a stored person as deceased without giving a date, which forces the answer to come from
  // relatives. The record is written and read again, so the change stays in the tree for the later
  // steps. EXPECT is used because an ASSERT cannot return from a lambda that yields a value.
  auto deceased = [&](uint32_t number) {
    PERSOON_REC stored = Rec(number);
    PERSOON_REC changed = stored;
    changed.SetFlag(PersoonFlag::Deceased, true);
    EXPECT_TRUE(tree->Personen().WritePersoon(stored, changed, false));
    return Rec(number);
  };
  // Living: today; dead with a date: that date.
  EXPECT_EQ(tree->Personen().GetLaatstBekendLevend(Rec(father)).GetValue(), Date(15, 6, 2024));
  // A copy that is never written: the stored father is still living after this step.
  PERSOON dated = Rec(father);
  dated.SetFlag(PersoonFlag::Deceased, true);
  dated.BurialDate = Date(3, 3, 1999);
  EXPECT_EQ(tree->Personen().GetLaatstBekendLevend(dated).GetValue(), Date(3, 3, 1999));
  // Otherwise from the relatives: a mother until the birth, a father until about nine months before.
  EXPECT_EQ(tree->Personen().GetLaatstBekendLevend(deceased(mother)).GetValue(), Date(1, 6, 1950));
  // The child was born on 1 June 1950; 31 August 1949 is 274 days earlier, one day more than nine
  // calendar months.
  EXPECT_EQ(tree->Personen().GetLaatstBekendLevend(deceased(father)).GetValue(), Date(31, 8, 1949));
  // A relation, and a witnessed event, one day later.
  const uint32_t partner = Person(u"P", u"P");
  Couple(father, partner, HuwelijkType::Huwelijk, Date(1, 1, 1951));
  EXPECT_EQ(tree->Personen().GetLaatstBekendLevend(Rec(father)).GetValue(), Date(2, 1, 1951));
  const uint32_t baby = Person(u"B", u"B", Geslacht::Man);
  PERSOON_REC stored = Rec(baby);
  PERSOON_REC baptised = stored;
  baptised.BaptismDate = Date(10, 10, 1960);
  // The date of the witnessed event is taken from the baptised person's stored record, so it has
  // to be written before the father is asked about.
  ASSERT_TRUE(tree->Personen().WritePersoon(stored, baptised, false));
  ASSERT_TRUE(Link(baby, father, RelatieType::GetuigeGeboorte, 0, RelatieSoort::DoopOfBegrafenis));
  EXPECT_EQ(tree->Personen().GetLaatstBekendLevend(Rec(father)).GetValue(), Date(11, 10, 1960));
  // Nothing known.
  EXPECT_EQ(tree->Personen().GetLaatstBekendLevend(deceased(Person(u"A", u"A"))).GetValue(), 0u);
}

}  // namespace
