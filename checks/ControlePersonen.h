#pragma once
// The plausibility checker of the open tree: it examines one person and reports, as text, what
// looks implausible (an unknown sex, an impossible age, dates in the wrong order, contradictory
// parents), and it compares two persons as possible duplicates. Which rules run is read from the
// check options (nsProgrammaSettings::Check) at every call.
//
// The rules themselves are small units in tables (CheckRules.h): an id, a severity, one test and
// one message. A check collects the findings of the rules that fired, in the order the rules ran;
// the result text is the person's display text followed by one line per finding.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/runtime/UnicodeString.h"

class Stamboom;
struct PERSOON_REC;

namespace checks {

enum class Severity : uint8_t {
  Doubt,  // implausible, but possible
  Error,  // cannot be right, or a damaged link
};

// One rule as the catalogue lists it; `Text` is its Dutch message (for rules whose text depends on
// the relation kind, the text of the first kind that has one).
struct RuleInfo {
  std::string_view Id;
  Severity Level;
  const char16_t* Text;
};

// One finding: the rule that fired and its whole line, translated, with its suffix and line end.
struct Finding {
  std::string_view Rule;
  UnicodeString Text;
};

// The person as a finding names it: the tree's display text, led by "Persoon" and the person's
// number when the person has no name, so that the person can be found.
UnicodeString PersonText(Stamboom& tree, const PERSOON_REC& person);

}  // namespace checks

class ControlePersonen {
 public:
  // The tree is not owned; it must stay open while the checker is used.
  explicit ControlePersonen(Stamboom* tree) : tree_(tree) {}

  // The findings for the person: empty when nothing was found (or the person is unknown or
  // excluded from checks); otherwise the display text, CR LF, and one line per finding.
  UnicodeString ControleerPersoon(uint32_t person);
  // The findings one by one, in the order the rules ran.
  std::vector<checks::Finding> Findings(uint32_t person);

  // Empty unless the two persons may be one person entered twice; then both display texts and
  // "Personen mogelijk gelijk.".
  UnicodeString ControleerDubbel(uint32_t a, uint32_t b);
  // Whether the two persons' links of one kind agree (see the duplicate test).
  bool ZelfdeKoppelingen(const PERSOON_REC& a, const PERSOON_REC& b, int16_t type, bool orderedA, bool orderedB);

  // Every rule the checker knows.
  static const std::vector<checks::RuleInfo>& Rules();

 private:
  Stamboom* tree_;
};
