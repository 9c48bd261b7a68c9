#pragma once

#include <cstdint>

// The layers of the Decor screen's scene, from the back. One table: the room, the field's drawing
// order, the catalogue, the item menu, the goal coin and the screen's script
// (content/Animation/decor_screen.as, which cannot include it and repeats its numbers) follow it,
// and a test ties them, the decoration levels' object layers with them.
struct CDecorLayers {
    // The room's backdrop ("<room>.room") and its wall and floor surfaces.
    static constexpr int32_t kBackdrop = 1;
    static constexpr int32_t kSurfaces = 2;
    // The panel left of the room, the catalogue strip's ground and the goal buttons; the star
    // burst over the rating.
    static constexpr int32_t kPanelFirst = 10;
    static constexpr int32_t kPanelLast = 38;
    static constexpr int32_t kStarBurst = 39;
    // The room's things, the farther under the nearer: from the level objects' layer, a layer
    // each while they fit, else a layer for each step of the deepest row of things that hide one
    // another, which is far shorter than the band for any floor of the grid.
    static constexpr int32_t kRoomFirst = 40;
    static constexpr int32_t kRoomLast = 899;
    // A catalogue entry: its slot, the slot's item and that item's red sign, the price (the
    // slot's text, 25 over it in the script), the covers at the strip's ends and the arrows.
    static constexpr int32_t kCatalogueSlot = 900;
    static constexpr int32_t kCatalogueItem = kCatalogueSlot + 22;
    static constexpr int32_t kCatalogueSign = kCatalogueItem + 1;
    static constexpr int32_t kCataloguePrice = kCatalogueSlot + 25;
    static constexpr int32_t kCatalogueCover = kCatalogueSlot + 27;
    static constexpr int32_t kCatalogueArrow = kCatalogueSlot + 28;
    // The thing in the hand, carried over the room and the catalogue to be put down or to buy
    // another; what it carries over it, and its red sign over them all.
    static constexpr int32_t kHeld = 950;
    static constexpr int32_t kHeldLast = 999;
    // The rotate and delete buttons beside the chosen thing, and the goal coin's flight.
    static constexpr int32_t kItemMenu = 1000;
    static constexpr int32_t kGoalCoin = 5000;
};

static_assert(CDecorLayers::kSurfaces > CDecorLayers::kBackdrop);
static_assert(CDecorLayers::kPanelFirst > CDecorLayers::kSurfaces);
static_assert(CDecorLayers::kStarBurst > CDecorLayers::kPanelLast);
static_assert(CDecorLayers::kRoomFirst > CDecorLayers::kStarBurst);
static_assert(CDecorLayers::kCatalogueSlot > CDecorLayers::kRoomLast);
static_assert(CDecorLayers::kCatalogueSign < CDecorLayers::kCataloguePrice);
static_assert(CDecorLayers::kHeld > CDecorLayers::kCatalogueArrow);
static_assert(CDecorLayers::kItemMenu > CDecorLayers::kHeldLast);
static_assert(CDecorLayers::kGoalCoin > CDecorLayers::kItemMenu);
