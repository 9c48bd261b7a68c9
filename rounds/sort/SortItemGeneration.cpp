// Drawing a level's list of items, building the room from it and bringing back a level that was
// left half-done.
#include <algorithm>
#include <cmath>
#include <string>

#include "framework/base/EngineRef.h"
#include "framework/base/Random.h"
#include "game/GameUtils.h"
#include "game/LevelTable.h"
#include "game/PlayerProfiles.h"
#include "gui/manager/GameManager.h"
#include "platform/Log.h"
#include "rounds/sort/SortGameField.h"

using ZQ::THolder;

namespace {

// Draws run for attempts 0 through kLastAttempt inclusive, so there are up to 101 of them. When
// none reaches the money goal, the list from the last draw is kept.
constexpr int kLastAttempt = 100;

// The C library's random_shuffle over the game's 15-bit generator, so a seed gives the same
// list on every system.
void Shuffle(TSortObjectList& list) {
    // Walks i from 1 upward and swaps element i with one picked from 0..i, so each prefix is
    // shuffled before the next element joins. A list of 0 or 1 elements is left as it is.
    for (size_t i = 1; i < list.size(); ++i) {
        // Each draw gives 15 bits. When i + 1 exceeds 0x7FFF, the loop joins more 15-bit draws
        // into r until the range covers i + 1. For a list of 5, i = 4 needs one draw and picks r %
        // 5.
        uint64_t r = static_cast<uint64_t>(ZQ::Rand() & 0x7FFF);
        for (uint64_t range = 0x7FFF; range < i + 1; range = (range << 15) | 0x7FFF)
            r = (r << 15) | static_cast<uint64_t>(ZQ::Rand() & 0x7FFF);
        std::swap(list[i], list[static_cast<size_t>(r % (i + 1))]);
    }
}

// Prices are summed as whole cents so the goal test compares integers. llround rounds halves away
// from zero, and a price of 2.5 counts as 250.
long long Cents(float value) {
    return std::llround(static_cast<double>(value) * 100.0);
}

}  // namespace

// Runs only when the level is known and its progress record holds no drawn list yet, so a list
// saved earlier is kept. A money goal of zero or less leaves the list empty, and
// ApplyGeneratedItems then keeps every item.
void CSortGameField::GenerateItems() {
    CLevelProgressRecord& record = Progress();
    const CLevelData* level = FindLevel();
    if (!level || !record.generatedItems.empty()) return;
    const int goal = static_cast<int>(level->itemMoneyGoal);
    // Used only in the trace line below.
    const int max = static_cast<int>(level->helperMoneyGoal);
    if (goal <= 0) return;

    ZQ::HGENS::CEngineRef hge;
    // The candidates only need their item records: made without a scene, they show nothing.
    TSortObjectList withHelper, plain;
    for (const CLevelObjectData& object : level->objects) {
        if (object.kind != LEVEL_OBJECT_ITEM) continue;
        THolder<CSortClickObject> candidate = CreateSortClickObject(object, THolder<ZQ::IScene>());
        // An item that IsFindable rejects joins neither pool, so it cannot be drawn.
        if (!IsFindable(*candidate)) {
            hge->System_Log("Level \"%s\": item \"%s\" has no record with a mask; it is never drawn",
                            m_levelName.c_str(), object.itemName.c_str());
            continue;
        }
        (candidate->GetGroupName().empty() ? plain : withHelper).push_back(candidate);
    }
    // Only the candidates there are: a level that offers fewer keeps all of them, and the field
    // lowers its required count to match (BuildObjects).
    const int required = std::max(0, level->itemsRequired);
    // The helped share is helperCount held to 0..required. With 8 required and 3 helpers, 3 helped
    // and 5 plain are wanted. With 10 helpers, all 8 are helped and none are plain, which the next
    // check logs.
    const size_t wantHelped = static_cast<size_t>(std::clamp(level->helperCount, 0, required));
    const size_t wantPlain = static_cast<size_t>(required) - wantHelped;
    if (level->helperCount > required)
        hge->System_Log("Level \"%s\" counts %d helpers for %d items", m_levelName.c_str(),
                        level->helperCount, required);
    // A short pool is only logged. The resizes below take the smaller of pool and wanted count, so
    // the draw holds fewer items.
    if (plain.size() < wantPlain || withHelper.size() < wantHelped)
        hge->System_Log(
            "Level \"%s\" offers %d of %d items without helper and %d of %d with one", m_levelName.c_str(),
            static_cast<int>(std::min(plain.size(), wantPlain)), static_cast<int>(wantPlain),
            static_cast<int>(std::min(withHelper.size(), wantHelped)), static_cast<int>(wantHelped));

    for (int attempt = 0; attempt <= kLastAttempt; ++attempt) {
        // Cleared each attempt so the record holds only the final draw.
        record.generatedItems.clear();
        // Each attempt shuffles fresh copies of the full pools, so the pools stay as built and
        // only the advancing generator makes the draws differ.
        TSortObjectList chosen = plain;
        Shuffle(chosen);
        chosen.resize(std::min(chosen.size(), wantPlain));
        TSortObjectList helped = withHelper;
        Shuffle(helped);
        helped.resize(std::min(helped.size(), wantHelped));
        // Plain items come first in the recorded list, helped ones after them.
        chosen.insert(chosen.end(), helped.begin(), helped.end());

        // sum totals prices and decides the goal; full totals values and only feeds the trace.
        long long sum = 0, full = 0;
        for (const THolder<CSortClickObject>& item : chosen) {
            record.generatedItems.push_back(item->GetItemName());
            sum += Cents(item->GetPrice());
            full += Cents(item->GetValue());
        }
        if (ZQ::Platform::ItemDrawTraceWanted())
            hge->System_Log("#%d Generated: %d(%d), %d(%d)\n", attempt, static_cast<int>(sum / 100), goal,
                            static_cast<int>(full / 100), max);
        // The goal is scaled to cents. A goal of 500 needs sum of at least 50000, which prices of
        // 120.50 and 379.50 just reach.
        if (sum >= static_cast<long long>(goal) * 100) break;
    }
    // Once, after the attempts: the list drawn is kept for this player.
    if (THolder<ZQ::IGameManager> manager = ZQ::GetGameManager()) manager->SaveSettings();
}

