// Bytes as a sequence of file operations in a scratch folder: files, folders, links (relative,
// absolute, dangling, looping, to /dev/null), named pipes and modes made there, then saved to,
// read, appended to and tested through the file system (both ways of keeping a save's new
// content), SpEv's TextSave, ListSave, TextRead, ListRead and FileExists (with wildcards) and
// the error log. Checked after every step: no temporary file stays behind, a committed save
// of a regular file holds its content, a failed or abandoned one leaves the old file as it was.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "fuzz_input.h"
#include "movarix/errors/error_object.h"
#include "movarix/errors/raise_error.h"
#include "movarix/headless/headless_host.h"
#include "movarix/host/file_system.h"
#include "movarix/host/platform.h"
#include "movarix/host/safe_save.h"
#include "movarix/utility/list_object.h"
#include "movarix/utility/spev.h"

namespace {

using movarix::fuzz::Bytes;

namespace fs = std::filesystem;
using movarix::host::FileError;
using movarix::host::PosixFileSystem;
using movarix::host::ReadFrom;
using movarix::host::TemporaryFiles;

[[noreturn]] void Broken(const char* what, const std::string& path) {
  std::fprintf(stderr, "invariant broken: %s (%s)\n", what, path.c_str());
  std::abort();
}

fs::path& Scratch() {
  static fs::path scratch;
  return scratch;
}

// The names the operations use, all inside the scratch folder.
std::string NameAt(std::uint8_t pick) {
  static const std::array<std::string, 10> kNames = {
      "a", "b",  "c", "d", "d/e", "d/f", std::string(255, 'n'), "d/" + std::string(250, 'm'),
      "s", "s/g"};
  return (Scratch() / kNames[pick % kNames.size()]).string();
}

// What a link points at: another name (relative or absolute), nothing, itself, a device.
std::string LinkTarget(std::uint8_t pick, const std::string& link) {
  switch (pick % 6) {
    case 0: return fs::path(NameAt(pick / 6)).filename().string();
    case 1: return NameAt(pick / 6);
    case 2: return "missing/" + std::to_string(pick);
    case 3: return fs::path(link).filename().string();  // a loop
    case 4: return "/dev/null";
    default: return "d";
  }
}

// The content of the regular file a path leads to, or nothing.
std::optional<std::string> Content(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  try {
    return movarix::host::CurrentPlatform().files->ReadFile(path, 1 << 20, ReadFrom::kRegularFile);
  } catch (const movarix::RuntimeError&) {
    return std::nullopt;
  }
}

// No temporary of a save stays: nothing in the scratch folder begins with a dot.
void CheckNoTemporaries() {
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(Scratch(), ec);
       it != fs::recursive_directory_iterator(); it.increment(ec)) {
    if (ec) break;
    if (it->path().filename().string().front() == '.') Broken("a temporary stayed", it->path());
  }
}

// Empties the scratch folder, whatever modes the last input left.
void Clear() {
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(Scratch(), ec);
       it != fs::recursive_directory_iterator(); it.increment(ec)) {
    if (ec) break;
    if (!it->is_symlink() && it->is_directory()) ::chmod(it->path().c_str(), 0755);
  }
  for (const auto& e : fs::directory_iterator(Scratch(), ec)) fs::remove_all(e.path(), ec);
}

