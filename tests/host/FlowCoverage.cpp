#include "tests/host/FlowCoverage.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <utility>
#include <vector>

#include "framework/streams/Stream.h"
#include "game/GameData.h"
#include "tests/host/GameProcess.h"

namespace ZQ::HostTest {

namespace fs = std::filesystem;

namespace {

constexpr const char* kCheckSuite = "FlowCoverage";

// A test's name as a file name: parameterised tests carry slashes.
std::string FileNameOf(const ::testing::TestInfo& info) {
    std::string name = std::string(info.test_suite_name()) + "." + info.name();
    std::replace(name.begin(), name.end(), '/', '_');
    return name;
}

// Only a ctest run of the host tests makes the folder: runs outside one leave nothing behind.
bool Collecting() {
    std::error_code error;
    return fs::is_directory(FlowCoverageFolder(), error);
}

// A line of the game's log naming a matched rule: its index and the count of rules of the pack.
bool IsRuleLine(const std::string& line, size_t& index, size_t& count) {
    return line.rfind("Flow rule ", 0) == 0 &&
           std::sscanf(line.c_str(), "Flow rule %zu of %zu:", &index, &count) == 2;
}

// The mark of each host test that ended, skipped or not: the check tells a whole run of the
// host tests from a part of them by these.
class CTestMarks : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo& info) override {
        if (!Collecting() || std::strcmp(info.test_suite_name(), kCheckSuite) == 0) return;
        std::ofstream(FlowCoverageFolder() + "/" + FileNameOf(info) + ".test")
            << (info.result()->Skipped() ? "skipped\n" : "ran\n");
    }
};

std::string Quoted(const std::string& name) {
    return name == "None" ? std::string("any screen") : "\"" + name + "\"";
}

// The rules of the pack's gamedata.bin that no recorded run matched, one line each; counts the
// runs of the sample pack among the records (a run of a pack of its own names another count).
std::string Unmatched(const std::vector<std::string>& records, size_t& sampleRuns, size_t& ruleCount) {
    CGameDataTables tables;
    const std::string bytes = ReadFile(QUILLORY_PACK_DIR "/Binary/gamedata.bin");
    CMemoryInputStream in(bytes);
    if (!ReadGameDataTables(in, tables)) return "the pack's gamedata.bin does not read\n";
    const TFlowRuleList& rules = tables.flowRules;
    ruleCount = rules.size();
    std::set<size_t> matched;
    for (const std::string& record : records) {
        std::istringstream lines(record);
        bool sample = false;
        for (size_t index = 0, count = 0; lines >> index >> count;)
            if (count == rules.size()) {
                matched.insert(index);
                sample = true;
            }
        if (sample) ++sampleRuns;
    }
    // The comments are not compiled into the pack: they come from the source, when it still has
    // the pack's rules.
    const nlohmann::json flow =
        nlohmann::json::parse(ReadFile(QUILLORY_SOURCE_DIR "/content/data/flow.json"), nullptr, false);
    const nlohmann::json* sources = nullptr;
    if (flow.is_object() && flow.contains("rules") && flow["rules"].is_array() &&
        flow["rules"].size() == rules.size())
        sources = &flow["rules"];
    std::string list;
    for (size_t i = 0; i < rules.size(); ++i) {
        // A disabled rule matches nothing by design.
        if (matched.count(i) || !rules[i].enabled) continue;
        list += "  rule " + std::to_string(i) + ": \"" + rules[i].eventName + "\" on " +
                Quoted(rules[i].screenName);
        if (rules[i].lastMainScreen != "None") list += " after \"" + rules[i].lastMainScreen + "\"";
        if (rules[i].targetScreen != "None") list += " -> \"" + rules[i].targetScreen + "\"";
        if (sources && (*sources)[i].contains("comment") && (*sources)[i]["comment"].is_string())
            list += "  (" + (*sources)[i]["comment"].get<std::string>() + ")";
        list += "\n";
    }
    return list;
}

