#pragma once
// The bodies of the value-list window's three overviews: the texts with the persons that use them,
// the texts with their sort-as texts, and the users the last search found. Every text taken from
// the tree is escaped where it enters the page, and the persons are read when the page is built,
// so the privacy answer given for the page holds for every line of it.
#include <cstdint>
#include <vector>

#include "lists/ListReports.h"
#include "lists/TekstGebruik.h"
#include "model/PersoonRegel.h"
#include "tree/StamboomFiles.h"

class Stamboom;
class StamboomTeksten;

namespace OnderhoudRapport {

// "<p><b>caption file</b></p>", with "<br />" and the searched text when one is given.
UnicodeString Kop(const UnicodeString& caption, const UnicodeString& bestand, const UnicodeString* tekst = nullptr);
// The texts at `positions` of the tree's pool, each with its users from the index.
UnicodeString TotaalOverzicht(Stamboom& tree, orvf pool, const TekstGebruikIndex& index,
                              const std::vector<int>& positions, const ReportStep& step = nullptr);
// The texts at `positions`, with their sort-as texts when the list has that column.
UnicodeString Overzicht(const StamboomTeksten& texts, orvf pool, bool sorteerKolom, const std::vector<int>& positions,
                        const ReportStep& step = nullptr);
// The result lines at `lines` (indexes into `result`).
UnicodeString Gevonden(Stamboom& tree, const std::vector<PersoonRegel>& result, const std::vector<int>& lines,
                       const ReportStep& step = nullptr);
// The users of one text as result lines, the persons as they may be shown now, in the order of
// their display texts.
std::vector<PersoonRegel> Regels(Stamboom& tree, std::span<const TekstGebruiker> users);

}  // namespace OnderhoudRapport
