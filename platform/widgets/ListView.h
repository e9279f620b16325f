#pragma once
#include <functional>
// A list of rows under column headers (the report view): each row a caption in the first column
// and sub-item texts in the next ones.
#include <memory>
#include <vector>

#include "platform/widgets/Controls.h"

class QTreeWidget;
class TListView;

class TListColumn {
 public:
  TListColumn(TListView& view, int index) : view_(view), index_(index) {}

  UnicodeString Caption() const;
  void SetCaption(const UnicodeString& caption);
  int Width() const;
  void SetWidth(int width);
  // The width the header needs to show the caption whole.
  int CaptionWidth() const;
  int Index() const { return index_; }

 private:
  TListView& view_;
  int index_;
};

class TListColumns {
 public:
  explicit TListColumns(TListView& view) : view_(view) {}

  int Count() const { return static_cast<int>(columns_.size()); }
  // ERangeError outside the list.
  TListColumn* Items(int index) const;
  TListColumn* operator[](int index) const { return Items(index); }
  TListColumn* Add();
  void Clear();

 private:
  TListView& view_;
  std::vector<std::unique_ptr<TListColumn>> columns_;
};

class TListItems;

class TListItem {
 public:
  TListItem(TListView& view, int index) : view_(view), index_(index) {}

  UnicodeString Caption() const;
  void SetCaption(const UnicodeString& caption);
  // The texts of the columns after the first.
  int SubItemCount() const;
  UnicodeString SubItems(int index) const;
  void SetSubItems(int index, const UnicodeString& text);
  void AddSubItem(const UnicodeString& text);
  int Index() const { return index_; }
  void* Data = nullptr;

 private:
  friend class TListItems;
  friend class TListView;
  TListView& view_;
  int index_;
};

class TListItems {
 public:
  explicit TListItems(TListView& view) : view_(view) {}

  int Count() const { return static_cast<int>(items_.size()); }
  // ERangeError outside the list.
  TListItem* Item(int index) const;
  TListItem* operator[](int index) const { return Item(index); }
  TListItem* Add();
  void Delete(int index);
  void Clear();

 private:
  friend class TListView;
  TListView& view_;
  std::vector<std::unique_ptr<TListItem>> items_;
};

using TLVColumnClickEvent = std::function<void(TObject* Sender, TListColumn* Column)>;
using TLVSelectItemEvent = std::function<void(TObject* Sender, TListItem* Item, bool Selected)>;
// Negative when a sorts before b, 0 when equal, positive when after.
using TLVCompare = std::function<int(const TListItem& a, const TListItem& b)>;

class TListView : public TWinControl {
 public:
  explicit TListView(TComponent* owner);
  ~TListView() override;

  // Reorders the rows by the comparison; rows that compare equal keep their order. Each row keeps
  // its texts and its Data.
  void CustomSort(const TLVCompare& compare);

  // A click on a column header; the selection of a row moving to another row (or to none).
  TLVColumnClickEvent OnColumnClick;
  TLVSelectItemEvent OnSelectItem;

  TListColumns& Columns() { return *columns_; }
  const TListColumns& Columns() const { return *columns_; }
  TListItems& Items() { return *items_; }
  const TListItems& Items() const { return *items_; }
  // -1 when no row is selected.
  int ItemIndex() const;
  void SetItemIndex(int index);
  TListItem* Selected() const;

 protected:
  TColor DefaultColor() const override { return clWindow; }

 private:
  friend class TListColumn;
  friend class TListColumns;
  friend class TListItem;
  friend class TListItems;

  QTreeWidget* list_;
  std::unique_ptr<TListColumns> columns_;
  std::unique_ptr<TListItems> items_;
};
