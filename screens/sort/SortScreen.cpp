/*
 * Hosts one sort level. OnCreate resets the stage when asked, builds the panel and field on the
 * screen's scene, loads the level and subscribes to the field's three events before the pause base
 * runs its own OnCreate. Each active frame waits out the light delay, then updates the field, or
 * only its effects once it is won or lost, and turns a field at rest into "next" or "fail_score".
 * "show_box" marks a pending box that completes the level once the field is idle, and OnDestroy
 * removes the handlers and saves the field's result.
 */
#include "screens/sort/SortScreen.h"

#include "framework/properties/GameProperties.h"
#include "game/PlayerProfiles.h"
#include "game/ProfileVariables.h"
#include "gui/controls/ButtonControl.h"
#include "gui/manager/GameManager.h"
#include "platform/Log.h"
#include "rounds/base/BaseGameField.h"
#include "rounds/sort/Hints.h"

using ZQ::TAnimationPtr;
using ZQ::THolder;

namespace {

// Used for the results the screen issues itself and for the "theme" control.
constexpr int kResultFlags = ZQ::CMD_WHILE_ACTIVE | ZQ::CMD_SHOW_ON_RETURN | ZQ::CMD_HIDE_BEFORE_CLOSE;
// The control that issues "next": the box, the level's end.
constexpr const char* kNextControl = "show_box";

}  // namespace

// A function-local static: one timer shared by every sort screen, kept when a screen is destroyed.
float& HintButtonTimer() {
    static float timer = 0.0f;
    return timer;
}

CSortScreen::CSortScreen() = default;

CSortScreen::~CSortScreen() {
    m_panel.Reset();
    m_field.Reset();
}

void CSortScreen::OnCreate() {
    const std::string levelName = CurrentLevelName();
    // The request counts only when the variable is exactly 1; a reset stage is then loaded without
    // its saved progress.
    const bool reset = CurrentNumberVar(NUMVAR_STAGE_RESET) == 1.0f;
    if (reset) ResetStageProgress();
    m_field = THolder<CSortGameField>(new CSortGameField);
    THolder<ZQ::IScene> scene(m_scene.Get());
    m_panel = THolder<CSortPanel>(new CSortPanel(scene, m_animation.Get(), levelName));
    m_field->SetScene(scene);
    m_field->CreateWidgets(m_animation, m_panel);
    m_field->LoadSortLevel(levelName, !reset);
    m_field->WrongClickEvent.Subscribe(this, &CSortScreen::OnWrongClick);
    m_field->ItemCollectedEvent.Subscribe(this, &CSortScreen::OnItemCollected);
    m_field->HintReminderEvent.Subscribe(this, &CSortScreen::OnHintReminder);
    // The base's OnCreate runs only once the field exists; UpdateHint then sets up the hint button
    // with a zero step.
    CScreenWithPause::OnCreate();
    UpdateHint(0.0f);
}

void CSortScreen::OnDestroy() {
    // The field is empty if OnCreate never ran; only a built field has its handlers removed and
    // its result saved.
    if (m_field) {
        m_field->WrongClickEvent.Remove(this, &CSortScreen::OnWrongClick);
        m_field->ItemCollectedEvent.Remove(this, &CSortScreen::OnItemCollected);
        m_field->HintReminderEvent.Remove(this, &CSortScreen::OnHintReminder);
        m_field->SaveResult();
    }
    CScreenWithPause::OnDestroy();
}

void CSortScreen::InitPauseOverlay() {
    CScreenWithPause::InitPauseOverlay();
}

void CSortScreen::BindButtons() {
    AddButton("menu", "menu", false, ZQ::CMD_DEFER_UNTIL_IDLE);
    AddButton("hint", "hint", false, ZQ::CMD_DEFER_UNTIL_IDLE);
    // The box control issues "next", which IssueCommand turns into "show_box" while the field is
    // not won.
    AddButton(kNextControl, "next", false, ZQ::CMD_DEFER_UNTIL_IDLE);
    DressStagePicture();
    AddButton("theme", "", false, kResultFlags);
    CScreenWithPause::BindButtons();
}

