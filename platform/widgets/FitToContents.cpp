#include "platform/widgets/FitToContents.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <algorithm>
#include <climits>
#include <vector>

#include "platform/widgets/ComCtrls.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/ExtCtrls.h"
#include "platform/widgets/Forms.h"
#include "platform/widgets/ScrollBox.h"
#include "platform/widgets/StdCtrls.h"

namespace {

constexpr int kButtonFrame = 8;
constexpr int kMaxGrowRounds = 3;
// Room a group box's frame takes beside its title.
constexpr int kGroupTitleRoom = 12;

QString PlainText(QString text) {
  text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
  return text;
}

// Shown once its window and page are: the sheets of a page control take turns.
bool Shown(const TControl& control) { return control.Visible() || dynamic_cast<const TTabSheet*>(&control); }

// The width `control`'s text needs; 0 when it has none or is no kind that shows one.
int NeededWidth(const TControl& control) {
  const QWidget* w = control.Handle();
  if (const auto* label = qobject_cast<const QLabel*>(w)) {
    const QString text = WholeLabelText(*label);
    if (label->wordWrap() || text.isEmpty() || label->textFormat() == Qt::RichText) return 0;
    const QMargins m = label->contentsMargins();
    return QFontMetrics(label->font()).horizontalAdvance(text.split(QLatin1Char('\n')).first()) + m.left() +
           m.right() + 2 * label->margin();
  }
  if (qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w)) {
    const auto* button = static_cast<const QAbstractButton*>(w);
    return button->text().isEmpty() ? 0 : button->sizeHint().width();
  }
  if (const auto* button = qobject_cast<const QPushButton*>(w)) {
    if (button->text().isEmpty()) return 0;
    const QString text = PlainText(button->text());
    const int icon = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
    return QFontMetrics(button->font()).horizontalAdvance(text) + kButtonFrame + icon;
  }
  return 0;
}

bool OverlapsSibling(const TWinControl& parent, const TControl& control, const TBounds& wanted) {
  const QRect rect(wanted.Left, wanted.Top, wanted.Width, wanted.Height);
  for (int i = 0; i < parent.ControlCount(); ++i) {
    const TControl* other = parent.Controls(i);
    if (other == &control || !Shown(*other) || dynamic_cast<const TBevel*>(other)) continue;
    const QRect common = rect.intersected(other->Handle()->geometry());
    if (common.width() > 1 && common.height() > 1) return true;
  }
  return false;
}

// Whether `parent` widens as its form does: the form, and panels aligned to fill its width.
bool WidensWithForm(const TWinControl& parent) {
  if (dynamic_cast<const TForm*>(&parent)) return true;
  const TAlign align = parent.Align();
  if (align != alClient && align != alTop && align != alBottom) return false;
  return parent.Parent() && WidensWithForm(*parent.Parent());
}

bool SameRow(const QRect& a, const QRect& b) { return a.top() < b.bottom() && b.top() < a.bottom(); }

// Free room a label's text keeps before the control beside it.
constexpr int kLabelGap = 4;

