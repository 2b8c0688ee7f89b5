// The error of a failed file operation, the same on every platform.
#include <string>
#include <utility>

#include "movarix/host/file_system.h"

namespace movarix::host {

FileError::FileError(FileProblem problem, std::string reason)
    : FileError(problem, std::move(reason),
                problem == FileProblem::kMissing ? ErrorNumber::FileNotFound
                                                 : ErrorNumber::PathFileAccessError) {}

FileError::FileError(FileProblem problem, std::string reason, ErrorNumber number)
    : RuntimeError(number), problem_(problem), reason_(std::move(reason)) {}

FileError FileError::TooLarge(std::size_t limit) {
  constexpr std::size_t kMiB = 1024 * 1024;
  return FileError(
      FileProblem::kTooLarge,
      "larger than " + (limit >= kMiB && limit % kMiB == 0 ? std::to_string(limit / kMiB) + " MiB"
                                                           : std::to_string(limit) + " bytes"));
}

}  // namespace movarix::host
