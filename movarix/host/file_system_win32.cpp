// The file operations on Windows: CreateFileW, WriteFile, FlushFileBuffers and ReplaceFileW or
// MoveFileExW. A save writes a new file of a unique name in the target's folder (created
// exclusively) and puts it in place only once every write, the flush and the close succeeded;
// a failure before that leaves the old file as it was.
#include <windows.h>

#include <cstdint>
#include <string>

#include "movarix/host/file_system.h"

namespace movarix::host {

namespace {

constexpr std::size_t kWriteBuffer = 64 * 1024;

// The system's text for an error code, without its line end.
std::string Reason(DWORD error) {
  char* text = nullptr;
  const DWORD n = FormatMessageA(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, error, 0, reinterpret_cast<char*>(&text), 0, nullptr);
  std::string reason = n > 0 && text != nullptr ? std::string(text, n) : "";
  if (text != nullptr) LocalFree(text);
  while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r' ||
                             reason.back() == ' ' || reason.back() == '.')) {
    reason.pop_back();
  }
  return reason.empty() ? "system error " + std::to_string(error) : reason;
}

FileProblem ProblemOf(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_NETPATH: return FileProblem::kMissing;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION: return FileProblem::kNoAccess;
    case ERROR_DIRECTORY: return FileProblem::kFolder;
    default: return FileProblem::kFailed;
  }
}

[[noreturn]] void Fail(FileProblem problem, DWORD error) {
  throw FileError(problem, Reason(error));
}
[[noreturn]] void FailLast() {
  const DWORD error = GetLastError();
  Fail(ProblemOf(error), error);
}

