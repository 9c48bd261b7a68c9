#include "tests/host/GameProcess.h"

#include "framework/base/EngineRef.h"
#include "platform/hge/InputScript.h"
#include "tests/host/FlowCoverage.h"

#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

namespace ZQ::HostTest {

namespace fs = std::filesystem;

std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

void WriteFile(const std::string& path, const std::string& bytes) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

uint32_t PixelOf(const std::string& png, int x, int y) {
    const std::vector<uint32_t> pixels = PixelsOf(png, x, y, 1, 1);
    return pixels.empty() ? 0 : pixels[0];
}

std::vector<uint32_t> PixelsOf(const std::string& png, int x, int y, int w, int h) {
    HGENS::CEngineRef hge;
    const std::string bytes = ReadFile(png);
    if (bytes.empty()) return {};
    HTEXTURE texture = hge->Texture_Load(bytes.data(), static_cast<uint32_t>(bytes.size()));
    if (!texture) return {};
    std::vector<uint32_t> box;
    const int width = hge->Texture_GetWidth(texture, true);
    if (const uint32_t* pixels = hge->Texture_Lock(texture, true, x, y, w, h)) {
        // The lock hands out the picture's own rows: a row is its whole width long.
        for (int row = 0; row < h; ++row)
            for (int column = 0; column < w; ++column)
                box.push_back(pixels[row * width + column] & 0xFFFFFF);
    }
    hge->Texture_Unlock(texture);
    hge->Texture_Free(texture);
    return box;
}

namespace {

// The frame in which the script's last line acts, timed as the engine times it at a fixed step of
// stepMs (a relative line counts from the frame of the line before); 0 when it does not parse.
int LastFrameOf(const std::string& script, int stepMs) {
    Platform::CInputScript parsed;
    std::string error;
    if (stepMs <= 0 || !parsed.Parse(script, &error)) return 0;
    int last = 0;
    for (const Platform::CInputScript::CLine& line : parsed.Lines()) {
        const double base = line.relative ? last : 0;
        const double due = line.when == Platform::CInputScript::EWhen::Frame ? base + line.value
                                                                             : base + line.value / stepMs;
        last = std::max({last, 1, static_cast<int>(std::ceil(due - 1e-9))});
    }
    return last;
}

}  // namespace

std::string WhereTheRunGot(const std::string& output) {
    std::istringstream lines(output);
    std::vector<std::string> screens;
    std::string pictures;
    int frame = 0;
    for (std::string line; std::getline(lines, line);) {
        int shot = 0;
        char path[512] = "";
        if (std::sscanf(line.c_str(), "Screenshot of frame %d: %511[^\n]", &shot, path) == 2) {
            frame = std::max(frame, shot);
            if (std::string(path).rfind("can't write ", 0) != 0)
                pictures += std::string("  ") + path + " (frame " + std::to_string(shot) + ")\n";
        } else if (line.rfind("Create screen \"", 0) == 0) {
            screens.push_back(line.substr(14));
        }
    }
    std::string where =
        frame ? "it had reached frame " + std::to_string(frame) + " or later (its last screenshot)"
              : "it had saved no screenshot";
    const size_t shown = std::min<size_t>(screens.size(), 4);
    where += shown ? "; the last screens it made:" : "; it made no screen";
    for (size_t i = screens.size() - shown; i < screens.size(); ++i)
        where += (i == screens.size() - shown ? " " : ", ") + screens[i];
    return where + "\n" + (pictures.empty() ? "" : "the pictures it saved:\n" + pictures);
}

namespace {

// The runs of one case together stay within its CTest limit: CTest's kill would leave no word of
// how far the run had got.
void CountAgainstTheCaseLimit(double limit) {
    static std::string current;
    static double total = 0;
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string name = test ? std::string(test->test_suite_name()) + "." + test->name() : "";
    if (name != current) {
        current = name;
        total = 0;
    }
    total += limit;
    // A tenth is left for the rest of the case and for CTest's own start.
    EXPECT_LT(total, 0.9 * QUILLORY_CASE_TIMEOUT)
        << "the runs of this case may take " << total << " s, near its CTest limit: split the case";
}

}  // namespace

size_t CGameProcess::CResult::Count(const std::string& fragment) const {
    size_t count = 0;
    for (size_t at = output.find(fragment); at != std::string::npos; at = output.find(fragment, at + 1))
        ++count;
    return count;
}

std::string CGameProcess::CResult::Noise(const std::vector<std::string>& alsoExpected) const {
    // The runs go without the intro's videos in their folders (a shorter start), which it says.
    static const char* const kExpected[] = {"Engine started: ",
                                            "Window fit: ",
                                            "Window mode: ",
                                            "Audio: ",
                                            "Create screen \"",
                                            "Destroy screen \"",
                                            "Screenshot of frame ",
                                            "Input script done",
                                            "VIDEO ERROR: stream open file error"};
    std::istringstream lines(output);
    std::string noise;
    // The sanitizer build's leak checker adds its summary between lines of dashes at the exit.
    bool sanitizerSummary = false;
    for (std::string line; std::getline(lines, line);) {
        if (line.size() >= 20 && line.find_first_not_of('-') == std::string::npos) {
            sanitizerSummary = !sanitizerSummary;
            continue;
        }
        bool expected = line.empty() || sanitizerSummary;
        for (const char* start : kExpected)
            expected = expected || line.rfind(start, 0) == 0;
        for (const std::string& start : alsoExpected)
            expected = expected || line.rfind(start, 0) == 0;
        if (!expected) noise += line + "\n";
    }
    return noise;
}

CGameProcess::CGameProcess() {
    std::string pattern = (fs::temp_directory_path() / "quillory-run-XXXXXX").string();
    if (mkdtemp(pattern.data())) m_folder = pattern;
    m_env["XDG_RUNTIME_DIR"] = m_folder;
    m_env["XDG_DATA_HOME"] = m_folder;
    // Shader programs cached by one run are never half written under another's eyes.
    m_env["XDG_CACHE_HOME"] = m_folder + "/cache";
    m_env["LIBGL_ALWAYS_SOFTWARE"] = "1";
    m_env["SDL_AUDIODRIVER"] = "dummy";
    m_env["ALSOFT_DRIVERS"] = "null";
    // Every run names the flow rules it matches, for the check that all of them are reached.
    m_env["QUILLORY_FLOW_RULES"] = "1";
    // The window is drawn on the frames a picture is taken of and one frame in 16: drawing every
    // frame in software was most of a run's time, and no check reads the others.
    m_env["QUILLORY_DRAW_EVERY"] = "16";
}

CGameProcess::~CGameProcess() {
    if (m_folder.empty()) return;
    std::error_code error;
    if (const char* keep = std::getenv("QUILLORY_TEST_PICTURES")) {
        // Cases run side by side and save pictures of the same names: each case has a folder.
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = test ? std::string(test->test_suite_name()) + "." + test->name() : "other";
        std::replace(name.begin(), name.end(), '/', '_');
        const fs::path into = fs::path(keep) / name;
        fs::create_directories(into, error);
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(m_folder, error))
            if (entry.path().extension() == ".png")
                fs::copy_file(entry.path(), into / entry.path().filename(),
                              fs::copy_options::overwrite_existing, error);
    }
    fs::remove_all(m_folder);
}

