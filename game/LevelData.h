/*
 * Declares the records of a level: goal cards with their tasks, shopper cards with their entries,
 * placed objects, grid data, and the level-kind record. Each record comes with its VisitFields
 * list and a minimum byte size. Each list's call order is the stream order for both reading and
 * writing. A list of nested records passes its element's minimum size along with it.
 */
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "framework/base/Geometry.h"
#include "framework/streams/Stream.h"
#include "game/RecordFields.h"

// Kinds of level objects in the hidden-object and mini-game rounds.
enum : int32_t {
    // The values are not contiguous; 3 and 4 have no name here.
    LEVEL_OBJECT_TARGET = 0,
    LEVEL_OBJECT_HELPER = 1,
    LEVEL_OBJECT_ITEM = 2,
    LEVEL_OBJECT_INERT = 5,
};

// Placement kinds of level objects in the decoration round.
enum : int32_t {
    // These share the values 0 and 5 with the kinds above, so the round decides which meaning
    // applies.
    DECOR_PLACE_FREE = 0,
    DECOR_PLACE_FIXED = 4,
    DECOR_PLACE_MOVABLE = 5,
    DECOR_PLACE_WALL = 6,
    DECOR_PLACE_FLOOR = 7,
};

struct CGoalTaskData {
    std::string name;
    std::vector<std::string> itemNames;

    // Defaulted equality compares every member, and nested vectors of records element by element
    // through each nested type's own operator==.
    bool operator==(const CGoalTaskData&) const = default;
};

// One decoration goal card.
struct CLevelGoalData {
    std::vector<CGoalTaskData> tasks;
    std::string text;

    bool operator==(const CLevelGoalData&) const = default;
};

struct CCardEntryData {
    std::string itemName;
    // In the yard sale 2 is a purchase, 3 leaves with the dog, anything else a plain removal.
    int32_t type = 0;
    std::wstring text;

    bool operator==(const CCardEntryData&) const = default;
};

// One yard-sale shopper's card.
struct CShopperCardData {
    std::string shopperName;
    std::vector<CCardEntryData> entries;
    float value = 0.0f;

    bool operator==(const CShopperCardData&) const = default;
};

// One object placed in a level.
struct CLevelObjectData {
    // Members are declared in the same order VisitFields visits them, but the stream follows the
    // visit order, not the declaration.
    int32_t value0 = 0;
    float value1 = 0.0f;
    int32_t value2 = 0;
    int32_t value3 = 0;
    int32_t clickValue = 0;
    bool flag1 = false;
    bool flag2 = false;
    int32_t layer = 0;
    std::string itemName;
    float x = 0.0f;
    float y = 0.0f;
    float extra1 = 0.0f;
    float extra2 = 0.0f;
    float opacity = 0.0f;
    float angle = 0.0f;
    float scaleX = 0.0f;
    float scaleY = 0.0f;
    float extra3 = 0.0f;
    float extra4 = 0.0f;
    std::string secondName;
    int32_t value4 = 0;
    int32_t decorValue = 0;
    // Stored as two blocks of three and two floats.
    std::array<float, 5> extraFloats{};
    int32_t kind = 0;
    bool flag3 = false;

    bool operator==(const CLevelObjectData&) const = default;
};

struct CLevelData {
    std::string sceneName;
    std::vector<std::string> parameters;
    std::vector<int32_t> extraNumbers;
    std::vector<CLevelGoalData> goals;
    std::string extraText2;
    std::string kindName;
    int32_t extraInt1 = 0;
    std::vector<CLevelObjectData> objects;
    std::vector<CShopperCardData> shopperCards;
    std::vector<ZQ::TPoint<float>> gridPoints;
    int32_t extraInt2 = 0;
    int32_t helperCount = 0;
    std::vector<int32_t> gridCells;
    bool extraFlag = false;
    int32_t itemsRequired = 0;
    int32_t extraInt3 = 0;
    int32_t extraInt4 = 0;
    float helperMoneyGoal = 0.0f;
    float itemMoneyGoal = 0.0f;
    std::string name;
    std::string extraText3;
    std::string theme;
    float timeLimit = 0.0f;

    bool operator==(const CLevelData&) const = default;
};

struct CLevelKindData {
    int32_t code = 0;
    int32_t value = 0;
    std::string name;

    bool operator==(const CLevelKindData&) const = default;
};

// These are the minimum byte sizes of one element, passed with each nested list; they belong to
// the field lists below and change with them.
constexpr int kGoalTaskMinBytes = 5;
constexpr int kLevelGoalMinBytes = 5;
constexpr int kCardEntryMinBytes = 6;
constexpr int kShopperCardMinBytes = 9;
constexpr int kLevelObjectMinBytes = 105;
constexpr int kLevelDataMinBytes = 71;
constexpr int kLevelKindMinBytes = 9;

template <class V, RecordOf<CGoalTaskData> R>
void VisitFields(V& v, R& task) {
    v("name", task.name);
    v("itemNames", task.itemNames);
}

