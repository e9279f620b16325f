#pragma once
// The text work of the value-list window that needs no window: the cell markup of a stored text,
// the search text marked in it, and the two searches through a list in its text order.
#include "platform/runtime/UnicodeString.h"
#include "tree/StamboomFiles.h"

class StamboomTeksten;

namespace OnderhoudTekst {

// A stored text as cell markup: "&", "<", ">" and '"' escaped, line feeds as "<br />", carriage
// returns dropped. No stored text can add markup of its own.
UnicodeString CelHtml(const UnicodeString& text);
// The cell markup with every occurrence of `zoek` (ignoring case) in bold, shown as typed. The
// match is made on the stored text, so a search text never meets the escapes.
UnicodeString MarkSearchText(const UnicodeString& text, const UnicodeString& zoek);
// The position of the first text that does not sort before `text` under the list's own order;
// the count of the list when every text does.
int EersteNietKleiner(const StamboomTeksten& texts, orvf pool, const UnicodeString& text);
// The position of the first text from `start` on, wrapping to the start of the list, that holds
// `zoek` ignoring case; -1 when none does.
int ZoekVolgende(const StamboomTeksten& texts, orvf pool, const UnicodeString& zoek, int start);
// The text of a dialog's memo as it is stored: leading and trailing blanks and control characters
// removed.
UnicodeString Cleaned(const UnicodeString& text);

}  // namespace OnderhoudTekst
