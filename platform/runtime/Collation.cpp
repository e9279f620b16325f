#include "platform/runtime/Collation.h"

#include <unicode/coll.h>
#include <unicode/locid.h>

#include <array>
#include <memory>
#include <mutex>

#include "platform/runtime/Exception.h"
#include "platform/runtime/Format.h"

namespace Collation {

namespace {

// One option set per strength (tertiary, secondary, primary, primary with case) and digit mode.
constexpr int kStrengths = 4;
constexpr int kOptionSets = kStrengths * 2;

int StrengthIndex(unsigned flags, bool digitsAsNumbers) {
  const bool ignoreCase = (flags & IgnoreCase) != 0;
  const bool ignoreDiacritics = digitsAsNumbers && (flags & IgnoreDiacritics) != 0;
  if (ignoreDiacritics) return ignoreCase ? 2 : 3;
  return ignoreCase ? 1 : 0;
}

void Check(UErrorCode status, const char16_t* what) {
  if (U_FAILURE(status)) {
    throw Exception(Format(u"Text order unavailable (%s: %s)", what, u_errorName(status)));
  }
}

std::unique_ptr<icu::Collator> Create(int optionSet) {
  // The root order, the same on every machine whatever its locale.
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::Collator> c(icu::Collator::createInstance(icu::Locale::getRoot(), status));
  Check(status, u"open");
  const int strength = optionSet % kStrengths;
  const bool numeric = optionSet >= kStrengths;
  static constexpr std::array<UColAttributeValue, kStrengths> kStrength = {UCOL_TERTIARY, UCOL_SECONDARY,
                                                                           UCOL_PRIMARY, UCOL_PRIMARY};
  c->setAttribute(UCOL_STRENGTH, kStrength[strength], status);
  c->setAttribute(UCOL_CASE_LEVEL, strength == 3 ? UCOL_ON : UCOL_OFF, status);
  c->setAttribute(UCOL_NUMERIC_COLLATION, numeric ? UCOL_ON : UCOL_OFF, status);
  c->setAttribute(UCOL_ALTERNATE_HANDLING, UCOL_NON_IGNORABLE, status);
  Check(status, u"attributes");
  return c;
}

// Collators may not be used by two threads at once: one is created per option set, and every
// thread compares with its own clone of it.
std::unique_ptr<icu::Collator> CloneFor(int optionSet) {
  static std::mutex mutex;
  static std::array<std::unique_ptr<icu::Collator>, kOptionSets> originals;
  std::lock_guard lock(mutex);
  auto& original = originals[optionSet];
  if (!original) original = Create(optionSet);
  std::unique_ptr<icu::Collator> clone(original->clone());
  if (!clone) Check(U_MEMORY_ALLOCATION_ERROR, u"clone");
  return clone;
}

const icu::Collator& ThreadCollator(int optionSet) {
  thread_local std::array<std::unique_ptr<icu::Collator>, kOptionSets> clones;
  auto& clone = clones[optionSet];
  if (!clone) clone = CloneFor(optionSet);
  return *clone;
}

}  // namespace

int Compare(std::u16string_view a, std::u16string_view b, unsigned flags, bool digitsAsNumbers) {
  const int optionSet = StrengthIndex(flags, digitsAsNumbers) + (digitsAsNumbers ? kStrengths : 0);
  UErrorCode status = U_ZERO_ERROR;
  const UCollationResult r =
      ThreadCollator(optionSet).compare(a.data(), static_cast<int32_t>(a.size()), b.data(),
                                        static_cast<int32_t>(b.size()), status);
  if (U_FAILURE(status)) return 0;  // as a failed comparison always answered
  return r == UCOL_LESS ? -1 : (r == UCOL_GREATER ? 1 : 0);
}

std::string SortKey(std::u16string_view text, unsigned flags, bool digitsAsNumbers) {
  const int optionSet = StrengthIndex(flags, digitsAsNumbers) + (digitsAsNumbers ? kStrengths : 0);
  const icu::Collator& collator = ThreadCollator(optionSet);
  const auto length = static_cast<int32_t>(text.size());
  std::string key(64, '\0');
  for (;;) {
    // The answer counts the terminating zero byte, which the key leaves out.
    const int32_t needed = collator.getSortKey(text.data(), length, reinterpret_cast<uint8_t*>(key.data()),
                                               static_cast<int32_t>(key.size()));
    if (needed <= 0) return std::string();
    if (static_cast<size_t>(needed) <= key.size()) {
      key.resize(static_cast<size_t>(needed) - 1);
      return key;
    }
    key.resize(static_cast<size_t>(needed));
  }
}

}  // namespace Collation
