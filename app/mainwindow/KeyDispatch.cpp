/*
 * Maps a key and its context to commands for the window to carry out, and works out the page that
 * a Ctrl+Tab step lands on. DispatchKey first tests three independent Ctrl combinations and then
 * one chain in which the first match wins. CyclePage asks the caller which tabs are shown and
 * changes nothing itself.
 */
#include "app/mainwindow/KeyDispatch.h"

#include "platform/widgets/Keyboard.h"

namespace {

constexpr int kRelationPage = 2;

// Relies on the codes of F1 to F9 being consecutive, so F3 gives 3. On false, number keeps its old
// value.
bool IsFunctionKey(uint16_t key, int& number) {
  if (key < VK_F1 || key > VK_F9) return false;
  number = key - VK_F1 + 1;
  return true;
}

int Step(int index, int pageCount, bool forward) {
  if (forward) return index + 1 < pageCount ? index + 1 : 0;
  return index > 0 ? index - 1 : pageCount - 1;
}

// The next page with a shown tab in that direction; `from` itself when no other page shows one.
int NextShown(int from, int pageCount, bool forward, const std::function<bool(int)>& tabVisible) {
  int index = from;
  // At most one full round, so the loop ends even when no tab is shown.
  for (int tries = 0; tries < pageCount; ++tries) {
    index = Step(index, pageCount, forward);
    if (tabVisible(index)) return index;
  }
  return from;
}

}  // namespace

std::vector<KeyAction> DispatchKey(uint16_t key, const KeyContext& c) {
  std::vector<KeyAction> out;
  const bool plain = !c.shift && !c.ctrl;
  if (key == 'L' && c.ctrl && c.hiddenSwitch) out.push_back({KeyCommand::AppendHistory});
  if (key == 'G' && c.ctrl) out.push_back({KeyCommand::StepSex});
  if (key == VK_TAB && c.ctrl) out.push_back({c.shift ? KeyCommand::PreviousPage : KeyCommand::NextPage});

  int number = 0;
  if (plain && (key == VK_LEFT || key == VK_RIGHT)) {
    if (!c.focusIsText) out.push_back({key == VK_LEFT ? KeyCommand::PreviousPhoto : KeyCommand::NextPhoto});
  } else if (plain && key == VK_F1) {
    out.push_back({KeyCommand::Help});
  } else if (plain && key == VK_F12) {
    out.push_back({KeyCommand::Print});
  } else if (plain && key == VK_F9) {
    out.push_back({KeyCommand::WindowList});
  } else if (key == VK_ESCAPE) {
    if (c.backEnabled) out.push_back({KeyCommand::Back});
  } else if (plain && key == VK_F2) {
    out.push_back({KeyCommand::Father});
  } else if (plain && key == VK_F3) {
    out.push_back({KeyCommand::Mother});
  } else if (IsFunctionKey(key, number) && c.shift) {
    out.push_back({KeyCommand::Child, number});
  } else if (IsFunctionKey(key, number) && c.ctrl) {
    out.push_back({KeyCommand::Partner, number});
  }
  return out;
}

int CyclePage(int active, int pageCount, bool forward, const std::function<bool(int)>& tabVisible,
              bool skipRelation) {
  if (pageCount <= 0) return active;
  int index = NextShown(active, pageCount, forward, tabVisible);
  // One further step from the relation page: coming from 1 with all tabs shown, the walk goes to
  // 3.
  if (index == kRelationPage && skipRelation) index = NextShown(index, pageCount, forward, tabVisible);
  return index;
}
