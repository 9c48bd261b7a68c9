/*
 * Turns a game-data JSON folder into CGameDataTables. LoadVariables gives the source its variable
 * names through AddVariable, and clauses and expressions look names up with FindVariable.
 * BuildGameData then reads tables.json, flow.json and players.json in that order. Flow rules and
 * their clauses are parsed by hand here, while named tables and the players record go through the
 * generic ReadJsonRecord field reader. Expressions have their own JSON form, handled by
 * ParseExpression, which the field reader also calls for CExpressionData.
 */
#include <map>

#include "game/ProfileVariables.h"
#include "tools/gamedata/JsonRecordReader.h"
#include "tools/gamedata/Sources.h"

// flow.json:     {"rules": [rule...]}
// tables.json:   {"namedExpressions": [...], "shapeGroups": [...], "pointLists": [...]}
// players.json:  the default players record
// variables.json: {"NUMVAR_<name>": key, "STRVAR_<name>": key} beyond the built-in names

namespace {

using json = nlohmann::json;

// The names an expression's "op" may take; EXPR_VALUE is the default that ParseExpression passes
// to Enum.
const std::map<std::string, int32_t> kExpressionKinds = {
    {"VALUE", EXPR_VALUE},
    {"LITERAL", EXPR_LITERAL},
    {"VARIABLE", EXPR_VARIABLE},
    {"ADD", EXPR_ADD},
    {"SUBTRACT", EXPR_SUBTRACT},
    {"MULTIPLY", EXPR_MULTIPLY},
    {"DIVIDE", EXPR_DIVIDE},
    {"ABS", EXPR_ABS},
    {"MODULO", EXPR_MODULO},
    {"MIN", EXPR_MIN},
    {"MAX", EXPR_MAX},
    {"EQUAL", EXPR_EQUAL},
    {"NOT", EXPR_NOT},
    {"OR", EXPR_OR},
    {"AND", EXPR_AND},
    {"IF", EXPR_IF},
    {"ASSIGN", EXPR_ASSIGN},
    {"NOT_EQUAL", EXPR_NOT_EQUAL},
    {"LESS", EXPR_LESS},
    {"GREATER", EXPR_GREATER},
    {"LESS_EQUAL", EXPR_LESS_EQUAL},
    {"GREATER_EQUAL", EXPR_GREATER_EQUAL},
    {"CHOOSE", EXPR_CHOOSE},
};

// Both "==" and "=" map to FLOWOP_EQUAL: an action reads it as setting and a condition as testing,
// but the stored op is the same.
const std::map<std::string, int32_t> kClauseOps = {
    {"==", FLOWOP_EQUAL},      {"!=", FLOWOP_NOT_EQUAL},     {"<", FLOWOP_LESS}, {">", FLOWOP_GREATER},
    {"<=", FLOWOP_LESS_EQUAL}, {">=", FLOWOP_GREATER_EQUAL}, {"+=", FLOWOP_ADD}, {"=", FLOWOP_EQUAL},
};

// Builds a variable node; when FindVariable returns false, the value type is not set here.
CExpressionData Variable(CJsonSource& source, const std::string& name, const std::string& where) {
    CExpressionData node;
    node.kind = EXPR_VARIABLE;
    bool isNumber = false;
    if (source.FindVariable(name, node.key, isNumber, where))
        node.valueType = isNumber ? VALUE_TYPE_NUMBER : VALUE_TYPE_TEXT;
    return node;
}

// Reads one condition (action false) or action (action true) in one of three forms. {"or": ...} is
// an OR marker whose value is ignored, {"expr": ...} runs an expression, and otherwise
// var/op/value compares or assigns. The checks after the op limit which ops each side accepts.
CFlowClauseData ParseClause(CJsonSource& source, const json& j, const std::string& where, bool action) {
    CFlowClauseData clause;
    source.CheckKeys(j, {"or", "var", "op", "value", "expr"}, where);
    if (j.contains("or")) {
        clause.op = FLOWOP_OR;
        return clause;
    }
    if (j.contains("expr")) {
        clause.expression = ParseExpression(source, j["expr"], where + ".expr");
        // A clause runs its expression only when the root has operands.
        if (clause.expression.children.empty())
            source.Fail(where + ".expr", "needs an operator with operands");
        return clause;
    }
    std::string name = source.String(j, "var", where);
    bool isNumber = false;
    // An unknown variable ends the clause here, so its op and value are not read.
    if (!source.FindVariable(name, clause.key, isNumber, where + ".var")) return clause;
    // op defaults to FLOWOP_EQUAL, so {"var": "NUMVAR_MONEY", "value": 5} sets money in an action
    // and tests it in a condition.
    clause.op = source.Enum(j, "op", kClauseOps, where, FLOWOP_EQUAL);
    if (action && clause.op != FLOWOP_EQUAL && clause.op != FLOWOP_ADD)
        source.Fail(where + ".op", "an action either sets (\"=\") or adds (\"+=\")");
    if (!action && clause.op == FLOWOP_ADD) source.Fail(where + ".op", "\"+=\" is never true in a condition");
    // The variable's kind, not the JSON, decides which value is read: a number variable reads a
    // float, a text variable a string.
    if (isNumber) {
        clause.valueType = VALUE_TYPE_NUMBER;
        clause.number = source.Float(j, "value", where);
    } else {
        clause.valueType = VALUE_TYPE_TEXT;
        clause.text = source.String(j, "value", where);
    }
    return clause;
}

// Only event is required; every other key falls back to the default passed to String or Bool, e.g.
// screen, lastMainScreen and target default to "None".
CFlowRuleData ParseRule(CJsonSource& source, const json& j, const std::string& where) {
    source.CheckKeys(j,
                     {"event", "screen", "enabled", "lastMainScreen", "conditions", "actions", "target",
                      "resource", "closeTop", "overlay", "overlayParam", "smooth"},
                     where);
    CFlowRuleData rule;
    // The check forces event to be written out, even though the read below falls back to "none".
    if (!j.contains("event")) source.Fail(where, "event is required (\"none\" answers every event)");
    rule.eventName = source.String(j, "event", where, "none");
    rule.screenName = source.String(j, "screen", where, "None");
    rule.enabled = source.Bool(j, "enabled", where, true);
    rule.lastMainScreen = source.String(j, "lastMainScreen", where, "None");
    const json& conditions = source.Array(j, "conditions", where);
    for (size_t i = 0; i < conditions.size(); ++i)
        rule.conditions.push_back(
            ParseClause(source, conditions[i], where + ".conditions[" + std::to_string(i) + "]", false));
    const json& actions = source.Array(j, "actions", where);
    for (size_t i = 0; i < actions.size(); ++i)
        rule.actions.push_back(
            ParseClause(source, actions[i], where + ".actions[" + std::to_string(i) + "]", true));
    rule.transition.resourceName = source.String(j, "resource", where);
    rule.transition.closeTop = source.Bool(j, "closeTop", where);
    rule.transition.overlay = source.Bool(j, "overlay", where);
    rule.transition.overlayParam = source.String(j, "overlayParam", where);
    rule.targetScreen = source.String(j, "target", where, "None");
    rule.smooth = source.Bool(j, "smooth", where);
    return rule;
}

// An array of records under key, each kept under its name.
template <class TTable>
void ReadNamedRecords(CJsonSource& source, const json& j, const char* key, const std::string& where,
                      TTable& table) {
    const json& records = source.Array(j, key, where);
    for (size_t i = 0; i < records.size(); ++i) {
        std::string at = where + "." + key + "[" + std::to_string(i) + "]";
        typename TTable::mapped_type record;
        ReadJsonRecord(source, records[i], at, record);
        // A name seen twice is reported through Fail.
        if (table.count(record.name)) source.Fail(at, "name \"" + record.name + "\" used twice");
        // The name is copied first, so the key never comes from a record that has been moved from.
        std::string name = record.name;
        table[name] = std::move(record);
    }
}

}  // namespace

