// The short texts by which a person is shown in lists, captions and grids, and the HTML fragments
// the grids put before a name. All are read-only queries on the open tree.
#include <algorithm>

#include "core/PackedDate.h"
#include "core/StringTool.h"
#include "core/Translate.h"
#include "settings/nsOrvelin.h"
#include "settings/nsOrvelinSettings.h"
#include "tree/Stamboom.h"
#include "tree/StamboomFeiten.h"
#include "tree/StamboomMatches.h"
#include "tree/StamboomMateriaal.h"
#include "tree/StamboomPersonen.h"
#include "tree/StamboomPublicatie.h"
#include "tree/StamboomRelaties.h"
#include "tree/StamboomTeksten.h"

namespace {

// The year of a date as these texts show it: the special years read as 0.
UnicodeString YearText(const PackedDate& date) {
  const int year = date.YearField();
  return IntToStr(year > PackedDate::kMaxYear ? 0 : year);
}

// Qualifier sign, era sign and year; nothing for the empty date.
UnicodeString DatePieces(uint32_t value) {
  if (value == 0) return UnicodeString();
  const PackedDate date(value);
  // Month and day are dropped: a negative date with year 50 and no qualifier sign gives "-50".
  return date.GetQualifierSign() + (date.IsNegative() ? u"-" : u"") + YearText(date);
}

// A date of 0 means unknown, so the second date counts only when the first is missing.
uint32_t FirstKnown(uint32_t a, uint32_t b) { return a != 0 ? a : b; }

// The translated letter of a relation form; forms 4 and unknown have none.
UnicodeString RelationLetter(uint32_t form) {
  switch (form) {
    case HuwelijkType::Huwelijk: return Tr(u"x");
    case HuwelijkType::Geregistreerd: return Tr(u"g");
    case HuwelijkType::Samenwonen: return Tr(u"s");
    case HuwelijkType::Overig: return Tr(u"r");
    case HuwelijkType::Onbekend: return Tr(u"o");
    default: return UnicodeString();
  }
}

// The birth and death sides of the display text, from the dates and marks of the person.
struct LifeSides {
  // A marker is printed directly before its pieces. The Has flags decide whether a side appears at
  // all, so a side can be present with empty pieces, as with a death of which only the fact is
  // known.
  UnicodeString BirthMarker;
  UnicodeString DeathMarker;
  UnicodeString BirthPieces;
  UnicodeString DeathPieces;
  bool HasBirth = false;
  bool HasDeath = false;
};

// Birth and death fall together here, so one date serves for both: birth, then baptism, death and
// burial, the first known one. HasDeath stays false, which keeps the caller from adding a dash and
// a second side.
LifeSides StillbornSides(const PERSOON& p) {
  LifeSides sides;
  uint32_t date = FirstKnown(p.BirthDate, p.BaptismDate);
  if (date == 0) date = FirstKnown(p.DeathDate, p.BurialDate);
  sides.BirthPieces = DatePieces(date);
  // The space belongs to the date; without any date the word stands alone.
  if (!sides.BirthPieces.IsEmpty()) sides.BirthPieces += u" ";
  sides.BirthPieces += Tr(u"levenloos");
  sides.HasBirth = true;
  return sides;
}

LifeSides OrdinarySides(const PERSOON& p) {
  LifeSides sides;
  const bool deceased = p.GetFlag(PersoonFlag::Deceased);
  // The mark tells that the year shown is that of the baptism, since BirthPieces below falls back
  // on it: no birth date and a baptism in 1801 give "~1801".
  if (p.BirthDate == 0 && p.BaptismDate != 0) sides.BirthMarker = u"~";
  // A burial date is tested before the deceased mark, so a deceased person with only a burial date
  // gets "[]" and that year, not "?".
  if (p.DeathDate == 0 && p.BurialDate != 0) {
    sides.DeathMarker = u"[]";
  } else if (deceased && p.DeathDate == 0) {
    sides.DeathMarker = u"?";
  }
  sides.BirthPieces = DatePieces(FirstKnown(p.BirthDate, p.BaptismDate));
  const uint32_t death = FirstKnown(p.DeathDate, p.BurialDate);
  // A person only marked deceased shows the "?" alone.
  if (death != 0 && YearText(PackedDate(death)) != u"0") sides.DeathPieces = DatePieces(death);
  sides.HasBirth = p.BirthDate != 0 || p.BaptismDate != 0;
  // The deceased mark alone is enough for a death side, otherwise the "?" would not be printed.
  sides.HasDeath = death != 0 || deceased;
  return sides;
}

}  // namespace

