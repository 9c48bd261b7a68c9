#pragma once

#include <string>

#include "gui/screen/MenuScreenAbstract.h"
#include "screens/story/SingleSplashDrawable.h"

// The still pictures of a splash list, then the command "starting". The flow rule hands the
// list's path as the resource name; the screen has no animation of its own.
class CSplashScreen : public ZQ::HGENS::CMenuScreenAbstract {
public:
    void Init(const std::string& resourceName, ZQ::THolder<ZQ::HGENS::CScene> scene,
              const char* param) override;
    bool Update(const float& dt) override;

    const ZQ::THolder<CSingleSpalshDrawable>& GetDrawable() const { return m_drawable; }

private:
    // Held, not only pointed at: the scene that owns the drawable may be cleared first.
    ZQ::THolder<CSingleSpalshDrawable> m_drawable;
};

ZQ::THolder<ZQ::IScreen> CreateSplashScreen();
