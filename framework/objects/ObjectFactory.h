#pragma once

#include "framework/model/ObjectData.h"
#include "framework/model/SceneInterfaces.h"

namespace ZQ::HGENS {

// Makes the scene object of a record kind, not yet given its record; empty for a kind whose scene
// object is not part of the build. The records' CreateObject and CreateAnimation are defined
// beside it, so the data model below never names a scene object class.
TObjectAnimationPtr NewSceneObject(EObjectKind kind);

}  // namespace ZQ::HGENS
