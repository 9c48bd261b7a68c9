#include <map>

#include "game/ProfileVariables.h"
#include "tools/gamedata/Sources.h"

// flow.json:     {"rules": [rule...]}
// tables.json:   {"namedExpressions": [...], "shapeGroups": [...], "pointLists": [...]}
// players.json:  the default players record
// variables.json: {"NUMVAR_<name>": key, "STRVAR_<name>": key} beyond the built-in names

namespace {

using json = nlohmann::json;

CExpressionData ParseExpression(CJsonSource& source, const json& j, const std::string& where);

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

const std::map<std::string, int32_t> kClauseOps = {
    {"==", FLOWOP_EQUAL},      {"!=", FLOWOP_NOT_EQUAL},     {"<", FLOWOP_LESS}, {">", FLOWOP_GREATER},
    {"<=", FLOWOP_LESS_EQUAL}, {">=", FLOWOP_GREATER_EQUAL}, {"+=", FLOWOP_ADD}, {"=", FLOWOP_EQUAL},
};

CExpressionData Variable(CJsonSource& source, const std::string& name, const std::string& where) {
    CExpressionData node;
    node.kind = EXPR_VARIABLE;
    bool isNumber = false;
    if (source.FindVariable(name, node.key, isNumber, where))
        node.valueType = isNumber ? VALUE_TYPE_NUMBER : VALUE_TYPE_TEXT;
    return node;
}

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
    if (!source.FindVariable(name, clause.key, isNumber, where + ".var")) return clause;
    clause.op = source.Enum(j, "op", kClauseOps, where, FLOWOP_EQUAL);
    if (action && clause.op != FLOWOP_EQUAL && clause.op != FLOWOP_ADD)
        source.Fail(where + ".op", "an action either sets (\"=\") or adds (\"+=\")");
    if (!action && clause.op == FLOWOP_ADD) source.Fail(where + ".op", "\"+=\" is never true in a condition");
    if (isNumber) {
        clause.valueType = VALUE_TYPE_NUMBER;
        clause.number = source.Float(j, "value", where);
    } else {
        clause.valueType = VALUE_TYPE_TEXT;
        clause.text = source.String(j, "value", where);
    }
    return clause;
}

