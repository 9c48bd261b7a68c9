/*
 * Runs the kitchen table screen. OnCreate makes one CTableButton for each kItems name, turns its
 * sparkles on and subscribes OnItemClick, then adds "skip" shown and "continue" hidden. A click on
 * a thing stops its sparkles and opens either the box's tutorial page or a warning overlay named
 * after the thing. Each OnActivate, while "continue" is still hidden, checks the buttons; once
 * every one was visited it swaps "skip" for "continue" and sets an arrow on it, which
 * OnContinueEnter removes.
 */
#include "screens/table/TableScreen.h"

#include "framework/properties/GameProperties.h"
#include "framework/resource/Resource.h"
#include "gui/manager/GameManager.h"
#include "rounds/base/TutorialPages.h"
#include "screens/ScreenHelpers.h"

using ZQ::TAnimationPtr;
using ZQ::THolder;

namespace {

// The warning's animation and text key: "tax" gives "Kitchen_screen._tax".
constexpr const char* kWarningModule = "Kitchen_screen._";

}  // namespace

CTableScreen::CTableScreen() = default;

CTableScreen::~CTableScreen() {
    // The arrow is destroyed, not only released, as OnContinueEnter also does.
    if (m_arrow) m_arrow->Destroy();
    m_arrow.Reset();
    m_continue.Reset();
    m_skip.Reset();
}

THolder<CTableButton> CTableScreen::CreateTableButton(const std::string& name) {
    THolder<CTableButton> button(new CTableButton);
    button->Create(name, THolder<ZQ::IScreen>(this));
    // The button is attached with itself as the control, so the attach event carries it and its
    // look is set right away.
    button->Attach(button, THolder<ZQ::IScreen>(this));
    m_controls.push_back(button);
    return button;
}

void CTableScreen::OnCreate() {
    CScreenWithPause::OnCreate();
    const THolder<ZQ::IScene> scene(m_scene.Get());
    for (const char* name : kItems) {
        THolder<CTableButton> button = CreateTableButton(name);
        button->SetSparkles(true, scene);
        button->ClickEvent.Subscribe(this, &CTableScreen::OnItemClick);
    }
    // Both buttons issue "next"; only their visibility differs.
    AddButton("skip", "next", false, kCommandFlags);
    m_skip = FindControl("skip");
    if (m_skip) m_skip->SetVisible(true);
    AddButton("continue", "next", false, kCommandFlags);
    m_continue = FindControl("continue");
    if (m_continue) m_continue->SetVisible(false);
}

void CTableScreen::OnActivate() {
    CScreenWithPause::OnActivate();
    // Returns once "continue" shows, so the swap, the arrow and its subscription happen at most
    // once.
    if (!m_continue || m_continue->IsVisible()) return;
    for (const char* name : kItems) {
        THolder<ZQ::HGENS::CBaseControl> control = FindControl(name);
        const CTableButton* button = dynamic_cast<const CTableButton*>(control.Get());
        // One unvisited thing keeps the screen as it is; a name that is not found as a table
        // button does not hold it back.
        if (button && !button->IsVisited()) return;
    }
    if (m_skip) m_skip->SetVisible(false);
    m_continue->SetVisible(true);
    TAnimationPtr target;
    if (auto* button = dynamic_cast<ZQ::HGENS::CButtonControl*>(m_continue.Get()))
        target = button->GetAnimation();
    m_arrow = m_scene ? m_scene->CreateAnimation("Tutorial.arrow") : TAnimationPtr();
    if (m_arrow) {
        ++m_arrowsMade;
        // The arrow starts on the animation of "continue" when there is one, and is then turned to
        // point down.
        if (target) m_arrow->SetPosition(*target->GetPosition());
        m_arrow->SetAngle(kArrowAngle);
        m_arrow->SetTrack("all", 0, false);
        m_arrow->SetEnabled(true);
    }
    // Entering "continue" removes the arrow; this line runs only on the first swap.
    m_continue->MouseEnterEvent.Subscribe(this, &CTableScreen::OnContinueEnter);
}

void CTableScreen::OnContinueEnter(ZQ::HGENS::TControlPtr) {
    // The pointer goes with it: a second entry must not destroy the arrow again.
    if (m_arrow) m_arrow->Destroy();
    m_arrow.Reset();
}

void CTableScreen::OnItemClick(ZQ::HGENS::TControlPtr control, const ZQ::TPoint<int>&, int) {
    auto* button = dynamic_cast<CTableButton*>(control.Get());
    if (!button) return;
    const TAnimationPtr part = button->GetAnimation();
    // The part's name is the thing's key; with no name it is empty and the warning module alone is
    // used.
    const std::string itemName = part && part->GetName() ? part->GetName() : "";
    // Sparkles stop on the first click and are not made again.
    button->SetSparkles(false, THolder<ZQ::IScene>(m_scene.Get()));
    THolder<ZQ::IGameManager> manager = ZQ::GetGameManager();
    if (!manager) return;
    // The box shows the "kitchen_box" page at 0,0 over the generic tutorial overlay instead of a
    // warning.
    if (itemName == "box") {
        QueueTextTutorialPage("kitchen_box", ZQ::TPoint<int>(0, 0));
        manager->CreateOverlayScreen("TutorialScreen", "Tutorial.tutorial_none", m_scene, nullptr);
        return;
    }
    OpenItemWarning(itemName);
}

void CTableScreen::OpenItemWarning(const std::string& itemName) {
    THolder<ZQ::IGameManager> manager = ZQ::GetGameManager();
    if (!manager) return;
    const std::string animation = kWarningModule + itemName;
    // The message about the thing travels as the warning's text, kept under the animation's name.
    const wchar_t* text = ZQ::GetResource()->GetText(animation);
    // Missing or empty text leaves "WarningText" as it was.
    if (text && *text) ZQ::GetGameProperties()->GetValue("WarningText") = text;
    manager->CreateOverlayScreen("WarningScreen", animation, m_scene, nullptr);
}

THolder<ZQ::IScreen> CreateTableScreen() {
    return THolder<ZQ::IScreen>(new CTableScreen);
}
