/*
 * Edits the memo's QTextDocument directly, one text block per line, with colour and font style
 * kept as character formats in the document and nowhere else. AddLine writes a format, and
 * SetLineText, LineColor and LineStyle read it back from a line's first character. These edits do
 * not pass through TMemo's Edit, so a change reaches OnChange the way typing does.
 */
#include "platform/widgets/RichEdit.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include "platform/widgets/QtBridge.h"

namespace {
QPlainTextEdit* EditOf(const TRichEdit& edit) { return static_cast<QPlainTextEdit*>(edit.Handle()); }
}  // namespace

TRichEdit::TRichEdit(TComponent* owner) : TMemo(owner) { SetReadOnly(true); }

void TRichEdit::AddLine(const UnicodeString& text, TColor color) { AddLine(text, color, 0, false); }

void TRichEdit::AddLine(const UnicodeString& text, TColor color, TFontStyles style, bool bullet) {
  QTextDocument* doc = EditOf(*this)->document();
  QTextCursor cursor(doc);
  cursor.movePosition(QTextCursor::End);
  // An empty document already has one block, so the first line goes into it; a new block there
  // would leave a blank line on top.
  if (!doc->isEmpty()) cursor.insertBlock();
  QTextCharFormat format;
  format.setForeground(ToQColor(color));
  format.setFontWeight((style & fsBold) != 0 ? QFont::Bold : QFont::Normal);
  format.setFontUnderline((style & fsUnderline) != 0);
  // One line: line breaks inside the text would make lines of their own without the colour.
  QString line = Q(bullet ? u"\u2022 " + text : text);
  line.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
  cursor.insertText(line, format);
}

void TRichEdit::SetLineText(int index, const UnicodeString& text) {
  // An index without a block gives an invalid one, and the call changes nothing.
  const QTextBlock block = EditOf(*this)->document()->findBlockByNumber(index);
  if (!block.isValid()) return;
  QTextCursor cursor(block);
  // charFormat describes the character before the cursor, so the cursor steps past the first
  // character to read its format.
  cursor.movePosition(QTextCursor::NextCharacter);
  const QTextCharFormat format = cursor.charFormat();
  cursor.movePosition(QTextCursor::StartOfBlock);
  // The selection ends before the line break, so inserting over it replaces this line's text and
  // keeps the lines around it apart.
  cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
  QString line = Q(text);
  line.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
  cursor.insertText(line, format);
}

TColor TRichEdit::LineColor(int index) const {
  const QTextBlock block = EditOf(*this)->document()->findBlockByNumber(index);
  if (!block.isValid()) return clDefault;
  QTextCursor cursor(block);
  cursor.movePosition(QTextCursor::NextCharacter);
  const QColor color = cursor.charFormat().foreground().color();
  return RGB(color.red(), color.green(), color.blue());
}

TFontStyles TRichEdit::LineStyle(int index) const {
  const QTextBlock block = EditOf(*this)->document()->findBlockByNumber(index);
  if (!block.isValid()) return 0;
  QTextCursor cursor(block);
  cursor.movePosition(QTextCursor::NextCharacter);
  const QTextCharFormat format = cursor.charFormat();
  return (format.fontWeight() >= QFont::Bold ? fsBold : 0u) | (format.fontUnderline() ? fsUnderline : 0u);
}
