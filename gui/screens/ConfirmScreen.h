#pragma once

#include <string>

#include "framework/base/Geometry.h"
#include "gui/controls/BaseControl.h"
#include "gui/screen/MenuScreenAbstract.h"

namespace ZQ::HGENS {

// The framework's yes/no question, opened over the asking screen in its scene with a text key:
// the texts key + "_01" to "_03" fill the phrase parts "_phrase_1" to "_phrase_3". The answer,
// "yes" or "no", is the screen's command; the asking side reads it when the screen is
// deactivated and destroys it by name.
class CConfirmMenuScreen : public CMenuScreenAbstract {
public:
    // Longest text key: the key and its two-digit suffix have always fitted 42 characters.
    static constexpr size_t kMaxTextKey = 39;

    void Init(const std::string& resourceName, THolder<CScene> scene, const char* param) override;
    void OnCreate() override;
    bool ActiveState(float dt) override;
    // Without a key, or with one longer than kMaxTextKey, every phrase part is hidden.
    virtual void SetPhrases(const char* textKey);

private:
    void OnButtonClickSound(TControlPtr button, const TPoint<int>& point, int buttons);
    void OnButtonEnterSound(TControlPtr button);
};

// A new confirmation screen for the screen manager's registry ("confirm_screen").
THolder<IScreen> CreateConfirmMenuScreen();

}  // namespace ZQ::HGENS
