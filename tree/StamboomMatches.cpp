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

namespace {

UnicodeString Tr(const char16_t* text) { return TranslateString(TheTranslate(), text); }

int16_t CompareValueAddOfMatch(void*, const void* key, const void* entry) {
  return CompareValueAddMatch(*static_cast<const MyHeritageValueAddIndex*>(key),
                              *static_cast<const MyHeritageValueAddIndex*>(entry));
}
const KeyComparison kValueAddsOfMatch{CompareValueAddOfMatch, nullptr};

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

MyHeritageMatchIndex MatchKey(uint32_t persoon, uint32_t soort) {
  MyHeritageMatchIndex key;
  key.Persoon = persoon;
  key.Soort = static_cast<int32_t>(soort);
  return key;
}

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
  Stamboom::MatchDienst dienst;
};

MatchServices& TheMatchServices() {
  static MatchServices services;
  return services;
}

Stamboom::MatchDienst CurrentDienst() {
  MatchServices& services = TheMatchServices();
  const std::lock_guard<std::mutex> lock(services.mutex);
  return services.dienst;
}

bool QueueingAllowed() {
  const int state = nsOrvelin::OnlineMatchingState;
  return state != 2 && state != nsOrvelin::kMatchingNotInUse &&
         nsOrvelinSettings::PreferencesOnlineServices.UseOnlineServices &&
         nsOrvelinSettings::PreferencesOnlineServices.UseMyHeritage;
}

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
  const size_t end = rest.find_first_of(u"/?#\\@");
  if (end != std::u16string::npos && rest[end] == u'@') return UnicodeString();  // no user part
  const std::u16string host = rest.substr(0, end);
  if (host.empty()) return UnicodeString();
  return (scheme + UnicodeString(host)).LowerCase();
}

}  // namespace

// --- Stored records ---------------------------------------------------------------------------------

MyHeritageMatch Stamboom::GetMatches(uint32_t persoon, uint32_t soort) {
  const int position = fileMatchIdx.Find(MatchKey(persoon, soort));
  if (position >= 0) {
    MyHeritageMatch match;
    const uint32_t slot = fileMatchIdx[static_cast<uint32_t>(position)]->RecordNr;
    if (fileMatch.LeesRecordUitDataBestand(match, slot) == 1) return match;
  }
  return MyHeritageMatch();
}

bool Stamboom::AddMatch(const MyHeritageMatch& match, bool markeer) {
  WriteLock lock(lock_rw_);
  MyHeritageMatchIndex entry = MatchKey(match.Persoon, match.Soort);
  if (fileMatchIdx.Exists(entry)) return true;
  entry.RecordNr = fileMatch.Count();
  if (fileMatchIdx.Add(entry) < 0) return false;
  if (!Appended(u"Stamboom::AddMatch", [&] { return fileMatch.Append(match, markeer); })) {
    // The entry must not come to point at the slot that a later append fills.
    fileMatchIdx.Remove(entry, true);
    return false;
  }
  UpdateAutoGroepenVan(match.Persoon);
  return true;
}

bool Stamboom::SaveMatch(const MyHeritageMatch& match, bool markeer) {
  WriteLock lock(lock_rw_);
  const int position = fileMatchIdx.Find(MatchKey(match.Persoon, match.Soort));
  if (position < 0) return false;
  const uint32_t slot = fileMatchIdx[static_cast<uint32_t>(position)]->RecordNr;
  MyHeritageMatch stored;
  if (fileMatch.LeesRecordUitDataBestand(stored, slot) != 1) return false;
  if (stored == match) return true;
  fileMatch.Write(match, slot, markeer);
  UpdateAutoGroepenVan(match.Persoon);
  return true;
}

bool Stamboom::DeleteMatch(const MyHeritageMatch& match, bool markeer) {
  WriteLock lock(lock_rw_);
  const int position = fileMatchIdx.Find(MatchKey(match.Persoon, match.Soort));
  if (position < 0) return false;
  fileMatch.Delete(fileMatchIdx[static_cast<uint32_t>(position)]->RecordNr, markeer);
  fileMatchIdx.Delete(static_cast<uint32_t>(position), true);
  DeleteValueAdds(match, markeer);
  UpdateAutoGroepenVan(match.Persoon);
  return true;
}

