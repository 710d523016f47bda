// Cold start: how long from launching the game until its first frame (the splash) is on the
// screen, against a bare SDL2 + GLES window that opens, clears and swaps once, timed in the same
// run, turn about. Both are measured from the launch to the line each writes once its frame is
// swapped. The goal is at most 1.5 times the bare window; the full run exits 1 above it. It also
// reports when the main menu takes input, and the processor time each program's main thread
// had used by its first frame, which a busy machine sways far less than the time on the clock.
// A quick run launches each once and checks that both show a frame and the menu comes up.
// With no display the offscreen video driver is used.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "BenchOptions.h"

extern char** environ;

namespace {

using namespace jelly;
using Clock = std::chrono::steady_clock;

constexpr double kGoalRatio = 1.5;
constexpr int kRuns = 9;
constexpr double kTimeoutSeconds = 30.0;

struct Start {
  // Milliseconds from the launch; negative when the line never came.
  double firstFrame = -1.0;
  double menu = -1.0;
  // Milliseconds the main thread had run on a processor by the first frame's line; negative
  // where the system does not say.
  double firstFrameCpu = -1.0;
};

double Since(Clock::time_point t0) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

// The time a process's main thread has run, from the scheduler's own count (nanoseconds).
double MainThreadCpu(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/schedstat");
  double nanoseconds = -1.0;
  return stat >> nanoseconds ? nanoseconds / 1e6 : -1.0;
}

// Ends a program that is still running: politely, then for sure.
void Finish(pid_t pid) {
  int status = 0;
  if (waitpid(pid, &status, WNOHANG) == pid) {
    return;
  }
  kill(pid, SIGTERM);
  for (int i = 0; i < 100; ++i) {
    if (waitpid(pid, &status, WNOHANG) == pid) {
      return;
    }
    usleep(50'000);
  }
  kill(pid, SIGKILL);
  waitpid(pid, &status, 0);
}

// Launches `args` with its error stream read here, and times the lines it writes; waits for
// the menu's line when `menu` is set.
Start Launch(std::vector<std::string> args, bool menu) {
  Start start;
  int pipeFds[2];
  if (pipe(pipeFds) != 0) {
    return start;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDERR_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
  posix_spawn_file_actions_addclose(&actions, pipeFds[1]);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  std::vector<char*> argv;
  for (std::string& arg : args) {
    argv.push_back(arg.data());
  }
  argv.push_back(nullptr);
  const Clock::time_point t0 = Clock::now();
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(pipeFds[1]);
  if (spawned != 0) {
    close(pipeFds[0]);
    std::fprintf(stderr, "coldstart: cannot launch %s\n", argv[0]);
    return start;
  }
  std::string pending;
  char buffer[4096];
  while (Since(t0) < kTimeoutSeconds * 1000.0 &&
         (start.firstFrame < 0.0 || (menu && start.menu < 0.0))) {
    pollfd wait{pipeFds[0], POLLIN, 0};
    if (poll(&wait, 1, 100) <= 0) {
      continue;
    }
    const ssize_t got = read(pipeFds[0], buffer, sizeof buffer);
    if (got <= 0) {
      break;
    }
    pending.append(buffer, static_cast<std::size_t>(got));
    for (std::size_t end; (end = pending.find('\n')) != std::string::npos;
         pending.erase(0, end + 1)) {
      const std::string line = pending.substr(0, end);
      if (start.firstFrame < 0.0 && line.find("First frame drawn") != std::string::npos) {
        start.firstFrame = Since(t0);
        start.firstFrameCpu = MainThreadCpu(pid);
      } else if (start.menu < 0.0 && line.find("The menu takes input") != std::string::npos) {
        start.menu = Since(t0);
      }
    }
  }
  close(pipeFds[0]);
  Finish(pid);
  return start;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? -1.0 : values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  int exitCode = 0;
  const std::optional<BenchOptions> options = BenchOptions::Parse(
      argc, argv, "coldstart",
      "Times the game's cold start to its first frame against a bare SDL2 + GLES window, "
      "launched in turn 9 times each (once in a quick run), against the goal of 1.5 times; also "
      "reports when the main menu takes input and the processor time each main thread used.",
      exitCode);
  if (!options) {
    return exitCode;
  }
  // Nobody needs to see the frames: with no display they are drawn offscreen.
  if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
  }
  const int runs = options->quick ? 1 : kRuns;
  std::vector<double> bare;
  std::vector<double> game;
  std::vector<double> menu;
  std::vector<double> bareCpu;
  std::vector<double> gameCpu;
  for (int run = 0; run < runs; ++run) {
    const Start window = Launch({JELLY_BARE_WINDOW}, false);
    // A first start: a data folder of its own, with nothing in it yet.
    char folder[] = "/tmp/jellyslide-coldstart-XXXXXX";
    if (mkdtemp(folder) == nullptr) {
      std::fprintf(stderr, "coldstart: no temporary folder\n");
      return 1;
    }
    const Start started = Launch({JELLY_GAME, "--data-dir", folder}, true);
    std::filesystem::remove_all(folder);
    if (window.firstFrame < 0.0 || started.firstFrame < 0.0 || started.menu < 0.0) {
      std::printf(
          "check: the bare window and the game show a frame and the menu comes up: "
          "FAILED (%.0f, %.0f, %.0f ms)\n",
          window.firstFrame, started.firstFrame, started.menu);
      return 1;
    }
    bare.push_back(window.firstFrame);
    game.push_back(started.firstFrame);
    menu.push_back(started.menu);
    bareCpu.push_back(window.firstFrameCpu);
    gameCpu.push_back(started.firstFrameCpu);
  }
  const double ratio = Median(game) / Median(bare);
  std::printf("bare window, first frame: %.0f ms\n", Median(bare));
  std::printf("game, first frame (the splash): %.0f ms, %.2f times the bare window\n", Median(game),
              ratio);
  std::printf("game, the menu takes input: %.0f ms\n", Median(menu));
  if (Median(bareCpu) > 0.0 && Median(gameCpu) > 0.0) {
    std::printf(
        "main thread's processor time by the first frame: bare window %.0f ms, game %.0f ms, "
        "%.2f times\n",
        Median(bareCpu), Median(gameCpu), Median(gameCpu) / Median(bareCpu));
  }
  std::printf("check: the bare window and the game show a frame and the menu comes up: ok\n");
  const bool fast = ratio <= kGoalRatio;
  std::printf("goal: first frame at most %.1f times the bare window: %s\n", kGoalRatio,
              options->quick ? "not judged in a quick run" : (fast ? "ok" : "FAILED"));
  return options->quick || fast ? 0 : 1;
}
