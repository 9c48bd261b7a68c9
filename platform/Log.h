#pragma once

#include <cstdarg>
#include <functional>
#include <string>
#include <vector>

namespace ZQ::Platform {

// The engine's printf-style log: every line goes to stderr and to the log file, if one is set.
void Log(const char* format, ...) __attribute__((format(printf, 1, 2)));
void VLog(const char* format, va_list args);

// Opens (truncating) the file that receives a copy of every line; an empty path closes it.
// Opened as the saves are written, never through a link and never waiting on a named pipe: a
// link, or a file that has other names too, is replaced by a new file (its target untouched); a
// pipe, a device or a folder is refused. False when there is no file; a line says why, on stderr
// (the log itself cannot hold it), and the log goes on there. A write to the file that fails (a
// full disk, the file-size limit) gives it up with one such line.
bool SetLogFile(const std::string& path);

// Receives every line (without a trailing newline) in place of stderr; empty restores stderr.
using TLogSink = std::function<void(const std::string&)>;
void SetLogSink(TLogSink sink);

// Frame figures (frame rate, clamped frame times) are logged only on request: the environment
// variable QUILLORY_FRAME_STATS=1, read once, or SetFrameStats for tests.
bool FrameStatsWanted();
void SetFrameStats(bool wanted);

// Each flow rule that matches an event is logged by its index on request: the environment
// variable QUILLORY_FLOW_RULES=1, read once, or SetFlowRuleTrace for tests. The host tests
// gather them to find the rules no run reaches.
bool FlowRuleTraceWanted();
void SetFlowRuleTrace(bool wanted);

// The hidden-object round's item draws ("#0 Generated: ...", one line per attempt) are logged
// on request: QUILLORY_ITEM_DRAWS=1, read once, or SetItemDrawTrace for tests.
bool ItemDrawTraceWanted();
void SetItemDrawTrace(bool wanted);

// Whether a failure that a caller meets again and again (at every load and save) is new, so that
// each is named once: until Clear (it went away) or another one comes.
class CRepeatedFailure {
public:
    bool IsNew(const std::string& what) {
        if (m_reported && what == m_last) return false;
        m_last = what;
        m_reported = true;
        return true;
    }
    void Clear() { m_reported = false; }

private:
    std::string m_last;
    bool m_reported = false;
};

// Collects the log lines written during its lifetime, for tests.
class CLogCapture {
public:
    CLogCapture();
    ~CLogCapture();
    CLogCapture(const CLogCapture&) = delete;
    CLogCapture& operator=(const CLogCapture&) = delete;

    const std::vector<std::string>& Lines() const { return m_lines; }
    bool Contains(const std::string& fragment) const;
    void Clear() { m_lines.clear(); }

private:
    std::vector<std::string> m_lines;
};

}  // namespace ZQ::Platform
