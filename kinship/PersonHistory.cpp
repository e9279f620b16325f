/*
 * Walks between two caller-owned stacks of person numbers and lists them for a menu; Step alters
 * the stacks, while Menu only reads them.
 */
#include "kinship/PersonHistory.h"

#include <algorithm>

namespace PersonHistory {

uint32_t Step(std::vector<uint32_t>& from, std::vector<uint32_t>& to, uint32_t current, const Exists& exists) {
  // A person deleted since it was visited is passed over.
  while (!from.empty() && !exists(from.back())) from.pop_back();
  if (from.empty()) return 0;
  const uint32_t target = from.back();
  from.pop_back();
  // A current person of 0 stays off the stack, so stepping from an empty window leaves nothing to
  // return to.
  if (current != 0) to.push_back(current);
  return target;
}

std::vector<MenuEntry> Menu(uint32_t reference, uint32_t current, const std::vector<uint32_t>& back,
                            const std::vector<uint32_t>& forward, const Exists& exists) {
  std::vector<MenuEntry> entries;
  if (reference != 0 && exists(reference)) {
    entries.push_back({reference, reference == current});
    entries.push_back({0, false});
  }
  std::vector<uint32_t> numbers(forward.rbegin(), forward.rend());
  numbers.insert(numbers.end(), back.rbegin(), back.rend());
  const auto listed = [&](uint32_t person) {
    return std::any_of(entries.begin(), entries.end(), [&](const MenuEntry& e) { return e.Person == person; });
  };
  int examined = 0;
  for (uint32_t person : numbers) {
    // Counted before the skips below: when the first 25 numbers all belong to deleted persons, no
    // history shows, even if the 26th still exists.
    if (examined++ >= kMaxHistoryMenu) break;
    if (person == reference || listed(person) || !exists(person)) continue;
    entries.push_back({person, person == current});
  }
  return entries;
}

}  // namespace PersonHistory
