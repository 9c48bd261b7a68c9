/*
 * Turns screen events into flow-rule effects. DispatchFlowEvent matches the global rule table
 * against an event, the screen and the last main screen, then runs the actions of each matching
 * rule on the current profile; an action that sets the screen command issues it, which dispatches
 * again one level deeper. A rule with a target screen is only parked in PendingRule.
 * OnScreenFinished later carries it out by replacing all screens or adding an overlay, or else
 * acts on the built-in commands, then picks music for the top screen.
 */
#include "game/FlowRules.h"

#include <utility>

#include "game/FlowExpressions.h"
#include "game/GameData.h"
#include "game/MusicPlaylist.h"
#include "game/PlayerProfiles.h"
#include "game/ProfileVariables.h"
#include "gui/manager/GameManager.h"
#include "gui/manager/SmoothShow.h"
#include "platform/Log.h"

namespace {

constexpr int kCommandFlags = ZQ::CMD_WHILE_ACTIVE | ZQ::CMD_SHOW_ON_RETURN | ZQ::CMD_HIDE_BEFORE_CLOSE;

bool Matches(const CFlowRuleData& rule, const std::string& event, const std::string& screenName,
             const std::string& lastMainScreen) {
    // The name tests come before the conditions, so variables that conditions read or assign are
    // touched only for rules whose names fit.
    if (!rule.enabled) return false;
    if (rule.screenName != "None" && rule.screenName != screenName) return false;
    if (rule.lastMainScreen != "None" && rule.lastMainScreen != lastMainScreen) return false;
    if (rule.eventName != "none" && rule.eventName != event) return false;
    return AreConditionsTrue(rule.conditions, GetCurrentProfile());
}

}  // namespace

void DispatchFlowEvent(const std::string& eventName, CApplication& application,
                       ZQ::THolder<ZQ::IScreen> screen) {
    // Copies: a nested command overwrites the screen's command while this dispatch goes on.
    const std::string screenName = screen ? screen->GetName() : std::string();
    // OnScreenCommand passes an empty name, so the screen's current command becomes the event.
    const std::string event = !eventName.empty() ? eventName : screen ? screen->GetCommand() : std::string();
    // Actions can issue commands that dispatch again; this counter bounds that recursion and is
    // lowered again at the end.
    if (application.FlowNesting >= kMaxFlowNesting) {
        ZQ::Platform::Log("Flow event \"%s\" of screen \"%s\" nested too deep; dropped", event.c_str(),
                          screenName.c_str());
        return;
    }
    ++application.FlowNesting;
    // By index: the table is not changed during a dispatch, but a rule is applied from a copy in
    // case an action's nested command ever changes it.
    for (size_t i = 0; i < FlowRules.size(); ++i) {
        if (!Matches(FlowRules[i], event, screenName, application.LastMainScreen)) continue;
        if (ZQ::Platform::FlowRuleTraceWanted())
            ZQ::Platform::Log("Flow rule %zu of %zu: \"%s\" of \"%s\"", i, FlowRules.size(), event.c_str(),
                              screenName.c_str());
        const CFlowRuleData rule = FlowRules[i];
        // Every matching rule is applied in table order; when several have a target screen, the
        // PendingRule of the last one stands.
        ApplyFlowRule(application, screen, rule);
    }
    --application.FlowNesting;
}

void ApplyFlowRule(CApplication& application, ZQ::THolder<ZQ::IScreen> screen, const CFlowRuleData& rule) {
    CPlayerProfile& profile = GetCurrentProfile();
    for (const CFlowClauseData& action : rule.actions) {
        if (!action.expression.children.empty()) {
            // Evaluated only for its assignments; the result is dropped.
            IsExpressionTrue(profile, action.expression);
        } else if (action.valueType == VALUE_TYPE_NUMBER) {
            float& variable = profile.numberVars[action.key];
            // FLOWOP_ADD adds and any other op sets: with variable 3 and number 2 the result is 5
            // or 2.
            variable = action.op == FLOWOP_ADD ? variable + action.number : action.number;
        } else {
            // The command is dispatched as a flow event of its own before the text is stored.
            if (screen && action.key == STRVAR_SCREEN_COMMAND)
                screen->IssueCommand(action.text, kCommandFlags);
            profile.stringVars[action.key] = action.text;
        }
    }
    // The rule and the name of the screen it came from wait until that screen finishes.
    if (rule.targetScreen != "None") {
        application.PendingRuleScreen = screen ? screen->GetName() : std::string();
        application.PendingRule = rule;
    }
}