void CSortScreen::DressStagePicture() {
    if (!m_animation) return;
    // The stage picture sits in drawable 3 of the animation substituted into "_item_theme"; any
    // missing link logs and leaves the picture as it is.
    ZQ::TSubstitutedContainerPtr theme =
        ZQ::TSubstitutedContainerPtr::From(m_animation->FindDrawable("_item_theme").Get());
    TAnimationPtr picture = theme ? theme->GetSubstituted(0) : TAnimationPtr();
    ZQ::TSubstitutedContainerPtr slot =
        picture ? ZQ::TSubstitutedContainerPtr::From(picture->GetDrawable(3).Get())
                : ZQ::TSubstitutedContainerPtr();
    if (!slot) {
        ZQ::Platform::Log("Sort screen: \"_item_theme\" has no place for the stage picture");
        return;
    }
    // The cast drops any fraction; stage 2 substitutes the "interface" animation "_2".
    const int stage = static_cast<int>(CurrentNumberVar(NUMVAR_STAGE));
    slot->SubstituteAnimation("interface", "_" + std::to_string(stage));
}

void CSortScreen::IssueCommand(const std::string& command, int commandFlags) {
    // "next" passes on unchanged for a won field, as ActiveState issues it, or when no field
    // exists.
    if (command == "next" && m_field && !m_field->IsWon()) {
        CScreenWithPause::IssueCommand("show_box", commandFlags);
        return;
    }
    CScreenWithPause::IssueCommand(command, commandFlags);
}

void CSortScreen::OnCommand(const std::string& command) {
    if (!m_field) return;
    if (command == "hint") {
        // A hint asked for while the field is busy is dropped, not kept.
        if (m_field->IsIdle()) m_field->UseHint();
    } else if (command == "next") {
        m_field->StopTimeTick();
    } else if (command == "show_box") {
        // The box waits for the field to come to rest; ActiveState completes the level then.
        m_boxPending = true;
        DisableRoundButtons();
        m_field->StopTimeTick();
    } else if (command == "menu") {
        // Each leaving command stops the field's clock; leaving for the menu also sets the game
        // property "DisableFloorPlan".
        ZQ::GetGameProperties()->SetInt("DisableFloorPlan", 1);
        m_field->StopTimeTick();
    }
}

void CSortScreen::OnActivate() {
    CScreenWithPause::OnActivate();
    // Restores the states OnDeactivate saved; a first activation with nothing saved gets the
    // defaults, true.
    SetControlEnabled(kNextControl, m_savedNextEnabled);
    SetControlEnabled("menu", m_savedMenuEnabled);
}

void CSortScreen::OnDeactivate() {
    // Saved before disabling, so a screen lying over this one cannot have "next" or "menu" clicked
    // and the states come back afterwards.
    m_savedNextEnabled = IsControlEnabled(kNextControl);
    m_savedMenuEnabled = IsControlEnabled("menu");
    CScreenWithPause::OnDeactivate();
    SetControlEnabled(kNextControl, false);
    SetControlEnabled("menu", false);
}

void CSortScreen::Show() {
    CScreenWithPause::Show();
    // Only the first Show plays "_show1"; later ones run just the base's Show.
    if (m_firstShowDone) return;
    m_firstShowDone = true;
    if (m_animation) m_animation->SetTrack("_show1", 1, false);
}

