/*
 * Writes small request logs into a run's test directory, reads them through readRequestLogs and
 * compares what comes out: request data, lines read, first and last date, warnings, trace lines
 * and exit status. RequestFixture holds the run; a test sets the wanted date, adds statistics and
 * logs, and only then calls read(), which builds a new context from that state. summary() turns
 * the request data into lines of text, so one comparison covers counters, file counts and last
 * requests. The index tests use two or more fixtures on the same files, where the earlier run
 * leaves the index that the later one starts from.
 */
#include "logs/request_reader.h"

#include <gtest/gtest.h>

#include <cstdio>

#include <string>
#include <thread>
#include <vector>

#include "msd/msd_reader.h"
#include "support/numbers.h"
#include "test_run.h"

namespace norvek {
namespace {

using test::readFile;

// Ends in a slash, so a test appends a path relative to the fixtures folder.
const std::string kFixtures = std::string(NORVEK_SOURCE_DIR) + "/tests/fixtures/";

// A run that reads request logs.
class RequestFixture : public test::TracedRun {
 public:
  // Tests keep this reference while they add further statistics, so the list must not move its
  // elements when it grows.
  Statistic& addStat(StatTime time) {
    Statistic& st = *statistics.add();
    st.art = StatArt{StatModus::Freq, StatDir::In, time};
    return st;
  }
  // A `createYear` of 0 declares no year. Logs whose date has none, such as MaxFreq's "06 Mar",
  // are given one. Tests with more than one log go back to an earlier one through logs[i] and
  // don't hold on to the returned reference.
  LogDecl& addLog(const std::string& name, const std::string& bytes, RequestLogType type,
                  int createYear = 0) {
    LogDecl& decl = logs.emplace_back();
    decl.logFileName = dir.write(name, bytes);
    decl.requestLogType = type;
    decl.createYear = static_cast<int16_t>(createYear);
    return decl;
  }
  // The sign file is parsed here and not in read(), so the declaration already has its signs when
  // the reader gets it. What the parser reports goes to the run's own reporter.
  LogDecl& addMsdLog(const std::string& name, const std::string& bytes, const std::string& msd,
                     int createYear = 0) {
    LogDecl& decl = addLog(name, bytes, RequestLogType::MsdDefined, createYear);
    decl.msd.fileName = dir.write(name + ".msd", msd);
    msd::read(decl.msd, rep);
    return decl;
  }
  // The default range is so wide that no date in these logs lies outside it. Tests about seeking
  // to a day or stopping after it pass that day. `cutsNamesTo83` is taken over at this call, so it
  // must be set before.
  int read(Date firstWanted = Date{1, 1, 0}, Date lastWanted = Date{31, 12, 65000}) {
    RequestReadContext ctx(config, rep, spinner, cutsNamesTo83, firstWanted, lastWanted);
    return readRequestLogs(ctx);
  }

