#include "tests/host/GameProcess.h"

#include "framework/base/EngineRef.h"
#include "tests/host/FlowCoverage.h"

#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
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
    m_env["LIBGL_ALWAYS_SOFTWARE"] = "1";
    m_env["SDL_AUDIODRIVER"] = "dummy";
    m_env["ALSOFT_DRIVERS"] = "null";
    // Every run names the flow rules it matches, for the check that all of them are reached.
    m_env["QUILLORY_FLOW_RULES"] = "1";
}

CGameProcess::~CGameProcess() {
    if (m_folder.empty()) return;
    std::error_code error;
    if (const char* keep = std::getenv("QUILLORY_TEST_PICTURES"))
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(m_folder, error))
            if (entry.path().extension() == ".png")
                fs::copy_file(entry.path(), fs::path(keep) / entry.path().filename(),
                              fs::copy_options::overwrite_existing, error);
    fs::remove_all(m_folder);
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
}

CGameProcess::CResult CGameProcess::Run(const std::vector<std::string>& args, const std::string& program,
                                        double limit) {
    CResult result;
    const std::string exe = program.empty() ? GamePath() : program;
    const std::string outputPath = m_folder + "/output.txt";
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
        FILE* out = std::fopen(outputPath.c_str(), "w");
        if (!out) _exit(126);
        dup2(fileno(out), STDOUT_FILENO);
        dup2(fileno(out), STDERR_FILENO);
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
    int status = 0;
    bool done = false;
    while (!done) {
        const pid_t ended = waitpid(pid, &status, WNOHANG);
        if (ended == pid) {
            done = true;
            break;
        }
        const double spent = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (ended < 0 || spent > limit) {
            kill(-pid, SIGKILL);
            waitpid(pid, &status, 0);
            result.output = "(time limit)\n";
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    result.output += TakeFlowRules(ReadFile(outputPath));
    if (done && WIFEXITED(status)) {
        result.exited = true;
        result.status = WEXITSTATUS(status);
    }
    return result;
}

}  // namespace ZQ::HostTest
