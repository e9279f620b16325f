/*
 * Builds the HTML text of single grid cells, for the list of relatives and for the path up to an
 * ancestor. Row 0 is the header in both grids, and data rows count from 1. With nothing to show,
 * the cell functions hand back the value passed in. PathCellText and PathRowPerson must keep the
 * same row order, or a row would show one person and stand for another.
 */
#include "kinship/VerwantenGrid.h"

#include "core/StringTool.h"
#include "core/Translate.h"
#include "kinship/Verwanten.h"
#include "tree/Stamboom.h"
#include "tree/StamboomPersonen.h"
#include "tree/StamboomTeksten.h"

namespace VerwantenGrid {

namespace {

// Shown at position 0 of a path, the person itself, where there is no link certainty to show.
constexpr int kOwnPersonImage = 13;

UnicodeString Header(const char16_t* text) { return u"<FONT>" + Tr(text) + u"</FONT>"; }

UnicodeString CodeText(const KinCodeBase& code) { return code.Up == 0 ? UnicodeString() : GetKinCodeText(code); }

// Only the person's text is escaped; the icons are markup and are appended as they are.
UnicodeString PersonText(Stamboom& tree, const PERSOON_REC& person) {
  return HtmlEscapeLtGt(tree.Teksten().GetPersoonTekst(person, false)) +
         tree.Teksten().GetPersoonIconenHtml(person.Number, true);
}

}  // namespace

UnicodeString ImageTag(int index) { return u"<IMG src=\"idx:" + IntToStr(index) + u"\">"; }

UnicodeString VerwantText(Stamboom& tree, objVerwantenLijst& list, int col, int row, bool showReliability,
                          bool longForm, const UnicodeString& value) {
  if (row == 0) return Header(col == 0 ? u"Primaire KinCode" : u"Persoon");
  if (list.Count() == 0) return value;
  // There is no upper check here: the caller must keep row at or below list.Count().
  const PERSOON_REC& r = list.GetPersoon(static_cast<uint32_t>(row - 1));
  UnicodeString text;
  if (col == 0) {
    if (showReliability) text += ImageTag(static_cast<int>(r.GetVerwantschapZekerheid()));
    text += u"<FONT>" + CodeText(r.Kinship) + u"  " + CodeText(r.GetSecondKinship());
  } else {
    const PERSOON_REC stored = tree.Personen().GetPersoonRec(r.Number);
    text += tree.Teksten().GetPersoonKleurHtml(stored);
    const UnicodeString kin = Verwanten::VerwantschapTekst(r, false, longForm, true);
    if (!kin.Trim().IsEmpty()) text += kin + u" ";
    text += PersonText(tree, r);
  }
  return text + u"</FONT>";
}

UnicodeString PathCellText(Stamboom& tree, const AscentList& path, int col, int row, bool showReliability,
                      const UnicodeString& value) {
  if (row == 0) return Header(col == 0 ? u"Kwartier" : u"Persoon");
  if (path.Count() == 0) return value;
  // The path runs from the person upward but is shown the other way round: with 4 positions row 1
  // shows position 3, the ancestor, and row 4 shows position 0.
  const int i = static_cast<int>(path.Count()) - row;
  if (i < 0) return value;
  UnicodeString text = row == 1 ? u"<b>" : u"";
  if (col == 0) {
    if (showReliability)
      text += ImageTag(i == 0 ? kOwnPersonImage : static_cast<int>(path.GetCertainty(static_cast<uint32_t>(i))));
    text += u"<FONT>" + UnicodeString::FromUtf8(std::to_string(path.GetNummer(static_cast<uint32_t>(i))));
  } else {
    const PERSOON_REC person = tree.Personen().GetPersoonRec(path.GetPersoonNr(static_cast<uint32_t>(i)));
    text += tree.Teksten().GetPersoonKleurHtml(person);
    if (person.Number != 0) text += PersonText(tree, person);
  }
  return text + (row == 1 ? u"</b></FONT>" : u"</FONT>");
}

// Gives 0 for the header and for rows past the path. With 4 positions row 1 gives the person at
// position 3.
uint32_t PathRowPerson(const AscentList& path, int row) {
  if (row < 1 || row > static_cast<int>(path.Count())) return 0;
  return path.GetPersoonNr(path.Count() - static_cast<uint32_t>(row));
}

}  // namespace VerwantenGrid
