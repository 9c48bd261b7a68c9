#include <map>

#include "tools/gamedata/Sources.h"

// levels.json: {"levels": [level...], "kinds": [{"name", "code", "value"}...], "testLevel": ""}.
// Field names are those of the records; gridCells is a list of numbers or {"rows": ["0123...", ...]}
// with one digit per cell, rows of equal length.

namespace {

using json = nlohmann::json;

const std::map<std::string, int32_t> kObjectKinds = {
    {"LEVEL_OBJECT_TARGET", LEVEL_OBJECT_TARGET}, {"LEVEL_OBJECT_HELPER", LEVEL_OBJECT_HELPER},
    {"LEVEL_OBJECT_ITEM", LEVEL_OBJECT_ITEM},     {"LEVEL_OBJECT_INERT", LEVEL_OBJECT_INERT},
    {"DECOR_PLACE_FREE", DECOR_PLACE_FREE},       {"DECOR_PLACE_FIXED", DECOR_PLACE_FIXED},
    {"DECOR_PLACE_MOVABLE", DECOR_PLACE_MOVABLE}, {"DECOR_PLACE_WALL", DECOR_PLACE_WALL},
    {"DECOR_PLACE_FLOOR", DECOR_PLACE_FLOOR},
};

CLevelObjectData ParseObject(CJsonSource& source, const json& j, const std::string& where) {
    source.CheckKeys(j,
                     {"value0",     "value1",      "value2", "value3", "clickValue", "flag1",      "flag2",
                      "layer",      "itemName",    "x",      "y",      "extra1",     "extra2",     "opacity",
                      "angle",      "scaleX",      "scaleY", "extra3", "extra4",     "secondName", "value4",
                      "decorValue", "extraFloats", "kind",   "flag3"},
                     where);
    CLevelObjectData object;
    object.value0 = source.Int(j, "value0", where);
    object.value1 = source.Float(j, "value1", where);
    object.value2 = source.Int(j, "value2", where);
    object.value3 = source.Int(j, "value3", where);
    object.clickValue = source.Int(j, "clickValue", where);
    object.flag1 = source.Bool(j, "flag1", where);
    object.flag2 = source.Bool(j, "flag2", where);
    object.layer = source.Int(j, "layer", where);
    object.itemName = source.String(j, "itemName", where);
    if (object.itemName.empty()) source.Fail(where, "itemName is required");
    object.x = source.Float(j, "x", where);
    object.y = source.Float(j, "y", where);
    object.extra1 = source.Float(j, "extra1", where);
    object.extra2 = source.Float(j, "extra2", where);
    // A placed object is seen at full opacity and scale unless the source says otherwise.
    object.opacity = source.Float(j, "opacity", where, 1.0f);
    object.angle = source.Float(j, "angle", where);
    object.scaleX = source.Float(j, "scaleX", where, 1.0f);
    object.scaleY = source.Float(j, "scaleY", where, 1.0f);
    object.extra3 = source.Float(j, "extra3", where);
    object.extra4 = source.Float(j, "extra4", where);
    object.secondName = source.String(j, "secondName", where);
    object.value4 = source.Int(j, "value4", where);
    object.decorValue = source.Int(j, "decorValue", where);
    const json& extra = source.Array(j, "extraFloats", where);
    if (!extra.empty() && extra.size() != object.extraFloats.size())
        source.Fail(where, "extraFloats holds 5 numbers");
    for (size_t i = 0; i < extra.size() && i < object.extraFloats.size(); ++i)
        object.extraFloats[i] = source.ToFloat(extra[i], where + ".extraFloats");
    object.kind = source.Enum(j, "kind", kObjectKinds, where);
    object.flag3 = source.Bool(j, "flag3", where);
    return object;
}

std::vector<int32_t> ParseGridCells(CJsonSource& source, const json& j, const std::string& where) {
    if (!j.is_object() || !j.contains("gridCells")) return {};
    const json& cells = j["gridCells"];
    if (cells.is_array()) return source.IntList(j, "gridCells", where);
    std::string at = where + ".gridCells";
    source.CheckKeys(cells, {"rows"}, at);
    std::vector<int32_t> values;
    std::vector<std::string> rows = source.StringList(cells, "rows", at);
    for (const std::string& row : rows) {
        if (row.size() != rows.front().size()) source.Fail(at, "rows of different lengths");
        for (char c : row) {
            if (c < '0' || c > '9') source.Fail(at, std::string("not a digit: '") + c + "'");
            values.push_back(c - '0');
        }
    }
    return values;
}

CLevelData ParseLevel(CJsonSource& source, const json& j, const std::string& where) {
    source.CheckKeys(
        j, {"sceneName",     "parameters", "extraNumbers",  "goals",      "extraText2", "kindName",
            "extraInt1",     "objects",    "shopperCards",  "gridPoints", "extraInt2",  "helperCount",
            "gridCells",     "extraFlag",  "itemsRequired", "extraInt3",  "extraInt4",  "helperMoneyGoal",
            "itemMoneyGoal", "name",       "extraText3",    "theme",      "timeLimit"},
        where);
    CLevelData level;
    level.sceneName = source.String(j, "sceneName", where);
    level.parameters = source.StringList(j, "parameters", where);
    level.extraNumbers = source.IntList(j, "extraNumbers", where);
    const json& goals = source.Array(j, "goals", where);
    for (size_t g = 0; g < goals.size(); ++g) {
        std::string at = where + ".goals[" + std::to_string(g) + "]";
        source.CheckKeys(goals[g], {"tasks", "text"}, at);
        CLevelGoalData goal;
        const json& tasks = source.Array(goals[g], "tasks", at);
        for (size_t t = 0; t < tasks.size(); ++t) {
            std::string tat = at + ".tasks[" + std::to_string(t) + "]";
            source.CheckKeys(tasks[t], {"name", "itemNames"}, tat);
            goal.tasks.push_back(
                {source.String(tasks[t], "name", tat), source.StringList(tasks[t], "itemNames", tat)});
        }
        goal.text = source.String(goals[g], "text", at);
        level.goals.push_back(std::move(goal));
    }
    level.extraText2 = source.String(j, "extraText2", where);
    level.kindName = source.String(j, "kindName", where);
    level.extraInt1 = source.Int(j, "extraInt1", where);
    const json& objects = source.Array(j, "objects", where);
    for (size_t i = 0; i < objects.size(); ++i)
        level.objects.push_back(
            ParseObject(source, objects[i], where + ".objects[" + std::to_string(i) + "]"));
    const json& cards = source.Array(j, "shopperCards", where);
    for (size_t c = 0; c < cards.size(); ++c) {
        std::string at = where + ".shopperCards[" + std::to_string(c) + "]";
        source.CheckKeys(cards[c], {"shopperName", "entries", "value"}, at);
        CShopperCardData card;
        card.shopperName = source.String(cards[c], "shopperName", at);
        const json& entries = source.Array(cards[c], "entries", at);
        for (size_t e = 0; e < entries.size(); ++e) {
            std::string eat = at + ".entries[" + std::to_string(e) + "]";
            source.CheckKeys(entries[e], {"itemName", "type", "text"}, eat);
            card.entries.push_back({source.String(entries[e], "itemName", eat),
                                    source.Int(entries[e], "type", eat),
                                    source.WideString(entries[e], "text", eat)});
        }
        card.value = source.Float(cards[c], "value", at);
        level.shopperCards.push_back(std::move(card));
    }
    level.gridPoints = source.PointList(j, "gridPoints", where);
    level.extraInt2 = source.Int(j, "extraInt2", where);
    level.helperCount = source.Int(j, "helperCount", where);
    level.gridCells = ParseGridCells(source, j, where);
    level.extraFlag = source.Bool(j, "extraFlag", where);
    level.itemsRequired = source.Int(j, "itemsRequired", where);
    level.extraInt3 = source.Int(j, "extraInt3", where);
    level.extraInt4 = source.Int(j, "extraInt4", where);
    level.helperMoneyGoal = source.Float(j, "helperMoneyGoal", where);
    level.itemMoneyGoal = source.Float(j, "itemMoneyGoal", where);
    level.name = source.String(j, "name", where);
    if (level.name.empty()) source.Fail(where, "name is required");
    level.extraText3 = source.String(j, "extraText3", where);
    level.theme = source.String(j, "theme", where);
    level.timeLimit = source.Float(j, "timeLimit", where);
    return level;
}

}  // namespace

