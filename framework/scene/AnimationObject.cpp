/*
 * Holds one placed animation's scene objects and its placement, and carries placement changes to
 * and from a parent frame. AddObject sorts objects by interface into a drawable list and a sound
 * list; the text, visibility, particle, sound and bounds calls walk those lists by interface cast.
 * Each placement setter writes the absolute transform and, when a parent is set, the matching
 * relative value, flagging what changed in the dirty bits; UpdateFromParent later rebuilds the
 * absolute transform from the relative one and the parent. Calls that can drop the last outside
 * reference take a KeepAlive reference first.
 */
#include "framework/scene/AnimationObject.h"

#include <algorithm>
#include <utility>

#include "framework/model/AnimationData.h"
#include "framework/model/ObjectData.h"
#include "platform/Log.h"

namespace ZQ {

bool UnionRect(const CRect& a, const CRect& b, CRect& out) {
    // An operand counts only if it is at least 1 wide and 1 high. For example, (0,0,10,10) with
    // (5,5,20,8) gives (0,0,20,10), while (0,0,10,10) with (3,3,3,9) gives (0,0,10,10).
    const bool useA = a.right - a.left >= 1 && a.bottom - a.top >= 1;
    const bool useB = b.right - b.left >= 1 && b.bottom - b.top >= 1;
    if (useA && useB) {
        out = CRect{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                    std::max(a.bottom, b.bottom)};
    } else if (useA) {
        out = a;
    } else if (useB) {
        out = b;
    } else {
        out = CRect{};
        return false;
    }
    return true;
}

CAnimationObject::CAnimationObject() = default;

CAnimationObject::~CAnimationObject() {
    RemoveAllObjects();
}

bool CAnimationObject::QueryInterface(const int& iid, void** out) {
    if (iid == IID_BASE) {
        *out = static_cast<IBase*>(this);
    } else if (iid == IID_ANIMATION) {
        *out = static_cast<IAnimation*>(this);
    } else {
        *out = nullptr;
        return false;
    }
    // On success the caller receives an added reference; on failure out is null and the count is
    // untouched.
    AddRef();
    return true;
}

TAnimationPtr CAnimationObject::Self() {
    return TAnimationPtr(static_cast<IAnimation*>(this));
}

TAnimationPtr CAnimationObject::KeepAlive() {
    return GetRefCount() > 0 ? Self() : TAnimationPtr();
}

void CAnimationObject::SyncViews() {
    m_positionView = TPoint<float>(m_absolute.x, m_absolute.y);
    m_scaleView = TPoint<float>(m_absolute.scaleX, m_absolute.scaleY);
}

bool CAnimationObject::AddObject(TObjectAnimationPtr object) {
    if (!object) return false;
    // The drawable test comes first, so an object that is both a drawable and a sound goes into
    // the drawable list only. An object that is neither is not kept.
    if (TDrawablePtr::From(object.Get())) {
        m_drawables.push_back(std::move(object));
        return true;
    }
    if (TSoundPtr::From(object.Get())) {
        m_sounds.push_back(std::move(object));
        return true;
    }
    return false;
}

bool CAnimationObject::RemoveObject(TObjectAnimationPtr object) {
    if (!object) return false;
    // Drawables are searched before sounds, and only the first match is removed.
    for (TObjectList* list : {&m_drawables, &m_sounds}) {
        auto it = std::find(list->begin(), list->end(), object);
        if (it != list->end()) {
            // The local reference keeps the object alive through Detach even when the list held
            // the last reference.
            TObjectAnimationPtr removed = std::move(*it);
            list->erase(it);
            removed->Detach();
            return true;
        }
    }
    return false;
}

void CAnimationObject::RemoveAllObjects() {
    // Taken out first, so an object that calls back while detaching finds the lists empty.
    TObjectList drawables = std::move(m_drawables);
    TObjectList sounds = std::move(m_sounds);
    // A moved-from vector is valid but in an unspecified state; clearing it guarantees that the
    // members are empty.
    m_drawables.clear();
    m_sounds.clear();
    for (const TObjectAnimationPtr& object : drawables)
        object->Detach();
    for (const TObjectAnimationPtr& object : sounds)
        object->Detach();
}

void CAnimationObject::SetData(THolder<IAnimationData> data) {
    if (!data) {
        Platform::Log("CAnimationObject::SetData without data");
        return;
    }
    // A null argument logs and keeps the current data and objects; otherwise the old objects are
    // detached before the new ones are made.
    RemoveAllObjects();
    m_data = std::move(data);
    const unsigned count = m_data->GetObjectDataCount();
    for (unsigned i = 0; i < count; ++i) {
        THolder<IObjectData> record = m_data->GetObjectData(i);
        if (!record) continue;
        TObjectAnimationPtr object = record->CreateObject();
        // The object is only linked to this animation here; AddObject is not called in this loop.
        if (object) object->SetAnimation(Self());
    }
    // Gives the current owner to the drawables present at this point.
    SetObjectsScene(m_owner);
    // A new data set leaves the timeline at 0 and stopped, so nothing advances until a track is
    // set.
    m_start = m_end = m_current = 0.0f;
    m_stopped = true;
}

THolder<IAnimationData> CAnimationObject::GetData() {
    return m_data;
}

THolder<IScene> CAnimationObject::GetOwner() {
    return m_owner;
}

const char* CAnimationObject::GetName() {
    // Null while no data has been set.
    return m_data ? m_data->GetName() : nullptr;
}

void CAnimationObject::Destroy() {
    TAnimationPtr keep = KeepAlive();
    RemoveAllObjects();
    // Unlike Clear, going through SetOwner also removes this animation from its scene.
    SetOwner(nullptr);
    m_parent.Reset();
}

void CAnimationObject::Clear() {
    TAnimationPtr keep = KeepAlive();
    RemoveAllObjects();
    // The scene is not told; only this side's reference is dropped.
    m_owner.Reset();
    m_parent.Reset();
}

void CAnimationObject::SetOwner(THolder<IScene> scene) {
    // Setting the current scene again does nothing.
    if (scene == m_owner) return;
    TAnimationPtr keep = KeepAlive();
    THolder<IScene> old = std::move(m_owner);
    // Emptied before the old scene is called, so anything that asks during RemoveAnimation sees no
    // owner; the old scene is left before the new one is joined.
    m_owner.Reset();
    if (old) old->RemoveAnimation(Self());
    m_owner = scene;
    if (scene) scene->AddAnimation(Self());
}

void CAnimationObject::SetObjectsScene(THolder<IScene> scene) {
    // Walks a copy, so a SetScene call that changes m_drawables cannot disturb the loop.
    const TObjectList drawables = m_drawables;
    for (const TObjectAnimationPtr& object : drawables) {
        if (TDrawablePtr drawable = TDrawablePtr::From(object.Get())) drawable->SetScene(scene);
    }
}

void CAnimationObject::SetEnabled(bool enabled) {
    // Drawables are shown or hidden only when the flag changes; repeating a value does nothing.
    if (enabled == m_enabled) return;
    m_enabled = enabled;
    const TObjectList drawables = m_drawables;
    for (const TObjectAnimationPtr& object : drawables) {
        if (TDrawablePtr drawable = TDrawablePtr::From(object.Get())) drawable->SetShown(enabled);
    }
}

void CAnimationObject::SetParticlesEmitting(bool emitting) {
    for (const TObjectAnimationPtr& object : m_drawables) {
        if (TParticlePtr particle = TParticlePtr::From(object.Get())) particle->SetEmitting(emitting);
    }
}

void CAnimationObject::StopSounds() {
    for (const TObjectAnimationPtr& object : m_sounds) {
        if (TSoundPtr sound = TSoundPtr::From(object.Get())) sound->Stop();
    }
}

void CAnimationObject::PauseSounds() {
    for (const TObjectAnimationPtr& object : m_sounds) {
        if (TSoundPtr sound = TSoundPtr::From(object.Get())) sound->Pause();
    }
}

void CAnimationObject::ResumeSounds() {
    for (const TObjectAnimationPtr& object : m_sounds) {
        if (TSoundPtr sound = TSoundPtr::From(object.Get())) sound->Resume();
    }
}

TDrawablePtr CAnimationObject::GetDrawable(unsigned index) {
    // An out-of-range index gives an empty pointer; so does a drawable-list entry that is not a
    // drawable.
    if (index >= m_drawables.size()) return {};
    return TDrawablePtr::From(m_drawables[index].Get());
}

TObjectAnimationPtr CAnimationObject::FindDrawableObject(const std::string& name) {
    for (const TObjectAnimationPtr& object : m_drawables) {
        // A linear search that returns the first drawable with that name.
        if (object->GetName() == name) return object;
    }
    return {};
}

TDrawablePtr CAnimationObject::FindDrawable(const std::string& name) {
    return TDrawablePtr::From(FindDrawableObject(name).Get());
}

TObjectAnimationPtr CAnimationObject::FindObject(const std::string& name) {
    // Drawables win over sounds that have the same name.
    if (TObjectAnimationPtr object = FindDrawableObject(name)) return object;
    for (const TObjectAnimationPtr& object : m_sounds) {
        if (object->GetName() == name) return object;
    }
    return {};
}

const wchar_t* CAnimationObject::GetChildText(const std::string& name) {
    TTextSpritePtr text = TTextSpritePtr::From(FindDrawableObject(name).Get());
    // Null when no text sprite has that name.
    return text ? text->GetText().c_str() : nullptr;
}

bool CAnimationObject::SetChildText(const std::string& name, const std::wstring& value) {
    TTextSpritePtr text = TTextSpritePtr::From(FindDrawableObject(name).Get());
    if (!text) return false;
    text->SetText(value);
    return true;
}

bool CAnimationObject::SetChildNumber(const std::string& name, int number) {
    TTextSpritePtr text = TTextSpritePtr::From(FindDrawableObject(name).Get());
    if (!text) return false;
    text->SetNumber(number);
    return true;
}

void CAnimationObject::SetChildShown(const char* name, bool shown) {
    if (!name) return;
    if (TDrawablePtr drawable = FindDrawable(name)) drawable->SetShown(shown);
}

CRect& CAnimationObject::GetBoundingRect(CRect& out) {
    CRect result;
    for (const TObjectAnimationPtr& object : m_drawables) {
        TDrawablePtr drawable = TDrawablePtr::From(object.Get());
        if (!drawable) continue;
        // A drawable with no rect adds nothing of its own, but its substituted animations are
        // still included.
        if (const CRect* rect = drawable->GetRect()) UnionRect(result, *rect, result);
        if (TSubstitutedContainerPtr container = TSubstitutedContainerPtr::From(object.Get())) {
            // Substituted animations are taken by index from 0 until the first empty one, and each
            // adds its own bounding rect, including nested ones.
            for (int i = 0;; ++i) {
                TAnimationPtr substituted = container->GetSubstituted(i);
                if (!substituted) break;
                CRect inner;
                substituted->GetBoundingRect(inner);
                UnionRect(result, inner, result);
            }
        }
    }
    // With no usable rect at all, out is left as a default CRect.
    out = result;
    return out;
}

void CAnimationObject::SetXY(const float& x, const float& y) {
    const float nx = x, ny = y;  // the arguments may alias our own readouts
    if (nx != m_absolute.x || ny != m_absolute.y) {
        m_absolute.x = nx;
        m_absolute.y = ny;
        // Dirty bits are raised only for real changes, and the relative and absolute values are
        // compared separately.
        m_absolute.dirty |= TRANSFORM_DIRTY_POSITION;
    }
    if (m_parent) {
        // Only the parent's position is taken off; the next update composes the full transform.
        const CTransform& parent = m_parent->GetTransform();
        // Example: with the parent at (100, 50), setting (130, 70) gives a relative (30, 20).
        const float rx = nx - parent.x, ry = ny - parent.y;
        if (rx != m_relative.x || ry != m_relative.y) {
            m_relative.x = rx;
            m_relative.y = ry;
            m_relative.dirty |= TRANSFORM_DIRTY_POSITION;
        }
    }
    SyncViews();
}

void CAnimationObject::SetX(const float& x) {
    // Passes our own y by reference; SetXY copies both values before it writes anything.
    SetXY(x, m_absolute.y);
}

void CAnimationObject::SetY(const float& y) {
    SetXY(m_absolute.x, y);
}

void CAnimationObject::SetLayer(int layer) {
    if (layer != m_absolute.layer) {
        m_absolute.layer = layer;
        m_absolute.dirty |= TRANSFORM_DIRTY_LAYER;
    }
    if (m_parent) {
        // Example: a parent on layer 5 and a requested layer 7 give a relative layer of 2. Layers
        // are not part of the readouts, so SyncViews is not called.
        const int relative = layer - m_parent->GetTransform().layer;
        if (relative != m_relative.layer) {
            m_relative.layer = relative;
            m_relative.dirty |= TRANSFORM_DIRTY_LAYER;
        }
    }
}

void CAnimationObject::SetOpacity(const float& opacity) {
    const float value = opacity;
    if (value != m_absolute.opacity) {
        m_absolute.opacity = value;
        m_absolute.dirty |= TRANSFORM_DIRTY_OPACITY;
    }
    if (m_parent) {
        // Under a fully transparent parent the relative opacity has no inverse; it stays.
        const float parentOpacity = m_parent->GetTransform().opacity;
        if (parentOpacity != 0.0f) {
            // Example: 0.5 under a parent at 0.8 gives a relative 0.625.
            const float relative = value / parentOpacity;
            if (relative != m_relative.opacity) {
                m_relative.opacity = relative;
                m_relative.dirty |= TRANSFORM_DIRTY_OPACITY;
            }
        }
    }
}

void CAnimationObject::SetAngle(const float& radians) {
    const float value = radians;
    // SetTransformAngle is given the plain absolute value, and for a parent, the difference from
    // the parent's angle.
    SetTransformAngle(m_absolute, value);
    if (m_parent) SetTransformAngle(m_relative, value - m_parent->GetTransform().angle);
}

void CAnimationObject::SetScaleX(const float& x) {
    const float value = x;
    if (value != m_absolute.scaleX) {
        m_absolute.scaleX = value;
        m_absolute.dirty |= TRANSFORM_DIRTY_SCALE;
    }
    if (m_parent) {
        const float parentScale = m_parent->GetTransform().scaleX;
        // A zero parent scale leaves the relative scale as it was; otherwise 2 under a parent at 4
        // gives 0.5.
        if (parentScale != 0.0f && value / parentScale != m_relative.scaleX) {
            m_relative.scaleX = value / parentScale;
            m_relative.dirty |= TRANSFORM_DIRTY_SCALE;
        }
    }
    SyncViews();
}

void CAnimationObject::SetScaleY(const float& y) {
    const float value = y;
    if (value != m_absolute.scaleY) {
        m_absolute.scaleY = value;
        m_absolute.dirty |= TRANSFORM_DIRTY_SCALE;
    }
    if (m_parent) {
        const float parentScale = m_parent->GetTransform().scaleY;
        if (parentScale != 0.0f && value / parentScale != m_relative.scaleY) {
            m_relative.scaleY = value / parentScale;
            m_relative.dirty |= TRANSFORM_DIRTY_SCALE;
        }
    }
    SyncViews();
}

void CAnimationObject::SetScaleXY(const float& x, const float& y) {
    // Both values are read before either setter runs, so arguments pointing into our own state are
    // not changed halfway.
    const float sx = x, sy = y;
    SetScaleX(sx);
    SetScaleY(sy);
}

void CAnimationObject::SetParent(TBasePtr parent, bool keepRelative) {
    TSubstitutedContainerPtr container = TSubstitutedContainerPtr::From(parent.Get());
    if (keepRelative) {
        // The current absolute values are taken as offsets in the new parent's frame, and absolute
        // is left for UpdateFromParent to recompose.
        m_parent = std::move(container);
        m_relative = m_absolute;
        return;
    }
    // Keep the place on the screen: bring absolute up to date under the old parent, then express
    // it in the new parent's frame.
    if (m_parent) {
        m_absolute = m_relative;
        ComposeTransform(m_absolute, m_parent->GetTransform());
        m_relative = m_absolute;
    }
    m_parent = std::move(container);
    if (m_parent) {
        // Expresses the on-screen placement in the new parent's frame; with no new parent,
        // absolute stays as composed under the old one.
        DecomposeTransform(m_absolute, m_parent->GetTransform());
        m_relative = m_absolute;
    }
    SyncViews();
}

void CAnimationObject::UpdateFromParent() {
    // Without a parent the absolute transform is the only record and is left alone.
    if (!m_parent) return;
    m_absolute = m_relative;
    ComposeTransform(m_absolute, m_parent->GetTransform());
    SyncViews();
}

void CAnimationObject::UpdateObjects(const float& dt, bool withSounds) {
    const float step = dt;
    // By index, holding each object, so an object that changes the lists cannot break the walk.
    for (size_t i = 0; i < m_drawables.size(); ++i) {
        TObjectAnimationPtr object = m_drawables[i];
        object->Update(step);
    }
    if (!withSounds) return;
    for (size_t i = 0; i < m_sounds.size(); ++i) {
        TObjectAnimationPtr object = m_sounds[i];
        object->Update(step);
    }
}

void CAnimationObject::Refresh() {
    UpdateFromParent();
    // A zero step pushes the current state to every object, sounds included, without moving time.
    UpdateObjects(0.0f, true);
}

void CAnimationObject::SetVisible(bool visible) {
    m_visible = visible;
    // Both transforms are marked fully dirty on any call, even one that does not change the flag.
    m_absolute.dirty = TRANSFORM_DIRTY_ALL;
    m_relative.dirty = TRANSFORM_DIRTY_ALL;
}

}  // namespace ZQ
