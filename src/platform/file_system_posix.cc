/*
 * Carries out file operations through plain POSIX calls and reports each outcome as a number: 0
 * for success, otherwise the errno of the failed call, with results handed back through reference
 * arguments. Opening for reading and reading also check for a stop request, which leaves them as a
 * StopRequested exception and not as an error code; the other operations do not check. One
 * instance, built on first use, is shared through systemFiles.
 */
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/file_system.h"
#include "platform/signals.h"

namespace norvek {
namespace {

void fill(const struct stat& st, FileStatus& status) {
  using Kind = FileStatus::Kind;
  const mode_t m = st.st_mode;
  status.kind = S_ISREG(m)                   ? Kind::Regular
                : S_ISDIR(m)                 ? Kind::Directory
                : S_ISCHR(m) || S_ISBLK(m)   ? Kind::Device
                : S_ISFIFO(m)                ? Kind::Fifo
                : S_ISSOCK(m)                ? Kind::Socket
                : S_ISLNK(m)                 ? Kind::Link
                                             : Kind::Other;
  // Drops the file type bits but keeps setuid, setgid and sticky beside the permissions: 0100644
  // becomes 0644.
  status.mode = m & 07777;
  status.owner = st.st_uid;
  status.group = st.st_gid;
  status.device = st.st_dev;
  status.inode = st.st_ino;
  status.size = st.st_size;
}

}  // namespace

FileSystem& systemFiles() {
  static PosixFileSystem files;
  return files;
}

int PosixFileSystem::openRead(const std::string& name, int& fd) {
  // POSIX opens never lock out writers: the mailer may go on logging.
  while ((fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC)) < 0 && errno == EINTR) {
    // Opening a FIFO that has no writer blocks. A stop signal breaks the wait and this throws;
    // after any other interruption the open is tried again.
    stopIfRequested();
  }
  return fd < 0 ? errno : 0;
}

int PosixFileSystem::openWrite(const std::string& name, unsigned mode, int& fd) {
  int flags = O_WRONLY | O_CLOEXEC;
  if (!(mode & kNoCreate)) flags |= O_CREAT;
  if (mode & kTruncate) flags |= O_TRUNC;
  if (mode & kAppend) flags |= O_APPEND;
  if (mode & kNoFollow) flags |= O_NOFOLLOW;
  fd = ::open(name.c_str(), flags, 0644);
  return fd < 0 ? errno : 0;
}

int PosixFileSystem::createTemp(std::string& pattern, int& fd) {
  // mkostemp replaces the trailing XXXXXX inside the string itself, so the caller finds the name
  // of the created file in `pattern`.
  fd = mkostemp(pattern.data(), O_CLOEXEC);
  return fd < 0 ? errno : 0;
}

int PosixFileSystem::read(int fd, void* buffer, size_t size, size_t& got) {
  got = 0;
  for (;;) {
    // Checked before every read, not only after EINTR, so a long file whose reads are never
    // interrupted can still be stopped between two blocks.
    stopIfRequested();
    ssize_t n = ::read(fd, buffer, size);
    if (n >= 0) {
      got = static_cast<size_t>(n);
      return 0;
    }
    if (errno != EINTR) return errno;
  }
}

int PosixFileSystem::write(int fd, const void* bytes, size_t size) {
  const char* data = static_cast<const char*>(bytes);
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      // Retried without a stop check, so a stop request does not leave the buffer half written.
      if (errno == EINTR) continue;
      return errno;
    }
    data += n;
    size -= static_cast<size_t>(n);
  }
  return 0;
}

int PosixFileSystem::seek(int fd, int64_t offset, int origin, int64_t& at) {
  const int whence = origin == 2 ? SEEK_END : origin == 1 ? SEEK_CUR : SEEK_SET;
  const off_t rc = lseek(fd, offset, whence);
  if (rc < 0) return errno;
  at = rc;
  return 0;
}

int PosixFileSystem::truncate(int fd) { return ftruncate(fd, 0) == 0 ? 0 : errno; }

int PosixFileSystem::sync(int fd) { return fsync(fd) == 0 ? 0 : errno; }

int PosixFileSystem::close(int fd) { return ::close(fd) == 0 ? 0 : errno; }

int PosixFileSystem::status(int fd, FileStatus& status) {
  struct stat st;
  if (fstat(fd, &st) != 0) return errno;
  fill(st, status);
  return 0;
}

int PosixFileSystem::statusOf(const std::string& name, FileStatus& status, bool followLinks) {
  struct stat st;
  // Only lstat describes a link itself, so Kind::Link can come out only when followLinks is false.
  if ((followLinks ? stat(name.c_str(), &st) : lstat(name.c_str(), &st)) != 0) return errno;
  fill(st, status);
  return 0;
}

int PosixFileSystem::rename(const std::string& from, const std::string& to) {
  return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

int PosixFileSystem::remove(const std::string& name) {
  return unlink(name.c_str()) == 0 ? 0 : errno;
}

int PosixFileSystem::listFolder(const std::string& folder, std::vector<std::string>& names) {
  names.clear();
  DIR* dir = opendir(folder.c_str());
  if (!dir) return errno;
  // readdir returns null both at the end and on failure; only an errno cleared beforehand tells
  // them apart.
  errno = 0;
  while (const struct dirent* entry = readdir(dir)) {
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..") names.emplace_back(name);
  }
  // Saved first, because closedir may overwrite errno.
  const int rc = errno;
  closedir(dir);
  return rc;
}

}  // namespace norvek
