#pragma once

#include <string>

#include "framework/base/RefCount.h"
#include "framework/model/AnimationData.h"
#include "framework/model/SceneInterfaces.h"

namespace ZQ {

// The part every scene object shares: its parent animation, its record and its active flag.
// TRecord is the kind's record interface; SetData, Detach and Update are the kind's own.
template <class TRecord>
class CObjectAnimationAbstract : public IObjectAnimation {
public:
    bool IsActive() override { return m_active; }
    const std::string& GetName() override {
        static const std::string kEmpty;
        return m_data ? m_data->GetName() : kEmpty;
    }
    THolder<IObjectData> GetData() override { return THolder<IObjectData>(m_data.Get()); }
    TAnimationPtr GetAnimation() override { return m_animation; }
    void SetAnimation(TAnimationPtr animation) override {
        // Held for the call: leaving the old animation may drop its reference to us.
        TObjectAnimationPtr self(static_cast<IObjectAnimation*>(this));
        if (m_animation) {
            TAnimationPtr old = m_animation;
            old->RemoveObject(self);
        }
        m_animation = std::move(animation);
        if (m_animation) m_animation->AddObject(self);
    }
    void SetActive(bool active) override { m_active = active; }

protected:
    // The record as this kind's interface; null for a record of another kind.
    static THolder<TRecord> AsRecord(const THolder<IObjectData>& data) {
        return THolder<TRecord>(dynamic_cast<TRecord*>(data.Get()));
    }

    bool m_active = true;
    TAnimationPtr m_animation;
    THolder<TRecord> m_data;
};

}  // namespace ZQ