void Save(Bytes& in, const std::string& path) {
  const std::string content = in.Text(64);
  const std::uint8_t how = in.U8();
  const std::optional<std::string> before = Content(path);
  bool committed = false;
  try {
    movarix::host::SafeSave save(path);
    for (std::uint8_t part = 0; part < how % 4; ++part) save.Write(content);
    if (how & 0x10) {
      save.Commit();
      committed = true;
    }
  } catch (const FileError&) {
  }
  std::string written;
  for (std::uint8_t part = 0; part < how % 4; ++part) written += content;
  const std::optional<std::string> after = Content(path);
  if (committed && after && *after != written) Broken("a committed save holds its content", path);
  if (!committed && before != after) Broken("an unfinished save leaves the old file", path);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Scratch() = fs::temp_directory_path() / ("movarix-files-fuzz-" + std::to_string(getpid()));
  fs::create_directories(Scratch());
  std::atexit([] {
    Clear();
    std::error_code ec;
    fs::remove_all(Scratch(), ec);
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace movarix;
  static PosixFileSystem unnamed(TemporaryFiles::kUnnamedWherePossible);
  static PosixFileSystem named(TemporaryFiles::kNamed);
  Clear();
  Bytes in{data, size};
  headless::HeadlessHost host({.userSettingsFile = false, .userComponents = false});
  host::Platform platform = host::CurrentPlatform();
  platform.files = size > 0 && (data[0] & 1) != 0 ? &named : &unnamed;
  const host::Platform previous = host::InstallPlatform(platform);
  Error().SetSilentError(kFalse);
  SpEv spev;
  for (int step = 0; step < 32 && in.More(); ++step) {
    const std::uint8_t op = in.U8() % 14;
    const std::string path = NameAt(in.U8());
    switch (op) {
      case 0: {
        // Written in place; a pipe without a reader is no wait.
        const std::string content = in.Text(32);
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK, 0644);
        if (fd >= 0) {
          [[maybe_unused]] const ssize_t n = ::write(fd, content.data(), content.size());
          ::close(fd);
        }
        break;
      }
      case 1: ::mkdir(path.c_str(), 0755); break;
      case 2: {
        [[maybe_unused]] const int r = ::symlink(LinkTarget(in.U8(), path).c_str(), path.c_str());
        break;
      }
      case 3: ::mkfifo(path.c_str(), 0644); break;
      case 4: {
        // Never through a link: one may lead to a device.
        static constexpr mode_t kModes[] = {0, 0444, 0644, 0755, 0555, 01777};
        struct stat st {};
        if (::lstat(path.c_str(), &st) == 0 && !S_ISLNK(st.st_mode)) {
          ::chmod(path.c_str(), kModes[in.U8() % 6]);
        }
        break;
      }
      case 5: Save(in, path); break;
      case 6: {
        const std::size_t limit = in.U8() % 2 == 0 ? 8 : 1 << 16;
        const ReadFrom from = in.U8() % 2 == 0 ? ReadFrom::kRegularFile : ReadFrom::kAnyStream;
        try {
          const std::string content = host::CurrentPlatform().files->ReadFile(path, limit, from);
          if (content.size() > limit) Broken("a read stays within its limit", path);
        } catch (const FileError&) {
        }
        break;
      }
      case 7: host::CurrentPlatform().files->AppendToRegularFile(path, in.Text(16)); break;
      case 8: {
        struct stat st {};
        const bool regular = ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
        if (host::CurrentPlatform().files->IsRegularFile(path) != regular) {
          Broken("IsRegularFile tells a regular file", path);
        }
        break;
      }
      case 9: {
        const std::string text = in.Text(32);
        const std::size_t boxes = host.MessageBoxes().size();
        Error().SetSilentError(in.U8() % 2 == 0 ? kTrue : kFalse);
        spev.TextSave(path, text);
        if (host.MessageBoxes().size() == boxes && Error().SilentError() == kFalse) {
          const std::optional<std::string> content = Content(path);
          if (content && *content != text + "\r\n") Broken("TextSave writes the text", path);
        }
        break;
      }
      case 10: {
        const std::string read = spev.TextRead(path);
        (void)read;
        break;
      }
      case 11: {
        auto list = std::make_shared<utility::StringList>();
        for (std::uint8_t i = in.U8() % 4; i > 0; --i) list->AddItem(in.Text(8));
        if (in.U8() % 2 == 0) {
          spev.ListSave(Variant::FromObject(list), path, in.Text(4), in.Text(4));
        } else {
          spev.ListRead(Variant::FromObject(list), path);
        }
        break;
      }
      case 12: {
        // A pattern of the names' letters and the wildcards in the scratch folder.
        static constexpr char kPattern[] = "abcdemns*?.";
        std::string pattern;
        for (std::uint8_t n = in.U8() % 12; n > 0; --n) pattern += kPattern[in.U8() % 11];
        const std::string where = in.U8() % 2 == 0 ? Scratch().string() : path;
        const Boolean found = spev.FileExists(where + "/" + pattern);
        if (pattern.find_first_of("*?") == std::string::npos && pattern != "." && pattern != ".." &&
            !pattern.empty()) {
          std::error_code ec;
          if ((found != 0) != fs::exists(where + "/" + pattern, ec)) {
            Broken("FileExists finds a plain name that exists", where + "/" + pattern);
          }
        }
        break;
      }
      case 13: {
        // A failure reported into a log folder of the scratch folder.
        host.SetTextSetting(std::string(errors::kSettingsKey), std::string(errors::kErrorLogValue),
                            in.U8() % 4 == 0 ? "  " : path);
        errors::RaiseError(in.U8(), in.Text(16), "Fuzz", in.U8(), "Modul", "Files");
        break;
      }
    }
    CheckNoTemporaries();
  }
  Error().SetSilentError(kFalse);
  host::InstallPlatform(previous);
  return 0;
}
