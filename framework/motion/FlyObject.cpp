#include "framework/motion/FlyObject.h"

#include <utility>

using ZQ::THolder;

CFlyObject::CFlyObject() {
    m_active = true;
}

bool CFlyObject::Update(const float& dt) {
    if (m_delay > 0.0f) {
        // A zero step evaluates at the current time, placing the animations at their start.
        CCurve::Update(0.0f);
        m_delay -= dt;
    } else {
        CCurve::Update(dt);
    }
    return true;
}

void CFlyObject::OnFinished() {
    THolder<CFlyObject> self(this);  // a delegate may drop the last other holder
    ZQ::FireEvent(m_finishedDelegates, self);
    ZQ::FireEvent(m_landedDelegates, self);
    if (m_destroyWhenFinished) RemoveAnimations(true);
}

THolder<CFlyObject> CreateFlyObject() {
    return THolder<CFlyObject>(new CFlyObject);
}

CFlyObjectWorker::~CFlyObjectWorker() {
    m_flyObjects.clear();
    m_allLandedDelegates.Clear();
}

void CFlyObjectWorker::AddFlyObject(THolder<CFlyObject> flyObject) {
    if (flyObject) m_flyObjects.push_back(std::move(flyObject));
}

void CFlyObjectWorker::UpdateFlyObjects(const float& dt) {
    // By index: a delegate run from an update may add fly objects, which this walk then reaches.
    size_t i = 0;
    while (i < m_flyObjects.size()) {
        THolder<CFlyObject> flyObject = m_flyObjects[i];
        if (flyObject->IsActive()) {
            flyObject->Update(dt);
            ++i;
            continue;
        }
        m_flyObjects.erase(m_flyObjects.begin() + static_cast<std::ptrdiff_t>(i));
        if (m_flyObjects.empty()) ZQ::InvokeDelegates(m_allLandedDelegates);
    }
}

ZQ::TAnimationPtr GetFirstAnimation(const ZQ::TCurveAnimationList& animations) {
    return animations.empty() ? ZQ::TAnimationPtr() : animations.front();
}

bool CountDown(float& remaining, const float& dt) {
    if (!(remaining > 0.0f)) return true;
    remaining -= dt;
    return remaining > 0.0f;
}
