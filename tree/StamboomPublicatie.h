#pragma once
// The publication store of a tree: the privacy decision on a person, made on the record as stored
// with what the rules need read unfiltered (the rules themselves are in StamboomPrivacy.h), and the
// readers that hand out a person's events and relations only as far as the decision allows
// (StamboomPublicatie.cpp).
#include <cstdint>
#include <functional>

#include "recordfiles/Records.h"

class Stamboom;

class StamboomPublicatie {
 public:
  explicit StamboomPublicatie(Stamboom& tree) : tree_(tree) {}
  StamboomPublicatie(const StamboomPublicatie&) = delete;
  StamboomPublicatie& operator=(const StamboomPublicatie&) = delete;

  // The privacy decision on the person (the rules are in StamboomPrivacy.h), reading what the rules need unfiltered.
  // With `rewrite` a person that may not be published is masked in place. Decide on the record as
  // stored (FindPersoonInLijst), never on a copy already masked.
  bool IsPubliceerbaar(PERSOON_REC& persoon, bool rewrite);
  bool BeoordeelPrivacy(PERSOON_REC& persoon, bool rewrite);
  // The person's birth or death record when the person may be published; `out` untouched otherwise.
  void GetGeboorte(uint32_t persoon, GEBOORTE& out);
  void GetOverlijden(uint32_t persoon, OVERLIJDEN& out);
  // The relation record (type unknown when absent); with `filter` only what the partners' privacy
  // allows. The partners are those of the index entry.
  void GetHuwelijk(uint32_t relatieId, uint32_t persoon1, uint32_t persoon2, HUWELIJK& out, bool filter);
  void GetHuwelijkGefilterd(HUWELIJK& huwelijk);
  // As GetHuwelijk with `filter`, for a caller that decided the privacy of many persons already
  // (an export): a partner for whom `known` answers true may be published; the others are decided
  // here as GetHuwelijk decides them.
  void GetHuwelijkGefilterd(uint32_t relatieId, const std::function<bool(uint32_t persoon)>& known, HUWELIJK& out);
  // Whether the person may be published, decided on the person's own (unmasked) record.
  bool MagPubliceren(uint32_t persoon);
  // The person's flags that exclude it from publication, and that allow it.
  bool IsUitgeslotenVanPublicatie(uint32_t persoon) const;
  bool HasPublicatieToestemming(uint32_t persoon) const;

 private:
  Stamboom& tree_;
};
