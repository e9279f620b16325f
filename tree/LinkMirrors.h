#pragma once
// The mirrors that the link files and the relation index lack (format rule LinkMirrors): what the
// format check counts and the repair adds. Read from the file in place, without a copy of it. A
// mirror that differs from its link in a field the rule compares counts as missing.
#include <cstring>
#include <tuple>
#include <vector>

#include "recordfiles/FormatChecks.h"
#include "recordfiles/IndexFile.h"
#include "recordfiles/JoinFile.h"
#include "recordfiles/RecordsIndex.h"

// Links ordered by their key, then by the bytes after it, which a mirror keeps.
template <class T>
bool LinkLess(const T& a, const T& b) {
  constexpr size_t kKey = 16;
  if (const int key = CompareLinkKey(a, b); key != 0) return key < 0;
  if constexpr (sizeof(T) > kKey) {
    return std::memcmp(reinterpret_cast<const char*>(&a) + kKey, reinterpret_cast<const char*>(&b) + kKey,
                       sizeof(T) - kKey) < 0;
  }
  return false;
}

template <class T>
std::vector<T> MissingLinkMirrors(const JoinFile<T>& links) {
  return formatcheck::MissingMirrorsOf<T>([&links](auto visit) { links.ForEachEntry(visit); }, links.Count(),
                                          &JoinFile<T>::Reverse, &LinkLess<T>);
}

// The order is the link's own side's and may differ between the two; every other field is shared.
inline bool RelatieMirrorLess(const RELATIE_IDX& a, const RELATIE_IDX& b) {
  return std::tie(a.Persoon, a.Verwant, a.Type, a.HuwelijkId, a.Betrouwbaarheid, a.Soort, a.Reserve) <
         std::tie(b.Persoon, b.Verwant, b.Type, b.HuwelijkId, b.Betrouwbaarheid, b.Soort, b.Reserve);
}

inline std::vector<RELATIE_IDX> MissingRelatieMirrors(const IndexFile<RELATIE_IDX>& index) {
  return formatcheck::MissingMirrorsOf<RELATIE_IDX>([&index](auto visit) { index.ForEachEntry(visit); },
                                                    index.Count(), &SpiegelRelatieKoppeling, &RelatieMirrorLess);
}
