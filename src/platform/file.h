// Byte files as the program uses them: logs opened read-only and shared
// with the programs that write them, output files created or appended.
#pragma once

#include <cstdint>
#include <string>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/file_system.h"

namespace norvek {

// Every call below that can fail answers 0, or the system's error code
// (positive, as errno) or one of these codes; the end of a file is no
// error.

// Returned by InputFile::open for a character or block device:
// reading /dev/zero as a log would never end.
inline constexpr int kErrorDeviceFile = 0x10000;
// A symbolic link in a sticky folder that anybody may write (/tmp), owned
// neither by the caller nor by the folder's owner: another user may have
// planted it to have this run write over one of his choice.
inline constexpr int kErrorUnsafeLink = 0x10001;
// A FIFO or socket named as a report or index: writing would wait for a
// reader that never comes.
inline constexpr int kErrorNotAFile = 0x10002;

// The system's text for an error code, as messages append it.
std::string errorText(int code);

// Who a file is: device and inode after following links when it exists,
// otherwise the path it would be created at (directory links resolved).
struct FileKey {
  bool exists = false;
  bool regular = false;  // an existing regular file
  uint64_t device = 0;
  uint64_t inode = 0;
  std::string path;
};
FileKey fileKey(const std::string& name);
bool sameFileKey(const FileKey& a, const FileKey& b);

// A file opened for reading. Other processes may go on writing it.
class InputFile {
 public:
  explicit InputFile(FileSystem& files = systemFiles()) : files_(&files) {}
  ~InputFile();
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;
  InputFile(InputFile&& other) noexcept;
  InputFile& operator=(InputFile&& other) noexcept;

  int open(const std::string& name);
  // A log: like open(), but a log that cannot seek (a pipe, a FIFO) or
  // that is compressed (a name ending in ".gz") is first copied, expanded,
  // into an unlinked temporary file, which is then read like the log
  // itself. `source` tells which
  // kind of log it was and `problem` holds a text when the copy is short
  // (a cut or damaged compressed file: what could be read is kept).
  enum class Source { Plain, Spooled, Compressed, NotCompressed };
  int openLog(const std::string& name, Source& source, std::string& problem);
  int close();
  bool isOpen() const { return fd_ >= 0; }
  // Up to `size` bytes; `got` is 0 at the end.
  int read(void* buffer, size_t size, size_t& got);
  // Origin 0: from the start, 1: from the current position, 2: size minus
  // offset.
  int seek(int64_t offset, int origin);
  // The offset of the next byte read; -1 when closed.
  int64_t position() const;
  int size(int64_t& size) const;
  // Device and inode of the open file (exists false when closed).
  FileKey key() const;

 private:
  FileSystem* files_;
  int fd_ = -1;
};

// A file written from the start or appended to.
class OutputFile {
 public:
  explicit OutputFile(FileSystem& files = systemFiles()) : files_(&files) {}
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  int create(const std::string& name);
  int append(const std::string& name);
  // Empties the open file and writes from its start.
  int truncate();
  // Standard output as the target (a report without a file name).
  void useStdout();
  // Takes over an open descriptor, which close() closes.
  void adopt(int fd);
  bool isOpen() const { return fd_ >= 0; }
  // For writes that must not allocate (a fault handler); flush first.
  int descriptor() const { return fd_; }
  // Buffered: once a write failed, every later call answers its code.
  int put(std::string_view bytes);
  int putLine(std::string_view line);
  int flushBuffer();
  // Flushes and closes: the code of the first write that failed, or of
  // the close.
  int closeFile();
  int fd() const { return fd_; }
  FileSystem& files() const { return *files_; }

 private:
  int openWith(const std::string& name, unsigned mode);

