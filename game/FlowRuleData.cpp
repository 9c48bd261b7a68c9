/*
 * Stream reading and writing of flow clauses, transitions and rules. Each is handed to the generic
 * record routines, so the field order of the VisitFields lists is the stream layout.
 */
#include "game/FlowRuleData.h"

#include "game/DataStreams.h"

void ReadFlowClause(ZQ::CInputStream& in, CFlowClauseData& clause) {
    ReadRecord(in, clause);
}

void WriteFlowClause(ZQ::COutputStream& out, const CFlowClauseData& clause) {
    WriteRecord(out, clause);
}

void ReadFlowTransition(ZQ::CInputStream& in, CFlowTransitionData& transition) {
    ReadRecord(in, transition);
}

void WriteFlowTransition(ZQ::COutputStream& out, const CFlowTransitionData& transition) {
    WriteRecord(out, transition);
}

void ReadFlowRule(ZQ::CInputStream& in, CFlowRuleData& rule) {
    ReadRecord(in, rule);
}

void WriteFlowRule(ZQ::COutputStream& out, const CFlowRuleData& rule) {
    WriteRecord(out, rule);
}
