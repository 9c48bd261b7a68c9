#pragma once

#include <string>

#include "framework/base/RefCount.h"
#include "framework/model/SceneInterfaces.h"

namespace ZQ::HGENS {

// Replaces the system cursor by an animation from the resources. The screen manager updates it
// and draws it last in every frame; it belongs to no scene.
class CCustomCursor : public CRefCount {
public:
    static THolder<CCustomCursor> Instance();
    // Drops the singleton's own reference (the application's shutdown); Instance makes a new one.
    static void ReleaseInstance();

    CCustomCursor() = default;
    // Destroys the animation: its objects hold it, so only releasing it would leak them all.
    ~CCustomCursor() override;

    // "module.animation"; an animation the resources lack leaves the system cursor.
    void Set(const std::string& animationName);
    // Back to the system cursor.
    void Clear();
    // Follows the mouse and plays the animation (dt in ms).
    void Update(const float& dt);
    // Draws the animation's drawables, only while its position lies on the logical screen.
    void Render();

    const TAnimationPtr& GetAnimation() const { return m_animation; }

private:
    TAnimationPtr m_animation;
};

}  // namespace ZQ::HGENS
