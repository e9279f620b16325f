/*
 * Ties a tree of menu items to Qt: each item owns a QAction, and a QMenu or the form's QMenuBar
 * holds the actions of its sub-items. Setters store a value in the item and push it to the
 * QAction; whatever can alter the bar's layout also reaches the form through BarChanged. User
 * clicks come back through Triggered, opening sub-menus through SubMenuOpening, and keys through
 * DispatchShortCut, and all of them end in Click. Handlers may rebuild or free items, so clicks
 * are posted to the event loop and guarded by a life token.
 */
#include "platform/widgets/Menus.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QIcon>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOptionMenuItem>
#include <algorithm>
#include <functional>
#include <memory>

#include "platform/runtime/Exception.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/Forms.h"
#include "platform/widgets/ImageList.h"
#include "platform/widgets/KeyMapping.h"
#include "platform/widgets/LayerInternals.h"
#include "platform/widgets/QtBridge.h"

namespace {

// The TMenuItem constructor stores the item's address in the action's data. An action without that
// data yields 0 and so a null item.
TMenuItem* ItemOf(const QAction* action) {
  return action ? reinterpret_cast<TMenuItem*>(action->data().value<quintptr>()) : nullptr;
}

// The caption as shown: accelerator marks gone, "&&" an ampersand.
QString PlainCaption(const UnicodeString& caption) {
  QString text = Q(caption);
  QString plain;
  plain.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    // An ampersand with a character after it is skipped and that character is kept unseen: "&File"
    // gives "File", "A && B" gives "A & B". A lone one at the end is dropped.
    if (text[i] == u'&' && i + 1 < text.size()) ++i;
    else if (text[i] == u'&') continue;
    plain += text[i];
  }
  return plain;
}

// Draws the menu-bar items that have a drawing handler; the others as the desktop does.
// The bar of a form's main menu. The form gives it its height, so a new font or style (the
// desktop's menu font often comes after the bar was first placed) has the form place it again:
// items taller than the bar would all go behind its extension button.
class MainMenuBar : public QMenuBar {
 public:
  explicit MainMenuBar(std::function<void()> placeAgain) : placeAgain_(std::move(placeAgain)) {}

 protected:
  void changeEvent(QEvent* event) override {
    // The base class goes first, so that the bar has taken in the new font or style before the
    // form asks it for its size.
    QMenuBar::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) placeAgain_();
  }

 private:
  std::function<void()> placeAgain_;
};

