#pragma once
// The two reports of the groups window: the groups with their selections, and the persons of a set
// operation's result under the chosen groups. Every text taken from the tree is escaped.
#include <cstdint>
#include <vector>

#include "platform/runtime/UnicodeString.h"

class Stamboom;

enum class GroupOperation { Geen, Vereniging, Doorsnede, PreciesEen, Complement };

// The window kind of the report's preview window.
inline constexpr uint32_t kGroepenRapportVenster = 15;

// The table of the groups report: every group, in the given order, with its conditions.
UnicodeString GroepenOverzichtHtml(Stamboom& tree, const std::vector<uint32_t>& groepen);
// The table of the persons report. `meerdere`: more than one group chosen; `personen` in display
// order. The person texts are read anew under `privacyfilter`, so that the user's answer applies.
UnicodeString PersonenOverzichtHtml(Stamboom& tree, const std::vector<uint32_t>& gekozen, bool meerdere,
                                    GroupOperation operatie, const std::vector<uint32_t>& personen, bool privacyfilter);
// The report pages: written and shown; the file written.
UnicodeString MakeGroupsReport(Stamboom& tree, const std::vector<uint32_t>& groepen);
UnicodeString MakePersonsReport(Stamboom& tree, const std::vector<uint32_t>& gekozen, bool meerdere,
                                  GroupOperation operatie, const std::vector<uint32_t>& personen, bool privacyfilter);
