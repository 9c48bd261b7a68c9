#pragma once

#include <string>
#include <vector>

#include "platform/Log.h"

// Counts the log lines of one harness call and keeps them off stderr, handing them to keep when
// it is not null.
class CLogCounter {
public:
    explicit CLogCounter(std::vector<std::string>* keep) {
        ZQ::Platform::SetLogSink([this, keep](const std::string& line) {
            ++m_lines;
            if (keep) keep->push_back(line);
        });
    }
    ~CLogCounter() { ZQ::Platform::SetLogSink({}); }
    CLogCounter(const CLogCounter&) = delete;
    CLogCounter& operator=(const CLogCounter&) = delete;
    int Lines() const { return m_lines; }

private:
    int m_lines = 0;
};
