#pragma once
// Counts the heap blocks and bytes the calling thread allocates while the
// object lives: a cost check that counts work, the same on any machine and
// at any load. Counts taken on another thread are not seen; a count made
// inside another has the allocations until it ends, the outer one the rest.
#include <cstddef>

namespace kxtest {

class KxAllocationCount {
 public:
  KxAllocationCount();
  ~KxAllocationCount();
  KxAllocationCount(const KxAllocationCount&) = delete;
  KxAllocationCount& operator=(const KxAllocationCount&) = delete;

  std::size_t Blocks() const { return blocks_; }
  std::size_t Bytes() const { return bytes_; }

  // Called for each allocation of this thread.
  void Add(std::size_t bytes) {
    ++blocks_;
    bytes_ += bytes;
  }

 private:
  KxAllocationCount* outer_;
  std::size_t blocks_ = 0;
  std::size_t bytes_ = 0;
};

}  // namespace kxtest
