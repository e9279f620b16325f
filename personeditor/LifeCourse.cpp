/*
 * Builds the markup for drawn grid cells by adding to the stored text, which is passed in and
 * never altered. Text from the line is escaped first and its line feeds become breaks afterwards;
 * in the other order the break tags would be escaped too.
 */
#include "personeditor/LifeCourse.h"

#include "core/StringTool.h"
#include "core/Translate.h"
#include "model/Levensloop.h"

namespace LifeCourse {

namespace {

// Escaped, with line feeds as line breaks.
UnicodeString Html(const UnicodeString& text) { return nsStringTool::ReplaceChar(HtmlEscape(text), u'\n', u"<br />"); }

}  // namespace

UnicodeString ImageTag(int n) { return u"<IMG src=\"idx:" + IntToStr(n) + u"\">"; }

UnicodeString HeaderText(int col, const UnicodeString& stored) {
  if (col == 0) return stored + u"<FONT>" + Tr(u"Leeftijd") + u"</FONT>";
  if (col == 1) return stored + u"<FONT>" + Tr(u"Persoon") + u"</FONT>";
  // Other columns have no added heading.
  return stored;
}

UnicodeString AgeText(const UnicodeString& stored, const Levensloop& line) {
  return stored + u"</FONT>" + Html(line.GetLeeftijd()) + u" " + u"</FONT>";
}

// The colour tag and icons go in as markup, unescaped, so the caller must pass finished tags; only
// the descriptions are escaped.
UnicodeString EventText(const UnicodeString& stored, const Levensloop& line, bool showReliability,
                        const UnicodeString& colourTag, const UnicodeString& icons) {
  UnicodeString text = stored;
  if (showReliability) text += ImageTag(line.GetImage());
  text += colourTag + Html(line.GetOmschrijving1());
  // An empty first description adds no leading blank.
  if (!line.GetOmschrijving1().IsEmpty()) text += u" ";
  text += Html(line.GetOmschrijving2()) + u" " + Html(line.GetOmschrijving3());
  return text + icons + u"</FONT>";
}

}  // namespace LifeCourse
