#pragma once
// A structural check of exported GEDCOM bytes, independent of the reader: what any other program
// needs to read the file at all.
//
// - exactly one CHAR line, and the bytes decode in the set it declares (a byte-order mark only for
//   UTF-8 and UNICODE);
// - every line has a level, an optional cross-reference and a tag; the first line is "0 HEAD" and
//   the last "0 TRLR";
// - every physical line is at most 255 characters of its set (bytes for the 8-bit sets, code points
//   for UTF-8 and UNICODE), line end not counted;
// - a level is at most one deeper than the line before, and a CONC or CONT line is exactly one
//   deeper than the line it continues;
// - every pointer has its record (ASSO pointers too), and no cross-reference is defined twice;
// - an "@" inside a text value is doubled (or opens an "@#" escape).
#include <string>
#include <vector>

namespace gedcomtest {

// The faults found, each "line N: what"; empty for a sound file.
std::vector<std::string> CheckGedcomStructure(const std::string& bytes);

}  // namespace gedcomtest
