/*
 * Builds the page control, tree view, track bar, up-down, progress bar and date controls on Qt
 * widgets. User actions arrive as Qt signals, and the OnChange handlers they lead to run inside
 * CallGuarded. Changes made in code set programmatic_ or block signals meanwhile, so that they are
 * not taken for the user's, and the setter itself decides whether to raise an event. Tree nodes
 * and Qt items point at each other and are made and removed together by TTreeNodes. Page sheets
 * are listed by their page control, which rebuilds its tab bar from that list after changes.
 */
#include "platform/widgets/ComCtrls.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QIcon>
#include <QPixmap>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLayout>
#include <QLocale>
#include <QMouseEvent>
#include <QProgressBar>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSlider>
#include <QTabBar>
#include <QTextCharFormat>
#include <QToolButton>
#include <QTreeWidget>
#include <QHeaderView>
#include <QTreeWidgetItemIterator>
#include <algorithm>

#include "platform/runtime/Collation.h"
#include "platform/runtime/Exception.h"
#include "platform/runtime/RegionalSettings.h"
#include "platform/widgets/ImageList.h"
#include "platform/widgets/LayerInternals.h"
#include "platform/widgets/QtBridge.h"
#include "platform/widgets/StdCtrls.h"

namespace {

// Fixed, so month and day names are Dutch whatever the language of the desktop.
const QLocale& Dutch() {
  static const QLocale locale(QLocale::Dutch, QLocale::Netherlands);
  return locale;
}

// The earliest date the date controls accept: genealogy needs old dates.
const QDate kFirstDate(100, 1, 1);

// Throws for a day that does not exist: day 30 of month 2 in 1900 gives "Invalid date 30-2-1900".
QDate ToQDate(const Clock::DateTime& date) {
  const QDate d(date.Year, date.Month, date.Day);
  if (!d.isValid()) {
    throw Exception("Invalid date " + IntToStr(date.Day) + "-" + IntToStr(date.Month) + "-" + IntToStr(date.Year));
  }
  return d;
}

Clock::DateTime FromQDate(const QDate& d) {
  Clock::DateTime date;
  date.Year = d.year();
  date.Month = d.month();
  date.Day = d.day();
  // Qt counts Monday as 1 up to Sunday as 7: Sunday gives 7 % 7 + 1 = 1, Monday 2 and Saturday 7.
  date.DayOfWeek = d.dayOfWeek() % 7 + 1;  // 1 is Sunday
  return date;
}

// The comparison of a CustomSort in progress.
const TTVCompareEvent* g_customCompare = nullptr;

class TreeItem : public QTreeWidgetItem {
 public:
  // Qt's sorting asks the items for their order here. During a CustomSort the caller's comparison
  // decides, on the nodes that TTreeNodes::Make stored in the items; otherwise the texts are
  // compared without regard to case.
  bool operator<(const QTreeWidgetItem& other) const override {
    if (g_customCompare) {
      auto* a = static_cast<TTreeNode*>(data(0, Qt::UserRole).value<void*>());
      auto* b = static_cast<TTreeNode*>(other.data(0, Qt::UserRole).value<void*>());
      return (*g_customCompare)(a, b) < 0;
    }
    return Collation::Compare(U(text(0)), U(other.text(0)), Collation::IgnoreCase) < 0;
  }
};

}  // namespace

// --- TTabSheet ---

TTabSheet::TTabSheet(TComponent* owner) : TWinControl(owner, new QWidget) { SetVisible(false); }

// Null while the sheet has no parent or its parent is another kind of control.
TPageControl* TTabSheet::PageControl() const { return dynamic_cast<TPageControl*>(Parent()); }

// Only the parent changes here; the list of sheets is kept by AttachChild and DetachChild of the
// page control.
void TTabSheet::SetPageControl(TPageControl* pageControl) { SetParent(pageControl); }

void TTabSheet::SetCaption(const UnicodeString& caption) {
  caption_ = caption;
  if (TPageControl* pc = PageControl()) pc->RebuildTabs();
}

void TTabSheet::SetImageIndex(int index) {
  if (index == imageIndex_) return;
  imageIndex_ = index;
  if (TPageControl* pc = PageControl()) pc->RebuildTabs();
}

void TTabSheet::SetTabVisible(bool visible) {
  tabVisible_ = visible;
  if (TPageControl* pc = PageControl()) pc->RebuildTabs();
}

int TTabSheet::PageIndex() const {
  const TPageControl* pc = PageControl();
  if (!pc) return -1;
  const auto& sheets = pc->sheets_;
  return static_cast<int>(std::find(sheets.begin(), sheets.end(), this) - sheets.begin());
}

// A sheet always fills the page area, so other bounds are replaced. The comparison ends the
// correction once the sheet fits; setting equal bounds again could lead back here without end.
void TTabSheet::BoundsSet() {
  const TPageControl* pc = PageControl();
  if (!pc) return;
  const TBounds area = pc->AlignArea();
  if (Bounds() != area) SetBounds(area.Left, area.Top, area.Width, area.Height);
}

void TTabSheet::SetPageIndex(int index) {
  if (TPageControl* pc = PageControl()) pc->MoveSheet(this, index);
}

bool TTabSheet::GetTextProperty(const UnicodeString& property, UnicodeString& value) const {
  if (!SameProperty(property, "Caption")) return TWinControl::GetTextProperty(property, value);
  value = caption_;
  return true;
}

bool TTabSheet::SetTextProperty(const UnicodeString& property, const UnicodeString& value) {
  if (!SameProperty(property, "Caption")) return TWinControl::SetTextProperty(property, value);
  SetCaption(value);
  return true;
}

// --- TPageControl ---

