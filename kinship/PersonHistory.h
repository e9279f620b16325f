#pragma once
// The persons the main window showed before: a back and a forward stack of person numbers (most
// recent last), the step from one to the other, and the entries of the status bar's history menu.
#include <cstdint>
#include <functional>
#include <vector>

namespace PersonHistory {

using Exists = std::function<bool(uint32_t person)>;

// Pops `from` down to the first person that still exists, pushes `current` on `to` and answers the
// person to show; 0 (nothing changed but the dropped numbers) when `from` holds no such person.
uint32_t Step(std::vector<uint32_t>& from, std::vector<uint32_t>& to, uint32_t current, const Exists& exists);

// The history menu examines at most this many numbers.
inline constexpr int kMaxHistoryMenu = 25;

struct MenuEntry {
  uint32_t Person = 0;  // 0: a separator
  bool Checked = false;
};

// The reference person first (when set and existing) with a separator, then the forward history
// from the top, then the back history from the top: each person once, only those that exist, the
// reference person not again; skipped numbers count towards the 25 examined.
std::vector<MenuEntry> Menu(uint32_t reference, uint32_t current, const std::vector<uint32_t>& back,
                            const std::vector<uint32_t>& forward, const Exists& exists);

}  // namespace PersonHistory