std::vector<MyHeritageValueAdd> Stamboom::GetValueAdds(const MyHeritageMatch& match, int32_t matchType) {
  std::vector<MyHeritageValueAdd> found;
  const int first = fileMatchValueIdx.GetPosition(ValueAddKey(match), kValueAddsOfMatch);
  if (first < 0) return found;
  for (uint32_t i = static_cast<uint32_t>(first); i < fileMatchValueIdx.Count(); ++i) {
    const MyHeritageValueAddIndex& entry = *fileMatchValueIdx[i];
    if (entry.Persoon != match.Persoon || entry.Soort != static_cast<int32_t>(match.Soort)) break;
    MyHeritageValueAdd valueAdd;
    if (fileMatchValue.LeesRecordUitDataBestand(valueAdd, entry.RecordNr) != 1) continue;
    if (matchType == 0 || valueAdd.MatchType == matchType) found.push_back(valueAdd);
  }
  return found;
}

bool Stamboom::AddValueAdd(const MyHeritageValueAdd& valueAdd, bool markeer) {
  WriteLock lock(lock_rw_);
  MyHeritageValueAddIndex entry;
  entry.Persoon = valueAdd.Persoon;
  entry.Soort = static_cast<int32_t>(valueAdd.Soort);
  entry.MatchType = valueAdd.MatchType;
  entry.RecordNr = fileMatchValue.Count();
  if (fileMatchValueIdx.Add(entry) < 0) return false;
  if (!Appended(u"Stamboom::AddValueAdd", [&] { return fileMatchValue.Append(valueAdd, markeer); })) {
    // Equal keys are allowed: the entry goes by its record number, which no other entry has.
    for (uint32_t i = 0; i < fileMatchValueIdx.Count(); ++i) {
      if (fileMatchValueIdx[i]->RecordNr == entry.RecordNr) {
        fileMatchValueIdx.Delete(i, true);
        break;
      }
    }
    return false;
  }
  UpdateAutoGroepenVan(valueAdd.Persoon);
  return true;
}

bool Stamboom::DeleteValueAdds(const MyHeritageMatch& match, bool markeer) {
  WriteLock lock(lock_rw_);
  const MyHeritageValueAddIndex key = ValueAddKey(match);
  bool found = false;
  for (int position = fileMatchValueIdx.GetPosition(key, kValueAddsOfMatch); position >= 0;
       position = fileMatchValueIdx.GetPosition(key, kValueAddsOfMatch)) {
    found = true;
    fileMatchValue.Delete(fileMatchValueIdx[static_cast<uint32_t>(position)]->RecordNr, markeer);
    // A refused removal (another thread owns the files) would find the same entry for ever.
    if (!fileMatchValueIdx.Delete(static_cast<uint32_t>(position), true)) break;
  }
  if (found) UpdateAutoGroepenVan(match.Persoon);
  return found;
}

void Stamboom::DeleteMatchesOf(uint32_t persoon) {
  // Every kind: a later person who gets the number again must not inherit these answers.
  const MyHeritageMatchIndex byPerson = MatchKey(persoon, 0);
  for (int position = fileMatchIdx.GetPosition(byPerson, kMatchesOfPerson); position >= 0;
       position = fileMatchIdx.GetPosition(byPerson, kMatchesOfPerson)) {
    MyHeritageMatch match;
    match.Persoon = persoon;
    match.Soort = static_cast<uint32_t>(fileMatchIdx[static_cast<uint32_t>(position)]->Soort);
    const uint32_t before = fileMatchIdx.Count();
    DeleteMatch(match, true);
    if (fileMatchIdx.Count() == before) break;
  }
  // Value-adds whose match record was missing.
  MyHeritageValueAddIndex valueKey;
  valueKey.Persoon = persoon;
  for (int position = fileMatchValueIdx.GetPosition(valueKey, kValueAddsOfPerson); position >= 0;
       position = fileMatchValueIdx.GetPosition(valueKey, kValueAddsOfPerson)) {
    fileMatchValue.Delete(fileMatchValueIdx[static_cast<uint32_t>(position)]->RecordNr, true);
    if (!fileMatchValueIdx.Delete(static_cast<uint32_t>(position), true)) break;
  }
  // A request for a removed person must not go out later.
  std::erase_if(matchWachtrij_, [&](const MatchVerzoek& v) { return v.Persoon == persoon && !v.InBehandeling; });
}

UnicodeString Stamboom::GetValueAddFactorNaam(int32_t factor) {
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
  if (factor < 1 || factor > static_cast<int32_t>(std::size(kNamen))) return Tr(u"Onbekend");
  return Tr(kNamen[factor - 1]);
}