TPageControl::TPageControl(TComponent* owner) : TWinControl(owner, new QWidget) {
  host_ = Handle();
  tabs_ = new QTabBar(host_);
  tabs_->setDrawBase(true);
  tabs_->setExpanding(false);
  // Stays hidden until RebuildTabs has a tab to show.
  tabs_->setVisible(false);
  host_->resize(289, 193);
  SetTabStop(true);
  QObject::connect(tabs_, &QTabBar::currentChanged, host_, [this](int tab) { UserChoseTab(tab); });
}

TTabSheet* TPageControl::Pages(int index) const {
  if (index < 0 || index >= PageCount()) throw ERangeError("Page index out of range (" + IntToStr(index) + ")");
  return sheets_[static_cast<size_t>(index)];
}

// Gives -1 when no page is active.
int TPageControl::ActivePageIndex() const {
  const auto it = std::find(sheets_.begin(), sheets_.end(), active_);
  return it == sheets_.end() ? -1 : static_cast<int>(it - sheets_.begin());
}

// A sheet of another page control is ignored without an error; null leaves no page active.
void TPageControl::SetActivePage(TTabSheet* sheet) {
  if (sheet && sheet->PageControl() != this) return;
  Activate(sheet);
}

// An index out of range, such as -1, leaves no page active.
void TPageControl::SetActivePageIndex(int index) {
  Activate(index >= 0 && index < PageCount() ? sheets_[static_cast<size_t>(index)] : nullptr);
}

void TPageControl::SetTabPosition(TTabPosition position) {
  tabPosition_ = position;
  tabs_->setShape(position == tpTop ? QTabBar::RoundedNorth : QTabBar::RoundedSouth);
  PlaceSheets();
}

void TPageControl::SetImages(TImageList* images) {
  images_ = images;
  RebuildTabs();
}

// Switches the page without raising OnChange; only UserChoseTab raises it. active_ is set before
// RebuildTabs runs, which reads it to mark the current tab.
void TPageControl::Activate(TTabSheet* sheet) {
  if (sheet == active_) return;
  TTabSheet* old = active_;
  active_ = sheet;
  if (old) old->SetVisible(false);
  if (sheet) sheet->SetVisible(true);
  RebuildTabs();
}

// Makes the tabs anew from sheets_. Hidden sheets get no tab, so tab numbers and page indexes can
// differ: of sheets A, B and C with B hidden, C is page 2 but tab 1.
void TPageControl::RebuildTabs() {
  {
    // Removing and adding tabs changes the current tab, and UserChoseTab would take each such
    // change for a click.
    const QSignalBlocker blocker(tabs_);
    while (tabs_->count() > 0) tabs_->removeTab(0);
    int current = -1;
    for (TTabSheet* sheet : sheets_) {
      if (!sheet->TabVisible()) continue;
      const int tab = tabs_->addTab(Q(sheet->Caption()));
      // The tab carries its sheet, as its number does not tell which page it stands for.
      // UserChoseTab reads it back.
      tabs_->setTabData(tab, QVariant::fromValue(static_cast<void*>(sheet)));
      const QImage* image = images_ ? ImageListAccess::Image(*images_, sheet->ImageIndex()) : nullptr;
      tabs_->setTabIcon(tab, image ? QIcon(QPixmap::fromImage(*image)) : QIcon());
      if (sheet == active_) current = tab;
    }
    const bool anyTab = tabs_->count() > 0;
    // Without an active page no tab may look chosen, and a click on any of them must choose it:
    // a hidden tab without a page stands for "none".
    if (current < 0 && anyTab) {
      current = tabs_->addTab(QString());
      tabs_->setTabVisible(current, false);  // hidden before it is made current, or it would not be
    }
    if (current >= 0) tabs_->setCurrentIndex(current);
    tabs_->setVisible(anyTab);
  }
  // Comes after the tab bar is shown or hidden, because AlignArea leaves room only for a bar that
  // shows.
  PlaceSheets();
}

// The part of the control left over for the sheets. With a host of 289 by 193 and a tab bar 25
// high at the top it is {0, 25, 289, 168}; with the tabs below, the same size starting at 0.
TBounds TPageControl::AlignArea() const {
  const int w = host_->width();
  const int h = host_->height();
  // isVisibleTo also answers rightly while the window itself is not shown yet.
  const int tabHeight = tabs_->isVisibleTo(host_) ? tabs_->sizeHint().height() : 0;
  if (tabPosition_ == tpTop) return {0, tabHeight, w, std::max(0, h - tabHeight)};
  return {0, 0, w, std::max(0, h - tabHeight)};
}

void TPageControl::PlaceSheets() {
  const TBounds area = AlignArea();
  // What the sheets leave is the height of the bar: zero without tabs, and never more than the
  // host has.
  const int tabHeight = host_->height() - area.Height;
  tabs_->setGeometry(0, tabPosition_ == tpTop ? 0 : area.Height, host_->width(), tabHeight);
  for (TTabSheet* sheet : sheets_) sheet->SetBounds(area.Left, area.Top, area.Width, area.Height);
}

void TPageControl::Resized() {
  PlaceSheets();
  TWinControl::Resized();
}

void TPageControl::AttachChild(TControl* child) {
  TWinControl::AttachChild(child);
  auto* sheet = dynamic_cast<TTabSheet*>(child);
  if (!sheet) return;
  sheets_.push_back(sheet);
  // The first sheet becomes the active page by itself, without OnChange. Activate rebuilds the
  // tabs too, so the other branch does it only for later sheets.
  if (!active_) {
    Activate(sheet);
  } else {
    RebuildTabs();
  }
}

// Also called while the sheet is being destroyed: only its address is used.
void TPageControl::DetachChild(TControl* child) {
  // Each listed sheet is converted to its base for the comparison; a dynamic_cast of `child`, as
  // in AttachChild, would need an object that is still whole.
  const auto it = std::find_if(sheets_.begin(), sheets_.end(),
                               [child](TTabSheet* s) { return static_cast<TControl*>(s) == child; });
  if (it != sheets_.end()) {
    const size_t index = static_cast<size_t>(it - sheets_.begin());
    sheets_.erase(it);
    if (static_cast<TControl*>(active_) == child) {
      // Cleared first, or Activate would call SetVisible on the sheet that is leaving.
      active_ = nullptr;
      // The sheet that moved into the gap becomes active, or the last one. Of A, B and C, removing
      // B (index 1) activates C; removing C (index 2) activates min(2, 1) = 1, which is B.
      if (!sheets_.empty()) Activate(sheets_[std::min(index, sheets_.size() - 1)]);
    }
    RebuildTabs();
  }
  TWinControl::DetachChild(child);
}

