// Large fixed tables that start as zeros (the picture store's pixel memory, the hit map, the
// picture file buffers). Their pages come from the system already zeroed and become resident only
// where written, so a program that fills a small part of a table pays only for that part, and
// clearing hands the pages back instead of writing zeros over them.
#pragma once

#include <sys/mman.h>

#include <algorithm>
#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace tavixunit {

template <typename T>
class ZeroedBlock {
  static_assert(std::is_trivially_copyable_v<T> && std::is_arithmetic_v<T>, "a table of plain numbers");

 public:
  explicit ZeroedBlock(size_t count) : count_(count) {
    if (count_ == 0) return;
    void* block = mmap(nullptr, Bytes(), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (block == MAP_FAILED) throw std::bad_alloc();
    cells_ = static_cast<T*>(block);
  }
  ~ZeroedBlock() {
    if (cells_ != nullptr) munmap(cells_, Bytes());
  }
  ZeroedBlock(const ZeroedBlock&) = delete;
  ZeroedBlock& operator=(const ZeroedBlock&) = delete;
  ZeroedBlock(ZeroedBlock&& other) noexcept
      : cells_(std::exchange(other.cells_, nullptr)), count_(std::exchange(other.count_, 0)) {}
  // Takes the other block; this one's pages go back to the system with it.
  ZeroedBlock& operator=(ZeroedBlock&& other) noexcept {
    std::swap(cells_, other.cells_);
    std::swap(count_, other.count_);
    return *this;
  }

  T& operator[](size_t index) { return cells_[index]; }
  const T& operator[](size_t index) const { return cells_[index]; }
  T* data() { return cells_; }
  const T* data() const { return cells_; }
  T* begin() { return cells_; }
  T* end() { return cells_ + count_; }
  size_t size() const { return count_; }

  // Every cell reads as 0 again and no page stays resident.
  void Clear() {
    if (cells_ == nullptr) return;
    if (madvise(cells_, Bytes(), MADV_DONTNEED) != 0) std::fill(cells_, cells_ + count_, T{});
  }

 private:
  size_t Bytes() const { return sizeof(T) * count_; }

  T* cells_ = nullptr;
  size_t count_ = 0;
};

}  // namespace tavixunit
