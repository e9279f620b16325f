/*
 * Builds HTML tables as strings for three overviews, plus a heading and a sorted list of the
 * persons that use one text. The page builders walk the positions or indexes they are given,
 * report progress through `step`, skip what does not resolve and append rows. Those that show
 * persons make their own PersoonTeksten, so its cached texts last for one call. Users from the
 * index pass through RegelsVan, which adds display texts and sorts; Gevonden starts from finished
 * lines and takes the texts anew.
 */
#include "lists/OnderhoudRapporten.h"

#include <algorithm>
#include <unordered_map>

#include "core/StringTool.h"
#include "core/Translate.h"
#include "tree/Stamboom.h"
#include "tree/StamboomPersonen.h"
#include "tree/StamboomTeksten.h"

namespace OnderhoudRapport {

namespace {

// `step` defaults to nullptr, so an empty one is tested for here instead of in the loops.
void Advance(const ReportStep& step) {
  if (step) step();
}

// The display texts of the persons of one page, each person read once.
class PersoonTeksten {
 public:
  explicit PersoonTeksten(Stamboom& tree) : tree_(tree) {}
  // Empty when the tree does not return the person.
  const UnicodeString& Tekst(uint32_t persoon) {
    // try_emplace puts an empty text in first, so a person the tree does not return stays empty
    // and is not asked for again. The returned reference stays valid while later persons are
    // added, as unordered_map does not move its elements.
    auto [it, added] = texts_.try_emplace(persoon);
    if (!added) return it->second;
    const PERSOON_REC record = tree_.Personen().GetPersoonRec(persoon);
    if (record.Number != 0) it->second = tree_.Teksten().GetPersoonTekst(record, true);
    return it->second;
  }
  // An empty display text cannot tell a missing person from one without a text, so existence has
  // its own map; a returned record with Number 0 means missing.
  bool Bekend(uint32_t persoon) {
    auto known = known_.try_emplace(persoon, false);
    if (known.second) known.first->second = tree_.Personen().GetPersoonRec(persoon).Number != 0;
    return known.first->second;
  }

 private:
  Stamboom& tree_;
  std::unordered_map<uint32_t, UnicodeString> texts_;
  std::unordered_map<uint32_t, bool> known_;
};

// Users without a person (0) get an empty text and so come first; the stable sort keeps equal
// texts in the order of `users`. Users 5 "Jansen", 0 and 9 "Bakker" come out as 0, 9, 5.
std::vector<PersoonRegel> RegelsVan(PersoonTeksten& teksten, std::span<const TekstGebruiker> users) {
  std::vector<PersoonRegel> lines;
  lines.reserve(users.size());
  for (const TekstGebruiker& user : users)
    lines.emplace_back(user.Persoon, user.Veld, user.Persoon == 0 ? UnicodeString() : teksten.Tekst(user.Persoon));
  std::stable_sort(lines.begin(), lines.end(),
                   [](const PersoonRegel& a, const PersoonRegel& b) { return a.Text.Compare(b.Text) < 0; });
  return lines;
}

const UnicodeString kSpacer = u"<tr><td>&nbsp;</td><td>&nbsp;</td></tr>";

}  // namespace

UnicodeString Kop(const UnicodeString& caption, const UnicodeString& bestand, const UnicodeString* tekst) {
  UnicodeString kop = u"<p><b>" + HtmlEscape(caption) + u" " + HtmlEscape(bestand);
  // The test is on the pointer: an empty text still adds the line break.
  if (tekst) kop += u"<br />" + HtmlEscape(*tekst);
  return kop + u"</b></p>";
}

std::vector<PersoonRegel> Regels(Stamboom& tree, std::span<const TekstGebruiker> users) {
  PersoonTeksten teksten(tree);
  return RegelsVan(teksten, users);
}

UnicodeString TotaalOverzicht(Stamboom& tree, orvf pool, const TekstGebruikIndex& index,
                              const std::vector<int>& positions, const ReportStep& step) {
  PersoonTeksten teksten(tree);
  UnicodeString html = u"<table>";
  for (int position : positions) {
    uint32_t id = 0;
    const UnicodeString text = tree.Teksten().TextAt(pool, position, id);
    // Called before the skip, so progress also moves for positions that give no row.
    Advance(step);
    if (id == 0) continue;
    html += u"<tr><td bgcolor=\"#F0F0F0\">" + HtmlEscape(text) + u"</td><td bgcolor=\"#F0F0F0\">&nbsp;</td></tr>";
    const std::span<const TekstGebruiker> users = index.Users(id);
    if (users.empty()) {
      html += u"<tr><td>" + Tr(u"[Geen personen]") + u"</td><td></td></tr>" + kSpacer;
      continue;
    }
    for (const PersoonRegel& line : RegelsVan(teksten, users)) {
      if (line.PersonNumber == 0 || !teksten.Bekend(line.PersonNumber)) continue;
      const UnicodeString number = IntToStr(line.PersonNumber);
      html += u"<tr><td><a href=\"[JUMP]" + number + u"\">" + number + u"</a> " + HtmlEscape(line.Text) + u"</td><td>" +
              Tr(VeldCaption(line.FieldTagCode)) + u"</td></tr>";
    }
    html += kSpacer;
  }
  return html + u"</table>";
}

UnicodeString Overzicht(const StamboomTeksten& texts, orvf pool, bool sorteerKolom, const std::vector<int>& positions,
                        const ReportStep& step) {
  UnicodeString html = u"<table><tr><td><i>Tekst</i></td>";
  if (sorteerKolom) html += u"<td><i>" + Tr(u"Sorteren als") + u"</i></td>";
  html += u"</tr>";
  for (int position : positions) {
    uint32_t id = 0;
    uint32_t link = 0;
    const UnicodeString text = texts.TextAt(pool, position, id, link);
    Advance(step);
    if (id == 0) continue;
    html += u"<tr><td>" + HtmlEscape(text) + u"</td>";
    // Without a sort-as text an empty cell keeps the row at two columns.
    if (sorteerKolom) html += link == 0 ? UnicodeString(u"<td></td>") : u"<td>" + HtmlEscape(texts.Text(pool, link)) + u"</td>";
    html += u"</tr>";
  }
  return html + u"</table>";
}

UnicodeString Gevonden(Stamboom& tree, const std::vector<PersoonRegel>& result, const std::vector<int>& lines,
                       const ReportStep& step) {
  PersoonTeksten teksten(tree);
  UnicodeString html = u"<table><tr><td><i>" + Tr(u"Persoon") + u"</i></td><td><i>" + Tr(u"Veld") + u"</i></td></tr>";
  for (int index : lines) {
    Advance(step);
    if (index < 0 || static_cast<size_t>(index) >= result.size()) continue;
    const PersoonRegel& line = result[static_cast<size_t>(index)];
    // A user without a person keeps its row here, whereas TotaalOverzicht leaves it out.
    if (line.PersonNumber == 0) {
      html += u"<tr><td>[onbekend]";
    } else {
      if (!teksten.Bekend(line.PersonNumber)) continue;
      // Read again now: the search may have run under another privacy answer.
      html += u"<tr><td>" + HtmlEscape(teksten.Tekst(line.PersonNumber));
    }
    html += u"</td><td>" + Tr(VeldCaption(line.FieldTagCode)) + u"</td></tr>";
  }
  return html + u"</table>";
}

}  // namespace OnderhoudRapport
