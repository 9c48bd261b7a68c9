#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace ZQ::Bench {

// What a run could not measure: a set-up that failed, a case that reported an error, a fixture
// that came out other than the benchmark says. Each is printed as a line of its own as it is
// found ("cannot measure: <what>: <why>", which scripts/bench gathers) and makes the run end with
// status 1, so that a run that measured nothing is not taken for one that passed.
inline std::vector<std::string>& CannotMeasureList() {
    static std::vector<std::string> list;
    return list;
}

inline void CannotMeasure(const std::string& what, const std::string& why) {
    std::fflush(stdout);
    std::printf("cannot measure: %s: %s\n", what.c_str(), why.c_str());
    std::fflush(stdout);
    CannotMeasureList().push_back(what);
}

// For set-ups that return false on the first thing that failed.
inline bool SetupFailed(const std::string& what, const std::string& why) {
    CannotMeasure(what, why);
    return false;
}

// 0 when everything was measured; else a closing line names what was not, and 1.
inline int ExitStatus() {
    const std::vector<std::string>& list = CannotMeasureList();
    if (list.empty()) return 0;
    std::string names;
    for (const std::string& name : list)
        names += (names.empty() ? "" : ", ") + name;
    std::printf("not measured: %s\n", names.c_str());
    std::fflush(stdout);
    return 1;
}

}  // namespace ZQ::Bench
