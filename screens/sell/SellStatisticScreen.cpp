/*
 * Shows how a yard sale ended, then either leads on or replays it. OnCreate plays the win cue,
 * sets the level's theme and a message, and sends 30 coins flying from kCoinStart when the level
 * earned money. It also sets up six counters from the current level's progress record, the stage's
 * levels and the player's money. The "_next" command either puts a replay question on a confirm
 * overlay, whose answer is acted on in a later active frame, or pays the sale's money into the
 * profile once and issues "next".
 */
#include "screens/sell/SellStatisticScreen.h"

#include <cmath>
#include <cstdio>

#include "framework/base/Random.h"
#include "framework/properties/GameProperties.h"
#include "framework/resource/Resource.h"
#include "framework/sound/GameSound.h"
#include "game/GameUtils.h"
#include "game/LevelTable.h"
#include "game/PlayerProfiles.h"
#include "game/ProfileVariables.h"
#include "gui/manager/GameManager.h"
#include "rounds/sell/SellGameField.h"
#include "screens/ScreenHelpers.h"

using ZQ::TAnimationPtr;
using ZQ::THolder;
using ZQ::TPoint;

namespace {

// The leave commands ("replay", "next") hide this screen before closing and show it again on
// return.
constexpr int kLeaveFlags = ZQ::CMD_WHILE_ACTIVE | ZQ::CMD_SHOW_ON_RETURN | ZQ::CMD_HIDE_BEFORE_CLOSE;
// "continue" hides the screen; it is not shown again.
constexpr int kContinueFlags = ZQ::CMD_WHILE_ACTIVE | ZQ::CMD_HIDE_BEFORE_CLOSE;
const TPoint<float> kCoinStart(727.0f, 103.0f);

// This is the progress record keyed by the profile's current level name; this sale's own figures
// are read from it.
CLevelProgressRecord& CurrentProgress() {
    CPlayerProfile& profile = GetCurrentProfile();
    return profile.levelProgress[profile.stringVars[STRVAR_LEVEL]];
}

}  // namespace

CSellStatisticScreen::CSellStatisticScreen() = default;

CSellStatisticScreen::~CSellStatisticScreen() {
    m_flyObjects.clear();
}

void CSellStatisticScreen::OnCreate() {
    FireEvent(CreatedEvent, THolder<ZQ::IScreen>(this));
    ZQ::HGENS::CGameSound::Instance()->Play("30 Win", 1, 0.0f, 0.0f, 0.0f, -1);
    AddButton("continue", "_next", false, kContinueFlags);
    const std::string& levelName = GetCurrentProfile().stringVars[STRVAR_LEVEL];
    // A level missing from LevelTable leaves both theme texts as they were.
    if (auto level = LevelTable.find(levelName); level != LevelTable.end()) {
        std::wstring title;
        ToWideString(level->second.theme, title);
        SetChildTextAt(m_animation, title, 0, "_text_theme", 0);
        SetChildTextAt(m_animation, title, 0, "_text_themes", 0);
    }
    // A poor sale, which asks about a replay next, has a line of its own, not a blank one.
    char key[128] = "sale_msg_poor";
    if (ZQ::GetGameProperties()->GetInt("ReplaySellEnabled") == 0)
        std::snprintf(key, sizeof key, "sale_msg_%d", ZQ::Rand() % 3);
    const wchar_t* text = ZQ::GetResource()->GetText(key);
    const std::wstring message = text ? text : L"";
    SetChildTextAt(m_animation, message, 0, "_text_message", 0);
    SetChildTextAt(m_animation, message, 0, "_text_messages", 0);
    // A level that earned nothing gets no coin flight.
    if (CurrentProgress().moneyEarned != 0.0f) LaunchMoneyFlight();
    CreateCounters();
}

bool CSellStatisticScreen::ShowingState(float dt) {
    // The coins keep moving while the screen is showing, active and closing.
    UpdateFlyObjects(dt);
    return CBaseStatistic::ShowingState(dt);
}

bool CSellStatisticScreen::ClosingState(float dt) {
    UpdateFlyObjects(dt);
    return CBaseStatistic::ClosingState(dt);
}

