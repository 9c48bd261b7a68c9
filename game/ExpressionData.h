#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/streams/Stream.h"

// Kinds of expression nodes; 9, 10, 11, 17 and everything above 26 are operators without an
// operation.
enum : int32_t {
    EXPR_VALUE = 0,
    EXPR_LITERAL = 1,
    EXPR_VARIABLE = 2,
    EXPR_ADD = 3,
    EXPR_SUBTRACT = 4,
    EXPR_MULTIPLY = 5,
    EXPR_DIVIDE = 6,
    EXPR_ABS = 7,
    EXPR_MODULO = 8,
    EXPR_MIN = 12,
    EXPR_MAX = 13,
    EXPR_EQUAL = 14,
    EXPR_NOT = 15,
    EXPR_OR = 16,
    EXPR_AND = 18,
    EXPR_IF = 19,
    EXPR_ASSIGN = 20,
    EXPR_NOT_EQUAL = 21,
    EXPR_LESS = 22,
    EXPR_GREATER = 23,
    EXPR_LESS_EQUAL = 24,
    EXPR_GREATER_EQUAL = 25,
    EXPR_CHOOSE = 26,
};

// One node of an expression tree. Operand 1 is the last stored child.
struct CExpressionData {
    std::vector<CExpressionData> children;
    std::string text;
    int32_t kind = 0;
    float number = 0.0f;
    int32_t valueType = 0;
    int32_t key = 0;

    bool operator==(const CExpressionData&) const = default;
};

// Trees deeper than this are refused as damaged data: the game's own trees are a few levels
// deep, and both reading and evaluating recurse once per level.
constexpr int kMaxExpressionDepth = 64;
// Bytes of a node without children and with an empty text.
constexpr int kExpressionMinBytes = 21;

void ReadExpression(ZQ::CInputStream& in, CExpressionData& node, int depth = 0);
void WriteExpression(ZQ::COutputStream& out, const CExpressionData& node);
