// The request text of one person: the proband and the close family that may be published.
#include <tuple>

#include "core/Json.h"
#include "matching/MovarMessage.h"
#include "matching/objMatchAPI.h"
#include "model/PersonComplete.h"
#include "settings/nsOrvelin.h"
#include "settings/nsOrvelinSettings.h"
#include "tree/Stamboom.h"
#include "tree/StamboomFiles.h"
#include "tree/StamboomMateriaal.h"
#include "tree/StamboomPersonen.h"
#include "tree/StamboomPublicatie.h"
#include "tree/StamboomTeksten.h"

namespace {

// Cuts everything up to and including the space character from both ends, so tabs and other
// control characters go too; a non-breaking space stays. A text of blanks only becomes empty.
UnicodeString Trimmed(const UnicodeString& text) {
  std::u16string t = text.ToU16();
  const auto blank = [](char16_t c) { return c <= u' '; };
  while (!t.empty() && blank(t.back())) t.pop_back();
  size_t start = 0;
  while (start < t.size() && blank(t[start])) ++start;
  return UnicodeString(t.substr(start));
}

// "van der" and "Berg" give "van der Berg"; without a prefix the surname comes back with no
// leading space.
UnicodeString Joined(const UnicodeString& prefix, const UnicodeString& surname) {
  return prefix.IsEmpty() ? surname : prefix + u" " + surname;
}

// Takes the pairs of an object body and closes it, dropping a trailing comma.
UnicodeString Closed(UnicodeString text) {
  // SubString counts from 1, so this keeps all but the last character: a body ending in "M", loses
  // the comma and then gets its brace.
  if (text.EndsWith(u",")) text = text.SubString(1, text.Length() - 1);
  return text + u"}";
}

}  // namespace

UnicodeString objMatchAPI::Pool(int kind, uint32_t id) const {
  return tree_->Teksten().Text(static_cast<orvf>(kind), id);
}

UnicodeString objMatchAPI::IndividualId(uint32_t persoon) const {
  return UnicodeString::FromUtf8(movar::GuidText(tree_->GetStamboomRecord().Guid)) + u"-" +
         IntToStr(static_cast<int64_t>(persoon));
}

bool objMatchAPI::Publishable(uint32_t persoon) {
  PERSOON_REC record = tree_->Personen().GetPersoonRec(persoon);
  if (record.Number == 0) return false;
  // Sets the privacy filter of the online services for this thread as long as the object lives. It
  // needs a name: a temporary would be gone before IsPubliceerbaar runs.
  const nsOrvelin::ThreadPrivacyScope privacy(nsOrvelinSettings::PreferencesOnlineServices.PrivacyFilter);
  return tree_->Publicatie().IsPubliceerbaar(record, false);
}

// The prefix must be given in lower case, as only the first names are lowered for the comparison.
// "Jan van" with "Berg" becomes "Jan" with "van Berg"; the moved word keeps the case it had in the
// first names.
void objMatchAPI::MovePrefix(MMAPINames& names, const UnicodeString& prefix) {
  const UnicodeString lower = names.FirstName.LowerCase();
  const int n = prefix.Length();
  if (lower.Length() < n || lower.SubString(lower.Length() - n + 1, n) != prefix) return;
  // Only a whole trailing word: "Ivan" keeps its "van".
  const int before = lower.Length() - n;
  // Indexes count from 1, so FirstName[before] is the character just ahead of the suffix. "Jan
  // van" has before = 4, a space, and moves; "Ivan" has before = 1, the "I", and stays. With
  // before = 0 the first names consist of the prefix alone and end up empty.
  if (before > 0 && names.FirstName[before] != u' ') return;
  const UnicodeString moved = names.FirstName.SubString(before + 1, n);
  names.LastName = moved + u" " + names.LastName;
  names.FirstName = Trimmed(names.FirstName.SubString(1, before));
}

