#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "framework/input/Keyset.h"
#include "framework/sound/GameSound.h"
#include "rounds/base/BaseGameField.h"
#include "rounds/base/TutorialPages.h"
#include "screens/plan/SortBluePrintScreen.h"
#include "tests/screens/SortScreensFixture.h"

namespace ScreensTest {
namespace {

using Names = std::vector<std::string>;

// The house plan stands for every screen with pause: it keeps the base's overlay and bindings.
class ScreenWithPauseTest : public SortScreensFixture {
protected:
    void SetUp() override {
        SortScreensFixture::SetUp();
        if (IsSkipped()) return;
        screen = Open("SortBluePrintScreen", "progress_map.main_1");
        ASSERT_TRUE(UntilIdle());
        // The plan opens with a glow over it: the pixels hold still once it has gone.
        ASSERT_GT(UpdateUntil(200, [this] { return !Playing("back_move"); }), 0);
        Frames(5);
    }
    bool Playing(const char* name) const {
        for (const ZQ::TAnimationPtr& animation : screen->GetScene()->GetAnimations())
            if (animation->GetName() && std::string(animation->GetName()) == name) return true;
        return false;
    }
    CScreenWithPause* Paused() { return dynamic_cast<CScreenWithPause*>(screen.Get()); }
    static bool TickPaused() {
        const auto* instances = ZQ::HGENS::CGameSound::Instance()->FindInstances("29 Time Tick");
        if (!instances || instances->empty()) return false;
        for (const auto& instance : *instances)
            if (!instance.paused) return false;
        return true;
    }

