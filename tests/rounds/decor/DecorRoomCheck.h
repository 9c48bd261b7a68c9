#pragma once

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "rounds/decor/DecorGameField.h"

namespace DecorTest {

// What a room must always be, whatever the player did: every item the grid holds stands where
// the placement rules let it stand, on the floor, a wall, a covering or the whole of a base that
// carries it and is drawn over that base; nothing overlaps but on a base; nothing floats; the
// grid is the room's; the money and what the room's things cost add up to what the player had.
// Empty when it holds, else one line per fault.
class CDecorRoomCheck {
public:
    CDecorRoomCheck(const CDecorGameField& field, float money) : m_field(field), m_money(money) {}

    std::string Faults() {
        m_faults.str("");
        if (!m_field.m_gridManager) return "no grid";
        CheckLists();
        for (const TDecorItemHolder& item : m_field.m_items)
            if (item && m_field.IsOnGrid(*item)) CheckStanding(item);
        CheckGrid();
        CheckMoney();
        return m_faults.str();
    }

    // What the player paid for a thing in the room: catalogue things their price, a fixed
    // thing its variant's (the room's own look costs nothing), the rest nothing.
    static float Value(const CDecorItem& item) {
        const int32_t placement = item.GetPlacement();
        if (placement == DECOR_PLACE_FREE) return 0.0f;
        return item.GetPrice();
    }

    static std::string Name(const CDecorItem& item) {
        std::ostringstream out;
        out << item.GetRecordName() << " at (" << item.m_anchorX << ", " << item.m_anchorY << ")";
        return out.str();
    }

private:
    void CheckLists() {
        const TDecorItemList& items = m_field.m_items;
        for (size_t i = 0; i < items.size(); ++i) {
            if (!items[i]) m_faults << "an empty holder is listed\n";
            for (size_t j = i + 1; j < items.size(); ++j)
                if (items[i] == items[j]) m_faults << Name(*items[i]) << " is listed twice\n";
            if (!items[i]) continue;
            for (const TDecorItemHolder& top : items[i]->m_itemsOnTop)
                if (std::find(items.begin(), items.end(), top) == items.end())
                    m_faults << Name(*items[i]) << " carries " << Name(*top)
                             << ", which is not in the room\n";
        }
        if (m_field.m_heldItem && std::find(items.begin(), items.end(), m_field.m_heldItem) == items.end())
            m_faults << "the held " << Name(*m_field.m_heldItem) << " is not listed\n";
    }

    static int32_t Layer(const CDecorItem& item) {
        if (item.m_carried) return 2;
        return item.GetKind() == DECOR_ITEM_NOT_ON_BASE ? 0 : 1;
    }

    // A grid of the level with the given items stamped, coverings first, carried things last.
    ZQ::THolder<CDecorGridManager> Stamped(const TDecorItemList& items) const {
        const CDecorGridManager& own = *m_field.m_gridManager;
        ZQ::THolder<CDecorGridManager> grid(new CDecorGridManager(
            *own.m_level, own.m_floorMin.x, own.m_floorMin.y, own.m_floorMax.x, own.m_floorMax.y));
        for (int32_t layer = 0; layer < 3; ++layer)
            for (const TDecorItemHolder& item : items)
                if (Layer(*item) == layer) grid->StampItem(*item);
        return grid;
    }

    TDecorItemList OnGrid() const {
        TDecorItemList out;
        for (const TDecorItemHolder& item : m_field.m_items)
            if (item && m_field.IsOnGrid(*item)) out.push_back(item);
        return out;
    }

    static bool Inside(const ZQ::CRect& inner, const ZQ::CRect& outer) {
        return outer.left <= inner.left && inner.right <= outer.right && outer.top <= inner.top &&
               inner.bottom <= outer.bottom;
    }

    void CheckStanding(const TDecorItemHolder& item) {
        const std::string name = Name(*item);
        std::vector<TDecorItemHolder> bases;
        for (const TDecorItemHolder& other : m_field.m_items)
            if (other && other->Carries(item.Get())) bases.push_back(other);
        if (item->m_carried != (bases.size() == 1))
            m_faults << name << ": carried flag " << item->m_carried << " but " << bases.size() << " bases\n";
        const int32_t kind = item->GetKind();
        if (kind == DECOR_ITEM_ON_SURFACE && bases.empty()) m_faults << name << " stands on no base\n";
        if (bases.size() == 1) {
            const CDecorItem& base = *bases.front();
            if (base.m_carried) m_faults << name << " stands on a carried base\n";
            if (!m_field.IsOnGrid(base)) m_faults << name << " stands on a base off the grid\n";
            if (!Inside(CDecorGameField::FloorCells(*item), CDecorGameField::FloorCells(base)))
                m_faults << name << " hangs over the edge of " << Name(base) << "\n";
            // The scene draws by layer: lower first.
            if (item->m_layer <= base.m_layer) m_faults << name << " is drawn under " << Name(base) << "\n";
        }
        // The rest of the room without the item and what stands on it; a covering is tested
        // against the other coverings only, as what stands on it may stand there.
        TDecorItemList others;
        for (const TDecorItemHolder& other : OnGrid()) {
            if (other == item || item->Carries(other.Get())) continue;
            if (kind == DECOR_ITEM_NOT_ON_BASE && other->GetKind() != DECOR_ITEM_NOT_ON_BASE) continue;
            others.push_back(other);
        }
        const ZQ::THolder<CDecorGridManager> grid = Stamped(others);
        if (!grid->CanPlace(*item)) m_faults << name << " stands where it may not\n";
        if (!item->m_carried && (kind == DECOR_ITEM_ON_FLOOR || kind == DECOR_ITEM_ON_SURFACE)) {
            const ZQ::CRect cells = CDecorGameField::FloorCells(*item);
            for (int32_t column = cells.left; column < cells.right; ++column)
                for (int32_t row = cells.top; row < cells.bottom; ++row)
                    if (CGrid::IsInside(TGridCell(column, row)) &&
                        grid->Grid().GetCell(column, row) == DECOR_CELL_SURFACE)
                        m_faults << name << " stands on a top that does not carry it\n";
        }
    }

    void CheckGrid() {
        const ZQ::THolder<CDecorGridManager> expected = Stamped(OnGrid());
        const CDecorGrid& own = m_field.m_gridManager->Grid();
        for (int32_t column = 0; column < CGrid::kSize; ++column) {
            for (int32_t row = 0; row < CGrid::kSize; ++row) {
                if (own.GetCell(column, row) == expected->Grid().GetCell(column, row)) continue;
                m_faults << "grid cell (" << column << ", " << row << ") is " << own.GetCell(column, row)
                         << ", the room makes it " << expected->Grid().GetCell(column, row) << "\n";
                return;
            }
        }
    }

    void CheckMoney() {
        float total = m_field.m_decorMoney;
        for (const TDecorItemHolder& item : m_field.m_items)
            if (item) total += Value(*item);
        for (const TDecorItemHolder* covering : {&m_field.m_floorCovering, &m_field.m_wallCovering})
            if (*covering) total += Value(**covering);
        if (total != m_money)
            m_faults << "money and the room's worth make " << total << ", not " << m_money << "\n";
    }

    const CDecorGameField& m_field;
    float m_money;
    std::ostringstream m_faults;
};

}  // namespace DecorTest