// Starts from empty names, so a reused record keeps nothing of an earlier person, and an unknown
// person leaves all fields empty. PersonJson takes a result without any name as a reason to leave
// the person out.
void objMatchAPI::GetNames(uint32_t persoon, MMAPINames& names) {
  names = MMAPINames();
  const PERSOON_REC person = tree_->Personen().GetPersoonRec(persoon);
  if (person.Number == 0) return;
  names.LastName = Joined(Pool(orvfTussenvoegsel, person.NamePrefix), Pool(orvfAchternaam, person.Surname));
  names.FirstName = Trimmed(Pool(orvfVoornaam, person.FirstNames));
  names.NickName = Trimmed(Pool(orvfVoornaam, person.CallName));
  PersonComplete complete(tree_, persoon, false);
  for (const PEREL& parent : complete.Ouders) {
    const PERSOON_REC& father = parent.Persoon;
    // Only a male parent with relation kind 0 who may be published is considered, and the first
    // such one ends the search, also when he adds no name.
    if (parent.Relatie.Soort != 0 || father.Sex != Geslacht::Man || !Publishable(father.Number)) continue;
    // Compares pool numbers, not texts: the father's surname is given only when he has one and it
    // is another entry than the person's own.
    if (father.Surname != 0 && father.Surname != person.Surname) {
      names.FatherLastName = Joined(Pool(orvfTussenvoegsel, father.NamePrefix), Pool(orvfAchternaam, father.Surname));
    }
    break;
  }
  if (person.Sex == Geslacht::Vrouw) {
    for (const PEREL& partner : complete.Partners) {
      if (partner.Persoon.Number == 0 || partner.Persoon.Surname == 0 || !Publishable(partner.Persoon.Number)) continue;
      // Several partners share one field, separated by a comma without a space, such as "Jansen,de
      // Vries".
      if (!names.HusbandLastName.IsEmpty()) names.HusbandLastName += u",";
      names.HusbandLastName +=
          Joined(Pool(orvfTussenvoegsel, partner.Persoon.NamePrefix), Pool(orvfAchternaam, partner.Persoon.Surname));
    }
  }
  // Both prefixes are tried on the finished names. "Jan van der" ends in "der", so the first call
  // leaves it alone and the second moves "van der" as a whole.
  MovePrefix(names, u"van");
  MovePrefix(names, u"van der");
}

// Grows the text from the year outwards: month and day go in front, then the qualifier, and BC
// comes last, as in "ABT 44 BC". A date without a year gives no text, even when month or day are
// filled.
UnicodeString objMatchAPI::DateText(uint32_t packed) {
  const PackedDate date(packed);
  const int year = date.YearField();
  if (packed == 0 || year == 0) return UnicodeString();
  static const char16_t* const kMonths[] = {u"JAN", u"FEB", u"MAR", u"APR", u"MAY", u"JUN",
                                            u"JUL", u"AUG", u"SEP", u"OCT", u"NOV", u"DEC"};
  UnicodeString text = IntToStr(static_cast<int64_t>(year));
  const int month = date.MonthField();
  if (month >= 1 && month <= 12) {
    const int day = date.DayField();
    text = UnicodeString(kMonths[month - 1]) + u" " + text;
    // A day is written only when the month has it: day 31 in February 1898 gives "FEB 1898".
    // Without a valid month the day is dropped as well.
    if (day != 0 && day <= PackedDate::DaysInMonth(month, year, date.IsNegative() != 0)) {
      text = IntToStr(static_cast<int64_t>(day)) + u" " + text;
    }
  }
  static const char16_t* const kQualifiers[] = {u"", u"BEF ", u"ABT ", u"AFT "};
  // The qualifier field indexes a table of four, so its values run from 0 (no word) to 3.
  text = UnicodeString(kQualifiers[date.QualifierField()]) + text;
  if (date.IsNegative()) text += u" BC";
  return text;
}

// Adds all four rows, filled or not; EventsJson drops the empty ones later. The death record
// supplies only the kind of burial, while dates and places come from the person.
void objMatchAPI::AddPersonEvents(const PERSOON_REC& person, std::vector<MMAPIEvent>& events) {
  OVERLIJDEN death;
  tree_->Publicatie().GetOverlijden(person.Number, death);
  static const char16_t* const kDisposal[] = {u"CREM", u"BURI", u"Science", u"Missing", u"Unknown"};
  // A kind outside 0 to 4 falls back to 1, "BURI", which also keeps the table index in range.
  const int kind = death.BurialKind >= 0 && death.BurialKind < 5 ? death.BurialKind : 1;
  const std::tuple<const char16_t*, uint32_t, uint32_t> rows[] = {
      {u"BIRT", person.BirthDate, person.BirthPlace},
      {u"BAPT", person.BaptismDate, person.BaptismPlace},
      {u"DEAT", person.DeathDate, person.DeathPlace},
      {kDisposal[kind], person.BurialDate, person.BurialPlace}};
  for (const auto& [type, date, place] : rows) events.push_back({0, type, UnicodeString(), date, 0, place});
}

