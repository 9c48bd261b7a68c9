#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/streams/Stream.h"
#include "game/ExpressionData.h"
#include "game/RecordFields.h"

// Ops of flow clauses: 0 to 5 compare in a condition, FLOWOP_ADD adds in a numeric action and
// FLOWOP_OR separates alternatives of a condition list.
enum : int32_t {
    FLOWOP_EQUAL = 0,
    FLOWOP_NOT_EQUAL = 1,
    FLOWOP_LESS = 2,
    FLOWOP_GREATER = 3,
    FLOWOP_LESS_EQUAL = 4,
    FLOWOP_GREATER_EQUAL = 5,
    FLOWOP_ADD = 6,
    FLOWOP_OR = 7,
};

// One condition or one action of a flow rule.
struct CFlowClauseData {
    CExpressionData expression;
    int32_t op = 0;
    std::string text;
    int32_t valueType = 0;
    int32_t key = 0;
    float number = 0.0f;

    bool operator==(const CFlowClauseData&) const = default;
};

// How the target screen of a rule is shown.
struct CFlowTransitionData {
    std::string resourceName;
    bool closeTop = false;
    bool overlay = false;
    std::string overlayParam;

    bool operator==(const CFlowTransitionData&) const = default;
};

// One flow rule. The wildcards are "none" for the event and "None" for the screen names.
struct CFlowRuleData {
    std::string eventName;
    std::string screenName;
    bool enabled = false;
    std::string lastMainScreen;
    std::vector<CFlowClauseData> conditions;
    std::vector<CFlowClauseData> actions;
    CFlowTransitionData transition;
    std::string targetScreen;
    bool smooth = false;

    bool operator==(const CFlowRuleData&) const = default;
};

constexpr int kFlowClauseMinBytes = kExpressionMinBytes + 17;
constexpr int kFlowTransitionMinBytes = 4;
constexpr int kFlowRuleMinBytes = 14 + kFlowTransitionMinBytes;

// The JSON sources give rules a shape of their own (tools/gamedata/GameDataSource.cpp); these
// lists serve the stream reader and writer.
template <class V, RecordOf<CFlowClauseData> R>
void VisitFields(V& v, R& clause) {
    v("expression", clause.expression);
    v("op", clause.op);
    v("text", clause.text);
    v("valueType", clause.valueType);
    v("key", clause.key);
    v("number", clause.number);
}

template <class V, RecordOf<CFlowTransitionData> R>
void VisitFields(V& v, R& transition) {
    v("resourceName", transition.resourceName);
    v("closeTop", transition.closeTop);
    v("overlay", transition.overlay);
    v("overlayParam", transition.overlayParam);
}

template <class V, RecordOf<CFlowRuleData> R>
void VisitFields(V& v, R& rule) {
    v("eventName", rule.eventName);
    v("screenName", rule.screenName);
    v("enabled", rule.enabled);
    v("lastMainScreen", rule.lastMainScreen);
    v("conditions", rule.conditions, kFlowClauseMinBytes);
    v("actions", rule.actions, kFlowClauseMinBytes);
    v("transition", rule.transition);
    v("targetScreen", rule.targetScreen);
    v("smooth", rule.smooth);
}

void ReadFlowClause(ZQ::CInputStream& in, CFlowClauseData& clause);
void WriteFlowClause(ZQ::COutputStream& out, const CFlowClauseData& clause);
void ReadFlowTransition(ZQ::CInputStream& in, CFlowTransitionData& transition);
void WriteFlowTransition(ZQ::COutputStream& out, const CFlowTransitionData& transition);
void ReadFlowRule(ZQ::CInputStream& in, CFlowRuleData& rule);
void WriteFlowRule(ZQ::COutputStream& out, const CFlowRuleData& rule);
