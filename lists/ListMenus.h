#pragma once
// The pop-up menus of the lists are rebuilt each time they open; this adds one item to them.
#include "platform/widgets/Menus.h"

inline TMenuItem* AddMenuItem(TMenuItem* parent, const UnicodeString& caption, int tag, TNotifyEvent onClick) {
  auto* item = new TMenuItem(parent);
  item->SetCaption(caption);
  item->Tag = tag;
  item->OnClick = std::move(onClick);
  parent->Add(item);
  return item;
}
