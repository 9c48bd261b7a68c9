/*
 * Sets up and keeps score for a hidden-object level on top of the shared field. LoadSortLevel
 * resets the field, makes the room animation and calls BuildObjects. BuildObjects creates one
 * object per level object, derives the required count and the money goal, restores saved state and
 * seeds the panel's lists. The clock belongs to the stage, not the level: LoadStageTime and
 * SaveStageTime read and write it on the progress record of the stage's first level. SaveResult
 * stores found objects and figures in the current profile and asks the game manager to save.
 */
#include "rounds/sort/SortGameField.h"

#include <algorithm>
#include <cmath>

#include "framework/base/EngineRef.h"
#include "framework/properties/GameProperties.h"
#include "framework/sound/GameSound.h"
#include "game/GameUtils.h"
#include "game/LevelTable.h"
#include "game/PlayerProfiles.h"
#include "game/ProfileVariables.h"
#include "gui/manager/GameManager.h"
#include "rounds/base/TutorialPages.h"
#include "rounds/base/ZoomAction.h"
#include "rounds/sort/SortStageStatistic.h"

using ZQ::TAnimationPtr;
using ZQ::THolder;
using ZQ::TPoint;

CSortGameField::CSortGameField() = default;

// The tick sound is stopped whether or not it plays; Reset then drops effects before the objects.
CSortGameField::~CSortGameField() {
    if (m_helperFoundAnimation) m_helperFoundAnimation->Destroy();
    if (m_roomAnimation) m_roomAnimation->Destroy();
    ZQ::HGENS::CGameSound::Instance()->Stop("29 Time Tick");
    Reset();
    // Pages the round queued and never showed are not left for whatever screen opens next.
    ClearTutorialPageQueue();
}

// Only items with a record whose mask can be hit count toward the goal.
bool CSortGameField::IsFindable(const CSortClickObject& object) {
    return object.m_kind == LEVEL_OBJECT_ITEM && object.m_itemRecord && object.m_itemRecord->maskHit;
}

// Compares whole cents, each side rounded, so a float sum such as 9.9999 still reaches a goal of
// 10 (1000 cents each).
bool CSortGameField::MoneyReached(float money, float goal) {
    return std::llround(static_cast<double>(money) * 100.0) >=
           std::llround(static_cast<double>(goal) * 100.0);
}

const CLevelData* CSortGameField::FindLevel() const {
    auto it = LevelTable.find(m_levelName);
    return it == LevelTable.end() ? nullptr : &it->second;
}

CLevelProgressRecord& CSortGameField::Progress() const {
    return GetCurrentProfile().levelProgress[m_levelName];
}

void CSortGameField::CreateWidgets(const TAnimationPtr& screenAnimation, const THolder<CSortPanel>& panel) {
    m_mainAnimation = screenAnimation;
    THolder<ZQ::CGameProperties> properties = ZQ::GetGameProperties();
    const float width = static_cast<float>(properties->m_width);
    const float height = static_cast<float>(properties->m_height);
    if (m_helperFoundAnimation) m_helperFoundAnimation->Destroy();
    m_helperFoundAnimation = m_scene ? m_scene->CreateAnimation("interface.black_hole") : TAnimationPtr();
    if (m_helperFoundAnimation) {
        m_helperFoundAnimation->SetXY(width * 0.5f, height * 0.5f);
        m_helperFoundAnimation->SetEnabled(false);
    }
    m_panel = panel;
    m_toolTip = CreateSortToolTip("interface.tooltip_left_top", m_scene);
    // Clicks count right of the side panel, the screen animation's first drawable.
    int32_t left = 0;
    if (screenAnimation && screenAnimation->GetDrawableCount() > 0) {
        screenAnimation->Refresh();
        if (ZQ::TDrawablePtr panelPart = screenAnimation->GetDrawable(0)) {
            if (const ZQ::CRect* rect = panelPart->GetRect()) left = rect->right - rect->left;
        }
    }
    m_playRect = ZQ::CRect{left, 0, properties->m_width, properties->m_height};
    m_hintReminder = kHintReminderMs;
}