bool CSortScreen::ActiveState(float dt) {
    if (!CScreenWithPause::ActiveState(dt)) return false;
    // A command given now or in an earlier frame starts the hide: the result is issued once.
    if (m_state != &CScreenAbstract::ActiveState || CommandIssued) return true;
    // A trace: the delay starts at 150 and falls by dt; with dt 16 it reaches -10 in the tenth
    // frame, which turns the light on, and the field first updates in the eleventh.
    if (m_lightDelay > 0.0f) m_lightDelay -= dt;
    if (!m_lightOn) {
        if (!(m_lightDelay > 0.0f)) {
            LightOn();
            m_lightOn = true;
        }
    } else if (m_field) {
        THolder<ZQ::IGameManager> manager = ZQ::GetGameManager();
        THolder<ZQ::IScreen> top = manager ? manager->GetTopScreen() : THolder<ZQ::IScreen>();
        // The won result waits until this screen is on top, so it is not issued while a page
        // covers it; the lost result needs only an idle field.
        const bool onTop = top && top->GetName() == "SortScreen";
        const bool idle = m_field->IsIdle();
        if (m_field->IsWon() && idle && onTop && m_field->IsFinished())
            IssueCommand("next", kResultFlags);
        else if (m_field->IsLost() && idle)
            IssueCommand("fail_score", kResultFlags);
        // The field gets a copy, so UpdateHint below still sees the frame's own dt.
        float frame = dt;
        if (m_field->IsWon() || m_field->IsLost()) {
            DisableRoundButtons();
            // Flights still under way land, so that the field comes to rest and the result can
            // be issued; no click and no clock is taken any more.
            m_field->UpdateEffects(&frame);
        } else {
            m_field->Update(&frame);
        }
        // Checked after the update, so a box asked for during a flight completes once it has
        // landed.
        if (m_boxPending && m_field->IsIdle()) {
            m_field->CompleteLevel();
            m_boxPending = false;
        }
    }
    UpdateHint(dt);
    return true;
}

THolder<ZQ::HGENS::CButtonControl> CSortScreen::HintButton() {
    // A control that is not a button casts to null and reads as no hint button.
    return THolder<ZQ::HGENS::CButtonControl>(
        dynamic_cast<ZQ::HGENS::CButtonControl*>(FindControl("hint").Get()));
}

void CSortScreen::UpdateHint(float dt) {
    if (THolder<ZQ::HGENS::CButtonControl> hint = HintButton())
        UpdateHintButton(HintButtonTimer(), hint, &dt);
}

void CSortScreen::SetControlEnabled(const std::string& name, bool enabled) {
    if (THolder<ZQ::HGENS::CBaseControl> control = FindControl(name)) control->SetEnabled(enabled);
}

bool CSortScreen::IsControlEnabled(const std::string& name) {
    // A missing control reads as disabled; SetControlEnabled ignores it.
    THolder<ZQ::HGENS::CBaseControl> control = FindControl(name);
    return control && control->IsEnabled();
}

void CSortScreen::DisableRoundButtons() {
    SetControlEnabled(kNextControl, false);
    SetControlEnabled("menu", false);
    // "pause" is disabled here too, and OnActivate does not restore it.
    SetControlEnabled("pause", false);
}

void CSortScreen::LightOn() {
    if (m_animation) {
        // The "_light" drawable is hidden, and the cue plays even without an animation.
        if (ZQ::TDrawablePtr light = m_animation->FindDrawable("_light")) light->SetShown(false);
    }
    PlaySoundCue("2 lighton", 1);
}

void CSortScreen::PlayHintTrack(const char* track) {
    THolder<ZQ::HGENS::CButtonControl> hint = HintButton();
    if (!hint) return;
    if (TAnimationPtr animation = hint->GetAnimation()) animation->SetTrack(track, 1, false);
}

void CSortScreen::OnWrongClick() {
    // The field's wrong-click and item events each play a track on the hint button's animation;
    // without the button nothing plays.
    PlayHintTrack("_flash");
}

void CSortScreen::OnItemCollected() {
    PlayHintTrack("_found_item");
}

void CSortScreen::OnHintReminder() {
    if (THolder<ZQ::HGENS::CButtonControl> hint = HintButton())
        ShowHintParticle(THolder<ZQ::IScene>(m_scene.Get()), hint);
}

THolder<ZQ::IScreen> CreateSortScreen() {
    return THolder<ZQ::IScreen>(new CSortScreen);
}