// Runs after every host test of a ctest run, as the cleanup of their fixture.
class CFlowCoverageCheck : public ::testing::Test {
public:
    void TestBody() override {
        if (!Collecting()) GTEST_SKIP() << "no host tests ran in this ctest run; all of them: ctest -L host";
        std::map<std::string, std::string> marks;
        std::vector<std::string> records;
        for (const fs::directory_entry& entry : fs::directory_iterator(FlowCoverageFolder())) {
            if (entry.path().extension() == ".test")
                marks[entry.path().stem().string()] = ReadFile(entry.path());
            if (entry.path().extension() == ".rules") records.push_back(ReadFile(entry.path()));
        }
        // Read once: a check run alone later finds no folder and skips.
        fs::remove_all(FlowCoverageFolder());

        std::vector<std::string> missing;
        size_t hostTests = 0;
        const ::testing::UnitTest& unit = *::testing::UnitTest::GetInstance();
        for (int i = 0; i < unit.total_test_suite_count(); ++i) {
            const ::testing::TestSuite& suite = *unit.GetTestSuite(i);
            if (std::strcmp(suite.name(), kCheckSuite) == 0) continue;
            for (int j = 0; j < suite.total_test_count(); ++j, ++hostTests)
                if (!marks.count(FileNameOf(*suite.GetTestInfo(j))))
                    missing.push_back(FileNameOf(*suite.GetTestInfo(j)));
        }
        if (marks.empty()) GTEST_SKIP() << "no host tests ran in this ctest run; all of them: ctest -L host";
        if (!missing.empty())
            GTEST_SKIP() << missing.size() << " of " << hostTests
                         << " host tests did not run in this ctest run (" << missing.front()
                         << ", ...): the check needs them all (ctest -L host)";

        size_t sampleRuns = 0;
        size_t ruleCount = 0;
        const std::string unmatched = Unmatched(records, sampleRuns, ruleCount);
        if (ruleCount > 0 && sampleRuns == 0)
            GTEST_SKIP() << "no run of the game reached the flow (no display?)";
        EXPECT_EQ(unmatched, "")
            << "flow rules of the sample pack (content/data/flow.json, from 0) that none of " << sampleRuns
            << " host runs matched:\n"
            << unmatched;
    }
};

// The check is asked for by its ctest entry (tests/host/CMakeLists.txt) and registered only
// then, so that the listing of the host tests never counts it among them.
const bool kRegistered = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new CTestMarks);
    const char* wanted = std::getenv("QUILLORY_FLOW_COVERAGE_CHECK");
    if (wanted && std::strcmp(wanted, "1") == 0)
        ::testing::RegisterTest(kCheckSuite, "EveryFlowRuleIsMatchedByAHostRun", nullptr, nullptr, __FILE__,
                                __LINE__, []() -> ::testing::Test* { return new CFlowCoverageCheck; });
    return true;
}();

}  // namespace

std::string FlowCoverageFolder() {
    return QUILLORY_FLOW_COVERAGE_DIR;
}

std::string TakeFlowRules(const std::string& output) {
    std::string kept;
    std::set<std::pair<size_t, size_t>> seen;
    for (size_t start = 0; start < output.size();) {
        const size_t newline = output.find('\n', start);
        const size_t end = newline == std::string::npos ? output.size() : newline + 1;
        const std::string line = output.substr(start, end - start);
        size_t index = 0;
        size_t count = 0;
        if (IsRuleLine(line, index, count))
            seen.insert({index, count});
        else
            kept += line;
        start = end;
    }
    if (Collecting()) {
        // One file per run: the host tests run in parallel, and one test may run the game twice.
        static int runs = 0;
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::ofstream record(FlowCoverageFolder() + "/" +
                             (test ? FileNameOf(*test) : std::string("outside")) + "." +
                             std::to_string(getpid()) + "." + std::to_string(runs++) + ".rules");
        for (const auto& [index, count] : seen)
            record << index << " " << count << "\n";
    }
    return kept;
}

}  // namespace ZQ::HostTest
