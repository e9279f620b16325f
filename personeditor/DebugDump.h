#pragma once
// The plain-text dump of a person's links that the debug tab of test builds shows.
#include <cstdint>

#include "platform/runtime/UnicodeString.h"

namespace DebugDump {

// `text` padded with blanks to 20 characters.
UnicodeString Label(const UnicodeString& text);
// The label of a link kind, 20 characters wide ("PARTNER", "GETUIGE DOOP", ...).
UnicodeString KindLabel(int kind);
// The qualifier of a link: the kind of parent or child, the role of a marriage witness, and, in the
// per-link header lines (`header`), the relation kind of a partner; empty for anything else.
UnicodeString Qualifier(int kind, int qualifier, bool header);

}  // namespace DebugDump
