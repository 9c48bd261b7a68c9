/*
 * Runs each dialog test in a real engine window. SetUp skips without a display, initiates the
 * engine with a fixed 16 ms step and FrameFunction as its frame callback, loads the sample pack
 * and makes a manager; TearDown undoes these steps and then checks that no scene objects were
 * leaked. g_running connects the static frame callback to the fixture that is running. Frame
 * injects one scripted input into the engine and the key set, steps the engine once, which calls
 * FrameFunction to update the manager, and then releases the scripted key; UpdateUntil and Click
 * are built on Frame. Near compares the pixels that ReadFrame reads back.
 */
#include "tests/gui/screens/DialogFixture.h"

#include <cstdlib>

#include "framework/input/Mouse.h"
#include "framework/model/TextTable.h"
#include "framework/scene/LiveObjectCounter.h"
#include "framework/sound/GameSound.h"
#include "platform/audio/AudioDevice.h"
#include "tests/support/WindowedEngine.h"

namespace ZQ::DialogTest {

namespace {

// The static frame callback cannot receive this; it is set at the end of SetUp, cleared in
// TearDown, and FrameFunction does nothing while it is null.
DialogTest* g_running = nullptr;

}  // namespace

void DialogTest::SetUp() {
    // GTEST_SKIP returns before m_initiated is set, so TearDown leaves the engine alone for a
    // skipped test.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "no display";
    m_liveBefore = CLiveObjectCounter::Count();
    ZQ::TestSupport::SetWindowedStates(hge, kWidth, kHeight);
    // The engine's step matches kStep, the dt that FrameFunction passes to the manager, so one
    // System_Step is one 16 ms update.
    hge->System_SetStateInt(HGE_FIXEDSTEPMS, static_cast<int>(kStep));
    hge->System_SetStateFunc(HGE_FRAMEFUNC, &DialogTest::FrameFunction);
    ASSERT_TRUE(hge->System_Initiate()) << hge->System_GetErrorMessage();
    // Set only after a successful System_Initiate, so TearDown shuts down only an engine that
    // started.
    m_initiated = true;
    // An earlier engine of the process closed the sound device on its way out.
    Platform::CAudioDevice::Get().Reopen();
    ASSERT_TRUE(hge->Resource_AttachPack(QUILLORY_BINARY_DIR "/resource.dat"));
    resource = HGENS::CResource::Instance();
    ASSERT_TRUE(resource->Load());
    m_oldWidth = properties->m_width;
    m_oldHeight = properties->m_height;
    properties->m_width = kWidth;
    properties->m_height = kHeight;
    keys->ClearAll();
    manager = new HGENS::CGameManager;
    manager->GetScreenCommandEvent().Subscribe(this, &DialogTest::OnCommand);
    manager->GetScreenFinishedEvent().Subscribe(this, &DialogTest::OnFinished);
    g_running = this;
    // Let the window settle with the mouse parked in a corner and every button up.
    hge->Input_InjectMouseMove(0, 0);
    hge->Input_InjectMouseButton(HGEK_LBUTTON, false);
    // g_running is already set, so these steps also run the manager's update, which has no screens
    // yet.
    for (int i = 0; i < 3; ++i)
        hge->System_Step();
}

void DialogTest::TearDown() {
    // Nothing was set up when the test was skipped or the engine failed to start.
    if (!m_initiated) return;
    if (manager) manager->DestroyAllScreens();
    manager.Reset();
    // Its sounds belong to this engine's device: the next test starts with a player of its own.
    HGENS::CGameSound::ReleaseInstance();
    onFinished = nullptr;
    g_running = nullptr;
    keys->ClearAll();
    if (resource) resource->UnloadAll();
    resource.Reset();
    HGENS::GetTextTable().Clear();
    hge->Resource_RemoveAllPacks();
    properties->m_width = m_oldWidth;
    properties->m_height = m_oldHeight;
    // The framework's mouse outlives the test, so it is parked at the origin for the next test.
    GetMouse()->SetPosition(0, 0);
    hge->System_Shutdown();
    // The live-object count is checked only after the manager, resources and engine are released,
    // so anything still alive at this point was leaked.
    EXPECT_EQ(CLiveObjectCounter::Count(), m_liveBefore) << "scene objects left alive";
}

bool DialogTest::FrameFunction() {
    if (!g_running) return false;
    float x = 0, y = 0;
    // Copies the engine's mouse position, including injected moves, into the framework's mouse,
    // which the controls read.
    g_running->hge->Input_GetMousePos(&x, &y);
    GetMouse()->SetPosition(x, y);
    if (g_running->manager) g_running->manager->FrameUpdate(kStep);
    return false;
}

void DialogTest::Frame(const CInput& input) {
    hge->Input_InjectMouseMove(static_cast<float>(input.x), static_cast<float>(input.y));
    // The button is injected only on a change tracked in m_left, so holding it over several frames
    // gives a single press.
    if (input.left != m_left) {
        hge->Input_InjectMouseButton(HGEK_LBUTTON, input.left);
        // The host raises the key-set flag of the button with its press.
        if (input.left)
            keys->OnKeyDown(KEY_MOUSE_LEFT, false);
        else
            keys->OnKeyUp(KEY_MOUSE_LEFT);
        m_left = input.left;
    }
    // Held down through the step and released after it at the end, so a screen sees the key down
    // in exactly one update.
    if (input.key != KEY_NONE) keys->OnKeyDown(input.key, false);
    if (input.engineKey) {
        // The engine key is pressed and released before the step, so both events land in the same
        // frame.
        hge->Input_InjectKey(input.engineKey, true);
        hge->Input_InjectKey(input.engineKey, false);
    }
    if (input.text) {
        for (const wchar_t* c = input.text; *c; ++c)
            manager->OnChar(*c);
    }
    hge->System_Step();
    if (input.key != KEY_NONE) keys->OnKeyUp(input.key);
}

int DialogTest::UpdateUntil(int maxFrames, const std::function<bool()>& predicate, const CInput& input) {
    // Frames count from 1, so a predicate that holds after the first frame returns 1 and -1 means
    // it never held.
    for (int frame = 1; frame <= maxFrames; ++frame) {
        Frame(input);
        if (predicate()) return frame;
    }
    return -1;
}

void DialogTest::Click(int x, int y) {
    Frame({x, y, false});
    Frame({x, y, true});
    Frame({x, y, false});
}

void DialogTest::Click(const THolder<HGENS::CBaseControl>& control) {
    ASSERT_TRUE(control);
    const CRect& rect = control->GetRect();
    // Integer centre of the rectangle: left 100 and right 151 give x 125.
    Click((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
}

void DialogTest::ReadFrame() {
    // One 32-bit value per pixel, 400 × 300 = 120000, zeroed first so a failed read leaves black.
    m_pixels.assign(static_cast<size_t>(kWidth) * kHeight, 0);
    ASSERT_TRUE(hge->Gfx_ReadPixels(0, 0, 0, kWidth, kHeight, m_pixels.data()));
}

void DialogTest::OnCommand(THolder<IScreen> screen) {
    journal.push_back("command " + screen->GetName() + " " + screen->GetCommand());
}

void DialogTest::OnFinished(THolder<IScreen> screen) {
    journal.push_back("finished " + screen->GetName() + " " + screen->GetCommand());
    // The hook runs after the journal entry, so the entry is there even if the hook destroys the
    // screen.
    if (onFinished) onFinished(screen);
}

bool Near(uint32_t argb, uint32_t rgb, int tolerance) {
    // Shifts 16, 8 and 0 pick red, green and blue, ignoring alpha: 0x6A1B19 against 0x641919
    // differs by 6, 2 and 0, inside a tolerance of 8.
    for (int shift : {16, 8, 0}) {
        const int a = static_cast<int>((argb >> shift) & 0xFF);
        const int b = static_cast<int>((rgb >> shift) & 0xFF);
        if (std::abs(a - b) > tolerance) return false;
    }
    return true;
}

}  // namespace ZQ::DialogTest
