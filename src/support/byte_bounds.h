// Bounds for 16 bytes at once: one test of many bytes at fixed columns,
// each allowed its own range (a kept byte is its own bounds, a digit
// '0' to '9', a byte not looked at anything).
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace norvek {

struct ByteBounds {
  static constexpr size_t kWidth = 16;
  // 16-byte aligned, so that the SSE2 test takes them straight from memory.
  alignas(16) std::array<uint8_t, kWidth> least{};
  alignas(16) std::array<uint8_t, kWidth> most{};

  ByteBounds() { most.fill(0xFF); }
  // Byte `at` must lie in low..high (unsigned) as well as in the bounds it
  // had; bounds that then exclude each other hold for no byte.
  void narrow(size_t at, uint8_t low, uint8_t high) {
    least[at] = std::max(least[at], low);
    most[at] = std::min(most[at], high);
  }

  // Whether the 16 bytes from `bytes` lie within their bounds.
  bool holds(const char* bytes) const {
#ifdef __SSE2__
    return holdsBySse2(bytes);
#else
    return holdsByBytes(bytes);
#endif
  }
  // The same, one byte after the other: the build without SSE2, and the
  // tests' oracle of the SSE2 test.
  bool holdsByBytes(const char* bytes) const {
    for (size_t i = 0; i < kWidth; ++i) {
      const auto b = static_cast<uint8_t>(bytes[i]);
      if (b < least[i] || b > most[i]) return false;
    }
    return true;
  }
#ifdef __SSE2__
  // A byte lies within its bounds when the greater of it and its least,
  // and the lesser of it and its most, are the byte itself.
  bool holdsBySse2(const char* bytes) const {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
    const __m128i low = _mm_load_si128(reinterpret_cast<const __m128i*>(least.data()));
    const __m128i high = _mm_load_si128(reinterpret_cast<const __m128i*>(most.data()));
    const __m128i aboveLow = _mm_cmpeq_epi8(_mm_max_epu8(v, low), v);
    const __m128i belowHigh = _mm_cmpeq_epi8(_mm_min_epu8(v, high), v);
    return _mm_movemask_epi8(_mm_and_si128(aboveLow, belowHigh)) == 0xFFFF;
  }
#endif
};

}  // namespace norvek
