#pragma once

#include <string>

#include "game/GameData.h"
#include "game/ItemLibrary.h"
#include "game/LevelTable.h"
#include "tools/gamedata/JsonSource.h"

// Each reads its JSON sources from the content folder; errors are reported through source.
// variables.json must be read first: the flow rules and the players name variables by it.
void LoadVariables(CJsonSource& source, const std::string& folder);
CGameDataTables BuildGameData(CJsonSource& source, const std::string& folder);
CLevelsDataTables BuildLevelsData(CJsonSource& source, const std::string& folder);
TItemLibrary BuildItemLibrary(CJsonSource& source, const std::string& folder);
