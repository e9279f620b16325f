#pragma once
// Panels, splitters and images.
#include <functional>

#include "platform/widgets/Controls.h"

enum TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };

// A container with bevels and an optional caption drawn in its middle.
class TPanel : public TWinControl {
 public:
  explicit TPanel(TComponent* owner);

  const UnicodeString& Caption() const { return caption_; }
  void SetCaption(const UnicodeString& caption);
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment alignment);
  TBevelCut BevelOuter() const { return bevelOuter_; }
  void SetBevelOuter(TBevelCut bevel);
  TBevelCut BevelInner() const { return bevelInner_; }
  void SetBevelInner(TBevelCut bevel);
  int BevelWidth() const { return bevelWidth_; }
  void SetBevelWidth(int width);
  TBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TBorderStyle style);

  // Aligned children keep clear of the border and bevels.
  TBounds AlignArea() const override;

  bool GetTextProperty(const UnicodeString& property, UnicodeString& value) const override;
  bool SetTextProperty(const UnicodeString& property, const UnicodeString& value) override;

 private:
  friend class PanelWidget;
  int BorderInset() const;
  void Changed();

  UnicodeString caption_;
  TAlignment alignment_ = taCenter;
  TBevelCut bevelOuter_ = bvRaised;
  TBevelCut bevelInner_ = bvNone;
  int bevelWidth_ = 1;
  TBorderStyle borderStyle_ = bsNone;
};

// A bar that the user drags to resize the aligned control before it (the control of the same
// Align whose edge touches the splitter). The resize is live; neither that control nor the room
// left for the others gets smaller than MinSize.
class TSplitter : public TGraphicControl {
 public:
  explicit TSplitter(TComponent* owner);

  int MinSize = 30;
  // The control that the splitter resizes now, or null.
  TControl* ResizedControl() const;

  // After each change of the resized control's size by a drag.
  TNotifyEvent OnMoved;

 private:
  friend class SplitterWidget;
  void BeginDrag();
  void DragTo(int delta);
  void UpdateCursor();

  TControl* dragged_ = nullptr;
  int startSize_ = 0;
  int freeStart_ = 0;
};

// A picture. Without Stretch it is shown at its own size, scaled down to fit with Proportional;
// with Stretch it fills the control (keeping its proportions with Proportional). Center puts it
// in the middle.
class TImage : public TGraphicControl {
 public:
  explicit TImage(TComponent* owner);

  TPicture& Picture() { return picture_; }
  const TPicture& Picture() const { return picture_; }
  bool Center() const { return center_; }
  void SetCenter(bool center);
  bool Proportional() const { return proportional_; }
  void SetProportional(bool proportional);
  bool Stretch() const { return stretch_; }
  void SetStretch(bool stretch);
  // Without Transparent the control's Color shows behind the picture.
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool transparent);
  // Takes the picture's size.
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool autoSize);

  // Where the picture is drawn inside the control.
  TBounds PictureBounds() const;

 protected:
  void ApplyColor() override;

 private:
  friend class ImageWidget;
  void Changed();

  TPicture picture_;
  bool center_ = false;
  bool proportional_ = false;
  bool stretch_ = false;
  bool transparent_ = false;
  bool autoSize_ = false;
};

enum TBevelShape { bsBox, bsFrame, bsTopLine, bsBottomLine, bsLeftLine, bsRightLine, bsSpacer };
enum TBevelStyle { bsLowered, bsRaised };

// A sunken or raised box, frame or line drawn over its area; it takes no mouse input, so the
// controls it frames stay usable wherever it lies.
class TBevel : public TGraphicControl {
 public:
  explicit TBevel(TComponent* owner);

  TBevelShape Shape() const { return shape_; }
  void SetShape(TBevelShape shape);
  TBevelStyle Style() const { return style_; }
  void SetStyle(TBevelStyle style);

 private:
  friend class BevelWidget;

  TBevelShape shape_ = bsBox;
  TBevelStyle style_ = bsLowered;
};
