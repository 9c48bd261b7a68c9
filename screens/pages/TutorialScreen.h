#pragma once

#include <string>
#include <vector>

#include "gui/controls/BaseControl.h"
#include "gui/screen/MenuScreenAbstract.h"

class CTutorialPage;

// The page viewer of the tutorials, opened over the screen that queued the pages: shows the front
// page of the tutorial page queue with its three texts and its arrows; "next" leafs on, "ok" (and
// Return on the last page) closes. Every page leafed past or closed is recorded once in the
// player's shown tutorials, which are saved when the viewer goes.
class CTutorialScreen : public ZQ::HGENS::CMenuScreenAbstract {
public:
    ~CTutorialScreen() override;

    void OnCreate() override;
    void OnDestroy() override;
    void OnCommand(const std::string& command) override;
    bool ActiveState(float dt) override;

    void ShowFrontPage();
    void SetPageText(const CTutorialPage& page, const std::string& suffix);
    void PopFrontPage();
    void ClearArrows();

    const std::vector<ZQ::TAnimationPtr>& GetArrows() const { return m_arrows; }

private:
    ZQ::THolder<ZQ::HGENS::CBaseControl> m_nextButton;
    ZQ::THolder<ZQ::HGENS::CBaseControl> m_okButton;
    std::vector<ZQ::TAnimationPtr> m_arrows;
    bool m_recorded = false;  // a page joined the shown tutorials since the last save
};

ZQ::THolder<ZQ::IScreen> CreateTutorialScreen();