UnicodeString objMatchAPI::HeaderText(const UnicodeString& text) {
  const bool publish = nsOrvelinSettings::PreferencesReportText.PublishSecretText;
  return tree_->Teksten().ExpandPadVariabelen(text, publish ? 1 : 0, false);
}

void objMatchAPI::AddFactEvents(const std::vector<FEIT>& facts, std::vector<MMAPIEvent>& events) {
  for (const FEIT& fact : facts) {
    // Every fact starts with kind 0 and its own place; the cases below add the type and the header
    // text.
    MMAPIEvent event{0, UnicodeString(), UnicodeString(), fact.StartDate, fact.EndDate, fact.Place};
    switch (fact.Kind) {
      case FeitSoort::Adres: {
        UnicodeString address;
        // Empty parts are skipped with their separator: a street, no postcode, a place and a
        // country give "Kerkstraat, Utrecht, Nederland".
        for (const UnicodeString& part : {Pool(orvfStraat, fact.Value), fact.GetPostcode(), Pool(orvfPlaats, fact.Place),
                                          Pool(orvfLand, fact.Country)}) {
          if (part.IsEmpty()) continue;
          if (!address.IsEmpty()) address += u", ";
          address += part;
        }
        event.EventType = u"RESI";
        event.Header = HeaderText(address);
        // The place is already part of the address in the header, so the event gets no separate
        // "place".
        event.Place = 0;
        break;
      }
      case FeitSoort::Beroep:
        event.EventType = u"OCCU";
        event.Header = HeaderText(Pool(orvfBeroep, fact.Occupation));
        break;
      case FeitSoort::Religie:
        event.EventType = u"RELI";
        event.Header = HeaderText(Pool(orvfReligie, fact.Religion));
        break;
      case FeitSoort::Heerlijkheid:
        event.EventType = u"PROP";
        event.Header = HeaderText(Pool(orvfHeerlijkheid, fact.Value));
        break;
      case FeitSoort::Opleiding:
        event.EventType = u"EDUC";
        event.Header = HeaderText(Pool(orvfOpleiding, fact.Value));
        break;
      default:
        // Continues the loop over the facts, so other kinds never reach the push_back below; a
        // break would add an event without a type.
        continue;
    }
    events.push_back(event);
  }
}

void objMatchAPI::AddFamilyEvents(const HUWELIJK& couple, std::vector<MMAPIEvent>& events) {
  const auto add = [&](const char16_t* type, uint32_t date, uint32_t place) {
    events.push_back({1, type, UnicodeString(), date, 0, place});
  };
  static const char16_t* const kStarts[] = {u"Registered partnership", u"Live together", u"Partners", u"No partners"};
  switch (couple.RelationType) {
    case HuwelijkType::Huwelijk:
      add(u"MARL", couple.BannsDate, couple.BannsPlace);
      add(u"MARR", couple.StartDate, couple.StartPlace);
      add(u"DIV", couple.DivorceDate, couple.DivorcePlace);
      break;
    case HuwelijkType::Geregistreerd:
    case HuwelijkType::Samenwonen:
    case HuwelijkType::Overig:
      // The table is indexed by the relation type minus 1, so the three types above must have the
      // values 1 to 3 in the order of the table. GeenRelatie takes the last entry directly and
      // gets no "DIV".
      add(kStarts[couple.RelationType - 1], couple.StartDate, couple.StartPlace);
      add(u"DIV", couple.DivorceDate, couple.DivorcePlace);
      break;
    case HuwelijkType::GeenRelatie:
      add(kStarts[3], couple.StartDate, couple.StartPlace);
      break;
    default:
      break;
  }
}

