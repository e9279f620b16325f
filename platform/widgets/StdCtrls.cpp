/*
 * Puts the standard controls on top of Qt widgets: each control creates its widget, translates
 * properties to it and turns its signals into Click and OnChange. TEdit and TMemo pass text that
 * code sets, inserts, pastes or undoes through Edit, which silences the widget's signal and calls
 * OnChange itself when the text really changed. Check boxes, radio buttons and combo boxes block
 * signals instead while code changes them. Handlers started by a Qt signal run inside CallGuarded,
 * while those started by a call in code let an exception reach the caller. Memo and combo lines
 * are reached through TStrings classes that work on the widget's own content, so there is no
 * second copy to keep in step.
 */
#include "platform/widgets/StdCtrls.h"

#include <QEvent>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QVariant>
#include <algorithm>
#include <functional>
#include <climits>
#include <cmath>

#include "platform/runtime/Collation.h"
#include "platform/runtime/Exception.h"
#include "platform/widgets/Forms.h"
#include "platform/widgets/QtBridge.h"

namespace {

// Given to QLineEdit for "no limit", because its own default stops at 32767 characters.
constexpr int kNoLengthLimit = INT_MAX / 2;

Qt::Alignment HorizontalAlignment(TAlignment alignment) {
  switch (alignment) {
    case taRightJustify:
      return Qt::AlignRight;
    case taCenter:
      return Qt::AlignHCenter;
    case taLeftJustify:
      break;
  }
  return Qt::AlignLeft;
}

Qt::Alignment VerticalAlignment(TTextLayout layout) {
  switch (layout) {
    case tlCenter:
      return Qt::AlignVCenter;
    case tlBottom:
      return Qt::AlignBottom;
    case tlTop:
      break;
  }
  return Qt::AlignTop;
}

// Text from outside uses CR LF or CR; the text widgets use LF.
QString ToWidgetLines(const UnicodeString& text) {
  QString s = Q(text);
  // The pairs go first; otherwise CR LF would become two line breaks. "a\r\nb\rc" becomes
  // "a\nb\nc".
  s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return s;
}

// Expects text with LF alone, as the widgets hold it; a CR already there would be doubled.
UnicodeString FromWidgetLines(const QString& text) {
  QString s = text;
  s.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
  return U(s);
}

int CompareItems(const UnicodeString& a, const UnicodeString& b) {
  return Collation::Compare(a, b, Collation::IgnoreCase, false);
}

// The size a text takes on one or more lines in `font`; with a wrap width, wrapped to it.
QSize TextExtent(const QFont& font, const QString& text, int wrapWidth) {
  const QFontMetrics metrics(font);
  if (wrapWidth > 0) {
    // The height of the rectangle is only a bound that no text reaches. The result keeps the full
    // wrap width even when the text is narrower, so a wrapped label does not shrink sideways.
    const QRect r = metrics.boundingRect(QRect(0, 0, wrapWidth, INT_MAX / 4), Qt::TextWordWrap, text);
    return {wrapWidth, std::max(r.height(), metrics.height())};
  }
  // Splitting an empty text still gives one empty line, so its extent is 0 wide and one line high.
  const QStringList lines = text.split(QLatin1Char('\n'));
  int width = 0;
  for (const QString& line : lines) width = std::max(width, metrics.horizontalAdvance(line));
  return {width, static_cast<int>(lines.size()) * metrics.height()};
}

// Calls back when the widget's font changes, also when it comes from a parent: a label that takes
// the size of its text must follow the font it is drawn in.
class FontWatcher : public QObject {
 public:
  FontWatcher(QObject* parent, std::function<void()> changed) : QObject(parent), changed_(std::move(changed)) {
    // The watcher is a child of the widget it watches and goes away with it.
    parent->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::FontChange) changed_();
    // False lets the event go on to the widget, which still has to handle the new font itself.
    return false;
  }

 private:
  std::function<void()> changed_;
};

// Swallows one key on its way to a widget.
class KeyEater : public QObject {
 public:
  KeyEater(QObject* parent, std::function<bool(const QKeyEvent&)> eats) : QObject(parent), eats_(std::move(eats)) {}

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    return event->type() == QEvent::KeyPress && eats_(*static_cast<QKeyEvent*>(event));
  }

 private:
  std::function<bool(const QKeyEvent&)> eats_;
};

// A check box that steps unchecked, checked, grey (when allowed), as the window code expects.
class CheckBoxWidget : public QCheckBox {
 public:
  bool allowGrayed = false;

 protected:
  // Qt's own three-state order puts grey between unchecked and checked. A box that code made grey
  // while grey is not allowed becomes unchecked at the next click.
  void nextCheckState() override {
    if (checkState() == Qt::Unchecked) {
      setCheckState(Qt::Checked);
    } else if (checkState() == Qt::Checked && allowGrayed) {
      setCheckState(Qt::PartiallyChecked);
    } else {
      setCheckState(Qt::Unchecked);
    }
  }
};

// A radio button that a click only checks; the control clears its siblings.
class RadioButtonWidget : public QRadioButton {
 public:
  // Qt refuses to uncheck the checked button of an auto-exclusive group, so with it on neither
  // SetChecked(false) nor the clearing of siblings would work.
  RadioButtonWidget() { setAutoExclusive(false); }

 protected:
  void nextCheckState() override { setChecked(true); }
};

// Gives the area inside the frame and title as the current style draws them; a subclass is needed
// because initStyleOption is protected.
class GroupBoxWidget : public QGroupBox {
 public:
  QRect Contents() const {
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    return style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxContents, this);
  }
};

}  // namespace

// Turns a caption with shortcut marks into the text to show: a single & disappears and && stands
// for one &. "&Save && close" becomes "Save & close", and a lone & at the end is dropped.
UnicodeString StripAccelChars(const UnicodeString& caption) {
  UnicodeString shown;
  const int n = caption.Length();
  for (int i = 1; i <= n; ++i) {
    if (caption[i] != u'&') {
      shown += caption[i];
      continue;
    }
    // Checking i < n first keeps the look-ahead within the text; UnicodeString counts from 1.
    if (i < n && caption[i + 1] == u'&') {
      shown += u'&';
      ++i;
    }
  }
  return shown;
}

