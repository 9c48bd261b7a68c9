#pragma once

#include <cstdint>
#include <string>

#include "framework/base/Base.h"
#include "framework/base/Geometry.h"
#include "framework/base/RefCount.h"
#include "framework/model/SceneInterfaces.h"
#include "game/ItemData.h"
#include "game/LevelData.h"

// True when the resource manager has an animation of that name ("module.animation", or a bare
// name searched in every module). Asks quietly: a miss writes no log line.
bool HasResource(const char* name);

// The record's pixel mask at a screen point mapped into the frame of transform; the mask's last
// row never hits. Other rounds whose things are not click objects share the test.
bool ItemMaskHit(const CItemData& record, const ZQ::CTransform& transform, const ZQ::TPoint<int>& point);

// A clickable thing of a round: an animation in the round's scene, the screen rectangle of its
// bounding box and, when its item record asks for one, a pixel mask from the item library.
class CBaseClickObject : public ZQ::CRefCount {
public:
    // Built from a level object: its item name, kind, placement and item record.
    CBaseClickObject(const CLevelObjectData& object, ZQ::THolder<ZQ::IScene> scene);
    // An animation of that name when the resources have one; otherwise none and an empty rectangle.
    CBaseClickObject(const char* name, int kind, ZQ::THolder<ZQ::IScene> scene);
    // Over an existing animation (any interface of it), whose bounding box becomes the rectangle.
    CBaseClickObject(const char* name, ZQ::IBase* animation, int kind, ZQ::THolder<ZQ::IScene> scene);
    // Destroys the animation, so that it leaves the scene.
    ~CBaseClickObject() override;

    // Rectangle, then the item record's mask; an object whose record asks for no mask is never hit.
    virtual bool HitTest(const ZQ::TPoint<int>& point, bool refreshBounds);
    virtual void OnClick() {}
    virtual void SetVisible(bool visible);

    // The per-frame click test: an enabled object under the mouse takes a pending left click.
    bool ProcessClick();
    ZQ::TAnimationPtr GetAnimation() const { return m_animation; }
    void InitFromLevelObject(const CLevelObjectData& object);
    // Replaces the animation by a new one of that name, which takes over the old one's place,
    // unmirrored scale, angle, opacity and layer; a name the scene cannot make keeps the old one.
    void SetAnimationByName(const char* name);
    // The animation of name + suffix; the object's name stays.
    void SetAnimationSuffix(const char* suffix);
    // The item record of name + suffix when the library has one; otherwise it stays.
    void LookUpItemRecord(const char* suffix);
    // Inclusive on all four sides; never for an object without animation.
    bool IsInRect(const ZQ::TPoint<int>& point, bool refresh);
    // True without a mask to consult; false without an animation to map the point into.
    bool MaskHitTest(const ZQ::TPoint<int>& point);
    void ReleaseAnimation();

    ZQ::THolder<ZQ::IScene> m_scene;
    const CLevelObjectData* m_levelObject = nullptr;  // not owned; null unless built from one
    ZQ::CRect m_rect;
    bool m_enabled = true;
    ZQ::TAnimationPtr m_animation;
    const CItemData* m_itemRecord = nullptr;  // into ItemLibrary, not owned
    // Where the hidden-object round flies a repaired object back to; the base does not use it.
    ZQ::TPoint<float> m_homePoint;
    std::string m_name;
    int32_t m_kind = 0;
};
