// The error of a failed file operation, the same on every platform.
#include <utility>

#include "movarix/host/file_system.h"

namespace movarix::host {

FileError::FileError(FileProblem problem, std::string reason)
    : FileError(problem, std::move(reason),
                problem == FileProblem::kMissing ? ErrorNumber::FileNotFound
                                                 : ErrorNumber::PathFileAccessError) {}

FileError::FileError(FileProblem problem, std::string reason, ErrorNumber number)
    : RuntimeError(number), problem_(problem), reason_(std::move(reason)) {}

}  // namespace movarix::host
