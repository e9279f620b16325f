/*
 * Translates between Qt key codes and virtual keys in both directions, and between Qt modifiers
 * and TShiftState. Letters, digits and function keys are computed, while the rest go through
 * kSpecialKeys. NoteEventModifiers stores the modifiers of an event in g_lastModifiers, and
 * KeyState::Modifiers falls back on them when neither a fixed test state nor a live X11 query is
 * available.
 */
#include "platform/widgets/Keyboard.h"

#include <QGuiApplication>
#include <QKeySequence>
#include <array>
#include <atomic>
#include <optional>

#include "platform/widgets/KeyMapping.h"

namespace {

// TShiftState bits of the last noted event, without mouse buttons; 0 until one is noted.
std::atomic<unsigned> g_lastModifiers{0};
// While set, it overrides both the live query and g_lastModifiers.
std::optional<TShiftState> g_fixedModifiers;

struct KeyPair {
  int qt;
  uint16_t vk;
};

// Keys whose Qt code is not their virtual key code.
constexpr std::array<KeyPair, 51> kSpecialKeys{{
    {Qt::Key_Escape, VK_ESCAPE},
    {Qt::Key_Tab, VK_TAB},
    {Qt::Key_Backtab, VK_TAB},
    {Qt::Key_Backspace, VK_BACK},
    {Qt::Key_Return, VK_RETURN},
    {Qt::Key_Enter, VK_RETURN},
    {Qt::Key_Insert, VK_INSERT},
    {Qt::Key_Delete, VK_DELETE},
    {Qt::Key_Pause, VK_PAUSE},
    {Qt::Key_Print, VK_SNAPSHOT},
    {Qt::Key_Clear, VK_CLEAR},
    {Qt::Key_Home, VK_HOME},
    {Qt::Key_End, VK_END},
    {Qt::Key_Left, VK_LEFT},
    {Qt::Key_Up, VK_UP},
    {Qt::Key_Right, VK_RIGHT},
    {Qt::Key_Down, VK_DOWN},
    {Qt::Key_PageUp, VK_PRIOR},
    {Qt::Key_PageDown, VK_NEXT},
    {Qt::Key_Shift, VK_SHIFT},
    {Qt::Key_Control, VK_CONTROL},
    {Qt::Key_Alt, VK_MENU},
    {Qt::Key_Meta, VK_LWIN},
    {Qt::Key_CapsLock, VK_CAPITAL},
    {Qt::Key_NumLock, VK_NUMLOCK},
    {Qt::Key_ScrollLock, VK_SCROLL},
    {Qt::Key_Menu, VK_APPS},
    {Qt::Key_Help, VK_HELP},
    {Qt::Key_Semicolon, VK_OEM_1},
    {Qt::Key_Colon, VK_OEM_1},
    {Qt::Key_Equal, VK_OEM_PLUS},
    {Qt::Key_Comma, VK_OEM_COMMA},
    {Qt::Key_Less, VK_OEM_COMMA},
    {Qt::Key_Minus, VK_OEM_MINUS},
    {Qt::Key_Underscore, VK_OEM_MINUS},
    {Qt::Key_Period, VK_OEM_PERIOD},
    {Qt::Key_Greater, VK_OEM_PERIOD},
    {Qt::Key_Slash, VK_OEM_2},
    {Qt::Key_Question, VK_OEM_2},
    {Qt::Key_QuoteLeft, VK_OEM_3},
    {Qt::Key_AsciiTilde, VK_OEM_3},
    {Qt::Key_BracketLeft, VK_OEM_4},
    {Qt::Key_BraceLeft, VK_OEM_4},
    {Qt::Key_Backslash, VK_OEM_5},
    {Qt::Key_Bar, VK_OEM_5},
    {Qt::Key_BracketRight, VK_OEM_6},
    {Qt::Key_BraceRight, VK_OEM_6},
    {Qt::Key_Apostrophe, VK_OEM_7},
    {Qt::Key_QuoteDbl, VK_OEM_7},
    {Qt::Key_Plus, VK_OEM_PLUS},
    {Qt::Key_Space, VK_SPACE},
}};

// Answers 0 for keys without a keypad code of their own, which sends VirtualKeyOf on to the
// general lookup; the keypad's Enter so becomes VK_RETURN. Key_5 gives 0x60 + 5 = 0x65.
uint16_t KeypadKey(int key) {
  if (key >= Qt::Key_0 && key <= Qt::Key_9) return static_cast<uint16_t>(VK_NUMPAD0 + (key - Qt::Key_0));
  switch (key) {
    case Qt::Key_Asterisk:
      return VK_MULTIPLY;
    case Qt::Key_Plus:
      return VK_ADD;
    case Qt::Key_Minus:
      return VK_SUBTRACT;
    case Qt::Key_Period:
      return VK_DECIMAL;
    case Qt::Key_Comma:
      return VK_DECIMAL;
    case Qt::Key_Slash:
      return VK_DIVIDE;
    default:
      return 0;
  }
}

template <size_t N>
std::optional<uint16_t> FindVk(const std::array<KeyPair, N>& table, int key) {
  for (const KeyPair& p : table) {
    if (p.qt == key) return p.vk;
  }
  return std::nullopt;
}

// The first match wins, so the order of kSpecialKeys decides which Qt key stands for a shared
// virtual key. VK_TAB gives Key_Tab rather than Key_Backtab, and VK_OEM_PLUS gives Key_Equal
// because Key_Plus comes near the end.
template <size_t N>
std::optional<int> FindQt(const std::array<KeyPair, N>& table, uint16_t vk) {
  for (const KeyPair& p : table) {
    if (p.vk == vk) return p.qt;
  }
  return std::nullopt;
}

}  // namespace

