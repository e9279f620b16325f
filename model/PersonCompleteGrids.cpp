// The ten relatives grids of the person window, filled as HTML cells from the aggregate's lists.
// Every text from the tree is escaped once where it enters a cell; the links in cells come only
// from the program's own markup.
#include "core/StringTool.h"
#include "core/Translate.h"
#include "model/PersonComplete.h"
#include "model/fields/TagTable.h"
#include "settings/nsOrvelinSettings.h"
#include "tree/Stamboom.h"
#include "tree/StamboomGroepen.h"
#include "tree/StamboomRelaties.h"
#include "tree/StamboomTeksten.h"
#include "tree/objFeit.h"

namespace {

UnicodeString Image(uint32_t index) { return u"<IMG src=\"idx:" + ULongToString(index) + u"\">"; }

UnicodeString Bracketed(const char16_t* word) { return u"[" + Tr(word) + u"] "; }

// Raw ampersands of the program's own texts become references; the references it writes stay.
UnicodeString EscapeAmpersands(const UnicodeString& text) {
  UnicodeString escaped = nsStringTool::ReplaceChar(text, u'&', u"&amp;");
  for (const char16_t* reference : {u"lt;", u"gt;", u"nbsp;"}) {
    escaped = nsStringTool::ReplaceAll(escaped, u"&amp;" + UnicodeString(reference), u"&" + UnicodeString(reference));
  }
  return escaped;
}

// The grid modes of the description of a related person.
constexpr int32_t kModusPartner = 1;
constexpr int32_t kModusOuder = 2;
constexpr int32_t kModusKind = 3;
constexpr int32_t kModusGezin = 6;
constexpr int32_t kModusGetuigeHuwelijk = 0;
constexpr int32_t kModusGetuigeGeboorte = 9;
constexpr int32_t kModusGetuigeOverlijden = 10;

constexpr int kRijHoogteFeit = 100;
constexpr uint32_t kGroepBijwerkenIcoon = 18;

const char16_t* QualifierWord(int32_t soort) {
  switch (soort) {
    case RelatieSoort::Adoptie: return u"[adoptie]";
    case RelatieSoort::Pleeg: return u"[pleeg]";
    case RelatieSoort::Stief: return u"[stief]";
    case RelatieSoort::Wettig: return u"[wettig]";
    default: return nullptr;
  }
}

const char16_t* OtherParentWord(uint32_t soort) {
  static const char16_t* const words[] = {u" biologisch", u" adoptie", u" pleeg", u" stief", u" wettig"};
  return soort < 5 ? words[soort] : nullptr;
}

UnicodeString Numbered(uint32_t position) { return u"(" + ULongToString(position + 1) + u") "; }

}  // namespace

// --- One related person ---------------------------------------------------------------------------

UnicodeString PersonComplete::GetPerelIconen(const PERSOON_REC& persoon, const PEREL& entry) const {
  const auto& screen = nsOrvelinSettings::PreferencesScreenMain;
  UnicodeString icons;
  if (screen.ShowReliability) icons += Image(entry.Relatie.Betrouwbaarheid);
  const int16_t type = entry.Relatie.Type;
  if (!screen.ShowGender || type == RelatieType::AlsGetuigeHuwelijk || type == RelatieType::AlsGetuigeRegistratie) {
    return icons;
  }
  switch (persoon.Sex) {
    case 0: return icons + Image(4) + u" ";
    case 1: return icons + Image(5) + u" ";
    case 2: return icons + Image(6) + u" ";
    case 3: return icons + u"\u26A5 ";
    default: return icons;
  }
}

UnicodeString PersonComplete::GetPerelCelTekst(const PERSOON_REC& persoon, const PEREL& entry, int32_t mode,
                                               const UnicodeString& prefix, int32_t icon) {
  const bool zelf = persoon.Number == Persoon.Number;
  UnicodeString cell;
  if (icon >= 0) cell += Image(static_cast<uint32_t>(icon));
  if (mode == kModusOuder || mode == kModusKind) {
    cell += Tree->Teksten().GetPersoonKleurHtml(persoon);
    if (const char16_t* word = QualifierWord(entry.Relatie.Soort)) cell += Tr(word) + u" ";
    cell += prefix;
  } else {
    const UnicodeString description =
        Tree->Relaties().GetRelatieOmschrijving(Persoon, persoon, mode, prefix, true, false);
    cell += description;
    if (description.Pos(u"[") > 0) cell += u" ";
  }
  cell = EscapeAmpersands(cell);
  cell += HtmlEscape(Tree->Teksten().GetPersoonTekst(persoon, false));
  cell += zelf ? u"</i></font>" : u"</font>";
  cell += EscapeAmpersands(Tree->Teksten().GetPersoonIconenHtml(persoon.Number, true));
  return cell;
}

