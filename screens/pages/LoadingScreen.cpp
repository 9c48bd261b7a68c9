#include "screens/pages/LoadingScreen.h"

#include <string>

#include "game/PlayerProfiles.h"
#include "game/ProfileVariables.h"
#include "screens/ScreenHelpers.h"

namespace {

constexpr float kWaitMs = 1000.0f;

}  // namespace

void CLoadingScreen::OnCreate() {
    CMenuScreenAbstract::OnCreate();
    StoreLevelKind();
    m_wait = kWaitMs;
}

void CLoadingScreen::StoreLevelKind() {
    const int code = GetCurrentLevelKindCode();
    GetCurrentProfile().stringVars[STRVAR_LEVEL_KIND] = std::string(1, static_cast<char>(code & 0xFF));
}

bool CLoadingScreen::ActiveState(float dt) {
    if (m_wait > 0.0f) {
        m_wait -= dt;
        if (m_wait > 0.0f) return true;
    }
    if (!CMenuScreenAbstract::ActiveState(dt)) return false;
    // Asked once: in the frame after, the menu base starts the hide, and a second request would
    // reach the flow rules as a second event.
    if (CommandIssued) return true;
    IssueCommand(GetCurrentProfile().name.empty() ? "new_player" : "main_menu", kCommandFlags);
    return true;
}

ZQ::THolder<ZQ::IScreen> CreateLoadingScreen() {
    return ZQ::THolder<ZQ::IScreen>(new CLoadingScreen);
}
