#pragma once
// The main window's answer to a key, as a pure function of the key and the state around it, and
// the Ctrl+Tab walk over the person window's pages.
#include <cstdint>
#include <functional>
#include <vector>

enum class KeyCommand {
  AppendHistory,  // the person's change history into the note (hidden switch only)
  StepSex,
  NextPage,
  PreviousPage,
  PreviousPhoto,
  NextPhoto,
  Help,
  Print,
  WindowList,
  Back,
  Father,
  Mother,
  Child,    // Number: 1 for F1 ... 9 for F9
  Partner,  // likewise
};

struct KeyAction {
  KeyCommand Command;
  int Number = 0;
  friend bool operator==(const KeyAction&, const KeyAction&) = default;
};

struct KeyContext {
  bool shift = false;
  bool ctrl = false;
  bool focusIsText = false;   // the focused control is an edit box or a memo
  bool hiddenSwitch = false;
  bool backEnabled = false;   // ButPrev
};

// The commands a key gives, in order (the rows that go on to later rows come first). The key
// always reaches the focused control as well.
std::vector<KeyAction> DispatchKey(uint16_t key, const KeyContext& context);

// The page Ctrl+Tab (or Ctrl+Shift+Tab) goes to from `active`: the next page whose tab is shown,
// around the end. The relation page (index 2) is passed over when `skipRelation` holds.
int CyclePage(int active, int pageCount, bool forward, const std::function<bool(int)>& tabVisible,
              bool skipRelation);
