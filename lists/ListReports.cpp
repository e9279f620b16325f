/*
 * Builds each overview as one growing string: a title or heading, a table head where there are
 * columns, then a table row for each entry that passes the checks. Person rows run through
 * PersonenlijstCell, which picks a helper by column kind; the helpers return finished HTML, so the
 * loops add it without escaping again. Row numbers coming in are 1-based, while the view and the
 * calendar entries count from 0. Nothing is kept between calls, and an empty step function is
 * allowed.
 */
#include "lists/ListReports.h"

#include <algorithm>

#include "core/PackedDate.h"
#include "core/StringTool.h"
#include "core/TimeOfDay.h"
#include "core/Translate.h"
#include "lists/KalenderItems.h"
#include "lists/PersonCellText.h"
#include "platform/runtime/RegionalSettings.h"
#include "settings/nsOrvelin.h"
#include "tree/Stamboom.h"
#include "tree/StamboomPersonen.h"
#include "tree/StamboomPublicatie.h"
#include "tree/StamboomRelaties.h"
#include "tree/StamboomTeksten.h"

namespace {

// Id 0 stands for no text, and the pool is tested before it is read, so a tree without that pool
// gives an empty cell. The result is already escaped; escaping it again would show the entities as
// text.
UnicodeString PoolText(Stamboom& tree, orvf pool, uint32_t id) {
  if (id == 0 || !tree.Teksten().HasPool(pool)) return UnicodeString();
  return HtmlEscape(tree.Teksten().Text(pool, id));
}

UnicodeString Date(uint32_t value) { return PackedDate::FormatHtml(PackedDate(value)); }

// A stored 0 gives no text instead of a clock time.
UnicodeString Time(uint32_t value) { return value == 0 ? UnicodeString() : objTime(value).Format(2); }

// Indexed by column kind, so the order must follow the PersonKolom constants. A kind without a
// title needs its empty string here: a missing entry at the end would be a null pointer, and the
// header loop reads the first character of each title it shows.
const char16_t* const kTitles[PersonKolom::Count] = {
    u"tv",       u"Achternaam", u"Voornaam", u"Roepnaam", u"Geboren/gedoopt", u"Plaats geboren/gedoopt",
    u"",         u"Overleden/begraven",      u"Plaats overleden/begraven",     u"",
    u"Uitzoeken", u"M/V",       u"Code",     u"",         u"Gewijzigd",       u"Intern#",
    u"Relatie",  u"Generatie",  u"Match"};

// The widths are indexed by kind, not by place on the screen. A width of 0 means hidden; the
// symbols column stays out of the report whatever its width.
bool Shown(const GridColumnTables& tables, int kind) {
  return tables.visibleWidths[kind] != 0 && kind != PersonKolom::Symbolen;
}

UnicodeString Surname(Stamboom& tree, const PERSOON_REC& p, bool particleShown) {
  UnicodeString text = PoolText(tree, orvfAchternaam, p.Surname);
  // With the prefix in a column of its own the surname stands bare, so that the prefix does not
  // appear twice in a row.
  if (particleShown || p.NamePrefix == 0) return text;
  const UnicodeString particle = PoolText(tree, orvfTussenvoegsel, p.NamePrefix);
  // A prefix id can still yield an empty text; without this test the surname would start with a
  // stray space.
  if (particle.IsEmpty()) return text;
  // "d'Ancona" and "'t Hart": only a prefix that is one letter and an apostrophe joins.
  const bool joins = particle.SubString(2, particle.Length()) == u"'";
  return particle + (joins ? u"" : u" ") + text;
}

UnicodeString Research(const PERSOON_REC& p) {
  UnicodeString text;
  for (const auto& [flag, letter] : kResearchLetters)
    if (p.GetFlag(flag)) text += HtmlEscape(Tr(letter));
  // The further flags share a single mark: one or five of them set both add just one "!" after the
  // letters.
  const auto set = [&p](PersoonFlag flag) { return p.GetFlag(flag); };
  if (std::any_of(std::begin(kResearchFurther), std::end(kResearchFurther), set)) text += u"!";
  return text;
}

UnicodeString Changed(const PERSOON_REC& p) {
  // A record with a change date shows that moment alone. One never changed shows its creation,
  // followed by [NA] when its origin is Ingevoerd and [NG] for any other origin.
  if (p.ChangedDate != 0) return Date(p.ChangedDate) + u" " + Time(p.ChangedTime);
  return Date(p.CreatedDate) + u" " + Time(p.CreatedTime) +
         HtmlEscape(Tr(p.Origin == PersoonHerkomst::Ingevoerd ? u"[NA]" : u"[NG]"));
}

UnicodeString Partners(Stamboom& tree, const PERSOON_REC& p) {
  PERSOON_RELATIE partners;
  tree.Relaties().Relatives(p.Number, RelatieType::Partner, p.GetFlag(PersoonFlag::PartnersOrdered) ? 1 : 0,
                                partners);
  UnicodeString text;
  // One line per partner, in the order Relatives delivers. The break is markup, so only the name
  // is escaped and not the finished text.
  for (const PEREL& entry : partners)
    text +=
        Date(entry.RelationDate) + u" " + HtmlEscape(tree.Teksten().GetPersoonTekst(entry.Persoon, false)) + u"<br />";
  return text;
}

UnicodeString Sex(const PERSOON_REC& p) {
  if (p.Sex == Geslacht::Onbekend) return u"?";
  return HtmlEscape(Tr(p.Sex == Geslacht::Man ? u"Man" : u"Vrouw"));
}

// Empty unless matching is in use, the person takes part in it and the result mark is not 0.
UnicodeString Match(const PERSOON_REC& p) {
  if (nsOrvelin::OnlineMatchingState == nsOrvelin::kMatchingNotInUse) return UnicodeString();
  if (!p.GetFlag(PersoonFlag::OnlineMatching) || p.OnlineResultMark == 0) return UnicodeString();
  return IntToStr(static_cast<int>(p.OnlineResultMark));
}

// The event's value with its mark, or else the other event's (baptism for birth, burial for death).
template <class Text>
UnicodeString Either(uint32_t value, const char16_t* mark, uint32_t other, const char16_t* otherMark, Text text) {
  // The choice is made per field, not per event: a person with a birth date but only a baptism
  // place gets "*" in the date column and "&tilde;" in the place column. When both values are 0 no
  // mark is written either. The marks are HTML already and must not be escaped.
  if (value != 0) return mark + text(value);
  return other != 0 ? otherMark + text(other) : UnicodeString();
}

UnicodeString Nobr(const UnicodeString& text) { return u"<nobr>" + text + u"</nobr>"; }

}  // namespace

