#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/base/Geometry.h"
#include "framework/base/RefCount.h"
#include "framework/model/SceneInterfaces.h"
#include "rounds/sort/SortClickObject.h"

using TSortObjectList = std::vector<ZQ::THolder<CSortClickObject>>;

// The panel's grid of item slots, four a row: each slot shows a question mark until an item was
// found, then the item shrunk into it over a red variant (it can still be repaired) or a green
// one (nothing more to gain).
class CScrollList : public ZQ::CRefCount {
public:
    static constexpr int32_t kLayer = 3280;
    static constexpr int kSlotsPerRow = 4;

    CScrollList(float rowStep, float slotSize);
    ~CScrollList() override;

    // Arms the next Fill; an item list makes its slot animations the first time.
    void Setup(int32_t slotCount, bool itemList, const ZQ::THolder<ZQ::IScene>& scene);
    // Destroys the slot animations and their variants.
    void Clear();
    void LayoutSlots(float frameMs);
    // Places the found items in their slots, in finding order; items beyond the slots stay where
    // they are.
    void Fill(float frameMs, const TSortObjectList& foundItems, const ZQ::TAnimationPtr& panel);
    ZQ::TPoint<float> GetSlotPosition(int32_t slot) const;
    // The red variant when it shows, else the green one when it shows, else none.
    ZQ::TAnimationPtr GetSlotVariant(int32_t slot) const;

    int32_t m_layer = kLayer;
    float m_rowStep;
    float m_slotSize;
    int32_t m_firstSlotX = 0;
    int32_t m_firstSlotY = 0;
    bool m_fillPending = false;
    bool m_itemList = false;
    int32_t m_slotCount = 0;
    std::vector<ZQ::TAnimationPtr> m_placeholders;
    std::vector<ZQ::TAnimationPtr> m_redVariants;
    std::vector<ZQ::TAnimationPtr> m_greenVariants;
};

// The panel's helper rows: the helpers whose items were found, struck through once the helper
// itself was found. The panel art has three rows.
class CHelperScrollList : public CScrollList {
public:
    static constexpr int kRows = 3;

    struct CEntry {
        std::wstring text;
        std::string name;
    };

    CHelperScrollList();
    ~CHelperScrollList() override;

    // One entry per helper object of the level, in level order; a fourth and later helper are
    // refused with a log line.
    void Init(const std::string& levelName);
    void Fill(const TSortObjectList& foundItems, const TSortObjectList& sceneObjects,
              const ZQ::TAnimationPtr& panel);

    std::vector<CEntry> m_entries;
    std::vector<ZQ::TAnimationPtr> m_strikeLines;
};

ZQ::THolder<CScrollList> CreateScrollList(float rowStep, float slotSize);
ZQ::THolder<CHelperScrollList> CreateHelperScrollList();
