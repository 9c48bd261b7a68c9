#include "rounds/decor/DecorDepthOrder.h"

#include <algorithm>
#include <functional>
#include <queue>
#include <tuple>
#include <utility>

#include "rounds/decor/DecorGrid.h"

namespace {

// Twice the depth of the box's middle on the grid: the farther, the smaller.
int32_t Depth(const CDecorDepthBox& box) {
    return box.colMin + box.colMax + box.rowMin + box.rowMax;
}

bool Overlap(const ZQ::CRect& a, const ZQ::CRect& b) {
    ZQ::CRect both;
    return ZQ::IntersectRect(a, b, both);
}

}  // namespace

CDecorDepthBox DecorDepthBox(const CDecorItem& item, const CDecorGridManager& grid) {
    CDecorDepthBox box;
    box.height = item.GetKind() == DECOR_ITEM_NOT_ON_BASE ? CDecorDepthBox::HEIGHT_FLAT
                 : item.m_carried                         ? CDecorDepthBox::HEIGHT_ON_TOP
                                                          : CDecorDepthBox::HEIGHT_STANDING;
    // A fixed thing is never stamped and keeps no anchor: it stands where its level object puts
    // it, on the cells the level marks under it.
    const CLevelObjectData* object = item.m_levelObject;
    const bool fixed = item.GetPlacement() == DECOR_PLACE_FIXED && object;
    const int x = fixed ? static_cast<int>(object->x) : item.m_anchorX;
    const int y = fixed ? static_cast<int>(object->y) : item.m_anchorY;
    ZQ::CRect cells;
    if (!grid.TakenCells(item, x, y, cells)) {
        // Nowhere in the room (a thing with no place yet): where the grid last put it.
        cells = ZQ::CRect{item.m_cellColumn, item.m_cellRow - item.GetFootprintHeight(),
                          item.m_cellColumn + item.GetFootprintWidth(), item.m_cellRow};
    }
    box.colMin = cells.left;
    box.colMax = cells.right;
    box.rowMin = cells.top;
    box.rowMax = cells.bottom;
    return box;
}

ZQ::CRect DecorDepthRect(const CDecorItem& item) {
    ZQ::CRect rect;
    if (const ZQ::TAnimationPtr animation = item.GetAnimation()) {
        animation->GetBoundingRect(rect);
        return rect;
    }
    const int32_t half = CDecorItem::kPlaceholderHalfSize;
    return ZQ::CRect{item.m_anchorX - half, item.m_anchorY - half, item.m_anchorX + half,
                     item.m_anchorY + half};
}

int32_t CompareDepth(const std::vector<CDecorDepthThing>& things, size_t a, size_t b) {
    const CDecorDepthBox& p = things[a].box;
    const CDecorDepthBox& q = things[b].box;
    // What stands on a top is over its base; a covering lies under whatever else it meets.
    if (q.height == CDecorDepthBox::HEIGHT_ON_TOP && q.base == static_cast<int32_t>(a)) return -1;
    if (p.height == CDecorDepthBox::HEIGHT_ON_TOP && p.base == static_cast<int32_t>(b)) return 1;
    const bool pFlat = p.height == CDecorDepthBox::HEIGHT_FLAT;
    const bool qFlat = q.height == CDecorDepthBox::HEIGHT_FLAT;
    if (pFlat != qFlat) return pFlat ? -1 : 1;
    // The player looks from beyond the last column and row: a box wholly past a line of cells
    // is on the player's side of it.
    const bool pNear = p.colMin >= q.colMax || p.rowMin >= q.rowMax;
    const bool qNear = q.colMin >= p.colMax || q.rowMin >= p.rowMax;
    if (pNear == qNear) return 0;
    return pNear ? 1 : -1;
}

