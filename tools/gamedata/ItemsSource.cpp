/*
 * Reads every items part file into a TItemLibrary keyed by item name; the generic record reader
 * calls the hooks below around each item's and footprint's field list. The footprint hook turns
 * the row-picture form into cells, rowCount and rowLength before the fields are read. The item
 * hooks give kind its names and require a name.
 */
#include <map>

#include "tools/gamedata/JsonRecordReader.h"
#include "tools/gamedata/Sources.h"

// items.json: {"items": [item...]} with the record's field names. The footprint is
// {"rows": ["..##", ".##."], "offsetX", "offsetY"}: '#' is a cell of the item (byte 0), '.' one
// outside it (byte 1); or the raw {"cells": [bytes], "rowCount", "rowLength", ...}.

namespace {

using json = nlohmann::json;

const std::map<std::string, int32_t> kItemKinds = {
    {"DECOR_ITEM_ON_FLOOR_OR_BASE", DECOR_ITEM_ON_FLOOR_OR_BASE},
    {"DECOR_ITEM_NOT_ON_BASE", DECOR_ITEM_NOT_ON_BASE},
    {"DECOR_ITEM_ON_SURFACE", DECOR_ITEM_ON_SURFACE},
    {"DECOR_ITEM_ON_FLOOR", DECOR_ITEM_ON_FLOOR},
    {"DECOR_ITEM_ON_WALL", DECOR_ITEM_ON_WALL},
    {"DECOR_ITEM_AGAINST_WALL", DECOR_ITEM_AGAINST_WALL},
};

}  // namespace

// Runs before the field list, so taking rows and the three derived keys hides any raw values of
// them from it. e.g. rows [".#", "##"] give cells 1,0,0,0, rowCount 2 and rowLength 2.
void BeforeFields(CJsonFieldReader& reader, CItemFootprintData& footprint) {
    if (!reader.Has("rows")) return;
    CJsonSource& source = reader.Source();
    const std::string at = reader.Where();
    // StringList reads from an object, so the taken value is wrapped back under "rows" to reuse
    // its checks.
    std::vector<std::string> rows = source.StringList(json{{"rows", reader.Take("rows")}}, "rows", at);
    for (const char* derived : {"cells", "rowCount", "rowLength"})
        reader.Take(derived);  // the rows give them
    for (const std::string& row : rows) {
        if (row.size() != rows.front().size()) source.Fail(at, "rows of different lengths");
        for (char c : row) {
            if (c != '#' && c != '.') source.Fail(at, std::string("a cell is '#' or '.', not '") + c + "'");
            footprint.cells.push_back(c == '#' ? 0 : 1);
        }
    }
    footprint.rowCount = static_cast<int32_t>(rows.size());
    footprint.rowLength = rows.empty() ? 0 : static_cast<int32_t>(rows.front().size());
}

void BeforeFields(CJsonFieldReader& reader, CItemData&) {
    reader.Names("kind", kItemKinds);
}

void AfterFields(CJsonFieldReader& reader, CItemData& item) {
    if (item.name.empty()) reader.Fail("name is required");
}

TItemLibrary BuildItemLibrary(CJsonSource& source, const std::string& folder) {
    TItemLibrary library;
    for (const std::string& path : CJsonSource::PartFiles(folder, "items")) {
        json j = source.Load(path);
        source.CheckKeys(j, {"items"}, path);
        const json& items = source.Array(j, "items", path);
        for (size_t i = 0; i < items.size(); ++i) {
            std::string at = path + ".items[" + std::to_string(i) + "]";
            CItemData item;
            ReadJsonRecord(source, items[i], at, item);
            // An item name seen again in the same or any later part file is reported through Fail.
            if (library.count(item.name)) source.Fail(at, "item \"" + item.name + "\" defined twice");
            std::string name = item.name;
            library[name] = std::move(item);
        }
    }
    return library;
}
