/*
 * Declares the record types of the named tables in gamedata.bin. Each type gets a VisitFields
 * overload that lists its fields to a visitor, plus a read and a write function. The visitor meets
 * the fields in the order of the calls. A list of nested records also passes the nested type's
 * minimum size, as the shapes inside a shape group do.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/base/Geometry.h"
#include "framework/streams/Stream.h"
#include "game/ExpressionData.h"
#include "game/RecordFields.h"

// The three named tables of gamedata.bin. The game reads and keeps them; nothing uses them yet.

struct CNamedExpressionData {
    CExpressionData expression;
    std::string name;

    bool operator==(const CNamedExpressionData&) const = default;
};

struct CShapeData {
    // Each inner vector holds the points of one polygon.
    std::vector<std::vector<ZQ::TPoint<float>>> polygons;
    int32_t value1 = 0;
    float value2 = 0.0f;
    int32_t value3 = 0;

    bool operator==(const CShapeData&) const = default;
};

struct CShapeGroupData {
    std::vector<CShapeData> shapes;
    std::string name;

    bool operator==(const CShapeGroupData&) const = default;
};

struct CPointListData {
    std::vector<ZQ::TPoint<float>> points;
    std::string name;

    bool operator==(const CPointListData&) const = default;
};

// Built on the expression minimum, so it follows any change to kExpressionMinBytes.
constexpr int kNamedExpressionMinBytes = kExpressionMinBytes + 1;
constexpr int kShapeMinBytes = 16;
constexpr int kShapeGroupMinBytes = 5;
constexpr int kPointListMinBytes = 5;

// The RecordOf constraint picks this overload by record type, and the one field list serves both
// reading and writing.
template <class V, RecordOf<CNamedExpressionData> R>
void VisitFields(V& v, R& record) {
    v("expr", record.expression);
    v("name", record.name);
}

template <class V, RecordOf<CShapeData> R>
void VisitFields(V& v, R& shape) {
    v("polygons", shape.polygons);
    v("value1", shape.value1);
    v("value2", shape.value2);
    v("value3", shape.value3);
}

template <class V, RecordOf<CShapeGroupData> R>
void VisitFields(V& v, R& group) {
    // Only the nested shape list passes an element minimum; polygon and point lists pass none.
    v("shapes", group.shapes, kShapeMinBytes);
    v("name", group.name);
}

template <class V, RecordOf<CPointListData> R>
void VisitFields(V& v, R& record) {
    v("points", record.points);
    v("name", record.name);
}

void ReadNamedExpression(ZQ::CInputStream& in, CNamedExpressionData& record);
void WriteNamedExpression(ZQ::COutputStream& out, const CNamedExpressionData& record);
void ReadShape(ZQ::CInputStream& in, CShapeData& shape);
void WriteShape(ZQ::COutputStream& out, const CShapeData& shape);
void ReadShapeGroup(ZQ::CInputStream& in, CShapeGroupData& group);
void WriteShapeGroup(ZQ::COutputStream& out, const CShapeGroupData& group);
void ReadPointList(ZQ::CInputStream& in, CPointListData& record);
void WritePointList(ZQ::COutputStream& out, const CPointListData& record);