// Works on the caller's list and removes the empty events from it. An event stays when it has a
// date, an end date, a place or a header; a type alone is not enough.
UnicodeString objMatchAPI::EventsJson(std::vector<MMAPIEvent>& events, bool moreFollows) {
  std::erase_if(events, [](const MMAPIEvent& e) {
    return e.Kind == -1 || (e.Date == 0 && e.EndDate == 0 && e.Place == 0 && e.Header.IsEmpty());
  });
  if (events.empty()) return UnicodeString();
  UnicodeString items;
  for (const MMAPIEvent& e : events) {
    UnicodeString item = JsonStringPair(u"event_type", e.EventType, true);
    // A fact with only an end date gets here too, with the empty text that DateText gives for 0.
    if (e.Date != 0 || e.EndDate != 0) item += JsonStringPair(u"date", DateText(e.Date), true);
    if (e.Place != 0) item += JsonStringPair(u"place", Pool(orvfPlaats, e.Place), true);
    if (!e.Header.IsEmpty()) item += JsonStringPair(u"header", e.Header, true);
    if (!items.IsEmpty()) items += u",";
    items += JsonObjectBegin() + Closed(item);
  }
  // The first event decides the key for the whole array, so a list must hold events of one kind
  // only.
  const UnicodeString key = events.front().Kind == 0 ? u"events" : u"family_events";
  return JsonArrayBegin(key) + items + JsonArrayEnd(moreFollows);
}

UnicodeString objMatchAPI::PicturesJson(uint32_t persoon) {
  const int64_t count = tree_->Materiaal().CountFotoMateriaal(persoon, 1);
  std::vector<ARCHIVE> items;
  tree_->Materiaal().GetMateriaal(persoon, 1, items);
  bool sent = false;
  for (const ARCHIVE& item : items) {
    if (item.MediaKind != MediaSoort::Foto || !item.IsPublish()) continue;
    // Compared in upper case, so "photo.jpeg" and "PHOTO.JPG" both count. The first publishable
    // photo with such a name is enough to end the search.
    const UnicodeString name = Pool(orvfMateriaalTekst, item.Path).UpperCase();
    if (name.EndsWith(u".JPG") || name.EndsWith(u".JPEG")) {
      sent = true;
      break;
    }
  }
  UnicodeString text;
  // The picture that is sent itself is not counted among the others: a count of 5 with one sent
  // gives 4. A negative result leaves the pair out.
  const int64_t others = count - (sent ? 1 : 0);
  if (others >= 0) text += JsonStringPair(u"photos_count", IntToStr(others), true);
  if (sent) {
    // The service takes the picture's data in the address; only the agreed placeholder is sent,
    // no picture file is read.
    text += JsonArrayBegin(u"images") + JsonObjectBegin() +
            JsonStringPair(u"url", u"data:image/jpg;base64,K7QW29", true) + JsonIntPair(u"width", 96, true) +
            JsonIntPair(u"height", 128, false) + JsonObjectEnd(false) + JsonArrayEnd(true);
  }
  return text;
}

// Returns an object that is still open: it has its opening brace, ends in a comma and lacks the
// closing brace, which the caller adds with Closed. A person without any name gives an empty text,
// and the caller must test for that before closing a relative. The relation is written for
// relatives only.
UnicodeString objMatchAPI::PersonJson(const UnicodeString& relation, const PERSOON_REC& person,
                                      const std::vector<FEIT>* facts, const HUWELIJK* couple, bool proband) {
  MMAPINames names;
  GetNames(person.Number, names);
  if (!names.HasLastName() && !names.HasGivenName()) return UnicodeString();
  UnicodeString text = JsonObjectBegin();
  if (proband) {
    // From here on the text carries the client key, so it may reach a log or an error text only
    // through RedactSecrets, which masks this JSON key.
    text += JsonStringPair(u"client_key", nsOrvelin::MatchClientKey, true);
    static const char16_t* const kTypes[] = {u"all", u"record_matches", u"smart_matches"};
    const int type = nsOrvelinSettings::PreferencesOnlineServicesMyHeritage.Type;
    // A setting outside 0 to 2 leaves "match_type" out instead of reading past the table.
    if (type >= 0 && type < 3) text += JsonStringPair(u"match_type", kTypes[type], true);
  } else {
    text += JsonStringPair(u"relationship_type", relation, true);
  }
  text += JsonStringPair(u"individual_id", IndividualId(person.Number), true);
  const std::pair<const char16_t*, const UnicodeString*> pairs[] = {
      {u"first_name", &names.FirstName},          {u"last_name", &names.LastName},
      {u"married_last_name", &names.MarriedLastName}, {u"father_last_name", &names.FatherLastName},
      {u"husband_last_name", &names.HusbandLastName}, {u"nick_name", &names.NickName}};
  for (const auto& [key, value] : pairs) {
    if (!value->IsEmpty()) text += JsonStringPair(key, *value, true);
  }
  // The Deceased flag alone decides this, not the death date.
  text += JsonStringPair(u"is_alive", person.GetFlag(PersoonFlag::Deceased) ? u"false" : u"true", true);
  text += JsonStringPair(u"gender", person.Sex == Geslacht::Vrouw ? u"F" : person.Sex == Geslacht::Man ? u"M" : u"U",
                         true);
  UnicodeString parents;
  PersonComplete complete(tree_, person.Number, false);
  for (const PEREL& parent : complete.Ouders) {
    // Parents are named only when they may be published themselves.
    if (parent.Relatie.Soort != 0 || !Publishable(parent.Persoon.Number)) continue;
    if (!parents.IsEmpty()) parents += u", ";
    // Array elements are written by hand here, so the quotes and the escaping have to be added
    // around each identifier.
    parents += u"\"" + JsonEscape(IndividualId(parent.Persoon.Number)) + u"\"";
  }
  if (!parents.IsEmpty()) text += JsonArrayBegin(u"parent_ids") + parents + JsonArrayEnd(true);
  if (proband) text += PicturesJson(person.Number);
  std::vector<MMAPIEvent> events;
  AddPersonEvents(person, events);
  if (proband && facts) AddFactEvents(*facts, events);
  // Every pair here ends with a comma; the object's closing drops the last one.
  text += EventsJson(events, true);
  if (couple) {
    // The list is reused; person events left in it would put the couple's events under the key
    // "events".
    events.clear();
    AddFamilyEvents(*couple, events);
    text += EventsJson(events, true);
  }
  return text;
}

