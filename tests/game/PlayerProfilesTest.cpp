/*
 * Tests the player profile record: finding or making the current profile, listing names, moving
 * the transient string, copying default values, erasing, the level kind of the current level, and
 * how a profile's settings reach the game properties and the window mode. A second fixture starts
 * the full game and reads the settings file back. Its tests check that creating, selecting and
 * deleting profiles keep the current player, the settings in force and the saved file in step.
 * PlayersRecord, LevelTable and LevelKindTable are global tables, so both fixtures clear them
 * around each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "framework/base/EngineRef.h"
#include "framework/properties/GameProperties.h"
#include "framework/streams/StreamEncoding.h"
#include "game/GameData.h"
#include "game/LevelTable.h"
#include "game/PlayerProfiles.h"
#include "game/ProfileVariables.h"
#include "game/SaveData.h"
#include "tests/game/ApplicationFixture.h"

namespace {

using Names = std::vector<std::wstring>;

class PlayerProfilesTest : public ::testing::Test {
protected:
    // Every test starts with no profiles and an empty current name.
    void SetUp() override { PlayersRecord = {}; }
    // The level tables are cleared too, because GetCurrentLevelKindCode leaves an entry in
    // LevelTable for an unknown level.
    void TearDown() override {
        PlayersRecord = {};
        LevelTable.clear();
        LevelKindTable.clear();
    }
};

TEST_F(PlayerProfilesTest, CurrentProfileIsMadeWhenMissing) {
    PlayersRecord.currentName = L"Ann";
    // With no profiles at all, the current name Ann is dropped and the default profile, named by
    // the empty string, is made instead.
    CPlayerProfile& first = GetCurrentProfile();
    EXPECT_EQ(PlayersRecord.currentName, L"") << "an empty record starts with the default profile";
    EXPECT_EQ(PlayersRecord.profiles.size(), 1u);
    EXPECT_EQ(first.name, L"");

    PlayersRecord.currentName = L"Bob";
    // The record now holds the default profile, so the missing current name is made under its own
    // name.
    CPlayerProfile& bob = GetCurrentProfile();
    EXPECT_EQ(bob.name, L"Bob") << "a profile made under the current name carries it";
    EXPECT_TRUE(ProfileExists(L"Bob"));
    // A second call finds the same profile instead of making another.
    EXPECT_EQ(&GetCurrentProfile(), &bob);
}

TEST_F(PlayerProfilesTest, NamesAreListedByCodeUnitWithoutTheDefaultProfile) {
    for (const wchar_t* name : {L"a", L"", L"C", L"B", L"Bo"})
        PlayersRecord.profiles[name].name = name;
    Names names = {L"kept"};
    ListProfileNames(names);
    // In code-unit order uppercase comes before lowercase and B comes before Bo, its extension.
    // kept, which was already in the vector, is sorted among the rest, and the empty default name
    // is left out.
    EXPECT_EQ(names, (Names{L"B", L"Bo", L"C", L"a", L"kept"})) << "appended, then all sorted";
}

TEST_F(PlayerProfilesTest, TransientTextAndDefaultValues) {
    CPlayerProfile& a = PlayersRecord.profiles[L"a"];
    CPlayerProfile& b = PlayersRecord.profiles[L"b"];
    a.stringVars[STRVAR_TRANSIENT] = "carry";
    // The move clears the source, but a move onto the same profile keeps the text.
    MoveTransientString(a, b);
    EXPECT_EQ(b.stringVars[STRVAR_TRANSIENT], "carry");
    EXPECT_EQ(a.stringVars[STRVAR_TRANSIENT], "");
    MoveTransientString(b, b);
    EXPECT_EQ(b.stringVars[STRVAR_TRANSIENT], "carry");

    CPlayerProfile& defaults = PlayersRecord.profiles[L""];
    defaults.numberVars = {{NUMVAR_HINTS, 5}};
    defaults.stringVars = {{STRVAR_LEVEL, "Stage1_1"}};
    b.shownTutorials = {"sort_1"};
    // The whole maps are replaced: b's transient text "carry" is gone, because its string
    // variables now equal the defaults exactly.
    CopyDefaultProfileValues(L"b");
    EXPECT_EQ(b.numberVars, defaults.numberVars);
    EXPECT_EQ(b.stringVars, defaults.stringVars);
    EXPECT_EQ(b.shownTutorials, std::vector<std::string>{"sort_1"}) << "the rest of the profile stays";

    // The return value is the number of profiles erased: 1, then 0 for a name that is already
    // gone.
    EXPECT_EQ(ErasePlayerProfile(L"b", PlayersRecord), 1);
    EXPECT_EQ(ErasePlayerProfile(L"b", PlayersRecord), 0);
}

TEST_F(PlayerProfilesTest, LevelKindCodeOfTheCurrentLevel) {
    LevelTable["Stage1_1"].kindName = "sell";
    LevelKindTable["sell"].code = 'S';
    GetCurrentProfile().stringVars[STRVAR_LEVEL] = "Stage1_1";
    EXPECT_EQ(GetCurrentLevelKindCode(), 'S');
    // Stage9_9 has no entry. The lookup returns kind code 0 and adds the level to LevelTable, as
    // the count below shows.
    GetCurrentProfile().stringVars[STRVAR_LEVEL] = "Stage9_9";
    EXPECT_EQ(GetCurrentLevelKindCode(), 0) << "an unknown level has the default kind";
    EXPECT_EQ(LevelTable.count("Stage9_9"), 1u);
}

TEST_F(PlayerProfilesTest, SettingsReachTheSystemWithVolumesHeldToTheirRange) {
    ZQ::HGENS::CEngineRef hge;
    ZQ::THolder<ZQ::CGameProperties> properties = ZQ::GetGameProperties();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Each row gives the stored values and the expected results. 55.7 truncates to 55, 150 and
    // 1e30 are held at 100, and -5 and NaN give 0. Only a full-screen value of 0 leaves the window
    // windowed; 1 and 2 both give full screen.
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
        // The same current profile is used for every row; only its three variables change.
        CPlayerProfile& profile = GetCurrentProfile();
        profile.numberVars[NUMVAR_MUSIC_VOLUME] = c.music;
        profile.numberVars[NUMVAR_SOUND_VOLUME] = c.sound;
        profile.numberVars[NUMVAR_FULL_SCREEN] = c.fullScreen;
        ApplyProfileSettings();
        EXPECT_EQ(properties->GetInt("MusicVolume"), c.musicVolume) << c.music;
        EXPECT_EQ(properties->GetInt("SoundVolume"), c.soundVolume) << c.sound;
        EXPECT_EQ(hge->System_GetStateBool(HGE_WINDOWED), c.windowed) << c.fullScreen;
    }
    // Windowed mode is put back, so later tests do not inherit the full screen of the last row.
    hge->System_SetStateBool(HGE_WINDOWED, true);
}

}  // namespace

namespace FlowTest {
namespace {

// Profile changes against a started game, whose settings file carries the players.
class PlayerProfileSaveTest : public CApplicationFixture {
protected:
    void SetUp() override {
        CApplicationFixture::SetUp();
        if (IsSkipped()) return;
        ASSERT_TRUE(Start());
    }
    // The players as the settings file holds them now.
    CPlayersRecord Saved() {
        // The whole file is read as bytes. The first 16 bytes, the four 32-bit values ahead of the
        // players, are skipped.
        std::ifstream file(SettingFile(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        ZQ::CMemoryInputStream in(bytes);
        in.Skip(16);
        CPlayersRecord saved;
        // The in-memory data version is copied in before the read. A read that does not load the
        // players fails the test through EXPECT, but the partly filled record is still returned.
        saved.dataVersion = PlayersRecord.dataVersion;
        EXPECT_EQ(ReadSavedPlayers(in, saved), SAVE_DATA_LOADED);
        return saved;
    }
    // One of the four values before the players in the settings file (1: the music volume).
    int SavedSetting(int index) {
        std::ifstream file(SettingFile(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        ZQ::CMemoryInputStream in(bytes);
        // Skips 4 * index bytes and reads one 32-bit value, so index 1 starts at byte 4.
        in.Skip(4 * index);
        return ZQ::ReadInt32(in);
    }
    ZQ::THolder<ZQ::CGameProperties> properties = ZQ::GetGameProperties();
    void Make(std::initializer_list<const wchar_t*> names) {
        // A failed ASSERT only leaves this helper, and the calling test carries on.
        for (const wchar_t* name : names)
            ASSERT_TRUE(CreateProfile(name));
    }
};

TEST_F(PlayerProfileSaveTest, CreatingCopiesTheDefaultsSelectsAndSaves) {
    // Money of 7 and a shown tutorial on the default profile tell the copied variables apart from
    // the rest of the profile.
    PlayersRecord.profiles[L""].numberVars[NUMVAR_MONEY] = 7;
    PlayersRecord.profiles[L""].shownTutorials = {"sort_1"};
    ASSERT_TRUE(CreateProfile(L"Ann"));
    EXPECT_EQ(PlayersRecord.currentName, L"Ann");
    const CPlayerProfile& ann = PlayersRecord.profiles.at(L"Ann");
    EXPECT_EQ(ann.name, L"Ann");
    EXPECT_EQ(ann.numberVars.at(NUMVAR_MONEY), 7);
    EXPECT_TRUE(ann.shownTutorials.empty()) << "only the variables come from the default profile";
    EXPECT_EQ(Saved().currentName, L"Ann");

    GetCurrentProfile().numberVars[NUMVAR_MONEY] = 50;
    // Bob becomes current. Recreating Ann only selects her, and her money of 50 shows that the
    // defaults were not copied again.
    ASSERT_TRUE(CreateProfile(L"Bob"));
    EXPECT_FALSE(CreateProfile(L"Ann")) << "a taken name selects its player";
    EXPECT_EQ(PlayersRecord.currentName, L"Ann");
    EXPECT_EQ(GetCurrentProfile().numberVars[NUMVAR_MONEY], 50);
    EXPECT_FALSE(CreateProfile(L"")) << "the empty name selects the default profile";
    EXPECT_EQ(PlayersRecord.currentName, L"");
}

TEST_F(PlayerProfileSaveTest, SelectingMovesTheTransientTextAndSavesOnlyOnAChange) {
    // Make leaves the last profile created, Bob, as the current one.
    Make({L"Ann", L"Bob"});
    GetCurrentProfile().stringVars[STRVAR_TRANSIENT] = "carried";
    EXPECT_TRUE(SelectProfile(L"Ann", false));
    EXPECT_EQ(GetCurrentProfile().stringVars[STRVAR_TRANSIENT], "carried");
    EXPECT_EQ(PlayersRecord.profiles[L"Bob"].stringVars[STRVAR_TRANSIENT], "");
    EXPECT_EQ(Saved().currentName, L"Ann");

    // The file is removed, so any later save would show up as a new file.
    std::filesystem::remove(SettingFile());
    EXPECT_FALSE(SelectProfile(L"Ann", false)) << "already current";
    EXPECT_FALSE(SelectProfile(L"Nobody", false));
    EXPECT_FALSE(std::filesystem::exists(SettingFile())) << "a refused selection does not save";

    // Bob's full-screen value of 0 means windowed, which only shows up if selecting with true
    // applies his settings.
    PlayersRecord.profiles[L"Bob"].numberVars[NUMVAR_FULL_SCREEN] = 0;
    EXPECT_TRUE(SelectProfile(L"Bob", true));
    EXPECT_TRUE(hge->System_GetStateBool(HGE_WINDOWED)) << "the settings were applied";
}

// The players B, C and a (listed in that order) each with a music volume of their own.
TEST_F(PlayerProfileSaveTest, DeletingKeepsTheCurrentPlayerOrHandsOverToTheNextWithItsSettings) {
    // std::map orders the keys by code unit, so the listing order is B, C, a.
    const std::map<std::wstring, float> music = {{L"B", 10.0f}, {L"C", 20.0f}, {L"a", 30.0f}};
    const struct {
        const wchar_t* current;
        const wchar_t* deleted;
        const wchar_t* selected;
    } cases[] = {
        {L"B", L"B", L"C"},                      // the current one: the next listed takes over
        {L"C", L"C", L"a"}, {L"a", L"a", L"C"},  // the last listed: the one before it
        {L"a", L"B", L"a"},                      // another one: the current player stays
        {L"B", L"C", L"B"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "current " << ZQ::WideToUtf8(c.current) << ", delete " << ZQ::WideToUtf8(c.deleted));
        // Each case recreates the profile deleted by the case before, and resets every volume and
        // full-screen value, so all cases start alike.
        for (const auto& [name, volume] : music) {
            if (!ProfileExists(name)) Make({name.c_str()});
            PlayersRecord.profiles[name].numberVars[NUMVAR_MUSIC_VOLUME] = volume;
            PlayersRecord.profiles[name].numberVars[NUMVAR_FULL_SCREEN] = 0.0f;
        }
        SelectProfile(c.current, false);
        // The settings are applied by hand, so the volume in force belongs to the current player
        // before the delete.
        ApplyProfileSettings();
        // The cast truncates, giving 10, 20 or 30.
        ASSERT_EQ(properties->GetInt("MusicVolume"), static_cast<int>(music.at(c.current)));
        ASSERT_TRUE(DeleteProfile(c.deleted));
        // Deleting the current C hands over to a, which follows it in the listing. Deleting the
        // current a hands over to C, the one before it, because nothing follows a.
        EXPECT_EQ(PlayersRecord.currentName, c.selected);
        EXPECT_FALSE(ProfileExists(c.deleted));
        const int expected = static_cast<int>(music.at(c.selected));
        EXPECT_EQ(properties->GetInt("MusicVolume"), expected) << "the volume in force";
        const CPlayersRecord saved = Saved();
        EXPECT_EQ(saved.currentName, c.selected);
        EXPECT_EQ(saved.profiles.count(c.deleted), 0u) << "saved after the erase";
        // SavedSetting(1) reads the same music volume from the file's second value.
        EXPECT_EQ(SavedSetting(1), expected) << "the music volume of the settings file";
    }
    EXPECT_FALSE(DeleteProfile(L""));
    EXPECT_FALSE(DeleteProfile(L"Nobody"));
    // C was deleted by the last case, so its delete here does nothing. Removing B and a leaves
    // only the default profile.
    for (const wchar_t* name : {L"B", L"C", L"a"})
        DeleteProfile(name);
    EXPECT_EQ(PlayersRecord.currentName, L"") << "the last player gone: the default profile";
    EXPECT_TRUE(ProfileExists(L""));
    std::vector<std::wstring> names;
    ListProfileNames(names);
    EXPECT_TRUE(names.empty());
}

}  // namespace
}  // namespace FlowTest
