/*
 * Lays out and fills the side panel's item slots and its helper rows. CScrollList::Setup arms one
 * fill. For an item list whose slots do not exist yet, it also creates a question-mark placeholder
 * per slot, plus a disabled red and a disabled green variant. LayoutSlots moves all three to the
 * slot's grid position, and Fill then moves the found items into their slots and shows the variant
 * that matches each item's repair state. CHelperScrollList::Init reads the level's helpers once,
 * and its Fill writes a text row per found helper and toggles strike lines it makes on first use.
 * Clear and the destructors destroy every animation the lists made.
 */
#include "rounds/sort/ScrollList.h"

#include <algorithm>
#include <string>

#include "framework/base/EngineRef.h"
#include "framework/properties/GameProperties.h"
#include "game/ItemLibrary.h"
#include "game/LevelTable.h"

using ZQ::TAnimationPtr;
using ZQ::THolder;
using ZQ::TPoint;

namespace {

// Yields an empty animation when there is no scene or the name could not be made; a made one
// starts hidden until Fill enables it.
TAnimationPtr CreateDisabled(const THolder<ZQ::IScene>& scene, const char* name) {
    TAnimationPtr animation = scene ? scene->CreateAnimation(name) : TAnimationPtr();
    if (animation) animation->SetEnabled(false);
    return animation;
}

// Empty entries are skipped; the vector is left empty so that Setup makes a fresh set next time.
void DestroyAll(std::vector<TAnimationPtr>& animations) {
    for (TAnimationPtr& animation : animations)
        if (animation) animation->Destroy();
    animations.clear();
}

// Guards both negative slots and slots whose animation could not be created, since empty entries
// are kept to keep indexes aligned.
bool InRange(int32_t slot, const std::vector<TAnimationPtr>& animations) {
    return slot >= 0 && static_cast<size_t>(slot) < animations.size() &&
           animations[static_cast<size_t>(slot)];
}

}  // namespace

CScrollList::CScrollList(float rowStep, float slotSize) : m_rowStep(rowStep), m_slotSize(slotSize) {}

// The slots leave the scene with their list: a panel made again on the same scene (a replay)
// would otherwise add a set each time.
CScrollList::~CScrollList() {
    Clear();
}

THolder<CScrollList> CreateScrollList(float rowStep, float slotSize) {
    return THolder<CScrollList>(new CScrollList(rowStep, slotSize));
}

// A second Setup with an item list keeps the slots already made, whatever slotCount is now; a
// negative count is taken as 0.
void CScrollList::Setup(int32_t slotCount, bool itemList, const THolder<ZQ::IScene>& scene) {
    m_fillPending = true;
    m_slotCount = std::max(0, slotCount);
    m_itemList = itemList;
    if (!itemList || !m_placeholders.empty()) return;
    for (int32_t i = 0; i < m_slotCount; ++i) {
        // Every slot pushes one entry into each of the three vectors, even an empty one, so slot n
        // is index n in all of them.
        TAnimationPtr placeholder = scene ? scene->CreateAnimation("interface.unknown") : TAnimationPtr();
        if (placeholder) placeholder->Play("_show", 1, false);
        m_placeholders.push_back(placeholder);
        m_redVariants.push_back(CreateDisabled(scene, "interface.unknown_red"));
        m_greenVariants.push_back(CreateDisabled(scene, "interface.unknown_green"));
    }
}

void CScrollList::Clear() {
    DestroyAll(m_placeholders);
    // The variants go with their slots: left behind they would show over the next level's slots.
    DestroyAll(m_redVariants);
    DestroyAll(m_greenVariants);
}

// Columns are 1.5 slot sizes apart. Example: slot 5 with four a row gives column 1, row 1, so x =
// m_firstSlotX + 1.5 * m_slotSize and y = m_firstSlotY + m_rowStep.
TPoint<float> CScrollList::GetSlotPosition(int32_t slot) const {
    const int32_t column = slot % kSlotsPerRow;
    const int32_t row = slot / kSlotsPerRow;
    return TPoint<float>(static_cast<float>(m_firstSlotX) + static_cast<float>(column) * 1.5f * m_slotSize,
                         static_cast<float>(m_firstSlotY) + static_cast<float>(row) * m_rowStep);
}

// Red is checked first; Fill enables only one of the pair, so at most one is ever found enabled
// after it.
TAnimationPtr CScrollList::GetSlotVariant(int32_t slot) const {
    if (InRange(slot, m_redVariants) && m_redVariants[static_cast<size_t>(slot)]->IsEnabled())
        return m_redVariants[static_cast<size_t>(slot)];
    if (InRange(slot, m_greenVariants) && m_greenVariants[static_cast<size_t>(slot)]->IsEnabled())
        return m_greenVariants[static_cast<size_t>(slot)];
    return TAnimationPtr();
}

// Returns early unless m_itemList is set. Fill clears it, so slots move only from a Setup with an
// item list up to the next Fill.
void CScrollList::LayoutSlots(float frameMs) {
    if (!m_itemList) return;
    for (size_t n = 0; n < m_placeholders.size(); ++n) {
        const TPoint<float> at = GetSlotPosition(static_cast<int32_t>(n));
        if (TAnimationPtr& placeholder = m_placeholders[n]) {
            placeholder->SetXY(at.x, at.y);
            placeholder->SetLayer(m_layer);
            placeholder->Update(frameMs);
        }
        if (n < m_redVariants.size() && m_redVariants[n]) m_redVariants[n]->SetXY(at.x, at.y);
        if (n < m_greenVariants.size() && m_greenVariants[n]) m_greenVariants[n]->SetXY(at.x, at.y);
    }
}

