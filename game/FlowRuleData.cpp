#include "game/FlowRuleData.h"

#include "framework/streams/StreamEncoding.h"
#include "game/DataStreams.h"

void ReadFlowClause(ZQ::CInputStream& in, CFlowClauseData& clause) {
    ReadExpression(in, clause.expression);
    clause.op = ZQ::ReadInt32(in);
    ZQ::ReadString(clause.text, in);
    clause.valueType = ZQ::ReadInt32(in);
    clause.key = ZQ::ReadInt32(in);
    clause.number = ZQ::ReadFloat(in);
}

void WriteFlowClause(ZQ::COutputStream& out, const CFlowClauseData& clause) {
    WriteExpression(out, clause.expression);
    ZQ::WriteBigEndianInt32(clause.op, out);
    ZQ::WriteString(clause.text, out);
    ZQ::WriteBigEndianInt32(clause.valueType, out);
    ZQ::WriteBigEndianInt32(clause.key, out);
    ZQ::WriteFloat(clause.number, out);
}

void ReadFlowTransition(ZQ::CInputStream& in, CFlowTransitionData& transition) {
    ZQ::ReadString(transition.resourceName, in);
    transition.closeTop = ZQ::ReadBool(in);
    transition.overlay = ZQ::ReadBool(in);
    ZQ::ReadString(transition.overlayParam, in);
}

void WriteFlowTransition(ZQ::COutputStream& out, const CFlowTransitionData& transition) {
    ZQ::WriteString(transition.resourceName, out);
    ZQ::WriteBool(transition.closeTop, out);
    ZQ::WriteBool(transition.overlay, out);
    ZQ::WriteString(transition.overlayParam, out);
}

void ReadFlowRule(ZQ::CInputStream& in, CFlowRuleData& rule) {
    ZQ::ReadString(rule.eventName, in);
    ZQ::ReadString(rule.screenName, in);
    rule.enabled = ZQ::ReadBool(in);
    ZQ::ReadString(rule.lastMainScreen, in);
    ReadList(in, rule.conditions, kFlowClauseMinBytes, ReadFlowClause);
    ReadList(in, rule.actions, kFlowClauseMinBytes, ReadFlowClause);
    ReadFlowTransition(in, rule.transition);
    ZQ::ReadString(rule.targetScreen, in);
    rule.smooth = ZQ::ReadBool(in);
}

void WriteFlowRule(ZQ::COutputStream& out, const CFlowRuleData& rule) {
    ZQ::WriteString(rule.eventName, out);
    ZQ::WriteString(rule.screenName, out);
    ZQ::WriteBool(rule.enabled, out);
    ZQ::WriteString(rule.lastMainScreen, out);
    WriteList(out, rule.conditions, WriteFlowClause);
    WriteList(out, rule.actions, WriteFlowClause);
    WriteFlowTransition(out, rule.transition);
    ZQ::WriteString(rule.targetScreen, out);
    ZQ::WriteBool(rule.smooth, out);
}
