#include "movarix/host/safe_save.h"

#include "movarix/host/platform.h"

namespace movarix::host {

namespace {
void Gate(std::string_view operation) { PassGate(CurrentPlatform().gate, operation); }
}  // namespace

SafeSave::SafeSave(const std::string& path) {
  Gate("File.Open");
  try {
    writer_ = CurrentPlatform().files->CreateWriter(path);
  } catch (const FileError& e) {
    // A file that cannot be written is an access error, whatever the reason.
    throw FileError(e.Problem(), e.Reason(), ErrorNumber::PathFileAccessError);
  }
}

SafeSave::~SafeSave() = default;

void SafeSave::Write(std::string_view bytes) {
  try {
    Gate("File.Write");
    writer_->Write(bytes);
  } catch (...) {
    spoiled_ = true;
    throw;
  }
}

void SafeSave::Commit() {
  if (spoiled_) throw FileError(FileProblem::kFailed, "an earlier write failed");
  try {
    Gate("File.Flush");
    writer_->Flush();
    Gate("File.Close");
    writer_->Close();
    if (writer_->Replaces()) Gate("File.Rename");
    writer_->Commit();
  } catch (...) {
    spoiled_ = true;
    throw;
  }
}

void SaveWholeFile(const std::string& path, std::string_view content) {
  SafeSave save(path);
  save.Write(content);
  save.Commit();
}

std::string FailureReason(const std::exception& error) {
  if (const auto* file = dynamic_cast<const FileError*>(&error)) return file->Reason();
  if (const auto* runtime = dynamic_cast<const RuntimeError*>(&error)) {
    return runtime->Description();
  }
  return error.what();
}

}  // namespace movarix::host
