// The stored answers of the online matching service per person (match records and their
// value-adds), the queue of persons whose data must be sent, the hint text and result page of a
// person's answers, and the reset that wipes all of it.
#include <algorithm>
#include <exception>
#include <mutex>
#include <set>

#include "core/Json.h"
#include "core/Md5.h"
#include "core/Translate.h"
#include "core/libFile.h"
#include "core/libWorkFiles.h"
#include "platform/runtime/Diagnostics.h"
#include "platform/runtime/FileSystem.h"
#include "platform/runtime/Shell.h"
#include "settings/nsOrvelin.h"
#include "settings/nsOrvelinSettings.h"
#include "settings/nsProgrammaSettings.h"
#include "tree/Stamboom.h"
#include "tree/StamboomGroepen.h"
#include "tree/StamboomMatches.h"
#include "tree/StamboomPersonen.h"
#include "tree/StamboomPublicatie.h"
#include "tree/StamboomRelaties.h"
#include "tree/StamboomTeksten.h"
#include "tree/TreeFileMaker.h"

namespace {

// Keeps one match record per person and kind, plus any number of value-adds under the same pair,
// each found through an index entry that holds its slot. Beside these files stands a queue in
// memory: marking a person tries that person and the close relatives, BereidMatchVoor decides
// whether a request is due and why, and ProcessMatchWachtrij lets the installed service send the
// next one. The counter matchTeller_ rises as the queue changes and numbers its entries. The
// presentation methods read the stored answers, and the reset empties queue and files and leaves
// matching switched off in the settings.
int16_t CompareValueAddOfMatch(void*, const void* key, const void* entry) {
  return CompareValueAddMatch(*static_cast<const MyHeritageValueAddIndex*>(key),
                              *static_cast<const MyHeritageValueAddIndex*>(entry));
}
// Goes with a key from ValueAddKey, which sets only person and kind, so one search covers the
// value-adds of every match type.
const KeyComparison kValueAddsOfMatch{CompareValueAddOfMatch, nullptr};

// Looks at the person alone, so the kind in the key does not matter. DeleteMatchesOf uses it to
// reach entries of every kind.
int16_t CompareMatchPerson(void*, const void* key, const void* entry) {
  return recordcompare::Three(static_cast<const MyHeritageMatchIndex*>(key)->Persoon,
                              static_cast<const MyHeritageMatchIndex*>(entry)->Persoon);
}
int16_t CompareValueAddPerson(void*, const void* key, const void* entry) {
  return recordcompare::Three(static_cast<const MyHeritageValueAddIndex*>(key)->Persoon,
                              static_cast<const MyHeritageValueAddIndex*>(entry)->Persoon);
}
const KeyComparison kMatchesOfPerson{CompareMatchPerson, nullptr};
const KeyComparison kValueAddsOfPerson{CompareValueAddPerson, nullptr};

// The kind is unsigned in the match record but signed in the index; building the key here keeps
// the conversion the same for searching and adding.
MyHeritageMatchIndex MatchKey(uint32_t persoon, uint32_t soort) {
  MyHeritageMatchIndex key;
  key.Persoon = persoon;
  key.Soort = static_cast<int32_t>(soort);
  return key;
}

// Leaves the match type and record number unset, so the key stands for the whole group of
// value-adds of a match and not for a single one.
MyHeritageValueAddIndex ValueAddKey(const MyHeritageMatch& match) {
  MyHeritageValueAddIndex key;
  key.Persoon = match.Persoon;
  key.Soort = static_cast<int32_t>(match.Soort);
  return key;
}

// The program's own match requests.
constexpr uint32_t kEigenVerzoek = 1;

// An append that throws (the file cannot be written) counts as failed.
template <class Append>
bool Appended(const char16_t* where, Append append) {
  try {
    return append();
  } catch (const std::exception& e) {
    Diag::SendException(where, e);
    return false;
  }
}

struct MatchServices {
  std::mutex mutex;
  StamboomMatches::MatchService service;
};

// The local static is made at the first call, and the language guarantees that this happens once
// even when several threads arrive together.
MatchServices& TheMatchServices() {
  static MatchServices services;
  return services;
}

// Hands out a copy, so the callbacks run after the mutex is released. A service installed
// meanwhile takes effect at the next call of this function.
StamboomMatches::MatchService CurrentService() {
  MatchServices& services = TheMatchServices();
  const std::lock_guard<std::mutex> lock(services.mutex);
  return services.service;
}

// State 2 is the one ResetOnlineMatching sets, so after a reset nothing is queued until that state
// and the settings change again.
bool QueueingAllowed() {
  const int state = nsOrvelin::OnlineMatchingState;
  return state != 2 && state != nsOrvelin::kMatchingNotInUse &&
         nsOrvelinSettings::PreferencesOnlineServices.UseOnlineServices &&
         nsOrvelinSettings::PreferencesOnlineServices.UseMyHeritage;
}

// Empty text and capitals are refused: "9f0a" passes, "9F0A" does not.
bool IsLowerHex(const UnicodeString& text) {
  if (text.IsEmpty()) return false;
  for (const char16_t c : text.ToU16()) {
    if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f'))) return false;
  }
  return true;
}

// "https://host[:port]" of an address, lowercase; empty for anything but https.
UnicodeString HttpsOrigin(const UnicodeString& url) {
  const UnicodeString scheme = u"https://";
  if (!url.LowerCase().StartsWith(scheme)) return UnicodeString();
  const std::u16string rest = url.ToU16().substr(static_cast<size_t>(scheme.Length()));
  // The host ends at the first of these characters, a backslash included because browsers read it
  // as a slash in such addresses. After the scheme, "Host:8443/a?b" leaves "Host:8443", put in
  // lowercase on return.
  const size_t end = rest.find_first_of(u"/?#\\@");
  // Only an @ that comes before any other delimiter marks a user part; one further on, in the path
  // or the query, is not reached.
  if (end != std::u16string::npos && rest[end] == u'@') return UnicodeString();  // no user part
  const std::u16string host = rest.substr(0, end);
  if (host.empty()) return UnicodeString();
  return (scheme + UnicodeString(host)).LowerCase();
}

}  // namespace

