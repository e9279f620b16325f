#pragma once
// The Dutch phrase of a kinship code: a term ("grootvader", "oom of tante") with an explanation
// that reads the path from A to B ("vaders moeder"), from a phrase table of 991 rows; codes beyond
// the table get a generated ancestor word or a degree phrase ("verwant in 5de graad").
#include <cstdint>
#include <vector>

#include "platform/runtime/UnicodeString.h"

// The Dutch generation prefix for p generations counted inclusively (3 a grandparent: "groot",
// 6 "oud", 34 "voor"); empty outside 3 to 65.
UnicodeString GetGeneratiePrefix(uint32_t p);

class DescriptionList {
 public:
  struct Row {
    uint64_t Up = 0;
    uint64_t Down = 0;
    uint32_t Sex = 0;  // of B: 0 female, 1 male, 2 unknown
    uint8_t Full = 0;
    UnicodeString Term;
    UnicodeString Explanation;
  };

  // The one instance; built and sorted on first use, safe to reach from any thread.
  static const DescriptionList& Get();

  // `sex` is B's sex code; `collateral` widens the use of the degree phrase to every pair whose
  // numbers have the same parity. Each returns translated text.
  UnicodeString GetDescription(uint64_t up, uint64_t down, uint32_t sex, bool full, bool collateral) const;
  UnicodeString GetExplanation(uint64_t up, uint64_t down, uint32_t sex, bool full, bool collateral) const;
  UnicodeString GetFullDescription(uint64_t up, uint64_t down, uint32_t sex, bool full, bool collateral) const;

  const std::vector<Row>& Rows() const { return rows_; }

 private:
  DescriptionList();
  // Mode 0 the term, 1 the explanation, 2 both.
  UnicodeString Lookup(uint64_t up, uint64_t down, uint32_t sex, bool full, bool collateral, int mode) const;

  std::vector<Row> rows_;
};
