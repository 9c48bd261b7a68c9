/*
 * Calls DispatchFlowEvent directly against the global FlowRules table and PlayersRecord, without
 * running frames. Each rule is prefixed with an action that adds 2^index to the kApplied variable.
 * After a dispatch that variable, read from the current profile, is a bitmask of the rules that
 * applied. The tests also check which rule is left in app.PendingRule and for which screen, how
 * number and text actions change the profile, and when matched rules are logged. Each test clears
 * both globals at its start and end so no state leaks between cases or tests.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/base/EngineRef.h"
#include "game/FlowRules.h"
#include "game/GameData.h"
#include "game/PlayerProfiles.h"
#include "platform/Log.h"
#include "tests/game/ApplicationFixture.h"

namespace FlowTest {
namespace {

// Both keys are test variables: if rules 1 and 2 apply, kApplied ends as 2 + 4 = 6.
constexpr int32_t kApplied = 60;  // each matching rule i adds 2^i here
constexpr int32_t kFlag = 61;

CFlowRuleData Counted(CFlowRuleData rule, int index) {
    // Inserted ahead of the rule's own actions, so the bit is added before any of them run.
    rule.actions.insert(rule.actions.begin(),
                        NumberAction(kApplied, static_cast<float>(1 << index), FLOWOP_ADD));
    return rule;
}

// These builders take and return copies, so they nest, as in When(Rule("x"), kFlag, 1).
CFlowRuleData Disabled(CFlowRuleData rule) {
    rule.enabled = false;
    return rule;
}

CFlowRuleData AfterMain(CFlowRuleData rule, const std::string& lastMain) {
    rule.lastMainScreen = lastMain;
    return rule;
}

// Builds the condition with the same clause helper as a number action; the cases below expect it
// to hold only while the variable equals value.
CFlowRuleData When(CFlowRuleData rule, int32_t key, float value) {
    CFlowClauseData condition = NumberAction(key, value);
    rule.conditions.push_back(condition);
    return rule;
}

CFlowRuleData Doing(CFlowRuleData rule, CFlowClauseData action) {
    rule.actions.push_back(action);
    return rule;
}

// Which rules a dispatch applies and which one it leaves pending, without a screen manager.
TEST(FlowDispatchTest, RulesMatchByEventScreenLastMainScreenAndConditions) {
    // applied is the expected bitmask of rule indices. In "every match applies", rules 0 and 1
    // match event "x" from screen A (1 + 2 = 3), and C, the target of the later rule, is left
    // pending. In "earlier actions are seen", rule 0 fails while kFlag is still 0, rule 1 sets
    // kFlag to 1, and rule 2 then holds: 2 + 4 = 6.
    const struct {
        const char* name;
        std::vector<CFlowRuleData> rules;
        const char* event;
        const char* screen;  // null: fired without a screen
        const char* lastMain;
        int applied;
        const char* pending;  // target, "" for none
    } cases[] = {
        {"wildcards answer an event without a screen", {Rule("none")}, "x", nullptr, "", 1, ""},
        {"wildcards answer an event of a screen", {Rule("none")}, "x", "A", "", 1, ""},
        {"event \"None\" answers only \"None\"", {Rule("None"), Rule("None")}, "x", "A", "", 0, ""},
        {"event \"None\" spelled so", {Rule("None")}, "None", "A", "", 1, ""},
        {"screen \"none\" is a name, not a wildcard", {Rule("x", "none")}, "x", "A", "", 0, ""},
        {"a screen called \"none\"", {Rule("x", "none")}, "x", "none", "", 1, ""},
        {"a screen filter never matches without a screen", {Rule("x", "A")}, "x", nullptr, "", 0, ""},
        {"screen names are case-sensitive", {Rule("x", "a")}, "x", "A", "", 0, ""},
        {"disabled rules are skipped", {Disabled(Rule("x")), Rule("x")}, "x", "A", "", 2, ""},
        {"last main screen filter",
         {AfterMain(Rule("x"), "Menu"), AfterMain(Rule("x"), "Other")},
         "x",
         "A",
         "Menu",
         1,
         ""},
        {"every match applies, the last target wins",
         {Rule("x", "A", "B"), Rule("x", "None", "C"), Rule("y", "A", "D")},
         "x",
         "A",
         "",
         3,
         "C"},
        {"a rule without a target keeps the pending one",
         {Rule("x", "A", "B"), Rule("x")},
         "x",
         "A",
         "",
         3,
         "B"},
        {"earlier actions are seen by later conditions",
         {When(Rule("x"), kFlag, 1), Doing(Rule("x"), NumberAction(kFlag, 1)), When(Rule("x"), kFlag, 1)},
         "x",
         "A",
         "",
         6,
         ""},
        {"a failed condition skips the rule", {When(Rule("x", "A", "B"), kFlag, 5)}, "x", "A", "", 0, ""},
    };
    // One engine serves all cases; each case builds its own CApplication, so LastMainScreen and
    // PendingRule start over.
    ZQ::HGENS::CEngineRef hge;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh players record gives a fresh current profile, so the bitmask starts from 0.
        PlayersRecord = {};
        FlowRules.clear();
        // Rules keep their table order, so bit i stands for case rule i.
        for (size_t i = 0; i < c.rules.size(); ++i)
            FlowRules.push_back(Counted(c.rules[i], static_cast<int>(i)));
        CApplication app(hge.Get());
        app.LastMainScreen = c.lastMain;
        ZQ::THolder<CFlowTestScreen> screen;
        // Without a name the holder stays null, and the event is fired without a screen.
        if (c.screen) {
            screen = new CFlowTestScreen(nullptr);
            screen->SetName(c.screen);
        }
        DispatchFlowEvent(c.event, app, screen);
        // Sums of a few powers of two are exact in a float, so the equality check is reliable.
        EXPECT_EQ(GetCurrentProfile().numberVars[kApplied], static_cast<float>(c.applied));
        EXPECT_EQ(app.PendingRule ? app.PendingRule->targetScreen : "", c.pending);
        if (app.PendingRule) {
            // The pending rule remembers the screen that fired the event, or "" when there was
            // none.
            EXPECT_EQ(app.PendingRuleScreen, c.screen ? c.screen : "");
        }
    }
    FlowRules.clear();
    PlayersRecord = {};
}

TEST(FlowDispatchTest, ActionsAssignAddAndStoreTexts) {
    ZQ::HGENS::CEngineRef hge;
    PlayersRecord = {};
    CFlowRuleData rule = Rule("x");
    // Money gets 5 and then 7 added to a missing value, 0 + 5 + 7 = 12; the LESS op on the stage
    // variable assigns 3.
    rule.actions = {NumberAction(NUMVAR_MONEY, 5, FLOWOP_ADD), NumberAction(NUMVAR_MONEY, 7, FLOWOP_ADD),
                    NumberAction(NUMVAR_STAGE, 3, FLOWOP_LESS), TextAction(STRVAR_SCREEN_COMMAND, "next"),
                    TextAction(STRVAR_LEVEL, "Stage1_2")};
    rule.actions[4].op = FLOWOP_ADD;  // texts are always assigned
    FlowRules = {rule};
    CApplication app(hge.Get());
    DispatchFlowEvent("x", app, nullptr);
    CPlayerProfile& profile = GetCurrentProfile();
    EXPECT_EQ(profile.numberVars[NUMVAR_MONEY], 12) << "adding to a missing variable starts from 0";
    EXPECT_EQ(profile.numberVars[NUMVAR_STAGE], 3) << "any other op assigns";
    EXPECT_EQ(profile.stringVars[STRVAR_SCREEN_COMMAND], "next")
        << "without a screen the text is only stored";
    EXPECT_EQ(profile.stringVars[STRVAR_LEVEL], "Stage1_2");
    FlowRules.clear();
    PlayersRecord = {};
}

// The host tests gather the matched rules from these lines; a normal run must not write them.
TEST(FlowDispatchTest, MatchedRulesAreLoggedByTheirIndexOnlyOnRequest) {
    ZQ::HGENS::CEngineRef hge;
    PlayersRecord = {};
    // Event "x" from screen A matches rules 0 and 2; rule 1 waits for "y", so its line must stay
    // out of the log.
    FlowRules = {Rule("x"), Rule("y"), Rule("x", "A")};
    CApplication app(hge.Get());
    ZQ::THolder<CFlowTestScreen> screen = new CFlowTestScreen(nullptr);
    screen->SetName("A");
    {
        // The capture collects log lines only while it is in scope, so each block sees just its
        // own dispatch.
        ZQ::Platform::CLogCapture log;
        DispatchFlowEvent("x", app, screen);
        EXPECT_FALSE(log.Contains("Flow rule")) << "quiet unless asked";
    }
    ZQ::Platform::SetFlowRuleTrace(true);
    {
        ZQ::Platform::CLogCapture log;
        DispatchFlowEvent("x", app, screen);
        EXPECT_TRUE(log.Contains("Flow rule 0 of 3: \"x\" of \"A\""));
        EXPECT_FALSE(log.Contains("Flow rule 1 of 3")) << "an unmatched rule";
        EXPECT_TRUE(log.Contains("Flow rule 2 of 3: \"x\" of \"A\""));
    }
    // The trace switch is global, so it is turned off again before later tests run.
    ZQ::Platform::SetFlowRuleTrace(false);
    FlowRules.clear();
    PlayersRecord = {};
}

}  // namespace
}  // namespace FlowTest
