#pragma once
// The mirrors that the link files and the relation index lack (format rule LinkMirrors): what the
// format check counts and the repair adds. Read from the file in place, without a copy of it.
#include <tuple>
#include <vector>

#include "recordfiles/FormatChecks.h"
#include "recordfiles/IndexFile.h"
#include "recordfiles/JoinFile.h"
#include "recordfiles/RecordsIndex.h"

template <class T>
std::vector<T> MissingLinkMirrors(const JoinFile<T>& links) {
  return formatcheck::MissingMirrorsOf<T>([&links](auto visit) { links.ForEachEntry(visit); }, links.Count(),
                                          &JoinFile<T>::Reverse,
                                          [](const T& a, const T& b) { return CompareLinkKey(a, b) < 0; });
}

// Order and reliability are the link's own side's and may differ between the two.
inline std::vector<RELATIE_IDX> MissingRelatieMirrors(const IndexFile<RELATIE_IDX>& index) {
  return formatcheck::MissingMirrorsOf<RELATIE_IDX>(
      [&index](auto visit) { index.ForEachEntry(visit); }, index.Count(), &SpiegelRelatieKoppeling,
      [](const RELATIE_IDX& a, const RELATIE_IDX& b) {
        return std::tie(a.Persoon, a.Verwant, a.Type, a.HuwelijkId) < std::tie(b.Persoon, b.Verwant, b.Type, b.HuwelijkId);
      });
}
