/*
 * Checks that RunBenchmarks ends a run with status 1 and lines naming what could not be measured
 * and why, when the set-up fails or a benchmark skips with an error, and with status 0 and no
 * "cannot measure" line when all is measured. Each case clears the shared list and the registered
 * benchmarks, registers its own, sets the set-up result and captures stdout around a short run.
 */
#include <benchmark/benchmark.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bench/CpuTimeReporter.h"

namespace {

// Read by SampleSetup; each case sets it before its run.
bool g_setupSucceeds = true;

bool SampleSetup() {
    return g_setupSucceeds;
}

void SampleTeardown() {}

void Measures(benchmark::State& state) {
    // The loop body keeps the benchmark from being optimised away.
    for (auto _ : state)
        benchmark::DoNotOptimize(state.iterations());
}

void ReportsAnError(benchmark::State& state) {
    // Errors without iterating, so that run counts as not measured.
    state.SkipWithError("the fixture came out otherwise");
}

// A run that measured nothing, or not everything, must not end as one that measured all.
TEST(BenchOutcomeTest, ARunThatCouldNotMeasureEndsWithStatusOneAndLinesNamingWhatAndWhy) {
    struct CCase {
        const char* name;
        bool setupSucceeds;
        bool withError;
        int status;
        std::vector<std::string> lines;
    };
    const CCase cases[] = {
        {"all measured", true, false, 0, {}},
        {"the set-up failed",
         false,
         false,
         1,
         {"cannot measure: sample set-up: failed\n", "not measured: sample set-up\n"}},
        {"a case reported an error",
         true,
         true,
         1,
         {"cannot measure: BM_ReportsAnError: the fixture came out otherwise\n",
          "not measured: BM_ReportsAnError\n"}},
    };
    for (const CCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The list is shared across runs; clearing it keeps an earlier case's entries out of this
        // one.
        ZQ::Bench::CannotMeasureList().clear();
        benchmark::ClearRegisteredBenchmarks();
        benchmark::RegisterBenchmark("BM_Measures", Measures);
        if (c.withError) benchmark::RegisterBenchmark("BM_ReportsAnError", ReportsAnError);
        g_setupSucceeds = c.setupSucceeds;
        // A minimum time of 0.001 s keeps each run short; the strings give argv writable char
        // buffers.
        std::string program = "outcome_tests", quick = "--benchmark_min_time=0.001";
        char* argv[] = {program.data(), quick.data(), nullptr};
        ZQ::Bench::CCpuTimeReporter reporter;
        testing::internal::CaptureStdout();
        // argc is 2: the null entry ends argv and is not counted.
        const int status =
            ZQ::Bench::RunBenchmarks(2, argv, "sample", &SampleSetup, &SampleTeardown, reporter);
        const std::string output = testing::internal::GetCapturedStdout();
        EXPECT_EQ(status, c.status) << output;
        for (const std::string& line : c.lines)
            EXPECT_NE(output.find(line), std::string::npos) << line << "in:\n" << output;
        // The all-measured case must also print no "cannot measure" line.
        if (c.lines.empty()) {
            EXPECT_EQ(output.find("cannot measure"), std::string::npos) << output;
        }
    }
}

}  // namespace
