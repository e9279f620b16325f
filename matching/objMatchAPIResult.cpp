// Taking the service's answers over into the tree.
#include <array>
#include <cstring>

#include "core/sFrmLog.h"
#include "matching/objMatchAPI.h"
#include "settings/nsOrvelinSettings.h"
#include "tree/Stamboom.h"
#include "tree/StamboomFiles.h"
#include "tree/StamboomMatches.h"
#include "tree/StamboomMateriaal.h"
#include "tree/StamboomPersonen.h"
#include "tree/StamboomTeksten.h"

namespace {

// The Soort under which this code both stores and looks up matches and value adds, so writing and
// reading have to keep using the same value.
constexpr uint32_t kEigenVerzoek = 1;

void Monitor(const std::function<void(const UnicodeString&)>& monitor, const UnicodeString& line) {
  if (monitor) monitor(line);
}

UnicodeString ErrorLine(const MyHeritageMatchComplete& answer) {
  return u"Movar [FOUT]: " + IntToStr(static_cast<int64_t>(answer.ErrorCode)) + u" - " + answer.ErrorDescription;
}

// Packs the current match preferences into 12 bits: the type in bits 0-1, the statuses in bits
// 2-4, the minimal confidence in bits 5-11. Type 1 with pending and confirmed on and a confidence
// of 50 gives 1 + (6 << 2) + (50 << 5) = 1625.
uint32_t SettingsWord() {
  const auto& s = nsOrvelinSettings::PreferencesOnlineServicesMyHeritage;
  uint32_t word = static_cast<uint32_t>(s.Type) & 3u;
  uint32_t statuses = (s.MatchesPending ? 4u : 0u) + (s.MatchesConfirmed ? 2u : 0u) + (s.MatchesRejected ? 1u : 0u);
  word |= statuses << 2;
  word |= (static_cast<uint32_t>(s.MinimalConfidence) & 0x7Fu) << 5;
  return word;
}

}  // namespace

// The token is replaced only by an answer with error code 0; after a missing or refused answer the
// caller's old token stays as it was.
void objMatchAPI::VerwerkToken(const MyHeritageMatchComplete* answer, MyHeritageAccessToken& token) {
  if (!answer) {
    FrmLog->Write(u"Movar [FOUT]: geen resultaat");
    return;
  }
  if (answer->ErrorCode != 0) {
    FrmLog->Write(ErrorLine(*answer));
    return;
  }
  token = answer->Token;
}

bool objMatchAPI::SameValueAdd(const MyHeritageValueAdd& a, const MyHeritageValueAdd& b) {
  return a.Persoon == b.Persoon && a.Soort == b.Soort && a.MatchType == b.MatchType && a.Factor == b.Factor &&
         a.Modifier == b.Modifier && a.FifthWord == b.FifthWord;
}

bool objMatchAPI::SameMatch(const MyHeritageMatch& a, const MyHeritageMatch& b) {
  // One comparison of the two arrays covers all counters; a counter left out of this list could
  // change without the answer counting as different.
  const auto counters = [](const MyHeritageMatch& m) {
    return std::array<int32_t, 14>{m.MatchConfidence, m.Count,          m.RecordPending, m.RecordConfirmed,
                                   m.RecordRejected,  m.RecordScore,    m.SmartPending,  m.SmartConfirmed,
                                   m.SmartRejected,   m.SmartScore,     m.AllPending,    m.AllConfirmed,
                                   m.AllRejected,     m.AllScore};
  };
  // Covers exactly the bits that SettingsWord fills, so a changed preference makes a stored answer
  // count as different, while the higher bits of Settings do not matter.
  constexpr uint32_t kCompared = 0xFFFu;  // match type, statuses, minimal confidence
  return a.Persoon == b.Persoon && a.Soort == b.Soort && a.LinkTextId == b.LinkTextId &&
         a.GetRequestId() == b.GetRequestId() && counters(a) == counters(b) &&
         (a.Settings & kCompared) == (b.Settings & kCompared);
}

// Tells whether a holds an entry that b lacks; order and repeats do not count. It looks one way
// only: with a = {x} and b = {x, y} it returns false, and only the swapped call finds y, which is
// why VerwerkResultaat asks both ways.
bool objMatchAPI::HasNewValueAdd(const std::vector<MyHeritageValueAdd>& a, const std::vector<MyHeritageValueAdd>& b,
                                 bool hasPhotos) {
  for (const MyHeritageValueAdd& entry : a) {
    // These two tests match the ones VerwerkResultaat applies before storing. Without them an
    // entry that is never stored would make every identical answer look new.
    if (entry.MatchType == 0) continue;
    if (hasPhotos && (entry.Factor == 9 || entry.Factor == 10)) continue;
    bool found = false;
    for (const MyHeritageValueAdd& other : b) found = found || SameValueAdd(entry, other);
    if (!found) return true;
  }
  return false;
}

bool objMatchAPI::HasPhotos(uint32_t persoon) { return tree_->Materiaal().CountFotoMateriaal(persoon, 1) > 0; }

