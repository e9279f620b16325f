#pragma once
// The user's regional settings that the system's texts follow.
#include "platform/runtime/UnicodeString.h"

namespace RegionalSettings {

// The separator of numeric dates: the one of the user's locale, "-" when the locale writes short
// dates with a month name (the C locale). It can be set for the whole program; safe from any thread.
UnicodeString DateSeparator();
void SetDateSeparator(const UnicodeString& separator);

// The separator that a short date format ("dd-MM-yyyy", "M/d/yy") uses.
UnicodeString DateSeparatorOfFormat(const UnicodeString& shortDateFormat);

// A whole number with the locale's thousands separator and no decimals ("12.345" in Dutch).
UnicodeString FormatGrouped(long long value);

}  // namespace RegionalSettings
