#pragma once

#include <vector>

#include "framework/base/Event.h"
#include "framework/base/Geometry.h"
#include "framework/base/RefCount.h"
#include "framework/model/SceneInterfaces.h"
#include "framework/model/Transform.h"
#include "framework/motion/Strategies.h"

// The game's fly object; curves hand it to their finished delegates.
class CFlyObject;

namespace ZQ {

using TFlyObjectDelegate = IDelegate1<void, THolder<CFlyObject>>;
using TFlyObjectEvent = TEvent<TFlyObjectDelegate>;
using TCurveAnimationList = std::vector<TAnimationPtr>;

// Moves animations over a fixed duration from up to four value strategies.
class ICurve : public CRefCount {
public:
    // An empty pointer is ignored.
    virtual void AddAnimation(TAnimationPtr animation) = 0;
    virtual void SetPositionStrategy(THolder<TPointStrategy> strategy) = 0;
    virtual void SetOpacityStrategy(THolder<TFloatStrategy> strategy) = 0;
    virtual void SetAngleStrategy(THolder<TFloatStrategy> strategy) = 0;
    virtual void SetScaleStrategy(THolder<TPointStrategy> strategy) = 0;
    virtual void RemoveAnimations(bool destroyEach) = 0;
    virtual void ClearStrategies() = 0;
    virtual bool IsActive() = 0;
    virtual const float* GetDuration() = 0;  // ms
    virtual const float* GetTime() = 0;      // ms
    virtual void ResetTime() = 0;
    virtual void SetDuration(const float& ms) = 0;
    virtual void SetActive(bool active) = 0;
    // Always true.
    virtual bool Update(const float& dt) = 0;
    virtual void OnFinished() = 0;
    virtual TFlyObjectEvent& GetFinishedDelegates() = 0;
};

class CCurve : public ICurve {
public:
    CCurve();
    ~CCurve() override;

    void AddAnimation(TAnimationPtr animation) override;
    void SetPositionStrategy(THolder<TPointStrategy> strategy) override { m_positionStrategy = strategy; }
    void SetOpacityStrategy(THolder<TFloatStrategy> strategy) override { m_opacityStrategy = strategy; }
    void SetAngleStrategy(THolder<TFloatStrategy> strategy) override { m_angleStrategy = strategy; }
    void SetScaleStrategy(THolder<TPointStrategy> strategy) override { m_scaleStrategy = strategy; }
    void RemoveAnimations(bool destroyEach) override;
    void ClearStrategies() override;
    bool IsActive() override { return m_active; }
    const float* GetDuration() override { return &m_duration; }
    const float* GetTime() override { return &m_time; }
    void ResetTime() override { m_time = 0.0f; }
    void SetDuration(const float& ms) override { m_duration = ms; }
    void SetActive(bool active) override { m_active = active; }
    bool Update(const float& dt) override;
    // Invokes the finished delegates with this curve (an empty holder unless it is a fly object).
    void OnFinished() override;
    TFlyObjectEvent& GetFinishedDelegates() override { return m_finishedDelegates; }

    const TCurveAnimationList& GetAnimations() const { return m_animations; }
    // The values last computed, with the dirty flags of the last evaluation.
    const CTransform& GetValues() const { return m_values; }

protected:
    // Brings the values to time t; true when any of them changed.
    bool Evaluate(float t);
    void PushChanges();

    TCurveAnimationList m_animations;
    THolder<TPointStrategy> m_positionStrategy;
    THolder<TPointStrategy> m_scaleStrategy;
    THolder<TFloatStrategy> m_opacityStrategy;
    THolder<TFloatStrategy> m_angleStrategy;
    bool m_active = false;
    float m_duration = 0.0f;
    float m_time = 0.0f;
    CTransform m_values;
    TFlyObjectEvent m_finishedDelegates;
};

// Trajectory helpers: each builds a strategy with the curve's duration as it is now (so set the
// duration first) and attaches it. An empty curve is ignored.
void SetLineTrajectory(const THolder<ICurve>& curve, const TPoint<float>& start, const TPoint<float>& end);
void SetParabolaTrajectory(const THolder<ICurve>& curve, const TPoint<float>& start,
                           const TPoint<float>& middle, const TPoint<float>& end);
void SetCircleTrajectory(const TPoint<float>& centre, const THolder<ICurve>& curve, float radius,
                         float angleFrom, float angleTo);
// acceleration in pixels per ms²; the path reaches end at the curve's duration.
void SetFreeFallTrajectory(const THolder<ICurve>& curve, const TPoint<float>& start, const TPoint<float>& end,
                           const TPoint<float>& acceleration);
void SetUniformScaleLine(const THolder<ICurve>& curve, float from, float to);
void SetScaleLine(const THolder<ICurve>& curve, const TPoint<float>& from, const TPoint<float>& to);

}  // namespace ZQ
