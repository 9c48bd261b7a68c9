/*
 * Tests the expression evaluator and the condition lists against the number and text variables of
 * a CPlayerProfile. The helpers build literal, variable, operator and assignment nodes. Op
 * reverses its operands into the children, so the tables read in operand order while the trees
 * keep the stored order. The main table runs each case on a fresh profile with a = 3 and t = "tee"
 * and checks the returned type and both outputs. The other tests cover assignment targets, keys
 * that reads add to the profile, condition lists grouped by OR, and TruncateToInt.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "game/FlowExpressions.h"
#include "game/ProfileVariables.h"

namespace {

// Nodes are written with their operands in operand order (operand 1 first); Op stores them
// reversed, as the data files do.
CExpressionData Num(float value) {
    CExpressionData node;
    node.kind = EXPR_LITERAL;
    node.valueType = VALUE_TYPE_NUMBER;
    node.number = value;
    return node;
}
CExpressionData Text(const std::string& value) {
    CExpressionData node;
    node.kind = EXPR_LITERAL;
    node.valueType = VALUE_TYPE_TEXT;
    node.text = value;
    return node;
}
// A variable node reads the profile value under key; valueType selects the number or text
// variables, and TextVar only flips it.
CExpressionData NumVar(int32_t key) {
    CExpressionData node;
    node.kind = EXPR_VARIABLE;
    node.valueType = VALUE_TYPE_NUMBER;
    node.key = key;
    return node;
}
CExpressionData TextVar(int32_t key) {
    CExpressionData node = NumVar(key);
    node.valueType = VALUE_TYPE_TEXT;
    return node;
}
// Children are stored last operand first: Op(EXPR_ADD, {1, 2, 3.5}) keeps 3.5, 2, 1, so operand n
// is child 0.
CExpressionData Op(int32_t kind, std::vector<CExpressionData> operands) {
    CExpressionData node;
    node.kind = kind;
    node.children.assign(operands.rbegin(), operands.rend());
    return node;
}
// ASSIGN stores the value as child c0 (operand n) and the targets after it.
// The targets are variables of the value's kind, as the data tools write them.
CExpressionData Assign(std::vector<int32_t> keys, CExpressionData value) {
    CExpressionData node;
    node.kind = EXPR_ASSIGN;
    // Only a literal whose type isn't number gives text targets; a computed value such as an
    // EXPR_ADD node gets number targets, which the second test relies on.
    const bool text = value.kind == EXPR_LITERAL && value.valueType != VALUE_TYPE_NUMBER;
    // The value goes first, so it is child 0, the place Op gives to operand n.
    node.children.push_back(std::move(value));
    for (int32_t key : keys)
        node.children.push_back(text ? TextVar(key) : NumVar(key));
    return node;
}

// Test keys: a and t are set in every case, while b and u start missing.
constexpr int32_t kA = 40, kB = 41, kT = 42, kU = 43;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// type is the expected return value, 1 for a number result and 0 for a text result in these cases;
// number and text are the expected outputs.
struct CCase {
    const char* name;
    CExpressionData expression;
    int32_t type;
    float number;
    std::string text;
};

// Some cases pin edge behaviour. Min and max look only at operands 1 and n, so 5, -100, 7 gives 5.
// Not equal checks each operand only against operand 1, so 1, 2, 2 gives 1. Ordering over texts
// returns an empty text. An unknown kind gives 0, or an empty text when its operands are texts.
TEST(FlowExpressionTest, EveryOperatorKindInOperandOrder) {
    // Number operators work from operand 1 on: 10, 3, 2 subtracts to 5, 12, 3, 2 divides to 2, and
    // a zero divisor anywhere makes the result 0. Modulo truncates first: 17.9 % 5 is 17 % 5 = 2,
    // -7 % 3 is -1, and a divisor of 0.5 truncates to 0, giving 0. Choose also truncates its
    // index: 1.7 picks operand 3, and NaN truncates to 0 and picks operand 2.
    const CCase cases[] = {
        {"number literal", Num(2.5f), 1, 2.5f, ""},
        {"text literal", Text("abc"), 0, 0, "abc"},
        {"number variable (a = 3)", NumVar(kA), 1, 3, ""},
        {"text variable", TextVar(kT), 0, 0, "tee"},
        {"value is operand n", Op(EXPR_VALUE, {Num(1), Num(2), Num(7)}), 1, 7, ""},
        {"add", Op(EXPR_ADD, {Num(1), Num(2), Num(3.5f)}), 1, 6.5f, ""},
        {"add concatenates in operand order", Op(EXPR_ADD, {Text("Stage"), Text("1_"), Text("2")}), 0, 0,
         "Stage1_2"},
        {"add: text operands count 0 beside a number operand n", Op(EXPR_ADD, {Text("9"), Text("x"), Num(4)}),
         1, 4, ""},
        {"subtract with one operand negates", Op(EXPR_SUBTRACT, {Num(5)}), 1, -5, ""},
        {"subtract", Op(EXPR_SUBTRACT, {Num(10), Num(3), Num(2)}), 1, 5, ""},
        {"multiply", Op(EXPR_MULTIPLY, {Num(2), Num(3), Num(4)}), 1, 24, ""},
        {"divide", Op(EXPR_DIVIDE, {Num(12), Num(3), Num(2)}), 1, 2, ""},
        {"divide by zero", Op(EXPR_DIVIDE, {Num(1), Num(0)}), 1, 0, ""},
        {"divide by zero on the way", Op(EXPR_DIVIDE, {Num(12), Num(0), Num(2)}), 1, 0, ""},
        {"zero by zero", Op(EXPR_DIVIDE, {Num(0), Num(0)}), 1, 0, ""},
        {"abs of operand n", Op(EXPR_ABS, {Num(3), Num(-4)}), 1, 4, ""},
        {"modulo truncates", Op(EXPR_MODULO, {Num(17.9f), Num(5)}), 1, 2, ""},
        {"modulo keeps the dividend's sign", Op(EXPR_MODULO, {Num(-7), Num(3)}), 1, -1, ""},
        {"modulo chains", Op(EXPR_MODULO, {Num(29), Num(10), Num(4)}), 1, 1, ""},
        {"modulo by zero", Op(EXPR_MODULO, {Num(7), Num(0.5f)}), 1, 0, ""},
        {"modulo of the smallest int by -1", Op(EXPR_MODULO, {Num(-2147483648.0f), Num(-1)}), 1, 0, ""},
        {"modulo of NaN", Op(EXPR_MODULO, {Num(kNaN), Num(3)}), 1, 0, ""},
        {"modulo of an out-of-range number", Op(EXPR_MODULO, {Num(1e20f), Num(3)}), 1, 0, ""},
        {"min looks at operands 1 and n only", Op(EXPR_MIN, {Num(5), Num(-100), Num(7)}), 1, 5, ""},
        {"min", Op(EXPR_MIN, {Num(9), Num(7)}), 1, 7, ""},
        {"max looks at operands 1 and n only", Op(EXPR_MAX, {Num(5), Num(100), Num(3)}), 1, 5, ""},
        {"max", Op(EXPR_MAX, {Num(3), Num(8)}), 1, 8, ""},
        {"equal", Op(EXPR_EQUAL, {Num(2), Num(2), Num(2)}), 1, 1, ""},
        {"equal, one differs", Op(EXPR_EQUAL, {Num(2), Num(2), Num(3)}), 1, 0, ""},
        {"equal with one operand", Op(EXPR_EQUAL, {Num(2)}), 1, 1, ""},
        {"equal over texts is a number", Op(EXPR_EQUAL, {Text("a"), Text("a")}), 1, 1, ""},
        {"not equal: every one differs from operand 1", Op(EXPR_NOT_EQUAL, {Num(1), Num(2), Num(3)}), 1, 1,
         ""},
        {"not equal: a later pair may agree", Op(EXPR_NOT_EQUAL, {Num(1), Num(2), Num(2)}), 1, 1, ""},
        {"not equal over texts", Op(EXPR_NOT_EQUAL, {Text("a"), Text("a")}), 1, 0, ""},
        {"not of operand n", Op(EXPR_NOT, {Num(1), Num(0)}), 1, 1, ""},
        {"or", Op(EXPR_OR, {Num(0), Num(0), Num(3)}), 1, 1, ""},
        {"or, all zero", Op(EXPR_OR, {Num(0), Num(0)}), 1, 0, ""},
        {"and", Op(EXPR_AND, {Num(1), Num(2)}), 1, 1, ""},
        {"and, one zero", Op(EXPR_AND, {Num(1), Num(0), Num(2)}), 1, 0, ""},
        {"less: strictly increasing", Op(EXPR_LESS, {Num(1), Num(2), Num(3)}), 1, 1, ""},
        {"less: equal neighbours", Op(EXPR_LESS, {Num(1), Num(1)}), 1, 0, ""},
        {"greater", Op(EXPR_GREATER, {Num(3), Num(2), Num(1)}), 1, 1, ""},
        {"less or equal", Op(EXPR_LESS_EQUAL, {Num(1), Num(1), Num(2)}), 1, 1, ""},
        {"greater or equal fails", Op(EXPR_GREATER_EQUAL, {Num(2), Num(3)}), 1, 0, ""},
        {"ordering over texts gives an empty text", Op(EXPR_LESS, {Text("a"), Text("b")}), 0, 0, ""},
        {"if true picks operand 2", Op(EXPR_IF, {Num(1), Num(10), Num(20)}), 1, 10, ""},
        {"if false picks operand 3", Op(EXPR_IF, {Num(0), Num(10), Num(20)}), 1, 20, ""},
        {"if returns the chosen one's type", Op(EXPR_IF, {Num(0), Num(10), Text("no")}), 0, 0, "no"},
        {"if on a text condition is false", Op(EXPR_IF, {Text("yes"), Num(10), Num(20)}), 1, 20, ""},
        {"if true without a second operand", Op(EXPR_IF, {Num(1)}), 1, 0, ""},
        {"choose 0 picks operand 2", Op(EXPR_CHOOSE, {Num(0), Text("x"), Text("y")}), 0, 0, "x"},
        {"choose 1.7 picks operand 3", Op(EXPR_CHOOSE, {Num(1.7f), Num(5), Num(6), Num(7)}), 1, 6, ""},
        {"choose past the end", Op(EXPR_CHOOSE, {Num(2), Num(5), Num(6)}), 1, 0, ""},
        {"choose below 0", Op(EXPR_CHOOSE, {Num(-1), Num(5)}), 1, 0, ""},
        {"choose by NaN picks operand 2", Op(EXPR_CHOOSE, {Num(kNaN), Num(5)}), 1, 5, ""},
        {"operator without operation", Op(17, {Num(4), Num(5)}), 1, 0, ""},
        {"operator without operation over texts", Op(99, {Text("a")}), 0, 0, ""},
        {"operator without children", Op(EXPR_ADD, {}), 1, 0, ""},
        {"assign of a text", Assign({kU}, Text("new")), 0, 0, "new"},
        {"assignments of operand 1 are seen by the later operands",
         Op(EXPR_ADD, {Assign({kB}, Num(4)), NumVar(kB)}), 1, 8, ""},
    };
    // Each case gets a fresh profile, so assignments and keys added by reads don't carry over. The
    // last case assigns b = 4 in operand 1 and reads it back in operand 2: 4 + 4 = 8.
    for (const CCase& c : cases) {
        SCOPED_TRACE(c.name);
        CPlayerProfile profile;
        profile.numberVars[kA] = 3;
        profile.stringVars[kT] = "tee";
        // The stale values check that both outputs are overwritten: a number result still sets
        // text to "", and a text result sets number to 0.
        std::string text = "stale";
        float number = -99;
        EXPECT_EQ(EvaluateExpression(c.expression, profile, text, number), c.type);
        EXPECT_EQ(number, c.number);
        EXPECT_EQ(text, c.text);
    }
}

TEST(FlowExpressionTest, AssignWritesEveryTargetAndReadsAddKeys) {
    CPlayerProfile profile;
    // kA is missing from the fresh profile, so it reads as 0 and both targets get 0 + 2 = 2.
    IsExpressionTrue(profile, Assign({NUMVAR_STAGE, NUMVAR_LEVEL}, Op(EXPR_ADD, {NumVar(kA), Num(2)})));
    EXPECT_EQ(profile.numberVars.at(NUMVAR_STAGE), 2);
    EXPECT_EQ(profile.numberVars.at(NUMVAR_LEVEL), 2);
    EXPECT_EQ(profile.numberVars.count(kA), 1u) << "the variable read was added with 0";

    // A text literal makes the target a text variable, so the same key stays absent from
    // numberVars.
    IsExpressionTrue(profile, Assign({STRVAR_LEVEL}, Text("Stage1_2")));
    EXPECT_EQ(profile.stringVars.at(STRVAR_LEVEL), "Stage1_2");
    EXPECT_EQ(profile.numberVars.count(STRVAR_LEVEL), 0u) << "a text value goes to the text variables";

    // Truth means a nonzero number; a text result is false even when it reads "1".
    EXPECT_TRUE(IsExpressionTrue(profile, Num(-1)));
    EXPECT_FALSE(IsExpressionTrue(profile, Text("1")));
}

CFlowClauseData NumClause(int32_t key, int32_t op, float value) {
    CFlowClauseData clause;
    clause.valueType = VALUE_TYPE_NUMBER;
    clause.key = key;
    clause.op = op;
    clause.number = value;
    return clause;
}
CFlowClauseData TextClause(int32_t key, int32_t op, const std::string& value) {
    CFlowClauseData clause;
    clause.valueType = VALUE_TYPE_TEXT;
    clause.key = key;
    clause.op = op;
    clause.text = value;
    return clause;
}
CFlowClauseData ExprClause(CExpressionData root) {
    CFlowClauseData clause;
    // Wrapping the root in a one-operand EXPR_VALUE node makes the clause's result the root's
    // value.
    clause.expression = Op(EXPR_VALUE, {std::move(root)});
    return clause;
}
// A clause with only FLOWOP_OR set separates groups: every clause in a group must hold, and the
// list holds if any group does.
CFlowClauseData Or() {
    CFlowClauseData clause;
    clause.op = FLOWOP_OR;
    return clause;
}

// An empty group holds, so a leading, trailing or doubled OR makes the whole list true. Text
// clauses compare bytes as unsigned, so a first byte above 0x7F sorts after 't'.
TEST(FlowExpressionTest, ConditionListsGroupedByOr) {
    // a = 3, t = "tee".
    const CFlowClauseData yes = NumClause(kA, FLOWOP_EQUAL, 3);
    // no fails because 3 > 3 is false, while yes holds because 3 == 3.
    const CFlowClauseData no = NumClause(kA, FLOWOP_GREATER, 3);
    const struct {
        const char* name;
        std::vector<CFlowClauseData> conditions;
        bool holds;
    } cases[] = {
        {"empty list", {}, true},
        {"equal", {yes}, true},
        {"variable > constant", {no}, false},
        {"variable < constant", {NumClause(kA, FLOWOP_LESS, 4)}, true},
        {"<=", {NumClause(kA, FLOWOP_LESS_EQUAL, 3)}, true},
        {">=", {NumClause(kA, FLOWOP_GREATER_EQUAL, 4)}, false},
        {"!=", {NumClause(kA, FLOWOP_NOT_EQUAL, 4)}, true},
        {"add is false in a condition", {NumClause(kA, FLOWOP_ADD, 3)}, false},
        {"unknown op is false", {NumClause(kA, 42, 3)}, false},
        {"A and B", {yes, no}, false},
        {"A or B", {no, Or(), yes}, true},
        {"A or B, both fail", {no, Or(), no}, false},
        {"leading or: the empty group holds", {Or(), no}, true},
        {"trailing or", {no, Or()}, true},
        {"two ors in a row", {no, Or(), Or(), no}, true},
        {"text equal", {TextClause(kT, FLOWOP_EQUAL, "tee")}, true},
        {"text: variable < constant", {TextClause(kT, FLOWOP_LESS, "tef")}, true},
        {"text: a prefix is smaller", {TextClause(kT, FLOWOP_GREATER, "te")}, true},
        {"text: bytes compare unsigned", {TextClause(kT, FLOWOP_LESS, "\xC3\xA9")}, true},
        {"text: case matters", {TextClause(kT, FLOWOP_EQUAL, "TEE")}, false},
        {"expression clause", {ExprClause(Op(EXPR_LESS, {NumVar(kA), Num(5)}))}, true},
        {"failing expression clause", {ExprClause(Op(EXPR_LESS, {NumVar(kA), Num(1)}))}, false},
    };
    // A fresh profile per case, so the keys that reads add don't reach the next case.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CPlayerProfile profile;
        profile.numberVars[kA] = 3;
        profile.stringVars[kT] = "tee";
        EXPECT_EQ(AreConditionsTrue(c.conditions, profile), c.holds);
    }
}

// a is missing and reads as 0, so the first group fails at its first clause. The text clause after
// it is still read, which adds t, but the expression clause is not evaluated, so b is never
// assigned.
TEST(FlowExpressionTest, ConditionsAddTheKeysTheyReadButSkipExpressionsOfAFailedGroup) {
    CPlayerProfile profile;
    CExpressionData assign = Assign({kB}, Num(1));
    const std::vector<CFlowClauseData> conditions = {NumClause(kA, FLOWOP_EQUAL, 5),
                                                     TextClause(kT, FLOWOP_EQUAL, "x"), ExprClause(assign)};
    EXPECT_FALSE(AreConditionsTrue(conditions, profile));
    EXPECT_EQ(profile.numberVars.count(kA), 1u);
    EXPECT_EQ(profile.stringVars.count(kT), 1u) << "read although the group had already failed";
    EXPECT_EQ(profile.numberVars.count(kB), 0u) << "the expression of a failed group is not evaluated";
}

// Truncates toward zero. -2^31 is exactly representable and is kept, while 2^31, NaN and infinity
// are outside int32 and give 0.
TEST(FlowExpressionTest, TruncationIsDefinedForEveryFloat) {
    EXPECT_EQ(TruncateToInt(1.9f), 1);
    EXPECT_EQ(TruncateToInt(-1.9f), -1);
    // -2147483647 - 1 writes the smallest int32 without an out-of-range literal.
    EXPECT_EQ(TruncateToInt(-2147483648.0f), -2147483647 - 1);
    EXPECT_EQ(TruncateToInt(2147483648.0f), 0);
    EXPECT_EQ(TruncateToInt(kNaN), 0);
    EXPECT_EQ(TruncateToInt(std::numeric_limits<float>::infinity()), 0);
}

}  // namespace
