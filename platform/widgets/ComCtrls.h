#pragma once
// Page controls, tree views, track bars, up-down buttons, progress bars, date pickers and month
// calendars.
//
// Change events made in code, as the window code expects them:
// - TPageControl: setting ActivePage or ActivePageIndex raises nothing; OnChange is the user's;
// - TTreeView: setting Selected raises OnChanging and OnChange (when the selection changes);
//   deleting nodes raises nothing;
// - TTrackBar: setting Position (or a range that moves it) raises OnChange;
// - TDateTimePicker and TMonthCalendar: setting Date raises OnChange when the date changes;
// - TUpDown: setting Position raises nothing; OnClick is the user's.
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/runtime/Clock.h"
#include "platform/widgets/Controls.h"

class QCalendarWidget;
class QObject;
class QDateEdit;
class QProgressBar;
class QSlider;
class QTabBar;
class QTreeWidget;
class QTreeWidgetItem;
class TImageList;
class TPageControl;

// One page of a page control: a container that shows while it is the active page.
class TTabSheet : public TWinControl {
 public:
  explicit TTabSheet(TComponent* owner);

  TPageControl* PageControl() const;
  // Places the sheet on a page control (as its last page), or takes it off (null).
  void SetPageControl(TPageControl* pageControl);
  const UnicodeString& Caption() const { return caption_; }
  void SetCaption(const UnicodeString& caption);
  // A sheet without a tab stays a page that code can activate.
  bool TabVisible() const { return tabVisible_; }
  void SetTabVisible(bool visible);
  int PageIndex() const;
  void SetPageIndex(int index);
  // The image of the page control's Images shown on the tab; -1 none.
  int ImageIndex() const { return imageIndex_; }
  void SetImageIndex(int index);

  bool GetTextProperty(const UnicodeString& property, UnicodeString& value) const override;
  bool SetTextProperty(const UnicodeString& property, const UnicodeString& value) override;

 protected:
  // On a page control a sheet fills the page area whatever bounds it is given.
  void BoundsSet() override;

 private:
  UnicodeString caption_;
  bool tabVisible_ = true;
  int imageIndex_ = -1;
};

enum TTabPosition { tpTop, tpBottom };

class TPageControl : public TWinControl {
 public:
  explicit TPageControl(TComponent* owner);

  int PageCount() const { return static_cast<int>(sheets_.size()); }
  TTabSheet* Pages(int index) const;
  TTabSheet* ActivePage() const { return active_; }
  void SetActivePage(TTabSheet* sheet);
  int ActivePageIndex() const;
  void SetActivePageIndex(int index);
  TTabPosition TabPosition() const { return tabPosition_; }
  void SetTabPosition(TTabPosition position);
  // The images the tabs show by their sheets' ImageIndex; not owned.
  TImageList* Images() const { return images_; }
  void SetImages(TImageList* images);

  // The area the sheets fill.
  TBounds AlignArea() const override;

  // The user chose another tab.
  TNotifyEvent OnChange;

 protected:
  void AttachChild(TControl* child) override;
  void DetachChild(TControl* child) override;
  void Resized() override;

 private:
  friend class TTabSheet;
  void Activate(TTabSheet* sheet);
  void RebuildTabs();
  void PlaceSheets();
  void UserChoseTab(int tab);
  void MoveSheet(TTabSheet* sheet, int index);

  QWidget* host_;
  QTabBar* tabs_;
  std::vector<TTabSheet*> sheets_;
  TTabSheet* active_ = nullptr;
  TTabPosition tabPosition_ = tpTop;
  TImageList* images_ = nullptr;
};

class TTreeView;
class TTreeNodes;

// A node of a tree view. The tree view owns it; Delete() frees it with its children.
class TTreeNode {
 public:
  TTreeNode(const TTreeNode&) = delete;
  TTreeNode& operator=(const TTreeNode&) = delete;

