#pragma once
// A memo whose lines each carry a text colour: the log panes that show errors in red between the
// other lines.
#include "platform/widgets/Graphics.h"
#include "platform/widgets/StdCtrls.h"

class TRichEdit : public TMemo {
 public:
  explicit TRichEdit(TComponent* owner);

  // Adds `text` as the new last line, in `color`.
  void AddLine(const UnicodeString& text, TColor color);
  // The same in a font style (fsBold, fsUnderline), and with a bullet ("• ") in front when asked.
  void AddLine(const UnicodeString& text, TColor color, TFontStyles style, bool bullet);
  // Replaces the text of a line, in the colour and style of its first character; a line that is
  // not there is left alone.
  void SetLineText(int index, const UnicodeString& text);
  // The font style of a line's first character.
  TFontStyles LineStyle(int index) const;
  // The text colour of a line (of its first character), as the document holds it.
  TColor LineColor(int index) const;
};