// Builds the text in a fixed order: name, age, life dates, then partners and children between
// brackets. A part without data leaves out its separator too. Number 0 stands for no person and
// gives an empty text.
UnicodeString StamboomTeksten::GetPersoonTekst(const PERSOON_REC& persoon, bool achternaamEerst) {
  if (persoon.Number == 0) return UnicodeString();
  UnicodeString text = tree_.Personen().GetPersoonNaam(persoon, achternaamEerst);
  const UnicodeString age = StamboomPersonen::GetLeeftijdPersoon(persoon);
  if (!age.IsEmpty()) text += u", " + age;

  const bool stillborn = persoon.GetFlag(PersoonFlag::Stillborn);
  const LifeSides sides = stillborn ? StillbornSides(persoon) : OrdinarySides(persoon);
  if (sides.HasBirth || sides.HasDeath) text += u", ";
  // The words for born and died are needed only when one side stands alone; with two sides the
  // dash makes the meaning clear. Untranslated, 1900 and 1970 give "1900-1970", only a birth gives
  // "geb. 1900", and only a burial in 1970 gives "ovl. []1970". A stillborn person already carries
  // a word of its own.
  if (sides.HasBirth && !sides.HasDeath && !stillborn) text += Tr(u"geb.") + u" ";
  if (sides.HasDeath && !sides.HasBirth) text += Tr(u"ovl.") + u" ";
  if (sides.HasBirth) text += sides.BirthMarker + sides.BirthPieces;
  if (sides.HasBirth && sides.HasDeath) text += u"-";
  if (sides.HasDeath) text += sides.DeathMarker + sides.DeathPieces;

  PERSOON_RELATIE partners;
  tree_.Relaties().Relatives(persoon.Number, RelatieType::Partner, persoon.GetFlag(PersoonFlag::PartnersOrdered),
                                 partners);
  const uint32_t children = tree_.Relaties().GetAantalKinderen(persoon.Number);
  // Without partners and children there is nothing to put between brackets.
  if (partners.IsEmpty() && children == 0) return text;

  UnicodeString summary;
  bool first = true;
  for (const PEREL& partner : partners) {
    if (!first && !summary.IsEmpty()) summary += u", ";
    first = false;
    summary += RelationLetter(partner.RelationType);
    // An unknown start date shows as "?" after the letter, so the relation stays visible in the
    // summary.
    summary += partner.RelationDate != 0 ? DatePieces(partner.RelationDate) : UnicodeString(u"?");
    if (partner.EndDate != 0) summary += u"-" + DatePieces(partner.EndDate);
  }
  if (children != 0) {
    if (!summary.IsEmpty()) summary += u", ";
    summary += IntToStr(children) + Tr(u"k");
  }
  // A marriage from 1925 to 1950 and two children give " (x1925-1950, 2k) " when untranslated; the
  // closing space is part of the result.
  if (!summary.IsEmpty()) text += u" (" + summary + u") ";
  return text;
}

// --- Witnessed events -------------------------------------------------------------------------------

