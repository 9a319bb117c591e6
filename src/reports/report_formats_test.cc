// The CSV, JSON and HTML reports: their writers
// on hand-made numbers, then end to end, the real program over small logs
// with every report compared byte for byte with its expected file and its
// totals with those of the text report beside it.
#include "reports/report_formats.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "test_util.h"

namespace norvek {
namespace {

using test::readFile;
using test::runProgram;
using test::TempDir;

const std::string kSource = NORVEK_SOURCE_DIR;
const std::string kFixtures = kSource + "/tests/fixtures/formats/";

TEST(ReportFormats, CsvFieldsAreQuotedOnlyWhenTheyMustBe) {
  struct Case {
    std::string text, field;
  } cases[] = {
      {"Station 9", "Station 9"},
      {"", ""},
      {"Bob, Inc", "\"Bob, Inc\""},
      {"The \"Point\"", "\"The \"\"Point\"\"\""},
      {"two\nlines", "\"two\nlines\""},
      {"cr\r", "\"cr\r\""},
  };
  for (const auto& c : cases) EXPECT_EQ(csvField(c.text), c.field) << c.text;
}

TEST(ReportFormats, NamesComeOutAsUtf8) {
  EXPECT_EQ(utf8Text("J\xC3\xBCrgen"), "J\xC3\xBCrgen");  // already UTF-8
  EXPECT_EQ(utf8Text("J\x81rgen"), "J\xC3\xBCrgen");      // code page 437
  EXPECT_EQ(utf8Text("\xC3("), "\xE2\x94\x9C(");          // not UTF-8: 437 again
}

// A number with decimals is written as the shortest plain decimal that
// reads back as itself: never with an exponent.
TEST(ReportFormats, NumbersAreShortPlainDecimals) {
  struct Case {
    double value;
    const char* text;
  } cases[] = {
      {100.0, "100"}, {12.5, "12.5"}, {35.7, "35.7"}, {0.05, "0.05"}, {0.0, "0"},
      {1234567.0, "1234567"}, {1e20, "100000000000000000000.00"},
  };
  for (const auto& c : cases) {
    ReportData data;
    data.tables.push_back({"t", "", {"value"}, {{DataCell(c.value)}}, -1, -1});
    EXPECT_EQ(csvOf(data), std::string("value\r\n") + c.text + "\r\n") << c.value;
  }
}

// Several tables make one CSV table: a part column and the columns of
// all of them; the JSON keeps them apart and its numbers are numbers.
TEST(ReportFormats, TablesOfOneReport) {
  ReportData data;
  data.title = "mailer \x84";
  data.mode = "mailer";
  data.direction = "in";
  data.window = "day";
  data.firstDate = data.lastDate = "2000-03-06";
  data.generated = "2026-03-05T07:04:09";
  data.summary = {{"connects", DataCell(int64_t{3})}, {"cost_own", DataCell(1.5)}};
  data.summaryInCsv = true;
  data.tables.push_back({"hours", "Hours", {"hour", "connects"},
                         {{DataCell(int64_t{0}), DataCell(int64_t{1})},
                          {DataCell(int64_t{1}), DataCell(int64_t{2})}}, 0, 1});
  data.tables.push_back({"groups", "Groups", {"group", "connects"},
                         {{DataCell(std::string("Net, \"240\"")), DataCell(int64_t{2})}}, 0, 1});
  EXPECT_EQ(csvOf(data),
            "part,key,value,hour,connects,group\r\n"
            "summary,connects,3,,,\r\n"
            "summary,cost_own,1.5,,,\r\n"
            "hours,,,0,1,\r\n"
            "hours,,,1,2,\r\n"
            "groups,,,,2,\"Net, \"\"240\"\"\"\r\n");
  const auto j = nlohmann::json::parse(jsonOf(data));
  EXPECT_EQ(j["statistic"]["title"], "mailer \xC3\xA4");
  EXPECT_EQ(j["summary"]["cost_own"], 1.5);
  EXPECT_EQ(j["hours"][1]["connects"], 2);
  EXPECT_EQ(j["groups"][0]["group"], "Net, \"240\"");
  const std::string html = htmlOf(data);
  EXPECT_NE(html.find("<td>Net, &quot;240&quot;</td>"), std::string::npos) << html;
  EXPECT_EQ(html.find("<script"), std::string::npos);
  EXPECT_EQ(html.find("http://www.w3.org/2000/svg\" width"), html.find("http://www.w3.org/2000/svg"));
}

struct FormatRun {
  const char* cfg;
  std::vector<std::string> inputs;  // beside the configuration, relative to tests/fixtures
  std::vector<const char*> reports;  // compared with <name>.expected
  // The day of the run: monday, 06.03.2000 unless given.
  std::vector<std::string> day = {"-DAY:6", "-MONTH:3", "-YEAR:2000"};
};

void PrintTo(const FormatRun& run, std::ostream* os) { *os << run.cfg; }

const FormatRun kRuns[] = {
    {"mailer.cfg",
     {"reports/calls.log", "reports/calls.msd"},
     {"day.csv", "day.json", "week.data", "week.json", "month.csv", "month.list", "year.json",
      "all.csv", "all.json"}},
    {"tables.cfg",
     {"tables/tables.log", "reports/calls.msd"},
     {"line.csv", "line.json", "system.csv", "system.json", "link.csv", "link.json"}},
    {"rank.cfg",
     {"tables/rank.log", "reports/calls.msd"},
     {"top.csv", "top.json", "cost.csv", "cost.json"}},
    {"last.cfg", {"tables/last.log", "reports/calls.msd"}, {"last.csv", "last.json"}},
    {"freq.cfg", {"requests/mxbuck.log"}, {"freq.csv", "freq.json"}},
    {"health.cfg",
     {"outcomes/health.log", "../../msd/binkd.msd"},
     {"health.csv", "health.json", "group.csv", "group.json"},
     {"-DAY:5", "-MONTH:3", "-YEAR:2026"}},
};
constexpr int kHealthRun = 5;

// Runs the configuration for its day in `dir`.
void runFixture(const FormatRun& run, const TempDir& dir) {
  dir.write(run.cfg, readFile(kFixtures + run.cfg));
  for (const std::string& input : run.inputs) {
    dir.write(input.substr(input.rfind('/') + 1), readFile(kSource + "/tests/fixtures/" + input));
  }
  std::vector<std::string> args{std::string("-CFG:./") + run.cfg};
  args.insert(args.end(), run.day.begin(), run.day.end());
  auto result = runProgram("norvek", args, dir.path());
  ASSERT_EQ(result.exitCode, 0) << result.out;
}

class FormatFiles : public ::testing::TestWithParam<FormatRun> {};

TEST_P(FormatFiles, MatchExpected) {
  TempDir dir;
  runFixture(GetParam(), dir);
  for (const char* report : GetParam().reports) {
    EXPECT_EQ(dir.read(report), readFile(kFixtures + report + ".expected")) << report;
  }
}

INSTANTIATE_TEST_SUITE_P(Formats, FormatFiles, ::testing::ValuesIn(kRuns),
                         [](const ::testing::TestParamInfo<FormatRun>& info) {
                           std::string name = info.param.cfg;
                           return name.substr(0, name.find('.'));
                         });

// The value of the text report's line that begins, after blanks, with
// `label`: what follows its colon.
std::string textValue(const std::string& report, const std::string& label) {
  for (size_t at = 0, end; (end = report.find('\n', at)) != std::string::npos; at = end + 1) {
    const std::string line = report.substr(at, end - at);
    const size_t first = line.find_first_not_of(' ');
    if (first == std::string::npos || line.compare(first, label.size(), label) != 0) continue;
    const size_t colon = line.find(": ");
    if (colon != std::string::npos) return line.substr(colon + 2);
  }
  return "(no line " + label + ")";
}

std::string jsonNumber(const nlohmann::json& value) {
  return value.is_number_integer() ? std::to_string(value.get<int64_t>()) : value.dump();
}

// The JSON read back: its totals are the text report's.
TEST(ReportFormats, JsonTotalsAreTheTextReports) {
  struct Case {
    int run;
    const char* text;
    const char* json;
    const char* label;  // of the text's line
    const char* key;    // in the JSON's summary
    const char* table;  // rows that add up to the total, or nothing
  } cases[] = {
      {0, "day.txt", "day.json", "total connects", "connects", "hours"},
      {0, "all.txt", "all.json", "total connects", "connects", "months"},
      {1, "line.txt", "line.json", "total connects", "connects", "lines"},
      {1, "system.txt", "system.json", "total connects", "connects", "systems"},
      {1, "link.txt", "link.json", "total connects", "connects", "sessions"},
      {2, "top.txt", "top.json", "total connects", "connects", "ranking"},
      {3, "last.txt", "last.json", "total connects", "connects", nullptr},
      {4, "freq.txt", "freq.json", "request-connects", "request_connects", nullptr},
  };
  for (int run = 0; run < 5; ++run) {
    TempDir dir;
    runFixture(kRuns[run], dir);
    for (const auto& c : cases) {
      if (c.run != run) continue;
      const auto j = nlohmann::json::parse(dir.read(c.json));
      const auto& total = j["summary"][c.key];
      EXPECT_EQ(jsonNumber(total), textValue(dir.read(c.text), c.label)) << c.json;
      if (!c.table) continue;
      int64_t sum = 0;
      for (const auto& row : j[c.table]) sum += row.contains("connects") ? row["connects"].get<int64_t>() : 0;
      EXPECT_EQ(sum, total.get<int64_t>()) << c.json;
    }
  }
}

// The words of the text line that begins with `name` and a blank.
std::vector<std::string> textRow(const std::string& report, const std::string& name) {
  std::vector<std::string> words;
  const size_t at = report.find("\n" + name + " ");
  if (at == std::string::npos) return words;
  std::string line = report.substr(at + 1, report.find('\n', at + 1) - at - 1);
  line = line.substr(name.size());
  for (size_t i = 0, end; (i = line.find_first_not_of(' ', i)) != std::string::npos; i = end) {
    end = std::min(line.find(' ', i), line.size());
    words.push_back(line.substr(i, end - i));
  }
  return words;
}

// A health row's numbers in the text's columns: in, out, ok, fail, call,
// ok%, files and throughput (bytes are shortened in the text).
std::vector<std::string> healthColumns(const nlohmann::json& row) {
  const auto number = [](const nlohmann::json& v) {
    if (v.is_null()) return std::string("-");
    if (v.is_number_integer()) return std::to_string(v.get<int64_t>());
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", v.get<double>());
    return std::string(text);
  };
  std::vector<std::string> words;
  for (const char* key : {"sessions_in", "sessions_out", "ok", "failed", "failed_calls", "ok_percent"}) {
    words.push_back(number(row[key]));
  }
  words.push_back(number(row["files_in"]) + "/" + number(row["files_out"]));
  words.push_back(number(row["throughput_bytes_per_second"]) +
                  (row["throughput_bytes_per_second"].is_null() ? "" : "b/s"));
  return words;
}

// The health report's JSON read back: every row and the total are the
// text report's, and the failure reasons are those it lists.
TEST(ReportFormats, HealthJsonIsTheTextReport) {
  TempDir dir;
  runFixture(kRuns[kHealthRun], dir);
  for (const char* name : {"health", "group"}) {
    const std::string text = dir.read(std::string(name) + ".txt");
    const auto j = nlohmann::json::parse(dir.read(std::string(name) + ".json"));
    for (const auto& row : j["systems"]) {
      std::vector<std::string> words = textRow(text, row["system"]);
      ASSERT_EQ(words.size(), 10u) << name << " " << row["system"];
      words.erase(words.begin() + 6, words.begin() + 8);  // rcvd, sent
      EXPECT_EQ(healthColumns(row), words) << name << " " << row["system"];
    }
    std::vector<std::string> total = textRow(text, "total");
    ASSERT_EQ(total.size(), 10u) << name;
    total.erase(total.begin() + 6, total.begin() + 8);
    EXPECT_EQ(healthColumns(j["summary"]), total) << name;
    int64_t sessions = 0, calls = 0;
    for (const auto& row : j["systems"]) {
      sessions += row["sessions_in"].get<int64_t>() + row["sessions_out"].get<int64_t>();
      calls += row["failed_calls"].get<int64_t>();
    }
    EXPECT_EQ(sessions, j["summary"]["sessions_in"].get<int64_t>() +
                            j["summary"]["sessions_out"].get<int64_t>()) << name;
    EXPECT_EQ(calls, j["summary"]["failed_calls"].get<int64_t>()) << name;
    std::string reasons;
    for (const auto& row : j["reasons"]) {
      char count[16];
      std::snprintf(count, sizeof count, "%6d  ", row["count"].get<int>());
      reasons += count + row["reason"].get<std::string>() + "\n";
    }
    EXPECT_NE(text.find("failure reasons:\n" + reasons), std::string::npos) << name << "\n" << reasons;
  }
  // The mailer statistic's failures, throughput and files, which its text
  // shows with FA, TP and FI, and the JSON always.
  const std::string mailer = dir.read("mailer.txt");
  const auto m = nlohmann::json::parse(dir.read("mailer.json"))["summary"];
  const std::string failed = textValue(mailer, "failed sessions");
  EXPECT_EQ(failed.substr(0, failed.find(' ')), jsonNumber(m["failed_sessions"]));
  EXPECT_EQ(textValue(mailer, "failed calls"), jsonNumber(m["failed_calls"]));
  EXPECT_EQ(textValue(mailer, "throughput"), jsonNumber(m["throughput_bytes_per_second"]) + "b/s");
  EXPECT_EQ(textValue(mailer, "files sent/received"),
            jsonNumber(m["files_out"]) + " / " + jsonNumber(m["files_in"]));
}

// The time of the run names its zone: the local one, at the moment
// SOURCE_DATE_EPOCH stands for.
TEST(ReportFormats, GeneratedCarriesTheZoneOffset) {
  struct Case {
    int64_t offset;
    const char* stamp;
  } cases[] = {
      {0, "2026-03-05T07:04:09+00:00"},
      {3600, "2026-03-05T07:04:09+01:00"},
      {19800, "2026-03-05T07:04:09+05:30"},
      {-12600, "2026-03-05T07:04:09-03:30"},
      {-18000, "2026-03-05T07:04:09-05:00"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(isoStamp(DateTime{2026, 3, 5, 7, 4, 9, static_cast<int>(c.offset)}), c.stamp);
  }
  // The real program in zones given as POSIX rules, which need no zone
  // files: 1772694249 is 07:04:09 UTC.
  struct Zone {
    const char* tz;
    const char* generated;
  } zones[] = {
      {"UTC", "2026-03-05T07:04:09+00:00"},
      {"XYZ-1", "2026-03-05T08:04:09+01:00"},
      {"NST3:30", "2026-03-05T03:34:09-03:30"},
  };
  TempDir dir;
  dir.write("rank.cfg", readFile(kFixtures + "rank.cfg"));
  dir.write("rank.log", readFile(kSource + "/tests/fixtures/tables/rank.log"));
  dir.write("calls.msd", readFile(kSource + "/tests/fixtures/reports/calls.msd"));
  for (const auto& z : zones) {
    auto result = runProgram("norvek", {"-CFG:./rank.cfg", "-DAY:6", "-MONTH:3", "-YEAR:2000"},
                             dir.path(), {{"TZ", z.tz}});
    ASSERT_EQ(result.exitCode, 0) << result.out;
    EXPECT_EQ(nlohmann::json::parse(dir.read("top.json"))["generated"], z.generated) << z.tz;
  }
}

// The Python that has html5lib, or nothing.
std::string pythonWithHtml5lib() {
  for (const char* python : {"/usr/bin/python3", "python3"}) {
    const std::string probe = std::string(python) + " -c 'import html5lib' >/dev/null 2>&1";
    if (std::system(probe.c_str()) == 0) return python;
  }
  return std::string();
}

std::string commandOutput(const std::string& command) {
  std::string out;
  if (FILE* p = popen(command.c_str(), "r")) {
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, p)) > 0) out.append(buffer, n);
    if (pclose(p) != 0) out = "failed: " + command + "\n" + out;
  }
  return out;
}

