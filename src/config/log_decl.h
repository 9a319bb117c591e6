// Log declarations: the MAILERLOG and REQUESTLOG lines of the
// configuration, each naming a log, its MSD file and how to read it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "msd/msd_definition.h"
#include "platform/charset.h"
#include "support/cfg_messages.h"
#include "support/flavour.h"
#include "support/reporter.h"

namespace norvek {

// How a request log is laid out.
enum class RequestLogType : uint8_t {
  MxBuck = 0,
  MaxFreq = 1,
  MsdDefined = 2,  // read through its MSD file's FRQ_ keywords
};

// One file a declaration stands for: the declared log itself, or one of
// the files its name's pattern matched.
struct LogMember {
  std::string name;
  bool fromPattern = false;  // may vanish before it is opened (rotation)
  bool newest = true;        // the last of its set: a session may still run at its end
};

struct LogDecl {
  MsdDefinition msd;                 // filled by MSDFILE=
  RequestLogType requestLogType = RequestLogType::MsdDefined;
  uint8_t taskNr = 0;                // 1..255; 0 = not given (mailer logs)
  int16_t createYear = 0;            // 0 = not given
  bool createFromFile = false;       // CREATE=FILE: each file's year from its own time
  std::string logFileName;           // expanded, placed in the configuration's folder
  std::string indexFileName;         // empty = no index
  std::string indexDir;              // INDEXDIR=, ending in "/": indexes named by content
  TextCharset charset = TextCharset::Auto;  // CHARSET=: of the names in the log
  // The files the name stands for, oldest first; filled before the logs
  // are read. Empty: the declared name alone.
  std::vector<LogMember> members;
};

// Whether the last part of a log name is a pattern (`*`, `?`, `[...]`)
// rather than a file's name: a file that has exactly this name is taken
// as itself.
bool isLogPattern(const std::string& name);
// The files to read for a declaration, in order.
std::vector<LogMember> logMembers(const LogDecl& decl);

// In configuration order, at most kMaxLogs.
using LogDeclList = std::vector<LogDecl>;
inline constexpr size_t kMaxLogs = 30;

// What the parsers need from the run: the trace and MSD errors, the
// environment and file birth times (through the reporter's platform), the
// build's flavour and the folder relative names are taken from.
struct LogDeclEnv {
  Reporter& reporter;
  const Flavour& flavour;
  std::string nameFolder;  // the configuration's: empty or ending in "/"
};

// A whole MAILERLOG / REQUESTLOG configuration line (keyword first):
// appends a declaration to the list and reads its parameters. Faults of the
// line go to `messages`, which names the configuration file and line.
void mailerLogLine(std::string_view line, CfgMessages& messages, LogDeclList& mailerLogs,
                   LogDeclEnv& env);
void requestLogLine(std::string_view line, CfgMessages& messages, LogDeclList& requestLogs,
                    LogDeclEnv& env);

// The parameters (words 3 on) of a line into a declaration whose log file
// name is already set.
void getMailerParas(std::string_view line, LogDecl& decl, CfgMessages& messages,
                    LogDeclEnv& env);
void getRequestParas(std::string_view line, LogDecl& decl, CfgMessages& messages,
                     LogDeclEnv& env);

}  // namespace norvek