UnicodeString StamboomTeksten::GetGetuigeGebeurtenisTekst(const PERSOON_REC& hoofdpersoon, int16_t soort,
                                                          int32_t subSoort, uint32_t relatieId) {
  if (hoofdpersoon.Number == 0) return Tr(u"Onbekend");
  // The result is HTML, so the name is escaped. GetPersoonKleurHtml only opens the font tag, which
  // is why the closing tag is added here.
  UnicodeString text =
      GetPersoonKleurHtml(hoofdpersoon) + HtmlEscape(tree_.Personen().GetPersoonNaam(hoofdpersoon, false)) + u"</FONT>";
  const bool relation = soort == RelatieType::AlsGetuigeHuwelijk || soort == RelatieType::AlsGetuigeRegistratie;
  if (relation) {
    PERSOON_RELATIE partners;
    tree_.Relaties().Relatives(hoofdpersoon.Number, RelatieType::Partner,
                                   hoofdpersoon.GetFlag(PersoonFlag::PartnersOrdered), partners);
    const PEREL* entry = nullptr;
    for (const PEREL& p : partners) {
      if (p.Relatie.HuwelijkId == relatieId) {
        entry = &p;
        break;
      }
    }
    // When the relation or the partner cannot be found, the text ends after the main person,
    // without a date.
    if (!entry) return text;
    const PERSOON_REC partner = tree_.Personen().GetPersoonRec(entry->Persoon.Number);
    if (partner.Number == 0) return text;
    text += u" " + Tr(u"en") + u" " + GetPersoonKleurHtml(partner) +
            HtmlEscape(tree_.Personen().GetPersoonNaam(partner, false)) + u"</FONT>";
  }
  // The date is looked up separately, by the same rules for windows that need only the date; 0
  // adds neither comma nor date.
  const uint32_t date = GetGetuigeGebeurtenisDatum(hoofdpersoon, soort, subSoort, relatieId);
  if (date != 0) text += u", " + PackedDate::FormatHtml(PackedDate(date));
  return text;
}

uint32_t StamboomTeksten::GetGetuigeGebeurtenisDatum(const PERSOON_REC& hoofdpersoon, int16_t soort, int32_t subSoort,
                                                     uint32_t relatieId) {
  if (hoofdpersoon.Number == 0) return 0;
  const bool registration = subSoort == RelatieSoort::Aangifte;
  const bool church = subSoort == RelatieSoort::DoopOfBegrafenis;
  switch (soort) {
    case RelatieType::AlsGetuigeGeboorte: {
      // The church dates are in the person record itself; only the registration date needs the
      // separate birth record. Any other sub-kind has no date and gives 0.
      if (church) return hoofdpersoon.BaptismDate;
      if (!registration) return 0;
      GEBOORTE birth(0);
      tree_.Publicatie().GetGeboorte(hoofdpersoon.Number, birth);
      return birth.PersonNumber != 0 ? birth.RegistrationDate : 0;
    }
    case RelatieType::AlsGetuigeOverlijden: {
      if (church) return hoofdpersoon.BurialDate;
      if (!registration) return 0;
      OVERLIJDEN death(0);
      tree_.Publicatie().GetOverlijden(hoofdpersoon.Number, death);
      // A person number of 0 after the read counts as no death record, as with the birth above.
      return death.PersonNumber != 0 ? death.RegistrationDate : 0;
    }
    case RelatieType::AlsGetuigeHuwelijk:
    case RelatieType::AlsGetuigeRegistratie: {
      PERSOON_RELATIE partners;
      tree_.Relaties().Relatives(hoofdpersoon.Number, RelatieType::Partner,
                                     hoofdpersoon.GetFlag(PersoonFlag::PartnersOrdered), partners);
      for (const PEREL& entry : partners) {
        if (entry.Relatie.HuwelijkId != relatieId) continue;
        // A partner without a person record gives no date, in line with the text above, which then
        // names the main person alone.
        if (tree_.Personen().GetPersoonRec(entry.Persoon.Number).Number == 0) return 0;
        // The partner entry already holds the relation date, so the marriage record is read only
        // for the church date.
        if (subSoort != RelatieSoort::Kerkelijk) return entry.RelationDate;
        HUWELIJK record;
        tree_.Publicatie().GetHuwelijk(relatieId, hoofdpersoon.Number, entry.Persoon.Number, record, true);
        return record.ChurchDate;
      }
      return 0;
    }
    default:
      return 0;
  }
}

