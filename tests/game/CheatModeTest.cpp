/*
 * Drives a CCheatClass through the character delegate and checks its state after each phrase:
 * whether the mode is active, how many characters of the phrase have matched, and the last command
 * digit taken.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/CheatMode.h"
#include "platform/Log.h"

namespace {

// A new delegate is made on each call, but all state lives in the cheat object, so successive
// calls continue the same match.
void Type(CCheatClass& cheat, const std::wstring& text) {
    ZQ::THolder<TCharDelegate> listener = CreateCheatDelegate(&cheat);
    for (wchar_t c : text)
        listener->Invoke(c);
}

const std::wstring kPhrase = L"zorbaquintexmoldvey";

TEST(CheatModeTest, ThePhraseSwitchesTheModeOnAndOff) {
    CCheatClass cheat;
    ZQ::Platform::CLogCapture log;
    // A wrong character before the phrase does not stop the phrase after it from matching.
    Type(cheat, L"x" + kPhrase);
    EXPECT_TRUE(cheat.active);
    EXPECT_EQ(cheat.matched, 0u);
    ASSERT_EQ(log.Lines().size(), kPhrase.size()) << "one line per matched character";
    EXPECT_EQ(log.Lines()[0], "z");
    // The phrase has 19 characters, so the last of the 19 log lines is at index 18.
    EXPECT_EQ(log.Lines()[18], "y");
    // Typing the phrase again switches the mode off.
    Type(cheat, kPhrase);
    EXPECT_FALSE(cheat.active);
}

TEST(CheatModeTest, ABrokenPhraseStartsOver) {
    const struct {
        const char* name;
        std::wstring typed;
        bool active;
        uint32_t matched;
    } cases[] = {
        {"a wrong letter in the middle, then the rest", L"zorbaqXintexmoldvey", false, 0},
        {"the wrong letter is not taken as a new start", L"zorbzorbaquintexmoldvey", false, 0},
        {"the first letter twice", L"zz" + kPhrase.substr(1), false, 0},
        {"upper case does not match", L"ZORBAQUINTEXMOLDVEY", false, 0},
        {"a digit while off breaks the match", L"zor1baquintexmoldvey", false, 0},
        {"half the phrase", L"zorba", false, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CCheatClass cheat;
        Type(cheat, c.typed);
        EXPECT_EQ(cheat.active, c.active);
        EXPECT_EQ(cheat.matched, c.matched);
        // The command stays -1 while no digit has been taken.
        EXPECT_EQ(cheat.command, -1);
    }
}

TEST(CheatModeTest, DigitsWhileOnAreCommands) {
    CCheatClass cheat;
    Type(cheat, kPhrase + L"7");
    EXPECT_EQ(cheat.command, 7);
    Type(cheat, L"2");
    EXPECT_EQ(cheat.command, 2) << "a later digit replaces one not taken";
    // Digits in the middle of the phrase neither break nor count for it.
    Type(cheat, L"zorb3aquintex0moldvey");
    EXPECT_FALSE(cheat.active);
    EXPECT_EQ(cheat.command, 0);
    Type(cheat, L"5");
    EXPECT_EQ(cheat.command, 0) << "no command while off";
}

TEST(CheatModeTest, TheProcessListenerIsOneObject) {
    // Both the cheat state and its delegates compare equal, so every call refers to one
    // process-wide listener.
    EXPECT_EQ(&CheatState(), &CheatState());
    EXPECT_TRUE(CreateCheatDelegate(&CheatState())->IsEqual(CreateCheatDelegate(&CheatState())));
}

}  // namespace
