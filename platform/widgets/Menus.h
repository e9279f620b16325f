#pragma once
// Menus: a form's menu bar, popup menus, and their items.
//
// Items form a tree of their own, apart from ownership: an item is owned like any component (by
// its form, so that walks over the form's components find it) and sits in at most one parent
// item. Freeing an item frees its sub-items and takes it out of its parent; Delete takes an item
// out without freeing it; Clear frees all sub-items. Menus are built and rebuilt at run time. A
// caption "-" makes a separator; "&" marks the accelerator letter ("&&" shows an ampersand).
//
// Clicking an item raises its OnClick, or without one executes its action. An item whose sub-menu
// opens hears OnClick first, so that it can prepare its sub-items. A popup menu raises OnPopup
// before it shows, also when it drops down from a tool button.
//
// Short-cuts are the layer's own, not the desktop's, so that the order is defined: a key pressed
// in a form goes first to the popup menus of the focused control and its parents, then to the
// form's menu bar, then to the action lists the form owns, in creation order. In a menu the first
// item (depth first, in menu order) that carries the key decides: the items above it hear OnClick
// as when their sub-menus open, and it is clicked when it and the items above it are enabled. In
// an action list the first action that carries the key decides: it executes when it is enabled.
// A command that decides takes the key and it goes no further; a disabled one lets it pass on to
// the next place and to the form's and the control's OnKeyDown. So two commands with the same
// short-cut are no error: the first one in this order gets the key. Hidden items keep their
// short-cuts.
//
// A right click on a control shows its PopupMenu; a control without one (that does not show a menu
// of its own, as edits do) lets the click reach its parent's.
#include <functional>
#include <memory>
#include <vector>

#include "platform/widgets/ActnList.h"
#include "platform/widgets/AlignLayout.h"
#include "platform/widgets/Component.h"
#include "platform/widgets/Graphics.h"
#include "platform/widgets/Keyboard.h"

class QAction;
class QMenu;
class QMenuBar;
class QWidget;
class TControl;
class TForm;
class TImageList;
class TMenu;

// How an item of the menu bar is drawn by its OnDrawItem handler: the handler fills this in.
struct TMenuItemLook {
  UnicodeString Text;           // the caption, accelerator marks removed
  TColor Background = clNone;   // clNone: the bar's own
  TColor TextColor = clMenuText;
  TFontStyles Style = 0;        // added to the menu font's style
  int TextLeft = 0;             // offsets of the text from the item's left edge and centre line
  int TextOffsetY = 0;
  int ExtraWidth = 0;           // pixels added to the item's width
};
using TMenuDrawItemEvent = std::function<void(TObject* Sender, TMenuItemLook& Look, bool Selected)>;

class TMenuItem : public TComponent, private TActionClient {
 public:
  explicit TMenuItem(TComponent* owner);
  // Frees the sub-items and leaves the parent.
  ~TMenuItem() override;

  TMenuItem* Parent() const { return parent_; }
  int Count() const { return static_cast<int>(items_.size()); }
  // ERangeError outside the list.
  TMenuItem* Items(int index) const;
  int IndexOf(const TMenuItem* item) const;
  // This item's place in its parent; -1 without one.
  int MenuIndex() const;
  // Appends `item`, taking it from its old parent. Throws when `item` is this item or holds it.
  void Add(TMenuItem* item);
  // Puts `item` at `index` (0..Count). Throws ERangeError for another index.
  void Insert(int index, TMenuItem* item);
  // Takes the sub-item at `index` out without freeing it.
  void Delete(int index);
  void Remove(TMenuItem* item);
  // Frees every sub-item.
  void Clear();

  const UnicodeString& Caption() const { return caption_; }
  void SetCaption(const UnicodeString& caption);
  bool IsLine() const { return caption_ == "-"; }
  // Set and cleared at run time; shown beside the caption.
  TShortCut ShortCut() const { return shortCut_; }
  void SetShortCut(TShortCut shortCut);
  bool Checked() const { return checked_; }
  // Checking a RadioItem unchecks the radio items of the same GroupIndex in the same parent.
  void SetChecked(bool checked);
  bool RadioItem = false;
  int GroupIndex = 0;
  // A click toggles Checked (items without an action).
  bool AutoCheck = false;
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool Visible() const { return visible_; }
  void SetVisible(bool visible);
  // The picture from the nearest parent's SubMenuImages, else from the menu's Images; -1 for none.
  int ImageIndex() const { return imageIndex_; }
  void SetImageIndex(int index);
  // The pictures of this item's sub-items (and theirs, unless they have their own); null: those
  // of the parent, up to the menu's Images.
  TImageList* SubMenuImages() const { return subMenuImages_; }
  void SetSubMenuImages(TImageList* images);
  const UnicodeString& Hint() const { return hint_; }
  void SetHint(const UnicodeString& hint);

  TAction* Action() const { return link_.Action(); }
  // Links the action (null unlinks): the item takes over its properties.
  void SetAction(TAction* action);