// --- TStrings ---

int TStrings::Add(const UnicodeString& text) {
  // The count before the insertion is the index of the new last item.
  const int index = Count();
  Insert(index, text);
  return index;
}

// The caller passes the number of valid indexes: Count() to reach an item, Count() + 1 to insert,
// since an insertion may also stand just after the last item. With 3 items, index 3 can be
// inserted at but not read.
void TStrings::CheckIndex(int index, int count) const {
  if (index < 0 || index >= count) throw ERangeError("List index out of bounds (" + IntToStr(index) + ")");
}

// Compares without regard to case and gives the first match, or -1.
int TStrings::IndexOf(const UnicodeString& text) const {
  for (int i = 0; i < Count(); ++i) {
    if (Strings(i).EqualsIC(text)) return i;
  }
  return -1;
}

UnicodeString TStrings::Text() const {
  UnicodeString text;
  // The last line ends in CR LF too: "a" and "b" give "a\r\nb\r\n", and an empty list gives an
  // empty text.
  for (int i = 0; i < Count(); ++i) text += Strings(i) + "\r\n";
  return text;
}

void TStrings::SetText(const UnicodeString& text) {
  TStringList lines;
  // TStringList splits the text into lines; Assign then replaces the present ones.
  lines.SetText(text);
  Assign(lines);
}

void TStrings::Assign(const TStringList& list) {
  BeginUpdate();
  try {
    Clear();
    AddStrings(list);
  } catch (...) {
    // The update must also end when an item fails, or the control would stay without repainting.
    // The exception goes on to the caller, with the lines added so far in place.
    EndUpdate();
    throw;
  }
  EndUpdate();
}

void TStrings::AddStrings(const TStringList& list) {
  for (int i = 0; i < list.Count(); ++i) Add(list[i]);
}

TStringList TStrings::ToStringList() const {
  TStringList list;
  for (int i = 0; i < Count(); ++i) list.Add(Strings(i));
  return list;
}

// Updates nest: only the first BeginUpdate and the matching last EndUpdate call SetUpdateState.
void TStrings::BeginUpdate() {
  if (updateCount_++ == 0) SetUpdateState(true);
}

void TStrings::EndUpdate() {
  // An EndUpdate without a BeginUpdate is ignored, so the count never goes below zero.
  if (updateCount_ == 0) return;
  if (--updateCount_ == 0) SetUpdateState(false);
}

// --- TEdit ---

TEdit::TEdit(TComponent* owner) : TWinControl(owner, new QLineEdit), edit_(static_cast<QLineEdit*>(Handle())) {
  SetTabStop(true);
  edit_->setMaxLength(kNoLengthLimit);
  edit_->resize(121, 21);
  QObject::connect(edit_, &QLineEdit::textChanged, edit_, [this] {
    // textChanged also comes for changes made in code; Edit reports those itself, and without this
    // test OnChange would run twice.
    if (programmatic_) return;
    CallGuarded([this] {
      if (OnChange) OnChange(this);
    });
  });
}

// Runs a change made in code; OnChange follows when the text changed.
template <class Op>
void TEdit::Edit(const Op& op) {
  // The text before and after decides about OnChange, so an operation without effect, such as an
  // undo with nothing to undo, reports nothing. OnChange runs after programmatic_ is cleared, so a
  // handler may change the text again.
  const QString before = edit_->text();
  programmatic_ = true;
  op();
  programmatic_ = false;
  if (edit_->text() != before && OnChange) OnChange(this);
}

UnicodeString TEdit::Text() const { return U(edit_->text()); }

void TEdit::SetText(const UnicodeString& text) {
  // Setting a text empties the field's undo history: the same text again keeps it, as a memo does.
  const QString value = Q(text);
  if (value == edit_->text()) return;
  Edit([&] { edit_->setText(value); });
  // The caret goes to the end of a new text; a field the person is not in shows its start, so that
  // a long name reads from its beginning.
  if (!edit_->hasFocus()) edit_->setCursorPosition(0);
}

void TEdit::SetMaxLength(int length) {
  // Zero or less means no limit. QLineEdit cuts a text that is already longer than the new limit.
  maxLength_ = std::max(0, length);
  edit_->setMaxLength(maxLength_ > 0 ? maxLength_ : kNoLengthLimit);
}

bool TEdit::ReadOnly() const { return edit_->isReadOnly(); }
void TEdit::SetReadOnly(bool readOnly) { edit_->setReadOnly(readOnly); }

void TEdit::SetNumbersOnly(bool numbersOnly) {
  numbersOnly_ = numbersOnly;
  // QLineEdit does not delete the validator it is given, so the old one is removed here; otherwise
  // switching back and forth would pile them up under the field. The pattern accepts an empty
  // text, so the field can be emptied.
  delete edit_->validator();
  edit_->setValidator(numbersOnly ? new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit_)
                                  : nullptr);
}

void TEdit::SetBorderStyle(TBorderStyle style) {
  borderStyle_ = style;
  edit_->setFrame(style != bsNone);
}

// selectionStart is -1 without a selection; the caret position takes its place.
int TEdit::SelStart() const { return edit_->hasSelectedText() ? edit_->selectionStart() : edit_->cursorPosition(); }
void TEdit::SetSelStart(int start) { edit_->setCursorPosition(start); }
int TEdit::SelLength() const { return static_cast<int>(edit_->selectedText().size()); }
// Selects from the present SelStart, so a caller sets SelStart first and the length after it.
// SetSelStart drops an existing selection.
void TEdit::SetSelLength(int length) { edit_->setSelection(SelStart(), length); }
UnicodeString TEdit::SelText() const { return U(edit_->selectedText()); }

void TEdit::SetSelText(const UnicodeString& text) {
  // insert replaces the selected text, or inserts at the caret when nothing is selected.
  Edit([&] { edit_->insert(Q(text)); });
}

void TEdit::SelectAll() { edit_->selectAll(); }

