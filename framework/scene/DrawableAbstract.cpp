/*
 * Holds the behaviour shared by drawables. SetData loads ten property channels from the record,
 * creates the substituted animations it names, and turns command entries into keys that start
 * tracks on those animations. Update evaluates the channels at the parent animation's time, builds
 * the own transform, adds the modifier and composes the animation's transform. It then starts the
 * current command key's track when that key changes, updates every substituted animation, follows
 * the stop flag and asks the scene to re-sort after a layer change. SetScene, SetShown and Detach
 * pass their effect on to the substituted animations. Command keys point into m_substituted, so
 * RemoveSubstituted removes both together.
 */
#include "framework/scene/DrawableAbstract.h"

#include <algorithm>
#include <utility>

#include "framework/base/EngineRef.h"
#include "framework/resource/Resource.h"
#include "framework/scene/AnimationObject.h"
#include "framework/scene/SceneMembership.h"

namespace ZQ {

CDrawableAbstract::CDrawableAbstract() = default;

CDrawableAbstract::~CDrawableAbstract() = default;

// An unknown id returns false and leaves out untouched.
bool CDrawableAbstract::QueryDrawableInterface(int iid, void** out) {
    switch (iid) {
        case IID_BASE:
            *out = static_cast<IBase*>(this);
            return true;
        case IID_OBJECT_ANIMATION:
            *out = static_cast<IObjectAnimation*>(this);
            return true;
        case IID_DRAWABLE:
            *out = static_cast<IDrawable*>(this);
            return true;
        case IID_SUBSTITUTED_CONTAINER:
            *out = static_cast<ISubstitutedContainer*>(this);
            return true;
        default:
            return false;
    }
}

void CDrawableAbstract::ClearSubstituted() {
    // Taken out first, so a substituted animation that calls back finds the list empty.
    std::vector<TAnimationPtr> substituted = std::move(m_substituted);
    // A moved-from vector is only valid, not guaranteed empty, so it is cleared explicitly.
    m_substituted.clear();
    for (const TAnimationPtr& animation : substituted)
        animation->Clear();
}

void CDrawableAbstract::SetData(THolder<IObjectData> data) {
    m_blend.Reset();
    m_color.Reset();
    m_offset.Reset();
    m_hotspot.Reset();
    m_idResource.Reset();
    m_layer.Reset();
    m_opaque.Reset();
    m_rotate.Reset();
    m_scale.Reset();
    m_commandSubst.Reset();
    // Substituted animations of the previous record are cleared before the record is replaced.
    ClearSubstituted();
    m_data = AsRecord(data);
    if (!m_data) return;

    m_blend.LoadKeys(m_data->GetBlendKeys());
    m_color.LoadKeys(m_data->GetColorKeys());
    m_offset.LoadKeys(m_data->GetOffsetKeys());
    m_hotspot.LoadKeys(m_data->GetHotspotKeys());
    m_idResource.LoadKeys(m_data->GetIDResourceKeys());
    m_layer.LoadKeys(m_data->GetLayerKeys());
    m_opaque.LoadKeys(m_data->GetOpaqueKeys());
    m_rotate.LoadKeys(m_data->GetRotateKeys());
    m_scale.LoadKeys(m_data->GetScaleKeys());

    // A null description is skipped, and a description whose animation data is missing adds
    // nothing.
    const unsigned count = m_data->GetSubstDescriptionCount();
    for (unsigned i = 0; i < count; ++i) {
        THolder<ISubstAnimationDescription> description = m_data->GetSubstDescription(i);
        // The description's name is passed as the module and its substitute as the animation name.
        if (description) SubstituteAnimation(description->GetName(), description->GetSubstitute());
    }
    // Runs only with a non-null record, because BuildCommandKeys reads m_data without a check.
    BuildCommandKeys();
}

// Examples of entry names: "boom" targets the substituted animation named boom on track "all", and
// "boom.fire" targets boom on track "fire". A dotted name containing '#' is logged and skipped. An
// entry whose animation is not found adds no key.
void CDrawableAbstract::BuildCommandKeys() {
    THolder<TCommandSubstList> entries = m_data->GetCommandSubstKeys();
    auto& keys = m_commandSubst.keys->Get();
    if (entries) {
        for (const CCommandSubstAnimation& entry : entries->Get()) {
            TAnimationPtr animation;
            std::string track = "all";
            const size_t dot = entry.name.find('.');
            if (dot == std::string::npos) {
                animation = FindSubstituted(entry.name);
            } else if (entry.name.find('#') != std::string::npos) {
                HGENS::CEngineRef hge;
                hge->System_Log("Still No Implement Substituted Included");
            } else {
                animation = FindSubstituted(entry.name.substr(0, dot));
                track = entry.name.substr(dot + 1);
            }
            if (!animation) continue;
            // The target stays hidden until its key starts a track.
            animation->SetVisible(false);
            keys.push_back(
                TCommandSubstState::TKey{CCommandSubst{animation, track}, PARAM_KIND_HOLD, entry.time});
        }
    }
    m_commandSubst.UpdateTotal();
}

TAnimationPtr CDrawableAbstract::Substitute(THolder<IAnimationData> record) {
    // A null record yields a null pointer, and nothing is added to the list.
    if (!record) return {};
    TAnimationPtr animation = TAnimationPtr::From(static_cast<IAnimation*>(new CAnimationObject));
    m_substituted.push_back(animation);
    animation->SetData(record);
    animation->SetParent(TBasePtr(static_cast<IBase*>(this)), true);
    // No owner: the scene never updates it directly, this drawable does.
    animation->SetOwner(nullptr);
    // The animation takes the drawable's current scene; SetScene keeps it updated afterwards.
    animation->SetObjectsScene(m_scene);
    animation->SetTrack("all", 0, false);
    return animation;
}

TAnimationPtr CDrawableAbstract::SubstituteAnimation(const std::string& module, const std::string& name) {
    return Substitute(GetResource()->GetAnimationData(module, name));
}

TAnimationPtr CDrawableAbstract::SubstituteAnimationByName(const std::string& dottedName) {
    return Substitute(GetResource()->FindAnimationData(dottedName));
}

TAnimationPtr CDrawableAbstract::GetSubstituted(int index) {
    // A negative or out-of-range index gives null.
    if (index < 0 || static_cast<size_t>(index) >= m_substituted.size()) return {};
    return m_substituted[static_cast<size_t>(index)];
}

// Returns the first animation with that name; an animation with a null name never matches.
TAnimationPtr CDrawableAbstract::FindSubstituted(const std::string& name) {
    for (const TAnimationPtr& animation : m_substituted) {
        const char* own = animation->GetName();
        if (own && name == own) return animation;
    }
    return {};
}

bool CDrawableAbstract::RemoveSubstituted(const std::string& name) {
    TAnimationPtr animation = FindSubstituted(name);
    if (!animation) return false;
    auto& keys = m_commandSubst.keys->Get();
    const size_t before = keys.size();
    std::erase_if(keys,
                  [&](const TCommandSubstState::TKey& key) { return key.value.animation == animation; });
    if (keys.size() != before) {
        // Put the state on the key that now covers its time without reporting a change, so that
        // no other command fires merely because the list shrank.
        m_commandSubst.UpdateTotal();
        float start = 0.0f, at = 0.0f, end = 0.0f;
        const int32_t index = m_commandSubst.FindKey(m_commandSubst.time, start, at, end);
        // While the state sits before its first key (index below 0), it stays there.
        if (m_commandSubst.index >= 0) {
            m_commandSubst.index = index;
            m_commandSubst.current = index >= 0
                                         ? keys[static_cast<size_t>(index)]
                                         : TCommandSubstState::TKey{CCommandSubst{}, PARAM_KIND_HOLD, 0.0f};
        }
    }
    animation->Clear();
    m_substituted.erase(std::find(m_substituted.begin(), m_substituted.end(), animation));
    return true;
}

void CDrawableAbstract::Detach() {
    m_animation.Reset();  // the animation is not told: it is the one letting go
    SetScene(nullptr);
    // A copy, because Clear may call back and change m_substituted. The animations stay in the
    // list.
    const std::vector<TAnimationPtr> substituted = m_substituted;
    for (const TAnimationPtr& animation : substituted)
        animation->Clear();
}

void CDrawableAbstract::SetScene(THolder<IScene> scene) {
    // Holds a reference to this drawable for the call.
    const TDrawablePtr self = Self();
    MoveDrawableToScene(this, m_shown, m_scene, scene);
    const std::vector<TAnimationPtr> substituted = m_substituted;
    for (const TAnimationPtr& animation : substituted)
        animation->SetObjectsScene(scene);
}

void CDrawableAbstract::SetShown(bool shown) {
    const TDrawablePtr self = Self();
    // The substituted animations are enabled or disabled only when the shown state actually
    // changed.
    if (!ChangeDrawableShown(this, m_shown, m_scene, shown)) return;
    const std::vector<TAnimationPtr> substituted = m_substituted;
    for (const TAnimationPtr& animation : substituted)
        animation->SetEnabled(shown);
}

bool CDrawableAbstract::Update(const float& dt) {
    // A copy of dt, so the step stays fixed even if callbacks change what dt refers to.
    const float step = dt;
    const float t = m_animation ? *m_animation->GetTime() : 0.0f;
    if (m_active) {
        m_blend.Evaluate(t);
        m_color.Evaluate(t);
        m_offset.Evaluate(t);
        m_hotspot.Evaluate(t);
        m_idResource.Evaluate(t);
        m_layer.Evaluate(t);
        m_opaque.Evaluate(t);
        m_rotate.Evaluate(t);
        m_scale.Evaluate(t);
        m_commandSubst.Evaluate(t);
    } else {
        m_blend.changed = m_color.changed = m_offset.changed = m_hotspot.changed = false;
        m_idResource.changed = m_layer.changed = m_opaque.changed = m_rotate.changed = false;
        m_scale.changed = m_commandSubst.changed = false;
    }

    TransformFromProperties(m_transform, *this);
    ApplyParamModifier();
    if (m_animation) ComposeTransform(m_transform, m_animation->GetTransform());

    // Fires only on a change, with a current key, and when the key time lies within the
    // animation's start and end. For example, start 0 and end 2 with a key at 3 fires nothing.
    if (m_commandSubst.changed && m_commandSubst.index >= 0 && m_animation) {
        const float keyTime = m_commandSubst.current.duration;
        if (*m_animation->GetStartTime() <= keyTime && keyTime <= *m_animation->GetEndTime()) {
            // A copy: starting the track may run code that changes the key list.
            const CCommandSubst command = m_commandSubst.current.value;
            if (command.animation) command.animation->SetTrack(command.name.c_str(), 0, false);
        }
    }

    // Goes by index and re-reads the size each step, because an update may change the list. Each
    // entry is held for its own call.
    for (size_t i = 0; i < m_substituted.size(); ++i) {
        TAnimationPtr animation = m_substituted[i];
        animation->Update(step);
    }

    // The flag follows the animation one Update late, so the frame that sees the stop still
    // evaluates the last time.
    if (m_animation) {
        const bool stopped = m_animation->IsStopped();
        if (m_active && stopped)
            SetActive(false);
        else if (!m_active && !stopped)
            SetActive(true);
    }

    // A layer change makes the scene re-sort on its next Update.
    if ((m_transform.dirty & TRANSFORM_DIRTY_LAYER) && m_scene) m_scene->MarkUnsorted();
    return true;
}

}  // namespace ZQ