// Writes the proband first, then collects parents, partners, children and siblings in that order,
// and adds those that pass the privacy test as "close_family". Parents, children and siblings need
// relation kind 0; partners are taken with any kind.
UnicodeString objMatchAPI::BuildRequest(PersonComplete& proband) {
  UnicodeString text = Closed(PersonJson(u"proband", proband.Opgeslagen, &proband.Feiten, nullptr, true));
  struct Relative {
    const char16_t* relation;
    PERSOON_REC person;
    // Points into proband.Partners, so that list must not change until the loop below has
    // finished. It stays null for the other relatives, who then get no family events.
    const RELATIE_IDX* link = nullptr;  // a spouse's, for the couple's relation record
  };
  std::vector<Relative> relatives;
  for (const PEREL& parent : proband.Ouders) {
    // Anyone not recorded as a woman goes in as "father", including a parent of unknown sex.
    if (parent.Relatie.Soort == 0) relatives.push_back({parent.Persoon.Sex != Geslacht::Vrouw ? u"father" : u"mother", parent.Persoon});
  }
  for (const PEREL& partner : proband.Partners) relatives.push_back({u"spouse", partner.Persoon, &partner.Relatie});
  for (const PEREL& child : proband.Kinderen) {
    if (child.Relatie.Soort == 0) relatives.push_back({u"child", child.Persoon});
  }
  for (const PEREL& sibling : proband.BroersEnZusters) {
    // The number test keeps the proband from appearing as a sibling of their own.
    if (sibling.Relatie.Soort == 0 && sibling.Persoon.Number != proband.PersoonNr) {
      relatives.push_back({u"sibling", sibling.Persoon});
    }
  }
  UnicodeString family;
  for (const Relative& r : relatives) {
    if (!Publishable(r.person.Number)) continue;
    HUWELIJK couple;
    const HUWELIJK* record = nullptr;
    if (r.link) {
      tree_->Publicatie().GetHuwelijk(r.link->HuwelijkId, r.link->Persoon, r.link->Verwant, couple, true);
      // An unknown relation type leaves the pointer null, so the spouse is still sent but without
      // family events.
      if (couple.RelationType != HuwelijkType::Onbekend) record = &couple;
    }
    const UnicodeString object = PersonJson(r.relation, r.person, nullptr, record, false);
    // A relative without any name is skipped before the comma is added, so the array gets no empty
    // element.
    if (object.IsEmpty()) continue;
    if (!family.IsEmpty()) family += u",";
    family += Closed(object);
  }
  if (!family.IsEmpty()) {
    // The proband's object was already closed: its last brace is cut off, the array is appended as
    // one more pair, and the brace is put back. Without relatives the object stays as it was.
    text = text.SubString(1, text.Length() - 1) + u"," + JsonArrayBegin(u"close_family") + family + JsonArrayEnd(false) +
           u"}";
  }
  // Done last, so it covers the names, headers and places of every person in the request.
  return movar::StripLineBreaks(text);
}
