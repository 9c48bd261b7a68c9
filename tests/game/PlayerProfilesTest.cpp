#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "framework/properties/GameProperties.h"
#include "framework/resource/EngineRef.h"
#include "game/GameData.h"
#include "game/LevelTable.h"
#include "game/PlayerProfiles.h"
#include "game/ProfileVariables.h"

namespace {

using Names = std::vector<std::wstring>;

class PlayerProfilesTest : public ::testing::Test {
protected:
    void SetUp() override { PlayersRecord = {}; }
    void TearDown() override {
        PlayersRecord = {};
        LevelTable.clear();
        LevelKindTable.clear();
    }
};

TEST_F(PlayerProfilesTest, CurrentProfileIsMadeWhenMissing) {
    PlayersRecord.currentName = L"Ann";
    CPlayerProfile& first = GetCurrentProfile();
    EXPECT_EQ(PlayersRecord.currentName, L"") << "an empty record starts with the default profile";
    EXPECT_EQ(PlayersRecord.profiles.size(), 1u);
    EXPECT_EQ(first.name, L"");

    PlayersRecord.currentName = L"Bob";
    CPlayerProfile& bob = GetCurrentProfile();
    EXPECT_EQ(bob.name, L"Bob") << "a profile made under the current name carries it";
    EXPECT_TRUE(ProfileExists(L"Bob"));
    EXPECT_EQ(&GetCurrentProfile(), &bob);
}

TEST_F(PlayerProfilesTest, NamesAreListedByCodeUnitWithoutTheDefaultProfile) {
    for (const wchar_t* name : {L"a", L"", L"C", L"B", L"Bo"})
        PlayersRecord.profiles[name].name = name;
    Names names = {L"kept"};
    ListProfileNames(names);
    EXPECT_EQ(names, (Names{L"B", L"Bo", L"C", L"a", L"kept"})) << "appended, then all sorted";
}

TEST_F(PlayerProfilesTest, TransientTextAndDefaultValues) {
    CPlayerProfile& a = PlayersRecord.profiles[L"a"];
    CPlayerProfile& b = PlayersRecord.profiles[L"b"];
    a.stringVars[STRVAR_TRANSIENT] = "carry";
    MoveTransientString(a, b);
    EXPECT_EQ(b.stringVars[STRVAR_TRANSIENT], "carry");
    EXPECT_EQ(a.stringVars[STRVAR_TRANSIENT], "");
    MoveTransientString(b, b);
    EXPECT_EQ(b.stringVars[STRVAR_TRANSIENT], "carry");

    CPlayerProfile& defaults = PlayersRecord.profiles[L""];
    defaults.numberVars = {{NUMVAR_HINTS, 5}};
    defaults.stringVars = {{STRVAR_LEVEL, "Stage1_1"}};
    b.shownTutorials = {"sort_1"};
    CopyDefaultProfileValues(L"b");
    EXPECT_EQ(b.numberVars, defaults.numberVars);
    EXPECT_EQ(b.stringVars, defaults.stringVars);
    EXPECT_EQ(b.shownTutorials, std::vector<std::string>{"sort_1"}) << "the rest of the profile stays";

    EXPECT_EQ(ErasePlayerProfile(L"b", PlayersRecord), 1);
    EXPECT_EQ(ErasePlayerProfile(L"b", PlayersRecord), 0);
}

TEST_F(PlayerProfilesTest, LevelKindCodeOfTheCurrentLevel) {
    LevelTable["Stage1_1"].kindName = "sell";
    LevelKindTable["sell"].code = 'S';
    GetCurrentProfile().stringVars[STRVAR_LEVEL] = "Stage1_1";
    EXPECT_EQ(GetCurrentLevelKindCode(), 'S');
    GetCurrentProfile().stringVars[STRVAR_LEVEL] = "Stage9_9";
    EXPECT_EQ(GetCurrentLevelKindCode(), 0) << "an unknown level has the default kind";
    EXPECT_EQ(LevelTable.count("Stage9_9"), 1u);
}

TEST_F(PlayerProfilesTest, SettingsReachTheSystemWithVolumesHeldToTheirRange) {
    ZQ::HGENS::CEngineRef hge;
    ZQ::THolder<ZQ::CGameProperties> properties = ZQ::GetGameProperties();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        float music, sound, fullScreen;
        int musicVolume, soundVolume;
        bool windowed;
    } cases[] = {
        {55.7f, 80, 1, 55, 80, false},
        {150, -5, 0, 100, 0, true},
        {nan, 1e30f, 2, 0, 100, false},
    };
    for (const auto& c : cases) {
        CPlayerProfile& profile = GetCurrentProfile();
        profile.numberVars[NUMVAR_MUSIC_VOLUME] = c.music;
        profile.numberVars[NUMVAR_SOUND_VOLUME] = c.sound;
        profile.numberVars[NUMVAR_FULL_SCREEN] = c.fullScreen;
        ApplyProfileSettings();
        EXPECT_EQ(properties->GetInt("MusicVolume"), c.musicVolume) << c.music;
        EXPECT_EQ(properties->GetInt("SoundVolume"), c.soundVolume) << c.sound;
        EXPECT_EQ(hge->System_GetStateBool(HGE_WINDOWED), c.windowed) << c.fullScreen;
    }
    hge->System_SetStateBool(HGE_WINDOWED, true);
}

}  // namespace