// --- The grids ------------------------------------------------------------------------------------

void PersonComplete::VulGrid(uint32_t tagCode, IGridSink& grid) {
  grid.SetSelectCellSuspended(true);
  grid.SetCells(0, 0, UnicodeString());
  switch (static_cast<int32_t>(tagCode)) {
    case TagCode(u"_FATH"):
      FillPersonGrid(grid, Ouders, kModusOuder, {});
      break;
    case TagCode(u"_RELA"): {
      const int32_t count = static_cast<int32_t>(Partners.Count());
      if (count > 0 && (CurrentRelatieIndex < 0 || CurrentRelatieIndex >= count)) CurrentRelatieIndex = 0;
      FillPersonGrid(grid, Partners, kModusPartner, PartnerPrefixes());
      if (count > 0) grid.SetRow(CurrentRelatieIndex);
      break;
    }
    case TagCode(u"_CHIL"): {
      FillPersonGrid(grid, Kinderen, kModusKind, ChildPrefixes());
      const uint32_t relatieId = GetCurrentRelatie().Relatie.HuwelijkId;
      for (uint32_t i = 0; i < Kinderen.Count(); ++i) {
        if (Kinderen[i].Relatie.HuwelijkId != relatieId) continue;
        grid.SetRow(static_cast<int>(i));
        break;
      }
      break;
    }
    case TagCode(u"_FAMI"):
      FillPersonGrid(grid, BroersEnZusters, kModusGezin, {});
      break;
    case TagCode(u"_BIRW"): {
      std::vector<UnicodeString> prefixes;
      for (const PEREL& w : GetuigenGeboorte) prefixes.push_back(Bracketed(w.Relatie.Soort != 0 ? u"doop" : u"aangifte"));
      FillWitnessGrid(grid, GetuigenGeboorte, kModusGetuigeGeboorte, prefixes);
      break;
    }
    case TagCode(u"_DERW"): {
      std::vector<UnicodeString> prefixes;
      for (const PEREL& w : GetuigenOverlijden) {
        const char16_t* word = u"aangifte";
        if (w.Relatie.Soort != 0) word = Persoon.BurialKind != 0 ? u"begrafenis" : u"crematie";
        prefixes.push_back(Bracketed(word));
      }
      FillWitnessGrid(grid, GetuigenOverlijden, kModusGetuigeOverlijden, prefixes);
      break;
    }
    case TagCode(u"_MARW"): {
      const int32_t count = static_cast<int32_t>(Partners.Count());
      if (count == 0) {
        FillWitnessGrid(grid, emptyGetuigen_, kModusGetuigeHuwelijk, {});
        break;
      }
      if (CurrentRelatieIndex < 0 || CurrentRelatieIndex >= count) CurrentRelatieIndex = 0;
      const Relatie& relatie = Relaties[static_cast<size_t>(CurrentRelatieIndex)];
      std::vector<UnicodeString> prefixes;
      for (const PEREL& w : relatie.Getuigen) {
        const int32_t soort = w.Relatie.Soort;
        if (relatie.Huwelijk.RelationType != HuwelijkType::Geregistreerd && soort == RelatieSoort::Burgerlijk) {
          prefixes.push_back(Bracketed(u"burgerlijk"));
        } else if (soort == RelatieSoort::Kerkelijk) {
          prefixes.push_back(Bracketed(u"kerkelijk"));
        } else if (soort == RelatieSoort::Ondertrouw) {
          prefixes.push_back(Bracketed(u"ondertrouw"));
        } else {
          prefixes.push_back(UnicodeString());
        }
      }
      FillWitnessGrid(grid, relatie.Getuigen, kModusGetuigeHuwelijk, prefixes);
      break;
    }
    case TagCode(u"_WITN"):
      FillWitnessedGrid(grid);
      break;
    case TagCode(u"_FACT"):
      FillFactGrid(grid);
      break;
    case TagCode(u"_GROU"):
      FillGroupGrid(grid);
      break;
    default:
      break;
  }
  grid.SetSelectCellSuspended(false);
}

