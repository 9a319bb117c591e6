// The body of the link health report: one row per system with its
// sessions by direction and outcome, failed calls, success ratio, bytes,
// files and throughput, and under it when it last worked, how its last
// attempt ended and why it failed most often; the worst first. For a link
// group the members without a session or a failed call in the window come
// first, as "not seen" with the date of their last session the run read.
// Then the failure reasons of the window with their counts.
#pragma once

#include <string>
#include <vector>

#include "reports/report_context.h"

namespace norvek {

void writeHealthStatistic(ReportContext& ctx);

// A member of the statistic's link group without a session or a failed
// call in the window, with the date of its last session the run read (a
// default Date when none).
struct NotSeenMember {
  std::string name;
  Date lastSeen;
};
std::vector<NotSeenMember> notSeenMembers(const ReportContext& ctx, const Statistic& st);

// The sum of every entry of the list: the report's total row.
HealthEntry healthTotal(const HealthList& health);

}  // namespace norvek
