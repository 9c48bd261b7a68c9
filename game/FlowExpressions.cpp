/*
 * Evaluates expression trees and flow conditions against the current profile's number and text
 * variables. Evaluate recurses over the children and takes operands in reverse stored order. It
 * handles choose, assign and if itself, and hands every other operator to ApplyNumberOperator or
 * ApplyTextOperator by the last operand's type. Comparisons report through the truth out-parameter
 * and come back as the numbers 0 or 1. AreConditionsTrue combines plain variable comparisons and
 * expression clauses into OR-separated groups.
 */
#include "game/FlowExpressions.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "game/ProfileVariables.h"

namespace {

// A number value carries an empty text, a text value the number 0.
struct CValue {
    int32_t type = VALUE_TYPE_TEXT;
    float number = 0.0f;
    std::string text;
};

CValue NumberValue(float number) {
    return {VALUE_TYPE_NUMBER, number, {}};
}

// Three-way compare giving -1, 0 or 1: the first differing byte decides, else the shorter string,
// so "ab" sorts before "abc" and "b" after "abc".
int CompareBytes(const std::string& a, const std::string& b) {
    const size_t common = std::min(a.size(), b.size());
    // memcmp compares unsigned bytes.
    const int c = common ? std::memcmp(a.data(), b.data(), common) : 0;
    if (c != 0) return c < 0 ? -1 : 1;
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

// Literals and variables are leaves whose children are never looked at; every other kind evaluates
// all its children first, so the reads and assignments of each operand happen even when the
// operator ignores it.
CValue Evaluate(const CExpressionData& node, CPlayerProfile& profile) {
    if (node.kind == EXPR_LITERAL) {
        if (node.valueType == VALUE_TYPE_NUMBER) return NumberValue(node.number);
        return {node.valueType, 0.0f, node.text};
    }
    if (node.kind == EXPR_VARIABLE) {
        if (node.valueType == VALUE_TYPE_NUMBER) return NumberValue(profile.numberVars[node.key]);
        return {node.valueType, 0.0f, profile.stringVars[node.key]};
    }
    const size_t n = node.children.size();
    // An operator without operands has nothing to work on; the data never hold one.
    if (n == 0) return NumberValue(0.0f);

    // operands[0] is operand 1, the last stored child; it is evaluated first, so its assignments
    // are visible to the operands after it.
    std::vector<CValue> operands(n);
    for (size_t i = 0; i < n; ++i)
        operands[i] = Evaluate(node.children[n - 1 - i], profile);

    switch (node.kind) {
        // Operands (1, a, b, c): k = 1 gives b, k = 3 or -1 gives 0, and 1.7 truncates to 1.
        case EXPR_CHOOSE: {
            // k = 0 picks operand 2; an index that names no operand gives 0.
            const int k = TruncateToInt(operands[0].number);
            if (k < 0 || static_cast<size_t>(k) >= n - 1) return NumberValue(0.0f);
            return operands[static_cast<size_t>(k) + 1];
        }
        // The value is the first stored child, the last operand; each later stored child only
        // lends its key as a target. A number goes to numberVars, any other type to stringVars.
        case EXPR_ASSIGN: {
            const CValue& value = operands[n - 1];
            for (size_t i = 1; i < n; ++i) {
                const int32_t key = node.children[i].key;
                if (value.type == VALUE_TYPE_NUMBER)
                    profile.numberVars[key] = value.number;
                else
                    profile.stringVars[key] = value.text;
            }
            return value;
        }
        case EXPR_IF:
            // Child c1 when operand 1 is not 0, else child c0.
            if (operands[0].number != 0.0f) {
                if (n < 2) return NumberValue(0.0f);
                return operands[n - 2];
            }
            // With the condition as the only child, a false condition returns its own value and a
            // true one gives 0.
            return operands[n - 1];
        default:
            break;
    }

    int truth = -1;
    // The last operand, the first stored child, picks numeric or text handling for all of them: a
    // text operand counts as 0 among numbers, and a number as the empty text among texts.
    const int32_t type = operands[n - 1].type;
    if (type == VALUE_TYPE_NUMBER) {
        std::vector<float> numbers(n);
        for (size_t i = 0; i < n; ++i)
            numbers[i] = operands[i].number;
        const float result = ApplyNumberOperator(node, numbers, truth);
        // Truth results are numbers, even when the operands were texts.
        if (truth >= 0) return NumberValue(static_cast<float>(truth));
        return NumberValue(result);
    }
    std::vector<std::string> texts(n);
    for (size_t i = 0; i < n; ++i)
        texts[i] = std::move(operands[i].text);
    std::string result = ApplyTextOperator(node, texts, truth);
    if (truth >= 0) return NumberValue(static_cast<float>(truth));
    return {type, 0.0f, std::move(result)};
}

// Chain test over adjacent pairs: LESS on 1, 2, 3 holds and on 1, 3, 2 does not; fewer than two
// values always hold.
template <class T, class TCompare>
bool EveryNeighbour(const std::vector<T>& a, TCompare compare) {
    for (size_t i = 0; i + 1 < a.size(); ++i)
        if (!compare(a[i], a[i + 1])) return false;
    return true;
}

// Each later value is tested against the first only: NOT_EQUAL on 1, 2, 2 holds, since neither 2
// equals 1.
template <class T, class TCompare>
bool EveryAgainstFirst(const std::vector<T>& a, TCompare compare) {
    for (size_t i = 1; i < a.size(); ++i)
        if (!compare(a[0], a[i])) return false;
    return true;
}

}  // namespace

// 3.9 gives 3, -3.9 gives -3 and 3e9 gives 0.
int TruncateToInt(float value) {
    // -2^31 and 2^31 are exact floats; NaN fails both tests.
    if (!(value >= -2147483648.0f && value < 2147483648.0f)) return 0;
    return static_cast<int>(value);
}

int32_t EvaluateExpression(const CExpressionData& node, CPlayerProfile& profile, std::string& text,
                           float& number) {
    CValue value = Evaluate(node, profile);
    number = value.number;
    text = std::move(value.text);
    return value.type;
}

bool IsExpressionTrue(CPlayerProfile& profile, const CExpressionData& node) {
    const CValue value = Evaluate(node, profile);
    return value.type == VALUE_TYPE_NUMBER && value.number != 0.0f;
}

// Any comparison with a NaN is false except FLOWOP_NOT_EQUAL. With constant 5, variable 3 and
// FLOWOP_LESS the result is true.
bool CompareNumbers(float constant, float variable, int32_t op) {
    switch (op) {
        case FLOWOP_EQUAL:
            return variable == constant;
        case FLOWOP_NOT_EQUAL:
            return variable != constant;
        case FLOWOP_LESS:
            return variable < constant;
        case FLOWOP_GREATER:
            return variable > constant;
        case FLOWOP_LESS_EQUAL:
            return variable <= constant;
        case FLOWOP_GREATER_EQUAL:
            return variable >= constant;
        default:
            return false;
    }
}

bool CompareStrings(const std::string& constant, const std::string& variable, int32_t op) {
    // The variable comes first, as in CompareNumbers: constant "b", variable "a" and FLOWOP_LESS
    // give true.
    const int c = CompareBytes(variable, constant);
    switch (op) {
        case FLOWOP_EQUAL:
            return c == 0;
        case FLOWOP_NOT_EQUAL:
            return c != 0;
        case FLOWOP_LESS:
            return c < 0;
        case FLOWOP_GREATER:
            return c > 0;
        case FLOWOP_LESS_EQUAL:
            return c <= 0;
        case FLOWOP_GREATER_EQUAL:
            return c >= 0;
        default:
            return false;
    }
}

float ApplyNumberOperator(const CExpressionData& node, const std::vector<float>& a, int& truth) {
    if (a.empty()) return 0.0f;
    const size_t n = a.size();
    switch (node.kind) {
        case EXPR_VALUE:
            return a[n - 1];
        case EXPR_ADD: {
            float sum = 0.0f;
            for (float v : a)
                sum += v;
            return sum;
        }
        case EXPR_SUBTRACT: {
            // One operand is negated; more are folded from the left, so 10, 3, 2 gives 5.
            if (n == 1) return -a[0];
            float r = a[0];
            for (size_t i = 1; i < n; ++i)
                r -= a[i];
            return r;
        }
        case EXPR_MULTIPLY: {
            float r = 1.0f;
            for (float v : a)
                r *= v;
            return r;
        }
        case EXPR_DIVIDE: {
            // 12, 3, 2 gives 2; 12, 0, 5 gives 0.
            float r = a[0];
            for (size_t i = 1; i < n; ++i) {
                // Division by 0 gives 0, as the remainder does: an infinity or NaN would reach the
                // profile's variables and the save.
                if (a[i] == 0.0f) return 0.0f;
                r /= a[i];
            }
            return r;
        }
        case EXPR_ABS:
            return std::fabs(a[n - 1]);
        case EXPR_MODULO: {
            // Operands are truncated first, and % keeps the dividend's sign: 7.9 mod 3 gives 1, -7
            // mod 3 gives -1, and 20, 7, 4 gives (20 % 7) % 4 = 2.
            int r = TruncateToInt(a[0]);
            for (size_t i = 1; i < n; ++i) {
                const int d = TruncateToInt(a[i]);
                // A zero divisor traps; -1 would trap on the smallest int and gives 0 anyway.
                if (d == 0) return 0.0f;
                r = d == -1 ? 0 : r % d;
            }
            return static_cast<float>(r);
        }
        case EXPR_MIN:
            // Only the first and last operands take part: MIN of 5, 1, 3 gives 3.
            return a[0] > a[n - 1] ? a[n - 1] : a[0];
        case EXPR_MAX:
            return a[n - 1] > a[0] ? a[n - 1] : a[0];
        case EXPR_EQUAL:
            truth = EveryAgainstFirst(a, [](float x, float y) { return y == x; });
            return 0.0f;
        case EXPR_NOT_EQUAL:
            truth = EveryAgainstFirst(a, [](float x, float y) { return y != x; });
            return 0.0f;
        case EXPR_NOT:
            truth = a[n - 1] == 0.0f;
            return 0.0f;
        // Every operand has already been evaluated, so OR and AND skip no side effect.
        case EXPR_OR: {
            truth = 0;
            for (float v : a)
                if (v != 0.0f) truth = 1;
            return 0.0f;
        }
        case EXPR_AND: {
            truth = 1;
            for (float v : a)
                if (v == 0.0f) truth = 0;
            return 0.0f;
        }
        case EXPR_LESS:
            truth = EveryNeighbour(a, [](float x, float y) { return x < y; });
            return 0.0f;
        case EXPR_GREATER:
            truth = EveryNeighbour(a, [](float x, float y) { return x > y; });
            return 0.0f;
        case EXPR_LESS_EQUAL:
            truth = EveryNeighbour(a, [](float x, float y) { return x <= y; });
            return 0.0f;
        case EXPR_GREATER_EQUAL:
            truth = EveryNeighbour(a, [](float x, float y) { return x >= y; });
            return 0.0f;
        default:
            return 0.0f;
    }
}

// Text knows only value, concatenation in operand order and the two equality tests, which compare
// exact bytes. Any other operator gives the empty text with truth left at -1, which Evaluate
// returns under the last operand's type.
std::string ApplyTextOperator(const CExpressionData& node, const std::vector<std::string>& t, int& truth) {
    if (t.empty()) return {};
    switch (node.kind) {
        case EXPR_VALUE:
            return t.back();
        case EXPR_ADD: {
            std::string r;
            for (const std::string& s : t)
                r += s;
            return r;
        }
        case EXPR_EQUAL:
            truth = EveryAgainstFirst(t, [](const std::string& x, const std::string& y) { return y == x; });
            return {};
        case EXPR_NOT_EQUAL:
            truth = EveryAgainstFirst(t, [](const std::string& x, const std::string& y) { return y != x; });
            return {};
        default:
            return {};
    }
}

// Groups run in order, so A, B, OR, C holds as (A and B) or C. Once a group fails, its remaining
// expression clauses are not evaluated and their assignments are skipped; a plain clause whose op
// lies outside 0 to 5 fails its group.
bool AreConditionsTrue(const std::vector<CFlowClauseData>& conditions, CPlayerProfile& profile) {
    bool any = false;
    bool group = true;
    for (const CFlowClauseData& clause : conditions) {
        if (clause.op == FLOWOP_OR) {
            any = any || group;
            group = true;
        } else if (!clause.expression.children.empty()) {
            // An expression clause ignores op, text and number; only its truth counts.
            if (group) group = IsExpressionTrue(profile, clause.expression);
        } else if (clause.valueType == VALUE_TYPE_NUMBER) {
            // Read even when the group has failed: the key is added all the same.
            const float variable = profile.numberVars[clause.key];
            if (group)
                group = clause.op >= FLOWOP_EQUAL && clause.op <= FLOWOP_GREATER_EQUAL &&
                        CompareNumbers(clause.number, variable, clause.op);
        } else {
            const std::string& variable = profile.stringVars[clause.key];
            if (group)
                group = clause.op >= FLOWOP_EQUAL && clause.op <= FLOWOP_GREATER_EQUAL &&
                        CompareStrings(clause.text, variable, clause.op);
        }
    }
    // The last group has no closing OR, so it is counted here.
    return any || group;
}
