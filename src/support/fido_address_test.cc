/*
 * Checks the three parts of complete, partial and misordered addresses through the string
 * functions, which also covers the views beneath them.
 */
#include "support/fido_address.h"

#include <gtest/gtest.h>

namespace norvek {
namespace {

TEST(FidoAddressTest, Parts) {
  struct Case {
    const char* address;
    const char* zone;
    const char* net;
    const char* node;
  } cases[] = {
      {"2:240/12.3", "2", "240", "12"},
      {"2:240/12", "2", "240", "12"},
      {"240/12.3", "", "", "12"},
      {"2:240", "2", "", ""},
      {"12", "", "", ""},
      {"", "", "", ""},
      {"1/2:3", "1/2", "", "2:3"},
      {"2:240/", "2", "240", ""},
      {"21:1/100.0", "21", "1", "100"},
  };
  // For "1/2:3" the zone is all before the colon, and the node runs to the end as no "." follows.
  for (const auto& c : cases) {
    EXPECT_EQ(zoneOf(c.address), c.zone) << c.address;
    EXPECT_EQ(netOf(c.address), c.net) << c.address;
    EXPECT_EQ(nodeOf(c.address), c.node) << c.address;
  }
}

}  // namespace
}  // namespace norvek
