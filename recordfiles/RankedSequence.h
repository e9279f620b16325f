#pragma once
// A sequence that grows by insertions at any rank and is read by rank, each in O(log n) expected:
// a treap ordered by rank, every node counting its subtree. It holds what an index file has taken
// one entry at a time since its last merge, so it knows insertion and reading, an in-order walk
// and clear, nothing else.
//
// The node priorities come from a fixed hash of each node's slot, so the shape, and with it the
// time, is the same on every run; the contents never depend on the shape. Nodes live in one
// vector and refer to each other by slot. The const members only read.
#include <cstddef>
#include <cstdint>
#include <vector>

template <typename T>
class RankedSequence {
 public:
  size_t size() const { return nodes_.size(); }
  bool empty() const { return nodes_.empty(); }
  // Forgets the values and gives their memory back.
  void clear() {
    std::vector<Node>().swap(nodes_);
    root_ = kNone;
    last_ = kNone;
  }

  // Inserts before the value of rank `rank`; at size it appends.
  void insert(size_t rank, const T& value) {
    const uint32_t slot = static_cast<uint32_t>(nodes_.size());
    const bool appended = rank >= nodes_.size();
    nodes_.push_back(Node{value, kNone, kNone, 1, Priority(slot)});
    root_ = Insert(root_, rank, slot);
    if (appended) last_ = slot;
  }

  // The last value, without the walk down that reading its rank takes; the sequence is not empty.
  const T& back() const { return nodes_[last_].value; }

  const T& operator[](size_t rank) const {
    uint32_t node = root_;
    for (;;) {
      const size_t left = SizeOf(nodes_[node].left);
      if (rank == left) return nodes_[node].value;
      if (rank < left) {
        node = nodes_[node].left;
      } else {
        rank -= left + 1;
        node = nodes_[node].right;
      }
    }
  }

  // How many values lead, for a `leads(rank, value)` that holds for a first part of the sequence
  // and for no value after it; `first`, when given, gets the first value that does not lead (null
  // when all do).
  template <class Leads>
  size_t PartitionPoint(Leads leads, const T** first = nullptr) const {
    size_t count = 0;
    const T* following = nullptr;
    for (uint32_t node = root_; node != kNone;) {
      const size_t rank = count + SizeOf(nodes_[node].left);
      if (leads(rank, nodes_[node].value)) {
        count = rank + 1;
        node = nodes_[node].right;
      } else {
        following = &nodes_[node].value;
        node = nodes_[node].left;
      }
    }
    if (first) *first = following;
    return count;
  }

  // Calls f(value) for every value from the last to the first.
  template <class F>
  void ForEachBackward(F&& f) const {
    std::vector<uint32_t> path;
    for (uint32_t node = root_; node != kNone || !path.empty();) {
      if (node != kNone) {
        path.push_back(node);
        node = nodes_[node].right;
        continue;
      }
      node = path.back();
      path.pop_back();
      f(nodes_[node].value);
      node = nodes_[node].left;
    }
  }

 private:
  static constexpr uint32_t kNone = 0xFFFFFFFFu;
  struct Node {
    T value;
    uint32_t left;
    uint32_t right;
    uint32_t size;
    uint32_t priority;
  };

  // A mixing hash of the slot: any spread of priorities keeps the treap's depth logarithmic.
  static uint32_t Priority(uint32_t slot) {
    uint32_t x = slot + 0x9E3779B9u;
    x = (x ^ (x >> 16)) * 0x85EBCA6Bu;
    x = (x ^ (x >> 13)) * 0xC2B2AE35u;
    return x ^ (x >> 16);
  }

  size_t SizeOf(uint32_t node) const { return node == kNone ? 0 : nodes_[node].size; }
  void Update(uint32_t node) {
    nodes_[node].size = static_cast<uint32_t>(1 + SizeOf(nodes_[node].left) + SizeOf(nodes_[node].right));
  }

  // Puts the new node at `rank` of the subtree and answers the subtree's root: it goes down while
  // the nodes outrank it, and the part below it is split by rank around it.
  uint32_t Insert(uint32_t node, size_t rank, uint32_t fresh) {
    if (node == kNone) return fresh;
    if (nodes_[fresh].priority > nodes_[node].priority) {
      Split(node, rank, nodes_[fresh].left, nodes_[fresh].right);
      Update(fresh);
      return fresh;
    }
    const size_t left = SizeOf(nodes_[node].left);
    if (rank <= left) {
      const uint32_t child = Insert(nodes_[node].left, rank, fresh);
      nodes_[node].left = child;
    } else {
      const uint32_t child = Insert(nodes_[node].right, rank - left - 1, fresh);
      nodes_[node].right = child;
    }
    Update(node);
    return node;
  }

  // Cuts the subtree into its first `rank` values and the rest.
  void Split(uint32_t node, size_t rank, uint32_t& first, uint32_t& rest) {
    if (node == kNone) {
      first = rest = kNone;
      return;
    }
    const size_t left = SizeOf(nodes_[node].left);
    if (rank <= left) {
      uint32_t part = kNone;
      Split(nodes_[node].left, rank, first, part);
      nodes_[node].left = part;
      rest = node;
    } else {
      uint32_t part = kNone;
      Split(nodes_[node].right, rank - left - 1, part, rest);
      nodes_[node].right = part;
      first = node;
    }
    Update(node);
  }

  std::vector<Node> nodes_;
  uint32_t last_ = kNone;  // the slot of the last value: nodes keep their slots
  uint32_t root_ = kNone;
};
