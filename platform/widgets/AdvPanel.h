#pragma once
// A panel with a caption bar across its top whose text is cell markup (MiniHtml): bold by
// default, in the bar's own colour. A text wider than the bar wraps, and the bar grows to hold its
// lines (leaving the children room for two of its lines). The aligned children share the room below the bar.
#include "platform/widgets/ExtCtrls.h"

class QWidget;
class TAdvPanel;

// The caption bar of a TAdvPanel.
class TAdvPanelCaption {
 public:
  explicit TAdvPanelCaption(TAdvPanel& panel);

  const UnicodeString& Text() const { return text_; }
  void SetText(const UnicodeString& text);
  int Height() const { return height_; }
  void SetHeight(int height);
  bool Visible() const { return visible_; }
  void SetVisible(bool visible);
  TColor Color() const { return color_; }
  void SetColor(TColor color);
  TFont& Font() { return font_; }
  const TFont& Font() const { return font_; }

 private:
  void Changed();

  TAdvPanel& panel_;
  UnicodeString text_;
  int height_ = 18;
  bool visible_ = true;
  TColor color_ = clActiveCaption;
  TFont font_;
};

class TAdvPanel : public TPanel {
 public:
  explicit TAdvPanel(TComponent* owner);

  // The caption bar (hides the plain panel's caption text, which this panel does not show).
  TAdvPanelCaption& Caption() { return caption_; }
  const TAdvPanelCaption& Caption() const { return caption_; }

  TBounds AlignArea() const override;
  // The bar's height as laid out: the caption's height, or more for a text that wraps.
  int CaptionBarHeight() const;
  // The height the bar's text needs at the bar's width (margins included).
  int CaptionTextHeight() const;
  // Whether the bar's text, wrapped, needs more room than the bar may take: it then shows one
  // line ended by an ellipsis, and its whole text in the tip over the bar.
  bool CaptionCut() const;
  UnicodeString CutTextAt(TPoint point, TRect& area) override;
  // Over a cut caption the tip is its whole text, before the panel's hint.
  UnicodeString ToolTipAt(TPoint point, TRect& area) override;
  // The bar's text is no "Caption" text property: it is reached through Caption().
  bool GetTextProperty(const UnicodeString& property, UnicodeString& value) const override;
  bool SetTextProperty(const UnicodeString& property, const UnicodeString& value) override;

 protected:
  void Resized() override;

 private:
  friend class TAdvPanelCaption;
  friend class AdvCaptionWidget;
  void CaptionChanged();
  int WrappedBarRoom() const;

  TAdvPanelCaption caption_;
  QWidget* bar_;
};
