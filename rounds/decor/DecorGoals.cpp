/*
 * Tracks how far a room's decoration goal is done by matching placed decor items against the item
 * names of each goal task. A card builds one task per task record of the goal. EvaluateTasks hands
 * each task, in card order, the same copy of the item list. A task takes the first placed item
 * whose animation name matches one of its names, ignoring the module prefix and view suffixes. The
 * matched holder is cleared in that copy, so a later task cannot count the same item. GetPercent
 * turns the done flags into a percentage unless the card is complete or the profile's stage
 * overrides it.
 */
#include "rounds/decor/DecorGoals.h"

#include "game/PlayerProfiles.h"
#include "game/ProfileVariables.h"

namespace {

// Removes suffix when its first occurrence in name is at the very end.
void StripSuffixAtEnd(std::string& name, const std::string& suffix) {
    const size_t at = name.find(suffix);
    // Example: "chair_back" with "_back" is found at 5, and 5 + 5 equals the length 10, so it
    // becomes "chair". "a_F_F" with "_F" is found first at 1, and 1 + 2 is not 5, so it stays as
    // it is.
    if (at != std::string::npos && at + suffix.size() == name.size()) name.erase(at);
}

}  // namespace

std::string NormaliseDecorItemName(const std::string& name) {
    std::string result = name;
    // "_F" goes before "_back" so that "chair_back_F" becomes "chair_back" and then "chair". In
    // this way all four view names of an item reduce to its base name.
    StripSuffixAtEnd(result, "_F");
    StripSuffixAtEnd(result, "_back");
    return result;
}

std::string StripModulePrefix(const std::string& name) {
    const size_t dot = name.find('.');
    return dot == std::string::npos ? name : name.substr(dot + 1);
}

bool CDecorGoalTask::Matches(TDecorItemHolder& item) const {
    if (!item || !m_itemNames) return false;
    const ZQ::TAnimationPtr animation = item->GetAnimation();
    if (!animation) return false;
    // Only the animation side loses its view suffixes; the task names lose just their module
    // prefix, so they must be written as base names.
    const std::string itemName = NormaliseDecorItemName(StripModulePrefix(animation->GetName()));
    for (const std::string& name : *m_itemNames) {
        if (StripModulePrefix(name) == itemName) {
            item.Reset();
            return true;
        }
    }
    return false;
}

void CDecorGoalTask::Evaluate(TDecorItemList& items) {
    // Cleared on every evaluation, so a task whose item was lifted or moved off its place stops
    // counting as done.
    m_done = false;
    for (TDecorItemHolder& item : items) {
        if (!item || item->m_motion != DECOR_MOTION_PLACED) continue;
        if (Matches(item)) {
            m_done = true;
            return;
        }
    }
}

CDecorGoalCard::CDecorGoalCard(const CLevelGoalData& goal) : m_goal(&goal) {
    for (const CGoalTaskData& task : goal.tasks)
        m_tasks.push_back(ZQ::THolder<CDecorGoalTask>(new CDecorGoalTask(task)));
}

float CDecorGoalCard::GetPercent() const {
    const CPlayerProfile& profile = GetCurrentProfile();
    auto stage = profile.numberVars.find(NUMVAR_STAGE);
    if ((stage != profile.numberVars.end() && stage->second >= 10.0f) || m_complete) return 100.0f;
    // A goal without tasks has nothing done: 0 %, not 0 / 0.
    if (m_tasks.empty()) return 0.0f;
    int done = 0;
    for (const ZQ::THolder<CDecorGoalTask>& task : m_tasks)
        if (task->m_done) ++done;
    return static_cast<float>(done) / static_cast<float>(m_tasks.size()) * 100.0f;
}

bool CDecorGoalCard::MatchesAnyTask(TDecorItemHolder item) const {
    for (const ZQ::THolder<CDecorGoalTask>& task : m_tasks) {
        // Each task gets its own copy of the holder, because a match clears the holder it is given
        // and the caller's item must stay intact.
        TDecorItemHolder probe = item;
        if (task->Matches(probe)) return true;
    }
    return false;
}

void CDecorGoalCard::EvaluateTasks(TDecorItemList items) {
    for (const ZQ::THolder<CDecorGoalTask>& task : m_tasks)
        task->Evaluate(items);
}

void CDecorGoalCard::SetComplete() {
    // Read before m_complete is set, so it keeps the real task fraction rather than the 100 that
    // completion would force (unless stage 10 already gives 100).
    m_savedPercent = GetPercent();
    m_complete = true;
}

ZQ::THolder<CDecorGoalCard> CreateDecorGoalCard(const CLevelGoalData& goal) {
    return ZQ::THolder<CDecorGoalCard>(new CDecorGoalCard(goal));
}