bool CSortGameField::LoadSortLevel(const std::string& levelName, bool restoreSaved) {
    // Reset clears m_levelName, so the name must be set after it and before GenerateItems and
    // BuildObjects use it.
    Reset();
    m_levelName = levelName;
    Progress();
    GenerateItems();
    const CLevelData* level = FindLevel();
    if (level && !level->sceneName.empty() && m_scene) {
        // A level loaded again on this field replaces the room it made before.
        if (m_roomAnimation) m_roomAnimation->Destroy();
        m_mainAnimation = m_roomAnimation = m_scene->CreateAnimation(level->sceneName);
    }
    m_timePenalty = 30.0f;
    m_wrongClickWindow = 3000.0f;
    m_wrongClickLimit = 5.0f;
    if (m_mainAnimation) {
        THolder<ZQ::CGameProperties> properties = ZQ::GetGameProperties();
        m_mainAnimation->SetX(static_cast<float>(properties->m_width) * 0.5f);
        m_mainAnimation->SetY(static_cast<float>(properties->m_height) * 0.5f);
    }
    BuildObjects(restoreSaved);
    // Nothing to find is no level to win: it is reported, and play ends it as lost.
    m_levelPlayable = level && m_itemsRequired > 0;
    if (!m_levelPlayable) {
        ZQ::HGENS::CEngineRef hge;
        hge->System_Log(level ? "Level \"%s\" has nothing to find" : "Level \"%s\" not found",
                        levelName.c_str());
    }
    return m_levelPlayable;
}

void CSortGameField::BuildObjects(bool restoreSaved) {
    m_foundHelpers.clear();
    m_sceneObjects.clear();
    m_foundItems.clear();
    m_pendingRepairs.clear();
    m_moneyGoal = 0.0f;
    m_time = 0.0f;
    // The item list's slots go with the old objects, so the Setup below makes a new set.
    if (m_panel && m_panel->m_itemList) m_panel->m_itemList->Clear();

    CLevelProgressRecord& record = Progress();
    const CLevelData* level = FindLevel();
    if (level) {
        for (const CLevelObjectData& object : level->objects) {
            THolder<CSortClickObject> created = CreateSortClickObject(object, m_scene);
            created->m_savedValue = object.clickValue;
            m_sceneObjects.push_back(created);
        }
    }
    ApplyGeneratedItems();

    // What the room can give: the required count and the goal never ask for more than that. The
    // count is the one the stage statistic and the results use too.
    std::vector<float> values;
    for (const THolder<CSortClickObject>& object : m_sceneObjects)
        if (IsFindable(*object)) values.push_back(object->GetValue());
    // The count is logged when it falls below what the level asks for, and play goes on with the
    // lower count.
    m_itemsRequired = GetSortLevelItemsRequired(m_levelName);
    if (level && m_itemsRequired < level->itemsRequired) {
        ZQ::HGENS::CEngineRef hge;
        hge->System_Log("Level \"%s\" requires %d items but offers %d", m_levelName.c_str(),
                        level->itemsRequired, m_itemsRequired);
    }
    // Any choice of the required count of items reaches the sum of the cheapest ones.
    std::sort(values.begin(), values.end());
    for (size_t i = 0; i < std::min(values.size(), static_cast<size_t>(m_itemsRequired)); ++i)
        m_moneyGoal += values[i];

    LoadStageTime();
    if (restoreSaved) RestoreSavedState();
    SortObjectsByLayer();
    ShowMoneyGoal(m_moneyGoal);
    record.moneyGoal = m_moneyGoal;
    UpdateTimeDisplay(false);

    if (!m_panel) return;
    const TAnimationPtr panelAnimation = m_panel->GetAnimation();
    if (TAnimationPtr money = GetHostedAnimation(panelAnimation, "_item_money"))
        money->Play("_idle", 1, false);
    m_panel->m_requiredCount = m_itemsRequired;
    // The helper list is set up without an item list, so it makes no slot animations; only the
    // item list gets the required count of slots.
    m_panel->m_helperList->Setup(m_itemsRequired, false, m_panel->m_scene);
    m_panel->m_itemList->Setup(m_itemsRequired, true, m_panel->m_scene);
    m_panel->m_helperList->Fill(m_foundItems, m_sceneObjects, panelAnimation);
    m_panel->m_itemList->Fill(0.0f, m_foundItems, panelAnimation);
}

void CSortGameField::AddMoney(float amount) {
    m_money += amount;
    if (!m_panel) return;
    // The zoom pulse plays only on the level "Stage1_1", before its first item is found.
    const bool pulse = m_levelName == "Stage1_1" && m_foundItems.empty();
    TAnimationPtr counter = GetHostedAnimation(m_panel->GetAnimation(), "_item_money");
    // The text is a second animation of the same name, hosted inside the counter.
    TAnimationPtr text = GetHostedAnimation(counter, "_item_money");
    if (pulse && counter) StartAction(CreateZoomAction(counter.Get(), 1000.0f, 3, 1.3f));
    if (!text) return;
    const std::wstring shown = L"$ " + FormatNumber(m_money);
    text->SetChildText("_text", shown);
    text->SetChildText("_text2", shown);
    if (pulse) StartAction(CreateZoomAction(text.Get(), 1000.0f, 3, 1.3f));
}

