#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "framework/input/Keyset.h"
#include "game/GameData.h"
#include "tests/screens/SortScreensFixture.h"

namespace ScreensTest {
namespace {

using Names = std::vector<std::string>;

// The README's row on the keys, as a player reads it.
std::string ReadmeKeysRow() {
    std::ifstream readme(QUILLORY_SOURCE_DIR "/README.md");
    for (std::string line; std::getline(readme, line);)
        if (line.rfind("| keys |", 0) == 0) return line;
    return "";
}

class EscapeKeyTest : public SortScreensFixture {};

// What Escape does on each kind of screen is what the README tells: each case's command (or
// none) and the words that say so.
TEST_F(EscapeKeyTest, EscapeDoesOnEachScreenWhatTheReadmeSays) {
    // A player for the player list to take, and a stand-in of the round the in-game menu opens over.
    ASSERT_TRUE(CreateProfile(L"Pia"));
    manager->RegisterScreen("SellScreen", [] { return ZQ::THolder<ZQ::IScreen>(new CStartScreen); });
    const std::string readme = ReadmeKeysRow();
    ASSERT_FALSE(readme.empty()) << "the README has no keys row";
    const struct {
        const char* below;  // the screen it opens over and its resource; nullptr: none
        const char* belowResource;
        const char* screen;
        const char* resource;
        const char* command;  // "" for none
        const char* words;
    } cases[] = {
        {nullptr, nullptr, "SortBluePrintScreen", "progress_map.main_1", "pause",
         "Escape pauses a round, a house plan"},
        {"SortBluePrintScreen", "progress_map.main_1", "PauseScreen", "game_menu.pause", "back",
         "then any key or click goes on"},
        {"MainMenuScreen", "main_menu.main", "ConfirmScreen", "game_menu._confirmation", "no",
         "closes a question with nothing done"},
        {"SortBluePrintScreen", "progress_map.main_1", "ConfirmExitSortScreen", "game_menu._confirm_sort",
         "back", "closes a question with nothing done"},
        {"ProfileScreen", "profile.main", "NewPlayerScreen", "game_menu._player", "back",
         "leaves the name entry when it has a \"cancel\""},
        {nullptr, nullptr, "ProfileScreen", "profile.main", "back", "the player list with the chosen player"},
        {nullptr, nullptr, "MainMenuScreen", "main_menu.main", "back",
         "on the main menu continues the game as \"continue\" does"},
        {nullptr, nullptr, "OptionsScreen", "options.main", "", "the options, the help and credits pages"},
        {nullptr, nullptr, "HelpScreen", "help.page_1", "", "the help and credits pages"},
        {nullptr, nullptr, "CreditsScreen", "credits.main", "", "the help and credits pages"},
        {"SellScreen", "", "InGameMenuScreen", "game_menu.in_game", "", "the in-game menu take no Escape"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen);
        EXPECT_NE(readme.find(c.words), std::string::npos) << "the README does not say: " << c.words;
        // Without flow rules no command leads anywhere: only the screen's own is seen.
        FlowRules.clear();
        if (c.below) {
            Open(c.below, c.belowResource);
            if (*c.belowResource) {
                ASSERT_TRUE(UntilIdle());
            }
            OpenOver(c.screen, c.resource);
            ASSERT_TRUE(UntilOnTop(c.screen));
        } else {
            Open(c.screen, c.resource);
            ASSERT_TRUE(UntilIdle());
        }
        ZQ::GetKeyset()->ClearAll();
        commands.clear();
        Key(HGEK_ESCAPE);
        Frames(5);
        EXPECT_EQ(commands, *c.command ? Names{std::string(c.screen) + " " + c.command} : Names{});
    }
}

}  // namespace
}  // namespace ScreensTest
