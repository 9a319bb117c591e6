// The fuzz targets' reading of their input: values and short texts taken
// from the front of the bytes, zero or empty once the bytes run out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace norvek {

struct FuzzInput {
  const uint8_t* data;
  size_t size;

  template <class T>
  T take() {
    T value{};
    if (size >= sizeof(T)) {
      std::memcpy(&value, data, sizeof(T));
      data += sizeof(T);
      size -= sizeof(T);
    }
    return value;
  }

  // A text of 0 .. limit bytes, its length taken first.
  std::string text(size_t limit) {
    size_t n = take<uint8_t>() % (limit + 1);
    if (n > size) n = size;
    std::string t(reinterpret_cast<const char*>(data), n);
    data += n;
    size -= n;
    return t;
  }
};

}  // namespace norvek