// --- Stored records ---------------------------------------------------------------------------------

MyHeritageMatch StamboomMatches::GetMatches(uint32_t persoon, uint32_t soort) {
  // A person without an entry and a slot that cannot be read both end in an empty record, which
  // callers such as BereidMatchVoor recognise by Persoon being 0.
  const int position = tree_.fileMatchIdx.Find(MatchKey(persoon, soort));
  if (position >= 0) {
    MyHeritageMatch match;
    const uint32_t slot = tree_.fileMatchIdx[static_cast<uint32_t>(position)]->RecordNr;
    if (tree_.fileMatch.LeesRecordUitDataBestand(match, slot) == 1) return match;
  }
  return MyHeritageMatch();
}

bool StamboomMatches::AddMatch(const MyHeritageMatch& match, bool markeer) {
  WriteLock lock(tree_.GetLock());
  MyHeritageMatchIndex entry = MatchKey(match.Persoon, match.Soort);
  // A match that exists already counts as success and is left as stored; new data for it goes
  // through SaveMatch.
  if (tree_.fileMatchIdx.Exists(entry)) return true;
  // Taken before the append, as the count is then the slot the new record will fill.
  entry.RecordNr = tree_.fileMatch.Count();
  if (tree_.fileMatchIdx.Add(entry) < 0) return false;
  if (!Appended(u"Stamboom::AddMatch", [&] { return tree_.fileMatch.Append(match, markeer); })) {
    // The entry must not come to point at the slot that a later append fills.
    tree_.fileMatchIdx.Remove(entry, true);
    return false;
  }
  tree_.Groepen().UpdateAutoGroepenVan(match.Persoon);
  return true;
}

