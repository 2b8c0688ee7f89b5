// The page's files: a file system in the module's memory, which lives as long as the page.
// SpEv's text and list files and the failure log are kept here. Paths are POSIX paths from
// the root ("/tmp/list.txt"; a relative path starts at "/"); the folders are "/", "/tmp",
// "/home" and "/home/web_user", and a file can be made in any of them. A save replaces a file
// only at its commit, as on every platform.
#pragma once

#include <map>
#include <string>

#include "movarix/host/file_system.h"

namespace movarix::web {

class MemoryFileSystem final : public host::FileSystem {
 public:
  MemoryFileSystem();

  std::unique_ptr<host::FileWriter> CreateWriter(const std::string& path) override;
  std::string ReadFile(const std::string& path, std::size_t limit, host::ReadFrom from) override;
  bool AppendToRegularFile(const std::string& path, std::string_view bytes) noexcept override;
  bool IsRegularFile(const std::string& path) noexcept override;
  bool Exists(const std::string& path) noexcept override;
  host::PathParts Split(const std::string& path) override;
  std::vector<std::string> Names(const std::string& folder) noexcept override;

  // Puts `bytes` in place as the file at `path`; false when its folder is gone or a folder
  // stands there (a writer's commit).
  bool Put(const std::string& path, std::string bytes);

 private:
  struct Entry {
    bool folder = false;
    std::string bytes;
  };
  // The entry at the path, or null.
  Entry* Find(const std::string& path);
  // Where a file of the path would stand (its path from the root); throws FileError when
  // its folder does not exist or a folder stands there.
  std::string FileSlot(const std::string& path);

  std::map<std::string, Entry> entries_;  // by path from the root: "/", "/tmp/a.txt"
};

}  // namespace movarix::web
