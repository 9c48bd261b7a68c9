#pragma once

#include <string>
#include <utility>
#include <vector>

#include "framework/base/Geometry.h"
#include "framework/motion/FlyObject.h"
#include "framework/particles/StandaloneParticle.h"
#include "rounds/base/Action.h"
#include "rounds/decor/DecorLayers.h"

class CDecorScreen;

// The coin that flies across the Decor screen when its goal button changes: to the button that is
// replaced, where the buttons swap, and on to "done" when the new button is "goal_ok".
class CDecorGoalCompleteAction : public CActionBase {
public:
    static constexpr int kCoinLayer = CDecorLayers::kGoalCoin;
    static constexpr float kFirstLegMs = 400.0f;
    static constexpr float kSecondLegMs = 800.0f;
    static constexpr float kTrailMs = 25.0f;

    CDecorGoalCompleteAction(CDecorScreen* screen, std::string fromButton, std::string toButton,
                             const ZQ::TPoint<int>& start, const ZQ::TPoint<int>& first,
                             const ZQ::TPoint<int>& second);
    ~CDecorGoalCompleteAction() override;

    void Start() override;
    void Update(const float* frameMs) override;

    CDecorScreen* m_screen;  // owns the worker this action runs on
    ZQ::THolder<ZQ::HGENS::CQVParticle> m_trail;
    ZQ::TAnimationPtr m_coin;
    ZQ::TPoint<int> m_start;
    ZQ::TPoint<int> m_first;
    ZQ::TPoint<int> m_second;
    float m_trailTimer = 0.0f;
    std::string m_fromButton;
    std::string m_toButton;

private:
    void OnFirstLanded(ZQ::THolder<CFlyObject> fly);
    void OnSecondLanded(ZQ::THolder<CFlyObject> fly);
    void Launch(const ZQ::TPoint<int>& from, const ZQ::TPoint<int>& middle, const ZQ::TPoint<int>& to,
                float ms, void (CDecorGoalCompleteAction::*landed)(ZQ::THolder<CFlyObject>));
    void Burst(const ZQ::TPoint<int>& at);
    void End();

    std::vector<std::pair<ZQ::THolder<CFlyObject>, ZQ::THolder<ZQ::TFlyObjectDelegate>>> m_subscribed;
};

TActionHolder CreateDecorGoalCompleteAction(CDecorScreen* screen, std::string fromButton,
                                            std::string toButton, int x0, int y0, int x1, int y1, int x2,
                                            int y2);
