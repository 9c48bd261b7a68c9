#pragma once

#include <string>
#include <vector>

#include "framework/base/RefCount.h"
#include "game/LevelData.h"
#include "rounds/decor/DecorItem.h"

// One task of a room's goal: done when one of its items stands placed in the room.
class CDecorGoalTask : public ZQ::CRefCount {
public:
    explicit CDecorGoalTask(const CGoalTaskData& task) : m_itemNames(&task.itemNames) {}

    // A match releases and clears the given holder, so that one item satisfies one task only.
    bool Matches(TDecorItemHolder& item) const;
    // done := some placed item of the set matches (and is taken out of the set).
    void Evaluate(TDecorItemList& items);

    bool m_done = false;
    const std::vector<std::string>* m_itemNames;  // of the level table, not owned
};

// The goal of a room: its tasks and how far they are done.
class CDecorGoalCard : public ZQ::CRefCount {
public:
    explicit CDecorGoalCard(const CLevelGoalData& goal);

    // 100 once complete or from stage 10 on; otherwise done tasks / tasks × 100, and 0 for a
    // goal without tasks.
    float GetPercent() const;
    std::string GetGoalText() const { return m_goal->text; }
    bool MatchesAnyTask(TDecorItemHolder item) const;
    // Every task in card order against a working copy of the set.
    void EvaluateTasks(TDecorItemList items);
    void SetComplete();

    std::vector<ZQ::THolder<CDecorGoalTask>> m_tasks;
    const CLevelGoalData* m_goal;  // of the level table, not owned
    float m_savedPercent = 0.0f;
    bool m_complete = false;
};

ZQ::THolder<CDecorGoalCard> CreateDecorGoalCard(const CLevelGoalData& goal);

// The name without a trailing "_F", then without a trailing "_back"; a suffix counts only where
// its first occurrence ends the name.
std::string NormaliseDecorItemName(const std::string& name);
// Everything after the first point; a name without one as it is.
std::string StripModulePrefix(const std::string& name);
