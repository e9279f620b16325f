#pragma once
// The notes tree file of a version-6 tree ("_at.qvf"), read for the conversion: the layout of
// NotesTreeReader with 8-bit Windows-1252 titles.
#include "platform/runtime/Streams.h"
#include "platform/runtime/UnicodeString.h"
#include "recordfiles/TreeNodes.h"

namespace AantekeningVersie6 {

// Reads one node into `node`, and its children into new children of it, from the file's position.
void LoadNode(ITreeNodes& tree, ITreeNodes::Node node, TStream& file);
// Reads a whole notes tree file from its start into new top-level nodes. An empty file is an empty
// tree.
void Load(ITreeNodes& tree, TStream& file);
// The same from the file of that name; a missing file is an empty tree. The file is made writable
// for the read and read-only afterwards.
void Load(ITreeNodes& tree, const UnicodeString& fileName);

}  // namespace AantekeningVersie6
