#pragma once

#include <string>
#include <vector>

#include "game/ExpressionData.h"
#include "game/FlowRuleData.h"
#include "game/PlayersRecord.h"

// Evaluation of flow conditions and expression trees over a player's variables. Reading a
// variable that the profile lacks adds it (0 or the empty text), so it is saved with the profile.

// Writes the result's number or text (the other one is 0 or empty) and returns its value type.
int32_t EvaluateExpression(const CExpressionData& node, CPlayerProfile& profile, std::string& text,
                           float& number);
// True when the result is a number other than 0; a text is never true.
bool IsExpressionTrue(CPlayerProfile& profile, const CExpressionData& node);

// The condition ops FLOWOP_EQUAL to FLOWOP_GREATER_EQUAL, read as "variable op constant"; any
// other op is false.
bool CompareNumbers(float constant, float variable, int32_t op);
// Texts compare byte by byte as unsigned, the shorter one first when one is a prefix.
bool CompareStrings(const std::string& constant, const std::string& variable, int32_t op);

// What an operator node does to its operands, given in operand order (operand 1 first). truth is
// set to 0 or 1 by the operators that yield a truth value and left at -1 by the others.
float ApplyNumberOperator(const CExpressionData& node, const std::vector<float>& operands, int& truth);
std::string ApplyTextOperator(const CExpressionData& node, const std::vector<std::string>& operands,
                              int& truth);

// A condition list holds when one of its groups between FLOWOP_OR clauses holds; an empty group
// holds, so does an empty list.
bool AreConditionsTrue(const std::vector<CFlowClauseData>& conditions, CPlayerProfile& profile);

// Truncation toward zero that gives 0 for NaN and for values outside the int range, where the
// plain conversion is undefined.
int TruncateToInt(float value);
