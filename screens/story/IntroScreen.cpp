#include "screens/story/IntroScreen.h"

#include "framework/input/Keyset.h"
#include "framework/motion/FlyObject.h"
#include "framework/properties/GameProperties.h"
#include "gui/manager/GameManager.h"
#include "screens/ScreenHelpers.h"

namespace {

constexpr float kHintDelayMs = 1000.0f;

const char* const kRunFlag = "splashVideo";  // a game property: not saved, so once per run
const char* const kPublisherVideo = "ornit_splash_video.ogg";
const char* const kPublisherSound = "ornit_splash_audio";
const char* const kMovie = "quillory_2.ogv";
const char* const kMovieSound = "intro_movie";
const char* const kHint = "comics.bt_any_key";

}  // namespace

CIntroScreen::~CIntroScreen() {
    // A screen dropped without OnDestroy must not stay behind in the key set's event.
    Unsubscribe();
}

void CIntroScreen::Init(const std::string& resourceName, ZQ::THolder<ZQ::HGENS::CScene> scene,
                        const char* param) {
    CMenuScreenAbstract::Init(resourceName, std::move(scene), param);
    m_videoPlayer = ZQ::THolder<ZQ::HGENS::CQVideoPlayer>(new ZQ::HGENS::CQVideoPlayer);
    ZQ::THolder<ZQ::CGameProperties> properties = ZQ::GetGameProperties();
    // The soundtrack follows the music volume, not the sound effects'.
    const int volume = properties->GetInt("MusicVolume");
    if (properties->GetInt(kRunFlag) == 0) {
        properties->SetInt(kRunFlag, 1);
        m_videoPlayer->Open(kPublisherVideo, kPublisherSound, volume);
    } else {
        m_videoPlayer->Open(kMovie, kMovieSound, volume);
        m_skippable = true;
        m_hintDelay = kHintDelayMs;
    }
    const int width = properties->m_width, height = properties->m_height;
    m_videoPlayer->m_x = static_cast<float>(width / 2);
    m_videoPlayer->m_y = static_cast<float>(height / 2);
    m_videoPlayer->UpdateRect();
    m_videoPlayer->SetLayer(1);
    // The frame is drawn around its centre and fills the logical screen. A video that did not
    // open has an empty rectangle: nothing to scale, and the first active frame ends the screen.
    const ZQ::CRect* rect = m_videoPlayer->GetRect();
    const int videoWidth = rect->right - rect->left, videoHeight = rect->bottom - rect->top;
    if (videoWidth > 0 && videoHeight > 0)
        m_videoPlayer->SetScale(
            ZQ::TPoint<float>(static_cast<float>(width) / static_cast<float>(videoWidth),
                              static_cast<float>(height) / static_cast<float>(videoHeight)));
    if (m_scene) m_scene->AddDrawable(ZQ::TDrawablePtr(static_cast<ZQ::IDrawable*>(m_videoPlayer.Get())));
    if (m_skippable) {
        ZQ::GetKeyset()->KeyDown.Subscribe(this, &CIntroScreen::OnKeyDown);
        m_subscribed = true;
    }
}

void CIntroScreen::OnKeyDown(int) {
    ZQ::THolder<ZQ::IGameManager> manager = ZQ::GetGameManager();
    ZQ::THolder<ZQ::IScreen> top = manager ? manager->GetTopScreen() : ZQ::THolder<ZQ::IScreen>();
    if (top && top->GetName() == "NewspaperScreen" && m_videoPlayer && m_videoPlayer->IsOpen())
        m_videoPlayer->Close();
}

bool CIntroScreen::ActiveState(float dt) {
    if (!CMenuScreenAbstract::ActiveState(dt)) return false;
    if (m_videoPlayer) m_videoPlayer->Update(dt);
    // No hint once the screen has given its command: it is on its way out.
    if (m_skippable && m_hintDelay > 0.0f && !CountDown(m_hintDelay, dt) && !CommandIssued && m_scene) {
        ZQ::THolder<ZQ::CGameProperties> properties = ZQ::GetGameProperties();
        m_hint = m_scene->CreateAnimation(kHint);
        if (m_hint) {
            m_hint->SetX(static_cast<float>(properties->m_width) * 0.5f);
            m_hint->SetY(static_cast<float>(properties->m_height) * 0.5f);
        }
    }
    // Also in the next frame, in which the hide begins: the flow rules hear "ok" twice.
    if (!m_videoPlayer || !m_videoPlayer->IsOpen()) IssueCommand("ok", kCommandFlags);
    return true;
}

void CIntroScreen::OnDestroy() {
    Unsubscribe();
    if (m_videoPlayer && m_videoPlayer->IsOpen()) m_videoPlayer->Close();
    CMenuScreenAbstract::OnDestroy();
}

void CIntroScreen::Unsubscribe() {
    if (!m_subscribed) return;
    m_subscribed = false;
    ZQ::GetKeyset()->KeyDown.Remove(this, &CIntroScreen::OnKeyDown);
}

ZQ::THolder<ZQ::IScreen> CreateIntroScreen() {
    return ZQ::THolder<ZQ::IScreen>(new CIntroScreen);
}
