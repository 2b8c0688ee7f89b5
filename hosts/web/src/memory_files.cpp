#include "memory_files.h"

#include <utility>

namespace movarix::web {

using host::FileError;
using host::FileProblem;

namespace {

constexpr const char* kNoSuchFile = "No such file or directory";
constexpr const char* kIsFolder = "Is a directory";
constexpr const char* kNotFolder = "Not a directory";

// The path from the root without "." parts, ".." parts or repeated slashes ("/" for the root);
// `folderOnly` tells whether it ended in a slash, which only a folder may.
std::string Normal(const std::string& path, bool& folderOnly) {
  std::string out;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    const std::string_view part(path.data() + start, end - start);
    if (part == "..") {
      const std::size_t slash = out.rfind('/');
      out.erase(slash == std::string::npos ? 0 : slash);
    } else if (!part.empty() && part != ".") {
      out += '/';
      out += part;
    }
    start = end + 1;
  }
  folderOnly = !path.empty() && path.back() == '/';
  return out.empty() ? "/" : out;
}

std::string Normal(const std::string& path) {
  bool folderOnly = false;
  return Normal(path, folderOnly);
}

std::string ParentOf(const std::string& normal) {
  const std::size_t slash = normal.rfind('/');
  return slash == 0 ? "/" : normal.substr(0, slash);
}

class MemoryWriter final : public host::FileWriter {
 public:
  MemoryWriter(MemoryFileSystem& files, std::string path) : files_(files), path_(std::move(path)) {}
  void Write(std::string_view bytes) override { bytes_.append(bytes); }
  void Flush() override {}
  void Close() override {}
  void Commit() override {
    if (!files_.Put(path_, std::move(bytes_))) throw FileError(FileProblem::kFailed, kNoSuchFile);
  }
  bool Replaces() const override { return true; }

 private:
  MemoryFileSystem& files_;
  std::string path_;
  std::string bytes_;
};

}  // namespace

MemoryFileSystem::MemoryFileSystem() {
  for (const char* folder : {"/", "/tmp", "/home", "/home/web_user"})
    entries_[folder].folder = true;
}

MemoryFileSystem::Entry* MemoryFileSystem::Find(const std::string& path) {
  if (path.empty()) return nullptr;
  bool folderOnly = false;
  const std::string normal = Normal(path, folderOnly);
  const auto it = entries_.find(normal);
  if (it == entries_.end() || (folderOnly && !it->second.folder)) return nullptr;
  return &it->second;
}

std::string MemoryFileSystem::FileSlot(const std::string& path) {
  bool folderOnly = false;
  const std::string normal = Normal(path, folderOnly);
  if (path.empty()) throw FileError(FileProblem::kMissing, kNoSuchFile);
  const auto it = entries_.find(normal);
  if (it != entries_.end() && it->second.folder) throw FileError(FileProblem::kFolder, kIsFolder);
  if (folderOnly) throw FileError(FileProblem::kMissing, kNotFolder);
  const auto parent = entries_.find(ParentOf(normal));
  if (parent == entries_.end() || !parent->second.folder)
    throw FileError(FileProblem::kMissing, kNoSuchFile);
  return normal;
}

std::unique_ptr<host::FileWriter> MemoryFileSystem::CreateWriter(const std::string& path) {
  return std::make_unique<MemoryWriter>(*this, FileSlot(path));
}

bool MemoryFileSystem::Put(const std::string& path, std::string bytes) {
  try {
    entries_[FileSlot(path)].bytes = std::move(bytes);
    return true;
  } catch (const FileError&) {
    return false;
  }
}

std::string MemoryFileSystem::ReadFile(const std::string& path, std::size_t limit, host::ReadFrom) {
  const Entry* entry = Find(path);
  if (entry == nullptr) throw FileError(FileProblem::kMissing, kNoSuchFile);
  if (entry->folder) throw FileError(FileProblem::kFolder, kIsFolder);
  if (entry->bytes.size() > limit) throw FileError::TooLarge(limit);
  return entry->bytes;
}

bool MemoryFileSystem::AppendToRegularFile(const std::string& path,
                                           std::string_view bytes) noexcept {
  try {
    entries_[FileSlot(path)].bytes.append(bytes);
    return true;
  } catch (...) {
    return false;
  }
}

bool MemoryFileSystem::IsRegularFile(const std::string& path) noexcept {
  const Entry* entry = Find(path);
  return entry != nullptr && !entry->folder;
}

bool MemoryFileSystem::Exists(const std::string& path) noexcept { return Find(path) != nullptr; }

host::PathParts MemoryFileSystem::Split(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return {".", path};
  return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

std::vector<std::string> MemoryFileSystem::Names(const std::string& folder) noexcept {
  std::vector<std::string> names;
  try {
    const Entry* entry = Find(folder);
    if (entry == nullptr || !entry->folder) return names;
    std::string prefix = Normal(folder);
    if (prefix != "/") prefix += '/';
    for (auto it = entries_.lower_bound(prefix); it != entries_.end(); ++it) {
      const std::string& p = it->first;
      if (p.compare(0, prefix.size(), prefix) != 0) break;
      if (p.size() > prefix.size() && p.find('/', prefix.size()) == std::string::npos)
        names.push_back(p.substr(prefix.size()));
    }
  } catch (...) {
  }
  return names;
}

}  // namespace movarix::web
