#pragma once
// The reader of a notes tree file ("_at.qvf") in both of its forms. After a leading u32 node count,
// which readers skip, come the top-level nodes until the end of the file, each stored depth first,
// all integers little-endian:
//   u32 title length in bytes, the title (no terminator), u32 note id (the node's data),
//   u32 child count, u8 expanded (non-zero), then the children.
// Version-6 trees store titles as 8-bit Windows-1252 bytes, current trees as UTF-16LE. Every read is
// checked against the bytes that are left, so a damaged file ends the load with "Fout in
// aantekeningenbestand" instead of a huge buffer or an endless walk; the walk keeps a stack of its
// own, so a deep file cannot exhaust the thread's stack.
#include "platform/runtime/Streams.h"
#include "platform/runtime/UnicodeString.h"
#include "recordfiles/TreeNodes.h"

namespace NotesTreeReader {

enum class Titles { Cp1252, Utf16 };

// The message of every damaged file.
inline constexpr const char16_t* kCorruptMessage = u"Fout in aantekeningenbestand";

// Reads one node into `node`, and its children into new children of it, from the file's position.
// A failure is handed to the diagnostic sink under `errorTitle` once for each level it passes.
void LoadNode(ITreeNodes& tree, ITreeNodes::Node node, TStream& file, Titles titles,
              const UnicodeString& errorTitle = u"AantekeningFile::LoadNode");
// Reads a whole notes tree file from its start into new top-level nodes. An empty file is an empty
// tree. A failure is handed to the diagnostic sink under `errorTitle` and passed on.
void Load(ITreeNodes& tree, TStream& file, Titles titles, const UnicodeString& errorTitle = u"AantekeningFile::Load",
          const UnicodeString& nodeErrorTitle = u"AantekeningFile::LoadNode");
// The same from the file of that name; a missing file is an empty tree. The file is made writable
// for the read and read-only afterwards.
void Load(ITreeNodes& tree, const UnicodeString& fileName, Titles titles);

}  // namespace NotesTreeReader
