#include "logs/mailer_session.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "support/numbers.h"

namespace norvek {
namespace {

// The session number read at its marks' places, and from the field read
// last when it is the same, equals the field rule read plainly, for rules of one byte on each side with any offsets
// (positions past 255 wrap as the field rule's do) and for lines of any
// bytes and lengths, digits, signs and blanks among them.
TEST(SessionNumber, ReadsAsTheFieldRuleDoes) {
  struct Rule {
    const char* open;
    int16_t openOffset;
    const char* close;
    int16_t closeOffset;
    uint8_t occurrence;
  };
  const Rule rules[] = {
      {"[", 1, "]", 0, 1},   {"[", 0, "]", 0, 1},  {"[", 2, "]", -1, 1}, {"(", 1, ")", 0, 1},
      {"[", -3, "]", 2, 1},  {"[", 250, "]", 0, 1}, {"[", 1, "]", -250, 1}, {"[", 1, "]", 0, 2},
      {"[[", 1, "]", 0, 1},
  };
  const std::string alphabet = "[]()0123456789 +-x";
  std::mt19937 random(28);
  for (const Rule& rule : rules) {
    FieldSpec spec;
    spec.start.text = rule.open;
    spec.start.offset = rule.openOffset;
    spec.start.occurrence = rule.occurrence;
    spec.end.text = rule.close;
    spec.end.offset = rule.closeOffset;
    // One rule reads every line, as a log's lines are read, and remembers
    // the field it read last; numbers come back often, as a session's do.
    SessionNumberRule running(&spec);
    const int64_t repeated[] = {7, 42, 4197, 4917};
    for (int round = 0; round < 3000; ++round) {
      std::string line(random() % 300, ' ');
      for (char& c : line) c = alphabet[random() % alphabet.size()];
      if (round % 2 == 0 && line.size() > 30) {
        // Mostly a line as a mailer writes it: a number between the two.
        const size_t at = random() % (line.size() - 20);
        const int64_t number = round % 4 == 0 ? repeated[random() % 4]
                               : round % 3 == 0 ? random() % 1000000000
                                                : random() % 100000;
        line.replace(at, 8, std::string(rule.open) + std::to_string(number) + rule.close);
      }
      const int32_t plain = valInt(extractField(line, spec));
      ASSERT_EQ(SessionNumberRule(&spec).read(line), plain)
          << rule.open << rule.openOffset << rule.close << rule.closeOffset << " " << line;
      ASSERT_EQ(running.read(line), plain)
          << rule.open << rule.openOffset << rule.close << rule.closeOffset << " " << line;
    }
  }
}

}  // namespace
}  // namespace norvek
