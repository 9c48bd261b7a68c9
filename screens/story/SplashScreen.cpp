#include "screens/story/SplashScreen.h"

#include "screens/ScreenHelpers.h"

namespace {

const char* const kStartCommand = "starting";

}  // namespace

void CSplashScreen::Init(const std::string& resourceName, ZQ::THolder<ZQ::HGENS::CScene> scene,
                         const char* param) {
    // No animation: the pictures are the screen.
    CMenuScreenAbstract::Init(std::string(), std::move(scene), param);
    m_drawable = ZQ::THolder<CSingleSpalshDrawable>(new CSingleSpalshDrawable);
    m_drawable->ReadList(resourceName);
    if (m_scene) m_scene->AddDrawable(ZQ::TDrawablePtr(static_cast<ZQ::IDrawable*>(m_drawable.Get())));
}

bool CSplashScreen::Update(const float& dt) {
    if (m_drawable && !m_drawable->IsDone()) {
        m_drawable->Update(dt);
    } else if (m_command != kStartCommand) {
        // Once: the drawable stays at the end of its list until the screen has ended.
        IssueCommand(kStartCommand, kCommandFlags);
    }
    return CMenuScreenAbstract::Update(dt);
}

ZQ::THolder<ZQ::IScreen> CreateSplashScreen() {
    return ZQ::THolder<ZQ::IScreen>(new CSplashScreen);
}
