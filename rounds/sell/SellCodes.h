#pragma once

#include <cstdint>

// Cell codes of the yard grid. The grid gives 1 to 4 their meanings (1 blocks, 2 routes, 3 is
// what a walker runs into, 4 is never overwritten); the sale uses them so.
enum : int32_t {
    SELL_CELL_FREE = 0,
    SELL_CELL_BLOCKED = 1,
    SELL_CELL_WAYPOINT = 2,
    SELL_CELL_SHOPPER = 3,
    SELL_CELL_ROAD = 4,
    SELL_CELL_ENTRY = 5,
    SELL_CELL_ITEM = 6,
};

// Where a card's wish is looked for, by the type of its entry.
enum : int32_t {
    CARD_ENTRY_STUFF = 0,
    CARD_ENTRY_ITEM = 2,
    CARD_ENTRY_COMPANION = 3,
    CARD_ENTRY_CUSTOMER = 4,
};

// The click-object kinds of the shoppers.
enum : int32_t {
    SHOPPER_KIND_COMPANION = 3,
    SHOPPER_KIND_CUSTOMER = 4,
};