CFlowRuleData ParseRule(CJsonSource& source, const json& j, const std::string& where) {
    source.CheckKeys(j,
                     {"event", "screen", "enabled", "lastMainScreen", "conditions", "actions", "target",
                      "resource", "closeTop", "overlay", "overlayParam", "smooth"},
                     where);
    CFlowRuleData rule;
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

CLevelProgressRecord ParseLevelProgress(CJsonSource& source, const json& j, const std::string& where) {
    source.CheckKeys(j,
                     {"floorSurface", "decorLayout", "extraNames", "wallSurface", "objectStates",
                      "generatedItems", "helpersFound", "moneyEarned", "itemsFound", "timeUsed", "miniMoney",
                      "extraFloat", "shoppersLost", "moneyGoal"},
                     where);
    CLevelProgressRecord record;
    record.floorSurface = source.String(j, "floorSurface", where);
    const json& layout = source.Array(j, "decorLayout", where);
    for (size_t i = 0; i < layout.size(); ++i) {
        std::string at = where + ".decorLayout[" + std::to_string(i) + "]";
        source.CheckKeys(layout[i], {"itemName", "flag", "column", "row", "rotated", "stackValue"}, at);
        record.decorLayout.push_back({source.String(layout[i], "itemName", at),
                                      source.Bool(layout[i], "flag", at), source.Int(layout[i], "column", at),
                                      source.Int(layout[i], "row", at), source.Bool(layout[i], "rotated", at),
                                      source.Int(layout[i], "stackValue", at)});
    }
    record.extraNames = source.StringList(j, "extraNames", where);
    record.wallSurface = source.String(j, "wallSurface", where);
    const json& states = source.Array(j, "objectStates", where);
    for (size_t i = 0; i < states.size(); ++i) {
        std::string at = where + ".objectStates[" + std::to_string(i) + "]";
        source.CheckKeys(states[i], {"flag", "value", "objectName"}, at);
        record.objectStates.push_back({source.Bool(states[i], "flag", at), source.Int(states[i], "value", at),
                                       source.String(states[i], "objectName", at)});
    }
    record.generatedItems = source.StringList(j, "generatedItems", where);
    record.helpersFound = source.Int(j, "helpersFound", where);
    record.moneyEarned = source.Float(j, "moneyEarned", where);
    record.itemsFound = source.Int(j, "itemsFound", where);
    record.timeUsed = source.Float(j, "timeUsed", where);
    record.miniMoney = source.Int(j, "miniMoney", where);
    record.extraFloat = source.Float(j, "extraFloat", where);
    record.shoppersLost = source.Int(j, "shoppersLost", where);
    record.moneyGoal = source.Float(j, "moneyGoal", where);
    return record;
}

CPlayerProfile ParseProfile(CJsonSource& source, const json& j, const std::string& where) {
    source.CheckKeys(j,
                     {"name", "shownComics", "decorGoalRewards", "levelProgress", "shownRoomUnlocks",
                      "decorRatings", "stringVars", "shownTutorials", "numberVars", "visitedDecorRooms"},
                     where);
    CPlayerProfile profile;
    profile.name = source.WideString(j, "name", where);
    profile.shownComics = source.StringList(j, "shownComics", where);
    profile.decorGoalRewards = source.IntList(j, "decorGoalRewards", where);
    if (j.contains("levelProgress")) {
        if (!j["levelProgress"].is_object())
            source.Fail(where + ".levelProgress", "expected an object");
        else
            for (const auto& [level, record] : j["levelProgress"].items())
                profile.levelProgress[level] =
                    ParseLevelProgress(source, record, where + ".levelProgress." + level);
    }
    profile.shownRoomUnlocks = source.StringList(j, "shownRoomUnlocks", where);
    profile.decorRatings = source.IntList(j, "decorRatings", where);
    profile.shownTutorials = source.StringList(j, "shownTutorials", where);
    profile.visitedDecorRooms = source.StringList(j, "visitedDecorRooms", where);
    for (const char* mapKey : {"stringVars", "numberVars"}) {
        if (!j.contains(mapKey)) continue;
        std::string at = where + "." + mapKey;
        if (!j[mapKey].is_object()) {
            source.Fail(at, "expected an object");
            continue;
        }
        for (const auto& [name, value] : j[mapKey].items()) {
            int32_t key = 0;
            bool isNumber = false;
            if (!source.FindVariable(name, key, isNumber, at)) continue;
            if (isNumber != (std::string(mapKey) == "numberVars")) {
                source.Fail(at + "." + name, "variable of the other kind");
            } else if (isNumber) {
                profile.numberVars[key] = source.ToFloat(value, at + "." + name);
            } else if (value.is_string()) {
                profile.stringVars[key] = value.get<std::string>();
            } else {
                source.Fail(at + "." + name, "expected a string");
            }
        }
    }
    return profile;
}

CPlayersRecord ParsePlayers(CJsonSource& source, const json& j, const std::string& where) {
    source.CheckKeys(j, {"namedValues", "profiles", "currentName", "dataVersion"}, where);
    CPlayersRecord players;
    const json& values = source.Array(j, "namedValues", where);
    for (size_t i = 0; i < values.size(); ++i) {
        std::string at = where + ".namedValues[" + std::to_string(i) + "]";
        source.CheckKeys(values[i], {"name", "value"}, at);
        players.namedValues.push_back(
            {source.String(values[i], "name", at), source.Float(values[i], "value", at)});
    }
    const json& profiles = source.Array(j, "profiles", where);
    for (size_t i = 0; i < profiles.size(); ++i) {
        CPlayerProfile profile =
            ParseProfile(source, profiles[i], where + ".profiles[" + std::to_string(i) + "]");
        if (players.profiles.count(profile.name)) source.Fail(where, "two profiles of the same name");
        std::wstring name = profile.name;
        players.profiles[name] = std::move(profile);
    }
    players.currentName = source.WideString(j, "currentName", where);
    if (!j.contains("dataVersion")) source.Fail(where, "dataVersion is required");
    players.dataVersion = source.Int(j, "dataVersion", where);
    return players;
}

template <class TTable>
void AddNamed(CJsonSource& source, TTable& table, typename TTable::mapped_type record,
              const std::string& where) {
    if (table.count(record.name)) source.Fail(where, "name \"" + record.name + "\" used twice");
    std::string name = record.name;
    table[name] = std::move(record);
}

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
        for (const std::string& name : source.StringList(j, "to", where))
            node.children.push_back(Variable(source, name, where + ".to"));
        if (node.children.size() < 2) source.Fail(where, "ASSIGN needs \"to\" and \"value\"");
        return node;
    }
    // Operands are written in operand order; operand 1 is stored last.
    const json& args = source.Array(j, "args", where);
    for (size_t i = args.size(); i-- > 0;)
        node.children.push_back(ParseExpression(source, args[i], where + ".args[" + std::to_string(i) + "]"));
    if (node.children.empty()) source.Fail(where, "an operator needs at least one operand");
    return node;
}

}  // namespace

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
        if (name.rfind("NUMVAR_", 0) != 0 && name.rfind("STRVAR_", 0) != 0)
            source.Fail(path + "." + name, "a variable name starts with NUMVAR_ or STRVAR_");
        source.AddVariable(name, source.ToInt(key, path + "." + name));
    }
}