bool StamboomMatches::SaveMatch(const MyHeritageMatch& match, bool markeer) {
  WriteLock lock(tree_.GetLock());
  const int position = tree_.fileMatchIdx.Find(MatchKey(match.Persoon, match.Soort));
  // Unlike the saving of a relation, this does not add what is missing: the match must have been
  // stored by AddMatch first.
  if (position < 0) return false;
  const uint32_t slot = tree_.fileMatchIdx[static_cast<uint32_t>(position)]->RecordNr;
  MyHeritageMatch stored;
  if (tree_.fileMatch.LeesRecordUitDataBestand(stored, slot) != 1) return false;
  // Nothing is written and no group is settled when the record is the same as the stored one.
  if (stored == match) return true;
  tree_.fileMatch.Write(match, slot, markeer);
  tree_.Groepen().UpdateAutoGroepenVan(match.Persoon);
  return true;
}

bool StamboomMatches::DeleteMatch(const MyHeritageMatch& match, bool markeer) {
  WriteLock lock(tree_.GetLock());
  const int position = tree_.fileMatchIdx.Find(MatchKey(match.Persoon, match.Soort));
  // Value-adds left without a match record are not reached from here; DeleteMatchesOf clears
  // those.
  if (position < 0) return false;
  // The slot is read from the index entry, so the data record has to go before the entry does.
  tree_.fileMatch.Delete(tree_.fileMatchIdx[static_cast<uint32_t>(position)]->RecordNr, markeer);
  tree_.fileMatchIdx.Delete(static_cast<uint32_t>(position), true);
  // Value-adds hang on person and kind only, so any left behind would show up under a later match
  // with the same pair.
  DeleteValueAdds(match, markeer);
  tree_.Groepen().UpdateAutoGroepenVan(match.Persoon);
  return true;
}

// A matchType of 0 returns the value-adds of every type, any other number only those of that type.
std::vector<MyHeritageValueAdd> StamboomMatches::GetValueAdds(const MyHeritageMatch& match, int32_t matchType) {
  std::vector<MyHeritageValueAdd> found;
  // The walk below only goes forward, so it relies on the search landing on the first entry of the
  // group.
  const int first = tree_.fileMatchValueIdx.GetPosition(ValueAddKey(match), kValueAddsOfMatch);
  if (first < 0) return found;
  for (uint32_t i = static_cast<uint32_t>(first); i < tree_.fileMatchValueIdx.Count(); ++i) {
    const MyHeritageValueAddIndex& entry = *tree_.fileMatchValueIdx[i];
    // Entries with the same person and kind stand together in the index, so the first different
    // one ends the group.
    if (entry.Persoon != match.Persoon || entry.Soort != static_cast<int32_t>(match.Soort)) break;
    MyHeritageValueAdd valueAdd;
    // A value-add whose slot cannot be read is left out, and the rest are still returned.
    if (tree_.fileMatchValue.LeesRecordUitDataBestand(valueAdd, entry.RecordNr) != 1) continue;
    if (matchType == 0 || valueAdd.MatchType == matchType) found.push_back(valueAdd);
  }
  return found;
}

bool StamboomMatches::AddValueAdd(const MyHeritageValueAdd& valueAdd, bool markeer) {
  WriteLock lock(tree_.GetLock());
  MyHeritageValueAddIndex entry;
  entry.Persoon = valueAdd.Persoon;
  entry.Soort = static_cast<int32_t>(valueAdd.Soort);
  entry.MatchType = valueAdd.MatchType;
  entry.RecordNr = tree_.fileMatchValue.Count();
  // The entry goes in before the record; when the index refuses it, the data file has not been
  // touched.
  if (tree_.fileMatchValueIdx.Add(entry) < 0) return false;
  if (!Appended(u"Stamboom::AddValueAdd", [&] { return tree_.fileMatchValue.Append(valueAdd, markeer); })) {
    // Equal keys are allowed: the entry goes by its record number, which no other entry has.
    for (uint32_t i = 0; i < tree_.fileMatchValueIdx.Count(); ++i) {
      // Searching by key could hit another value-add with the same person, kind and type, and
      // remove the wrong one.
      if (tree_.fileMatchValueIdx[i]->RecordNr == entry.RecordNr) {
        tree_.fileMatchValueIdx.Delete(i, true);
        break;
      }
    }
    return false;
  }
  tree_.Groepen().UpdateAutoGroepenVan(valueAdd.Persoon);
  return true;
}

