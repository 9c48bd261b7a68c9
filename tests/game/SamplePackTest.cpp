#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <set>

#include "fuzz/FuzzHarness.h"
#include "game/ProfileVariables.h"
#include "tests/game/GameDataFixtures.h"

namespace {

// The tables that tools/gamedata compiles from content/data, loaded as the game loads them.
class SamplePackTest : public ::testing::Test {
protected:
    void SetUp() override {
        ClearGlobalTables();
        for (const char* name : {"gamedata.bin", "levelsdata.bin", "libdata.bin"}) {
            std::ifstream file(std::string(QUILLORY_PACK_DIR) + "/Binary/" + name, std::ios::binary);
            ASSERT_TRUE(file) << name << " was not compiled";
            m_files.Set(std::string("Binary\\") + name,
                        std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()));
        }
        ASSERT_TRUE(LoadGameDataFile("gamedata.bin"));
        ASSERT_TRUE(LoadLibDataFile("libdata.bin"));
        ASSERT_TRUE(LoadLevelsDataFile("levelsdata.bin"));
    }
    void TearDown() override { ClearGlobalTables(); }

    // The target of the first enabled rule that answers event on screen (no conditions checked).
    static std::string TargetOf(const std::string& event, const std::string& screen) {
        for (const CFlowRuleData& rule : FlowRules)
            if (rule.enabled && rule.eventName == event && rule.screenName == screen &&
                rule.targetScreen != "None")
                return rule.targetScreen;
        return "";
    }

    CTestPackFiles m_files;
};

TEST_F(SamplePackTest, FlowRulesUseEveryExpressionKind) {
    std::set<int32_t> kinds;
    std::function<void(const CExpressionData&)> collect = [&](const CExpressionData& node) {
        kinds.insert(node.kind);
        for (const CExpressionData& child : node.children)
            collect(child);
    };
    bool orClause = false;
    for (const CFlowRuleData& rule : FlowRules) {
        for (const auto* list : {&rule.conditions, &rule.actions})
            for (const CFlowClauseData& clause : *list) {
                if (!clause.expression.children.empty()) collect(clause.expression);
                orClause = orClause || clause.op == FLOWOP_OR;
            }
    }
    const std::set<int32_t> all = {
        EXPR_VALUE,      EXPR_LITERAL,       EXPR_VARIABLE,  EXPR_ADD,    EXPR_SUBTRACT,
        EXPR_MULTIPLY,   EXPR_DIVIDE,        EXPR_ABS,       EXPR_MODULO, EXPR_MIN,
        EXPR_MAX,        EXPR_EQUAL,         EXPR_NOT,       EXPR_OR,     EXPR_AND,
        EXPR_IF,         EXPR_ASSIGN,        EXPR_NOT_EQUAL, EXPR_LESS,   EXPR_GREATER,
        EXPR_LESS_EQUAL, EXPR_GREATER_EQUAL, EXPR_CHOOSE};
    EXPECT_EQ(kinds, all);
    EXPECT_TRUE(orClause);
}

TEST_F(SamplePackTest, RulesFollowTheSampleGameFlow) {
    EXPECT_EQ(TargetOf("show_publisher", "None"), "PublisherScreen");
    EXPECT_EQ(TargetOf("ok", "PublisherScreen"), "SplashScreen");
    EXPECT_EQ(TargetOf("starting", "SplashScreen"), "LoadingScreen");
    EXPECT_EQ(TargetOf("new_player", "LoadingScreen"), "NewPlayerScreen");
    EXPECT_EQ(TargetOf("back", "NewPlayerScreen"), "MainMenuScreen");
    EXPECT_EQ(TargetOf("ok", "NewspaperScreen"), "ComicsScreen");
    EXPECT_EQ(TargetOf("ok", "ComicsScreen"), "TableScreen");
    EXPECT_EQ(TargetOf("next", "TableScreen"), "SortBluePrintScreen");
    EXPECT_EQ(TargetOf("room_garage", "SortBluePrintScreen"), "SortScreen");
    EXPECT_EQ(TargetOf("next", "SortScreen"), "SortCongratulationScreen");
    EXPECT_EQ(TargetOf("fail_score", "SortScreen"), "SortFailScreen");
    EXPECT_EQ(TargetOf("ok", "SortCongratulationScreen"), "SortBluePrintScreen");
    EXPECT_EQ(TargetOf("replay", "SortFailScreen"), "SortScreen");
    EXPECT_EQ(TargetOf("quit", "MainMenuScreen"), "confirm_exit_screen");
    // Apart from the start events every rule names the screen that issues its event.
    for (const CFlowRuleData& rule : FlowRules) {
        bool startEvent = rule.eventName == "def_settings" || rule.eventName == "show_publisher" ||
                          rule.eventName == "test_starting";
        EXPECT_EQ(rule.screenName == "None", startEvent) << rule.eventName;
    }
}

