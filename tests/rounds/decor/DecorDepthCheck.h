#pragma once

#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "rounds/decor/DecorGameField.h"
#include "rounds/decor/DecorSelecter.h"

namespace DecorTest {

// What the player must see of a room's drawing order, judged from the grid alone: of every two
// things of the room whose pictures overlap on the screen the nearer is drawn later; the thing in
// the hand is drawn over the whole room and what it carries over it, its red sign over them all;
// every layer of the room lies between the panel's star burst and the catalogue. Nearer is read
// off the cells each thing takes on the grid: what stands on a base is nearer than the base, what
// stands on a covering nearer than the covering, and of two things one wholly in front of the
// other along the columns or the rows is nearer unless the other is wholly in front of it along
// the other axis (a thing on the other's diagonal may be drawn either way). A fixed thing takes
// the cells the level marks under it. Empty when it holds, else one line per fault (the first
// few, and a count). One check may judge many rooms: it keeps the cells it found for each thing's
// look and place.
class CDecorDepthCheck {
public:
    std::string Faults(const CDecorGameField& field) {
        m_field = &field;
        m_faults.str("");
        m_count = 0;
        if (!field.m_gridManager) return "";
        if (!m_scratch || m_scratch->m_level != field.m_gridManager->m_level) {
            const CDecorGridManager& own = *field.m_gridManager;
            m_scratch = new CDecorGridManager(*own.m_level, own.m_floorMin.x, own.m_floorMin.y,
                                              own.m_floorMax.x, own.m_floorMax.y);
            m_stamped.clear();
        }
        std::vector<const CDecorItem*> room;
        for (const TDecorItemHolder& item : m_field->m_items) {
            if (!item || InHand(*item)) continue;
            if (item->GetPlacement() == DECOR_PLACE_FREE && item->IsVariant()) continue;
            room.push_back(item.Get());
            if (item->m_layer <= CDecorGameField::kStarParticleLayer ||
                item->m_layer >= CDecorSelecter::kButtonLayer)
                Fault() << Name(*item) << " lies on layer " << item->m_layer
                        << ", not over the panel's star burst and under the catalogue\n";
        }
        for (size_t a = 0; a < room.size(); ++a)
            for (size_t b = a + 1; b < room.size(); ++b)
                CheckPair(*room[a], *room[b]);
        CheckHand(room);
        if (m_count > kShown) m_faults << "and " << m_count - kShown << " more\n";
        return m_faults.str();
    }

    // The cells of a thing: columns [left, right), rows [top, bottom); empty when the grid gives it none.
    ZQ::CRect Cells(const CDecorItem& item) {
        if (item.GetPlacement() == DECOR_PLACE_FIXED) return FixedCells(item);
        // The cells the grid changes when the thing alone is stamped where it stands.
        const auto key = std::make_tuple(item.m_itemRecord, item.m_anchorX, item.m_anchorY, item.m_rotated);
        const auto known = m_stamped.find(key);
        if (known != m_stamped.end()) return known->second;
        CDecorGrid& grid = Scratch();
        constexpr int32_t kMark = 99;
        TGridCell near;
        m_scratch->ClassifyPoint(near, item.m_anchorX, item.m_anchorY);
        const ZQ::CRect area{near.x - 8, near.y - 8, near.x + 9, near.y + 9};
        for (int32_t column = area.left; column < area.right; ++column)
            for (int32_t row = area.top; row < area.bottom; ++row)
                grid.SetCell(column, row, kMark);
        m_scratch->StampItem(item);
        ZQ::CRect cells{CGrid::kSize, CGrid::kSize, -1, -1};
        for (int32_t column = area.left; column < area.right; ++column) {
            for (int32_t row = area.top; row < area.bottom; ++row) {
                if (!CGrid::IsInside(column, row) || grid.GetCell(column, row) == kMark) continue;
                cells = ZQ::CRect{std::min(cells.left, column), std::min(cells.top, row),
                                  std::max(cells.right, column + 1), std::max(cells.bottom, row + 1)};
            }
        }
        grid.CopyFromLevel(TGridCell(area.left, area.top), area.right - area.left, area.bottom - area.top);
        if (cells.right < 0) cells = ZQ::CRect{};
        m_stamped[key] = cells;
        return cells;
    }

    static std::string Name(const CDecorItem& item) {
        std::ostringstream out;
        out << item.GetRecordName() << " at (" << item.m_anchorX << ", " << item.m_anchorY << ") layer "
            << item.m_layer;
        return out.str();
    }

private:
    // The first faults are shown, the rest counted.
    static constexpr int kShown = 20;
    std::ostream& Fault() {
        ++m_count;
        m_hidden.str("");
        return m_count <= kShown ? static_cast<std::ostream&>(m_faults) : m_hidden;
    }

    bool InHand(const CDecorItem& item) const {
        const TDecorItemHolder& held = m_field->m_heldItem;
        return held && (held.Get() == &item || held->Carries(&item));
    }

    CDecorGrid& Scratch() { return m_scratch->Grid(); }

