#include "screens/sort/ScreenWithPause.h"

#include "framework/base/Delegate.h"
#include "framework/base/EngineRef.h"
#include "framework/input/Keyset.h"
#include "framework/properties/GameProperties.h"
#include "framework/sound/GameSound.h"
#include "gui/manager/GameManager.h"

namespace {

constexpr const char* kPauseScreen = "PauseScreen";
constexpr int kEscapeFlags = ZQ::CMD_WHILE_ACTIVE | ZQ::CMD_SHOW_ON_RETURN | ZQ::CMD_HIDE_BEFORE_CLOSE;

}  // namespace

CScreenWithPause::CScreenWithPause() = default;

CScreenWithPause::~CScreenWithPause() {
    // A screen dropped without OnDestroy must not stay behind in the manager's event.
    Unsubscribe();
    if (m_soundsHeld) ZQ::HGENS::CGameSound::Instance()->ResumeAll();
}

void CScreenWithPause::OnCreate() {
    CMenuScreenAbstract::OnCreate();
    InitPauseOverlay();
    BindButtons();
    if (ZQ::THolder<ZQ::IGameManager> manager = ZQ::GetGameManager()) {
        manager->GetSuspendedEvent().Subscribe(this, &CScreenWithPause::DrawPauseFrame);
        m_subscribed = true;
    }
}

void CScreenWithPause::OnDestroy() {
    Unsubscribe();
    ReleaseHeldSounds();
    CMenuScreenAbstract::OnDestroy();
}

void CScreenWithPause::Unsubscribe() {
    if (!m_subscribed) return;
    m_subscribed = false;
    if (ZQ::THolder<ZQ::IGameManager> manager = ZQ::FindGameManager())
        manager->GetSuspendedEvent().Remove(this, &CScreenWithPause::DrawPauseFrame);
}

void CScreenWithPause::OnActivate() {
    // A page opened over the screen while it plays (a tutorial page, a warning) found it neither
    // hidden nor told to hide: showing it again would only leave it deaf to the player for its
    // "_show". A command given since the last activation decides for itself.
    if (!CommandIssued && m_state == &CScreenAbstract::ActiveState) ShowOnActivate = false;
    ReleaseHeldSounds();
    CMenuScreenAbstract::OnActivate();
}

void CScreenWithPause::OnDeactivate() {
    CMenuScreenAbstract::OnDeactivate();
    HoldSoundsUnderPause();
}

void CScreenWithPause::HoldSoundsUnderPause() {
    if (m_soundsHeld) return;
    ZQ::THolder<ZQ::IGameManager> manager = ZQ::GetGameManager();
    if (!manager || !manager->LookupScreen(kPauseScreen)) return;
    ZQ::HGENS::CGameSound::Instance()->PauseAll();
    m_soundsHeld = true;
}

void CScreenWithPause::ReleaseHeldSounds() {
    if (!m_soundsHeld) return;
    m_soundsHeld = false;
    ZQ::HGENS::CGameSound::Instance()->ResumeAll();
}

void CScreenWithPause::InitPauseOverlay() {
    if (!m_scene) return;
    m_pauseOverlay = m_scene->CreateAnimation("interface.pause");
    if (!m_pauseOverlay) return;
    ZQ::THolder<ZQ::CGameProperties> properties = ZQ::GetGameProperties();
    m_pauseOverlay->SetXY(static_cast<float>(properties->m_width) * 0.5f,
                          static_cast<float>(properties->m_height) * 0.5f);
    m_pauseOverlay->SetEnabled(false);
}

void CScreenWithPause::BindButtons() {
    // The button leaves without the hide and is not shown again; Escape hides and shows again.
    AddButton("pause", "pause", false, ZQ::CMD_DEFER_UNTIL_IDLE);
    AddTrigger(ZQ::KEY_ESCAPE, "pause", false, kEscapeFlags);
}

void CScreenWithPause::DrawPauseFrame() {
    ZQ::HGENS::CEngineRef hge;
    if (!hge->System_GetStateBool(HGE_WINDOWED)) return;
    ZQ::THolder<ZQ::IGameManager> manager = ZQ::GetGameManager();
    if (!manager || manager->LookupScreen(kPauseScreen)) return;
    if (m_pauseOverlay) m_pauseOverlay->SetEnabled(true);
    if (m_scene) {
        m_scene->Update(0.0f);
        // A scene that could not begin (a lost device) is neither drawn nor ended.
        if (hge->Gfx_BeginScene(0)) {
            m_scene->Render();
            hge->Gfx_EndScene();
        }
    }
    if (m_pauseOverlay) m_pauseOverlay->SetEnabled(false);
}
