#pragma once

#include "framework/model/SceneInterfaces.h"

namespace ZQ {

// A drawable sits in its scene's drawing list only while it is shown. These two keep that rule
// for every drawable kind that follows it.

// Leaves the current scene (when shown there) and joins the next one (when shown).
void MoveDrawableToScene(IDrawable* self, bool shown, THolder<IScene>& current, THolder<IScene> next);

// Stores the new shown flag and adds to or removes from the scene; false when it was unchanged.
bool ChangeDrawableShown(IDrawable* self, bool& shown, const THolder<IScene>& scene, bool next);

}  // namespace ZQ
