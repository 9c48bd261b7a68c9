/*
 * Tests of CMiniGameField on the sample level "Stage1_3": what a level loads, the money drain and
 * clock, winning by dragging each thing onto its place, wrong drops flying home, presses that must
 * not start a drag, the flashlight with its welcome tutorial page, and the developer commands. The
 * fixture creates the "Minigame.main" screen once and builds a fresh field on it for each Load.
 * Each Step updates the scene and then the field with the same milliseconds, and a Drag is four
 * such steps with the mouse key set and then cleared.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/input/Keyset.h"
#include "framework/input/Mouse.h"
#include "game/CheatMode.h"
#include "game/PlayerProfiles.h"
#include "game/ProfileVariables.h"
#include "rounds/base/TutorialPages.h"
#include "rounds/mini/MiniGameField.h"
#include "rounds/mini/MiniItemFlights.h"
#include "tests/rounds/sort/SortFixture.h"

namespace MiniTest {

using ZQ::TAnimationPtr;
using ZQ::THolder;
using ZQ::TPoint;

// The mini game of stage 1 of the sample pack ("Stage1_3"): things on the table at y 440 (pan
// 150, plate 300, cup 470, jug 640), their places at y 200 (cup 140, pan 280, the kettle's 420
// with no thing, jug 560, plate 700), on the screen animation "Minigame.main".
class MiniFieldTest : public SortTest::CSortPackTest {
protected:
    void SetUp() override {
        CSortPackTest::SetUp();
        ClearTutorialPageQueue();
        // A command of -1 means no command is pending; after handling one, the field sets it back
        // to -1.
        CheatState().command = -1;
    }
    void TearDown() override {
        mini.Reset();
        // The screen is destroyed and released here because Load keeps it across rounds within a
        // test.
        if (screen) screen->Destroy();
        screen.Reset();
        ClearTutorialPageQueue();
        CSortPackTest::TearDown();
    }

    void Load(const std::string& level = "Stage1_3") {
        mini.Reset();
        // Only the first Load makes the screen, so a second Load in the same test reuses it with
        // whatever text it holds.
        if (!screen) {
            screen = scene->CreateAnimation("Minigame.main");
            ASSERT_TRUE(screen);
            screen->SetXY(400.0f, 300.0f);
        }
        mini = new CMiniGameField;
        mini->SetScene(scene);
        mini->m_mainAnimation = screen;
        ASSERT_TRUE(mini->LoadLevel(level));
    }
    void Step(float ms = 20.0f, int count = 1) {
        for (int i = 0; i < count; ++i) {
            scene->Update(ms);
            mini->Update(&ms);
        }
    }
    void MouseAt(float x, float y) { ZQ::GetMouse()->SetPosition(x, y); }
    // A drag as the player makes it: press, a frame held, the cursor onto the point, release.
    void Drag(float fromX, float fromY, float toX, float toY) {
        MouseAt(fromX, fromY);
        ZQ::GetKeyset()->Set(ZQ::KEY_MOUSE_LEFT);
        Step();
        Step();
        MouseAt(toX, toY);
        Step();
        ZQ::GetKeyset()->Clear(ZQ::KEY_MOUSE_LEFT);
        Step();
    }
    THolder<CMiniItem> Item(const std::string& name) const {
        for (const THolder<CMiniItem>& item : mini->GetItems())
            if (item->m_name == "Stage1_3." + name) return item;
        return {};
    }
    TPoint<float> At(const THolder<CMiniItem>& item) const { return *item->GetAnimation()->GetPosition(); }
    float PlayerMoney() { return GetCurrentProfile().numberVars[NUMVAR_MONEY]; }
    std::wstring Text(const char* child) const {
        const wchar_t* text = screen->GetChildText(child);
        return text ? text : L"<none>";
    }

    TAnimationPtr screen;
    THolder<CMiniGameField> mini;
};

TEST_F(MiniFieldTest, LoadsPlacesAndThingsOfTheLevel) {
    Load();
    // Five places, counting the kettle's, which has no thing; four things.
    EXPECT_EQ(mini->GetTargets().size(), 5u);
    ASSERT_EQ(mini->GetItems().size(), 4u);
    // Lower layers first: the cup (20) before the pan (21).
    EXPECT_EQ(mini->GetItems().front()->m_name, "Stage1_3.cup");
    EXPECT_EQ(Text("_text_money"), L"$500");
    EXPECT_TRUE(mini->IsPlaying());
    // The light waits its 3 s.
    ASSERT_TRUE(mini->GetLight());
    EXPECT_FALSE(mini->GetLight()->IsOn());
}

TEST_F(MiniFieldTest, MoneyDrainsByFiveEveryOneAndAHalfSecondsUntilTheRoundIsLost) {
    Load();
    const float before = PlayerMoney();
    // 60 steps of 250 ms are 15 s, so ten drains of 5 take 500 down to 450 and the clock reads
    // 00:15.
    Step(250.0f, 60);
    EXPECT_FLOAT_EQ(mini->GetRoundMoney(), 450.0f);
    EXPECT_EQ(Text("_text_money"), L"$450");
    EXPECT_EQ(Text("_text_time"), L"00:15");
    // 100 drains in all bring it to 0; the next update loses the round.
    Step(250.0f, 540);
    EXPECT_FLOAT_EQ(mini->GetRoundMoney(), 0.0f);
    EXPECT_FALSE(mini->IsLost());
    // Reaching 0 does not lose the round; the update after it does.
    Step(250.0f);
    EXPECT_TRUE(mini->IsLost());
    EXPECT_EQ(Progress("Stage1_3").miniMoney, 0);
    // A lost round records 0 for the level and pays the player nothing.
    EXPECT_FLOAT_EQ(PlayerMoney(), before);
    const int savesAtLoss = saves;
    Step(250.0f, 20);
    EXPECT_EQ(saves, savesAtLoss) << "a decided round saves no more";
}

TEST_F(MiniFieldTest, ALongFrameDrainsOnce) {
    Load();
    // A 2000 ms frame spans more than one 1.5 s period but takes a single 5 off.
    Step(2000.0f);
    EXPECT_FLOAT_EQ(mini->GetRoundMoney(), 495.0f);
}

TEST_F(MiniFieldTest, EveryThingOnItsPlaceWinsOnceAndPaysTheMoneyLeft) {
    Load();
    const float before = PlayerMoney();
    Drag(470, 440, 140, 200);  // cup
    Drag(150, 440, 280, 200);  // pan
    Drag(300, 440, 700, 200);  // plate
    Drag(640, 440, 560, 200);  // jug
    // Up to 100 frames of 20 ms give the collect flights 2 s to land.
    for (int i = 0; i < 100 && !mini->IsWon(); ++i)
        Step();
    ASSERT_TRUE(mini->IsWon());
    EXPECT_TRUE(mini->GetItems().empty());
    const int paid = Progress("Stage1_3").miniMoney;
    // The four drags take 16 frames of 20 ms and the wait at most 100 more, about 2.3 s in all, so
    // at most one drain of 5 comes off the 500.
    EXPECT_GT(paid, 480);
    EXPECT_FLOAT_EQ(PlayerMoney(), before + static_cast<float>(paid));
    // A win also stores the level's name in the profile's level string.
    EXPECT_EQ(GetCurrentProfile().stringVars[STRVAR_LEVEL], "Stage1_3");
    // The won round stands: no drain, no loss, no second payment, however long the screen runs.
    Step(1000.0f, 200);
    mini->Lose();
    EXPECT_FALSE(mini->IsLost());
    EXPECT_EQ(Progress("Stage1_3").miniMoney, paid);
    EXPECT_FLOAT_EQ(PlayerMoney(), before + static_cast<float>(paid));
}

TEST_F(MiniFieldTest, AWrongDropOrADropOnNothingFliesTheThingHome) {
    Load();
    const THolder<CMiniItem> cup = Item("cup");
    for (const TPoint<float>& to :
         {TPoint<float>(420, 200), TPoint<float>(560, 200), TPoint<float>(400, 330)}) {
        Drag(470, 440, to.x, to.y);
        // Eight 20 ms frames give the flight home 160 ms to finish.
        Step(20.0f, 8);
        EXPECT_FLOAT_EQ(At(cup).x, 470.0f) << to.x;
        EXPECT_FLOAT_EQ(At(cup).y, 440.0f) << to.y;
        EXPECT_EQ(cup->GetAnimation()->GetLayer(), 20) << "back on its own layer";
    }
    EXPECT_EQ(mini->GetItems().size(), 4u);
    EXPECT_FLOAT_EQ(mini->GetRoundMoney(), 500.0f) << "a drop never costs money";
}

TEST_F(MiniFieldTest, APressOnTheFloorNeverStartsADrag) {
    Load();
    // The press starts on empty floor, and the cursor then passes over the cup and onto the cup's
    // place with the key still held.
    MouseAt(400, 330);
    ZQ::GetKeyset()->Set(ZQ::KEY_MOUSE_LEFT);
    Step();
    MouseAt(470, 440);
    Step(20.0f, 3);
    MouseAt(140, 200);
    Step(20.0f, 3);
    ZQ::GetKeyset()->Clear(ZQ::KEY_MOUSE_LEFT);
    Step(20.0f, 10);
    EXPECT_EQ(mini->GetMouseState()->GetKind(), 1);
    EXPECT_FLOAT_EQ(At(Item("cup")).x, 470.0f);
}

TEST_F(MiniFieldTest, ADecidedRoundStartsNoDrag) {
    Load();
    // Command 1 wins the round on the next update, before any drag.
    CheatState().command = 1;
    Step();
    ASSERT_TRUE(mini->IsWon());
    Drag(470, 440, 140, 200);
    EXPECT_EQ(mini->GetMouseState()->GetKind(), 1);
    EXPECT_FLOAT_EQ(At(Item("cup")).y, 440.0f);
}

TEST_F(MiniFieldTest, ACollectFlightLandingAfterALossDoesNotWin) {
    Load();
    // Each of these four drops starts a collect flight; none has landed when the round is lost.
    Drag(470, 440, 140, 200);  // the cup's collect flight is under way
    Drag(150, 440, 280, 200);
    Drag(300, 440, 700, 200);
    Drag(640, 440, 560, 200);
    mini->Lose();
    // 60 frames let every flight land; they clear the things but cannot turn the lost round into a
    // win.
    Step(20.0f, 60);
    EXPECT_TRUE(mini->GetItems().empty());
    EXPECT_TRUE(mini->IsLost());
    EXPECT_FALSE(mini->IsWon());
    EXPECT_EQ(Progress("Stage1_3").miniMoney, 0);
}

TEST_F(MiniFieldTest, AMissingLevelHasNothingToPlaceAndIsWonAtOnce) {
    // LoadLevel still succeeds for a level that is not in the table, with no things to place.
    Load("Stage9_9");
    EXPECT_TRUE(mini->GetItems().empty());
    Step();
    EXPECT_TRUE(mini->IsWon());
}

TEST_F(MiniFieldTest, TheLightComesOnAfterThreeSecondsAtTheCursorAndTheWelcomePageWithIt) {
    // Tutorials switched on, and the welcome page not yet seen.
    GetCurrentProfile().numberVars[NUMVAR_TUTORIALS] = 1.0f;
    Load();
    MouseAt(300, 250);
    // Five steps of 500 ms are 2.5 s, short of the light's 3 s delay.
    Step(500.0f, 5);
    EXPECT_FALSE(mini->GetLight()->IsOn());
    EXPECT_FALSE(IsTutorialPageQueued("mini_welcome_1")) << "not before the light";
    // The sixth step reaches 3 s; the light comes on at the cursor.
    Step(500.0f);
    ASSERT_TRUE(mini->GetLight()->IsOn());
    EXPECT_EQ(*mini->GetLight()->GetAnimation()->GetPosition(), TPoint<float>(300, 250));
    // The page is asked for in the update after the light came on.
    Step();
    EXPECT_TRUE(IsTutorialPageQueued("mini_welcome_1"));
}

TEST_F(MiniFieldTest, APlayerWhoSawTheWelcomeOrHasNoTutorialsGetsNoPage) {
    // Seen is a player with tutorials on who has had the page; not seen is a player with tutorials
    // off.
    for (bool seen : {true, false}) {
        GetCurrentProfile().numberVars[NUMVAR_TUTORIALS] = seen ? 1.0f : 0.0f;
        GetCurrentProfile().shownTutorials =
            seen ? std::vector<std::string>{"mini_welcome_1"} : std::vector<std::string>{};
        Load();
        // 4 s is past the light's delay, so only the page is held back.
        Step(1000.0f, 4);
        ASSERT_TRUE(mini->GetLight()->IsOn());
        EXPECT_FALSE(IsTutorialPageQueued("mini_welcome_1")) << seen;
    }
}

TEST_F(MiniFieldTest, EachFieldWritesItsFirstClockText) {
    Load();
    Step();
    EXPECT_EQ(Text("_text_time"), L"00:00");
    // The text is overwritten so the next round's first Step has to write the clock again on the
    // reused screen.
    screen->SetChildText("_text_time", L"--");
    Load();
    Step();
    EXPECT_EQ(Text("_text_time"), L"00:00") << "a new round's first text is written";
}

TEST_F(MiniFieldTest, TheDeveloperCommandsWinAndSwitchTheLight) {
    Load();
    // Command 2 turns the light on at once and zeroes its delay.
    CheatState().command = 2;
    Step();
    EXPECT_TRUE(mini->GetLight()->IsOn());
    EXPECT_FLOAT_EQ(mini->GetLight()->GetDelay(), 0.0f);
    // The same command again turns it off, and the 3 s delay no longer brings it back.
    CheatState().command = 2;
    Step();
    EXPECT_FALSE(mini->GetLight()->IsOn()) << "switched off, it stays off";
    Step(1000.0f, 5);
    EXPECT_FALSE(mini->GetLight()->IsOn());
    CheatState().command = 1;
    Step();
    EXPECT_TRUE(mini->IsWon());
    EXPECT_EQ(CheatState().command, -1);
}

}  // namespace MiniTest
