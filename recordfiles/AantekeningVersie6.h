#pragma once
// The notes tree file of a version-6 tree ("_at.qvf"), read for the conversion. After a leading u32
// that is skipped come the top-level nodes until the end of the file, each stored depth first, all
// integers little-endian:
//   u32 title length, title (that many 8-bit Windows-1252 bytes, no terminator),
//   u32 note id (the node's data), u32 child count, u8 expanded (non-zero), then the children.
// Every read is checked against the bytes that are left, so a damaged file ends the load with
// "Fout in aantekeningenbestand" instead of a huge buffer or an endless walk.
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