  UnicodeString Text() const;
  void SetText(const UnicodeString& text);
  void* Data = nullptr;
  int ImageIndex = -1;
  int SelectedIndex = -1;
  int StateIndex = -1;

  TTreeNode* Parent() const;
  int Count() const;
  TTreeNode* Item(int index) const;
  bool HasChildren() const { return Count() > 0; }
  // Its place among its siblings, from 0.
  int Index() const;
  // Its depth: 0 for a top node.
  int Level() const;
  TTreeNode* getFirstChild() const;
  TTreeNode* getNextSibling() const;
  TTreeNode* getPrevSibling() const;
  // The next node in tree order (children before siblings), or null after the last.
  TTreeNode* GetNext() const;
  bool Expanded() const;
  void SetExpanded(bool expanded);
  void Expand(bool recursive);
  void Collapse(bool recursive);
  bool Selected() const;
  void MakeVisible();
  void Delete();
  void DeleteChildren();
  // Starts editing the node's label in place, unless OnEditing refuses; false when refused.
  bool EditText();
  TTreeView* TreeView() const { return tree_; }

 private:
  friend class TTreeNodes;
  friend class TTreeView;
  TTreeNode(TTreeView* tree, QTreeWidgetItem* item) : tree_(tree), item_(item) {}

  TTreeView* tree_;
  QTreeWidgetItem* item_;
};

// The nodes of a tree view.
class TTreeNodes {
 public:
  explicit TTreeNodes(TTreeView& tree) : tree_(tree) {}
  ~TTreeNodes();

  // Every node of the tree.
  int Count() const { return static_cast<int>(nodes_.size()); }
  // The node at `index` in tree order.
  TTreeNode* Item(int index) const;
  TTreeNode* GetFirstNode() const;
  // A new last sibling of `sibling` (a top node when null).
  TTreeNode* Add(TTreeNode* sibling, const UnicodeString& text);
  TTreeNode* AddObject(TTreeNode* sibling, const UnicodeString& text, void* data);
  // A new first sibling of `sibling`.
  TTreeNode* AddFirst(TTreeNode* sibling, const UnicodeString& text);
  // A new last child of `parent` (a top node when null).
  TTreeNode* AddChild(TTreeNode* parent, const UnicodeString& text);
  TTreeNode* AddChildObject(TTreeNode* parent, const UnicodeString& text, void* data);
  TTreeNode* AddChildFirst(TTreeNode* parent, const UnicodeString& text);
  // A new node just before `sibling` (last top node when null).
  TTreeNode* Insert(TTreeNode* sibling, const UnicodeString& text);
  void Delete(TTreeNode* node);
  void Clear();
  void BeginUpdate();
  void EndUpdate();

 private:
  friend class TTreeNode;
  friend class TTreeView;
  TTreeNode* Make(QTreeWidgetItem* parent, int index, const UnicodeString& text);
  TTreeNode* NodeOf(const QTreeWidgetItem* item) const;
  void Forget(QTreeWidgetItem* item);

  TTreeView& tree_;
  std::unordered_map<const QTreeWidgetItem*, std::unique_ptr<TTreeNode>> nodes_;
  int updateCount_ = 0;
};

enum TSortType { stNone, stText };

using TTVChangedEvent = std::function<void(TObject* Sender, TTreeNode* Node)>;
using TTVChangingEvent = std::function<void(TObject* Sender, TTreeNode* Node, bool& AllowChange)>;
using TTVCompareEvent = std::function<int(TTreeNode* a, TTreeNode* b)>;
using TTVEditingEvent = std::function<void(TObject* Sender, TTreeNode* Node, bool& AllowEdit)>;
using TTVEditedEvent = std::function<void(TObject* Sender, TTreeNode* Node, UnicodeString& S)>;

class TTreeView : public TWinControl {
 public:
  explicit TTreeView(TComponent* owner);
  ~TTreeView() override;