// The index counts the places after the sheet has been taken out, and is brought into range: with
// three sheets, index 9 becomes 2, the end.
void TPageControl::MoveSheet(TTabSheet* sheet, int index) {
  std::erase(sheets_, sheet);
  index = std::clamp(index, 0, PageCount());
  sheets_.insert(sheets_.begin() + index, sheet);
  RebuildTabs();
}

void TPageControl::UserChoseTab(int tab) {
  // The hidden tab for "none" carries no sheet and gives null here, as does a tab number of -1.
  auto* sheet = static_cast<TTabSheet*>(tabs_->tabData(tab).value<void*>());
  if (!sheet || sheet == active_) return;
  Activate(sheet);
  CallGuarded([this] {
    if (OnChange) OnChange(this);
  });
}

// --- TTreeNode ---

UnicodeString TTreeNode::Text() const { return U(item_->text(0)); }

// A new text can give the node another place among its siblings, so in a sorted tree its Index may
// change.
void TTreeNode::SetText(const UnicodeString& text) {
  item_->setText(0, Q(text));
  tree_->KeepSorted(item_);
}

// Null for a top-level node.
TTreeNode* TTreeNode::Parent() const { return tree_->nodes_->NodeOf(item_->parent()); }

int TTreeNode::Count() const { return item_->childCount(); }

TTreeNode* TTreeNode::Item(int index) const {
  if (index < 0 || index >= Count()) throw ERangeError("Node index out of range (" + IntToStr(index) + ")");
  return tree_->nodes_->NodeOf(item_->child(index));
}

// A top-level item has no parent item, so the tree itself is asked for its place.
int TTreeNode::Index() const {
  if (item_->parent()) return item_->parent()->indexOfChild(item_);
  return tree_->tree_->indexOfTopLevelItem(item_);
}

// Counts the ancestors: a top-level node has level 0, its children level 1.
int TTreeNode::Level() const {
  int level = 0;
  for (const QTreeWidgetItem* p = item_->parent(); p; p = p->parent()) ++level;
  return level;
}

TTreeNode* TTreeNode::getFirstChild() const { return Count() > 0 ? tree_->nodes_->NodeOf(item_->child(0)) : nullptr; }

TTreeNode* TTreeNode::getNextSibling() const {
  const int next = Index() + 1;
  if (item_->parent()) {
    return next < item_->parent()->childCount() ? tree_->nodes_->NodeOf(item_->parent()->child(next)) : nullptr;
  }
  return next < tree_->tree_->topLevelItemCount() ? tree_->nodes_->NodeOf(tree_->tree_->topLevelItem(next)) : nullptr;
}

TTreeNode* TTreeNode::getPrevSibling() const {
  const int previous = Index() - 1;
  if (previous < 0) return nullptr;
  if (item_->parent()) return tree_->nodes_->NodeOf(item_->parent()->child(previous));
  return tree_->nodes_->NodeOf(tree_->tree_->topLevelItem(previous));
}

// The next node in tree order, whether shown or not: the first child, else the next sibling of the
// node or of its nearest ancestor that has one. With A holding A1, followed by B, the walk is A,
// A1, B, null.
TTreeNode* TTreeNode::GetNext() const {
  if (TTreeNode* child = getFirstChild()) return child;
  for (const TTreeNode* n = this; n; n = n->Parent()) {
    if (TTreeNode* sibling = n->getNextSibling()) return sibling;
  }
  return nullptr;
}

bool TTreeNode::Expanded() const { return item_->isExpanded(); }
void TTreeNode::SetExpanded(bool expanded) { item_->setExpanded(expanded); }

void TTreeNode::Expand(bool recursive) {
  item_->setExpanded(true);
  if (!recursive) return;
  for (int i = 0; i < Count(); ++i) Item(i)->Expand(true);
}

void TTreeNode::Collapse(bool recursive) {
  item_->setExpanded(false);
  if (!recursive) return;
  for (int i = 0; i < Count(); ++i) Item(i)->Collapse(true);
}

bool TTreeNode::Selected() const { return tree_->Selected() == this; }
void TTreeNode::MakeVisible() { tree_->tree_->scrollToItem(item_); }
void TTreeNode::Delete() { tree_->nodes_->Delete(this); }

// Works from the last child to the first, so the indexes of those still to go do not shift. Each
// Delete takes a whole branch along.
void TTreeNode::DeleteChildren() {
  while (Count() > 0) Item(Count() - 1)->Delete();
}

// --- TTreeNodes ---

TTreeNodes::~TTreeNodes() = default;

// Null in gives null out, so callers can pass a missing parent or current item unchecked.
TTreeNode* TTreeNodes::NodeOf(const QTreeWidgetItem* item) const {
  return item ? static_cast<TTreeNode*>(item->data(0, Qt::UserRole).value<void*>()) : nullptr;
}

// Creates the item and its node and links them both ways before the item enters the tree, so that
// whatever looks at the item then finds its text and node. nodes_ owns the node; the tree owns the
// item once it is inserted.
TTreeNode* TTreeNodes::Make(QTreeWidgetItem* parent, int index, const UnicodeString& text) {
  auto* item = new TreeItem;
  item->setText(0, Q(text));
  auto node = std::unique_ptr<TTreeNode>(new TTreeNode(&tree_, item));
  TTreeNode* result = node.get();
  item->setData(0, Qt::UserRole, QVariant::fromValue(static_cast<void*>(result)));
  nodes_.emplace(item, std::move(node));
  // A change of the current item during the insertion must not be reported as the user's choice.
  tree_.programmatic_ = true;
  if (parent) {
    parent->insertChild(index, item);
  } else {
    tree_.tree_->insertTopLevelItem(index, item);
  }
  tree_.programmatic_ = false;
  // With stText the node moves to its sorted place, so `index` then has no lasting effect.
  tree_.KeepSorted(item);
  return result;
}

