// The command line's memory over a long script: N drag moves piped into `movarix script`,
// with the child's maximum resident size as a counter. It stays flat: the run keeps nothing
// it has printed, so a million moves need no more memory than a hundred thousand.
#include <sys/wait.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <csignal>
#include <fstream>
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

// Runs a drag of `moves` steps through the command line; the child's peak resident size in
// KiB once it has run them all, or -1 when it did not run. The peak is read from the running
// child (its own address space after exec), as the fork's copy of this process would count
// in its resource usage.
long DragThroughTheCommandLine(long moves) {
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
    std::string chunk = "size 300 41\nlet Max 1000\nthumb down 1 0 5 10\n";
    for (long i = 0; i < moves; ++i) {
      chunk += "cursor " + std::to_string(13 + i % 270) + " 0\nthumb move 1 0 5 10\n";
      if (chunk.size() > 64 * 1024) {
        if (!WriteAll(in[1], chunk)) return;
        chunk.clear();
      }
    }
    WriteAll(in[1], chunk + "thumb up 1 0 5 10\necho all moves done\n");
  });
  // The child's output, until it says it has run every move; it then waits for more input.
  const std::string done = "all moves done\n";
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

}  // namespace
