// Reading and removing the stored online matches of a person and their value-adds.
#include "tree/Stamboom.h"

namespace {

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

}  // namespace

std::vector<MyHeritageValueAdd> Stamboom::GetValueAdds(const MyHeritageMatch& match, int32_t matchType) {
  std::vector<MyHeritageValueAdd> out;
  MyHeritageValueAddIndex key;
  key.Persoon = match.Persoon;
  key.Soort = static_cast<int32_t>(match.Soort);
  const int first = fileMatchValueIdx.GetPosition(key, kValueAddsOfMatch);
  if (first < 0) return out;
  for (uint32_t i = static_cast<uint32_t>(first); i < fileMatchValueIdx.Count(); ++i) {
    const MyHeritageValueAddIndex& entry = *fileMatchValueIdx[i];
    if (CompareValueAddMatch(key, entry) != 0) break;
    MyHeritageValueAdd valueAdd;
    if (fileMatchValue.LeesRecordUitDataBestand(valueAdd, entry.RecordNr) != 1) continue;
    if (matchType == 0 || valueAdd.MatchType == matchType) out.push_back(valueAdd);
  }
  return out;
}

bool Stamboom::DeleteMatch(const MyHeritageMatch& match, bool markeer) {
  WriteLock lock(lock_rw_);
  const int position = fileMatchIdx.Find(MatchKey(match.Persoon, match.Soort));
  if (position < 0) return false;
  fileMatch.Delete(fileMatchIdx[static_cast<uint32_t>(position)]->RecordNr, markeer);
  fileMatchIdx.Delete(static_cast<uint32_t>(position), true);
  DeleteValueAdds(match, markeer);
  return true;
}

bool Stamboom::DeleteValueAdds(const MyHeritageMatch& match, bool markeer) {
  WriteLock lock(lock_rw_);
  MyHeritageValueAddIndex key;
  key.Persoon = match.Persoon;
  key.Soort = static_cast<int32_t>(match.Soort);
  bool found = false;
  for (int position = fileMatchValueIdx.GetPosition(key, kValueAddsOfMatch); position >= 0;
       position = fileMatchValueIdx.GetPosition(key, kValueAddsOfMatch)) {
    found = true;
    fileMatchValue.Delete(fileMatchValueIdx[static_cast<uint32_t>(position)]->RecordNr, markeer);
    // A refused removal (another thread owns the files) would find the same entry for ever.
    if (!fileMatchValueIdx.Delete(static_cast<uint32_t>(position), true)) break;
  }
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
}