// --- Generations, notes, research -------------------------------------------------------------------

namespace {

// The count capped below the limit, "+" when it reached it.
UnicodeString GenerationCount(uint32_t count, uint32_t limit) {
  // With limit 4 a count of 2 gives "2" and a count of 4 gives "3+". The limit must be at least 1,
  // because `limit - 1` is unsigned and would wrap around at 0.
  UnicodeString text = IntToStr(std::min(count, limit - 1));
  if (count >= limit) text += u"+";
  return text;
}

// Fills a count up to four characters: length 1 gets three dots, length 3 gets one. Other lengths
// get none, and the test also keeps the index within the table.
UnicodeString Dots(int length) {
  static const char16_t* const kDots[] = {u"...", u"..", u"."};
  return length >= 1 && length <= 3 ? UnicodeString(kDots[length - 1]) : UnicodeString();
}

}  // namespace

// Ancestors stand left and descendants right, padded towards the dot in the middle. In the narrow
// form 2 generations up and 4 or more down give "2", three dots, the middle dot, two dots and
// "3+": nine characters, the same width for every pair of counts. In the wide form a count can
// reach five characters, "9998+", and the width may grow.
UnicodeString StamboomTeksten::GetGeneratiesTekst(uint32_t persoon, bool breed) {
  if (!tree_.Relaties().HeeftRelaties(persoon)) return Tr(u"GR");
  const uint32_t limit = breed ? 9999 : 4;
  uint32_t up = 0;
  uint32_t down = 0;
  tree_.Relaties().GetVoorgeslachtDiepte(persoon, limit, up);
  tree_.Relaties().GetNageslachtDiepte(persoon, limit, down);
  const UnicodeString ancestors = GenerationCount(up, limit);
  const UnicodeString descendants = GenerationCount(down, limit);
  return ancestors + Dots(ancestors.Length()) + u"." + Dots(descendants.Length()) + descendants;
}

bool StamboomTeksten::HasNotitie(uint32_t persoon) {
  const PERSOON_REC p = tree_.Personen().GetPersoonRec(persoon);
  if (p.Number == 0) return false;
  // The notes in the person record are tested first, as they need no further lookup; relations and
  // then facts are fetched only when these are all empty.
  if (p.Note != 0 || p.BirthNote != 0 || p.DeathNote != 0 || p.PermissionNote != 0) return true;
  PERSOON_RELATIE partners;
  tree_.Relaties().Relatives(p.Number, RelatieType::Partner, 0, partners);
  for (const PEREL& partner : partners) {
    if (partner.NoteId != 0) return true;
  }
  std::vector<FEIT> facts;
  tree_.Feiten().GetFeiten(p.Number, ObjectSoort::Persoon, facts, -1, false);
  return std::any_of(facts.begin(), facts.end(), [](const FEIT& f) { return f.Note != 0; });
}

// One research flag is enough, whichever part of the person it concerns; an unknown person has
// none.
bool StamboomTeksten::HasUitzoeken(uint32_t persoon) {
  const PERSOON_REC p = tree_.Personen().GetPersoonRec(persoon);
  if (p.Number == 0) return false;
  for (PersoonFlag flag : {PersoonFlag::ResearchBirth, PersoonFlag::ResearchRelations, PersoonFlag::ResearchChildren,
                           PersoonFlag::ResearchDeath, PersoonFlag::Research1, PersoonFlag::Research2,
                           PersoonFlag::Research3}) {
    if (p.GetFlag(flag)) return true;
  }
  return false;
}

// --- Icons and colours ------------------------------------------------------------------------------

