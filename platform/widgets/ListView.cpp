/*
 * Wraps a QTreeWidget as a flat report list. The widget holds the texts and widths, while
 * TListColumn and TListItem are small handles that find their column or row by index_. Entry i of
 * items_ must therefore belong to top-level row i, with index_ equal to i; Add, Delete, Clear and
 * CustomSort change both sides together. The widget's signals are turned into the view's events by
 * looking up the handle at the row's position.
 */
#include "platform/widgets/ListView.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QTreeWidget>
#include <algorithm>

#include "platform/runtime/Exception.h"
#include "platform/widgets/QtBridge.h"

namespace {

constexpr int kCaptionMargin = 6;

void CheckIndex(int index, int count) {
  if (index < 0 || index >= count) throw ERangeError("List index out of bounds (" + IntToStr(index) + ")");
}

}  // namespace

UnicodeString TListColumn::Caption() const { return U(view_.list_->headerItem()->text(index_)); }

void TListColumn::SetCaption(const UnicodeString& caption) { view_.list_->headerItem()->setText(index_, Q(caption)); }

int TListColumn::Width() const { return view_.list_->columnWidth(index_); }

void TListColumn::SetWidth(int width) { view_.list_->setColumnWidth(index_, std::max(0, width)); }

// The style's own size of the section, with at least kCaptionMargin free on either side of the text.
int TListColumn::CaptionWidth() const {
  const QHeaderView* header = view_.list_->header();
  const int text = QFontMetrics(header->font()).horizontalAdvance(Caption().qt());
  // With a 40 pixel text and a size hint of 45, the answer is 40 + 2 * 6 = 52.
  return std::max(header->sectionSizeHint(index_), text + 2 * kCaptionMargin);
}

TListColumn* TListColumns::Items(int index) const {
  CheckIndex(index, Count());
  return columns_[static_cast<size_t>(index)].get();
}

TListColumn* TListColumns::Add() {
  const int index = Count();
  // The widget has one column from the start, so the first Add takes that one over and only later
  // calls widen the widget.
  view_.list_->setColumnCount(index + 1);
  view_.list_->headerItem()->setText(index, QString());
  columns_.push_back(std::make_unique<TListColumn>(view_, index));
  view_.list_->setColumnWidth(index, 50);
  return columns_.back().get();
}

void TListColumns::Clear() {
  columns_.clear();
  // One blank column stays, as after construction, because column 0 holds the row captions. Rows
  // are kept, but TListColumn pointers handed out earlier are no longer valid.
  view_.list_->setColumnCount(1);
  view_.list_->headerItem()->setText(0, QString());
}

UnicodeString TListItem::Caption() const { return U(view_.list_->topLevelItem(index_)->text(0)); }

void TListItem::SetCaption(const UnicodeString& caption) { view_.list_->topLevelItem(index_)->setText(0, Q(caption)); }

int TListItem::SubItemCount() const {
  const QTreeWidgetItem* row = view_.list_->topLevelItem(index_);
  // The count is stored with the row in column 0, because a column without text reads as an empty
  // string and could not be told from an empty sub-item.
  return static_cast<int>(row->data(0, Qt::UserRole).toInt());
}

UnicodeString TListItem::SubItems(int index) const {
  CheckIndex(index, SubItemCount());
  // Column 0 is the caption, so sub-item 0 lies in column 1.
  return U(view_.list_->topLevelItem(index_)->text(index + 1));
}

void TListItem::SetSubItems(int index, const UnicodeString& text) {
  CheckIndex(index, SubItemCount());
  view_.list_->topLevelItem(index_)->setText(index + 1, Q(text));
}

void TListItem::AddSubItem(const UnicodeString& text) {
  QTreeWidgetItem* row = view_.list_->topLevelItem(index_);
  const int count = SubItemCount();
  row->setText(count + 1, Q(text));
  // With 2 sub-items in columns 1 and 2, the new text goes to column 3 and the stored count
  // becomes 3.
  row->setData(0, Qt::UserRole, count + 1);
}

TListItem* TListItems::Item(int index) const {
  CheckIndex(index, Count());
  return items_[static_cast<size_t>(index)].get();
}

TListItem* TListItems::Add() {
  // Constructing the row with the widget as parent appends it and gives the widget ownership.
  auto* row = new QTreeWidgetItem(view_.list_);
  row->setData(0, Qt::UserRole, 0);
  items_.push_back(std::make_unique<TListItem>(view_, Count()));
  return items_.back().get();
}

