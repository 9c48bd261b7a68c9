/*
 * Implements the publisher splash screen. Init creates a splash drawable, gives it hold times for
 * each picture parsed from param, loads the first picture and adds the drawable to the scene.
 * Update advances the drawable and issues "starting" once the last picture has faded out.
 */
#include "gui/screens/PublisherScreen.h"

#include <climits>
#include <cstdlib>

namespace ZQ::HGENS {

namespace {

const char* const kStartCommand = "starting";

// As atoi reads it, without overflowing: leading spaces, a sign, digits; anything else is 0.
int ReadTime(const std::string& piece) {
    const long value = std::strtol(piece.c_str(), nullptr, 10);
    // Clamps to int: "99999999999" reads as INT_MAX.
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

}  // namespace

THolder<IScreen> CreatePublisherScreen() {
    return THolder<IScreen>(new CPublisherScreen);
}

void CPublisherScreen::Init(const std::string& resourceName, THolder<CScene> scene, const char* param) {
    CScreenAbstract::Init(resourceName, std::move(scene), param);
    m_splash = new CSpalshDrawable;
    if (param) {
        // Every comma ends a piece; empty pieces count.
        const std::string times = param;
        int index = 1;
        size_t start = 0;
        for (;;) {
            const size_t comma = times.find(',', start);
            // Example: "2000,,500" gives splash_1 2000, splash_2 0, which means the default hold,
            // and splash_3 500.
            m_splash->SetImageTime(index++, ReadTime(times.substr(start, comma - start)));
            if (comma == std::string::npos) break;
            start = comma + 1;
        }
    }
    m_splash->LoadImages();
    if (m_scene) m_scene->AddDrawable(TDrawablePtr(static_cast<IDrawable*>(m_splash.Get())));
}

bool CPublisherScreen::Update(const float& dt) {
    if (m_splash) {
        m_splash->Update(dt);
        // Compared with m_command so that "starting" is issued once, not on every frame after the
        // fade.
        if (m_splash->IsLastImage() && m_splash->GetPhase() == CSpalshDrawable::PHASE_FADE_OUT &&
            m_splash->GetLevel() == 0.0f && m_command != kStartCommand)
            IssueCommand(kStartCommand, 50);
    }
    return CScreenAbstract::Update(dt);
}

}  // namespace ZQ::HGENS
