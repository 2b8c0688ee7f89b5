// The platform's file operations that the library and its tools use for saving and reading:
// a writer that replaces a file only once the new content is complete, bounded reading that
// never blocks on a special file, and appending to a log. A platform supplies its own through
// `Platform::files`; PosixFileSystem is the default (Win32FileSystem on Windows).
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "movarix/host/runtime_error.h"

namespace movarix::host {

enum class FileProblem {
  kMissing,     // nothing at the path, or its folder does not exist
  kFolder,      // a folder stands at the path
  kNoAccess,    // the user may not read or write the file (or its folder)
  kNotRegular,  // not a regular file where only one will do
  kTooLarge,    // larger than the reader's limit
  kFailed,      // a read, write, sync, close or rename failed
};

// A file operation that failed: a run-time error (53 File not found for a file to read that
// is missing, 75 Path/File access error otherwise) with the system's reason ("No space left on
// device").
class FileError : public RuntimeError {
 public:
  FileError(FileProblem problem, std::string reason);
  FileError(FileProblem problem, std::string reason, ErrorNumber number);
  FileProblem Problem() const { return problem_; }
  const std::string& Reason() const { return reason_; }
  // A file to read beyond `limit` bytes: kTooLarge, "larger than 64 MiB".
  static FileError TooLarge(std::size_t limit);

 private:
  FileProblem problem_;
  std::string reason_;
};

// The new content of a file. A regular file at the path (also one reached through symbolic
// links) is written to a new file of a unique name in its own folder and replaced by it in
// Commit, keeping its mode and, where the user may, its owner; a path where nothing stands
// gets a new file the same way. Anything else that is not a folder (a pipe, a terminal, a
// device) is written in place as a stream. Destroyed before Commit, the writer leaves what
// stood at the path as it was and no temporary file behind.
class FileWriter {
 public:
  virtual ~FileWriter() = default;
  virtual void Write(std::string_view bytes) = 0;
  // Writes out what is buffered and syncs a regular file to its disk.
  virtual void Flush() = 0;
  virtual void Close() = 0;
  // Puts the new file in place; a stream has nothing to do.
  virtual void Commit() = 0;
  // Whether Commit replaces a file (false for a stream).
  virtual bool Replaces() const = 0;
};

enum class ReadFrom {
  kRegularFile,  // only a regular file; anything else is kNotRegular, found without blocking
  kAnyStream,    // also a pipe or a device (not a folder)
};

struct PathParts {
  std::string folder;
  std::string name;
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;
  // Throws FileError when the path cannot be written (a folder, a missing folder, a file or
  // folder the user may not write).
  virtual std::unique_ptr<FileWriter> CreateWriter(const std::string& path) = 0;
  // The whole content; throws FileError, kTooLarge beyond `limit` bytes.
  virtual std::string ReadFile(const std::string& path, std::size_t limit, ReadFrom from) = 0;
  // Appends `bytes` to the regular file at `path`, created when missing. False when it cannot
  // (anything but a regular file, which is not opened in a way that could block). Never throws.
  virtual bool AppendToRegularFile(const std::string& path, std::string_view bytes) noexcept = 0;
  // Whether a regular file stands at the path (following links). Never throws.
  virtual bool IsRegularFile(const std::string& path) noexcept = 0;
  // Whether anything stands at the path, a file or a folder (following links). Never throws.
  virtual bool Exists(const std::string& path) noexcept = 0;
  // The path's folder and its last part as the platform parses paths: "a/b*.txt" is "a" and
  // "b*.txt"; a path without a folder is in "." (the current folder).
  virtual PathParts Split(const std::string& path) = 0;
  // The names of the entries in a folder; none when it cannot be read. Never throws.
  virtual std::vector<std::string> Names(const std::string& folder) noexcept = 0;
};

// The file search of the platform's standard library (std::filesystem), which the POSIX and
// the Windows file systems share (file_search_std.cpp).
bool StdExists(const std::string& path) noexcept;
PathParts StdSplit(const std::string& path);
std::vector<std::string> StdNames(const std::string& folder) noexcept;

// How a POSIX save keeps its new content until it is complete.
enum class TemporaryFiles {
  // An unnamed file in the target's folder (Linux's O_TMPFILE) that gets a name only at the
  // end, so a process killed during a save leaves nothing; a named one where the folder's
  // file system has none.
  kUnnamedWherePossible,
  kNamed,  // always a named file, ".NAME.XXXXXX" beside the target (shortened for long names)
};

// The POSIX file operations. Symbolic links are followed as Linux's fs.protected_symlinks has
// it, whatever the machine's setting: a link in a sticky folder that everyone may write only
// when it belongs to the saver or to the folder's owner, else "Permission denied".
class PosixFileSystem final : public FileSystem {
 public:
  explicit PosixFileSystem(TemporaryFiles temporaries = TemporaryFiles::kUnnamedWherePossible)
      : temporaries_(temporaries) {}
  std::unique_ptr<FileWriter> CreateWriter(const std::string& path) override;
  std::string ReadFile(const std::string& path, std::size_t limit, ReadFrom from) override;
  bool AppendToRegularFile(const std::string& path, std::string_view bytes) noexcept override;
  bool IsRegularFile(const std::string& path) noexcept override;
  bool Exists(const std::string& path) noexcept override { return StdExists(path); }
  PathParts Split(const std::string& path) override { return StdSplit(path); }
  std::vector<std::string> Names(const std::string& folder) noexcept override {
    return StdNames(folder);
  }

 private:
  TemporaryFiles temporaries_;
};

#ifdef _WIN32
// The Windows file operations (file_system_win32.cpp): a save replaces the file with ReplaceFileW
// or MoveFileExW; "regular" is a disk file.
class Win32FileSystem final : public FileSystem {
 public:
  std::unique_ptr<FileWriter> CreateWriter(const std::string& path) override;
  std::string ReadFile(const std::string& path, std::size_t limit, ReadFrom from) override;
  bool AppendToRegularFile(const std::string& path, std::string_view bytes) noexcept override;
  bool IsRegularFile(const std::string& path) noexcept override;
  bool Exists(const std::string& path) noexcept override { return StdExists(path); }
  PathParts Split(const std::string& path) override { return StdSplit(path); }
  std::vector<std::string> Names(const std::string& folder) noexcept override {
    return StdNames(folder);
  }
};
#endif

}  // namespace movarix::host
