#pragma once

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "bench/Outcome.h"

namespace ZQ::Bench {

// The console output (coloured only on a terminal, so that a saved run reads as text), with each
// run's CPU and wall time per iteration kept by name so that a closing line can compare the cases
// measured in the same run. A case that reported an error is one the run could not measure.
class CCpuTimeReporter : public benchmark::ConsoleReporter {
public:
    CCpuTimeReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        // Under --benchmark_repetitions the median of the repetitions stands for the case.
        for (const Run& run : runs) {
            if (run.error_occurred) {
                if (run.run_type == Run::RT_Iteration) CannotMeasure(run.benchmark_name(), run.error_message);
                m_failed.insert(run.run_name.str());
                continue;
            }
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median") continue;
            m_cpu[run.run_name.str()] = run.GetAdjustedCPUTime();
            m_real[run.run_name.str()] = run.GetAdjustedRealTime();
        }
    }

protected:
    // In the run's own time unit; 0 for a case that failed or did not run.
    double Cpu(const std::string& name) const { return Find(m_cpu, name); }
    double Real(const std::string& name) const { return Find(m_real, name); }
    // Whether every case a closing line needs was measured. A closing line is left out when one
    // was not: with a line saying so when one failed, silently when one was filtered out.
    bool Measured(std::initializer_list<std::string> names) const {
        std::string failed;
        bool all = true;
        for (const std::string& name : names) {
            if (m_failed.count(name)) failed += (failed.empty() ? "" : ", ") + name;
            if (m_cpu.count(name) == 0) all = false;
        }
        if (!failed.empty()) std::printf("(a closing line left out: %s not measured)\n", failed.c_str());
        return all;
    }

private:
    static double Find(const std::map<std::string, double>& values, const std::string& name) {
        auto it = values.find(name);
        return it == values.end() ? 0.0 : it->second;
    }
    std::map<std::string, double> m_cpu, m_real;
    std::set<std::string> m_failed;
};

// Runs the benchmarks between the set-up and the tear-down of what they measure. A set-up that
// fails runs nothing; it, or any case that could not measure, makes the status 1 (Outcome.h).
inline int RunBenchmarks(int argc, char** argv, const char* what, bool (*setup)(), void (*teardown)(),
                         benchmark::BenchmarkReporter& reporter) {
    benchmark::Initialize(&argc, argv);
    if (!setup()) {
        // A set-up that said why has its line already.
        if (CannotMeasureList().empty()) CannotMeasure(std::string(what) + " set-up", "failed");
        teardown();
        return ExitStatus();
    }
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    teardown();
    return ExitStatus();
}

}  // namespace ZQ::Bench