// --- The request queue ------------------------------------------------------------------------------

void Stamboom::SetMatchDienst(MatchDienst dienst) {
  MatchServices& services = TheMatchServices();
  const std::lock_guard<std::mutex> lock(services.mutex);
  services.dienst = std::move(dienst);
}

uint32_t Stamboom::GetMatchInstellingen() {
  const auto& s = nsOrvelinSettings::PreferencesOnlineServicesMyHeritage;
  uint32_t word = static_cast<uint32_t>(s.Type) & 3u;
  if (s.MatchesRejected) word |= 1u << 2;
  if (s.MatchesConfirmed) word |= 1u << 3;
  if (s.MatchesPending) word |= 1u << 4;
  word |= (static_cast<uint32_t>(s.MinimalConfidence) & 0x7Fu) << 5;
  return word;
}

bool Stamboom::BereidMatchVoor(MatchVerzoek& verzoek, int reden, bool force) {
  if (reden == MatchReden::Geen) return false;
  const PERSOON_REC* cached = FindPersoonInLijst(verzoek.Persoon);
  if (!cached) return false;
  {
    // What goes to the service obeys the online privacy setting, whatever this thread shows.
    nsOrvelin::ThreadPrivacyScope privacy(nsOrvelinSettings::PreferencesOnlineServices.PrivacyFilter);
    PERSOON_REC decided = *cached;
    if (!BeoordeelPrivacy(decided, false)) return false;
  }
  if (!force && cached->GetFlag(PersoonFlag::OnlineRequestFailed)) return false;

  const MatchDienst dienst = CurrentDienst();
  if (!dienst.Voorbereiden || !dienst.VerzoekTekst || !dienst.Voorbereiden(*this, verzoek.Persoon)) return false;
  verzoek.Verzoek = dienst.VerzoekTekst(*this, verzoek.Persoon).ToUtf8();
  verzoek.Sleutel = Md5Hex(verzoek.Verzoek.c_str());

  const objDatetime now;
  const MyHeritageMatch stored = GetMatches(verzoek.Persoon, kEigenVerzoek);
  verzoek.DatumTijd = stored.Persoon != 0 ? objDatetime(PackedDate(stored.NextDate), objTime(stored.NextTime)) : now;
  verzoek.Tekst = GetPersoonTekst(GetPersoonRec(verzoek.Persoon), false);

  if (stored.Persoon == 0) {
    MyHeritageMatch fresh;
    fresh.Persoon = verzoek.Persoon;
    fresh.Soort = kEigenVerzoek;
    fresh.SetDatumTijd1(now);
    objDatetime next = now;
    next.AddTime(0, 10, 0, 0);
    fresh.SetDatumTijd2(next);
    AddMatch(fresh, false);
    verzoek.Reden = MatchReden::Eerste;
    return true;
  }
  if (reden == MatchReden::Geforceerd || reden == MatchReden::Gewijzigd || reden == MatchReden::Eerste) {
    verzoek.Reden = reden;
    return true;
  }
  if (objDatetime::Compare(now, verzoek.DatumTijd) > 0) {
    verzoek.Reden = MatchReden::Verlopen;
    return true;
  }
  constexpr uint32_t kSettingsBits = 0xFFFu;
  if ((stored.Settings & kSettingsBits) != GetMatchInstellingen()) {
    verzoek.Reden = MatchReden::Instellingen;
    return true;
  }
  if (stored.GetRequestId() == verzoek.Sleutel) return false;
  const objDatetime lastRequest(PackedDate(stored.CallDate), objTime(stored.CallTime));
  if (objDatetime::Compare(lastRequest, cached->GetLaatsteWijziging()) > 0) return false;
  verzoek.Reden = MatchReden::Gewijzigd;
  return true;
}

bool Stamboom::AddMatchWachtrij(uint32_t persoon, int reden, int16_t koppeling, bool force) {
  if (!onlineMatchingActive_ || !QueueingAllowed()) return false;
  MatchVerzoek verzoek;
  verzoek.Persoon = persoon;
  verzoek.Koppeling = koppeling;
  if (!BereidMatchVoor(verzoek, reden, force)) return false;

  const auto queued = std::find_if(matchWachtrij_.begin(), matchWachtrij_.end(),
                                   [&](const MatchVerzoek& v) { return v.Persoon == persoon; });
  if (queued != matchWachtrij_.end()) {
    if (verzoek.Reden != MatchReden::Gewijzigd || queued->InBehandeling) return false;
    // The newer data goes to the end in place of the entry of the same kind.
    if (queued->Koppeling == koppeling) matchWachtrij_.erase(queued);
  }
  verzoek.Teller = matchTeller_;
  if (!matchMarkering_) ++matchTeller_;
  matchWachtrij_.push_back(std::move(verzoek));
  return true;
}