void CGameProcess::Stop() {
    std::lock_guard<std::mutex> lock(m_runningMutex);
    if (m_running) kill(-m_running, SIGKILL);
}

std::string CGameProcess::GamePath() {
    return QUILLORY_BINARY_DIR "/quillory";
}

std::string CGameProcess::PackPath() {
    return QUILLORY_BINARY_DIR "/resource.dat";
}

bool CGameProcess::HaveDisplay() {
    return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
}

std::string CGameProcess::CopyExecutable() {
    const std::string target = m_folder + "/bin/quillory";
    fs::create_directories(m_folder + "/bin");
    fs::copy_file(GamePath(), target, fs::copy_options::overwrite_existing);
    return target;
}

void CGameProcess::Script(const std::string& text, int stepMs) {
    const std::string path = m_folder + "/run.txt";
    WriteFile(path, text);
    m_env["QUILLORY_INPUT_SCRIPT"] = path;
    m_env["QUILLORY_FIXED_STEP_MS"] = std::to_string(stepMs);
    m_scriptFrames = LastFrameOf(text, stepMs);
}

double CGameProcess::Limit() const {
    return kLimitFloorSeconds + kLimitSecondsPerFrame * m_scriptFrames;
}

CGameProcess::CResult CGameProcess::Run(const std::vector<std::string>& args, const std::string& program,
                                        double limit) {
    CResult result;
    const std::string exe = program.empty() ? GamePath() : program;
    const std::string outputPath = OutputPath();
    if (limit <= 0) limit = Limit();
    CountAgainstTheCaseLimit(limit);
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        // Its own process group, so that the time limit ends helpers it starts (xvfb-run) too.
        setpgid(0, 0);
        if (chdir(m_folder.c_str()) != 0) _exit(126);
        unsetenv("QUILLORY_INPUT_SCRIPT");
        unsetenv("QUILLORY_FIXED_STEP_MS");
        unsetenv("QUILLORY_FRAME_STATS");
        for (const auto& [name, value] : m_env)
            setenv(name.c_str(), value.c_str(), 1);
        if (m_streams == EStreams::OutputFile) {
            FILE* out = std::fopen(outputPath.c_str(), "w");
            if (!out) _exit(126);
            dup2(fileno(out), STDOUT_FILENO);
            dup2(fileno(out), STDERR_FILENO);
        } else if (m_streams == EStreams::GoneReader) {
            int gone[2];
            if (pipe(gone) != 0) _exit(126);
            close(gone[0]);
            dup2(gone[1], STDOUT_FILENO);
            dup2(gone[1], STDERR_FILENO);
            close(gone[1]);
        } else {
            close(STDIN_FILENO);
            close(STDOUT_FILENO);
            close(STDERR_FILENO);
        }
        rlimit size{m_fileSizeLimit, m_fileSizeLimit};
        if (m_fileSizeLimit > 0 && setrlimit(RLIMIT_FSIZE, &size) != 0) _exit(126);
        std::vector<char*> argv;
        std::string first = exe;
        argv.push_back(first.data());
        std::vector<std::string> copies = args;
        for (std::string& arg : copies)
            argv.push_back(arg.data());
        argv.push_back(nullptr);
        execvp(exe.c_str(), argv.data());
        _exit(127);
    }
    if (pid < 0) return result;
    {
        std::lock_guard<std::mutex> lock(m_runningMutex);
        m_running = pid;
    }
    // The run ends by its script; the watchdog only ends one that hangs. The process is waited for
    // without being reaped first, so the group it kills can never be another's.
    std::mutex mutex;
    std::condition_variable ended;
    bool over = false, killed = false;
    std::thread watchdog([&] {
        std::unique_lock<std::mutex> lock(mutex);
        if (ended.wait_for(lock, std::chrono::duration<double>(limit), [&] { return over; })) return;
        kill(-pid, SIGKILL);
        killed = true;
    });
    siginfo_t info{};
    while (waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT) != 0 && errno == EINTR) {
    }
    {
        std::lock_guard<std::mutex> lock(mutex);
        over = true;
    }
    ended.notify_one();
    watchdog.join();
    {
        std::lock_guard<std::mutex> lock(m_runningMutex);
        m_running = 0;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    result.output = TakeFlowRules(ReadFile(m_streams == EStreams::OutputFile ? outputPath : LogPath()));
    if (killed) {
        char stopped[200];
        std::snprintf(
            stopped, sizeof stopped,
            "(time limit) the run was ended after %.0f s, its limit against a hang of %.0f s (for a "
            "script to frame %d)\n",
            result.seconds, limit, m_scriptFrames);
        result.output += stopped + WhereTheRunGot(result.output);
    } else if (WIFEXITED(status)) {
        result.exited = true;
        result.status = WEXITSTATUS(status);
    }
    return result;
}

}  // namespace ZQ::HostTest
