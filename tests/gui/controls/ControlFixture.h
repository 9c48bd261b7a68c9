#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/base/EngineRef.h"
#include "framework/resource/Resource.h"
#include "gui/controls/BaseControl.h"
#include "tests/gui/controls/ControlTestScreen.h"

namespace ZQ::HGENS::Test {

// The left button held, as the scripted frames write it.
constexpr int L = MOUSE_BUTTON_LEFT;

// One scripted frame: where the mouse is, which buttons are held (EMouseButtons), a key pressed
// and released in the frame (a virtual-key code, 0 for none) and text typed in it.
struct CInput {
    int x = 0;
    int y = 0;
    int buttons = 0;
    int key = 0;
    const char* text = nullptr;
};

// What the controls told their subscribers, as lines such as "play enter" or "play down 1".
class CEventLog {
public:
    CEventLog();
    ~CEventLog();

    // The nine control events.
    void Watch(const TControlPtr& control, const std::string& label);
    // The checked, value, selection, scroll, items and text events of the controls that have them
    // ("sound checked 1", "volume value 40", "level selected 2", ...).
    void WatchChecked(const TControlPtr& checkBox, const std::string& label);
    void WatchValue(const TControlPtr& slider, const std::string& label);
    void WatchRadio(const TControlPtr& group, const std::string& label);
    void WatchList(const TControlPtr& list, const std::string& label);
    void WatchText(const TControlPtr& edit, const std::string& label);

    void Add(const std::string& line) { m_lines.push_back(line); }
    // The lines so far; the log starts empty again.
    std::vector<std::string> Take();

private:
    struct CWatcher;
    CWatcher& NewWatcher(const std::string& label);

    std::vector<std::unique_ptr<CWatcher>> m_watchers;
    std::vector<std::string> m_lines;
};

// A 400 × 300 window, the sample pack and a test screen made from one animation of the module
// "gui_controls". Frames run through the engine's frame loop with scripted input and a fixed
// step of 16 ms; skipped where no display exists.
class CControlTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 400;
    static constexpr int kHeight = 300;
    static constexpr float kStep = 16.0f;

    void SetUp() override;
    void TearDown() override;

    // A new test screen on "gui_controls." + animation.
    void OpenScreen(const std::string& animation);
    // What the screen does when it goes idle: the controls read their rectangles.
    void GoIdle() { screen->GoIdle(); }
    void Frame(const CInput& input);
    void Run(const std::vector<CInput>& frames);
    // The scene drawn into the window's target and read back.
    void Draw();
    uint32_t Pixel(int x, int y) const { return m_pixels[static_cast<size_t>(y) * kWidth + x]; }

    // The screen, made as the screen manager makes screens: on top of its stack.
    void OpenManagedScreen(const std::string& animation);

    CEngineRef hge;
    THolder<CResource> resource;
    THolder<CControlTestScreen> screen;
    CEventLog log;

private:
    static bool FrameFunction();

    int m_liveBefore = 0;
    int m_oldWidth = 0;
    int m_oldHeight = 0;
    bool m_initiated = false;
    int m_buttons = 0;
    HTARGET m_target = 0;
    std::vector<uint32_t> m_pixels;
};

// The track an animation plays: the named part whose times it runs through; "" when none (a
// missing track stops the animation on one frame).
std::string TrackOf(const TAnimationPtr& animation);

// The centre of a control's hit rectangle.
CInput At(const TControlPtr& control, int buttons = 0);

}  // namespace ZQ::HGENS::Test
