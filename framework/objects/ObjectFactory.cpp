#include "framework/objects/ObjectFactory.h"

#include "framework/model/AnimationData.h"
#include "framework/particles/AnimationParticle.h"
#include "framework/scene/AnimationObject.h"
#include "framework/scene/Clipping.h"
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

template <class IKind>
TObjectAnimationPtr TObjectDataBase<IKind>::CreateObject() {
    TObjectAnimationPtr object = NewSceneObject(m_kind);
    if (object) object->SetData(THolder<IObjectData>(this));
    return object;
}

template class TObjectDataBase<IDrawableObjectData>;
template class TObjectDataBase<IClippingObjectData>;
template class TObjectDataBase<IParticleObjectData>;
template class TObjectDataBase<ISoundObjectData>;

TAnimationPtr CAnimationData::CreateAnimation() {
    // Held before SetData, so that the references the objects take and drop cannot free it.
    TAnimationPtr animation(static_cast<IAnimation*>(new CAnimationObject));
    animation->SetData(THolder<IAnimationData>(this));
    return animation;
}

}  // namespace ZQ::HGENS
