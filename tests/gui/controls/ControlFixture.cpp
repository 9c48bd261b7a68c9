/*
 * Implements the control test fixture. CEventLog gives each watched control a watcher that turns
 * its events into "label what" lines. CControlTest starts a windowed engine with a fixed step,
 * loads the resource pack and sets the game size to the window. It routes the engine's frame
 * callback through FrameFunction, which copies the mouse position and updates the screen. Frame
 * injects one frame's input and steps the engine once. TearDown undoes SetUp and fails the test if
 * scene objects outlive it.
 */
#include "tests/gui/controls/ControlFixture.h"

#include <cstdlib>

#include "framework/input/Mouse.h"
#include "framework/model/AnimationData.h"
#include "framework/model/TextTable.h"
#include "framework/properties/GameProperties.h"
#include "framework/scene/LiveObjectCounter.h"
#include "gui/controls/CheckBoxControl.h"
#include "gui/controls/EditControl.h"
#include "gui/controls/ListBoxControl.h"
#include "gui/controls/RadioGroupControl.h"
#include "gui/controls/SliderControl.h"
#include "gui/manager/GameManager.h"
#include "tests/support/WindowedEngine.h"

namespace ZQ::HGENS::Test {

// One watcher per Watch call, holding the log and the label that starts its lines.
struct CEventLog::CWatcher {
    CEventLog* log;
    std::string label;

