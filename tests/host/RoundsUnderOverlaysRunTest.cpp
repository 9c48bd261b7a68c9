#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "game/PlayersRecord.h"
#include "game/ProfileVariables.h"
#include "tests/host/GameProcess.h"
#include "tests/host/SaveFiles.h"

namespace ZQ::HostTest::RoundsUnderOverlaysRun {
namespace {

// Each round with what opens over it in its shared scene: Escape's pause (which hides the round
// first and shows it again on return), the in-game menu, and the way back from both. The round
// must stay in view under them and come back without a dark frame: the parts of the screen that
// no card covers (x below 140 or above 660, y above 75 or below 525) stay as they were.
// Frames are 20 ms; without the intro's videos in the run's folder the start takes about 3 s.

struct CBox {
    int x, y, w, h;
};

struct CRoundCase {
    const char* name;
    std::function<CPlayerProfile()> player;
    const char* enter;  // from the start into the round, settled, the pointer where no box is
    int menuX, menuY;   // the round's "menu" button
    std::vector<CBox> boxes;
};

CPlayerProfile Garage() {
    return StageOnePlayer(false);
}

CPlayerProfile Yard() {
    CPlayerProfile ann = StageOnePlayer(false);
    ann.numberVars[NUMVAR_LEVEL] = 2.0f;
    MarkGarageDone(ann);
    return ann;
}

CPlayerProfile Shelf() {
    return StageOneSalePaid(false, 100.0f);
}

CPlayerProfile LivingRoom() {
    return StageOneInTheLivingRoom(500.0f);
}

const CRoundCase kRounds[] = {
    // The garage from the plan (250, 350): the side panel's found things and the room's right.
    {"sort",
     Garage,
     "1 move 400 300\n5s move 400 220\n+1 click\n+3s move 250 350\n+1 click\n+5s move 400 300\n",
     55,
     565,
     {{0, 180, 140, 200}, {670, 0, 130, 600}}},
    // The yard from the plan (600, 350): the cards and the yard's right.
    {"sell",
     Yard,
     "1 move 400 300\n5s move 400 220\n+1 click\n+3s move 600 350\n+1 click\n+6s move 400 300\n",
     55,
     572,
     {{0, 100, 140, 400}, {670, 150, 130, 450}}},
    // "Play" leads to the mini game: its room lies in the dark, its bar of money and time below.
    // Between its time and its "menu" button.
    {"mini",
     Shelf,
     "1 move 400 300\n5s move 400 220\n+1 click\n+4s move 400 300\n",
     560,
     570,
     {{320, 578, 170, 22}}},
    // The living room from the decoration plan (235, 170): its right wall and floor.
    {"decor",
     LivingRoom,
     "1 move 400 300\n5s move 400 220\n+1 click\n+2s move 235 170\n+1 click\n+3s move 400 300\n",
     55,
     490,
     {{670, 0, 130, 500}}},
};

void PrintTo(const CRoundCase& c, std::ostream* out) {
    *out << c.name;
}

constexpr int kFramesBack = 8;

// Pictures every four frames after an overlay was closed, named <round>_<what>_<n>.png.
std::string ShotsBack(const std::string& prefix) {
    std::string script;
    for (int n = 0; n < kFramesBack; ++n)
        script += "+4 screenshot " + prefix + "_" + std::to_string(n) + ".png\n";
    return script;
}

// The before picture, Escape's pause and the way back, the menu ("Leave" at (320, 440) goes back
// to the round) and the way back.
std::string Script(const CRoundCase& c) {
    const std::string name = c.name;
    return std::string(c.enter) + "+0 screenshot " + name + "_before.png\n+1 key Escape\n+2s screenshot " +
           name + "_pause.png\n+0 key Space\n" + ShotsBack(name + "_pause_back") + "+1s move " +
           std::to_string(c.menuX) + " " + std::to_string(c.menuY) + "\n+1 click\n+2s screenshot " + name +
           "_menu.png\n+0 move 320 440\n+1 click\n" + ShotsBack(name + "_menu_back") + "+1s quit\n";
}

// The share of the box's pixels that changed between two pictures by more than a blend or a
// shade would change them.
double ChangedShare(const std::string& first, const std::string& second, const CBox& box) {
    const std::vector<uint32_t> a = PixelsOf(first, box.x, box.y, box.w, box.h);
    const std::vector<uint32_t> b = PixelsOf(second, box.x, box.y, box.w, box.h);
    if (a.empty() || a.size() != b.size()) return 1.0;
    size_t changed = 0;
    for (size_t i = 0; i < a.size(); ++i)
        changed += std::abs(Red(a[i]) - Red(b[i])) + std::abs(Green(a[i]) - Green(b[i])) +
                               std::abs(Blue(a[i]) - Blue(b[i])) >
                           60
                       ? 1
                       : 0;
    return static_cast<double>(changed) / static_cast<double>(a.size());
}

class RoundsUnderOverlaysRunTest : public CGameRunTest, public testing::WithParamInterface<CRoundCase> {
protected:
    // The box as it was before the overlays, but for a tenth of it (a shopper walking by, a
    // counter running on).
    void ExpectInView(const std::string& picture, const CBox& box) {
        const double changed = ChangedShare(Picture((std::string(GetParam().name) + "_before.png").c_str()),
                                            Picture(picture.c_str()), box);
        EXPECT_LT(changed, 0.1) << picture << " at " << box.x << "," << box.y << " " << box.w << "x" << box.h;
    }
};

TEST_P(RoundsUnderOverlaysRunTest, TheRoundStaysInViewUnderThePauseAndTheMenuAndOnTheWayBack) {
    const CRoundCase& c = GetParam();
    WriteSaveFile(game.SettingFile(), OnePlayer(L"Ann", c.player()));
    const CGameProcess::CResult run = Play(Script(c).c_str());
    for (const char* screen : {"PauseScreen", "InGameMenuScreen"})
        EXPECT_TRUE(run.Has(std::string("Create screen \"") + screen + "\"")) << screen << "\n" << run.output;
    const std::string name = c.name;
    for (const CBox& box : c.boxes) {
        ExpectInView(name + "_pause.png", box);
        ExpectInView(name + "_menu.png", box);
        for (const char* way : {"_pause_back_", "_menu_back_"})
            for (int n = 0; n < kFramesBack; ++n)
                ExpectInView(name + way + std::to_string(n) + ".png", box);
    }
}

INSTANTIATE_TEST_SUITE_P(Rounds, RoundsUnderOverlaysRunTest, testing::ValuesIn(kRounds),
                         [](const testing::TestParamInfo<CRoundCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace ZQ::HostTest::RoundsUnderOverlaysRun
