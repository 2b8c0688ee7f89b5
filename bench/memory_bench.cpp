// The command line's memory over a long script: N drag moves piped into `movarix script`,
// with the child's maximum resident size as a counter. It stays flat: the run keeps nothing
// it has printed, so a million moves need no more memory than a hundred thousand. And its
// peak loading a bag of 64 MiB of distinct keys, which it passes over but the slider's.
#include <sys/wait.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

namespace {

// The peak resident size of a running process in KiB (VmHWM), or -1.
long PeakResidentKiB(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  }
  return -1;
}

bool WriteAll(int fd, const std::string& text) {
  for (std::size_t done = 0; done < text.size();) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// Runs a script through the command line, written by `feed` to the child's input and ended
// with "echo script done"; the child's peak resident size in KiB once it has run it all, or -1
// when it did not run. The peak is read from the running child (its own address space after
// exec), as the fork's copy of this process would count in its resource usage.
long PeakOfScript(const std::function<bool(int fd)>& feed) {
  int in[2], out[2];
  if (::pipe(in) != 0 || ::pipe(out) != 0) return -1;
  const pid_t pid = ::fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    ::dup2(in[0], 0);
    ::dup2(out[1], 1);
    for (int fd : {in[0], in[1], out[0], out[1]}) ::close(fd);
    ::execl(MOVARIX_CLI, "movarix", "script", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(in[0]);
  ::close(out[1]);
  std::thread writer([&] {
    if (feed(in[1])) WriteAll(in[1], "echo script done\n");
  });
  // The child's output, until it says it has run the script; it then waits for more input.
  const std::string done = "script done\n";
  std::string tail;
  char buf[64 * 1024];
  while (true) {
    const ssize_t n = ::read(out[0], buf, sizeof buf);
    if (n <= 0) break;
    tail.append(buf, static_cast<std::size_t>(n));
    if (tail.size() >= done.size() &&
        tail.compare(tail.size() - done.size(), done.size(), done) == 0) {
      break;
    }
    if (tail.size() > 4096) tail.erase(0, tail.size() - done.size());
  }
  const long peak = PeakResidentKiB(pid);
  writer.join();
  ::close(in[1]);
  ::close(out[0]);
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    return -1;
  }
  return peak;
}

// A drag of `moves` steps through the command line.
long DragThroughTheCommandLine(long moves) {
  return PeakOfScript([moves](int fd) {
    std::string chunk = "size 300 41\nlet Max 1000\nthumb down 1 0 5 10\n";
    for (long i = 0; i < moves; ++i) {
      chunk += "cursor " + std::to_string(13 + i % 270) + " 0\nthumb move 1 0 5 10\n";
      if (chunk.size() > 64 * 1024) {
        if (!WriteAll(fd, chunk)) return false;
        chunk.clear();
      }
    }
    return WriteAll(fd, chunk + "thumb up 1 0 5 10\n");
  });
}

void BM_ScriptOfDragMovesMaxResident(benchmark::State& bm) {
  std::signal(SIGPIPE, SIG_IGN);
  long maxResident = 0;
  for (auto _ : bm) {
    maxResident = DragThroughTheCommandLine(bm.range(0));
    if (maxResident < 0) bm.SkipWithError("the command line did not run the script");
  }
  bm.counters["max_resident_KiB"] = static_cast<double>(maxResident);
  bm.counters["moves"] = static_cast<double>(bm.range(0));
}
BENCHMARK(BM_ScriptOfDragMovesMaxResident)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// A bag file of 64 MiB holding `keys` distinct keys of four characters ("abcd":1,), then the
// slider's own: only those are read, the others are passed over.
std::string WriteBagOfDistinctKeys(const std::string& path, long keys) {
  static constexpr char kLetters[] =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::string text = "{";
  text.reserve(static_cast<std::size_t>(keys) * 9 + 64);
  for (long i = 0; i < keys; ++i) {
    long v = i;
    text += '"';
    for (int c = 0; c < 4; ++c, v /= 62) text += kLetters[v % 62];
    text += "\":1,";
  }
  if (keys == 0) {
    text += '}';
  } else {
    text.back() = '}';
  }
  std::ofstream(path, std::ios::binary) << text;
  return text;
}

// The command line's peak resident size loading a bag of 64 MiB (7.46 million distinct keys),
// with the file's size and the ratio of the two; `empty` the same for a bag of no keys.
void BM_LoadBagOfDistinctKeysPeak(benchmark::State& bm) {
  std::signal(SIGPIPE, SIG_IGN);
  const bool empty = bm.range(0) == 0;
  std::string folder = (std::filesystem::temp_directory_path() / "movarix-bench-XXXXXX").string();
  if (::mkdtemp(folder.data()) == nullptr) return bm.SkipWithError("no scratch folder");
  const std::string path = folder + "/bag.json";
  const std::size_t bytes = WriteBagOfDistinctKeys(path, empty ? 0 : 7'456'540).size();
  long peak = 0;
  for (auto _ : bm) {
    peak = PeakOfScript([&](int fd) { return WriteAll(fd, "load " + path + "\nget Max\n"); });
    if (peak < 0) bm.SkipWithError("the command line did not load the bag");
  }
  std::filesystem::remove_all(folder);
  bm.counters["max_resident_KiB"] = static_cast<double>(peak);
  bm.counters["file_KiB"] = static_cast<double>(bytes) / 1024;
  bm.counters["peak_per_file_byte"] = static_cast<double>(peak) * 1024 / static_cast<double>(bytes);
}
BENCHMARK(BM_LoadBagOfDistinctKeysPeak)
    ->ArgName("keys")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
