#pragma once
// The date rules of the start-up: the donation reminder and the postponed update offer.
#include "platform/runtime/UnicodeString.h"

// The donation reminder is due once more than seven days have passed since `shownOn` (a packed
// date; 0: never, which starts the count today and shows nothing).
bool DonationReminderDue(unsigned shownOn, unsigned today);
// An update offer postponed to `postponedTo` (a packed date; 0: not postponed) waits until that day.
bool UpdateOfferPostponed(unsigned postponedTo, unsigned today);
// The value of the embedded browser's rendering mode for the preference's choice 0..8.
int BrowserEmulationValue(int mode);
// The program's version as one number: the new packing above version 3.0.1.0, the old one below.
unsigned PackVersionNumber(int major, int minor, int release, int build);
