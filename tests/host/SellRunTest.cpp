#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "framework/base/EngineRef.h"
#include "game/PlayersRecord.h"
#include "game/ProfileVariables.h"
#include "tests/host/GameProcess.h"
#include "tests/host/SaveFiles.h"
#include "tests/host/StageScripts.h"

namespace ZQ::HostTest::SellRun {
namespace {

// The yard sale of stage 1 played headless from a save in which the garage is done: the main
// menu's "Play" leads to the house plan, whose yard (at (600, 350)) opens the sale. Frames are
// 50 ms. The first customer stands on the entry's mat at the gate, his foot point at (660, 120)
// (the yard has more entry cells; the run's draws put him there); the first card's place is
// centred on (100, 169) with its clock at (30, 169).
//
// Nothing is done in the yard: the cards come after the opening pause, run out one by one and
// the sale ends lost, back on the plan.
const char* const kIdleRun = R"(
1       move 400 300
5s      move 400 220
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
5s      move 400 220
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

// The first customer carried from the entry onto the radio: pressed while the cards are still to
// come, picked up by a move of 5 px once they are there, let go with his picture over the radio
// (his feet then on the free cell in front of it, (16, 20)).
#define SELL_FIRST_SALE                \
    "+4000ms move 660 95\n"            \
    "+0      down\n"                   \
    "+500ms  move 665 100\n"           \
    "+200ms  move 500 130\n"           \
    "+200ms  move 320 145\n"           \
    "+50ms   screenshot carried.png\n" \
    "+250ms  up\n"

// Tutorials off: the first sale by hand, then a hint, then the cheat serves the other wishes; the
// sale is won, its result counted (a click hurries it) and "continue" leads on to the mini game.
const char* const kPlayRun =
    "1       move 400 300\n"
    "5s      move 400 220\n"
    "+1      click\n"
    "+3s     move 600 350\n"
    "+1      click\n" SELL_FIRST_SALE
    "+1000ms screenshot sold.png\n"
    "+0      move 100 530\n"
    "+1      click\n"
    "+2500ms text \"zorbaquintexmoldvey\"\n"
    "+0      text \"1\"\n"
    "+1s     text \"1\"\n"
    "+1s     text \"1\"\n"
    "+1s     text \"1\"\n"
    "+1s     text \"1\"\n"
    "+1s     text \"1\"\n"
    "+3s     screenshot statistic.png\n"
    // A digit no round acts on takes the place of a "1" left over, which would win the mini game
    // that follows.
    "+0      text \"0\"\n"
    "+0      move 100 100\n"
    "+1      click\n"
    "+2s     move 400 530\n"
    "+1      click\n"
    "+3s     quit\n";

// Only the radio sold: the sale is won poorly, the result asks about a replay, "yes" (at
// (320, 340)) holds the sale again.
const char* const kReplayRun =
    "1       move 400 300\n"
    "5s      move 400 220\n"
    "+1      click\n"
    "+3s     move 600 350\n"
    "+1      click\n" SELL_FIRST_SALE
    "+44s    move 100 100\n"
    "+1      click\n"
    "+2s     move 400 530\n"
    "+1      click\n"
    "+2s     screenshot question.png\n"
    "+0      move 320 340\n"
    "+1      click\n"
    "+3s     screenshot again.png\n"
    "+0      quit\n";

// Tutorials on: the welcome page comes with the cards, the cards page five running seconds after
// it is closed. The first is closed by "OK" (at (400, 500)), the second by Return, and the hint
// (100, 530) is clicked as soon as that page has gone (its hide takes 200 ms).
const char* const kPagesRun = R"(
1       move 400 300
5s      move 400 220
+1      click
+3s     move 600 350
+1      click
+5s     screenshot welcome.png
+0      move 400 500
+1      click
+6s     screenshot cards_page.png
+0      move 100 530
+1      key Return
+6      click
+1s     quit
)";

// Tutorials on, the pages seen: the drag-and-drop lesson shows with the cards. The first sale hides
// it; the customer, carried on at once to the bicycle, completes his card and is pressed while he
// reacts: going home, he brings the shopper-exit page.
const char* const kLessonRun =
    "1       move 400 300\n"
    "5s      move 400 220\n"
    "+1      click\n"
    "+3s     move 600 350\n"
    "+1      click\n"
    "+4000ms move 660 95\n"
    "+0      down\n"
    "+500ms  move 665 100\n"
    "+300ms  screenshot lesson.png\n"
    "+0      move 500 130\n"
    "+200ms  move 320 145\n"
    "+300ms  up\n"
    "+100ms  move 320 150\n"
    "+0      down\n"
    "+200ms  move 325 155\n"
    "+50ms   screenshot after_lesson.png\n"
    "+150ms  move 640 225\n"
    "+300ms  up\n"
    "+100ms  click 640 230\n"
    "+600ms  screenshot exit_page.png\n"
    "+0      move 400 500\n"
    "+1      click\n"
    "+1s     quit\n";

// Every card served by hand, the most pressing first, each customer carried at once onto what
// its card asks for: the boy onto the toolbox, the man onto the radio and, once his card has
// turned, on to the bicycle, the woman onto the gnome, and the dog, once in the yard, onto the
// granny. The cards come at frame 252. The drags are timed to the frame and aimed where this
// run's shoppers are (the fixed step fixes the seed, so every run is the same): a change to what
// the game draws at random before or during the sale moves them, and the points must be found
// again. The result is counted (a click hurries it) and "continue" leads on.
const std::string kServeEveryCardRun =
    Stage::SaleRun(Stage::Drag(256, 510, 325, 662, 275) + Stage::Drag(268, 689, 114, 328, 168) +
                   Stage::Drag(285, 300, 160, 630, 259) + Stage::Drag(302, 554, 307, 322, 321) +
                   Stage::Drag(350, 698, 124, 374, 362));

constexpr const wchar_t* kPlayer = L"Ann";

// One player on stage 1, level 2 (the yard), tutorials off, five hints; the garage done with its
// six things found, the bicycle and the radio repaired.
void WriteSave(const std::string& path, bool tutorials, const std::vector<std::string>& seen = {}) {
    CPlayerProfile ann = StageOnePlayer(tutorials);
    ann.numberVars[NUMVAR_LEVEL] = 2.0f;
    ann.numberVars[NUMVAR_MONEY] = 100.0f;
    ann.shownTutorials = seen;
    MarkGarageDone(ann);
    WriteSaveFile(path, OnePlayer(kPlayer, ann));
}

CPlayerProfile ReadPlayer(const std::string& path) {
    return ReadSavedPlayer(path, kPlayer);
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

// The pixels of a saved picture, read once; 0 outside it or when it cannot be read.
class CPicture {
public:
    explicit CPicture(const std::string& png) {
        HGENS::CEngineRef hge;
        const std::string bytes = ReadFile(png);
        if (bytes.empty()) return;
        HTEXTURE texture = hge->Texture_Load(bytes.data(), static_cast<uint32_t>(bytes.size()));
        if (!texture) return;
        m_width = hge->Texture_GetWidth(texture, false);
        m_height = hge->Texture_GetHeight(texture, false);
        if (const uint32_t* pixels = hge->Texture_Lock(texture, true, 0, 0, 0, 0))
            m_pixels.assign(pixels, pixels + static_cast<size_t>(m_width) * static_cast<size_t>(m_height));
        hge->Texture_Unlock(texture);
        hge->Texture_Free(texture);
    }
    uint32_t At(int x, int y) const {
        if (x < 0 || y < 0 || x >= m_width || y >= m_height || m_pixels.empty()) return 0;
        return m_pixels[static_cast<size_t>(y) * static_cast<size_t>(m_width) + static_cast<size_t>(x)] &
               0xFFFFFF;
    }

private:
    std::vector<uint32_t> m_pixels;
    int m_width = 0;
    int m_height = 0;
};

// How many pixels of the picture's rectangle [x0, x1) × [y0, y1) pass the test.
int CountPixels(const std::string& png, int x0, int y0, int x1, int y1,
                const std::function<bool(uint32_t)>& test) {
    const CPicture picture(png);
    int count = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            count += test(picture.At(x, y)) ? 1 : 0;
    return count;
}

// Pure black: the edge of the tutorial arrows (nothing else of the yard is).
bool IsArrow(uint32_t rgb) {
    return Red(rgb) < 8 && Green(rgb) < 8 && Blue(rgb) < 8;
}
// The drag-and-drop lesson's light paper.
bool IsLessonPaper(uint32_t rgb) {
    return Red(rgb) > 230 && Green(rgb) > 225 && Blue(rgb) > 190;
}
// How many pixels differ between the same rectangle of two pictures.
int CountChanged(const std::string& first, const std::string& second, int x0, int y0, int x1, int y1) {
    const CPicture a(first), b(second);
    int changed = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            changed += a.At(x, y) != b.At(x, y) ? 1 : 0;
    return changed;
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

TEST_F(SellRunTest, TheFirstSaleByHandThenTheCheatWinTheSaleAndItsMoneyComesOnce) {
    WriteSave(game.SettingFile(), false);
    CGameProcess::CResult run = PlaySale(kPlayRun);
    for (const char* screen : {"SellScreen", "SellStatisticScreen"})
        EXPECT_EQ(run.Count(std::string("Create screen \"") + screen + "\""), 1u) << screen << "\n"
                                                                                  << run.output;
    // "continue" leads on to the mini game.
    EXPECT_TRUE(run.Has("Destroy screen \"SellStatisticScreen\"\nCreate screen \"MiniScreen\""))
        << run.output;
    // The sale by hand: the money counter and the first card change.
    EXPECT_GT(CountChanged(Picture("carried.png"), Picture("sold.png"), 90, 28, 160, 50), 5) << "money";
    EXPECT_GT(CountChanged(Picture("carried.png"), Picture("sold.png"), 40, 160, 190, 190), 10) << "card";
    const uint32_t card = PixelOf(Picture("statistic.png"), 400, 300);
    EXPECT_TRUE(Red(card) > 200 && Green(card) > 180) << std::hex << card;
    const CPlayerProfile ann = ReadPlayer(game.SettingFile());
    ASSERT_EQ(ann.levelProgress.count("Stage1_2"), 1u) << run.output;
    const CLevelProgressRecord& sale = ann.levelProgress.at("Stage1_2");
    EXPECT_GT(sale.moneyEarned, 30.0f) << "the radio and more";
    EXPECT_GE(sale.itemsFound, 2);
    EXPECT_FLOAT_EQ(ann.numberVars.at(NUMVAR_MONEY), 100.0f + sale.moneyEarned) << "paid once";
    EXPECT_EQ(ann.numberVars.at(NUMVAR_HINTS), 4.0f) << "the hint";
}

// Dark letters of the result card's message line, under its six rows.
int MessageLetters(const std::string& png) {
    return CountPixels(png, 250, 420, 550, 442,
                       [](uint32_t rgb) { return Red(rgb) < 140 && Green(rgb) < 110 && Blue(rgb) < 90; });
}

TEST_F(SellRunTest, EveryCardIsServedByHandInItsTime) {
    WriteSave(game.SettingFile(), false);
    CGameProcess::CResult run = PlaySale(kServeEveryCardRun.c_str());
    EXPECT_EQ(run.Noise(), "") << run.output;
    for (const char* screen : {"SellScreen", "SellStatisticScreen"})
        EXPECT_EQ(run.Count(std::string("Create screen \"") + screen + "\""), 1u) << screen << "\n"
                                                                                  << run.output;
    EXPECT_TRUE(run.Has("Destroy screen \"SellStatisticScreen\"\nCreate screen \"MiniScreen\""))
        << run.output;
    // No card lost: the toolbox, the radio and the bicycle sold, the gnome and the dog given.
    const CPlayerProfile ann = ReadPlayer(game.SettingFile());
    ASSERT_EQ(ann.levelProgress.count("Stage1_2"), 1u) << run.output;
    const CLevelProgressRecord& sale = ann.levelProgress.at("Stage1_2");
    EXPECT_EQ(sale.shoppersLost, 0);
    EXPECT_EQ(sale.itemsFound, 3);
    EXPECT_FLOAT_EQ(sale.moneyEarned, 18.0f + 30.0f + 45.0f);
    EXPECT_FLOAT_EQ(ann.numberVars.at(NUMVAR_MONEY), 193.0f) << "paid once";
    EXPECT_EQ(ann.numberVars.at(NUMVAR_STAGE_STEP), static_cast<float>(STAGE_STEP_SALE_PAID));
    // The result counted up, with its message.
    EXPECT_GT(MessageLetters(Picture("counted.png")), 40);
}

TEST_F(SellRunTest, APoorSaleIsHeldAgainWithoutItsMoney) {
    WriteSave(game.SettingFile(), false);
    CGameProcess::CResult run = PlaySale(kReplayRun);
    EXPECT_EQ(run.Count("Create screen \"SellScreen\""), 2u) << run.output;
    EXPECT_TRUE(run.Has("Create screen \"ConfirmScreen\"")) << run.output;
    const CPlayerProfile ann = ReadPlayer(game.SettingFile());
    ASSERT_EQ(ann.levelProgress.count("Stage1_2"), 1u) << run.output;
    EXPECT_FLOAT_EQ(ann.levelProgress.at("Stage1_2").moneyEarned, 30.0f);
    EXPECT_EQ(ann.numberVars.at(NUMVAR_MONEY), 100.0f);
    // The sale again: its panel with nothing sold yet.
    EXPECT_TRUE(IsPanel(PixelOf(Picture("again.png"), 150, 140)))
        << std::hex << PixelOf(Picture("again.png"), 150, 140);
}

TEST_F(SellRunTest, TheSalesPagesShowAndClose) {
    WriteSave(game.SettingFile(), true,
              {"sort_plan", "sell_intro", "sell_time", "sell_hint", "sell_two_step"});
    CGameProcess::CResult run = PlaySale(kPagesRun);
    EXPECT_EQ(run.Count("Create screen \"TutorialScreen\""), 2u) << run.output;
    // The page's card over the grass of the yard.
    for (const char* picture : {"welcome.png", "cards_page.png"}) {
        const uint32_t page = PixelOf(Picture(picture), 450, 330);
        EXPECT_TRUE(Red(page) > 200 && Green(page) > 190 && Blue(page) > 150)
            << picture << " " << std::hex << page;
    }
    const CPlayerProfile ann = ReadPlayer(game.SettingFile());
    for (const char* page : {"sell_welcome", "sell_cards"})
        EXPECT_NE(std::find(ann.shownTutorials.begin(), ann.shownTutorials.end(), page),
                  ann.shownTutorials.end())
            << page;
    EXPECT_EQ(ann.numberVars.at(NUMVAR_HINTS), 4.0f) << "the hint right after the last page";
}

TEST_F(SellRunTest, TheDragAndDropLessonGoesWithTheFirstSaleAndALeavingCustomerBringsItsPage) {
    WriteSave(
        game.SettingFile(), true,
        {"sort_plan", "sell_intro", "sell_welcome", "sell_cards", "sell_time", "sell_hint", "sell_two_step"});
    CGameProcess::CResult run = PlaySale(kLessonRun);
    // The lesson over the yard: its panel in the top right corner (580..800, 0..118), the
    // carried customer under it (his picture 5 px above the pointer at (665, 100)). The arrow on
    // him points up from below the panel and leaves the lesson's words free; the one on the radio
    // comes from its lower left.
    const std::string lesson = Picture("lesson.png");
    EXPECT_TRUE(IsLessonPaper(PixelOf(lesson, 700, 70))) << std::hex << PixelOf(lesson, 700, 70);
    EXPECT_EQ(CountPixels(lesson, 580, 0, 800, 118, IsArrow), 0) << "an arrow over the panel";
    EXPECT_GT(CountPixels(lesson, 610, 118, 700, 200, IsArrow), 5) << "the arrow on the customer";
    EXPECT_GT(CountPixels(lesson, 270, 140, 340, 210, IsArrow), 5) << "the arrow on the radio";
    // Sold: the lesson is gone.
    const std::string after = Picture("after_lesson.png");
    EXPECT_FALSE(IsLessonPaper(PixelOf(after, 700, 70))) << std::hex << PixelOf(after, 700, 70);
    EXPECT_EQ(CountPixels(after, 200, 0, 800, 600, IsArrow), 0);
    EXPECT_EQ(run.Count("Create screen \"TutorialScreen\""), 1u) << run.output;
    const CPlayerProfile ann = ReadPlayer(game.SettingFile());
    for (const char* page : {"sell_dnd", "sell_shopper_exit"})
        EXPECT_NE(std::find(ann.shownTutorials.begin(), ann.shownTutorials.end(), page),
                  ann.shownTutorials.end())
            << page << "\n"
            << run.output;
}

}  // namespace
}  // namespace ZQ::HostTest::SellRun