  // The same list the read context refers to, so a log added here is seen by the next read(). The
  // base class has already built `config` when this reference is bound.
  LogDeclList& logs = config.requestLogs;
  bool cutsNamesTo83 = true;
};

// The request data in one line per part, for whole-record comparisons.
std::vector<std::string> summary(const RequestData& d) {
  // The speed sum is multiplied by 1000 and cut to a whole number, to compare as text with three
  // decimals kept: a sum of 48.0 gives "speed 48000".
  std::vector<std::string> lines{"connects " + intText(d.requestConnects) + ", files " +
                                 intText(d.requestedFiles) + ", bytes " + intText(d.bytesSent) +
                                 ", speed " + intText(static_cast<int64_t>(d.speedSum * 1000))};
  std::string top = "top";
  // Files come in the container's own order, which the expected texts show to be by name and not
  // by count: FILES.LST=1 stands before NODELIST.Z99=2.
  for (const auto& [name, count] : d.topFiles) top += " " + name + "=" + intText(count);
  lines.push_back(top);
  for (const auto& e : d.lastRequests) {
    // A slot without a name holds no request yet. Skipping it lets an untouched record give just
    // the connects line and a bare "top".
    if (e.name.empty()) continue;
    lines.push_back(e.name + " " + twoDigits(e.day) + "." + twoDigits(e.month) + "." +
                    intText(e.year) + " " + twoDigits(e.hour) + ":" + twoDigits(e.minute));
  }
  return lines;
}

// Dates only on their own lines, times on every line, no year: a request
// over midnight moves to the next day (and year) before the next date line.
const char* kDatedMsd =
    "IDENT_DATE_LINE 9,\"=====\"\nDATE_DAY 15\nDATE_MONTH 18,3\nTIME 3,5\n"
    "FRQ_START 0,\"FREQ from\"\nFRQ_FILE_NAME_SIGN 0,\"SEND \"\n"
    "FRQ_FILE_NAME STRING=\"SEND \"+5,STRING=\" (\"\nFRQ_FILE_SIZE_SIGN 0,\"SEND \"\n"
    "FRQ_FILE_SIZE STRING=\"(\"+1,STRING=\")\"\nFRQ_END 0,\"DONE\"\n";

// STRAY.ZIP comes after DONE and LATE.ZIP after a line that starts, sends and ends in one, so
// neither is counted. That leaves 12345 + 12345 + 10 = 24700 bytes in three files.
TEST(RequestReader, MsdLayoutCountsBetweenStartAndEnd) {
  RequestFixture f;
  f.setWanted(1, 1, 2000);
  Statistic& all = f.addStat(StatTime::All);
  f.addMsdLog("frq.log",
              "  00:00 ===== 31 Dec\n"
              "  23:50 FREQ from 2:240/1\n"
              "  23:50 SEND NODELIST.Z99 (12345)\n"
              "  23:55 DONE\n"
              "  23:56 SEND STRAY.ZIP (5)\n"
              "  00:10 FREQ from 2:240/2\n"
              "  00:11 SEND NODELIST.Z99 (12345)\n"
              "  00:12 DONE\n"
              "  00:00 ===== 01 Jan\n"
              "  10:00 FREQ from 2:240/9 SEND ONE.ZIP (10) DONE\n"
              "  10:01 SEND LATE.ZIP (7)\n",
              kDatedMsd, 1999);
  int days = f.read();

  EXPECT_EQ(summary(all.requests),
            (std::vector<std::string>{"connects 3, files 3, bytes 24700, speed 0",
                                      "top NODELIST.Z99=2 ONE.ZIP=1",
                                      "ONE.ZIP 01.01.2000 10:00", "NODELIST.Z99 01.01.2000 00:11",
                                      "NODELIST.Z99 31.12.1999 23:50"}));
  EXPECT_EQ(days, 2);  // 31.12. and 01.01.
  EXPECT_EQ(f.settings.requestFirstDate, (Date{31, 12, 1999}));
  EXPECT_EQ(f.settings.requestLastDate, (Date{1, 1, 2000}));
  EXPECT_EQ(f.settings.linesRead, 11);
  // Between 23:56 and 00:10 no date line comes, so the falling hour alone moves 31.12.1999 to
  // 01.01.2000; the trace shows the date before the move. One trace line means the later "01 Jan"
  // line does not add a second day.
  EXPECT_EQ(f.traced("lastHour("),
            std::vector<std::string>{"lastHour(23)>curtime.hour(0), nextDay: 31.12.1999"});
  // The year already changed together with the day at midnight, so the January date line must not
  // raise it again through the month comparison.
  EXPECT_TRUE(f.traced("rDate.month<switchYearMonth").empty());
  EXPECT_EQ(f.traced("check4Frequest: true").size(), 3u);
  // The check for a request start runs on every line, inside a request too: 11 lines less the
  // three that start one leave eight.
  EXPECT_EQ(f.traced("check4Frequest: false").size(), 8u);
  EXPECT_EQ(f.traced("EndOfFrequest").size(), 3u);
  EXPECT_EQ(f.traced("got Filename: "),
            (std::vector<std::string>{"got Filename: NODELIST.Z99", "got Filename: NODELIST.Z99",
                                      "got Filename: ONE.ZIP"}));
  EXPECT_EQ(f.traced("got size: "),
            (std::vector<std::string>{"got size: 12345", "got size: 12345", "got size: 10"}));
  EXPECT_TRUE(f.warnings().empty());
}

TEST(RequestReader, MsdTimeAndDateWarnings) {
  RequestFixture f;
  f.setWanted(1, 1, 2000);
  f.addStat(StatTime::All);
  f.addMsdLog("bad.log",
              "  00:00 ===== 31 Dec\n"
              "  xx:10 FREQ from 2:240/1\n"
              "  10:yy\n"
              "  00:00 ===== 00 Foo\n",
              kDatedMsd, 1999);
  f.read();
  // Left open after the comma, so that each expected warning adds its own line number and the
  // closing bracket.
  const std::string at = " (" + f.logs[0].logFileName + ", ";
  EXPECT_EQ(f.warnings(),
            (std::vector<std::string>{"Cannot parse hour, will use 1 instead" + at + "2)",
                                      "Cannot parse minutes, will use 1 instead" + at + "3)",
                                      "Cannot parse day" + at + "4)"}));
}

// Dates on lines of their own without a time, as some request servers
// write them at midnight.
const char* kTimelessDateMsd =
    "IDENT_DATE_LINE 0,\"-----\"\nDATE_DAY 7\nDATE_MONTH 10,3\nDATE_YEAR 14,4\nTIME 1,5\n"
    "FRQ_START 0,\"FREQ from\"\nFRQ_FILE_NAME_SIGN 0,\"SEND \"\n"
    "FRQ_FILE_NAME STRING=\"SEND \"+5,EOL\nFRQ_END 0,\"DONE\"\n";

// A date line tells the day and nothing about the time: a request after
// midnight, at an hour earlier than the day before's last line, is on the
// date line's day. A date line torn by two writers ("----- 15") sets no
// part of a date.
TEST(RequestReader, DateLinesWithoutTimeAndTornDateLines) {
  RequestFixture f;
  f.setWanted(1, 1, 2000);
  Statistic& day = f.addStat(StatTime::Day);
  Statistic& all = f.addStat(StatTime::All);
  f.addMsdLog("frq.log",
              "----- 31 Dec 1999\n"
              "23:50 FREQ from 2:240/1\n"
              "23:51 SEND LATE.ZIP\n"
              "23:52 DONE\n"
              "----- 01 Jan 2000\n"
              "00:10 FREQ from 2:240/2\n"
              "00:11 SEND EARLY.ZIP\n"
              "00:12 DONE\n"
              "----- 15\n"
              "00:20 FREQ from 2:240/3\n"
              "00:21 SEND TORN.ZIP\n"
              "00:22 DONE\n",
              kTimelessDateMsd);
  int days = f.read();
  // The torn ninth line keeps 01.01.2000 whole, so TORN.ZIP is not on the 15th. Bytes stay 0
  // because this definition has no size sign.
  EXPECT_EQ(summary(all.requests),
            (std::vector<std::string>{"connects 3, files 3, bytes 0, speed 0",
                                      "top EARLY.ZIP=1 LATE.ZIP=1 TORN.ZIP=1",
                                      "TORN.ZIP 01.01.2000 00:21", "EARLY.ZIP 01.01.2000 00:11",
                                      "LATE.ZIP 31.12.1999 23:51"}));
  // The wanted day is 1 January, so LATE.ZIP of 31 December is left to the statistic over all.
  EXPECT_EQ(summary(day.requests),
            (std::vector<std::string>{"connects 2, files 2, bytes 0, speed 0",
                                      "top EARLY.ZIP=1 TORN.ZIP=1", "TORN.ZIP 01.01.2000 00:21",
                                      "EARLY.ZIP 01.01.2000 00:11"}));
  EXPECT_EQ(days, 2);  // 31.12. and 01.01.
  // The hour falls from 23:52 to 00:10, but a date line stands between them. Were the hours still
  // compared across it, the day would move a second time, to 2 January.
  EXPECT_TRUE(f.traced("lastHour(").empty());
  EXPECT_EQ(f.warnings(),
            std::vector<std::string>{"Cannot parse month (" + f.logs[0].logFileName + ", 9)"});
}

// A log whose layout does not fit warns about ten lines and counts the rest
// in one line.
TEST(RequestReader, WarningsAboutLinesAreCappedPerLog) {
  RequestFixture f;
  f.setWanted(6, 3, 2000);
  Statistic& day = f.addStat(StatTime::Day);
  std::string log;
  // Thirteen bad lines are three more than the ten that are shown, so the closing line has to say
  // "3 more".
  for (int i = 0; i < 13; ++i) log += "+ 06.03.00 xx:00:00 MXB Request from 2:240/1 Begin\n";
  f.addLog("first.log", log, RequestLogType::MxBuck);
  f.addLog("second.log", "+ 06.03.00 xx:00:00 MXB Request from 2:240/1 Begin\n", RequestLogType::MxBuck);
  f.read();
  std::vector<std::string> expected;
  for (int line = 1; line <= 10; ++line) {
    expected.push_back("Cannot parse hour, will use 1 instead (" + f.logs[0].logFileName + ", " +
                       intText(line) + ")");
  }
  expected.push_back("3 more warnings about lines of '" + f.logs[0].logFileName +
                     "' not shown.");
  // The count starts again with each log: the first one used up its ten, yet the second log's
  // warning is shown in full.
  expected.push_back("Cannot parse hour, will use 1 instead (" + f.logs[1].logFileName + ", 1)");
  EXPECT_EQ(f.warnings(), expected);
  // A line with an unreadable hour is still counted, at hour 1: 13 connects from the first log and
  // one from the second.
  EXPECT_EQ(day.requests.requestConnects, 14);
}

// A line that carries no date ("MxBuck started") keeps the whole date
// before it and warns once; a date or time the calendar does not have is
// warned about and nothing on its line is counted; lines before the log's
// first date have no day to be counted in.
TEST(RequestReader, OnlyRealDatesAndTimesCount) {
  RequestFixture f;
  f.setWanted(1, 5, 1999);
  Statistic& all = f.addStat(StatTime::All);
  f.addLog("mxbuck.log",
           "------------ MxBuck started ------------\n"
           "+ 06.03.99 10:00:00 MXB (Sende 1) C:\\EARLY.ZIP\n"
           "------------ MxBuck started ------------\n"
           "+ 07.03.99 10:00:00 MXB (Sende 10) C:\\ONE.ZIP\n"
           "+ 31.04.99 10:00:00 MXB (Sende 20) C:\\NODAY.ZIP\n"
           "+ 00.04.99 10:00:00 MXB (Sende 30) C:\\ZERO.ZIP\n"
           "+ 07.03.99 24:00:00 MXB (Sende 40) C:\\NOTIME.ZIP\n"
           "+ 07.03.99 23:59:59 MXB (Sende 50) C:\\TWO.ZIP\n",
           RequestLogType::MxBuck);
  f.addLog("maxfreq.log",
           "> 01 Mai 10:00:00 MAXF Found C:\\FIRST.ZIP (1 bytes)\n"
           "> 30 Apr 10:00:00 MAXF Found C:\\APRIL.ZIP (100 bytes)\n"
           "> 31 Apr 10:01:00 MAXF Found C:\\NODAY.ZIP (200 bytes)\n"
           "> 01 Mai 10:02:00 MAXF Found C:\\KEPT.ZIP (300 bytes)\n"
           "> 01 May 23:60:00 MAXF Found C:\\NOTIME.ZIP (400 bytes)\n"
           "> 01 May 10:03:00 MAXF Found C:\\MAY.ZIP (500 bytes)\n",
           RequestLogType::MaxFreq, 1999);
  int days = f.read();
  // The sizes tell which lines were counted: 1 + 10 + 50 from the first log and 100 + 300 + 500
  // from the second make 961. "Mai" is not read as a month. On the first line no date comes before
  // it, so FIRST.ZIP is dropped; later KEPT.ZIP takes both date and time of the last good line,
  // 30.04. 10:00, and not its own 10:02. The impossible 31.04. in between did not replace that
  // date.
  EXPECT_EQ(summary(all.requests),
            (std::vector<std::string>{
                "connects 0, files 6, bytes 961, speed 0",
                "top APRIL.ZIP=1 EARLY.ZIP=1 KEPT.ZIP=1 MAY.ZIP=1 ONE.ZIP=1 TWO.ZIP=1",
                "MAY.ZIP 01.05.1999 10:03", "KEPT.ZIP 30.04.1999 10:00",
                "APRIL.ZIP 30.04.1999 10:00", "TWO.ZIP 07.03.1999 23:59",
                "ONE.ZIP 07.03.1999 10:00", "EARLY.ZIP 06.03.1999 10:00"}));
  EXPECT_EQ(f.settings.requestFirstDate, (Date{6, 3, 1999}));
  EXPECT_EQ(f.settings.requestLastDate, (Date{1, 5, 1999}));
  // 26 days from 6 to 31 March, 30 in April and one in May.
  EXPECT_EQ(days, 57);  // 06.03. to 01.05., both included
  const std::string mx = " (" + f.logs[0].logFileName + ", ";
  const std::string mf = " (" + f.logs[1].logFileName + ", ";
  // A line gives one warning at most. Lines whose date cannot be read and lines with an impossible
  // date or time have different texts, and day 00 belongs to the unreadable ones.
  EXPECT_EQ(f.warnings(),
            (std::vector<std::string>{
                "Cannot parse day" + mx + "1)", "Cannot parse day" + mx + "3)",
                "Date does not exist: 31.04.1999" + mx + "5)", "Cannot parse day" + mx + "6)",
                "Time does not exist: 24:00:00" + mx + "7)", "Cannot parse month" + mf + "1)",
                "Date does not exist: 31.04.1999" + mf + "3)", "Cannot parse month" + mf + "4)",
                "Time does not exist: 23:60:00" + mf + "5)"}));
}

TEST(RequestReader, FixedWordLogsWithConsoleLinesAndWarnings) {
  RequestFixture f;
  f.setWanted(6, 3, 2000);
  Statistic& day = f.addStat(StatTime::Day);
  // This log is declared but never written. It comes first to show that a log that cannot be
  // opened does not keep the following ones from being read.
  f.logs.emplace_back().logFileName = f.dir.file("missing.log");
  f.logs[0].requestLogType = RequestLogType::MxBuck;
  f.addLog("mxbuck.log", readFile(kFixtures + "requests/mxbuck.log"), RequestLogType::MxBuck);
  f.addLog("maxfreq.log",
           "> 06 Mar 14:07:00 MAXF Begin request from 2:240/9\n"
           "> x6 Mar 14:07:10 MAXF Found C:\\FILES\\X.ZIP (1 bytes)\n",
           RequestLogType::MaxFreq, 2000);
  // The include pattern brings back SECRET.DOC, which the exclude pattern would drop. Without
  // these filters the MxBuck fixture gives six files for this day; here it gives five, and X.ZIP
  // from the MaxFreq log makes six again.
  f.patterns.readExcludeFile("EXCLUDE_FILE SECRET*");
  f.patterns.readIncludeFile("INCLUDE_FILE SECRET.DOC");
  f.read();

  const std::string missing = "RequestLog '" + f.logs[0].logFileName +
                              "' could not be opened.. (No such file or directory)";
  const std::string badDay = "Cannot parse day (" + f.logs[2].logFileName + ", 2)";
  // The first byte of a log's line tells its place in the list: \xC3 while more logs follow, \xC0
  // for the last one. The missing log gets its line too, before the warning about it.
  EXPECT_EQ(f.platform.fakeConsole.plain,
            (std::vector<std::string>{"\xC3 " + f.logs[0].logFileName + " (MxBuck)", missing,
                                      "\xC3 " + f.logs[1].logFileName + " (MxBuck)",
                                      "\xC0 " + f.logs[2].logFileName + " (MaxFreq, 2000)",
                                      badDay}));
  EXPECT_EQ(f.warnings(), (std::vector<std::string>{missing, badDay}));
  // MaxFreq adds a connect; the unreadable day keeps 06.03 for the file.
  EXPECT_EQ(summary(day.requests),
            (std::vector<std::string>{"connects 3, files 6, bytes 27168, speed 48000",
                                      "top FILES.LST=1 NODELIST.Z99=2 SECRET.DOC=1 VERYLONG.TAR=1 X.ZIP=1",
                                      "X.ZIP 06.03.2000 14:07", "VERYLONG.TAR 06.03.2000 10:02",
                                      "SECRET.DOC 06.03.2000 10:02", "NODELIST.Z99 06.03.2000 10:02",
                                      "FILES.LST 06.03.2000 10:00", "NODELIST.Z99 06.03.2000 10:00"}));
  EXPECT_EQ(f.settings.linesRead, 18 + 2);
  // The statistics lack a log: the run does not end as a success.
  EXPECT_EQ(f.rep.exitStatus(), 1);
}

// The same request log through a FIFO, compressed, compressed and cut, and
// not compressed at all under a compressed name. Its index is left alone:
// offsets into a copy would not fit the log file.
TEST(RequestReader, LogsThatCannotSeekOrAreCompressed) {
  const std::string log = readFile(kFixtures + "requests/mxbuck.log");
  RequestFixture plain;
  plain.setWanted(6, 3, 2000);
  Statistic& plainDay = plain.addStat(StatTime::Day);
  plain.addLog("mxbuck.log", log, RequestLogType::MxBuck);
  plain.read(Date{6, 3, 2000});
  // Stops here if the plain run found nothing; otherwise two empty records would later compare as
  // equal.
  ASSERT_EQ(plainDay.requests.requestConnects, 2);
  struct Way {
    const char* name;
    bool whole;
    std::string warning;  // "@" for the log's name
  } ways[] = {
      {"fifo", true, ""},
      {"whole.gz", true, ""},
      {"cut.gz", false,
       "RequestLog '@' is cut short or damaged (unexpected end of file); the lines before the "
       "fault are read."},
      {"plain.gz", false, "RequestLog '@' is not a gzip file; it is not read."},
  };
  for (const Way& way : ways) {
    RequestFixture f;
    f.setWanted(6, 3, 2000);
    Statistic& day = f.addStat(StatTime::Day);
    LogDecl& decl = f.logs.emplace_back();
    decl.logFileName = f.dir.file(way.name);
    decl.requestLogType = RequestLogType::MxBuck;
    // One wanted day and a declared index would normally make the reader build that index, so its
    // absence at the end is due to the kind of log file.
    decl.indexFileName = f.dir.file("mxbuck.idx");
    // Opening a FIFO for writing waits until a reader opens it, so the writer has to run beside
    // read() and can only be joined afterwards.
    std::thread writer = test::placeLog(way.name, decl.logFileName, log);
    f.read(Date{6, 3, 2000});
    // Not every way needs a writer at work, and joining a thread that is not joinable throws. A
    // joinable one left unjoined would end the program when it is destroyed.
    if (writer.joinable()) writer.join();
    std::string warning = way.warning;
    // The full path is known only once this round's fixture has its directory, so the table holds
    // "@" in its place.
    if (!warning.empty()) warning.replace(warning.find('@'), 1, decl.logFileName);
    EXPECT_EQ(f.warnings(), warning.empty() ? std::vector<std::string>{}
                                            : std::vector<std::string>{warning})
        << way.name;
    if (way.whole) {
      EXPECT_EQ(summary(day.requests), summary(plainDay.requests)) << way.name;
      EXPECT_EQ(f.settings.linesRead, 18) << way.name;
    } else {
      // How much of a cut log comes out is zlib's affair.
      EXPECT_LT(f.settings.linesRead, 18) << way.name;
    }
    EXPECT_EQ(f.traced("index ignored: '" + decl.logFileName + "' is not a plain file").size(),
              1u)
        << way.name;
    EXPECT_FALSE(fileExists(f.dir.file("mxbuck.idx"))) << way.name;
    // A log that is cut or not read at all leaves the statistics incomplete, and the exit status
    // has to show it.
    EXPECT_EQ(f.rep.exitStatus(), way.whole ? 0 : 1) << way.name;
  }
}

// Without the 8.3 rule a name is cut to its first 12 characters and put in capitals, so both long
// names become VERYLONGFILE and count as one file sent twice. Slash and backslash both end a
// folder. The third line ends in a backslash and has no file name: it adds no file and no byte, so
// 77 + 1 = 78.
TEST(RequestReader, OtherBuildsKeepLongNames) {
  RequestFixture f;
  f.cutsNamesTo83 = false;
  f.setWanted(6, 3, 2000);
  Statistic& day = f.addStat(StatTime::Day);
  f.addLog("mxbuck.log",
           "+ 06.03.00 10:02:09 MXB (Sende 77) /home/pub/VeryLongFileName.tar.gz\n"
           "+ 06.03.00 10:02:10 MXB (Sende 1) C:\\Q\\VeryLongFileNameOther\n"
           "+ 06.03.00 10:02:11 MXB (Sende 1) C:\\Q\\\n",
           RequestLogType::MxBuck);
  f.read();
  EXPECT_EQ(summary(day.requests),
            (std::vector<std::string>{"connects 0, files 2, bytes 78, speed 0",
                                      "top VERYLONGFILE=2", "VERYLONGFILE 06.03.2000 10:02",
                                      "VERYLONGFILE 06.03.2000 10:02"}));
}

TEST(RequestReader, SkipEndStopsAtTheFirstLaterDate) {
  RequestFixture f;
  f.setWanted(6, 3, 2000);
  f.cfg.skipEnd = true;
  Statistic& day = f.addStat(StatTime::Day);
  f.addLog("mxbuck.log", readFile(kFixtures + "requests/mxbuck.log"), RequestLogType::MxBuck);
  // The last wanted date is what SKIPEND compares with, so it is given here. The line of 07.03
  // that ends the reading is itself counted as read, and the one after it is not.
  f.read(Date{6, 3, 2000}, Date{6, 3, 2000});
  // Line 17 is the first of 07.03; the empty line 16 before it is read.
  EXPECT_EQ(f.settings.linesRead, 17);
  EXPECT_EQ(f.traced("SkipEnd").size(), 1u);
  EXPECT_EQ(day.requests.requestConnects, 2);
  EXPECT_EQ(day.requests.requestedFiles, 6);  // no file filter here
}

// The fixture's lines are of March 2000 and the wanted date is in 2001. The lines are all read,
// but the record must stay as a new one.
TEST(RequestReader, LogOutsideEveryWindowChangesNothing) {
  RequestFixture f;
  f.setWanted(1, 1, 2001);
  Statistic& month = f.addStat(StatTime::Month);
  f.addLog("mxbuck.log", readFile(kFixtures + "requests/mxbuck.log"), RequestLogType::MxBuck);
  f.read();
  EXPECT_EQ(summary(month.requests), summary(RequestData{}));
  EXPECT_EQ(f.settings.linesRead, 18);
}

TEST(RequestReader, SecondRunForOneDayReadsOnlyThatDay) {
  const std::string log = readFile(kFixtures + "requests/mxbuck.log");
  RequestFixture first;
  first.setWanted(6, 3, 2000);
  Statistic& firstDay = first.addStat(StatTime::Day);
  first.addLog("mxbuck.log", log, RequestLogType::MxBuck).indexFileName = first.dir.file("mxbuck.idx");
  first.read(Date{6, 3, 2000});
  EXPECT_EQ(first.settings.linesRead, 18);
  // Offset 0 is what a run without a usable index traces, since it reads from the start. Later
  // tests take any other offset as proof that an index was used.
  EXPECT_EQ(first.traced("idx /seek to offset: "),
            std::vector<std::string>{"idx /seek to offset: 0"});

  RequestFixture second;
  second.setWanted(6, 3, 2000);
  Statistic& secondDay = second.addStat(StatTime::Day);
  // The copied declaration points to the log and index in the first fixture's directory, so
  // `first` has to live on while the second run reads.
  LogDecl& decl = second.logs.emplace_back(first.logs[0]);
  second.read(Date{6, 3, 2000});
  const size_t dayStart = log.find("+ 06.03.00");
  EXPECT_EQ(second.traced("idx /seek to offset: "),
            std::vector<std::string>{"idx /seek to offset: " + intText(int64_t(dayStart))});
  // The three lines before 6 March are skipped by seeking and are not counted as read.
  EXPECT_EQ(second.settings.linesRead, 18 - 3);
  EXPECT_EQ(summary(secondDay.requests), summary(firstDay.requests));
  EXPECT_FALSE(decl.indexFileName.empty());
}

// Kept in a folder under the log's content, the index follows the log to
// its rotated name.
TEST(RequestReader, AnIndexInTheIndexFolderFollowsTheRenamedLog) {
  const std::string log = readFile(kFixtures + "requests/mxbuck.log");
  RequestFixture first;
  first.setWanted(6, 3, 2000);
  first.addStat(StatTime::Day);
  // Only the folder is given and no index file name, so the reader has to find the index by itself
  // in both runs.
  first.addLog("mxbuck.log", log, RequestLogType::MxBuck).indexDir = first.dir.path() + "/";
  first.read(Date{6, 3, 2000});

  RequestFixture second;
  second.setWanted(6, 3, 2000);
  second.addStat(StatTime::Day);
  LogDecl& decl = second.logs.emplace_back(first.logs[0]);
  decl.logFileName = decl.logFileName + ".1";
  // The second declaration already has the new name. If the rename failed, the run would merely
  // miss its log, so the test stops here.
  ASSERT_EQ(std::rename(first.logs[0].logFileName.c_str(), decl.logFileName.c_str()), 0);
  second.read(Date{6, 3, 2000});
  EXPECT_EQ(second.traced("idx /seek to offset: "),
            std::vector<std::string>{"idx /seek to offset: " + intText(int64_t(log.find("+ 06.03.00")))});
  EXPECT_TRUE(second.warnings().empty());
}

// The log changed past the bytes that tie the index to it: the entry for
// 6 March no longer leads to that day's first line. The day is read as if
// there were no index, and the index is built again for the next run.
TEST(RequestReader, StaleIndexIsRebuilt) {
  // Request lines with a one-digit node all have the same length, 51 bytes, so one can take
  // another's place without moving the lines after it.
  auto request = [](const char* date, const char* node) {
    return std::string("+ ") + date + " 10:00:00 MXB Request from 2:240/" + node + " Begin\n";
  };
  auto sent = [](const char* date, const char* file) {
    return std::string("+ ") + date + " 10:00:05 MXB (Sende 1000) C:\\FILES\\" + file + "\n";
  };
  // 21 lines of the 4th make 1071 bytes, the first multiple of 51 above 1024. The changes below
  // lie behind them, so the index still seems to belong to the log and only its entry can show
  // that it does not fit.
  std::string start;
  while (start.size() <= 1024) start += request("04.03.00", "9");
  const std::string lastOfFifth = request("05.03.00", "1");
  const std::string log = start + lastOfFifth + request("06.03.00", "2") + sent("06.03.00", "A.ZIP") +
                          request("07.03.00", "3");
  struct Change {
    const char* what;
    std::string log;
  };
  // In the original log the 5th's last request starts at byte 1071, so the entry for 6 March is
  // 1122. After the three changes that byte is the start of a second line of the 5th, the last
  // three bytes of the 5th's line, and the second line of the 6th. The day really starts at 1173,
  // 1125 and 1071.
  const std::vector<Change> changes{
      // A request of the 5th: the entry leads to it.
      {"line of the day before at the entry",
       start + lastOfFifth + lastOfFifth + log.substr(start.size() + lastOfFifth.size())},
      // Three empty lines more: the entry leads into the line before.
      {"entry inside a line", start + "\n\n\n" + log.substr(start.size())},
      // The 5th's last request is now one of the 6th: the entry leads to
      // the day's second line, and the first would be lost.
      {"entry at a later line of its day",
       start + request("06.03.00", "1") + log.substr(start.size() + lastOfFifth.size())},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.what);
    RequestFixture first;
    first.setWanted(6, 3, 2000);
    first.addStat(StatTime::Day);
    first.addLog("mxbuck.log", log, RequestLogType::MxBuck).indexFileName = first.dir.file("mxbuck.idx");
    first.read(Date{6, 3, 2000});
    // The index must be built from the old text first; writing the new one under the same name
    // makes it stale.
    first.dir.write("mxbuck.log", change.log);

    // Reads the changed log without an index, which gives the right result to compare with.
    RequestFixture plain;
    plain.setWanted(6, 3, 2000);
    Statistic& plainDay = plain.addStat(StatTime::Day);
    plain.addLog("mxbuck.log", change.log, RequestLogType::MxBuck);
    plain.read(Date{6, 3, 2000});

    const std::string dayStart = intText(int64_t(change.log.find("+ 06.03.00")));
    // The order matters: the first round meets the stale index, warns and builds it again, and the
    // second reads the same files and must find the index fitting. Each round has a new fixture,
    // so only the files carry anything over.
    for (bool rebuilt : {false, true}) {
      RequestFixture f;
      f.setWanted(6, 3, 2000);
      Statistic& day = f.addStat(StatTime::Day);
      const LogDecl& decl = f.logs.emplace_back(first.logs[0]);
      f.read(Date{6, 3, 2000});
      // Equal records also show that nothing is counted twice when the log is read again from its
      // start.
      EXPECT_EQ(summary(day.requests), summary(plainDay.requests));
      if (rebuilt) {
        EXPECT_TRUE(f.warnings().empty());
        EXPECT_EQ(f.traced("idx /seek to offset: "),
                  std::vector<std::string>{"idx /seek to offset: " + dayStart});
      } else {
        EXPECT_EQ(f.warnings(),
                  std::vector<std::string>{"Index file '" + decl.indexFileName + "' does not fit '" +
                                           decl.logFileName +
                                           "' any more; the log is read from its start and the "
                                           "index built again."});
      }
    }
  }
}

TEST(RequestReader, NoIndexWithAStatisticOverAll) {
  RequestFixture f;
  f.setWanted(6, 3, 2000);
  f.addStat(StatTime::Day);
  // A request statistic over all needs each line of the log, so seeking past the earlier days
  // would lose requests. One such statistic is enough to leave the index unused and unwritten.
  f.addStat(StatTime::All);
  f.addLog("mxbuck.log", readFile(kFixtures + "requests/mxbuck.log"), RequestLogType::MxBuck).indexFileName =
      f.dir.file("mxbuck.idx");
  f.read();
  EXPECT_TRUE(f.traced("idx /").empty());
  EXPECT_FALSE(f.dir.read("mxbuck.idx").size() > 0);
}

TEST(RequestReader, MailerStatisticOverAllKeepsTheIndex) {
  RequestFixture f;
  f.setWanted(6, 3, 2000);
  f.addStat(StatTime::Day);
  // Set by hand because addStat() makes request statistics only. Request logs fill no mailer
  // statistic, so its window over all must not force a full reading.
  f.statistics.add()->art = StatArt{StatModus::Mailer, StatDir::InOut, StatTime::All};
  f.addLog("mxbuck.log", readFile(kFixtures + "requests/mxbuck.log"), RequestLogType::MxBuck).indexFileName =
      f.dir.file("mxbuck.idx");
  f.read(Date{6, 3, 2000});
  EXPECT_EQ(f.traced("idx /insert: ").size(), 3u);  // 05.03, 06.03 and 07.03
}

// A mailer log declared as a request log: whatever the layout, nothing is
// taken for a request and reading ends.
TEST(RequestReader, MailerLogReadAsRequestLog) {
  const std::string binkd = readFile(kFixtures + "logs/binkd_interleaved.log");
  for (RequestLogType type : {RequestLogType::MxBuck, RequestLogType::MaxFreq, RequestLogType::MsdDefined}) {
    RequestFixture f;
    f.setWanted(31, 12, 2000);
    Statistic& all = f.addStat(StatTime::All);
    // This layout cannot be read without a definition, so it takes the other helper; the
    // fixed-word layouts need only the log.
    if (type == RequestLogType::MsdDefined) {
      f.addMsdLog("binkd.log", binkd, kDatedMsd, 2000);
    } else {
      f.addLog("binkd.log", binkd, type, 2000);
    }
    f.read();
    EXPECT_EQ(all.requests.requestedFiles, 0) << int(type);
    EXPECT_EQ(all.requests.requestConnects, 0) << int(type);
    // The count shows that each layout goes through the whole log once, and neither stops early
    // nor starts over.
    EXPECT_EQ(f.settings.linesRead, 31) << int(type);
  }
}

}  // namespace
}  // namespace norvek