void CApplication::OnScreenCommand(ZQ::THolder<ZQ::IScreen> screen) {
    if (screen) DispatchFlowEvent(std::string(), *this, screen);
}

void CApplication::OnScreenFinished(ZQ::THolder<ZQ::IScreen> screen) {
    ZQ::THolder<ZQ::IGameManager> manager = ZQ::GetGameManager();
    if (!manager) return;
    const std::string screenName = screen ? screen->GetName() : std::string();
    // A rule parked by another screen is dropped rather than carried out for this one.
    if (PendingRule && screen && screenName != PendingRuleScreen) {
        PendingRule.reset();
        PendingRuleScreen.clear();
    }
    if (PendingRule && screen && !manager->IsRegistered(PendingRule->targetScreen)) {
        // A rule to a screen this build does not have must not end the game: the screen that
        // issued the command stays and is activated again, and no built-in command acts either.
        ZQ::Platform::Log("Can't find screen \"%s\"; \"%s\" stays", PendingRule->targetScreen.c_str(),
                          screenName.c_str());
        PendingRule.reset();
        PendingRuleScreen.clear();
    } else if (PendingRule) {
        const CFlowRuleData rule = std::move(*PendingRule);
        PendingRule.reset();
        PendingRuleScreen.clear();
        // Names with an underscore never become the last main screen: "map" does, "map_popup" does
        // not.
        if (screen && screenName.find('_') == std::string::npos) LastMainScreen = screenName;
        const CFlowTransitionData& transition = rule.transition;
        // Without a finished screen there is no scene to share: the overlay replaces instead.
        if (!transition.overlay || !screen) {
            ChangeScreen(screen, rule.targetScreen, transition.resourceName, rule.smooth);
        } else {
            ZQ::THolder<ZQ::HGENS::CScene> scene = screen->GetScene();
            // closeTop counts only when the finished screen is itself an overlay: the top screen
            // goes first, then the new overlay shares the finished screen's scene.
            if (screen->IsOverlay() && transition.closeTop) {
                ZQ::THolder<ZQ::IScreen> top = manager->GetTopScreen();
                if (top) manager->DestroyScreen(top->GetName());
            }
            manager->CreateOverlayScreen(rule.targetScreen, transition.resourceName, scene,
                                         transition.overlayParam.c_str());
        }
    } else if (screen) {
        // Built-in commands act only when no rule was parked.
        const std::string command = screen->GetCommand();
        if (command == "back") {
            ZQ::THolder<ZQ::IScreen> top = manager->GetTopScreen();
            if (top) manager->DestroyScreen(top->GetName());
        } else if (command == "force_quit") {
            manager->DestroyAllScreens();
        } else if (command == "reloadgamedata") {
            ReloadGameData();
        }
    }
    // Music follows whichever screen is on top after all the changes; with none left, the track
    // stops.
    ZQ::THolder<ZQ::IScreen> top = manager->GetTopScreen();
    if (top)
        SelectPlaylist(top->GetName());
    else
        StopPlaylistTrack(2000.0f);
}

void CApplication::ChangeScreen(ZQ::THolder<ZQ::IScreen> screen, const std::string& target,
                                const std::string& resourceName, bool smooth) {
    ZQ::THolder<ZQ::IGameManager> manager = ZQ::GetGameManager();
    if (!manager) return;
    // The effect starts on the old screen's scene before every screen is destroyed.
    if (smooth && screen) {
        ZQ::THolder<ZQ::HGENS::CSmoothShow> effect(new ZQ::HGENS::CSmoothShow);
        effect->Start(ZQ::THolder<ZQ::IScene>(screen->GetScene()), 1000.0f);
        manager->SetEffect(effect);
    }
    manager->DestroyAllScreens();
    // The new screen gets no shared scene and no parameter.
    manager->CreateScreen(target, resourceName, ZQ::THolder<ZQ::HGENS::CScene>(), nullptr);
}
