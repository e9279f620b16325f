/*
 * Turns a relation and its ancestor lines into display strings: a summary line, list items and
 * grid cells in mini-HTML. The cell functions treat row 0 as the heading and hand back the
 * caller's `value` where a row has no data. LineCell draws one position of a line for both grids.
 * LinePerson and RightPerson repeat its row arithmetic, so a change to the row order has to be
 * made in both places.
 */
#include "kinship/VerwantschapTeksten.h"

#include <cmath>
#include <cstdio>

#include "core/StringTool.h"
#include "core/Translate.h"
#include "kinship/VerwantenGrid.h"
#include "tree/Stamboom.h"
#include "tree/StamboomPersonen.h"
#include "tree/StamboomTeksten.h"

namespace VerwantschapTeksten {

namespace {

constexpr int kOwnPersonImage = 13;

UnicodeString Font(const UnicodeString& text) { return u"<FONT>" + text + u"</FONT>"; }

// The name is escaped because it goes into mini-HTML, while the icons are already markup. A number
// not in the person list gives an empty text.
UnicodeString PersonText(Stamboom& tree, uint32_t number) {
  const PERSOON_REC* person = tree.Personen().FindPersoonInLijst(number);
  if (!person) return UnicodeString();
  return HtmlEscapeLtGt(tree.Teksten().GetPersoonTekst(*person, false)) +
         tree.Teksten().GetPersoonIconenHtml(number, true);
}

UnicodeString Number(uint64_t n) { return UnicodeString::FromUtf8(std::to_string(n)); }

// Position `row` of a line shown from its ancestor (row 1) down to its own person (the last row).
UnicodeString LineCell(Stamboom& tree, const AscentList& line, int col, int row) {
  // Positions count up from the own person at 0: in a line of 4, row 1 is position 3 and row 4 is
  // position 0. Row 5 gives -1 and an empty cell. Row 0 must be handled before the call.
  const int i = static_cast<int>(line.Count()) - row;
  if (i < 0) return UnicodeString();
  const bool top = row == 1;
  const bool own = i == 0;
  UnicodeString text = top ? u"<b>" : u"";
  if (own) text += u"<i>";
  if (col == 0) {
    text += VerwantenGrid::ImageTag(own ? kOwnPersonImage
                                        : static_cast<int>(line.GetCertainty(static_cast<uint32_t>(i))));
    text += Number(line.GetNummer(static_cast<uint32_t>(i)));
  } else {
    text += PersonText(tree, line.GetPersoonNr(static_cast<uint32_t>(i)));
  }
  if (own) text += u"</i>";
  if (top) text += u"</b>";
  return Font(text);
}

}  // namespace

// 0.125 prints as "12.5000" and loses its zeros. The four fixed decimals guarantee a point, which
// stops the stripping before the whole digits: "50.0000" ends as "50", not "5".
UnicodeString Procent(double fraction) {
  const double rounded = std::round(fraction * 100 * 10000) / 10000;
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.4f", rounded);
  std::string text(buffer);
  while (!text.empty() && text.back() == '0') text.pop_back();
  if (!text.empty() && text.back() == '.') text.pop_back();
  return UnicodeString::FromUtf8(text);
}

double CodeCoefficient(const KinCodeBase& code) {
  // The sum is made a signed int before the minus, so the exponent goes below zero. Two
  // generations up and one down give 0.125.
  return std::ldexp(1.0, -static_cast<int>(Generatie(code.Up) + Generatie(code.Down)));
}

UnicodeString Samenvatting(const Relation& relation) {
  if (!relation.HasKinCodes()) return UnicodeString();
  UnicodeString text = Tr(u"Verwantschap");
  if (relation.GetLines() > 1) {
    char lines[32];
    std::snprintf(lines, sizeof lines, "%.0f", relation.GetLines());
    text += u" (" + UnicodeString::FromUtf8(lines) + u" " + Tr(u"lijnen") + u")";
  }
  return text + u" " + Tr(u"consanguïniteit") + u": " + Procent(relation.GetCoefficient()) + u"%";
}

std::vector<UnicodeString> CodeItems(Stamboom& tree, const Relation& relation) {
  std::vector<UnicodeString> items;
  for (uint32_t i = 0; i < relation.Count(); ++i) {
    const KinCode& code = relation.GetKinCode(i);
    UnicodeString item = code.GetText();
    if (const PERSOON_REC* ancestor = tree.Personen().FindPersoonInLijst(code.GetAncestor()))
      item += u" " + tree.Teksten().GetPersoonTekst(*ancestor, false);
    items.push_back(item);
  }
  return items;
}

int Generaties(const UnicodeString& text) {
  const std::string digits = text.Trim().ToUtf8();
  // At most nine digits reach stoi, so the value fits an int. A sign, a letter or an inner space
  // gives 1.
  if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) return 1;
  const int n = std::stoi(digits);
  return n < 1 ? 1 : n > 63 ? 63 : n;
}

