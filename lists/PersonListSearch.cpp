/*
 * Turns typed search texts into a person record and counts the persons that share a found value.
 * BuildSearchKey fills the record with pool ids, packed dates and numbers, the form in which
 * person records hold them. CountEqualValues starts at a row of the sorted view, steps back to the
 * start of the run of equal values and counts forward from there. Value gives the text to compare,
 * and Label decides whether a kind has such a value.
 */
#include "lists/PersonListSearch.h"

#include "core/PackedDate.h"
#include "core/StringTool.h"
#include "core/Translate.h"
#include "lists/PersonCellText.h"
#include "tree/Stamboom.h"
#include "tree/StamboomPersonen.h"
#include "tree/StamboomTeksten.h"

namespace {

uint32_t Nearest(Stamboom& tree, orvf pool, const UnicodeString& text) {
  return tree.Teksten().FindNearestText(pool, text);
}

uint32_t ParsedDate(const UnicodeString& text) { return PackedDate(text).GetValue(); }

// Signs, blanks and other characters are refused before the conversion, so `value` is 0 or higher
// when the result is true.
bool Digits(const UnicodeString& text, int& value) {
  for (int i = 1; i <= text.Length(); ++i)
    if (text[i] < u'0' || text[i] > u'9') return false;
  return text.TryToInt(value);
}

// The text of the counted value of a person, from its pool; empty when it has none.
UnicodeString Value(Stamboom& tree, const PERSOON_REC& p, int kind) {
  const auto text = [&tree](orvf pool, uint32_t id) { return tree.Teksten().Text(pool, id); };
  switch (kind) {
    case PersonKolom::Tussenvoegsel: return text(orvfTussenvoegsel, p.NamePrefix);
    case PersonKolom::Achternaam: return text(orvfAchternaam, p.Surname);
    case PersonKolom::Voornaam: return text(orvfVoornaam, p.FirstNames);
    case PersonKolom::Roepnaam: return text(orvfVoornaam, p.CallName);
    case PersonKolom::Code: return text(orvfCode, p.Code);
    // The same fallback as in the cells, but without their signs, so that the bare place names are
    // compared.
    case PersonKolom::PlaatsGeboren: return text(orvfPlaats, p.BirthPlace != 0 ? p.BirthPlace : p.BaptismPlace);
    case PersonKolom::PlaatsOverleden: return text(orvfPlaats, p.DeathPlace != 0 ? p.DeathPlace : p.BurialPlace);
    default: return UnicodeString();
  }
}

// nullptr means that a kind has no value to compare. A kind named here needs a case in Value too,
// or its texts would be empty.
const char16_t* Label(int kind) {
  switch (kind) {
    case PersonKolom::Tussenvoegsel: return u"Aantal met tussenvoegsel";
    case PersonKolom::Achternaam: return u"Aantal met naam";
    case PersonKolom::Voornaam: return u"Aantal met voornaam";
    case PersonKolom::Roepnaam: return u"Aantal met roepnaam";
    case PersonKolom::PlaatsGeboren: return u"Aantal geboren in";
    case PersonKolom::PlaatsOverleden: return u"Aantal overleden in";
    case PersonKolom::Code: return u"Aantal met code";
    default: return nullptr;
  }
}

// A kind that is neither here nor in Label, such as Geslacht, counts the whole view.
bool CountsNothing(int kind) {
  return kind == PersonKolom::Geboren || kind == 6 || kind == PersonKolom::Overleden || kind == 9 ||
         kind == PersonKolom::Gewijzigd || kind == PersonKolom::Nummer;
}

}  // namespace