void CSortGameField::ShowMoneyGoal(float goal) {
    if (!m_panel) return;
    TAnimationPtr goalPart = GetHostedAnimation(m_panel->GetAnimation(), "_item_max_money");
    if (!goalPart) return;
    const std::wstring shown = FormatNumber(goal);
    goalPart->SetChildText("_text", shown);
    goalPart->SetChildText("_text2", shown);
}

void CSortGameField::UpdateTimeDisplay(bool tick) {
    // Whole seconds; a clock run below zero shows 00:00.
    const int seconds = m_time > 0.0f ? static_cast<int>(std::min(m_time, 2.0e9f)) : 0;
    const std::wstring text = FormatTime(seconds);
    if (text != m_timeText) {
        if (m_panel) SetChildText(m_panel->GetAnimation(), text, 0, "_text", "_item_time");
        m_timeText = text;
    }
    // The tick starts once, at 30 seconds or below on a ticking call; the flag stops it from
    // restarting until StopTimeTick clears it.
    if (seconds <= 30 && !m_timeTickPlaying && tick) {
        PlaySoundCue("29 Time Tick", 100);
        m_timeTickPlaying = true;
    }
}

std::string CSortGameField::GetStageFirstLevelName() const {
    int32_t stage = 0, level = 0;
    if (!ParseSortLevelName(m_levelName, stage, level)) return m_levelName;
    return CSortStageStatistic(stage, 0).GetLevelName(1);
}

// Remaining time is the first level's limit minus the time used there, with 0 for a missing level
// or record. Example: 600 and 150 leave 450.
void CSortGameField::LoadStageTime() {
    const std::string first = GetStageFirstLevelName();
    auto level = LevelTable.find(first);
    const float limit = level == LevelTable.end() ? 0.0f : level->second.timeLimit;
    const CPlayerProfile& profile = GetCurrentProfile();
    auto progress = profile.levelProgress.find(first);
    const float used = progress == profile.levelProgress.end() ? 0.0f : progress->second.timeUsed;
    m_time = limit - used;
}

void CSortGameField::SaveStageTime() {
    const std::string first = GetStageFirstLevelName();
    auto level = LevelTable.find(first);
    const float limit = level == LevelTable.end() ? 0.0f : level->second.timeLimit;
    // The inverse of LoadStageTime. Example: limit 600 with 450 left stores 150 used.
    GetCurrentProfile().levelProgress[first].timeUsed = limit - m_time;
}

void CSortGameField::SaveResult() {
    SaveStageTime();
    CLevelProgressRecord& record = Progress();
    record.itemsFound = static_cast<int32_t>(m_foundItems.size());
    record.moneyEarned = m_money;
    // Rebuilt each save: found items first, then found helpers, in finding order.
    record.objectStates.clear();
    for (const TSortObjectList* list : {&m_foundItems, &m_foundHelpers}) {
        for (const THolder<CSortClickObject>& object : *list)
            record.objectStates.push_back(
                CObjectStateRecord{object->m_repaired, object->m_savedValue, object->m_name});
    }
    const CLevelData* level = FindLevel();
    const int32_t helperCount = level ? level->helperCount : 0;
    const int32_t inRoom = static_cast<int32_t>(std::count_if(
        m_sceneObjects.begin(), m_sceneObjects.end(),
        [](const THolder<CSortClickObject>& object) { return object->m_kind == LEVEL_OBJECT_HELPER; }));
    // A level with more helper objects than it counts would give a negative figure.
    record.helpersFound = std::clamp(helperCount - inRoom, 0, std::max(0, helperCount));
    GetCurrentProfile().stringVars[STRVAR_LEVEL] = m_levelName;
    if (THolder<ZQ::IGameManager> manager = ZQ::GetGameManager()) manager->SaveSettings();
}

void CSortGameField::Reset() {
    m_time = 0.0f;
    m_money = 0.0f;
    m_won = false;
    m_levelName.clear();
    m_levelPlayable = false;
    m_playEnabled = true;
    m_complexTutorialRequest = m_helperTooEarly = m_mouseMoved = false;
    m_boxRequested = m_boxFilled = m_boxClosing = m_finished = false;
    m_wrongClicks = m_windowElapsed = 0.0f;
    m_findCounter = m_hintsUsed = 0;
    if (m_timeTickPlaying) StopTimeTick();
    // The handle is reset as well, so a later Reset does not destroy the box again.
    if (m_boxAnimation) m_boxAnimation->Destroy();
    m_boxAnimation.Reset();
    // Flights and effects hold the objects: none may land on an object of a level that is gone.
    ClearEffects();
    m_pendingRepairs.clear();
    ClearObjects();
}

void CSortGameField::ClearObjects() {
    // Animations are released before the lists drop their holders.
    for (const THolder<CSortClickObject>& object : m_sceneObjects)
        object->ReleaseAnimations();
    m_sceneObjects.clear();
    m_foundItems.clear();
    m_foundHelpers.clear();
}