  TTreeNodes& Items() { return *nodes_; }
  TTreeNode* Selected() const;
  void SetSelected(TTreeNode* node);
  // With stText siblings stay in the system's text order as nodes come and texts change.
  TSortType SortType() const { return sortType_; }
  void SetSortType(TSortType sortType);
  void AlphaSort();
  // Sorts the siblings of every level with `compare` (negative: a first).
  void CustomSort(const TTVCompareEvent& compare);
  // A right click selects the node under the mouse first.
  bool RightClickSelect = false;
  bool ShowRoot() const;
  void SetShowRoot(bool showRoot);
  int Indent() const;
  void SetIndent(int indent);
  void FullExpand();
  void FullCollapse();
  // The node at a point of the control, or null.
  TTreeNode* GetNodeAt(int x, int y) const;
  // The width that shows every shown node whole: texts, indents and pictures, the frame and the
  // room of a vertical scroll bar. A narrower view scrolls sideways; it never cuts a text.
  int NeededWidth() const;

  // Before the selection moves (also when code moves it); AllowChange false keeps it.
  TTVChangingEvent OnChanging;
  TTVChangedEvent OnChange;
  // Label editing: OnEditing before an edit starts (AllowEdit false refuses it); OnEdited when it
  // ends with the typed text, which the handler may change; the node then takes S. A cancelled
  // edit raises no OnEdited.
  TTVEditingEvent OnEditing;
  TTVEditedEvent OnEdited;
  bool IsEditing() const { return editing_ != nullptr; }
  // Ends a label edit in progress: kept (OnEdited with the editor's text) or cancelled.
  void EndEdit(bool cancel);

 protected:
  TColor DefaultColor() const override { return clWindow; }

 private:
  friend class TTreeNode;
  friend class TTreeNodes;
  friend class TreeWidget;
  void UserSelected(QTreeWidgetItem* current, QTreeWidgetItem* previous);
  void SortSiblings(QTreeWidgetItem* parent, const TTVCompareEvent& compare, bool recursive);
  void KeepSorted(QTreeWidgetItem* item);
  void EditorClosed(bool cancelled);

  QTreeWidget* tree_;
  QTreeWidgetItem* editing_ = nullptr;
  UnicodeString editStartText_;
  UnicodeString editedText_;
  std::unique_ptr<TTreeNodes> nodes_;
  TSortType sortType_ = stNone;
  bool programmatic_ = false;
  // While OnChanging runs for a user's move, the node being left still counts as the selected one.
  QTreeWidgetItem* leaving_ = nullptr;
  bool changing_ = false;
};

enum TTrackBarOrientation { trHorizontal, trVertical };
enum TTickStyle { tsNone, tsAuto, tsManual };
enum TTickMark { tmBottomRight, tmTopLeft, tmBoth };

class TTrackBar : public TWinControl {
 public:
  explicit TTrackBar(TComponent* owner);

  int Min() const;
  void SetMin(int min);
  int Max() const;
  void SetMax(int max);
  int Position() const;
  void SetPosition(int position);
  int PageSize() const;
  void SetPageSize(int size);
  int LineSize() const;
  void SetLineSize(int size);
  int Frequency() const { return frequency_; }
  void SetFrequency(int frequency);
  TTickStyle TickStyle() const { return tickStyle_; }
  void SetTickStyle(TTickStyle style);
  TTickMark TickMarks() const { return tickMarks_; }
  void SetTickMarks(TTickMark marks);
  // A vertical bar has its minimum at the top.
  TTrackBarOrientation Orientation() const { return orientation_; }
  void SetOrientation(TTrackBarOrientation orientation);

  TNotifyEvent OnChange;

 private:
  template <class Op>
  void Change(const Op& op);
  void ApplyTicks();

  QSlider* slider_;
  int frequency_ = 1;
  TTickStyle tickStyle_ = tsAuto;
  TTickMark tickMarks_ = tmBottomRight;
  TTrackBarOrientation orientation_ = trHorizontal;
  bool programmatic_ = false;
};

