/*
 * Pins down the byte layout of each record kind here. Every case spells out the expected bytes
 * with a small builder, builds the matching record by hand, and checks two things: reading the
 * bytes gives that record with nothing left over, and writing the record gives the same bytes.
 * Helpers pair a bytes function with a record function for each nested record. Larger records such
 * as rules, profiles, levels and items are built from the same pieces, so a change in a nested
 * layout shows up in all of them. Lists appear as a 32-bit count followed by their elements.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "game/GameData.h"
#include "game/ItemLibrary.h"
#include "game/LevelTable.h"
#include "tests/game/GameDataFixtures.h"

// Every record kind against bytes spelled out by hand in file order, with a different value in
// every field of a type, so that two fields swapped in both the reader and the writer (which a
// round trip cannot see) change the outcome.

namespace {

// Builds a byte string by chaining. Each method appends and returns the builder, and the
// conversion to std::string yields the bytes so far.
class CFixture {
public:
    CFixture& Int(int32_t v) {
        // The most significant byte comes first, so Int(1) is 00 00 00 01, and Int(-3) becomes FF
        // FF FF FD through the unsigned cast.
        for (int shift = 24; shift >= 0; shift -= 8)
            m_bytes.push_back(static_cast<char>((static_cast<uint32_t>(v) >> shift) & 0xFF));
        return *this;
    }
    CFixture& Float(float v) {
        // Copies the float's four bytes as they lie in memory, so their order follows the host,
        // unlike Int.
        char b[4];
        std::memcpy(b, &v, 4);
        m_bytes.append(b, 4);
        return *this;
    }
    CFixture& Bool(bool v) {
        m_bytes.push_back(v ? 1 : 0);
        return *this;
    }
    // Lengths below 128 take one byte.
    CFixture& Str(const std::string& s) {
        // A single length byte comes before the characters, so Str("res") is 03 followed by r, e
        // and s.
        m_bytes.push_back(static_cast<char>(s.size()));
        m_bytes += s;
        return *this;
    }
    CFixture& Wide(const std::u16string& s) {
        // The length byte counts UTF-16 code units, and each unit follows high byte first, so
        // u"Ann" takes seven bytes.
        m_bytes.push_back(static_cast<char>(s.size()));
        for (char16_t unit : s) {
            m_bytes.push_back(static_cast<char>(unit >> 8));
            m_bytes.push_back(static_cast<char>(unit & 0xFF));
        }
        return *this;
    }
    CFixture& Tag() {
        // A lone zero byte, written before each point and before the tagged groups of floats in a
        // level object.
        m_bytes.push_back(0);
        return *this;
    }
    CFixture& Point(float x, float y) { return Tag().Float(x).Float(y); }
    CFixture& Raw(const std::string& bytes) {
        m_bytes += bytes;
        return *this;
    }
    operator std::string() const { return m_bytes; }

private:
    std::string m_bytes;
};

// The reader makes exactly the record from the bytes, and the writer exactly the bytes.
template <class T, class TRead, class TWrite>
void ExpectBytes(const std::string& bytes, const T& expected, TRead read, TWrite write) {
    ZQ::CMemoryInputStream in(bytes);
    T record;
    read(in, record);
    // Failed and Remaining catch a reader that runs past the end or stops early. The last check
    // serialises the expected record, not the one that was read.
    EXPECT_FALSE(in.Failed());
    EXPECT_EQ(in.Remaining(), 0);
    EXPECT_TRUE(record == expected);
    EXPECT_EQ(Serialize(expected, write), bytes);
}

std::string ChildBytes() {
    // The leading Int(0) is the count of the child's empty first field, since it has no children
    // of its own.
    return CFixture().Int(0).Str("c").Int(2).Float(0.5f).Int(3).Int(4);
}
CExpressionData Child() {
    return {{}, "c", 2, 0.5f, 3, 4};
}
std::string ExpressionBytes() {
    // A count of 1 comes before the child's bytes, and the root's own fields follow them.
    return CFixture().Int(1).Raw(ChildBytes()).Str("root").Int(5).Float(1.5f).Int(6).Int(7);
}
CExpressionData Expression() {
    return {{Child()}, "root", 5, 1.5f, 6, 7};
}

std::string ClauseBytes(int32_t first) {
    // first offsets every number, so two clauses built from 10 and from 20 differ in each numeric
    // field.
    return CFixture()
        .Raw(ChildBytes())
        .Int(first)
        .Str("t")
        .Int(first + 1)
        .Int(first + 2)
        .Float(static_cast<float>(first) + 0.5f);
}
CFlowClauseData Clause(int32_t first) {
    return {Child(), first, "t", first + 1, first + 2, static_cast<float>(first) + 0.5f};
}

std::string TransitionBytes() {
    return CFixture().Str("res").Bool(false).Bool(true).Str("param");
}
CFlowTransitionData Transition() {
    return {"res", false, true, "param"};
}

TEST(RecordBytes, GameDataRecords) {
    ExpectBytes(
        ExpressionBytes(), Expression(), [](auto& in, auto& r) { ReadExpression(in, r); }, WriteExpression);
    ExpectBytes(ClauseBytes(10), Clause(10), ReadFlowClause, WriteFlowClause);
    ExpectBytes(TransitionBytes(), Transition(), ReadFlowTransition, WriteFlowTransition);

    // The rule holds one clause list built from 10 and another built from 20, each preceded by its
    // count of 1, so reading the two lists in swapped order fails the comparison.
    const std::string rule = CFixture()
                                 .Str("ev")
                                 .Str("scr")
                                 .Bool(true)
                                 .Str("last")
                                 .Int(1)
                                 .Raw(ClauseBytes(10))
                                 .Int(1)
                                 .Raw(ClauseBytes(20))
                                 .Raw(TransitionBytes())
                                 .Str("target")
                                 .Bool(false);
    ExpectBytes(
        rule,
        CFlowRuleData{"ev", "scr", true, "last", {Clause(10)}, {Clause(20)}, Transition(), "target", false},
        ReadFlowRule, WriteFlowRule);

    ExpectBytes(CFixture().Raw(ExpressionBytes()).Str("stars"), CNamedExpressionData{Expression(), "stars"},
                ReadNamedExpression, WriteNamedExpression);

    // A count of two point lists, each list with its own count (one point, then two), then the
    // values 7, 8.5 and 9.
    const std::string shape = CFixture()
                                  .Int(2)
                                  .Int(1)
                                  .Point(1.0f, 2.0f)
                                  .Int(2)
                                  .Point(3.0f, 4.0f)
                                  .Point(5.0f, 6.0f)
                                  .Int(7)
                                  .Float(8.5f)
                                  .Int(9);
    const CShapeData shapeRecord{{{{1.0f, 2.0f}}, {{3.0f, 4.0f}, {5.0f, 6.0f}}}, 7, 8.5f, 9};
    ExpectBytes(shape, shapeRecord, ReadShape, WriteShape);
    ExpectBytes(CFixture().Int(1).Raw(shape).Str("hotspots"), CShapeGroupData{{shapeRecord}, "hotspots"},
                ReadShapeGroup, WriteShapeGroup);
    // Point writes the tag before each pair, so the list is a count, then tag, x and y for each
    // point, then the name.
    ExpectBytes(CFixture().Int(2).Point(1.5f, -2.5f).Point(3.0f, 4.0f).Str("path"),
                CPointListData{{{1.5f, -2.5f}, {3.0f, 4.0f}}, "path"}, ReadPointList, WritePointList);
}

std::string LayoutBytes() {
    return CFixture().Str("chair").Bool(true).Int(1).Int(2).Bool(false).Int(3);
}
std::string StateBytes() {
    return CFixture().Bool(true).Int(17).Str("vase");
}
std::string ProgressBytes() {
    // Counts of 1 come before the layout, the extra names, the object states and the generated
    // items. The eight numbers after them alternate int and float, matching helpersFound through
    // moneyGoal in Progress.
    return CFixture()
        .Str("floor")
        .Int(1)
        .Raw(LayoutBytes())
        .Int(1)
        .Str("extra")
        .Str("wall")
        .Int(1)
        .Raw(StateBytes())
        .Int(1)
        .Str("made")
        .Int(11)
        .Float(1.5f)
        .Int(12)
        .Float(2.5f)
        .Int(13)
        .Float(3.5f)
        .Int(14)
        .Float(4.5f);
}
CLevelProgressRecord Progress() {
    CLevelProgressRecord r;
    r.floorSurface = "floor";
    r.decorLayout = {{"chair", true, 1, 2, false, 3}};
    r.extraNames = {"extra"};
    r.wallSurface = "wall";
    r.objectStates = {{true, 17, "vase"}};
    r.generatedItems = {"made"};
    r.helpersFound = 11;
    r.moneyEarned = 1.5f;
    r.itemsFound = 12;
    r.timeUsed = 2.5f;
    r.miniMoney = 13;
    r.extraFloat = 3.5f;
    r.shoppersLost = 14;
    r.moneyGoal = 4.5f;
    return r;
}
std::string ProfileBytes(const std::u16string& name) {
    // The level progress is a count, then each key string followed by its progress bytes. The name
    // is written as UTF-16 with Wide, while the profile holds it as a std::wstring.
    return CFixture()
        .Int(1)
        .Str("comic")
        .Int(2)
        .Int(21)
        .Int(22)
        .Int(1)
        .Str("Stage1_1")
        .Raw(ProgressBytes())
        .Int(1)
        .Str("room")
        .Int(1)
        .Int(23)
        .Int(2)
        .Int(3)
        .Str("three")
        .Int(4)
        .Str("four")
        .Int(1)
        .Str("tutorial")
        .Int(2)
        .Int(5)
        .Float(5.5f)
        .Int(6)
        .Float(6.5f)
        .Wide(name)
        .Int(1)
        .Str("visited");
}
CPlayerProfile Profile(const std::wstring& name) {
    CPlayerProfile p;
    p.shownComics = {"comic"};
    p.decorGoalRewards = {21, 22};
    p.levelProgress["Stage1_1"] = Progress();
    p.shownRoomUnlocks = {"room"};
    p.decorRatings = {23};
    p.stringVars = {{3, "three"}, {4, "four"}};
    p.shownTutorials = {"tutorial"};
    p.numberVars = {{5, 5.5f}, {6, 6.5f}};
    p.name = name;
    p.visitedDecorRooms = {"visited"};
    return p;
}

TEST(RecordBytes, SaveDataRecords) {
    ExpectBytes(CFixture().Str("n").Float(0.25f), CNamedValueRecord{"n", 0.25f}, ReadNamedValue,
                WriteNamedValue);
    ExpectBytes(LayoutBytes(), CDecorLayoutRecord{"chair", true, 1, 2, false, 3}, ReadDecorLayoutRecord,
                WriteDecorLayoutRecord);
    ExpectBytes(StateBytes(), CObjectStateRecord{true, 17, "vase"}, ReadObjectStateRecord,
                WriteObjectStateRecord);
    ExpectBytes(ProgressBytes(), Progress(), ReadLevelProgress, WriteLevelProgress);
    ExpectBytes(ProfileBytes(u"Ann"), Profile(L"Ann"), ReadPlayerProfile, WritePlayerProfile);

    CPlayersRecord players;
    players.namedValues = {{"a", 1.0f}, {"b", 2.0f}};
    players.profiles[L"Ann"] = Profile(L"Ann");
    players.profiles[L"Bob"] = Profile(L"Bob");
    players.currentName = L"Bob";
    players.dataVersion = 9;
    // Named values come first, then the profiles with Ann before Bob, then the current name and
    // the data version.
    const std::string bytes = CFixture()
                                  .Int(2)
                                  .Str("a")
                                  .Float(1.0f)
                                  .Str("b")
                                  .Float(2.0f)
                                  .Int(2)
                                  .Raw(ProfileBytes(u"Ann"))
                                  .Raw(ProfileBytes(u"Bob"))
                                  .Wide(u"Bob")
                                  .Int(9);
    ExpectBytes(bytes, players, ReadPlayersRecord, WritePlayersRecord);
}

std::string ObjectBytes() {
    // The five extraFloats are split in the file into a tagged group of three and another of two,
    // after the second name and its two ints. Separate tags also open the six floats from x to
    // angle and the four from scaleX to extra4.
    return CFixture()
        .Int(1)
        .Float(2.5f)
        .Int(3)
        .Int(4)
        .Int(5)
        .Bool(true)
        .Bool(false)
        .Int(6)
        .Str("clock")
        .Tag()
        .Float(7.0f)
        .Float(8.0f)
        .Float(9.0f)
        .Float(10.0f)
        .Float(0.5f)
        .Float(1.25f)
        .Tag()
        .Float(-1.0f)
        .Float(2.0f)
        .Float(11.0f)
        .Float(12.0f)
        .Str("second")
        .Int(13)
        .Int(14)
        .Tag()
        .Float(15.0f)
        .Float(16.0f)
        .Float(17.0f)
        .Tag()
        .Float(18.0f)
        .Float(19.0f)
        .Int(20)
        .Bool(true);
}
CLevelObjectData Object() {
    CLevelObjectData o;
    o.value0 = 1;
    o.value1 = 2.5f;
    o.value2 = 3;
    o.value3 = 4;
    o.clickValue = 5;
    o.flag1 = true;
    o.flag2 = false;
    o.layer = 6;
    o.itemName = "clock";
    o.x = 7.0f;
    o.y = 8.0f;
    o.extra1 = 9.0f;
    o.extra2 = 10.0f;
    o.opacity = 0.5f;
    o.angle = 1.25f;
    o.scaleX = -1.0f;
    o.scaleY = 2.0f;
    o.extra3 = 11.0f;
    o.extra4 = 12.0f;
    o.secondName = "second";
    o.value4 = 13;
    o.decorValue = 14;
    o.extraFloats = {15.0f, 16.0f, 17.0f, 18.0f, 19.0f};
    o.kind = 20;
    o.flag3 = true;
    return o;
}
std::string TaskBytes() {
    return CFixture().Str("task").Int(2).Str("chair").Str("lamp");
}
std::string GoalBytes() {
    return CFixture().Int(1).Raw(TaskBytes()).Str("goal");
}
std::string EntryBytes() {
    // The card entry's display text is written as UTF-16, with its code-unit count first.
    return CFixture().Str("vase").Int(2).Wide(u"A vase");
}
std::string CardBytes() {
    return CFixture().Str("granny").Int(1).Raw(EntryBytes()).Float(20.5f);
}

TEST(RecordBytes, LevelAndItemRecords) {
    const CGoalTaskData task{"task", {"chair", "lamp"}};
    ExpectBytes(TaskBytes(), task, ReadGoalTask, WriteGoalTask);
    const CLevelGoalData goal{{task}, "goal"};
    ExpectBytes(GoalBytes(), goal, ReadLevelGoal, WriteLevelGoal);
    const CCardEntryData entry{"vase", 2, L"A vase"};
    ExpectBytes(EntryBytes(), entry, ReadCardEntry, WriteCardEntry);
    const CShopperCardData card{"granny", {entry}, 20.5f};
    ExpectBytes(CardBytes(), card, ReadShopperCard, WriteShopperCard);
    ExpectBytes(ObjectBytes(), Object(), ReadLevelObject, WriteLevelObject);

    CLevelData level;
    level.sceneName = "scene";
    level.parameters = {"p"};
    level.extraNumbers = {1};
    level.goals = {goal};
    level.extraText2 = "x2";
    level.kindName = "sort";
    level.extraInt1 = 2;
    level.objects = {Object()};
    level.shopperCards = {card};
    level.gridPoints = {{0.5f, 1.5f}};
    level.extraInt2 = 3;
    level.helperCount = 4;
    level.gridCells = {5, 6};
    level.extraFlag = true;
    level.itemsRequired = 7;
    level.extraInt3 = 8;
    level.extraInt4 = 9;
    level.helperMoneyGoal = 9.5f;
    level.itemMoneyGoal = 10.5f;
    level.name = "Stage1_1";
    level.extraText3 = "x3";
    level.theme = "attic";
    level.timeLimit = 300.0f;
    // The three 1s after p are the extraNumbers count, its single value and the goals count.
    // GoalBytes then starts with its own task count.
    const std::string levelBytes = CFixture()
                                       .Str("scene")
                                       .Int(1)
                                       .Str("p")
                                       .Int(1)
                                       .Int(1)
                                       .Int(1)
                                       .Raw(GoalBytes())
                                       .Str("x2")
                                       .Str("sort")
                                       .Int(2)
                                       .Int(1)
                                       .Raw(ObjectBytes())
                                       .Int(1)
                                       .Raw(CardBytes())
                                       .Int(1)
                                       .Point(0.5f, 1.5f)
                                       .Int(3)
                                       .Int(4)
                                       .Int(2)
                                       .Int(5)
                                       .Int(6)
                                       .Bool(true)
                                       .Int(7)
                                       .Int(8)
                                       .Int(9)
                                       .Float(9.5f)
                                       .Float(10.5f)
                                       .Str("Stage1_1")
                                       .Str("x3")
                                       .Str("attic")
                                       .Float(300.0f);
    ExpectBytes(levelBytes, level, ReadLevelData, WriteLevelData);
    // The kind code is written as a full 32-bit int, so 'S' takes four bytes.
    ExpectBytes(CFixture().Int('S').Int(7).Str("sort"), CLevelKindData{'S', 7, "sort"}, ReadLevelKind,
                WriteLevelKind);

    const CItemFootprintData footprint{{0, 1, 255}, 1, -3, -4, 3};
    // The cell count of 3 comes before the raw cells. The negative offsets go through Int's
    // unsigned cast, so -4 is FF FF FF FC.
    const std::string footprintBytes =
        CFixture().Int(3).Raw(Bytes({0, 1, 255})).Int(1).Int(-3).Int(-4).Int(3);
    ExpectBytes(footprintBytes, footprint, ReadItemFootprint, WriteItemFootprint);
    CItemData item;
    item.displayName = L"Teapot";
    item.description = L"Old";
    item.extraNumbers = {1, 2};
    item.footprintWidth = 3;
    item.footprintHeight = 4;
    item.groupIndex = 5;
    item.offGrid = true;
    item.carriesItems = false;
    item.extraText1 = "t1";
    item.extraFlag = true;
    item.maskHit = false;
    item.extraFloat = 0.75f;
    item.name = "teapot";
    item.footprint = footprint;
    item.price = 30.0f;
    item.repairedPrice = 50.0f;
    item.extraText2 = "t2";
    item.kind = 6;
    // Both wide texts come first, then the extraNumbers count and its values, then the ints and
    // flags in the order the record is filled above. The footprint's bytes are embedded whole
    // between the name and the two prices.
    const std::string itemBytes = CFixture()
                                      .Wide(u"Teapot")
                                      .Wide(u"Old")
                                      .Int(2)
                                      .Int(1)
                                      .Int(2)
                                      .Int(3)
                                      .Int(4)
                                      .Int(5)
                                      .Bool(true)
                                      .Bool(false)
                                      .Str("t1")
                                      .Bool(true)
                                      .Bool(false)
                                      .Float(0.75f)
                                      .Str("teapot")
                                      .Raw(footprintBytes)
                                      .Float(30.0f)
                                      .Float(50.0f)
                                      .Str("t2")
                                      .Int(6);
    ExpectBytes(itemBytes, item, ReadItemData, WriteItemData);
}

}  // namespace
