// Wall time of the game's headless title script (tests/e2e/title_script.json: start-up, the title
// screen, 1.5 s on the virtual clock, a screenshot and the display tree), each run in a fresh data
// folder as on a first start. Each iteration also starts the same program with --help, which
// only loads its libraries and exits, so each run prints its own ratio ("x_bare": script over
// bare start) beside the script's own time ("wall_ms").
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "support/MinMax.hpp"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

fs::path gameBinary() {
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return self.parent_path().parent_path() / "src" / "velmora";
}

// Runs the program with the arguments, output discarded; the wall seconds, or -1 when it failed.
double runProgram(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t io;
    posix_spawn_file_actions_init(&io);
    posix_spawn_file_actions_addopen(&io, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&io, 2, "/dev/null", O_WRONLY, 0);
    const auto t0 = Clock::now();
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, argv[0], &io, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&io);
    if (rc != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    const double t = std::chrono::duration<double>(Clock::now() - t0).count();
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? t : -1;
}

void BM_TitleScript(benchmark::State& state) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    const fs::path binary = gameBinary();
    const fs::path out = fs::temp_directory_path() / ("velmora_bench_title_" + std::to_string(::getpid()));
    const std::string script = (fs::path(VELMORA_SOURCE_DIR) / "tests" / "e2e" / "title_script.json").string();
    double script_s = 0, bare_s = 0;
    for (auto _ : state) {
        fs::remove_all(out);
        fs::create_directories(out / "data");
        const double bare = runProgram({binary.string(), "--help"});
        const double t = runProgram({binary.string(), "--headless", "--script", script, "--out", out.string(),
                                     "--data-dir", (out / "data").string()});
        if (t < 0 || bare < 0) {
            state.SkipWithError("the game program failed (is it built?)");
            break;
        }
        script_s += t;
        bare_s += bare;
        state.SetIterationTime(t);
    }
    fs::remove_all(out);
    const double n = static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["wall_ms"] = script_s / n * 1e3;
    state.counters["bare_ms"] = bare_s / n * 1e3;
    if (bare_s > 0) state.counters["x_bare"] = script_s / bare_s;
}
BENCHMARK(BM_TitleScript)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(5)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Apply([](benchmark::internal::Benchmark* b) { velmora::bench::withMinMax(b); });

}  // namespace
