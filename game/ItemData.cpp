#include "game/ItemData.h"

#include "framework/streams/StreamEncoding.h"
#include "game/DataStreams.h"

void ReadItemFootprint(ZQ::CInputStream& in, CItemFootprintData& footprint) {
    int32_t count = ZQ::ReadCount(in, 1);
    footprint.cells.assign(static_cast<size_t>(count), 0);
    if (count > 0 && in.Read(footprint.cells.data(), count) != count) footprint.cells.clear();
    footprint.rowCount = ZQ::ReadInt32(in);
    footprint.offsetX = ZQ::ReadInt32(in);
    footprint.offsetY = ZQ::ReadInt32(in);
    footprint.rowLength = ZQ::ReadInt32(in);
}

void WriteItemFootprint(ZQ::COutputStream& out, const CItemFootprintData& footprint) {
    ZQ::WriteBigEndianInt32(static_cast<int32_t>(footprint.cells.size()), out);
    if (!footprint.cells.empty()) out.Write(footprint.cells.data(), static_cast<int>(footprint.cells.size()));
    ZQ::WriteBigEndianInt32(footprint.rowCount, out);
    ZQ::WriteBigEndianInt32(footprint.offsetX, out);
    ZQ::WriteBigEndianInt32(footprint.offsetY, out);
    ZQ::WriteBigEndianInt32(footprint.rowLength, out);
}

void ReadItemData(ZQ::CInputStream& in, CItemData& item) {
    ZQ::ReadWideString(item.displayName, in);
    ZQ::ReadWideString(item.description, in);
    ReadInt32List(in, item.extraNumbers);
    item.footprintWidth = ZQ::ReadInt32(in);
    item.footprintHeight = ZQ::ReadInt32(in);
    item.groupIndex = ZQ::ReadInt32(in);
    item.offGrid = ZQ::ReadBool(in);
    item.carriesItems = ZQ::ReadBool(in);
    ZQ::ReadString(item.extraText1, in);
    item.extraFlag = ZQ::ReadBool(in);
    item.maskHit = ZQ::ReadBool(in);
    item.extraFloat = ZQ::ReadFloat(in);
    ZQ::ReadString(item.name, in);
    ReadItemFootprint(in, item.footprint);
    item.price = ZQ::ReadFloat(in);
    item.repairedPrice = ZQ::ReadFloat(in);
    ZQ::ReadString(item.extraText2, in);
    item.kind = ZQ::ReadInt32(in);
}

void WriteItemData(ZQ::COutputStream& out, const CItemData& item) {
    ZQ::WriteWideString(item.displayName, out);
    ZQ::WriteWideString(item.description, out);
    WriteInt32List(out, item.extraNumbers);
    ZQ::WriteBigEndianInt32(item.footprintWidth, out);
    ZQ::WriteBigEndianInt32(item.footprintHeight, out);
    ZQ::WriteBigEndianInt32(item.groupIndex, out);
    ZQ::WriteBool(item.offGrid, out);
    ZQ::WriteBool(item.carriesItems, out);
    ZQ::WriteString(item.extraText1, out);
    ZQ::WriteBool(item.extraFlag, out);
    ZQ::WriteBool(item.maskHit, out);
    ZQ::WriteFloat(item.extraFloat, out);
    ZQ::WriteString(item.name, out);
    WriteItemFootprint(out, item.footprint);
    ZQ::WriteFloat(item.price, out);
    ZQ::WriteFloat(item.repairedPrice, out);
    ZQ::WriteString(item.extraText2, out);
    ZQ::WriteBigEndianInt32(item.kind, out);
}
