#pragma once

#include <string>

#include "gui/screen/MenuScreenAbstract.h"
#include "gui/screens/SplashDrawable.h"

namespace ZQ::HGENS {

// The framework's publisher screen: the splash pictures one after another, then the command
// "starting". The parameter lists the pictures' hold times in ms, separated by commas.
class CPublisherScreen : public CMenuScreenAbstract {
public:
    void Init(const std::string& resourceName, THolder<CScene> scene, const char* param) override;
    bool Update(const float& dt) override;
    // Builds nothing and fires no created event: the pictures are the screen.
    void OnCreate() override {}

    const THolder<CSpalshDrawable>& GetSplash() const { return m_splash; }

private:
    // Held, not only pointed at: the scene that owns the drawable may be cleared first.
    THolder<CSpalshDrawable> m_splash;
};

// A new publisher screen for the screen manager's registry ("PublisherScreen").
THolder<IScreen> CreatePublisherScreen();

}  // namespace ZQ::HGENS