void Stamboom::MarkeerVoorMatch(uint32_t persoon, int reden, bool force) {
  matchMarkering_ = true;
  bool changed = AddMatchWachtrij(persoon, reden, RelatieType::Geen, force);
  const auto linksOf = [this](uint32_t who, int16_t type) {
    return LinksOfPerson(who, [type](const RELATIE_IDX& l) { return l.Type == type; });
  };
  for (int16_t type : {RelatieType::Ouder, RelatieType::Partner, RelatieType::Kind}) {
    for (const RELATIE_IDX& link : linksOf(persoon, type)) {
      changed = AddMatchWachtrij(link.Verwant, reden, type, force) || changed;
    }
  }
  for (uint32_t sibling : SiblingNumbers(persoon)) {
    changed = AddMatchWachtrij(sibling, reden, RelatieType::Gezin, force) || changed;
  }
  matchMarkering_ = false;
  if (changed) ++matchTeller_;
}

int Stamboom::GetMatchWachtrijPositie(uint32_t persoon) const {
  for (size_t i = 0; i < matchWachtrij_.size(); ++i) {
    if (matchWachtrij_[i].Persoon == persoon) return static_cast<int>(i) + 1;
  }
  return 0;
}

void Stamboom::ProcessMatchWachtrij() {
  if (std::any_of(matchWachtrij_.begin(), matchWachtrij_.end(),
                  [](const MatchVerzoek& v) { return v.InBehandeling; })) {
    return;
  }
  const MatchDienst dienst = CurrentDienst();
  const auto& next = nsOrvelinSettings::PreferencesOnlineServicesMyHeritage.CallMyHeritageFromOrvelin
                         ? dienst.VolgendVerzoekDirect
                         : dienst.VolgendVerzoekRelay;
  if (next) next();
}

void Stamboom::StopOnlineMatching() {
  onlineMatchingActive_ = false;
  if (matchWachtrij_.empty()) return;
  matchWachtrij_.clear();
  ++matchTeller_;
}

void Stamboom::QueueRelativeOfRemoved(const RELATIE_IDX& link) {
  const bool partner = link.Type == RelatieType::Partner;
  const bool family = (link.Type == RelatieType::Ouder || link.Type == RelatieType::Kind) && link.Soort == 0;
  if (partner || family) AddMatchWachtrij(link.Verwant, MatchReden::Gewijzigd, link.Type, false);
}

// --- Presentation ------------------------------------------------------------------------------------

