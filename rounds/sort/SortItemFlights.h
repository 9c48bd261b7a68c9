#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "framework/base/Delegate.h"
#include "framework/base/Geometry.h"
#include "framework/motion/FlyObject.h"
#include "framework/particles/StandaloneParticle.h"
#include "rounds/base/Action.h"
#include "rounds/sort/SortClickObject.h"
#include "rounds/sort/ToolTip.h"

class CSortGameField;

// The flights of the hidden-object round. Each action keeps its own holder of the object it
// flies: the field's lists change under it while it is in the air (finds, companions, repairs).
// The field is referred to by plain pointer, as the field owns its actions.

// Base of the three: remembers the fly objects that land into it, and takes its landing
// callbacks back from those still in the air when it goes.
class CSortFlightAction : public CActionBase {
public:
    ~CSortFlightAction() override;

protected:
    explicit CSortFlightAction(CSortGameField* field) : m_field(field) {}
    // The fly object, updated once at 0 ms and handed to the field's fly-object worker; landed
    // (when given) is subscribed to its landing.
    template <class C>
    void Launch(const ZQ::THolder<CFlyObject>& fly, void (C::*landed)(ZQ::THolder<CFlyObject>)) {
        if (landed) {
            ZQ::THolder<ZQ::TFlyObjectDelegate> delegate =
                ZQ::MakeDelegate<ZQ::TFlyObjectDelegate>(static_cast<C*>(this), landed);
            fly->m_landedDelegates.Subscribe(delegate);
            m_subscribed.emplace_back(fly, delegate);
        }
        AddToWorker(fly);
    }
    void Launch(const ZQ::THolder<CFlyObject>& fly) { AddToWorker(fly); }
    // A trail or burst particle in the field's scene, left to run out by itself.
    ZQ::THolder<ZQ::HGENS::CQVParticle> StartParticle(const char* file, float lifetimeSeconds, int32_t layer,
                                                      const ZQ::TPoint<float>& at) const;

    CSortGameField* m_field;

private:
    void AddToWorker(const ZQ::THolder<CFlyObject>& fly);

    std::vector<std::pair<ZQ::THolder<CFlyObject>, ZQ::THolder<ZQ::TFlyObjectDelegate>>> m_subscribed;
};

// A found object goes to the panel: a lift in place, then an arc into its slot.
class CCollectItemAction : public CSortFlightAction {
public:
    static constexpr float kLiftMs = 400.0f;
    static constexpr float kFlightMs = 1000.0f;
    static constexpr float kTrailMs = 50.0f;
    static constexpr int32_t kFlightLayer = 3500;
    static constexpr int32_t kTrailLayer = 1000;

    CCollectItemAction(const ZQ::THolder<CSortClickObject>& object, CSortGameField* field);

    void Start() override;
    void Update(const float* frameMs) override;

    ZQ::THolder<CSortClickObject> m_object;
    bool m_secondLeg = false;
    ZQ::THolder<CAnimMessage> m_message;
    ZQ::THolder<ZQ::HGENS::CQVParticle> m_trail;
    float m_trailTimer = 0.0f;  // ms

private:
    void OnLifted(ZQ::THolder<CFlyObject> fly);
    void OnLanded(ZQ::THolder<CFlyObject> fly);
    ZQ::TPoint<float> GetTarget() const;
};

// A found object falls into the end-of-level box after a random delay.
class CFlyToBoxItemAction : public CSortFlightAction {
public:
    static constexpr int32_t kLayer = 5500;
    static constexpr float kTrailMs = 100.0f;

    CFlyToBoxItemAction(const ZQ::THolder<CSortClickObject>& object, CSortGameField* field);

    void Start() override;
    void Update(const float* frameMs) override;

    ZQ::THolder<CSortClickObject> m_object;
    ZQ::THolder<ZQ::HGENS::CQVParticle> m_trail;
    float m_trailTimer = 0.0f;  // ms
    float m_startDelay = 0.0f;  // ms
    bool m_flying = false;

private:
    void OnLanded(ZQ::THolder<CFlyObject> fly);
};

// A helper flies with its broken item to the screen centre, repairs it there, and the repaired
// item flies home into its slot once the repair sparkles are over.
class CRepairItemAction : public CSortFlightAction {
public:
    static constexpr float kFlightMs = 600.0f;
    static constexpr int32_t kFlightLayer = 3500;
    static constexpr int32_t kRepairLayer = 11000;

    CRepairItemAction(const ZQ::THolder<CSortClickObject>& broken,
                      const ZQ::THolder<CSortClickObject>& helper, CSortGameField* field);

    void Start() override;
    void Update(const float* frameMs) override;

    ZQ::THolder<CSortClickObject> m_broken;
    ZQ::THolder<CSortClickObject> m_helper;
    ZQ::THolder<ZQ::HGENS::CQVParticle> m_repairParticle;
    bool m_returning = false;
    int32_t m_rememberedLayer = 0;

private:
    void OnHelperArrived(ZQ::THolder<CFlyObject> fly);
    void OnHome(ZQ::THolder<CFlyObject> fly);
};

TActionHolder CreateCollectItemAction(const ZQ::THolder<CSortClickObject>& object, CSortGameField* field);
TActionHolder CreateFlyToBoxItemAction(const ZQ::THolder<CSortClickObject>& object, CSortGameField* field);
TActionHolder CreateRepairItemAction(const ZQ::THolder<CSortClickObject>& broken,
                                     const ZQ::THolder<CSortClickObject>& helper, CSortGameField* field);
