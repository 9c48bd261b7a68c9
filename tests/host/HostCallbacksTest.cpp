/*
 * Tests the host's engine callbacks on a real 800×600 engine window, stepped one fixed 20 ms frame
 * at a time while keys, mouse buttons, mouse moves, window events and focus gains are injected.
 * SetUp starts the engine, resets the host's shared globals (HostState, WindowScaleX/Y, the key
 * map, KeyStates and the keyset), installs a CFrameCounter as the application and subscribes a
 * CKeyDownCounter to KeyDown. TearDown undoes that before shutting the engine down. Each test
 * injects input, steps frames, then checks the keyset, KeyStates, the mouse, the window mode, the
 * log or the instance lock.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "framework/base/EngineRef.h"
#include "framework/input/Keyset.h"
#include "framework/input/Mouse.h"
#include "framework/properties/GameProperties.h"
#include "gui/manager/GameManager.h"
#include "host/Host.h"
#include "platform/Log.h"
#include "platform/os/MessageBox.h"
#include "platform/os/SingleInstanceLock.h"

namespace ZQ::HostTest::HostCallbacks {
namespace {

// An application that only counts its frames and answers close requests as told.
class CFrameCounter : public HGENS::CApplication {
public:
    using HGENS::CApplication::CApplication;
    // Keeps each frame's time, so a test can check it against the fixed 20 ms step.
    bool Update(float ms) override {
        frames.push_back(ms);
        return true;
    }
    // The close-request test flips allowExit to change what a step returns.
    bool CanExit() override { return allowExit; }
    void OnWindowModeChanged() override { ++modeChanges; }

    std::vector<float> frames;
    bool allowExit = false;
    int modeChanges = 0;
};

// Collects every code KeyDown fires, in order, repeats and unmapped keys included.
class CKeyDownCounter {
public:
    void OnKeyDown(int code) { downs.push_back(code); }
    std::vector<int> downs;
};

// The host's callbacks on a real engine window, 800×600, driven frame by frame.
class HostCallbacksTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Skipping before any engine call leaves m_started false, so TearDown does nothing.
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "no display";
        hge->System_SetStateString(HGE_LOGFILE, "");
        hge->System_SetStateFunc(HGE_FRAMEFUNC, FrameFunc);
        hge->System_SetStateFunc(HGE_EXITFUNC, ExitFunc);
        hge->System_SetStateInt(HGE_SCREENWIDTH, 800);
        hge->System_SetStateInt(HGE_SCREENHEIGHT, 600);
        hge->System_SetStateBool(HGE_WINDOWED, true);
        hge->System_SetStateInt(HGE_FPS, HGEFPS_UNLIMITED);
        // A fixed step makes every Update get exactly 20 ms whatever the real time; TearDown sets
        // it back to 0.
        hge->System_SetStateInt(HGE_FIXEDSTEPMS, 20);
        ASSERT_TRUE(hge->System_Initiate()) << hge->System_GetErrorMessage();
        // Set only once the engine started, so a failed ASSERT above also leaves TearDown idle.
        m_started = true;
        GetGameProperties()->m_width = 800;
        GetGameProperties()->m_height = 600;
        // Reset for each test because tests change it, such as desktopDepth and programPath in the
        // restart test.
        HostState = CHostState{};
        HostState.appliedWidth = 800;
        // With the engine's own depth recorded, a focus gain sees no depth change unless a test
        // sets another.
        HostState.desktopDepth = hge->System_GetDesktopDepth();  // as CheckSystem records it
        WindowScaleX = WindowScaleY = 1.0f;
        FillKeyMap();
        ResetKeyStates();
        keys->ClearAll();
        application = new CFrameCounter(hge.Get());
        SetApplication(application);
        keys->KeyDown.Subscribe(&downs, &CKeyDownCounter::OnKeyDown);
        // Let the window settle, then forget what the display sent on its own.
        Frames(3);
        application->frames.clear();
        downs.downs.clear();
    }
    void TearDown() override {
        if (!m_started) return;
        keys->KeyDown.Remove(&downs, &CKeyDownCounter::OnKeyDown);
        SetApplication(nullptr);
        keys->ClearAll();
        ResetKeyStates();
        hge->System_SetStateInt(HGE_FIXEDSTEPMS, 0);
        hge->System_Shutdown();
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            hge->System_Step();
    }
    // repeat marks an auto-repeat of a key already down.
    void Key(int key, bool down, bool repeat = false) { hge->Input_InjectKey(key, down, repeat); }

    HGENS::CEngineRef hge;
    THolder<CKeyset> keys = GetKeyset();
    CFrameCounter* application = nullptr;
    CKeyDownCounter downs;

private:
    bool m_started = false;
};

TEST_F(HostCallbacksTest, EveryFrameHandsTheApplicationItsTimeInMilliseconds) {
    Frames(2);
    // Two steps at the 20 ms fixed step give {20, 20}.
    EXPECT_EQ(application->frames, (std::vector<float>{20.0f, 20.0f}));
}

// A key or button let go while Alt is down: the Alt+Tab of a player leaving the window.
struct CReleaseCase {
    const char* name;
    int key;   // virtual-key code
    int code;  // framework key code
    bool button;
};

void PrintTo(const CReleaseCase& c, std::ostream* os) {
    *os << c.name;
}

class AltReleaseTest : public HostCallbacksTest, public ::testing::WithParamInterface<CReleaseCase> {
protected:
    void Press(bool down) {
        const CReleaseCase& c = GetParam();
        if (c.button)
            hge->Input_InjectMouseButton(c.key, down);
        else
            Key(c.key, down);
    }
};

// Alt goes down after the press, so the release arrives while Alt is held; it must clear both the
// keyset's flag and KeyStates, which is indexed by the virtual-key code.
TEST_P(AltReleaseTest, AReleaseWhileAltIsHeldStillClearsTheKey) {
    const CReleaseCase& c = GetParam();
    Press(true);
    Frames(1);
    ASSERT_TRUE(keys->IsSet(c.code));
    Key(HGEK_ALT, true);
    Frames(1);
    Press(false);
    Frames(1);
    EXPECT_FALSE(keys->IsSet(c.code)) << "stuck down";
    EXPECT_FALSE(KeyStates.test(c.key));
    Key(HGEK_ALT, false);
    Frames(1);
    // The next press is a press again, not a repeat of one never let go.
    Press(true);
    Frames(1);
    EXPECT_TRUE(keys->IsSet(c.code)) << "the press was lost";
    Press(false);
    Frames(1);
}

// Cleared after Alt's own press so that only events from the key or button under test are counted.
TEST_P(AltReleaseTest, APressWhileAltIsHeldIsIgnored) {
    const CReleaseCase& c = GetParam();
    Key(HGEK_ALT, true);
    Frames(1);
    downs.downs.clear();
    Press(true);
    Frames(1);
    EXPECT_FALSE(keys->IsSet(c.code));
    EXPECT_TRUE(downs.downs.empty());
    Press(false);
    Key(HGEK_ALT, false);
    Frames(1);
}

// Each instance is named by its case, as PrintTo prints it in failure messages.
INSTANTIATE_TEST_SUITE_P(Keys, AltReleaseTest,
                         ::testing::Values(CReleaseCase{"Space", HGEK_SPACE, KEY_SPACE, false},
                                           CReleaseCase{"LeftButton", HGEK_LBUTTON, KEY_MOUSE_LEFT, true},
                                           CReleaseCase{"RightButton", HGEK_RBUTTON, KEY_MOUSE_RIGHT, true}),
                         [](const ::testing::TestParamInfo<CReleaseCase>& info) { return info.param.name; });

// Take returns the set flag and clears it; the two repeats after it must fire KeyDown (three codes
// in all with the press) yet leave the flag clear.
TEST_F(HostCallbacksTest, RepeatsFireKeyDownButATakenFlagStaysClear) {
    Key(HGEK_UP, true);
    Frames(1);
    EXPECT_TRUE(keys->Take(KEY_UP));
    Key(HGEK_UP, true, true);
    Frames(1);
    Key(HGEK_UP, true, true);
    Frames(1);
    EXPECT_EQ(downs.downs, (std::vector<int>{KEY_UP, KEY_UP, KEY_UP})) << "every repeat fires key-down";
    EXPECT_FALSE(keys->IsSet(KEY_UP)) << "a repeat set the taken flag again";
    Key(HGEK_UP, false);
    Frames(1);
    Key(HGEK_UP, true);
    Frames(1);
    EXPECT_TRUE(keys->IsSet(KEY_UP)) << "a new press sets it";
    Key(HGEK_UP, false);
    Frames(1);

    // Unmapped keys report code 0.
    downs.downs.clear();
    // 'Q' is not in the key map, so its press fires KeyDown with KEY_NONE.
    Key('Q', true);
    Frames(1);
    Key('Q', false);
    Frames(1);
    EXPECT_EQ(downs.downs, std::vector<int>{KEY_NONE});
}

// Enter's release alone does nothing while Alt is down; the toggle comes on the frame Alt is let
// go, and OnWindowModeChanged runs once.
TEST_F(HostCallbacksTest, AltEnterTogglesOnceBothAreReleasedAndNotWithCtrl) {
    const bool windowed = hge->System_GetStateBool(HGE_WINDOWED);
    Key(HGEK_ALT, true);
    Key(HGEK_ENTER, true);
    Frames(3);  // held: armed, not toggled
    EXPECT_EQ(hge->System_GetStateBool(HGE_WINDOWED), windowed);
    Key(HGEK_ENTER, false);
    Frames(1);
    EXPECT_EQ(hge->System_GetStateBool(HGE_WINDOWED), windowed) << "Alt is still down";
    Key(HGEK_ALT, false);
    Frames(1);
    EXPECT_NE(hge->System_GetStateBool(HGE_WINDOWED), windowed);
    Frames(2);
    EXPECT_NE(hge->System_GetStateBool(HGE_WINDOWED), windowed) << "toggled once";
    EXPECT_EQ(application->modeChanges, 1);

    // With Ctrl held too, the same presses toggle nothing and modeChanges stays at 1.
    Key(HGEK_CTRL, true);
    Key(HGEK_ALT, true);
    Key(HGEK_ENTER, true);
    Frames(1);
    Key(HGEK_ENTER, false);
    Key(HGEK_ALT, false);
    Key(HGEK_CTRL, false);
    Frames(2);
    EXPECT_NE(hge->System_GetStateBool(HGE_WINDOWED), windowed) << "Ctrl+Alt+Enter toggled";
    EXPECT_EQ(application->modeChanges, 1);
    // Puts the mode back as the test found it.
    hge->System_SetStateBool(HGE_WINDOWED, windowed);
}

// Positions are divided by the scale: 320 / 0.8 = 400 and 240 / 0.8 = 300.
TEST_F(HostCallbacksTest, MousePositionsAreScaledBackToTheLogicalScreen) {
    // A 640×480 client area for the 800×600 screen, as the fit leaves it on a low desktop.
    WindowScaleX = WindowScaleY = 0.8f;
    hge->Input_InjectMouseMove(320, 240);
    Frames(1);
    EXPECT_FLOAT_EQ(GetMouse()->m_fx, 400.0f);
    EXPECT_FLOAT_EQ(GetMouse()->m_fy, 300.0f);
    hge->Input_InjectMouseMove(639, 1);
    Frames(1);
    // 1 / 0.8 = 1.25 likewise becomes 1.
    EXPECT_EQ(GetMouse()->GetPoint(), (TPoint<int>{798, 1})) << "639 / 0.8 = 798.75, truncated";
}

// A focus gain only arms the fit: frames 1 to 3 log nothing, frame 4 logs it once, and an 800×600
// client area leaves the scale at 1.
TEST_F(HostCallbacksTest, TheFitWaitsForTheFourthFrameAfterTheFocusReturns) {
    Platform::CLogCapture log;
    FocusGainFunc();
    EXPECT_EQ(WindowScaleX, 1.0f);
    for (int frame = 1; frame <= 3; ++frame) {
        Frames(1);
        EXPECT_FALSE(log.Contains("Window fit")) << "frame " << frame;
    }
    Frames(1);
    EXPECT_TRUE(log.Contains("Window fit: client 800x600")) << "frame 4";
    EXPECT_FLOAT_EQ(WindowScaleX, 1.0f);
    EXPECT_EQ(HostState.appliedWidth, 800);
    log.Clear();
    Frames(5);
    EXPECT_FALSE(log.Contains("Window fit")) << "once only";
}

// The step's result follows CanExit: false while the application refuses, true once allowExit is
// set.
TEST_F(HostCallbacksTest, ACloseRequestAsksTheApplication) {
    hge->System_InjectWindowEvent(HGEWIN_CLOSE);
    EXPECT_FALSE(hge->System_Step()) << "refused";
    application->allowExit = true;
    hge->System_InjectWindowEvent(HGEWIN_CLOSE);
    EXPECT_TRUE(hge->System_Step());
}

TEST_F(HostCallbacksTest, ANewColourDepthRestartsTheGameGivingTheLockUpOnce) {
    // Fresh runtime and data folders hold this test's instance lock and Setting file; the
    // environment is restored at the end.
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    const std::string savedRuntime = runtime ? runtime : "";
    std::string pattern = (std::filesystem::temp_directory_path() / "quillory-restart-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    setenv("XDG_RUNTIME_DIR", pattern.c_str(), 1);
    setenv("XDG_DATA_HOME", pattern.c_str(), 1);
    THolder<IGameManager> manager = GetGameManager();

    struct CCase {
        bool answer;
        bool released;
    };
    // Cancel keeps the lock and writes no Setting; OK gives the lock up and saves Setting first.
    for (const CCase c : {CCase{false, false}, CCase{true, true}}) {
        SCOPED_TRACE(c.answer ? "OK" : "Cancel");
        ASSERT_TRUE(HGENS::AcquireInstanceLock("Quillory"));
        Platform::CLogCapture log;
        Platform::CMessageBoxScript boxes({c.answer});
        // Set to 8 so the focus gain sees a depth other than the desktop's and shows the restart
        // box.
        HostState.desktopDepth = 8;  // what the desktop had at the start
        // Whatever the restart starts is /bin/true, which ends at once.
        HostState.programPath = "/bin/true";
        FocusGainFunc();
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(boxes.Shown()[0].text, "The game must restart for these changes to take effect");
        EXPECT_EQ(HostState.desktopDepth, hge->System_GetDesktopDepth());
        EXPECT_EQ(!HGENS::HoldsInstanceLock(), c.released);
        EXPECT_EQ(std::filesystem::exists(pattern + "/Quillory/Setting"), c.released)
            << "saved before the restart";
        EXPECT_FALSE(manager->GetTopScreen());
        // Whichever way it went, the lock is given up by the application's end at the latest.
        SetApplication(new CFrameCounter(hge.Get()));
        EXPECT_FALSE(HGENS::HoldsInstanceLock());
    }
    // The fixture's pointer no longer names the installed application, which was replaced in the
    // loop.
    application = nullptr;
    manager.Reset();
    unsetenv("XDG_DATA_HOME");
    if (runtime)
        setenv("XDG_RUNTIME_DIR", savedRuntime.c_str(), 1);
    else
        unsetenv("XDG_RUNTIME_DIR");
    // Removes the lock folder and the saved Setting with it.
    std::filesystem::remove_all(pattern);
}

}  // namespace
}  // namespace ZQ::HostTest::HostCallbacks
