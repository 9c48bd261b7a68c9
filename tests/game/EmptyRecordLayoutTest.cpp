/*
 * Checks the byte layout the game-data writers produce. The first test serializes a
 * default-constructed value of each record type. It compares the length with a fixed size and, for
 * single records, with the minimum element size that the reader's count checks use. The second
 * test pins the exact bytes of a few records, showing the byte order and how counts, numbers,
 * floats, strings and points are written.
 */
#include <gtest/gtest.h>

#include <functional>

#include "tests/game/GameDataFixtures.h"

namespace {

// One table row: the record name, printed on failure; a callable returning the serialized bytes;
// the expected length; and the minimum size, where 0 skips that check, as the three whole-file
// rows do.
struct CLayoutCase {
    const char* record;
    std::function<std::string()> write;
    size_t size;
    // The smallest size that the reader's count checks assume for one element.
    int minBytes;
};

// Captures the writer by value and serializes a fresh T{} on each call, so rows of every record
// type share one std::function type.
template <class T, class TWrite>
std::function<std::string()> Empty(TWrite write) {
    return [write] { return Serialize(T{}, write); };
}

TEST(EmptyRecordLayoutTest, SizesOfDefaultRecords) {
    const CLayoutCase cases[] = {
        {"CExpressionData", Empty<CExpressionData>(WriteExpression), 21, kExpressionMinBytes},
        {"CFlowClauseData", Empty<CFlowClauseData>(WriteFlowClause), 38, kFlowClauseMinBytes},
        {"CFlowTransitionData", Empty<CFlowTransitionData>(WriteFlowTransition), 4, kFlowTransitionMinBytes},
        {"CFlowRuleData", Empty<CFlowRuleData>(WriteFlowRule), 18, kFlowRuleMinBytes},
        {"CNamedExpressionData", Empty<CNamedExpressionData>(WriteNamedExpression), 22,
         kNamedExpressionMinBytes},
        {"CShapeData", Empty<CShapeData>(WriteShape), 16, kShapeMinBytes},
        {"CShapeGroupData", Empty<CShapeGroupData>(WriteShapeGroup), 5, kShapeGroupMinBytes},
        {"CPointListData", Empty<CPointListData>(WritePointList), 5, kPointListMinBytes},
        {"CNamedValueRecord", Empty<CNamedValueRecord>(WriteNamedValue), 5, kNamedValueMinBytes},
        {"CDecorLayoutRecord", Empty<CDecorLayoutRecord>(WriteDecorLayoutRecord), 15, kDecorLayoutMinBytes},
        {"CObjectStateRecord", Empty<CObjectStateRecord>(WriteObjectStateRecord), 6, kObjectStateMinBytes},
        {"CLevelProgressRecord", Empty<CLevelProgressRecord>(WriteLevelProgress), 50, kLevelProgressMinBytes},
        {"CPlayerProfile", Empty<CPlayerProfile>(WritePlayerProfile), 37, kPlayerProfileMinBytes},
        {"CPlayersRecord", Empty<CPlayersRecord>(WritePlayersRecord), 13, kPlayersRecordMinBytes},
        {"CGoalTaskData", Empty<CGoalTaskData>(WriteGoalTask), 5, kGoalTaskMinBytes},
        {"CLevelGoalData", Empty<CLevelGoalData>(WriteLevelGoal), 5, kLevelGoalMinBytes},
        {"CCardEntryData", Empty<CCardEntryData>(WriteCardEntry), 6, kCardEntryMinBytes},
        {"CShopperCardData", Empty<CShopperCardData>(WriteShopperCard), 9, kShopperCardMinBytes},
        {"CLevelObjectData", Empty<CLevelObjectData>(WriteLevelObject), 105, kLevelObjectMinBytes},
        {"CLevelData", Empty<CLevelData>(WriteLevelData), 71, kLevelDataMinBytes},
        {"CLevelKindData", Empty<CLevelKindData>(WriteLevelKind), 9, kLevelKindMinBytes},
        {"CItemFootprintData", Empty<CItemFootprintData>(WriteItemFootprint), 20, kItemFootprintMinBytes},
        {"CItemData", Empty<CItemData>(WriteItemData), 61, kItemDataMinBytes},
        {"gamedata.bin", Empty<CGameDataTables>(WriteGameData), 16 + 13, 0},
        {"levelsdata.bin", Empty<CLevelsDataTables>(WriteLevelsData), 9, 0},
        {"libdata.bin", Empty<TItemLibrary>(WriteLibData), 4, 0},
    };
    // If a record's length changes but the reader's constant does not, the second check fails, so
    // the size and the constant must change together.
    for (const CLayoutCase& c : cases) {
        EXPECT_EQ(c.write().size(), c.size) << c.record;
        if (c.minBytes) {
            EXPECT_EQ(static_cast<int>(c.size), c.minBytes) << c.record;
        }
    }
}

TEST(EmptyRecordLayoutTest, BytesInFileOrder) {
    // Empty players: no named values, no profiles, empty current name, version.
    CPlayersRecord players;
    // A distinct byte in each position shows the order. After four count bytes, four more count
    // bytes and a one-byte name length, the version comes out as 1, 2, 3, 4 (big-endian), for 13
    // bytes in all, the size the table expects.
    players.dataVersion = 0x01020304;
    EXPECT_EQ(Serialize(players, WritePlayersRecord), Bytes({0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4}));
    // Counts and int32 big-endian, floats little-endian, bools one byte, strings length-prefixed.
    CLevelKindData kind{'S', -2, "ab"};
    // 'S' goes out as a four-byte int, -2 as FF FF FF FE, and "ab" as its length 2 then its bytes:
    // 11 bytes, against 9 for the default record (4 + 4 + 1).
    EXPECT_EQ(Serialize(kind, WriteLevelKind), Bytes({0, 0, 0, 'S', 0xFF, 0xFF, 0xFF, 0xFE, 2, 'a', 'b'}));
    CNamedValueRecord value{"x", 1.0f};
    // The name's length 1 and 'x' come first, then 1.0f (0x3F800000) written low byte first.
    EXPECT_EQ(Serialize(value, WriteNamedValue), Bytes({1, 'x', 0x00, 0x00, 0x80, 0x3F}));
    // A wide name "A" is the bytes 01 00 41.
    CItemData item;
    item.displayName = L"A";
    // Only the first four bytes are compared, so the item's later fields don't affect this check.
    EXPECT_EQ(Serialize(item, WriteItemData).substr(0, 4), Bytes({1, 0, 0x41, 0}));
    // A point is a tag byte, then x and y.
    CPointListData points{{{1.0f, 0.0f}}, ""};
    // Count 1 as four bytes, tag 0, x = 1.0f and y = 0 as little-endian floats, then the empty
    // name's length 0: 14 bytes, against 5 for the default list.
    EXPECT_EQ(Serialize(points, WritePointList),
              Bytes({0, 0, 0, 1, 0, 0x00, 0x00, 0x80, 0x3F, 0, 0, 0, 0, 0}));
}

}  // namespace
