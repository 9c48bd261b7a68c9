/*
 * Drives a bare base control through frames of mouse position and button mask, and compares the
 * events it reports as "box <event>" lines. A number after an event is the button mask of that
 * frame. The cases cover entering, leaving and the press-release click, including edges and drags.
 * They also cover handlers that disable or hide the control mid-event, visibility and enabling,
 * and states that refuse entry or replace themselves. Parametrized tables hold the frame scripts
 * and their expected lines.
 */
#include <ostream>
#include <string>
#include <vector>

#include "gui/controls/ControlStates.h"
#include "tests/gui/controls/ControlFixture.h"

namespace ZQ::HGENS::Test {
namespace {

// Shorthand for the right button, used in masks beside L.
constexpr int R = MOUSE_BUTTON_RIGHT;

using TLines = std::vector<std::string>;

// A bare control on the rectangle (100, 100) - (200, 150), attached through the base.
class BaseControlTest : public CControlTest {
protected:
    // Stops early when the base fixture skipped or failed, so no control is made on a screen that
    // was not opened. Watch comes before Attach so the lines Attach causes are recorded.
    void SetUp() override {
        CControlTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        OpenScreen("buttons");
        box = MakeHolder<CBaseControl>();
        box->Create("box", screen);
        box->SetRect(CRect{100, 100, 200, 150});
        log.Watch(box, "box");
        box->Attach(box, screen);
        screen->Adopt(box);
    }

    THolder<CBaseControl> box;
};

// Does something to a control from inside one of its handlers.
struct CMeddler {
    CBaseControl* control = nullptr;
    bool enable = false;
    bool show = true;

