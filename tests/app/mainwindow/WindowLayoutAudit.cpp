/*
 * Walks the visible controls of an open form and records where texts are cut, images are blank, or
 * controls overlap or leave their parent. Audit starts the recursive Walk, which runs the text,
 * image and place checks on a control before descending into it, and compares siblings once their
 * parent's children are done. AuditWithPages repeats this for the other pages of a page control,
 * and AuditMessageBox adds checks on the size of the message. Findings and counters pile up in the
 * object until Summary is asked for. Forms must be shown beforehand, because hidden controls are
 * skipped.
 */
#include "tests/app/mainwindow/WindowLayoutAudit.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTextDocument>
#include <QToolButton>
#include <QTreeView>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "platform/widgets/AdvPanel.h"
#include "platform/widgets/AdvStringGrid.h"
#include "platform/widgets/ComCtrls.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/ExtCtrls.h"
#include "platform/widgets/Forms.h"
#include "platform/widgets/GridColumnFit.h"
#include "platform/widgets/HTMLStatusBar.h"
#include "platform/widgets/ScrollBox.h"
#include "platform/widgets/StdCtrls.h"
#include "platform/widgets/ToolBars.h"

namespace layoutaudit {
namespace {

// Room a button's frame and a header section's margins take from its text.
constexpr int kButtonFrame = 8;
// Added once to a grid's header text, but twice, for both sides, to a section of a Qt header view.
constexpr int kHeaderMargin = 6;
constexpr int kGroupTitleMargin = 12;
// Room a label's text needs before the field beside it, so that the two do not read as one.
constexpr int kLabelGap = 3;

// Removes the marks of shortcut keys, which take no room on screen. In "A && &B" the first
// ampersand is kept because another follows it, and the other two go, which leaves "A & B".
QString PlainCaption(QString text) {
  text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
  return text;
}

// Qt calls a widget visible only if its ancestors are too, so controls on a page that is not in
// front drop out here.
bool Shown(const TControl& control) {
  const QWidget* w = control.Handle();
  return w && w->isVisible() && w->width() > 0 && w->height() > 0;
}

// A control without a name goes by its class name, so that no step in a reported path is blank.
std::string Name(const TControl& control) {
  const std::string name = control.Name().ToUtf8();
  return name.empty() ? control.ClassName().ToUtf8() : name;
}

std::string Fmt(const char* what, const QString& text, int need, int room) {
  std::ostringstream out;
  out << what << " \"" << text.toStdString() << "\" needs " << need << " px, has " << room;
  return out.str();
}

// Whether any pixel of the image can be seen.
bool DrawsSomething(const QImage& image) {
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qAlpha(image.pixel(x, y)) > 0) return true;
  // An image without pixels also ends here, since the loops then do not run.
  return false;
}

// The rectangle of `w` in the coordinates of `ancestor`.
QRect RectIn(const QWidget* w, const QWidget* ancestor) { return QRect(w->mapTo(ancestor, QPoint(0, 0)), w->size()); }

bool SameRow(const QRect& a, const QRect& b) { return a.top() < b.bottom() && b.top() < a.bottom(); }

// Where a one-line label's text ends, in its parent's coordinates; -1 when it has no such text.
int LabelTextEnd(const QLabel& label) {
  const QString text = PlainCaption(label.text());
  if (text.isEmpty() || label.wordWrap() || label.textFormat() == Qt::RichText) return -1;
  // Moved by the label's position, so the result can be compared with the geometry of its
  // siblings.
  const QRect room = label.contentsRect().translated(label.pos());
  // Right-aligned text ends at the edge whatever its length. QRect::right() is the last pixel
  // inside, hence the 1.
  if (label.alignment() & Qt::AlignRight) return room.right() + 1;
  if (label.alignment() & Qt::AlignHCenter) return -1;
  return room.left() + label.margin() + QFontMetrics(label.font()).horizontalAdvance(text.split('\n').first());
}

// Whether a cell cut short shows its whole text in the tip where the pointer rests on it.
bool TipShowsWhole(TAdvStringGrid& grid, int col, int row) {
  // The tip is probed at the middle of the cell, and an empty answer means that no tip appears
  // there.
  const TRect cell = grid.CellRect(col, row);
  if (cell.Right < cell.Left) return true;  // out of view
  TRect area;
  return !grid.CutTextAt({(cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2}, area).IsEmpty();
}

// Controls whose children are placed by scrolling (their content may lie outside the view).
bool ScrollsChildren(const TWinControl& parent) { return dynamic_cast<const TScrollBox*>(&parent) != nullptr; }

}  // namespace

std::string LayoutAudit::Summary() const {
  std::ostringstream out;
  // Message boxes are part of the window count as well, and a page visited by AuditWithPages
  // counts as a window of its own.
  out << "audited " << views_ << " windows (" << boxes_ << " message boxes), " << controls_ << " controls ("
      << images_ << " images), " << filled_ << " filled from data, " << findings_.size() << " findings";
  return out.str();
}

// Findings are collected rather than stopping the audit, so one run lists them all.
void LayoutAudit::Report(const std::string& view, const std::string& path, const std::string& what) {
  findings_.push_back({view, path, what});
}

void LayoutAudit::Audit(TForm& form, const std::string& view, const std::vector<std::string>& mustShow) {
  ++views_;
  if (FromData) ++filled_;
  // Polishing applies the style and its fonts; text measured before that could have other widths
  // than on screen.
  form.Handle()->ensurePolished();
  Walk(form, view, Name(form));
  for (const std::string& name : mustShow) {
    TComponent* found = form.FindComponent(UnicodeString::FromUtf8(name));
    auto* control = dynamic_cast<TControl*>(found);
    // A name that is not found, or that belongs to a component that is no control, is reported the
    // same way as a hidden control.
    if (!control || !Shown(*control)) Report(view, name, "shown in the first state, but not visible");
  }
}

// Audit runs first and counts the box as a window too; the message checks then add their findings
// under the same view name.
void LayoutAudit::AuditMessageBox(TForm& box, TMemo& message, const std::string& view) {
  ++boxes_;
  Audit(box, view);
  CheckMessageWhole(box, message, view);
}

void LayoutAudit::CheckMessageWhole(TForm& box, TMemo& message, const std::string& view) {
  // The cast is unchecked: the memo's widget must be a QPlainTextEdit.
  auto* edit = static_cast<QPlainTextEdit*>(message.Handle());
  const QFontMetrics fm(edit->font());
  // At least one line, so that an empty message still has a height to compare with.
  const int lines = std::max(1, edit->document()->lineCount());
  const TBounds area = Screen->WorkArea();
  const QRect frame = box.Handle()->frameGeometry();
  if (!QRect(area.Left, area.Top, area.Width, area.Height).contains(frame)) {
    Report(view, Name(box), "the box leaves the work area");
  }
  // A message may scroll only in a box as tall as the work area.
  if (edit->verticalScrollBar()->maximum() > 0 && frame.height() < area.Height - fm.height() * 2) {
    // A scroll bar maximum above zero means that the text does not fit. Two text heights of slack
    // let a box slightly lower than the work area still pass as full height.
    std::ostringstream out;
    out << "message of " << lines << " lines cut at " << edit->height() << " px";
    Report(view, Name(message), out.str());
  }
  const int needed = lines * fm.lineSpacing() + 2 * static_cast<int>(edit->document()->documentMargin());
  const int picture = 48;
  // This catches a message field that is too tall. With 3 lines of 16 px and a margin of 4, needed
  // is 3 * 16 + 8 = 56, so the field may be 56 + 32 = 88 px high. For one line needed is 24, the
  // floor of 48 applies, and the limit is 80.
  if (edit->height() > std::max(needed, picture) + 2 * fm.lineSpacing()) {
    Report(view, Name(message), Fmt("message", QString::number(lines) + " lines", needed, edit->height()));
  }
}

// The form is audited first as it stands, and mustShow applies to that state only. The pages that
// follow are brought to the front one by one.
void LayoutAudit::AuditWithPages(TForm& form, const std::string& view, const std::vector<std::string>& mustShow) {
  Audit(form, view, mustShow);
  for (int i = 0; i < form.ComponentCount(); ++i) {
    auto* pages = dynamic_cast<TPageControl*>(form.Components(i));
    // A page control on a sheet that is not in front is passed over here.
    if (!pages || !Shown(*pages)) continue;
    TTabSheet* first = pages->ActivePage();
    // Pages without tabs are reached otherwise (a wizard's steps, a list of pages beside them);
    // among tabs, a hidden one is not reached at all.
    bool tabs = false;
    // One visible tab is enough to treat the control as tabbed, and hidden sheets are then left
    // out below.
    for (int p = 0; p < pages->PageCount(); ++p) tabs = tabs || pages->Pages(p)->TabVisible();
    for (int p = 0; p < pages->PageCount(); ++p) {
      TTabSheet* sheet = pages->Pages(p);
      if (sheet == first || (tabs && !sheet->TabVisible())) continue;
      // The sheet must be in front before the audit, or Shown would reject everything on it.
      pages->SetActivePage(sheet);
      // The whole form is walked again, so a finding outside the pages returns under each page's
      // name.
      Audit(form, view + " / " + sheet->Caption().ToUtf8());
    }
    // Puts the form back as it was found, for the rest of this loop and for the caller.
    pages->SetActivePage(first);
  }
}

// Goes depth first and builds paths such as Form/Panel/Button. A control that is not shown is
// skipped together with everything inside it.
void LayoutAudit::Walk(TWinControl& parent, const std::string& view, const std::string& path) {
  for (int i = 0; i < parent.ControlCount(); ++i) {
    TControl* control = parent.Controls(i);
    if (!Shown(*control)) continue;
    ++controls_;
    const std::string here = path + "/" + Name(*control);
    CheckText(*control, view, here);
    CheckImage(*control, view, here);
    CheckPlace(parent, *control, view, here);
    if (auto* inner = dynamic_cast<TWinControl*>(control)) Walk(*inner, view, here);
  }
  // Runs once per parent, after its children, because overlaps are a matter between siblings.
  CheckOverlaps(parent, view, path);
}

// Tries the kinds of control in turn, and most branches return once theirs is judged. Group boxes
// and caption panels go on to the later checks.
void LayoutAudit::CheckText(TControl& control, const std::string& view, const std::string& path) {
  QWidget* w = control.Handle();
  const QFontMetrics fm(w->font());
  if (auto* label = qobject_cast<QLabel*>(w)) {
    const QString text = PlainCaption(label->text());
    // The source of a rich text holds tags, so its width says nothing about what is drawn.
    if (text.isEmpty() || label->textFormat() == Qt::RichText) return;
    const QRect room = label->contentsRect();
    if (label->wordWrap()) {
      // At a fixed width a wrapped text can only run short of height, so height is compared, with
      // one pixel allowed for rounding.
      const int need = label->heightForWidth(label->width());
      if (need > label->height() + 1) Report(view, path, Fmt("wrapped label", text, need, label->height()));
      return;
    }
    const int need = fm.horizontalAdvance(text.split('\n').first());
    if (need > room.width()) Report(view, path, Fmt("label", text, need, room.width()));
    TRect area;
    // A difference from the label's own text means that the label shows a shortened one. That is
    // accepted if a tip, probed just inside the corner, gives the whole.
    const QString whole = WholeLabelText(*label);
    if (whole != label->text() && control.CutTextAt({1, 1}, area).IsEmpty())
      Report(view, path, "label \"" + whole.toStdString() + "\" cut without its whole text in a tip");
    return;
  }
  if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w)) {
    const auto* button = static_cast<QAbstractButton*>(w);
    if (button->text().isEmpty()) return;
    // The size hint includes the indicator and its spacing, which the text width alone would miss.
    const int need = button->sizeHint().width();
    if (need > w->width()) Report(view, path, Fmt("check box", PlainCaption(button->text()), need, w->width()));
    return;
  }
  if (auto* button = qobject_cast<QPushButton*>(w)) {
    const QString text = PlainCaption(button->text());
    if (text.isEmpty()) return;
    // With a text of 60 px and an icon of 16 px, the need is 60 + 8 + 16 + 4 = 88 px.
    const int need =
        fm.horizontalAdvance(text) + kButtonFrame + (button->icon().isNull() ? 0 : button->iconSize().width() + 4);
    if (need > w->width()) Report(view, path, Fmt("button", text, need, w->width()));
    return;
  }
  if (auto* group = qobject_cast<QGroupBox*>(w)) {
    const QString text = PlainCaption(group->title());
    const int need = fm.horizontalAdvance(text) + kGroupTitleMargin;
    if (!text.isEmpty() && need > w->width()) Report(view, path, Fmt("group title", text, need, w->width()));
  }
  if (auto* panel = dynamic_cast<TAdvPanel*>(&control)) {
    const int need = panel->CaptionTextHeight();
    const int room = panel->CaptionBarHeight();
    TRect area;
    const bool tipShowsWhole = !panel->CutTextAt({1, panel->CaptionBarHeight() / 2}, area).IsEmpty();
    // A caption higher than its bar is accepted only if a tip shows it whole and the bar has at
    // least its set height.
    if (panel->Caption().Visible() && need > room + 1 && !(tipShowsWhole && room >= panel->Caption().Height()))
      Report(view, path, Fmt("caption", QString(panel->Caption().Text().qt()), need, room));
  }
  CheckStatusPanels(control, view, path);
  if (auto* grid = dynamic_cast<TAdvStringGrid*>(&control)) {
    CheckCells(*grid, view, path);
    CheckColumnRoom(*grid, view, path);
    // Leaves the function with or without header rows, so a grid does not reach the tree and
    // header view checks below.
    if (grid->FixedRows() < 1) return;
    // The header as drawn: a grid may give its header cells their texts (and markup) only as
    // it paints them.
    for (int c = 0; c < grid->ColCount(); ++c) {
      const int room = grid->ColWidths(c);
      const QString text = grid->Cells(c, 0).qt();
      const int drawn = room > 0 ? grid->CellTextWidth(c, 0) : 0;
      // An empty cell text is no reason to skip the column by itself, because the drawn header may
      // still have a width.
      if (room <= 0 || (text.isEmpty() && drawn == 0)) continue;
      // The wider of the two measures counts: a text of 50 px gives 56 with its margin, but 60 if
      // the header is drawn 60 px wide.
      const int need = std::max(text.isEmpty() ? 0 : fm.horizontalAdvance(text) + kHeaderMargin, drawn);
      if (need > room) Report(view, path, Fmt("column header", grid->DisplayText(c, 0).qt(), need, room));
    }
    return;
  }
  // The size hint is asked through the base class because QTreeView declares that method
  // protected.
  if (auto* tree = qobject_cast<QTreeView*>(w); tree && tree->isHeaderHidden() && tree->model()) {
    // Without a header nobody can widen the column: a node's text must fit it or scroll.
    const int need = static_cast<const QAbstractItemView*>(tree)->sizeHintForColumn(0);
    const int room = tree->columnWidth(0);
    if (need > room) Report(view, path, Fmt("tree texts", QStringLiteral("column 1"), need, room));
    return;
  }
  // Finds headers at any depth below the widget; row headers are passed over.
  for (QHeaderView* header : w->findChildren<QHeaderView*>()) {
    if (!header->isVisible() || header->orientation() != Qt::Horizontal || !header->model()) continue;
    const QFontMetrics hfm(header->font());
    for (int s = 0; s < header->count(); ++s) {
      if (header->isSectionHidden(s) || header->sectionSize(s) <= 0) continue;
      const QString text = header->model()->headerData(s, Qt::Horizontal).toString();
      if (text.isEmpty()) continue;
      const int need = hfm.horizontalAdvance(text) + 2 * kHeaderMargin;
      if (need > header->sectionSize(s)) Report(view, path, Fmt("column header", text, need, header->sectionSize(s)));
    }
  }
}

