/*
 * Checks the readers that fill the global tables: what happens on duplicate names, repeated reads,
 * zero counts, bytes they ignore, a patch folder that overrides files, missing files, and
 * expressions nested past a limit. The fixture clears every global table before and after each
 * test, so no test sees another's entries.
 */
#include <gtest/gtest.h>

#include "framework/streams/StreamEncoding.h"
#include "platform/Log.h"
#include "tests/game/GameDataFixtures.h"

namespace {

class TableReadTest : public ::testing::Test {
protected:
    void SetUp() override { ClearGlobalTables(); }
    void TearDown() override { ClearGlobalTables(); }
};

TEST_F(TableReadTest, LaterDuplicateNameReplacesEarlier) {
    // Written by hand: the writers never produce a duplicate.
    ZQ::CMemoryOutputStream levels;
    // A levels file is laid out as a level count and the levels, then a kind count and the kinds,
    // then a closing string, empty here.
    ZQ::WriteBigEndianInt32(2, levels);
    CLevelData first = FilledLevel("Stage1_1");
    CLevelData second = FilledLevel("Stage1_1");
    second.timeLimit = 99.0f;
    WriteLevelData(levels, first);
    WriteLevelData(levels, second);
    ZQ::WriteBigEndianInt32(2, levels);
    WriteLevelKind(levels, {'S', 0, "sort"});
    WriteLevelKind(levels, {'T', 1, "sort"});
    ZQ::WriteString("", levels);
    ZQ::CMemoryInputStream levelsIn(levels.Bytes());
    ASSERT_TRUE(ReadLevelsData(levelsIn));
    ASSERT_EQ(LevelTable.size(), 1u);
    EXPECT_EQ(LevelTable["Stage1_1"].timeLimit, 99.0f);
    // Kinds are keyed by their name, so the second "sort" kind, with code 'T', replaces the first.
    EXPECT_EQ(LevelKindTable["sort"].code, 'T');

    ZQ::CMemoryOutputStream items;
    ZQ::WriteBigEndianInt32(2, items);
    CItemData a = FilledItem("vase");
    CItemData b = FilledItem("vase");
    // The two records differ only in price, which shows which of them was kept.
    b.price = 1.0f;
    WriteItemData(items, a);
    WriteItemData(items, b);
    ZQ::CMemoryInputStream itemsIn(items.Bytes());
    ASSERT_TRUE(ReadLibData(itemsIn));
    ASSERT_EQ(ItemLibrary.size(), 1u);
    EXPECT_EQ(ItemLibrary["vase"].price, 1.0f);

    // Profiles are stored under the name they carry; named values are a list and keep both.
    ZQ::CMemoryOutputStream players;
    // A leading zero, then a count of two profiles, both written under the name "Ann".
    ZQ::WriteBigEndianInt32(0, players);
    ZQ::WriteBigEndianInt32(2, players);
    CPlayerProfile p1 = FilledProfile(L"Ann");
    CPlayerProfile p2;
    p2.name = L"Ann";
    WritePlayerProfile(players, p1);
    WritePlayerProfile(players, p2);
    ZQ::WriteWideString(L"Ann", players);
    ZQ::WriteBigEndianInt32(3, players);
    ZQ::CMemoryInputStream playersIn(players.Bytes());
    CPlayersRecord record;
    ReadPlayersRecord(playersIn, record);
    ASSERT_FALSE(playersIn.Failed());
    ASSERT_EQ(record.profiles.size(), 1u);
    // The later profile replaces the earlier one, because both carry the same name.
    EXPECT_TRUE(record.profiles[L"Ann"] == p2);
}

TEST_F(TableReadTest, FlowRulesKeepFileOrderAndDuplicates) {
    CGameDataTables tables;
    tables.flowRules = {FilledFlowRule(), FilledFlowRule(), FilledFlowRule()};
    // Only the middle rule is changed, so a reordering or a dropped duplicate shows up.
    tables.flowRules[1].targetScreen = "Second";
    std::string bytes = Serialize(tables, WriteGameData);
    for (int pass = 0; pass < 2; ++pass) {
        // Reading the same file again replaces the rules instead of appending.
        ZQ::CMemoryInputStream in(bytes);
        ASSERT_TRUE(ReadGameData(in));
        // Three rules after both passes means the second read did not append to the first.
        ASSERT_EQ(FlowRules.size(), 3u);
        EXPECT_EQ(FlowRules[1].targetScreen, "Second");
        EXPECT_TRUE(FlowRules[0] == tables.flowRules[0]);
    }
}

TEST_F(TableReadTest, IndexingAMissingNameInsertsADefaultRecord) {
    // operator[] inserts a default record for a missing name, so any code that only looks a name
    // up must use find, count or at.
    CLevelData& level = LevelTable["Stage9_9"];
    EXPECT_TRUE(level == CLevelData{});
    level.helperCount = 1;
    EXPECT_EQ(LevelTable["Stage9_9"].helperCount, 1);
    EXPECT_EQ(LevelTable.size(), 1u);
    EXPECT_TRUE(LevelKindTable["missing"] == CLevelKindData{});
    EXPECT_TRUE(ItemLibrary["missing"] == CItemData{});
    // count does not insert, unlike operator[].
    EXPECT_EQ(ItemLibrary.count("other"), 0u);
}

// Tag bytes are skipped whatever they hold, and any non-zero bool byte reads as true: those are
// exactly the bytes of a level that can change without changing the record.
TEST_F(TableReadTest, TagBytesAndTrueBoolsMayHoldAnyValue) {
    CLevelData level = FilledLevel("Stage1_1");
    std::string bytes = Serialize(level, WriteLevelData);
    size_t replaced = 0;
    // Each byte in turn is set to 0xA5 and the record is read again. Positions that leave the
    // record unchanged are written into bytes, so the final read checks all of them changed at
    // once.
    for (size_t i = 0; i < bytes.size(); ++i) {
        std::string changed = bytes;
        changed[i] = static_cast<char>(0xA5);
        ZQ::CMemoryInputStream in(changed);
        CLevelData back;
        ReadLevelData(in, back);
        // A byte whose change neither fails the read nor alters the record can only be a tag byte
        // or a true bool.
        if (!in.Failed() && back == level) {
            bytes[i] = static_cast<char>(0xA5);
            ++replaced;
        }
    }
    // Two objects of four tags and three true flags each, two grid points, the level's flag.
    EXPECT_EQ(replaced, 2u * (4u + 3u) + 2u + 1u);
    ZQ::CMemoryInputStream in(bytes);
    CLevelData back;
    ReadLevelData(in, back);
    EXPECT_TRUE(back == level);
}

TEST_F(TableReadTest, BinaryTwoReplacesBinaryFileByFile) {
    CTestPackFiles files;
    CGameDataTables shipped, patched;
    shipped.flowRules.resize(1);
    patched.flowRules.resize(2);
    TItemLibrary library{{"vase", FilledItem("vase")}};
    // The patched gamedata sits under Binary_2, while libdata and levelsdata exist only under
    // Binary.
    files.Set("Binary\\gamedata.bin", Serialize(shipped, WriteGameData));
    files.Set("Binary_2\\gamedata.bin", Serialize(patched, WriteGameData));
    files.Set("Binary\\libdata.bin", Serialize(library, WriteLibData));
    files.Set("Binary\\levelsdata.bin", Serialize(FilledLevelsData(), WriteLevelsData));
    EXPECT_TRUE(LoadGameDataFile("gamedata.bin"));
    EXPECT_TRUE(LoadLibDataFile("libdata.bin"));
    EXPECT_TRUE(LoadLevelsDataFile("levelsdata.bin"));
    // Two rules means the Binary_2 copy was read, and the Binary copy was not merged with it.
    EXPECT_EQ(FlowRules.size(), 2u);
    EXPECT_EQ(ItemLibrary.size(), 1u);
    // TestLevelName comes from the levels data read from Binary.
    EXPECT_EQ(TestLevelName, "Stage1_2");
}

TEST_F(TableReadTest, MissingFileLogsAndKeepsTheTable) {
    CTestPackFiles files;
    // The entry put in before the load shows that a failed load leaves the table as it was.
    ItemLibrary["kept"] = FilledItem("kept");
    ZQ::Platform::CLogCapture log;
    EXPECT_FALSE(LoadLibDataFile("libdata.bin"));
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("libdata.bin"));
    EXPECT_EQ(ItemLibrary.size(), 1u);
}

