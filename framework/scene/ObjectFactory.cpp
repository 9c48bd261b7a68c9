#include "framework/scene/ObjectData.h"

namespace ZQ::HGENS {

// One case per record kind. A scene object class joins the build by returning it here, e.g.
// `return TObjectAnimationPtr::From(new CSpriteObject);` (From takes the only reference).
TObjectAnimationPtr NewSceneObject(EObjectKind kind) {
    switch (kind) {
        case EObjectKind::Sprite:
        case EObjectKind::TextSprite:
        case EObjectKind::Clipping:
        case EObjectKind::Particle:
        case EObjectKind::Sound:
            break;
    }
    return {};
}

}  // namespace ZQ::HGENS