bool CSellStatisticScreen::ActiveState(float dt) {
    UpdateFlyObjects(dt);
    if (!CBaseStatistic::ActiveState(dt)) return false;
    // The confirm overlay's answer, recorded by OnReplayAnswer, is acted on here in this screen's
    // own frame. A replay skips LeaveWithMoney, so the sale pays nothing.
    if (m_answered) {
        m_answered = false;
        if (m_replayChosen) {
            m_replayChosen = false;
            IssueCommand("replay", kLeaveFlags);
        } else {
            LeaveWithMoney();
        }
    }
    return true;
}

void CSellStatisticScreen::OnCommand(const std::string& command) {
    // Only the continue button's "_next" is handled.
    if (command != "_next") return;
    THolder<ZQ::CGameProperties> properties = ZQ::GetGameProperties();
    if (properties->GetInt("ReplaySellEnabled") == 1) {
        // The flag is cleared before asking, so the question comes at most once and a later
        // "_next" leaves with the money.
        properties->SetInt("ReplaySellEnabled", 0);
        AskReplay();
    } else {
        LeaveWithMoney();
    }
}

void CSellStatisticScreen::LeaveWithMoney() {
    // Once: whatever answers and commands come, the sale pays the player one time.
    if (!m_moneyAdded) {
        m_moneyAdded = true;
        GetCurrentProfile().numberVars[NUMVAR_MONEY] += CurrentProgress().moneyEarned;
        // The money and the step are saved together, so a save never holds the one without the other.
        AdvanceStageStep(STAGE_STEP_SALE_PAID);
        if (THolder<ZQ::IGameManager> manager = ZQ::GetGameManager()) manager->SaveSettings();
    }
    // "next" is issued on every call, whether or not the money was paid in this call.
    IssueCommand("next", kLeaveFlags);
}

void CSellStatisticScreen::AskReplay() {
    THolder<ZQ::IGameManager> manager = ZQ::GetGameManager();
    // Without a game manager, no question is asked and nothing is issued.
    if (!manager) return;
    // The question's words travel as every dialog text does.
    const wchar_t* question = ZQ::GetResource()->GetText("sale_replay_confirm");
    ZQ::GetGameProperties()->GetValue("ConfirmText") = question ? question : L"";
    manager->CreateOverlayScreen(kConfirmScreen, "game_menu._confirm_bea_card", m_scene, nullptr);
    // The answer is awaited only when the overlay has become the top screen; if this screen is
    // still on top, nothing subscribes and m_answered is never set.
    if (THolder<ZQ::IScreen> top = manager->GetTopScreen())
        if (top.Get() != this)
            top->GetDeactivatedEvent().Subscribe(this, &CSellStatisticScreen::OnReplayAnswer);
}

void CSellStatisticScreen::OnReplayAnswer(THolder<ZQ::IScreen> screen) {
    if (!screen) return;
    // The handler removes itself first, so one confirm screen gives one answer.
    screen->GetDeactivatedEvent().Remove(this, &CSellStatisticScreen::OnReplayAnswer);
    const std::string answer = screen->GetCommand();
    if (THolder<ZQ::IGameManager> manager = ZQ::GetGameManager()) manager->DestroyScreen(kConfirmScreen);
    m_answered = true;
    m_replayChosen = answer == "yes";
}

TAnimationPtr CSellStatisticScreen::GetCounterAnimation() {
    // The counters are the substituted animation 0 of the first drawable. With no drawable or no
    // container the result is empty, and no counter track is started.
    if (!m_animation || m_animation->GetDrawableCount() == 0) return TAnimationPtr();
    ZQ::TSubstitutedContainerPtr container =
        ZQ::TSubstitutedContainerPtr::From(m_animation->GetDrawable(0).Get());
    return container ? container->GetSubstituted(0) : TAnimationPtr();
}

