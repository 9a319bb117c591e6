/*
 * Drives one run through a fixed order of steps: open the debug log, set defaults, answer a
 * request for help or an MSD check, read the cfgfile and then the command line, check and lock the
 * outputs, read the logs, build the reports and sum up. The steps share the Run object, where the
 * statistics defined early decide which logs are read later. New files gather in run.pending and
 * are put in place together at the end, so a run that ends earlier leaves the previous ones. Under
 * -DONTSTOP showError returns, so each step must cope with going on after an error.
 */
#include <algorithm>
#include <string>

#include "config/cfg_reader.h"
#include "config/config_search.h"
#include "config/statistic_defs.h"
#include "logs/mailer_reader.h"
#include "logs/request_reader.h"
#include "logs/wanted_range.h"
#include "reports/report_context.h"
#include "reports/report_frame.h"
#include "reports/session_export.h"

#include "driver/command_line.h"
#include "driver/help_text.h"
#include "driver/log_sets.h"
#include "driver/msd_check.h"
#include "driver/output_checks.h"
#include "driver/run.h"
#include "driver/run_steps.h"
#include "platform/signals.h"
#include "support/dates.h"
#include "support/numbers.h"

namespace norvek {
namespace {

// Brackets a step with a CallProc and an EndProc line in the debug log. A step that throws skips
// the EndProc line, so the last open CallProc of a trace names the step in which the run ended.
template <class Step>
void traced(Run& run, const char* name, Step&& step) {
  run.rep.writeLog(4, lkEnter, std::string("CallProc \"") + name + "\"");
  step();
  run.rep.writeLog(4, lkLeave, std::string("EndProc \"") + name + "\"");
}

void startUp(Run& run) {
  Reporter& rep = run.rep;
  // Comes first so that the later steps can already write to the debug log, and so that a log that
  // can't be created is reported before anything else happens.
  handleLogOptions(run.args, rep);
  if (!rep.log().logOpen()) rep.log().deepen();
  std::string size = rep.messages().querySize(run.flavour.sizesFromTerminal);
  if (!size.empty()) rep.writeLog(4, lkItem, size);
  run.platform.console().quietKeys();
  rep.messages().clearMsgArea();
  // closingSummary measures the run time from this moment.
  run.config.settings.startTime = run.platform.now();
  rep.messages().showBanner(run.flavour.name);
  if (run.flavour.hidesCursor) run.platform.console().hideCursor();
}

// The run steps below keep the names the debug log's "CallProc" lines
// show (SetDefaults, Init, PruefeWerte, Arbeite), so that a trace leads
// straight to its code; every other function is named lowerCamelCase.
void SetDefaults(Run& run) {
  RunSettings& s = run.config.settings;
  s.exeDir = run.platform.exeDir();
  // File names are appended straight to exeDir, so it must end in exactly one slash. The test for
  // empty comes first because back() may not be called on an empty string.
  if (s.exeDir.empty() || s.exeDir.back() != '/') s.exeDir += '/';
  run.rep.writeLog(4, lkItem, "exe-dir: " + s.exeDir);
  // A marker for "no -CFG: given". runSequence compares against the same text to decide whether to
  // search for a cfgfile, so both places must change together.
  s.cfgFileName = "!DEFAULTCFGFILE!";
  // Today's date is the default for each part separately. With -DAY:31 alone, the month and year
  // stay today's, which is one way to get a date that doesn't exist; PruefeWerte catches it.
  DateTime today = run.platform.now();
  s.day = today.day;
  s.month = today.month;
  s.year = today.year;
  run.config.cfg = CfgSettings{};
  run.config.statistics.clear();
  run.config.mailerLogs.clear();
  run.config.requestLogs.clear();
  run.config.langTexts.setDefaultTexts();
  run.config.graphicChars.setDefaultGraphicChars();
  // An empty range: the first date lies after any real one, the last before. Arbeite recognises a
  // first date that was never replaced by its year.
  s.mailerFirstDate = s.requestFirstDate = kLaterThanAnyDate;
  s.mailerLastDate = s.requestLastDate = Date{0, 0, 0};
}

// Walks the statistics, so it has to run after both the cfgfile and the command line have defined
// theirs. The longest output name is found by a running maximum from 0: "day.txt" and "week.txt"
// give 8.
void Init(Run& run) {
  run.config.settings.maxOutputNameLength = 0;
  for (auto& statistic : run.config.statistics) {
    clearStatisticCounters(*statistic);
    run.config.settings.maxOutputNameLength =
        std::max(run.config.settings.maxOutputNameLength, static_cast<int>(statistic->outputName.size()));
  }
  run.config.settings.linesRead = 0;
  fillWeekTable(run.config.settings);
}

void logStatistics(Run& run) {
  int i = 0;
  for (const auto& statistic : run.config.statistics) {
    ++i;
    const std::string prefix = "statistic[" + intText(i) + "].art.";
    // The logged numbers count from 1 while the enumerators count from 0, so a modus of 0 shows as
    // 1. The name is looked up with the unshifted value.
    const StatArt& art = statistic->art;
    const int modus = static_cast<int>(art.modus);
    run.rep.writeLog(4, lkItem,
                     prefix + "modus: " + intText(modus + 1) + ", " +
                         run.config.langTexts.statModeName(modus));
    run.rep.writeLog(4, lkItem, prefix + "dir: " + intText(static_cast<int>(art.dir) + 1));
    run.rep.writeLog(4, lkItem, prefix + "time: " + intText(static_cast<int>(art.time) + 1));
  }
}

// Runs before the wanted dates are worked out from these values. Under -DONTSTOP the checks go on
// after an error, so the combined check at the end tests the month again before daysInMonth gets
// it. Day 32 in January is then reported twice, once as a day and once as a date.
void PruefeWerte(Run& run) {
  const RunSettings& s = run.config.settings;
  if (s.day < 1 || s.day > 31) run.rep.showError("Invalid day-parameter (" + intText(s.day) + ")..");
  if (s.month < 1 || s.month > 12) {
    run.rep.showError("Invalid month-parameter (" + intText(s.month) + ")..");
  }
  if (s.year < 0) run.rep.showError("Invalid year-parameter (" + intText(s.year) + ")..");
  // Each part may be fine alone and the date still not exist: no report
  // may be headed 31.04.
  if (s.day >= 1 && s.month >= 1 && s.month <= 12 && s.year >= 0 &&
      s.day > daysInMonth(s.month, s.year)) {
    run.rep.showError("Invalid date (" + twoDigits(s.day) + "." + twoDigits(s.month) + "." +
                      intText(s.year) + "): the month has " +
                      intText(daysInMonth(s.month, s.year)) + " days..");
  }
}

// `sessions` is null when no session export is being written.
void readMailerLogfiles(Run& run, const WantedDates& wanted, SessionSink* sessions) {
  run.rep.writeMsg(3, "Reading mailer logfiles:");
  if (run.config.mailerLogs.empty()) run.rep.showError("No (needed) mailer-logfile given..");
  MailerReadContext ctx(run.config, run.rep, run.spinner, wanted.mailerFirst, wanted.mailerLast);
  ctx.pending = &run.pending;
  ctx.sessionSink = sessions;
  readMailerLogs(ctx);
}

void readRequestLogfiles(Run& run, const WantedDates& wanted) {
  run.rep.writeMsg(3, "Reading request logfiles:");
  if (run.config.requestLogs.empty()) run.rep.showError("No (needed) request-logfile given..");
  // Gives the Freq statistics an empty RequestData before the reader starts, so that nothing is
  // counted on top of older figures. Statistics of other modes are left alone.
  for (auto& statistic : run.config.statistics) {
    if (statistic->art.modus == StatModus::Freq) statistic->requests = RequestData{};
  }
  RequestReadContext ctx(run.config, run.rep, run.spinner, run.flavour.cutsNamesTo83,
                         wanted.requestFirst, wanted.requestLast);
  ctx.pending = &run.pending;
  readRequestLogs(ctx);
}

void buildStatistics(Run& run, SessionExport* sessions) {
  // Reports of a run that missed a log would replace good ones with
  // counts that are too small; the operator may want them all the same.
  if (run.rep.exitStatus() != 0 && !run.rep.dontStop) {
    run.rep.showWarning(
        "No report written: a declared log could not be read, the previous reports stay "
        "(-DONTSTOP writes them anyway).");
    // Neither the export nor the pending files are put in place on this path. The run still
    // reaches its closing summary and ends with the error's exit status.
    return;
  }
  run.rep.writeMsg(3, "Building statistics:");
  ReportContext ctx(run.rep, run.spinner, run.flavour, run.config);
  // The new reports and index files replace the old ones only when all
  // reports are built.
  ctx.pending = &run.pending;
  for (int i = 1; i <= run.config.statistics.count(); ++i) {
    // A stop signal ends the run between two reports, never inside one.
    stopIfRequested();
    buildStatistic(ctx, i);
  }
  // The last place to stop with nothing replaced; once the first file is
  // renamed, all of them are.
  stopIfRequested();
  // The export has to be handed to run.pending before commitAll, or it would miss the step that
  // puts the new files in place. From commitAll on, endRun treats a stop signal as too late.
  if (sessions) sessions->close(run.pending);
  run.pending.commitAll(run.rep);
}

void Arbeite(Run& run) {
  RunSettings& s = run.config.settings;
  // Each statistic marks the log family it draws on: Freq needs the request logs, the other modes
  // the mailer logs. A family that no statistic asks for isn't required to have a log, since its
  // reader and its check for missing logs are skipped.
  for (const auto& statistic : run.config.statistics) {
    (statistic->art.modus == StatModus::Freq ? s.requestLogsNeeded : s.mailerLogsNeeded) = true;
  }
  traced(run, "PruefeWerte", [&] { PruefeWerte(run); });
  WantedDates wanted;
  if (s.mailerLogsNeeded) {
    wanted.mailerFirst = getFirstWantedDate(LogFamily::Mailer, run.config.statistics, s, run.rep);
  }
  if (s.requestLogsNeeded) {
    wanted.requestFirst = getFirstWantedDate(LogFamily::Request, run.config.statistics, s, run.rep);
  }
  // Without skipEnd the last wanted dates keep the defaults of WantedDates.
  if (run.config.cfg.skipEnd) {
    if (s.mailerLogsNeeded) {
      wanted.mailerLast = getLastWantedDate(LogFamily::Mailer, run.config.statistics, s, run.rep);
    }
    if (s.requestLogsNeeded) {
      wanted.requestLast = getLastWantedDate(LogFamily::Request, run.config.statistics, s, run.rep);
    }
  }
  // The export is written while the logs are read and put in place with
  // the reports.
  SessionExport exporter;
  // Stays null when no export was asked for, and also when its file can't be created and -DONTSTOP
  // lets the run go on; the reports are then built without it. The exporter itself must live until
  // buildStatistics has closed it.
  SessionExport* sessions = nullptr;
  if (!s.sessionsFile.empty()) {
    if (int rc = exporter.open(run.platform.files(), s.sessionsFile); rc != 0) {
      run.rep.showError("Could not create output file '" + s.sessionsFile + "'.. (" +
                        errorText(rc) + ")");
    } else {
      sessions = &exporter;
    }
  }
  if (s.mailerLogsNeeded) readMailerLogfiles(run, wanted, sessions);
  if (s.requestLogsNeeded) readRequestLogfiles(run, wanted);
  // If the year is still that of the start value, no log supplied a date. The start value is
  // turned into a zero date here, before the notes and the reports read the settings.
  if (s.mailerFirstDate.year == kLaterThanAnyDate.year) s.mailerFirstDate = Date{0, 0, 0};
  if (s.requestFirstDate.year == kLaterThanAnyDate.year) s.requestFirstDate = Date{0, 0, 0};
  // The warnings come before the reports are built, and an empty note means there is nothing to
  // say. A statistic without an output name writes to standard output, so the warning names that
  // instead.
  for (const auto& statistic : run.config.statistics) {
    std::string note = noSessionNote(*statistic, s);
    if (note.empty()) continue;
    const std::string& name = statistic->outputName;
    run.rep.showWarning(note + " (" + (name.empty() ? std::string("standard output") : name) + ")");
  }
  buildStatistics(run, sessions);
}

void closingSummary(Run& run) {
  RunSettings& s = run.config.settings;
  const int64_t n = s.linesRead;
  std::string lines = intText(n) + (n == 1 ? " line was read." : " lines were read.");
  run.rep.writeMsg(3, lines);
  run.rep.writeLog(2, lkItem, lines);
  s.endTime = run.platform.now();
  const auto secs = [](const DateTime& t) {
    return secondsOf(t.day, t.month, t.year, t.hour, t.minute, t.second);
  };
  int64_t elapsed = secs(s.endTime) - secs(s.startTime);
  // If the clock was set back during the run, say from 12:00:05 to 12:00:03, the difference of -2
  // counts as 0.
  if (elapsed < 0) elapsed = 0;
  // Zero seconds would mean a division by zero, so a sign takes the place of the rate. The cast
  // keeps the fraction: 10 lines in 4 seconds are 2.5 lines/s, where whole numbers would give 2.
  std::string rate = elapsed == 0 ? std::string("\xEC") : realText2(static_cast<double>(n) / elapsed);
  std::string text = "Runtime: " + runTimeText(elapsed) + " (" + rate + " lines/s).";
  run.rep.writeMsg(3, text);
  run.rep.writeLog(2, lkItem, text);
}

}  // namespace

// The order matters: SetDefaults clears the configuration, so it must come before anything is read
// into it, and it sets exeDir, which the search for a cfgfile needs. The closing summary is
// reached only if no step threw.
void runSequence(Run& run) {
  startUp(run);
  traced(run, "SetDefaults", [&] { SetDefaults(run); });
  traced(run, "LookforNewCfgfileNameOrHelpRequest", [&] {
    if (LookforNewCfgfileNameOrHelpRequest(run.args, run.config.settings, run.rep)) {
      bool first = true;
      for (const auto& line : helpText(run.flavour.program, StatisticList::kMaxStatistics)) {
        run.rep.writeMsg(first ? 15 : 7, line);
        first = false;
      }
      const RunSettings& s = run.config.settings;
      // The help also tells which cfgfile a run would read: the one named with -CFG:, or, if the
      // name is still the marker, the one the search finds.
      const CfgChoice choice = s.cfgFileName == "!DEFAULTCFGFILE!"
                                   ? findCfgFile(run.platform, s.exeDir)
                                   : CfgChoice{s.cfgFileName, "-CFG:"};
      for (const auto& line : cfgSearchHelp(choice)) run.rep.writeMsg(7, line);
      // Leaves by throwing Halt, so the cfgfile isn't read and this step gets no EndProc line.
      run.rep.haltProgram(0);
    }
  });
  if (!run.config.settings.checkMsdFile.empty()) {
    // The check needs no configuration; its exit code is its answer.
    int code = 0;
    // The code is carried out of the step and the halt comes afterwards, so that the trace still
    // gets its EndProc line.
    traced(run, "checkDefinition", [&] { code = checkDefinition(run); });
    run.exitProc.endsWithAnswer();
    run.rep.haltProgram(code);
  }
  traced(run, "readCfgFile", [&] {
    readCfgFile(run.config, run.rep, run.flavour);
  });
  // Goes through the arguments again, after the log options, -CFG: and help were picked out
  // earlier. Coming after the cfgfile, statistics from the command line join those already defined
  // there.
  traced(run, "readCmdLine", [&] {
    StatisticDefs defs(run.config, run.rep);
    readCmdLine(run.args, run.config.settings, run.rep,
                [&](std::string_view arg) { defs.defineStatisticFromCmdLine(arg); });
  });
  // A single report on standard output is enough to move the messages to standard error, which
  // keeps them out of the report. The loop has to wait until both sources of statistics have been
  // read.
  for (const auto& statistic : run.config.statistics) {
    if (statistic->outputName.empty()) run.platform.console().messagesToStandardError();
  }
  traced(run, "Init", [&] { Init(run); });
  findLogSets(run.config, run.rep);
  // Nothing is written before this point: not even the debug log.
  checkOutputFiles(run);
  checkReportsCreatable(run);
  lockOutputFolders(run);
  // Written by hand instead of through traced, so that the check for missing statistics and the
  // list of statistics appear inside Arbeite in the trace.
  run.rep.writeLog(4, lkEnter, "CallProc \"Arbeite\"");
  if (run.config.statistics.empty()) run.rep.showError("No statistics defined. For help use '-?'.");
  logStatistics(run);
  Arbeite(run);
  run.rep.writeLog(4, lkLeave, "EndProc \"Arbeite\"");
  closingSummary(run);
}

}  // namespace norvek