void LayoutAudit::CheckCells(TAdvStringGrid& grid, const std::string& view, const std::string& path) {
  // TopRow plus the count lies one row past that many rows, so a row partly in view at the bottom
  // is included. The minimum keeps it inside the grid.
  const int lastRow = std::min(grid.RowCount() - 1, grid.TopRow() + grid.VisibleRowCount());
  const int lastCol = std::min(grid.ColCount() - 1, grid.LeftCol() + grid.VisibleColCount());
  // Without a header nobody can widen a column: a one-line text must fit it, or show whole in the
  // tip of its cut text.
  const bool headed = grid.FixedRows() > 0;
  for (int row = grid.FixedRows(); row <= lastRow; ++row) {
    // Jumps over the rows scrolled out above, which follow the fixed ones.
    if (row < grid.TopRow()) row = grid.TopRow();
    for (int col = 0; col <= lastCol; ++col) {
      // Fixed columns stay in view, so they are visited before the jump. With one fixed column and
      // LeftCol 4, the order is 0, 4, 5 and on.
      if (col >= grid.FixedCols() && col < grid.LeftCol()) col = grid.LeftCol();
      std::ostringstream out;
      // Lost lines are reported with or without a header, since a wider column is no remedy the
      // user can be expected to find.
      if (grid.CellTextCut(col, row)) {
        out << "cell " << col << "," << row << " \"" << grid.DisplayText(col, row).ToUtf8().substr(0, 60)
            << "\" loses lines in a row " << grid.RowHeights(row) << " px high";
        Report(view, path, out.str());
      } else if (!headed && !grid.WordWrap() && grid.ColWidths(col) > 0 &&
                 grid.CellTextWidth(col, row) > grid.ColWidths(col) && !TipShowsWhole(grid, col, row)) {
        out << "cell " << col << "," << row << " \"" << grid.DisplayText(col, row).ToUtf8().substr(0, 60)
            << "\" needs " << grid.CellTextWidth(col, row) << " px, has " << grid.ColWidths(col)
            << ", without its whole text in a tip";
        Report(view, path, out.str());
      }
    }
  }
}

