/*
 * Answers questions about one hidden-object stage by building each level's name from the stage
 * number and a 1-based level index, then looking that name up in the current profile's progress
 * records and in the level table. Per-level getters return 0 when a record is missing. The totals
 * loop over levels 1 to m_levelCount and add the per-level values, and IsStageComplete compares
 * two of those totals. ParseSortLevelName reads the same name format back, and
 * GetSortLevelItemsRequired caps the table's item count by what the level's room can offer.
 */
#include "rounds/sort/SortStageStatistic.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <vector>

#include "framework/base/EngineRef.h"
#include "game/ItemLibrary.h"
#include "game/LevelTable.h"
#include "game/PlayerProfiles.h"

using ZQ::THolder;

namespace {

// The profile is fetched on each call, so the result follows whichever profile is current at that
// moment; null when the level has no progress record.
const CLevelProgressRecord* FindProgress(const std::string& levelName) {
    const CPlayerProfile& profile = GetCurrentProfile();
    auto it = profile.levelProgress.find(levelName);
    return it == profile.levelProgress.end() ? nullptr : &it->second;
}

// Null for a name the level table does not hold, which every caller here turns into a 0 result.
const CLevelData* FindLevel(const std::string& levelName) {
    auto it = LevelTable.find(levelName);
    return it == LevelTable.end() ? nullptr : &it->second;
}

// Reads the decimal number at text[pos...]; false without a digit or past the int range.
bool ReadNumber(const std::string& text, size_t& pos, int32_t& out) {
    // Leading zeros are accepted, so "007" reads as 7. On failure pos may have moved, but the only
    // caller then abandons the whole parse.
    const size_t start = pos;
    long long value = 0;
    while (pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos]))) {
        value = value * 10 + (text[pos] - '0');
        // value is at most INT32_MAX before each step, so value * 10 + 9 still fits in long long
        // and the check is exact; "2147483648" fails here.
        if (value > INT32_MAX) return false;
        ++pos;
    }
    out = static_cast<int32_t>(value);
    return pos > start;
}

}  // namespace

THolder<CSortStageStatistic> CSortStageStatistic::Create(int32_t stage, int32_t levelCount) {
    return THolder<CSortStageStatistic>(new CSortStageStatistic(stage, levelCount));
}

// Levels are numbered from 1: stage 4 and n 2 give "Stage4_2".
std::string CSortStageStatistic::GetLevelName(int32_t n) const {
    return "Stage" + std::to_string(m_stage) + "_" + std::to_string(n);
}

float CSortStageStatistic::GetLevelMoney(int32_t n) const {
    const CLevelProgressRecord* record = FindProgress(GetLevelName(n));
    return record ? record->moneyEarned : 0.0f;
}

float CSortStageStatistic::GetLevelMoneyGoal(int32_t n) const {
    const CLevelProgressRecord* record = FindProgress(GetLevelName(n));
    return record ? record->moneyGoal : 0.0f;
}

int32_t CSortStageStatistic::GetLevelItemsFound(int32_t n) const {
    const CLevelProgressRecord* record = FindProgress(GetLevelName(n));
    return record ? record->itemsFound : 0;
}

int32_t CSortStageStatistic::GetLevelHelpersFound(int32_t n) const {
    const CLevelProgressRecord* record = FindProgress(GetLevelName(n));
    return record ? record->helpersFound : 0;
}

int32_t CSortStageStatistic::GetLevelItemsRequired(int32_t n) const {
    return GetSortLevelItemsRequired(GetLevelName(n));
}

int32_t CSortStageStatistic::GetLevelHelperCount(int32_t n) const {
    const CLevelData* level = FindLevel(GetLevelName(n));
    return level ? level->helperCount : 0;
}

float CSortStageStatistic::GetStageTimeUsed() const {
    const CLevelProgressRecord* record = FindProgress(GetLevelName(1));
    return record ? record->timeUsed : 0.0f;
}