// A label that took the width of its text may now lie over the control beside it, or its text run
// up to it: that control, and what stands right of it in the row, move right until the text has
// its gap, when the row still fits.
void MakeRoomBesideLabels(TWinControl& parent, bool mayOverflow) {
  for (int i = 0; i < parent.ControlCount(); ++i) {
    TControl& label = *parent.Controls(i);
    const auto* text = qobject_cast<const QLabel*>(label.Handle());
    if (!text || !Shown(label) || label.Align() != alNone || (text->alignment() & (Qt::AlignRight | Qt::AlignHCenter)))
      continue;
    const QRect own = label.Handle()->geometry();
    const int need = NeededWidth(label);
    int push = 0;
    for (int j = 0; j < parent.ControlCount(); ++j) {
      const TControl& other = *parent.Controls(j);
      if (&other == &label || !Shown(other) || other.Align() != alNone || dynamic_cast<const TBevel*>(&other)) continue;
      const QRect r = other.Handle()->geometry();
      if (r.left() <= own.left() || !SameRow(own, r)) continue;
      // A control over the label's own room moves off all of it; one beside it, off its text.
      const bool over = r.left() <= own.right();
      if (!over && need == 0) continue;
      push = std::max(push, (over ? own.right() + 1 : own.left() + need) + kLabelGap - r.left());
    }
    if (push <= 0) continue;
    std::vector<TControl*> row;
    int rightmost = 0;
    for (int j = 0; j < parent.ControlCount(); ++j) {
      TControl* other = parent.Controls(j);
      if (other == &label || !Shown(*other) || other->Align() != alNone || dynamic_cast<TBevel*>(other)) continue;
      const QRect r = other->Handle()->geometry();
      if (r.left() <= own.left() || !SameRow(own, r)) continue;
      row.push_back(other);
      rightmost = std::max(rightmost, r.right() + 1 + push);
    }
    if (!mayOverflow && rightmost > parent.ClientWidth()) continue;
    for (TControl* other : row) other->SetLeft(other->Left() + push);
  }
}

// An auto-size label took its text's width at the font size and was then scaled with the layout,
// so it stands wider than its text over what follows it: it goes back to its text's width, a
// right-justified one keeping its right edge.
void NarrowLabelToText(TControl& control, int need) {
  auto* label = dynamic_cast<TLabel*>(&control);
  if (!label || !label->AutoSize() || label->WordWrap() || label->Alignment() == taCenter || need <= 0) return;
  if (control.Width() <= need) return;
  const int left = label->Alignment() == taRightJustify ? control.Left() + control.Width() - need : control.Left();
  control.SetBounds(left, control.Top(), need, control.Height());
}

// Where the form grows after (`formGrows`), controls may come to stick out of a parent that
// widens with it.
void WidenTexts(TWinControl& parent, bool formGrows) {
  const bool mayOverflow = formGrows && WidensWithForm(parent);
  for (int i = 0; i < parent.ControlCount(); ++i) {
    TControl& control = *parent.Controls(i);
    if (auto* inner = dynamic_cast<TWinControl*>(&control)) WidenTexts(*inner, formGrows);
    if (control.Align() != alNone) continue;
    const int need = NeededWidth(control);
    NarrowLabelToText(control, need);
    if (need <= control.Width()) continue;
    TBounds wanted = control.Bounds();
    const auto* label = qobject_cast<const QLabel*>(control.Handle());
    if (label && (label->alignment() & Qt::AlignRight)) wanted.Left -= need - wanted.Width;  // it grows leftwards
    wanted.Width = need;
    if (wanted.Left < 0) continue;
    const bool isLabel = label != nullptr;
    if (wanted.Left + wanted.Width > parent.ClientWidth() || (!isLabel && OverlapsSibling(parent, control, wanted)))
      continue;
    control.SetBounds(wanted.Left, wanted.Top, wanted.Width, wanted.Height);
  }
  MakeRoomBesideLabels(parent, mayOverflow);
}

// How far the shown controls below `parent` stick out of their parents, right and down.
void Overhang(const TWinControl& parent, int& right, int& down) {
  if (dynamic_cast<const TScrollBox*>(&parent)) return;  // its content scrolls
  const QWidget* area = parent.Handle();
  for (int i = 0; i < parent.ControlCount(); ++i) {
    const TControl& control = *parent.Controls(i);
    if (!Shown(control)) continue;
    const QRect r(control.Handle()->mapTo(area, QPoint(0, 0)), control.Handle()->size());
    right = std::max(right, r.right() + 1 - area->width());
    down = std::max(down, r.bottom() + 1 - area->height());
    if (const auto* inner = dynamic_cast<const TWinControl*>(&control)) Overhang(*inner, right, down);
  }
}

// Placed by coordinates and shown: the controls a row layout moves.
bool Placed(const TControl& control) {
  return Shown(control) && control.Align() == alNone && !dynamic_cast<const TBevel*>(&control);
}