// Counts the nodes of all levels in tree order: with A holding A1, followed by B, index 2 is B.
// The walk starts at the first node each time, so a loop over the whole tree is cheaper with
// GetNext.
TTreeNode* TTreeNodes::Item(int index) const {
  if (index < 0 || index >= Count()) throw ERangeError("Node index out of range (" + IntToStr(index) + ")");
  QTreeWidgetItemIterator it(tree_.tree_);
  for (int i = 0; i < index; ++i) ++it;
  return NodeOf(*it);
}

TTreeNode* TTreeNodes::GetFirstNode() const { return NodeOf(tree_.tree_->topLevelItem(0)); }

// The sibling only tells the level: the new node goes to the end of that level, not next to it.
// Null means the top level.
TTreeNode* TTreeNodes::Add(TTreeNode* sibling, const UnicodeString& text) {
  return AddChild(sibling ? sibling->Parent() : nullptr, text);
}

TTreeNode* TTreeNodes::AddObject(TTreeNode* sibling, const UnicodeString& text, void* data) {
  TTreeNode* node = Add(sibling, text);
  node->Data = data;
  return node;
}

TTreeNode* TTreeNodes::AddFirst(TTreeNode* sibling, const UnicodeString& text) {
  return AddChildFirst(sibling ? sibling->Parent() : nullptr, text);
}

TTreeNode* TTreeNodes::AddChild(TTreeNode* parent, const UnicodeString& text) {
  QTreeWidgetItem* p = parent ? parent->item_ : nullptr;
  return Make(p, p ? p->childCount() : tree_.tree_->topLevelItemCount(), text);
}

TTreeNode* TTreeNodes::AddChildObject(TTreeNode* parent, const UnicodeString& text, void* data) {
  TTreeNode* node = AddChild(parent, text);
  node->Data = data;
  return node;
}

TTreeNode* TTreeNodes::AddChildFirst(TTreeNode* parent, const UnicodeString& text) {
  return Make(parent ? parent->item_ : nullptr, 0, text);
}

// The new node takes the place of `sibling`, which moves down by one. Null appends at the top
// level.
TTreeNode* TTreeNodes::Insert(TTreeNode* sibling, const UnicodeString& text) {
  if (!sibling) return AddChild(nullptr, text);
  return Make(sibling->item_->parent(), sibling->Index(), text);
}

// Frees the nodes of a whole branch, children first, but leaves the items alone. It must run while
// the item still exists, since it finds the children through it.
void TTreeNodes::Forget(QTreeWidgetItem* item) {
  for (int i = 0; i < item->childCount(); ++i) Forget(item->child(i));
  nodes_.erase(item);
}

void TTreeNodes::Delete(TTreeNode* node) {
  if (!node) return;
  // Taken now, because the node is gone after Forget.
  QTreeWidgetItem* item = node->item_;
  Forget(item);  // frees `node`
  // When the current item is deleted Qt moves to another one; this keeps OnChanging and OnChange
  // quiet about it.
  tree_.programmatic_ = true;
  delete item;  // takes the children along
  tree_.programmatic_ = false;
}

// The items go first, while the nodes they point at still exist.
void TTreeNodes::Clear() {
  tree_.programmatic_ = true;
  tree_.tree_->clear();
  tree_.programmatic_ = false;
  nodes_.clear();
}

// Calls may be nested: only the first BeginUpdate stops the painting and only the matching last
// EndUpdate resumes it.
void TTreeNodes::BeginUpdate() {
  if (updateCount_++ == 0) tree_.tree_->setUpdatesEnabled(false);
}

void TTreeNodes::EndUpdate() {
  // An EndUpdate too many is ignored, so the count does not drop below zero.
  if (updateCount_ == 0) return;
  if (--updateCount_ == 0) tree_.tree_->setUpdatesEnabled(true);
}

// --- TTreeView ---

class TreeWidget : public QTreeWidget {
 public:
  // Set by the constructor of TTreeView right after the widget is made; the methods below use it
  // without a check.
  TTreeView* view = nullptr;

  // The width the shown nodes need, indents, pictures and margins included.
  int NodesWidth() const { return std::max(0, sizeHintForColumn(0)); }

  // The column is as wide as the widest shown node's text and stretches over a wider view, so
  // that a long text is scrolled to rather than cut. Asked once for each burst of changes.
  void FitColumnLater() {
    // One measurement is enough for a burst: adding a thousand nodes in a row asks a thousand
    // times but measures once, when the event loop runs again.
    if (fitQueued_) return;
    fitQueued_ = true;
    QMetaObject::invokeMethod(this, [this] {
      fitQueued_ = false;
      header()->setMinimumSectionSize(std::max(kLeastColumn, NodesWidth()));
    }, Qt::QueuedConnection);
  }

  // The in-place editor of the label being edited, or null.
  QLineEdit* Editor() const {
    // The editor belongs to the cell of the item in editing_, so it is looked up rather than
    // stored.
    return view->editing_ ? qobject_cast<QLineEdit*>(indexWidget(indexFromItem(view->editing_))) : nullptr;
  }
  // Ends the edit from code. Without an editor widget there is no text to take, so the edit is
  // closed as cancelled.
  void Finish(bool cancel) {
    QLineEdit* editor = Editor();
    if (!editor) {
      view->EditorClosed(true);
      return;
    }
    if (!cancel) commitData(editor);
    closeEditor(editor, cancel ? QAbstractItemDelegate::RevertModelCache : QAbstractItemDelegate::NoHint);
  }

