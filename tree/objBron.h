#pragma once
// Sources: the names of the source kinds (what event a source documents), the way back from a name
// to its kind, the completion of a kind name being typed, and the order of the sources list.
#include <array>
#include <cstdint>

#include "platform/runtime/UnicodeString.h"
#include "recordfiles/RecordsFacts.h"

class Stamboom;

// The translated name of a kind 0-12; "Onbekend" for every other code.
UnicodeString GetBronSoortTekst(int32_t soort);
// The kind whose translated name is exactly `text`; -1 for any other text ("Onbekend" included).
int32_t GetBronSoortCode(const UnicodeString& text);
// Whether `a` begins with `b`, ignoring case; an empty `b` begins every text.
bool BegintMetTekst(const UnicodeString& a, const UnicodeString& b);
// The first translated name of kinds 0-11 that begins with the typed text; else "Onbekend".
UnicodeString VulBronSoortAan(const UnicodeString& typed);
// The kind of the first name that begins with the typed text; -1 when none does.
int32_t GetBronSoortCodeVanInvoer(const UnicodeString& typed);

// The order of the sources list: its sort keys (column number plus one, ended by the first 0) are
// the layout's, read at every comparison. Key 1 (the number) decides at once; type, archive and
// note compare as texts ignoring case, the deed as a number; the source number breaks ties.
class CompareBron {
 public:
  explicit CompareBron(const Stamboom* tree);
  // With sort keys of the caller's own instead of the layout's.
  CompareBron(const Stamboom* tree, const std::array<int, 5>& keys);

  bool operator()(const BRON& a, const BRON& b) const;
  bool operator()(const BRON* a, const BRON* b) const { return (*this)(*a, *b); }

 private:
  const Stamboom* tree_;
  const std::array<int, 5>* keys_;
};
