#include "support/line_ends.h"

#include <gtest/gtest.h>

#include <random>

namespace norvek {
namespace {

// The vector masks against the byte at a time one, on blocks thick with the
// bytes that are line ends and those next to them (or equal but for the
// high bit), at every position.
TEST(LineEndsTest, VectorMasksMatchTheByteAtATimeOne) {
  const char alphabet[] = {'\n', '\r', 'a', '\0', '\t', '\x0b', '\x0c', '\x8a', '\x8d', '\xff'};
  std::mt19937 rng(99);
  alignas(kLineEndBlock) char block[kLineEndBlock];
  for (int round = 0; round < 20000; ++round) {
    // From blocks without a line end to blocks of nothing else.
    const unsigned spread = 2 + round % (sizeof alphabet - 1);
    for (char& c : block) c = alphabet[rng() % spread];
    ASSERT_EQ(lineEndMask<true>(block), lineEndMaskPlain(block, true)) << "round " << round;
    ASSERT_EQ(lineEndMask<false>(block), lineEndMaskPlain(block, false)) << "round " << round;
  }
  for (char& c : block) c = 'x';
  EXPECT_EQ(lineEndMaskPlain(block, true), 0u);
  for (unsigned i = 0; i < kLineEndBlock; ++i) {
    block[i] = '\r';
    EXPECT_EQ(lineEndMask<true>(block), uint64_t{1} << i);
    EXPECT_EQ(lineEndMask<false>(block), 0u);
    block[i] = '\n';
    EXPECT_EQ(lineEndMask<false>(block), uint64_t{1} << i);
    block[i] = 'x';
  }
}

}  // namespace
}  // namespace norvek
