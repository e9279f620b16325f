#pragma once
// The notes tree file of an open tree (base path + "_at.qvf"): the titles, nesting, expanded states
// and note text numbers (texts of the pool _aa) of the notes window's tree, in the layout that
// NotesTreeReader reads, titles in UTF-16LE. Writing takes the tree view's nodes in pre-order;
// reading fills the tree view, or only collects the note numbers in use so that the text
// maintenance keeps them.
#include <cstdint>
#include <memory>
#include <set>

#include "platform/runtime/Streams.h"
#include "platform/runtime/UnicodeString.h"
#include "recordfiles/TreeNodes.h"

class Stamboom;

class AantekeningFile {
 public:
  // `view` may be null when the object only collects note numbers. Neither is owned.
  AantekeningFile(const Stamboom* tree, ITreeNodes* view);

  UnicodeString FileName() const;

  // Writes the whole tree view to the file as a new copy that replaces the old file only once it is
  // complete, so a failed save leaves the notes as they were saved before. False (logged) when the
  // file cannot be written.
  bool Save();
  // Adds every non-zero note number of the file to `ids`. Throws "Fout in aantekeningenbestand" for
  // a damaged file and the open error for a missing one; numbers found before the failure stay.
  void TekstSet(std::set<uint32_t>& ids);
  // Reads one node record with its descendants from the read stream, adding their note numbers.
  void LeesTekstIdVanNode(std::set<uint32_t>& ids);

  // Reads the file into the tree view as new top-level nodes; a missing file reads nothing.
  void Load();
  // Reads one node record with its descendants from `file` into `node` of the tree view.
  void LoadNode(ITreeNodes::Node node, TStream& file);

 private:
  const Stamboom* tree_;
  ITreeNodes* view_;
  std::unique_ptr<TMemoryStream> readStream_;
};
