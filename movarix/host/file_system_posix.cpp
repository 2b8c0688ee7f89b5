// The file operations on POSIX systems: open(2), write(2), fsync(2), rename(2) and friends;
// on Linux a save writes an unnamed file (O_TMPFILE) and names it with linkat(2) at the end.
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "movarix/host/file_system.h"

namespace movarix::host {

namespace {

constexpr std::size_t kWriteBuffer = 64 * 1024;
constexpr int kMaxLinks = 40;

[[noreturn]] void Fail(FileProblem problem, int error) {
  throw FileError(problem, std::strerror(error));
}

FileProblem ProblemOf(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR: return FileProblem::kMissing;
    case EACCES:
    case EPERM:
    case EROFS: return FileProblem::kNoAccess;
    case EISDIR: return FileProblem::kFolder;
    default: return FileProblem::kFailed;
  }
}

std::string FolderOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Refuses to follow the link at `link` (its own status in `st`) where Linux's
// fs.protected_symlinks would: in a sticky folder that everyone may write, a link of neither
// the saver nor the folder's owner may be a trap laid for another user.
void CheckLinkOwner(const std::string& link, const struct stat& st) {
  struct stat folder {};
  if (::stat(FolderOf(link).c_str(), &folder) != 0) Fail(ProblemOf(errno), errno);
  const bool shared = (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & S_IWOTH) != 0;
  if (shared && st.st_uid != ::geteuid() && st.st_uid != folder.st_uid) {
    Fail(FileProblem::kNoAccess, EACCES);
  }
}

// The same for the links among the folders of `path` ("/tmp/link/file").
void CheckFolderLinks(const std::string& path) {
  for (std::size_t slash = path.find('/', 1); slash != std::string::npos;
       slash = path.find('/', slash + 1)) {
    const std::string folder = path.substr(0, slash);
    struct stat st {};
    if (::lstat(folder.c_str(), &st) != 0) return;  // reported by what opens the path
    if (S_ISLNK(st.st_mode)) CheckLinkOwner(folder, st);
  }
}

// The path that symbolic links at `path` lead to (the path itself when it is no link, also
// when the last link leads nowhere). Every link on the way must pass CheckLinkOwner.
std::string FollowLinks(std::string path) {
  for (int hop = 0; hop < kMaxLinks; ++hop) {
    CheckFolderLinks(path);
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) {
      if (errno == ENOENT) return path;
      Fail(ProblemOf(errno), errno);
    }
    if (!S_ISLNK(st.st_mode)) return path;
    CheckLinkOwner(path, st);
    std::string target(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
    const ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
    if (n < 0) Fail(ProblemOf(errno), errno);
    target.resize(static_cast<std::size_t>(n));
    path = !target.empty() && target.front() == '/' ? target : FolderOf(path) + "/" + target;
  }
  Fail(FileProblem::kFailed, ELOOP);
}

void WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      Fail(FileProblem::kFailed, errno);
    }
    if (n == 0) Fail(FileProblem::kFailed, ENOSPC);
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

mode_t CurrentUmask() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return mask;
}

// The temporary name beside `target`: ".NAME" and six characters that make it unique
// (`suffix`, "XXXXXX" for mkostemp), NAME shortened (at a character of UTF-8) so that the
// whole stays within the longest name a folder holds.
std::string TemporaryName(const std::string& target, std::string_view suffix) {
  std::string name = NameOf(target);
  const std::size_t room = NAME_MAX - 1 - suffix.size();  // the leading dot
  if (name.size() > room) {
    std::size_t cut = room;
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
    name.resize(cut);
  }
  return FolderOf(target) + "/." + name + std::string(suffix);
}

// Six characters for a temporary name, different at each call.
std::string UniqueSuffix() {
  static constexpr char kLetters[] =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  static std::atomic<std::uint64_t> counter{0};
  struct timespec now {};
  ::clock_gettime(CLOCK_REALTIME, &now);
  std::uint64_t v = (static_cast<std::uint64_t>(now.tv_nsec) << 20) ^
                    static_cast<std::uint64_t>(::getpid()) ^ (++counter * 0x9E3779B97F4A7C15ull);
  std::string suffix = ".";
  for (int i = 0; i < 6; ++i) {
    suffix += kLetters[v % 62];
    v /= 62;
  }
  return suffix;
}

