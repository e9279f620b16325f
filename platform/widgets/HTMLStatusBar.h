#pragma once
// The status bar of panels side by side: text in the small HTML of MiniHtml.h (with images of the
// bar's image list), plain text, a numbered image, or a progress bar.
//
// Panels have fixed widths, from the left; the last panel takes what remains. A panel's style is
// switched at run time (a text panel becomes a progress bar during a long operation and back).
// A progress panel fills the part Position of Min..Max; the filled part shows Level0Color up to
// Level1Perc per cent of the bar, Level1Color up to Level2Perc, then Level2Color, each running
// into its ColorTo (the same colour twice draws one flat colour).
#include <memory>
#include <vector>

#include "platform/widgets/Controls.h"

class MiniHtml;
class QPainter;
class QString;
struct MiniHtmlSettings;
class THTMLStatusBar;
class TImageList;

enum TStatusPanelStyle { psHTML, psText, psImage, psProgress };

struct TStatusProgress {
  int Min = 0;
  int Max = 100;
  int Position = 0;
  bool ShowBorder = false;
  TColor BorderColor = clGray;
  TColor Background = clWindow;
  TColor Level0Color = clLime;
  TColor Level0ColorTo = clLime;
  TColor Level1Color = clYellow;
  TColor Level1ColorTo = clYellow;
  TColor Level2Color = clRed;
  TColor Level2ColorTo = clRed;
  int Level1Perc = 70;
  int Level2Perc = 90;
};

class THTMLStatusPanel {
 public:
  TStatusPanelStyle Style() const { return style_; }
  void SetStyle(TStatusPanelStyle style);
  const UnicodeString& Text() const { return text_; }
  void SetText(const UnicodeString& text);
  int Width() const { return width_; }
  void SetWidth(int width);
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment alignment);
  // psImage: the picture of the bar's Images; -1 shows none.
  int ImageIndex() const { return imageIndex_; }
  void SetImageIndex(int index);
  // psProgress: change the bar through Progress(), then call Changed() (or use the setters).
  TStatusProgress& Progress() { return progress_; }
  const TStatusProgress& Progress() const { return progress_; }
  void SetPosition(int position);
  void SetMax(int max);
  void SetMin(int min);
  // Draws the panel again.
  void Changed();

 private:
  friend class THTMLStatusBar;
  explicit THTMLStatusPanel(THTMLStatusBar* bar) : bar_(bar) {}

  THTMLStatusBar* bar_;
  TStatusPanelStyle style_ = psHTML;
  UnicodeString text_;
  int width_ = 50;
  TAlignment alignment_ = taLeftJustify;
  int imageIndex_ = -1;
  TStatusProgress progress_;
};

class THTMLStatusBar : public TWinControl {
 public:
  // Aligned to the bottom of its parent.
  explicit THTMLStatusBar(TComponent* owner);
  ~THTMLStatusBar() override;

  int PanelCount() const { return static_cast<int>(panels_.size()); }
  // ERangeError outside the list.
  THTMLStatusPanel& Panels(int index) const;
  THTMLStatusPanel& AddPanel();
  void ClearPanels();

  TImageList* Images() const { return images_; }
  void SetImages(TImageList* images);

  // Where panel `index` lies in the bar (the last one reaches its right edge). A panel is at least
  // as wide as its text needs while the last one keeps room for its own (up to a quarter of the
  // bar); a text that still does not fit ends in an ellipsis, the whole text in the panel's tip.
  TBounds PanelBounds(int index) const;
  // The width panel `index`'s text needs on one line, margins included; 0 for a panel without text.
  int PanelTextWidth(int index) const;
  bool PanelTextCut(int index) const;
  QString PanelPlainText(int index) const;
  UnicodeString CutTextAt(TPoint point, TRect& area) override;

 private:
  friend class THTMLStatusPanel;
  friend class StatusBarWidget;
  void Paint(QPainter& painter) const;
  void PaintPanel(QPainter& painter, const THTMLStatusPanel& panel, const TBounds& place) const;
  static MiniHtml PanelHtml(const THTMLStatusPanel& panel);
  MiniHtmlSettings PanelSettings(const THTMLStatusPanel& panel, int width) const;
  std::vector<int> PanelWidths() const;

  std::vector<std::unique_ptr<THTMLStatusPanel>> panels_;
  TImageList* images_ = nullptr;
};
