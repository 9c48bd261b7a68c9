/*
 * Thin read and write entry points for item footprints and item records; each hands the whole
 * record to the generic record reader or writer.
 */
#include "game/ItemData.h"

#include "game/DataStreams.h"

void ReadItemFootprint(ZQ::CInputStream& in, CItemFootprintData& footprint) {
    ReadRecord(in, footprint);
}

void WriteItemFootprint(ZQ::COutputStream& out, const CItemFootprintData& footprint) {
    WriteRecord(out, footprint);
}

void ReadItemData(ZQ::CInputStream& in, CItemData& item) {
    ReadRecord(in, item);
}

void WriteItemData(ZQ::COutputStream& out, const CItemData& item) {
    WriteRecord(out, item);
}