UnicodeString LeftText(Stamboom& tree, const Relation* relation, const AscentList* left, bool total, int col,
                        int row, const UnicodeString& value) {
  if (row == 0) {
    if (total) return Font(Tr(col == 0 ? u"KinCode" : col == 1 ? u"Consanguïniteit %" : u"Persoon"));
    return Font(Tr(col == 0 ? u"Kwartier" : u"Persoon"));
  }
  if (!total) return left && left->Count() > 0 ? LineCell(tree, *left, col, row) : value;
  // Row 1 shows code 0; rows past the last code keep their stored text.
  if (!relation || static_cast<uint32_t>(row) > relation->Count()) return value;
  const KinCode& code = relation->GetKinCode(static_cast<uint32_t>(row - 1));
  if (col == 0) {
    UnicodeString text = VerwantenGrid::ImageTag(static_cast<int>(code.GetCertainty()));
    if (code.IsFull()) text += u"     ";
    return Font(text + code.GetText());
  }
  if (col == 1) return Font(Procent(CodeCoefficient(code)));
  return Font(PersonText(tree, code.GetAncestor()));
}

UnicodeString RightText(Stamboom& tree, const AscentList* left, const AscentList* right, bool total, int col,
                         int row, const UnicodeString& value) {
  if (row == 0) return Font(Tr(col == 0 ? u"Kwartier" : u"Persoon"));
  if (!total) return right && right->Count() > 0 ? LineCell(tree, *right, col, row) : value;
  if (!left || !right) return value;
  // With 3 positions left and 2 right, rows 1 to 3 draw left rows 3, 2, 1 and rows 4 and 5 draw
  // right rows 1 and 2. The ancestor ends the left part and starts the right one.
  const int l = static_cast<int>(left->Count());
  // The left line from the proband up (rows 1 to L), then the right line from the ancestor down.
  if (row <= l) return LineCell(tree, *left, col, l - row + 1);
  if (row <= l + static_cast<int>(right->Count())) return LineCell(tree, *right, col, row - l);
  return value;
}

uint32_t LinePerson(const AscentList* line, int row) {
  if (!line || row < 1 || row > static_cast<int>(line->Count())) return 0;
  return line->GetPersoonNr(line->Count() - static_cast<uint32_t>(row));
}

uint32_t RightPerson(const AscentList* left, const AscentList* right, bool total, int row) {
  if (!total) return LinePerson(right, row);
  if (!left || !right) return 0;
  const int l = static_cast<int>(left->Count());
  // Matches RightText, where this row is position row - 1 of the left line. A row below 1 falls
  // through to LinePerson, which answers 0.
  if (row >= 1 && row <= l) return left->GetPersoonNr(static_cast<uint32_t>(row - 1));
  return LinePerson(right, row - l);
}

}  // namespace VerwantschapTeksten
