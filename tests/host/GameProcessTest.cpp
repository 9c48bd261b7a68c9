// The harness's time limit: a run ends by its script, and the limit, set from the script's last
// frame, only ends one that hangs, saying how far it got.
#include <gtest/gtest.h>

#include "tests/host/GameProcess.h"

namespace ZQ::HostTest::GameProcess {
namespace {

TEST(GameProcessTest, TheLimitGrowsWithTheFrameOfTheScriptsLastLine) {
    const struct {
        const char* script;
        int stepMs;
        int lastFrame;
    } cases[] = {
        {"120 quit\n", 20, 120},
        {"2.5s quit\n", 50, 50},
        {"10 move 1 1\n+5 click\n+1s key Return\n+2 quit\n", 20, 67},
        {"100 move 1 1\n50 quit\n", 20, 100},  // a time already passed acts at once
        {"1 fly away\n", 20, 0},               // a faulty line: the game stops at its start
    };
    for (const auto& c : cases) {
        CGameProcess game;
        game.Script(c.script, c.stepMs);
        EXPECT_EQ(game.Limit(),
                  CGameProcess::kLimitFloorSeconds + CGameProcess::kLimitSecondsPerFrame * c.lastFrame)
            << c.script;
    }
}

TEST(GameProcessTest, ARunPastItsLimitIsEndedAndSaysSo) {
    CGameProcess game;
    const CGameProcess::CResult run = game.Run({"600"}, "sleep", 1);
    EXPECT_FALSE(run.exited);
    EXPECT_TRUE(run.Has("(time limit) the run was ended after ")) << run.output;
    EXPECT_TRUE(run.Has("it had saved no screenshot; it made no screen")) << run.output;
}

class GameProcessRunTest : public CGameRunTest {};

// From the lines the game really logs.
TEST_F(GameProcessRunTest, HowFarARunGotNamesItsLastScreenshotTheScreensItMadeAndItsPictures) {
    const CGameProcess::CResult run =
        Play("10 screenshot first.png\n+5 screenshot second.png\n+0 screenshot none/third.png\n+1 quit\n");
    const std::string where = WhereTheRunGot(run.output);
    EXPECT_NE(where.find("it had reached frame 15 or later"), std::string::npos) << where;
    EXPECT_NE(where.find("the last screens it made: \"PublisherScreen\", \"SplashScreen\""),
              std::string::npos)
        << where;
    // A picture the game could not write is none.
    EXPECT_NE(where.find("saved:\n  first.png (frame 10)\n  second.png (frame 15)\n"), std::string::npos)
        << where;
    EXPECT_EQ(where.find("third"), std::string::npos) << where;
}

}  // namespace
}  // namespace ZQ::HostTest::GameProcess