  FileSystem* files_;
  int fd_ = -1;
  bool ownsFd_ = false;
  int error_ = 0;  // of the first failed write
  std::string buffer_;
};

// A file that is written whole or not at all: the bytes go to a temporary
// file in the target's folder, which replaces the target only on commit.
// The previous file stays as it was until then, whatever happens to the
// run. A name that is a link replaces the link's target; a target that is
// not a regular file (a device such as /dev/null, a pipe) is written
// directly, as is anything under /dev/ and /proc/ (/dev/stdout).
class WholeFile {
 public:
  explicit WholeFile(FileSystem& files = systemFiles()) : file_(files) {}
  // An uncommitted temporary file is removed.
  ~WholeFile();
  WholeFile(const WholeFile&) = delete;
  WholeFile& operator=(const WholeFile&) = delete;

  int open(const std::string& name);
  bool isOpen() const { return file_.isOpen(); }
  int put(std::string_view bytes) { return file_.put(bytes); }
  int putLine(std::string_view line) { return file_.putLine(line); }
  // Writes out and closes the temporary file.
  int finish();
  // Puts the finished file in place.
  int commit();
  // Removes the temporary file; the target stays as it was.
  void discard();
  const std::string& name() const { return name_; }

 private:
  OutputFile file_;
  std::string name_;    // as given
  std::string target_;  // after following links
  std::string temp_;    // empty when written directly
  bool finished_ = false;
};

// Removes the temporary files of every WholeFile not yet committed or
// discarded: for an end that does not unwind (a fault, a signal).
void discardUnfinishedFiles();
// The same from a fault handler: unlinks them without touching the list,
// which the fault may have caught half-changed.
void discardUnfinishedFilesInSignal();

// Whether a WholeFile could be opened for `name` now, without creating,
// truncating or otherwise touching it.
int checkCreatable(const std::string& name);
// The reason `rc` for an output named `name`, as messages append it: a
// file that may be written in a folder that may not is named by its folder.
std::string outputErrorText(const std::string& name, int rc);
// 0 when `name` (links followed) is no FIFO or socket, else kErrorNotAFile.
// A name under /dev/ or /proc/ (/dev/stdout on a pipe) is the caller's own.
int refuseSpecialOutput(const std::string& name);
// The folder an output named `name` is written in, links followed as the
// write follows them; empty when a link may not be followed.
std::string outputFolder(const std::string& name);
// Removes the temporary files that runs gone since left for the output
// `name` beside its target. Returns the names removed.
std::vector<std::string> removeLeftovers(const std::string& name);

// An exclusive advisory lock (flock) on a folder, held until destroyed or
// the process ends; other runs writing into the folder take it too.
class FolderLock {
 public:
  FolderLock() = default;
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  FolderLock(FolderLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  // Tries once, without waiting: 0, EWOULDBLOCK while another process
  // holds it, or the system error code.
  int tryLock(const std::string& folder);
  // Device and inode of the folder once locked, for ordering.
  FileKey key() const;

 private:
  int fd_ = -1;
};

bool fileExists(const std::string& name);
// The files (no folders) in the folder of `pattern` whose names match its
// last part (`*`, `?`, `[...]`; a leading dot only by a leading dot), with
// the folder in front; in no particular order.
std::vector<std::string> filesMatching(FileSystem& files, const std::string& pattern);
// The first `want` bytes of a log (fewer when it is shorter) and its size;
// a name ending in ".gz" gives the bytes and size of what it expands to
// (the size as the gzip trailer keeps it, without expanding the rest).
// EINVAL: not a gzip file.
int readLogHead(const std::string& name, size_t want, std::string& head, int64_t& size);
// A name ending in ".gz" whose gzip header keeps a modification time: that
// time in seconds since 1970; nothing otherwise.
std::optional<int64_t> gzipStamp(const std::string& name);
// The name from the root: a relative one is put after the current folder
// (as it is now), without resolving links or "..".
std::string absoluteName(const std::string& name);
// True when both names lead to one existing file.
bool sameFile(const std::string& a, const std::string& b);
int deleteFile(const std::string& name);

}  // namespace norvek
