// The MSD definition: everything an MSD file says about one log's layout.
// The log declaration that names the file owns it; the log readers consult
// it for every line and never change it.
//
// Each sign keyword K and its K_NOT share one SignRule; `rule.matches(line)`
// is the test "the line is K", and `rule.matches(signScanner.scan(line))`
// gives the same answer with one pass over the line for all rules. Parts
// and field specs that the file does not give are empty optionals.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "msd/date_part.h"
#include "msd/field_spec.h"
#include "msd/sign.h"
#include "msd/sign_scanner.h"
#include "msd/size_unit.h"
#include "msd/word_number.h"

namespace norvek {

struct MsdDefinition {
  std::string fileName;  // set by the log declaration before reading

  bool dateInEachLine = false;     // DATE_IN_EACH_LINE
  bool connectInEachLine = false;  // CONNECT_IN_EACH_LINE
  bool correctTime = false;        // CORRECT_TIME
  bool calculateDuration = false;  // CALCULATE_DURATION
  // A session that no line marks failed or successful has failed.
  bool unmarkedSessionFailed = false;  // UNMARKED_SESSION_FAILED
  int32_t fileInSizeMult = 1;      // FILE_IN_SIZE_MULT
  int32_t fileOutSizeMult = 1;     // FILE_OUT_SIZE_MULT
  int32_t speedFix = 0;            // SPEED_FIX
  // SIZE_UNIT: the units the size fields may carry; none = plain bytes.
  std::vector<SizeUnit> sizeUnits;

  SignRule identDateLine;    // IDENT_DATE_LINE
  SignRule identValidLine;   // IDENT_VALID_LINE
  SignRule connectLineSign;  // CONNECT_LINE_SIGN

  std::optional<DayPart> dateDay;     // DATE_DAY
  std::optional<DatePart> dateMonth;  // DATE_MONTH
  std::optional<DatePart> dateYear;   // DATE_YEAR
  std::optional<DatePart> time;       // TIME

  SignRule mailerTaskSign;               // MAILER_TASK_SIGN
  std::optional<FieldSpec> mailerTask;   // MAILER_TASK
  std::optional<FieldSpec> sessionId;    // SESSION_ID

  SignRule startInCall;       // START_IN_CALL
  SignRule connectInCall;     // CONNECT_IN_CALL
  SignRule startOutCall;      // START_OUT_CALL
  SignRule connectOutCall;    // CONNECT_OUT_CALL
  SignRule indicateInCall;    // INDICATE_IN_CALL
  SignRule indicateOutCall;   // INDICATE_OUT_CALL
  SignRule connectFaxCall;    // CONNECT_FAX_CALL
  SignRule akaSign;           // AKA_SIGN
  SignRule systemNameSign;    // SYSTEM_NAME_SIGN
  SignRule sysopNameSign;     // SYSOP_NAME_SIGN
  SignRule fileInSizeSign;    // FILE_IN_SIZE_SIGN
  SignRule speedSign;         // SPEED_SIGN
  SignRule fileOutSizeSign;   // FILE_OUT_SIZE_SIGN
  SignRule onlineUser;        // ONLINE_USER
  SignRule costOwnSign;       // COST_OWN_SIGN
  SignRule costOtherSign;     // COST_OTHER_SIGN
  SignRule endOfSession;      // END_OF_SESSION
  SignRule durationSign;      // DURATION_SIGN
  SignRule frqStart;          // FRQ_START
  SignRule frqFileNameSign;   // FRQ_FILE_NAME_SIGN
  SignRule frqFileSizeSign;   // FRQ_FILE_SIZE_SIGN
  SignRule frqSpeedSign;      // FRQ_SPEED_SIGN (kept, unused)
  SignRule frqEnd;            // FRQ_END
  SignRule programRestart;    // PROGRAM_RESTART
  // Outcomes, failed calls and file counts: read only when the MSD file
  // gives them.
  SignRule sessionFailed;     // SESSION_FAILED
  SignRule sessionOk;         // SESSION_OK
  SignRule failReasonSign;    // FAIL_REASON_SIGN
  SignRule calledAkaSign;     // CALLED_AKA_SIGN
  SignRule callSign;          // CALL_SIGN
  SignRule callFailedSign;    // CALL_FAILED_SIGN
  SignRule fileInCountSign;   // FILE_IN_COUNT_SIGN
  SignRule fileOutCountSign;  // FILE_OUT_COUNT_SIGN
  // Finds the signs of all the rules above in one pass over a line; set up
  // by indexSigns once the file is read.
  SignScanner signScanner;
  // The sign keywords the file gives (as K or K_NOT), by their rows in the
  // keyword table, in the order of their first lines: the definition
  // checker lists them so.
  std::vector<uint8_t> signKeywordOrder;

  std::optional<FieldSpec> aka, aka2;                  // AKA, AKA_2
  std::optional<FieldSpec> systemName;                 // SYSTEM_NAME
  std::optional<FieldSpec> sysopName, sysopName2;      // SYSOP_NAME, SYSOP_NAME_2
  std::optional<FieldSpec> fileInSize, fileInSize2;    // FILE_IN_SIZE, FILE_IN_SIZE_2
  std::optional<FieldSpec> speed, speed2;              // SPEED, SPEED_2
  std::optional<FieldSpec> fileOutSize, fileOutSize2;  // FILE_OUT_SIZE, FILE_OUT_SIZE_2
  std::optional<FieldSpec> costOwn;                    // COST_OWN
  std::optional<FieldSpec> costOther;                  // COST_OTHER
  std::optional<FieldSpec> duration, duration2;        // DURATION, DURATION_2
  std::optional<FieldSpec> frqFileName;                // FRQ_FILE_NAME
  std::optional<FieldSpec> frqFileSize;                // FRQ_FILE_SIZE
  std::optional<FieldSpec> frqSpeed;                   // FRQ_SPEED (kept, unused)
  std::optional<FieldSpec> failReason;                 // FAIL_REASON
  std::optional<FieldSpec> calledAka;                  // CALLED_AKA
  std::optional<FieldSpec> callAka;                    // CALL_AKA
  std::optional<FieldSpec> callFailedAka;              // CALL_FAILED_AKA
  std::optional<FieldSpec> callFailedReason;           // CALL_FAILED_REASON

  // One-line format (CONNECT_IN_EACH_LINE): word numbers, 0 = not given.
  uint8_t oneLineLine = 0;        // 1L_LINE
  uint8_t oneLineAka = 0;         // 1L_AKA
  uint8_t oneLineSpeed = 0;       // 1L_SPEED
  uint8_t oneLineDuration = 0;    // 1L_DURATION
  uint8_t oneLineCostOwn = 0;     // 1L_COST_OWN
  uint8_t oneLineCostOther = 0;   // 1L_COST_OTHER
  SizedWord oneLineBytesReceived; // 1L_BYTES_RECEIVED
  SizedWord oneLineBytesSent;     // 1L_BYTES_SENT
};

// The field a field spec cuts out of the line; empty for a spec the MSD file
// does not give.
inline std::string_view extractField(std::string_view line, const std::optional<FieldSpec>& spec) {
  return spec ? extractField(line, *spec) : std::string_view();
}

}  // namespace norvek
