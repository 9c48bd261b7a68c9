#pragma once

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace ZQ::Bench {

// For benchmarks that measure their cases in interleaved rounds (every case once per round, round
// after round), so a change in the machine's load falls on all of them alike, and print medians
// over the rounds.

inline double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The median over the rounds of a[r] / b[r]: how a grows against b, each round against itself.
inline double MedianRatio(const std::vector<double>& a, const std::vector<double>& b) {
    std::vector<double> ratios;
    for (size_t r = 0; r < a.size() && r < b.size(); ++r)
        if (b[r] > 0) ratios.push_back(a[r] / b[r]);
    return Median(ratios);
}

// --name=N from the command line; a short run (--benchmark_min_time, as scripts/bench --quick
// gives) takes quick instead of normal.
inline int Option(int argc, char** argv, const char* name, int normal, int quick) {
    int value = normal;
    const size_t length = std::strlen(name);
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--benchmark_min_time", 20) == 0) value = quick;
        if (std::strncmp(argv[i], name, length) == 0 && argv[i][length] == '=')
            return std::max(1, std::atoi(argv[i] + length + 1));
    }
    return value;
}

// Milliseconds of this thread's CPU time.
inline double ThreadCpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

inline double WallMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace ZQ::Bench
