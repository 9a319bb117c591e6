#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/file.h"
#include "platform/signals.h"

namespace norvek {
namespace {

constexpr size_t kOutputBuffer = 64 * 1024;
constexpr size_t kSpoolBuffer = 256 * 1024;

// An unlinked temporary file, so nothing is left behind however the run
// ends. -1 with errno on failure.
int tempSpool() {
  const char* dir = std::getenv("TMPDIR");
  std::string base = dir && *dir ? dir : "/tmp";
  int fd = -1;
#ifdef O_TMPFILE
  fd = ::open(base.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (fd >= 0) return fd;
#endif
  std::string name = base + "/norvek-spool-XXXXXX";
  fd = mkostemp(name.data(), O_CLOEXEC);
  if (fd >= 0) unlink(name.c_str());
  return fd;
}

bool endsWithGz(const std::string& name) {
  return name.size() > 3 && name.compare(name.size() - 3, 3, ".gz") == 0;
}

constexpr int kMaxLinks = 40;
constexpr char kTempMark[] = ".norvek-";

std::string dirOf(const std::string& name) {
  size_t slash = name.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return name.substr(0, slash);
}

std::string baseOf(const std::string& name) {
  size_t slash = name.rfind('/');
  return slash == std::string::npos ? name : name.substr(slash + 1);
}

// The kernel's rule for links in shared folders (protected_symlinks): in
// a sticky folder that anybody may write, a link is followed only when its
// owner is the caller or the folder's owner. The program resolves output
// links itself and renames into the target's folder, where the kernel
// never looks, so it applies the rule itself.
bool mayFollow(const std::string& link, const struct stat& linkStat) {
  struct stat dir;
  if (stat(dirOf(link).c_str(), &dir) != 0) return false;
  const bool shared = (dir.st_mode & S_ISVTX) && (dir.st_mode & S_IWOTH);
  return !shared || linkStat.st_uid == geteuid() || linkStat.st_uid == dir.st_uid;
}

// Follows the name while it is a symbolic link, also a dangling one: the
// file a write through the link reaches. With `guarded`, a link the rule
// above forbids ends the walk: 0, or kErrorUnsafeLink.
int followLinks(const std::string& name, std::string& target, bool guarded) {
  target = name;
  for (int i = 0; i < kMaxLinks; ++i) {
    struct stat st;
    if (lstat(target.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) break;
    if (guarded && !mayFollow(target, st)) return kErrorUnsafeLink;
    char buf[PATH_MAX];
    ssize_t n = readlink(target.c_str(), buf, sizeof buf - 1);
    if (n <= 0) break;
    std::string link(buf, size_t(n));
    target = link.front() == '/' ? link : dirOf(target) + "/" + link;
  }
  return 0;
}

std::string followLinks(const std::string& name) {
  std::string target;
  followLinks(name, target, false);
  return target;
}

// The temporary files of the WholeFiles alive now.
std::vector<std::string>& unfinishedFiles() {
  static std::vector<std::string> files;
  return files;
}

void forgetUnfinished(const std::string& temp) {
  auto& files = unfinishedFiles();
  files.erase(std::remove(files.begin(), files.end(), temp), files.end());
}

bool isSystemPath(const std::string& name) {
  return name.rfind("/dev/", 0) == 0 || name.rfind("/proc/", 0) == 0;
}

mode_t newFileMode() {
  mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

// A hidden name beside the target, unique for this process and call. The
// process id in it lets a later run tell a leftover of a run that is gone
// (killed with -9, a power cut) from a file still being written.
std::string tempPrefix(const std::string& target) {
  std::string base = baseOf(target);
  if (base.size() > 200) base.resize(200);
  return dirOf(target) + "/." + base + kTempMark;
}

int makeTemp(FileSystem& files, const std::string& target, std::string& temp, int& fd) {
  temp = tempPrefix(target) + std::to_string(getpid()) + "-XXXXXX";
  const int rc = files.createTemp(temp, fd);
  if (rc != 0) temp.clear();
  return rc;
}

// The process id in a temporary name after its prefix ("<pid>-XXXXXX"),
// or 0 when the rest is not of that form.
pid_t tempOwner(std::string_view rest) {
  size_t dash = rest.find('-');
  if (dash == 0 || dash == std::string_view::npos || rest.size() != dash + 7) return 0;
  pid_t pid = 0;
  for (char c : rest.substr(0, dash)) {
    if (c < '0' || c > '9' || pid > 99999999) return 0;
    pid = pid * 10 + (c - '0');
  }
  return pid;
}

// Expands the gzip file open at `fd` (which zlib closes) into `spool`. 0
// or the system error code; `source` becomes NotCompressed for a file
// that is no gzip file (nothing is copied), and `problem` says what is
// wrong with one that is cut or damaged (what could be read is copied).
int expandInto(FileSystem& files, int fd, int spool, InputFile::Source& source,
               std::string& problem) {
  source = InputFile::Source::Compressed;
  gzFile gz = gzdopen(fd, "rb");
  if (!gz) {
    ::close(fd);
    return ENOMEM;
  }
  auto buffer = std::make_unique_for_overwrite<char[]>(kSpoolBuffer);
  gzbuffer(gz, 128 * 1024);
  int err = 0;
  for (;;) {
    int got = gzread(gz, buffer.get(), static_cast<unsigned>(kSpoolBuffer));
    if (got > 0 && gzdirect(gz)) {
      // Its bytes are not the log's lines: the spool stays empty.
      source = InputFile::Source::NotCompressed;
      break;
    }
    if (got > 0) {
      err = files.write(spool, buffer.get(), static_cast<size_t>(got));
      if (err != 0) break;
    }
    if (got <= 0) {
      int code = Z_OK;
      const char* text = gzerror(gz, &code);
      if (got < 0 || code != Z_OK) {
        problem = text && *text ? text : "damaged data";
        // zlib puts its name for the file ("<fd:4>") in front.
        size_t colon = problem.find(": ");
        if (problem[0] == '<' && colon != std::string::npos) problem.erase(0, colon + 2);
      }
      break;
    }
  }
  gzclose(gz);
  return err;
}

// Copies what `file` gives until its end into `spool`: 0 or the system
// error code.
int copyInto(FileSystem& files, InputFile& file, int spool) {
  auto buffer = std::make_unique_for_overwrite<char[]>(kSpoolBuffer);
  for (;;) {
    size_t got = 0;
    if (int rc = file.read(buffer.get(), kSpoolBuffer, got); rc != 0) return rc;
    if (got == 0) return 0;
    if (int rc = files.write(spool, buffer.get(), got); rc != 0) return rc;
  }
}

}  // namespace

int InputFile::openLog(const std::string& name, Source& source, std::string& problem) {
  close();
  source = Source::Plain;
  problem.clear();
  int rc = open(name);
  if (rc != 0) return rc;
  FileStatus st;
  if (files_->status(fd_, st) != 0) return 0;
  const bool compressed = endsWithGz(name);
  using Kind = FileStatus::Kind;
  if (!compressed && st.kind != Kind::Fifo && st.kind != Kind::Socket) return 0;

  int spool = tempSpool();
  if (spool < 0) {
    int err = errno;
    close();
    return err;
  }
  int err;
  if (compressed) {
    // zlib takes over the descriptor and closes it.
    err = expandInto(*files_, fd_, spool, source, problem);
    fd_ = -1;
  } else {
    source = Source::Spooled;
    err = copyInto(*files_, *this, spool);
    close();
  }
  if (err == 0 && lseek(spool, 0, SEEK_SET) != 0) err = errno;
  if (err != 0) {
    ::close(spool);
    return err;
  }
  fd_ = spool;
  return 0;
}

std::string errorText(int code) {
  if (code == kErrorDeviceFile) return "a device, not a file";
  if (code == kErrorUnsafeLink) {
    return "a link in a shared sticky folder, owned by another user: not followed";
  }
  if (code == kErrorNotAFile) return "a FIFO or socket, not a file";
  return std::strerror(code);
}

FileKey fileKey(const std::string& name) {
  FileKey key;
  struct stat st;
  if (stat(name.c_str(), &st) == 0) {
    key.exists = true;
    key.regular = S_ISREG(st.st_mode);
    key.device = st.st_dev;
    key.inode = st.st_ino;
    key.path = name;
    return key;
  }
  const std::string target = followLinks(name);
  const std::string dir = dirOf(target);
  char real[PATH_MAX];
  if (realpath(dir.c_str(), real) != nullptr) {
    key.path = std::string(real) + (real[1] != 0 ? "/" : "") + baseOf(target);
  } else {
    key.path = target;
  }
  return key;
}

bool sameFileKey(const FileKey& a, const FileKey& b) {
  if (a.exists != b.exists) return false;
  if (a.exists) return a.device == b.device && a.inode == b.inode;
  return a.path == b.path;
}

InputFile::~InputFile() { close(); }

InputFile::InputFile(InputFile&& other) noexcept : files_(other.files_), fd_(other.fd_) {
  other.fd_ = -1;
}

InputFile& InputFile::operator=(InputFile&& other) noexcept {
  if (this != &other) {
    close();
    files_ = other.files_;
    fd_ = other.fd_;
    other.fd_ = -1;
  }
  return *this;
}

int InputFile::open(const std::string& name) {
  close();
  // Opening a FIFO waits for its writer; a stop signal ends the wait.
  int fd;
  if (int rc = files_->openRead(name, fd); rc != 0) return rc;
  FileStatus st;
  if (files_->status(fd, st) == 0) {
    int refused = st.kind == FileStatus::Kind::Directory ? EISDIR
                  : st.kind == FileStatus::Kind::Device  ? kErrorDeviceFile
                                                         : 0;
    if (refused != 0) {
      files_->close(fd);
      return refused;
    }
  }
  fd_ = fd;
  return 0;
}

FileKey InputFile::key() const {
  FileKey key;
  FileStatus st;
  if (fd_ >= 0 && files_->status(fd_, st) == 0) {
    key.exists = true;
    key.regular = st.kind == FileStatus::Kind::Regular;
    key.device = st.device;
    key.inode = st.inode;
  }
  return key;
}

int InputFile::close() {
  if (fd_ < 0) return 0;
  const int rc = files_->close(fd_);
  fd_ = -1;
  return rc;
}

int InputFile::read(void* buffer, size_t size, size_t& got) {
  got = 0;
  if (fd_ < 0) return EBADF;
  return files_->read(fd_, buffer, size, got);
}

int InputFile::seek(int64_t offset, int origin) {
  if (fd_ < 0) return EBADF;
  int64_t at;
  return files_->seek(fd_, origin == 2 ? -offset : offset, origin, at);
}

int64_t InputFile::position() const {
  int64_t at;
  if (fd_ < 0 || files_->seek(fd_, 0, 1, at) != 0) return -1;
  return at;
}

int InputFile::size(int64_t& size) const {
  if (fd_ < 0) return EBADF;
  FileStatus st;
  if (int rc = files_->status(fd_, st); rc != 0) return rc;
  size = st.size;
  return 0;
}

OutputFile::~OutputFile() { closeFile(); }

int OutputFile::openWith(const std::string& name, unsigned mode) {
  closeFile();
  std::string target;
  if (int rc = followLinks(name, target, true); rc != 0) return rc;
  // The name the walk ended on is opened without following a link: one
  // planted there since would be refused, not followed. /dev/stdout leads
  // to a descriptor's link, which only the kernel can follow.
  if (isSystemPath(name)) {
    target = name;
  } else {
    mode |= FileSystem::kNoFollow;
  }
  int fd;
  if (int rc = files_->openWrite(target, mode, fd); rc != 0) return rc;
  adopt(fd);
  return 0;
}

int OutputFile::create(const std::string& name) { return openWith(name, FileSystem::kTruncate); }

int OutputFile::append(const std::string& name) { return openWith(name, FileSystem::kAppend); }

int OutputFile::truncate() {
  if (fd_ < 0) return EBADF;
  buffer_.clear();
  FileStatus st;
  // A device or pipe has nothing to cut.
  if (files_->status(fd_, st) == 0 && st.kind != FileStatus::Kind::Regular) return 0;
  int64_t at;
  if (int rc = files_->truncate(fd_); rc != 0) return rc;
  return files_->seek(fd_, 0, 0, at);
}

void OutputFile::adopt(int fd) {
  closeFile();
  fd_ = fd;
  ownsFd_ = true;
  error_ = 0;
}

void OutputFile::useStdout() {
  closeFile();
  fd_ = 1;
  ownsFd_ = false;
  error_ = 0;
}

int OutputFile::put(std::string_view bytes) {
  if (fd_ < 0) return EBADF;
  if (error_ != 0) return error_;
  buffer_.append(bytes);
  if (buffer_.size() >= kOutputBuffer) return flushBuffer();
  return 0;
}

int OutputFile::putLine(std::string_view line) {
  if (int rc = put(line); rc != 0) return rc;
  return put("\n");
}

int OutputFile::flushBuffer() {
  if (fd_ < 0) return EBADF;
  if (error_ == 0 && !buffer_.empty()) error_ = files_->write(fd_, buffer_.data(), buffer_.size());
  buffer_.clear();
  return error_;
}

int OutputFile::closeFile() {
  if (fd_ < 0) return 0;
  int rc = flushBuffer();
  if (ownsFd_) {
    const int closed = files_->close(fd_);
    if (rc == 0) rc = closed;
  }
  fd_ = -1;
  ownsFd_ = false;
  return rc;
}

bool fileExists(const std::string& name) {
  struct stat st;
  return stat(name.c_str(), &st) == 0;
}

std::string absoluteName(const std::string& name) {
  if (name.starts_with('/')) return name;
  std::string folder(PATH_MAX, '\0');
  if (getcwd(folder.data(), folder.size()) == nullptr) return name;
  folder.resize(strlen(folder.c_str()));
  if (!folder.ends_with('/')) folder += '/';
  return folder + name;
}

bool sameFile(const std::string& a, const std::string& b) {
  struct stat sa, sb;
  if (stat(a.c_str(), &sa) != 0 || stat(b.c_str(), &sb) != 0) return false;
  return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

WholeFile::~WholeFile() { discard(); }

int WholeFile::open(const std::string& name) {
  discard();
  name_ = name;
  finished_ = false;
  if (int rc = followLinks(name, target_, true); rc != 0) return rc;
  FileSystem& files = file_.files();
  FileStatus st;
  // /dev/stdout on a pipe leads to a link only the kernel can follow.
  const bool exists = files.statusOf(isSystemPath(name) ? name : target_, st) == 0;
  if (exists && st.kind == FileStatus::Kind::Directory) return EISDIR;
  if (int rc = refuseSpecialOutput(name); rc != 0) return rc;
  if (exists && (st.kind != FileStatus::Kind::Regular || isSystemPath(name) ||
                 isSystemPath(target_))) {
    // Appending: /dev/stdout may stand for a file the shell opened.
    int fd;
    if (int rc = files.openWrite(name, FileSystem::kAppend | FileSystem::kNoCreate, fd); rc != 0) {
      return rc;
    }
    file_.adopt(fd);
    return 0;
  }
  // A file the owner made read-only is not replaced behind his back.
  if (exists && access(target_.c_str(), W_OK) != 0) return errno;
  int fd;
  if (int rc = makeTemp(files, target_, temp_, fd); rc != 0) return rc;
  // The new file takes the old one's owner and group (a run as root must
  // not hand a user's report to root) where the caller may give them; the
  // set-user and set-group bits are never passed on to a file the program
  // wrote.
  if (exists && (st.owner != geteuid() || st.group != getegid())) {
    if (fchown(fd, st.owner, st.group) != 0) (void)!fchown(fd, static_cast<uid_t>(-1), st.group);
  }
  if (fchmod(fd, exists ? (st.mode & 01777) : newFileMode()) != 0) {
    int rc = errno;
    files.close(fd);
    discard();
    return rc;
  }
  file_.adopt(fd);
  unfinishedFiles().push_back(temp_);
  return 0;
}

int WholeFile::finish() {
  if (finished_) return 0;
  int rc = file_.flushBuffer();
  // A full disk may only show when the data reaches it.
  if (rc == 0 && !temp_.empty()) {
    rc = file_.files().sync(file_.fd());
    if (rc == EINVAL) rc = 0;
  }
  if (const int closed = file_.closeFile(); rc == 0) rc = closed;
  if (rc != 0) {
    discard();
    return rc;
  }
  finished_ = true;
  return 0;
}

int WholeFile::commit() {
  if (int rc = finish(); rc != 0) return rc;
  if (temp_.empty()) return 0;
  if (int rc = file_.files().rename(temp_, target_); rc != 0) {
    discard();
    return rc;
  }
  forgetUnfinished(temp_);
  temp_.clear();
  return 0;
}

void WholeFile::discard() {
  file_.closeFile();
  if (!temp_.empty()) {
    file_.files().remove(temp_);
    forgetUnfinished(temp_);
  }
  temp_.clear();
}

void discardUnfinishedFiles() {
  for (const std::string& temp : unfinishedFiles()) unlink(temp.c_str());
  unfinishedFiles().clear();
}

void discardUnfinishedFilesInSignal() {
  for (const std::string& temp : unfinishedFiles()) unlink(temp.c_str());
}

int checkCreatable(const std::string& name) {
  std::string target;
  if (int rc = followLinks(name, target, true); rc != 0) return rc;
  struct stat st;
  // /dev/stdout on a pipe leads to a link only the kernel can follow.
  if (isSystemPath(name)) target = name;
  if (stat(target.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return EISDIR;
    if (int rc = refuseSpecialOutput(name); rc != 0) return rc;
    if (access(target.c_str(), W_OK) != 0) return errno;
    if (!S_ISREG(st.st_mode) || isSystemPath(name) || isSystemPath(target)) return 0;
  } else if (errno != ENOENT) {
    return errno;
  }
  std::string temp;
  int fd;
  if (int rc = makeTemp(systemFiles(), target, temp, fd); rc != 0) return rc;
  ::close(fd);
  unlink(temp.c_str());
  return 0;
}

int deleteFile(const std::string& name) { return unlink(name.c_str()) == 0 ? 0 : errno; }

std::string outputErrorText(const std::string& name, int rc) {
  if (rc == EACCES || rc == EPERM || rc == EROFS) {
    const std::string folder = outputFolder(name);
    if (!folder.empty() && access(folder.c_str(), W_OK | X_OK) != 0) {
      return "its folder '" + folder + "' cannot be written: " + errorText(errno);
    }
  }
  return errorText(rc);
}

int refuseSpecialOutput(const std::string& name) {
  struct stat st;
  if (isSystemPath(name) || stat(name.c_str(), &st) != 0) return 0;
  return S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode) ? kErrorNotAFile : 0;
}

std::string outputFolder(const std::string& name) {
  std::string target;
  if (followLinks(name, target, true) != 0) return {};
  return dirOf(target);
}

std::vector<std::string> removeLeftovers(const std::string& name) {
  std::vector<std::string> removed;
  std::string target;
  if (followLinks(name, target, true) != 0 || isSystemPath(target)) return removed;
  const std::string prefix = tempPrefix(target);
  const std::string dir = dirOf(target);
  const std::string start = prefix.substr(dir.size() + 1);
  DIR* d = opendir(dir.c_str());
  if (!d) return removed;
  while (const dirent* entry = readdir(d)) {
    std::string_view entryName = entry->d_name;
    if (!entryName.starts_with(start)) continue;
    const pid_t pid = tempOwner(entryName.substr(start.size()));
    // A run that is still alive may be writing it; one that is gone will
    // never come back for it.
    if (pid == 0 || pid == getpid() || kill(pid, 0) == 0 || errno != ESRCH) continue;
    const std::string path = dir + "/" + std::string(entryName);
    struct stat st;
    if (lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    if (unlink(path.c_str()) == 0) removed.push_back(path);
  }
  closedir(d);
  return removed;
}

FolderLock::~FolderLock() {
  if (fd_ >= 0) ::close(fd_);
}

int FolderLock::tryLock(const std::string& folder) {
  if (fd_ < 0) {
    fd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0) return errno;
  }
  if (flock(fd_, LOCK_EX | LOCK_NB) == 0) return 0;
  return errno == EINTR ? EWOULDBLOCK : errno;
}

FileKey FolderLock::key() const {
  FileKey key;
  struct stat st;
  if (fd_ >= 0 && fstat(fd_, &st) == 0) {
    key.exists = true;
    key.device = st.st_dev;
    key.inode = st.st_ino;
  }
  return key;
}

std::vector<std::string> filesMatching(FileSystem& files, const std::string& pattern) {
  std::vector<std::string> found;
  size_t slash = pattern.rfind('/');
  std::string folder = slash == std::string::npos ? "" : pattern.substr(0, slash + 1);
  std::string last = slash == std::string::npos ? pattern : pattern.substr(slash + 1);
  std::vector<std::string> names;
  if (files.listFolder(folder.empty() ? "." : folder, names) != 0) return found;
  for (const std::string& entry : names) {
    if (fnmatch(last.c_str(), entry.c_str(), FNM_PERIOD) != 0) continue;
    std::string name = folder + entry;
    FileStatus st;
    if (files.statusOf(name, st) == 0 && st.kind == FileStatus::Kind::Directory) continue;
    found.push_back(std::move(name));
  }
  return found;
}

int readLogHead(const std::string& name, size_t want, std::string& head, int64_t& size) {
  head.clear();
  InputFile file;
  if (int rc = file.open(name); rc != 0) return rc;
  head.resize(want);
  if (int rc = file.size(size); rc != 0) return rc;
  if (!endsWithGz(name)) {
    size_t got = 0;
    while (got < want) {
      size_t n = 0;
      if (int rc = file.read(head.data() + got, want - got, n); rc != 0) return rc;
      if (n == 0) break;
      got += n;
    }
    head.resize(got);
    return 0;
  }
  // The trailer's last four bytes: the expanded size modulo 2^32.
  unsigned char tail[4];
  size_t got = 0;
  if (size < 18 || file.seek(4, 2) != 0 || file.read(tail, 4, got) != 0 || got != 4) return EINVAL;
  size = static_cast<int64_t>(static_cast<uint32_t>(tail[0]) | static_cast<uint32_t>(tail[1]) << 8 |
                              static_cast<uint32_t>(tail[2]) << 16 |
                              static_cast<uint32_t>(tail[3]) << 24);
  file.close();
  int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno;
  gzFile gz = gzdopen(fd, "rb");
  if (!gz) {
    ::close(fd);
    return ENOMEM;
  }
  int n = gzread(gz, head.data(), static_cast<unsigned>(want));
  bool plain = gzdirect(gz) != 0;
  gzclose(gz);
  if (n < 0 || plain) return EINVAL;
  head.resize(static_cast<size_t>(n));
  return 0;
}

std::optional<int64_t> gzipStamp(const std::string& name) {
  if (!endsWithGz(name)) return std::nullopt;
  InputFile file;
  if (file.open(name) != 0) return std::nullopt;
  unsigned char head[10];
  size_t got = 0;
  while (got < 10) {
    size_t n = 0;
    if (file.read(head + got, 10 - got, n) != 0 || n == 0) return std::nullopt;
    got += n;
  }
  // Magic bytes and the deflate method; a time of 0 means none was kept.
  if (head[0] != 0x1F || head[1] != 0x8B || head[2] != 8) return std::nullopt;
  uint32_t stamp = static_cast<uint32_t>(head[4]) | static_cast<uint32_t>(head[5]) << 8 |
                   static_cast<uint32_t>(head[6]) << 16 | static_cast<uint32_t>(head[7]) << 24;
  if (stamp == 0) return std::nullopt;
  return static_cast<int64_t>(stamp);
}

}  // namespace norvek
