/*
 * Builds the two closing screens of a sort level from the current profile. OnCreate announces the
 * screen, writes the level's theme into both room captions, adds the counters and binds "continue"
 * to "ok" or "replay" by m_won. CreateCounters takes items and money from the level's own record
 * but the time from the record of the stage's first level, and only a won screen writes a message.
 * The two factory functions hand out the concrete screens.
 */
#include "screens/sort/SortResultScreens.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "framework/base/EngineRef.h"
#include "framework/resource/Resource.h"
#include "game/GameUtils.h"
#include "game/LevelTable.h"
#include "game/PlayerProfiles.h"
#include "game/ProfileVariables.h"
#include "rounds/sort/SortStageStatistic.h"
#include "screens/ScreenHelpers.h"

using ZQ::TAnimationPtr;
using ZQ::THolder;

namespace {

constexpr int kButtonFlags = ZQ::CMD_WHILE_ACTIVE | ZQ::CMD_SHOW_ON_RETURN | ZQ::CMD_HIDE_BEFORE_CLOSE;
constexpr int kMessageCount = 3;

// The player's progress of the level; a zero record, not a new one, for a level without a name.
CLevelProgressRecord ProgressOf(const std::string& levelName) {
    // For an empty name the lookup below never runs, so the profile's table gets no entry under
    // that name.
    if (levelName.empty()) return {};
    return GetCurrentProfile().levelProgress[levelName];
}

}  // namespace

std::string CSortResultScreen::StageFirstLevelName(const std::string& levelName) {
    // A trace: "Stage2_3" has its last '_' at index 6 and becomes "Stage2_" plus "1", "Stage2_1";
    // a name without '_' comes back unchanged.
    const size_t underscore = levelName.rfind('_');
    if (underscore == std::string::npos) return levelName;
    return levelName.substr(0, underscore + 1) + "1";
}

void CSortResultScreen::OnCreate() {
    FireEvent(CreatedEvent, THolder<ZQ::IScreen>(this));
    const std::string levelName = GetCurrentProfile().stringVars[STRVAR_LEVEL];
    auto level = LevelTable.find(levelName);
    // A level missing from the table leaves both captions as the animation has them.
    if (level != LevelTable.end()) {
        std::wstring title;
        ToWideString(level->second.theme, title);
        SetChildTextAt(m_animation, title, 0, "_text_room", 0);
        SetChildTextAt(m_animation, title, 0, "_text_room2", 0);
    }
    CreateCounters();
    AddButton("continue", m_won ? "ok" : "replay", false, kButtonFlags);
}

void CSortResultScreen::OnDestroy() {
    FireEvent(DestroyedEvent, THolder<ZQ::IScreen>(this));
}

bool CSortResultScreen::ActiveState(float dt) {
    return CBaseStatistic::ActiveState(dt);
}

TAnimationPtr CSortResultScreen::GetCounterAnimation() {
    // The counters live in the animation substituted into the first drawable; any missing link
    // gives an empty pointer, which CreateCounters checks before playing "_show".
    if (!m_animation || m_animation->GetDrawableCount() == 0) return TAnimationPtr();
    ZQ::TSubstitutedContainerPtr container =
        ZQ::TSubstitutedContainerPtr::From(m_animation->GetDrawable(0).Get());
    return container ? container->GetSubstituted(0) : TAnimationPtr();
}

void CSortResultScreen::CreateCounters() {
    const std::string levelName = GetCurrentProfile().stringVars[STRVAR_LEVEL];
    const CLevelProgressRecord level = ProgressOf(levelName);
    // The time is read from the stage's first level, both its record here and its limit below.
    const CLevelProgressRecord clock = ProgressOf(StageFirstLevelName(levelName));

    AddCounter(THolder<ZQ::CValueStatistic>(new ZQ::CValueStatistic), "_text_item_collected", 0,
               level.itemsFound, L"%d");
    AddCounter(THolder<ZQ::CValueStatistic>(new ZQ::CValueStatistic), "_text_price", 0,
               Whole(level.moneyEarned), L"$%d");
    // The fail screen counts the second in which the clock ran out, though never past the
    // stage's limit, which a clock that ran out holds exactly.
    float seconds = clock.timeUsed;
    if (!m_won) {
        // A trace: 179.4 seconds used with a limit of 180 becomes 180.4 and is cut back to 180; a
        // missing first level or a limit of 0 leaves the extra second uncapped.
        seconds += 1.0f;
        auto first = LevelTable.find(StageFirstLevelName(levelName));
        if (first != LevelTable.end() && first->second.timeLimit > 0.0f)
            seconds = std::min(seconds, first->second.timeLimit);
    }
    AddCounter(THolder<ZQ::CValueStatistic>(new CTimeValueStatistic), "_text_time", 0, Whole(seconds),
               L"%02d:%02d");
    if (TAnimationPtr counters = GetCounterAnimation()) counters->SetTrack("_show", 0, false);

    // The fail screen leaves the message captions untouched, not even blanked.
    if (!m_won) return;
    ShowMessage(level.itemsFound, GetSortLevelItemsRequired(levelName));
}

void CSortResultScreen::ShowMessage(int itemsFound, int itemsRequired) {
    std::wstring message = L" ";
    // Below the required count the message is a single space, which still overwrites both
    // captions.
    if (itemsFound >= itemsRequired) {
        ZQ::HGENS::CEngineRef hge;
        char key[128];
        // Random_Int(0, kMessageCount - 1) picks one of "sort_msg_0" to "sort_msg_2"; a key
        // without text gives an empty message.
        std::snprintf(key, sizeof key, "sort_msg_%d", hge->Random_Int(0, kMessageCount - 1));
        const wchar_t* text = ZQ::GetResource()->GetText(key);
        message = text ? text : L"";
    }
    SetChildTextAt(m_animation, message, 0, "_text_message", 0);
    SetChildTextAt(m_animation, message, 0, "_text_message2", 0);
}

THolder<ZQ::IScreen> CreateSortCongratulationScreen() {
    return THolder<ZQ::IScreen>(new CSortCongratulationScreen);
}

THolder<ZQ::IScreen> CreateSortFailScreen() {
    return THolder<ZQ::IScreen>(new CSortFailScreen);
}
