#pragma once

#include <string>

// The current player gets back what the decoration of the level cost and the level's room is
// emptied: its layout, its floor and its wall. Each layout record pays back its item's price once,
// and only records of what the catalogue sold (furniture, floor and wall coverings, a variant
// shown by a fixed item); what came with the room pays nothing. Without a layout nothing
// happens; a level the tables lack pays nothing, but its layout is cleared all the same.
void RefundDecorLevel(const std::string& levelName);