// Returns whether there was anything to remove. It searches again after each removal, because the
// position found before no longer points at the next entry.
bool StamboomMatches::DeleteValueAdds(const MyHeritageMatch& match, bool markeer) {
  WriteLock lock(tree_.GetLock());
  const MyHeritageValueAddIndex key = ValueAddKey(match);
  bool found = false;
  for (int position = tree_.fileMatchValueIdx.GetPosition(key, kValueAddsOfMatch); position >= 0;
       position = tree_.fileMatchValueIdx.GetPosition(key, kValueAddsOfMatch)) {
    found = true;
    tree_.fileMatchValue.Delete(tree_.fileMatchValueIdx[static_cast<uint32_t>(position)]->RecordNr, markeer);
    // A refused removal (another thread owns the files) would find the same entry for ever.
    if (!tree_.fileMatchValueIdx.Delete(static_cast<uint32_t>(position), true)) break;
  }
  // The groups are settled once, after the whole run, and not for each value-add.
  if (found) tree_.Groepen().UpdateAutoGroepenVan(match.Persoon);
  return found;
}

void StamboomMatches::DeleteMatchesOf(uint32_t persoon) {
  // Every kind: a later person who gets the number again must not inherit these answers.
  const MyHeritageMatchIndex byPerson = MatchKey(persoon, 0);
  for (int position = tree_.fileMatchIdx.GetPosition(byPerson, kMatchesOfPerson); position >= 0;
       position = tree_.fileMatchIdx.GetPosition(byPerson, kMatchesOfPerson)) {
    // Person and kind are enough here: DeleteMatch and the value-add search look at nothing else
    // in the record.
    MyHeritageMatch match;
    match.Persoon = persoon;
    match.Soort = static_cast<uint32_t>(tree_.fileMatchIdx[static_cast<uint32_t>(position)]->Soort);
    // DeleteMatch can answer true although the index kept its entry, so the count shows whether it
    // went. Without this check a refused removal would repeat the loop for ever.
    const uint32_t before = tree_.fileMatchIdx.Count();
    DeleteMatch(match, true);
    if (tree_.fileMatchIdx.Count() == before) break;
  }
  // Value-adds whose match record was missing.
  MyHeritageValueAddIndex valueKey;
  // By now the value-adds of every match removed above are gone too, so this search finds only
  // those without a match.
  valueKey.Persoon = persoon;
  for (int position = tree_.fileMatchValueIdx.GetPosition(valueKey, kValueAddsOfPerson); position >= 0;
       position = tree_.fileMatchValueIdx.GetPosition(valueKey, kValueAddsOfPerson)) {
    tree_.fileMatchValue.Delete(tree_.fileMatchValueIdx[static_cast<uint32_t>(position)]->RecordNr, true);
    if (!tree_.fileMatchValueIdx.Delete(static_cast<uint32_t>(position), true)) break;
  }
  // A request for a removed person must not go out later.
  std::erase_if(matchWachtrij_, [&](const MatchVerzoek& v) { return v.Persoon == persoon && !v.InBehandeling; });
}

UnicodeString StamboomMatches::GetValueAddFactorNaam(int32_t factor) {
  static const char16_t* const kNamen[] = {u"Vader",
                                           u"Moeder",
                                           u"Geboortedatum",
                                           u"Geboorteplaats",
                                           u"Overlijdensdatum",
                                           u"Overlijdensplaats",
                                           u"Begraafplaats",
                                           u"Verhaal",
                                           u"Persoonlijke foto",
                                           u"Extra foto",
                                           u"Middelste naam",
                                           u"Beroep",
                                           u"Residentie",
                                           u"Opleiding",
                                           u"Broer/zus",
                                           u"Echtgeno(o)t(e)",
                                           u"Kind"};
  // Factors count from 1: 1 gives "Vader" and 17 "Kind", while 0 or 18 gives "Onbekend".
  if (factor < 1 || factor > static_cast<int32_t>(std::size(kNamen))) return Tr(u"Onbekend");
  return Tr(kNamen[factor - 1]);
}

// --- The request queue ------------------------------------------------------------------------------

void StamboomMatches::SetMatchService(MatchService service) {
  MatchServices& services = TheMatchServices();
  const std::lock_guard<std::mutex> lock(services.mutex);
  // A caller that already took its copy keeps working with the previous service.
  services.service = std::move(service);
}

