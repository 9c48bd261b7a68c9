#pragma once

#include "gui/controls/ButtonControl.h"

namespace ZQ::HGENS {

// The drawable `name` of the animation, else the one of the first substituted animation of the
// animation's first drawable (the fallback the button binding uses too).
TDrawablePtr FindDrawableDeep(TAnimationPtr animation, const std::string& name);

// An integer value between a minimum and a maximum picked with a cursor along a straight track.
// The track is measured from the slider's part: its track "all" carries the cursor part
// "_cursor" from the track's start to its end. Presses on the track jump, the cursor drags, the
// optional arrow buttons N + "_up" (decrease) and N + "_down" (increase) step; "_progress"
// follows the value.
class CSliderControl : public CButtonControl {
public:
    CSliderControl() = default;
    ~CSliderControl() override;

    void Create(const std::string& name, TScreenPtr screen) override;
    bool Update(const float& dt) override;
    void OnMouseEnter(TControlPtr self) override;
    void OnMouseLeave(TControlPtr self) override;
    void OnMouseDown(TControlPtr self, const TPoint<int>& mouse, int buttons) override;
    void OnVisibleChanged(TControlPtr self) override;
    void OnEnabledChanged(TControlPtr self) override;
    void RefreshLook() override {}

    virtual void OnValueChanged(TControlPtr self);

    // The only way the value changes: clamped to the range, then shown. byFrame places the
    // cursor by the part's own frame, without a notification.
    void SetValue(int value, bool byFrame);
    void StepDown(TControlPtr button, const TPoint<int>& mouse, int buttons);
    void StepUp(TControlPtr button, const TPoint<int>& mouse, int buttons);

    // The range is kept valid: swapped when minimum > maximum, maximum one above an equal
    // minimum. The value is not touched.
    void SetRange(int minimum, int maximum);
    int GetMinimum() const { return m_minimum; }
    int GetMaximum() const { return m_maximum; }
    int GetValue() const { return m_value; }
    bool IsHorizontal() const { return m_horizontal; }
    void SetHorizontal(bool horizontal) { m_horizontal = horizontal; }
    int GetStep() const { return m_step; }
    void SetStep(int step) { m_step = step; }
    bool IsDragging() const { return m_dragging; }
    THolder<CButtonControl> GetDecreaseButton() const { return m_decrease; }
    THolder<CButtonControl> GetIncreaseButton() const { return m_increase; }
    TAnimationPtr GetCursorPart() const { return m_cursor; }
    TAnimationPtr GetProgressPart() const { return m_progress; }
    TPoint<float> GetTrackStart() const { return m_trackStart; }
    TPoint<float> GetTrackEnd() const { return m_trackEnd; }

    TControlEvent ValueChangedEvent;

private:
    void CreateArrowButtons(TScreenPtr screen);
    void UpdateArrowButtons();
    void MeasureTrack();
    void UpdateDrag();
    void EndDrag();
    void ApplyEnabledLook();
    int ValueFromCursor();
    double Fraction() const;
    // The coordinate along the axis, kept on the track.
    float ClampToTrack(float coordinate) const;
    void MoveCursor(float coordinate);

    int m_minimum = 0;
    int m_maximum = 100;
    int m_value = 0;
    TPoint<float> m_pressPoint;
    TPoint<float> m_cursorAtPress;
    TPoint<float> m_trackStart;
    TPoint<float> m_trackEnd;
    TPoint<float> m_trackLength;
    bool m_measured = false;
    TAnimationPtr m_cursor;
    TAnimationPtr m_progress;
    bool m_dragging = false;
    bool m_horizontal = true;
    THolder<CButtonControl> m_decrease;
    THolder<CButtonControl> m_increase;
    int m_step = 10;
};

}  // namespace ZQ::HGENS
