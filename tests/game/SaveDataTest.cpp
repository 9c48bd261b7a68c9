/*
 * Checks how saved players are read back through ReadSavedPlayers. A save begins with a four-byte
 * version, and it loads only when that version equals the live record's dataVersion; the saved
 * record then replaces the live one whole. On a version mismatch, empty input or damaged input,
 * the live players stay exactly as they were. Exactly one log line says why, and the result tells
 * an other-version case from a damaged one. Further tests cover empty and non-Latin-1 names used
 * as keys, and a real settings file that is cut short and then written again.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "framework/base/StringUtil.h"
#include "framework/streams/DataFileStreams.h"
#include "framework/streams/StreamEncoding.h"
#include "game/ProfileVariables.h"
#include "game/SaveData.h"
#include "platform/Log.h"
#include "tests/game/GameDataFixtures.h"
#include "tests/support/TempFolder.h"

namespace {

std::string SaveBytes(const CPlayersRecord& players) {
    ZQ::CMemoryOutputStream out;
    WriteSavedPlayers(out, players);
    return out.Bytes();
}

TEST(SaveDataTest, VersionDecidesWhetherTheSaveIsRead) {
    CPlayersRecord saved = FilledPlayers();
    std::string bytes = SaveBytes(saved);
    // The save opens with the version in big-endian, here 3.
    ASSERT_EQ(bytes.substr(0, 4), Bytes({0, 0, 0, 3}));

    CPlayersRecord live;
    // The live version must match the saved one for the read to replace the record.
    live.dataVersion = 3;
    ZQ::CMemoryInputStream in(bytes);
    EXPECT_EQ(ReadSavedPlayers(in, live), SAVE_DATA_LOADED);
    EXPECT_TRUE(live == saved);

    CPlayersRecord newer;
    newer.dataVersion = 4;
    // Giving this record a profile makes the unchanged check below meaningful, since clearing the
    // record would also show as a difference.
    newer.profiles[L""].name = L"";
    CPlayersRecord before = newer;
    ZQ::CMemoryInputStream again(bytes);
    ZQ::Platform::CLogCapture log;
    // A live version of 4 against a saved 3 is rejected before anything is read into the record,
    // and the log names both versions.
    EXPECT_EQ(ReadSavedPlayers(again, newer), SAVE_DATA_OTHER_VERSION);
    EXPECT_TRUE(newer == before);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("Saved players dropped: their data version 3 is not this game's 4"));
}

// Whatever stands after the settings, the players stay as they were unless the whole record
// reads, and one line says why the saved ones were not taken.
TEST(SaveDataTest, UnreadableSaveSaysWhyThePlayersWereDropped) {
    std::string random;
    // A fixed seed makes the generated bytes the same on every run; each step keeps the top byte
    // of the state.
    uint32_t state = 12345;
    for (int i = 0; i < 200; ++i) {
        state = state * 1103515245u + 12345u;
        random.push_back(static_cast<char>(state >> 24));
    }
    random[0] = 0x40;  // no chance of the right version
    const std::string whole = SaveBytes(FilledPlayers());
    // Cases with a wrong version, including all zeros (version 0) and empty input, give
    // OTHER_VERSION. Input too short for the version, a half-written record, or the right version
    // followed by garbage gives DAMAGED.
    const struct {
        std::string bytes;
        ESaveDataResult result;
        const char* message;
    } cases[] = {
        {std::string(64, '\0'), SAVE_DATA_OTHER_VERSION, "their data version 0 is not this game's 3"},
        {random, SAVE_DATA_OTHER_VERSION, "Saved players dropped: their data version"},
        {std::string(), SAVE_DATA_OTHER_VERSION, "No saved players in the settings file"},
        {whole.substr(0, 2), SAVE_DATA_DAMAGED, "truncated before the version; saved players dropped"},
        {whole.substr(0, whole.size() / 2), SAVE_DATA_DAMAGED, "damaged or truncated"},
        {Bytes({0, 0, 0, 3}) + std::string(64, '\0'), SAVE_DATA_DAMAGED, "saved players dropped"},
    };
    for (const auto& c : cases) {
        CPlayersRecord live;
        live.dataVersion = 3;
        live.profiles[L"Keeper"].name = L"Keeper";
        const CPlayersRecord before = live;
        ZQ::CMemoryInputStream in(c.bytes);
        ZQ::Platform::CLogCapture log;
        EXPECT_EQ(ReadSavedPlayers(in, live), c.result) << c.message;
        EXPECT_TRUE(live == before) << c.message;
        ASSERT_EQ(log.Lines().size(), 1u) << c.message;
        EXPECT_TRUE(log.Contains(c.message)) << log.Lines()[0];
        // Empty input means no players were saved, so its message must not describe the file as
        // truncated.
        if (c.bytes.empty()) {
            EXPECT_FALSE(log.Contains("truncated"));
        }
    }
}

TEST(SaveDataTest, EmptyNameAndWideNamesAreKeys) {
    CPlayersRecord players;
    players.dataVersion = 3;
    players.profiles[L""] = FilledProfile(L"");
    std::wstring name = ZQ::Utf8ToWide("\xe5\xb0\x8f\xe6\x98\x8e");  // outside Latin-1
    players.profiles[name] = FilledProfile(name);
    players.currentName = name;
    std::string bytes = SaveBytes(players);
    CPlayersRecord back;
    back.dataVersion = 3;
    ZQ::CMemoryInputStream in(bytes);
    ASSERT_EQ(ReadSavedPlayers(in, back), SAVE_DATA_LOADED);
    EXPECT_EQ(back.profiles.count(L""), 1u);
    EXPECT_EQ(back.profiles.at(name).name, name);
    EXPECT_EQ(back.currentName, name);
    // The filled value read back under the empty key shows the profile landed under that key and
    // did not collide with the other.
    EXPECT_EQ(back.profiles.at(L"").numberVars.at(NUMVAR_MONEY), 0.1f);
}

TEST(SaveDataTest, ProfileWithoutProgressWritesAZeroCount) {
    CPlayerProfile profile;
    std::string bytes = Serialize(profile, WritePlayerProfile);
    // shownComics, decorGoalRewards, then the level-progress count.
    EXPECT_EQ(bytes.substr(8, 4), std::string(4, '\0'));
    // The fixed size of a default profile catches any field added to or dropped from the writer.
    EXPECT_EQ(bytes.size(), 37u);
}

// The settings file on disk: a damaged save never replaces the players, and the next save
// writes the intact players back through the atomic replace.
TEST(SaveDataTest, DamagedFileOnDiskIsNotWrittenBack) {
    const ZQ::TestSupport::CTempFolder dir("quillory-save");
    // OpenW takes a wide path, so the temporary folder's path is converted from UTF-8.
    std::wstring path = ZQ::Utf8ToWide((dir / "Setting").string());

    auto save = [&](const CPlayersRecord& players) {
        ZQ::THolder<ZQ::IDataOutputStream> out = ZQ::CreateDataOutputStream();
        ASSERT_TRUE(out->OpenW(path));
        // Four integers precede the players, and load skips the same four with ReadInt32, so both
        // lambdas must agree on this prefix.
        for (int32_t value : {80, 20, 0, 1})
            ZQ::WriteBigEndianInt32(value, *out);
        WriteSavedPlayers(*out, players);
        ASSERT_TRUE(out->Close());
    };
    auto load = [&](CPlayersRecord& players) {
        ZQ::THolder<ZQ::IDataInputStream> in = ZQ::CreateDataInputStream();
        EXPECT_TRUE(in->OpenW(path));
        for (int i = 0; i < 4; ++i)
            ZQ::ReadInt32(*in);
        return ReadSavedPlayers(*in, players);
    };

    CPlayersRecord players = FilledPlayers();
    save(players);
    std::string good;
    {
        // The intact file's size is kept so the cut can land in its middle.
        std::ifstream file(dir / "Setting", std::ios::binary);
        good.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    // Cut the file in the middle of a profile.
    std::filesystem::resize_file(dir / "Setting", good.size() / 2);

    CPlayersRecord live = FilledPlayers();
    // Changing one value makes the live players differ from the saved ones, so "kept" can be told
    // apart from "replaced by the save".
    live.profiles[live.currentName].numberVars[NUMVAR_MONEY] = 7.0f;
    CPlayersRecord before = live;
    {
        ZQ::Platform::CLogCapture log;
        // Cutting the file halfway ends the stream inside the players, which reads as damage
        // rather than as another version.
        EXPECT_EQ(load(live), SAVE_DATA_DAMAGED);
        EXPECT_EQ(log.Lines().size(), 1u);
    }
    EXPECT_TRUE(live == before);

    save(live);
    CPlayersRecord reloaded;
    reloaded.dataVersion = live.dataVersion;
    // The version is copied from live, otherwise the reload would be rejected as another version.
    EXPECT_EQ(load(reloaded), SAVE_DATA_LOADED);
    EXPECT_TRUE(reloaded == live);
}

}  // namespace
