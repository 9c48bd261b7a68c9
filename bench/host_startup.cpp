// Start-up of the game in each window mode a player starts in, against the least a program can
// do to show that window: the time from starting a process to the end of its first presented
// frame, and the peak resident memory of the whole run. The anchor (bench/anchor/MinimalWindow.cpp)
// opens the same 800x600 window with the same OpenGL 3.3 context, or with --full-screen a window
// full screen on the desktop, and presents one cleared frame. The game starts as a player's later
// starts do: the sample pack beside the executable; in its working folder the files a player's
// game has beside it, the intro's two videos and the splash list, so that the publisher's video is
// open by the first frame (a start that logs a video it could not open is not measured); the byte
// code its first start saved; and its settings, made by the game's own save code with every player
// windowed in one folder and full screen in the other. It plays its first frame and quits. The four
// run in turns, round after round (anchor and game windowed, then both full screen), so a change in
// the machine's load falls on all alike; printed are each one's medians, the medians of the rounds'
// game / anchor ratios for each mode with their spread, and the machine's load average before and
// after. A start that fails ends the run with status 1. Options: --rounds=N.
#include <poll.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bench/Outcome.h"
#include "framework/streams/Stream.h"
#include "framework/streams/StreamEncoding.h"
#include "game/ProfileVariables.h"
#include "game/SaveData.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kMarker = "first frame drawn";
constexpr const char* kGame = QUILLORY_BINARY_DIR "/quillory";
constexpr const char* kAnchor = QUILLORY_BINARY_DIR "/bench/minimal_window";
// What the game opens from its working folder, as a player's game has them beside it.
constexpr const char* kBesideTheGame[] = {"ornit_splash_video.ogg", "quillory_2.ogv", "splash.txt"};
constexpr const char* kVideoError = "VIDEO ERROR";

struct CStart {
    bool ok = false;
    double ms = 0;       // to the end of the first frame
    double peakMiB = 0;  // of the whole run
    std::string output;  // when it failed
};

// One run of program (with an argument, when given) in folder, which is its working, runtime and
// data folder.
CStart Run(const char* program, const char* argument, const fs::path& folder) {
    CStart result;
    const fs::path script = folder / "run.txt";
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
        execl(program, program, argument, static_cast<char*>(nullptr));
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
            result.ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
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

// The settings the first start saved, rewritten through the game's own save code with the window
// mode and every player's on full screen or windowed.
bool SetWindowMode(const fs::path& file, bool fullScreen) {
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ZQ::CMemoryInputStream stream(bytes);
    int32_t values[4];
    for (int32_t& value : values)
        value = ZQ::ReadInt32(stream);
    CPlayersRecord players;
    {
        ZQ::CMemoryInputStream peek(bytes.data() + 16, bytes.size() > 16 ? bytes.size() - 16 : 0);
        players.dataVersion = ZQ::ReadInt32(peek);
    }
    if (stream.Failed() || ReadSavedPlayers(stream, players) != SAVE_DATA_LOADED) return false;
    values[3] = fullScreen ? 1 : 0;  // "FullScreen"
    for (auto& [name, profile] : players.profiles)
        profile.numberVars[NUMVAR_FULL_SCREEN] = fullScreen ? 1.0f : 0.0f;
    ZQ::CMemoryOutputStream out;
    for (int32_t value : values)
        ZQ::WriteBigEndianInt32(value, out);
    WriteSavedPlayers(out, players);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << out.Bytes();
    return true;
}

double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

struct CWay {
    const char* name;
    const char* program;
    const char* argument;
    fs::path folder;
    std::vector<double> ms, mib;
};

void PrintRatio(const char* what, const std::vector<double>& game, const std::vector<double>& anchor) {
    std::vector<double> ratios;
    for (size_t i = 0; i < game.size() && i < anchor.size(); ++i)
        ratios.push_back(game[i] / anchor[i]);
    if (ratios.empty()) return;
    const auto [low, high] = std::minmax_element(ratios.begin(), ratios.end());
    std::printf("  game / anchor, %-24s %.3f (median of the rounds' ratios; from %.3f to %.3f)\n", what,
                Median(ratios), *low, *high);
}

int Rounds(int argc, char** argv) {
    int rounds = 15;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--benchmark_min_time", 20) == 0) rounds = 3;
        if (std::strncmp(argv[i], "--rounds=", 9) == 0) return std::max(1, std::atoi(argv[i] + 9));
    }
    return rounds;
}