// The library's paths are UTF-8; a path that is not is taken in the system's code page.
std::wstring Wide(const std::string& path) {
  for (const UINT page : {static_cast<UINT>(CP_UTF8), static_cast<UINT>(CP_ACP)}) {
    const DWORD flags = page == CP_UTF8 ? MB_ERR_INVALID_CHARS : 0;
    const int n =
        MultiByteToWideChar(page, flags, path.data(), static_cast<int>(path.size()), nullptr, 0);
    if (n <= 0) continue;
    std::wstring wide(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(page, flags, path.data(), static_cast<int>(path.size()), wide.data(), n);
    return wide;
  }
  return {};
}

std::wstring FolderOf(const std::wstring& path) {
  const auto slash = path.find_last_of(L"\\/");
  if (slash == std::wstring::npos) {
    // "C:name" is relative to drive C's current folder.
    return path.size() >= 2 && path[1] == L':' ? path.substr(0, 2) : L".";
  }
  if (slash == 0 || (slash == 2 && path[1] == L':')) return path.substr(0, slash + 1);
  return path.substr(0, slash);
}

std::wstring NameOf(const std::wstring& path) {
  const auto slash = path.find_last_of(L"\\/:");
  return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

struct Handle {
  HANDLE h = INVALID_HANDLE_VALUE;
  explicit Handle(HANDLE handle) : h(handle) {}
  ~Handle() {
    if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
};

void WriteAll(HANDLE file, std::string_view bytes) {
  while (!bytes.empty()) {
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
    DWORD written = 0;
    if (!WriteFile(file, bytes.data(), chunk, &written, nullptr)) FailLast();
    if (written == 0) Fail(FileProblem::kFailed, ERROR_DISK_FULL);
    bytes.remove_prefix(written);
  }
}

// The longest name a folder holds (NTFS, FAT's long names, exFAT), in UTF-16 code units.
constexpr std::size_t kLongestName = 255;

// A name for a new file beside the target that no other process is likely to pick:
// ".NAME.SUFFIX.tmp", NAME shortened (never inside a surrogate pair) so that the whole stays
// within the longest name.
std::wstring TemporaryName(const std::wstring& target, unsigned attempt) {
  static volatile LONG counter = 0;
  const std::uint64_t seed = (static_cast<std::uint64_t>(GetCurrentProcessId()) << 32) ^
                             GetTickCount64() ^ (static_cast<std::uint64_t>(attempt) << 48) ^
                             static_cast<std::uint64_t>(InterlockedIncrement(&counter));
  static constexpr wchar_t kDigits[] = L"0123456789abcdefghijklmnopqrstuvwxyz";
  std::wstring suffix;
  std::uint64_t v = seed * 0x9E3779B97F4A7C15ull;
  for (int i = 0; i < 8; ++i, v /= 36) suffix += kDigits[v % 36];
  suffix = L"." + suffix + L".tmp";
  std::wstring name = NameOf(target);
  const std::size_t room = kLongestName - 1 - suffix.size();  // the leading dot
  if (name.size() > room) {
    std::size_t cut = room;
    while (cut > 0 && name[cut] >= 0xDC00 && name[cut] <= 0xDFFF) --cut;  // a pair's second half
    name.resize(cut);
  }
  std::wstring folder = FolderOf(target);
  if (folder.back() != L'\\' && folder.back() != L'/' && folder.back() != L':') folder += L'\\';
  return folder + L"." + name + suffix;
}

class Win32Writer final : public FileWriter {
 public:
  // A new file beside `target`, which replaces it at Commit; `replacing` when a file stands
  // there.
  Win32Writer(std::wstring target, bool replacing)
      : target_(std::move(target)), replacing_(replacing) {
    for (unsigned attempt = 0; attempt < 100; ++attempt) {
      std::wstring name = TemporaryName(target_, attempt);
      file_ = CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                          FILE_ATTRIBUTE_NORMAL, nullptr);
      if (file_ != INVALID_HANDLE_VALUE) {
        temp_ = std::move(name);
        return;
      }
      if (GetLastError() != ERROR_FILE_EXISTS && GetLastError() != ERROR_ALREADY_EXISTS) break;
    }
    FailLast();
  }
  // The stream itself (a device or a pipe), opened for writing.
  explicit Win32Writer(HANDLE stream) : file_(stream) {}

  ~Win32Writer() override {
    if (file_ != INVALID_HANDLE_VALUE) CloseHandle(file_);
    if (!temp_.empty() && !committed_) DeleteFileW(temp_.c_str());
  }
  Win32Writer(const Win32Writer&) = delete;
  Win32Writer& operator=(const Win32Writer&) = delete;

  void Write(std::string_view bytes) override {
    Open();
    if (buffer_.size() + bytes.size() > kWriteBuffer) {
      WriteOut();
      if (bytes.size() > kWriteBuffer) return WriteAll(file_, bytes);
    }
    buffer_.append(bytes);
  }
  void Flush() override {
    Open();
    WriteOut();
    if (Replaces() && !FlushFileBuffers(file_)) FailLast();
  }
  void Close() override {
    Open();
    WriteOut();
    const HANDLE file = file_;
    file_ = INVALID_HANDLE_VALUE;
    if (!CloseHandle(file)) FailLast();
  }
  void Commit() override {
    if (file_ != INVALID_HANDLE_VALUE) Close();
    if (!Replaces() || committed_) return;
    // ReplaceFileW keeps the old file's attributes and security; it fails on a file that
    // cannot be replaced so (a volume without it), where the plain rename still may.
    bool placed = replacing_ && ReplaceFileW(target_.c_str(), temp_.c_str(), nullptr,
                                             REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr);
    DWORD error = placed ? ERROR_SUCCESS : GetLastError();
    if (!placed && (!replacing_ || error != ERROR_UNABLE_TO_REMOVE_REPLACED)) {
      placed = MoveFileExW(temp_.c_str(), target_.c_str(),
                           MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
      if (!placed) error = GetLastError();
    }
    if (!placed) Fail(ProblemOf(error), error);
    committed_ = true;
  }
  bool Replaces() const override { return !temp_.empty(); }

 private:
  void Open() const {
    if (file_ == INVALID_HANDLE_VALUE) Fail(FileProblem::kFailed, ERROR_INVALID_HANDLE);
  }
  void WriteOut() {
    const std::string pending = std::move(buffer_);
    buffer_.clear();
    WriteAll(file_, pending);
  }

  std::wstring target_, temp_;
  bool replacing_ = false;
  HANDLE file_ = INVALID_HANDLE_VALUE;
  std::string buffer_;
  bool committed_ = false;
};

}  // namespace

std::unique_ptr<FileWriter> Win32FileSystem::CreateWriter(const std::string& path) {
  const std::wstring wide = Wide(path);
  if (wide.empty()) Fail(FileProblem::kMissing, ERROR_FILE_NOT_FOUND);
  const DWORD attributes = GetFileAttributesW(wide.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    const DWORD error = GetLastError();
    if (error != ERROR_FILE_NOT_FOUND) Fail(ProblemOf(error), error);
    const DWORD folder = GetFileAttributesW(FolderOf(wide).c_str());
    if (folder == INVALID_FILE_ATTRIBUTES) FailLast();
    if ((folder & FILE_ATTRIBUTE_DIRECTORY) == 0) Fail(FileProblem::kMissing, ERROR_DIRECTORY);
    return std::make_unique<Win32Writer>(wide, false);
  }
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) Fail(FileProblem::kFolder, ERROR_DIRECTORY);
  if ((attributes & FILE_ATTRIBUTE_READONLY) != 0)
    Fail(FileProblem::kNoAccess, ERROR_ACCESS_DENIED);
  // What stands there is opened without changing it: a disk file gets the new file beside it,
  // anything else (a device, a pipe) is written as a stream.
  HANDLE existing = CreateFileW(wide.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (existing == INVALID_HANDLE_VALUE) FailLast();
  if (GetFileType(existing) != FILE_TYPE_DISK) return std::make_unique<Win32Writer>(existing);
  CloseHandle(existing);
  return std::make_unique<Win32Writer>(wide, true);
}

std::string Win32FileSystem::ReadFile(const std::string& path, std::size_t limit, ReadFrom from) {
  const std::wstring wide = Wide(path);
  if (wide.empty()) Fail(FileProblem::kMissing, ERROR_FILE_NOT_FOUND);
  const DWORD attributes = GetFileAttributesW(wide.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    Fail(FileProblem::kFolder, ERROR_DIRECTORY);
  }
  Handle file(CreateFileW(wide.c_str(), GENERIC_READ,
                          FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                          OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (file.h == INVALID_HANDLE_VALUE) FailLast();
  const DWORD type = GetFileType(file.h);
  if (from == ReadFrom::kRegularFile && type != FILE_TYPE_DISK) {
    throw FileError(FileProblem::kNotRegular, "not a regular file");
  }
  std::string content;
  LARGE_INTEGER size{};
  if (type == FILE_TYPE_DISK && GetFileSizeEx(file.h, &size) &&
      static_cast<std::uint64_t>(size.QuadPart) <= limit) {
    content.reserve(static_cast<std::size_t>(size.QuadPart));
  }
  char chunk[64 * 1024];
  while (true) {
    DWORD n = 0;
    if (!::ReadFile(file.h, chunk, sizeof chunk, &n, nullptr)) {
      if (GetLastError() == ERROR_BROKEN_PIPE || GetLastError() == ERROR_HANDLE_EOF) break;
      FailLast();
    }
    if (n == 0) break;
    if (content.size() + n > limit) {
      throw FileError::TooLarge(limit);
    }
    content.append(chunk, n);
  }
  return content;
}

bool Win32FileSystem::AppendToRegularFile(const std::string& path,
                                          std::string_view bytes) noexcept {
  try {
    const std::wstring wide = Wide(path);
    if (wide.empty()) return false;
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
      return false;
    }
    Handle file(CreateFileW(wide.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                            nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file.h == INVALID_HANDLE_VALUE || GetFileType(file.h) != FILE_TYPE_DISK) return false;
    WriteAll(file.h, bytes);
    const HANDLE h = file.h;
    file.h = INVALID_HANDLE_VALUE;
    return CloseHandle(h) != 0;
  } catch (...) {
    return false;
  }
}

bool Win32FileSystem::IsRegularFile(const std::string& path) noexcept {
  try {
    const std::wstring wide = Wide(path);
    if (wide.empty()) return false;
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES &&
           (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) == 0;
  } catch (...) {
    return false;
  }
}

}  // namespace movarix::host