void TEdit::ClearSelection() {
  if (!edit_->hasSelectedText()) return;
  // Inserting an empty text over the selection removes it.
  Edit([&] { edit_->insert(QString()); });
}

bool TEdit::CanUndo() const { return edit_->isUndoAvailable(); }

void TEdit::Undo() {
  Edit([&] { edit_->undo(); });
}

void TEdit::CutToClipboard() {
  Edit([&] { edit_->cut(); });
}

void TEdit::CopyToClipboard() { edit_->copy(); }

void TEdit::PasteFromClipboard() {
  Edit([&] { edit_->paste(); });
}

// Answers for "Text" and passes other names to the base class; the result tells whether the name
// was known.
bool TEdit::GetTextProperty(const UnicodeString& property, UnicodeString& value) const {
  if (!SameProperty(property, "Text")) return TWinControl::GetTextProperty(property, value);
  value = Text();
  return true;
}

bool TEdit::SetTextProperty(const UnicodeString& property, const UnicodeString& value) {
  if (!SameProperty(property, "Text")) return TWinControl::SetTextProperty(property, value);
  // Goes through SetText, so OnChange follows a real change here as well.
  SetText(value);
  return true;
}

// --- TMemo ---

class MemoLines : public TStrings {
 public:
  explicit MemoLines(TMemo& memo) : memo_(memo) {}

  // A last empty block is not a line, only the place after the final line break. "a\nb\n" has
  // three blocks and counts 2, as "a\nb" does, and an empty memo, which has one empty block,
  // counts 0.
  int Count() const override {
    const QTextDocument* doc = Document();
    const int blocks = doc->blockCount();
    return doc->lastBlock().text().isEmpty() ? blocks - 1 : blocks;
  }

  UnicodeString Strings(int index) const override {
    CheckIndex(index, Count());
    return U(Document()->findBlockByNumber(index).text());
  }

  void SetStrings(int index, const UnicodeString& text) override {
    CheckIndex(index, Count());
    memo_.Edit([&] {
      QTextCursor cursor(Document()->findBlockByNumber(index));
      // The cursor starts at the beginning of the block and selects up to its line break, which
      // stays. Line breaks inside the new text make further lines.
      cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
      cursor.insertText(ToWidgetLines(text));
    });
  }

  void Insert(int index, const UnicodeString& text) override {
    const int count = Count();
    // Index `count` is allowed and appends.
    CheckIndex(index, count + 1);
    memo_.Edit([&] {
      QTextDocument* doc = Document();
      const QString line = ToWidgetLines(text) + QLatin1Char('\n');
      if (index < count) {
        // The text and its line break go in before the line now at `index`, which moves down by
        // one.
        QTextCursor(doc->findBlockByNumber(index)).insertText(line);
        return;
      }
      QTextCursor cursor(doc);
      cursor.movePosition(QTextCursor::End);
      // A last line without a line break needs one first, or the new text would be joined to it.
      // Appending "b" to "a" and to "a\n" both gives "a\nb\n".
      if (!doc->lastBlock().text().isEmpty()) cursor.insertText(QStringLiteral("\n"));
      cursor.insertText(line);
    });
  }

  void Delete(int index) override {
    CheckIndex(index, Count());
    memo_.Edit([&] {
      const QTextBlock block = Document()->findBlockByNumber(index);
      QTextCursor cursor(block);
      if (block.next().isValid()) {
        // Selects up to the start of the next block, so the line goes together with its line
        // break.
        cursor.setPosition(block.next().position(), QTextCursor::KeepAnchor);
      } else if (block.previous().isValid()) {
        cursor.setPosition(block.position() - 1);
        cursor.setPosition(block.position() + block.length() - 1, QTextCursor::KeepAnchor);
      } else {
        // The only block of a document cannot be removed, just emptied.
        cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
      }
      cursor.removeSelectedText();
    });
  }

  // One change of the whole text, so OnChange comes at most once, and not at all when the memo was
  // already empty.
  void Clear() override { memo_.SetText(UnicodeString()); }

 protected:
  // Stops only the repainting; OnChange still runs for the separate changes within an update.
  void SetUpdateState(bool updating) override { memo_.memo_->setUpdatesEnabled(!updating); }

 private:
  QTextDocument* Document() const { return memo_.memo_->document(); }

  TMemo& memo_;
};

TMemo::TMemo(TComponent* owner)
    : TWinControl(owner, new QPlainTextEdit), memo_(static_cast<QPlainTextEdit*>(Handle())) {
  lines_ = std::make_unique<MemoLines>(*this);
  SetTabStop(true);
  memo_->resize(185, 89);
  // Moves are then reported without a pressed button too; the viewport is the part of the widget
  // under the pointer.
  memo_->viewport()->setMouseTracking(true);
  // With this off, the widget treats Tab as text rather than as a step to the next field; WantsKey
  // tells whether the memo wants the key.
  memo_->setTabChangesFocus(false);
  SetScrollBars(ssNone);
  new KeyEater(memo_, [this](const QKeyEvent& key) {
    return !WantReturns && (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter);
  });
  QObject::connect(memo_, &QPlainTextEdit::textChanged, memo_, [this] {
    // Changes made through Edit are reported there, so only typing and direct changes of the
    // document pass here.
    if (programmatic_) return;
    CallGuarded([this] {
      if (OnChange) OnChange(this);
    });
  });
}

TMemo::~TMemo() = default;

template <class Op>
void TMemo::Edit(const Op& op) {
  // The whole text is fetched before and after a change, so in a long memo one SetText costs much
  // less than adding the same lines one by one.
  const QString before = memo_->toPlainText();
  programmatic_ = true;
  try {
    op();
  } catch (...) {
    // The line operations may throw; a flag left standing would keep later typing from reaching
    // OnChange.
    programmatic_ = false;
    throw;
  }
  programmatic_ = false;
  if (memo_->toPlainText() != before && OnChange) OnChange(this);
}

UnicodeString TMemo::Text() const { return FromWidgetLines(memo_->toPlainText()); }