CGameDataTables BuildGameData(CJsonSource& source, const std::string& folder) {
    CGameDataTables tables;
    std::string tablesPath = folder + "/tables.json";
    json named = source.Load(tablesPath);
    source.CheckKeys(named, {"namedExpressions", "shapeGroups", "pointLists"}, tablesPath);
    const json& expressions = source.Array(named, "namedExpressions", tablesPath);
    for (size_t i = 0; i < expressions.size(); ++i) {
        std::string at = tablesPath + ".namedExpressions[" + std::to_string(i) + "]";
        source.CheckKeys(expressions[i], {"name", "expr"}, at);
        AddNamed(source, tables.namedExpressions,
                 {ParseExpression(source, CJsonSource::Member(expressions[i], "expr"), at + ".expr"),
                  source.String(expressions[i], "name", at)},
                 at);
    }
    const json& groups = source.Array(named, "shapeGroups", tablesPath);
    for (size_t i = 0; i < groups.size(); ++i) {
        std::string at = tablesPath + ".shapeGroups[" + std::to_string(i) + "]";
        source.CheckKeys(groups[i], {"name", "shapes"}, at);
        CShapeGroupData group;
        group.name = source.String(groups[i], "name", at);
        const json& shapes = source.Array(groups[i], "shapes", at);
        for (size_t s = 0; s < shapes.size(); ++s) {
            std::string sat = at + ".shapes[" + std::to_string(s) + "]";
            source.CheckKeys(shapes[s], {"polygons", "value1", "value2", "value3"}, sat);
            CShapeData shape;
            const json& polygons = source.Array(shapes[s], "polygons", sat);
            for (size_t p = 0; p < polygons.size(); ++p)
                shape.polygons.push_back(
                    source.PointList(json{{"points", polygons[p]}}, "points", sat + ".polygons"));
            shape.value1 = source.Int(shapes[s], "value1", sat);
            shape.value2 = source.Float(shapes[s], "value2", sat);
            shape.value3 = source.Int(shapes[s], "value3", sat);
            group.shapes.push_back(std::move(shape));
        }
        AddNamed(source, tables.shapeGroups, std::move(group), at);
    }
    const json& pointLists = source.Array(named, "pointLists", tablesPath);
    for (size_t i = 0; i < pointLists.size(); ++i) {
        std::string at = tablesPath + ".pointLists[" + std::to_string(i) + "]";
        source.CheckKeys(pointLists[i], {"name", "points"}, at);
        AddNamed(source, tables.pointLists,
                 {source.PointList(pointLists[i], "points", at), source.String(pointLists[i], "name", at)},
                 at);
    }

    std::string flowPath = folder + "/flow.json";
    json flow = source.Load(flowPath);
    source.CheckKeys(flow, {"rules"}, flowPath);
    const json& rules = source.Array(flow, "rules", flowPath);
    for (size_t i = 0; i < rules.size(); ++i)
        tables.flowRules.push_back(
            ParseRule(source, rules[i], flowPath + ".rules[" + std::to_string(i) + "]"));

    std::string playersPath = folder + "/players.json";
    tables.players = ParsePlayers(source, source.Load(playersPath), playersPath);
    return tables;
}