// Both overrides find the TMenuItem behind the style option, let its OnDrawItem fill in a
// TMenuItemLook and work from that. Items without a handler get the base style's result unchanged.
class MenuBarStyle : public QProxyStyle {
 public:
  MenuBarStyle() : QProxyStyle(nullptr) {}

  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override {
    // The option names no action, so the item is found by what lies under the centre of the
    // rectangle being drawn.
    TMenuItem* item = element == CE_MenuBarItem ? ItemAt(widget, option->rect.center()) : nullptr;
    if (!item || !item->OnDrawItem()) {
      QProxyStyle::drawControl(element, option, painter, widget);
      return;
    }
    const bool selected = option->state & State_Selected;
    TMenuItemLook look = LookOf(*item, selected);
    painter->save();
    // With clNone only the empty bar is painted beneath the text, without the desktop's highlight.
    // A handler that wants the selected item to stand out has to set colours from its Selected
    // argument.
    if (look.Background != clNone) painter->fillRect(option->rect, ToQColor(look.Background));
    else QProxyStyle::drawControl(CE_MenuBarEmptyArea, option, painter, widget);
    QFont font = painter->font();
    StyleFont(font, look.Style);
    painter->setFont(font);
    painter->setPen(ToQColor(look.TextColor));
    // Top and bottom move together, which shifts the centre line by exactly TextOffsetY; only the
    // left edge takes TextLeft.
    const QRect text = option->rect.adjusted(look.TextLeft, look.TextOffsetY, 0, look.TextOffsetY);
    painter->drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, Q(look.Text));
    painter->restore();
  }

  QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                         const QWidget* widget) const override {
    QSize result = QProxyStyle::sizeFromContents(type, option, size, widget);
    if (type != CT_MenuBarItem) return result;
    const auto* menuOption = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    // While the bar measures, the item has no place yet, so it is looked up by its text instead of
    // its position.
    TMenuItem* item = menuOption ? ItemWithText(widget, menuOption->text) : nullptr;
    if (!item || !item->OnDrawItem()) return result;
    // Measured as unselected, so the width does not change as the mouse moves over the item.
    const TMenuItemLook look = LookOf(*item, false);
    // Room for the handler's font style as well.
    QFont styled = widget->font();
    StyleFont(styled, look.Style);
    const QString text = Q(look.Text);
    // The base size already covers the text in the plain font, so only the difference is added.
    // With ExtraWidth 10, TextLeft 4 and a text 40 wide plain and 46 wide bold, the item grows by
    // 10 + 4 + 46 - 40 = 20.
    result.rwidth() += look.ExtraWidth + look.TextLeft + QFontMetrics(styled).horizontalAdvance(text) -
                       QFontMetrics(widget->font()).horizontalAdvance(text);
    return result;
  }

 private:
  // Adds styles only: one the menu font already has stays on when its flag is absent.
  static void StyleFont(QFont& font, TFontStyles style) {
    if (style & fsBold) font.setBold(true);
    if (style & fsItalic) font.setItalic(true);
    if (style & fsUnderline) font.setUnderline(true);
  }
  static TMenuItemLook LookOf(TMenuItem& item, bool selected) {
    TMenuItemLook look;
    // The text is filled in before the handler runs, so a handler that only sets colours still
    // gets its caption drawn.
    look.Text = U(PlainCaption(item.Caption()));
    CallGuarded([&] { item.OnDrawItem()(&item, look, selected); });
    return look;
  }
  static TMenuItem* ItemAt(const QWidget* widget, QPoint at) {
    const auto* bar = qobject_cast<const QMenuBar*>(widget);
    return bar ? ItemOf(bar->actionAt(at)) : nullptr;
  }
  static TMenuItem* ItemWithText(const QWidget* widget, const QString& text) {
    if (!widget) return nullptr;
    for (QAction* action : widget->actions()) {
      if (action->text() == text) return ItemOf(action);
    }
    return nullptr;
  }
};

// Right clicks on controls with a popup menu, at every step of Qt's passing the click up to the
// parents: the first control on the way that has a menu shows it.
class ContextMenuFilter : public QObject {
 public:
  using QObject::QObject;

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::ContextMenu) return false;
    TControl* control = ControlOfWidget(watched);
    TPopupMenu* menu = control ? control->PopupMenu() : nullptr;
    // False leaves the event to the widget itself, and after that Qt offers it to the parent,
    // where this filter sees it again.
    if (!menu || !menu->AutoPopup) return false;
    const QPoint at = static_cast<QContextMenuEvent*>(event)->globalPos();
    CallGuarded([&] {
      // Set before Popup, because OnPopup runs in there and may ask which control was clicked.
      menu->SetPopupComponent(control);
      menu->Popup(at.x(), at.y());
    });
    // True keeps the event from the clicked widget; accepting it keeps Qt from offering it to the
    // parents, which could open a second menu.
    event->accept();
    return true;
  }
};

}  // namespace

// --- TMenuItem ---

TMenuItem::TMenuItem(TComponent* owner) : TComponent(owner), action_(new QAction(nullptr)) {
  // ItemOf reads this back to get from a QAction to its item.
  action_->setData(QVariant::fromValue(reinterpret_cast<quintptr>(this)));
  QObject::connect(action_, &QAction::triggered, [this] { Triggered(); });
  // The status line shows the long hint of the item under the mouse, as for controls.
  QObject::connect(action_, &QAction::hovered, [this] {
    if (Application) CallGuarded([this] { Application->SetHint(GetLongHint(hint_)); });
  });
}

// The order matters. Each freed sub-item removes itself from items_ through its parent_, which is
// what ends the loop, and Detach still uses subMenu_ and action_ on the way. So both Qt objects go
// last, after the item has left its own parent.
TMenuItem::~TMenuItem() {
  while (!items_.empty()) items_.back()->Free();
  if (parent_) parent_->Remove(this);
  link_.Set(nullptr);
  delete subMenu_;
  delete action_;
}

