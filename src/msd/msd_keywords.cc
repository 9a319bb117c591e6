/*
 * Turns one keyword and its argument into a change of an MsdDefinition. Constant tables pair each
 * keyword name with a pointer to the member it fills, and applyMsdKeyword tries them one after the
 * other, signs first, then hands the argument to the parser for that kind of value. Sign keywords
 * also leave their table row in the definition, from which givenSignKeywords later rebuilds names
 * and rules. indexSigns belongs after the last keyword, since it hands the collected rules to the
 * scanner.
 */
#include "msd/msd_keywords.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "msd/arg_scan.h"
#include "support/text.h"

namespace norvek {

namespace {

using D = MsdDefinition;

// Every sign keyword K also exists as K_NOT, its exclusion list.
struct SignKeyword {
  // The name without _NOT; applySign strips that ending before it searches.
  std::string_view name;
  // A pointer to member rather than to an object, so one constant table serves every definition.
  SignRule D::*rule;
};

// The position of an entry is its row number, which signKeywordOrder stores in one byte, so the
// table must not outgrow 256 entries. A sign rule that has no entry here can neither be filled by
// a keyword nor reach the scanner through indexSigns.
constexpr std::array kSignKeywords{
    SignKeyword{"IDENT_DATE_LINE", &D::identDateLine},
    SignKeyword{"IDENT_VALID_LINE", &D::identValidLine},
    SignKeyword{"CONNECT_LINE_SIGN", &D::connectLineSign},
    SignKeyword{"MAILER_TASK_SIGN", &D::mailerTaskSign},
    SignKeyword{"START_IN_CALL", &D::startInCall},
    SignKeyword{"CONNECT_IN_CALL", &D::connectInCall},
    SignKeyword{"START_OUT_CALL", &D::startOutCall},
    SignKeyword{"CONNECT_OUT_CALL", &D::connectOutCall},
    SignKeyword{"INDICATE_IN_CALL", &D::indicateInCall},
    SignKeyword{"INDICATE_OUT_CALL", &D::indicateOutCall},
    SignKeyword{"CONNECT_FAX_CALL", &D::connectFaxCall},
    SignKeyword{"AKA_SIGN", &D::akaSign},
    SignKeyword{"SYSTEM_NAME_SIGN", &D::systemNameSign},
    SignKeyword{"SYSOP_NAME_SIGN", &D::sysopNameSign},
    SignKeyword{"FILE_IN_SIZE_SIGN", &D::fileInSizeSign},
    SignKeyword{"SPEED_SIGN", &D::speedSign},
    SignKeyword{"FILE_OUT_SIZE_SIGN", &D::fileOutSizeSign},
    SignKeyword{"ONLINE_USER", &D::onlineUser},
    SignKeyword{"COST_OWN_SIGN", &D::costOwnSign},
    SignKeyword{"COST_OTHER_SIGN", &D::costOtherSign},
    SignKeyword{"END_OF_SESSION", &D::endOfSession},
    SignKeyword{"DURATION_SIGN", &D::durationSign},
    SignKeyword{"FRQ_START", &D::frqStart},
    SignKeyword{"FRQ_FILE_NAME_SIGN", &D::frqFileNameSign},
    SignKeyword{"FRQ_FILE_SIZE_SIGN", &D::frqFileSizeSign},
    SignKeyword{"FRQ_SPEED_SIGN", &D::frqSpeedSign},
    SignKeyword{"FRQ_END", &D::frqEnd},
    SignKeyword{"PROGRAM_RESTART", &D::programRestart},
    SignKeyword{"SESSION_FAILED", &D::sessionFailed},
    SignKeyword{"SESSION_OK", &D::sessionOk},
    SignKeyword{"FAIL_REASON_SIGN", &D::failReasonSign},
    SignKeyword{"CALLED_AKA_SIGN", &D::calledAkaSign},
    SignKeyword{"CALL_SIGN", &D::callSign},
    SignKeyword{"CALL_FAILED_SIGN", &D::callFailedSign},
    SignKeyword{"FILE_IN_COUNT_SIGN", &D::fileInCountSign},
    SignKeyword{"FILE_OUT_COUNT_SIGN", &D::fileOutCountSign},
};

struct FieldKeyword {
  std::string_view name;
  std::optional<FieldSpec> D::*field;
};

// Names are compared whole, so AKA and AKA_2 cannot be mistaken for each other and the order of
// entries does not matter.
constexpr std::array kFieldKeywords{
    FieldKeyword{"MAILER_TASK", &D::mailerTask},
    FieldKeyword{"SESSION_ID", &D::sessionId},
    FieldKeyword{"AKA", &D::aka},
    FieldKeyword{"AKA_2", &D::aka2},
    FieldKeyword{"SYSTEM_NAME", &D::systemName},
    FieldKeyword{"SYSOP_NAME", &D::sysopName},
    FieldKeyword{"SYSOP_NAME_2", &D::sysopName2},
    FieldKeyword{"FILE_IN_SIZE", &D::fileInSize},
    FieldKeyword{"FILE_IN_SIZE_2", &D::fileInSize2},
    FieldKeyword{"SPEED", &D::speed},
    FieldKeyword{"SPEED_2", &D::speed2},
    FieldKeyword{"FILE_OUT_SIZE", &D::fileOutSize},
    FieldKeyword{"FILE_OUT_SIZE_2", &D::fileOutSize2},
    FieldKeyword{"COST_OWN", &D::costOwn},
    FieldKeyword{"COST_OTHER", &D::costOther},
    FieldKeyword{"DURATION", &D::duration},
    FieldKeyword{"DURATION_2", &D::duration2},
    FieldKeyword{"FRQ_FILE_NAME", &D::frqFileName},
    FieldKeyword{"FRQ_FILE_SIZE", &D::frqFileSize},
    FieldKeyword{"FRQ_SPEED", &D::frqSpeed},
    FieldKeyword{"FAIL_REASON", &D::failReason},
    FieldKeyword{"CALLED_AKA", &D::calledAka},
    FieldKeyword{"CALL_AKA", &D::callAka},
    FieldKeyword{"CALL_FAILED_AKA", &D::callFailedAka},
    FieldKeyword{"CALL_FAILED_REASON", &D::callFailedReason},
};

// Keywords that count by being present: the flag is set to true whatever the argument says, and no
// keyword sets it back.
struct FlagKeyword {
  std::string_view name;
  bool D::*flag;
};

constexpr std::array kFlagKeywords{
    FlagKeyword{"DATE_IN_EACH_LINE", &D::dateInEachLine},
    FlagKeyword{"CONNECT_IN_EACH_LINE", &D::connectInEachLine},
    FlagKeyword{"CORRECT_TIME", &D::correctTime},
    FlagKeyword{"CALCULATE_DURATION", &D::calculateDuration},
    FlagKeyword{"UNMARKED_SESSION_FAILED", &D::unmarkedSessionFailed},
};

// Numbers that keep the default from MsdDefinition until their keyword is given.
struct IntegerKeyword {
  std::string_view name;
  int32_t D::*value;
};

constexpr std::array kIntegerKeywords{
    IntegerKeyword{"FILE_IN_SIZE_MULT", &D::fileInSizeMult},
    IntegerKeyword{"FILE_OUT_SIZE_MULT", &D::fileOutSizeMult},
    IntegerKeyword{"SPEED_FIX", &D::speedFix},
};

// Word numbers of the one-line format, stored as a byte where 0 means not given.
struct WordKeyword {
  std::string_view name;
  uint8_t D::*wordNr;
};

constexpr std::array kWordKeywords{
    WordKeyword{"1L_LINE", &D::oneLineLine},
    WordKeyword{"1L_AKA", &D::oneLineAka},
    WordKeyword{"1L_SPEED", &D::oneLineSpeed},
    WordKeyword{"1L_DURATION", &D::oneLineDuration},
    WordKeyword{"1L_COST_OWN", &D::oneLineCostOwn},
    WordKeyword{"1L_COST_OTHER", &D::oneLineCostOther},
};

struct SizedKeyword {
  std::string_view name;
  SizedWord D::*sized;
};

constexpr std::array kSizedKeywords{
    SizedKeyword{"1L_BYTES_RECEIVED", &D::oneLineBytesReceived},
    SizedKeyword{"1L_BYTES_SENT", &D::oneLineBytesSent},
};

// DATE_MONTH, DATE_YEAR and TIME: a date part that may be given once and
// whose length must be one its reader understands.
struct DatePartKeyword {
  std::string_view name;
  std::optional<DatePart> D::*part;
  // Reported when the part already holds a value as the keyword comes up.
  std::string_view onceMessage;
  // A part of another length is reported but still stored.
  std::array<int, 4> lengths;  // allowed lengths, 0 = unused slot
};

constexpr std::array kDatePartKeywords{
    DatePartKeyword{"DATE_MONTH", &D::dateMonth, "'DATE MONTH' can only be mentioned once",
                    {2, 3, 0, 0}},
    DatePartKeyword{"DATE_YEAR", &D::dateYear, "'DATE YEAR' can only be mentioned once",
                    {2, 4, 0, 0}},
    DatePartKeyword{"TIME", &D::time, "'TIME' can only be mentioned once", {4, 5, 6, 8}},
};

// Linear search for an exact, case-sensitive match, so callers pass the name in upper case. The
// result points into the table itself, which lets applySign work out the row from it; nullptr
// means the name is not in this table.
template <typename Table>
auto find(const Table& table, std::string_view name) -> decltype(&table[0]) {
  for (const auto& entry : table) {
    if (entry.name == name) return &entry;
  }
  return nullptr;
}

// Adds one sign to the rule of K, or to its exclusion list for K_NOT. Returns false, with the
// definition unchanged and nothing reported, when the key is no sign keyword, so that the caller
// can try the other tables. Signs add up over repeated lines instead of replacing each other.
bool applySign(MsdDefinition& def, std::string_view key, std::string_view arg,
               CfgMessages& messages) {
  constexpr std::string_view kNot = "_NOT";
  // Something must be left in front of the ending: a bare "_NOT" is looked up as it stands and not
  // found.
  bool exclusion = key.size() > kNot.size() && key.ends_with(kNot);
  if (exclusion) key.remove_suffix(kNot.size());
  const SignKeyword* entry = find(kSignKeywords, key);
  if (!entry) return false;
  const auto row = static_cast<uint8_t>(entry - kSignKeywords.data());
  // K and K_NOT share a row, so FRQ_END followed by FRQ_END_NOT is listed once, at the place of
  // the first.
  if (std::find(def.signKeywordOrder.begin(), def.signKeywordOrder.end(), row) ==
      def.signKeywordOrder.end()) {
    def.signKeywordOrder.push_back(row);
  }
  SignRule& rule = def.*(entry->rule);
  (exclusion ? rule.notSigns : rule.signs).push_back(parseSign(arg, messages));
  return true;
}

}  // namespace

// The rule pointers lead into def, so the result must not outlive the definition or be used after
// it has moved.
std::vector<GivenSignKeyword> givenSignKeywords(const MsdDefinition& def) {
  std::vector<GivenSignKeyword> given;
  for (uint8_t row : def.signKeywordOrder) {
    given.push_back({kSignKeywords[row].name, &(def.*(kSignKeywords[row].rule))});
  }
  return given;
}

// Passes the rules of the whole table, including those the file left empty, in table order. The
// pointers lead into def's own members; only the list holding them is local.
void indexSigns(MsdDefinition& def) {
  std::vector<SignRule*> rules;
  rules.reserve(kSignKeywords.size());
  for (const SignKeyword& entry : kSignKeywords) rules.push_back(&(def.*(entry.rule)));
  def.signScanner.index(rules);
}

// Returns whether the keyword is known, not whether its argument was good: faults in the argument
// go to messages and the result is still true. An unknown keyword gives false without a message,
// which leaves the report to the caller.
bool applyMsdKeyword(MsdDefinition& def, std::string_view keyword, std::string_view arg,
                     CfgMessages& messages) {
  std::string key = upperCase(keyword);
  if (applySign(def, key, arg, messages)) return true;
  if (auto* e = find(kFieldKeywords, key)) {
    // A repeated field keyword replaces the earlier spec without a message. The optional is filled
    // even after a faulty argument, with what could be read.
    def.*(e->field) = parseFieldSpec(arg, messages);
    return true;
  }
  if (auto* e = find(kFlagKeywords, key)) {
    def.*(e->flag) = true;
    return true;
  }
  if (auto* e = find(kIntegerKeywords, key)) {
    def.*(e->value) = parseInteger(arg, messages);
    return true;
  }
  if (auto* e = find(kWordKeywords, key)) {
    def.*(e->wordNr) = parseWordNumber(arg, messages);
    return true;
  }
  if (auto* e = find(kSizedKeywords, key)) {
    def.*(e->sized) = parseSizedWord(arg, messages);
    return true;
  }
  if (key == "SIZE_UNIT") {
    // Units add up like signs, one for each line.
    def.sizeUnits.push_back(parseSizeUnit(arg, messages));
    return true;
  }
  if (key == "DATE_DAY") {
    // A second mention is reported, yet its value still replaces the first.
    if (def.dateDay) messages.cfgError("'DATE DAY' can only be mentioned once");
    def.dateDay = parseDayPart(arg, messages);
    return true;
  }
  if (auto* e = find(kDatePartKeywords, key)) {
    std::optional<DatePart>& part = def.*(e->part);
    // Must be tested before the assignment below, which fills the optional and would make a first
    // mention look like a second.
    if (part) messages.cfgError(e->onceMessage);
    part = parseDatePart(arg, messages);
    bool lengthKnown = false;
    // The test against 0 keeps unused slots from matching a part of length 0. DATE_MONTH with
    // "6,3" passes on its second slot, while "6,4" matches none and is reported.
    for (int length : e->lengths) lengthKnown = lengthKnown || (length != 0 && length == part->length);
    if (!lengthKnown) messages.cfgError("Invalid length argument");
    return true;
  }
  return false;
}

}  // namespace norvek
