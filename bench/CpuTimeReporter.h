#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace ZQ::Bench {

// The console output, with each run's CPU and wall time per iteration kept by name so that a
// closing line can compare the cases measured in the same run.
class CCpuTimeReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        // Under --benchmark_repetitions the median of the repetitions stands for the case.
        for (const Run& run : runs) {
            if (run.error_occurred || (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median"))
                continue;
            m_cpu[run.run_name.str()] = run.GetAdjustedCPUTime();
            m_real[run.run_name.str()] = run.GetAdjustedRealTime();
        }
    }

protected:
    // In the run's own time unit; 0 for a case that failed or did not run.
    double Cpu(const std::string& name) const { return Find(m_cpu, name); }
    double Real(const std::string& name) const { return Find(m_real, name); }

private:
    static double Find(const std::map<std::string, double>& values, const std::string& name) {
        auto it = values.find(name);
        return it == values.end() ? 0.0 : it->second;
    }
    std::map<std::string, double> m_cpu, m_real;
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
