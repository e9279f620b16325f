#pragma once
// A sequence of small values (the record pointers of a cached list) that is read by position and
// changed at any position in O(log n). The values lie in blocks of a few hundred; a Fenwick tree
// over the blocks' sizes turns a position into its block and offset. An insertion or removal moves
// the values of one block only; the list of blocks itself moves when a full block splits or an
// empty one goes, once per several hundred changes at the same place. A plain array would move
// half of a million pointers for every record inserted in order.
//
// Like the cached lists it serves, it takes no lock, and its const members only read: several
// readers may use it at once.
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

template <typename T>
class BlockSequence {
 public:
  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }

  // The value at a position below size.
  T operator[](size_t position) const {
    const Place place = Locate(position);
    return blocks_[place.block][place.offset];
  }

  void push_back(T value) {
    if (blocks_.empty() || blocks_.back().size() >= kFill) AppendBlock();
    blocks_.back().push_back(value);
    ++size_;
    Grow(blocks_.size() - 1, 1);
  }

  // Inserts before the value at `position`; at size it appends.
  void insert(size_t position, T value) {
    if (position >= size_) {
      push_back(value);
      return;
    }
    const Place place = Locate(position);
    Block& block = blocks_[place.block];
    block.insert(block.begin() + static_cast<std::ptrdiff_t>(place.offset), value);
    ++size_;
    Grow(place.block, 1);
    if (block.size() > kMaximum) Split(place.block);
  }

  // Removes the value at a position below size.
  void erase(size_t position) {
    const Place place = Locate(position);
    Block& block = blocks_[place.block];
    block.erase(block.begin() + static_cast<std::ptrdiff_t>(place.offset));
    --size_;
    if (block.empty()) {
      blocks_.erase(blocks_.begin() + static_cast<std::ptrdiff_t>(place.block));
      RebuildSizes();
    } else {
      Grow(place.block, -1);
    }
  }

  // The first position holding `value`, or size when none does; reads the whole sequence.
  size_t find(T value) const {
    size_t position = 0;
    for (const Block& block : blocks_) {
      for (const T& held : block) {
        if (held == value) return position;
        ++position;
      }
    }
    return size_;
  }

  // Replaces the contents with `values`, in their order.
  void assign(const std::vector<T>& values) {
    blocks_.clear();
    for (size_t first = 0; first < values.size(); first += kFill) {
      const size_t last = std::min(values.size(), first + kFill);
      blocks_.emplace_back(values.begin() + static_cast<std::ptrdiff_t>(first),
                           values.begin() + static_cast<std::ptrdiff_t>(last));
    }
    size_ = values.size();
    RebuildSizes();
  }

  // The values in their order.
  std::vector<T> ToVector() const {
    std::vector<T> values;
    values.reserve(size_);
    for (const Block& block : blocks_) values.insert(values.end(), block.begin(), block.end());
    return values;
  }

  void clear() {
    blocks_.clear();
    blocks_.shrink_to_fit();
    sizes_.clear();
    sizes_.shrink_to_fit();
    size_ = 0;
  }

  // Calls f(value) for every value in order.
  template <class F>
  void ForEach(F&& f) const {
    for (const Block& block : blocks_) {
      for (const T& value : block) f(value);
    }
  }

 private:
  using Block = std::vector<T>;
  // Blocks are filled to kFill by appends and by assign, and split in two once an insertion takes
  // one past kMaximum: one insertion moves at most kMaximum values.
  static constexpr size_t kFill = 512;
  static constexpr size_t kMaximum = 2 * kFill;

  struct Place {
    size_t block;
    size_t offset;
  };

  // The block that holds `position` and the offset in it: the last block whose preceding blocks
  // hold no more than `position` values, found by descending the Fenwick tree. Blocks are never
  // empty, so it holds the position.
  Place Locate(size_t position) const {
    size_t block = 0;
    size_t rest = position;
    for (size_t step = std::bit_floor(sizes_.size()); step != 0; step >>= 1) {
      if (block + step <= sizes_.size() && sizes_[block + step - 1] <= rest) {
        block += step;
        rest -= sizes_[block - 1];
      }
    }
    return {block, rest};
  }

  // How many values the blocks before `block` hold.
  size_t Before(size_t block) const {
    size_t total = 0;
    for (size_t i = block; i > 0; i &= i - 1) total += sizes_[i - 1];
    return total;
  }

  // Adds `delta` to the size of a block.
  void Grow(size_t block, int delta) {
    for (size_t i = block + 1; i <= sizes_.size(); i += i & (~i + 1)) {
      sizes_[i - 1] = static_cast<uint32_t>(static_cast<int64_t>(sizes_[i - 1]) + delta);
    }
  }

  // A new empty block at the end; its node in the tree covers the blocks it stands for.
  void AppendBlock() {
    blocks_.emplace_back();
    const size_t node = blocks_.size();
    const size_t lowest = node & (~node + 1);
    sizes_.push_back(static_cast<uint32_t>(Before(node - 1) - Before(node - lowest)));
  }

  // Cuts a block in two halves; the second becomes the block after it.
  void Split(size_t index) {
    Block& block = blocks_[index];
    const auto middle = block.begin() + static_cast<std::ptrdiff_t>(block.size() / 2);
    Block second(middle, block.end());
    block.erase(middle, block.end());
    blocks_.insert(blocks_.begin() + static_cast<std::ptrdiff_t>(index) + 1, std::move(second));
    RebuildSizes();
  }

  // The Fenwick tree from the blocks' sizes, in one pass.
  void RebuildSizes() {
    sizes_.assign(blocks_.size(), 0);
    for (size_t i = 1; i <= sizes_.size(); ++i) {
      sizes_[i - 1] += static_cast<uint32_t>(blocks_[i - 1].size());
      const size_t parent = i + (i & (~i + 1));
      if (parent <= sizes_.size()) sizes_[parent - 1] += sizes_[i - 1];
    }
  }

  std::vector<Block> blocks_;
  std::vector<uint32_t> sizes_;  // node i - 1 of the Fenwick tree over the blocks' sizes
  size_t size_ = 0;
};