enum TUDBtnType { btNext, btPrev };
using TUDClickEvent = std::function<void(TObject* Sender, TUDBtnType Button)>;

// Up and down arrows that step a number shown in an associated edit. The edit may show any text:
// Position reads it, held inside Min and Max ("20" in an edit of an up-down with Max 15 is 15).
class TUpDown : public TWinControl {
 public:
  explicit TUpDown(TComponent* owner);

  int Min() const { return min_; }
  void SetMin(int min);
  int Max() const { return max_; }
  void SetMax(int max);
  int Increment = 1;
  int Position() const;
  // Writes the number into the associated edit.
  void SetPosition(int position);
  // The edit whose text the arrows step; the arrows take its right edge.
  TWinControl* Associate() const { return associate_; }
  void SetAssociate(TWinControl* edit);
  // Up and Down in the associated edit step the number.
  bool ArrowKeys = true;

  // The user pressed an arrow (after Position moved).
  TUDClickEvent OnClick;

 private:
  friend class UpDownWidget;
  void Step(TUDBtnType button);
  int Clamp(int value) const;

  int min_ = 0;
  int max_ = 100;
  mutable int position_ = 0;
  TWinControl* associate_ = nullptr;
  QObject* keyFilter_ = nullptr;
};

class TProgressBar : public TWinControl {
 public:
  explicit TProgressBar(TComponent* owner);

  int Min() const;
  void SetMin(int min);
  int Max() const;
  void SetMax(int max);
  int Position() const;
  void SetPosition(int position);
  int Step = 10;
  void StepIt();
  void StepBy(int delta);
  // A flat bar of one colour; clDefault leaves the desktop's look.
  TColor BarColor() const { return barColor_; }
  void SetBarColor(TColor color);

 private:
  void ApplyLook();

  QProgressBar* bar_;
  TColor barColor_ = clDefault;
};

// The bar with level colours, as progress windows have it: the same bar under the name by which
// the scaling of windows knows it (its levels are all one colour, BarColor).
class TAdvProgressBar : public TProgressBar {
 public:
  using TProgressBar::TProgressBar;
};

enum TDTDateFormat { dfShort, dfLong };
enum TDTDateMode { dmComboBox, dmUpDown };

// A date field: the dates are local dates (the time fields are ignored and answered as 0).
class TDateTimePicker : public TWinControl {
 public:
  explicit TDateTimePicker(TComponent* owner);

  Clock::DateTime Date() const;
  void SetDate(const Clock::DateTime& date);
  // dfShort: day, month and year in digits with the program's date separator; dfLong: with the
  // weekday and month names.
  TDTDateFormat DateFormat() const { return dateFormat_; }
  void SetDateFormat(TDTDateFormat format);
  // A drop-down calendar, or up-down arrows.
  TDTDateMode DateMode() const { return dateMode_; }
  void SetDateMode(TDTDateMode mode);

  TNotifyEvent OnChange;

 protected:
  TColor DefaultColor() const override { return clWindow; }

 private:
  QDateEdit* edit_;
  TDTDateFormat dateFormat_ = dfShort;
  TDTDateMode dateMode_ = dmComboBox;
  bool programmatic_ = false;
};

class TMonthCalendar : public TWinControl {
 public:
  explicit TMonthCalendar(TComponent* owner);

  Clock::DateTime Date() const;
  void SetDate(const Clock::DateTime& date);
  bool WeekNumbers() const { return weekNumbers_; }
  void SetWeekNumbers(bool weekNumbers);
  // Today's date is marked.
  bool ShowToday() const { return showToday_; }
  void SetShowToday(bool showToday);
  // The height of the month and year navigation above the days: a double click there is no
  // choice of a day.
  int TitleHeight() const;

  TNotifyEvent OnChange;

 protected:
  TColor DefaultColor() const override { return clWindow; }

 private:
  QCalendarWidget* calendar_;
  bool weekNumbers_ = false;
  bool showToday_ = true;
  bool programmatic_ = false;
};
