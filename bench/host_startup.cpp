// Start-up of the game itself: the time from starting quillory, headless with the sample pack,
// to its first drawn frame, and the peak resident memory of that run. A cold start builds the
// resource script from source; a warm one finds the byte code the previous start saved.
#include <benchmark/benchmark.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

constexpr const char* kMarker = "first frame drawn";

struct CStart {
    bool ok = false;
    double seconds = 0;  // to the end of the first frame
    double peakMiB = 0;  // of the whole run
    std::string output;  // when it failed
};

// One run of the game in folder, which is its working, runtime and data folder.
CStart StartGame(const fs::path& folder) {
    CStart result;
    const fs::path script = folder / "run.txt";
    std::ofstream(script) << "1 log \"" << kMarker << "\"\n+0 quit\n";
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return result;
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        close(pipeEnds[0]);
        if (chdir(folder.c_str()) != 0) _exit(126);
        setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
        setenv("XDG_DATA_HOME", folder.c_str(), 1);
        setenv("QUILLORY_INPUT_SCRIPT", script.c_str(), 1);
        setenv("QUILLORY_FIXED_STEP_MS", "20", 1);
        dup2(pipeEnds[1], STDOUT_FILENO);
        dup2(pipeEnds[1], STDERR_FILENO);
        execl(QUILLORY_BINARY_DIR "/quillory", "quillory", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(pipeEnds[1]);
    if (pid < 0) {
        close(pipeEnds[0]);
        return result;
    }
    bool seen = false;
    char buffer[4096];
    pollfd pfd{pipeEnds[0], POLLIN, 0};
    while (poll(&pfd, 1, 60000) > 0) {
        const ssize_t n = read(pipeEnds[0], buffer, sizeof(buffer));
        if (n <= 0) break;
        result.output.append(buffer, static_cast<size_t>(n));
        if (!seen && result.output.find(kMarker) != std::string::npos) {
            seen = true;
            result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        }
    }
    close(pipeEnds[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    result.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in KiB
    result.ok = seen && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return result;
}

void Start(benchmark::State& state, bool warm) {
    const fs::path folder = fs::temp_directory_path() / ("quillory_bench_start_" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    if (warm && !StartGame(folder).ok) state.SkipWithError("the game did not start");
    double peak = 0;
    for (auto _ : state) {
        if (!warm) {
            fs::remove_all(folder);
            fs::create_directories(folder);
        }
        const CStart run = StartGame(folder);
        if (!run.ok) {
            state.SkipWithError(("the game did not start: " + run.output.substr(0, 400)).c_str());
            break;
        }
        state.SetIterationTime(run.seconds);
        peak = std::max(peak, run.peakMiB);
    }
    state.counters["peak_MiB"] = peak;
    fs::remove_all(folder);
}

void BM_StartToFirstFrameCold(benchmark::State& state) {
    Start(state, false);
}
void BM_StartToFirstFrameWarm(benchmark::State& state) {
    Start(state, true);
}

BENCHMARK(BM_StartToFirstFrameCold)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_StartToFirstFrameWarm)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
