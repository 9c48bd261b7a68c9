/*
 * Loads and saves the five game data tables as one stream, in a fixed order: named expressions,
 * shape groups, point lists, flow rules, then the players record. Reading fills a scratch
 * CGameDataTables and checks the stream's failure flag once, at the end. Only a clean read is
 * moved into the globals.
 */
#include "game/GameData.h"

#include <utility>

#include "game/DataStreams.h"
#include "platform/Log.h"

TNamedExpressionTable NamedExpressionTable;
TShapeGroupTable ShapeGroupTable;
TPointListTable PointListTable;
TFlowRuleList FlowRules;
CPlayersRecord PlayersRecord;

// The order must match WriteGameData. A failure partway is only seen at the return, so the later
// reads still run on the failed stream.
bool ReadGameDataTables(ZQ::CInputStream& in, CGameDataTables& tables) {
    ReadTable(in, tables.namedExpressions, kNamedExpressionMinBytes);
    ReadTable(in, tables.shapeGroups, kShapeGroupMinBytes);
    ReadTable(in, tables.pointLists, kPointListMinBytes);
    ReadList(in, tables.flowRules, kFlowRuleMinBytes, ReadFlowRule);
    ReadPlayersRecord(in, tables.players);
    return !in.Failed();
}

void WriteGameData(ZQ::COutputStream& out, const CGameDataTables& tables) {
    WriteTable(out, tables.namedExpressions);
    WriteTable(out, tables.shapeGroups);
    WriteTable(out, tables.pointLists);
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
    // The moves happen only after a complete read, so a bad file never leaves old and new tables
    // mixed.
    NamedExpressionTable = std::move(tables.namedExpressions);
    ShapeGroupTable = std::move(tables.shapeGroups);
    PointListTable = std::move(tables.pointLists);
    FlowRules = std::move(tables.flowRules);
    PlayersRecord = std::move(tables.players);
    return true;
}

bool LoadGameDataFile(const std::string& fileName) {
    ZQ::THolder<ZQ::IDataInputStream> stream = OpenDataTableFile(fileName);
    // If the file cannot be opened, the result is false without reaching ReadGameData or its log
    // line.
    return stream && ReadGameData(*stream);
}
