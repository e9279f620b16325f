#pragma once
// The privacy ladder: whether a person may be published, why, and the publishable form of a person
// that may not. The tree gathers what the rules need beyond the person's own record through
// PrivacySources, read unfiltered, so that the nested reads never decide again (a couple would
// otherwise recurse: A's decision reads B, whose decision reads A).
#include <cstdint>
#include <vector>

#include "recordfiles/RecordsPerson.h"
#include "tree/StamboomPrivacy.h"

// What a decision reads about a person besides its record. Each is asked at most once and only when
// the ladder reaches the rule that needs it.
class PrivacySources {
 public:
  virtual ~PrivacySources() = default;
  // The registration date of the person's death record; 0 when there is none.
  virtual uint32_t DeathRegistrationDate() = 0;
  // The relation date of every partner (start, else church marriage, else licence; 0 when none).
  virtual std::vector<uint32_t> PartnerRelationDates() = 0;
  // The registration date of the person's birth record; 0 when there is none.
  virtual uint32_t BirthRegistrationDate() = 0;
  // Per fact of the person in list order: its start date, else its end date.
  virtual std::vector<uint32_t> FactDates() = 0;
  // The date of the witnessed event of every witness link of the person.
  virtual std::vector<uint32_t> WitnessDates() = 0;
  // The generations of descendants below the person, counted to at most `limit`.
  virtual int DescendantDepth(int limit) = 0;
};

namespace nsPrivacy {

// The generations of descendants that publish a person on their own.
inline constexpr int DescendantGenerations = 4;

// With the filter switched off every person is published; otherwise the rule set decides. Sets the
// person's reason text; with `rewrite`, a person that may not be published is masked in place and
// the answer is that of the mask. `currentYear` is the year of today's local date.
bool IsPubliceerbaar(PERSOON_REC& person, PrivacySources& sources, bool rewrite, int currentYear);

// The rule set itself, tried in its fixed order.
bool BeoordeelPrivacy(PERSOON_REC& person, PrivacySources& sources, bool rewrite, int currentYear);

// Rewrites a person that may not be published in the first publication mode that is on: blanked
// whole (false), name only or the fixed text (true); no mode on leaves it as it is (false).
bool MaskeerPersoon(PERSOON_REC& person);

// What a filtered relation reader hands out of the stored relation: the whole record when both
// partners may be published; otherwise, in name or text mode, only the partners, the relation id
// and the type; with neither mode, nothing (`out` keeps the unknown type it was given).
void CopyHuwelijk(const HUWELIJK& stored, bool partnersPublishable, HUWELIJK& out);

// Whether the calling thread asks for the filter. A thread that never set its flag counts as
// asking, so that a forgotten set never publishes everyone.
bool ThreadWantsFilter();

}  // namespace nsPrivacy