// Packs the settings that shape an answer into 12 bits: type in bits 0-1, rejected, confirmed and
// pending in bits 2, 3 and 4, confidence in bits 5-11. Type 1 with confirmed, pending and
// confidence 50 gives 1 + 8 + 16 + 1600 = 1625. BereidMatchVoor compares the word with the one
// stored at the match, so another layout would make stored answers look out of date.
uint32_t StamboomMatches::GetMatchSettings() {
  const auto& s = nsOrvelinSettings::PreferencesOnlineServicesMyHeritage;
  uint32_t word = static_cast<uint32_t>(s.Type) & 3u;
  if (s.MatchesRejected) word |= 1u << 2;
  if (s.MatchesConfirmed) word |= 1u << 3;
  if (s.MatchesPending) word |= 1u << 4;
  // Seven bits hold 0 to 127; the mask keeps a larger value from spilling past bit 11.
  word |= (static_cast<uint32_t>(s.MinimalConfidence) & 0x7Fu) << 5;
  return word;
}

// Fills in the request and settles its final reason, which can differ from the one asked for.
// False means that no request is due or allowed; the half-filled request must then be dropped, as
// AddMatchWachtrij does.
bool StamboomMatches::BereidMatchVoor(MatchVerzoek& verzoek, int reden, bool force) {
  if (reden == MatchReden::Geen) return false;
  const PERSOON_REC* cached = tree_.Personen().FindPersoonInLijst(verzoek.Persoon);
  if (!cached) return false;
  {
    // What goes to the service obeys the online privacy setting, whatever this thread shows.
    nsOrvelin::ThreadPrivacyScope privacy(nsOrvelinSettings::PreferencesOnlineServices.PrivacyFilter);
    // Judged on a copy, so the record in the list stays as it is.
    PERSOON_REC decided = *cached;
    if (!tree_.Publicatie().BeoordeelPrivacy(decided, false)) return false;
  }
  // After a failed request a person is skipped until someone asks with force.
  if (!force && cached->GetFlag(PersoonFlag::OnlineRequestFailed)) return false;

  const MatchService service = CurrentService();
  // Without an installed service, or when it cannot prepare this person, nothing is queued.
  if (!service.Prepare || !service.RequestText || !service.Prepare(tree_, verzoek.Persoon)) return false;
  verzoek.Verzoek = service.RequestText(tree_, verzoek.Persoon).ToUtf8();
  // The digest of the request text stands for the data that was sent: the same text gives the same
  // key, which the comparison with the stored request id below relies on.
  verzoek.Sleutel = Md5Hex(verzoek.Verzoek.c_str());

  const objDatetime now;
  const MyHeritageMatch stored = GetMatches(verzoek.Persoon, kEigenVerzoek);
  // The moment the stored answer runs out; without a stored record the request is due now.
  verzoek.DatumTijd = stored.Persoon != 0 ? objDatetime(PackedDate(stored.NextDate), objTime(stored.NextTime)) : now;
  verzoek.Tekst = tree_.Teksten().GetPersoonTekst(tree_.Personen().GetPersoonRec(verzoek.Persoon), false);

  // The first request for a person stores a record straight away, with a next moment that lies
  // later. The following call then finds it and goes through the checks below, instead of counting
  // as first again.
  if (stored.Persoon == 0) {
    MyHeritageMatch fresh;
    fresh.Persoon = verzoek.Persoon;
    fresh.Soort = kEigenVerzoek;
    fresh.SetDatumTijd1(now);
    objDatetime next = now;
    next.AddTime(0, 10, 0, 0);
    fresh.SetDatumTijd2(next);
    AddMatch(fresh, false);
    // Replaces whatever reason was asked for.
    verzoek.Reden = MatchReden::Eerste;
    return true;
  }
  // These reasons pass without looking at the expiry, the settings or the key; the checks below
  // are for the other reasons.
  if (reden == MatchReden::Geforceerd || reden == MatchReden::Gewijzigd || reden == MatchReden::Eerste) {
    verzoek.Reden = reden;
    return true;
  }
  if (objDatetime::Compare(now, verzoek.DatumTijd) > 0) {
    verzoek.Reden = MatchReden::Verlopen;
    return true;
  }
  constexpr uint32_t kSettingsBits = 0xFFFu;
  // Only the 12 bits that GetMatchSettings fills are compared, so higher bits in the stored word
  // cannot cause a request.
  if ((stored.Settings & kSettingsBits) != GetMatchSettings()) {
    verzoek.Reden = MatchReden::Instellingen;
    return true;
  }
  // The request would be word for word the one already made, so it is not repeated.
  if (stored.GetRequestId() == verzoek.Sleutel) return false;
  const objDatetime lastRequest(PackedDate(stored.CallDate), objTime(stored.CallTime));
  // The text differs, but the person was not changed after the last call. With a call at 14:00, a
  // change at 13:00 gives no request and a change at 15:00 does.
  if (objDatetime::Compare(lastRequest, cached->GetLaatsteWijziging()) > 0) return false;
  verzoek.Reden = MatchReden::Gewijzigd;
  return true;
}