    ZQ::THolder<ZQ::IScreen> screen;
};

TEST_F(ScreenWithPauseTest, PauseIsTheLastButtonAndEscapeHidesFirst) {
    const auto& buttons = Paused()->GetButtons();
    ASSERT_FALSE(buttons.empty());
    EXPECT_EQ(buttons.front().controlName, "room_15");
    EXPECT_EQ(buttons.back().controlName, "pause");
    EXPECT_EQ(buttons.back().command, "pause");
    EXPECT_EQ(buttons.back().commandFlags, ZQ::CMD_DEFER_UNTIL_IDLE);
    ASSERT_EQ(Paused()->GetTriggers().size(), 1u);
    EXPECT_EQ(Paused()->GetTriggers()[0].keyIndex, ZQ::KEY_ESCAPE);
    EXPECT_EQ(Paused()->GetTriggers()[0].commandFlags, 50);
    ASSERT_TRUE(Paused()->GetPauseOverlay());
    EXPECT_FALSE(Paused()->GetPauseOverlay()->IsEnabled());
}

// The window losing the focus draws one frame with the overlay; in full screen, or under the
// pause screen, it draws nothing. The overlay is off again afterwards.
TEST_F(ScreenWithPauseTest, LosingTheFocusDrawsTheOverlayOnceWhenWindowed) {
    const uint32_t plan = Pixel(400, 300);
    manager->Suspend();
    const uint32_t paused = Pixel(400, 300);
    EXPECT_NE(paused, plan);
    EXPECT_FALSE(Paused()->GetPauseOverlay()->IsEnabled());
    manager->Resume();
    Frame();
    EXPECT_EQ(Pixel(400, 300), plan) << "the next regular frame has no overlay";

    hge->System_SetStateBool(HGE_WINDOWED, false);
    Frame();
    const uint32_t full = Pixel(400, 300);
    manager->Suspend();
    EXPECT_EQ(Pixel(400, 300), full);
    manager->Resume();
    hge->System_SetStateBool(HGE_WINDOWED, true);
    Frame();

    OpenOver("PauseScreen", "game_menu.pause");
    Frames(3);
    const uint32_t underPause = Pixel(400, 300);
    manager->Suspend();
    EXPECT_EQ(Pixel(400, 300), underPause);
    manager->Resume();
}

TEST_F(ScreenWithPauseTest, EscapeOpensThePauseAndTheSoundsHoldStillUnderIt) {
    PlaySoundCue("29 Time Tick", 100);
    Frame();
    ASSERT_FALSE(TickPaused());
    ZQ::GetKeyset()->ClearAll();
    Key(HGEK_ESCAPE);
    ASSERT_TRUE(UntilOnTop("PauseScreen"));
    EXPECT_EQ(Stack(), (Names{"SortBluePrintScreen", "PauseScreen"}));
    EXPECT_TRUE(TickPaused());
    EXPECT_TRUE(Paused()->AreSoundsHeld());
    Frames(10);
    Key(HGEK_SPACE);
    ASSERT_TRUE(UntilOnTop("SortBluePrintScreen"));
    EXPECT_FALSE(TickPaused());
    EXPECT_FALSE(Paused()->AreSoundsHeld());
}

// The four rounds of stage 1, a visited room for the decoration: a page opened over a round while
// it plays, as its field opens one, and closed by Return.
struct CRoundCase {
    const char* screen;
    const char* animation;
    const char* pages;  // the round's tutorial viewer
    void (*prepare)(CPlayerProfile& player);
};

void PrintTo(const CRoundCase& c, std::ostream* out) {
    *out << c.screen;
}

class RoundUnderAPageTest : public SortScreensFixture, public ::testing::WithParamInterface<CRoundCase> {};

// The page never hid the round: the round does not show itself again and takes the press at once,
// in the first frames after the page has gone. A round that hid (Escape) shows again on return.
TEST_P(RoundUnderAPageTest, TakesAPressAsSoonAsThePageHasGoneAndShowsAgainOnlyAfterHiding) {
    const CRoundCase& c = GetParam();
    c.prepare(Player());
    Open(c.screen, c.animation);
    ASSERT_TRUE(UntilOnTop(c.screen, 300));
    Frames(10);
    QueueArrowTutorialPage("decor_welcome_2", false, ZQ::TPoint<int>(0, 0));
    OpenOver("TutorialScreen", c.pages);
    ASSERT_TRUE(UntilOnTop("TutorialScreen"));
    Key(HGEK_ENTER);
    if (TopName() != c.screen) {
        ASSERT_GT(UpdateUntil(100, [&] { return TopName() == c.screen; }), 0);
    }
    EXPECT_EQ(TopTrack(), "_idle") << "no second show";
    Click("menu");
    EXPECT_EQ(CountCommands(std::string(c.screen) + " menu"), 1) << "the press right after the page";

    Open(c.screen, c.animation);
    ASSERT_TRUE(UntilOnTop(c.screen, 300));
    ZQ::GetKeyset()->ClearAll();
    Key(HGEK_ESCAPE);
    ASSERT_TRUE(UntilOnTop("PauseScreen"));
    Key(HGEK_SPACE);
    ASSERT_GT(UpdateUntil(100, [&] { return TopName() == c.screen; }), 0);
    EXPECT_EQ(TopTrack(), "_show") << "hidden before, it shows itself again";
}

INSTANTIATE_TEST_SUITE_P(
    Rounds, RoundUnderAPageTest,
    ::testing::Values(CRoundCase{"SortScreen", "sort.main", "Tutorial.tutorial_sort", [](CPlayerProfile&) {}},
                      CRoundCase{"SellScreen", "sell.main", "Tutorial.tutorial_sell",
                                 [](CPlayerProfile& player) {
                                     player.numberVars[NUMVAR_LEVEL] = 2.0f;
                                     player.numberVars[NUMVAR_STAGE_LEVEL_COUNT] = 2.0f;
                                 }},
                      CRoundCase{"MiniScreen", "Minigame.main", "Tutorial.tutorial_mini",
                                 [](CPlayerProfile&) {}},
                      CRoundCase{"DecorScreen", "decorate.main", "Tutorial.tutorial_decor",
                                 [](CPlayerProfile& player) {
                                     player.stringVars[STRVAR_DECOR_LEVEL] = "Stage1_4";
                                     player.visitedDecorRooms = {"1"};
                                     player.numberVars[NUMVAR_MONEY] = 500.0f;
                                 }}),
    [](const auto& info) { return std::string(info.param.screen); });

}  // namespace
}  // namespace ScreensTest
