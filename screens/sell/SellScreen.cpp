/*
 * Runs one yard sale as a screen. OnCreate builds a CSellGameField in the screen's scene, loads
 * the level named after the player's stage and level, and subscribes to the field's hint
 * reminders. Each frame, ActiveState advances the field and turns a win into "score" and a loss
 * into "exit" or "fail_score", writing "ReplaySellEnabled" for the next screen. The "menu" and
 * "pause" commands switch the field off and skip its next update. A "LeaveSell" of 1 on activation
 * makes the field lose, so the next frame issues "exit".
 */
#include "screens/sell/SellScreen.h"

#include <sstream>

#include "framework/input/Keyset.h"
#include "framework/properties/GameProperties.h"
#include "game/PlayerProfiles.h"
#include "game/ProfileVariables.h"
#include "gui/controls/ButtonControl.h"
#include "rounds/sort/Hints.h"
#include "screens/sort/SortScreen.h"

using ZQ::THolder;

namespace {

// Each result command runs while the screen is active, hides this screen before it closes and
// shows it again on return.
constexpr int kResultFlags = ZQ::CMD_WHILE_ACTIVE | ZQ::CMD_SHOW_ON_RETURN | ZQ::CMD_HIDE_BEFORE_CLOSE;

}  // namespace

CSellScreen::CSellScreen() = default;

CSellScreen::~CSellScreen() {
    m_field.Reset();
}

// With stage 2 and level 3 the name is "Stage2_3".
std::string CSellScreen::CurrentLevelName() {
    std::ostringstream name;
    name << "Stage" << CurrentNumberVar(NUMVAR_STAGE) << "_" << CurrentNumberVar(NUMVAR_LEVEL);
    return name.str();
}

void CSellScreen::OnCreate() {
    DropStageReset();
    CScreenWithPause::OnCreate();
    // The field is built only after the base OnCreate has bound the buttons, so OnCommand and
    // OnDestroy check it for null first.
    m_field = THolder<CSellGameField>(new CSellGameField);
    m_field->SetScene(THolder<ZQ::IScene>(m_scene.Get()));
    m_field->Prepare();
    m_field->CreatePanel(m_animation.Get());
    m_field->LoadLevel(CurrentLevelName());
    UpdateHint(0.0f);
    m_field->HintReminderEvent.Subscribe(this, &CSellScreen::OnHintReminder);
}

void CSellScreen::OnDestroy() {
    if (m_field) m_field->HintReminderEvent.Remove(this, &CSellScreen::OnHintReminder);
    CScreenWithPause::OnDestroy();
}

void CSellScreen::BindButtons() {
    AddButton("menu", "menu", false, ZQ::CMD_DEFER_UNTIL_IDLE);
    AddButton("hint", "hint", false, ZQ::CMD_DEFER_UNTIL_IDLE);
    CScreenWithPause::BindButtons();
}

void CSellScreen::OnCommand(const std::string& command) {
    if (!m_field) return;
    if (command == "hint") {
        m_field->UseHint();
    } else if (command == "menu" || command == "pause") {
        // The field is switched off and told of it only when it was on, so a second "menu" or
        // "pause" does not repeat the change.
        if (m_field->IsActive()) {
            m_field->m_active = false;
            m_field->OnActiveChanged(false);
        }
        m_skipNextFrame = true;
    }
}

void CSellScreen::OnActivate() {
    CScreenWithPause::OnActivate();
    // The flag stays set here; ActiveState clears it when the loss turns into "exit".
    if (m_field && ZQ::GetGameProperties()->GetInt("LeaveSell") == 1) m_field->Lose();
}

void CSellScreen::Show() {
    CScreenWithPause::Show();
    if (m_firstShowDone) return;
    m_firstShowDone = true;
    if (m_animation) m_animation->SetTrack("_show1", 1, false);
}

bool CSellScreen::ActiveState(float dt) {
    if (m_skipNextFrame) {
        m_skipNextFrame = false;
    } else if (m_field && !CommandIssued) {
        // The field gets a pointer to a copy, so the dt passed on to UpdateHint and the base stays
        // the caller's value.
        float frame = dt;
        m_field->Update(&frame);
        THolder<ZQ::CGameProperties> properties = ZQ::GetGameProperties();
        if (m_field->IsWon()) {
            properties->SetInt("ReplaySellEnabled", m_field->IsReplaySuggested() ? 1 : 0);
            IssueCommand("score", kResultFlags);
        } else if (m_field->IsLost()) {
            if (properties->GetInt("LeaveSell") == 1) {
                properties->SetInt("LeaveSell", 0);
                IssueCommand("exit", kResultFlags);
            } else {
                // Every ordinary loss offers a replay, while a win offers one only when the field
                // suggests it.
                properties->SetInt("ReplaySellEnabled", 1);
                IssueCommand("fail_score", kResultFlags);
            }
        }
    }
    UpdateHint(dt);
    // Only the field takes the left button: the controls and triggers leave its flag as it was.
    THolder<ZQ::CKeyset> keys = ZQ::GetKeyset();
    const bool down = keys->IsSet(ZQ::KEY_MOUSE_LEFT);
    const bool result = CScreenWithPause::ActiveState(dt);
    if (down)
        keys->Set(ZQ::KEY_MOUSE_LEFT);
    else
        keys->Clear(ZQ::KEY_MOUSE_LEFT);
    return result;
}

void CSellScreen::UpdateHint(float dt) {
    THolder<ZQ::HGENS::CButtonControl> hint(
        dynamic_cast<ZQ::HGENS::CButtonControl*>(FindControl("hint").Get()));
    if (hint) UpdateHintButton(HintButtonTimer(), hint, &dt);
}

void CSellScreen::OnHintReminder() {
    THolder<ZQ::HGENS::CButtonControl> hint(
        dynamic_cast<ZQ::HGENS::CButtonControl*>(FindControl("hint").Get()));
    if (hint) ShowHintParticle(THolder<ZQ::IScene>(m_scene.Get()), hint);
}

THolder<ZQ::IScreen> CreateSellScreen() {
    return THolder<ZQ::IScreen>(new CSellScreen);
}
