#include "screens/pages/FlyPlanScreen.h"

#include "framework/properties/GameProperties.h"
#include "rounds/base/TimedActions.h"
#include "screens/ScreenHelpers.h"

namespace {

constexpr int kFlightLayer = 100;

}  // namespace

void CFlyPlanScreen::Init(const std::string& resourceName, ZQ::THolder<ZQ::HGENS::CScene> scene,
                          const char* param) {
    CMenuScreenAbstract::Init(resourceName, scene, param);
    ZQ::THolder<ZQ::CGameProperties> properties = ZQ::GetGameProperties();
    const ZQ::TPoint<float> centre(static_cast<float>(properties->m_width) * 0.5f,
                                   static_cast<float>(properties->m_height) * 0.5f);
    // Behind the wait queued by OnCreate: the flight starts when the screen's idle track ends.
    QueueAction(CreateTempAnimationAction("progress_map.back_move", centre, kFlightLayer,
                                          ZQ::THolder<ZQ::IScene>(m_scene.Get()), 1, "_show"));
}

void CFlyPlanScreen::OnCreate() {
    CMenuScreenAbstract::OnCreate();
    // No track of its own: it waits for whatever the screen's animation plays to stop. The worker
    // runs in the active state only, so that is the idle track.
    QueueAction(CreateAnimationWaitAction(m_animation.Get(), "", 0, false));
}

bool CFlyPlanScreen::ActiveState(float dt) {
    UpdateActions(&dt);
    if (!GetQueuedAction() && !CommandIssued) IssueCommand("ok", kCommandFlags);
    return CMenuScreenAbstract::ActiveState(dt);
}

ZQ::THolder<ZQ::IScreen> CreateFlyPlanScreen() {
    return ZQ::THolder<ZQ::IScreen>(new CFlyPlanScreen);
}