// The HTML pages parse as HTML5 without a single error, and show the
// numbers of the text report.
TEST(ReportFormats, HtmlIsStrictHtml5WithTheTextsNumbers) {
  const std::string python = pythonWithHtml5lib();
  if (python.empty()) GTEST_SKIP() << "python3-html5lib is not installed";
  struct Case {
    int run;
    const char* html;
    const char* text;
    const char* label;
    const char* key;
    int charts;
    int bars;
  } cases[] = {
      // The graphs of the window and the one link group.
      {0, "day.html", "day.txt", "total connects", "connects", 2, 24 + 1},
      {0, "all.htm", "all.txt", "total connects", "connects", 4, 12 + 31 + 24 + 1},
      {1, "system.html", "system.txt", "total connects", "connects", 0, 0},
      {2, "top.html", "top.txt", "total connects", "connects", 1, 3},
      {3, "last.html", "last.txt", "total connects", "connects", 0, 0},
      {4, "freq.html", "freq.txt", "request-connects", "request_connects", 1, -1},
  };
  for (int run = 0; run < 5; ++run) {
    TempDir dir;
    runFixture(kRuns[run], dir);
    for (const auto& c : cases) {
      if (c.run != run) continue;
      const std::string out =
          commandOutput(python + " " + kSource + "/tests/check_html.py " + dir.file(c.html));
      ASSERT_EQ(out.rfind("{", 0), 0u) << c.html << ": " << out;
      const auto facts = nlohmann::json::parse(out);
      EXPECT_EQ(facts["summary"][c.key], textValue(dir.read(c.text), c.label)) << c.html;
      EXPECT_EQ(facts["charts"], c.charts) << c.html;
      if (c.bars >= 0) {
        EXPECT_EQ(facts["bars"], c.bars) << c.html;
      }
    }
  }
}

