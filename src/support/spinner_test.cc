#include "support/spinner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_util.h"

namespace norvek {
namespace {

using test::FakeConsole;

// A read calls step() hundreds of thousands of times; the terminal sees a
// redraw at most every kRedrawMs, each one step further on.
TEST(Spinner, RedrawsByTimeNotByCalls) {
  FakeConsole console;
  console.terminal = true;
  MessageArea area(console);
  Spinner spinner(area);
  std::vector<std::string> expected;
  for (int64_t ms : {0, 40, 99, 100, 150, 199, 230, 1000, 1001, 5000}) {
    console.steadyClock = ms;
    for (int i = 0; i < 1000; ++i) spinner.step();
  }
  // Drawn at 0, 100, 230 (100 after 100 had not come by 199), 1000, 5000.
  const char* chars[] = {"/", "-", "\\", "|", "/"};
  for (const char* c : chars) expected.push_back("1,2,7:" + std::string(c));
  EXPECT_EQ(console.drawn, expected);
}

TEST(Spinner, DrawsNothingOffATerminal) {
  FakeConsole console;
  MessageArea area(console);
  Spinner spinner(area);
  for (int64_t ms = 0; ms < 1000; ms += 50) {
    console.steadyClock = ms;
    spinner.step();
  }
  EXPECT_TRUE(console.drawn.empty());
  EXPECT_TRUE(console.plain.empty());
}

}  // namespace
}  // namespace norvek
