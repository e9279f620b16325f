/*
 * Turns one person record into an ordered list of typed lines, and that list into clipboard text,
 * HTML and pixel positions. BuildPersonSummary fetches the record and hands it to a
 * SummaryBuilder, which appends lines in display order, reading names, places and relatives from
 * the tree. The text functions and the layout functions work from their arguments alone. They
 * share one convention: a rule takes up a full line, so a line's index in the list also gives its
 * row on the card.
 */
#include "ui/SummaryLines.h"

#include <algorithm>

#include "core/PackedDate.h"
#include "core/StringTool.h"
#include "core/Translate.h"
#include "recordfiles/RecordsPerson.h"
#include "tree/Stamboom.h"
#include "tree/StamboomPersonen.h"
#include "tree/StamboomRelaties.h"
#include "tree/StamboomTeksten.h"

namespace {

UnicodeString Heading(const char16_t* word) { return Tr(word) + u":"; }

// `id` is a reference into the text pool `pool`; callers test for 0, meaning no text, before they
// ask.
UnicodeString PoolText(const Stamboom& tree, orvf pool, uint32_t id) {
  return tree.Teksten().Text(pool, id);
}

UnicodeString DateText(uint32_t date) { return PackedDate::Format(PackedDate(date)); }

// The word of the disposal kind; a kind the program does not know reads as unknown.
const char16_t* DisposalWord(uint8_t kind) {
  switch (kind) {
    case BegrafenisSoort::Crematie: return u"crematie";
    case BegrafenisSoort::Begrafenis: return u"begrafenis";
    case BegrafenisSoort::Wetenschap: return u"tbs";
    case BegrafenisSoort::Vermist: return u"vermist";
    default: return u"onbekend";
  }
}

// Serves for one Build() call, which moves the summary out. It keeps references to the tree and
// the record, so both must outlive it.
class SummaryBuilder {
 public:
  SummaryBuilder(Stamboom& tree, const PERSOON_REC& persoon) : tree_(tree), persoon_(persoon) {}

  PersonSummary Build() {
    summary_.Exists = true;
    summary_.Name = Name();
    Add(RegelSoort::Kop, 0, Heading(u"Persoon"), 0);
    Add(RegelSoort::Persoon, static_cast<int8_t>(persoon_.Sex), summary_.Name, persoon_.Number);
    Event(u"geboorte", persoon_.BirthDate, persoon_.BirthPlace);
    Event(u"doop", persoon_.BaptismDate, persoon_.BaptismPlace);
    Event(u"overlijden", persoon_.DeathDate, persoon_.DeathPlace);
    // The disposal kind chooses only the word. A known kind without a date or place yields no
    // line, as with the other events.
    Event(DisposalWord(persoon_.BurialKind), persoon_.BurialDate, persoon_.BurialPlace);
    Partners();
    Children();
    ParentsAndFamily();
    return std::move(summary_);
  }

 private:
  void Add(int32_t soort, int8_t geslacht, const UnicodeString& tekst, uint32_t persoon) {
    summary_.Regels.push_back({tekst, soort, geslacht, static_cast<int32_t>(persoon)});
  }
  void Rule(int32_t soort) { Add(soort, 0, UnicodeString(), 0); }
  void Relative(const PEREL& entry, const UnicodeString& tekst) {
    Add(RegelSoort::Verwant, static_cast<int8_t>(entry.Persoon.Sex), tekst, entry.Persoon.Number);
  }

  // The code is appended here, so both the summary's Name and the name line carry it.
  UnicodeString Name() const {
    UnicodeString name = tree_.Personen().GetPersoonNaam(persoon_, false);
    if (persoon_.Code != 0) name += u" [" + PoolText(tree_, orvfCode, persoon_.Code) + u"]";
    return name;
  }

  // Date and place are each optional, and 0 means absent. With a place alone the line reads as
  // heading, space, place; with neither, no line is added.
  void Event(const char16_t* word, uint32_t date, uint32_t place) {
    if (date == 0 && place == 0) return;
    UnicodeString text = Heading(word);
    if (date != 0) text += u" " + DateText(date);
    if (place != 0) text += u" " + PoolText(tree_, orvfPlaats, place);
    Add(RegelSoort::Persoon, -1, text, persoon_.Number);
  }