float CSortStageStatistic::GetStageTimeLimit() const {
    const CLevelData* level = FindLevel(GetLevelName(1));
    return level ? level->timeLimit : 0.0f;
}

// Each level is looked up on its own, so a missing level adds 0 instead of stopping the sum; with
// m_levelCount of 0 or less the loop does not run and the total is 0.
float CSortStageStatistic::GetTotalMoney() const {
    float total = 0.0f;
    for (int32_t n = 1; n <= m_levelCount; ++n)
        total += GetLevelMoney(n);
    return total;
}

float CSortStageStatistic::GetTotalMoneyGoal() const {
    float total = 0.0f;
    for (int32_t n = 1; n <= m_levelCount; ++n)
        total += GetLevelMoneyGoal(n);
    return total;
}

int32_t CSortStageStatistic::GetTotalItemsFound() const {
    int32_t total = 0;
    for (int32_t n = 1; n <= m_levelCount; ++n)
        total += GetLevelItemsFound(n);
    return total;
}

// Each term goes through GetSortLevelItemsRequired, so the total adds the capped per-level counts,
// not the table's raw ones.
int32_t CSortStageStatistic::GetTotalItemsRequired() const {
    int32_t total = 0;
    for (int32_t n = 1; n <= m_levelCount; ++n)
        total += GetLevelItemsRequired(n);
    return total;
}

bool CSortStageStatistic::IsStageComplete() const {
    if (m_levelCount < 1) {
        ZQ::HGENS::CEngineRef hge;
        hge->System_Log("Stage %d has %d levels: not complete", m_stage, m_levelCount);
        return false;
    }
    // Example: found 3 + 4 against required 5 + 5 gives 7 >= 10, which is false.
    return GetTotalItemsFound() >= GetTotalItemsRequired();
}

bool ParseSortLevelName(const std::string& levelName, int32_t& stage, int32_t& level) {
    static const std::string kPrefix = "Stage";
    // Only the first five characters are compared; a name shorter than the prefix compares unequal
    // and fails.
    if (levelName.compare(0, kPrefix.size(), kPrefix) != 0) return false;
    size_t pos = kPrefix.size();
    if (!ReadNumber(levelName, pos, stage)) return false;
    // Example: "Stage12_3" gives stage 12 and level 3; "Stage12" stops here because nothing
    // follows the digits.
    if (pos >= levelName.size() || levelName[pos] != '_') return false;
    ++pos;
    if (!ReadNumber(levelName, pos, level)) return false;
    // Trailing text rejects the name: "Stage12_3b" fails, although stage and level have already
    // been written.
    return pos == levelName.size();
}

int32_t GetSortLevelItemsRequired(const std::string& levelName) {
    const CLevelData* level = FindLevel(levelName);
    if (!level) return 0;
    // The objects the field keeps in the room as items to find: those drawn for the player once
    // a draw was made, each only when its item record has a mask to click.
    const CLevelProgressRecord* record = FindProgress(levelName);
    // A progress record whose generated list is empty is treated the same as no record.
    const std::vector<std::string>* drawn =
        record && !record->generatedItems.empty() ? &record->generatedItems : nullptr;
    int32_t offered = 0;
    for (const CLevelObjectData& object : level->objects) {
        if (object.kind != LEVEL_OBJECT_ITEM) continue;
        // Objects are counted, not distinct names: two objects naming the same drawn item add 2.
        if (drawn && std::find(drawn->begin(), drawn->end(), object.itemName) == drawn->end()) continue;
        auto item = ItemLibrary.find(object.itemName);
        // An item name that the item library does not hold never counts.
        if (item != ItemLibrary.end() && item->second.maskHit) ++offered;
    }
    // Example: the table asks for 8 and the room offers 5, giving 5; a negative table value gives
    // 0.
    return std::min(std::max(0, level->itemsRequired), offered);
}