// Four JSON forms: a number or string is a literal, and {"var": name} is a variable. {"op":
// "ASSIGN", "to": [...], "value": ...} is an assignment, and any other object is an operator over
// "args". Each nested node gets its own path in where, for messages.
CExpressionData ParseExpression(CJsonSource& source, const json& j, const std::string& where) {
    CExpressionData node;
    if (j.is_number()) {
        node.kind = EXPR_LITERAL;
        node.valueType = VALUE_TYPE_NUMBER;
        node.number = j.get<float>();
        return node;
    }
    if (j.is_string()) {
        node.kind = EXPR_LITERAL;
        node.valueType = VALUE_TYPE_TEXT;
        node.text = j.get<std::string>();
        return node;
    }
    if (j.is_object() && j.contains("var")) {
        source.CheckKeys(j, {"var"}, where);
        return Variable(source, source.String(j, "var", where), where + ".var");
    }
    source.CheckKeys(j, {"op", "args", "to", "value"}, where);
    node.kind = source.Enum(j, "op", kExpressionKinds, where, EXPR_VALUE);
    if (node.kind == EXPR_ASSIGN) {
        // The value is the first stored child; the variables it is assigned to follow.
        node.children.push_back(ParseExpression(source, CJsonSource::Member(j, "value"), where + ".value"));
        // e.g. {"op": "ASSIGN", "value": 3, "to": ["NUMVAR_HINTS", "NUMVAR_MONEY"]} stores the
        // children [3, HINTS, MONEY], so fewer than two children means no target.
        for (const std::string& name : source.StringList(j, "to", where))
            node.children.push_back(Variable(source, name, where + ".to"));
        if (node.children.size() < 2) source.Fail(where, "ASSIGN needs \"to\" and \"value\"");
        return node;
    }
    // Operands are written in operand order; operand 1 is stored last.
    const json& args = source.Array(j, "args", where);
    // Counting i down from size - 1 stores the args reversed, e.g. args [a, b] of SUBTRACT give
    // children [b, a]. The i-- > 0 test also ends at once on an empty args, without wrapping.
    for (size_t i = args.size(); i-- > 0;)
        node.children.push_back(ParseExpression(source, args[i], where + ".args[" + std::to_string(i) + "]"));
    if (node.children.empty()) source.Fail(where, "an operator needs at least one operand");
    return node;
}

