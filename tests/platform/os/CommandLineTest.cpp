/*
 * Checks that SplitCommandLine breaks a line into tokens at blanks and tabs, with a leading quote
 * grouping blanks into one token, and that BuildWindowsCommandLine and BuildWindowsArguments join
 * argument arrays into lines that split back into exactly the same arrays.
 */
#include <gtest/gtest.h>

#include "platform/os/CommandLine.h"

namespace ZQ::Platform::Test {
namespace {

using TTokens = std::vector<std::string>;

TEST(CommandLineTest, SplitFollowsTheQuoteRule) {
    struct CCase {
        const char* line;
        TTokens tokens;
    } cases[] = {
        {"", {}},
        {"   ", {}},
        {"game /cr a b", {"game", "/cr", "a", "b"}},
        {"  game\t\tlevel  ", {"game", "level"}},
        {"\"C:\\My Games\\q.exe\" /cr", {"C:\\My Games\\q.exe", "/cr"}},
        {"\"a\"b c\" d", {"a\"b c", "d"}},  // a quote inside a token does not end it
        {"\"unclosed token", {"unclosed token"}},
        {"\"\" x", {"", "x"}},
        {"x\"y z", {"x\"y", "z"}},
    };
    for (const CCase& c : cases)
        EXPECT_EQ(SplitCommandLine(c.line), c.tokens) << c.line;
}

TEST(CommandLineTest, JoinedArgumentsSplitBackIntoThemselves) {
    // An empty argument and ones holding spaces are among the five, so the expected line shows
    // those quoted while the plain ones stay bare.
    const char* argv[] = {"/opt/quill ory/game", "/cr", "src dir/effects.as", "", "out.bs"};
    std::string line = BuildWindowsCommandLine(5, argv);
    EXPECT_EQ(line, "\"/opt/quill ory/game\" /cr \"src dir/effects.as\" \"\" out.bs");
    EXPECT_EQ(SplitCommandLine(line), TTokens(argv, argv + 5));
    // BuildWindowsArguments leaves out argv[0], so with a count of 1 nothing is left to join.
    EXPECT_EQ(BuildWindowsArguments(5, argv), "/cr \"src dir/effects.as\" \"\" out.bs");
    EXPECT_EQ(BuildWindowsArguments(1, argv), "") << "no arguments: an empty command line";
}

// Whatever the arguments hold, quotes and blanks included, the joined line splits back into
// exactly them.
TEST(CommandLineTest, ArgumentsWithQuotesSplitBackIntoThemselves) {
    const TTokens cases[] = {
        {"say \" hi"},
        {"\""},
        {"\"\""},
        {"\"quoted\""},
        {"\"start"},
        {"end\""},
        {"a\"b"},
        {"x \"y\" z", "two \"\" in a row"},
        {"quote then tab\"\t", "", " "},
        {"/cr", "C:\\My Games\\", "out \"1\".bs"},
    };
    for (const TTokens& args : cases) {
        // Each case is given a program name first, since both the joined line and the expected
        // tokens begin with it.
        std::vector<const char*> argv = {"game"};
        for (const std::string& arg : args)
            argv.push_back(arg.c_str());
        const std::string line = BuildWindowsCommandLine(static_cast<int>(argv.size()), argv.data());
        TTokens expected = {"game"};
        expected.insert(expected.end(), args.begin(), args.end());
        EXPECT_EQ(SplitCommandLine(line), expected) << line;
    }
}

}  // namespace
}  // namespace ZQ::Platform::Test
