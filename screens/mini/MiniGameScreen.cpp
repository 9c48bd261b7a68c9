/*
 * Hosts the mini game field. On create, after DropStageReset, it builds the field on the screen's
 * scene and animation and loads the level named from the current profile's stage variables. Each
 * active frame it advances the field and issues at most one result. It also makes the field lose
 * when the in-game menu has set "SkipMiniGame". The "menu" command raises "WasMiniGameScreen" so
 * the menu asks before quitting, and destroy clears it.
 */
#include "screens/mini/MiniGameScreen.h"

#include <sstream>

#include "framework/properties/GameProperties.h"
#include "game/PlayerProfiles.h"
#include "game/ProfileVariables.h"
#include "gui/manager/GameManager.h"
#include "screens/ScreenHelpers.h"

using ZQ::THolder;

namespace {

// A float as a text stream writes it by default: 3 as "3", 3.5 as "3.5".
std::string StreamNumber(float value) {
    // Default stream formatting drops a trailing ".0" but keeps real fractions.
    std::ostringstream out;
    out << value;
    return out.str();
}

bool TutorialOnTop() {
    THolder<ZQ::IGameManager> manager = ZQ::GetGameManager();
    THolder<ZQ::IScreen> top = manager ? manager->GetTopScreen() : THolder<ZQ::IScreen>();
    return top && top->GetName() == "TutorialScreen";
}

}  // namespace

CMiniGameScreen::CMiniGameScreen() = default;

CMiniGameScreen::~CMiniGameScreen() {
    m_field.Reset();
}

std::string CMiniGameScreen::CurrentLevelName() {
    // Example: stage 3 with a level count of 1 gives "Stage3_3".
    return "Stage" + StreamNumber(CurrentNumberVar(NUMVAR_STAGE)) + "_" +
           StreamNumber(CurrentNumberVar(NUMVAR_STAGE_LEVEL_COUNT) + 2.0f);
}

void CMiniGameScreen::OnCreate() {
    DropStageReset();
    CScreenWithPause::OnCreate();
    m_field = THolder<CMiniGameField>(new CMiniGameField);
    m_field->SetScene(THolder<ZQ::IScene>(m_scene.Get()));
    m_field->m_mainAnimation = m_animation;
    m_field->LoadLevel(CurrentLevelName());
}

void CMiniGameScreen::OnDestroy() {
    // It is cleared here so a menu opened later over another screen does not take the mini-game
    // path.
    ZQ::GetGameProperties()->SetInt("WasMiniGameScreen", 0);
    CScreenWithPause::OnDestroy();
}

void CMiniGameScreen::InitPauseOverlay() {
    CScreenWithPause::InitPauseOverlay();
}

void CMiniGameScreen::BindButtons() {
    AddButton("menu", "menu", false, kCommandFlags);
    CScreenWithPause::BindButtons();
}

void CMiniGameScreen::OnCommand(const std::string& command) {
    if (command == "menu") ZQ::GetGameProperties()->SetInt("WasMiniGameScreen", 1);
}

bool CMiniGameScreen::ActiveState(float dt) {
    // If the base returns false, the field is not advanced this frame.
    if (!CScreenWithPause::ActiveState(dt)) return false;
    if (!m_field) return true;
    // Update takes a pointer, so it gets a copy and dt itself stays untouched.
    float frame = dt;
    m_field->Update(&frame);
    // One result, once: the screen hides on it and must not issue a second one meanwhile.
    if (!m_resultIssued && !CommandIssued && !TutorialOnTop()) {
        // A win is checked before a loss, so a field reporting both counts as won.
        if (m_field->IsWon()) {
            m_resultIssued = true;
            IssueCommand("next", kCommandFlags);
        } else if (m_field->IsLost()) {
            m_resultIssued = true;
            IssueCommand("fail_score", kCommandFlags);
        }
    }
    THolder<ZQ::CGameProperties> properties = ZQ::GetGameProperties();
    // This runs after the result check, so the forced loss is issued as "fail_score" on the next
    // frame, or later while a tutorial is on top. The property is reset so it forces only one
    // loss.
    if (properties->GetInt("SkipMiniGame") == 1) {
        m_field->Lose();
        properties->SetInt("SkipMiniGame", 0);
    }
    return true;
}

THolder<ZQ::IScreen> CreateMiniGameScreen() {
    return THolder<ZQ::IScreen>(new CMiniGameScreen);
}