  // The description of the relation comes first and the relative's own text is joined directly
  // behind it, with no separator added here.
  UnicodeString Description(const PEREL& relative, int32_t soort) {
    return tree_.Relaties().GetRelatieOmschrijving(persoon_, relative.Persoon, soort, UnicodeString(), false, false) +
           tree_.Teksten().GetPersoonTekst(relative.Persoon, false);
  }

  // The relatives of one link kind; when there are any, the rule and the heading for one or more
  // go before them.
  bool Section(int16_t type, PersoonFlag keepOrder, const char16_t* one, const char16_t* more,
               PERSOON_RELATIE& relatives) {
    // The person's own flag for this kind of link is passed along with the query, so partners and
    // children each follow their own ordering setting.
    tree_.Relaties().Relatives(persoon_.Number, type, persoon_.GetFlag(keepOrder), relatives);
    // Leaves before anything is added, so an empty section shows neither rule nor heading.
    if (relatives.IsEmpty()) return false;
    Rule(RegelSoort::Lijn);
    Add(RegelSoort::Kop, 0, Heading(relatives.Count() == 1 ? one : more), 0);
    return true;
  }

  void Partners() {
    PERSOON_RELATIE partners;
    if (!Section(RelatieType::Partner, PersoonFlag::PartnersOrdered, u"Relatie", u"Relaties", partners)) return;
    for (const PEREL& partner : partners) {
      // Each part brings its own trailing space, so absent dates leave no double gaps. With both
      // dates the order is relation form, start date, "tot", end date, "met", partner.
      UnicodeString text = partner.GetRelatieVormTekst(false, false) + u" ";
      if (partner.RelationDate != 0) text += DateText(partner.RelationDate) + u" ";
      if (partner.EndDate != 0) text += Tr(u"tot") + u" " + DateText(partner.EndDate) + u" ";
      text += Tr(u"met") + u" " + tree_.Teksten().GetPersoonTekst(partner.Persoon, false);
      Relative(partner, text);
    }
  }

  void Children() {
    PERSOON_RELATIE children;
    if (!Section(RelatieType::Kind, PersoonFlag::ChildrenOrdered, u"Kind", u"Kinderen", children)) return;
    for (const PEREL& child : children) Relative(child, Description(child, RelatieType::Kind));
  }

  // The family is derived from the parents just found, so the parents must be fetched first. One
  // double rule opens the whole block; a single rule divides the two groups when both have
  // entries.
  void ParentsAndFamily() {
    PERSOON_RELATIE parents;
    tree_.Relaties().Relatives(persoon_.Number, RelatieType::Ouder, 0, parents);
    PERSOON_RELATIE family;
    tree_.Relaties().GetKinderenVanPersonen(parents, family, false);
    // Tested before the double rule is added, so the card does not end in a rule with nothing
    // under it.
    if (parents.IsEmpty() && family.IsEmpty()) return;
    Rule(RegelSoort::DubbeleLijn);
    if (!parents.IsEmpty()) {
      Add(RegelSoort::Kop, 0, Heading(u"Ouders"), 0);
      for (const PEREL& parent : parents) Relative(parent, Description(parent, RelatieType::Ouder));
    }
    if (family.IsEmpty()) return;
    if (!parents.IsEmpty()) Rule(RegelSoort::Lijn);
    Add(RegelSoort::Kop, 0, Heading(u"Gezin"), 0);
    for (const PEREL& member : family) Relative(member, Description(member, RelatieType::Gezin));
  }

  Stamboom& tree_;
  const PERSOON_REC& persoon_;
  PersonSummary summary_;
};

bool IsRule(const Regel& regel) { return regel.Soort == RegelSoort::Lijn || regel.Soort == RegelSoort::DubbeleLijn; }

}  // namespace

