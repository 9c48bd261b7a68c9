#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace ZQ::Bench {

// The console output, with each run's CPU time per iteration kept by name so that a closing
// line can compare the cases measured in the same run.
class CCpuTimeReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (!run.error_occurred) m_cpu[run.benchmark_name()] = run.GetAdjustedCPUTime();
    }

protected:
    // In the run's own time unit; 0 for a case that failed or did not run.
    double Cpu(const std::string& name) const {
        auto it = m_cpu.find(name);
        return it == m_cpu.end() ? 0.0 : it->second;
    }

private:
    std::map<std::string, double> m_cpu;
};

// Runs the benchmarks between the set-up and the tear-down of what they measure; a failed set-up
// prints one line and runs nothing, as benchmarks never fail the build.
inline int RunBenchmarks(int argc, char** argv, const char* what, bool (*setup)(), void (*teardown)(),
                         benchmark::BenchmarkReporter& reporter) {
    benchmark::Initialize(&argc, argv);
    if (!setup()) {
        std::fprintf(stderr, "%s benchmark: set-up failed\n", what);
        teardown();
        return 0;
    }
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    teardown();
    return 0;
}

}  // namespace ZQ::Bench
