/*
 * Builds fixture records for the game-data tests, using negative numbers, non-Latin wide text,
 * duplicate keys, empty names and nested entries, so that a write-then-read round trip shows a
 * field that was dropped or swapped. The builders nest: FilledGameData uses FilledFlowRule,
 * FilledExpression and FilledPlayers, and FilledPlayers in turn uses FilledProfile and
 * FilledLevelProgress. CTestPackFiles puts in place a blob source that serves byte strings by name
 * from one static map, from its construction to its destruction. ClearGlobalTables empties every
 * global table the readers fill, so one test's data does not reach the next.
 */
#include "tests/game/GameDataFixtures.h"

#include <cstdlib>
#include <cstring>

#include "game/ProfileVariables.h"

// A two-level tree: root holds inner and leaf, inner holds leaf and literal, so the same leaf is
// written at two depths.
CExpressionData FilledExpression() {
    CExpressionData leaf{{}, "leaf", EXPR_VARIABLE, 2.5f, VALUE_TYPE_NUMBER, NUMVAR_MONEY};
    CExpressionData literal{{}, "text", EXPR_LITERAL, -1.0f, VALUE_TYPE_TEXT, 3};
    // The 2 and 5 here are raw numbers rather than named constants, so the reader must carry them
    // through unchanged.
    CExpressionData inner{{leaf, literal}, "inner", EXPR_ADD, 4.0f, 2, 5};
    return CExpressionData{{inner, leaf}, "root", EXPR_ASSIGN, 0.25f, VALUE_TYPE_NUMBER, STRVAR_LEVEL};
}

CFlowRuleData FilledFlowRule() {
    CFlowRuleData rule;
    rule.eventName = "next";
    rule.screenName = "SortScreen";
    rule.enabled = true;
    rule.lastMainScreen = "MainMenuScreen";
    // The second condition has an empty expression and a negative value, which checks that an
    // empty subtree is written and read back as empty.
    rule.conditions = {{FilledExpression(), FLOWOP_GREATER, "c", VALUE_TYPE_NUMBER, NUMVAR_STAGE, 2.0f},
                       {{}, FLOWOP_OR, "or", 4, 9, -3.5f}};
    rule.actions = {{{}, FLOWOP_ADD, "a", VALUE_TYPE_NUMBER, NUMVAR_MONEY, 100.0f}};
    rule.transition = {"sort.main", true, true, "param"};
    rule.targetScreen = "SortCongratulationScreen";
    rule.smooth = true;
    return rule;
}

CShapeGroupData FilledShapeGroup() {
    // A shape with two point lists, the second of one point, and a group that holds that shape
    // twice.
    CShapeData shape{{{{1.0f, 2.0f}, {3.0f, 4.0f}}, {{-5.0f, 6.5f}}}, 7, 8.5f, -9};
    return CShapeGroupData{{shape, shape}, "hotspots"};
}

CPointListData FilledPointList() {
    return CPointListData{{{1.5f, -2.5f}, {100.0f, 200.0f}}, "path"};
}

CLevelProgressRecord FilledLevelProgress() {
    CLevelProgressRecord r;
    r.floorSurface = "floor_2";
    r.decorLayout = {{"decor.armchair", true, 12, -3, true, 4}};
    r.extraNames = {"e1", "e2"};
    r.wallSurface = "wall_3";
    r.objectStates = {{true, 17, "Stage1_1.vase"}};
    r.generatedItems = {"Stage1_1.clock"};
    r.helpersFound = 2;
    r.moneyEarned = 0.1f;
    r.itemsFound = 9;
    r.timeUsed = 123.25f;
    r.miniMoney = -40;
    r.extraFloat = 1e-7f;
    r.shoppersLost = 3;
    r.moneyGoal = 95.5f;
    return r;
}