// Runs after the field list has read the record, so Take here only looks at expr: a missing or
// null expr is reported.
void AfterFields(CJsonFieldReader& reader, CNamedExpressionData&) {
    if (reader.Take("expr").is_null()) reader.Fail("expr is required");
}

// Checked before the fields, so a record without dataVersion is reported whatever default the
// field has.
void BeforeFields(CJsonFieldReader& reader, CPlayersRecord&) {
    if (!reader.Has("dataVersion")) reader.Fail("dataVersion is required");
}

// Registers the built-in names with their fixed keys first, then the extra names from
// variables.json. When the loaded value is not an object, only the built-ins are registered.
void LoadVariables(CJsonSource& source, const std::string& folder) {
    const std::pair<const char*, int32_t> builtIn[] = {
        {"NUMVAR_CUSTOM_CURSOR", NUMVAR_CUSTOM_CURSOR},
        {"NUMVAR_FULL_SCREEN", NUMVAR_FULL_SCREEN},
        {"NUMVAR_MUSIC_VOLUME", NUMVAR_MUSIC_VOLUME},
        {"NUMVAR_SOUND_VOLUME", NUMVAR_SOUND_VOLUME},
        {"NUMVAR_AMBIENT_VOLUME", NUMVAR_AMBIENT_VOLUME},
        {"NUMVAR_TUTORIALS", NUMVAR_TUTORIALS},
        {"NUMVAR_STAGE", NUMVAR_STAGE},
        {"NUMVAR_LEVEL", NUMVAR_LEVEL},
        {"NUMVAR_STAGE_RESET", NUMVAR_STAGE_RESET},
        {"NUMVAR_MONEY", NUMVAR_MONEY},
        {"NUMVAR_HINTS", NUMVAR_HINTS},
        {"NUMVAR_BONUS_HINTS", NUMVAR_BONUS_HINTS},
        {"NUMVAR_STAGE_LEVEL_COUNT", NUMVAR_STAGE_LEVEL_COUNT},
        {"NUMVAR_STAGE_STEP", NUMVAR_STAGE_STEP},
        {"STRVAR_LEVEL_KIND", STRVAR_LEVEL_KIND},
        {"STRVAR_LEVEL", STRVAR_LEVEL},
        {"STRVAR_DECOR_CHOICE", STRVAR_DECOR_CHOICE},
        {"STRVAR_SCREEN_COMMAND", STRVAR_SCREEN_COMMAND},
        {"STRVAR_TRANSIENT", STRVAR_TRANSIENT},
        {"STRVAR_DECOR_LEVEL", STRVAR_DECOR_LEVEL},
    };
    for (const auto& [name, key] : builtIn)
        source.AddVariable(name, key);
    std::string path = folder + "/variables.json";
    json j = source.Load(path);
    if (!j.is_object()) return;
    for (const auto& [name, key] : j.items()) {
        if (name == "comment") continue;
        // rfind(prefix, 0) == 0 tests whether the name starts with the prefix; the prefix marks
        // the variable's kind.
        if (name.rfind("NUMVAR_", 0) != 0 && name.rfind("STRVAR_", 0) != 0)
            source.Fail(path + "." + name, "a variable name starts with NUMVAR_ or STRVAR_");
        source.AddVariable(name, source.ToInt(key, path + "." + name));
    }
}

// Each file's keys are checked, and every path is passed down as where, so messages point into the
// file, e.g. tables.json.shapeGroups[2].
CGameDataTables BuildGameData(CJsonSource& source, const std::string& folder) {
    CGameDataTables tables;
    std::string tablesPath = folder + "/tables.json";
    json named = source.Load(tablesPath);
    source.CheckKeys(named, {"namedExpressions", "shapeGroups", "pointLists"}, tablesPath);
    ReadNamedRecords(source, named, "namedExpressions", tablesPath, tables.namedExpressions);
    ReadNamedRecords(source, named, "shapeGroups", tablesPath, tables.shapeGroups);
    ReadNamedRecords(source, named, "pointLists", tablesPath, tables.pointLists);

    std::string flowPath = folder + "/flow.json";
    json flow = source.Load(flowPath);
    source.CheckKeys(flow, {"rules"}, flowPath);
    const json& rules = source.Array(flow, "rules", flowPath);
    for (size_t i = 0; i < rules.size(); ++i)
        tables.flowRules.push_back(
            ParseRule(source, rules[i], flowPath + ".rules[" + std::to_string(i) + "]"));

    std::string playersPath = folder + "/players.json";
    ReadJsonRecord(source, source.Load(playersPath), playersPath, tables.players);
    return tables;
}
