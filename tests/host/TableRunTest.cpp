#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "game/PlayersRecord.h"
#include "game/ProfileVariables.h"
#include "tests/host/GameProcess.h"
#include "tests/host/SaveFiles.h"

namespace ZQ::HostTest::TableRun {
namespace {

// The kitchen table played headless. It follows the first comic of a new game: the run's folder
// has no intro video, so the newspaper ends at once, and the comic is seen, so it ends at once too.
//
// The table's things: ring (150, 240), box (360, 190), envelope (590, 230), tax paper (250, 420),
// photo (500, 410); "skip" and "continue" at (700, 550). A message's "ok" is at (460, 370), the
// tutorial page's at (400, 400). The main menu's "Play" is at (400, 220).
const char* const kTableRun = R"(
1       move 400 300
5s      move 400 220
+1      click
+2s     screenshot table.png
+0      move 150 240
+1      click
+1s     screenshot ring.png
+0      move 460 370
+1      click
+1s     move 360 190
+1      click
+1s     screenshot box.png
+0      move 400 400
+1      click
+1s     move 590 230
+1      click
+1s     move 460 370
+1      click
+1s     move 250 420
+1      click
+1s     move 460 370
+1      click
+1s     screenshot four.png
+0      move 500 410
+1      click
+1s     move 460 370
+1      click
+1s     screenshot continue.png
+1      move 700 550
+10     screenshot entered.png
+0      click
+3s     screenshot plan.png
+0      quit
)";

constexpr const wchar_t* kPlayer = L"Ann";

// A player who has not started a game, tutorials on.
void WriteSave(const std::string& path) {
    CPlayerProfile ann = StageOnePlayer(true);
    // Not started: the new game's rule sets the stage.
    for (int32_t key : {NUMVAR_STAGE, NUMVAR_LEVEL, NUMVAR_STAGE_LEVEL_COUNT})
        ann.numberVars.erase(key);
    ann.stringVars.clear();
    // The plan's page is seen: the run ends on the plan without it.
    ann.shownTutorials = {"sort_plan"};
    ann.shownComics = {"comics.Stage1"};
    WriteSaveFile(path, OnePlayer(kPlayer, ann));
}

CPlayerProfile ReadPlayer(const std::string& path) {
    return ReadSavedPlayer(path, kPlayer);
}

// The black edge of the tutorial arrow.
bool IsArrow(uint32_t rgb) {
    return Red(rgb) + Green(rgb) + Blue(rgb) < 60;
}

int CountArrowPixels(const std::string& png, int x, int y, int w, int h) {
    int count = 0;
    for (uint32_t rgb : PixelsOf(png, x, y, w, h))
        count += IsArrow(rgb) ? 1 : 0;
    return count;
}

// Some pixel of the box (both corners inside) is near white: a caption's letters.
bool HasLightPixel(const std::string& png, int left, int top, int right, int bottom) {
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x) {
            const uint32_t rgb = PixelOf(png, x, y);
            if (Red(rgb) > 200 && Green(rgb) > 200 && Blue(rgb) > 200) return true;
        }
    return false;
}

using TableRunTest = CGameRunTest;

TEST_F(TableRunTest, FiveThingsLookedAtLeadOnThroughContinue) {
    WriteSave(game.SettingFile());
    game.Script(kTableRun);
    const CGameProcess::CResult run = game.Run();
    ASSERT_TRUE(run.exited) << run.output;
    EXPECT_TRUE(run.Has("Create screen \"TableScreen\"")) << run.output;
    // Four messages and the box's tutorial page, then on to the plan.
    EXPECT_EQ(run.Count("Create screen \"WarningScreen\""), 4u) << run.output;
    EXPECT_EQ(run.Count("Create screen \"TutorialScreen\""), 1u) << run.output;
    EXPECT_TRUE(run.Has("Destroy screen \"TableScreen\"\nCreate screen \"SortBluePrintScreen\""))
        << run.output;
    // The ring's message shows the ring large on its card, over the table.
    const uint32_t ring = PixelOf(Picture("ring.png"), 227, 292);
    EXPECT_TRUE(Red(ring) > 200 && Green(ring) > 170 && Blue(ring) < 100) << std::hex << ring;
    // Nothing of the envelope, its neighbour in the texture, bleeds in as a dark line along the
    // left edge of the tax paper (250, 420), drawn four times its size.
    int dark = 0;
    for (uint32_t rgb : PixelsOf(Picture("table.png"), 212, 400, 12, 40))
        dark += Red(rgb) < 130 ? 1 : 0;
    EXPECT_EQ(dark, 0) << Picture("table.png");
    // "skip" until the fifth thing, then "continue", whose longer caption reaches further left.
    EXPECT_FALSE(HasLightPixel(Picture("four.png"), 655, 545, 670, 556)) << Picture("four.png");
    EXPECT_TRUE(HasLightPixel(Picture("continue.png"), 655, 545, 670, 556)) << Picture("continue.png");
    // The arrow points down at "continue" from above; its caption stays clear.
    EXPECT_GT(CountArrowPixels(Picture("continue.png"), 680, 470, 40, 64), 10) << Picture("continue.png");
    EXPECT_EQ(CountArrowPixels(Picture("continue.png"), 640, 536, 120, 28), 0) << Picture("continue.png");
    const CPlayerProfile ann = ReadPlayer(game.SettingFile());
    EXPECT_NE(std::find(ann.shownTutorials.begin(), ann.shownTutorials.end(), "kitchen_box"),
              ann.shownTutorials.end());
}

}  // namespace
}  // namespace ZQ::HostTest::TableRun
