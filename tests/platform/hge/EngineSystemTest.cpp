/*
 * Checks the engine's system layer: the shared instance and its states, logging, the seeded random
 * generator and the fixed step read from QUILLORY_FIXED_STEP_MS. It also covers the signal
 * dispositions a launched program gets and textures kept in memory. Tests that need no window
 * create the engine with hgeCreate and Release it. Window tests use CEngineTest or call
 * System_Initiate themselves, and skip when neither DISPLAY nor WAYLAND_DISPLAY is set. They check
 * switching between windowed and full screen and the desktop queries.
 */
#include <SDL.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/Log.h"
#include "platform/hge/Hge.h"
#include "tests/platform/hge/EngineFixture.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WindowedStates.h"

namespace ZQ::Platform::Test {
namespace {

TEST(EngineSystemTest, OneSharedEngineLivesWhileReferenced) {
    HGE* first = hgeCreate(HGE_VERSION);
    HGE* second = hgeCreate(HGE_VERSION);
    // While any reference lives, hgeCreate hands back the same instance, and releasing one
    // reference keeps the state the other sees.
    EXPECT_EQ(first, second);
    first->System_SetStateString(HGE_TITLE, "Shared");
    first->Release();
    EXPECT_STREQ(second->System_GetStateString(HGE_TITLE), "Shared");
    second->Release();
    // With both references released the engine is gone, so a new one starts from the default
    // title.
    HGE* fresh = hgeCreate(HGE_VERSION);
    EXPECT_STREQ(fresh->System_GetStateString(HGE_TITLE), "Quillory");
    fresh->Release();
    {
        CLogCapture log;
        // A version other than HGE_VERSION yields null and logs exactly one line.
        EXPECT_EQ(hgeCreate(0x153), nullptr);
        EXPECT_EQ(log.Lines().size(), 1u);
    }
}

TEST(EngineSystemTest, StatesKeepWhatTheHostSets) {
    HGE* hge = hgeCreate(HGE_VERSION);
    hge->System_SetStateBool(HGE_BOOL18, true);
    hge->System_SetStateInt(HGE_INT20, 0);
    hge->System_SetStateInt(HGE_INT21, 0);
    hge->System_SetStateInt(HGE_SCREENWIDTH, 1024);
    hge->System_SetStateInt(HGE_SCREENHEIGHT, 768);
    // A negative FPS is not stored as given; it reads back as HGEFPS_VSYNC.
    hge->System_SetStateInt(HGE_FPS, -7);
    hge->System_SetStateBool(HGE_WINDOWED, false);
    EXPECT_TRUE(hge->System_GetStateBool(HGE_BOOL18));
    EXPECT_EQ(hge->System_GetStateInt(HGE_SCREENWIDTH), 1024);
    EXPECT_EQ(hge->System_GetStateInt(HGE_SCREENHEIGHT), 768);
    EXPECT_EQ(hge->System_GetStateInt(HGE_FPS), HGEFPS_VSYNC);
    EXPECT_FALSE(hge->System_GetStateBool(HGE_WINDOWED));
    // No window exists yet, so the window handle state is null.
    EXPECT_EQ(hge->System_GetStateHwnd(HGE_HWND), nullptr);
    EXPECT_FALSE(hge->System_Start());  // no window yet
    EXPECT_STRNE(hge->System_GetErrorMessage(), "");
    hge->Release();
}

TEST(EngineSystemTest, LogIsPrintfStyleAndCapturable) {
    HGE* hge = hgeCreate(HGE_VERSION);
    CLogCapture log;
    hge->System_Log("item %s at %d", "vase", 42);
    EXPECT_TRUE(log.Contains("item vase at 42"));
    hge->Release();
}

TEST(EngineSystemTest, RandomRangesIncludeBothEndsAndRepeatWithTheSeed) {
    HGE* hge = hgeCreate(HGE_VERSION);
    hge->Random_Seed(1234);
    std::vector<int> first;
    std::set<int> seen;
    // The 2000 draws are recorded so the reseed at the end can be checked draw for draw.
    for (int i = 0; i < 2000; ++i) {
        const int v = hge->Random_Int(0, 1200);
        ASSERT_GE(v, 0);
        ASSERT_LE(v, 1200);
        first.push_back(v);
    }
    // 300 draws from 1..3 must hit both ends, which shows the upper bound is inclusive.
    for (int i = 0; i < 300; ++i)
        seen.insert(hge->Random_Int(1, 3));
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
    EXPECT_EQ(hge->Random_Int(5, 5), 5);
    EXPECT_EQ(hge->Random_Int(7, 7), 7);
    const int wide = hge->Random_Int(INT_MIN, INT_MAX);  // must not overflow
    (void)wide;
    for (int i = 0; i < 1000; ++i) {
        // Float ranges are half-open: 3.0 is never returned, while an empty range such as 4..4
        // returns its lower end.
        const float f = hge->Random_Float(2.0f, 3.0f);
        ASSERT_GE(f, 2.0f);
        ASSERT_LT(f, 3.0f);
    }
    EXPECT_EQ(hge->Random_Float(4.0f, 4.0f), 4.0f);
    // Reseeding with the same value must replay the exact sequence recorded above.
    hge->Random_Seed(1234);
    for (int v : first)
        ASSERT_EQ(hge->Random_Int(0, 1200), v);
    hge->Release();
}

TEST(EngineSystemTest, FixedStepComesFromTheEnvironment) {
    // The variable only has to be set while hgeCreate runs, so it is unset right after.
    setenv("QUILLORY_FIXED_STEP_MS", "40", 1);
    HGE* hge = hgeCreate(HGE_VERSION);
    unsetenv("QUILLORY_FIXED_STEP_MS");
    EXPECT_EQ(hge->System_GetStateInt(HGE_FIXEDSTEPMS), 40);
    // The fixed clock also fixes the default seed, so two runs draw the same numbers.
    const int a = hge->Random_Int(0, 1000000);
    hge->Release();
    setenv("QUILLORY_FIXED_STEP_MS", "40", 1);
    hge = hgeCreate(HGE_VERSION);
    unsetenv("QUILLORY_FIXED_STEP_MS");
    EXPECT_EQ(hge->Random_Int(0, 1000000), a);
    // Setting 0 turns the fixed step off again.
    hge->System_SetStateInt(HGE_FIXEDSTEPMS, 0);
    EXPECT_EQ(hge->System_GetStateInt(HGE_FIXEDSTEPMS), 0);
    hge->Release();
}

// A program the engine starts takes the signals the game ignores for its own writes as usual: a
// pipeline in a launched script still ends at a reader that went away.
TEST(EngineSystemTest, ALaunchedProgramTakesTheWriteSignalsAsUsual) {
    TestSupport::CTempFolder folder("zq-launch");
    const std::string script = (folder / "report").string();
    // The script writes its own SigIgn line to a .part file and renames it, so the .out file
    // appears only when complete.
    std::ofstream(script)
        << "#!/bin/sh\ngrep SigIgn /proc/self/status > \"$0.part\" && mv \"$0.part\" \"$0.out\"\n";
    ASSERT_EQ(chmod(script.c_str(), 0755), 0);
    struct sigaction ignore {};
    struct sigaction oldPipe {};
    struct sigaction oldSize {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    // The test process ignores SIGPIPE and SIGXFSZ, as the game does, before launching. The old
    // handlers are restored after.
    sigaction(SIGPIPE, &ignore, &oldPipe);
    sigaction(SIGXFSZ, &ignore, &oldSize);
    HGE* hge = hgeCreate(HGE_VERSION);
    const bool launched = hge->System_Launch(script.c_str());
    hge->Release();
    sigaction(SIGPIPE, &oldPipe, nullptr);
    sigaction(SIGXFSZ, &oldSize, nullptr);
    ASSERT_TRUE(launched);
    // The limit only catches a program that never ran.
    std::string report;
    // Polls every 50 ms for up to 1200 tries, about 60 seconds, until the file has content.
    for (int i = 0; i < 1200 && report.empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        std::ifstream in(script + ".out");
        report.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // The line reads "SigIgn:" and then a hex mask. strtoull skips the whitespace after the
    // 7-character prefix and parses the mask in base 16.
    ASSERT_EQ(report.rfind("SigIgn:", 0), 0u) << report;
    const unsigned long long ignored = std::strtoull(report.c_str() + 7, nullptr, 16);
    // Bit n-1 of the mask stands for signal n, so a clear bit means the child does not ignore that
    // signal.
    EXPECT_EQ(ignored & (1ull << (SIGPIPE - 1)), 0u) << report;
    EXPECT_EQ(ignored & (1ull << (SIGXFSZ - 1)), 0u) << report;
}

TEST(EngineSystemTest, TexturesLiveInMemoryWithoutAWindow) {
    HGE* hge = hgeCreate(HGE_VERSION);
    HTEXTURE tex = hge->Texture_Create(3, 2);
    ASSERT_NE(tex, 0u);
    EXPECT_EQ(hge->Texture_GetWidth(tex), 3);
    // Both forms of the size getters give the same 3 × 2 size here.
    EXPECT_EQ(hge->Texture_GetWidth(tex, true), 3);
    EXPECT_EQ(hge->Texture_GetHeight(tex, false), 2);
    uint32_t* p = hge->Texture_Lock(tex, false);
    ASSERT_NE(p, nullptr);
    // Index 5 is the last of the 3 × 2 = 6 pixels.
    EXPECT_EQ(p[5], 0u);  // created transparent black
    p[5] = 0x12345678;
    hge->Texture_Unlock(tex);
    // A fresh lock must show the value written before unlock, so writes persist.
    EXPECT_EQ(hge->Texture_Lock(tex)[5], 0x12345678u);
    hge->Texture_Unlock(tex);
    hge->Texture_Free(tex);
    EXPECT_EQ(hge->Texture_GetWidth(tex), 0);  // a freed handle is never found again
    EXPECT_EQ(hge->Texture_Lock(tex), nullptr);
    HTEXTURE next = hge->Texture_Create(1, 1);
    // A new texture gets a new handle, so the stale handle cannot alias it.
    EXPECT_NE(next, tex);
    CLogCapture log;
    // A zero side or an oversized side is refused with handle 0 and one log line each.
    EXPECT_EQ(hge->Texture_Create(0, 5), 0u);
    EXPECT_EQ(hge->Texture_Create(100000, 5), 0u);
    EXPECT_EQ(log.Lines().size(), 2u);
    hge->Release();
}

TEST_F(CEngineTest, FixedStepMakesEveryFrameTheSameLength) {
    // The frame function is a captureless lambda that converts to a plain function pointer, so it
    // reaches the engine and the deltas through statics.
    static HGE* hge;
    static std::vector<float> deltas;
    hge = m_hge;
    deltas.clear();
    m_hge->System_SetStateInt(HGE_FIXEDSTEPMS, 25);
    m_hge->System_SetStateFunc(HGE_FRAMEFUNC, [] {
        deltas.push_back(hge->Timer_GetDelta());
        // Returning true after the third frame ends System_Start.
        return deltas.size() == 3;
    });
    const float start = m_hge->Timer_GetTime();
    EXPECT_TRUE(m_hge->System_Start());
    EXPECT_EQ(deltas, (std::vector<float>{0.025f, 0.025f, 0.025f}));
    // Three 25 ms steps add 75 ms to the engine clock, whatever the wall time.
    EXPECT_NEAR(m_hge->Timer_GetTime() - start, 0.075f, 1e-5);
}

TEST_F(CEngineTest, WindowedStateSwitchesAtOnce) {
    EXPECT_TRUE(m_hge->System_GetStateBool(HGE_WINDOWED));
    // Leaving windowed mode updates the state at once, and drawing still works in the new mode.
    m_hge->System_SetStateBool(HGE_WINDOWED, false);
    EXPECT_FALSE(m_hge->System_GetStateBool(HGE_WINDOWED));
    ASSERT_TRUE(m_hge->Gfx_BeginScene(0));
    m_hge->Gfx_Clear(0xFF336699);
    m_hge->Gfx_EndScene();
    uint32_t px = 0;
    // Reads one pixel at 10,10 from the default target 0 after the scene ends.
    ASSERT_TRUE(m_hge->Gfx_ReadPixels(0, 10, 10, 1, 1, &px));
    EXPECT_EQ(px, 0xFF336699u);
    m_hge->System_SetStateBool(HGE_WINDOWED, true);
    EXPECT_TRUE(m_hge->System_GetStateBool(HGE_WINDOWED));
    int w = 0, h = 0;
    m_hge->System_GetClientSize(&w, &h);
    EXPECT_GT(w, 0);
    EXPECT_GT(h, 0);
}

// A full-screen start makes its window full screen from the first, and the window follows the
// mode asked for at the next present: asks that end where it is switch nothing.
TEST(EngineWindowModeTest, TheWindowOpensInItsModeAndSwitchesOnlyForAChange) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "no display";
    HGE* hge = hgeCreate(HGE_VERSION);
    TestSupport::SetWindowedStates(hge, 800, 600);
    hge->System_SetStateBool(HGE_WINDOWED, false);
    // The capture starts before Initiate so the start-up line is caught.
    CLogCapture log;
    ASSERT_TRUE(hge->System_Initiate()) << hge->System_GetErrorMessage();
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    ASSERT_NE(window, nullptr);
    const auto fullScreen = [&] {
        // Compares the whole flag value because SDL_WINDOW_FULLSCREEN_DESKTOP includes the plain
        // SDL_WINDOW_FULLSCREEN bit, so a plain full-screen window does not pass.
        return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
    };
    const auto frame = [&] {
        ASSERT_TRUE(hge->Gfx_BeginScene(0));
        hge->Gfx_Clear(0xFF000000);
        hge->Gfx_EndScene();
    };
    const auto switches = [&] {
        // Counts the log lines that report a mode switch, one per switch.
        return std::count_if(log.Lines().begin(), log.Lines().end(),
                             [](const std::string& line) { return line.rfind("Window mode: ", 0) == 0; });
    };
    int desktopW = 0, desktopH = 0, w = 0, h = 0;
    hge->System_GetDesktopSize(&desktopW, &desktopH);
    SDL_GetWindowSize(window, &w, &h);
    EXPECT_TRUE(fullScreen());
    // Full screen takes the desktop size while the game keeps its 800 × 600 mode.
    EXPECT_EQ(w, desktopW);
    EXPECT_EQ(h, desktopH);
    EXPECT_TRUE(log.Contains("Engine started: 800x600 full screen in a " + std::to_string(desktopW) + "x" +
                             std::to_string(desktopH) + " window"));

    // Toggling out and back before any present ends in the current mode, so the next frame
    // switches nothing.
    hge->System_SetStateBool(HGE_WINDOWED, true);
    hge->System_SetStateBool(HGE_WINDOWED, false);
    frame();
    EXPECT_TRUE(fullScreen());
    EXPECT_EQ(switches(), 0);

    hge->System_SetStateBool(HGE_WINDOWED, true);
    EXPECT_TRUE(hge->System_GetStateBool(HGE_WINDOWED)) << "the state changes at once";
    frame();
    EXPECT_FALSE(fullScreen());
    // Back in windowed mode, the window returns to the 800 × 600 asked for.
    SDL_GetWindowSize(window, &w, &h);
    EXPECT_EQ(w, 800);
    EXPECT_EQ(h, 600);
    EXPECT_EQ(switches(), 1);
    EXPECT_TRUE(log.Contains("Window mode: windowed"));
    hge->System_Shutdown();
    hge->Release();
}

TEST_F(CEngineTest, DesktopIsReported) {
    int w = 0, h = 0;
    m_hge->System_GetDesktopSize(&w, &h);
    EXPECT_GT(w, 0);
    EXPECT_GT(h, 0);
    const int depth = m_hge->System_GetDesktopDepth();
    // Only 16-bit or 32-bit desktops are accepted.
    EXPECT_TRUE(depth == 16 || depth == 32) << depth;
}

}  // namespace
}  // namespace ZQ::Platform::Test