template <class V, RecordOf<CLevelGoalData> R>
void VisitFields(V& v, R& goal) {
    // Only lists of records pass a minimum size; lists of strings, numbers or points, such as
    // itemNames or gridPoints, pass none.
    v("tasks", goal.tasks, kGoalTaskMinBytes);
    v("text", goal.text);
}

template <class V, RecordOf<CCardEntryData> R>
void VisitFields(V& v, R& entry) {
    v("itemName", entry.itemName);
    v("type", entry.type);
    v("text", entry.text);
}

template <class V, RecordOf<CShopperCardData> R>
void VisitFields(V& v, R& card) {
    v("shopperName", card.shopperName);
    v("entries", card.entries, kCardEntryMinBytes);
    v("value", card.value);
}

template <class V, RecordOf<CLevelObjectData> R>
void VisitFields(V& v, R& object) {
    v("value0", object.value0);
    v("value1", object.value1);
    v("value2", object.value2);
    v("value3", object.value3);
    v("clickValue", object.clickValue);
    v("flag1", object.flag1);
    v("flag2", object.flag2);
    v("layer", object.layer);
    v("itemName", object.itemName);
    // The two Tag calls are steps in the sequence too, after itemName and after angle, so moving a
    // field across one changes the order the visitor sees.
    v.Tag();
    v("x", object.x);
    v("y", object.y);
    v("extra1", object.extra1);
    v("extra2", object.extra2);
    v("opacity", object.opacity);
    v("angle", object.angle);
    v.Tag();
    v("scaleX", object.scaleX);
    v("scaleY", object.scaleY);
    v("extra3", object.extra3);
    v("extra4", object.extra4);
    v("secondName", object.secondName);
    v("value4", object.value4);
    v("decorValue", object.decorValue);
    // The five floats go through FloatBlocks with block size 3; ReadObjectExtraFloats and
    // WriteObjectExtraFloats make the same call on their own.
    v.FloatBlocks("extraFloats", object.extraFloats, 3);
    v("kind", object.kind);
    v("flag3", object.flag3);
}

template <class V, RecordOf<CLevelData> R>
void VisitFields(V& v, R& level) {
    v("sceneName", level.sceneName);
    v("parameters", level.parameters);
    v("extraNumbers", level.extraNumbers);
    v("goals", level.goals, kLevelGoalMinBytes);
    v("extraText2", level.extraText2);
    v("kindName", level.kindName);
    v("extraInt1", level.extraInt1);
    // objects and shopperCards nest whole records, so one level entry carries every placed object
    // and shopper card.
    v("objects", level.objects, kLevelObjectMinBytes);
    v("shopperCards", level.shopperCards, kShopperCardMinBytes);
    v("gridPoints", level.gridPoints);
    v("extraInt2", level.extraInt2);
    v("helperCount", level.helperCount);
    // gridCells goes through the visitor's separate Cells call, not the plain list form used for
    // extraNumbers.
    v.Cells("gridCells", level.gridCells);
    v("extraFlag", level.extraFlag);
    v("itemsRequired", level.itemsRequired);
    v("extraInt3", level.extraInt3);
    v("extraInt4", level.extraInt4);
    v("helperMoneyGoal", level.helperMoneyGoal);
    v("itemMoneyGoal", level.itemMoneyGoal);
    v("name", level.name);
    v("extraText3", level.extraText3);
    v("theme", level.theme);
    v("timeLimit", level.timeLimit);
}

template <class V, RecordOf<CLevelKindData> R>
void VisitFields(V& v, R& kind) {
    v("code", kind.code);
    v("value", kind.value);
    v("name", kind.name);
}

void ReadGoalTask(ZQ::CInputStream& in, CGoalTaskData& task);
void WriteGoalTask(ZQ::COutputStream& out, const CGoalTaskData& task);
void ReadLevelGoal(ZQ::CInputStream& in, CLevelGoalData& goal);
void WriteLevelGoal(ZQ::COutputStream& out, const CLevelGoalData& goal);
void ReadCardEntry(ZQ::CInputStream& in, CCardEntryData& entry);
void WriteCardEntry(ZQ::COutputStream& out, const CCardEntryData& entry);
void ReadShopperCard(ZQ::CInputStream& in, CShopperCardData& card);
void WriteShopperCard(ZQ::COutputStream& out, const CShopperCardData& card);
// This pair streams extraFloats alone, apart from the full object pair below.
void ReadObjectExtraFloats(ZQ::CInputStream& in, CLevelObjectData& object);
void WriteObjectExtraFloats(ZQ::COutputStream& out, const CLevelObjectData& object);
void ReadLevelObject(ZQ::CInputStream& in, CLevelObjectData& object);
void WriteLevelObject(ZQ::COutputStream& out, const CLevelObjectData& object);
void ReadLevelData(ZQ::CInputStream& in, CLevelData& level);
void WriteLevelData(ZQ::COutputStream& out, const CLevelData& level);
void ReadLevelKind(ZQ::CInputStream& in, CLevelKindData& kind);
void WriteLevelKind(ZQ::COutputStream& out, const CLevelKindData& kind);
