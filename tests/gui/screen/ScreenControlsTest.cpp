/*
 * Checks the screen's control factories on "gui_screens.menu": which controls they make, the order
 * the screen keeps them in, how a slider's range is set, and that everything is freed along with
 * the screen. A windowed fixture then runs the menu under the engine's own frame loop. A static
 * frame function copies the engine's mouse position and Enter and Escape events into the game's
 * mouse and key set, then runs one manager frame. Frames injects mouse moves and button edges and
 * steps the engine. The function finds the fixture through a static pointer that is set only
 * between SetUp and TearDown.
 */
#include <cstdlib>
#include <string>
#include <vector>

#include "framework/input/Mouse.h"
#include "gui/controls/ButtonControl.h"
#include "gui/controls/CheckBoxControl.h"
#include "gui/controls/EditControl.h"
#include "gui/controls/ListBoxControl.h"
#include "gui/controls/RadioGroupControl.h"
#include "gui/controls/SliderControl.h"
#include "tests/gui/screen/ScreenFixture.h"
#include "tests/support/WindowedEngine.h"

namespace ZQ::ScreenTest {
namespace {

using TJournal = std::vector<std::string>;
using HGENS::CBaseControl;

// Every kind of control on "gui_screens.menu", made through the screen's factories.
void MakeEveryControl(CTestScreen& s) {
    s.AddButton("gs_play", "play", false, 50);
    s.CreateCheckBox("gs_sound", false);
    s.CreateRadioGroup("gs_level", 1);
    // Value 30 in the range 0..100, horizontal, as the test reads back.
    s.CreateSlider("gs_volume", 30, 0, 100, true);
    THolder<HGENS::CListBoxControl> list = s.CreateListBox("gs_players", true);
    for (const wchar_t* name : {L"Anna", L"Ben", L"Cleo", L"Dan"})
        list->AddItem(name);
    // Longest text 8 characters.
    s.CreateEdit("gs_name", 8);
}

TEST_F(ScreenTest, TheFactoriesBindEveryKindOfControlAndKeepThemInOrder) {
    setUp = MakeEveryControl;
    THolder<CTestScreen> screen = Open("gui_screens.menu");
    std::vector<std::string> names;
    for (const THolder<CBaseControl>& control : screen->GetControls())
        names.push_back(control->GetName());
    // The radio group's items and the list box's slider (with its arrows) come before the
    // control that made them, and so do the slider's arrows.
    EXPECT_EQ(names, (std::vector<std::string>{"gs_play", "gs_sound", "gs_level_radio_1", "gs_level_radio_2",
                                               "gs_level", "gs_volume_up", "gs_volume_down", "gs_volume",
                                               "gs_players_slider_up", "gs_players_slider_down",
                                               "gs_players_slider", "gs_players", "gs_name"}));
    // static_cast is unchecked and holds only because each name's kind is known; ASSERT_NE stops
    // the test if the lookup found nothing.
    auto* sound = static_cast<HGENS::CCheckBoxControl*>(screen->FindControl("gs_sound").Get());
    ASSERT_NE(sound, nullptr);
    EXPECT_FALSE(sound->Checked);
    auto* level = static_cast<HGENS::CRadioGroupControl*>(screen->FindControl("gs_level").Get());
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->GetSelected(), 1);
    auto* volume = static_cast<HGENS::CSliderControl*>(screen->FindControl("gs_volume").Get());
    ASSERT_NE(volume, nullptr);
    EXPECT_EQ(volume->GetValue(), 30);
    EXPECT_TRUE(volume->IsHorizontal());
    auto* players = static_cast<HGENS::CListBoxControl*>(screen->FindControl("gs_players").Get());
    ASSERT_NE(players, nullptr);
    EXPECT_EQ(players->GetItemCount(), 4);
    auto* name = static_cast<HGENS::CEditControl*>(screen->FindControl("gs_name").Get());
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->MaxLength, 8);
    // The control count includes every part that a control made for itself.
    EXPECT_EQ(screen->GetControlCount(), static_cast<int>(names.size()));
}

TEST_F(ScreenTest, ASlidersRangeIsSwappedWhenReversedAndWidenedWhenEmpty) {
    // An empty range 5..5 is widened to 5..6; a reversed range 9..3 is swapped to 3..9 and keeps
    // 4; and a position of 20 in 0..10 is held at 10.
    const struct {
        int minimum, maximum, position;
        int low, high, value;
    } cases[] = {
        {5, 5, 5, 5, 6, 5},
        {9, 3, 4, 3, 9, 4},
        {0, 10, 20, 0, 10, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.minimum) + ".." + std::to_string(c.maximum));
        // The last argument is false, which makes the slider vertical, as the test checks.
        setUp = [&](CTestScreen& s) { s.CreateSlider("gs_volume", c.position, c.minimum, c.maximum, false); };
        THolder<CTestScreen> screen = Open("gui_screens.menu");
        auto* slider = static_cast<HGENS::CSliderControl*>(screen->FindControl("gs_volume").Get());
        ASSERT_NE(slider, nullptr);
        EXPECT_EQ(slider->GetMinimum(), c.low);
        EXPECT_EQ(slider->GetMaximum(), c.high);
        EXPECT_EQ(slider->GetValue(), c.value);
        EXPECT_FALSE(slider->IsHorizontal());
        manager->DestroyAllScreens();
    }
}