// Reports a column that cuts its text while the grid has width to spare. A column that is narrow
// because the grid is full gives no finding.
void LayoutAudit::CheckColumnRoom(TAdvStringGrid& grid, const std::string& view, const std::string& path) {
  // Wrapped cells take the room they are given.
  if (grid.WordWrap() || grid.ClientWidth() <= 0) return;
  const int first = std::max(grid.FixedRows(), grid.TopRow());
  const int last = std::min(grid.RowCount() - 1, first + grid.VisibleRowCount());
  std::vector<GridColumn> columns(static_cast<size_t>(grid.ColCount()));
  for (int col = 0; col < grid.ColCount(); ++col) {
    GridColumn& c = columns[static_cast<size_t>(col)];
    c.Width = grid.ColWidths(col);
    // A hidden column keeps its initial need and is not measured.
    if (c.Width <= 0) continue;
    // Header cells count towards the need as well, whatever row the grid is scrolled to.
    for (int row = 0; row < grid.FixedRows(); ++row) c.Need = std::max(c.Need, grid.CellTextWidth(col, row));
    for (int row = first; row <= last; ++row)
      if (!grid.HasScrollBar(col, row)) c.Need = std::max(c.Need, grid.CellTextWidth(col, row));
  }
  const std::vector<int> room = FittedColumnWidths(columns, grid.ClientWidth());
  for (int col = 0; col < grid.ColCount(); ++col) {
    const GridColumn& c = columns[static_cast<size_t>(col)];
    // With a width of 40 and a need of 70, a fitted width of 70 is reported, while a fitted width
    // of 40 means that there was nothing to give.
    if (room[static_cast<size_t>(col)] <= c.Width) continue;
    std::ostringstream out;
    out << "column " << col << " cuts a text that needs " << c.Need << " px at " << c.Width
        << " px while the grid has room for " << room[static_cast<size_t>(col)];
    Report(view, path, out.str());
  }
}