uint16_t VirtualKeyOf(int qtKey, bool keypad) {
  // The keypad is asked first, since its digits carry the same Qt codes as the main row and would
  // otherwise come out as '0' to '9'.
  if (keypad) {
    if (const uint16_t vk = KeypadKey(qtKey)) return vk;
  }
  if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)) {
    return static_cast<uint16_t>(qtKey);
  }
  // Both code ranges run without gaps, so the offset carries over: F5 is 0x70 + 4 = 0x74.
  if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return static_cast<uint16_t>(VK_F1 + (qtKey - Qt::Key_F1));
  if (const auto vk = FindVk(kSpecialKeys, qtKey)) return *vk;
  return 0;
}

int QtKeyOf(uint16_t virtualKey) {
  if ((virtualKey >= 'A' && virtualKey <= 'Z') || (virtualKey >= '0' && virtualKey <= '9')) return virtualKey;
  // VK_F1 + 23 is F24, for which Keyboard.h has no constant.
  if (virtualKey >= VK_F1 && virtualKey <= VK_F1 + 23) return Qt::Key_F1 + (virtualKey - VK_F1);
  // Keypad digits become plain digit keys, so the way back through VirtualKeyOf needs keypad set
  // to get the same code again.
  if (virtualKey >= VK_NUMPAD0 && virtualKey <= VK_NUMPAD9) return Qt::Key_0 + (virtualKey - VK_NUMPAD0);
  if (const auto qt = FindQt(kSpecialKeys, virtualKey)) return *qt;
  return Qt::Key_unknown;
}

TShiftState ShiftStateOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons) {
  unsigned bits = 0;
  if (modifiers & Qt::ShiftModifier) bits |= ssShift;
  if (modifiers & Qt::ControlModifier) bits |= ssCtrl;
  if (modifiers & Qt::AltModifier) bits |= ssAlt;
  if (buttons & Qt::LeftButton) bits |= ssLeft;
  if (buttons & Qt::RightButton) bits |= ssRight;
  if (buttons & Qt::MiddleButton) bits |= ssMiddle;
  return TShiftState::FromBits(bits);
}

// Mouse buttons and ssDouble have no counterpart among the modifiers and are dropped.
Qt::KeyboardModifiers QtModifiersOf(TShiftState shift) {
  Qt::KeyboardModifiers modifiers;
  if (shift.Contains(ssShift)) modifiers |= Qt::ShiftModifier;
  if (shift.Contains(ssCtrl)) modifiers |= Qt::ControlModifier;
  if (shift.Contains(ssAlt)) modifiers |= Qt::AltModifier;
  return modifiers;
}

QString ShortCutText(TShortCut shortCut) {
  const int key = QtKeyOf(ShortCutKey(shortCut));
  if (shortCut == scNone || key == Qt::Key_unknown) return {};
  // Qt keeps modifiers in bits above the key codes, so the two can be joined by OR. For
  // Ctrl+Shift+V the short-cut is 0x6056: the low byte 0x56 gives Key_V, and 0x4000 and 0x2000
  // give the Ctrl and Shift modifiers.
  const int combined = key | static_cast<int>(QtModifiersOf(ShortCutShift(shortCut)).toInt());
  return QKeySequence(combined).toString(QKeySequence::NativeText);
}

void NoteEventModifiers(Qt::KeyboardModifiers modifiers) {
  g_lastModifiers = ShiftStateOf(modifiers, Qt::NoButton).Bits();
}

namespace KeyState {

TShiftState Modifiers() {
  // The fixed state comes first so that tests get the same answer on every desktop.
  if (g_fixedModifiers) return *g_fixedModifiers;
  // Only the X11 desktop answers a live query; elsewhere the last event tells the state.
  if (qGuiApp && QGuiApplication::platformName() == QLatin1String("xcb")) {
    return ShiftStateOf(QGuiApplication::queryKeyboardModifiers(), Qt::NoButton);
  }
  return TShiftState::FromBits(g_lastModifiers);
}

bool IsKeyDown(uint16_t virtualKey) {
  // Asking through Modifiers() makes the fixed test state and the fallback apply here as well.
  const TShiftState held = Modifiers();
  switch (virtualKey) {
    case VK_SHIFT:
      return held.Contains(ssShift);
    case VK_CONTROL:
      return held.Contains(ssCtrl);
    case VK_MENU:
      return held.Contains(ssAlt);
    default:
      return false;
  }
}

namespace TestHooks {
void SetModifiers(TShiftState held) { g_fixedModifiers = held; }
void ClearModifiers() { g_fixedModifiers.reset(); }
}  // namespace TestHooks

}  // namespace KeyState