// Returns markup ready for the page. An unknown kind gives an empty cell, so the row keeps its
// number of columns.
UnicodeString PersonenlijstCell(Stamboom& tree, const PERSOON_REC& p, int kind, bool particleShown) {
  const auto place = [&tree](uint32_t id) { return PoolText(tree, orvfPlaats, id); };
  switch (kind) {
    case PersonKolom::Tussenvoegsel: return PoolText(tree, orvfTussenvoegsel, p.NamePrefix);
    case PersonKolom::Achternaam: return Surname(tree, p, particleShown);
    case PersonKolom::Voornaam: return PoolText(tree, orvfVoornaam, p.FirstNames);
    case PersonKolom::Roepnaam: return PoolText(tree, orvfVoornaam, p.CallName);
    case PersonKolom::Geboren: return Nobr(Either(p.BirthDate, u"*", p.BaptismDate, u"&tilde;", Date));
    case PersonKolom::PlaatsGeboren: return Either(p.BirthPlace, u"*", p.BaptismPlace, u"&tilde;", place);
    case PersonKolom::Overleden: return Nobr(Either(p.DeathDate, u"+", p.BurialDate, u"[]", Date));
    case PersonKolom::PlaatsOverleden: return Either(p.DeathPlace, u"+", p.BurialPlace, u"[]", place);
    case PersonKolom::Uitzoeken: return Research(p);
    case PersonKolom::Geslacht: return Sex(p);
    case PersonKolom::Code: return PoolText(tree, orvfCode, p.Code);
    case PersonKolom::Gewijzigd: return Nobr(Changed(p));
    case PersonKolom::Nummer: return RegionalSettings::FormatThousands(p.Number);
    case PersonKolom::Relatie: return Partners(tree, p);
    case PersonKolom::Generatie:
      return HtmlEscape(tree.Teksten().GetGeneratiesTekst(p.Number, false));
    case PersonKolom::Match: return Match(p);
    default: return UnicodeString();
  }
}

