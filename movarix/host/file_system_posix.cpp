// The file operations on POSIX systems: open(2), write(2), fsync(2), rename(2) and friends.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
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

// The path that symbolic links at `path` lead to (the path itself when it is no link, also
// when the last link leads nowhere).
std::string FollowLinks(std::string path) {
  for (int hop = 0; hop < kMaxLinks; ++hop) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) {
      if (errno == ENOENT) return path;
      Fail(ProblemOf(errno), errno);
    }
    if (!S_ISLNK(st.st_mode)) return path;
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

class PosixWriter final : public FileWriter {
 public:
  // A new file beside `target`, which replaces it at Commit. `existing` is what stands there.
  PosixWriter(std::string target, const struct stat* existing) : target_(std::move(target)) {
    std::string name = FolderOf(target_) + "/." + NameOf(target_) + ".XXXXXX";
    fd_ = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd_ < 0) Fail(ProblemOf(errno), errno);
    temp_ = std::move(name);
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
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0 && errno != EINTR) Fail(FileProblem::kFailed, errno);
  }
  void Commit() override {
    if (fd_ >= 0) Close();
    if (!Replaces() || committed_) return;
    if (::rename(temp_.c_str(), target_.c_str()) != 0) Fail(ProblemOf(errno), errno);
    committed_ = true;
    // The new name reaches the disk with the folder.
    const int folder = ::open(FolderOf(target_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
      ::fsync(folder);
      ::close(folder);
    }
  }
  bool Replaces() const override { return !temp_.empty(); }

 private:
  void Open() const {
    if (fd_ < 0) Fail(FileProblem::kFailed, EBADF);
  }
  void WriteOut() {
    const std::string pending = std::move(buffer_);
    buffer_.clear();
    WriteAll(fd_, pending);
  }

  std::string target_, temp_;
  int fd_ = -1;
  std::string buffer_;
  bool committed_ = false;
};

}  // namespace

std::unique_ptr<FileWriter> PosixFileSystem::CreateWriter(const std::string& path) {
  if (path.empty()) Fail(FileProblem::kMissing, ENOENT);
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
  const std::string target = FollowLinks(path);
  if (::stat(target.c_str(), &st) != 0) {
    if (errno != ENOENT) Fail(ProblemOf(errno), errno);
    struct stat folder {};
    if (::stat(FolderOf(target).c_str(), &folder) != 0) Fail(ProblemOf(errno), errno);
    if (!S_ISDIR(folder.st_mode)) Fail(FileProblem::kMissing, ENOTDIR);
    return std::make_unique<PosixWriter>(target, nullptr);
  }
  if (!S_ISREG(st.st_mode)) Fail(FileProblem::kFailed, EAGAIN);  // changed while we looked
  if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) Fail(ProblemOf(errno), errno);
  return std::make_unique<PosixWriter>(target, &st);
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
  const int fd =
      ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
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
