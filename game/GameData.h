#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "framework/streams/Stream.h"
#include "game/FlowRuleData.h"
#include "game/NamedTableData.h"
#include "game/PlayersRecord.h"

using TNamedExpressionTable = std::unordered_map<std::string, CNamedExpressionData>;
using TShapeGroupTable = std::unordered_map<std::string, CShapeGroupData>;
using TPointListTable = std::unordered_map<std::string, CPointListData>;
// In file order, which is the order of evaluation.
using TFlowRuleList = std::vector<CFlowRuleData>;

// The containers filled from gamedata.bin; they live for the whole run.
extern TNamedExpressionTable NamedExpressionTable;
extern TShapeGroupTable ShapeGroupTable;
extern TPointListTable PointListTable;
extern TFlowRuleList FlowRules;
extern CPlayersRecord PlayersRecord;

// The content of one gamedata.bin, apart from the global containers.
struct CGameDataTables {
    TNamedExpressionTable namedExpressions;
    TShapeGroupTable shapeGroups;
    TPointListTable pointLists;
    TFlowRuleList flowRules;
    CPlayersRecord players;

    bool operator==(const CGameDataTables&) const = default;
};

// Reads a whole gamedata.bin into tables (which the caller passes fresh); false when the
// stream failed, leaving tables partly filled.
bool ReadGameDataTables(ZQ::CInputStream& in, CGameDataTables& tables);
// The named tables are written sorted by name.
void WriteGameData(ZQ::COutputStream& out, const CGameDataTables& tables);

// Fills the five global containers. The file is read aside and swapped in only when it read
// cleanly: a damaged file logs one line, returns false and leaves the containers as they were.
bool ReadGameData(ZQ::CInputStream& in);
// "Binary_2\" + fileName, else "Binary\" + fileName, into ReadGameData.
bool LoadGameDataFile(const std::string& fileName);