TEST_F(TableReadTest, ZeroCountsStillReadRulesAndPlayers) {
    CGameDataTables tables;
    tables.flowRules = {FilledFlowRule()};
    tables.players = FilledPlayers();
    std::string bytes = Serialize(tables, WriteGameData);
    // Three zero counts come before the rules, and the reader must still go on to the rules and
    // players.
    ASSERT_EQ(bytes.substr(0, 12), std::string(12, '\0'));
    // The stale entry must be gone after the read, even though the file's count for that table is
    // zero.
    NamedExpressionTable["old"] = {};
    ZQ::CMemoryInputStream in(bytes);
    ASSERT_TRUE(ReadGameData(in));
    EXPECT_TRUE(NamedExpressionTable.empty());
    EXPECT_EQ(FlowRules.size(), 1u);
    EXPECT_TRUE(PlayersRecord == tables.players);
}

TEST_F(TableReadTest, ExpressionDepthIsLimited) {
    // Builds a single chain of depth nodes, each with one child.
    auto nested = [](int depth) {
        CExpressionData root;
        CExpressionData* node = &root;
        for (int i = 1; i < depth; ++i) {
            node->children.emplace_back();
            node = &node->children.back();
        }
        return root;
    };
    // Both the shallowest depth and the exact limit must read back without failure.
    for (int depth : {1, kMaxExpressionDepth}) {
        std::string bytes = Serialize(nested(depth), WriteExpression);
        ZQ::CMemoryInputStream in(bytes);
        CExpressionData back;
        ReadExpression(in, back);
        EXPECT_FALSE(in.Failed()) << depth;
        EXPECT_TRUE(back == nested(depth)) << depth;
    }
    std::string deep = Serialize(nested(kMaxExpressionDepth + 1), WriteExpression);
    ZQ::CMemoryInputStream in(deep);
    CExpressionData back;
    ReadExpression(in, back);
    // One level past the limit marks the stream as failed.
    EXPECT_TRUE(in.Failed());
}

}  // namespace
