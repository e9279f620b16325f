#pragma once
// The life-course grid of the person window: the decoration every cell gets when it is drawn. The
// stored cell text stays as it is; the drawn text is that text with the line's age, description
// and images added.
#include "platform/runtime/UnicodeString.h"

struct Levensloop;

namespace LifeCourse {

// The image tag of the grid's image n.
UnicodeString ImageTag(int n);

// The header cells: "Leeftijd" over column 0, "Persoon" over column 1.
UnicodeString HeaderText(int col, const UnicodeString& stored);

// Column 0 of a line: its age. Tree texts are escaped, so that no text can add markup.
UnicodeString AgeText(const UnicodeString& stored, const Levensloop& line);

// Column 1 of a line: the reliability image (when shown), the concerned person's colour tag, the
// description and that person's icons.
UnicodeString EventText(const UnicodeString& stored, const Levensloop& line, bool showReliability,
                        const UnicodeString& colourTag, const UnicodeString& icons);

}  // namespace LifeCourse