// The shown, placed text controls of `parent` not yet in `done` that stand furthest left, as wide
// as each other.
std::vector<TControl*> NextTextColumn(const TWinControl& parent, const std::vector<const TControl*>& done) {
  std::vector<TControl*> column;
  int left = INT_MAX;
  for (int i = 0; i < parent.ControlCount(); ++i) {
    TControl* control = parent.Controls(i);
    if (!Placed(*control) || NeededWidth(*control) == 0) continue;
    if (std::find(done.begin(), done.end(), control) != done.end()) continue;
    if (control->Left() < left) column.clear(), left = control->Left();
    if (control->Left() == left) column.push_back(control);
  }
  // A column is what the layout gave one left edge and one width; the first found decides.
  if (!column.empty()) {
    const int width = column.front()->Width();
    column.erase(std::remove_if(column.begin(), column.end(), [width](TControl* c) { return c->Width() != width; }),
                 column.end());
  }
  return column;
}

// What stands right of `control` in its row, left to right.
std::vector<TControl*> RowAfter(const TWinControl& parent, const TControl& control) {
  const QRect own = control.Handle()->geometry();
  std::vector<TControl*> row;
  for (int i = 0; i < parent.ControlCount(); ++i) {
    TControl* other = parent.Controls(i);
    const QRect r = other->Handle()->geometry();
    if (other != &control && Placed(*other) && r.left() > own.left() && SameRow(own, r)) row.push_back(other);
  }
  std::sort(row.begin(), row.end(), [](const TControl* a, const TControl* b) { return a->Left() < b->Left(); });
  return row;
}

constexpr int kRowGap = 3;

// Each member of the column narrower than its widest text takes that text's width; what then lies under a widened control moves right,
// as little as it must, and pushes what follows it in the row.
void WidenColumn(TWinControl& parent, const std::vector<TControl*>& column) {
  int width = 0;
  for (const TControl* control : column) width = std::max(width, NeededWidth(*control));
  for (TControl* control : column) {
    if (control->Width() >= width) continue;
    const std::vector<TControl*> row = RowAfter(parent, *control);
    control->SetWidth(width);
    int right = control->Left() + control->Width();
    for (TControl* other : row) {
      if (other->Left() < right + kRowGap) other->SetLeft(right + kRowGap);
      right = std::max(right, other->Left() + other->Width());
    }
  }
}

// The narrowest a field is made to end inside its panel.
constexpr int kMinFieldWidth = 24;
constexpr int kPanelMargin = 3;

// A text that cannot narrow further moves left by `by`, and what stands before it in its row
// moves as far as it must into the gaps; nothing moves when the row's start would leave the panel.
void ShiftRowLeft(const TWinControl& parent, TControl& control, int by) {
  if (by <= 0) return;
  const QRect own = control.Handle()->geometry();
  std::vector<TControl*> row;
  for (int i = 0; i < parent.ControlCount(); ++i) {
    TControl* other = parent.Controls(i);
    const QRect r = other->Handle()->geometry();
    if (other != &control && Placed(*other) && r.left() < own.left() && SameRow(own, r)) row.push_back(other);
  }
  std::sort(row.begin(), row.end(), [](const TControl* a, const TControl* b) { return a->Left() < b->Left(); });
  row.push_back(&control);
  std::vector<int> lefts(row.size());
  int limit = control.Left() - by;  // where the control after this one now starts
  for (size_t k = row.size(); k-- > 0;) {
    const int wanted = k + 1 == row.size() ? limit : limit - row[k]->Width();
    lefts[k] = std::min(row[k]->Left(), wanted);
    limit = lefts[k];
  }
  if (lefts.front() < 0) return;
  for (size_t k = 0; k < row.size(); ++k) row[k]->SetLeft(lefts[k]);
}