UnicodeString PersonenlijstBody(Stamboom& tree, const GridColumnTables& tables,
                                const std::function<bool(int row)>& selected, const ReportStep& step) {
  UnicodeString body = u"<p><b>" + Tr(u"Personenlijst") + u" " + HtmlEscape(tree.GetBestandsnaam()) +
                       u"</b></p><table><tr>";
  for (int column = 0; column < tables.count; ++column) {
    const int kind = tables.order[column];
    // The empty titles are not sent through the translation; the cell is still written, to keep
    // the header in line with the rows.
    if (Shown(tables, kind)) body += u"<td><i>" + (*kTitles[kind] ? Tr(kTitles[kind]) : UnicodeString()) + u"</i></td>";
  }
  body += u"</tr>";
  const bool particleShown = tables.visibleWidths[PersonKolom::Tussenvoegsel] != 0;
  const uint32_t count = tree.Personen().List().CountView();
  for (uint32_t i = 0; i < count; ++i) {
    // The step comes before the tests, so unselected rows count too and the bar can reach its
    // maximum, which is the size of the whole view.
    if (step) step();
    // Grid row 1 is view position 0.
    if (!selected(static_cast<int>(i) + 1)) continue;
    const PERSOON_REC person = tree.Personen().GetPersoonRec(tree.Personen().List().GetViewItem(i)->Number);
    if (person.Number == 0) continue;
    body += u"<tr>";
    for (int column = 0; column < tables.count; ++column) {
      const int kind = tables.order[column];
      if (Shown(tables, kind)) body += u"<td>" + PersonenlijstCell(tree, person, kind, particleShown) + u"</td>";
    }
    body += u"</tr>";
  }
  return body + u"</table>";
}

UnicodeString SearchResultBody(Stamboom& tree, const UnicodeString& ruleText, const std::vector<PERSOON_REC>& found) {
  UnicodeString body = u"<table><tr><td><b>" + Tr(u"Groep") + u"</b></td></tr>";
  // The number is that of the persons found, not of the lines below it: with 5 found, of whom one
  // has left the tree and one may not be published, the heading says (5) and three names follow.
  body += u"<tr><td  bgcolor=\"#F0F0F0\">" + Tr(u"Zoekresultaat") + u" (" + IntToStr(static_cast<int>(found.size())) +
          u")</td></tr>";
  body += u"<tr><td>" + Tr(u"Selectie") + u": " + HtmlEscape(ruleText) + u"</td></tr>";
  body += u"<tr><td>&nbsp;</td></tr><tr><td>&nbsp;</td></tr><tr><td><i>Personen:</i></td></tr>";
  for (const PERSOON_REC& entry : found) {
    // The decision is made on the record as stored, not on the copy the window keeps.
    PERSOON_REC* stored = tree.Personen().FindPersoonInLijst(entry.Number);
    if (!stored) continue;
    PERSOON_REC person = *stored;
    if (!tree.Publicatie().IsPubliceerbaar(person, false)) continue;
    body += u"<tr><td>" + HtmlEscape(tree.Teksten().GetPersoonTekst(person, true)) + u"</td></tr>";
  }
  return body + u"</table>";
}

UnicodeString CalendarBody(Stamboom& tree, const KalenderItems& entries, int top, int bottom, const ReportStep& step) {
  UnicodeString body = u"<p><b>" + Tr(u"Kalender") + u"</b></p><table><tr><td><i>" + Tr(u"Datum") +
                       u"</i></td><td><i>" + Tr(u"Soort") + u"</i></td><td><i>" + Tr(u"Persoon") + u"</i></td></tr>";
  // Rows become indexes by subtracting 1: top 3 and bottom 5 give entries 2, 3 and 4. Raising top
  // to 1 first keeps i from going negative, which the cast to unsigned would turn into a huge
  // index. A bottom past the end stops at Count().
  for (int i = std::max(top, 1) - 1; i < bottom && static_cast<uint32_t>(i) < entries.Count(); ++i) {
    const KalenderItem& entry = entries[static_cast<uint32_t>(i)];
    const PERSOON_REC person = tree.Personen().GetPersoonRec(entry.Persoon);
    if (person.Number == 0) continue;
    body += u"<tr><td><nobr>" + Date(entry.Datum) + u"</nobr></td><td>" +
            Tr(entry.Soort == 0 ? u"Geboorte" : u"Overlijden") + u"</td><td>" +
            HtmlEscape(tree.Teksten().GetPersoonTekst(person, false)) + u"</td></tr>";
    if (step) step();
  }
  return body + u"</table>";
}

UnicodeString FeestdagenBody(int top, int bottom, const ReportStep& step) {
  UnicodeString body = u"<p><b>" + Tr(u"Feestdagen") + u"</b></p><table><tr><td><i>";
  for (int column = 0; column < Feestdagen::kColumns; ++column) {
    if (column > 0) body += u"</i></td><td><i>";
    body += Feestdagen::ColumnTitle(column);
  }
  body += u"</i></td></tr>";
  // The limits keep the year inside the table: row 1 is 4098 and row 3773 is 326, while row 0
  // would give 4099.
  for (int row = std::max(top, 1); row <= bottom && row <= Feestdagen::kRows; ++row) {
    const int year = Feestdagen::YearOfRow(row);
    body += u"<tr>";
    for (int column = 0; column < Feestdagen::kColumns; ++column) body += u"<td>" + Feestdagen::Cell(year, column) + u"</td>";
    body += u"</tr>";
    if (step) step();
  }
  return body + u"</table>";
}
