/*
 * Drives values over a fixed duration for a list of animations. Update advances the curve's time.
 * Evaluate asks up to four strategies for their values at that time and keeps the results with
 * dirty bits in one CTransform. PushChanges then hands only the changed values to every animation.
 * The trajectory helpers build strategies from the curve's duration at the moment they are called.
 */
#include "framework/motion/Curve.h"

#include <cmath>

#include "framework/motion/FlyObject.h"

namespace ZQ {

// A zero, negative or NaN duration fails the test and gives 1, so the curve stands at its end.
// Example: time 250 of 1000 gives 0.25 and time 1200 gives 1. A negative time is not clamped.
float CurveProgress(float time, float duration) {
    if (!(duration > 0.0f)) return 1.0f;
    const float u = time / duration;
    return u > 1.0f ? 1.0f : u;
}

DoParabolaCalcStrategy::DoParabolaCalcStrategy(const TPoint<float>& start, const TPoint<float>& middle,
                                               const TPoint<float>& end, float duration)
    : m_duration(duration), m_start(start), m_end(end) {
    // Short spans between the points would blow up the divisions below. Example: start (0,0),
    // middle (1,1) and end (2,0) give c = 1, A = −1, B = 2 and C = 0, so y = −x² + 2x.
    const float toMiddle = middle.x - start.x;
    const float d = end.x - start.x;
    const float middleToEnd = middle.x - end.x;
    if (!(std::fabs(toMiddle) >= kMinSpan && std::fabs(d) >= kMinSpan &&
          std::fabs(middleToEnd) >= kMinSpan)) {
        m_straight = true;
        return;
    }
    const float c = (middle.y - start.y) / toMiddle;
    m_a = (c * d - (end.y - start.y)) / d / middleToEnd;
    m_b = c - m_a * (start.x + middle.x);
    m_c = start.y - start.x * (m_b + start.x * m_a);
    // Overflow or NaN in any coefficient also falls back to the straight line.
    if (!std::isfinite(m_a) || !std::isfinite(m_b) || !std::isfinite(m_c)) m_straight = true;
}

void DoParabolaCalcStrategy::Calc(TPoint<float>* out, const float* time) {
    const float u = CurveProgress(*time, m_duration);
    // x always moves linearly from start to end; only y follows the parabola, evaluated at that x.
    const float x = (1.0f - u) * m_start.x + u * m_end.x;
    if (m_straight) {
        *out = {x, (1.0f - u) * m_start.y + u * m_end.y};
    } else {
        *out = {x, m_a * x * x + m_b * x + m_c};
    }
}

void DoCircleCalcStrategy::Calc(TPoint<float>* out, const float* time) {
    const float u = CurveProgress(*time, m_duration);
    // A linear angle gives constant speed along the arc. With y growing downwards, a rising angle
    // turns clockwise on screen.
    const float a = m_angleFrom * (1.0f - u) + u * m_angleTo;
    *out = {m_centre.x + m_radius * std::cos(a), m_centre.y + m_radius * std::sin(a)};
}

CCurve::CCurve() = default;
CCurve::~CCurve() = default;

void CCurve::AddAnimation(TAnimationPtr animation) {
    if (animation) m_animations.push_back(animation);
}

void CCurve::RemoveAnimations(bool destroyEach) {
    if (destroyEach) {
        // A copy: destroying an animation may run code that touches this curve.
        const TCurveAnimationList animations = m_animations;
        for (const TAnimationPtr& animation : animations)
            animation->Destroy();
    }
    m_animations.clear();
}

void CCurve::ClearStrategies() {
    m_positionStrategy.Reset();
    m_scaleStrategy.Reset();
    m_opacityStrategy.Reset();
    m_angleStrategy.Reset();
}

bool CCurve::Update(const float& dt) {
    if (!m_active) return true;
    // The finish comes on the call after time reached the duration, so the end values are
    // evaluated first. Example: with duration 100 and steps of 40, the curve evaluates at 40, 80
    // and 100 (clamped) and finishes on the fourth call. A curve of duration 0 finishes at once
    // without evaluating.
    if (m_time >= m_duration) {
        m_active = false;
        OnFinished();
        return true;
    }
    m_time += dt;
    if (m_time > m_duration) m_time = m_duration;
    // With no animations nothing is evaluated, so the stored values stay behind.
    if (!m_animations.empty() && Evaluate(m_time)) PushChanges();
    return true;
}

void CCurve::OnFinished() {
    // A bare curve is no fly object: its delegates get an empty holder.
    FireEvent(m_finishedDelegates, THolder<CFlyObject>(dynamic_cast<CFlyObject*>(this)));
}

namespace {

// Whole pixels: add 0.5 and drop the fraction toward zero (so -0.7 becomes 0, not -1).
float RoundPixel(float v) {
    return std::trunc(v + 0.5f);
}

}  // namespace

bool CCurve::Evaluate(float t) {
    // Position is rounded before comparing, so sub-pixel movement raises no dirty bit. The !(==)
    // tests count NaN as a change.
    m_values.dirty = 0;
    if (m_positionStrategy) {
        TPoint<float> p(m_values.x, m_values.y);
        m_positionStrategy->Calc(&p, &t);
        const float x = RoundPixel(p.x);
        const float y = RoundPixel(p.y);
        if (!(x == m_values.x)) {
            m_values.x = x;
            m_values.dirty |= TRANSFORM_DIRTY_POSITION;
        }
        if (!(y == m_values.y)) {
            m_values.y = y;
            m_values.dirty |= TRANSFORM_DIRTY_POSITION;
        }
    }
    if (m_opacityStrategy) {
        float opacity = m_values.opacity;
        m_opacityStrategy->Calc(&opacity, &t);
        if (!(opacity == m_values.opacity)) {
            m_values.opacity = opacity;
            m_values.dirty |= TRANSFORM_DIRTY_OPACITY;
        }
    }
    if (m_angleStrategy) {
        float angle = m_values.angle;
        m_angleStrategy->Calc(&angle, &t);
        // SetTransformAngle sets the angle bit itself and refreshes the cached sine and cosine.
        SetTransformAngle(m_values, angle);
    }
    if (m_scaleStrategy) {
        TPoint<float> s(m_values.scaleX, m_values.scaleY);
        m_scaleStrategy->Calc(&s, &t);
        if (!(s.x == m_values.scaleX)) {
            m_values.scaleX = s.x;
            m_values.dirty |= TRANSFORM_DIRTY_SCALE;
        }
        if (!(s.y == m_values.scaleY)) {
            m_values.scaleY = s.y;
            m_values.dirty |= TRANSFORM_DIRTY_SCALE;
        }
    }
    return m_values.dirty != 0;
}

void CCurve::PushChanges() {
    const uint8_t dirty = m_values.dirty;
    const TPoint<float> position(m_values.x, m_values.y);
    for (const TAnimationPtr& animation : m_animations) {
        if (dirty & TRANSFORM_DIRTY_POSITION) animation->SetPosition(position);
        if (dirty & TRANSFORM_DIRTY_OPACITY) animation->SetOpacity(m_values.opacity);
        if (dirty & TRANSFORM_DIRTY_ANGLE) animation->SetAngle(m_values.angle);
        // A change on either scale axis sends both axes.
        if (dirty & TRANSFORM_DIRTY_SCALE) {
            animation->SetScaleX(m_values.scaleX);
            animation->SetScaleY(m_values.scaleY);
        }
    }
}

void SetLineTrajectory(const THolder<ICurve>& curve, const TPoint<float>& start, const TPoint<float>& end) {
    if (!curve) return;
    curve->SetPositionStrategy(
        THolder<TPointStrategy>(new DoLineCalcStrategy<TPoint<float>>(start, end, *curve->GetDuration())));
}

void SetParabolaTrajectory(const THolder<ICurve>& curve, const TPoint<float>& start,
                           const TPoint<float>& middle, const TPoint<float>& end) {
    if (!curve) return;
    curve->SetPositionStrategy(
        THolder<TPointStrategy>(new DoParabolaCalcStrategy(start, middle, end, *curve->GetDuration())));
}

void SetCircleTrajectory(const TPoint<float>& centre, const THolder<ICurve>& curve, float radius,
                         float angleFrom, float angleTo) {
    if (!curve) return;
    curve->SetPositionStrategy(THolder<TPointStrategy>(
        new DoCircleCalcStrategy(centre, radius, angleFrom, angleTo, *curve->GetDuration())));
}

void SetFreeFallTrajectory(const THolder<ICurve>& curve, const TPoint<float>& start, const TPoint<float>& end,
                           const TPoint<float>& acceleration) {
    if (!curve) return;
    const float duration = *curve->GetDuration();
    if (!(duration > 0.0f)) {
        // No time to fall in: V0 would divide by zero, so the path stands at its end.
        curve->SetPositionStrategy(THolder<TPointStrategy>(new TFreeFall<TPoint<float>>(end, {}, {})));
        return;
    }
    // Solves end = start + V0 T + G T²/2 for V0. Example: start (0,0), end (100,0), G (0,0.001)
    // and T 100 give G T²/2 = (0,5) and V0 = (1,−0.05). At t 100, y is −5 + 5 = 0.
    const TPoint<float> velocity =
        ((end - start) - acceleration * (duration * duration * 0.5f)) * (1.0f / duration);
    curve->SetPositionStrategy(
        THolder<TPointStrategy>(new TFreeFall<TPoint<float>>(start, acceleration, velocity)));
}

void SetUniformScaleLine(const THolder<ICurve>& curve, float from, float to) {
    // SetScaleLine does the empty-curve check.
    SetScaleLine(curve, TPoint<float>(from, from), TPoint<float>(to, to));
}

void SetScaleLine(const THolder<ICurve>& curve, const TPoint<float>& from, const TPoint<float>& to) {
    if (!curve) return;
    curve->SetScaleStrategy(
        THolder<TPointStrategy>(new DoLineCalcStrategy<TPoint<float>>(from, to, *curve->GetDuration())));
}

}  // namespace ZQ
