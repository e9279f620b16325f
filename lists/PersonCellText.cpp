/*
 * Turns one person and a column kind into the markup of a grid cell. Cell sets the line count to
 * 1, opens the person's style and colour, lets Content choose the text by kind and closes the tags
 * again. Names, dates and places come from the record and the text pools; symbols, relations,
 * generations and the match queue go through FactsOf, which keeps the answers per person for one
 * tree and one value of its change counter. Relation is the one column that may raise the line
 * count.
 */
#include "lists/PersonCellText.h"

#include "core/PackedDate.h"
#include "core/StringTool.h"
#include "core/TimeOfDay.h"
#include "core/Translate.h"
#include "platform/runtime/RegionalSettings.h"
#include "settings/nsOrvelin.h"
#include "settings/nsOrvelinSettings.h"
#include "tree/Stamboom.h"
#include "tree/StamboomFeiten.h"
#include "tree/StamboomMatches.h"
#include "tree/StamboomMateriaal.h"
#include "tree/StamboomRelaties.h"
#include "tree/StamboomTeksten.h"

namespace {

constexpr uint32_t kGrey = 0x808080;

UnicodeString Icon(int index) { return u"<IMG src=\"idx:" + IntToStr(index) + u"\">"; }

UnicodeString PoolText(Stamboom& tree, orvf pool, uint32_t id) {
  if (id == 0 || !tree.Teksten().HasPool(pool)) return UnicodeString();
  return HtmlEscape(tree.Teksten().Text(pool, id));
}

UnicodeString Date(uint32_t value) { return PackedDate::FormatHtml(PackedDate(value)); }

UnicodeString Surname(Stamboom& tree, const PERSOON_REC& p, const PersonCellLayout& layout) {
  UnicodeString text = PoolText(tree, orvfAchternaam, p.Surname);
  // The particle goes in front of the name when its own column is hidden, so it can still be seen.
  if (!layout.particleShown && p.NamePrefix != 0) {
    const UnicodeString particle = PoolText(tree, orvfTussenvoegsel, p.NamePrefix);
    if (!particle.IsEmpty()) {
      // "d'" is joined to the name without a space; "van" and "'t" get one.
      const bool joins = particle.Length() == 2 && particle[2] == u'\'';
      text = particle + (joins ? u"" : u" ") + text;
    }
  }
  const int64_t r = p.GetReferentieNummer();
  // Reference numbers between this limit and 0 show their positive value, so -12 gives "[12]";
  // from the limit down the text is "[...]", and 0 or higher adds nothing.
  constexpr int64_t kLimit = -1073741823;
  if (r < 0 && r > kLimit) text += u" [" + IntToStr(static_cast<int>(-r)) + u"]";
  if (r <= kLimit) text += u" [...]";
  return text;
}

UnicodeString Research(const PERSOON_REC& p) {
  UnicodeString text;
  // The four letters keep their place, black when marked and grey when not; the further marks
  // below appear only when set.
  for (const auto& [flag, letter] : kResearchLetters) {
    const UnicodeString colour = p.GetFlag(flag) ? UnicodeString(u"#000000") : ColorToHtml(kGrey);
    text += u"<FONT color=\"" + colour + u"\">" + HtmlEscape(Tr(letter)) + u"</FONT>";
  }
  for (PersoonFlag flag : kResearchFurther)
    if (p.GetFlag(flag)) text += u"<FONT color=\"#000000\">!</FONT>";
  return text;
}

// Tests the seven flags that Research shows. They are written out again here, so a mark added to
// kResearchLetters or kResearchFurther must be added here as well.
bool AnyResearch(const PERSOON_REC& p) {
  for (PersoonFlag flag : {PersoonFlag::ResearchBirth, PersoonFlag::ResearchRelations, PersoonFlag::ResearchChildren,
                           PersoonFlag::ResearchDeath, PersoonFlag::Research1, PersoonFlag::Research2,
                           PersoonFlag::Research3})
    if (p.GetFlag(flag)) return true;
  return false;
}

UnicodeString Changed(const PERSOON_REC& p) {
  // A change date wins over the creation date; the origin marks go with a creation date alone.
  if (p.ChangedDate != 0) return Date(p.ChangedDate) + u" " + objTime(p.ChangedTime).Format(2);
  if (p.CreatedDate == 0) return UnicodeString();
  UnicodeString text = Date(p.CreatedDate) + u" " + objTime(p.CreatedTime).Format(2);
  if (p.Origin == PersoonHerkomst::Ingevoerd) text += HtmlEscape(Tr(u"[NA]"));
  if (p.Origin == PersoonHerkomst::Gedcom) text += HtmlEscape(Tr(u"[NG]"));
  return text;
}

UnicodeString BirthPlace(Stamboom& tree, const PERSOON_REC& p) {
  // The birth place goes before the baptism place, and "~" tells that the second one is shown.
  if (p.BirthPlace != 0) return PoolText(tree, orvfPlaats, p.BirthPlace);
  if (p.BaptismPlace != 0) return u"~" + PoolText(tree, orvfPlaats, p.BaptismPlace);
  return UnicodeString();
}

UnicodeString DeathPlace(Stamboom& tree, const PERSOON_REC& p) {
  if (p.DeathPlace != 0) return u"+" + PoolText(tree, orvfPlaats, p.DeathPlace);
  if (p.BurialPlace != 0) return u"[]" + PoolText(tree, orvfPlaats, p.BurialPlace);
  return UnicodeString();
}

}  // namespace

