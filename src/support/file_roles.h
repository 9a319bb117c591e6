// The files a run reads, each with the part it plays, so that no file the
// run writes can be one of them: one typo in a configuration must never
// turn a mailer's log or the configuration itself into a report.
#pragma once

#include <string>
#include <vector>

#include "platform/file.h"

namespace norvek {

struct FileRole {
  std::string role;  // "configuration file", "mailer log", ...
  std::string name;  // as the run names it
  FileKey key;       // taken when the file was named
};

class FileRoles {
 public:
  // Remembers an input; the same file named twice is kept once.
  void addInput(std::string role, const std::string& name);
  const std::vector<FileRole>& inputs() const { return inputs_; }
  // The first input that is the same file as `key`, or nullptr.
  const FileRole* inputClash(const FileKey& key) const;
  // The reports and index files, once they are known: the debug log may
  // be none of them either.
  void setOutputs(std::vector<FileRole> outputs) { outputs_ = std::move(outputs); }
  // The first input or output that is the same file as `key`, or nullptr.
  const FileRole* anyClash(const FileKey& key) const;

 private:
  std::vector<FileRole> inputs_;
  std::vector<FileRole> outputs_;
};

// "<Role> '<name>' is also the <other role> '<other name>'", the start of
// every message about an output that would overwrite another file.
std::string clashText(const std::string& role, const std::string& name, const FileRole& other);

}  // namespace norvek