void PrintLoad(const char* when) {
    double load[3] = {};
    if (getloadavg(load, 3) == 3)
        std::printf("  load average %s: %.2f %.2f %.2f (1, 5, 15 min)\n", when, load[0], load[1], load[2]);
}

// Why a run of the game is not one to measure, or empty.
std::string Fault(const CStart& run) {
    if (!run.ok) {
        std::string output = run.output.substr(0, 400);
        std::replace(output.begin(), output.end(), '\n', ' ');
        return "it did not start: " + output;
    }
    if (const size_t at = run.output.find(kVideoError); at != std::string::npos)
        return "an intro video did not open: " + run.output.substr(at, run.output.find('\n', at) - at);
    return {};
}

// A folder for the game's starts in one window mode, with the files beside the game: its first
// start saves the byte code and the settings, which then get the mode.
bool PrepareGameFolder(const char* what, const fs::path& folder, bool fullScreen) {
    fs::create_directories(folder);
    for (const char* file : kBesideTheGame) {
        std::error_code error;
        fs::copy_file(fs::path(QUILLORY_BINARY_DIR) / file, folder / file, error);
        if (error)
            return ZQ::Bench::SetupFailed(
                what, std::string("no ") + file + " in the build folder to put beside it");
    }
    std::ofstream(folder / "run.txt") << "1 log \"" << kMarker << "\"\n+0 quit\n";
    const CStart first = Run(kGame, nullptr, folder);
    if (const std::string fault = Fault(first); !fault.empty())
        return ZQ::Bench::SetupFailed(what, "the first start: " + fault);
    if (!SetWindowMode(folder / "Quillory" / "Setting", fullScreen))
        return ZQ::Bench::SetupFailed(what, "the settings its first start saved do not read back");
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = Rounds(argc, argv);
    const fs::path folder = fs::temp_directory_path() / ("quillory_bench_start_" + std::to_string(getpid()));
    fs::remove_all(folder);
    CWay ways[] = {{"anchor, windowed", kAnchor, nullptr, folder / "anchor", {}, {}},
                   {"game, windowed", kGame, nullptr, folder / "windowed", {}, {}},
                   {"anchor, full screen", kAnchor, "--full-screen", folder / "anchor", {}, {}},
                   {"game, full screen", kGame, nullptr, folder / "full", {}, {}}};
    fs::create_directories(ways[0].folder);
    if (!PrepareGameFolder(ways[1].name, ways[1].folder, false) ||
        !PrepareGameFolder(ways[3].name, ways[3].folder, true)) {
        fs::remove_all(folder);
        return ZQ::Bench::ExitStatus();
    }
    std::printf("start-up: %d interleaved rounds\n", rounds);
    PrintLoad("before");
    for (int round = 0; round < rounds; ++round) {
        for (CWay& way : ways) {
            const CStart run = Run(way.program, way.argument, way.folder);
            const std::string fault = Fault(run);
            if (!fault.empty()) {
                ZQ::Bench::CannotMeasure(way.name, fault);
                fs::remove_all(folder);
                return ZQ::Bench::ExitStatus();
            }
            way.ms.push_back(run.ms);
            way.mib.push_back(run.peakMiB);
        }
    }
    PrintLoad("after");
    fs::remove_all(folder);
    std::printf("  launch to the end of the first frame, peak resident memory (medians of the rounds):\n");
    for (const CWay& way : ways)
        std::printf("  %-22s %7.1f ms %7.1f MiB\n", way.name, Median(way.ms), Median(way.mib));
    PrintRatio("windowed, time", ways[1].ms, ways[0].ms);
    PrintRatio("windowed, peak memory", ways[1].mib, ways[0].mib);
    PrintRatio("full screen, time", ways[3].ms, ways[2].ms);
    PrintRatio("full screen, peak memory", ways[3].mib, ways[2].mib);
    return 0;
}