void PersonComplete::FillPersonGrid(IGridSink& grid, const PERSOON_RELATIE& list, int32_t mode,
                                    const std::vector<UnicodeString>& prefixes) {
  for (int row = 0; row < grid.RowCount(); ++row) {
    grid.SetCells(1, row, UnicodeString());
    grid.SetInts(2, row, 0);
  }
  grid.SetRowCount(list.IsEmpty() ? 1 : static_cast<int>(list.Count()));
  for (uint32_t i = 0; i < list.Count(); ++i) {
    const PEREL& entry = list[i];
    const UnicodeString prefix = i < prefixes.size() ? prefixes[i] : UnicodeString();
    const int row = static_cast<int>(i);
    grid.SetCells(1, row, GetPerelIconen(entry.Persoon, entry) + GetPerelCelTekst(entry.Persoon, entry, mode, prefix, -1));
    grid.SetInts(2, row, static_cast<int>(entry.Persoon.Number));
    grid.AutoSizeRow(row, 0);  // the text wraps in a narrow pane
  }
}

void PersonComplete::FillWitnessGrid(IGridSink& grid, const PERSOON_RELATIE& list, int32_t mode,
                                     const std::vector<UnicodeString>& prefixes) {
  grid.SetRowCount(list.IsEmpty() ? 1 : static_cast<int>(list.Count()));
  for (uint32_t i = 0; i < list.Count(); ++i) {
    const PEREL& entry = list[i];
    const UnicodeString prefix = i < prefixes.size() ? prefixes[i] : UnicodeString();
    grid.SetCells(0, static_cast<int>(i),
                  GetPerelIconen(entry.Persoon, entry) + GetPerelCelTekst(entry.Persoon, entry, mode, prefix, -1));
  }
}

std::vector<UnicodeString> PersonComplete::PartnerPrefixes() const {
  std::vector<UnicodeString> prefixes(Partners.Count());
  if (Kinderen.IsEmpty() || IsEenGezin()) return prefixes;
  for (uint32_t i = 0; i < Partners.Count(); ++i) prefixes[i] = Numbered(i);
  return prefixes;
}

std::vector<UnicodeString> PersonComplete::ChildPrefixes() const {
  std::vector<UnicodeString> prefixes(Kinderen.Count());
  if (IsEenGezin()) return prefixes;
  for (uint32_t c = 0; c < Kinderen.Count(); ++c) {
    const PEREL& child = Kinderen[c];
    UnicodeString prefix = u"(0) ";
    bool found = false;
    for (uint32_t p = 0; p < Partners.Count() && !found; ++p) {
      if (Partners[p].Relatie.HuwelijkId != child.Relatie.HuwelijkId) continue;
      prefix = Numbered(p);
      found = true;
    }
    for (uint32_t p = 0; p < Partners.Count() && !found; ++p) {
      if (Partners[p].Relatie.Verwant != child.OtherParent) continue;
      prefix = u"(" + ULongToString(p + 1);
      const bool otherRole = static_cast<uint32_t>(child.Relatie.Soort) != child.OtherParentSoort;
      if (const char16_t* word = otherRole ? OtherParentWord(child.OtherParentSoort) : nullptr) prefix += Tr(word);
      prefix += u") ";
      found = true;
    }
    prefixes[c] = prefix;
  }
  return prefixes;
}

UnicodeString PersonComplete::WitnessedWord(const PEREL& entry) const {
  const int32_t soort = entry.Relatie.Soort;
  switch (entry.Relatie.Type) {
    case RelatieType::AlsGetuigeHuwelijk:
      if (soort == RelatieSoort::Burgerlijk) return Bracketed(u"burgerlijk huwelijk");
      if (soort == RelatieSoort::Kerkelijk) return Bracketed(u"kerkelijk huwelijk");
      if (soort == RelatieSoort::Ondertrouw) return Bracketed(u"ondertrouw");
      return UnicodeString();
    case RelatieType::AlsGetuigeRegistratie:
      return Bracketed(u"geregistreerd partner");
    case RelatieType::AlsGetuigeGeboorte:
    case RelatieType::AlsGetuigeDoop:
      return Bracketed(soort == 0 ? u"geboorte-aangifte" : u"doop");
    case RelatieType::AlsGetuigeOverlijden:
    case RelatieType::AlsGetuigeBegrafenis:
      if (soort == 0) return Bracketed(u"overlijdensaangifte");
      return Bracketed(entry.Persoon.BurialKind != 0 ? u"begrafenis" : u"crematie");
    default:
      return UnicodeString();
  }
}

