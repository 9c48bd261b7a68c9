#pragma once

#include <benchmark/benchmark.h>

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

}  // namespace ZQ::Bench
