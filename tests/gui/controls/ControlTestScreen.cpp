/*
 * A minimal screen for control tests. Init builds a scene, or uses the one passed in, and places
 * the named animation at the centre of the game size. Each Create call builds a control with Make,
 * which creates and attaches it, applies that type's start values and keeps it in m_controls.
 * Update runs every kept control and then the scene; GoIdle has the controls read their
 * rectangles. Destroy, also called by the destructor, destroys the controls, then clears the
 * animation and scene and drops them.
 */
#include "tests/gui/controls/ControlTestScreen.h"

#include "framework/properties/GameProperties.h"
#include "framework/resource/Resource.h"
#include "framework/scene/AnimationData.h"
#include "gui/controls/ButtonControl.h"
#include "gui/controls/CheckBoxControl.h"
#include "gui/controls/EditControl.h"
#include "gui/controls/ListBoxControl.h"
#include "gui/controls/RadioGroupControl.h"
#include "gui/controls/SliderControl.h"

namespace ZQ::HGENS::Test {

CControlTestScreen::CControlTestScreen() = default;

CControlTestScreen::~CControlTestScreen() {
    Destroy();
}

void CControlTestScreen::Init(const std::string& resourceName, THolder<CScene> scene, const char*) {
    // If no scene is passed, the screen makes its own.
    m_scene = scene ? scene : MakeHolder<CScene>();
    THolder<IAnimationData> data = GetResource()->FindAnimationData(resourceName);
    // Unknown animation data leaves m_animation empty, which OpenScreen's assert reports.
    if (!data) return;
    m_animation = data->CreateAnimation();
    m_animation->SetOwner(m_scene);
    m_animation->SetObjectsScene(m_scene);
    THolder<CGameProperties> properties = GetGameProperties();
    // Half the game size; the fixture's 400 × 300 gives (200, 150).
    m_animation->SetXY(properties->m_width * 0.5f, properties->m_height * 0.5f);
    m_animation->Refresh();
}

template <class T>
THolder<T> CControlTestScreen::Make(const std::string& name) {
    THolder<T> control = MakeHolder<T>();
    control->Create(name, TScreenPtr(this));
    // The control is attached with its own holder and this screen, after Create has bound it by
    // name.
    control->Attach(control, TScreenPtr(this));
    return control;
}

THolder<CListBoxControl> CControlTestScreen::CreateListBox(const std::string& name, bool withSlider) {
    THolder<CListBoxControl> control = Make<CListBoxControl>(name);
    control->SetScrollSlider(withSlider, TScreenPtr(this));
    Keep(control);
    return control;
}

THolder<CEditControl> CControlTestScreen::CreateEdit(const std::string& name, int maxLength) {
    THolder<CEditControl> control = Make<CEditControl>(name);
    control->MaxLength = maxLength;
    Keep(control);
    return control;
}

THolder<CSliderControl> CControlTestScreen::CreateSlider(const std::string& name, int position, int minimum,
                                                         int maximum, bool horizontal) {
    THolder<CSliderControl> control = Make<CSliderControl>(name);
    control->SetRange(minimum, maximum);
    control->SetHorizontal(horizontal);
    control->SetValue(position, false);
    Keep(control);
    return control;
}

THolder<CRadioGroupControl> CControlTestScreen::CreateRadioGroup(const std::string& name, int selected) {
    THolder<CRadioGroupControl> control = Make<CRadioGroupControl>(name);
    control->SetSelected(selected);
    Keep(control);
    return control;
}

THolder<CCheckBoxControl> CControlTestScreen::CreateCheckBox(const std::string& name, bool checked) {
    THolder<CCheckBoxControl> control = Make<CCheckBoxControl>(name);
    // Only a value that differs from the control's own is applied: the look is refreshed and the
    // changed event is fired directly, since the value is set without going through a click.
    if (control->Checked != checked) {
        control->Checked = checked;
        control->RefreshLook();
        control->OnCheckedChanged(control);
    }
    Keep(control);
    return control;
}

THolder<CButtonControl> CControlTestScreen::CreateButton(const std::string& name) {
    THolder<CButtonControl> control = Make<CButtonControl>(name);
    Keep(control);
    return control;
}

THolder<CBaseControl> CControlTestScreen::FindControl(const std::string& name) {
    for (const THolder<CBaseControl>& control : m_controls)
        if (control->GetName() == name) return control;
    return {};
}

void CControlTestScreen::Render() {
    if (m_scene) m_scene->Render();
}

bool CControlTestScreen::Update(const float& dt) {
    // By index: a handler may add controls.
    for (size_t i = 0; i < m_controls.size(); ++i) {
        // The loop goes by index and the holder is copied, because a handler may push to
        // m_controls, which would make a reference into it invalid.
        THolder<CBaseControl> control = m_controls[i];
        control->Update(dt);
    }
    if (m_scene) m_scene->Update(dt);
    return true;
}

void CControlTestScreen::GoIdle() {
    for (size_t i = 0; i < m_controls.size(); ++i)
        m_controls[i]->UpdateRect();
}

void CControlTestScreen::Destroy() {
    for (size_t i = 0; i < m_controls.size(); ++i) {
        THolder<CBaseControl> control = m_controls[i];
        // Each control is destroyed before the animation and scene that hold its part are cleared.
        control->Destroy();
    }
    if (m_animation) m_animation->Clear();
    if (m_scene) m_scene->Clear();
    m_animation.Reset();
    m_scene.Reset();
}

}  // namespace ZQ::HGENS::Test