bool StamboomMatches::AddMatchWachtrij(uint32_t persoon, int reden, int16_t koppeling, bool force) {
  // Both the tree's own switch and the program's settings must allow it; this comes first because
  // preparing a request is costlier and may store a record.
  if (!onlineMatchingActive_ || !QueueingAllowed()) return false;
  MatchVerzoek verzoek;
  verzoek.Persoon = persoon;
  verzoek.Koppeling = koppeling;
  if (!BereidMatchVoor(verzoek, reden, force)) return false;

  const auto queued = std::find_if(matchWachtrij_.begin(), matchWachtrij_.end(),
                                   [&](const MatchVerzoek& v) { return v.Persoon == persoon; });
  if (queued != matchWachtrij_.end()) {
    // A queued request stays as it is unless changed data comes in, and one that is being handled
    // is never replaced. With another kind of link the old entry stays and a second is added, so a
    // person can be in the queue twice.
    if (verzoek.Reden != MatchReden::Gewijzigd || queued->InBehandeling) return false;
    // The newer data goes to the end in place of the entry of the same kind.
    if (queued->Koppeling == koppeling) matchWachtrij_.erase(queued);
  }
  verzoek.Teller = matchTeller_;
  // While MarkeerVoorMatch runs the counter stands still, so its entries share one number: with
  // the counter at 7 a person and three relatives all get 7. Separate calls get 7, 8 and so on.
  if (!markingForMatch_) ++matchTeller_;
  matchWachtrij_.push_back(std::move(verzoek));
  return true;
}

void StamboomMatches::MarkeerVoorMatch(uint32_t persoon, int reden, bool force) {
  markingForMatch_ = true;
  // The person comes first, so in the queue the person's own entry stands ahead of those of the
  // relatives.
  bool changed = AddMatchWachtrij(persoon, reden, RelatieType::Geen, force);
  const auto linksOf = [this](uint32_t who, int16_t type) {
    return tree_.Relaties().LinksOfPerson(who, [type](const RELATIE_IDX& l) { return l.Type == type; });
  };
  for (int16_t type : {RelatieType::Ouder, RelatieType::Partner, RelatieType::Kind}) {
    for (const RELATIE_IDX& link : linksOf(persoon, type)) {
      // The call stands before the ||, so it is made for every relative; the other way round, the
      // first success would skip the rest.
      changed = AddMatchWachtrij(link.Verwant, reden, type, force) || changed;
    }
  }
  for (uint32_t sibling : tree_.Relaties().SiblingNumbers(persoon)) {
    changed = AddMatchWachtrij(sibling, reden, RelatieType::Gezin, force) || changed;
  }
  markingForMatch_ = false;
  // Moves the counter once for the whole run, and only when at least one entry was added.
  if (changed) ++matchTeller_;
}

// Counts from 1, with 0 for a person who is not queued. When a person is queued twice, the earlier
// place counts.
int StamboomMatches::GetMatchWachtrijPositie(uint32_t persoon) const {
  for (size_t i = 0; i < matchWachtrij_.size(); ++i) {
    if (matchWachtrij_[i].Persoon == persoon) return static_cast<int>(i) + 1;
  }
  return 0;
}

