/*
 * Draws a bar of marked-up text across the top of a panel and leaves the aligned children the room
 * below it. The caption's setters, a font change and a resize all end in CaptionChanged, which
 * measures the text, places the bar widget and realigns the children. Measuring and painting share
 * CaptionLayout, so the bar's height fits the lines drawn. The measures start from the base
 * class's AlignArea, because the override here has already taken the bar off.
 */
#include "platform/widgets/AdvPanel.h"

#include <QPainter>
#include <QWidget>
#include <algorithm>

#include "platform/widgets/MiniHtml.h"
#include "platform/widgets/QtBridge.h"

namespace {

constexpr int kTextMargin = 4;

// The caption's text laid out in a bar `width` wide, wrapped at blanks (or on one line).
MiniHtmlLayout CaptionLayout(const TAdvPanelCaption& caption, int width, bool wrap = true) {
  MiniHtmlSettings settings;
  settings.Font = ToQFont(caption.Font());
  settings.TextColor = ToQColor(caption.Font().Color());
  // A bar narrower than its two margins still gets a wrap width of 1; the one-line form passes 0
  // together with wrapping off.
  settings.Width = wrap ? std::max(1, width - 2 * kTextMargin) : 0;
  settings.WordWrap = wrap;
  return MiniHtmlLayout(MiniHtml::Parse(Q(caption.Text())), settings);
}

}  // namespace

class AdvCaptionWidget : public QWidget {
 public:
  AdvCaptionWidget(TAdvPanel& panel, QWidget* parent) : QWidget(parent), panel_(panel) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    const TAdvPanelCaption& caption = panel_.Caption();
    QPainter painter(this);
    painter.fillRect(rect(), ToQColor(caption.Color()));
    painter.setClipRect(rect());
    if (panel_.CaptionCut()) {
      // One line ended by an ellipsis; the tip shows the whole text.
      const MiniHtmlLayout line = CaptionLayout(caption, width(), false);
      line.DrawElided(painter, QPoint(kTextMargin, (height() - line.Size().height()) / 2), width() - 2 * kTextMargin);
      return;
    }
    const MiniHtmlLayout layout = CaptionLayout(caption, width());
    layout.Draw(painter, QPoint(kTextMargin, std::max(0, (height() - layout.Size().height()) / 2)));
  }

 private:
  TAdvPanel& panel_;
};

TAdvPanelCaption::TAdvPanelCaption(TAdvPanel& panel) : panel_(panel) {
  font_.SetStyle(fsBold);
  font_.SetColor(clCaptionText);
  // Hooked up after the style and colour are set: the panel builds its caption before bar_, and a
  // change reported at that point would reach CaptionChanged without a bar.
  font_.OnChange = [this] { Changed(); };
}

void TAdvPanelCaption::Changed() { panel_.CaptionChanged(); }

void TAdvPanelCaption::SetText(const UnicodeString& text) {
  text_ = text;
  Changed();
}

void TAdvPanelCaption::SetHeight(int height) {
  height_ = std::max(0, height);
  Changed();
}

void TAdvPanelCaption::SetVisible(bool visible) {
  visible_ = visible;
  Changed();
}

void TAdvPanelCaption::SetColor(TColor color) {
  color_ = color;
  Changed();
}

TAdvPanel::TAdvPanel(TComponent* owner) : TPanel(owner), caption_(*this), bar_(new AdvCaptionWidget(*this, Handle())) {
  SetBevelOuter(bvNone);
  CaptionChanged();
}

int TAdvPanel::CaptionTextHeight() const {
  if (caption_.Text().IsEmpty()) return 0;
  return CaptionLayout(caption_, TPanel::AlignArea().Width).Size().height() + 2;
}

// In a panel 40 high with an 18 high caption, 40 - 36 leaves 4, so the caption's own height is the
// floor.
int TAdvPanel::WrappedBarRoom() const {
  // The children keep room for two rows of the bar's height.
  return std::max(caption_.Height(), TPanel::AlignArea().Height - 2 * caption_.Height());
}

bool TAdvPanel::CaptionCut() const {
  if (!caption_.Visible()) return false;
  const int need = CaptionTextHeight();
  // With a caption height of 18 and an area 100 high the limit is 64 + 1: a text that needs 65
  // still wraps, one that needs 66 is cut.
  return need > std::min(WrappedBarRoom(), TPanel::AlignArea().Height) + 1;
}

int TAdvPanel::CaptionBarHeight() const {
  if (!caption_.Visible()) return 0;
  const int room = TPanel::AlignArea().Height;
  // A text whose lines do not fit keeps the bar at one line, ended by an ellipsis.
  if (CaptionCut()) return std::min(caption_.Height(), room);
  return std::min(std::max(caption_.Height(), CaptionTextHeight()), room);
}

UnicodeString TAdvPanel::CutTextAt(TPoint point, TRect& area) {
  if (!CaptionCut()) return UnicodeString();
  const TBounds bar = TPanel::AlignArea();
  if (point.y < bar.Top || point.y >= bar.Top + CaptionBarHeight()) return UnicodeString();
  // The edges of a TRect belong to it, hence the - 1 on the right and bottom.
  area = {bar.Left, bar.Top, bar.Left + bar.Width - 1, bar.Top + CaptionBarHeight() - 1};
  return U(MiniHtml::Parse(Q(caption_.Text())).PlainText());
}

TBounds TAdvPanel::AlignArea() const {
  TBounds area = TPanel::AlignArea();
  if (!caption_.Visible()) return area;
  const int bar = CaptionBarHeight();
  area.Top += bar;
  area.Height -= bar;
  return area;
}

UnicodeString TAdvPanel::ToolTipAt(TPoint point, TRect& area) {
  const UnicodeString cut = CutTextAt(point, area);
  return cut.IsEmpty() ? TPanel::ToolTipAt(point, area) : cut;
}

bool TAdvPanel::GetTextProperty(const UnicodeString& property, UnicodeString& value) const {
  // Answering false here keeps the request from falling through to the base class, whose caption
  // this panel does not show.
  if (SameProperty(property, "Caption")) return false;
  return TPanel::GetTextProperty(property, value);
}

bool TAdvPanel::SetTextProperty(const UnicodeString& property, const UnicodeString& value) {
  if (SameProperty(property, "Caption")) return false;
  return TPanel::SetTextProperty(property, value);
}

void TAdvPanel::Resized() {
  TPanel::Resized();
  CaptionChanged();
}

void TAdvPanel::CaptionChanged() {
  const TBounds area = TPanel::AlignArea();
  bar_->setGeometry(area.Left, area.Top, area.Width, CaptionBarHeight());
  bar_->setVisible(caption_.Visible());
  bar_->update();
  // AlignArea depends on the bar's height, so the children are laid out again whenever the caption
  // may have changed it.
  Realign();
}