void CSellStatisticScreen::CreateCounters() {
    float stock = 0.0f;
    // Sums the earnings of every level of the stage, from StageLevelCount down to 1, into the
    // figure used by "4_possible_cash".
    for (int n = CSellGameField::StageLevelCount(); n >= 1; --n)
        stock += GetCurrentProfile().levelProgress[CSellGameField::StageLevelName(n)].moneyEarned;
    const CLevelProgressRecord rec = CurrentProgress();
    const float money = GetCurrentProfile().numberVars[NUMVAR_MONEY];
    auto counter = [] { return THolder<ZQ::CValueStatistic>(new ZQ::CValueStatistic); };
    AddCounter(THolder<ZQ::CValueStatistic>(new CTimeValueStatistic), "1_level_time", 0, Whole(rec.timeUsed),
               L"%02d:%02d");
    AddCounter(counter(), "2_items_sold", 0, rec.itemsFound, L"%d");
    AddCounter(counter(), "3_items_price", 0, Whole(rec.moneyEarned), L"$%d");
    // This counter alone takes the level's own earnings in the place where the others pass 0 or
    // 50.
    AddCounter(counter(), "4_possible_cash", Whole(rec.moneyEarned), Whole(stock), L"$%d");
    // The total is the player's money plus this sale's, which is what the profile holds after
    // LeaveWithMoney.
    AddCounter(counter(), "5_total_money", 0, Whole(rec.moneyEarned + money), L"$%d");
    AddCounter(counter(), "6_shoppers_lost", 50, ZQ::GetGameProperties()->GetInt("ShoppersLost"), L"%d");
    if (TAnimationPtr counters = GetCounterAnimation()) counters->SetTrack("_show", 0, false);
}

void CSellStatisticScreen::LaunchMoneyFlight() {
    if (!m_scene || !m_animation) return;
    // Every coin flies to the point offset by (-125, 75) from the animation's position.
    const TPoint<float> target = *m_animation->GetPosition() + TPoint<float>(-125.0f, 75.0f);
    for (int i = 0; i < kCoins; ++i) {
        TAnimationPtr coin = m_scene->CreateAnimation("interface.meney_fly");
        // If a coin cannot be created, no further coins are made; the ones already added still
        // fly.
        if (!coin) return;
        coin->SetPosition(kCoinStart);
        coin->SetLayer(4600);
        coin->SetTrack("_fly", -1, false);
        // The four draws of a coin, in this order: angle, delay, duration, fall.
        coin->SetAngle(static_cast<float>(ZQ::Rand() % 7));
        // Rand() % 61 gives 0 to 60, so with integer division the delay runs from 800 to 2000. For
        // example, a draw of 30 gives (60000 + 80000) / 100 = 1400.
        const float delay = static_cast<float>((ZQ::Rand() % 61 * 2000 + 80000) / 100);
        // The duration likewise runs from 600 to 1500; a draw of 30 gives (45000 + 60000) / 100 =
        // 1050.
        const float duration = static_cast<float>((ZQ::Rand() % 61 * 1500 + 60000) / 100);
        THolder<CFlyObject> fly = CreateFlyObject();
        fly->AddAnimation(coin);
        fly->SetDuration(duration);
        fly->m_delay = delay;
        // The fall value runs from 40 * 0.0013 / 100 = 0.00052 up to 100 * 0.0013 / 100 = 0.0013.
        const float fall = static_cast<float>(ZQ::Rand() % 61 + 40) * 0.0013f / 100.0f;
        SetFreeFallTrajectory(THolder<ZQ::ICurve>(fly.Get()), kCoinStart, target, TPoint<float>(0.0f, fall));
        fly->m_landedDelegates.Subscribe(this, &CSellStatisticScreen::OnCoinLanded);
        AddFlyObject(fly);
    }
}

void CSellStatisticScreen::OnCoinLanded(THolder<CFlyObject> fly) {
    if (fly) {
        // Only the first animation of the landed object is destroyed.
        if (TAnimationPtr coin = GetFirstAnimation(fly->GetAnimations())) coin->Destroy();
    }
    // Coins landing together: one cue in 100 ms.
    ZQ::HGENS::CGameSound::Instance()->Play("22 Money (new)", 1, 0.0f, 100.0f, 0.0f, -1);
}

THolder<ZQ::IScreen> CreateSellStatisticScreen() {
    return THolder<ZQ::IScreen>(new CSellStatisticScreen);
}