void LayoutAudit::CheckStatusPanels(TControl& control, const std::string& view, const std::string& path) {
  auto* bar = dynamic_cast<THTMLStatusBar*>(&control);
  // Called for any control that gets this far in CheckText; other kinds simply leave here.
  if (!bar) return;
  for (int i = 0; i < bar->PanelCount(); ++i) {
    if (!bar->PanelTextCut(i)) continue;
    std::ostringstream out;
    out << "status panel " << i << " \"" << bar->PanelPlainText(i).toStdString() << "\" needs "
        << bar->PanelTextWidth(i) << " px, has " << bar->PanelBounds(i).Width;
    Report(view, path, out.str());
  }
}

void LayoutAudit::CheckPlacedOver(TForm& form, const QWidget* owner, const std::string& view) {
  // Without a visible owner other than the form itself there is nothing to be centred over.
  if (!owner || owner == form.Handle() || !owner->isVisible()) return;
  // Allowed off centre: a frame the desktop has not drawn yet, and rounding.
  constexpr int kOffCentre = 24;
  const QRect box = form.Handle()->frameGeometry();
  const QRect over = owner->frameGeometry();
  const TBounds area = Screen->WorkArea();
  const QRect work(area.Left, area.Top, area.Width, area.Height);
  // Where the box would stand centred, kept on the work area.
  const int left = std::clamp(over.center().x() - box.width() / 2, work.left(),
                              std::max(work.left(), work.right() + 1 - box.width()));
  const int top = std::clamp(over.center().y() - box.height() / 2, work.top(),
                             std::max(work.top(), work.bottom() + 1 - box.height()));
  if (std::abs(box.left() - left) <= kOffCentre && std::abs(box.top() - top) <= kOffCentre) return;
  std::ostringstream out;
  // The switch to hexadecimal comes last in the stream, so the coordinates before it stay decimal.
  out << "opens at " << box.left() << "," << box.top() << ", not centred over its owner \""
      << owner->windowTitle().toStdString() << "\" (" << left << "," << top << ") flags " << std::hex << static_cast<int>(owner->windowFlags());
  Report(view, Name(form), out.str());
}

