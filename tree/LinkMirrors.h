#pragma once
// The mirrors that the link files and the relation index lack (format rule LinkMirrors): what the
// format check counts and the repair adds.
#include <tuple>
#include <vector>

#include "recordfiles/FormatChecks.h"
#include "recordfiles/JoinFile.h"
#include "recordfiles/RecordsIndex.h"

template <class T>
std::vector<T> MissingLinkMirrors(const std::vector<T>& links) {
  return formatcheck::MissingMirrors(links, &JoinFile<T>::Reverse,
                                     [](const T& a, const T& b) { return CompareLinkKey(a, b) < 0; });
}

// Order and reliability are the link's own side's and may differ between the two.
inline std::vector<RELATIE_IDX> MissingRelatieMirrors(const std::vector<RELATIE_IDX>& links) {
  return formatcheck::MissingMirrors(links, &SpiegelRelatieKoppeling, [](const RELATIE_IDX& a, const RELATIE_IDX& b) {
    return std::tie(a.Persoon, a.Verwant, a.Type, a.HuwelijkId) < std::tie(b.Persoon, b.Verwant, b.Type, b.HuwelijkId);
  });
}