UnicodeString Stamboom::GetOnlineZoekresultaatTekst(uint32_t persoon, bool header) {
  const PERSOON_REC record = GetPersoonRec(persoon);
  if (record.GetFlag(PersoonFlag::OnlineRequestFailed)) {
    return Tr(u"Door een fout kon er geen overeenkomst gevonden worden.");
  }
  UnicodeString text;
  if (header) text = Tr(u"Online zoekresultaat") + u" (Ctrl+Alt+F)\r\n\r\n";
  if (record.OnlineResultMark == 0) return text;

  const MyHeritageMatch match = GetMatches(persoon, kEigenVerzoek);
  std::set<UnicodeString> nieuw;
  std::set<UnicodeString> aanvulling;
  for (int32_t type : {1, 2}) {
    for (const MyHeritageValueAdd& v : GetValueAdds(match, type)) {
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

UnicodeString Stamboom::GetOnlineZoekresultaatUrl(const MyHeritageMatch& match) {
  const UnicodeString key = match.GetRequestId();
  // The key goes into the address as it stands: only the digest form is taken.
  if (!IsLowerHex(key)) return UnicodeString();
  const TxtFile<char16_t>* prefixes = GetTextPool(orvfMatchUrlPrefix);
  const UnicodeString prefix =
      prefixes && match.LinkTextId != 0 ? prefixes->getText(match.LinkTextId) : UnicodeString();
  const auto& s = nsOrvelinSettings::PreferencesOnlineServicesMyHeritage;
  static const char16_t* const kTypes[] = {u"all", u"record_matches", u"smart_matches"};
  const char16_t* type = s.Type >= 0 && s.Type < 3 ? kTypes[s.Type] : kTypes[0];
  UnicodeString statuses;
  for (const auto& [asked, word] :
       {std::pair{s.MatchesPending, u"pending"}, std::pair{s.MatchesConfirmed, u"confirmed"},
        std::pair{s.MatchesRejected, u"rejected"}}) {
    if (!asked) continue;
    if (!statuses.IsEmpty()) statuses += u",";
    statuses += word;
  }
  if (statuses.IsEmpty()) statuses = u"pending";
  return prefix + key + u"&lang=" + GetLanguageCode() + u"&match_type=" + type + u"&match_status=" + statuses +
         u"&minimal_match_confidence=" + IntToStr(s.MinimalConfidence);
}

bool Stamboom::OpenOnlineZoekresultaat(uint32_t persoon) {
  const UnicodeString url = GetOnlineZoekresultaatUrl(GetMatches(persoon, kEigenVerzoek));
  if (url.IsEmpty()) return false;
  const UnicodeString origin = HttpsOrigin(url);
  if (origin.IsEmpty() || origin != HttpsOrigin(nsOrvelin::MatchResultServer + u"/")) {
    Log(u"Online zoekresultaat niet geopend: onbekend adres " + url);
    return false;
  }
  return Shell::OpenUrl(url);
}

// --- Reset -------------------------------------------------------------------------------------------

bool Stamboom::ResetOnlineMatching() {
  WriteLock lock(lock_rw_);
  if (!RecordFilesMayChange()) return false;
  onlineMatchingActive_ = false;
  nsOrvelin::OnlineMatchingState = 2;
  nsOrvelinSettings::PreferencesOnlineServices.UseMyHeritage = false;
  nsProgrammaSettings::SaveSettings();

  // Every person of the tree, not only those of the view; the writes move records in the list, so
  // the walk goes by a snapshot of the numbers.
  std::vector<uint32_t> numbers;
  numbers.reserve(PersonenLijst.Count());
  for (uint32_t i = 0; i < PersonenLijst.Count(); ++i) numbers.push_back(PersonenLijst.GetItem(i)->Number);
  for (uint32_t number : numbers) {
    const PERSOON_REC* cached = PersonenLijst.FindPersoon(number);
    if (!cached) continue;
    PERSOON_REC cleared = *cached;
    cleared.SetFlag(PersoonFlag::OnlineMatching, false);
    cleared.SetFlag(PersoonFlag::OnlineRequestFailed, false);
    cleared.OnlineResultMark = 0;
    cleared.OnlineValue = 0;
    if (static_cast<const PERSOON&>(cleared) == *cached) continue;
    WritePersoon(*cached, cleared, false);
  }
  matchWachtrij_.clear();
  ++matchTeller_;
  RecreateMatchFiles();
  onlineMatchingActive_ = true;
  return true;
}

void Stamboom::RecreateMatchFiles() {
  fileMatch.Close();
  fileMatchValue.Close();
  fileMatchIdx.Close();
  fileMatchValueIdx.Close();
  TxtFile<char16_t>* prefixes = GetTextPool(orvfMatchUrlPrefix);
  // The pool lets go of its file without saving: its texts go with the file.
  if (prefixes) prefixes->close();
  for (const char16_t* suffix : {u"_mm", u"_mmi", u"_mv", u"_mvi", u"_mu"}) {
    const UnicodeString path = WorkFile(suffix);
    SetFileAttributesLogged(path, FileSystem::faNormal);
    DeleteFileLogged(path);
  }
  CreateMatchBestanden();
  InitDataFile(kDataFiles[8]);
  InitDataFile(kDataFiles[9]);
  InitIndexFile(fileMatchIdx, kIndexFiles[6]);
  InitIndexFile(fileMatchValueIdx, kIndexFiles[7]);
  fileMatchIdx.Read();
  fileMatchValueIdx.Read();
  // The emptied files are changes of the tree that the next save must pack.
  fileMatchIdx.SetDirty(true);
  fileMatchValueIdx.SetDirty(true);
  if (prefixes) {
    const auto kind = std::find_if(kTextPools.begin(), kTextPools.end(),
                                   [](const TextPoolKind& k) { return k.Kind == orvfMatchUrlPrefix; });
    prefixes->Init(kind->PoolNumber, kind->CaseSensitive);
  }
}
