#include "driver/msd_check.h"

#include "driver/output_checks.h"
#include "driver/run_steps.h"
#include "logs/mailer_reader.h"
#include "logs/wanted_range.h"
#include "msd/msd_reader.h"
#include "reports/report_frame.h"
#include "reports/report_output.h"
#include "support/dates.h"
#include "support/numbers.h"
#include "support/text.h"

namespace norvek {
namespace {

constexpr size_t kWidth = 79;
constexpr int kLabelWidth = 32;

// The keywords that say which lines count at all; a line they admit has
// told nothing of a session yet.
bool selectsLines(std::string_view keyword) {
  return keyword == "IDENT_VALID_LINE" || keyword == "IDENT_DATE_LINE";
}

bool isWordByte(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// A log line as one line of the text: control characters as blanks, cut to
// what the columns left hold, never inside a UTF-8 character.
std::string shownLine(std::string_view line, size_t room) {
  std::string text(line.substr(0, room));
  if (line.size() > room) {
    size_t end = text.size();
    while (end > 0 && (static_cast<unsigned char>(text[end - 1]) & 0xC0) == 0x80) --end;
    if (end > 0 && static_cast<unsigned char>(text[end - 1]) >= 0xC0) --end;
    if (end < text.size()) text.resize(end);
  }
  for (char& c : text) {
    if (static_cast<unsigned char>(c) < 0x20) c = ' ';
  }
  return text;
}

std::string row(std::string_view label, const std::string& value) {
  return padRight(label, kLabelWidth) + value;
}

std::string counted(int64_t n, std::string_view one, std::string_view many) {
  return intText(n) + " " + std::string(n == 1 ? one : many);
}

}  // namespace

bool looksLikeSessionLine(std::string_view line) {
  static constexpr std::string_view kWords[] = {"session", "connect", "done", "call", "failed"};
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && !isWordByte(line[i])) ++i;
    size_t start = i;
    while (i < line.size() && isWordByte(line[i])) ++i;
    if (i - start < 4 || i - start > 7) continue;
    const std::string word = upperCase(line.substr(start, i - start));
    for (std::string_view w : kWords) {
      if (word == upperCase(w)) return true;
    }
  }
  return false;
}

MsdCheck::MsdCheck(const MsdDefinition& msd) : msd_(msd) {
  // A keyword given only as K_NOT matches no line: it vetoes others.
  for (const GivenSignKeyword& k : givenSignKeywords(msd)) {
    if (!k.rule->signs.empty()) keywords_.push_back(k);
  }
  matched_.assign(keywords_.size(), 0);
}

void MsdCheck::lineRead(int64_t number, std::string_view line, DateLine kind, const Date& date) {
  if (kind == DateLine::Read) {
    ++dateLines_;
    if (date < first_) first_ = date;
    if (last_ < date) last_ = date;
  }
  const ScannedLine scanned = msd_.signScanner.scan(line);
  bool told = false;
  for (size_t i = 0; i < keywords_.size(); ++i) {
    if (!keywords_[i].rule->matches(scanned)) continue;
    ++matched_[i];
    told = told || !selectsLines(keywords_[i].name);
  }
  if (told || !looksLikeSessionLine(line)) return;
  ++unmatched_;
  if (unmatchedLines_.size() < kListed) unmatchedLines_.push_back({number, std::string(line)});
}

void MsdCheck::sessionLostEnd(int64_t startLine, const SessionStamp& start) {
  ++lostEnds_;
  if (lost_.size() < kListed) {
    lost_.push_back({startLine, dateTextLong(start.date) + " " + timeText(start.time)});
  }
}

void MsdCheck::sessionCredited(const SessionRecord& session, const Date&, const TimeOfDay&) {
  if (session.notMailer && session.aka == kFax) {
    ++fax_;
  } else if (session.io == kIoOut) {
    ++out_;
  } else {
    ++in_;
  }
  ++(session.failed ? failed_ : ok_);
}