UnicodeString PersonCellText::PersoonTekstHtml(Stamboom& tree, const PERSOON_REC& person) {
  return HtmlEscape(tree.Teksten().GetPersoonTekst(person, false));
}

PersonCellText::Facts& PersonCellText::FactsOf(Stamboom& tree, uint32_t person) {
  const uint64_t counter = tree.GetChangeCounter();
  // A different tree or a moved counter drops the facts of all persons at once, so a reference
  // from an earlier call must not be kept across a change of the tree.
  if (tree_ != &tree || counter != counter_) {
    cache_.clear();
    tree_ = &tree;
    counter_ = counter;
  }
  return cache_[person];
}

void PersonCellText::FillRelations(Stamboom& tree, const PERSOON_REC& person, Facts& facts) {
  if (facts.relationsDone) return;
  // Set ahead of the query, so a person without partners is also remembered as done.
  facts.relationsDone = true;
  PERSOON_RELATIE partners;
  tree.Relaties().Relatives(person.Number, RelatieType::Partner,
                                person.GetFlag(PersoonFlag::PartnersOrdered) ? 1 : 0, partners);
  for (uint32_t i = 0; i < partners.Count(); ++i) {
    const PEREL& entry = partners[i];
    // Left out of the text and of `partners` alike, so the numbers and the lines keep the same
    // order.
    if (entry.RelationType == HuwelijkType::GeenRelatie) continue;
    // The break goes between entries: three partners give two breaks and three lines.
    if (!facts.relationLines.IsEmpty()) facts.relationLines += u"<br>";
    facts.relationLines += tree.Teksten().GetPersoonKleurHtml(entry.Persoon);
    if (entry.RelationDate != 0) facts.relationLines += Date(entry.RelationDate) + u" ";
    facts.relationLines += PersoonTekstHtml(tree, entry.Persoon);
    facts.partners.push_back(entry.Persoon.Number);
  }
  facts.lineCount = static_cast<int>(facts.partners.size());
}

std::vector<uint32_t> PersonCellText::ListedPartners(Stamboom& tree, const PERSOON_REC& person) {
  Facts& facts = FactsOf(tree, person.Number);
  FillRelations(tree, person, facts);
  return facts.partners;
}

UnicodeString PersonCellText::Relation(Stamboom& tree, const PERSOON_REC& person, int& lines) {
  lines = 1;
  if (person.GetFlag(PersoonFlag::WithoutRelation)) {
    // The FONT opened here is closed by Cell, which adds no colour of its own for this column.
    return u"<FONT color=\"" + ColorToHtml(static_cast<uint32_t>(nsOrvelinSettings::PreferencesScreen.ColorStandard)) +
           u"\">" + HtmlEscape(Tr(u"Ongehuwd"));
  }
  Facts& facts = FactsOf(tree, person.Number);
  FillRelations(tree, person, facts);
  // A person without listed partners still takes one row.
  lines = std::max(facts.lineCount, 1);
  return facts.relationLines;
}

UnicodeString PersonCellText::Symbols(Stamboom& tree, const PERSOON_REC& person) {
  const auto& screen = nsOrvelinSettings::PreferencesScreen;
  Facts& facts = FactsOf(tree, person.Number);
  UnicodeString text;
  // Icon 4 stands where a symbol does not apply, so the number of icons follows from the settings
  // and not from the person.
  text += Icon(screen.ShowListTodo && person.GetFlag(PersoonFlag::NotPublished) ? 7 : 4);
  text += Icon(screen.ShowListTodo && person.GetFlag(PersoonFlag::PublishPermitted) ? 8 : 4);
  if (screen.ShowListTodo) text += Icon(AnyResearch(person) ? 0 : 4);
  if (screen.ShowListNote) {
    // -1 means not asked yet; the answer is kept as 0 or 1, and with the setting off the tree is
    // not queried.
    if (facts.note < 0) facts.note = tree.Teksten().HasNotitie(person.Number) ? 1 : 0;
    text += Icon(facts.note ? 1 : 4);
  }
  if (screen.ShowListFact) {
    if (facts.facts < 0) facts.facts = tree.Feiten().CountFeiten(person.Number) != 0 ? 1 : 0;
    text += Icon(facts.facts ? 3 : 4);
  }
  if (screen.ShowListFile) {
    if (facts.material < 0) facts.material = tree.Materiaal().CountMateriaal(person.Number) != 0 ? 1 : 0;
    text += Icon(facts.material ? 2 : 4);
  }
  return text;
}

