#pragma once
// Actions: one command shared by menu items, tool buttons and buttons.
//
// A component linked to an action (its Action property) takes over the action's Caption, Hint,
// ShortCut, Enabled, Checked, Visible and ImageIndex when it is linked and after every change of
// the action; its own setters still change the component alone, until the action changes again.
// A linked component without an OnClick of its own executes the action when clicked.
//
// An action list is the group a form finds short-cuts in (see Menus.h for the order of search).
#include <vector>

#include "platform/widgets/Component.h"
#include "platform/widgets/Keyboard.h"

class TAction;
class TImageList;

// What a component linked to an action hears.
class TActionClient {
 public:
  // A property of the action changed (or the link is new): take the properties over.
  virtual void ActionChanged(const TAction& action) = 0;
  // The action is being freed; the link is gone.
  virtual void ActionFreed() = 0;

 protected:
  ~TActionClient() = default;
};

class TActionList : public TComponent {
 public:
  explicit TActionList(TComponent* owner);
  ~TActionList() override;

  int ActionCount() const { return static_cast<int>(actions_.size()); }
  // ERangeError outside the list.
  TAction* Actions(int index) const;
  TImageList* Images() const { return images_; }
  void SetImages(TImageList* images) { images_ = images; }

  // The first action of the list that carries `shortCut` executes when it is enabled; false when
  // there is none or it did not execute.
  bool IsShortCut(TShortCut shortCut);

 private:
  friend class TAction;
  std::vector<TAction*> actions_;
  TImageList* images_ = nullptr;
};

class TAction : public TComponent {
 public:
  explicit TAction(TComponent* owner);
  // Unlinks every linked component and leaves the list.
  ~TAction() override;

  TActionList* ActionList() const { return list_; }
  // Moves the action to the end of `list` (null: no list).
  void SetActionList(TActionList* list);
  int Index() const;

  const UnicodeString& Caption() const { return caption_; }
  void SetCaption(const UnicodeString& caption);
  const UnicodeString& Hint() const { return hint_; }
  void SetHint(const UnicodeString& hint);
  TShortCut ShortCut() const { return shortCut_; }
  void SetShortCut(TShortCut shortCut);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool Checked() const { return checked_; }
  void SetChecked(bool checked);
  bool Visible() const { return visible_; }
  void SetVisible(bool visible);
  int ImageIndex() const { return imageIndex_; }
  void SetImageIndex(int index);
  UnicodeString Category;

  // Runs OnExecute when the action is enabled and has one; answers whether it ran.
  bool Execute();
  TNotifyEvent OnExecute;

  bool GetTextProperty(const UnicodeString& property, UnicodeString& value) const override;
  bool SetTextProperty(const UnicodeString& property, const UnicodeString& value) override;

  // For the linked components: they join and leave here.
  void AddClient(TActionClient* client);
  void RemoveClient(TActionClient* client);

 private:
  friend class TActionList;
  void Changed();

  TActionList* list_ = nullptr;
  std::vector<TActionClient*> clients_;
  UnicodeString caption_;
  UnicodeString hint_;
  TShortCut shortCut_ = scNone;
  bool enabled_ = true;
  bool checked_ = false;
  bool visible_ = true;
  int imageIndex_ = -1;
};

// The link a component keeps to its action: it joins and leaves the action's clients, and tells
// the component through its TActionClient members.
class TActionLink {
 public:
  explicit TActionLink(TActionClient* client) : client_(client) {}
  ~TActionLink() { Set(nullptr); }
  TActionLink(const TActionLink&) = delete;
  TActionLink& operator=(const TActionLink&) = delete;

  TAction* Action() const { return action_; }
  // Links `action` (null unlinks) and, when linked, lets the client take its properties over.
  void Set(TAction* action);
  // The action went away without the client being told through Set.
  void Forget() { action_ = nullptr; }

 private:
  TActionClient* client_;
  TAction* action_ = nullptr;
};
