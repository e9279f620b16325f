/*
 * Keeps the state of one command in one place and pushes it to the components linked to it. A
 * setter that finds a new value stores it and calls Changed, which hands the action to the
 * registered clients; TActionLink::Set does the same for a newly linked client, so that it starts
 * in step. List and actions point at each other without owning, and each destructor clears the
 * pointers that the other side holds.
 */
#include "platform/widgets/ActnList.h"

#include <algorithm>

#include "platform/runtime/Exception.h"

// --- TActionList ---

TActionList::TActionList(TComponent* owner) : TComponent(owner) {}

TActionList::~TActionList() {
  // An action can outlive its list; with the pointer cleared, its later SetActionList or Index
  // does not reach into the freed list.
  for (TAction* action : actions_) action->list_ = nullptr;
}

TAction* TActionList::Actions(int index) const {
  if (index < 0 || index >= ActionCount()) throw ERangeError("Action index out of range (" + IntToStr(index) + ")");
  return actions_[static_cast<size_t>(index)];
}

bool TActionList::IsShortCut(TShortCut shortCut) {
  if (shortCut == scNone) return false;
  const std::vector<TAction*> actions = actions_;  // an action may change the list
  for (TAction* action : actions) {
    // The first match ends the search: if it is disabled or has no handler, the answer is false
    // even when a later action carries the same short-cut.
    if (action->ShortCut() == shortCut) return action->Execute();
  }
  return false;
}

// --- TAction ---

TAction::TAction(TComponent* owner) : TComponent(owner) {}

TAction::~TAction() {
  SetActionList(nullptr);
  // Moved out first, so that a client calling RemoveClient from ActionFreed changes the emptied
  // member and not the vector walked here.
  const std::vector<TActionClient*> clients = std::move(clients_);
  for (TActionClient* client : clients) client->ActionFreed();
}

void TAction::SetActionList(TActionList* list) {
  // Leaving before joining means that setting the same list again moves the action to its end
  // instead of entering it twice.
  if (list_) std::erase(list_->actions_, this);
  list_ = list;
  if (list_) list_->actions_.push_back(this);
}

int TAction::Index() const {
  if (!list_) return -1;
  const auto& actions = list_->actions_;
  return static_cast<int>(std::find(actions.begin(), actions.end(), this) - actions.begin());
}

void TAction::SetCaption(const UnicodeString& caption) {
  if (caption == caption_) return;
  caption_ = caption;
  Changed();
}

void TAction::SetHint(const UnicodeString& hint) {
  if (hint == hint_) return;
  hint_ = hint;
  Changed();
}

void TAction::SetShortCut(TShortCut shortCut) {
  if (shortCut == shortCut_) return;
  shortCut_ = shortCut;
  Changed();
}

void TAction::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  Changed();
}

void TAction::SetChecked(bool checked) {
  if (checked == checked_) return;
  checked_ = checked;
  Changed();
}

void TAction::SetVisible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  Changed();
}

void TAction::SetImageIndex(int index) {
  if (index == imageIndex_) return;
  imageIndex_ = index;
  Changed();
}

bool TAction::Execute() {
  if (!enabled_ || !OnExecute) return false;
  OnExecute(this);
  return true;
}

bool TAction::GetTextProperty(const UnicodeString& property, UnicodeString& value) const {
  if (SameProperty(property, "Caption")) {
    value = caption_;
    return true;
  }
  if (SameProperty(property, "Hint")) {
    value = hint_;
    return true;
  }
  return false;
}

bool TAction::SetTextProperty(const UnicodeString& property, const UnicodeString& value) {
  if (SameProperty(property, "Caption")) {
    SetCaption(value);
    return true;
  }
  if (SameProperty(property, "Hint")) {
    SetHint(value);
    return true;
  }
  return false;
}

void TAction::AddClient(TActionClient* client) {
  if (std::find(clients_.begin(), clients_.end(), client) == clients_.end()) clients_.push_back(client);
}

void TAction::RemoveClient(TActionClient* client) { std::erase(clients_, client); }

void TAction::Changed() {
  // A client may link or unlink others while it is told. The copy keeps the loop valid, and the
  // lookup skips a client that has left meanwhile and may be gone.
  const std::vector<TActionClient*> clients = clients_;
  for (TActionClient* client : clients) {
    if (std::find(clients_.begin(), clients_.end(), client) != clients_.end()) client->ActionChanged(*this);
  }
}

// --- TActionLink ---

void TActionLink::Set(TAction* action) {
  if (action == action_) return;
  if (action_) action_->RemoveClient(client_);
  action_ = action;
  if (!action_) return;
  action_->AddClient(client_);
  client_->ActionChanged(*action_);
}