void LayoutAudit::CheckImage(TControl& control, const std::string& view, const std::string& path) {
  auto* button = qobject_cast<QToolButton*>(control.Handle());
  if (!button) return;
  const auto* tool = dynamic_cast<TToolButton*>(&control);
  // Separators and dividers carry no image or text by design, so they are not held to these rules.
  if (tool && (tool->Style() == tbsSeparator || tool->Style() == tbsDivider)) return;
  // A text on an icon-only button is not drawn, so it cannot make up for a missing image.
  const bool textShown = button->toolButtonStyle() != Qt::ToolButtonIconOnly && !button->text().isEmpty();
  if (button->icon().isNull()) {
    if (!textShown) Report(view, path, "button shows neither an image nor a text");
    return;
  }
  ++images_;
  // An icon can be present and still paint nothing, so it is rendered at the button's own size and
  // its pixels are inspected.
  if (!DrawsSomething(button->icon().pixmap(button->iconSize()).toImage()))
    Report(view, path, "button image draws nothing");
}

void LayoutAudit::CheckPlace(TWinControl& parent, TControl& control, const std::string& view, const std::string& path) {
  if (ScrollsChildren(parent)) return;
  const QWidget* area = parent.Handle();
  const QRect inner = RectIn(control.Handle(), area);
  // One pixel over each edge is allowed: in a parent 200 px wide, a child starting at -1 passes
  // and one at -2 is reported.
  if (area->rect().adjusted(-1, -1, 1, 1).contains(inner)) return;
  std::ostringstream out;
  out << "outside its parent: " << inner.x() << "," << inner.y() << " " << inner.width() << "x" << inner.height()
      << " in " << area->width() << "x" << area->height();
  Report(view, path, out.str());
}

