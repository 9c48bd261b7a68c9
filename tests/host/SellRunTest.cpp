#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "framework/base/EngineRef.h"
#include "framework/streams/Stream.h"
#include "game/PlayersRecord.h"
#include "game/ProfileVariables.h"
#include "game/SaveData.h"
#include "tests/host/GameProcess.h"

namespace ZQ::HostTest {
namespace {

// The yard sale of stage 1 played headless from a save in which the garage is done: the main
// menu's "Play" leads to the house plan, whose yard (at (600, 350)) opens the sale. Frames are
// 50 ms. The first customer stands on the yard's entry cell, his foot point at (660, 120); the
// first card's place is centred on (100, 169) with its clock at (30, 169).
//
// Nothing is done in the yard: the cards come after the opening pause, run out one by one and
// the sale ends lost, back on the plan.
const char* const kIdleRun = R"(
1       move 400 300
18s     move 400 220
+1      click
+3s     move 600 350
+1      click
+1500ms screenshot opening.png
+4s     screenshot cards.png
+4s     screenshot walking.png
+45s    screenshot plan.png
+0      quit
)";

// The in-game menu's "quit" (at (480, 440)) asks first; "yes" (at (320, 340)) leaves the sale.
const char* const kLeaveRun = R"(
1       move 400 300
18s     move 400 220
+1      click
+3s     move 600 350
+1      click
+6s     move 55 572
+1      click
+2s     move 480 440
+1      click
+2s     move 320 340
+1      click
+4s     screenshot plan.png
+0      quit
)";

constexpr const wchar_t* kPlayer = L"Ann";
constexpr int32_t kDataVersion = 3;  // of content/data/players.json

// One player on stage 1, level 2 (the yard), tutorials off, five hints; the garage done with its
// six things found, the bicycle and the radio repaired.
void WriteSave(const std::string& path, bool tutorials) {
    CPlayersRecord players;
    players.dataVersion = kDataVersion;
    players.currentName = kPlayer;
    CPlayerProfile& ann = players.profiles[kPlayer];
    ann.name = kPlayer;
    ann.numberVars = {{NUMVAR_FULL_SCREEN, 0.0f},
                      {NUMVAR_MUSIC_VOLUME, 0.0f},
                      {NUMVAR_SOUND_VOLUME, 50.0f},
                      {NUMVAR_TUTORIALS, tutorials ? 1.0f : 0.0f},
                      {NUMVAR_STAGE, 1.0f},
                      {NUMVAR_LEVEL, 2.0f},
                      {NUMVAR_STAGE_LEVEL_COUNT, 2.0f},
                      {NUMVAR_HINTS, 5.0f},
                      {NUMVAR_MONEY, 100.0f}};
    ann.stringVars[STRVAR_LEVEL] = "Stage1_1";
    CLevelProgressRecord& garage = ann.levelProgress["Stage1_1"];
    garage.generatedItems = {"Stage1_1.bicycle", "Stage1_1.radio",   "Stage1_1.wrench",
                             "Stage1_1.hammer",  "Stage1_1.toolbox", "Stage1_1.tyre"};
    garage.objectStates = {{true, 9, "Stage1_1.bicycle"},  {true, 10, "Stage1_1.radio"},
                           {false, 1, "Stage1_1.wrench"},  {false, 2, "Stage1_1.hammer"},
                           {false, 6, "Stage1_1.toolbox"}, {false, 3, "Stage1_1.tyre"}};
    garage.itemsFound = 6;
    garage.helpersFound = 2;
    garage.moneyEarned = 130.0f;
    garage.timeUsed = 100.0f;
    players.profiles[L""] = CPlayerProfile();
    CMemoryOutputStream out;
    for (int32_t value : {50, 0, 0, 0}) {
        const uint8_t bytes[4] = {uint8_t(value >> 24), uint8_t(value >> 16), uint8_t(value >> 8),
                                  uint8_t(value)};
        out.Write(bytes, 4);
    }
    WriteSavedPlayers(out, players);
    WriteFile(path, out.Bytes());
}

CPlayerProfile ReadPlayer(const std::string& path) {
    const std::string bytes = ReadFile(path);
    CPlayersRecord players;
    if (bytes.size() < 16) return {};
    players.dataVersion = kDataVersion;
    CMemoryInputStream in(bytes);
    in.Skip(16);
    if (ReadSavedPlayers(in, players) != SAVE_DATA_LOADED) return {};
    return players.profiles[kPlayer];
}

int Red(uint32_t rgb) {
    return (rgb >> 16) & 0xFF;
}
int Green(uint32_t rgb) {
    return (rgb >> 8) & 0xFF;
}
int Blue(uint32_t rgb) {
    return rgb & 0xFF;
}
// The first customer's blue shirt.
bool IsBlueShirt(uint32_t rgb) {
    return Blue(rgb) > Red(rgb) + 100 && Blue(rgb) > Green(rgb) + 60;
}
// A card's light paper.
bool IsPaper(uint32_t rgb) {
    return Red(rgb) > 180 && Green(rgb) > 190 && Blue(rgb) > 150;
}
// The panel's card area, darker than the paper.
bool IsPanel(uint32_t rgb) {
    return Red(rgb) > 170 && Red(rgb) < 220 && Blue(rgb) < 150;
}

