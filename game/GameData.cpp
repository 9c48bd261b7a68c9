#include "game/GameData.h"

#include <algorithm>
#include <utility>

#include "framework/streams/StreamEncoding.h"
#include "game/DataStreams.h"
#include "platform/Log.h"

TNamedExpressionTable NamedExpressionTable;
TShapeGroupTable ShapeGroupTable;
TPointListTable PointListTable;
TFlowRuleList FlowRules;
CPlayersRecord PlayersRecord;

namespace {

template <class TTable, class TReadRecord>
void ReadNamedTable(ZQ::CInputStream& in, TTable& table, int minRecordBytes, TReadRecord readRecord) {
    int32_t count = ZQ::ReadCount(in, minRecordBytes);
    table.clear();
    for (int32_t i = 0; i < count && !in.Failed(); ++i) {
        typename TTable::mapped_type record;
        readRecord(in, record);
        std::string name = record.name;
        table.insert_or_assign(std::move(name), std::move(record));
    }
}

template <class TTable, class TWriteRecord>
void WriteNamedTable(ZQ::COutputStream& out, const TTable& table, TWriteRecord writeRecord) {
    std::vector<const typename TTable::value_type*> entries;
    for (const auto& entry : table)
        entries.push_back(&entry);
    std::sort(entries.begin(), entries.end(),
              [](const auto* a, const auto* b) { return a->first < b->first; });
    ZQ::WriteBigEndianInt32(static_cast<int32_t>(entries.size()), out);
    for (const auto* entry : entries)
        writeRecord(out, entry->second);
}

}  // namespace

bool ReadGameDataTables(ZQ::CInputStream& in, CGameDataTables& tables) {
    ReadNamedTable(in, tables.namedExpressions, kNamedExpressionMinBytes, ReadNamedExpression);
    ReadNamedTable(in, tables.shapeGroups, kShapeGroupMinBytes, ReadShapeGroup);
    ReadNamedTable(in, tables.pointLists, kPointListMinBytes,
                   [](ZQ::CInputStream& s, CPointListData& record) { ReadPointList(s, record); });
    ReadList(in, tables.flowRules, kFlowRuleMinBytes, ReadFlowRule);
    ReadPlayersRecord(in, tables.players);
    return !in.Failed();
}

void WriteGameData(ZQ::COutputStream& out, const CGameDataTables& tables) {
    WriteNamedTable(out, tables.namedExpressions, WriteNamedExpression);
    WriteNamedTable(out, tables.shapeGroups, WriteShapeGroup);
    WriteNamedTable(out, tables.pointLists,
                    [](ZQ::COutputStream& s, const CPointListData& record) { WritePointList(s, record); });
    WriteList(out, tables.flowRules, WriteFlowRule);
    WritePlayersRecord(out, tables.players);
}

bool ReadGameData(ZQ::CInputStream& in) {
    CGameDataTables tables;
    if (!ReadGameDataTables(in, tables)) {
        ZQ::Platform::Log("Game data damaged or truncated (%lld bytes left); tables left as they were",
                          static_cast<long long>(in.Remaining()));
        return false;
    }
    NamedExpressionTable = std::move(tables.namedExpressions);
    ShapeGroupTable = std::move(tables.shapeGroups);
    PointListTable = std::move(tables.pointLists);
    FlowRules = std::move(tables.flowRules);
    PlayersRecord = std::move(tables.players);
    return true;
}

bool LoadGameDataFile(const std::string& fileName) {
    ZQ::THolder<ZQ::IDataInputStream> stream = OpenDataTableFile(fileName);
    return stream && ReadGameData(*stream);
}