TMenuItem* TMenuItem::Items(int index) const {
  if (index < 0 || index >= Count()) throw ERangeError("Menu index out of range (" + IntToStr(index) + ")");
  return items_[static_cast<size_t>(index)];
}

int TMenuItem::IndexOf(const TMenuItem* item) const {
  const auto it = std::find(items_.begin(), items_.end(), item);
  return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
}

int TMenuItem::MenuIndex() const { return parent_ ? parent_->IndexOf(this) : -1; }

void TMenuItem::Add(TMenuItem* item) { Insert(Count(), item); }

void TMenuItem::CheckInsert(const TMenuItem* item) const {
  if (!item) throw Exception("A menu item is required");
  // Walks from this item up to the root. Meeting `item` on the way means it would become its own
  // ancestor, and every later walk along parent_ would run forever.
  for (const TMenuItem* p = this; p; p = p->parent_) {
    if (p == item) throw Exception("A menu item cannot be placed inside itself");
  }
}

void TMenuItem::Insert(int index, TMenuItem* item) {
  CheckInsert(item);
  // Moving an item to the end of its own parent: Remove is about to shorten the list by one. With
  // three items, Add of the first asks for index 3, which becomes 2, the end of the two that
  // remain.
  if (item->parent_ == this && index >= Count()) index = Count() - 1;
  if (item->parent_) item->parent_->Remove(item);
  if (index < 0 || index > Count()) throw ERangeError("Menu index out of range (" + IntToStr(index) + ")");
  Attach(index, item);
}

void TMenuItem::Delete(int index) { Detach(Items(index)); }

void TMenuItem::Remove(TMenuItem* item) {
  if (item && item->parent_ == this) Detach(item);
}

void TMenuItem::Clear() {
  while (!items_.empty()) items_.back()->Free();
}

QWidget* TMenuItem::Container() {
  // The root of a main menu puts its items straight into the bar; every other item gets a QMenu
  // the first time it is needed.
  if (barContainer_) return barContainer_;
  if (!subMenu_) {
    subMenu_ = new QMenu;
    QObject::connect(subMenu_, &QMenu::aboutToShow, [this] { SubMenuOpening(); });
  }
  // A root item's action sits in no menu, so only other items are linked to their sub-menu. The
  // link is made again here after Detach dropped it with the last sub-item.
  if (!menu_ && action_->menu() != subMenu_) action_->setMenu(subMenu_);
  return subMenu_;
}

void TMenuItem::Attach(int index, TMenuItem* item) {
  QWidget* container = Container();
  // Looked up before the insertion into items_, after which this index would hold the new item
  // itself. Null makes insertAction append.
  QAction* before = index < Count() ? items_[static_cast<size_t>(index)]->action_ : nullptr;
  items_.insert(items_.begin() + index, item);
  item->parent_ = this;
  container->insertAction(before, item->action_);
  // Pictures are inherited from the items above and the menu, so a new place can change those of
  // the whole branch.
  item->ApplyImagesDown();
  BarChanged();
}

void TMenuItem::Detach(TMenuItem* item) {
  // Looks at the existing containers instead of calling Container, which would create a menu just
  // to remove something from it.
  if (QWidget* container = barContainer_ ? barContainer_ : static_cast<QWidget*>(subMenu_)) {
    container->removeAction(item->action_);
  }
  std::erase(items_, item);
  item->parent_ = nullptr;
  // An item without sub-items is a plain item again; its menu object stays for a later Add, as it
  // may be the one opening now.
  if (items_.empty() && !menu_) action_->setMenu(static_cast<QMenu*>(nullptr));
  BarChanged();
}

// Passes a change on to the form only when it concerns the bar: on the bar's root after items came
// or went, or on an item directly in the bar, which hands it to that root. Changes deeper down
// stop here, as they do not affect the bar's size.
void TMenuItem::BarChanged() {
  if (menu_ && barContainer_) {
    if (auto* main = dynamic_cast<TMainMenu*>(menu_); main && main->Form()) main->Form()->MenuChanged();
  } else if (parent_ && parent_->barContainer_) {
    parent_->BarChanged();
  }
}

