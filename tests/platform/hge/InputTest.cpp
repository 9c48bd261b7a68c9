/*
 * Tests the input side of the engine: the mapping between SDL keycodes and Windows virtual-key
 * codes, and injected keys, mouse, text and window events as a running engine delivers them.
 * InputTest installs a frame callback that drains events and, on each step, samples Input_GetKey
 * and the state of 'A'. Its focus, exit and character callbacks count into the global g_seen. Each
 * test injects input, advances with System_Step and compares what was collected. One test pushes
 * real SDL events to show that pointer and focus events are dropped while the fixed clock runs.
 */
#include <SDL.h>

#include <string>
#include <vector>

#include "platform/hge/Hge.h"
#include "platform/hge/KeyMap.h"
#include "tests/platform/hge/EngineFixture.h"

namespace ZQ::Platform::Test {
namespace {

struct CKeyCase {
    SDL_Keycode sdl;
    int vk;
};

// Left and right modifiers and both Enter keys fold into one code, and keys without a mapping give
// 0.
const CKeyCase kKeyCases[] = {
    {SDLK_a, 'A'},
    {SDLK_z, 'Z'},
    {SDLK_0, '0'},
    {SDLK_9, '9'},
    {SDLK_RETURN, HGEK_ENTER},
    {SDLK_KP_ENTER, HGEK_ENTER},
    {SDLK_ESCAPE, HGEK_ESCAPE},
    {SDLK_BACKSPACE, HGEK_BACKSPACE},
    {SDLK_TAB, HGEK_TAB},
    {SDLK_SPACE, HGEK_SPACE},
    {SDLK_LSHIFT, HGEK_SHIFT},
    {SDLK_RSHIFT, HGEK_SHIFT},
    {SDLK_LCTRL, HGEK_CTRL},
    {SDLK_RCTRL, HGEK_CTRL},
    {SDLK_LALT, HGEK_ALT},
    {SDLK_RALT, HGEK_ALT},
    {SDLK_LEFT, 0x25},
    {SDLK_UP, 0x26},
    {SDLK_RIGHT, 0x27},
    {SDLK_DOWN, 0x28},
    {SDLK_HOME, 0x24},
    {SDLK_END, 0x23},
    {SDLK_DELETE, 0x2E},
    {SDLK_INSERT, 0x2D},
    {SDLK_PAGEUP, 0x21},
    {SDLK_PAGEDOWN, 0x22},
    {SDLK_F1, 0x70},
    {SDLK_F12, 0x7B},
    {SDLK_KP_0, 0x60},
    {SDLK_KP_9, 0x69},
    {SDLK_KP_PLUS, 0x6B},
    {SDLK_MINUS, 0xBD},
    {SDLK_EQUALS, 0xBB},
    {SDLK_BACKQUOTE, 0xC0},
    {SDLK_QUOTE, 0xDE},
    {SDLK_PERIOD, 0xBE},
    {SDLK_UNKNOWN, 0},
    {SDLK_AUDIOPLAY, 0},
};

TEST(KeyMapTest, SdlKeysBecomeWindowsVirtualKeys) {
    for (const CKeyCase& c : kKeyCases) {
        SCOPED_TRACE(SDL_GetKeyName(c.sdl));
        EXPECT_EQ(VirtualKeyFromSDL(c.sdl), c.vk);
        // Injection goes the other way; any key it picks must map back to the same code.
        if (c.vk) {
            // For a shared code such as Enter, the reverse lookup may pick either SDL key, but
            // that key must map back to the same code.
            EXPECT_EQ(VirtualKeyFromSDL(SDLKeyFromVirtualKey(c.vk)), c.vk);
        }
    }
    // An unmapped code gives SDLK_UNKNOWN.
    EXPECT_EQ(SDLKeyFromVirtualKey(0xFF), SDLK_UNKNOWN);
}

// What the frame function saw.
struct CSeen {
    std::vector<hgeInputEvent> events;
    // One Input_GetKey sample per frame, so its size counts frames.
    std::vector<int> lastKeys;
    std::vector<bool> aDown;
    std::u16string chars;
    int focusLost = 0, focusGained = 0, exits = 0;
    // What the exit callback returns: false refuses a close.
    bool allowExit = false;
};
CSeen g_seen;
HGE* g_hge = nullptr;

bool CollectFrame() {
    hgeInputEvent e;
    while (g_hge->Input_GetEvent(&e))
        g_seen.events.push_back(e);
    g_seen.lastKeys.push_back(g_hge->Input_GetKey());
    g_seen.aDown.push_back(g_hge->Input_GetKeyState('A'));
    return false;
}

class InputTest : public CEngineTest {
protected:
    void SetUp() override {
        CEngineTest::SetUp();
        // Returns early when no engine was handed over, so nothing is installed on a null engine.
        if (!m_hge) return;
        g_hge = m_hge;
        m_hge->System_SetStateFunc(HGE_FRAMEFUNC, CollectFrame);
        // The comma operator counts the call, then yields false.
        m_hge->System_SetStateFunc(HGE_FOCUSLOSTFUNC, [] { return ++g_seen.focusLost, false; });
        m_hge->System_SetStateFunc(HGE_FOCUSGAINFUNC, [] { return ++g_seen.focusGained, false; });
        m_hge->System_SetStateFunc(HGE_EXITFUNC, [] { return ++g_seen.exits, g_seen.allowExit; });
        m_hge->System_SetCharFunc([](wchar_t c) { g_seen.chars.push_back(static_cast<char16_t>(c)); });
        // Let the window settle, then forget whatever the display sent on its own.
        for (int i = 0; i < 3; ++i)
            m_hge->System_Step();
        // Resetting after the settling steps limits counts and samples to what the test injects.
        g_seen = CSeen{};
    }
};

TEST_F(InputTest, KeysArriveAsVirtualKeyEventsWithRepeats) {
    m_hge->Input_InjectKey('A', true);
    // The third argument marks the press as a repeat.
    m_hge->Input_InjectKey('A', true, true);
    // System_Step returns false while the loop should go on.
    EXPECT_FALSE(m_hge->System_Step());
    m_hge->Input_InjectKey('A', false);
    m_hge->System_Step();
    m_hge->System_Step();

    ASSERT_EQ(g_seen.events.size(), 3u);
    EXPECT_EQ(g_seen.events[0].type, INPUT_KEYDOWN);
    EXPECT_EQ(g_seen.events[0].key, 'A');
    EXPECT_EQ(g_seen.events[0].flags & HGEINP_REPEAT, 0);
    EXPECT_EQ(g_seen.events[1].type, INPUT_KEYDOWN);
    EXPECT_NE(g_seen.events[1].flags & HGEINP_REPEAT, 0);
    EXPECT_EQ(g_seen.events[2].type, INPUT_KEYUP);
    // Step 1 has both presses, so Input_GetKey gives 'A'. The release in step 2 and the empty step
    // 3 give 0, and the held state of 'A' drops with the release.
    EXPECT_EQ(g_seen.lastKeys, (std::vector<int>{'A', 0, 0}));
    EXPECT_EQ(g_seen.aDown, (std::vector<bool>{true, false, false}));
}

TEST_F(InputTest, ModifiersAreReportedOnEvents) {
    m_hge->Input_InjectKey(HGEK_ALT, true);
    m_hge->Input_InjectKey(HGEK_ENTER, true);
    m_hge->System_Step();
    EXPECT_TRUE(m_hge->Input_GetKeyState(HGEK_ALT));
    m_hge->Input_InjectKey(HGEK_ALT, false);
    m_hge->System_Step();
    EXPECT_FALSE(m_hge->Input_GetKeyState(HGEK_ALT));
    ASSERT_EQ(g_seen.events.size(), 3u);
    // Events are Alt down, Enter down and Alt up, and the Enter press made while Alt is held
    // carries HGEINP_ALT.
    EXPECT_NE(g_seen.events[1].flags & HGEINP_ALT, 0);
    EXPECT_EQ(g_seen.events[1].key, HGEK_ENTER);
}

TEST_F(InputTest, MouseMovesAndClicksCarryThePosition) {
    m_hge->Input_InjectMouseMove(20, 30);
    m_hge->Input_InjectMouseButton(HGEK_LBUTTON, true);
    m_hge->System_Step();
    float x = 0, y = 0;
    m_hge->Input_GetMousePos(&x, &y);
    EXPECT_FLOAT_EQ(x, 20);
    EXPECT_FLOAT_EQ(y, 30);
    EXPECT_TRUE(m_hge->Input_GetKeyState(HGEK_LBUTTON));
    m_hge->Input_InjectMouseMove(5, 6);
    m_hge->Input_InjectMouseButton(HGEK_LBUTTON, false);
    m_hge->Input_InjectMouseButton(HGEK_RBUTTON, true);
    m_hge->System_Step();
    EXPECT_FALSE(m_hge->Input_GetKeyState(HGEK_LBUTTON));
    EXPECT_TRUE(m_hge->Input_GetKeyState(HGEK_RBUTTON));

    ASSERT_EQ(g_seen.events.size(), 3u);
    EXPECT_EQ(g_seen.events[0].type, INPUT_MBUTTONDOWN);
    EXPECT_EQ(g_seen.events[0].key, HGEK_LBUTTON);
    EXPECT_FLOAT_EQ(g_seen.events[0].x, 20);
    EXPECT_FLOAT_EQ(g_seen.events[0].y, 30);
    EXPECT_EQ(g_seen.events[1].type, INPUT_MBUTTONUP);
    // Each button event carries the pointer position from the move injected before it in the same
    // step.
    EXPECT_FLOAT_EQ(g_seen.events[1].x, 5);
    EXPECT_EQ(g_seen.events[2].key, HGEK_RBUTTON);
    EXPECT_EQ(g_seen.lastKeys, (std::vector<int>{0, 0}));  // buttons are not key presses
}

TEST_F(InputTest, TypedTextAndEditingKeysReachTheCharacterCallbackAsUtf16) {
    m_hge->Input_InjectText("h\xC3\xA9\xF0\x9F\x98\x80");  // h, e acute, an emoji
    m_hge->Input_InjectKey(HGEK_BACKSPACE, true);
    m_hge->Input_InjectKey(HGEK_BACKSPACE, true, true);
    m_hge->Input_InjectKey(HGEK_TAB, true);
    m_hge->Input_InjectKey(HGEK_ENTER, true);
    m_hge->Input_InjectKey(HGEK_ESCAPE, true);
    m_hge->Input_InjectKey('Q', true);  // letters come as text, not from the key
    m_hge->System_Step();
    // The emoji outside the BMP arrives as a surrogate pair. Backspace, its repeat, Tab, Enter and
    // Escape add control characters 8, 8, 9, 13 and 27, and the 'Q' key adds nothing.
    EXPECT_EQ(g_seen.chars, (std::u16string{u'h', 0xE9, 0xD83D, 0xDE00, 8, 8, 9, 13, 27}));

    g_seen.chars.clear();
    std::string longText(100, 'x');
    m_hge->Input_InjectText(longText.c_str());
    m_hge->System_Step();
    // All 100 characters of one injection must arrive.
    EXPECT_EQ(g_seen.chars.size(), 100u);
}

TEST_F(InputTest, CloseAsksTheExitFunctionAndFocusCallsItsHandlers) {
    m_hge->System_InjectWindowEvent(HGEWIN_CLOSE);
    EXPECT_FALSE(m_hge->System_Step());  // refused: the loop goes on
    EXPECT_EQ(g_seen.exits, 1);
    m_hge->System_InjectWindowEvent(HGEWIN_FOCUSLOST);
    m_hge->System_InjectWindowEvent(HGEWIN_FOCUSGAINED);
    m_hge->System_Step();
    EXPECT_EQ(g_seen.focusLost, 1);
    EXPECT_EQ(g_seen.focusGained, 1);
    g_seen.allowExit = true;
    m_hge->System_InjectWindowEvent(HGEWIN_CLOSE);
    EXPECT_TRUE(m_hge->System_Step());
    const size_t frames = g_seen.lastKeys.size();
    EXPECT_EQ(frames, 2u);  // the accepted close ends the loop before the frame function runs
}

// Other windows of the display move the real pointer and focus; on the fixed-step clock only
// scripted input may count, or runs would not repeat.
TEST_F(InputTest, OnTheFixedStepClockOnlyScriptedPointerAndFocusEventsCount) {
    // Turns the fixed step on, so the real SDL events pushed next must be ignored.
    m_hge->System_SetStateInt(HGE_FIXEDSTEPMS, 20);
    m_hge->Input_InjectMouseMove(40, 50);
    m_hge->System_Step();
    SDL_Event real{};
    real.type = SDL_MOUSEMOTION;
    // The events target the engine's own window, so only the clock decides whether they count.
    real.motion.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
    real.motion.x = 7;
    real.motion.y = 8;
    SDL_PushEvent(&real);
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.windowID = real.motion.windowID;
    press.button.button = SDL_BUTTON_LEFT;
    press.button.state = SDL_PRESSED;
    SDL_PushEvent(&press);
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.windowID = real.motion.windowID;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&focus);
    m_hge->System_Step();
    float x = 0, y = 0;
    m_hge->Input_GetMousePos(&x, &y);
    // The pointer stays at the injected 40, 50, and the real press and focus loss are dropped.
    EXPECT_FLOAT_EQ(x, 40);
    EXPECT_FLOAT_EQ(y, 50);
    EXPECT_FALSE(m_hge->Input_GetKeyState(HGEK_LBUTTON));
    EXPECT_EQ(g_seen.focusLost, 0);

    // Real time: the real pointer and focus count again.
    m_hge->System_SetStateInt(HGE_FIXEDSTEPMS, 0);
    // The same real events are pushed again, now under real time.
    SDL_PushEvent(&real);
    SDL_PushEvent(&focus);
    m_hge->System_Step();
    m_hge->Input_GetMousePos(&x, &y);
    EXPECT_FLOAT_EQ(x, 7);
    EXPECT_EQ(g_seen.focusLost, 1);
}

TEST_F(InputTest, StartRunsFramesUntilTheFrameFunctionReturnsTrue) {
    static int frames = 0;
    frames = 0;
    // The frame function returns true on the fifth frame, which ends Start with true.
    m_hge->System_SetStateFunc(HGE_FRAMEFUNC, [] { return ++frames == 5; });
    m_hge->System_SetStateInt(HGE_FIXEDSTEPMS, 25);
    EXPECT_TRUE(m_hge->System_Start());
    EXPECT_EQ(frames, 5);
    // After Start the last delta is still one fixed step of 25 ms.
    EXPECT_FLOAT_EQ(m_hge->Timer_GetDelta(), 0.025f);
}

}  // namespace
}  // namespace ZQ::Platform::Test