// The record is a local copy that lives until Build() returns, as the builder's reference needs.
// Number 0 marks a person not found, and the default summary then has Exists false.
PersonSummary BuildPersonSummary(Stamboom& tree, uint32_t persoon) {
  const PERSOON_REC record = tree.Personen().GetPersoonRec(persoon);
  if (record.Number == 0) return {};
  return SummaryBuilder(tree, record).Build();
}

UnicodeString SummaryCopyText(const std::vector<Regel>& regels) {
  UnicodeString text;
  for (const Regel& regel : regels) {
    if (!IsRule(regel)) text += regel.Tekst;
    // Added for rules too, which keeps one text line for each card line; the last line also ends
    // in CR LF.
    text += u"\r\n";
  }
  return text;
}

// Headings become bold and rules leave just their line break, which shows as an empty line.
UnicodeString SummaryOverviewHtml(const std::vector<Regel>& regels) {
  UnicodeString html = u"<p><b>" + Tr(u"Samenvatting") + u" " + u"</b></p>";
  for (const Regel& regel : regels) {
    if (regel.Soort == RegelSoort::Kop) {
      html += u"<b>" + HtmlEscape(regel.Tekst) + u"</b>";
    } else if (!IsRule(regel)) {
      html += HtmlEscape(regel.Tekst);
    }
    html += u"<br />";
  }
  return html;
}

namespace SummaryLayout {

int LineHeight(int fontSize) { return fontSize + 4; }

// Multiplies before dividing to keep precision. Text 100 wide, laid out at size 8 and shown at 12,
// gives 165 * 12 / 8 = 247; two icon columns at line height 16 make it 279. The divisor is 0 only
// when both sizes are 0, and the width then stays unscaled.
int LineWidth(int textWidth, int fontSize, int layoutFontSize, int lineHeight, int iconColumns) {
  const int from = layoutFontSize != 0 ? layoutFontSize : fontSize;
  const int scaled = from != 0 ? (textWidth + 65) * fontSize / from : textWidth + 65;
  return scaled + iconColumns * lineHeight;
}

// Ten lines of 16 with a tool bar of 24 give a height of 160 + 24 + 4 = 188. A main window 1000
// wide caps the width at 500.
TPoint ClientSize(int lineCount, int lineHeight, int toolBarHeight, int widest, int mainWidth) {
  const int width = mainWidth > 0 ? std::min(widest, mainWidth / 2) : widest;
  return {width, lineCount * lineHeight + toolBarHeight + 4};
}

// A card that just touches an edge stays put. With the bottom at 800, a card 200 high asked for at
// 700 would reach 900, so it moves to 597 and ends at 797.
TPoint Position(TPoint requested, int cardWidth, int cardHeight, const TBounds& mainWindow) {
  TPoint at = requested;
  const int bottom = mainWindow.Top + mainWindow.Height;
  const int right = mainWindow.Left + mainWindow.Width;
  if (at.y + cardHeight > bottom) at.y = bottom - cardHeight - 3;
  if (at.x + cardWidth > right) at.x = right - cardWidth - 3;
  return at;
}

// At line height 16 the text starts at 4, at 20 with one icon column and at 36 with both.
int TextLeft(int lineHeight, bool showReliability, bool showGender) {
  return 4 + (showReliability ? lineHeight : 0) + (showGender ? lineHeight : 0);
}

int TextTop(int index, int lineHeight) { return index * lineHeight + 2; }

int RuleRow(int index, int lineHeight) { return index * lineHeight + 8; }

// The two rows lie one pixel either side of the row RuleRow gives, leaving that row open between
// them.
std::pair<int, int> DoubleRuleRows(int index, int lineHeight) {
  return {index * lineHeight + 7, index * lineHeight + 9};
}

int LineAt(int y, int lineHeight, int lineCount) {
  if (lineHeight <= 0 || y < TextTop(0, lineHeight)) return -1;
  const int line = (y - TextTop(0, lineHeight)) / lineHeight;
  return line < lineCount ? line : -1;
}

}  // namespace SummaryLayout