TEST_F(ScreenTest, EverythingAScreenWithEveryControlMadeIsFreedWhenItGoes) {
    // Counted before the screen exists, so anything its controls leave alive shows as a
    // difference.
    const int before = CLiveObjectCounter::Count();
    setUp = MakeEveryControl;
    {
        THolder<CTestScreen> screen = Open("gui_screens.menu");
        EXPECT_GT(CLiveObjectCounter::Count(), before);
        // Thirty frames reach the active phase, as checked next.
        UpdateUntil(30, [] { return false; });
        EXPECT_EQ(screen->Phase(), "active");
        // The manager lets go of the screen, but the local holder still keeps it alive.
        manager->DestroyScreen("test");
        EXPECT_TRUE(manager->GetScreens().empty());
        EXPECT_EQ(CTestScreen::s_alive, 1) << "held here, with its controls";
    }
    EXPECT_EQ(CTestScreen::s_alive, 0) << "no control holds its screen";
    EXPECT_EQ(CLiveObjectCounter::Count(), before) << "the scene and every control's parts are gone";
}

// The same menu in an 800 × 600 window, run by the engine's frame loop with scripted mouse and
// keys as the host runs it: the mouse and the key set, then the manager's frame.
class ScreenWindowTest : public ScreenTest {
protected:
    // Given both to the engine and to FrameUpdate, so each System_Step moves the menu 20 ms.
    static constexpr float kStep = 20.0f;

    void SetUp() override {
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "no display";
        ZQ::TestSupport::SetWindowedStates(hge, 800, 600);
        hge->System_SetStateInt(HGE_FIXEDSTEPMS, static_cast<int>(kStep));
        hge->System_SetStateFunc(HGE_FRAMEFUNC, &ScreenWindowTest::FrameFunction);
        ASSERT_TRUE(hge->System_Initiate()) << hge->System_GetErrorMessage();
        m_initiated = true;
        ScreenTest::SetUp();
        // Set only once the base fixture is ready; until then FrameFunction returns without
        // touching anything.
        s_running = this;
        // One step with the mouse at the origin, so the game's mouse starts from a known place.
        hge->Input_InjectMouseMove(0, 0);
        hge->System_Step();
    }
    void TearDown() override {
        if (!m_initiated) return;
        // Cleared first, so a frame during teardown finds no fixture.
        s_running = nullptr;
        ScreenTest::TearDown();
        // The game's mouse is put back at the origin, so later tests do not inherit this position.
        GetMouse()->SetPosition(0, 0);
        hge->System_SetStateFunc(HGE_FRAMEFUNC, nullptr);
        hge->System_Shutdown();
    }

    static bool FrameFunction() {
        // Returning false lets the engine's loop go on; this happens in every branch.
        if (!s_running) return false;
        HGE* engine = s_running->hge.Get();
        float x = 0, y = 0;
        engine->Input_GetMousePos(&x, &y);
        GetMouse()->SetPosition(x, y);
        hgeInputEvent event{};
        while (engine->Input_GetEvent(&event)) {
            // Only Enter and Escape are mapped, and any other key reaches the key set as KEY_NONE.
            const int code = event.key == HGEK_ENTER    ? KEY_RETURN
                             : event.key == HGEK_ESCAPE ? KEY_ESCAPE
                                                        : KEY_NONE;
            if (event.type == INPUT_KEYDOWN)
                s_running->keys->OnKeyDown(code, (event.flags & HGEINP_REPEAT) != 0);
            if (event.type == INPUT_KEYUP) s_running->keys->OnKeyUp(code);
        }
        // Exactly one manager frame of the fixed step runs per engine step.
        s_running->manager->FrameUpdate(kStep);
        return false;
    }
    // Frames with the mouse at (x, y), the left button as given.
    void Frames(int count, int x, int y, bool down) {
        hge->Input_InjectMouseMove(static_cast<float>(x), static_cast<float>(y));
        // The button is injected only when its state changes, so a press or a release is a single
        // edge however many frames follow.
        if (down != m_down) hge->Input_InjectMouseButton(HGEK_LBUTTON, down);
        m_down = down;
        for (int i = 0; i < count; ++i)
            hge->System_Step();
    }

private:
    // FrameFunction is static because the engine takes a plain function pointer, so it reaches the
    // fixture only through this pointer.
    static inline ScreenWindowTest* s_running = nullptr;
    bool m_initiated = false;
    bool m_down = false;
};

TEST_F(ScreenWindowTest, AClickOnAMenuButtonIssuesItsCommandAndTheScreenHidesAndEnds) {
    setUp = [](CTestScreen& s) {
        MakeEveryControl(s);
        s.AddButton("gs_quit", "quit", false, 50);
    };
    THolder<CTestScreen> screen = Open("gui_screens.menu");
    // 20 frames of 20 ms each, 400 ms in all, bring the menu to the active phase asserted next.
    Frames(20, 0, 0, false);
    ASSERT_EQ(screen->Phase(), "active");
    // "gs_quit" stands 100 px above the centre: (400, 200) on the screen.
    Frames(2, 400, 200, false);
    EXPECT_EQ(std::wstring(screen->GetAnimation()->GetChildText("_hint")), L"Leave the game");
    // Held down for two frames: a press with no release issues nothing.
    Frames(2, 400, 200, true);
    EXPECT_TRUE(screen->commands.empty()) << "a press alone is no click";
    // The release completes the click and the command is issued.
    Frames(1, 400, 200, false);
    EXPECT_EQ(screen->commands, (TJournal{"quit"}));
    EXPECT_EQ(journal, (TJournal{"command test quit"}));
    // The following frame starts the close.
    Frames(1, 400, 200, false);
    EXPECT_EQ(screen->Phase(), "closing");
    // Twenty more frames let "_hide" run out, so the finished event is reported.
    Frames(20, 400, 200, false);
    EXPECT_EQ(journal.at(1), "finished test quit");
}

}  // namespace
}  // namespace ZQ::ScreenTest