  // As a click of the user; nothing happens while the item is disabled.
  void Click();
  // The menu this item belongs to (through its parents), or null.
  TMenu* GetParentMenu() const;

  bool GetTextProperty(const UnicodeString& property, UnicodeString& value) const override;
  bool SetTextProperty(const UnicodeString& property, const UnicodeString& value) override;

  TNotifyEvent OnClick;
  // Items of a menu bar only: the handler decides the item's look (an item without one is drawn
  // as the desktop draws it). Connected and disconnected at run time.
  void SetOnDrawItem(TMenuDrawItemEvent handler);
  const TMenuDrawItemEvent& OnDrawItem() const { return onDrawItem_; }

 private:
  friend class TMenu;
  friend class TMainMenu;
  friend class TPopupMenu;
  friend struct MenuAccess;

  void ActionChanged(const TAction& action) override;
  void ActionFreed() override;
  void CheckInsert(const TMenuItem* item) const;
  QWidget* Container();
  void Attach(int index, TMenuItem* item);
  void Detach(TMenuItem* item);
  void ApplyText();
  void ApplyChecked();
  void ApplyImage();
  void ApplyImagesDown();
  const TImageList* ImagesForItem() const;
  void Triggered();
  void SubMenuOpening();
  TMenuItem* FindShortCut(TShortCut shortCut);
  bool ClickByShortCut();
  void BarChanged();

  QAction* action_;
  QMenu* subMenu_ = nullptr;
  QWidget* barContainer_ = nullptr;  // the root item of a menu bar holds its items in the bar
  TMenu* menu_ = nullptr;            // set on a menu's root item
  TMenuItem* parent_ = nullptr;
  std::vector<TMenuItem*> items_;
  TActionLink link_{this};
  UnicodeString caption_;
  UnicodeString hint_;
  TShortCut shortCut_ = scNone;
  bool checked_ = false;
  bool enabled_ = true;
  bool visible_ = true;
  int imageIndex_ = -1;
  TImageList* subMenuImages_ = nullptr;
  TMenuDrawItemEvent onDrawItem_;
  std::shared_ptr<int> lifeToken_ = std::make_shared<int>(0);
};

class TMenu : public TComponent {
 public:
  ~TMenu() override;

  // The root item: the menu's items are its sub-items.
  TMenuItem* Items() const { return items_; }
  TImageList* Images() const { return images_; }
  void SetImages(TImageList* images);

  // Clicks the first item (depth first) that carries `shortCut` when it is enabled; false when
  // there is none or it is disabled.
  bool IsShortCut(TShortCut shortCut);

 protected:
  explicit TMenu(TComponent* owner);

 private:
  friend class TMenuItem;
  TMenuItem* items_;
  TImageList* images_ = nullptr;
};

// The menu bar of a form (TForm::SetMenu).
class TMainMenu : public TMenu {
 public:
  explicit TMainMenu(TComponent* owner);
  ~TMainMenu() override;

  TForm* Form() const { return form_; }
  // Nested; the bar is drawn again once the last EndUpdate comes.
  void BeginUpdate();
  void EndUpdate();

 private:
  friend class TForm;
  friend struct MenuAccess;
  QMenuBar* bar_;
  TForm* form_ = nullptr;
  int updates_ = 0;
};

enum TPopupAlignment { paLeft, paRight, paCenter };

class TPopupMenu : public TMenu {
 public:
  explicit TPopupMenu(TComponent* owner);
  // Clears the PopupMenu of the controls that show it.
  ~TPopupMenu() override;

  // Shows the menu with its top left corner at a screen position, after OnPopup.
  void Popup(int x, int y);
  // The control the menu was last shown for by a right click (null when shown by code).
  TComponent* PopupComponent() const { return popupComponent_; }
  void SetPopupComponent(TComponent* component) { popupComponent_ = component; }
  // Whether a right click shows the menu by itself.
  bool AutoPopup = true;
  // Closes the menu when it is open.
  void CloseMenu();

  TNotifyEvent OnPopup;

 private:
  friend class TControl;
  friend class TMenuItem;
  friend struct MenuAccess;
  std::vector<TControl*> users_;
  TComponent* popupComponent_ = nullptr;
  bool popping_ = false;  // inside Popup(), which raised OnPopup itself
};

// Inside the window layer: the Qt objects of menus, and the short-cut and right-click dispatch.
struct MenuAccess {
  static QAction* Action(const TMenuItem& item) { return item.action_; }
  static QMenu* Menu(const TPopupMenu& menu) { return menu.Items()->subMenu_; }
  static QMenuBar* Bar(const TMainMenu& menu) { return menu.bar_; }
  // The place of a menu-bar item in the bar.
  static TBounds BarItemBounds(const TMenuItem& item);
  // The short-cut search of a key pressed in `focused` (on `form`): true when a command took it.
  static bool DispatchShortCut(TForm* form, TControl* focused, TShortCut shortCut);
  // Makes right clicks show the controls' popup menus (once per application).
  static void EnsureContextMenus();
};