CPlayerProfile FilledProfile(const std::wstring& name) {
    CPlayerProfile p;
    p.shownComics = {"comics.Stage1"};
    p.decorGoalRewards = {1, -2};
    p.levelProgress["Stage1_1"] = FilledLevelProgress();
    // operator[] makes a second progress entry with only moneyGoal set, so a mostly default record
    // is also round-tripped.
    p.levelProgress["Stage1_2"].moneyGoal = 5.0f;
    p.shownRoomUnlocks = {"1", "2"};
    p.decorRatings = {5};
    p.stringVars = {{STRVAR_LEVEL, "Stage1_1"}, {STRVAR_DECOR_LEVEL, ""}};
    p.shownTutorials = {"sort_1"};
    // -0.0f keeps its sign bit, which only a bitwise comparison tells apart from 0.0f. The key -1
    // lies below the named variables.
    p.numberVars = {{NUMVAR_MONEY, 0.1f}, {NUMVAR_HINTS, 5.0f}, {-1, -0.0f}};
    p.name = name;
    p.visitedDecorRooms = {"3"};
    return p;
}

CPlayersRecord FilledPlayers() {
    CPlayersRecord players;
    // "a" appears twice with different values, so the list must keep both entries and their order.
    players.namedValues = {{"a", 1.0f}, {"b", -2.5f}, {"a", 3.0f}};
    // A profile stored under the empty name, next to a named one.
    players.profiles[L""] = FilledProfile(L"");
    // Outside Latin-1 and outside the basic plane: kept as UTF-16 units.
    std::wstring name = L"\u0416\u00e9nia ";
    // Built unit by unit, so that with a 32-bit wchar_t the name still holds two separate
    // surrogate values rather than one code point.
    name += static_cast<wchar_t>(0xD83D);
    name += static_cast<wchar_t>(0xDE00);
    players.profiles[name] = FilledProfile(name);
    players.currentName = name;
    players.dataVersion = 3;
    return players;
}

CLevelObjectData FilledLevelObject() {
    CLevelObjectData o;
    o.value0 = 1;
    o.value1 = 2.5f;
    o.value2 = 3;
    o.value3 = 4;
    o.clickValue = 5;
    o.flag1 = true;
    o.flag2 = true;
    o.layer = 6;
    o.itemName = "Stage1_1.clock";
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
    // Five values, all different, so that a reader that drops or reorders one of them fails the
    // comparison.
    o.extraFloats = {15.0f, 16.0f, 17.0f, 18.0f, 19.0f};
    o.kind = LEVEL_OBJECT_HELPER;
    o.flag3 = true;
    return o;
}

CLevelData FilledLevel(const std::string& name) {
    CLevelData l;
    l.sceneName = "Stage1_1.room";
    l.parameters = {"granny", "12"};
    l.extraNumbers = {1, 2};
    l.goals = {{{{"task", {"decor.armchair", "decor.lamp"}}}, "goal"}};
    l.extraText2 = "x2";
    l.kindName = "sort";
    l.extraInt1 = 3;
    l.objects = {FilledLevelObject(), FilledLevelObject()};
    // The second card entry has an empty name and empty text, to round-trip empty strings inside a
    // list.
    l.shopperCards = {{"granny", {{"Stage1_1.vase", 2, L"A vase \u00e0 fleurs"}, {"", 3, L""}}, 20.5f}};
    l.gridPoints = {{0.0f, -200.0f}, {500.0f, 50.0f}};
    l.extraInt2 = 4;
    l.helperCount = 5;
    l.gridCells = {0, 4, 5, 6};
    l.extraFlag = true;
    l.itemsRequired = 6;
    l.extraInt3 = 7;
    l.extraInt4 = 8;
    l.helperMoneyGoal = 9.5f;
    l.itemMoneyGoal = -1.0f;
    l.name = name;
    l.extraText3 = "x3";
    l.theme = "The attic";
    l.timeLimit = 300.0f;
    return l;
}