void NarrowOverhangingFields(TWinControl& parent) {
  const int end = parent.ClientWidth() - kPanelMargin;
  for (int i = 0; i < parent.ControlCount(); ++i) {
    TControl* control = parent.Controls(i);
    if (!Placed(*control) || control->Left() + control->Width() <= end) continue;
    const int least = std::max(kMinFieldWidth, NeededWidth(*control));
    control->SetWidth(std::max(least, end - control->Left()));
    ShiftRowLeft(parent, *control, control->Left() + control->Width() - parent.ClientWidth());
  }
}

}  // namespace

int NeededBoxWidth(const TWinControl& box) {
  int right = 0;
  int margin = INT_MAX;
  for (int i = 0; i < box.ControlCount(); ++i) {
    const TControl& child = *box.Controls(i);
    if (!Placed(child)) continue;
    const int need = NeededWidth(child);
    right = std::max(right, child.Left() + (need > 0 ? need : child.Width()));
    margin = std::min(margin, child.Left());
  }
  int width = right + (margin == INT_MAX ? 0 : margin);
  if (const auto* group = qobject_cast<const QGroupBox*>(box.Handle())) {
    const QString title = PlainText(group->title());
    if (!title.isEmpty())
      width = std::max(width, QFontMetrics(group->font()).horizontalAdvance(title) + kGroupTitleRoom);
  }
  return width;
}

void FitBoxesInRow(const std::vector<TWinControl*>& boxes, int right) {
  if (boxes.empty()) return;
  std::vector<int> widths, needs, gaps;
  for (size_t i = 0; i < boxes.size(); ++i) {
    needs.push_back(NeededBoxWidth(*boxes[i]));
    widths.push_back(std::max(boxes[i]->Width(), needs.back()));
    gaps.push_back(i == 0 ? 0 : boxes[i]->Left() - boxes[i - 1]->Left() - boxes[i - 1]->Width());
  }
  int end = boxes.front()->Left();
  for (size_t i = 0; i < boxes.size(); ++i) end += gaps[i] + widths[i];
  for (size_t i = boxes.size(); i-- > 0 && end > right;) {
    const int spare = std::min(widths[i] - needs[i], end - right);
    if (spare <= 0) continue;
    widths[i] -= spare;
    end -= spare;
  }
  int left = boxes.front()->Left();
  for (size_t i = 0; i < boxes.size(); ++i) {
    left += gaps[i];
    boxes[i]->SetBounds(left, boxes[i]->Top(), widths[i], boxes[i]->Height());
    NarrowOverhangingFields(*boxes[i]);
    left += widths[i];
  }
}

void FitRowsToTexts(TWinControl& panel) {
  std::vector<const TControl*> done;
  for (std::vector<TControl*> column = NextTextColumn(panel, done); !column.empty();
       column = NextTextColumn(panel, done)) {
    WidenColumn(panel, column);
    done.insert(done.end(), column.begin(), column.end());
  }
  NarrowOverhangingFields(panel);
}

void FitFormToContents(TForm& form, bool grow) {
  WidenTexts(form, grow);
  if (!grow) return;
  const QScreen* screen = form.Handle()->screen();
  const QSize most = screen ? screen->availableGeometry().size() : QSize(INT_MAX, INT_MAX);
  for (int round = 0; round < kMaxGrowRounds; ++round) {
    int right = 0, down = 0;
    Overhang(form, right, down);
    const int width = std::min(form.Width() + right, most.width());
    const int height = std::min(form.Height() + down, most.height());
    if (width <= form.Width() && height <= form.Height()) return;
    form.SetBounds(form.Left(), form.Top(), std::max(width, form.Width()), std::max(height, form.Height()));
  }
}

int PreferredWidth(const TControl& control) { return control.Handle()->sizeHint().width(); }

int MissingTextWidth(const TEdit& edit) {
  const auto* line = qobject_cast<const QLineEdit*>(edit.Handle());
  if (!line || !edit.Visible() || line->text().isEmpty()) return 0;
  const int frame = line->hasFrame() ? 2 * line->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, line) : 0;
  const QMargins m = line->textMargins() + line->contentsMargins();
  const int need = QFontMetrics(line->font()).horizontalAdvance(line->text()) + frame + m.left() + m.right() + 6;
  return need - line->width();
}
