// A first-in first-out queue that keeps the elements that leave it and
// hands them out again. An element that owns room (strings, vectors)
// keeps it for the next one, so a steady stream of pushes and pops
// allocates nothing once the queue has been as long as it gets. Elements
// stay where they are while others come and go, as a std::deque's do.
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

namespace norvek {

template <class T>
class ReuseQueue {
 public:
  // The new last element: one that left the queue before, as it left it
  // (the caller sets up every part of it anew), or a new T.
  T& emplace_back() {
    if (count_ == slots_.size()) grow();
    ++count_;
    return back();
  }
  void pop_front() {
    head_ = wrap(head_ + 1);
    --count_;
  }
  // Empties the queue; its elements are kept for reuse.
  void clear() {
    head_ = 0;
    count_ = 0;
  }

  T& operator[](size_t i) { return *slots_[wrap(head_ + i)]; }
  const T& operator[](size_t i) const { return *slots_[wrap(head_ + i)]; }
  T& front() { return (*this)[0]; }
  T& back() { return (*this)[count_ - 1]; }
  size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }

 private:
  // Positions run past the ring's end by less than its length.
  size_t wrap(size_t i) const { return i >= slots_.size() ? i - slots_.size() : i; }
  // Every slot is in use: the ring is put in order from its head and gets
  // one more slot at its end.
  void grow() {
    std::rotate(slots_.begin(), slots_.begin() + static_cast<std::ptrdiff_t>(head_), slots_.end());
    head_ = 0;
    slots_.push_back(std::make_unique<T>());
  }

  std::vector<std::unique_ptr<T>> slots_;
  size_t head_ = 0;   // the slot of the first element
  size_t count_ = 0;  // elements in the queue
};

}  // namespace norvek