void TMenuItem::SetCaption(const UnicodeString& caption) {
  if (caption == caption_) return;
  caption_ = caption;
  ApplyText();
}

void TMenuItem::SetShortCut(TShortCut shortCut) {
  if (shortCut == shortCut_) return;
  shortCut_ = shortCut;
  ApplyText();
}

void TMenuItem::ApplyText() {
  action_->setSeparator(IsLine());
  // Styles draw a separator's text as a section title.
  QString text = IsLine() ? QString() : Q(caption_);
  const QString keys = ShortCutText(shortCut_);
  // Qt menus show what follows a tab in the short-cut column. The key is only text here and is not
  // registered with the QAction, so Qt does not act on it beside DispatchShortCut.
  if (!keys.isEmpty()) text += u'\t' + keys;
  action_->setText(text);
  BarChanged();
}

void TMenuItem::SetChecked(bool checked) {
  // Runs before the test for an unchanged state, so checking an item that is checked already still
  // clears the others of its group. Unchecking leaves the siblings alone.
  if (checked && RadioItem && parent_) {
    for (TMenuItem* sibling : parent_->items_) {
      if (sibling != this && sibling->RadioItem && sibling->GroupIndex == GroupIndex && sibling->checked_) {
        sibling->checked_ = false;
        sibling->ApplyChecked();
      }
    }
  }
  if (checked == checked_) return;
  checked_ = checked;
  ApplyChecked();
}

void TMenuItem::ApplyChecked() {
  // The action is checkable only while it is checked, so an unchecked item has nothing for Qt to
  // toggle when it is clicked.
  action_->setCheckable(checked_);
  action_->setChecked(checked_);
}

void TMenuItem::SetEnabled(bool enabled) {
  enabled_ = enabled;
  action_->setEnabled(enabled);
}

void TMenuItem::SetVisible(bool visible) {
  visible_ = visible;
  action_->setVisible(visible);
  BarChanged();
}

void TMenuItem::SetImageIndex(int index) {
  if (index == imageIndex_) return;
  imageIndex_ = index;
  ApplyImage();
}

void TMenuItem::SetSubMenuImages(TImageList* images) {
  if (images == subMenuImages_) return;
  subMenuImages_ = images;
  for (TMenuItem* item : items_) item->ApplyImagesDown();
}

const TImageList* TMenuItem::ImagesForItem() const {
  // Starts at the parent: an item's own SubMenuImages serve its sub-items, not the item itself.
  // The nearest list wins, and an item in no menu may end up with none.
  for (const TMenuItem* above = parent_; above; above = above->parent_) {
    if (above->subMenuImages_) return above->subMenuImages_;
  }
  const TMenu* menu = GetParentMenu();
  return menu ? menu->Images() : nullptr;
}

void TMenuItem::ApplyImage() {
  const TImageList* images = ImagesForItem();
  const QImage* image = images ? ImageListAccess::Image(*images, imageIndex_) : nullptr;
  action_->setIcon(image ? QIcon(QPixmap::fromImage(*image)) : QIcon());
}

void TMenuItem::ApplyImagesDown() {
  ApplyImage();
  for (TMenuItem* item : items_) item->ApplyImagesDown();
}

void TMenuItem::SetHint(const UnicodeString& hint) {
  hint_ = hint;
  action_->setStatusTip(Q(GetLongHint(hint)));
}

void TMenuItem::SetAction(TAction* action) { link_.Set(action); }

void TMenuItem::ActionChanged(const TAction& action) {
  // Goes through the setters, so the QAction, the radio group and the bar follow as they do for
  // direct changes. Values set on the item itself are overwritten.
  SetCaption(action.Caption());
  SetHint(action.Hint());
  SetShortCut(action.ShortCut());
  SetEnabled(action.Enabled());
  SetChecked(action.Checked());
  SetVisible(action.Visible());
  SetImageIndex(action.ImageIndex());
}