void objMatchAPI::SetPersoonMatchStatus(uint32_t persoon, int32_t matches, int32_t score, bool error, bool wait) {
  const PERSOON_REC stored = tree_->Personen().GetPersoonRec(persoon);
  // Number 0 means that the person does not exist, and then nothing is written.
  if (stored.Number == 0) return;
  // The changes go into a copy because WritePersoon is given both the old and the new record.
  PERSOON_REC changed = stored;
  changed.SetFlag(PersoonFlag::OnlineMatching, true);
  changed.SetFlag(PersoonFlag::OnlineRequestFailed, error);
  changed.SetFlag(PersoonFlag::OnlineFlag3, wait);
  changed.OnlineResultMark = static_cast<uint32_t>(matches);
  changed.OnlineValue = static_cast<uint8_t>(score & 0xFF);
  tree_->Personen().WritePersoon(stored, changed, false);
}

void objMatchAPI::KeepServerErrorTime(uint32_t persoon, const MyHeritageMatch& answer) {
  // A server failure says nothing about the person: the stored answer stays, only the next
  // request moves.
  MyHeritageMatch stored = tree_->Matches().GetMatches(persoon, kEigenVerzoek);
  // Without a stored answer there is no record to carry the next request time, and only the
  // person's flags are touched.
  if (stored.Persoon != 0) {
    stored.NextDate = answer.NextDate;
    stored.NextTime = answer.NextTime;
    tree_->Matches().SaveMatch(stored, true);
  }
  const PERSOON_REC record = tree_->Personen().GetPersoonRec(persoon);
  // The person's own mark and value are passed back in, so they survive; the failure flag is
  // cleared and the wait flag set.
  SetPersoonMatchStatus(persoon, static_cast<int32_t>(record.OnlineResultMark), record.OnlineValue, false, true);
}

void objMatchAPI::VerwerkResultaat(const MyHeritageMatchComplete* answer, uint32_t persoon, int reden,
                                   const std::function<void(const UnicodeString&)>& monitor) {
  // The person can be deleted while the request is under way, so this is checked before anything
  // is written.
  if (tree_->Personen().GetPersoonRec(persoon).Number == 0) {
    FrmLog->Write(u"Movar: persoon is inmiddels verwijderd");
    return;
  }
  if (!answer) {
    SetPersoonMatchStatus(persoon, 0, 0, true, false);
    FrmLog->Write(u"Movar [FOUT]: geen resultaat");
    return;
  }
  // Has to be tested before the general error branch, which would reset the person's mark and
  // value to 0.
  if (answer->ErrorCode == 500) {
    KeepServerErrorTime(persoon, answer->Match);
    return;
  }
  if (answer->ErrorCode != 0) {
    SetPersoonMatchStatus(persoon, 0, 0, true, false);
    FrmLog->Write(ErrorLine(*answer));
    return;
  }
  MyHeritageMatch match = answer->Match;
  match.Persoon = persoon;
  match.Soort = kEigenVerzoek;
  std::vector<MyHeritageValueAdd> adds = answer->ValueAdds;
  for (MyHeritageValueAdd& add : adds) {
    add.Persoon = persoon;
    add.Soort = kEigenVerzoek;
  }
  const UnicodeString link = UnicodeString::FromUtf8(answer->Link);
  const UnicodeString requestId = match.GetRequestId();
  // Pos counts from 1 and gives 0 when nothing is found. A request id at position 30 leaves
  // characters 1 to 29 as the prefix; an absent id, or one at position 1, leaves an empty prefix.
  const int at = requestId.IsEmpty() ? 0 : link.Pos(requestId);
  const UnicodeString prefix = at > 1 ? link.SubString(1, at - 1) : UnicodeString();
  match.LinkTextId = tree_->Teksten().StoreText(orvfMatchUrlPrefix, prefix);
  // The link text and the settings word are filled in before SameMatch, which compares both with
  // the stored record.
  match.Settings = (match.Settings & ~0xFFFu) | SettingsWord();

  const MyHeritageMatch stored = tree_->Matches().GetMatches(persoon, kEigenVerzoek);
  // A reden of 4 skips the comparison, so the answer is written even when it equals the stored
  // one.
  if (reden != 4 && stored.Persoon != 0 && SameMatch(stored, match)) {
    const bool photos = HasPhotos(persoon);
    const std::vector<MyHeritageValueAdd> old = tree_->Matches().GetValueAdds(stored, 0);
    if (!HasNewValueAdd(old, adds, photos) && !HasNewValueAdd(adds, old, photos)) {
      Monitor(monitor, u"No new matches found");
      return;
    }
  }
  // The old value adds go first; otherwise entries that the new answer no longer has would stay
  // beside the new ones.
  tree_->Matches().DeleteValueAdds(match, true);
  if (stored.Persoon == 0) {
    tree_->Matches().AddMatch(match, true);
  } else {
    tree_->Matches().SaveMatch(match, true);
  }
  for (const MyHeritageValueAdd& add : adds) {
    if (add.MatchType == 0) continue;
    if ((add.Factor == 9 || add.Factor == 10) && HasPhotos(persoon)) continue;
    tree_->Matches().AddValueAdd(add, true);
  }
  // Also clears the failure and wait flags that an earlier attempt may have left on the person.
  SetPersoonMatchStatus(persoon, match.Count, match.AllScore, false, false);
  Monitor(monitor, u"Matches found: " + IntToStr(static_cast<int64_t>(match.Count)));
  Monitor(monitor, u"    Value add: " + IntToStr(static_cast<int64_t>(match.AllScore)));
}
