#pragma once

#include <cstdint>
#include <string>

#include "framework/base/RefCount.h"
#include "framework/model/SceneInterfaces.h"
#include "rounds/sort/ScrollList.h"

// The side panel of the hidden-object round: the screen animation that carries the panel parts
// ("_item_money", "_item_max_money", "_item_time", "_arrow_theme", "_helper_text_1..3"), the
// scene, the item list and the helper list.
class CSortPanel : public ZQ::CRefCount {
public:
    static constexpr float kRowStep = 45.0f;
    static constexpr float kSlotSize = 30.0f;
    static constexpr int32_t kFirstSlotX = 35;
    static constexpr int32_t kFirstSlotY = 215;

    CSortPanel(ZQ::THolder<ZQ::IScene> scene, ZQ::IBase* screenAnimation, const std::string& levelName);
    ~CSortPanel() override;

    ZQ::TAnimationPtr GetAnimation() const { return m_animation; }

    ZQ::TAnimationPtr m_animation;
    ZQ::THolder<ZQ::IScene> m_scene;
    ZQ::THolder<CScrollList> m_itemList;
    ZQ::THolder<CHelperScrollList> m_helperList;
    int32_t m_requiredCount = 0;
};

// The animation hosted at index by the named drawable of animation; empty when a link is missing.
ZQ::TAnimationPtr GetHostedAnimation(const ZQ::TAnimationPtr& animation, const std::string& partName,
                                     int index = 0);
