#include "platform/Log.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace ZQ::Platform {

namespace {

struct CLogState {
    FILE* file = nullptr;
    TLogSink sink;
    ~CLogState() {
        if (file) std::fclose(file);
    }
};

CLogState& State() {
    // Never destroyed, so services released at process exit can still log.
    static CLogState* state = new CLogState;
    return *state;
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

    CLogState& state = State();
    if (state.sink) {
        state.sink(line);
    } else {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
    if (state.file) {
        std::fprintf(state.file, "%s\n", line.c_str());
        std::fflush(state.file);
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
    if (state.file) {
        std::fclose(state.file);
        state.file = nullptr;
    }
    if (path.empty()) return true;
    state.file = std::fopen(path.c_str(), "w");
    return state.file != nullptr;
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