UnicodeString StamboomTeksten::GetPersoonIconenHtml(uint32_t persoon, bool metMatch) {
  // The icons are added in the order of the calls below, and the match marker, if asked for, comes
  // after them.
  const auto& screen = nsOrvelinSettings::PreferencesScreen;
  UnicodeString html;
  auto icon = [&html](bool shown, int image) {
    if (shown) html += u"<IMG src=\"idx:" + IntToStr(image) + u"\">";
  };
  // The preference stands first in each condition, so the tree is not queried for an icon that is
  // switched off.
  icon(screen.ShowPersonTodo && tree_.Publicatie().IsUitgeslotenVanPublicatie(persoon), 15);
  icon(screen.ShowPersonTodo && tree_.Publicatie().HasPublicatieToestemming(persoon), 17);
  icon(screen.ShowPersonTodo && HasUitzoeken(persoon), 10);
  icon(screen.ShowPersonNote && HasNotitie(persoon), 7);
  icon(screen.ShowPersonFact && tree_.Feiten().CountFeiten(persoon) != 0, 9);
  icon(screen.ShowPersonFile && tree_.Materiaal().CountMateriaal(persoon) != 0, 8);
  if (!metMatch || nsOrvelin::OnlineMatchingState == nsOrvelin::kMatchingNotInUse) return html;

  const PERSOON_REC p = tree_.Personen().GetPersoonRec(persoon);
  if (p.Number == 0) return html;
  // Nine tenths of the font size in whole numbers, rounded down: 11 gives 99 / 10 = 9.
  const UnicodeString size = IntToStr(nsOrvelinSettings::PreferencesMain.FontSize * 9 / 10);
  // The tag is left open at the colour value; each return that uses `font` has to supply the
  // colour and finish the tag.
  const UnicodeString font = u"&nbsp;<FONT size=\"" + size + u"\" bgcolor=\"" + GetMatchMarkerKleur(p) + u"\" color=\"";
  // A place in the queue goes before any earlier result, and is shown even when the person's
  // matching flag is off.
  if (tree_.Matches().GetMatchWachtrijPositie(p.Number) != 0)
    return html + font + u"#000000\"><BLINK>&nbsp;?&nbsp;<BLINK></FONT>";
  // The result mark is bit 1 of byte 36; the word at 44 counts the matches found.
  if (!p.GetFlag(PersoonFlag::OnlineMatching)) return html;
  // The count is a link with the person number as its target, so whoever handles the click can
  // tell which person is meant.
  if (p.OnlineResultMark != 0) {
    return html + font + u"#000000\">&nbsp;<a href=\"" + IntToStr(p.Number) + u"\">" + IntToStr(p.OnlineResultMark) +
           u"</a>&nbsp;</FONT>";
  }
  // Matching is on for this person but there is no result: a grey 0, without a link.
  return html + font + u"#999999\">&nbsp;0&nbsp;</FONT>";
}

UnicodeString StamboomTeksten::GetMatchMarkerKleur(const PERSOON_REC& persoon) const {
  if (persoon.Number == 0) return u"FFFFFF";
  // The queue is tested first here too, so a waiting person does not get the colour for found
  // results.
  if (tree_.Matches().GetMatchWachtrijPositie(persoon.Number) != 0) return u"#C0DCC0";
  return persoon.OnlineResultMark != 0 ? u"#00CF00" : u"#C0DCC0";
}

UnicodeString StamboomTeksten::GetPersoonKleurHtml(const PERSOON_REC& persoon) const {
  const auto& screen = nsOrvelinSettings::PreferencesScreen;
  int colour = screen.ColorStandard;
  // The place in relation to the reference person decides first. A person's own colour is used
  // only outside those three classes, and the standard colour remains when there is none. The
  // caller has to close the font tag this returns.
  switch (GetKleurKlasse(persoon)) {
    case ReferentieKlasse::Referentie: colour = screen.ColorTreeRoot; break;
    case ReferentieKlasse::Voorouder: colour = screen.ColorAncestors; break;
    case ReferentieKlasse::Nakomeling: colour = screen.ColorDescendants; break;
    default:
      if (persoon.GetFlag(PersoonFlag::OwnColour)) colour = static_cast<int>(persoon.Colour);
      break;
  }
  return u"<FONT color=\"" + ColorToHtml(static_cast<uint32_t>(colour)) + u"\">";
}
