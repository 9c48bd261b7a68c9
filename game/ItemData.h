/*
 * Declares the decoration item record and its click mask, together with the VisitFields lists and
 * minimum byte sizes used when they are streamed. The order of the v calls in each list is the
 * field order in the stream. Reader and writer visitors both walk the same list, so a field moved
 * or added there changes reading and writing alike.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/streams/Stream.h"
#include "game/RecordFields.h"

// Decoration item kinds: where an item may stand and what may stand on it.
enum : int32_t {
    DECOR_ITEM_ON_FLOOR_OR_BASE = 1,
    DECOR_ITEM_NOT_ON_BASE = 2,
    DECOR_ITEM_ON_SURFACE = 3,
    DECOR_ITEM_ON_FLOOR = 4,
    DECOR_ITEM_ON_WALL = 5,
    DECOR_ITEM_AGAINST_WALL = 6,
};

// The click mask of an item: cell (column, row) is cells[column + row * rowLength].
struct CItemFootprintData {
    // Row-major: with rowLength 4, column 1 of row 2 is cells[1 + 2 * 4], which is cells[9].
    std::vector<uint8_t> cells;
    int32_t rowCount = 0;
    int32_t offsetX = 0;
    int32_t offsetY = 0;
    int32_t rowLength = 0;

    bool operator==(const CItemFootprintData&) const = default;
};

struct CItemData {
    std::wstring displayName;
    std::wstring description;
    std::vector<int32_t> extraNumbers;
    int32_t footprintWidth = 0;
    int32_t footprintHeight = 0;
    int32_t groupIndex = 0;
    bool offGrid = false;
    bool carriesItems = false;
    std::string extraText1;
    bool extraFlag = false;
    bool maskHit = false;
    float extraFloat = 0.0f;
    std::string name;
    CItemFootprintData footprint;
    float price = 0.0f;
    float repairedPrice = 0.0f;
    std::string extraText2;
    int32_t kind = 0;

    bool operator==(const CItemData&) const = default;
};

// R stands for the record as it is visited, so the same list can serve a record being filled or a
// const one being written.
template <class V, RecordOf<CItemFootprintData> R>
void VisitFields(V& v, R& f) {
    v("cells", f.cells);
    v("rowCount", f.rowCount);
    v("offsetX", f.offsetX);
    v("offsetY", f.offsetY);
    v("rowLength", f.rowLength);
}

template <class V, RecordOf<CItemData> R>
void VisitFields(V& v, R& item) {
    v("displayName", item.displayName);
    v("description", item.description);
    v("extraNumbers", item.extraNumbers);
    v("footprintWidth", item.footprintWidth);
    v("footprintHeight", item.footprintHeight);
    v("groupIndex", item.groupIndex);
    v("offGrid", item.offGrid);
    v("carriesItems", item.carriesItems);
    v("extraText1", item.extraText1);
    v("extraFlag", item.extraFlag);
    v("maskHit", item.maskHit);
    v("extraFloat", item.extraFloat);
    v("name", item.name);
    v("footprint", item.footprint);
    v("price", item.price);
    v("repairedPrice", item.repairedPrice);
    v("extraText2", item.extraText2);
    v("kind", item.kind);
}

constexpr int kItemFootprintMinBytes = 20;
// This includes the footprint's minimum because every item carries one nested footprint, visited
// between name and price.
constexpr int kItemDataMinBytes = 41 + kItemFootprintMinBytes;

void ReadItemFootprint(ZQ::CInputStream& in, CItemFootprintData& footprint);
void WriteItemFootprint(ZQ::COutputStream& out, const CItemFootprintData& footprint);
void ReadItemData(ZQ::CInputStream& in, CItemData& item);
void WriteItemData(ZQ::COutputStream& out, const CItemData& item);
