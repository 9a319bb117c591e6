#include "support/byte_bounds.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace norvek {
namespace {

TEST(ByteBounds, EachByteWithinItsOwnBounds) {
  ByteBounds bounds;
  bounds.narrow(0, '0', '2');
  bounds.narrow(1, 'M', 'M');
  bounds.narrow(15, 0x80, 0xFF);
  const struct {
    std::string bytes;
    bool holds;
  } cases[] = {
      {"0M............\xFF\x80", true},
      {"2M..............\x80", false},  // byte 15 is '.'
      {"2M.............\x80", true},
      {"3M.............\x80", false},
      {"/M.............\x80", false},
      {"0N.............\x80", false},
      {"0M.............\x7F", false},
  };
  for (const auto& c : cases) {
    ASSERT_GE(c.bytes.size(), ByteBounds::kWidth);
    EXPECT_EQ(bounds.holdsByBytes(c.bytes.data()), c.holds) << c.bytes;
    EXPECT_EQ(bounds.holds(c.bytes.data()), c.holds) << c.bytes;
  }
  // Bounds that exclude each other hold for nothing.
  bounds.narrow(0, '5', '9');
  EXPECT_FALSE(bounds.holds("0M.............\x80"));
  EXPECT_FALSE(bounds.holds("5M.............\x80"));
}

// The vector test answers as the byte-by-byte one, for bounds and bytes
// all over the unsigned range (signed bytes would mistake 0x80..0xFF).
TEST(ByteBounds, TheVectorTestAnswersAsByteByByte) {
  std::mt19937 random(3);
  auto anyByte = [&] { return static_cast<uint8_t>(random() % 256); };
  for (int round = 0; round < 2000; ++round) {
    ByteBounds bounds;
    for (size_t i = 0; i < ByteBounds::kWidth; ++i) {
      if (random() % 3 != 0) continue;
      const uint8_t a = anyByte(), b = anyByte();
      bounds.narrow(i, std::min(a, b), random() % 4 == 0 ? std::min(a, b) : std::max(a, b));
    }
    char bytes[ByteBounds::kWidth];
    for (int probe = 0; probe < 20; ++probe) {
      for (size_t i = 0; i < ByteBounds::kWidth; ++i) {
        // Mostly a bound itself or next to one, where a wrong compare shows.
        const uint8_t near = (random() % 2 ? bounds.least[i] : bounds.most[i]) + int(random() % 3) - 1;
        bytes[i] = static_cast<char>(random() % 4 == 0 ? anyByte() : near);
      }
      ASSERT_EQ(bounds.holds(bytes), bounds.holdsByBytes(bytes)) << round << "/" << probe;
    }
  }
}

}  // namespace
}  // namespace norvek
