/*
 * Pins down the rules that decide how the program starts. Build properties go through
 * DeriveStartupFlags, and the resulting flags feed BuildSanityMessage, which answers with an empty
 * text when there is nothing to object to. The remaining tests cover free functions that take
 * plain numbers or texts. Dates are handed over as packed values with a fixed "today", so no
 * result depends on the clock.
 */
#include <gtest/gtest.h>

#include "core/PackedDate.h"
#include "app/mainwindow/StartupFlags.h"
#include "app/mainwindow/StartupRules.h"

namespace {

// A row holds three inputs and the two outcomes expected from them. EXPECT, unlike ASSERT, lets
// the loop go on after a mismatch, so one run shows every wrong row.
TEST(StartupFlagsTest, BuildKindFromVersionAndSwitch) {
  struct Case {
    bool developerSwitch, beta;
    int rc;
    bool testBuild, candidate;
  } cases[] = {
      {false, false, 0, false, false},  // release
      {false, true, 0, true, false},    // beta
      {false, true, 2, false, true},    // a candidate is never a test build, beta or not
      {false, false, 1, false, true},
      {true, false, 3, true, false},    // the switch makes a test build and no candidate
  };
  for (const Case& c : cases) {
    const StartupFlags flags = DeriveStartupFlags(c.developerSwitch, c.beta, c.rc);
    EXPECT_EQ(flags.TestBuild, c.testBuild);
    EXPECT_EQ(flags.ReleaseCandidate, c.candidate);
    // This flag follows the switch alone, whatever the beta mark or candidate number says.
    EXPECT_EQ(flags.HiddenSwitchActive, c.developerSwitch);
  }
}

TEST(StartupFlagsTest, SanityCheckRefusesAMismatchedBuildUnlessSwitched) {
  // Default flags stand for a release, so this test also relies on TestBuild and
  // HiddenSwitchActive starting out false.
  StartupFlags release;
  StartupFlags test;
  test.TestBuild = true;
  // Derived rather than set by hand, because the switch must set both TestBuild and
  // HiddenSwitchActive. The last expectation shows it silences the message that the same mismatch
  // gives for the plain test build.
  StartupFlags switched = DeriveStartupFlags(true, false, 0);
  EXPECT_TRUE(BuildSanityMessage(release, false).IsEmpty());
  EXPECT_TRUE(BuildSanityMessage(test, true).IsEmpty());
  EXPECT_EQ(BuildSanityMessage(release, true), u"De crashrapportage is geactiveerd.");
  EXPECT_EQ(BuildSanityMessage(test, false), u"De crashrapportage is niet geactiveerd.");
  EXPECT_TRUE(BuildSanityMessage(switched, false).IsEmpty());
}

// Arguments are joined with one space, so a path that was split at its space comes back whole.
TEST(StartupFlagsTest, CommandLineNamesTheTreeAsGiven) {
  EXPECT_EQ(CommandLineTree({}), u"");
  EXPECT_EQ(CommandLineTree({u"/home/a/Mijn stamboom.orvf"}), u"/home/a/Mijn stamboom.orvf");
  EXPECT_EQ(CommandLineTree({u"/home/a/Mijn", u"stamboom.orvf"}), u"/home/a/Mijn stamboom.orvf");
  EXPECT_EQ(CommandLineTree({u"\"/tmp/x.orvf\""}), u"\"/tmp/x.orvf\"");  // not unquoted
#ifndef ORVELIN_DEVELOPER_SWITCHES
  // A release build knows no switch: nothing on the command line turns on test behaviour.
  EXPECT_FALSE(HasDeveloperSwitch({u"--ontwikkelaar-test"}));
#endif
}

TEST(StartupRulesTest, DonationReminderAfterMoreThanSevenDays) {
  const unsigned today = PackedDate(20, 6, 2026).GetValue();
  // Zero means that no date is stored, and then no reminder is due.
  EXPECT_FALSE(DonationReminderDue(0, today));
  EXPECT_FALSE(DonationReminderDue(PackedDate(13, 6, 2026).GetValue(), today));  // exactly 7 days
  EXPECT_TRUE(DonationReminderDue(PackedDate(12, 6, 2026).GetValue(), today));   // 8 days
  // From 28 May to 20 June is 23 days; the day numbers alone, 28 and 20, would suggest that the
  // stored date lies ahead.
  EXPECT_TRUE(DonationReminderDue(PackedDate(28, 5, 2026).GetValue(), today));   // across a month
}

// The offer is held back while the stored day lies after today. On the day itself it returns, and
// zero postpones nothing.
TEST(StartupRulesTest, PostponedUpdateWaitsUntilItsDay) {
  const unsigned today = PackedDate(20, 6, 2026).GetValue();
  EXPECT_FALSE(UpdateOfferPostponed(0, today));
  EXPECT_TRUE(UpdateOfferPostponed(PackedDate(21, 6, 2026).GetValue(), today));
  EXPECT_FALSE(UpdateOfferPostponed(PackedDate(20, 6, 2026).GetValue(), today));
}

TEST(StartupRulesTest, BrowserModeAndVersionNumber) {
  EXPECT_EQ(BrowserEmulationValue(7), 11000);
  EXPECT_EQ(BrowserEmulationValue(0), 7000);
  EXPECT_EQ(BrowserEmulationValue(8), 11001);
  // Values outside the known choices, above or below, fall back to the same 7000 that 0 gives.
  EXPECT_EQ(BrowserEmulationValue(9), 7000);
  EXPECT_EQ(BrowserEmulationValue(-1), 7000);
  EXPECT_EQ(PackVersionNumber(7, 0, 0, 0), 7000000u);
  EXPECT_EQ(PackVersionNumber(3, 0, 1, 0), 3010u);  // not above 3.0.1.0: the old packing
  // The new packing gives 3 * 1000000 + 1 * 100 + 1 = 3000101, while the old one above gives 3 *
  // 1000 + 1 * 10 = 3010.
  EXPECT_EQ(PackVersionNumber(3, 0, 1, 1), 3000101u);
}

}  // namespace
