#pragma once
// Where a parent-child relationship enters or leaves the tree. Every parent-child link carries the
// number of the couple (the relation record) the child belongs to, so linking a biological parent
// also decides the child's family: with its other biological parent (the two become partners when
// they are not), with the parent's partner when the user agrees, or with the parent's other
// one-parent children. Questions and refusals go through the program's message boxes; a preset
// answer (0 asks) answers the questions without a box.
#include <cstdint>

#include "platform/runtime/UnicodeString.h"
#include "recordfiles/RecordsPerson.h"

class Stamboom;

namespace OuderKindKoppeling {

enum class Outcome {
  Linked,
  Refused,            // a missing person, a link to oneself or to one's own descendant
  BiologicalRefused,  // the child has that biological parent already (the window re-installs its idle handler)
  Failed,             // the index did not take the link (an error box said so)
};

// The refusal of a biological parent of that sex for the child, untranslated; null when none:
// a second father (a parent not female), a second mother, a third biological parent.
const char16_t* BiologicalParentRefusal(const Stamboom& tree, uint8_t parentSex, uint32_t child);

// Whether `ancestor` is reached from `person` along parent links of any kind.
bool IsAncestor(const Stamboom& tree, uint32_t person, uint32_t ancestor);

// Links the child to the parent with the kind (0 biological to 4 legitimised). `selectedPartner`
// and `partnerPosition` are the partner chosen in the window (0 and -1 when none); a position
// outside the parent's partner list counts as none.
Outcome LinkOuderKind(Stamboom& tree, uint32_t parent, uint32_t selectedPartner, int partnerPosition, uint32_t child,
                       int32_t kind, int presetAnswer);

// Removes the link (as the grid shows it) between parent and child after the user agreed; a
// partnerPosition of 0 or more means the current person is the parent, -1 that it is the child.
// For a biological link it offers to unlink the child's other parent of the couple as well, or
// else moves the child out of the couple. True when the link was removed.
bool UnlinkOuderKind(Stamboom& tree, uint32_t parent, int partnerPosition, uint32_t child, const PEREL& link,
                     int presetAnswer);

// The certainty (0 to 3) of a link and its mirror.
bool SetCertainty(Stamboom& tree, RELATIE_IDX link, uint32_t certainty);
// The kind (0 to 4) of a parent or child link and its mirror. Biological is refused, with the
// message shown, when the child has that parent already; `parentSex` is the sex of the link's
// parent. False when nothing changed.
bool SetKind(Stamboom& tree, RELATIE_IDX link, uint8_t parentSex, int32_t kind);

}  // namespace OuderKindKoppeling