CLevelsDataTables BuildLevelsData(CJsonSource& source, const std::string& folder) {
    CLevelsDataTables tables;
    std::string path = folder + "/levels.json";
    json j = source.Load(path);
    source.CheckKeys(j, {"levels", "kinds", "testLevel"}, path);
    const json& levels = source.Array(j, "levels", path);
    for (size_t i = 0; i < levels.size(); ++i) {
        std::string at = path + ".levels[" + std::to_string(i) + "]";
        CLevelData level = ParseLevel(source, levels[i], at);
        if (tables.levels.count(level.name)) source.Fail(at, "level \"" + level.name + "\" defined twice");
        std::string name = level.name;
        tables.levels[name] = std::move(level);
    }
    const json& kinds = source.Array(j, "kinds", path);
    for (size_t i = 0; i < kinds.size(); ++i) {
        std::string at = path + ".kinds[" + std::to_string(i) + "]";
        source.CheckKeys(kinds[i], {"name", "code", "value"}, at);
        CLevelKindData kind;
        kind.name = source.String(kinds[i], "name", at);
        // The code is a character the flow rules compare; "S" is easier to read than 83.
        const json& code = CJsonSource::Member(kinds[i], "code");
        if (code.is_string() && code.get<std::string>().size() == 1)
            kind.code = static_cast<unsigned char>(code.get<std::string>()[0]);
        else
            kind.code = source.Int(kinds[i], "code", at);
        kind.value = source.Int(kinds[i], "value", at);
        if (tables.kinds.count(kind.name)) source.Fail(at, "kind \"" + kind.name + "\" defined twice");
        tables.kinds[kind.name] = kind;
    }
    tables.testLevelName = source.String(j, "testLevel", path);
    for (const auto& [name, level] : tables.levels)
        if (!level.kindName.empty() && !tables.kinds.count(level.kindName))
            source.Fail(path, "level \"" + name + "\" names the unknown kind \"" + level.kindName + "\"");
    return tables;
}
