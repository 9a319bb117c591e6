// Log declarations: the MAILERLOG and REQUESTLOG lines of the
// configuration, each naming a log, its MSD file and how to read it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "msd/msd_definition.h"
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

struct LogDecl {
  MsdDefinition msd;                 // filled by MSDFILE=
  RequestLogType requestLogType = RequestLogType::MsdDefined;
  uint8_t taskNr = 0;                // 1..255; 0 = not given (mailer logs)
  int16_t createYear = 0;            // 0 = not given
  std::string logFileName;           // expanded, not placed in the program directory
  std::string indexFileName;         // empty = no index
};

// In configuration order, at most kMaxLogs.
using LogDeclList = std::vector<LogDecl>;
inline constexpr size_t kMaxLogs = 30;

// What the parsers need from the run: the trace and MSD errors, the
// environment and file birth times (through the reporter's platform), the
// build's flavour and the program directory.
struct LogDeclEnv {
  Reporter& reporter;
  const Flavour& flavour;
  std::string exeDir;  // ends in "/"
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