// Every rule that begins a stage gives its number and its count of hidden-object levels; the
// rounds then find their levels by name: the hidden-object levels, the sale after them, the mini
// game after the sale, and the decoration level a decoration plan's room rule names.
TEST_F(SamplePackTest, EachStageHasTheLevelsItsRoundsLookFor) {
    auto Assigned = [](const CFlowRuleData& rule, int32_t key, float& value) {
        for (const CFlowClauseData& action : rule.actions)
            if (action.key == key && action.op != FLOWOP_ADD && action.expression.children.empty()) {
                value = action.number;
                return true;
            }
        return false;
    };
    auto KindOf = [](const std::string& name) {
        auto it = LevelTable.find(name);
        return it == LevelTable.end() ? std::string("(missing)") : it->second.kindName;
    };
    std::set<int> stages;
    for (const CFlowRuleData& rule : FlowRules) {
        float stage = 0, count = 0;
        if (!Assigned(rule, NUMVAR_STAGE, stage) || !Assigned(rule, NUMVAR_STAGE_LEVEL_COUNT, count))
            continue;
        stages.insert(static_cast<int>(stage));
        const std::string prefix = "Stage" + std::to_string(static_cast<int>(stage)) + "_";
        ASSERT_GE(count, 1.0f) << prefix;
        for (int n = 1; n <= static_cast<int>(count); ++n)
            EXPECT_EQ(KindOf(prefix + std::to_string(n)), "sort") << prefix << n;
        EXPECT_EQ(KindOf(prefix + std::to_string(static_cast<int>(count) + 1)), "sell") << prefix;
        const auto mini = LevelTable.find(prefix + std::to_string(static_cast<int>(count) + 2));
        ASSERT_NE(mini, LevelTable.end()) << prefix << "the mini game";
        EXPECT_FALSE(mini->second.objects.empty());
    }
    EXPECT_EQ(stages, (std::set<int>{1, 2}));
    size_t rooms = 0;
    for (const CFlowRuleData& rule : FlowRules)
        for (const CFlowClauseData& action : rule.actions)
            if (rule.screenName == "DecorBluePrintScreen" && action.key == STRVAR_DECOR_LEVEL &&
                !action.text.empty()) {
                ++rooms;
                EXPECT_EQ(KindOf(action.text), "decor") << rule.eventName;
            }
    EXPECT_EQ(rooms, 2u);
}

// The intro screens issue "ok" twice, a comic once more for every press during its hide and, when
// seen, in every frame until it has gone: a rule that added to a variable would add again.
TEST_F(SamplePackTest, TheStoryScreensRepeatedOkAddsToNoVariable) {
    size_t rules = 0;
    for (const CFlowRuleData& rule : FlowRules) {
        if (rule.eventName != "ok" ||
            (rule.screenName != "PublisherScreen" && rule.screenName != "NewspaperScreen" &&
             rule.screenName != "ComicsScreen"))
            continue;
        ++rules;
        for (const CFlowClauseData& action : rule.actions) {
            EXPECT_NE(action.op, FLOWOP_ADD) << rule.screenName;
            EXPECT_TRUE(action.expression.children.empty()) << rule.screenName << ": an expression may add";
        }
    }
    EXPECT_EQ(rules, 4u);
}

TEST_F(SamplePackTest, LevelsItemsAndDefaultPlayers) {
    // Four levels of each of the two stages (docs/stage-flow.md) and the basement's three rooms.
    ASSERT_EQ(LevelTable.size(), 11u);
    for (const auto& [name, level] : LevelTable) {
        EXPECT_EQ(name, level.name);
        EXPECT_FALSE(level.objects.empty()) << name;
        for (const CLevelObjectData& object : level.objects)
            EXPECT_EQ(ItemLibrary.count(object.itemName), 1u) << object.itemName;
    }
    for (const char* name : {"Stage1_1", "Stage1_2"}) {
        const CLevelData& level = LevelTable.at(name);
        EXPECT_FALSE(level.goals.empty()) << name;
        EXPECT_EQ(LevelKindTable.count(level.kindName), 1u) << name;
    }
    // The yards: their parameters are the companions, their cards name customers; each shopper
    // has the item record of its idle look, and an entry cell of its own when the sale starts
    // with it in the yard (the rest start on the road and need long to walk in).
    for (const char* name : {"Stage1_2", "Stage2_2"}) {
        const CLevelData& sale = LevelTable.at(name);
        EXPECT_FALSE(sale.shopperCards.empty()) << name;
        for (const std::string& companion : sale.parameters)
            EXPECT_EQ(ItemLibrary.count(companion + "_idle_1a"), 1u) << companion;
        for (const CShopperCardData& card : sale.shopperCards) {
            EXPECT_EQ(ItemLibrary.count(card.shopperName + "_idle_1a"), 1u) << card.shopperName;
            EXPECT_FALSE(card.entries.empty()) << card.shopperName;
        }
        EXPECT_GE(static_cast<size_t>(std::count(sale.gridCells.begin(), sale.gridCells.end(), 5)),
                  sale.shopperCards.size() + sale.parameters.size())
            << name;
        EXPECT_EQ(sale.gridCells.size(), 2500u) << name;
        EXPECT_EQ(sale.gridPoints.size(), 2u) << name;
    }
    EXPECT_TRUE(TestLevelName.empty());

    EXPECT_GE(ItemLibrary.size(), 5u);
    for (const auto& [name, item] : ItemLibrary) {
        const CItemFootprintData& footprint = item.footprint;
        EXPECT_FALSE(footprint.cells.empty()) << name;
        EXPECT_EQ(footprint.cells.size(), static_cast<size_t>(footprint.rowCount * footprint.rowLength))
            << name;
    }
    EXPECT_EQ(ItemLibrary.at("Stage1_1.teapot").description, L"A caf\u00e9 teapot with a chipped lid.");

    // The fuzz harness accepts saves of this version; the default profile is the new players' template.
    EXPECT_EQ(PlayersRecord.dataVersion, kFuzzDataVersion);
    ASSERT_EQ(PlayersRecord.profiles.count(L""), 1u);
    EXPECT_EQ(PlayersRecord.profiles.at(L"").numberVars.at(NUMVAR_HINTS), 5.0f);
}

}  // namespace
