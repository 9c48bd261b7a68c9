#pragma once

#include <string>

namespace ZQ::HostTest {

// Which flow rules of the sample pack the host runs reach. Every run of the game logs the rules
// it matches (QUILLORY_FLOW_RULES=1). While the coverage folder is there (a ctest run of the host
// tests makes it before them), each run keeps the indices it saw in a file of its own there and
// each host test leaves a mark that it ran; the check after them all (host_flow_rules_all_matched)
// reads them, names every rule no run matched and takes the folder away.
std::string FlowCoverageFolder();

// The output of a run without its lines of matched rules, which no test is to see; their indices
// go to a file of the run in the coverage folder when it is there.
std::string TakeFlowRules(const std::string& output);

}  // namespace ZQ::HostTest
