/*
 * Start-up rules without state of their own: each answer follows from its arguments alone.
 */
#include "app/mainwindow/StartupRules.h"

#include "core/PackedDate.h"

bool DonationReminderDue(unsigned shownOn, unsigned today) {
  if (shownOn == 0) return false;
  PackedDate limit(shownOn);
  // Exactly seven days later is not yet due; the eighth day is the first that is.
  const unsigned weekLater = limit.AddDays(7);
  return PackedDate::CompareRaw(today, weekLater) > 0;
}

bool UpdateOfferPostponed(unsigned postponedTo, unsigned today) {
  return postponedTo != 0 && PackedDate::CompareRaw(today, postponedTo) < 0;
}

int BrowserEmulationValue(int mode) {
  constexpr int kValues[] = {7000, 8000, 8888, 9000, 9999, 10000, 10001, 11000, 11001};
  if (mode < 0 || mode > 8) return 7000;
  return kValues[mode];
}

unsigned PackVersionNumber(int major, int minor, int release, int build) {
  const bool newPacking = major > 3 || (major == 3 && (minor > 0 || release > 1 || (release == 1 && build > 0)));
  if (newPacking) return major * 1000000u + minor * 10000u + release * 100u + build;
  return major * 1000u + minor * 100u + release * 10u + build;
}