// An unnamed file in `folder` (O_TMPFILE), or -1 with errno where there is none: EOPNOTSUPP
// (or EISDIR on old kernels) where the file system has no unnamed files. Giving it a name needs
// /proc/self/fd (or the privilege of AT_EMPTY_PATH).
int OpenUnnamed(const std::string& folder) {
#ifdef O_TMPFILE
  if (::access("/proc/self/fd", X_OK) != 0 && ::geteuid() != 0) {
    errno = EOPNOTSUPP;
    return -1;
  }
  return ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
#else
  (void)folder;
  errno = EOPNOTSUPP;
  return -1;
#endif
}

// Gives the unnamed file open as `fd` the name `path`; false with errno when it cannot.
bool LinkUnnamed(int fd, const std::string& path) {
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0) {
    return true;
  }
#ifdef AT_EMPTY_PATH
  if (errno == ENOENT || errno == EPERM || errno == ENOTDIR) {
    if (::linkat(fd, "", AT_FDCWD, path.c_str(), AT_EMPTY_PATH) == 0) return true;
  }
#endif
  return false;
}

class PosixWriter final : public FileWriter {
 public:
  // A new file beside `target`, which replaces it at Commit. `existing` is what stands there.
  PosixWriter(std::string target, const struct stat* existing, TemporaryFiles temporaries)
      : target_(std::move(target)), replaces_(true), existed_(existing != nullptr) {
    fd_ =
        temporaries == TemporaryFiles::kUnnamedWherePossible ? OpenUnnamed(FolderOf(target_)) : -1;
    if (fd_ >= 0) {
      unnamed_ = true;
    } else {
      if (temporaries == TemporaryFiles::kUnnamedWherePossible && errno != EOPNOTSUPP &&
          errno != EISDIR && errno != EINVAL) {
        Fail(ProblemOf(errno), errno);
      }
      std::string name = TemporaryName(target_, ".XXXXXX");
      fd_ = ::mkostemp(name.data(), O_CLOEXEC);
      if (fd_ < 0) Fail(ProblemOf(errno), errno);
      temp_ = std::move(name);
    }
    if (existing != nullptr) {
      // The owner first: changing it clears the set-user and set-group bits of the mode.
      if (existing->st_uid != ::geteuid() || existing->st_gid != ::getegid()) {
        [[maybe_unused]] const int ignored = ::fchown(fd_, existing->st_uid, existing->st_gid);
      }
      ::fchmod(fd_, existing->st_mode & 07777);
    } else {
      ::fchmod(fd_, 0666 & ~CurrentUmask());
    }
  }
  // The stream itself, opened for writing.
  explicit PosixWriter(int fd) : fd_(fd) {}

  ~PosixWriter() override {
    if (fd_ >= 0) ::close(fd_);
    if (kept_ >= 0) ::close(kept_);
    if (!temp_.empty() && !committed_) ::unlink(temp_.c_str());
  }
  PosixWriter(const PosixWriter&) = delete;
  PosixWriter& operator=(const PosixWriter&) = delete;

  void Write(std::string_view bytes) override {
    Open();
    if (buffer_.size() + bytes.size() > kWriteBuffer) {
      WriteOut();
      if (bytes.size() > kWriteBuffer) return WriteAll(fd_, bytes);
    }
    buffer_.append(bytes);
  }
  void Flush() override {
    Open();
    WriteOut();
    if (Replaces() && ::fsync(fd_) != 0) Fail(FileProblem::kFailed, errno);
  }
  void Close() override {
    Open();
    WriteOut();
    // An unnamed file lives only while a descriptor holds it: a second one keeps it for
    // Commit, and closing the first still reports what a close reports.
    if (unnamed_) {
      kept_ = ::fcntl(fd_, F_DUPFD_CLOEXEC, 0);
      if (kept_ < 0) Fail(FileProblem::kFailed, errno);
    }
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0 && errno != EINTR) Fail(FileProblem::kFailed, errno);
  }
  void Commit() override {
    if (fd_ >= 0) Close();
    if (!Replaces() || committed_) return;
    if (unnamed_) Name();
    if (!temp_.empty() && ::rename(temp_.c_str(), target_.c_str()) != 0) {
      Fail(ProblemOf(errno), errno);
    }
    committed_ = true;
    // The new name reaches the disk with the folder.
    const int folder = ::open(FolderOf(target_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
      ::fsync(folder);
      ::close(folder);
    }
  }
  bool Replaces() const override { return replaces_; }

 private:
  void Open() const {
    if (fd_ < 0) Fail(FileProblem::kFailed, EBADF);
  }
  void WriteOut() {
    const std::string pending = std::move(buffer_);
    buffer_.clear();
    WriteAll(fd_, pending);
  }
  // Gives the unnamed file its name: the target's itself where nothing stood there (a link
  // never replaces anything), else a temporary one that the rename puts in place; only a kill
  // between the two leaves that name behind.
  void Name() {
    if (temp_.empty() && !existed_) {
      if (LinkUnnamed(kept_, target_)) {
        committed_ = true;
        Release();
        return;
      }
      if (errno != EEXIST) Fail(ProblemOf(errno), errno);
    }
    for (int attempt = 0; temp_.empty(); ++attempt) {
      const std::string name = TemporaryName(target_, UniqueSuffix());
      if (LinkUnnamed(kept_, name)) {
        temp_ = name;
      } else if (errno != EEXIST || attempt == 100) {
        Fail(ProblemOf(errno), errno);
      }
    }
    Release();
  }
  void Release() {
    ::close(kept_);
    kept_ = -1;
    unnamed_ = false;
  }

  std::string target_, temp_;
  int fd_ = -1;
  int kept_ = -1;  // the unnamed file between Close and Commit
  std::string buffer_;
  bool replaces_ = false;
  bool existed_ = false;
  bool unnamed_ = false;
  bool committed_ = false;
};

}  // namespace

