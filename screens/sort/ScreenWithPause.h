#pragma once

#include "gui/screen/MenuScreenAbstract.h"

// The base of the screens during which play can pause (the round hosts and the house plans): a
// "pause" button and Escape that issue "pause", a hidden "interface.pause" overlay in the
// screen's scene, and, when the windowed game loses the focus, one frame of the scene with that
// overlay on top so that the window that stops updating shows the pause. While the pause screen
// covers the screen the sound effects hold still. A screen that a page covered without it hiding
// does not show itself again when the page goes.
class CScreenWithPause : public ZQ::HGENS::CMenuScreenAbstract {
public:
    CScreenWithPause();
    ~CScreenWithPause() override;

    void OnCreate() override;
    void OnDestroy() override;
    void OnActivate() override;
    void OnDeactivate() override;

    // The screen manager's suspended event.
    virtual void DrawPauseFrame();
    virtual void InitPauseOverlay();
    virtual void BindButtons();

    const ZQ::TAnimationPtr& GetPauseOverlay() const { return m_pauseOverlay; }
    bool AreSoundsHeld() const { return m_soundsHeld; }

protected:
    // Called from OnDeactivate: the sound effects pause when the screen now lying over this one
    // is the pause screen. Derived screens whose OnDeactivate does not run this class's call it.
    void HoldSoundsUnderPause();
    // Called from OnActivate: sounds held by HoldSoundsUnderPause play on.
    void ReleaseHeldSounds();

private:
    void Unsubscribe();

    ZQ::TAnimationPtr m_pauseOverlay;
    bool m_subscribed = false;
    bool m_soundsHeld = false;
};
