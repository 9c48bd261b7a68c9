/*
 * Feeds truncated or corrupted bytes to the four readers and expects each to fail with exactly one
 * log line. The global tables and the players passed in must keep their contents, so no reader may
 * commit a partial result. FillGlobals loads known content from the fixture builders, and
 * GlobalsUnchanged compares against fresh copies of the same builders, which relies on the
 * builders returning equal content on every call.
 */
#include <gtest/gtest.h>

#include <functional>

#include "framework/streams/StreamEncoding.h"
#include "game/SaveData.h"
#include "platform/Log.h"
#include "tests/game/GameDataFixtures.h"

namespace {

// The enumerator's number, 0 to 3, names the file in failure messages through std::to_string.
enum EFile { GAME_DATA, LEVELS_DATA, LIB_DATA, SAVE_DATA };

// Puts recognisable content into every global table and the live players.
void FillGlobals(CPlayersRecord& players) {
    CGameDataTables game = FilledGameData();
    NamedExpressionTable = game.namedExpressions;
    ShapeGroupTable = game.shapeGroups;
    PointListTable = game.pointLists;
    FlowRules = game.flowRules;
    PlayersRecord = game.players;
    CLevelsDataTables levels = FilledLevelsData();
    LevelTable = levels.levels;
    LevelKindTable = levels.kinds;
    TestLevelName = levels.testLevelName;
    ItemLibrary = {{"vase", FilledItem("vase")}};
    players = FilledPlayers();
}

bool GlobalsUnchanged(const CPlayersRecord& players) {
    CGameDataTables game = FilledGameData();
    CLevelsDataTables levels = FilledLevelsData();
    return NamedExpressionTable == game.namedExpressions && ShapeGroupTable == game.shapeGroups &&
           PointListTable == game.pointLists && FlowRules == game.flowRules &&
           PlayersRecord == game.players && LevelTable == levels.levels && LevelKindTable == levels.kinds &&
           TestLevelName == levels.testLevelName &&
           ItemLibrary == TItemLibrary{{"vase", FilledItem("vase")}} && players == FilledPlayers();
}

// Reads bytes as the given file; expects a clean failure with one log line and nothing changed.
void ExpectCleanFailure(EFile file, const std::string& bytes, const std::string& what) {
    CPlayersRecord players;
    FillGlobals(players);
    ZQ::CMemoryInputStream in(bytes);
    // Starts at true, so a file kind that reaches no case in the switch fails the expectation.
    bool ok = true;
    // The capture starts after FillGlobals, so only the reader's own log lines are counted.
    ZQ::Platform::CLogCapture log;
    switch (file) {
        case GAME_DATA:
            ok = ReadGameData(in);
            break;
        case LEVELS_DATA:
            ok = ReadLevelsData(in);
            break;
        case LIB_DATA:
            ok = ReadLibData(in);
            break;
        case SAVE_DATA:
            // Only SAVE_DATA_LOADED counts as success; every other result of the save reader is a
            // failure.
            ok = ReadSavedPlayers(in, players) == SAVE_DATA_LOADED;
            break;
    }
    EXPECT_FALSE(ok) << what;
    EXPECT_EQ(log.Lines().size(), 1u) << what;
    EXPECT_TRUE(GlobalsUnchanged(players)) << what;
}

std::string SaveFile(const CPlayersRecord& players) {
    ZQ::CMemoryOutputStream out;
    WriteSavedPlayers(out, players);
    return out.Bytes();
}

std::string Patch(std::string bytes, size_t at, const std::string& with) {
    // Overwrites with.size() bytes starting at the given offset and leaves the length unchanged
    // when they fit. Patch(x, 4, huge) replaces bytes 4 to 7.
    return bytes.replace(at, with.size(), with);
}

class DamagedInputTest : public ::testing::Test {
protected:
    void TearDown() override { ClearGlobalTables(); }
};

// Every cut point of a full file: a file that ends early never reads.
TEST_F(DamagedInputTest, TruncatedAtEveryByte) {
    TItemLibrary library{{"a", FilledItem("a")}, {"b", FilledItem("b")}};
    const std::pair<EFile, std::string> files[] = {
        {GAME_DATA, Serialize(FilledGameData(), WriteGameData)},
        {LEVELS_DATA, Serialize(FilledLevelsData(), WriteLevelsData)},
        {LIB_DATA, Serialize(library, WriteLibData)},
        {SAVE_DATA, SaveFile(FilledPlayers())},
    };
    // Every proper prefix of each file is tried, from empty up to one byte short.
    for (const auto& [file, bytes] : files)
        for (size_t cut = 0; cut < bytes.size(); ++cut)
            ExpectCleanFailure(file, bytes.substr(0, cut),
                               "file " + std::to_string(file) + " cut at " + std::to_string(cut));
}

TEST_F(DamagedInputTest, NegativeAndHugeCountsAndLengths) {
    // Read as a big-endian signed 32-bit value this is -1, and the next is 2147483647, the largest
    // such value.
    const std::string negative = Bytes({0xFF, 0xFF, 0xFF, 0xFF});
    const std::string huge = Bytes({0x7F, 0xFF, 0xFF, 0xFF});
    // A length of 0x7FFFFFFF in 7-bit groups.
    const std::string hugeLength = Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0x07});
    // The empty game data starts with six big-endian counts at offsets 0, 4, 8, 12, 16 and 20,
    // followed by the current-name length at 24. The cases below patch each of these in turn.
    const std::string emptyGame = Serialize(CGameDataTables{}, WriteGameData);
    const std::string emptyLevels = Serialize(CLevelsDataTables{}, WriteLevelsData);
    TItemLibrary oneItem{{"", CItemData{}}};
    const std::string item = Serialize(oneItem, WriteLibData);
    CPlayersRecord onePlayer;
    onePlayer.profiles[L""] = {};
    // The version is taken from the filled players, so the only fault in each save case is the
    // patched field.
    onePlayer.dataVersion = FilledPlayers().dataVersion;
    const std::string save = SaveFile(onePlayer);
    // The footprint's cell count follows 28 bytes of an empty item, after the library's count.
    const size_t footprintCount = 4 + 28;
    // Levels whose object count claims more objects than the bytes left could hold.
    CLevelsDataTables oneLevel;
    oneLevel.levels[""] = {};
    const std::string level = Serialize(oneLevel, WriteLevelsData);
    const size_t objectCount = 4 + 1 + 4 + 4 + 4 + 1 + 1 + 4;

    struct CCase {
        const char* name;
        EFile file;
        std::string bytes;
    } cases[] = {
        {"negative named-expression count", GAME_DATA, Patch(emptyGame, 0, negative)},
        {"huge shape-group count", GAME_DATA, Patch(emptyGame, 4, huge)},
        {"negative point-list count", GAME_DATA, Patch(emptyGame, 8, negative)},
        {"huge rule count", GAME_DATA, Patch(emptyGame, 12, huge)},
        {"negative named-value count", GAME_DATA, Patch(emptyGame, 16, negative)},
        {"huge profile count", GAME_DATA, Patch(emptyGame, 20, huge)},
        {"huge current-name length", GAME_DATA, emptyGame.substr(0, 24) + hugeLength + std::string(4, '\0')},
        {"negative level count", LEVELS_DATA, Patch(emptyLevels, 0, negative)},
        {"huge kind count", LEVELS_DATA, Patch(emptyLevels, 4, huge)},
        {"huge test-level length", LEVELS_DATA, emptyLevels.substr(0, 8) + hugeLength},
        {"object count beyond the data", LEVELS_DATA, Patch(level, objectCount, Bytes({0, 0, 0, 2}))},
        {"huge item count", LIB_DATA, Patch(item, 0, huge)},
        {"negative footprint cell count", LIB_DATA, Patch(item, footprintCount, negative)},
        {"huge footprint cell count", LIB_DATA, Patch(item, footprintCount, huge)},
        {"huge display-name length", LIB_DATA, item.substr(0, 4) + hugeLength + item.substr(5)},
        {"save: huge profile count", SAVE_DATA, Patch(save, 8, huge)},
        {"save: negative shown-comics count", SAVE_DATA, Patch(save, 12, negative)},
        {"save: closing version differs", SAVE_DATA, Patch(save, save.size() - 1, Bytes({9}))},
        {"save: five-byte length with high bits", SAVE_DATA,
         Patch(save, save.size() - 5, Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0x7F}))},
    };
    for (const CCase& c : cases)
        ExpectCleanFailure(c.file, c.bytes, c.name);
}

// Each level of nesting would pass the count check on its own; the depth limit stops the recursion.
TEST_F(DamagedInputTest, DeepExpressionsFailWithoutExhaustingTheStack) {
    std::string bytes;
    // Each four-byte value is 1, so every node claims one child. The file ends after 100000
    // levels, which is deeper than the limit allows.
    for (int i = 0; i < 100000; ++i)
        bytes += Bytes({0, 0, 0, 1});
    ExpectCleanFailure(GAME_DATA, bytes, "100000 nested single-child nodes");
}

}  // namespace
