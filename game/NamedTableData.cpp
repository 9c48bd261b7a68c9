/*
 * Reads and writes each of the four named-table record types by handing it to the generic
 * ReadRecord or WriteRecord. The field order and nested minimums therefore come from the
 * VisitFields overloads in the header. None of these functions checks the stream: a failure stays
 * in the stream's state.
 */
#include "game/NamedTableData.h"

#include "game/DataStreams.h"

void ReadNamedExpression(ZQ::CInputStream& in, CNamedExpressionData& record) {
    ReadRecord(in, record);
}

void WriteNamedExpression(ZQ::COutputStream& out, const CNamedExpressionData& record) {
    WriteRecord(out, record);
}

void ReadShape(ZQ::CInputStream& in, CShapeData& shape) {
    ReadRecord(in, shape);
}

void WriteShape(ZQ::COutputStream& out, const CShapeData& shape) {
    WriteRecord(out, shape);
}

void ReadShapeGroup(ZQ::CInputStream& in, CShapeGroupData& group) {
    ReadRecord(in, group);
}

void WriteShapeGroup(ZQ::COutputStream& out, const CShapeGroupData& group) {
    WriteRecord(out, group);
}

void ReadPointList(ZQ::CInputStream& in, CPointListData& record) {
    ReadRecord(in, record);
}

void WritePointList(ZQ::COutputStream& out, const CPointListData& record) {
    WriteRecord(out, record);
}
