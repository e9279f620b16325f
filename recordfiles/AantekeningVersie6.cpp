/*
 * Forwards each call to the shared notes tree reader with the title encoding fixed to Cp1252, so
 * node layout and error handling belong to NotesTreeReader.
 */
#include "recordfiles/AantekeningVersie6.h"

#include "recordfiles/NotesTreeReader.h"

namespace AantekeningVersie6 {

void LoadNode(ITreeNodes& tree, ITreeNodes::Node node, TStream& file) {
  NotesTreeReader::LoadNode(tree, node, file, NotesTreeReader::Titles::Cp1252);
}

void Load(ITreeNodes& tree, TStream& file) { NotesTreeReader::Load(tree, file, NotesTreeReader::Titles::Cp1252); }

// Opens no stream itself; the name goes on to the reader's own file-name overload.
void Load(ITreeNodes& tree, const UnicodeString& fileName) {
  NotesTreeReader::Load(tree, fileName, NotesTreeReader::Titles::Cp1252);
}

}  // namespace AantekeningVersie6
