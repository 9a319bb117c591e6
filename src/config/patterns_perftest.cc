// Times the exclusion and alias lookups that the crediting makes for every
// session. The patterns go in sorted, the worst case of the unbalanced
// trees: every lookup walks a chain.
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "config/aliases.h"
#include "config/patterns.h"

using namespace norvek;

int main() {
  PatternTrees trees;
  Aliases aliases;
  DebugLog log([] { return DateTime{}; });
  for (int net = 100; net < 400; net += 3) {
    trees.excludeAkas.addPattern("2:" + std::to_string(net) + "/*");
    aliases.addAlias("Net " + std::to_string(net % 7), "1:" + std::to_string(net) + "/*", log);
  }
  trees.includeAkas.addPattern("2:240/5");
  std::vector<std::string> akas;
  for (int i = 0; i < 1000; ++i)
    akas.push_back(std::to_string(1 + i % 3) + ":" + std::to_string(100 + i % 300) + "/" +
                   std::to_string(i) + "@fidonet");

  constexpr int kRounds = 2000;
  auto start = std::chrono::steady_clock::now();
  long long hits = 0;
  for (int r = 0; r < kRounds; ++r)
    for (const std::string& aka : akas) {
      hits += trees.akaExcluded(aka);
      hits += aliases.findAlias(aka).has_value();
    }
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  long long lookups = static_cast<long long>(kRounds) * akas.size();
  std::printf("%lld sessions in %.3f s (%.0f ns/session) [%lld]\n", lookups, seconds,
              seconds * 1e9 / lookups, hits);
  return 0;
}
