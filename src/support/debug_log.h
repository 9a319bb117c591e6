// The debug log: an indented trace of the run's steps, with levels.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/file.h"
#include "platform/platform.h"

namespace norvek {

// How a message moves the trace tree.
enum LogKind : int {
  lkEnter = 1,  // opens a branch ("CallProc ...")
  lkLeave = 2,  // closes one ("EndProc ...")
  lkItem = 3,   // a single fact
  lkStart = 4,  // the start line of a log
};

class DebugLog {
 public:
  // `clock` gives the time for the stamps.
  explicit DebugLog(std::function<DateTime()> clock, FileSystem& files = systemFiles())
      : clock_(std::move(clock)), file_(files) {}

  // Opens the file without writing anything, neither truncating it nor
  // appending yet: until release() the lines are held in memory, so that
  // the file can be checked against the run's inputs first (a log named as
  // the mailer's log must not cut that log). 0 or the system error code.
  // The caller reports failures.
  int openFile(const std::string& name, bool append);
  // Empties the file unless it was opened for appending, then writes the
  // held lines and every later one. 0 or the system error code.
  int release();
  // Forgets the held lines and closes the file untouched; with
  // `removeIfNew`, a file that openFile created is removed again.
  void discardHeld(bool removeIfNew = false);
  // Hands the held lines over and closes the file untouched.
  std::string takeHeld();
  bool appending() const { return append_; }
  // Whether openFile created the file (it did not exist before).
  bool createdByOpen() const { return created_; }
  bool held() const { return held_; }
  const std::string& fileName() const { return fileName_; }
  // Marks the log open at `level` and writes its start line.
  void start(int level, std::string_view programName);
  void closeLogfile();
  void writeLog(int level, int kind, std::string_view text, bool stamp = false);
  // The same line from a fault handler: put together without allocating
  // and written at once; `stamp` may be null.
  void writeLogInSignal(int level, int kind, std::string_view text, const DateTime* stamp);

  bool logOpen() const { return logOpen_; }
  int level() const { return level_; }
  int depth() const { return depth_; }
  // Start-up without a log: the tree starts one level deep all the same.
  void deepen() { ++depth_; }
  // Called once, with the text to show, when the file cannot take a line
  // (a full disk): the log ends there, and the operator must know it.
  void onWriteError(std::function<void(const std::string&)> tell) { tellError_ = std::move(tell); }

 private:
  // What a kind puts before the text, after moving the depth.
  struct Prefix {
    int spaces;
    std::string_view mark;
  };
  Prefix advance(int kind);
  void writeFailed(int rc);

  std::function<DateTime()> clock_;
  OutputFile file_;
  std::string fileName_;
  bool append_ = false;
  bool held_ = false;
  bool created_ = false;
  std::string heldLines_;
  bool logOpen_ = false;
  int level_ = 0;
  uint8_t depth_ = 0;
  std::string line_;
  std::function<void(const std::string&)> tellError_;
  bool errorTold_ = false;
};

}  // namespace norvek
