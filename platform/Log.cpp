#include "platform/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/os/AtomicFile.h"

namespace ZQ::Platform {

namespace {

struct CLogState {
    int file = -1;
    std::string path;
    TLogSink sink;
    ~CLogState() {
        if (file >= 0) ::close(file);
    }
};

CLogState& State() {
    // Never destroyed, so services released at process exit can still log.
    static CLogState* state = new CLogState;
    return *state;
}

constexpr const char* kStderrOnly = "; the log goes to standard error only";

// To the sink or stderr, not to the file.
void Emit(const std::string& line) {
    CLogState& state = State();
    if (state.sink) {
        state.sink(line);
    } else {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
}

bool WriteLine(int fd, const std::string& line) {
    const std::string text = line + "\n";
    return WriteAll(fd, text.data(), text.size());
}

// The log file, opened as the saves are written. Never waits: a named pipe without a reader
// fails the non-blocking open at once. A regular file of one name is truncated and used; a link
// to anything, or a file with other names too (a hard link), loses only this name and a new file
// takes its place, so that nothing it reached is written. A pipe, a device or a folder is
// refused. -1 with the line saying why in `line` when there is no file; `line` may also hold a
// note for the new file.
int OpenLogFile(const std::string& path, std::string& line) {
    const int kFlags = O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    const std::string name = "\"" + path + "\"";
    auto refuse = [&](const std::string& why) {
        line = "Can't open the log file " + name + why + kStderrOnly;
        return -1;
    };
    for (int attempt = 0; attempt < 2; ++attempt) {
        // The second attempt only ever makes a new file, whatever was put there meanwhile.
        const int fd = ::open(path.c_str(), attempt == 0 ? kFlags : kFlags | O_EXCL, 0644);
        const int openError = errno;
        struct stat info {};
        if (fd >= 0 && ::fstat(fd, &info) != 0) info.st_mode = 0;
        if (fd >= 0 && S_ISREG(info.st_mode) && info.st_nlink <= 1) {
            ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
            if (::ftruncate(fd, 0) == 0) return fd;
            const int error = errno;
            ::close(fd);
            return refuse(std::string(" (") + std::strerror(error) + ")");
        }
        if (fd >= 0) ::close(fd);
        struct stat entry {};
        const bool seen = ::lstat(path.c_str(), &entry) == 0;
        const bool link = fd < 0 && openError == ELOOP && seen && S_ISLNK(entry.st_mode);
        const bool otherNames = fd >= 0 && S_ISREG(info.st_mode);
        if (attempt == 0 && (link || otherNames)) {
            if (::unlink(path.c_str()) != 0) return refuse(std::string(" (") + std::strerror(errno) + ")");
            line = "The log file " + name + (link ? " was a link" : " had other names") +
                   "; a new file takes its place";
            continue;
        }
        if (fd >= 0 || (seen && !S_ISREG(entry.st_mode) && !S_ISLNK(entry.st_mode)))
            return refuse(": it is not a regular file");
        return refuse(std::string(" (") + std::strerror(openError) + ")");
    }
    return -1;
}

}  // namespace

void VLog(const char* format, va_list args) {
    char buffer[2048];
    int n = std::vsnprintf(buffer, sizeof(buffer), format, args);
    if (n < 0) return;
    std::string line(buffer,
                     static_cast<size_t>(n) < sizeof(buffer) ? static_cast<size_t>(n) : sizeof(buffer) - 1);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.pop_back();

    Emit(line);
    CLogState& state = State();
    if (state.file >= 0 && !WriteLine(state.file, line)) {
        // A full disk or the file-size limit: the file is given up with one line, never a retry.
        const int error = errno;
        ::close(state.file);
        state.file = -1;
        Emit("Can't write the log file \"" + state.path + "\" (" + std::strerror(error) + ")" + kStderrOnly);
    }
}

void Log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    VLog(format, args);
    va_end(args);
}

bool SetLogFile(const std::string& path) {
    CLogState& state = State();
    if (state.file >= 0) {
        ::close(state.file);
        state.file = -1;
    }
    state.path = path;
    if (path.empty()) return true;
    std::string line;
    state.file = OpenLogFile(path, line);
    if (!line.empty()) Log("%s", line.c_str());
    return state.file >= 0;
}

void SetLogSink(TLogSink sink) {
    State().sink = std::move(sink);
}

CLogCapture::CLogCapture() {
    SetLogSink([this](const std::string& line) { m_lines.push_back(line); });
}

CLogCapture::~CLogCapture() {
    SetLogSink({});
}

bool CLogCapture::Contains(const std::string& fragment) const {
    for (const std::string& line : m_lines)
        if (line.find(fragment) != std::string::npos) return true;
    return false;
}

namespace {

// A request made through the environment variable name set to "1", read once.
bool EnvRequest(const char* name) {
    const char* value = std::getenv(name);
    return value && std::strcmp(value, "1") == 0;
}

bool& FrameStats() {
    static bool wanted = EnvRequest("QUILLORY_FRAME_STATS");
    return wanted;
}

bool& FlowRuleTrace() {
    static bool wanted = EnvRequest("QUILLORY_FLOW_RULES");
    return wanted;
}

bool& ItemDrawTrace() {
    static bool wanted = EnvRequest("QUILLORY_ITEM_DRAWS");
    return wanted;
}

}  // namespace

bool FrameStatsWanted() {
    return FrameStats();
}

void SetFrameStats(bool wanted) {
    FrameStats() = wanted;
}

bool FlowRuleTraceWanted() {
    return FlowRuleTrace();
}

void SetFlowRuleTrace(bool wanted) {
    FlowRuleTrace() = wanted;
}

bool ItemDrawTraceWanted() {
    return ItemDrawTrace();
}

void SetItemDrawTrace(bool wanted) {
    ItemDrawTrace() = wanted;
}

}  // namespace ZQ::Platform