void TMemo::SetText(const UnicodeString& text) {
  const QString lines = ToWidgetLines(text);
  // Setting a text resets the undo history, so an equal text leaves the memo alone. The comparison
  // follows the conversion, so CR LF and LF count as the same.
  if (lines == memo_->toPlainText()) return;
  Edit([&] { memo_->setPlainText(lines); });
}

bool TMemo::ReadOnly() const { return memo_->isReadOnly(); }
void TMemo::SetReadOnly(bool readOnly) { memo_->setReadOnly(readOnly); }

void TMemo::SetScrollBars(TScrollStyle scrollBars) {
  scrollBars_ = scrollBars;
  // A bar is either always there or never there, whatever the length of the text.
  const bool horizontal = scrollBars == ssHorizontal || scrollBars == ssBoth;
  const bool vertical = scrollBars == ssVertical || scrollBars == ssBoth;
  memo_->setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  memo_->setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

// Adds the line heights, the document margin above and below, the frame on both sides and, if
// `bars` includes it, the horizontal bar. Three lines of 15 with margin 4 and frame 1 need 45 + 8
// + 2 = 55. Fewer than one line counts as one.
int TMemo::HeightForLines(int lines, TScrollStyle bars) const {
  const QFontMetrics metrics(memo_->font());
  const int margins = 2 * static_cast<int>(std::ceil(memo_->document()->documentMargin()));
  const bool horizontal = bars == ssHorizontal || bars == ssBoth;
  const int bar = horizontal ? memo_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, memo_) : 0;
  return std::max(1, lines) * metrics.lineSpacing() + margins + 2 * memo_->frameWidth() + bar;
}

