#pragma once
// A canonical text of everything a tree holds that a GEDCOM file can carry, for comparing two trees
// that went through an export and an import. Persons are keyed by their names and dates, never by
// number, so two trees numbered differently give the same text when they hold the same data.
//
// One block per person (sorted), then one block per relation (sorted). Texts are written with their
// alias spelling when they have one; dates as their raw parts without the uncertainty bits, which
// no GEDCOM line carries.
#include <string>

class Stamboom;

namespace gedcomtest {

std::string DumpTree(Stamboom& tree);

// The lines of two dumps that differ, "-" for the first and "+" for the second, for a readable
// failure message; empty when they are equal.
std::string DumpDifference(const std::string& first, const std::string& second);

}  // namespace gedcomtest
