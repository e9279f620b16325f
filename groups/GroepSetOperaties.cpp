/*
 * Reads the persons linked to a group from the tree and combines such lists into one. GroepLeden
 * delivers its list ascending and without duplicates, and the intersection, exactly-one and
 * difference steps rely on that, because they walk their lists side by side in a single pass.
 * Vereniging sorts for itself. Results are again ascending without duplicates, so one can serve as
 * input to another operation.
 */
#include "groups/GroepSetOperaties.h"

#include <algorithm>
#include <iterator>

#include "tree/Stamboom.h"
#include "tree/StamboomGroepen.h"

LedenLijst GroepLeden(const Stamboom& tree, uint32_t groep) {
  std::vector<GROEP_KOPPELING> links;
  tree.Groepen().Links().CollectLinks(groep, ObjectSoort::Groep, links);
  LedenLijst leden;
  leden.reserve(links.size());
  for (const GROEP_KOPPELING& link : links) {
    // Id2 is a person number only when ObjectSoort2 says so; other links are passed over.
    if (link.ObjectSoort2 == ObjectSoort::Persoon) leden.push_back(link.Id2);
  }
  // The links come by ascending member number already; a stray order must not break the merges.
  if (!std::is_sorted(leden.begin(), leden.end())) std::sort(leden.begin(), leden.end());
  leden.erase(std::unique(leden.begin(), leden.end()), leden.end());
  return leden;
}

LedenLijst Vereniging(const std::vector<LedenLijst>& groepen) {
  size_t total = 0;
  for (const LedenLijst& g : groepen) total += g.size();
  LedenLijst result;
  result.reserve(total);
  for (const LedenLijst& g : groepen) result.insert(result.end(), g.begin(), g.end());
  std::sort(result.begin(), result.end());
  result.erase(std::unique(result.begin(), result.end()), result.end());
  return result;
}

LedenLijst Doorsnede(const std::vector<LedenLijst>& groepen) {
  if (groepen.empty()) return {};
  LedenLijst result = groepen.front();
  // Stops once nothing is left, since a later group can only remove numbers: {1,2,3} with {2,3}
  // and {3,4} shrinks to {2,3}, then {3}.
  for (size_t i = 1; i < groepen.size() && !result.empty(); ++i) {
    LedenLijst next;
    std::set_intersection(result.begin(), result.end(), groepen[i].begin(), groepen[i].end(), std::back_inserter(next));
    result.swap(next);
  }
  return result;
}

LedenLijst PreciesEen(const std::vector<LedenLijst>& groepen) {
  // Merged, a person in exactly one group stands alone in the run of its number.
  LedenLijst all;
  for (const LedenLijst& g : groepen) {
    LedenLijst merged;
    merged.reserve(all.size() + g.size());
    std::merge(all.begin(), all.end(), g.begin(), g.end(), std::back_inserter(merged));
    all.swap(merged);
  }
  LedenLijst result;
  // {1,2} and {2,3} merge to 1,2,2,3; the runs have lengths 1, 2 and 1, so 1 and 3 remain.
  for (size_t i = 0; i < all.size();) {
    size_t j = i;
    while (j < all.size() && all[j] == all[i]) ++j;
    if (j - i == 1) result.push_back(all[i]);
    i = j;
  }
  return result;
}

LedenLijst Complement(LedenLijst universum, const std::vector<LedenLijst>& groepen) {
  std::sort(universum.begin(), universum.end());
  universum.erase(std::unique(universum.begin(), universum.end()), universum.end());
  for (const LedenLijst& g : groepen) {
    LedenLijst next;
    std::set_difference(universum.begin(), universum.end(), g.begin(), g.end(), std::back_inserter(next));
    universum.swap(next);
  }
  return universum;
}