 protected:
  void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override {
    auto* line = qobject_cast<QLineEdit*>(editor);
    const bool cancelled = hint == QAbstractItemDelegate::RevertModelCache;
    // Read before the base class closes the editor, as the widget may not be used after that.
    if (line && !cancelled) view->editedText_ = U(line->text());
    QTreeWidget::closeEditor(editor, hint);
    view->EditorClosed(cancelled);
  }

  void showEvent(QShowEvent* event) override {
    QTreeWidget::showEvent(event);
    FitColumnLater();
  }

  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() != Qt::RightButton) {
      QTreeWidget::mousePressEvent(event);
      return;
    }
    // Right clicks are kept from Qt, which would select the node under the mouse. Only with
    // RightClickSelect is that node made current, and then it counts as a choice of the user, with
    // OnChanging and OnChange.
    event->accept();
    if (!view->RightClickSelect) return;
    if (QTreeWidgetItem* item = itemAt(event->position().toPoint())) setCurrentItem(item);
  }

 private:
  static constexpr int kLeastColumn = 20;
  bool fitQueued_ = false;
};

TTreeView::TTreeView(TComponent* owner)
    : TWinControl(owner, new TreeWidget), tree_(static_cast<QTreeWidget*>(Handle())) {
  static_cast<TreeWidget*>(tree_)->view = this;
  nodes_ = std::make_unique<TTreeNodes>(*this);
  tree_->setColumnCount(1);
  tree_->setHeaderHidden(true);
  tree_->viewport()->setMouseTracking(true);
  tree_->resize(121, 97);
  SetTabStop(true);
  auto* widget = static_cast<TreeWidget*>(tree_);
  const auto fit = [widget] { widget->FitColumnLater(); };
  // Everything that changes which nodes show, or their texts, asks for a new column width.
  QObject::connect(tree_, &QTreeWidget::itemExpanded, tree_, fit);
  QObject::connect(tree_, &QTreeWidget::itemCollapsed, tree_, fit);
  QAbstractItemModel* model = tree_->model();
  QObject::connect(model, &QAbstractItemModel::rowsInserted, tree_, fit);
  QObject::connect(model, &QAbstractItemModel::rowsRemoved, tree_, fit);
  QObject::connect(model, &QAbstractItemModel::dataChanged, tree_, fit);
  QObject::connect(model, &QAbstractItemModel::modelReset, tree_, fit);
  QObject::connect(tree_, &QTreeWidget::currentItemChanged, tree_,
                   [this](QTreeWidgetItem* current, QTreeWidgetItem* previous) { UserSelected(current, previous); });
}

TTreeView::~TTreeView() {
  programmatic_ = true;
  nodes_->Clear();
}

// While OnChanging runs for a user's choice, Qt's current item is already the new one; the node
// being left is still the answer.
TTreeNode* TTreeView::Selected() const { return nodes_->NodeOf(changing_ ? leaving_ : tree_->currentItem()); }

// Selecting in code raises OnChanging and OnChange too, but asks before Qt moves, so a refusal has
// nothing to undo. Exceptions of the handlers go to the caller. Selecting the selected node does
// nothing.
void TTreeView::SetSelected(TTreeNode* node) {
  if (node == Selected()) return;
  bool allow = true;
  if (OnChanging) OnChanging(this, node, allow);
  if (!allow) return;
  programmatic_ = true;
  tree_->setCurrentItem(node ? node->item_ : nullptr);
  programmatic_ = false;
  if (OnChange) OnChange(this, node);
}

void TTreeView::UserSelected(QTreeWidgetItem* current, QTreeWidgetItem* previous) {
  // Changes made by code end here; SetSelected raises its own events.
  if (programmatic_) return;
  TTreeNode* node = nodes_->NodeOf(current);
  bool allow = true;
  // Qt has moved the current item already; the handler is told of the move before it counts.
  changing_ = true;
  leaving_ = previous;
  // A handler that fails counts as a refusal.
  if (OnChanging && !CallGuarded([&] { OnChanging(this, node, allow); })) allow = false;
  changing_ = false;
  leaving_ = nullptr;
  if (!allow) {
    // Puts the current item back without raising the events a second time.
    programmatic_ = true;
    tree_->setCurrentItem(previous);
    programmatic_ = false;
    return;
  }
  CallGuarded([&] {
    if (OnChange) OnChange(this, node);
  });
}

// Only stText sorts at once; another value leaves the nodes in their present order.
void TTreeView::SetSortType(TSortType sortType) {
  sortType_ = sortType;
  if (sortType == stText) AlphaSort();
}

void TTreeView::AlphaSort() { tree_->sortItems(0, Qt::AscendingOrder); }

// Sorts the tree once by the caller's comparison, which TreeItem reads through g_customCompare.
// The pointer is valid only during this call, so it is cleared on an exception as well; a later
// sort would otherwise call a comparison that is gone.
void TTreeView::CustomSort(const TTVCompareEvent& compare) {
  g_customCompare = &compare;
  try {
    tree_->sortItems(0, Qt::AscendingOrder);
  } catch (...) {
    g_customCompare = nullptr;
    throw;
  }
  g_customCompare = nullptr;
}

// Does nothing unless the tree sorts by text. Sorting starts at the parent of the item, so other
// branches are not touched; a top-level item has the whole tree sorted.
void TTreeView::KeepSorted(QTreeWidgetItem* item) {
  if (sortType_ != stText) return;
  if (QTreeWidgetItem* parent = item->parent()) {
    parent->sortChildren(0, Qt::AscendingOrder);
  } else {
    tree_->sortItems(0, Qt::AscendingOrder);
  }
}

