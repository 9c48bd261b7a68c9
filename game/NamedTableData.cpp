#include "game/NamedTableData.h"

#include "framework/streams/StreamEncoding.h"
#include "game/DataStreams.h"

void ReadNamedExpression(ZQ::CInputStream& in, CNamedExpressionData& record) {
    ReadExpression(in, record.expression);
    ZQ::ReadString(record.name, in);
}

void WriteNamedExpression(ZQ::COutputStream& out, const CNamedExpressionData& record) {
    WriteExpression(out, record.expression);
    ZQ::WriteString(record.name, out);
}

void ReadShape(ZQ::CInputStream& in, CShapeData& shape) {
    ReadList(in, shape.polygons, 4, [](ZQ::CInputStream& s, std::vector<ZQ::TPoint<float>>& polygon) {
        ReadTaggedPoints(s, polygon);
    });
    shape.value1 = ZQ::ReadInt32(in);
    shape.value2 = ZQ::ReadFloat(in);
    shape.value3 = ZQ::ReadInt32(in);
}

void WriteShape(ZQ::COutputStream& out, const CShapeData& shape) {
    WriteList(out, shape.polygons, [](ZQ::COutputStream& s, const std::vector<ZQ::TPoint<float>>& polygon) {
        WriteTaggedPoints(s, polygon);
    });
    ZQ::WriteBigEndianInt32(shape.value1, out);
    ZQ::WriteFloat(shape.value2, out);
    ZQ::WriteBigEndianInt32(shape.value3, out);
}

void ReadShapeGroup(ZQ::CInputStream& in, CShapeGroupData& group) {
    ReadList(in, group.shapes, kShapeMinBytes, ReadShape);
    ZQ::ReadString(group.name, in);
}

void WriteShapeGroup(ZQ::COutputStream& out, const CShapeGroupData& group) {
    WriteList(out, group.shapes, WriteShape);
    ZQ::WriteString(group.name, out);
}

void ReadPointList(ZQ::CInputStream& in, CPointListData& record) {
    ReadTaggedPoints(in, record.points);
    ZQ::ReadString(record.name, in);
}

void WritePointList(ZQ::COutputStream& out, const CPointListData& record) {
    WriteTaggedPoints(out, record.points);
    ZQ::WriteString(record.name, out);
}