void StamboomMatches::ProcessMatchWachtrij() {
  // One request at a time: while an entry is being handled the next one waits for a later call.
  if (std::any_of(matchWachtrij_.begin(), matchWachtrij_.end(),
                  [](const MatchVerzoek& v) { return v.InBehandeling; })) {
    return;
  }
  const MatchService service = CurrentService();
  const auto& next = nsOrvelinSettings::PreferencesOnlineServicesMyHeritage.CallMyHeritageFromOrvelin
                         ? service.SendNextDirect
                         : service.SendNextViaRelay;
  // When the service has no callback for the chosen way, nothing is sent and the queue stays as it
  // is.
  if (next) next();
}

void StamboomMatches::StopOnlineMatching() {
  // Switched off first, so nothing can be added from here on. Entries being handled are cleared
  // with the rest, and the counter moves only if there was something to clear.
  onlineMatchingActive_ = false;
  if (matchWachtrij_.empty()) return;
  matchWachtrij_.clear();
  ++matchTeller_;
}

void StamboomMatches::QueueRelativeOfRemoved(const RELATIE_IDX& link) {
  const bool partner = link.Type == RelatieType::Partner;
  // Parent and child links count only with Soort 0, partner links with any. The relative is queued
  // because the loss of the link changes what is known of them.
  const bool family = (link.Type == RelatieType::Ouder || link.Type == RelatieType::Kind) && link.Soort == 0;
  if (partner || family) AddMatchWachtrij(link.Verwant, MatchReden::Gewijzigd, link.Type, false);
}

// --- Presentation ------------------------------------------------------------------------------------

UnicodeString StamboomMatches::GetOnlineZoekresultaatTekst(uint32_t persoon, bool header) {
  const PERSOON_REC record = tree_.Personen().GetPersoonRec(persoon);
  // A failed request takes the place of all other text, the header included.
  if (record.GetFlag(PersoonFlag::OnlineRequestFailed)) {
    return Tr(u"Door een fout kon er geen overeenkomst gevonden worden.");
  }
  UnicodeString text;
  if (header) text = Tr(u"Online zoekresultaat") + u" (Ctrl+Alt+F)\r\n\r\n";
  // Without a result mark the stored answers are not read; what remains is the header, or empty
  // text when none was asked for.
  if (record.OnlineResultMark == 0) return text;

  const MyHeritageMatch match = GetMatches(persoon, kEigenVerzoek);
  // Sets, so each line appears once and in sorted order however many value-adds give the same
  // text.
  std::set<UnicodeString> nieuw;
  std::set<UnicodeString> aanvulling;
  for (int32_t type : {1, 2}) {
    for (const MyHeritageValueAdd& v : GetValueAdds(match, type)) {
      // A Modifier of 0 puts the line under "Nieuw", any other value under "Aanvulling".
      const UnicodeString line =
          GetValueAddFactorNaam(v.Factor) + (type == 1 ? u" (Record Match) " : u" (Smart Match\u2122) ");
      (v.Modifier == 0 ? nieuw : aanvulling).insert(line);
    }
  }
  if (!nieuw.empty()) {
    text += Tr(u"Nieuw") + u": ";
    for (const UnicodeString& line : nieuw) text += u"\r\n" + line;
    text += u"\r\n\r\n";
  }
  if (!aanvulling.empty()) {
    text += Tr(u"Aanvulling") + u": ";
    for (const UnicodeString& line : aanvulling) text += u"\r\n" + line;
  }
  return text;
}

