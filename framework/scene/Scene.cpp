#include "framework/scene/Scene.h"

#include <algorithm>
#include <utility>

#include "framework/resource/Resource.h"
#include "framework/scene/AnimationObject.h"
#include "platform/Log.h"

namespace ZQ {

namespace {

// Shared by every scene: a frame in which two scenes update counts twice.
float g_accumulatedMs = 0.0f;

// True when the registry's own entry is the last reference to the system.
bool OnlyRegistryHolds(const TParticlePtr& entry) {
    const int count = entry->AddRef();
    entry->Release();
    return count <= 2;
}

}  // namespace

TStandaloneParticleRegistry& StandaloneParticleRegistry() {
    static TStandaloneParticleRegistry registry;
    return registry;
}

void RegisterStandaloneParticle(TParticlePtr particle) {
    if (particle) StandaloneParticleRegistry().push_back(std::move(particle));
}

void UpdateStandaloneParticles(TStandaloneParticleRegistry& registry, const float& dt) {
    const float step = dt;
    for (size_t i = 0; i < registry.size();) {
        // A system that nobody else holds can never be shown or reached again; keeping it would
        // keep every effect of a long round alive until the scene is cleared.
        bool drop = OnlyRegistryHolds(registry[i]);
        TParticlePtr particle = registry[i];
        if (!drop && particle->IsStandalone()) {
            if (particle->IsAlive()) {
                if (TObjectAnimationPtr object = TObjectAnimationPtr::From(particle.Get()))
                    object->Update(step);
            } else {
                if (TDrawablePtr drawable = TDrawablePtr::From(particle.Get())) drawable->SetScene(nullptr);
                drop = true;
            }
        }
        if (!drop) {
            ++i;
            continue;
        }
        // An update may have changed the registry: find the entry again.
        auto it = std::find(registry.begin(), registry.end(), particle);
        if (it != registry.end()) {
            i = static_cast<size_t>(it - registry.begin());
            registry.erase(it);
        }
    }
}

void ClearStandaloneParticles(TStandaloneParticleRegistry& registry) {
    TStandaloneParticleRegistry systems = std::move(registry);
    registry.clear();
    for (const TParticlePtr& particle : systems)
        if (TDrawablePtr drawable = TDrawablePtr::From(particle.Get())) drawable->SetScene(nullptr);
}

namespace HGENS {

CScene::CScene() = default;

CScene::~CScene() = default;

void CScene::ResetFrameCounters() {
    g_accumulatedMs = 0.0f;
}

void CScene::AddAnimation(TAnimationPtr animation) {
    if (animation) m_animations.push_back(std::move(animation));
}

void CScene::AddDrawable(TDrawablePtr drawable) {
    if (!drawable) return;
    m_drawables.push_back(std::move(drawable));
    m_needsSort = true;
}

void CScene::RemoveAnimation(TAnimationPtr animation) {
    if (m_updatePasses == 0) {
        std::erase(m_animations, animation);
        return;
    }
    // During a pass the entry leaves a gap that the pass steps over; the animation is held until
    // the pass is over, so the one being updated never goes away under its own call.
    for (TAnimationPtr& entry : m_animations)
        if (entry && entry == animation) {
            m_removedInPass.push_back(std::move(entry));
            entry.Reset();
            m_gapsInPass = true;
        }
}

void CScene::RemoveDrawable(TDrawablePtr drawable) {
    std::erase(m_drawables, drawable);
}

TAnimationPtr CScene::CreateAnimation(const std::string& name) {
    THolder<IAnimationData> record = GetResource()->FindAnimationData(name);
    if (!record) return {};
    TAnimationPtr animation = TAnimationPtr::From(static_cast<IAnimation*>(new CAnimationObject));
    animation->SetData(record);
    animation->SetOwner(THolder<IScene>(this));
    animation->SetObjectsScene(THolder<IScene>(this));
    return animation;
}

TAnimationPtr CScene::CreateAnimationAt(const std::string& name, const float& x, const float& y,
                                        const char* track, int loops, const float& delay) {
    const float px = x, py = y, wait = delay;
    TAnimationPtr animation = CreateAnimation(name);
    if (!animation) return {};
    animation->SetX(px);
    animation->SetY(py);
    animation->SetTrack(track, loops, true);
    animation->SetDelay(wait, true);
    return animation;
}

TAnimationPtr CScene::CreateAnimationAtPoint(const std::string& name, const TPoint<float>& position,
                                             const char* track, int loops, const float& delay) {
    const TPoint<float> at = position;
    const float wait = delay;
    TAnimationPtr animation = CreateAnimation(name);
    if (!animation) return {};
    animation->SetPosition(at);
    animation->SetTrack(track, loops, true);
    animation->SetDelay(wait, true);
    return animation;
}

void CScene::UpdateAnimations(const float& dt) {
    // The list itself, by index: an animation's finished delegates may add or remove animations
    // of this scene. One they remove before its turn (destroyed, say) leaves a gap and is not
    // updated and fires nothing; one they add goes to the end and waits for the next pass.
    const size_t count = m_animations.size();
    ++m_updatePasses;
    for (size_t i = 0; i < count; ++i)
        if (IAnimation* animation = m_animations[i].Get()) animation->Update(dt);
    if (--m_updatePasses > 0) return;
    if (m_gapsInPass) {
        m_gapsInPass = false;
        std::erase(m_animations, TAnimationPtr());
    }
    // Released only now: a destructor may come back into this scene.
    std::vector<TAnimationPtr> removed = std::move(m_removedInPass);
    m_removedInPass.clear();
    removed.clear();
    // Dropped in the frame in which their track ran out.
    for (size_t i = 0; i < m_animations.size();) {
        if (!m_animations[i]->IsFinished()) {
            ++i;
            continue;
        }
        TAnimationPtr finished = m_animations[i];
        m_animations.erase(m_animations.begin() + static_cast<std::ptrdiff_t>(i));
        finished->Clear();
        // Clear may have changed the list; go on from wherever this entry was.
        i = std::min(i, m_animations.size());
    }
}

bool CScene::Update(const float& dt) {
    const float step = dt;
    // Held for the call when held at all: a listener or delegate may drop the last holder.
    THolder<IScene> keep(GetRefCount() > 0 ? this : nullptr);
    if (m_updateEnabled) {
        UpdateStandaloneParticles(StandaloneParticleRegistry(), step);
        UpdateAnimations(step);
        if (m_needsSort) {
            m_needsSort = false;
            SortDrawables();
        }
        const TSceneListenerList listeners = m_listeners;
        for (const THolder<ISceneListener>& listener : listeners)
            listener->Update(step);
    }
    g_accumulatedMs += step;
    if (g_accumulatedMs > 5000.0f) {
        // Real frames in the last real second, as the engine's loop counts them: updates per
        // second of game time would read the fixed step's rate.
        const int whole = m_hge.Get() ? m_hge->Timer_GetFPS() : 0;
        g_accumulatedMs = 0.0f;
        if (whole != 0 && m_hge.Get() && Platform::FrameStatsWanted())
            m_hge->System_Log("FPS:%d\t, AnimationCount %d, DrawableCount %d", whole,
                              static_cast<int>(m_animations.size()), static_cast<int>(m_drawables.size()));
    }
    return true;
}

void CScene::SortDrawables() {
    // Stable insertion sort: equal layers keep the order in which they were added, and an
    // ordered list costs one pass.
    for (size_t i = 1; i < m_drawables.size(); ++i) {
        for (size_t j = i; j > 0 && m_drawables[j]->GetLayer() < m_drawables[j - 1]->GetLayer(); --j)
            std::swap(m_drawables[j], m_drawables[j - 1]);
    }
}

void CScene::Render() {
    if (m_renderEnabled) {
        for (size_t i = 0; i < m_drawables.size(); ++i) {
            TDrawablePtr drawable = m_drawables[i];
            drawable->Render();
        }
    }
    // A clipping object restricts only the drawables after it in this scene.
    if (m_hge.Get()) m_hge->Gfx_SetClipping(0, 0, 0, 0);
}

void CScene::Clear() {
    // Held for the call when held at all: a listener or delegate may drop the last holder.
    THolder<IScene> keep(GetRefCount() > 0 ? this : nullptr);
    ClearStandaloneParticles(StandaloneParticleRegistry());
    const std::vector<TAnimationPtr> animations = m_animations;
    for (const TAnimationPtr& animation : animations)
        if (animation) animation->Clear();  // a gap when cleared during an update pass
    const std::vector<TDrawablePtr> drawables = m_drawables;
    for (const TDrawablePtr& drawable : drawables)
        drawable->Detach();
}

void CScene::PauseSounds() {
    const std::vector<TAnimationPtr> animations = m_animations;
    for (const TAnimationPtr& animation : animations)
        if (animation) animation->PauseSounds();
}

void CScene::ResumeSounds() {
    const std::vector<TAnimationPtr> animations = m_animations;
    for (const TAnimationPtr& animation : animations)
        if (animation) animation->ResumeSounds();
}

void CScene::StopSounds() {
    const std::vector<TAnimationPtr> animations = m_animations;
    for (const TAnimationPtr& animation : animations)
        if (animation) animation->StopSounds();
}

}  // namespace HGENS
}  // namespace ZQ
