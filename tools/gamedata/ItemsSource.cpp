#include <map>

#include "tools/gamedata/Sources.h"

// items.json: {"items": [item...]} with the record's field names. The footprint is
// {"rows": ["..##", ".##."], "offsetX", "offsetY"}: '#' is a cell of the item (byte 0), '.' one
// outside it (byte 1); or the raw {"cells": [bytes], "rowCount", "rowLength", ...}.

namespace {

using json = nlohmann::json;

const std::map<std::string, int32_t> kItemKinds = {
    {"DECOR_ITEM_NOT_ON_BASE", DECOR_ITEM_NOT_ON_BASE},
    {"DECOR_ITEM_ON_SURFACE", DECOR_ITEM_ON_SURFACE},
    {"DECOR_ITEM_ON_FLOOR", DECOR_ITEM_ON_FLOOR},
};

CItemFootprintData ParseFootprint(CJsonSource& source, const json& j, const std::string& where) {
    CItemFootprintData footprint;
    if (j.is_null()) return footprint;
    source.CheckKeys(j, {"rows", "cells", "rowCount", "rowLength", "offsetX", "offsetY"}, where);
    footprint.offsetX = source.Int(j, "offsetX", where);
    footprint.offsetY = source.Int(j, "offsetY", where);
    if (j.contains("rows")) {
        std::vector<std::string> rows = source.StringList(j, "rows", where);
        for (const std::string& row : rows) {
            if (row.size() != rows.front().size()) source.Fail(where, "rows of different lengths");
            for (char c : row) {
                if (c != '#' && c != '.')
                    source.Fail(where, std::string("a cell is '#' or '.', not '") + c + "'");
                footprint.cells.push_back(c == '#' ? 0 : 1);
            }
        }
        footprint.rowCount = static_cast<int32_t>(rows.size());
        footprint.rowLength = rows.empty() ? 0 : static_cast<int32_t>(rows.front().size());
        return footprint;
    }
    for (int32_t cell : source.IntList(j, "cells", where)) {
        if (cell < 0 || cell > 255) source.Fail(where, "a cell is one byte");
        footprint.cells.push_back(static_cast<uint8_t>(cell));
    }
    footprint.rowCount = source.Int(j, "rowCount", where);
    footprint.rowLength = source.Int(j, "rowLength", where);
    return footprint;
}

CItemData ParseItem(CJsonSource& source, const json& j, const std::string& where) {
    source.CheckKeys(j,
                     {"displayName", "description", "extraNumbers", "footprintWidth", "footprintHeight",
                      "groupIndex", "offGrid", "carriesItems", "extraText1", "extraFlag", "maskHit",
                      "extraFloat", "name", "footprint", "price", "repairedPrice", "extraText2", "kind"},
                     where);
    CItemData item;
    item.displayName = source.WideString(j, "displayName", where);
    item.description = source.WideString(j, "description", where);
    item.extraNumbers = source.IntList(j, "extraNumbers", where);
    item.footprintWidth = source.Int(j, "footprintWidth", where);
    item.footprintHeight = source.Int(j, "footprintHeight", where);
    item.groupIndex = source.Int(j, "groupIndex", where);
    item.offGrid = source.Bool(j, "offGrid", where);
    item.carriesItems = source.Bool(j, "carriesItems", where);
    item.extraText1 = source.String(j, "extraText1", where);
    item.extraFlag = source.Bool(j, "extraFlag", where);
    item.maskHit = source.Bool(j, "maskHit", where);
    item.extraFloat = source.Float(j, "extraFloat", where);
    item.name = source.String(j, "name", where);
    if (item.name.empty()) source.Fail(where, "name is required");
    item.footprint = ParseFootprint(source, CJsonSource::Member(j, "footprint"), where + ".footprint");
    item.price = source.Float(j, "price", where);
    item.repairedPrice = source.Float(j, "repairedPrice", where);
    item.extraText2 = source.String(j, "extraText2", where);
    item.kind = source.Enum(j, "kind", kItemKinds, where);
    return item;
}

}  // namespace

TItemLibrary BuildItemLibrary(CJsonSource& source, const std::string& folder) {
    TItemLibrary library;
    std::string path = folder + "/items.json";
    json j = source.Load(path);
    source.CheckKeys(j, {"items"}, path);
    const json& items = source.Array(j, "items", path);
    for (size_t i = 0; i < items.size(); ++i) {
        std::string at = path + ".items[" + std::to_string(i) + "]";
        CItemData item = ParseItem(source, items[i], at);
        if (library.count(item.name)) source.Fail(at, "item \"" + item.name + "\" defined twice");
        std::string name = item.name;
        library[name] = std::move(item);
    }
    return library;
}