bool TTreeView::ShowRoot() const { return tree_->rootIsDecorated(); }
void TTreeView::SetShowRoot(bool showRoot) { tree_->setRootIsDecorated(showRoot); }
int TTreeView::Indent() const { return tree_->indentation(); }
void TTreeView::SetIndent(int indent) {
  tree_->setIndentation(indent);
  static_cast<TreeWidget*>(tree_)->FitColumnLater();
}
// The width at which no node is cut off: the nodes, the frame on both sides and a vertical scroll
// bar, counted whether it shows or not.
int TTreeView::NeededWidth() const {
  return static_cast<const TreeWidget*>(tree_)->NodesWidth() + 2 * tree_->frameWidth() +
         tree_->verticalScrollBar()->sizeHint().width();
}
void TTreeView::FullExpand() { tree_->expandAll(); }
void TTreeView::FullCollapse() { tree_->collapseAll(); }

// Starts editing the label in place and returns without waiting for the end; the result comes
// through EditorClosed. False means that OnEditing refused, in which case an edit already going on
// is left alone.
bool TTreeNode::EditText() {
  bool allow = true;
  if (tree_->OnEditing) tree_->OnEditing(tree_, this, allow);
  if (!allow) return false;
  // Finishes an edit still open, keeping its text, before the fields below are overwritten for the
  // new one.
  tree_->EndEdit(false);
  tree_->editing_ = item_;
  tree_->editStartText_ = Text();
  tree_->editedText_ = Text();
  // An item is editable only for the length of one edit, so Qt does not open an editor by itself.
  item_->setFlags(item_->flags() | Qt::ItemIsEditable);
  tree_->tree_->editItem(item_, 0);
  return true;
}

void TTreeView::EndEdit(bool cancel) {
  if (!editing_) return;
  static_cast<TreeWidget*>(tree_)->Finish(cancel);
}

void TTreeView::EditorClosed(bool cancelled) {
  QTreeWidgetItem* item = editing_;
  if (!item) return;
  // Cleared before anything else, so that a second call, such as EndEdit from within a handler,
  // finds no edit and returns.
  editing_ = nullptr;
  TTreeNode* node = nodes_->NodeOf(item);
  {
    // The editor wrote its text into the item; the node takes only what OnEdited leaves.
    const QSignalBlocker blocker(tree_);
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
  }
  if (!node) return;
  const UnicodeString before = editStartText_;
  // The old text is put back first, so a handler that reads the node sees it unchanged. If "new"
  // was typed over "old", the node says "old" during OnEdited and gets "new", or what the handler
  // made of it, afterwards.
  node->SetText(before);
  if (cancelled) return;
  UnicodeString text = editedText_;
  // When the handler fails, the old text stays.
  if (OnEdited && !CallGuarded([&] { OnEdited(this, node, text); })) text = before;
  node->SetText(text);
}

// x and y count from the corner of the control, but Qt looks items up in the viewport inside the
// frame, hence the conversion. Null where there is no node.
TTreeNode* TTreeView::GetNodeAt(int x, int y) const {
  const QPoint p = tree_->viewport()->mapFrom(tree_, QPoint(x, y));
  return nodes_->NodeOf(tree_->itemAt(p));
}

// --- TTrackBar ---

TTrackBar::TTrackBar(TComponent* owner)
    : TWinControl(owner, new QSlider(Qt::Horizontal)), slider_(static_cast<QSlider*>(Handle())) {
  slider_->setRange(0, 10);
  slider_->setPageStep(2);
  slider_->resize(150, 45);
  SetTabStop(true);
  ApplyTicks();
  // Connected after the range is set, so construction raises nothing.
  QObject::connect(slider_, &QSlider::valueChanged, slider_, [this] {
    if (programmatic_) return;
    CallGuarded([this] {
      if (OnChange) OnChange(this);
    });
  });
}

// Runs a change made in code and raises OnChange once if the position came out different. A new
// range counts too: with the position at 8, setting Max to 5 moves it to 5 and raises the event.
template <class Op>
void TTrackBar::Change(const Op& op) {
  const int before = slider_->value();
  programmatic_ = true;
  op();
  programmatic_ = false;
  if (slider_->value() != before && OnChange) OnChange(this);
}

int TTrackBar::Min() const { return slider_->minimum(); }
int TTrackBar::Max() const { return slider_->maximum(); }
int TTrackBar::Position() const { return slider_->value(); }
int TTrackBar::PageSize() const { return slider_->pageStep(); }
int TTrackBar::LineSize() const { return slider_->singleStep(); }

void TTrackBar::SetMin(int min) {
  Change([&] { slider_->setMinimum(min); });
}

void TTrackBar::SetMax(int max) {
  Change([&] { slider_->setMaximum(max); });
}

void TTrackBar::SetPosition(int position) {
  Change([&] { slider_->setValue(position); });
}

void TTrackBar::SetPageSize(int size) { slider_->setPageStep(size); }
void TTrackBar::SetLineSize(int size) { slider_->setSingleStep(size); }

void TTrackBar::SetFrequency(int frequency) {
  // At least 1, because Qt takes a tick interval of 0 as leave to choose one itself.
  frequency_ = std::max(1, frequency);
  ApplyTicks();
}

void TTrackBar::SetTickStyle(TTickStyle style) {
  tickStyle_ = style;
  ApplyTicks();
}

void TTrackBar::SetTickMarks(TTickMark marks) {
  tickMarks_ = marks;
  ApplyTicks();
}

void TTrackBar::ApplyTicks() {
  slider_->setTickInterval(frequency_);
  // Tick styles other than tsAuto show no ticks.
  if (tickStyle_ != tsAuto) {
    slider_->setTickPosition(QSlider::NoTicks);
    return;
  }
  slider_->setTickPosition(tickMarks_ == tmBoth      ? QSlider::TicksBothSides
                           : tickMarks_ == tmTopLeft ? QSlider::TicksAbove
                                                     : QSlider::TicksBelow);
}

void TTrackBar::SetOrientation(TTrackBarOrientation orientation) {
  orientation_ = orientation;
  const bool vertical = orientation == trVertical;
  slider_->setOrientation(vertical ? Qt::Vertical : Qt::Horizontal);
  // Qt puts the minimum of a vertical slider at the bottom; this puts it at the top, and the next
  // line turns the keys and the wheel round to match.
  slider_->setInvertedAppearance(vertical);
  slider_->setInvertedControls(vertical);
}