void CScrollList::Fill(float frameMs, const TSortObjectList& foundItems, const TAnimationPtr&) {
    LayoutSlots(frameMs);
    // Items are placed only on the first Fill after Setup; later calls skip this block.
    if (m_fillPending) {
        for (size_t i = 0; i < foundItems.size(); ++i) {
            // More found items than slots (cheat collects): the extra ones have no slot to go to.
            if (static_cast<int32_t>(i) >= m_slotCount) break;
            const THolder<CSortClickObject>& item = foundItems[i];
            if (!item) continue;
            const TPoint<float> at = GetSlotPosition(static_cast<int32_t>(i));
            item->PlaceInPanel(at.x, at.y, m_slotSize);
            // Only raises the item when it lies below the list's layer, so a higher layer it
            // already has is kept.
            if (item->m_animation && item->m_animation->GetLayer() < m_layer) item->SetLayers(m_layer);
            if (!m_itemList) continue;
            const int32_t slot = static_cast<int32_t>(i);
            if (InRange(slot, m_placeholders)) m_placeholders[i]->SetEnabled(false);
            // Example: price 10 and repaired price 25 leave 15 to gain, so the red variant shows.
            // Once repaired, or when the repaired price is not above the price, the green one
            // shows.
            const bool nothingToGain =
                item->GetRepairedPrice() - item->GetPrice() <= 0.0f || item->m_repaired;
            if (InRange(slot, m_greenVariants)) m_greenVariants[i]->SetEnabled(nothingToGain);
            if (InRange(slot, m_redVariants)) m_redVariants[i]->SetEnabled(!nothingToGain);
        }
    }
    // Both flags are cleared on every call, so one Setup yields exactly one fill.
    m_fillPending = false;
    m_itemList = false;
}

CHelperScrollList::CHelperScrollList() : CScrollList(45.0f, 30.0f) {}

CHelperScrollList::~CHelperScrollList() {
    DestroyAll(m_strikeLines);
}

THolder<CHelperScrollList> CreateHelperScrollList() {
    return THolder<CHelperScrollList>(new CHelperScrollList);
}

// Rebuilt from scratch on each call; an unknown level leaves no entries.
void CHelperScrollList::Init(const std::string& levelName) {
    m_entries.clear();
    auto level = LevelTable.find(levelName);
    if (level == LevelTable.end()) return;
    ZQ::HGENS::CEngineRef hge;
    for (const CLevelObjectData& object : level->second.objects) {
        if (object.kind != LEVEL_OBJECT_HELPER) continue;
        auto item = ItemLibrary.find(object.itemName);
        if (item == ItemLibrary.end()) {
            hge->System_Log("Level \"%s\": helper \"%s\" has no item record", levelName.c_str(),
                            object.itemName.c_str());
            continue;
        }
        if (m_entries.size() >= static_cast<size_t>(kRows)) {
            hge->System_Log("Level \"%s\": helper \"%s\" refused, the panel has %d helper rows",
                            levelName.c_str(), object.itemName.c_str(), kRows);
            continue;
        }
        m_entries.push_back(CEntry{item->second.displayName, item->second.name});
    }
}

// Without a panel nothing happens, and the strike lines are not made yet.
void CHelperScrollList::Fill(const TSortObjectList& foundItems, const TSortObjectList& sceneObjects,
                             const TAnimationPtr& panel) {
    if (!panel) return;
    // Made once, from the panel's own scene, as line_1 to line_kRows centred on the screen. Empty
    // entries are kept so that row r always uses index r - 1.
    if (m_strikeLines.empty()) {
        THolder<ZQ::IScene> scene = panel->GetOwner();
        THolder<ZQ::CGameProperties> properties = ZQ::GetGameProperties();
        const float cx = static_cast<float>(properties->m_width) * 0.5f;
        const float cy = static_cast<float>(properties->m_height) * 0.5f;
        for (int line = 1; line <= kRows; ++line) {
            TAnimationPtr strike = CreateDisabled(scene, ("interface.line_" + std::to_string(line)).c_str());
            if (strike) strike->SetXY(cx, cy);
            m_strikeLines.push_back(strike);
        }
    }
    // An item belongs to a helper when its group name equals the helper's name; the helper is in
    // the room while a scene object still carries that item name.
    auto itemFound = [&](const std::string& helperName) {
        return std::any_of(foundItems.begin(), foundItems.end(), [&](const THolder<CSortClickObject>& item) {
            return item && item->GetGroupName() == helperName;
        });
    };
    auto inRoom = [&](const std::string& helperName) {
        return std::any_of(sceneObjects.begin(), sceneObjects.end(),
                           [&](const THolder<CSortClickObject>& object) {
                               return object && object->GetItemName() == helperName;
                           });
    };
    // A row is taken only once its helper's item was found: the rows list unlocked helpers in
    // level order, with no gap and no row overwritten by a helper still locked.
    int row = 0;
    for (const CEntry& entry : m_entries) {
        if (!itemFound(entry.name)) continue;
        ++row;
        panel->SetChildText("_helper_text_" + std::to_string(row), entry.text);
        // row never exceeds the entry count, which Init keeps at most kRows, so the index stays
        // inside m_strikeLines.
        const TAnimationPtr& strike = m_strikeLines[static_cast<size_t>(row - 1)];
        if (strike) strike->SetEnabled(!inRoom(entry.name));
    }
    // Blanks the rows after the last one used. Example: two helpers found leaves row at 2, so only
    // row 3 is cleared.
    for (++row; row <= kRows; ++row) {
        panel->SetChildText("_helper_text_" + std::to_string(row), L" ");
        const TAnimationPtr& strike = m_strikeLines[static_cast<size_t>(row - 1)];
        if (strike) strike->SetEnabled(false);
    }
}