// How many pixels of the picture's rectangle [x0, x1) × [y0, y1) pass the test.
int CountPixels(const std::string& png, int x0, int y0, int x1, int y1,
                const std::function<bool(uint32_t)>& test) {
    HGENS::CEngineRef hge;
    const std::string bytes = ReadFile(png);
    if (bytes.empty()) return -1;
    HTEXTURE texture = hge->Texture_Load(bytes.data(), static_cast<uint32_t>(bytes.size()));
    if (!texture) return -1;
    int count = 0;
    const int pitch = hge->Texture_GetWidth(texture, false);
    if (const uint32_t* pixels = hge->Texture_Lock(texture, true, 0, 0, 0, 0)) {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                count += test(pixels[y * pitch + x] & 0xFFFFFF) ? 1 : 0;
    }
    hge->Texture_Unlock(texture);
    hge->Texture_Free(texture);
    return count;
}

class SellRunTest : public CGameRunTest {
protected:
    CGameProcess::CResult PlaySale(const char* script) {
        game.Script(script, 50);
        CGameProcess::CResult run = game.Run();
        EXPECT_TRUE(run.exited) << run.output;
        return run;
    }
};

TEST_F(SellRunTest, ASaleWithoutAnyServingRunsOutAndIsLost) {
    WriteSave(game.SettingFile(), false);
    CGameProcess::CResult run = PlaySale(kIdleRun);
    EXPECT_EQ(run.Count("Create screen \"SellScreen\""), 1u) << run.output;
    EXPECT_EQ(run.Count("Create screen \"SortBluePrintScreen\""), 2u) << run.output;

    // The opening: the first customer on the entry cell, no card yet.
    const std::string opening = Picture("opening.png");
    EXPECT_TRUE(IsBlueShirt(PixelOf(opening, 660, 85))) << std::hex << PixelOf(opening, 660, 85);
    EXPECT_TRUE(IsPanel(PixelOf(opening, 150, 140))) << std::hex << PixelOf(opening, 150, 140);
    // After the pause: the first card with its clock, its customer on his way.
    const std::string cards = Picture("cards.png");
    EXPECT_TRUE(IsPaper(PixelOf(cards, 150, 140))) << std::hex << PixelOf(cards, 150, 140);
    const uint32_t face = PixelOf(cards, 30, 178);
    EXPECT_TRUE(Red(face) > 230 && Green(face) > 230 && Blue(face) > 230) << std::hex << face;
    const int nearEntry = CountPixels(Picture("walking.png"), 630, 40, 690, 130, IsBlueShirt);
    const int elsewhere = CountPixels(Picture("walking.png"), 200, 0, 800, 600, IsBlueShirt) - nearEntry;
    EXPECT_EQ(nearEntry, 0) << "he has left the entry";
    EXPECT_GT(elsewhere, 40) << "and walks the yard";
    // Every card lost: back on the plan, the sale saved with zeros and the hints it had.
    const CPlayerProfile ann = ReadPlayer(game.SettingFile());
    ASSERT_EQ(ann.levelProgress.count("Stage1_2"), 1u) << run.output;
    const CLevelProgressRecord& sale = ann.levelProgress.at("Stage1_2");
    EXPECT_EQ(sale.moneyEarned, 0.0f);
    EXPECT_EQ(sale.itemsFound, 0);
    EXPECT_EQ(sale.timeUsed, 0.0f);
    EXPECT_EQ(ann.numberVars.at(NUMVAR_HINTS), 5.0f);
    EXPECT_EQ(ann.numberVars.at(NUMVAR_MONEY), 100.0f);
    EXPECT_EQ(ann.stringVars.at(STRVAR_LEVEL), "Stage1_2");
}

TEST_F(SellRunTest, TheInGameMenuLeavesTheSaleForThePlan) {
    WriteSave(game.SettingFile(), false);
    CGameProcess::CResult run = PlaySale(kLeaveRun);
    for (const char* screen : {"SellScreen", "InGameMenuScreen", "ConfirmScreen"})
        EXPECT_TRUE(run.Has(std::string("Create screen \"") + screen + "\"")) << screen << "\n" << run.output;
    EXPECT_EQ(run.Count("Create screen \"SortBluePrintScreen\""), 2u) << run.output;
    const CPlayerProfile ann = ReadPlayer(game.SettingFile());
    ASSERT_EQ(ann.levelProgress.count("Stage1_2"), 1u) << run.output;
    EXPECT_EQ(ann.levelProgress.at("Stage1_2").moneyEarned, 0.0f);
}

}  // namespace
}  // namespace ZQ::HostTest