// --- TUpDown ---

class UpDownWidget : public QWidget {
 public:
  explicit UpDownWidget() {
    up_ = new QToolButton(this);
    down_ = new QToolButton(this);
    up_->setArrowType(Qt::UpArrow);
    down_->setArrowType(Qt::DownArrow);
    // Holding a button down keeps stepping, and each repeat arrives as another click.
    up_->setAutoRepeat(true);
    down_->setAutoRepeat(true);
    // The focus stays where it is, so the user can go on typing in the edit after a click.
    for (QToolButton* b : {up_, down_}) b->setFocusPolicy(Qt::NoFocus);
  }

  void Connect(TUpDown* control) {
    QObject::connect(up_, &QToolButton::clicked, this,
                     [control] { CallGuarded([control] { control->Step(btNext); }); });
    QObject::connect(down_, &QToolButton::clicked, this,
                     [control] { CallGuarded([control] { control->Step(btPrev); }); });
  }

 protected:
  void resizeEvent(QResizeEvent*) override {
    // The lower button gets the odd pixel: a height of 25 is split into 12 and 13.
    const int half = height() / 2;
    up_->setGeometry(0, 0, width(), half);
    down_->setGeometry(0, half, width(), height() - half);
  }

 private:
  QToolButton* up_;
  QToolButton* down_;
};

namespace {

// Up and Down in the associated edit step the up-down's number.
class ArrowKeyFilter : public QObject {
 public:
  ArrowKeyFilter(QObject* parent, TUpDown* upDown) : QObject(parent), upDown_(upDown) {}

 protected:
  // Returning true keeps the key from the edit. The step goes through SetPosition and not through
  // Step, so the arrow keys do not raise OnClick.
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::KeyPress || !upDown_->ArrowKeys) return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Up && key != Qt::Key_Down) return false;
    upDown_->SetPosition(upDown_->Position() + (key == Qt::Key_Up ? upDown_->Increment : -upDown_->Increment));
    return true;
  }

 private:
  TUpDown* upDown_;
};

}  // namespace

TUpDown::TUpDown(TComponent* owner) : TWinControl(owner, new UpDownWidget) {
  static_cast<UpDownWidget*>(Handle())->Connect(this);
  Handle()->resize(16, 24);
}

// Works with Min and Max either way round, as std::clamp needs its bounds in order: with Min 10
// and Max 0, 15 becomes 10. This also matters between setting the one and the other.
int TUpDown::Clamp(int value) const { return std::clamp(value, std::min(min_, max_), std::max(min_, max_)); }

void TUpDown::SetMin(int min) {
  min_ = min;
  position_ = Clamp(position_);
}

void TUpDown::SetMax(int max) {
  max_ = max;
  position_ = Clamp(position_);
}

int TUpDown::Position() const {
  // Comes before the dynamic_cast, which may not be used on a control that has been destroyed.
  if (associate_ && !IsLiveControl(associate_)) return position_;
  if (const auto* edit = dynamic_cast<const TEdit*>(associate_)) {
    int typed = 0;
    // A number typed in the edit takes over, brought into range: with 0 to 100, typing 250 gives
    // 100. Text that is no number leaves the last position standing.
    if (edit->Text().Trim().TryToInt(typed)) position_ = Clamp(typed);
  }
  return position_;
}

void TUpDown::SetPosition(int position) {
  position_ = Clamp(position);
  if (associate_ && !IsLiveControl(associate_)) return;
  if (auto* edit = dynamic_cast<TEdit*>(associate_)) edit->SetText(IntToStr(position_));
}

void TUpDown::SetAssociate(TWinControl* edit) {
  // Deleting the filter also ends its hold on the edit it was installed on.
  delete keyFilter_;
  keyFilter_ = nullptr;
  associate_ = edit;
  if (!edit) return;
  SetParent(edit->Parent());
  // Takes the right end of the edit, which is then narrowed by the same width. An edit at 10 and
  // 100 wide with an up-down of 16: the up-down goes to 94 and the edit becomes 84 wide. The place
  // must be worked out before the edit shrinks.
  SetBounds(edit->Left() + edit->Width() - Width(), edit->Top(), Width(), edit->Height());
  edit->SetWidth(edit->Width() - Width());
  keyFilter_ = new ArrowKeyFilter(Handle(), this);
  edit->Handle()->installEventFilter(keyFilter_);
  // Writes the present position into the edit, replacing its text.
  SetPosition(position_);
}

void TUpDown::Step(TUDBtnType button) {
  // Starts from Position(), so a number typed just before counts. The edit is up to date when
  // OnClick runs.
  SetPosition(Position() + (button == btNext ? Increment : -Increment));
  if (OnClick) OnClick(this, button);
}

// --- TProgressBar ---

TProgressBar::TProgressBar(TComponent* owner)
    : TWinControl(owner, new QProgressBar), bar_(static_cast<QProgressBar*>(Handle())) {
  bar_->setRange(0, 100);
  bar_->setValue(0);
  bar_->setTextVisible(false);
  bar_->resize(150, 16);
}

int TProgressBar::Min() const { return bar_->minimum(); }
int TProgressBar::Max() const { return bar_->maximum(); }
// Qt holds a value below the minimum after a reset, which also happens when a new range leaves the
// value out; that reads as the minimum.
int TProgressBar::Position() const { return std::max(bar_->value(), bar_->minimum()); }
void TProgressBar::SetMin(int min) { bar_->setMinimum(min); }
void TProgressBar::SetMax(int max) { bar_->setMaximum(max); }
void TProgressBar::SetPosition(int position) { bar_->setValue(std::clamp(position, Min(), std::max(Min(), Max()))); }

