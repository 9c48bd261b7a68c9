#pragma once

#include "gui/screen/MenuScreenAbstract.h"
#include "rounds/base/Action.h"

// The flight over the house plan: once the screen's own idle track has run out, the plan's
// "progress_map.back_move" plays over it, and the screen ends with "ok".
class CFlyPlanScreen : public ZQ::HGENS::CMenuScreenAbstract, public CActionWorker {
public:
    CFlyPlanScreen() : CActionWorker(this) {}

    void Init(const std::string& resourceName, ZQ::THolder<ZQ::HGENS::CScene> scene,
              const char* param) override;
    void OnCreate() override;
    bool ActiveState(float dt) override;
};

ZQ::THolder<ZQ::IScreen> CreateFlyPlanScreen();
