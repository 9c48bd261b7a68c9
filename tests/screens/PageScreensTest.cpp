/*
 * Tests the pages between the menus: the loading screen's wait and where it leads, and the level
 * kind it notes. It also covers the fly-over of the progress plan and the texts the help, credits,
 * pause and dialog layouts take from the text table. It then checks how help and credits move on
 * through the flow rules. SetUp starts the app; each test opens a screen by name and layout
 * resource, steps frames and checks the issued commands and the top screen.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/GameData.h"
#include "game/LevelTable.h"
#include "game/PlayerProfiles.h"
#include "game/ProfileVariables.h"
#include "tests/screens/ScreensFixture.h"

namespace ScreensTest {
namespace {

using Names = std::vector<std::string>;

class PageScreensTest : public ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        if (IsSkipped()) return;
        ASSERT_TRUE(Start());
    }
    // Frames until the command list holds that many entries; the frames it took.
    int UntilCommands(size_t count, int maxFrames = 200) {
        // Compares with at least, so a frame that issues two commands still ends the wait.
        return UpdateUntil(maxFrames, [&] { return commands.size() >= count; });
    }
};

// With no player saved, the loading screen waits a second and issues new_player. The name typed
// and accepted then leads to a main menu that greets it.
TEST_F(PageScreensTest, LoadingAsksForTheNameEntryOnAFirstStartAndGoesOnFromThere) {
    Open("LoadingScreen", "loading.main");
    ASSERT_TRUE(UntilIdle());
    // A second of idle time, then one request.
    const int frames = UntilCommands(1);
    // One frame either way allows for a step that does not divide 1000 evenly; a 10 ms step would
    // accept 99 to 101 frames.
    EXPECT_GE(frames, static_cast<int>(1000 / kStep) - 1);
    EXPECT_LE(frames, static_cast<int>(1000 / kStep) + 1);
    ASSERT_TRUE(UntilOnTop("NewPlayerScreen"));
    EXPECT_EQ(commands, Names{"LoadingScreen new_player"});

    // The name entry of a first start leads to the main menu.
    Type("Zoë");
    Key(HGEK_ENTER);
    ASSERT_TRUE(UntilOnTop("MainMenuScreen"));
    EXPECT_EQ(std::wstring(Top()->GetAnimation()->GetChildText("_item_text")), L"Welcome, Zoë!");
}

// An existing profile makes loading issue main_menu instead of new_player.
TEST_F(PageScreensTest, LoadingGoesToTheMainMenuOnceAPlayerExists) {
    CreateProfile(L"Ann");
    Open("LoadingScreen", "loading.main");
    ASSERT_TRUE(UntilOnTop("MainMenuScreen"));
    EXPECT_EQ(commands, Names{"LoadingScreen main_menu"});
}

// The profile's level maps through the level table to a kind name, and through the kind table to a
// code. Only the code's low byte becomes the one-character kind string, so 339, which is 256 plus
// 83, gives the same S as 83. A code of 0 gives a string holding one null character, not an empty
// one.
TEST_F(PageScreensTest, LoadingNotesTheLowByteOfTheLevelKind) {
    const struct {
        int code;
        std::string kind;
    } cases[] = {{83, "S"}, {339, "S"}, {0, std::string(1, '\0')}};
    LevelTable["Stage9_1"].kindName = "test_kind";
    GetCurrentProfile().stringVars[STRVAR_LEVEL] = "Stage9_1";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        // Reopening the loading screen per case recomputes the kind from the changed code.
        LevelKindTable["test_kind"].code = c.code;
        Open("LoadingScreen", "loading.main");
        EXPECT_EQ(GetCurrentProfile().stringVars[STRVAR_LEVEL_KIND], c.kind);
    }
}

// The idle track takes at least 1000 ms of frames; then a back_move animation appears centred at
// 400, 300 on layer 100, playing _show. Five frames later the screen has issued ok once and its
// root is hiding.
TEST_F(PageScreensTest, TheFlyPlanFliesOverThePlanAfterItsIdleTrackAndEnds) {
    Open("FlyPlanScreen", "progress_map.fly");
    ZQ::THolder<ZQ::IScreen> fly = Top();
    ASSERT_TRUE(UntilIdle());
    const ZQ::TAnimationPtr root = fly->GetAnimation();
    // The idle track runs out (1000 ms); then the flight starts at the centre over everything.
    auto findFlight = [&] {
        // The flight is found by name among the scene's animations; an empty pointer means it has
        // not started yet.
        for (const ZQ::TAnimationPtr& animation : fly->GetScene()->GetAnimations())
            if (std::string(animation->GetName()) == "back_move") return animation;
        return ZQ::TAnimationPtr();
    };
    const int frames = UpdateUntil(100, [&] { return static_cast<bool>(findFlight()); });
    EXPECT_GE(frames, static_cast<int>(1000 / kStep));
    ZQ::TAnimationPtr flight = findFlight();
    ASSERT_TRUE(flight);
    EXPECT_EQ(*flight->GetPosition(), (ZQ::TPoint<float>{400.0f, 300.0f}));
    EXPECT_EQ(flight->GetLayer(), 100);
    EXPECT_EQ(TrackOf(flight), "_show");
    // Both actions done: "ok", once, and the screen hides over the flight.
    Frames(5);
    EXPECT_EQ(commands, Names{"FlyPlanScreen ok"});
    EXPECT_EQ(TrackOf(root), "_hide");
}

// Opened with the main menu's layout, whose idle track loops, the fly screen issues nothing in 200
// frames and stays on top.
TEST_F(PageScreensTest, AFlyPlanWhoseIdleTrackLoopsNeverEnds) {
    Open("FlyPlanScreen", "main_menu.main");
    Frames(200);
    EXPECT_EQ(commands, Names{});
    EXPECT_EQ(TopName(), "FlyPlanScreen");
}

TEST_F(PageScreensTest, PagesShowTheTextsTheirLayoutsNameInTheTextTable) {
    // The layouts name their texts by position: a text added to text/texts.txt anywhere but at
    // its end would move them.
    const struct {
        const char* screen;
        const char* resource;
        const char* part;
        const wchar_t* start;
    } cases[] = {
        {"HelpScreen", "help.page_1", "_text", L"Find the listed things"},
        {"HelpScreen", "help.page_2", "_text", L"Spend the money"},
        {"CreditsScreen", "credits.main", "_text", L"Made by a small team"},
        {"PauseScreen", "game_menu.pause", "_title", L"Paused"},
        {"ConfirmScreen", "game_menu._confirmation", "_item_text", L"Are you sure?"},
        {"confirm_exit_screen", "game_menu._confirm_exit", "_item_text", L"Do you really want to quit"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.resource);
        Open(c.screen, c.resource);
        const std::wstring text = Top()->GetAnimation()->GetChildText(c.part);
        // Only the start of each text is compared, so a text may go on past it.
        EXPECT_EQ(text.substr(0, std::wstring(c.start).size()), c.start);
    }
}

// The title holds the game's name exactly, and the body never repeats it.
TEST_F(PageScreensTest, TheCreditsNameTheGameOnceInTheirTitle) {
    Open("CreditsScreen", "credits.main");
    const ZQ::TAnimationPtr page = Top()->GetAnimation();
    const wchar_t* title = page->GetChildText("_title");
    const wchar_t* body = page->GetChildText("_text");
    ASSERT_TRUE(title && body);
    EXPECT_EQ(std::wstring(title), L"Quillory");
    EXPECT_EQ(std::wstring(body).find(L"Quillory"), std::wstring::npos) << "the title names it already";
}

// Next replaces page 1 with page 2 under the same screen name, and previous issues back and
// returns to page 1. Close issues ok and leads to options, and the credits' ok returns there too.
TEST_F(PageScreensTest, HelpPagesAndCreditsLeadOnByTheFlowRules) {
    Open("HelpScreen", "help.page_1");
    ASSERT_TRUE(UntilIdle());
    Click("next");
    ASSERT_TRUE(UntilOnTop("HelpScreen"));
    EXPECT_EQ(std::string(Top()->GetAnimation()->GetName()), "page_2");
    Click("previous");
    // Waits for both the second command and the idle track, since the page has settled only once
    // its track is back at _idle.
    ASSERT_GT(UpdateUntil(100, [&] { return commands.size() == 2 && TopTrack() == "_idle"; }), 0);
    EXPECT_EQ(std::string(Top()->GetAnimation()->GetName()), "page_1");
    Click("close");
    ASSERT_TRUE(UntilOnTop("OptionsScreen"));
    Click("credits");
    ASSERT_TRUE(UntilOnTop("CreditsScreen"));
    Click("ok");
    ASSERT_TRUE(UntilOnTop("OptionsScreen"));
    EXPECT_EQ(commands, (Names{"HelpScreen next", "HelpScreen back", "HelpScreen ok", "OptionsScreen credits",
                               "CreditsScreen ok"}));
}

}  // namespace
}  // namespace ScreensTest