// The health page: strict HTML5, and exactly the rows of links whose
// last attempt failed stand out, each with the word in bold that marks it
// on paper without colour.
TEST(ReportFormats, HealthHtmlMarksExactlyTheFailingLinks) {
  const std::string python = pythonWithHtml5lib();
  if (python.empty()) GTEST_SKIP() << "python3-html5lib is not installed";
  TempDir dir;
  runFixture(kRuns[kHealthRun], dir);
  struct Case {
    const char* html;
    std::vector<std::string> failing;
    int bars;  // one per failure reason
  } cases[] = {
      {"health.html", {"2:5020/30", "2:463/1", "Incomplete", "2:5020/20"}, 6},
      {"group.html", {"2:5020/30", "2:5020/20"}, 4},
  };
  for (const auto& c : cases) {
    const std::string out =
        commandOutput(python + " " + kSource + "/tests/check_html.py " + dir.file(c.html));
    ASSERT_EQ(out.rfind("{", 0), 0u) << c.html << ": " << out;
    const auto facts = nlohmann::json::parse(out);
    nlohmann::json expected = nlohmann::json::array();
    for (const std::string& name : c.failing) {
      expected.push_back({"failing", name, {"failing"}});
    }
    EXPECT_EQ(facts["marked"], expected) << c.html;
    EXPECT_EQ(facts["charts"], 1) << c.html;
    EXPECT_EQ(facts["bars"], c.bars) << c.html;
  }
}