SearchKey BuildSearchKey(Stamboom& tree, const std::vector<SearchText>& fields) {
  SearchKey key;
  PERSOON_REC& r = key.record;
  // With two fields of one kind the later one overwrites the first; a kind without a case leaves
  // the key as it is.
  for (const SearchText& field : fields) {
    const UnicodeString& t = field.text;
    int number = 0;
    switch (field.kind) {
      case PersonKolom::Tussenvoegsel: r.NamePrefix = Nearest(tree, orvfTussenvoegsel, t); break;
      case PersonKolom::Achternaam: r.Surname = Nearest(tree, orvfAchternaam, t); break;
      case PersonKolom::Voornaam: r.FirstNames = Nearest(tree, orvfVoornaam, t); break;
      case PersonKolom::Roepnaam: r.CallName = Nearest(tree, orvfVoornaam, t); break;
      case PersonKolom::Geboren: r.BirthDate = ParsedDate(t); break;
      case PersonKolom::PlaatsGeboren: r.BirthPlace = Nearest(tree, orvfPlaats, t); break;
      case 6: r.BaptismDate = ParsedDate(t); break;
      case PersonKolom::Overleden:
        r.DeathDate = ParsedDate(t);
        // Set for the kinds about death and burial, whatever the text parses to.
        r.SetFlag(PersoonFlag::Deceased, true);
        break;
      case PersonKolom::PlaatsOverleden:
        r.DeathPlace = Nearest(tree, orvfPlaats, t);
        r.SetFlag(PersoonFlag::Deceased, true);
        break;
      case 9:
        r.BurialDate = ParsedDate(t);
        r.SetFlag(PersoonFlag::Deceased, true);
        break;
      case PersonKolom::Code: r.Code = Nearest(tree, orvfCode, t); break;
      case PersonKolom::Gewijzigd: r.ChangedDate = ParsedDate(t); break;
      case PersonKolom::Nummer:
      case PersonKolom::Match:
        // An empty field leaves the number as it was and does not count as refused.
        if (t.IsEmpty()) break;
        if (!Digits(t, number)) {
          // The other fields are still filled in, so the caller has to look at digitsRefused
          // before relying on the key.
          key.digitsRefused = true;
          break;
        }
        if (field.kind == PersonKolom::Nummer) r.Number = static_cast<uint32_t>(number);
        // The match column orders by the match mark: the key must be that field.
        else r.OnlineResultMark = static_cast<uint32_t>(number) + 1;
        break;
      default: break;
    }
  }
  return key;
}

UnicodeString CountEqualValues(Stamboom& tree, int position, int kind) {
  objPersonenLijst& list = tree.Personen().List();
  if (CountsNothing(kind) || position < 0 || static_cast<uint32_t>(position) >= list.CountView()) return UnicodeString();
  const PERSOON_REC& found = *list.GetViewItem(position);
  const UnicodeString value = Value(tree, found, kind);
  const char16_t* label = Label(kind);
  const bool textKind = label && kind != PersonKolom::PlaatsGeboren && kind != PersonKolom::PlaatsOverleden;
  const auto equal = [&](uint32_t at) {
    if (!label) return true;
    const UnicodeString other = Value(tree, *list.GetViewItem(at), kind);
    // A text kind ends at an empty value; a place kind counts a person without one as equal.
    if (other.IsEmpty()) return !textKind;
    return nsStringTool::Compare(other, value, nsStringTool::IgnoreCase | nsStringTool::IgnoreDiacritics) == 0;
  };
  uint32_t first = static_cast<uint32_t>(position);
  // Without a value to compare every person counts: the whole view.
  if (!label) first = 0;
  while (first > 0 && equal(first - 1)) --first;
  // With the found row at 5 and equal values in rows 4 to 6, `first` has gone back to 4 and the
  // count becomes 3.
  uint32_t count = 0;
  for (uint32_t at = first; at < list.CountView() && equal(at); ++at) ++count;
  UnicodeString text = label ? Tr(label) + u" " + value : UnicodeString();
  // The count is 0 when the found person has no value of a text kind; the number is then left off.
  if (count != 0) text += u": " + IntToStr(static_cast<int>(count));
  return text;
}