// Returns the first scene object with exactly that name, or an empty holder.
THolder<CSortClickObject> CSortGameField::FindInScene(const std::string& itemName) const {
    for (const THolder<CSortClickObject>& object : m_sceneObjects)
        if (object->GetItemName() == itemName) return object;
    return THolder<CSortClickObject>();
}

// Erases only the first holder equal to object; an object not in the scene is left alone.
void CSortGameField::RemoveFromScene(const THolder<CSortClickObject>& object) {
    auto it = std::find(m_sceneObjects.begin(), m_sceneObjects.end(), object);
    if (it != m_sceneObjects.end()) m_sceneObjects.erase(it);
}

void CSortGameField::DiscardObject(const THolder<CSortClickObject>& object) {
    // object may be an element of m_sceneObjects, which erasing would shift. The copy makes the
    // later steps act on the same object.
    THolder<CSortClickObject> keep = object;
    RemoveFromScene(keep);
    RemoveShPartner(keep);
    keep->ReleaseAnimations();
}

void CSortGameField::RemoveShPartner(const THolder<CSortClickObject>& object) {
    if (!object) return;
    // The partner's name is the object's name passed through EraseSubstring with "_repaired", plus
    // "_sh". A scene without that name is left unchanged.
    const std::string partnerName = EraseSubstring("_repaired", object->GetItemName()) + "_sh";
    THolder<CSortClickObject> partner = FindInScene(partnerName);
    if (!partner) return;
    RemoveFromScene(partner);
    partner->ReleaseAnimations();
}

void CSortGameField::ApplyGeneratedItems() {
    const std::vector<std::string>& generated = Progress().generatedItems;
    // With no drawn list, every item stays.
    if (generated.empty()) return;
    // Scanned on a copy: discarding takes objects out of the list, helpers and partners included.
    const TSortObjectList objects = m_sceneObjects;
    for (const THolder<CSortClickObject>& object : objects) {
        if (object->m_kind != LEVEL_OBJECT_ITEM) continue;
        // Items whose m_name is in the drawn list stay.
        if (std::find(generated.begin(), generated.end(), object->m_name) != generated.end()) continue;
        // Skips an object that an earlier discard in this loop already took out.
        if (std::find(m_sceneObjects.begin(), m_sceneObjects.end(), object) == m_sceneObjects.end()) continue;
        // The group name is read before the discard. A grouped item takes its helper, found by
        // that name, out with it.
        const std::string helperName = object->GetGroupName();
        DiscardObject(object);
        if (helperName.empty()) continue;
        if (THolder<CSortClickObject> helper = FindInScene(helperName)) DiscardObject(helper);
    }
}

