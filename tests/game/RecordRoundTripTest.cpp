/*
 * Checks that every game-data and save-data record survives a write followed by a read unchanged.
 * ExpectRoundTrip serializes a record with its writer and reads the bytes back into a
 * default-constructed record from an in-memory stream. It then requires no stream failure, no
 * leftover bytes and equality with the original. Leaf records are checked before the records that
 * contain them, so a broken nested reader fails at its own level first. Two further tests check
 * that float fields keep their exact bit patterns and that a writer's bytes do not depend on
 * hash-map iteration order.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "game/SaveData.h"
#include "tests/game/GameDataFixtures.h"

namespace {

// Writes the record, reads it into a fresh one and expects an equal record with every byte used.
template <class T, class TRead, class TWrite>
void ExpectRoundTrip(const T& record, TRead read, TWrite write) {
    std::string bytes = Serialize(record, write);
    ZQ::CMemoryInputStream in(bytes);
    T back;
    read(in, back);
    EXPECT_FALSE(in.Failed());
    // A reader that consumed fewer bytes than the writer produced would leave bytes here, even
    // when every field it did read compares equal.
    EXPECT_EQ(in.Remaining(), 0);
    EXPECT_TRUE(back == record);
}

TEST(RecordRoundTripTest, GameDataRecords) {
    ExpectRoundTrip(
        FilledExpression(), [](auto& in, auto& r) { ReadExpression(in, r); }, WriteExpression);
    CFlowRuleData rule = FilledFlowRule();
    // Sub-records are taken from the same filled rule, so the leaf checks and the whole-rule check
    // run on identical data.
    ExpectRoundTrip(rule.conditions[0], ReadFlowClause, WriteFlowClause);
    ExpectRoundTrip(rule.transition, ReadFlowTransition, WriteFlowTransition);
    ExpectRoundTrip(rule, ReadFlowRule, WriteFlowRule);
    ExpectRoundTrip(CNamedExpressionData{FilledExpression(), "stars"}, ReadNamedExpression,
                    WriteNamedExpression);
    ExpectRoundTrip(FilledShapeGroup().shapes[0], ReadShape, WriteShape);
    ExpectRoundTrip(FilledShapeGroup(), ReadShapeGroup, WriteShapeGroup);
    ExpectRoundTrip(FilledPointList(), ReadPointList, WritePointList);
}

TEST(RecordRoundTripTest, SaveDataRecords) {
    ExpectRoundTrip(CNamedValueRecord{"n", 0.1f}, ReadNamedValue, WriteNamedValue);
    CLevelProgressRecord progress = FilledLevelProgress();
    ExpectRoundTrip(progress.decorLayout[0], ReadDecorLayoutRecord, WriteDecorLayoutRecord);
    ExpectRoundTrip(progress.objectStates[0], ReadObjectStateRecord, WriteObjectStateRecord);
    ExpectRoundTrip(progress, ReadLevelProgress, WriteLevelProgress);
    ExpectRoundTrip(FilledProfile(L"Ann"), ReadPlayerProfile, WritePlayerProfile);
    ExpectRoundTrip(FilledPlayers(), ReadPlayersRecord, WritePlayersRecord);
}

TEST(RecordRoundTripTest, LevelAndItemRecords) {
    CLevelData level = FilledLevel("Stage1_1");
    ExpectRoundTrip(level.goals[0].tasks[0], ReadGoalTask, WriteGoalTask);
    ExpectRoundTrip(level.goals[0], ReadLevelGoal, WriteLevelGoal);
    ExpectRoundTrip(level.shopperCards[0].entries[0], ReadCardEntry, WriteCardEntry);
    ExpectRoundTrip(level.shopperCards[0], ReadShopperCard, WriteShopperCard);
    ExpectRoundTrip(level.objects[0], ReadLevelObject, WriteLevelObject);
    ExpectRoundTrip(level, ReadLevelData, WriteLevelData);
    ExpectRoundTrip(CLevelKindData{'S', 7, "sort"}, ReadLevelKind, WriteLevelKind);
    CItemData item = FilledItem("Stage1_1.teapot");
    ExpectRoundTrip(item.footprint, ReadItemFootprint, WriteItemFootprint);
    ExpectRoundTrip(item, ReadItemData, WriteItemData);
}

TEST(RecordRoundTripTest, WholeTables) {
    // The *Tables readers fill the record passed to them, so whole files can be compared without
    // touching the global tables.
    ExpectRoundTrip(FilledGameData(), ReadGameDataTables, WriteGameData);
    ExpectRoundTrip(FilledLevelsData(), ReadLevelsDataTables, WriteLevelsData);
    // Two entries make the writer emit a count above one and both records in turn.
    TItemLibrary library{{"a", FilledItem("a")}, {"b", FilledItem("b")}};
    ExpectRoundTrip(library, ReadItemLibrary, WriteLibData);
}

TEST(RecordRoundTripTest, FloatsKeepTheirBits) {
    CPlayerProfile profile;
    // The values are set through their bit patterns because == on floats would call NaN unequal to
    // itself and treat -0 as equal to +0.
    const uint32_t patterns[] = {0x3DCCCCCDu /* 0.1f */, 0x80000000u /* -0 */, 0x7FC00001u /* NaN payload */,
                                 0x00000001u /* denormal */};
    // memcpy places the raw bits in the float; a numeric conversion from the integer would produce
    // a different value instead.
    for (int i = 0; i < 4; ++i)
        std::memcpy(&profile.numberVars[i], &patterns[i], 4);
    std::string bytes = Serialize(profile, WritePlayerProfile);
    ZQ::CMemoryInputStream in(bytes);
    CPlayerProfile back;
    ReadPlayerProfile(in, back);
    for (int i = 0; i < 4; ++i) {
        uint32_t bits;
        std::memcpy(&bits, &back.numberVars[i], 4);
        // Streaming i names which of the four patterns changed.
        EXPECT_EQ(bits, patterns[i]) << i;
    }
}

// A save must be the same bytes for the same players, whatever order the hash maps hold them in.
TEST(RecordRoundTripTest, WritersDoNotDependOnMapOrder) {
    CPlayersRecord forward, backward;
    CLevelsDataTables levelsForward, levelsBackward;
    for (int i = 0; i < 40; ++i) {
        std::wstring name = L"P" + std::to_wstring(i);
        std::string level = "Stage" + std::to_string(i) + "_1";
        forward.profiles[name] = FilledProfile(name);
        // Each player's progress differs, so writing players or levels in a different order would
        // change the bytes.
        forward.profiles[name].levelProgress[level].itemsFound = i;
        levelsForward.levels[level] = FilledLevel(level);
    }
    // A much larger bucket count, together with the reverse insertion order, makes this map
    // iterate differently from forward even though it holds the same keys.
    backward.profiles.rehash(1000);
    for (int i = 39; i >= 0; --i) {
        std::wstring name = L"P" + std::to_wstring(i);
        std::string level = "Stage" + std::to_string(i) + "_1";
        backward.profiles[name] = FilledProfile(name);
        backward.profiles[name].levelProgress[level].itemsFound = i;
        levelsBackward.levels[level] = FilledLevel(level);
    }
    // Equal output requires the writers to emit entries in an order fixed by the keys, not in the
    // map's iteration order.
    EXPECT_EQ(Serialize(forward, WritePlayersRecord), Serialize(backward, WritePlayersRecord));
    EXPECT_EQ(Serialize(levelsForward, WriteLevelsData), Serialize(levelsBackward, WriteLevelsData));
}

}  // namespace
