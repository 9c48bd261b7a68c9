#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "framework/input/Keyset.h"
#include "framework/properties/GameProperties.h"
#include "framework/resource/EngineRef.h"
#include "framework/resource/Resource.h"
#include "gui/controls/BaseControl.h"
#include "gui/manager/GameManager.h"
#include "gui/screen/ScreenAbstract.h"
#include "platform/Log.h"

namespace ZQ::DialogTest {

// One scripted frame: where the mouse is and whether its left button is held, a framework key
// (KEY_RETURN, ...) held through the frame, characters typed in it and an engine key (a
// virtual-key code such as 8 for Backspace) pressed and released in it.
struct CInput {
    int x = 0;
    int y = 0;
    bool left = false;
    int key = KEY_NONE;
    const wchar_t* text = nullptr;
    int engineKey = 0;
};

// A 400 × 300 window, the sample pack and a screen manager of its own. Each frame runs through
// the engine's frame loop with a fixed step of 16 ms: the mouse is read, the scripted keys and
// characters go where the host would put them (the key set, the manager's character event) and
// the manager updates and draws its top screen. Skipped where no display exists.
class DialogTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 400;
    static constexpr int kHeight = 300;
    static constexpr float kStep = 16.0f;

    void SetUp() override;
    void TearDown() override;

    void Frame(const CInput& input = {});
    // Frames of the same input until the predicate holds; the number of frames, or -1 after
    // maxFrames.
    int UpdateUntil(int maxFrames, const std::function<bool()>& predicate, const CInput& input = {});
    // A left click: the mouse moves there in one frame, presses in the next, releases in the third.
    void Click(int x, int y);
    // The same on the centre of a control's hit rectangle.
    void Click(const THolder<HGENS::CBaseControl>& control);
    // The last frame drawn, read back from the window.
    void ReadFrame();
    uint32_t Pixel(int x, int y) const { return m_pixels[static_cast<size_t>(y) * kWidth + x]; }

    // The manager's command and finished events as "command <screen> <command>" and
    // "finished <screen> <command>".
    void OnCommand(THolder<IScreen> screen);
    void OnFinished(THolder<IScreen> screen);

    HGENS::CEngineRef hge;
    THolder<CGameProperties> properties = GetGameProperties();
    THolder<CKeyset> keys = GetKeyset();
    THolder<HGENS::CGameManager> manager;
    THolder<HGENS::CResource> resource;
    std::vector<std::string> journal;
    // Runs when a screen has finished, before the manager deactivates it.
    std::function<void(THolder<IScreen>)> onFinished;

private:
    static bool FrameFunction();

    int m_liveBefore = 0;
    int m_oldWidth = 0;
    int m_oldHeight = 0;
    bool m_initiated = false;
    bool m_left = false;
    std::vector<uint32_t> m_pixels;
};

// A screen of the framework with its phase readable: "show", "active" or "closing".
template <class TScreen>
class TPhased : public TScreen {
public:
    std::string Phase() const {
        if (this->m_state == &HGENS::CScreenAbstract::ShowingState) return "show";
        if (this->m_state == &HGENS::CScreenAbstract::ActiveState) return "active";
        return "closing";
    }
};

// Whether an ARGB pixel is within tolerance of an RGB colour in every channel.
bool Near(uint32_t argb, uint32_t rgb, int tolerance = 6);

}  // namespace ZQ::DialogTest
