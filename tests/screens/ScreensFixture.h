#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/base/EngineRef.h"
#include "game/Application.h"
#include "gui/controls/BaseControl.h"
#include "gui/manager/GameManager.h"
#include "gui/screen/MenuScreenAbstract.h"
#include "platform/Log.h"

namespace ScreensTest {

// The stand-in of the first screen of the flow: a menu screen that waits.
class CStartScreen : public ZQ::HGENS::CMenuScreenAbstract {};

// The game application with the screens of this layer, the real screen manager, the sample
// pack's data and animations, and a save folder of its own, in an 800 × 600 window. Frames run
// through the engine's loop with a fixed step of 20 ms; mouse, keys and typed text are injected
// into the engine, and each frame hands them to the key set as the host does.
class ScreensFixture : public ::testing::Test {
protected:
    static constexpr float kStep = 20.0f;

    void SetUp() override;
    void TearDown() override;

    // The application started (Init); false when it did not start.
    bool Start();
    // Replaces every screen by the named one, as a flow rule does, and activates it.
    ZQ::THolder<ZQ::IScreen> Open(const std::string& name, const std::string& resource);
    // Opens the named screen over the top one, in its scene.
    ZQ::THolder<ZQ::IScreen> OpenOver(const std::string& name, const std::string& resource);
    // The application's shutdown: screens closed, settings saved.
    void Stop();

    void Frame();
    void Frames(int count);
    // Frames until the predicate holds: the number of frames, or -1 after maxFrames.
    int UpdateUntil(int maxFrames, const std::function<bool()>& predicate);
    // Frames until the top screen plays its "_idle" track; false after maxFrames.
    bool UntilIdle(int maxFrames = 100);
    // Frames until the named screen is on top and idle.
    bool UntilOnTop(const std::string& name, int maxFrames = 200);

    void MoveTo(int x, int y);
    // Press and release of the left button at the point, a frame for each.
    void ClickAt(int x, int y);
    // A click at the centre of the top screen's control of that name.
    void Click(const std::string& control);
    // Press and release of a key (a virtual-key code), a frame for each.
    void Key(int key);
    void Type(const char* utf8);

    ZQ::THolder<ZQ::IScreen> Top() const;
    std::string TopName() const;
    std::vector<std::string> Stack() const;
    ZQ::THolder<ZQ::HGENS::CBaseControl> Control(const std::string& name) const;
    // The track the top screen's animation plays.
    std::string TopTrack() const;
    std::string SettingFile() const { return m_folder + "/Quillory/Setting"; }
    // Two texts of the animation read as one: the same words at most a pixel apart (a text and
    // its shadow), not the same words twice.
    static bool ReadsOnce(const ZQ::TAnimationPtr& animation, const std::string& first,
                          const std::string& second);

    ZQ::HGENS::CEngineRef hge;
    ZQ::THolder<ZQ::IGameManager> manager;
    std::unique_ptr<CApplication> app;
    // The screen-command events, as "screen command".
    std::vector<std::string> commands;
    ZQ::Platform::CLogCapture log;

private:
    static bool FrameFunction();
    void OnCommand(ZQ::THolder<ZQ::IScreen> screen);
    void ReclaimStartScreen();
    void OnSettingsLoaded(ZQ::THolder<ZQ::IDataInputStream> stream);

    std::string m_folder;
    bool m_initiated = false;
    bool m_subscribed = false;
    int m_oldWidth = 0;
    int m_oldHeight = 0;
};

// The track an animation plays: the named part whose times it runs through; "" when none.
std::string TrackOf(const ZQ::TAnimationPtr& animation);

}  // namespace ScreensTest