void CSortGameField::RestoreSavedState() {
    const CLevelProgressRecord& record = Progress();
    // A level with no saved object states is left as built, money included. Otherwise the saved
    // money is added once.
    if (record.objectStates.empty()) return;
    AddMoney(record.moneyEarned);
    // Restored unflagged items go to the item list's layer, or to CScrollList::kLayer when there
    // is no panel or list.
    const int32_t listLayer =
        m_panel && m_panel->m_itemList ? m_panel->m_itemList->m_layer : CScrollList::kLayer;
    for (const CObjectStateRecord& state : record.objectStates) {
        // Lookups use the saved name after EraseSubstring with "_repaired" and take the first
        // scene object with that m_name. A state whose object is not found is skipped.
        const std::string name = EraseSubstring("_repaired", state.objectName);
        THolder<CSortClickObject> object;
        for (const THolder<CSortClickObject>& candidate : m_sceneObjects) {
            if (candidate->m_name == name) {
                object = candidate;
                break;
            }
        }
        if (!object) continue;
        // A set flag restores an item as repaired. Its helper, matched by group name, and that
        // helper's partner leave the scene. The item then switches to its "_repaired" animation
        // and record before leaving the scene itself.
        if (object->m_kind == LEVEL_OBJECT_ITEM && state.flag) {
            m_foundItems.push_back(object);
            const std::string helperName = object->GetGroupName();
            const TSortObjectList objects = m_sceneObjects;
            for (const THolder<CSortClickObject>& helper : objects) {
                if (helperName.empty() || helper->GetItemName() != helperName) continue;
                RemoveShPartner(helper);
                RemoveFromScene(helper);
                helper->ReleaseAnimations();
            }
            RemoveShPartner(object);
            object->SetAnimationSuffix("_repaired");
            object->LookUpItemRecord("_repaired");
            object->m_fitted = false;
            object->m_repaired = true;
            RemoveFromScene(object);
        } else if (object->m_kind == LEVEL_OBJECT_ITEM) {
            object->SetLayers(listLayer);
            m_foundItems.push_back(object);
            RemoveShPartner(object);
            RemoveFromScene(object);
        } else if (object->m_kind == LEVEL_OBJECT_HELPER) {
            // As after a live find: the helper sits in no list slot and takes no click.
            m_foundHelpers.push_back(object);
            RemoveShPartner(object);
            object->m_enabled = false;
            if (object->m_animation) {
                object->m_animation->SetEnabled(false);
                object->m_animation->SetVisible(false);
            }
            RemoveFromScene(object);
        } else {
            // Objects of other kinds get no list entry and no order number.
            continue;
        }
        // Order numbers follow the order of the saved states and start at 1. The third item
        // restored gets 3, which is its index in m_foundItems plus one.
        if (object->m_kind == LEVEL_OBJECT_ITEM)
            object->m_orderNumber = static_cast<int32_t>(m_foundItems.size());
    }
    // The counter equals the number of restored finds, so ItemFound numbers the next live find
    // after them.
    m_findCounter = static_cast<int32_t>(m_foundItems.size());
    // A repair that was still to run when the level was left runs again once play starts.
    for (const THolder<CSortClickObject>& item : m_foundItems) {
        // An unrepaired grouped item whose helper was also restored is paired with the first such
        // helper. QueuePendingRepairs turns the pair into a repair action on the next Update.
        if (item->m_repaired || item->GetGroupName().empty()) continue;
        for (const THolder<CSortClickObject>& helper : m_foundHelpers) {
            if (helper->GetItemName() != item->GetGroupName()) continue;
            m_pendingRepairs.emplace_back(item, helper);
            break;
        }
    }
}

void CSortGameField::SortObjectsByLayer() {
    // Stable: objects on one layer keep their file order.
    for (size_t i = 1; i < m_sceneObjects.size(); ++i) {
        THolder<CSortClickObject> moving = m_sceneObjects[i];
        // An object without an animation sorts as layer 0.
        const int layer = moving->m_animation ? moving->m_animation->GetLayer() : 0;
        size_t j = i;
        // Insertion sort in ascending layer order: layers 2, 0, 1 end as 0, 1, 2.
        while (j > 0) {
            const THolder<CSortClickObject>& before = m_sceneObjects[j - 1];
            const int beforeLayer = before->m_animation ? before->m_animation->GetLayer() : 0;
            if (beforeLayer <= layer) break;
            m_sceneObjects[j] = before;
            --j;
        }
        m_sceneObjects[j] = moving;
    }
}
