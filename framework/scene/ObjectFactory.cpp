#include "framework/particles/AnimationParticle.h"
#include "framework/scene/Clipping.h"
#include "framework/scene/ObjectData.h"
#include "framework/scene/SpriteObject.h"
#include "framework/scene/TextSpriteObject.h"
#include "framework/sound/SoundObject.h"

namespace ZQ::HGENS {

// One case per record kind. A scene object class joins the build by returning it here, e.g.
// `return TObjectAnimationPtr::From(new CSpriteObject);` (From takes the only reference).
TObjectAnimationPtr NewSceneObject(EObjectKind kind) {
    switch (kind) {
        case EObjectKind::Sprite:
            return TObjectAnimationPtr::From(static_cast<IObjectAnimation*>(new CSpriteObject));
        case EObjectKind::TextSprite:
            return TObjectAnimationPtr::From(static_cast<IObjectAnimation*>(new CTextSpriteObject));
        case EObjectKind::Clipping:
            return TObjectAnimationPtr::From(static_cast<IObjectAnimation*>(new CClipping));
        case EObjectKind::Particle:
            return TObjectAnimationPtr::From(static_cast<IObjectAnimation*>(new CQVFParticle));
        case EObjectKind::Sound:
            return TObjectAnimationPtr::From(static_cast<IObjectAnimation*>(new CSoundObject));
    }
    return {};
}

}  // namespace ZQ::HGENS
