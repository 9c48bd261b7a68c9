#pragma once

#include <cstdint>
#include <vector>

#include "framework/base/Geometry.h"
#include "rounds/decor/DecorItem.h"

class CDecorGridManager;

// Where a thing of the room stands, for the drawing order: the cells it takes on the grid's axes
// (columns [colMin, colMax), rows [rowMin, rowMax); a wall thing in its wall's line of cells) and
// its height: flat on the floor (a covering), standing on the floor or hanging on a wall, or
// standing on the top of another thing of the list (base, its index).
struct CDecorDepthBox {
    enum EHeight : int32_t { HEIGHT_FLAT = 0, HEIGHT_STANDING = 1, HEIGHT_ON_TOP = 2 };

    int32_t colMin = 0;
    int32_t colMax = 0;
    int32_t rowMin = 0;
    int32_t rowMax = 0;
    int32_t height = HEIGHT_STANDING;
    int32_t base = -1;

    bool operator==(const CDecorDepthBox&) const = default;
};

// A thing to draw: its box and the rectangle its picture takes on the screen.
struct CDecorDepthThing {
    CDecorDepthBox box;
    ZQ::CRect rect;

    bool operator==(const CDecorDepthThing&) const = default;
};

// The box of a thing of the room: the cells the grid gives it where it stands (a fixed thing
// where its level object puts it), flat for a floor covering. The base is the caller's to set.
CDecorDepthBox DecorDepthBox(const CDecorItem& item, const CDecorGridManager& grid);
// The picture's rectangle: its animation's, or the placeholder square's.
ZQ::CRect DecorDepthRect(const CDecorItem& item);

// Which of things[a] and things[b] is nearer the player: 1 a, -1 b, 0 neither can hide the other
// (they stand on each other's diagonal) or their boxes meet. What stands on a base is nearer than
// the base, anything nearer than a covering; else the box on the near side of a line of cells
// that parts the two, along the columns or the rows, when no such line parts them the other way.
int32_t CompareDepth(const std::vector<CDecorDepthThing>& things, size_t a, size_t b);

// The drawing order of a room's things: for every two whose pictures overlap, and for a base and
// what stands on it, the nearer is drawn later. The relation holds only between such pairs, and
// boxes that do not meet give it no cycle, so it is sorted topologically; the rest of the order
// goes by depth on the grid.
class CDecorDepthOrder {
public:
    // Orders the items unless each stands as at the last call (a drag moves only the thing in the
    // hand, which is not among them); true when it ordered them anew.
    bool Update(const std::vector<CDecorItem*>& items, const CDecorGridManager* grid);
    // Orders any things; Update orders the items' things so.
    void Sort(const std::vector<CDecorDepthThing>& things);

    // Indices into the items or things, the farthest first.
    const std::vector<int32_t>& Order() const { return m_order; }
    // For each of them, the length of the longest chain of things drawn before it that each hide
    // the next: the fewest layers under it that keep the order where they overlap.
    const std::vector<int32_t>& Steps() const { return m_steps; }
    // The things of the last order.
    const std::vector<CDecorDepthThing>& Things() const { return m_things; }

private:
    // What the order reads of an item: where it stands and what it shows, and where its picture
    // is (its rectangle follows once the picture is updated there, before the next order).
    struct CKey {
        const CDecorItem* item = nullptr;
        const CItemData* record = nullptr;
        const ZQ::IAnimation* animation = nullptr;
        int32_t anchorX = 0;
        int32_t anchorY = 0;
        float shownX = 0.0f;
        float shownY = 0.0f;
        int32_t motion = 0;
        bool carried = false;
        bool flipped = false;
        bool rotated = false;

        bool operator==(const CKey&) const = default;
    };

    std::vector<CKey> m_keys;
    std::vector<CDecorDepthThing> m_things;
    std::vector<int32_t> m_order;
    std::vector<int32_t> m_steps;
};
