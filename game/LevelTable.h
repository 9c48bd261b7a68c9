#pragma once

#include <string>
#include <unordered_map>

#include "framework/streams/Stream.h"
#include "game/LevelData.h"

// Indexing either table with a missing name inserts a default record, which is what the rounds
// rely on for a level that the data do not define.
using TLevelTable = std::unordered_map<std::string, CLevelData>;
using TLevelKindTable = std::unordered_map<std::string, CLevelKindData>;

// The containers filled from levelsdata.bin; they live for the whole run.
extern TLevelTable LevelTable;
extern TLevelKindTable LevelKindTable;
// Not empty: the game starts with the flow event "test_starting".
extern std::string TestLevelName;

struct CLevelsDataTables {
    TLevelTable levels;
    TLevelKindTable kinds;
    std::string testLevelName;

    bool operator==(const CLevelsDataTables&) const = default;
};

bool ReadLevelsDataTables(ZQ::CInputStream& in, CLevelsDataTables& tables);
// Levels and kinds are written sorted by name.
void WriteLevelsData(ZQ::COutputStream& out, const CLevelsDataTables& tables);

// Fills the three containers; a damaged file logs one line, returns false and changes nothing.
bool ReadLevelsData(ZQ::CInputStream& in);
bool LoadLevelsDataFile(const std::string& fileName);
