#pragma once
// The user's regional settings that the system's texts follow.
#include <cstdint>

#include "platform/runtime/UnicodeString.h"

namespace RegionalSettings {

// The separator of numeric dates: the one of the user's locale, "-" when the locale writes short
// dates with a month name (the C locale). It can be set for the whole program; safe from any thread
// (the text stays the calling thread's until it asks again).
const UnicodeString& DateSeparator();
void SetDateSeparator(const UnicodeString& separator);

// The separator that a short date format ("dd-MM-yyyy", "M/d/yy") uses.
UnicodeString DateSeparatorOfFormat(const UnicodeString& shortDateFormat);

// A whole number with the user's locale's thousands separator between its groups of three digits
// ("12.345" in a Dutch locale), no decimals.
UnicodeString FormatThousands(int64_t value);

}  // namespace RegionalSettings
