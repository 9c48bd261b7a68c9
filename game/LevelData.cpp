/*
 * Read and write entry points for the level records. Most hand the whole record to the generic
 * record reader or writer, which follows the VisitFields lists; one pair streams just an object's
 * extra floats.
 */
#include "game/LevelData.h"

#include "game/DataStreams.h"

void ReadGoalTask(ZQ::CInputStream& in, CGoalTaskData& task) {
    ReadRecord(in, task);
}

void WriteGoalTask(ZQ::COutputStream& out, const CGoalTaskData& task) {
    WriteRecord(out, task);
}

void ReadLevelGoal(ZQ::CInputStream& in, CLevelGoalData& goal) {
    ReadRecord(in, goal);
}

void WriteLevelGoal(ZQ::COutputStream& out, const CLevelGoalData& goal) {
    WriteRecord(out, goal);
}

void ReadCardEntry(ZQ::CInputStream& in, CCardEntryData& entry) {
    ReadRecord(in, entry);
}

void WriteCardEntry(ZQ::COutputStream& out, const CCardEntryData& entry) {
    WriteRecord(out, entry);
}

void ReadShopperCard(ZQ::CInputStream& in, CShopperCardData& card) {
    ReadRecord(in, card);
}

void WriteShopperCard(ZQ::COutputStream& out, const CShopperCardData& card) {
    WriteRecord(out, card);
}

// Reads only the five extraFloats of an object, with the same block size the full object list uses
// between decorValue and kind. Every other field of the object is left as it is.
void ReadObjectExtraFloats(ZQ::CInputStream& in, CLevelObjectData& object) {
    CFieldReader(in).FloatBlocks("extraFloats", object.extraFloats, 3);
}

void WriteObjectExtraFloats(ZQ::COutputStream& out, const CLevelObjectData& object) {
    CFieldWriter(out).FloatBlocks("extraFloats", object.extraFloats, 3);
}

void ReadLevelObject(ZQ::CInputStream& in, CLevelObjectData& object) {
    ReadRecord(in, object);
}

void WriteLevelObject(ZQ::COutputStream& out, const CLevelObjectData& object) {
    WriteRecord(out, object);
}

// A level nests goals, objects and shopper cards, so reading one level reads all of those records
// in turn.
void ReadLevelData(ZQ::CInputStream& in, CLevelData& level) {
    ReadRecord(in, level);
}

void WriteLevelData(ZQ::COutputStream& out, const CLevelData& level) {
    WriteRecord(out, level);
}

void ReadLevelKind(ZQ::CInputStream& in, CLevelKindData& kind) {
    ReadRecord(in, kind);
}

void WriteLevelKind(ZQ::COutputStream& out, const CLevelKindData& kind) {
    WriteRecord(out, kind);
}
