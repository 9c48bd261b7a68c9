#pragma once

#include <vector>

#include "framework/base/Event.h"
#include "framework/motion/Curve.h"

// A motion curve that may wait before it starts, tells a second list of subscribers when it lands
// and can destroy what it carried on landing. New fly objects are active.
class CFlyObject : public ZQ::CCurve {
public:
    CFlyObject();

    // While the delay runs, the carried animations are held at the curve's starting values. The
    // part of dt beyond the remaining delay is not carried into the flight.
    bool Update(const float& dt) override;
    // Finished delegates, then landed delegates, then (destroyWhenFinished) the animations go.
    void OnFinished() override;

    bool m_destroyWhenFinished = false;
    float m_delay = 0.0f;  // ms
    ZQ::TFlyObjectEvent m_landedDelegates;
};

ZQ::THolder<CFlyObject> CreateFlyObject();

// Owns the fly objects in the air: updates them, drops the landed ones and tells its subscribers
// when a removal has emptied the list.
class CFlyObjectWorker {
public:
    CFlyObjectWorker() = default;
    ~CFlyObjectWorker();
    CFlyObjectWorker(const CFlyObjectWorker&) = delete;
    CFlyObjectWorker& operator=(const CFlyObjectWorker&) = delete;

    void AddFlyObject(ZQ::THolder<CFlyObject> flyObject);
    // Once per frame. A fly object that lands in its update is removed on the next call, so the
    // all-landed delegates run in the frame after the last landing.
    void UpdateFlyObjects(const float& dt);

    std::vector<ZQ::THolder<CFlyObject>> m_flyObjects;
    ZQ::TEvent<ZQ::IDelegate0<void>> m_allLandedDelegates;
};

// The first animation of a curve's list; callers test for an empty list (which gives null).
ZQ::TAnimationPtr GetFirstAnimation(const ZQ::TCurveAnimationList& animations);

// With remaining > 0: subtracts dt and returns whether remaining is still > 0. Otherwise leaves it
// and returns true.
bool CountDown(float& remaining, const float& dt);
