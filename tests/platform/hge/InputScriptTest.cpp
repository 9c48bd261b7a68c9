/*
 * Tests CInputScript, the line format that drives scripted input, and runs scripts through the
 * engine. Each good line from a table is parsed alone and compared field by field, and each faulty
 * line must fail with a "line N: " error and leave no lines. Fixtures derived from ScriptedRunTest
 * write the script into a fresh temp folder and point HGE_INPUTSCRIPT at it from BeforeInitiate.
 * They run at a 20 ms fixed step while plain frame functions record events, characters and frame
 * counts in globals that SetUp clears. The runs check when actions land, that runs end after the
 * last line or a quit, screenshots and QUILLORY_DRAW_EVERY.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/hge/Hge.h"
#include "platform/hge/InputScript.h"
#include "tests/platform/hge/EngineFixture.h"

namespace ZQ::Platform::Test {
namespace {

using EAction = CInputScript::EAction;
using EWhen = CInputScript::EWhen;

// One expected parse: the time kind, relative flag, number, action, key and text.
struct CParseCase {
    const char* line;
    EWhen when;
    bool relative;
    double value;
    EAction action;
    int key;
    std::string text;
};

// Rows cover frame and millisecond times (2.5s becomes 2500 ms) and '+' offsets. They also cover
// default and named buttons and keys, quoted text with escapes, trailing # comments and an
// upper-case action name.
const CParseCase kGoodLines[] = {
    {"1 move 400 300", EWhen::Frame, false, 1, EAction::Move, 0, ""},
    {"+5 click", EWhen::Frame, true, 5, EAction::Click, HGEK_LBUTTON, ""},
    {"+0 click right 10 20", EWhen::Frame, true, 0, EAction::Click, HGEK_RBUTTON, ""},
    {"2.5s key Return", EWhen::Millis, false, 2500, EAction::KeyTap, HGEK_ENTER, ""},
    {"+100ms key alt down", EWhen::Millis, true, 100, EAction::KeyDown, HGEK_ALT, ""},
    {"7 key F5 up", EWhen::Frame, false, 7, EAction::KeyUp, HGEK_F5, ""},
    {"7 key Up repeat", EWhen::Frame, false, 7, EAction::KeyRepeat, HGEK_UP, ""},
    {"7 key numpad3", EWhen::Frame, false, 7, EAction::KeyTap, HGEK_NUMPAD3, ""},
    {"3 down middle", EWhen::Frame, false, 3, EAction::Down, HGEK_MBUTTON, ""},
    {"3 up", EWhen::Frame, false, 3, EAction::Up, HGEK_LBUTTON, ""},
    {"0ms text \"Anna \\\"A\\\" #1\"", EWhen::Millis, false, 0, EAction::Text, 0, "Anna \"A\" #1"},
    {"4 screenshot shots/a.png  # after the fade", EWhen::Frame, false, 4, EAction::Screenshot, 0,
     "shots/a.png"},
    {"4 log \"level loaded\"", EWhen::Frame, false, 4, EAction::Log, 0, "level loaded"},
    {"9 close", EWhen::Frame, false, 9, EAction::Close, 0, ""},
    {"9 focus lost", EWhen::Frame, false, 9, EAction::FocusLost, 0, ""},
    {"10 QUIT", EWhen::Frame, false, 10, EAction::Quit, 0, ""},
    {"+1 kill", EWhen::Frame, true, 1, EAction::Kill, 0, ""},
};

TEST(InputScriptTest, LinesReadAsTheirTimeAndAction) {
    for (const CParseCase& c : kGoodLines) {
        SCOPED_TRACE(c.line);
        CInputScript script;
        std::string error;
        ASSERT_TRUE(script.Parse(std::string("# header\n\n") + c.line + "\r\n", &error)) << error;
        ASSERT_EQ(script.Lines().size(), 1u);
        const CInputScript::CLine& line = script.Lines()[0];
        EXPECT_EQ(line.number, 3);
        EXPECT_EQ(line.when, c.when);
        EXPECT_EQ(line.relative, c.relative);
        EXPECT_DOUBLE_EQ(line.value, c.value);
        EXPECT_EQ(line.action, c.action);
        EXPECT_EQ(line.key, c.key);
        EXPECT_EQ(line.text, c.text);
    }
    CInputScript script;
    // The optional x and y after the button are stored and flagged with hasPosition.
    ASSERT_TRUE(script.Parse("1 click left 12.5 7", nullptr));
    EXPECT_TRUE(script.Lines()[0].hasPosition);
    EXPECT_FLOAT_EQ(script.Lines()[0].x, 12.5f);
    EXPECT_FLOAT_EQ(script.Lines()[0].y, 7.0f);
}

TEST(InputScriptTest, FaultyLinesAreRefusedWithTheirNumber) {
    const char* bad[] = {
        "move 1 2",          // no time
        "0 move 1 2",        // frames count from 1
        "1.5 move 1 2",      // frames are whole
        "-3 move 1 2",       // negative
        "1",                 // no action
        "1 jump",            // unknown action
        "1 move 1",          // one coordinate
        "1 move a b",        // not numbers
        "1 key Hyper",       // unknown key
        "1 key a sideways",  // unknown way
        "1 click thumb",     // unknown button
        "1 text \"open",     // quote left open
        "1 text",            // nothing to type
        "1 screenshot",      // no path
        "1 focus maybe",     // lost or gained only
        "1 quit now",        // quit takes nothing
        "1 kill -9",         // nor does kill
    };
    for (const char* line : bad) {
        SCOPED_TRACE(line);
        CInputScript script;
        std::string error;
        EXPECT_FALSE(script.Parse(std::string("1 move 0 0\n") + line, &error));
        EXPECT_EQ(error.rfind("line 2: ", 0), 0u) << error;
        EXPECT_TRUE(script.Lines().empty());
    }
}

// What the frame function saw, frame by frame.
struct CFrameEvent {
    int frame;
    int type;
    int key;
    float x, y;
};
// Globals shared with the plain-function callbacks; ScriptedRunTest::SetUp clears them before each
// run.
std::vector<CFrameEvent> g_events;
std::u16string g_chars;
int g_frames = 0;
HGE* g_hge = nullptr;

uint32_t FrameColour(int frame) {
    // Red grows by 40 per frame over a fixed blue of 0x30, so frames 1 to 6 get distinct colours;
    // frame 5 gives 0xFFC80030.
    return 0xFF000000u | static_cast<uint32_t>(frame * 40) << 16 | 0x30;
}

// Drains every event queued for this frame, tagging each with the frame number, then clears the
// window. Returning false leaves ending the run to the script.
bool ScriptedFrame() {
    ++g_frames;
    hgeInputEvent e;
    while (g_hge->Input_GetEvent(&e))
        g_events.push_back({g_frames, e.type, e.key, e.x, e.y});
    g_hge->Gfx_BeginScene();
    g_hge->Gfx_Clear(FrameColour(g_frames));
    g_hge->Gfx_EndScene();
    return false;
}

class ScriptedRunTest : public CEngineTest {
protected:
    void SetUp() override {
        // mkdtemp replaces the XXXXXX in place, so the string then holds the new folder's name.
        std::string pattern = (std::filesystem::temp_directory_path() / "quillory-script-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_folder = pattern;
        g_events.clear();
        g_chars.clear();
        g_frames = 0;
        // The folder and the cleared globals must exist before the base SetUp, whose
        // BeforeInitiate hook writes the script there and installs callbacks that use the globals.
        CEngineTest::SetUp();
    }
    void TearDown() override {
        CEngineTest::TearDown();
        std::filesystem::remove_all(m_folder);
    }
    void BeforeInitiate() override {
        g_hge = m_hge;
        // A 20 ms step puts frame n at n*20 ms, so 60 ms is frame 3 and 1 s is frame 50.
        m_hge->System_SetStateInt(HGE_FIXEDSTEPMS, 20);
        m_hge->System_SetStateFunc(HGE_FRAMEFUNC, ScriptedFrame);
        m_hge->System_SetCharFunc([](wchar_t c) { g_chars.push_back(static_cast<char16_t>(c)); });
        const std::string path = m_folder + "/run.txt";
        // The file is written here, after derived fixtures have finished m_script.
        std::ofstream(path) << m_script;
        m_hge->System_SetStateString(HGE_INPUTSCRIPT, path.c_str());
    }

    std::string m_folder;
    std::string m_script;
};

class ScriptedInputTest : public ScriptedRunTest {
protected:
    void SetUp() override {
        // The screenshot path is known only once the folder exists: written relative to it.
        m_script =
            "1 move 10 20\n"
            "+1 click\n"
            "3 key a\n"
            "60ms text \"hi\"\n"
            "+2 screenshot SHOT\n"
            "+0 log \"marker\"\n";
        ScriptedRunTest::SetUp();
    }
    void BeforeInitiate() override {
        const std::string shot = m_folder + "/frame.png";
        m_script.replace(m_script.find("SHOT"), 4, shot);
        ScriptedRunTest::BeforeInitiate();
    }
};

TEST_F(ScriptedInputTest, InputActsOnItsFramesAndTheRunEndsWithTheScript) {
    EXPECT_TRUE(m_hge->System_Start());
    // Lines land on frames 1, 2, 3, 3 (60 ms), 5 and 5, because '+' counts from the previous
    // line's frame.
    EXPECT_EQ(g_frames, 5) << "the screenshot at frame 5 was the last line";

    // Mouse moves are no events; the click is down on frame 2 and up on frame 3, the tap of "a"
    // down on 3 and up on 4.
    std::vector<std::tuple<int, int, int>> seen;
    for (const CFrameEvent& e : g_events)
        seen.emplace_back(e.frame, e.type, e.key);
    EXPECT_EQ(seen, (std::vector<std::tuple<int, int, int>>{{2, INPUT_MBUTTONDOWN, HGEK_LBUTTON},
                                                            {3, INPUT_MBUTTONUP, HGEK_LBUTTON},
                                                            {3, INPUT_KEYDOWN, 'A'},
                                                            {4, INPUT_KEYUP, 'A'}}));
    ASSERT_FALSE(g_events.empty());
    // The click carries the position of the move before it.
    EXPECT_FLOAT_EQ(g_events[0].x, 10);
    EXPECT_FLOAT_EQ(g_events[0].y, 20);
    EXPECT_EQ(g_chars, u"hi");

    SDL_Surface* shot = IMG_Load((m_folder + "/frame.png").c_str());
    ASSERT_NE(shot, nullptr) << IMG_GetError();
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(shot);
    ASSERT_NE(argb, nullptr);
    EXPECT_EQ(argb->w, kSize);
    EXPECT_EQ(argb->h, kSize);
    const auto* pixels = static_cast<const uint32_t*>(argb->pixels);
    // The screenshot holds frame 5's clear colour, and checking the first and last pixels spans
    // the whole 64 × 64 picture.
    EXPECT_EQ(pixels[0], FrameColour(5)) << std::hex << pixels[0];
    EXPECT_EQ(pixels[kSize * kSize - 1], FrameColour(5));
    SDL_FreeSurface(argb);
}

class ScriptedQuitTest : public ScriptedRunTest {
protected:
    void SetUp() override {
        // Quit lands on frame 3, so the release planned for frame 13 never runs.
        m_script = "2 key a down\n+1 quit\n+10 key a up\n";
        ScriptedRunTest::SetUp();
    }
};

TEST_F(ScriptedQuitTest, QuitEndsTheRunAfterItsFrameWhateverFollows) {
    EXPECT_TRUE(m_hge->System_Start());
    EXPECT_EQ(g_frames, 3);
}

class ScriptedTimeTest : public ScriptedRunTest {
protected:
    void SetUp() override {
        // At 20 ms steps 1 s is frame 50 exactly, though a float sum of steps falls short of it.
        m_script = "1s key b\n+100ms key c\n";
        ScriptedRunTest::SetUp();
    }
};

TEST_F(ScriptedTimeTest, TimesLandOnTheFirstFrameThatReachesThem) {
    EXPECT_TRUE(m_hge->System_Start());
    std::vector<std::pair<int, int>> downs;
    for (const CFrameEvent& e : g_events)
        if (e.type == INPUT_KEYDOWN) downs.emplace_back(e.frame, e.key);
    // One second at 20 ms steps is frame 50, and 100 ms later is five frames on, frame 55.
    EXPECT_EQ(downs, (std::vector<std::pair<int, int>>{{50, 'B'}, {55, 'C'}}));
    // A key tap releases one frame after its press, so the run lasts to frame 56.
    EXPECT_EQ(g_frames, 56) << "the last release ends the run";
}

// Each frame clears a render target and the window to the frame's colour, and reads both back
// after frame 7.
HTARGET g_target = 0;
uint32_t g_windowAt7 = 0, g_targetAt7 = 0;

bool FrameIntoTargetAndWindow() {
    ++g_frames;
    // The 8 × 8 target is made on the first frame; SetUp resets the handle to 0 for each test.
    if (!g_target) g_target = g_hge->Target_Create(8, 8, false);
    g_hge->Gfx_BeginScene(g_target);
    g_hge->Gfx_Clear(FrameColour(g_frames));
    g_hge->Gfx_EndScene();
    g_hge->Gfx_BeginScene();
    g_hge->Gfx_Clear(FrameColour(g_frames));
    g_hge->Gfx_EndScene();
    // Frame 7 falls between window draws when only every 4th frame and the screenshot frame reach
    // the window.
    if (g_frames == 7) {
        g_hge->Gfx_ReadPixels(0, 0, 0, 1, 1, &g_windowAt7);
        g_hge->Gfx_ReadPixels(g_target, 0, 0, 1, 1, &g_targetAt7);
    }
    return false;
}

class ScriptedDrawEveryTest : public ScriptedRunTest {
protected:
    void SetUp() override {
        // Set for the whole test, from before the base SetUp until after teardown.
        setenv("QUILLORY_DRAW_EVERY", "4", 1);
        // The screenshot lands on frame 5 and the log on frame 9, which ends the run.
        m_script = "5 screenshot SHOT\n+4 log \"done\"\n";
        g_target = 0;
        g_windowAt7 = g_targetAt7 = 0;
        ScriptedRunTest::SetUp();
    }
    void TearDown() override {
        ScriptedRunTest::TearDown();
        unsetenv("QUILLORY_DRAW_EVERY");
    }
    void BeforeInitiate() override {
        m_script.replace(m_script.find("SHOT"), 4, m_folder + "/frame5.png");
        ScriptedRunTest::BeforeInitiate();
        // Installed after the base hook so it replaces ScriptedFrame.
        m_hge->System_SetStateFunc(HGE_FRAMEFUNC, FrameIntoTargetAndWindow);
    }
};

TEST_F(ScriptedDrawEveryTest, OnlyEveryNthFrameAndThePicturesFramesDrawTheWindow) {
    EXPECT_TRUE(m_hge->System_Start());
    EXPECT_EQ(g_frames, 9);
    // Frame 5 is drawn for its picture, frames 6 and 7 are not: the window keeps frame 5, while
    // the render target took every frame.
    EXPECT_EQ(g_windowAt7, FrameColour(5)) << std::hex << g_windowAt7;
    EXPECT_EQ(g_targetAt7, FrameColour(7)) << std::hex << g_targetAt7;
    SDL_Surface* shot = IMG_Load((m_folder + "/frame5.png").c_str());
    ASSERT_NE(shot, nullptr) << IMG_GetError();
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(shot);
    ASSERT_NE(argb, nullptr);
    EXPECT_EQ(static_cast<const uint32_t*>(argb->pixels)[0], FrameColour(5));
    SDL_FreeSurface(argb);
}

TEST(InputScriptEngineTest, AFaultyScriptStopsTheEngineFromStarting) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "no display";
    std::string pattern = (std::filesystem::temp_directory_path() / "quillory-script-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::string path = pattern + "/bad.txt";
    std::ofstream(path) << "1 move 1 2\n2 wiggle\n";
    HGE* hge = hgeCreate(HGE_VERSION);
    hge->System_SetStateString(HGE_LOGFILE, "");
    hge->System_SetStateString(HGE_INPUTSCRIPT, path.c_str());
    EXPECT_FALSE(hge->System_Initiate());
    EXPECT_EQ(std::string(hge->System_GetErrorMessage()),
              "Input script " + path + ": line 2: unknown action \"wiggle\"");
    // A path that does not exist also fails Initiate, with a read error.
    hge->System_SetStateString(HGE_INPUTSCRIPT, (pattern + "/missing.txt").c_str());
    EXPECT_FALSE(hge->System_Initiate());
    EXPECT_NE(std::string(hge->System_GetErrorMessage()).find("can't be read"), std::string::npos);
    hge->Release();
    std::filesystem::remove_all(pattern);
}

}  // namespace
}  // namespace ZQ::Platform::Test