void TMemo::SetWordWrap(bool wordWrap) {
  wordWrap_ = wordWrap;
  memo_->setLineWrapMode(wordWrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
}

void TMemo::SetBorderStyle(TBorderStyle style) {
  borderStyle_ = style;
  memo_->setFrameShape(style == bsNone ? QFrame::NoFrame : QFrame::StyledPanel);
}

// Positions count a line break as one character, while Text gives it as CR LF. In "a\r\nb" the "b"
// is at position 2 here, but two characters precede it in the document against three in Text.
int TMemo::SelStart() const { return memo_->textCursor().selectionStart(); }

void TMemo::SetSelStart(int start) {
  QTextCursor cursor = memo_->textCursor();
  // characterCount includes the end mark of the last block, so the last caret position is one
  // less; in an empty memo that is 0.
  cursor.setPosition(std::clamp(start, 0, static_cast<int>(memo_->document()->characterCount()) - 1));
  memo_->setTextCursor(cursor);
}

int TMemo::SelLength() const {
  const QTextCursor cursor = memo_->textCursor();
  return cursor.selectionEnd() - cursor.selectionStart();
}

void TMemo::SetSelLength(int length) {
  QTextCursor cursor = memo_->textCursor();
  const int start = cursor.selectionStart();
  const int last = static_cast<int>(memo_->document()->characterCount()) - 1;
  cursor.setPosition(start);
  // The first setPosition put the anchor at the start; this one moves only the caret. A length
  // past the end stops at the end, and a negative one selects backwards.
  cursor.setPosition(std::clamp(start + length, 0, last), QTextCursor::KeepAnchor);
  memo_->setTextCursor(cursor);
}

UnicodeString TMemo::SelText() const {
  // QTextCursor separates the selected lines with the paragraph separator character, not LF, so it
  // is replaced before the conversion to CR LF.
  return FromWidgetLines(memo_->textCursor().selectedText().replace(QChar::ParagraphSeparator, QLatin1Char('\n')));
}

void TMemo::SetSelText(const UnicodeString& text) {
  // Replaces the selection, or inserts at the caret when there is none.
  Edit([&] { memo_->insertPlainText(ToWidgetLines(text)); });
}

void TMemo::SelectAll() { memo_->selectAll(); }

void TMemo::ClearSelection() {
  if (!memo_->textCursor().hasSelection()) return;
  Edit([&] { memo_->textCursor().removeSelectedText(); });
}

bool TMemo::CanUndo() const { return memo_->document()->isUndoAvailable(); }

void TMemo::Undo() {
  Edit([&] { memo_->undo(); });
}

void TMemo::CutToClipboard() {
  Edit([&] { memo_->cut(); });
}

void TMemo::CopyToClipboard() { memo_->copy(); }

void TMemo::PasteFromClipboard() {
  Edit([&] { memo_->paste(); });
}

bool TMemo::WantsKey(uint16_t key, TShiftState shift) const {
  if (key == VK_RETURN) return WantReturns;
  // Ctrl+Tab is not claimed even when the memo takes tabs.
  if (key == VK_TAB) return WantTabs && !shift.Contains(ssCtrl);
  return TWinControl::WantsKey(key, shift);
}

bool TMemo::GetTextProperty(const UnicodeString& property, UnicodeString& value) const {
  if (!SameProperty(property, "Text")) return TWinControl::GetTextProperty(property, value);
  value = Text();
  return true;
}

bool TMemo::SetTextProperty(const UnicodeString& property, const UnicodeString& value) {
  if (!SameProperty(property, "Text")) return TWinControl::SetTextProperty(property, value);
  SetText(value);
  return true;
}

// --- TLabel ---

namespace {
// The dynamic property of the QLabel that holds the full text while the label shows a shortened
// one. FitText sets it and ApplyText removes it.
constexpr char kWholeTextProperty[] = "orvelinWholeText";
}  // namespace

QString WholeLabelText(const QLabel& label) {
  // An invalid value means that the property is not set, so the label shows its text in full.
  const QVariant whole = label.property(kWholeTextProperty);
  return whole.isValid() ? whole.toString() : label.text();
}

TLabel::TLabel(TComponent* owner) : TGraphicControl(owner, new QLabel), label_(static_cast<QLabel*>(Handle())) {
  // Plain text keeps a caption that looks like markup from being interpreted.
  label_->setTextFormat(Qt::PlainText);
  label_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label_->resize(65, 17);
  // A font can also change through the parent, without a call to ApplyFont, so the label listens
  // for it.
  new FontWatcher(label_, [this] { AdjustSize(); });
  AdjustSize();
}

void TLabel::SetCaption(const UnicodeString& caption) {
  if (caption == caption_) return;
  caption_ = caption;
  ApplyText();
}

// Puts the full text back before measuring, because AdjustSize measures what the label holds and
// would otherwise size it to an already shortened text. A label with automatic size is then done;
// FitText deals with one of fixed size.
void TLabel::ApplyText() {
  elided_ = false;
  // Setting an invalid value removes a dynamic property.
  label_->setProperty(kWholeTextProperty, QVariant());
  label_->setText(Q(StripAccelChars(caption_)));
  AdjustSize();
  FitText();
}

// The room from the label's right edge to the nearest control beside it, or to its parent's edge.
int TLabel::FreeRoomRight() const {
  // Looks only at visible controls that start further right and overlap the label in height, and
  // keeps 4 pixels from them. A label at 10 with width 50 has right() 59; a neighbour at 100 gives
  // 100 - 4 - 59 - 1 = 36 pixels. Without a parent there is no room.
  const TWinControl* parent = Parent();
  if (!parent) return 0;
  const QRect own = label_->geometry();
  int end = parent->ClientWidth();
  for (int i = 0; i < parent->ControlCount(); ++i) {
    const TControl* other = parent->Controls(i);
    if (other == this || !other->Visible()) continue;
    const QRect r = other->Handle()->geometry();
    if (r.left() > own.left() && r.top() < own.bottom() && own.top() < r.bottom()) end = std::min(end, r.left() - 4);
  }
  return std::max(0, end - own.right() - 1);
}

void TLabel::FitText() {
  // Before its window first shows, the window gives its labels room itself (FitToContents.h).
  if (autoSize_ || wordWrap_ || adjusting_ || !label_->window()->isVisible()) return;
  const QString whole = Q(StripAccelChars(caption_));
  const QFontMetrics fm(label_->font());
  const int room = label_->contentsRect().width() - 2 * label_->margin();
  // Only the first line is measured.
  const int need = fm.horizontalAdvance(whole.split(QLatin1Char('\n')).first());
  // SetBounds leads to Resized, which calls FitText again; the flag makes that inner call return
  // at once.
  adjusting_ = true;
  // A label that is aligned to its parent, centred or set to the right keeps its bounds, since
  // growing to the right would move its text or break the layout.
  if (need > room && Align() == alNone && !(label_->alignment() & (Qt::AlignRight | Qt::AlignHCenter))) {
    SetBounds(Left(), Top(), Width() + std::min(need - room, FreeRoomRight()), Height());
  }
  // Measured again because the label may have grown. With 120 needed, 80 present and 25 free, it
  // now has 105 and the text is still cut.
  const int now = label_->contentsRect().width() - 2 * label_->margin();
  const bool cut = need > now && !whole.contains(QLatin1Char('\n'));
  // A cut text is made anew at each call, because the width may differ from last time; a text that
  // fits again is put back once. Texts of several lines are never shortened.
  if (cut != elided_ || cut) {
    elided_ = cut;
    label_->setText(cut ? fm.elidedText(whole, Qt::ElideRight, now) : whole);
    label_->setProperty(kWholeTextProperty, cut ? QVariant(whole) : QVariant());
  }
  adjusting_ = false;
}

// The point does not matter: the answer holds for the whole label. An empty text means that
// nothing was cut.
UnicodeString TLabel::CutTextAt(TPoint, TRect& area) {
  if (!elided_) return UnicodeString();
  area = {0, 0, Width() - 1, Height() - 1};
  return StripAccelChars(caption_);
}

void TLabel::SetAutoSize(bool autoSize) {
  autoSize_ = autoSize;
  AdjustSize();
}

void TLabel::SetAlignment(TAlignment alignment) {
  alignment_ = alignment;
  // Qt keeps both directions in one value, so the vertical part must be passed along or it would
  // be lost; SetLayout does the same the other way round.
  label_->setAlignment(HorizontalAlignment(alignment_) | VerticalAlignment(layout_));
}

void TLabel::SetLayout(TTextLayout layout) {
  layout_ = layout;
  label_->setAlignment(HorizontalAlignment(alignment_) | VerticalAlignment(layout_));
}

void TLabel::SetWordWrap(bool wordWrap) {
  wordWrap_ = wordWrap;
  label_->setWordWrap(wordWrap);
  // With wrapping the width stays and the height follows the text; without it both follow, if the
  // size is automatic.
  AdjustSize();
}

void TLabel::SetTransparent(bool transparent) {
  transparent_ = transparent;
  ApplyColor();
}

void TLabel::ApplyColor() {
  if (transparent_) {
    // Without a fill of its own the label lets its parent's background show through.
    label_->setAutoFillBackground(false);
    return;
  }
  TGraphicControl::ApplyColor();
}

void TLabel::ApplyFont() {
  TGraphicControl::ApplyFont();
  // Comes after the base class has set the font, because the size is measured with it.
  AdjustSize();
}

void TLabel::Resized() {
  // A new width changes the number of wrapped lines and so the height; an unwrapped text does not
  // depend on the width.
  if (wordWrap_) AdjustSize();
  FitText();
  TGraphicControl::Resized();
}

void TLabel::AdjustSize() {
  // SetBounds comes back here through Resized, so adjusting_ ends the recursion. FitText raises
  // the same flag while it changes the bounds.
  if (!autoSize_ || adjusting_) return;
  adjusting_ = true;
  const QSize size = TextExtent(label_->font(), label_->text(), wordWrap_ ? Width() : 0);
  SetBounds(Left(), Top(), size.width(), std::max(size.height(), QFontMetrics(label_->font()).height()));
  adjusting_ = false;
}

bool TLabel::GetTextProperty(const UnicodeString& property, UnicodeString& value) const {
  if (!SameProperty(property, "Caption")) return TGraphicControl::GetTextProperty(property, value);
  // The caption as it was set, with its & marks, not the possibly shortened text on the label.
  value = caption_;
  return true;
}

bool TLabel::SetTextProperty(const UnicodeString& property, const UnicodeString& value) {
  if (!SameProperty(property, "Caption")) return TGraphicControl::SetTextProperty(property, value);
  SetCaption(value);
  return true;
}

// --- TStaticText ---

TStaticText::TStaticText(TComponent* owner) : TWinControl(owner, new QLabel), label_(static_cast<QLabel*>(Handle())) {
  label_->setTextFormat(Qt::PlainText);
  // A static text is a windowed control, but a click or Tab must not give it the focus.
  label_->setFocusPolicy(Qt::NoFocus);
  label_->resize(65, 17);
  AdjustSize();
}

void TStaticText::SetCaption(const UnicodeString& caption) {
  caption_ = caption;
  label_->setText(Q(StripAccelChars(caption)));
  AdjustSize();
}

void TStaticText::SetAlignment(TAlignment alignment) {
  alignment_ = alignment;
  label_->setAlignment(HorizontalAlignment(alignment) | Qt::AlignTop);
}

void TStaticText::SetBorderStyle(TStaticBorderStyle style) {
  borderStyle_ = style;
  label_->setFrameStyle(style == sbsNone     ? QFrame::NoFrame
                        : style == sbsSingle ? QFrame::Box | QFrame::Plain
                                             : QFrame::Panel | QFrame::Sunken);
  // The frame takes part in the size, so another border needs new bounds.
  AdjustSize();
}

void TStaticText::SetAutoSize(bool autoSize) {
  autoSize_ = autoSize;
  AdjustSize();
}

void TStaticText::ApplyFont() {
  TWinControl::ApplyFont();
  AdjustSize();
}

void TStaticText::AdjustSize() {
  if (!autoSize_) return;
  const QSize text = TextExtent(label_->font(), label_->text(), 0);
  // The frame lies on both sides, so a frame of 1 adds 2 to the width and to the height.
  const int frame = 2 * label_->frameWidth();
  SetBounds(Left(), Top(), text.width() + frame,
            std::max(text.height(), QFontMetrics(label_->font()).height()) + frame);
}

bool TStaticText::GetTextProperty(const UnicodeString& property, UnicodeString& value) const {
  if (!SameProperty(property, "Caption")) return TWinControl::GetTextProperty(property, value);
  value = caption_;
  return true;
}

bool TStaticText::SetTextProperty(const UnicodeString& property, const UnicodeString& value) {
  if (!SameProperty(property, "Caption")) return TWinControl::SetTextProperty(property, value);
  SetCaption(value);
  return true;
}

// --- TCheckBox ---

TCheckBox::TCheckBox(TComponent* owner)
    : TWinControl(owner, new CheckBoxWidget), box_(static_cast<QCheckBox*>(Handle())) {
  SetTabStop(true);
  box_->resize(97, 17);
  // `clicked` comes from the user's clicks and keys, not from setCheckState, so changes in code do
  // not pass here.
  QObject::connect(box_, &QCheckBox::clicked, box_, [this] { UserToggled(); });
}

void TCheckBox::SetCaption(const UnicodeString& caption) {
  caption_ = caption;
  // The caption keeps its & marks, from which Qt makes the keyboard shortcut.
  box_->setText(Q(caption));
}

void TCheckBox::SetState(TCheckBoxState state) {
  if (state == state_) return;
  // Set before Click, so that a handler reading the state finds the new one.
  state_ = state;
  {
    // The block ends before Click, so the handler runs with the box's signals working again.
    const QSignalBlocker blocker(box_);
    box_->setCheckState(state == cbChecked ? Qt::Checked : state == cbGrayed ? Qt::PartiallyChecked : Qt::Unchecked);
  }
  // A change in code counts as a click too; setting the state the box already has does not.
  Click();
}

void TCheckBox::UserToggled() {
  // The widget has already stepped to its next state, so here the control takes it over.
  const Qt::CheckState s = box_->checkState();
  state_ = s == Qt::Checked ? cbChecked : s == Qt::PartiallyChecked ? cbGrayed : cbUnchecked;
  CallGuarded([this] { Click(); });
}

void TCheckBox::SetAllowGrayed(bool allowGrayed) {
  allowGrayed_ = allowGrayed;
  // The cast holds because the constructor makes the widget a CheckBoxWidget.
  static_cast<CheckBoxWidget*>(box_)->allowGrayed = allowGrayed;
}

void TCheckBox::SetAlignment(TAlignment alignment) {
  alignment_ = alignment;
  // Qt has no setting for the side of the text; a right-to-left layout puts the text left of the
  // box.
  box_->setLayoutDirection(alignment == taLeftJustify ? Qt::RightToLeft : Qt::LeftToRight);
}

bool TCheckBox::GetTextProperty(const UnicodeString& property, UnicodeString& value) const {
  if (!SameProperty(property, "Caption")) return TWinControl::GetTextProperty(property, value);
  value = caption_;
  return true;
}

bool TCheckBox::SetTextProperty(const UnicodeString& property, const UnicodeString& value) {
  if (!SameProperty(property, "Caption")) return TWinControl::SetTextProperty(property, value);
  SetCaption(value);
  return true;
}

// --- TRadioButton ---

TRadioButton::TRadioButton(TComponent* owner)
    : TWinControl(owner, new RadioButtonWidget), button_(static_cast<QRadioButton*>(Handle())) {
  SetTabStop(true);
  button_->resize(113, 17);
  QObject::connect(button_, &QRadioButton::clicked, button_, [this] { UserClicked(); });
}

void TRadioButton::SetCaption(const UnicodeString& caption) {
  caption_ = caption;
  button_->setText(Q(caption));
}

// Changes the state without Click, and when checking clears the other radio buttons directly under
// the same parent. Those get no Click either. Unchecking picks no replacement, so a group can be
// left with nothing chosen.
void TRadioButton::Check(bool checked) {
  checked_ = checked;
  {
    const QSignalBlocker blocker(button_);
    button_->setChecked(checked);
  }
  if (!checked || !Parent()) return;
  for (int i = 0; i < Parent()->ControlCount(); ++i) {
    auto* sibling = dynamic_cast<TRadioButton*>(Parent()->Controls(i));
    if (!sibling || sibling == this || !sibling->checked_) continue;
    sibling->checked_ = false;
    const QSignalBlocker blocker(sibling->button_);
    sibling->button_->setChecked(false);
  }
}

void TRadioButton::SetChecked(bool checked) {
  if (checked == checked_) return;
  Check(checked);
  // Only checking counts as a click; unchecking in code stays silent.
  if (checked) Click();
}

void TRadioButton::UserClicked() {
  // A click on the button that is already chosen changes nothing and is not reported again.
  if (checked_ || !button_->isChecked()) return;
  Check(true);
  CallGuarded([this] { Click(); });
}

bool TRadioButton::GetTextProperty(const UnicodeString& property, UnicodeString& value) const {
  if (!SameProperty(property, "Caption")) return TWinControl::GetTextProperty(property, value);
  value = caption_;
  return true;
}

bool TRadioButton::SetTextProperty(const UnicodeString& property, const UnicodeString& value) {
  if (!SameProperty(property, "Caption")) return TWinControl::SetTextProperty(property, value);
  SetCaption(value);
  return true;
}

// --- TComboBox ---

// Item changes keep what is selected: Qt selects the first item added to an empty list, the
// window code expects nothing selected until it selects.
class ComboItems : public TStrings {
 public:
  explicit ComboItems(TComboBox& combo) : combo_(combo) {}

  int Count() const override { return Combo()->count(); }

  UnicodeString Strings(int index) const override {
    CheckIndex(index, Count());
    return U(Combo()->itemText(index));
  }

  void SetStrings(int index, const UnicodeString& text) override {
    CheckIndex(index, Count());
    Keeping([&] { Combo()->setItemText(index, Q(text)); });
  }

  int Add(const UnicodeString& text) override {
    // An unsorted list appends through Insert, which a sorted list refuses, so the sorted case
    // inserts by itself.
    if (!combo_.sorted_) return TStrings::Add(text);
    // The new item goes after those that sort before it or equal to it, without regard to case:
    // "Fig" between "apple" and "pear" gets index 1.
    int index = 0;
    while (index < Count() && CompareItems(Strings(index), text) <= 0) ++index;
    Keeping([&] { Combo()->insertItem(index, Q(text)); });
    return index;
  }

  void Insert(int index, const UnicodeString& text) override {
    // In a sorted list the order decides the place, so a caller's index cannot be honoured.
    if (combo_.sorted_) throw EStringListError("Operation not allowed on sorted list");
    CheckIndex(index, Count() + 1);
    Keeping([&] { Combo()->insertItem(index, Q(text)); });
  }

  void Delete(int index) override {
    CheckIndex(index, Count());
    Keeping([&] { Combo()->removeItem(index); });
  }

  void Clear() override {
    Keeping([&] { Combo()->clear(); });
  }

  // Puts the items in order, keeping the selected one selected.
  void Sort() {
    std::vector<UnicodeString> texts;
    for (int i = 0; i < Count(); ++i) texts.push_back(Strings(i));
    // The selection is remembered by its text, because its index changes. Among items with the
    // same text, the first is selected afterwards.
    const UnicodeString selected =
        combo_.ItemIndex() >= 0 ? texts[static_cast<size_t>(combo_.ItemIndex())] : UnicodeString();
    const bool hadSelection = combo_.ItemIndex() >= 0;
    // A stable sort keeps items that differ only in case in the order they had.
    std::stable_sort(texts.begin(), texts.end(),
                     [](const UnicodeString& a, const UnicodeString& b) { return CompareItems(a, b) < 0; });
    const QSignalBlocker blocker(Combo());
    const QString edit = Combo()->currentText();
    Combo()->clear();
    for (const UnicodeString& t : texts) Combo()->addItem(Q(t));
    Combo()->setCurrentIndex(
        hadSelection ? static_cast<int>(std::find(texts.begin(), texts.end(), selected) - texts.begin()) : -1);
    // Selecting an item overwrites the edit field, so what stood there is put back last.
    if (Combo()->isEditable()) Combo()->setEditText(edit);
  }

 protected:
  void SetUpdateState(bool updating) override { Combo()->setUpdatesEnabled(!updating); }

 private:
  QComboBox* Combo() const { return combo_.combo_; }

  // Runs a change of the items without signals. An existing selection is left to Qt, which shifts
  // it along with its item; if nothing was selected, that is restored afterwards.
  template <class Op>
  void Keeping(const Op& op) {
    QComboBox* combo = Combo();
    const QSignalBlocker blocker(combo);
    const int before = combo->currentIndex();
    const QString edit = combo->isEditable() ? combo->currentText() : QString();
    op();
    if (before < 0 && combo->currentIndex() >= 0) combo->setCurrentIndex(-1);
    // Comes after the selection is cleared, because clearing it also empties the edit field.
    if (combo->isEditable() && before < 0) combo->setEditText(edit);
  }

  TComboBox& combo_;
};

TComboBox::TComboBox(TComponent* owner) : TWinControl(owner, new QComboBox), combo_(static_cast<QComboBox*>(Handle())) {
  items_ = std::make_unique<ComboItems>(*this);
  SetTabStop(true);
  // By default Qt adds a typed text to the list when Enter is pressed.
  combo_->setInsertPolicy(QComboBox::NoInsert);
  combo_->resize(145, 21);
  // `activated` comes only when the user chooses an item, also when it is the one already chosen.
  QObject::connect(combo_, &QComboBox::activated, combo_, [this] {
    CallGuarded([this] {
      Click();
      if (OnChange) OnChange(this);
    });
  });
  // Set last, so that the edit field it creates is connected as well.
  SetStyle(csDropDown);
}

TComboBox::~TComboBox() = default;

void TComboBox::SetStyle(TComboBoxStyle style) {
  style_ = style;
  const QSignalBlocker blocker(combo_);
  combo_->setEditable(style == csDropDown);
  // A plain list has no edit field. Setting the same style again keeps the field, and without this
  // test its signal would be connected twice and OnChange would run twice per typed character.
  if (!combo_->lineEdit() || combo_->lineEdit() == connectedEdit_) return;
  connectedEdit_ = combo_->lineEdit();
  combo_->setInsertPolicy(QComboBox::NoInsert);
  // textEdited reports typing only, so SetText does not cause OnChange.
  QObject::connect(combo_->lineEdit(), &QLineEdit::textEdited, combo_, [this] {
    CallGuarded([this] {
      if (OnChange) OnChange(this);
    });
  });
}

int TComboBox::ItemIndex() const { return combo_->currentIndex(); }

void TComboBox::SetItemIndex(int index) {
  const QSignalBlocker blocker(combo_);
  // An index outside the list selects nothing. Since signals are blocked, no OnChange follows.
  combo_->setCurrentIndex(index >= 0 && index < combo_->count() ? index : -1);
}

UnicodeString TComboBox::Text() const { return U(combo_->currentText()); }

void TComboBox::SetText(const UnicodeString& text) {
  const QSignalBlocker blocker(combo_);
  if (combo_->isEditable()) {
    combo_->setEditText(Q(text));
    return;
  }
  // Without an edit field only an item can be shown: the first that matches without regard to
  // case, or none.
  combo_->setCurrentIndex(items_->IndexOf(text));
}

void TComboBox::SetSorted(bool sorted) {
  sorted_ = sorted;
  // Switching sorting off leaves the items in their present order.
  if (sorted) SortItems();
}

void TComboBox::SortItems() { static_cast<ComboItems&>(*items_).Sort(); }

int TComboBox::DropDownCount() const { return combo_->maxVisibleItems(); }
// At least one row stays visible, also for zero or a negative count.
void TComboBox::SetDropDownCount(int count) { combo_->setMaxVisibleItems(std::max(1, count)); }
bool TComboBox::DroppedDown() const { return combo_->view()->isVisible(); }

int TComboBox::SelStart() const {
  const QLineEdit* edit = combo_->lineEdit();
  // Without an edit field the position and the length are 0, and setting them has no effect.
  if (!edit) return 0;
  return edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
}

void TComboBox::SetSelStart(int start) {
  if (QLineEdit* edit = combo_->lineEdit()) edit->setCursorPosition(start);
}

int TComboBox::SelLength() const {
  const QLineEdit* edit = combo_->lineEdit();
  return edit ? static_cast<int>(edit->selectedText().size()) : 0;
}

void TComboBox::SetSelLength(int length) {
  if (QLineEdit* edit = combo_->lineEdit()) edit->setSelection(SelStart(), length);
}

bool TComboBox::GetTextProperty(const UnicodeString& property, UnicodeString& value) const {
  if (!SameProperty(property, "Text")) return TWinControl::GetTextProperty(property, value);
  // The text in the edit field or, in a plain list, that of the chosen item.
  value = Text();
  return true;
}

bool TComboBox::SetTextProperty(const UnicodeString& property, const UnicodeString& value) {
  if (!SameProperty(property, "Text")) return TWinControl::SetTextProperty(property, value);
  SetText(value);
  return true;
}

// --- TButton ---

TButton::TButton(TComponent* owner)
    : TWinControl(owner, new QPushButton), button_(static_cast<QPushButton*>(Handle())) {
  SetTabStop(true);
  // Otherwise Qt makes a button in a dialog the default one as soon as it has the focus, and Enter
  // would press it instead of the button chosen with SetDefault.
  button_->setAutoDefault(false);
  button_->resize(75, 25);
  // The picture can be changed in place through glyph_, so the icon is made again whenever it
  // reports a change.
  glyph_.OnChange = [this] {
    button_->setIcon(PictureAccess::Icon(glyph_));
  };
  QObject::connect(button_, &QPushButton::clicked, button_, [this] { CallGuarded([this] { Click(); }); });
}

void TButton::SetCaption(const UnicodeString& caption) {
  caption_ = caption;
  button_->setText(Q(caption));
}

void TButton::SetDefault(bool isDefault) {
  default_ = isDefault;
  button_->setDefault(isDefault);
}

void TButton::Click() {
  // The form gets the result before the click is handled, so code run by the click finds it set
  // and can still change it. Afterwards the form is not used again here, and a button outside a
  // form skips this step.
  if (TForm* form = ParentForm()) form->SetModalResult(ModalResult);
  TWinControl::Click();
}

bool TButton::GetTextProperty(const UnicodeString& property, UnicodeString& value) const {
  if (!SameProperty(property, "Caption")) return TWinControl::GetTextProperty(property, value);
  value = caption_;
  return true;
}

bool TButton::SetTextProperty(const UnicodeString& property, const UnicodeString& value) {
  if (!SameProperty(property, "Caption")) return TWinControl::SetTextProperty(property, value);
  SetCaption(value);
  return true;
}

// --- TGroupBox ---

TGroupBox::TGroupBox(TComponent* owner)
    : TWinControl(owner, new GroupBoxWidget), box_(static_cast<QGroupBox*>(Handle())) {
  box_->resize(185, 105);
}

void TGroupBox::SetCaption(const UnicodeString& caption) {
  caption_ = caption;
  box_->setTitle(Q(caption));
  // The title takes part in the style's contents area, so aligned children may need new places.
  Realign();
}

// Children that align themselves stay inside the frame and below the title, instead of filling the
// whole box.
TBounds TGroupBox::AlignArea() const {
  const QRect r = static_cast<const GroupBoxWidget*>(box_)->Contents();
  return {r.x(), r.y(), r.width(), r.height()};
}

bool TGroupBox::GetTextProperty(const UnicodeString& property, UnicodeString& value) const {
  if (!SameProperty(property, "Caption")) return TWinControl::GetTextProperty(property, value);
  value = caption_;
  return true;
}

bool TGroupBox::SetTextProperty(const UnicodeString& property, const UnicodeString& value) {
  if (!SameProperty(property, "Caption")) return TWinControl::SetTextProperty(property, value);
  // SetCaption also realigns the children, so a caption set by name has the same effect as one set
  // directly.
  SetCaption(value);
  return true;
}