UnicodeString PersonCellText::MatchMarker(Stamboom& tree, const PERSOON_REC& person) {
  if (nsOrvelin::OnlineMatchingState == nsOrvelin::kMatchingNotInUse) return UnicodeString();
  Facts& facts = FactsOf(tree, person.Number);
  if (facts.queuePosition < 0) facts.queuePosition = tree.Matches().GetMatchWachtrijPositie(person.Number);
  const UnicodeString background = tree.Teksten().GetMatchMarkerKleur(person);
  // The order of the tests decides: a queued person shows the question mark even when a result is
  // there. After that come nothing without the matching flag, the result number as a link, and a
  // grey 0.
  if (facts.queuePosition != 0) {
    return u"&nbsp;<FONT bgcolor=\"" + background + u"\" color=\"#000000\"><blink>&nbsp;?&nbsp;</blink></FONT>";
  }
  if (!person.GetFlag(PersoonFlag::OnlineMatching)) return UnicodeString();
  if (person.OnlineResultMark != 0) {
    return u"&nbsp;<FONT bgcolor=\"" + background + u"\" color=\"#000000\">&nbsp;<a href=\"" +
           IntToStr(static_cast<int>(person.Number)) + u"\">" + IntToStr(static_cast<int>(person.OnlineResultMark)) +
           u"</a>&nbsp;</FONT>";
  }
  return u"&nbsp;<FONT bgcolor=\"" + background + u"\" color=\"#999999\">&nbsp;0&nbsp;</FONT>";
}

UnicodeString PersonCellText::Content(Stamboom& tree, const PERSOON_REC& p, int kind, const PersonCellLayout& layout,
                                      int& lines) {
  // Kinds without a case, such as 6 and 9, give an empty text, and `lines` keeps the value Cell
  // set.
  switch (kind) {
    case PersonKolom::Tussenvoegsel: return PoolText(tree, orvfTussenvoegsel, p.NamePrefix);
    case PersonKolom::Achternaam: return Surname(tree, p, layout);
    case PersonKolom::Voornaam: return PoolText(tree, orvfVoornaam, p.FirstNames);
    case PersonKolom::Roepnaam: return PoolText(tree, orvfVoornaam, p.CallName);
    case PersonKolom::Geboren:
      if (p.BirthDate != 0) return u"*" + Date(p.BirthDate);
      return p.BaptismDate != 0 ? u"~" + Date(p.BaptismDate) : UnicodeString();
    case PersonKolom::PlaatsGeboren: return BirthPlace(tree, p);
    case PersonKolom::Overleden:
      if (p.DeathDate != 0) return u"+" + Date(p.DeathDate);
      return p.BurialDate != 0 ? u"[]" + Date(p.BurialDate) : UnicodeString();
    case PersonKolom::PlaatsOverleden: return DeathPlace(tree, p);
    case PersonKolom::Uitzoeken: return Research(p);
    case PersonKolom::Geslacht:
      if (p.Sex == Geslacht::Onbekend) return u"?";
      return Icon(p.Sex == Geslacht::Man ? 5 : 6);
    case PersonKolom::Code: return PoolText(tree, orvfCode, p.Code);
    case PersonKolom::Symbolen: return Symbols(tree, p);
    case PersonKolom::Gewijzigd: return Changed(p);
    case PersonKolom::Nummer: return RegionalSettings::FormatThousands(p.Number);
    case PersonKolom::Relatie: return Relation(tree, p, lines);
    case PersonKolom::Generatie: {
      Facts& facts = FactsOf(tree, p.Number);
      // Has a flag of its own, since an empty text can be a real answer and would otherwise be
      // asked for again.
      if (!facts.generationDone) {
        facts.generation = HtmlEscape(tree.Teksten().GetGeneratiesTekst(p.Number, false));
        facts.generationDone = true;
      }
      return facts.generation;
    }
    case PersonKolom::Match: return MatchMarker(tree, p);
    default: return UnicodeString();
  }
}

UnicodeString PersonCellText::Cell(Stamboom& tree, const PERSOON_REC& p, int kind, const PersonCellLayout& layout,
                                   int& lines) {
  lines = 1;
  const bool bold = p.GetFlag(PersoonFlag::Bold);
  const bool italic = p.GetFlag(PersoonFlag::Italic);
  const bool underline = p.GetFlag(PersoonFlag::Underline);
  UnicodeString text;
  if (bold) text += u"<b>";
  if (italic) text += u"<i>";
  if (underline) text += u"<u>";
  if (kind != PersonKolom::Relatie) text += tree.Teksten().GetPersoonKleurHtml(p);
  text += Content(tree, p, kind, layout, lines);
  text += u"</FONT>";
  // Closed in the reverse order of opening, so the style tags stay nested.
  if (underline) text += u"</u>";
  if (italic) text += u"</i>";
  if (bold) text += u"</b>";
  return text;
}