    // The level's occupied cells (code 4) next to where the level stands the thing.
    ZQ::CRect FixedCells(const CDecorItem& item) {
        const CLevelObjectData* object = item.m_levelObject;
        if (!object) return ZQ::CRect{};
        const CDecorGrid& grid = Scratch();
        TGridCell at;
        m_scratch->ClassifyPoint(at, static_cast<int>(object->x), static_cast<int>(object->y));
        std::vector<TGridCell> open;
        for (int32_t dc = -1; dc <= 1; ++dc)
            for (int32_t dr = -2; dr <= 1; ++dr)
                if (grid.GetLevelCell(at.x + dc, at.y + dr) == DECOR_CELL_OCCUPIED)
                    open.emplace_back(at.x + dc, at.y + dr);
        ZQ::CRect cells{CGrid::kSize, CGrid::kSize, -1, -1};
        std::vector<TGridCell> seen;
        while (!open.empty()) {
            const TGridCell cell = open.back();
            open.pop_back();
            if (std::find(seen.begin(), seen.end(), cell) != seen.end()) continue;
            seen.push_back(cell);
            cells = ZQ::CRect{std::min(cells.left, cell.x), std::min(cells.top, cell.y),
                              std::max(cells.right, cell.x + 1), std::max(cells.bottom, cell.y + 1)};
            for (const TGridCell& step :
                 {TGridCell(1, 0), TGridCell(-1, 0), TGridCell(0, 1), TGridCell(0, -1)}) {
                const TGridCell next(cell.x + step.x, cell.y + step.y);
                if (grid.GetLevelCell(next.x, next.y) == DECOR_CELL_OCCUPIED) open.push_back(next);
            }
        }
        return cells.right < 0 ? ZQ::CRect{} : cells;
    }

    static bool Covers(const CDecorItem& item) { return item.GetKind() == DECOR_ITEM_NOT_ON_BASE; }

    // The one of a and b that must be drawn later, or none.
    const CDecorItem* Nearer(const CDecorItem& a, const CDecorItem& b) {
        if (a.Carries(&b)) return &b;
        if (b.Carries(&a)) return &a;
        const ZQ::CRect p = Cells(a);
        const ZQ::CRect q = Cells(b);
        if (p.IsEmpty() || q.IsEmpty()) return nullptr;
        const bool aInFront = p.left >= q.right || p.top >= q.bottom;
        const bool bInFront = q.left >= p.right || q.top >= p.bottom;
        if (Covers(a) != Covers(b)) {
            // Flat on the floor: what stands on it or in front of it is over it; one behind it
            // can neither hide it nor be hidden by it.
            const bool flatInFront = Covers(a) ? aInFront : bInFront;
            return flatInFront ? nullptr : Covers(a) ? &b : &a;
        }
        if (aInFront && !bInFront) return &a;
        if (bInFront && !aInFront) return &b;
        return nullptr;
    }

    void CheckPair(const CDecorItem& a, const CDecorItem& b) {
        const CDecorItem* nearer = Nearer(a, b);
        if (!nearer) return;
        const bool carried = a.Carries(&b) || b.Carries(&a);
        ZQ::CRect both;
        if (!carried && !ZQ::IntersectRect(Picture(a), Picture(b), both)) return;
        const CDecorItem& farther = nearer == &a ? b : a;
        if (nearer->m_layer > farther.m_layer) return;
        const ZQ::CRect n = Cells(*nearer);
        const ZQ::CRect f = Cells(farther);
        Fault() << Name(*nearer) << " (cells " << n.left << ".." << n.right - 1 << ", " << n.top << ".."
                << n.bottom - 1 << ") is nearer than " << Name(farther) << " (cells " << f.left << ".."
                << f.right - 1 << ", " << f.top << ".." << f.bottom - 1 << ") but drawn under it\n";
    }

    static ZQ::CRect Picture(const CDecorItem& item) {
        ZQ::CRect box;
        if (const ZQ::TAnimationPtr animation = item.GetAnimation()) animation->GetBoundingRect(box);
        return box;
    }

    void CheckHand(const std::vector<const CDecorItem*>& room) {
        const TDecorItemHolder& held = m_field->m_heldItem;
        if (!held) return;
        int32_t top = 0;
        for (const CDecorItem* item : room)
            top = std::max(top, item->m_layer);
        if (held->m_layer <= top || held->m_layer <= CDecorSelecter::kArrowLayer)
            Fault() << "the held " << Name(*held) << " is not drawn over the room and the catalogue\n";
        int32_t over = held->m_layer;
        for (const TDecorItemHolder& carried : held->m_itemsOnTop) {
            if (carried->m_layer <= held->m_layer)
                Fault() << Name(*carried) << " is drawn under the held " << Name(*held) << "\n";
            over = std::max(over, carried->m_layer);
        }
        if (held->m_redSign && held->m_redSign->GetLayer() <= over)
            Fault() << "the held " << Name(*held) << "'s red sign lies on layer "
                    << held->m_redSign->GetLayer() << ", not over all it carries\n";
    }

    const CDecorGameField* m_field = nullptr;
    ZQ::THolder<CDecorGridManager> m_scratch;
    std::map<std::tuple<const CItemData*, int32_t, int32_t, bool>, ZQ::CRect> m_stamped;
    std::ostringstream m_faults;
    std::ostringstream m_hidden;
    int m_count = 0;
};

}  // namespace DecorTest
