// Saving a file without losing what stood at its path: every writer of the library and its
// tools goes through SafeSave. The content goes to the platform's FileWriter; nothing replaces
// the old file until every write, the flush (with its sync) and the close have succeeded, and
// a save whose write failed (or was skipped) never commits. Each step passes the fault gate
// ("File.Open", "File.Write", "File.Flush", "File.Close", "File.Rename").
#pragma once

#include <exception>
#include <memory>
#include <string>
#include <string_view>

#include "movarix/host/file_system.h"

namespace movarix::host {

class SafeSave {
 public:
  // Throws FileError when the path cannot be written (Path/File access error).
  explicit SafeSave(const std::string& path);
  ~SafeSave();  // not committed: what stood at the path stays as it was
  SafeSave(const SafeSave&) = delete;
  SafeSave& operator=(const SafeSave&) = delete;

  void Write(std::string_view bytes);
  // Flushes, syncs, closes and puts the new file in place. Throws when that fails or when an
  // earlier write failed; the old file then stays.
  void Commit();

 private:
  std::unique_ptr<FileWriter> writer_;
  bool spoiled_ = false;
};

// Saves `content` as the whole file at `path`.
void SaveWholeFile(const std::string& path, std::string_view content);

// Why a file operation failed, for a person: the system's reason of a FileError ("No space
// left on device"), else the error's description.
std::string FailureReason(const std::exception& error);

}  // namespace movarix::host