namespace norvek {
namespace {

// The shipped mfreq definition over a log written from mfreq-srif's
// documented layout: ISO dates and sizes with units. By hand: two
// requests; nodelist.z50 123 kB = 125952, files.zip 4 MB = 4194304,
// readme.txt 9876 Bytes; the refused "PW Error" and "nothing found" lines
// are no files.
TEST(RequestReader, ShippedMfreqDefinitionReadsSizesWithUnits) {
  const std::string source = NORVEK_SOURCE_DIR;
  RequestFixture f;
  // The log's requests are of December, long after this date; the statistic over all takes them in
  // all the same.
  f.setWanted(1, 1, 2026);
  Statistic& all = f.addStat(StatTime::All);
  // No year is passed, since ISO dates carry their own.
  f.addMsdLog("mfreq.log", readFile(source + "/tests/fixtures/mailers/mfreq.log"),
              readFile(source + "/msd/mfreq.msd"));
  int days = f.read();
  EXPECT_EQ(f.rep.exitStatus(), 0);
  // 125952 + 4194304 + 9876 = 4330132, with kB as 1024 bytes and MB as 1024 times that. A unit
  // that was not understood would show in this sum.
  EXPECT_EQ(summary(all.requests)[0], "connects 2, files 3, bytes 4330132, speed 0");
  EXPECT_EQ(days, 2);
  EXPECT_EQ(f.settings.requestFirstDate, (Date{16, 12, 2026}));
  EXPECT_EQ(f.settings.requestLastDate, (Date{17, 12, 2026}));
  EXPECT_TRUE(f.warnings().empty());
}

}  // namespace
}  // namespace norvek
