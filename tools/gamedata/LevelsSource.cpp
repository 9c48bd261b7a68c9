#include <map>

#include "tools/gamedata/JsonRecordReader.h"
#include "tools/gamedata/Sources.h"

// levels.json: {"levels": [level...], "kinds": [{"name", "code", "value"}...], "testLevel": ""}.
// Field names are those of the records; gridCells is a list of numbers or {"rows": ["0123...", ...]}
// with one digit per cell, rows of equal length. A level with "like": "<name>" is that level's
// record (one of an earlier file, or earlier in its file) with the fields it gives in its place.

namespace {

using json = nlohmann::json;

const std::map<std::string, int32_t> kObjectKinds = {
    {"LEVEL_OBJECT_TARGET", LEVEL_OBJECT_TARGET}, {"LEVEL_OBJECT_HELPER", LEVEL_OBJECT_HELPER},
    {"LEVEL_OBJECT_ITEM", LEVEL_OBJECT_ITEM},     {"LEVEL_OBJECT_INERT", LEVEL_OBJECT_INERT},
    {"DECOR_PLACE_FREE", DECOR_PLACE_FREE},       {"DECOR_PLACE_FIXED", DECOR_PLACE_FIXED},
    {"DECOR_PLACE_MOVABLE", DECOR_PLACE_MOVABLE}, {"DECOR_PLACE_WALL", DECOR_PLACE_WALL},
    {"DECOR_PLACE_FLOOR", DECOR_PLACE_FLOOR},
};

}  // namespace

void BeforeFields(CJsonFieldReader& reader, CLevelObjectData& object) {
    // A placed object is seen at full opacity and scale unless the source says otherwise.
    object.opacity = object.scaleX = object.scaleY = 1.0f;
    reader.Names("kind", kObjectKinds);
}

void AfterFields(CJsonFieldReader& reader, CLevelObjectData& object) {
    if (object.itemName.empty()) reader.Fail("itemName is required");
}

void AfterFields(CJsonFieldReader& reader, CLevelData& level) {
    if (level.name.empty()) reader.Fail("name is required");
}

void BeforeFields(CJsonFieldReader& reader, CLevelKindData& kind) {
    // The code is a character the flow rules compare; "S" is easier to read than 83.
    if (!reader.Has("code")) return;
    const json& code = reader.Take("code");
    if (code.is_string() && code.get<std::string>().size() == 1)
        kind.code = static_cast<unsigned char>(code.get<std::string>()[0]);
    else
        kind.code = reader.Source().ToInt(code, reader.Where() + ".code");
}

CLevelsDataTables BuildLevelsData(CJsonSource& source, const std::string& folder) {
    CLevelsDataTables tables;
    // The kinds and the test level are kept in levels.json; a part file holds only levels.
    const std::vector<std::string> files = CJsonSource::PartFiles(folder, "levels");
    const std::string path = files.front();
    json j;
    std::map<std::string, json> written;  // each level as its source gives it, for "like"
    for (const std::string& file : files) {
        json part = source.Load(file);
        if (file == path) {
            source.CheckKeys(part, {"levels", "kinds", "testLevel"}, file);
            j = part;
        } else {
            source.CheckKeys(part, {"levels"}, file);
        }
        const json& levels = source.Array(part, "levels", file);
        for (size_t i = 0; i < levels.size(); ++i) {
            std::string at = file + ".levels[" + std::to_string(i) + "]";
            json fields = levels[i];
            if (fields.is_object() && fields.contains("like")) {
                const json like = fields["like"];
                const auto model = like.is_string() ? written.find(like.get<std::string>()) : written.end();
                if (model == written.end()) source.Fail(at, "\"like\" names no level defined before");
                json merged = model == written.end() ? json::object() : model->second;
                fields.erase("like");
                merged.erase("comment");
                for (auto field = fields.begin(); field != fields.end(); ++field)
                    merged[field.key()] = field.value();
                fields = std::move(merged);
            }
            CLevelData level;
            ReadJsonRecord(source, fields, at, level);
            if (fields.is_object()) written[level.name] = fields;
            if (tables.levels.count(level.name))
                source.Fail(at, "level \"" + level.name + "\" defined twice");
            std::string name = level.name;
            tables.levels[name] = std::move(level);
        }
    }
    const json& kinds = source.Array(j, "kinds", path);
    for (size_t i = 0; i < kinds.size(); ++i) {
        std::string at = path + ".kinds[" + std::to_string(i) + "]";
        CLevelKindData kind;
        ReadJsonRecord(source, kinds[i], at, kind);
        if (tables.kinds.count(kind.name)) source.Fail(at, "kind \"" + kind.name + "\" defined twice");
        tables.kinds[kind.name] = kind;
    }
    tables.testLevelName = source.String(j, "testLevel", path);
    for (const auto& [name, level] : tables.levels)
        if (!level.kindName.empty() && !tables.kinds.count(level.kindName))
            source.Fail(path, "level \"" + name + "\" names the unknown kind \"" + level.kindName + "\"");
    return tables;
}