void LayoutAudit::CheckOverlaps(TWinControl& parent, const std::string& view, const std::string& path) {
  if (dynamic_cast<TPageControl*>(&parent)) return;  // its sheets take turns
  // A bevel is a frame drawn under the controls it groups.
  std::vector<TControl*> shown;
  for (int i = 0; i < parent.ControlCount(); ++i)
    if (Shown(*parent.Controls(i)) && !dynamic_cast<TBevel*>(parent.Controls(i))) shown.push_back(parent.Controls(i));
  const QWidget* area = parent.Handle();
  // The inner loop starts after the outer index, so a pair is reported once, under the control
  // that comes first.
  for (size_t a = 0; a < shown.size(); ++a) {
    const QRect ra = RectIn(shown[a]->Handle(), area);
    for (size_t b = a + 1; b < shown.size(); ++b) {
      const QRect common = ra.intersected(RectIn(shown[b]->Handle(), area));
      // Neighbours may share a strip one pixel wide or high, as touching borders do.
      if (common.width() <= 1 || common.height() <= 1) continue;
      Report(view, path + "/" + Name(*shown[a]), "overlaps " + Name(*shown[b]));
    }
  }
  // Gets the same list, so bevels do not count as neighbours of a label either.
  CheckLabelGaps(shown, view, path);
}

// Compares the end of the text, not of the label, with what stands to its right: a wide label may
// have room left, or its text may run up to the next field.
void LayoutAudit::CheckLabelGaps(const std::vector<TControl*>& shown, const std::string& view, const std::string& path) {
  for (TControl* control : shown) {
    const auto* label = qobject_cast<const QLabel*>(control->Handle());
    const int end = label ? LabelTextEnd(*label) : -1;
    if (end < 0) continue;
    const QRect own = label->geometry();
    for (TControl* other : shown) {
      const QRect r = other->Handle()->geometry();
      // Only controls that start further right and share the label's row count as neighbours.
      if (other == control || r.left() <= own.left() || !SameRow(own, r)) continue;
      // A text ending at 97 before a field at 100 leaves 3 px and passes; at 99 it leaves 2 and is
      // reported. The gap is negative when the text runs past the start of the field.
      const int gap = r.left() - end;
      if (gap >= kLabelGap) continue;
      std::ostringstream out;
      out << "label \"" << PlainCaption(label->text()).toStdString() << "\" ends " << gap << " px before "
          << Name(*other);
      Report(view, path + "/" + Name(*control), out.str());
    }
  }
}

}  // namespace layoutaudit