void TMenuItem::ActionFreed() { link_.Forget(); }

void TMenuItem::SetOnDrawItem(TMenuDrawItemEvent handler) {
  onDrawItem_ = std::move(handler);
  if (parent_ && parent_->barContainer_) {
    // The bar measures its items again only after a change of style.
    QEvent restyled(QEvent::StyleChange);
    QCoreApplication::sendEvent(parent_->barContainer_, &restyled);
    parent_->barContainer_->update();
    BarChanged();
  }
}

void TMenuItem::Click() {
  if (!enabled_) return;
  // Toggled before OnClick, so the handler reads the new state. With an action linked, Checked
  // comes from the action instead.
  if (AutoCheck && !Action()) SetChecked(!checked_);
  if (OnClick) {
    OnClick(this);
  } else if (TAction* action = Action()) {
    action->Execute();
  }
}

// Qt toggles a checkable action before it reports the trigger: the item's own state stands. The
// click runs once the menu has closed and Qt is done with the action, as the handler may free it.
void TMenuItem::Triggered() {
  ApplyChecked();
  // The token dies with the item. Holding it weakly lets the posted call find out that the item
  // was freed in the meantime, before it touches `this`.
  std::weak_ptr<int> alive = lifeToken_;
  PostToEventLoop([this, alive] {
    if (!alive.expired()) CallGuarded([this] { Click(); });
  });
}

void TMenuItem::SubMenuOpening() {
  // An ordinary item opening its sub-menu gets a click, which lets OnClick fill in the sub-items.
  // A menu's root has no click of its own; for a popup it raises OnPopup, unless Popup is running
  // and has done so.
  if (!menu_) {
    CallGuarded([this] { Click(); });
    return;
  }
  auto* popup = dynamic_cast<TPopupMenu*>(menu_);
  if (popup && !popup->popping_ && popup->OnPopup) CallGuarded([popup] { popup->OnPopup(popup); });
}

TMenu* TMenuItem::GetParentMenu() const {
  const TMenuItem* root = this;
  while (root->parent_) root = root->parent_;
  return root->menu_;
}

TMenuItem* TMenuItem::FindShortCut(TShortCut shortCut) {
  for (TMenuItem* item : items_) {
    // An item is tested before its sub-items and those before the next sibling. Disabled items
    // match too: ClickByShortCut decides what becomes of the key.
    if (item->shortCut_ == shortCut && !item->IsLine()) return item;
    if (TMenuItem* found = item->FindShortCut(shortCut)) return found;
  }
  return nullptr;
}

// The items above hear their OnClick top down, as when their sub-menus open, and each must be
// enabled for the key to reach this one.
bool TMenuItem::ClickByShortCut() {
  std::vector<TMenuItem*> chain;
  // Stops below the menu's root item and inserts at the front, so the chain runs from the
  // outermost item down to the direct parent.
  for (TMenuItem* p = parent_; p && !p->menu_; p = p->parent_) chain.insert(chain.begin(), p);
  std::weak_ptr<int> alive = lifeToken_;
  for (TMenuItem* p : chain) {
    if (!p->enabled_) return false;
    p->Click();
    // A handler above may have rebuilt the menu and freed this item. The key counts as used then,
    // and no member may be touched any more.
    if (alive.expired()) return true;
  }
  // Tested only now, as the handlers above may just have enabled or disabled this item. False lets
  // the key go on to the next place.
  if (!enabled_) return false;
  Click();
  return true;
}