CItemData FilledItem(const std::string& name) {
    CItemData i;
    i.displayName = L"Caf\u00e9 teapot";
    i.description = L"\u041e\u043f\u0438\u0441\u0430\u043d\u0438\u0435";
    i.extraNumbers = {1, -1};
    i.footprintWidth = 2;
    i.footprintHeight = 3;
    i.groupIndex = 4;
    i.offGrid = true;
    i.carriesItems = true;
    i.extraText1 = "t1";
    i.extraFlag = true;
    i.maskHit = true;
    i.extraFloat = 0.75f;
    i.name = name;
    // The 255 in the cell list is at the top of the byte range.
    i.footprint = {{0, 1, 1, 0, 255, 0}, 2, -3, -4, 3};
    i.price = 30.0f;
    i.repairedPrice = 50.0f;
    i.extraText2 = "t2";
    i.kind = DECOR_ITEM_ON_SURFACE;
    return i;
}

CGameDataTables FilledGameData() {
    CGameDataTables t;
    t.namedExpressions["stars"] = {FilledExpression(), "stars"};
    // An expression with an empty name, stored under the key "more".
    t.namedExpressions["more"] = {CExpressionData{{}, "", EXPR_LITERAL, 1.0f, 1, 0}, "more"};
    t.shapeGroups["hotspots"] = FilledShapeGroup();
    t.pointLists["path"] = FilledPointList();
    t.flowRules = {FilledFlowRule(), FilledFlowRule()};
    // Otherwise the two rules are identical. The changed event name shows whether they come back
    // in their original order.
    t.flowRules[1].eventName = "none";
    t.players = FilledPlayers();
    return t;
}

CLevelsDataTables FilledLevelsData() {
    CLevelsDataTables t;
    t.levels["Stage1_1"] = FilledLevel("Stage1_1");
    t.levels["Stage1_2"] = FilledLevel("Stage1_2");
    t.kinds["sort"] = {'S', 1, "sort"};
    t.kinds["sell"] = {'Y', -2, "sell"};
    t.testLevelName = "Stage1_2";
    return t;
}

// Each int is cast to char, so values 0 to 255 each give one byte. For example, Bytes({0, 0, 0,
// 3}) is four bytes with a 3 last.
std::string Bytes(std::initializer_list<int> values) {
    std::string s;
    for (int v : values)
        s.push_back(static_cast<char>(v));
    return s;
}

namespace {

// Returns nullptr for an unknown name and leaves *size untouched in that case.
void* LoadTestFile(const char* name, uint32_t* size) {
    auto it = CTestPackFiles::Files().find(name);
    // Files() is looked up again on each call, so bytes that Set adds after construction are found
    // too.
    if (it == CTestPackFiles::Files().end()) return nullptr;
    // The extra byte makes the request at least 1 byte, so an empty file still gets its own block.
    // The contents of that byte are never set.
    void* data = std::malloc(it->second.size() + 1);
    std::memcpy(data, it->second.data(), it->second.size());
    *size = static_cast<uint32_t>(it->second.size());
    return data;
}

// Each block from LoadTestFile is released with std::free, which matches its std::malloc.
const ZQ::CBlobSource kTestSource{LoadTestFile, std::free};

}  // namespace

std::map<std::string, std::string>& CTestPackFiles::Files() {
    // A function-local static, so every CTestPackFiles instance and LoadTestFile share one map.
    static std::map<std::string, std::string> files;
    return files;
}

// Leftover files from an earlier test are dropped before the source goes in. The destructor
// removes the source first and only then empties the map.
CTestPackFiles::CTestPackFiles() {
    Files().clear();
    ZQ::SetBlobSource(&kTestSource);
}

CTestPackFiles::~CTestPackFiles() {
    ZQ::SetBlobSource(nullptr);
    Files().clear();
}

void ClearGlobalTables() {
    NamedExpressionTable.clear();
    ShapeGroupTable.clear();
    PointListTable.clear();
    FlowRules.clear();
    // Reset by assigning a default record, since the players record is a single value and not a
    // table.
    PlayersRecord = {};
    LevelTable.clear();
    LevelKindTable.clear();
    TestLevelName.clear();
    ItemLibrary.clear();
}