bool CDecorDepthOrder::Update(const std::vector<CDecorItem*>& items, const CDecorGridManager* grid) {
    bool same = m_keys.size() == items.size();
    m_keys.resize(items.size());
    for (size_t i = 0; i < items.size(); ++i) {
        CDecorItem& item = *items[i];
        ZQ::IAnimation* animation = item.m_animation.Get();
        const ZQ::TPoint<float> shown = animation ? *animation->GetPosition() : ZQ::TPoint<float>();
        const CKey key{&item,   item.m_itemRecord, animation,      item.m_anchorX, item.m_anchorY, shown.x,
                       shown.y, item.m_motion,     item.m_carried, item.m_flipped, item.m_rotated};
        if (m_keys[i] == key) continue;
        m_keys[i] = key;
        same = false;
    }
    if (same) return false;
    std::vector<CDecorDepthThing> things(items.size());
    for (size_t i = 0; i < items.size(); ++i) {
        if (grid) things[i].box = DecorDepthBox(*items[i], *grid);
        things[i].rect = DecorDepthRect(*items[i]);
    }
    // What stands on a top knows its base among them.
    for (size_t i = 0; i < items.size(); ++i)
        for (const TDecorItemHolder& top : items[i]->m_itemsOnTop)
            for (size_t j = 0; j < items.size(); ++j)
                if (items[j] == top.Get()) things[j].box.base = static_cast<int32_t>(i);
    Sort(things);
    return true;
}

void CDecorDepthOrder::Sort(const std::vector<CDecorDepthThing>& things) {
    m_things = things;
    const size_t count = m_things.size();
    std::vector<std::vector<int32_t>> later(count);
    std::vector<int32_t> before(count, 0);
    for (size_t a = 0; a < count; ++a) {
        for (size_t b = a + 1; b < count; ++b) {
            const CDecorDepthThing& p = m_things[a];
            const CDecorDepthThing& q = m_things[b];
            const bool carried =
                (p.box.height == CDecorDepthBox::HEIGHT_ON_TOP && p.box.base == static_cast<int32_t>(b)) ||
                (q.box.height == CDecorDepthBox::HEIGHT_ON_TOP && q.box.base == static_cast<int32_t>(a));
            if (!carried && !Overlap(p.rect, q.rect)) continue;
            const int32_t nearer = CompareDepth(m_things, a, b);
            if (nearer == 0) continue;
            const size_t from = nearer > 0 ? b : a;
            const size_t to = nearer > 0 ? a : b;
            later[from].push_back(static_cast<int32_t>(to));
            ++before[to];
        }
    }
    // Of the things free to go, the farthest first.
    using TKey = std::tuple<int32_t, int32_t, int32_t>;
    auto key = [&](size_t i) {
        return TKey(Depth(m_things[i].box), m_things[i].box.height, static_cast<int32_t>(i));
    };
    std::priority_queue<TKey, std::vector<TKey>, std::greater<TKey>> free;
    for (size_t i = 0; i < count; ++i)
        if (before[i] == 0) free.push(key(i));
    m_order.clear();
    m_steps.assign(count, 0);
    std::vector<bool> done(count, false);
    while (m_order.size() < count) {
        if (free.empty()) {
            // Only boxes that meet, which no room the grid lets stand has, can close a cycle: the
            // farthest of it goes first.
            size_t first = count;
            for (size_t i = 0; i < count; ++i)
                if (!done[i] && (first == count || key(i) < key(first))) first = i;
            before[first] = 0;
            free.push(key(first));
        }
        const size_t next = static_cast<size_t>(std::get<2>(free.top()));
        free.pop();
        if (done[next]) continue;
        done[next] = true;
        m_order.push_back(static_cast<int32_t>(next));
        for (const int32_t to : later[next]) {
            m_steps[static_cast<size_t>(to)] = std::max(m_steps[static_cast<size_t>(to)], m_steps[next] + 1);
            if (!done[static_cast<size_t>(to)] && --before[static_cast<size_t>(to)] == 0) free.push(key(to));
        }
    }
}
