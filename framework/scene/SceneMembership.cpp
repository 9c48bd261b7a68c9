#include "framework/scene/SceneMembership.h"

#include <utility>

namespace ZQ {

void MoveDrawableToScene(IDrawable* self, bool shown, THolder<IScene>& current, THolder<IScene> next) {
    // Held across the calls: leaving the old scene may drop its last reference to us.
    const TDrawablePtr me(self);
    if (current && shown) {
        const THolder<IScene> old = current;
        old->RemoveDrawable(me);
    }
    current = std::move(next);
    if (current && shown) current->AddDrawable(me);
}

bool ChangeDrawableShown(IDrawable* self, bool& shown, const THolder<IScene>& scene, bool next) {
    if (next == shown) return false;
    const TDrawablePtr me(self);
    shown = next;
    if (scene) {
        const THolder<IScene> keep = scene;
        if (next)
            keep->AddDrawable(me);
        else
            keep->RemoveDrawable(me);
    }
    return true;
}

}  // namespace ZQ