bool TMenuItem::GetTextProperty(const UnicodeString& property, UnicodeString& value) const {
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

bool TMenuItem::SetTextProperty(const UnicodeString& property, const UnicodeString& value) {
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

// --- TMenu ---

TMenu::TMenu(TComponent* owner) : TComponent(owner), items_(new TMenuItem(this)) { items_->menu_ = this; }

TMenu::~TMenu() = default;

void TMenu::SetImages(TImageList* images) {
  // Not compared with the old list, so setting the same list again refreshes the icons.
  images_ = images;
  items_->ApplyImagesDown();
}

bool TMenu::IsShortCut(TShortCut shortCut) {
  // Items without a key hold scNone, so searching for it would click the first of them.
  if (shortCut == scNone) return false;
  TMenuItem* item = items_->FindShortCut(shortCut);
  return item && item->ClickByShortCut();
}

// --- TMainMenu ---

TMainMenu::TMainMenu(TComponent* owner)
    : TMenu(owner), bar_(new MainMenuBar([this] {
        if (form_) form_->MenuChanged();
      })) {
  auto* style = new MenuBarStyle;
  // setStyle does not take ownership; as a child of the bar the style is deleted with it.
  style->setParent(bar_);
  bar_->setStyle(style);
  // A bar handed to the desktop would be drawn without the style above.
  bar_->setNativeMenuBar(false);
  // Has to be set before the first item is added, or Container would make a QMenu for the root.
  Items()->barContainer_ = bar_;
}

TMainMenu::~TMainMenu() {
  // The form lets go of the bar first. The items are cleared while the bar still exists, since
  // Detach removes their actions from it, and the root forgets the bar before it is deleted, as
  // the root outlives it.
  if (form_) form_->SetMenu(nullptr);
  Items()->Clear();
  Items()->barContainer_ = nullptr;
  delete bar_;
}

void TMainMenu::BeginUpdate() {
  if (updates_++ == 0) bar_->setUpdatesEnabled(false);
}

void TMainMenu::EndUpdate() {
  // An EndUpdate without a BeginUpdate is ignored. After two BeginUpdate calls the first EndUpdate
  // leaves the count at 1 and returns; the second reaches 0 and redraws.
  if (updates_ == 0 || --updates_ > 0) return;
  bar_->setUpdatesEnabled(true);
  if (form_) form_->MenuChanged();
  bar_->update();
}

// --- TPopupMenu ---

TPopupMenu::TPopupMenu(TComponent* owner) : TMenu(owner) { Items()->Container(); }

TPopupMenu::~TPopupMenu() {
  // A copy, so the loop stays valid when SetPopupMenu changes users_.
  const std::vector<TControl*> users = users_;
  for (TControl* control : users) control->SetPopupMenu(nullptr);
}

void TPopupMenu::Popup(int x, int y) {
  // Raised before the test for an empty menu, so a handler can fill a menu that starts out empty.
  if (OnPopup) OnPopup(this);
  QMenu* menu = MenuAccess::Menu(*this);
  if (menu->isEmpty()) return;
  // Showing the menu emits aboutToShow, which leads to SubMenuOpening; the flag keeps OnPopup from
  // being raised twice.
  popping_ = true;
  menu->popup(QPoint(x, y));
  popping_ = false;
}

void TPopupMenu::CloseMenu() { MenuAccess::Menu(*this)->hide(); }

// --- dispatch ---

TBounds MenuAccess::BarItemBounds(const TMenuItem& item) {
  // Only items directly in a bar have a place there; others get empty bounds.
  const auto* bar = item.parent_ ? qobject_cast<QMenuBar*>(item.parent_->barContainer_) : nullptr;
  if (!bar) return {};
  const QRect r = bar->actionGeometry(item.action_);
  return {r.x(), r.y(), r.width(), r.height()};
}

bool MenuAccess::DispatchShortCut(TForm* form, TControl* focused, TShortCut shortCut) {
  if (shortCut == scNone) return false;
  for (TControl* c = focused; c; c = c->Parent()) {
    if (c->PopupMenu() && c->PopupMenu()->IsShortCut(shortCut)) return true;
  }
  if (!form) return false;
  if (form->Menu() && form->Menu()->IsShortCut(shortCut)) return true;
  for (int i = 0; i < form->ComponentCount(); ++i) {
    if (auto* list = dynamic_cast<TActionList*>(form->Components(i)); list && list->IsShortCut(shortCut)) return true;
  }
  return false;
}

void MenuAccess::EnsureContextMenus() {
  // The filter is a child of the application and goes with it. The QPointer turns null then, so a
  // later application gets a filter of its own.
  static QPointer<ContextMenuFilter> filter;
  if (filter || !qApp) return;
  filter = new ContextMenuFilter(qApp);
  qApp->installEventFilter(filter);
}