void TListItems::Delete(int index) {
  CheckIndex(index, Count());
  // Taking the row out passes its ownership here, hence the delete. It happens while items_ still
  // matches the rows, because removing the current row moves the selection and the signal handler
  // looks items up by row.
  delete view_.list_->takeTopLevelItem(index);
  items_.erase(items_.begin() + index);
  // Handles behind the gap must follow their rows: after Delete(1) of 4, the former 2 and 3 become
  // 1 and 2.
  for (int i = index; i < Count(); ++i) items_[static_cast<size_t>(i)]->index_ = i;
}

void TListItems::Clear() {
  // The widget is cleared first, because losing its current row raises currentItemChanged, whose
  // handler still needs the old entry in items_.
  view_.list_->clear();
  items_.clear();
}

TListView::TListView(TComponent* owner)
    : TWinControl(owner, new QTreeWidget), list_(static_cast<QTreeWidget*>(Handle())) {
  list_->setRootIsDecorated(false);
  list_->setColumnCount(1);
  list_->headerItem()->setText(0, QString());
  list_->header()->setStretchLastSection(false);
  list_->setSelectionBehavior(QAbstractItemView::SelectRows);
  list_->resize(121, 97);
  columns_ = std::make_unique<TListColumns>(*this);
  items_ = std::make_unique<TListItems>(*this);
  SetTabStop(true);
  list_->header()->setSectionsClickable(true);
  QObject::connect(list_->header(), &QHeaderView::sectionClicked, list_, [this](int section) {
    // The widget shows a column even while Columns() is empty; the range check keeps a click on it
    // from making Items throw.
    if (OnColumnClick && section >= 0 && section < columns_->Count()) OnColumnClick(this, columns_->Items(section));
  });
  QObject::connect(list_, &QTreeWidget::currentItemChanged, list_,
                   [this](QTreeWidgetItem* current, QTreeWidgetItem* previous) {
                     if (!OnSelectItem) return;
                     // The row being left is reported before the row being entered: moving from 1
                     // to 2 sends item 1 with false, then item 2 with true.
                     if (previous && list_->indexOfTopLevelItem(previous) >= 0) {
                       OnSelectItem(this, items_->Item(list_->indexOfTopLevelItem(previous)), false);
                     }
                     if (current) OnSelectItem(this, items_->Item(list_->indexOfTopLevelItem(current)), true);
                   });
  QObject::connect(list_, &QTreeWidget::itemDoubleClicked, list_, [this] {
    if (OnDblClick) OnDblClick(this);
  });
}

void TListView::CustomSort(const TLVCompare& compare) {
  const int count = items_->Count();
  std::vector<int> order(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) order[static_cast<size_t>(i)] = i;
  // Old positions are sorted rather than the rows, with the list still intact so that compare can
  // read texts through the handles. Captions c, a, b give the order 1, 2, 0.
  std::stable_sort(order.begin(), order.end(),
                   [&](int a, int b) { return compare(*items_->Item(a), *items_->Item(b)) < 0; });
  // Remembered because taking out the rows loses the current one; it is made current again at the
  // end.
  QTreeWidgetItem* current = list_->currentItem();
  std::vector<QTreeWidgetItem*> rows;
  // Rows are taken from the bottom so the remaining ones keep their positions, and inserted at the
  // front so that rows[i] is old row i.
  for (int i = count - 1; i >= 0; --i) rows.insert(rows.begin(), list_->takeTopLevelItem(i));
  std::vector<std::unique_ptr<TListItem>> items;
  for (int position = 0; position < count; ++position) {
    const size_t from = static_cast<size_t>(order[static_cast<size_t>(position)]);
    list_->addTopLevelItem(rows[from]);
    // The handle itself moves along with its row, so pointers to it and its Data stay valid and
    // only index_ changes.
    items.push_back(std::move(items_->items_[from]));
    items.back()->index_ = position;
  }
  // Must precede setCurrentItem, whose signal handler looks up the item by its new row.
  items_->items_ = std::move(items);
  if (current) list_->setCurrentItem(current);
}

TListView::~TListView() = default;

int TListView::ItemIndex() const {
  QTreeWidgetItem* current = list_->currentItem();
  return current ? list_->indexOfTopLevelItem(current) : -1;
}

void TListView::SetItemIndex(int index) {
  // An index outside the list, such as -1, clears the current row instead of throwing.
  if (index < 0 || index >= items_->Count()) {
    list_->setCurrentItem(nullptr);
    return;
  }
  list_->setCurrentItem(list_->topLevelItem(index));
}

TListItem* TListView::Selected() const {
  const int index = ItemIndex();
  return index < 0 ? nullptr : items_->Item(index);
}
