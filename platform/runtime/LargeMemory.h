#pragma once
// Advice to the kernel on large blocks of the program's own memory, and a block of bytes that
// grows without being copied.
#include <cstddef>
#include <cstdint>
#include <thread>

namespace LargeMemory {

// Asks for huge pages behind the whole 2 MiB steps of a large block that is not touched yet: a
// block of hundreds of megabytes then costs a few hundred page faults instead of tens of thousands.
// Only advice; smaller blocks and systems without it are left as they are.
void AdviseHugePages(void* block, size_t bytes);

// Makes the pages of a large block present before it is written, several threads at once: on a
// machine where the first touch of fresh memory is dear (a virtual machine whose host takes free
// memory back) the kernel's work of supplying the pages is then shared among cores instead of
// paid page by page on the writing thread. Only a speed-up: the block's bytes stay as they are
// (call it before other threads use the block); where threads cannot be had, fewer do the work.
void Populate(void* block, size_t bytes);

// memset, of a large block on several threads at once for the reason Populate gives.
void Fill(void* block, size_t bytes, int value);

// Gives the heap's free pages back to the system.
void ReturnFreePages();

// Bytes that grow at their end. A small block lives on the heap; a large one is a mapping of its
// own, which the kernel extends in place or moves by its page tables: an image of hundreds of
// megabytes never exists twice while it grows (as a doubling copy would make it), and the room
// past its end costs no memory until it is written. A large block that grows by appends has the
// pages just ahead of its end made present by a thread of its own (see Populate), a huge page or
// two ahead; only the room past Size() is touched by it, and never the room AppendRoom handed out.
class GrowingBlock {
 public:
  GrowingBlock() = default;
  ~GrowingBlock() { Release(); }
  GrowingBlock(GrowingBlock&& other) noexcept;
  GrowingBlock& operator=(GrowingBlock&& other) noexcept;
  GrowingBlock(const GrowingBlock&) = delete;
  GrowingBlock& operator=(const GrowingBlock&) = delete;

  // Bytes past Size() are written through Data() only by a block that never uses AppendRoom.
  char* Data() { return data_; }
  const char* Data() const { return data_; }
  size_t Size() const { return size_; }
  size_t Capacity() const { return capacity_; }

  // Room for `bytes` in all; false, changing nothing, when that much memory cannot be had.
  bool Reserve(size_t bytes);
  // The block becomes `bytes` long; new bytes are zero. Throws std::bad_alloc, changing nothing.
  void Resize(size_t bytes);
  // Appends `count` bytes at the end. Throws std::bad_alloc, changing nothing.
  void Append(const void* bytes, size_t count);
  // Appends `count` bytes that the caller fills (they hold whatever was there) and answers where
  // they start. Throws std::bad_alloc, changing nothing.
  char* AppendRoom(size_t count);
  // Empties the block and gives its memory back.
  void Release();

 private:
  void TakeFrom(GrowingBlock& other) noexcept;
  bool Grow(size_t capacity);
  void PopulateAhead();
  // Waits for the thread populating ahead, if any; after it nothing else touches the block.
  void StopAhead() noexcept;

  char* data_ = nullptr;
  size_t size_ = 0;
  size_t capacity_ = 0;
  size_t present_ = 0;   // of a mapping: the bytes from the start whose pages are known present
  bool mapped_ = false;  // a mapping of its own rather than a heap block
  std::thread ahead_;    // populates [aheadFrom_, present_) while it runs
  size_t aheadFrom_ = SIZE_MAX;
};

}  // namespace LargeMemory