std::unique_ptr<FileWriter> PosixFileSystem::CreateWriter(const std::string& path) {
  if (path.empty()) Fail(FileProblem::kMissing, ENOENT);
  // Every link on the way is checked before anything opens the path.
  const std::string target = FollowLinks(path);
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    if (S_ISDIR(st.st_mode)) Fail(FileProblem::kFolder, EISDIR);
    // A stream, opened by the path as given (links such as /dev/stdout lead to a descriptor
    // that has no path of its own). A pipe without a reader fails at once (ENXIO) instead of
    // waiting for one.
    const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
      if (errno == ENXIO) throw FileError(FileProblem::kFailed, "nothing reads from it");
      Fail(ProblemOf(errno), errno);
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return std::make_unique<PosixWriter>(fd);
  }
  // A regular file, or nothing yet: the new file goes in the folder where the links end.
  if (::stat(target.c_str(), &st) != 0) {
    if (errno != ENOENT) Fail(ProblemOf(errno), errno);
    struct stat folder {};
    if (::stat(FolderOf(target).c_str(), &folder) != 0) Fail(ProblemOf(errno), errno);
    if (!S_ISDIR(folder.st_mode)) Fail(FileProblem::kMissing, ENOTDIR);
    return std::make_unique<PosixWriter>(target, nullptr, temporaries_);
  }
  if (!S_ISREG(st.st_mode)) Fail(FileProblem::kFailed, EAGAIN);  // changed while we looked
  if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) Fail(ProblemOf(errno), errno);
  return std::make_unique<PosixWriter>(target, &st, temporaries_);
}

std::string PosixFileSystem::ReadFile(const std::string& path, std::size_t limit, ReadFrom from) {
  if (path.empty()) Fail(FileProblem::kMissing, ENOENT);
  // Opening without waiting: a pipe without a writer would block a plain open.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) Fail(ProblemOf(errno), errno);
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat st {};
  if (::fstat(fd, &st) != 0) Fail(FileProblem::kFailed, errno);
  if (S_ISDIR(st.st_mode)) Fail(FileProblem::kFolder, EISDIR);
  if (from == ReadFrom::kRegularFile && !S_ISREG(st.st_mode)) {
    throw FileError(FileProblem::kNotRegular, "not a regular file");
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  std::string content;
  if (S_ISREG(st.st_mode) && static_cast<std::size_t>(st.st_size) <= limit) {
    content.reserve(static_cast<std::size_t>(st.st_size));
  }
  char chunk[64 * 1024];
  while (true) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0) {
      if (errno == EINTR) continue;
      Fail(ProblemOf(errno), errno);
    }
    if (n == 0) break;
    if (content.size() + static_cast<std::size_t>(n) > limit) {
      throw FileError::TooLarge(limit);
    }
    content.append(chunk, static_cast<std::size_t>(n));
  }
  return content;
}

bool PosixFileSystem::AppendToRegularFile(const std::string& path,
                                          std::string_view bytes) noexcept {
  std::string target;
  try {
    target = FollowLinks(path);  // a link another user planted in a shared folder is refused
  } catch (...) {
    return false;
  }
  const int fd =
      ::open(target.c_str(),
             O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | O_NOFOLLOW, 0666);
  if (fd < 0) return false;
  bool ok = false;
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
    try {
      WriteAll(fd, bytes);
      ok = true;
    } catch (...) {
    }
  }
  ok = ::close(fd) == 0 && ok;
  return ok;
}

bool PosixFileSystem::IsRegularFile(const std::string& path) noexcept {
  struct stat st {};
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace movarix::host
