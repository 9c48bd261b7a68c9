#include "game/LevelData.h"

#include "framework/streams/StreamEncoding.h"
#include "game/DataStreams.h"

void ReadGoalTask(ZQ::CInputStream& in, CGoalTaskData& task) {
    ZQ::ReadString(task.name, in);
    ReadStringList(in, task.itemNames);
}

void WriteGoalTask(ZQ::COutputStream& out, const CGoalTaskData& task) {
    ZQ::WriteString(task.name, out);
    WriteStringList(out, task.itemNames);
}

void ReadLevelGoal(ZQ::CInputStream& in, CLevelGoalData& goal) {
    ReadList(in, goal.tasks, kGoalTaskMinBytes, ReadGoalTask);
    ZQ::ReadString(goal.text, in);
}

void WriteLevelGoal(ZQ::COutputStream& out, const CLevelGoalData& goal) {
    WriteList(out, goal.tasks, WriteGoalTask);
    ZQ::WriteString(goal.text, out);
}

void ReadCardEntry(ZQ::CInputStream& in, CCardEntryData& entry) {
    ZQ::ReadString(entry.itemName, in);
    entry.type = ZQ::ReadInt32(in);
    ZQ::ReadWideString(entry.text, in);
}

void WriteCardEntry(ZQ::COutputStream& out, const CCardEntryData& entry) {
    ZQ::WriteString(entry.itemName, out);
    ZQ::WriteBigEndianInt32(entry.type, out);
    ZQ::WriteWideString(entry.text, out);
}

void ReadShopperCard(ZQ::CInputStream& in, CShopperCardData& card) {
    ZQ::ReadString(card.shopperName, in);
    ReadList(in, card.entries, kCardEntryMinBytes, ReadCardEntry);
    card.value = ZQ::ReadFloat(in);
}

void WriteShopperCard(ZQ::COutputStream& out, const CShopperCardData& card) {
    ZQ::WriteString(card.shopperName, out);
    WriteList(out, card.entries, WriteCardEntry);
    ZQ::WriteFloat(card.value, out);
}

void ReadObjectExtraFloats(ZQ::CInputStream& in, CLevelObjectData& object) {
    SkipTag(in);
    for (int i = 0; i < 3; ++i)
        object.extraFloats[i] = ZQ::ReadFloat(in);
    SkipTag(in);
    for (int i = 3; i < 5; ++i)
        object.extraFloats[i] = ZQ::ReadFloat(in);
}

void WriteObjectExtraFloats(ZQ::COutputStream& out, const CLevelObjectData& object) {
    WriteTag(out);
    for (int i = 0; i < 3; ++i)
        ZQ::WriteFloat(object.extraFloats[i], out);
    WriteTag(out);
    for (int i = 3; i < 5; ++i)
        ZQ::WriteFloat(object.extraFloats[i], out);
}

void ReadLevelObject(ZQ::CInputStream& in, CLevelObjectData& object) {
    object.value0 = ZQ::ReadInt32(in);
    object.value1 = ZQ::ReadFloat(in);
    object.value2 = ZQ::ReadInt32(in);
    object.value3 = ZQ::ReadInt32(in);
    object.clickValue = ZQ::ReadInt32(in);
    object.flag1 = ZQ::ReadBool(in);
    object.flag2 = ZQ::ReadBool(in);
    object.layer = ZQ::ReadInt32(in);
    ZQ::ReadString(object.itemName, in);
    SkipTag(in);
    for (float* value :
         {&object.x, &object.y, &object.extra1, &object.extra2, &object.opacity, &object.angle})
        *value = ZQ::ReadFloat(in);
    SkipTag(in);
    for (float* value : {&object.scaleX, &object.scaleY, &object.extra3, &object.extra4})
        *value = ZQ::ReadFloat(in);
    ZQ::ReadString(object.secondName, in);
    object.value4 = ZQ::ReadInt32(in);
    object.decorValue = ZQ::ReadInt32(in);
    ReadObjectExtraFloats(in, object);
    object.kind = ZQ::ReadInt32(in);
    object.flag3 = ZQ::ReadBool(in);
}

