#pragma once

#include "framework/base/Geometry.h"
#include "framework/base/RefCount.h"

namespace ZQ {

// A value generator over time: Calc writes the value at *time into *out (which may hold the
// previous value on entry; the position strategies ignore it).
template <class T, class TTime = float>
class DoBaseStrategy : public CRefCount {
public:
    virtual void Calc(T* out, const TTime* time) = 0;
};

using TPointStrategy = DoBaseStrategy<TPoint<float>, float>;
using TFloatStrategy = DoBaseStrategy<float, float>;

// start + velocity × t. Made from two values and a duration, the velocity takes it from one to
// the other in that time; with no positive duration it stands at the end value instead, since
// the division would give an infinite velocity and NaN positions.
template <class T>
class DoLineCalcStrategy : public DoBaseStrategy<T, float> {
public:
    DoLineCalcStrategy() = default;
    DoLineCalcStrategy(const T& from, const T& to, float duration) : m_duration(duration) {
        if (duration > 0.0f) {
            m_start = from;
            m_velocity = (to - from) * (1.0f / duration);
        } else {
            m_start = to;
        }
    }

    void Calc(T* out, const float* time) override { *out = m_start + m_velocity * *time; }

    float m_duration = 0.0f;
    T m_velocity{};
    T m_start{};
};

// Through start, middle and end: x moves linearly from start to end over the duration and y is
// A x² + B x + C.
class DoParabolaCalcStrategy : public TPointStrategy {
public:
    // Below this horizontal distance between two of the points the coefficients blow up (they
    // divide by the distances), so the path becomes the straight line from start to end.
    static constexpr float kMinSpan = 0.5f;

    DoParabolaCalcStrategy(const TPoint<float>& start, const TPoint<float>& middle, const TPoint<float>& end,
                           float duration);

    void Calc(TPoint<float>* out, const float* time) override;

    bool IsStraight() const { return m_straight; }

    float m_duration = 0.0f;
    TPoint<float> m_start;
    TPoint<float> m_end;
    float m_a = 0.0f;
    float m_b = 0.0f;
    float m_c = 0.0f;

private:
    bool m_straight = false;
};

// An arc around a centre from angle a0 to a1 (radians) over the duration.
class DoCircleCalcStrategy : public TPointStrategy {
public:
    DoCircleCalcStrategy(const TPoint<float>& centre, float radius, float angleFrom, float angleTo,
                         float duration)
        : m_duration(duration),
          m_centre(centre),
          m_radius(radius),
          m_angleFrom(angleFrom),
          m_angleTo(angleTo) {}

    void Calc(TPoint<float>* out, const float* time) override;

    float m_duration = 0.0f;
    TPoint<float> m_centre;
    float m_radius = 0.0f;
    float m_angleFrom = 0.0f;
    float m_angleTo = 0.0f;
};

// start + V0 t + G t² / 2 (t in ms, G in pixels per ms²).
template <class T>
class TFreeFall : public DoBaseStrategy<T, float> {
public:
    TFreeFall(const T& start, const T& acceleration, const T& initialVelocity)
        : m_start(start), m_acceleration(acceleration), m_velocity(initialVelocity) {}

    void Calc(T* out, const float* time) override {
        const float t = *time;
        *out = m_start + m_velocity * t + m_acceleration * (t * t * 0.5f);
    }

    T m_start{};
    T m_acceleration{};
    T m_velocity{};
};

// The fraction of a duration that time has covered, at most 1; 1 without a positive duration.
float CurveProgress(float time, float duration);

}  // namespace ZQ