UnicodeString StamboomMatches::GetOnlineZoekresultaatUrl(const MyHeritageMatch& match) {
  const UnicodeString key = match.GetRequestId();
  // The key goes into the address as it stands: only the digest form is taken.
  if (!IsLowerHex(key)) return UnicodeString();
  const TxtFile<char16_t>* prefixes = tree_.GetTextPool(orvfMatchUrlPrefix);
  // The match holds only the number of its address prefix; the text comes from the pool, and stays
  // empty for number 0 or a missing pool.
  const UnicodeString prefix =
      prefixes && match.LinkTextId != 0 ? prefixes->getText(match.LinkTextId) : UnicodeString();
  const auto& s = nsOrvelinSettings::PreferencesOnlineServicesMyHeritage;
  static const char16_t* const kTypes[] = {u"all", u"record_matches", u"smart_matches"};
  // A setting outside 0 to 2 falls back to "all", so it never reads past the table.
  const char16_t* type = s.Type >= 0 && s.Type < 3 ? kTypes[s.Type] : kTypes[0];
  UnicodeString statuses;
  for (const auto& [asked, word] :
       {std::pair{s.MatchesPending, u"pending"}, std::pair{s.MatchesConfirmed, u"confirmed"},
        std::pair{s.MatchesRejected, u"rejected"}}) {
    // The words keep the order of this list whatever was chosen: pending and rejected give
    // "pending,rejected". With nothing chosen, "pending" is filled in below.
    if (!asked) continue;
    if (!statuses.IsEmpty()) statuses += u",";
    statuses += word;
  }
  if (statuses.IsEmpty()) statuses = u"pending";
  return prefix + key + u"&lang=" + GetLanguageCode() + u"&match_type=" + type + u"&match_status=" + statuses +
         u"&minimal_match_confidence=" + IntToStr(s.MinimalConfidence);
}

bool StamboomMatches::OpenOnlineZoekresultaat(uint32_t persoon) {
  const UnicodeString url = GetOnlineZoekresultaatUrl(GetMatches(persoon, kEigenVerzoek));
  if (url.IsEmpty()) return false;
  const UnicodeString origin = HttpsOrigin(url);
  // The prefix comes from the tree's stored texts, so the address is opened only when scheme, host
  // and port equal those of the result server. The test for empty comes first, since two addresses
  // without an https origin would otherwise count as equal.
  if (origin.IsEmpty() || origin != HttpsOrigin(nsOrvelin::MatchResultServer + u"/")) {
    Stamboom::Log(u"Online zoekresultaat niet geopend: onbekend adres " + url);
    return false;
  }
  return Shell::OpenUrl(url);
}

// --- Reset -------------------------------------------------------------------------------------------

bool StamboomMatches::ResetOnlineMatching() {
  WriteLock lock(tree_.GetLock());
  // Checked before anything is switched off, so a refusal leaves settings, persons and queue as
  // they were.
  if (!RecordFilesMayChange()) return false;
  // Keeps the person writes below from queueing new requests while the records are being wiped.
  onlineMatchingActive_ = false;
  nsOrvelin::OnlineMatchingState = 2;
  nsOrvelinSettings::PreferencesOnlineServices.UseMyHeritage = false;
  nsProgrammaSettings::SaveSettings();

  // Every person of the tree, not only those of the view; the writes move records in the list, so
  // the walk goes by a snapshot of the numbers.
  std::vector<uint32_t> numbers;
  numbers.reserve(tree_.PersonenLijst.Count());
  for (uint32_t i = 0; i < tree_.PersonenLijst.Count(); ++i) numbers.push_back(tree_.PersonenLijst.GetItem(i)->Number);
  for (uint32_t number : numbers) {
    // Looked up again by number each time, because a pointer from before an earlier write may no
    // longer point at this person.
    const PERSOON_REC* cached = tree_.PersonenLijst.FindPersoon(number);
    if (!cached) continue;
    PERSOON_REC cleared = *cached;
    cleared.SetFlag(PersoonFlag::OnlineMatching, false);
    cleared.SetFlag(PersoonFlag::OnlineRequestFailed, false);
    cleared.OnlineResultMark = 0;
    cleared.OnlineValue = 0;
    // Persons who carried none of these marks are not rewritten.
    if (static_cast<const PERSOON&>(cleared) == *cached) continue;
    tree_.Personen().WritePersoon(*cached, cleared, false);
  }
  // Entries being handled go too: their answers would belong to match files that are recreated
  // next.
  matchWachtrij_.clear();
  ++matchTeller_;
  TreeFileMaker(tree_).RecreateMatchFiles();
  // Only the tree's own switch goes back on. The state and setting changed above still block
  // queueing, so matching resumes once those are turned on again, without reopening the tree.
  onlineMatchingActive_ = true;
  return true;
}
