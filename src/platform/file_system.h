// The file system as the program's file classes see it: descriptors
// opened, read, written, synced and closed, names looked at, renamed,
// removed and listed. Every call answers 0, or the system's error code
// (positive, as errno) or one of the kError* codes of file.h; the end of a
// file is no error (a read that gets 0 bytes).
//
// The file classes (file.h) make one call here per buffer refill or flush,
// never one per line. Tests put a file system in its place that fails
// where they want (a full disk half-way through a report, a bad block in
// a log).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace norvek {

// What a name or an open descriptor is.
struct FileStatus {
  enum class Kind { Regular, Directory, Device, Fifo, Socket, Link, Other };
  Kind kind = Kind::Other;
  uint32_t mode = 0;  // permission bits, set-user/group and sticky bits
  uint32_t owner = 0, group = 0;
  uint64_t device = 0, inode = 0;
  int64_t size = 0;
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // Read-only, shared with the programs that go on writing the file. A
  // FIFO waits for its writer; a stop signal ends the wait.
  virtual int openRead(const std::string& name, int& fd) = 0;
  // How openWrite opens: emptied or appended to, and whether a link at
  // the name itself is refused (the caller has followed the links it
  // trusts already).
  enum WriteMode : unsigned { kTruncate = 1, kAppend = 2, kNoFollow = 4, kNoCreate = 8 };
  virtual int openWrite(const std::string& name, unsigned mode, int& fd) = 0;
  // A new file from `pattern`, whose last six characters are "XXXXXX"
  // and become the name made (readable and writable by the owner only).
  virtual int createTemp(std::string& pattern, int& fd) = 0;
  // Reads up to `size` bytes; `got` 0 at the end. A stop signal is noticed
  // here (the logs are read in large pieces, and a FIFO may leave the read
  // waiting).
  virtual int read(int fd, void* buffer, size_t size, size_t& got) = 0;
  // Writes all bytes or fails.
  virtual int write(int fd, const void* bytes, size_t size) = 0;
  // Origin 0: from the start, 1: from the current position, 2: from the
  // end. `at` is the new position.
  virtual int seek(int fd, int64_t offset, int origin, int64_t& at) = 0;
  virtual int truncate(int fd) = 0;
  // Until the data is on the disk: a full disk may only show then.
  virtual int sync(int fd) = 0;
  virtual int close(int fd) = 0;
  virtual int status(int fd, FileStatus& status) = 0;
  // Links followed, or (`followLinks` false) the link itself.
  virtual int statusOf(const std::string& name, FileStatus& status, bool followLinks = true) = 0;
  virtual int rename(const std::string& from, const std::string& to) = 0;
  virtual int remove(const std::string& name) = 0;
  // The names in a folder, "." and ".." left out, in no particular order.
  virtual int listFolder(const std::string& folder, std::vector<std::string>& names) = 0;
};

// The file system of the running process.
FileSystem& systemFiles();

// The system's file system, meant to be derived from by tests that fail
// chosen calls and pass the others on.
class PosixFileSystem : public FileSystem {
 public:
  int openRead(const std::string& name, int& fd) override;
  int openWrite(const std::string& name, unsigned mode, int& fd) override;
  int createTemp(std::string& pattern, int& fd) override;
  int read(int fd, void* buffer, size_t size, size_t& got) override;
  int write(int fd, const void* bytes, size_t size) override;
  int seek(int fd, int64_t offset, int origin, int64_t& at) override;
  int truncate(int fd) override;
  int sync(int fd) override;
  int close(int fd) override;
  int status(int fd, FileStatus& status) override;
  int statusOf(const std::string& name, FileStatus& status, bool followLinks = true) override;
  int rename(const std::string& from, const std::string& to) override;
  int remove(const std::string& name) override;
  int listFolder(const std::string& folder, std::vector<std::string>& names) override;
};

}  // namespace norvek