void PersonComplete::FillWitnessedGrid(IGridSink& grid) {
  grid.SetRowCount(GetuigeBij.IsEmpty() ? 1 : static_cast<int>(GetuigeBij.Count()));
  for (uint32_t i = 0; i < GetuigeBij.Count(); ++i) {
    const PEREL& entry = GetuigeBij[i];
    // The event text escapes the names it holds itself.
    const UnicodeString event = Tree->Teksten().GetGetuigeGebeurtenisTekst(
        entry.Persoon, entry.Relatie.Type, entry.Relatie.Soort, entry.Relatie.HuwelijkId);
    grid.SetCells(0, static_cast<int>(i),
                  EscapeAmpersands(GetPerelIconen(entry.Persoon, entry) + WitnessedWord(entry)) + event +
                      EscapeAmpersands(Tree->Teksten().GetPersoonIconenHtml(entry.Persoon.Number, true)));
  }
}

void PersonComplete::FillFactGrid(IGridSink& grid) {
  static const char16_t* const titles[] = {u"Feit", u"Periode", u"Bron", u"Inhoud", u"Notitie"};
  // The rows first: a grid that has only its header row yet gets the one it clears.
  grid.SetRowCount(Feiten.empty() ? 2 : static_cast<int>(Feiten.size()) + 1);
  for (int col = 0; col < 5; ++col) {
    grid.SetCells(col, 0, u"<FONT>" + Tr(titles[col]) + u"</FONT>");
    grid.SetCells(col, 1, UnicodeString());
  }
  for (size_t i = 0; i < Feiten.size(); ++i) {
    const FEIT& feit = Feiten[i];
    const int row = static_cast<int>(i) + 1;
    bool vervolg = false;
    if (i > 0) {
      const FEIT& vorige = Feiten[i - 1];
      vervolg = feit.Kind != FeitSoort::Categorie ? feit.Kind == vorige.Kind
                                                 : vorige.Kind == FeitSoort::Categorie && vorige.Value == feit.Value;
    }
    grid.SetCells(0, row,
                  vervolg ? UnicodeString()
                          : u"<FONT><b>" + HtmlEscape(GetFeitSoortTekst(feit, Tree)) + u"</b></FONT>");
    grid.SetCells(1, row, u"<FONT>" + GetFeitPeriodeTekst(feit));
    // The fact texts come with their ampersands escaped; the rest is escaped here.
    grid.SetCells(2, row, u"<FONT>" + HtmlEscapeLtGt(GetFeitBronTekst(feit, Tree)));
    grid.SetCells(3, row, u"<FONT>" + TextToHtml(GetFeitWaardeTekst(feit, Tree)));
    grid.SetCells(4, row, u"<FONT>" + HtmlEscapeLtGt(GetFeitNotitieTekst(feit, Tree)));
    grid.AutoSizeRow(row, kRijHoogteFeit);
    if (!grid.HasScrollBar(4, row)) grid.AddScrollBar(4, row);
  }
}

void PersonComplete::FillGroupGrid(IGridSink& grid) {
  grid.SetRowCount(Groepen.empty() ? 1 : static_cast<int>(Groepen.size()));
  for (size_t i = 0; i < Groepen.size(); ++i) {
    const GROEP& groep = Groepen[i];
    UnicodeString cell = u"<FONT>";
    if (groep.IsOutOfDate()) cell += Image(kGroepBijwerkenIcoon);
    cell += HtmlEscape(Tree->Teksten().Text(orvfGroepNaam, groep.NameId));
    cell += u" (" + ULongToString(Tree->Groepen().Links().CountLinks(groep.Number, ObjectSoort::Groep)) + u")";
    cell += u"</FONT>";
    grid.SetCells(0, static_cast<int>(i), cell);
  }
}
