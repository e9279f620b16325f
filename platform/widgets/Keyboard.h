#pragma once
// Keys as the window code sees them: virtual key codes (letters and digits are their upper-case
// character, F1 = 112), the shift state of an event, and the state of Shift, Ctrl and Alt now.
#include <cstdint>

// Virtual key codes.
enum : uint16_t {
  VK_LBUTTON = 0x01,
  VK_RBUTTON = 0x02,
  VK_MBUTTON = 0x04,
  VK_BACK = 0x08,
  VK_TAB = 0x09,
  VK_CLEAR = 0x0C,
  VK_RETURN = 0x0D,
  VK_SHIFT = 0x10,
  VK_CONTROL = 0x11,
  VK_MENU = 0x12,  // Alt
  VK_PAUSE = 0x13,
  VK_CAPITAL = 0x14,
  VK_ESCAPE = 0x1B,
  VK_SPACE = 0x20,
  VK_PRIOR = 0x21,  // Page Up
  VK_NEXT = 0x22,   // Page Down
  VK_END = 0x23,
  VK_HOME = 0x24,
  VK_LEFT = 0x25,
  VK_UP = 0x26,
  VK_RIGHT = 0x27,
  VK_DOWN = 0x28,
  VK_SNAPSHOT = 0x2C,
  VK_INSERT = 0x2D,
  VK_DELETE = 0x2E,
  VK_HELP = 0x2F,
  VK_LWIN = 0x5B,
  VK_RWIN = 0x5C,
  VK_APPS = 0x5D,
  VK_NUMPAD0 = 0x60,
  VK_NUMPAD9 = 0x69,
  VK_MULTIPLY = 0x6A,
  VK_ADD = 0x6B,
  VK_SUBTRACT = 0x6D,
  VK_DECIMAL = 0x6E,
  VK_DIVIDE = 0x6F,
  VK_F1 = 0x70,
  VK_F2 = 0x71,
  VK_F3 = 0x72,
  VK_F4 = 0x73,
  VK_F5 = 0x74,
  VK_F6 = 0x75,
  VK_F7 = 0x76,
  VK_F8 = 0x77,
  VK_F9 = 0x78,
  VK_F10 = 0x79,
  VK_F11 = 0x7A,
  VK_F12 = 0x7B,
  VK_NUMLOCK = 0x90,
  VK_SCROLL = 0x91,
  VK_OEM_1 = 0xBA,       // ;:
  VK_OEM_PLUS = 0xBB,    // =+
  VK_OEM_COMMA = 0xBC,   // ,<
  VK_OEM_MINUS = 0xBD,   // -_
  VK_OEM_PERIOD = 0xBE,  // .>
  VK_OEM_2 = 0xBF,       // /?
  VK_OEM_3 = 0xC0,       // `~
  VK_OEM_4 = 0xDB,       // [{
  VK_OEM_5 = 0xDC,       // \|
  VK_OEM_6 = 0xDD,       // ]}
  VK_OEM_7 = 0xDE,       // '"
};

enum TShiftStateFlag : unsigned {
  ssShift = 1,
  ssAlt = 2,
  ssCtrl = 4,
  ssLeft = 8,
  ssRight = 16,
  ssMiddle = 32,
  ssDouble = 64,
};

// The modifier keys and mouse buttons held at an event.
class TShiftState {
 public:
  constexpr TShiftState() = default;
  constexpr TShiftState(TShiftStateFlag flag) : bits_(flag) {}  // NOLINT: a single flag is a state
  static constexpr TShiftState FromBits(unsigned bits) {
    TShiftState s;
    s.bits_ = bits;
    return s;
  }

  constexpr bool Contains(TShiftStateFlag flag) const { return (bits_ & flag) != 0; }
  constexpr bool Empty() const { return bits_ == 0; }
  constexpr unsigned Bits() const { return bits_; }
  // Only Shift, Ctrl and Alt.
  constexpr TShiftState Keys() const { return FromBits(bits_ & (ssShift | ssCtrl | ssAlt)); }

  constexpr TShiftState& operator|=(TShiftState other) {
    bits_ |= other.bits_;
    return *this;
  }
  friend constexpr TShiftState operator|(TShiftState a, TShiftState b) { return a |= b; }
  friend constexpr bool operator==(TShiftState a, TShiftState b) { return a.bits_ == b.bits_; }

 private:
  unsigned bits_ = 0;
};

constexpr TShiftState operator|(TShiftStateFlag a, TShiftStateFlag b) { return TShiftState(a) | b; }

// A short-cut key of a menu item or action: the virtual key in the low byte, Shift, Ctrl and Alt in
// the high bits; 0 is none.
using TShortCut = uint16_t;
constexpr TShortCut scShift = 0x2000;
constexpr TShortCut scCtrl = 0x4000;
constexpr TShortCut scAlt = 0x8000;
constexpr TShortCut scNone = 0;

constexpr TShortCut ShortCut(uint16_t key, TShiftState shift) {
  TShortCut result = static_cast<TShortCut>(key & 0xFF);
  if (shift.Contains(ssShift)) result |= scShift;
  if (shift.Contains(ssCtrl)) result |= scCtrl;
  if (shift.Contains(ssAlt)) result |= scAlt;
  return result;
}
constexpr uint16_t ShortCutKey(TShortCut shortCut) { return shortCut & 0xFF; }
constexpr TShiftState ShortCutShift(TShortCut shortCut) {
  return TShiftState::FromBits(((shortCut & scShift) ? ssShift : 0u) | ((shortCut & scCtrl) ? ssCtrl : 0u) |
                               ((shortCut & scAlt) ? ssAlt : 0u));
}

namespace KeyState {

// Whether VK_SHIFT, VK_CONTROL or VK_MENU is held now (any other key answers false). Read from
// the keyboard where the desktop tells it, else from the last key or mouse event the program saw.
bool IsKeyDown(uint16_t virtualKey);
// Shift, Ctrl and Alt as held now.
TShiftState Modifiers();

namespace TestHooks {
// Fixes what IsKeyDown and Modifiers answer until ClearModifiers().
void SetModifiers(TShiftState held);
void ClearModifiers();
}  // namespace TestHooks

}  // namespace KeyState