// A real browser draws the page: not blank, with its charts.
TEST(ReportFormats, HtmlRendersInChromium) {
  const std::string python = pythonWithHtml5lib();
  if (std::system("command -v chromium >/dev/null 2>&1") != 0) {
    GTEST_SKIP() << "chromium is not installed";
  }
  TempDir dir;
  runFixture(kRuns[0], dir);
  const std::string browser =
      "chromium --headless --no-sandbox --disable-gpu --disable-quic --no-first-run "
      "--disable-background-networking --disable-component-update --disable-sync "
      "--user-data-dir=" + dir.file("profile") + " --window-size=800,1400 ";
  const std::string page = "file://" + dir.file("all.htm");
  const std::string dom = commandOutput(browser + "--dump-dom " + page + " 2>/dev/null");
  size_t charts = 0, bars = 0;
  for (size_t at = dom.find("<svg"); at != std::string::npos; at = dom.find("<svg", at + 1)) ++charts;
  for (size_t at = dom.find("<rect"); at != std::string::npos; at = dom.find("<rect", at + 1)) ++bars;
  EXPECT_EQ(charts, 4u) << dom.substr(0, 400);
  EXPECT_EQ(bars, 12u + 31 + 24 + 1);
  commandOutput(browser + "--screenshot=" + dir.file("all.png") + " " + page + " 2>/dev/null");
  const std::string share =
      commandOutput((python.empty() ? std::string("python3") : python) + " " + kSource + "/tests/check_html.py --png " + dir.file("all.png"));
  // Text, tables and bars cover a good part of the page, never all of it.
  const double covered = std::atof(share.c_str());
  EXPECT_GT(covered, 0.01) << share;
  EXPECT_LT(covered, 0.9) << share;
}

}  // namespace
}  // namespace norvek
