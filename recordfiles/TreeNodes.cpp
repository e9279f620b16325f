/*
 * Appends a heap-allocated node, so its handle survives regrowth of the sibling vector.
 */
#include "recordfiles/TreeNodes.h"

ITreeNodes::Node NotesTree::AddChild(Node parent) {
  auto& siblings = parent ? Get(parent).Children : roots_;
  siblings.push_back(std::make_unique<NotesNode>());
  return reinterpret_cast<Node>(siblings.back().get());
}