    void Enable(TControlPtr) { control->SetEnabled(enable); }
    void EnableOnMouse(TControlPtr, const TPoint<int>&, int) { control->SetEnabled(enable); }
    void ShowOnMouse(TControlPtr, const TPoint<int>&, int) { control->SetVisible(show); }
};

struct CScript {
    const char* name;
    std::vector<CInput> frames;
    TLines events;
};
// Gives gtest the case's name to print instead of the raw bytes of the struct.
void PrintTo(const CScript& script, std::ostream* os) {
    *os << script.name;
}

// For example, in the right-and-bottom-edges case, (200,150) and (100,100) count as inside, while
// (201,150) and (99,100) count as outside. After a click, the control fires enter again because
// the mouse still lies on it.
const CScript kScripts[] = {
    {"EnterPressLeaveWithoutClick",
     {{50, 50}, {150, 125}, {150, 125, L}, {250, 125, L}, {250, 125}},
     {"box enter", "box down 1", "box leave"}},
    {"DraggedInFromOutsidePressesOnlyAfterARelease",
     {{50, 50, L}, {150, 125, L}, {150, 125}, {150, 125, L}, {150, 125}},
     {"box enter", "box down 1", "box up 0", "box click 0", "box enter"}},
    {"RightAndBottomEdgesAreInside",
     {{200, 150}, {201, 150}, {200, 151}, {100, 100}, {99, 100}},
     {"box enter", "box leave", "box enter", "box leave"}},
    {"OnlyTheLeftButtonPressesButTheMaskHasAll",
     {{150, 125}, {150, 125, R}, {150, 125, R | L}, {150, 125, R}},
     {"box enter", "box down 3", "box up 2", "box click 2", "box enter"}},
    {"BackInWhileStillHeldPressesNothing",
     {{150, 125}, {150, 125, L}, {250, 125, L}, {150, 125, L}, {150, 125}},
     {"box enter", "box down 1", "box leave", "box enter"}},
};

class BaseControlScript : public BaseControlTest, public ::testing::WithParamInterface<CScript> {};

TEST_P(BaseControlScript, Notifies) {
    // Drops the lines SetUp produced, so only the script's events are compared.
    log.Take();
    Run(GetParam().frames);
    EXPECT_EQ(log.Take(), GetParam().events);
}

INSTANTIATE_TEST_SUITE_P(Frames, BaseControlScript, ::testing::ValuesIn(kScripts),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BaseControlTest, AttachingThroughTheBaseLeavesFirst) {
    EXPECT_EQ(log.Take(), (TLines{"box leave", "box attached"}));
    EXPECT_EQ(box->GetStateKind(), CONTROL_STATE_OUT);
    EXPECT_FALSE(box->IsHover());
}

// Once disabled, the control reports nothing. When enabled again it is in the INIT state, so a
// frame outside fires no leave; only the first frame with the mouse inside fires enter.
TEST_F(BaseControlTest, ClickHandlerThatDisablesLeavesTheControlDisabled) {
    CMeddler meddler{box.Get(), false};
    box->ClickEvent.Subscribe(&meddler, &CMeddler::EnableOnMouse);
    log.Take();
    Run({{150, 125}, {150, 125, L}, {150, 125}});
    EXPECT_EQ(log.Take(), (TLines{"box enter", "box down 1", "box up 0", "box click 0", "box disabled"}));
    EXPECT_EQ(box->GetStateKind(), CONTROL_STATE_DISABLED);
    Run({{150, 125, L}, {150, 125}, {250, 125}});
    EXPECT_TRUE(log.Take().empty());

    // Enabled again, it stays silent until it finds the mouse on it.
    box->SetEnabled(true);
    EXPECT_EQ(box->GetStateKind(), CONTROL_STATE_INIT);
    Run({{250, 125}, {150, 125}});
    EXPECT_EQ(log.Take(), (TLines{"box enabled", "box enter"}));
}

// A handler that switches the control while a switch is under way wins over it.
struct CHandlerCase {
    const char* name;
    const char* event;
    std::vector<CInput> frames;
    TLines events;
};
void PrintTo(const CHandlerCase& handlerCase, std::ostream* os) {
    *os << handlerCase.name;
}

// Each case names the event whose handler disables the control. The expected lines end at "box
// disabled", so no up or click follows the disabling.
const CHandlerCase kHandlerCases[] = {
    {"Enter", "enter", {{150, 125}, {150, 125, L}, {150, 125}}, {"box enter", "box disabled"}},
    {"Leave",
     "leave",
     {{150, 125}, {250, 125}, {150, 125}, {150, 125, L}},
     {"box enter", "box leave", "box disabled"}},
    {"Down", "down", {{150, 125}, {150, 125, L}, {150, 125}}, {"box enter", "box down 1", "box disabled"}},
};

class DisablingHandler : public BaseControlTest, public ::testing::WithParamInterface<CHandlerCase> {};

TEST_P(DisablingHandler, LeavesTheControlDisabledAndNeverClickable) {
    CMeddler meddler{box.Get(), false};
    const std::string event = GetParam().event;
    if (event == "enter") box->MouseEnterEvent.Subscribe(&meddler, &CMeddler::Enable);
    if (event == "leave") {
        Frame({50, 50});
        box->MouseLeaveEvent.Subscribe(&meddler, &CMeddler::Enable);
    }
    if (event == "down") box->MouseDownEvent.Subscribe(&meddler, &CMeddler::EnableOnMouse);
    log.Take();
    Run(GetParam().frames);
    EXPECT_EQ(log.Take(), GetParam().events);
    EXPECT_EQ(box->GetStateKind(), CONTROL_STATE_DISABLED);
    EXPECT_FALSE(box->IsEnabled());
}

INSTANTIATE_TEST_SUITE_P(Handlers, DisablingHandler, ::testing::ValuesIn(kHandlerCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A control hidden in its click handler drops to INIT instead of keeping OVER. Once shown, it
// needs a frame with the mouse on it before it reports enter again.
TEST_F(BaseControlTest, ClickHandlerThatHidesLooksForTheMouseAfreshWhenShown) {
    CMeddler meddler{box.Get(), false, false};
    box->ClickEvent.Subscribe(&meddler, &CMeddler::ShowOnMouse);
    log.Take();
    Run({{150, 125}, {150, 125, L}, {150, 125}, {150, 125}});
    EXPECT_EQ(log.Take(), (TLines{"box enter", "box down 1", "box up 0", "box click 0", "box hidden"}));
    EXPECT_EQ(box->GetStateKind(), CONTROL_STATE_INIT);
    box->SetVisible(true);
    Run({{150, 125}});
    EXPECT_EQ(log.Take(), (TLines{"box shown", "box enter"}));
}

TEST_F(BaseControlTest, InvisibleControlKeepsItsStateAndFiresNothing) {
    Run({{150, 125}});
    box->SetVisible(false);
    log.Take();
    // A hidden control's Update still returns true.
    EXPECT_TRUE(box->Update(kStep));
    Run({{250, 125}, {150, 125, L}, {150, 125}});
    EXPECT_TRUE(log.Take().empty());
    EXPECT_EQ(box->GetStateKind(), CONTROL_STATE_OVER);
    box->SetVisible(true);
    Run({{250, 125}});
    EXPECT_EQ(log.Take(), (TLines{"box shown", "box leave"}));
}

// A repeated SetEnabled with the same value adds no line. After re-enabling, frames outside stay
// silent because INIT has not yet seen the mouse.
TEST_F(BaseControlTest, EnablingChangesOnlyWhatDiffers) {
    log.Take();
    box->SetEnabled(true);
    EXPECT_TRUE(log.Take().empty());
    EXPECT_EQ(box->GetStateKind(), CONTROL_STATE_OUT);
    box->SetEnabled(false);
    box->SetEnabled(false);
    EXPECT_EQ(box->GetStateKind(), CONTROL_STATE_DISABLED);
    box->SetEnabled(true);
    EXPECT_EQ(log.Take(), (TLines{"box disabled", "box enabled"}));
    Run({{50, 50}, {60, 60}});
    EXPECT_TRUE(log.Take().empty());
    EXPECT_EQ(box->GetStateKind(), CONTROL_STATE_INIT);
}

TEST_F(BaseControlTest, ControlWithAnEmptyRectangleIsNeverHit) {
    box->SetRect(CRect{});
    log.Take();
    // An all-zero rectangle is never hit, not even at (0,0), although edges count as inside for
    // the usual rectangle.
    Run({{0, 0}, {0, 0, L}, {0, 0}, {1, 1}});
    EXPECT_TRUE(log.Take().empty());
}

// A refused entry leaves the old state current.
class CRefusingState : public TControlState {
public:
    CRefusingState() : TControlState(99) {}
    bool Enter(CBaseControl*) override { return false; }
};

TEST_F(BaseControlTest, RefusedStateLeavesTheOldOne) {
    EXPECT_FALSE(box->SetState(MakeHolder<CRefusingState>()));
    EXPECT_EQ(box->GetStateKind(), CONTROL_STATE_OUT);
    EXPECT_TRUE(box->SetState(MakeHolder<CBaseControlDisabledState>()));
    EXPECT_EQ(box->GetStateKind(), CONTROL_STATE_DISABLED);
}

// Switches its control away in its own Update and still reads itself afterwards (the sanitizer
// build sees a freed state being read).
class CSelfReplacingState : public TControlState {
public:
    CSelfReplacingState() : TControlState(98) {}
    bool Update(const float&) override {
        m_owner->SetState(MakeHolder<CBaseControlDisabledState>());
        return m_kind == 98 && m_owner != nullptr;
    }
};

TEST_F(BaseControlTest, StateThatSwitchesInItsOwnUpdateLivesToItsEnd) {
    ASSERT_TRUE(box->SetState(MakeHolder<CSelfReplacingState>()));
    // An empty input frame still runs the control's Update, and so the state's Update.
    Frame({});
    EXPECT_EQ(box->GetStateKind(), CONTROL_STATE_DISABLED);
}

TEST_F(BaseControlTest, DestroyFiresTheDestroyedEvent) {
    log.Take();
    box->Destroy();
    EXPECT_EQ(log.Take(), (TLines{"box destroyed"}));
}

}  // namespace
}  // namespace ZQ::HGENS::Test