void WriteLevelObject(ZQ::COutputStream& out, const CLevelObjectData& object) {
    ZQ::WriteBigEndianInt32(object.value0, out);
    ZQ::WriteFloat(object.value1, out);
    ZQ::WriteBigEndianInt32(object.value2, out);
    ZQ::WriteBigEndianInt32(object.value3, out);
    ZQ::WriteBigEndianInt32(object.clickValue, out);
    ZQ::WriteBool(object.flag1, out);
    ZQ::WriteBool(object.flag2, out);
    ZQ::WriteBigEndianInt32(object.layer, out);
    ZQ::WriteString(object.itemName, out);
    WriteTag(out);
    for (float value : {object.x, object.y, object.extra1, object.extra2, object.opacity, object.angle})
        ZQ::WriteFloat(value, out);
    WriteTag(out);
    for (float value : {object.scaleX, object.scaleY, object.extra3, object.extra4})
        ZQ::WriteFloat(value, out);
    ZQ::WriteString(object.secondName, out);
    ZQ::WriteBigEndianInt32(object.value4, out);
    ZQ::WriteBigEndianInt32(object.decorValue, out);
    WriteObjectExtraFloats(out, object);
    ZQ::WriteBigEndianInt32(object.kind, out);
    ZQ::WriteBool(object.flag3, out);
}

void ReadLevelData(ZQ::CInputStream& in, CLevelData& level) {
    ZQ::ReadString(level.sceneName, in);
    ReadStringList(in, level.parameters);
    ReadInt32List(in, level.extraNumbers);
    ReadList(in, level.goals, kLevelGoalMinBytes, ReadLevelGoal);
    ZQ::ReadString(level.extraText2, in);
    ZQ::ReadString(level.kindName, in);
    level.extraInt1 = ZQ::ReadInt32(in);
    ReadList(in, level.objects, kLevelObjectMinBytes, ReadLevelObject);
    ReadList(in, level.shopperCards, kShopperCardMinBytes, ReadShopperCard);
    ReadTaggedPoints(in, level.gridPoints);
    level.extraInt2 = ZQ::ReadInt32(in);
    level.helperCount = ZQ::ReadInt32(in);
    ReadInt32List(in, level.gridCells);
    level.extraFlag = ZQ::ReadBool(in);
    level.itemsRequired = ZQ::ReadInt32(in);
    level.extraInt3 = ZQ::ReadInt32(in);
    level.extraInt4 = ZQ::ReadInt32(in);
    level.helperMoneyGoal = ZQ::ReadFloat(in);
    level.itemMoneyGoal = ZQ::ReadFloat(in);
    ZQ::ReadString(level.name, in);
    ZQ::ReadString(level.extraText3, in);
    ZQ::ReadString(level.theme, in);
    level.timeLimit = ZQ::ReadFloat(in);
}

void WriteLevelData(ZQ::COutputStream& out, const CLevelData& level) {
    ZQ::WriteString(level.sceneName, out);
    WriteStringList(out, level.parameters);
    WriteInt32List(out, level.extraNumbers);
    WriteList(out, level.goals, WriteLevelGoal);
    ZQ::WriteString(level.extraText2, out);
    ZQ::WriteString(level.kindName, out);
    ZQ::WriteBigEndianInt32(level.extraInt1, out);
    WriteList(out, level.objects, WriteLevelObject);
    WriteList(out, level.shopperCards, WriteShopperCard);
    WriteTaggedPoints(out, level.gridPoints);
    ZQ::WriteBigEndianInt32(level.extraInt2, out);
    ZQ::WriteBigEndianInt32(level.helperCount, out);
    WriteInt32List(out, level.gridCells);
    ZQ::WriteBool(level.extraFlag, out);
    ZQ::WriteBigEndianInt32(level.itemsRequired, out);
    ZQ::WriteBigEndianInt32(level.extraInt3, out);
    ZQ::WriteBigEndianInt32(level.extraInt4, out);
    ZQ::WriteFloat(level.helperMoneyGoal, out);
    ZQ::WriteFloat(level.itemMoneyGoal, out);
    ZQ::WriteString(level.name, out);
    ZQ::WriteString(level.extraText3, out);
    ZQ::WriteString(level.theme, out);
    ZQ::WriteFloat(level.timeLimit, out);
}

void ReadLevelKind(ZQ::CInputStream& in, CLevelKindData& kind) {
    kind.code = ZQ::ReadInt32(in);
    kind.value = ZQ::ReadInt32(in);
    ZQ::ReadString(kind.name, in);
}

void WriteLevelKind(ZQ::COutputStream& out, const CLevelKindData& kind) {
    ZQ::WriteBigEndianInt32(kind.code, out);
    ZQ::WriteBigEndianInt32(kind.value, out);
    ZQ::WriteString(kind.name, out);
}