    void Line(const std::string& what) { log->Add(label + " " + what); }
    void OnAttached(TControlPtr, TScreenPtr) { Line("attached"); }
    void OnDestroyed(TControlPtr) { Line("destroyed"); }
    void OnEnter(TControlPtr) { Line("enter"); }
    void OnLeave(TControlPtr) { Line("leave"); }
    void OnDown(TControlPtr, const TPoint<int>&, int buttons) { Line("down " + std::to_string(buttons)); }
    void OnUp(TControlPtr, const TPoint<int>&, int buttons) { Line("up " + std::to_string(buttons)); }
    void OnClick(TControlPtr, const TPoint<int>&, int buttons) { Line("click " + std::to_string(buttons)); }
    void OnVisible(TControlPtr control) { Line(control->IsVisible() ? "shown" : "hidden"); }
    void OnEnabled(TControlPtr control) { Line(control->IsEnabled() ? "enabled" : "disabled"); }
    void OnChecked(TControlPtr control) {
        // This is only subscribed by WatchChecked, so the control is a check box.
        Line(std::string("checked ") + (static_cast<CCheckBoxControl*>(control.Get())->Checked ? "1" : "0"));
    }
    void OnValue(TControlPtr control) {
        Line("value " + std::to_string(static_cast<CSliderControl*>(control.Get())->GetValue()));
    }
    void OnRadio(TControlPtr control) {
        Line("selected " + std::to_string(static_cast<CRadioGroupControl*>(control.Get())->GetSelected()));
    }
    void OnListSelection(TControlPtr control) {
        Line("selected " + std::to_string(static_cast<CListBoxControl*>(control.Get())->GetSelected()));
    }
    void OnScrolled(TControlPtr) { Line("scrolled"); }
    void OnItems(TControlPtr) { Line("items"); }
    void OnText(TControlPtr) { Line("text"); }
};

CEventLog::CEventLog() = default;
CEventLog::~CEventLog() = default;

CEventLog::CWatcher& CEventLog::NewWatcher(const std::string& label) {
    // Watchers sit behind unique_ptr, so the address handed to Subscribe stays valid when
    // m_watchers grows.
    m_watchers.push_back(std::make_unique<CWatcher>(CWatcher{this, label}));
    return *m_watchers.back();
}

void CEventLog::Watch(const TControlPtr& control, const std::string& label) {
    CWatcher& w = NewWatcher(label);
    control->AttachedEvent.Subscribe(&w, &CWatcher::OnAttached);
    control->DestroyedEvent.Subscribe(&w, &CWatcher::OnDestroyed);
    control->MouseEnterEvent.Subscribe(&w, &CWatcher::OnEnter);
    control->MouseLeaveEvent.Subscribe(&w, &CWatcher::OnLeave);
    control->MouseDownEvent.Subscribe(&w, &CWatcher::OnDown);
    control->MouseUpEvent.Subscribe(&w, &CWatcher::OnUp);
    control->ClickEvent.Subscribe(&w, &CWatcher::OnClick);
    control->VisibleChangedEvent.Subscribe(&w, &CWatcher::OnVisible);
    control->EnabledChangedEvent.Subscribe(&w, &CWatcher::OnEnabled);
}

void CEventLog::WatchChecked(const TControlPtr& checkBox, const std::string& label) {
    static_cast<CCheckBoxControl*>(checkBox.Get())
        ->CheckedChangedEvent.Subscribe(&NewWatcher(label), &CWatcher::OnChecked);
}

void CEventLog::WatchValue(const TControlPtr& slider, const std::string& label) {
    static_cast<CSliderControl*>(slider.Get())
        ->ValueChangedEvent.Subscribe(&NewWatcher(label), &CWatcher::OnValue);
}

void CEventLog::WatchRadio(const TControlPtr& group, const std::string& label) {
    static_cast<CRadioGroupControl*>(group.Get())
        ->SelectionChangedEvent.Subscribe(&NewWatcher(label), &CWatcher::OnRadio);
}

void CEventLog::WatchList(const TControlPtr& list, const std::string& label) {
    auto* box = static_cast<CListBoxControl*>(list.Get());
    CWatcher& w = NewWatcher(label);
    box->SelectionChangedEvent.Subscribe(&w, &CWatcher::OnListSelection);
    box->ScrolledEvent.Subscribe(&w, &CWatcher::OnScrolled);
    box->ItemsChangedEvent.Subscribe(&w, &CWatcher::OnItems);
}

void CEventLog::WatchText(const TControlPtr& edit, const std::string& label) {
    static_cast<CEditControl*>(edit.Get())->TextChangedEvent.Subscribe(&NewWatcher(label), &CWatcher::OnText);
}

std::vector<std::string> CEventLog::Take() {
    std::vector<std::string> lines;
    // The swap hands over the lines and leaves m_lines empty for the next Take.
    lines.swap(m_lines);
    return lines;
}

namespace {

// The fixture whose frames are running. FrameFunction is static and reaches the test through this;
// it is null before SetUp and after TearDown, and a step then updates nothing.
CControlTest* g_running = nullptr;

}  // namespace

void CControlTest::SetUp() {
    // Without an X11 or Wayland display the test is skipped; m_initiated stays false, so TearDown
    // does nothing.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "no display";
    // Taken before anything is made, so TearDown can compare the count.
    m_liveBefore = CLiveObjectCounter::Count();
    ZQ::TestSupport::SetWindowedStates(hge, kWidth, kHeight);
    hge->System_SetStateInt(HGE_FIXEDSTEPMS, static_cast<int>(kStep));
    hge->System_SetStateFunc(HGE_FRAMEFUNC, &CControlTest::FrameFunction);
    // Typed characters go to the screen manager, as the host sends them.
    hge->System_SetCharFunc([](wchar_t unit) {
        if (THolder<IGameManager> manager = FindGameManager()) manager->OnChar(unit);
    });
    ASSERT_TRUE(hge->System_Initiate()) << hge->System_GetErrorMessage();
    // Set only once the engine is up. From here on TearDown runs its full cleanup, even when a
    // later ASSERT fails.
    m_initiated = true;
    m_target = hge->Target_Create(kWidth, kHeight, false);
    ASSERT_NE(m_target, 0u);
    ASSERT_TRUE(hge->Resource_AttachPack(QUILLORY_BINARY_DIR "/resource.dat"));
    resource = CResource::Instance();
    ASSERT_TRUE(resource->Load());
    ASSERT_NE(resource->FindModule("gui_controls"), nullptr);
    THolder<CGameProperties> properties = GetGameProperties();
    // The old sizes are restored in TearDown. Setting 400 × 300 makes screens centre their
    // animation at (200, 150).
    m_oldWidth = properties->m_width;
    m_oldHeight = properties->m_height;
    properties->m_width = kWidth;
    properties->m_height = kHeight;
    // The frame callback only reaches this fixture from this point.
    g_running = this;
    // Let the window settle with the mouse parked in a corner and every button up: the engine
    // keeps its key states from an earlier test of the process.
    hge->Input_InjectMouseMove(0, 0);
    for (int button : {HGEK_LBUTTON, HGEK_RBUTTON, HGEK_MBUTTON})
        hge->Input_InjectMouseButton(button, false);
    for (int i = 0; i < 3; ++i)
        hge->System_Step();
}

void CControlTest::TearDown() {
    if (!m_initiated) return;
    // The screen's controls and animation are destroyed before the resources they came from are
    // unloaded.
    if (screen) screen->Destroy();
    screen.Reset();
    g_running = nullptr;
    hge->System_SetCharFunc(nullptr);
    if (resource) resource->UnloadAll();
    resource.Reset();
    // The text table is cleared so the next test loads its captions fresh.
    GetTextTable().Clear();
    hge->Resource_RemoveAllPacks();
    THolder<CGameProperties> properties = GetGameProperties();
    properties->m_width = m_oldWidth;
    properties->m_height = m_oldHeight;
    // This resets the framework's mouse, which FrameFunction set from the engine.
    GetMouse()->SetPosition(0, 0);
    if (m_target) hge->Target_Free(m_target);
    hge->System_Shutdown();
    // Any object still alive here was made during the test and never freed.
    EXPECT_EQ(CLiveObjectCounter::Count(), m_liveBefore) << "scene objects left alive";
}

void CControlTest::OpenScreen(const std::string& animation) {
    screen = MakeHolder<CControlTestScreen>();
    screen->Init("gui_controls." + animation, nullptr, nullptr);
    ASSERT_TRUE(screen->GetAnimation()) << animation;
}

void CControlTest::OpenManagedScreen(const std::string& animation) {
    THolder<IGameManager> manager = GetGameManager();
    ASSERT_TRUE(manager);
    manager->RegisterScreen("controls", [] { return THolder<IScreen>(new CControlTestScreen); });
    THolder<IScreen> made = manager->CreateScreen("controls", "gui_controls." + animation, nullptr, nullptr);
    // The registered factory makes CControlTestScreen, so this cast holds for screens of
    // "controls".
    screen = static_cast<CControlTestScreen*>(made.Get());
    ASSERT_TRUE(screen && screen->GetAnimation()) << animation;
}

bool CControlTest::FrameFunction() {
    if (!g_running) return false;
    HGE* engine = g_running->hge.Get();
    float x = 0, y = 0;
    engine->Input_GetMousePos(&x, &y);
    // The controls read the framework mouse, so the injected position is copied there before the
    // update.
    GetMouse()->SetPosition(x, y);
    if (g_running->screen) g_running->screen->Update(kStep);
    return false;
}

void CControlTest::Frame(const CInput& input) {
    hge->Input_InjectMouseMove(static_cast<float>(input.x), static_cast<float>(input.y));
    static const int kButtons[][2] = {{MOUSE_BUTTON_LEFT, HGEK_LBUTTON},
                                      {MOUSE_BUTTON_RIGHT, HGEK_RBUTTON},
                                      {MOUSE_BUTTON_MIDDLE, HGEK_MBUTTON}};
    for (const auto& button : kButtons) {
        const bool down = (input.buttons & button[0]) != 0;
        // Only changes are injected, because m_buttons keeps the last frame's buttons. Two frames
        // with L give one press, and the next frame without L gives one release.
        if (down != ((m_buttons & button[0]) != 0)) hge->Input_InjectMouseButton(button[1], down);
    }
    m_buttons = input.buttons;
    if (input.key) {
        // The key goes down and up within this one frame.
        hge->Input_InjectKey(input.key, true);
        hge->Input_InjectKey(input.key, false);
    }
    if (input.text) hge->Input_InjectText(input.text);
    hge->System_Step();
}

void CControlTest::Run(const std::vector<CInput>& frames) {
    for (const CInput& input : frames)
        Frame(input);
}

void CControlTest::Draw() {
    ASSERT_TRUE(hge->Gfx_BeginScene(m_target));
    hge->Gfx_Clear(0xFF000000);
    screen->Render();
    hge->Gfx_EndScene();
    // The buffer is zeroed to 400 × 300 = 120000 pixels before the read-back fills it.
    m_pixels.assign(static_cast<size_t>(kWidth) * kHeight, 0);
    ASSERT_TRUE(hge->Gfx_ReadPixels(m_target, 0, 0, kWidth, kHeight, m_pixels.data()));
}

std::string TrackOf(const TAnimationPtr& animation) {
    if (!animation) return "";
    auto* data = dynamic_cast<CAnimationData*>(animation->GetData().Get());
    if (!data) return "";
    for (const THolder<INamedPart>& part : data->GetNamedParts()) {
        // A named part matches when it starts at the animation's start time and its end minus one
        // equals the animation's end time.
        if (part->GetStart() == *animation->GetStartTime() &&
            part->GetEnd() - 1.0f == *animation->GetEndTime())
            return part->GetName();
    }
    return "";
}

CInput At(const TControlPtr& control, int buttons) {
    const CRect& rect = control->GetRect();
    // This uses integer halves, so play's (96, 74, 224, 106) gives (160, 90).
    return CInput{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2, buttons};
}

}  // namespace ZQ::HGENS::Test