// Past the maximum the bar starts again at the minimum.
void TProgressBar::StepIt() {
  const int next = Position() + Step;
  // Wraps as if the minimum followed the maximum. With 0 to 100, position 95 and Step 10, next is
  // 105 and the new position is 0 + (105 - 100 - 1) % 101 = 4.
  SetPosition(next > Max() ? Min() + (next - Max() - 1) % std::max(1, Max() - Min() + 1) : next);
}

// Stops at either end, unlike StepIt.
void TProgressBar::StepBy(int delta) { SetPosition(Position() + delta); }

void TProgressBar::SetBarColor(TColor color) {
  barColor_ = color;
  ApplyLook();
}

// clDefault removes the style sheet and gives the bar its normal look back. Otherwise the colours
// are written into the sheet as they are now, so a change of colour shows only after another call.
void TProgressBar::ApplyLook() {
  if (barColor_ == clDefault) {
    bar_->setStyleSheet(QString());
    return;
  }
  bar_->setStyleSheet(QStringLiteral("QProgressBar { border: 1px solid %1; background: %2; }"
                                     "QProgressBar::chunk { background: %3; }")
                          .arg(ToQColor(clBtnShadow).name(), ToQColor(Color()).name(), ToQColor(barColor_).name()));
}

// --- TDateTimePicker ---

TDateTimePicker::TDateTimePicker(TComponent* owner)
    : TWinControl(owner, new QDateEdit), edit_(static_cast<QDateEdit*>(Handle())) {
  edit_->setLocale(Dutch());
  edit_->setMinimumDate(kFirstDate);
  const Clock::DateTime today = Clock::Today();
  edit_->setDate(QDate(today.Year, today.Month, today.Day));
  edit_->resize(186, 21);
  SetTabStop(true);
  SetDateFormat(dfShort);
  SetDateMode(dmComboBox);
  // Connected last, so setting today's date above raises no OnChange.
  QObject::connect(edit_, &QDateEdit::dateChanged, edit_, [this] {
    if (programmatic_) return;
    CallGuarded([this] {
      if (OnChange) OnChange(this);
    });
  });
}

Clock::DateTime TDateTimePicker::Date() const { return FromQDate(edit_->date()); }

void TDateTimePicker::SetDate(const Clock::DateTime& date) {
  // Throws before anything has changed if the date does not exist.
  const QDate d = ToQDate(date);
  if (d == edit_->date()) return;
  programmatic_ = true;
  edit_->setDate(d);
  programmatic_ = false;
  if (OnChange) OnChange(this);
}

void TDateTimePicker::SetDateFormat(TDTDateFormat format) {
  dateFormat_ = format;
  if (format == dfLong) {
    edit_->setDisplayFormat(Dutch().dateFormat(QLocale::LongFormat));
    return;
  }
  const QString separator = Q(RegionalSettings::DateSeparator());
  // The separator is read at this moment; with "-" the format is dd-MM-yyyy.
  edit_->setDisplayFormat(QStringLiteral("dd") + separator + QStringLiteral("MM") + separator + QStringLiteral("yyyy"));
}

void TDateTimePicker::SetDateMode(TDTDateMode mode) {
  dateMode_ = mode;
  edit_->setCalendarPopup(mode == dmComboBox);
}

// --- TMonthCalendar ---

TMonthCalendar::TMonthCalendar(TComponent* owner)
    : TWinControl(owner, new QCalendarWidget), calendar_(static_cast<QCalendarWidget*>(Handle())) {
  calendar_->setLocale(Dutch());
  calendar_->setFirstDayOfWeek(Qt::Monday);
  calendar_->setMinimumDate(kFirstDate);
  const Clock::DateTime today = Clock::Today();
  calendar_->setSelectedDate(QDate(today.Year, today.Month, today.Day));
  calendar_->resize(225, 160);
  SetTabStop(true);
  SetWeekNumbers(false);
  SetShowToday(true);
  QObject::connect(calendar_, &QCalendarWidget::selectionChanged, calendar_, [this] {
    // SetDate raises OnChange itself, so its change is passed over here.
    if (programmatic_) return;
    CallGuarded([this] {
      if (OnChange) OnChange(this);
    });
  });
}

Clock::DateTime TMonthCalendar::Date() const { return FromQDate(calendar_->selectedDate()); }

void TMonthCalendar::SetDate(const Clock::DateTime& date) {
  const QDate d = ToQDate(date);
  // Setting the date already chosen raises no OnChange.
  if (d == calendar_->selectedDate()) return;
  programmatic_ = true;
  calendar_->setSelectedDate(d);
  programmatic_ = false;
  if (OnChange) OnChange(this);
}

void TMonthCalendar::SetWeekNumbers(bool weekNumbers) {
  weekNumbers_ = weekNumbers;
  calendar_->setVerticalHeaderFormat(weekNumbers ? QCalendarWidget::ISOWeekNumbers : QCalendarWidget::NoVerticalHeader);
}

int TMonthCalendar::TitleHeight() const {
  // Before the calendar has been shown its layout may not have run, and the bar would have no
  // proper place yet.
  if (QLayout* layout = calendar_->layout()) layout->activate();
  // Qt offers no call for the bar, so it is found by the object name Qt gives it; if it is absent
  // or hidden the height is 0. bottom() is the last row of the bar, so rows 0 to 29 give 30.
  const auto* bar = calendar_->findChild<QWidget*>(QStringLiteral("qt_calendar_navigationbar"));
  return bar && !bar->isHidden() ? bar->geometry().bottom() + 1 : 0;
}

// Marks the day that is today at the time of the call in bold; an empty format takes the mark away
// again.
void TMonthCalendar::SetShowToday(bool showToday) {
  showToday_ = showToday;
  const Clock::DateTime now = Clock::Today();
  QTextCharFormat format;
  if (showToday) format.setFontWeight(QFont::Bold);
  calendar_->setDateTextFormat(QDate(now.Year, now.Month, now.Day), format);
}
