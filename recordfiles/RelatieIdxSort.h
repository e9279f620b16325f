#pragma once
// The sort of the whole relation index, as QuickSort with CompareRelatieKoppeling sorts it.
#include "recordfiles/RecordsIndex.h"

// Sorts the entries into the order of CompareRelatieKoppeling, with exactly the bytes that
// QuickSort with that comparison and a swap of entries gives. Entries that compare equal may
// differ in the words the comparison does not read, and then only that sort's own placement of
// them is right; where they are identical, every correct sort gives the same bytes. So the entries
// are first sorted apart by person and then within each person's run, and that result is kept
// when every pair of equal entries in it is identical; otherwise (or when the person numbers are
// too far apart or memory runs short) QuickSort sorts the untouched input.
void SortRelatieIdx(RELATIE_IDX* entries, int count);
