#pragma once

#include <string>

#include "game/LevelTable.h"
#include "rounds/base/Grid.h"
#include "rounds/sell/SellCodes.h"

namespace SellTest {

// A thing wanted in the fenced yard: its fence stands two cells off it all round.
const TGridCell kFencedThing(33, 25);

// A crowded copy of the yard of stage 1, for the tests and the yard-sale benchmark alike: 30
// customers with cards of no time (so the sale never ends), 10 companions and, fenced, a wanted
// thing fenced in where nobody can stand by it.
inline CLevelData& MakeCrowdedYard(const std::string& name, bool fenced) {
    CLevelData& level = LevelTable[name];
    level = LevelTable.at("Stage1_2");
    level.name = name;
    level.shopperCards.clear();
    const char* const people[] = {"Characters_14.60_m", "Characters_14.61_w", "Characters_14.63_g",
                                  "Characters_14.64_b"};
    const char* const goods[] = {"Stage1_1.radio", "Stage1_1.bicycle", "Stage1_1.wrench"};
    for (int i = 0; i < 30; ++i)
        level.shopperCards.push_back({people[i % 4], {{goods[i % 3], 2, L"Please!"}}, 0.0f});
    level.parameters.clear();
    for (int i = 0; i < 10; ++i)
        level.parameters.push_back(i % 2 ? "Characters_4.9_dog" : "Characters_14.62_w");
    if (!fenced) return level;
    auto set = [&level](int column, int row, int32_t code) {
        level.gridCells[static_cast<size_t>(row * CGrid::kSize + column)] = code;
    };
    for (int i = -3; i <= 3; ++i) {
        set(kFencedThing.x + i, kFencedThing.y - 3, SELL_CELL_BLOCKED);
        set(kFencedThing.x + i, kFencedThing.y + 3, SELL_CELL_BLOCKED);
        set(kFencedThing.x - 3, kFencedThing.y + i, SELL_CELL_BLOCKED);
        set(kFencedThing.x + 3, kFencedThing.y + i, SELL_CELL_BLOCKED);
    }
    set(kFencedThing.x, kFencedThing.y, SELL_CELL_ITEM);
    return level;
}

}  // namespace SellTest