std::vector<std::string> MsdCheck::text(std::string_view msdName, std::string_view logName,
                                        int64_t linesRead) const {
  std::vector<std::string> out;
  out.push_back(shownLine("Definition " + std::string(msdName), kWidth));
  out.push_back(shownLine("on log     " + std::string(logName), kWidth));
  out.emplace_back();
  out.push_back(row("Lines read", intText(linesRead)));
  std::string dates = intText(dateLines_);
  if (dateLines_ > 0) dates += ", " + dateTextLong(first_) + " to " + dateTextLong(last_);
  out.push_back(row("Date lines", dates));
  if (dateLines_ > 0 && !msd_.dateYear) {
    out.push_back("  (no year in the log: the year is that of the file's last change)");
  }
  out.emplace_back();
  out.push_back("Lines matched, per sign keyword of the definition:");
  for (size_t i = 0; i < keywords_.size(); ++i) {
    out.push_back(row("  " + std::string(keywords_[i].name), intText(matched_[i])));
  }
  if (keywords_.empty()) out.push_back("  (the definition gives no sign keyword)");
  out.emplace_back();
  out.push_back(row("Sessions found", intText(sessions()) + ": in " + intText(in_) + ", out " +
                                          intText(out_) + ", fax " + intText(fax_) + "; OK " +
                                          intText(ok_) + ", failed " + intText(failed_)));
  out.push_back(row("Sessions without an end", intText(lostEnds_)));
  for (const Listed& l : lost_) {
    out.push_back("  began in line " + intText(l.line) + ", " + l.text);
  }
  if (lostEnds_ > static_cast<int64_t>(lost_.size())) {
    out.push_back("  ... and " + intText(lostEnds_ - static_cast<int64_t>(lost_.size())) + " more");
  }
  out.push_back("Lines with session, connect, done, call or failed but no sign: " +
                intText(unmatched_));
  for (const Listed& l : unmatchedLines_) {
    const std::string head = "  line " + intText(l.line) + ": ";
    out.push_back(head + shownLine(l.text, kWidth - head.size()));
  }
  if (unmatched_ > static_cast<int64_t>(unmatchedLines_.size())) {
    out.push_back("  ... and " +
                  intText(unmatched_ - static_cast<int64_t>(unmatchedLines_.size())) + " more");
  }
  out.emplace_back();
  const int64_t n = sessions();
  std::string verdict;
  if (n == 0 && dateLines_ == 0) {
    verdict = "no date and no session read: the definition does not fit the log.";
  } else if (n == 0) {
    verdict = "no session found: the definition's session signs do not fit the log.";
  } else if (lostEnds_ > 0) {
    verdict = counted(n, "session", "sessions") + " found, " + intText(lostEnds_) +
              " without an end: see END_OF_SESSION.";
  } else {
    verdict = counted(n, "session", "sessions") + " found: the definition reads the log.";
  }
  out.push_back("Verdict: " + verdict);
  return out;
}

int checkDefinition(Run& run) {
  Reporter& rep = run.rep;
  RunSettings& s = run.config.settings;
  // Standard output carries the check's text alone, below the banner on a
  // terminal.
  run.platform.console().turnPlain(rep.messages().count() + 3);
  run.platform.console().messagesToStandardError();
  LogDecl& decl = run.config.mailerLogs.emplace_back();
  decl.msd.fileName = s.checkMsdFile;
  msd::read(decl.msd, rep);
  decl.logFileName = s.checkLogFile;
  // The line the sessions count for and the year of a log without one
  // matter to no figure the check shows; CREATE=FILE's year is the one a
  // sysop would most likely declare.
  decl.taskNr = 1;
  decl.createFromFile = true;
  rep.files().addInput("mailer log", decl.logFileName);
  // One statistic that wants every session: the reader credits, and so
  // shows, exactly the sessions a report would count.
  Statistic* all = run.config.statistics.add();
  if (all == nullptr) raiseRunTimeError(kHeapOverflow, nullptr);
  all->art = StatArt{StatModus::Mailer, StatDir::InOut, StatTime::All};
  clearStatisticCounters(*all);
  fillWeekTable(s);
  // No report and no index: this only starts the debug log, if asked for.
  checkOutputFiles(run);

  rep.writeMsg(3, "Checking the definition on the log:");
  MsdCheck check(decl.msd);
  MailerReadContext ctx(run.config, rep, run.spinner,
                        getFirstWantedDate(LogFamily::Mailer, run.config.statistics, s, rep),
                        Date{0, 0, 0});
  ctx.sessionSink = &check;
  ctx.observer = &check;
  MailerReader reader(ctx);
  // Not the newest file of a set: a session open at its end is one without
  // an end, as a definition whose end signs do not fit leaves them all.
  reader.readLog(decl, LogMember{decl.logFileName, false, false}, true);
  if (rep.exitStatus() != 0) return rep.exitStatus();

  ReportFile out;
  if (int rc = out.open(run.platform.files(), ""); rc != 0) {
    rep.showError("Could not write to standard output.. (" + errorText(rc) + ")");
    return 255;
  }
  for (const std::string& line : check.text(s.checkMsdFile, s.checkLogFile, s.linesRead)) {
    out.reportLine(line);
  }
  out.close();
  return check.sessions() > 0 ? 0 : 1;
}

}  // namespace norvek
