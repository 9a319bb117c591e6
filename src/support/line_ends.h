// Where the line ends of a 64-byte block lie, as one bit per byte: a reader
// that keeps the mask of its block finds the end of each following line in
// it with one count of trailing zeros instead of a search. A block known to
// hold no CR (as in most logs) needs only its LF bytes looked for, which
// halves the work.
#pragma once

#include <cstdint>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace norvek {

inline constexpr unsigned kLineEndBlock = 64;

// Bit i is set when block[i] is LF, or CR when `withCr`. The byte at a time
// version, which every build keeps: it is what the vector version is tested
// against.
inline uint64_t lineEndMaskPlain(const char* block, bool withCr) {
  uint64_t mask = 0;
  for (unsigned i = 0; i < kLineEndBlock; ++i) {
    if (block[i] == '\n' || (withCr && block[i] == '\r')) mask |= uint64_t{1} << i;
  }
  return mask;
}

// The same for a block that starts on a 16-byte boundary.
template <bool kWithCr>
inline uint64_t lineEndMask(const char* block) {
#ifdef __SSE2__
  const __m128i lf = _mm_set1_epi8('\n');
  const __m128i cr = _mm_set1_epi8('\r');
  auto part = [&](unsigned k) {
    const __m128i bytes = _mm_load_si128(reinterpret_cast<const __m128i*>(block) + k);
    __m128i ends = _mm_cmpeq_epi8(bytes, lf);
    if constexpr (kWithCr) ends = _mm_or_si128(ends, _mm_cmpeq_epi8(bytes, cr));
    return static_cast<uint64_t>(static_cast<uint32_t>(_mm_movemask_epi8(ends)));
  };
  return part(0) | part(1) << 16 | part(2) << 32 | part(3) << 48;
#else
  return lineEndMaskPlain(block, kWithCr);
#endif
}

}  // namespace norvek
