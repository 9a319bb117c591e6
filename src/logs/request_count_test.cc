/*
 * Feeds requests one at a time through countRequest into a fresh RequestData per case and checks
 * what has built up there: the totals, the count per name and the order of the last requests.
 * lastNames flattens the filled part of that list into strings, so that a whole order can be
 * compared in one expectation. The agreement test keeps a second list by simple shifting and
 * expects the same names in the same places.
 */
#include "logs/request_count.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "support/numbers.h"

namespace norvek {
namespace {

// The named entries of the last requests as "name dd.mm hh:mm", newest first.
std::vector<std::string> lastNames(const RequestData& data) {
  std::vector<std::string> names;
  // The list has its slots from the start, so it is walked at full length; a slot not yet filled
  // shows by its empty name, which is why a stored request must have one.
  for (const auto& e : data.lastRequests) {
    if (e.name.empty()) continue;
    names.push_back(e.name + " " + twoDigits(e.day) + "." + twoDigits(e.month) + " " +
                    twoDigits(e.hour) + ":" + twoDigits(e.minute));
  }
  return names;
}

TEST(CountRequest, TotalsAndOneNodePerName) {
  RequestData data;
  countRequest(data, "NODELIST.Z99", 100, Date{6, 3, 2000}, TimeOfDay{10, 0, 0});
  countRequest(data, "FILES.LST", 20, Date{6, 3, 2000}, TimeOfDay{10, 1, 0});
  countRequest(data, "NODELIST.Z99", 100, Date{6, 3, 2000}, TimeOfDay{10, 2, 0});
  // FILES.LST comes between the two requests for NODELIST.Z99, so the count of 2 shows the name
  // being found again. Bytes are summed per request, not per name: 100 + 20 + 100 = 220.
  EXPECT_EQ(data.requestedFiles, 3);
  EXPECT_EQ(data.bytesSent, 220);
  EXPECT_EQ(data.topFiles.size(), 2u);
  EXPECT_EQ(data.topFiles.at("NODELIST.Z99"), 2u);
  EXPECT_EQ(data.topFiles.at("FILES.LST"), 1u);
  EXPECT_EQ(data.lastRequests[0].dayNum, 36589);  // 06.03.2000
  EXPECT_EQ(data.lastRequests[0].year, 2000);
}

TEST(CountRequest, NamesAreStoredCutAfterTwelve) {
  RequestData data;
  // Both names begin with the same twelve characters, VERYLONGFILE, and the cut comes before the
  // lookup, so they share one node with a count of 2.
  countRequest(data, "VERYLONGFILENAME.TAR.GZ", 1, Date{6, 3, 2000}, TimeOfDay{});
  countRequest(data, "VERYLONGFILEOTHER", 1, Date{6, 3, 2000}, TimeOfDay{});
  EXPECT_EQ(data.topFiles.size(), 1u);
  EXPECT_EQ(data.topFiles.at("VERYLONGFILE"), 2u);
  EXPECT_EQ(data.lastRequests[0].name, "VERYLONGFILE");
}

TEST(CountRequest, LastRequestsKeepTheFiftyNewest) {
  RequestData data;
  // The minute rises with i from 08:01 to 08:51, so each request is newer than those before it and
  // goes in at the front.
  for (int i = 1; i <= 51; ++i) {
    countRequest(data, "F" + twoDigits(i), 1, Date{1, 3, 2000}, TimeOfDay{8, i, 0});
  }
  std::vector<std::string> names = lastNames(data);
  ASSERT_EQ(names.size(), 50u);
  EXPECT_EQ(names.front(), "F51 01.03 08:51");
  EXPECT_EQ(names.back(), "F02 01.03 08:02");  // F01 was pushed out

  // Older than every entry of a full list: not stored, but counted.
  countRequest(data, "OLD", 1, Date{28, 2, 2000}, TimeOfDay{23, 0, 0});
  EXPECT_EQ(lastNames(data).back(), "F02 01.03 08:02");
  EXPECT_EQ(data.topFiles.at("OLD"), 1u);
  // The totals are raised before the place in the list is looked for, so the request that found
  // none still counts: 51 + 1 = 52.
  EXPECT_EQ(data.requestedFiles, 52);
}

TEST(CountRequest, OlderRequestsGoBehindNewerOnes) {
  RequestData data;
  // Seconds take no part in the order: A and B both stand at minute 600, and the tie puts the
  // later-read B in front, not its 30 seconds. The day is compared before the minute, so C at
  // 23:00 still lands behind D at 09:59.
  countRequest(data, "A", 1, Date{6, 3, 2000}, TimeOfDay{10, 0, 0});
  countRequest(data, "B", 1, Date{6, 3, 2000}, TimeOfDay{10, 0, 30});  // same minute: first
  countRequest(data, "C", 1, Date{5, 3, 2000}, TimeOfDay{23, 0, 0});   // a day earlier
  countRequest(data, "D", 1, Date{6, 3, 2000}, TimeOfDay{9, 59, 0});   // between
  countRequest(data, "E", 1, Date{7, 3, 2000}, TimeOfDay{0, 0, 0});
  EXPECT_EQ(lastNames(data),
            (std::vector<std::string>{"E 07.03 00:00", "B 06.03 10:00", "A 06.03 10:00",
                                      "D 06.03 09:59", "C 05.03 23:00"}));
}

// The newest requests are a ring; they must be what shifting a plain array
// on every request gives, for requests in and out of time order.
TEST(CountRequest, LastRequestsAgreeWithShiftingAnArray) {
  // The percentage of requests dated back, by 0 to 89 minutes: none, about a tenth, or all of
  // them.
  for (int disorder : {0, 10, 100}) {
    RequestData data;
    std::array<std::pair<int, std::string>, kLastRequests> shifted{};  // (minute, name)
    unsigned seed = 4242u + static_cast<unsigned>(disorder);
    int clock = 0;
    for (int n = 0; n < 700; ++n) {
      // The seed is fixed and unsigned arithmetic wraps, so each run draws the same sequence and a
      // failure can be repeated.
      seed = seed * 1103515245u + 12345u;
      // Steps of 0 to 2 minutes make ties common. After 700 of them the clock is at 1400 at most,
      // below 1440, so all requests fall on 1 March and the minute alone decides.
      clock += static_cast<int>((seed >> 8) % 3);
      int when = clock;
      if (static_cast<int>((seed >> 16) % 100) < disorder) when -= static_cast<int>((seed >> 4) % 90);
      when = std::max(when, 0);
      const std::string name = "F" + std::to_string(n);
      countRequest(data, name, 1, Date{1 + when / 1440, 3, 2000},
                   TimeOfDay{when / 60 % 24, when % 60, 0});
      // The same rule as countRequest: the first slot that is empty or not newer than the request,
      // so a tie goes in front.
      auto at = std::find_if(shifted.begin(), shifted.end(), [&](const auto& e) {
        return e.second.empty() || e.first <= when;
      });
      if (at == shifted.end()) continue;
      // The ranges overlap, so the move runs from the back; the last entry is overwritten and the
      // slot at `at` becomes free.
      std::move_backward(at, shifted.end() - 1, shifted.end());
      *at = {when, name};
    }
    for (size_t i = 0; i < kLastRequests; ++i) {
      EXPECT_EQ(data.lastRequests[i].name, shifted[i].second) << "disorder " << disorder << " at " << i;
    }
  }
}

TEST(CountRequest, BytesAreNotHeldToThirtyTwoBits) {
  RequestData data;
  // Each size fits a signed 32-bit integer, but the sum of 6,000,000,000 is beyond even an
  // unsigned one.
  for (int i = 0; i < 3; ++i) {
    countRequest(data, "BIG.ISO", 2000000000, Date{6, 3, 2000}, TimeOfDay{});
  }
  EXPECT_EQ(data.bytesSent, 6000000000);
}

}  // namespace
}  // namespace norvek
