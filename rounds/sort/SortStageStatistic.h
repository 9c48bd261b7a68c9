#pragma once

#include <cstdint>
#include <string>

#include "framework/base/RefCount.h"

// The figures of one hidden-object stage ("Stage<s>_1" to "Stage<s>_<count>") that the current
// player reached and that the levels require. It keeps no figures itself: every question reads
// the player's progress and the level records at that moment, and only reads them, so asking
// about a level never played adds nothing to the player's save (missing counts as 0).
class CSortStageStatistic : public ZQ::CRefCount {
public:
    static ZQ::THolder<CSortStageStatistic> Create(int32_t stage, int32_t levelCount);

    CSortStageStatistic(int32_t stage, int32_t levelCount) : m_stage(stage), m_levelCount(levelCount) {}

    std::string GetLevelName(int32_t n) const;
    float GetLevelMoney(int32_t n) const;
    float GetLevelMoneyGoal(int32_t n) const;
    int32_t GetLevelItemsFound(int32_t n) const;
    int32_t GetLevelHelpersFound(int32_t n) const;
    int32_t GetLevelItemsRequired(int32_t n) const;
    int32_t GetLevelHelperCount(int32_t n) const;
    // The stage clock lives on the stage's first level.
    float GetStageTimeUsed() const;
    float GetStageTimeLimit() const;
    float GetTotalMoney() const;
    float GetTotalMoneyGoal() const;
    int32_t GetTotalItemsFound() const;
    int32_t GetTotalItemsRequired() const;
    // Every item the stage requires was found. A stage without levels is not complete (logged):
    // its totals of 0 and 0 would otherwise count as done.
    bool IsStageComplete() const;

    int32_t m_stage;
    int32_t m_levelCount;
};

// The count of items a hidden-object level requires, the one its field plays with and the stage
// and its results count: the level table's, lowered to what the room offers (the items drawn for
// the player, or before a draw every item with a masked record). 0 for a level not in the table.
int32_t GetSortLevelItemsRequired(const std::string& levelName);

// The stage number of a "Stage<s>_<n>" level name, any number of digits; false for other names.
bool ParseSortLevelName(const std::string& levelName, int32_t& stage, int32_t& level);
