#pragma once
// A dock area of titled panels stacked from top to bottom.
//
// The panels are ordered by DockPos (equal positions keep the order they were placed in) and each
// is as high as its Height, a thin bar apart; the last visible one takes what remains of the
// dock (and has its own Height back when another panel comes below it). In a dock too low for the
// heights set, the panels share it in proportion to them, each keeping its MinimumHeight, so
// that none lies below the dock; they have their heights back when the dock grows. DockPos stays
// as it was set, so a layout stored from DockPos and Height comes back as it was whatever the
// order in which it is restored. The user drags the bar between two panels to give one's height to
// the other; each resized panel raises OnResize.
//
// A panel's children sit below its title bar, whose height follows the caption font up to
// TitleBarMaxSize.
#include "platform/widgets/Controls.h"

class TMultiDock;

class TDockablePanel : public TWinControl {
 public:
  explicit TDockablePanel(TComponent* owner);

  const UnicodeString& Caption() const { return caption_; }
  void SetCaption(const UnicodeString& caption);
  int DockPos() const { return dockPos_; }
  // Moves the panel to its place in the order of the dock.
  void SetDockPos(int position);
  int TitleBarMaxSize() const { return titleBarMaxSize_; }
  void SetTitleBarMaxSize(int size);
  int TitleBarHeight() const;
  // The height last set, which the dock shows when it has room (the last panel shows the rest).
  int WantedHeight() const { return wanted_; }
  // The least the dock gives it: its title bar, or its constraints' minimum when that is more.
  int MinimumHeight() const;

  TBounds AlignArea() const override;

  bool GetTextProperty(const UnicodeString& property, UnicodeString& value) const override;
  bool SetTextProperty(const UnicodeString& property, const UnicodeString& value) override;

 protected:
  void BoundsSet() override;
  void VisibleChanged() override;

 private:
  friend class TMultiDock;
  friend class DockablePanelWidget;
  TMultiDock* Dock() const;
  void TitleChanged();

  UnicodeString caption_;
  int dockPos_ = 0;
  int titleBarMaxSize_ = 21;
  int order_ = 0;    // when placed in the dock, for equal positions
  int wanted_ = 75;  // the height set; the last panel of a dock shows another
};

class TMultiDock : public TWinControl {
 public:
  explicit TMultiDock(TComponent* owner);

  int PanelCount() const;
  // The panels in dock order (top first).
  TDockablePanel* Panels(int index) const;
  // Places the panels now.
  void Arrange();
  // The bar between two panels, in pixels.
  static constexpr int kGap = 3;

 protected:
  void AttachChild(TControl* child) override;
  void DetachChild(TControl* child) override;
  void Resized() override;

 private:
  friend class DockWidget;
  friend class TDockablePanel;
  std::vector<TDockablePanel*> Ordered(bool visibleOnly) const;
  // The heights the panels (visible, in dock order) are shown at.
  std::vector<int> ShownHeights(const std::vector<TDockablePanel*>& panels) const;
  // The visible panel above the bar at `y`, or -1.
  int GapAt(int y) const;
  void DragGap(int above, int delta);

  bool arranging_ = false;
  bool pending_ = false;
  const TControl* detaching_ = nullptr;  // leaving the dock now
  int placed_ = 0;
};
