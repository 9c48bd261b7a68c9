/*
 * Binds a slider to its screen part. Create plays the part's "all" track, finds "_cursor" and
 * "_progress", and measures the track; the first visible Update measures again and places the part
 * by frame. After that, SetValue moves the cursor straight along the measured track, and presses
 * and drags turn cursor positions back into values through ValueFromCursor. The arrow buttons step
 * the value by m_step, and enabling or hiding the slider ends any drag and carries over to the
 * arrows.
 */
#include "gui/controls/SliderControl.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "framework/input/Mouse.h"
#include "framework/model/AnimationData.h"
#include "platform/Log.h"

namespace ZQ::HGENS {

namespace {

constexpr float kPartSpeed = 4.0f;

// The first substituted animation of the named drawable; empty when the animation is missing or
// the drawable is not a substituted container.
TAnimationPtr FirstSubstituted(TAnimationPtr animation, const std::string& drawable) {
    if (!animation) return {};
    TSubstitutedContainerPtr container =
        TSubstitutedContainerPtr::From(animation->FindDrawable(drawable).Get());
    return container ? container->GetSubstituted(0) : TAnimationPtr();
}

// The part plays "all" and stands at the given fraction of it.
void ShowFraction(const TAnimationPtr& animation, double fraction) {
    animation->SetTrack("all", 0, false);
    // The track's span scaled by the fraction: an end 2 after the start and fraction 0.25 give
    // frame time 0.5.
    const float time = static_cast<float>((*animation->GetEndTime() - *animation->GetStartTime()) * fraction);
    animation->ShowFrame(time);
}

}  // namespace

TDrawablePtr FindDrawableDeep(TAnimationPtr animation, const std::string& name) {
    if (!animation) return {};
    // Only when the name is not found directly is the first drawable's first substituted animation
    // searched, one level deep.
    if (TDrawablePtr found = animation->FindDrawable(name)) return found;
    TSubstitutedContainerPtr first = TSubstitutedContainerPtr::From(animation->GetDrawable(0).Get());
    TAnimationPtr inner = first ? first->GetSubstituted(0) : TAnimationPtr();
    return inner ? inner->FindDrawable(name) : TDrawablePtr();
}

CSliderControl::~CSliderControl() {
    // The arrows live on in their screen's list: they must not call back into a freed slider.
    if (m_decrease) m_decrease->ClickEvent.Remove(this, &CSliderControl::StepDown);
    if (m_increase) m_increase->ClickEvent.Remove(this, &CSliderControl::StepUp);
}

void CSliderControl::Create(const std::string& name, TScreenPtr screen) {
    CButtonControl::Create(name, screen);
    CreateArrowButtons(screen);
    if (!m_part) return;
    m_part->Play("all", 0, false);
    // A missing cursor is logged; measuring, dragging and direct placement then do nothing.
    m_cursor = FirstSubstituted(m_part, "_cursor");
    if (m_cursor) {
        m_cursor->SetTrack("_idle", 0, false);
    } else {
        Platform::Log("Slider \"%s\" has no \"_cursor\"", name.c_str());
    }
    // Measured with "all" playing from its start; Update measures again once the slider is shown.
    MeasureTrack();
    m_progress = FirstSubstituted(m_part, "_progress");
    m_part->SetSpeed(kPartSpeed);
    if (m_progress) {
        // Stopped so it does not run by itself; ShowFraction sets its frame from the value.
        m_progress->Stop();
        m_progress->SetSpeed(kPartSpeed);
    }
}

void CSliderControl::CreateArrowButtons(TScreenPtr screen) {
    TAnimationPtr animation = screen ? screen->GetAnimation() : TAnimationPtr();
    if (!animation) return;
    // The arrow parts are looked up in the screen's animation before a button is made, so a slider
    // without them gets no arrows.
    if (FindDrawableDeep(animation, "_item_" + m_name + "_up")) {
        m_decrease = screen->CreateButton(m_name + "_up");
        if (m_decrease) m_decrease->ClickEvent.Subscribe(this, &CSliderControl::StepDown);
    }
    if (FindDrawableDeep(animation, "_item_" + m_name + "_down")) {
        m_increase = screen->CreateButton(m_name + "_down");
        if (m_increase) m_increase->ClickEvent.Subscribe(this, &CSliderControl::StepUp);
    }
    UpdateArrowButtons();
}

void CSliderControl::MeasureTrack() {
    if (!m_cursor) return;
    // The cursor's position at the current frame is the start; showing the last frame carries it
    // to the end. The length may be negative on an axis the track runs against.
    m_trackStart = *m_cursor->GetPosition();
    m_part->ShowFrame(*m_part->GetEndTime());
    m_trackEnd = *m_cursor->GetPosition();
    m_trackLength = m_trackEnd - m_trackStart;
}

bool CSliderControl::Update(const float& dt) {
    if (!m_visible) return true;
    UpdateDrag();
    if (!m_measured && m_part) {
        // Measured again once shown: the screen may have moved since creation.
        m_measured = true;
        m_part->SetVisible(true);
        m_part->Play("all", 0, false);
        m_part->Refresh();
        MeasureTrack();
        // byFrame: the part's frame carries the cursor to the value, and no notification is sent.
        SetValue(m_value, true);
    }
    return CBaseControl::UpdateState(dt);
}

void CSliderControl::OnMouseEnter(TControlPtr self) {
    CBaseControl::OnMouseEnter(self);
}

void CSliderControl::OnMouseLeave(TControlPtr self) {
    CBaseControl::OnMouseLeave(self);
}

void CSliderControl::SetRange(int minimum, int maximum) {
    // SetRange(5, 5) gives 5..6 and SetRange(10, 0) gives 0..10, so Fraction and ValueFromCursor
    // never divide by zero.
    if (minimum > maximum) std::swap(minimum, maximum);
    if (minimum == maximum) maximum = minimum + 1;
    m_minimum = minimum;
    m_maximum = maximum;
}

double CSliderControl::Fraction() const {
    // Range 0..100 and value 25 give 0.25.
    if (m_maximum <= m_minimum) return 0.0;
    return static_cast<double>(m_value - m_minimum) / (m_maximum - m_minimum);
}

void CSliderControl::SetValue(int value, bool byFrame) {
    // std::max keeps the upper bound at or above the lower one, as std::clamp requires.
    m_value = std::clamp(value, m_minimum, std::max(m_minimum, m_maximum));
    const double fraction = Fraction();
    // Once measured, the cursor is placed at start + length × fraction and the part's frame is
    // left alone. This branch leaves the arrows' state to UpdateDrag on the next Update.
    if (m_measured && !byFrame) {
        if (m_cursor) {
            if (m_horizontal)
                m_cursor->SetX(static_cast<float>(m_trackStart.x + m_trackLength.x * fraction));
            else
                m_cursor->SetY(static_cast<float>(m_trackStart.y + m_trackLength.y * fraction));
        }
        // While dragging, the drag code sends the notification itself.
        if (!m_dragging) OnValueChanged(Self());
        if (m_progress) ShowFraction(m_progress, fraction);
        return;
    }
    if (m_part) ShowFraction(m_part, fraction);
    if (m_progress) ShowFraction(m_progress, fraction);
    UpdateArrowButtons();
}

int CSliderControl::ValueFromCursor() {
    if (!m_cursor) return 0;
    const TPoint<float> position = *m_cursor->GetPosition();
    // Track start x 100, length 200, range 0..100, cursor at x 150: offset 50, 2 units per value,
    // 50 / 2 + 0.5 = 25.5, truncated to 25.
    const float offset = m_horizontal ? position.x - m_trackStart.x : position.y - m_trackStart.y;
    const float length = m_horizontal ? m_trackLength.x : m_trackLength.y;
    // A cursor that does not move along the axis tells nothing about the value.
    if (length == 0.0f) return m_value;
    const double perUnit = static_cast<double>(length) / (m_maximum - m_minimum);
    return m_minimum + static_cast<int>(offset / perUnit + 0.5);
}

float CSliderControl::ClampToTrack(float coordinate) const {
    const float start = m_horizontal ? m_trackStart.x : m_trackStart.y;
    const float end = m_horizontal ? m_trackEnd.x : m_trackEnd.y;
    // A track may run against its axis, its start right of (or below) its end.
    return std::clamp(coordinate, std::min(start, end), std::max(start, end));
}

// Precondition: m_cursor is set; the callers check it.
void CSliderControl::MoveCursor(float coordinate) {
    if (m_horizontal)
        m_cursor->SetX(coordinate);
    else
        m_cursor->SetY(coordinate);
}

void CSliderControl::OnMouseDown(TControlPtr self, const TPoint<int>& mouse, int buttons) {
    if (m_cursor) {
        CRect box;
        m_cursor->GetBoundingRect(box);
        // Edges count as inside. A press on the cursor starts a drag and keeps the cursor's offset
        // from the mouse; a press anywhere else jumps the cursor to the pressed coordinate, kept
        // on the track.
        if (box.left <= mouse.x && mouse.x <= box.right && box.top <= mouse.y && mouse.y <= box.bottom) {
            m_dragging = true;
            m_pressPoint = TPoint<float>(mouse);
            m_cursorAtPress = *m_cursor->GetPosition();
            m_cursor->SetTrack("_down", 0, false);
        } else {
            const float at = static_cast<float>(m_horizontal ? mouse.x : mouse.y);
            MoveCursor(ClampToTrack(at));
            SetValue(ValueFromCursor(), false);
            OnValueChanged(Self());
        }
    }
    CBaseControl::OnMouseDown(self, mouse, buttons);
}

void CSliderControl::UpdateDrag() {
    if (m_dragging && m_cursor) {
        // The button is polled, so a release anywhere ends the drag, without a notification.
        if (!(GetMouseButtons() & MOUSE_BUTTON_LEFT)) {
            m_cursor->SetTrack("_idle", 0, false);
            m_dragging = false;
        } else {
            const TPoint<int> mouse = GetMouse()->GetPoint();
            // Pressed at x 300 with the cursor at 290, and the mouse now at 340: the cursor goes
            // to 330, then is kept on the track.
            const float at = m_horizontal ? mouse.x - m_pressPoint.x + m_cursorAtPress.x
                                          : mouse.y - m_pressPoint.y + m_cursorAtPress.y;
            MoveCursor(ClampToTrack(at));
            SetValue(ValueFromCursor(), false);
            // SetValue stays silent while dragging, so each drag frame notifies here.
            OnValueChanged(Self());
        }
    }
    // Runs on every visible update, so it also covers the direct-placement branch of SetValue.
    UpdateArrowButtons();
}

void CSliderControl::EndDrag() {
    // Notifies the final value once; sends nothing when no drag is in progress.
    if (!m_dragging) return;
    m_dragging = false;
    OnValueChanged(Self());
}

void CSliderControl::UpdateArrowButtons() {
    // An arrow is enabled only when the slider is enabled and the value can still move that way.
    if (m_decrease) m_decrease->SetEnabled(m_enabled && m_value > m_minimum);
    if (m_increase) m_increase->SetEnabled(m_enabled && m_value < m_maximum);
}

void CSliderControl::StepDown(TControlPtr, const TPoint<int>&, int) {
    // SetValue clamps, so value 5, step 10 and minimum 0 give 0.
    SetValue(m_value - m_step, false);
}

void CSliderControl::StepUp(TControlPtr, const TPoint<int>&, int) {
    SetValue(m_value + m_step, false);
}

void CSliderControl::ApplyEnabledLook() {
    if (!m_part) return;
    THolder<IAnimationData> data = m_part->GetData();
    // The named part "_enabled" or "_disabled" gives the frame to play from; without one, the look
    // stays.
    THolder<INamedPart> look =
        data ? data->GetNamedPart(m_enabled ? "_enabled" : "_disabled") : THolder<INamedPart>();
    if (look) m_part->PlayFrom(look->GetStart());
}

void CSliderControl::OnEnabledChanged(TControlPtr self) {
    // Ending the drag first stops a disabled or hidden slider from following the mouse.
    EndDrag();
    UpdateArrowButtons();
    ApplyEnabledLook();
    CButtonControl::OnEnabledChanged(self);
}

void CSliderControl::OnVisibleChanged(TControlPtr self) {
    EndDrag();
    if (m_decrease) m_decrease->SetVisible(m_visible);
    if (m_increase) m_increase->SetVisible(m_visible);
    CButtonControl::OnVisibleChanged(self);
}

void CSliderControl::OnValueChanged(TControlPtr self) {
    FireEvent(ValueChangedEvent, self);
}

}  // namespace ZQ::HGENS
