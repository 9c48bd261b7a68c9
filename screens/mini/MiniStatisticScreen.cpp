/*
 * Closes the mini game. It shows the bonus stored in the current player's progress record for the
 * current level, written as "$" plus the formatted number, into the root's second drawable. It
 * adds "continue", which issues "next", and plays the win cue once on creation.
 */
#include "screens/mini/MiniStatisticScreen.h"

#include "framework/sound/GameSound.h"
#include "game/GameUtils.h"
#include "game/PlayerProfiles.h"
#include "game/ProfileVariables.h"
#include "screens/ScreenHelpers.h"

namespace {

// The bonus text lies in the animation hosted by the root's second drawable.
constexpr unsigned kBonusDrawable = 1;

}  // namespace

void CMiniStatisticScreen::OnCreate() {
    CMenuScreenAbstract::OnCreate();
    CPlayerProfile& profile = GetCurrentProfile();
    const CLevelProgressRecord& record = profile.levelProgress[profile.stringVars[STRVAR_LEVEL]];
    SetChildTextAt(m_animation, L"$" + FormatNumber(static_cast<float>(record.miniMoney)), 0, "_item_bonus",
                   kBonusDrawable);
    AddButton("continue", "next", false, kCommandFlags);
    // The cue plays from OnCreate, so showing the screen again does not repeat it.
    ZQ::HGENS::CGameSound::Instance()->Play("30 Win", 1, 0.0f, 0.0f, 0.0f, -1);
}

ZQ::THolder<ZQ::IScreen> CreateMiniStatisticScreen() {
    return ZQ::THolder<ZQ::IScreen>(new CMiniStatisticScreen);
}
