#pragma once

#include <string>
#include <vector>

#include "framework/base/EngineRef.h"
#include "framework/model/SceneInterfaces.h"
#include "framework/scene/LiveObjectCounter.h"

namespace ZQ {

using TStandaloneParticleRegistry = std::vector<TParticlePtr>;

// The process-wide registry of particle systems that every scene's Update ticks.
TStandaloneParticleRegistry& StandaloneParticleRegistry();
// Appends a system; particle systems call it from their constructor.
void RegisterStandaloneParticle(TParticlePtr particle);
// Updates the stand-alone systems that are alive and drops the ones that are done.
void UpdateStandaloneParticles(TStandaloneParticleRegistry& registry, const float& dt);
// Takes every registered system out of its scene and empties the registry.
void ClearStandaloneParticles(TStandaloneParticleRegistry& registry);

namespace HGENS {

// What one screen shows: its animations in update order and the drawables in layer order.
class CScene : public IScene {
public:
    CScene();
    ~CScene() override;

    void AddAnimation(TAnimationPtr animation) override;
    void AddDrawable(TDrawablePtr drawable) override;
    TAnimationPtr CreateAnimation(const std::string& name) override;
    TAnimationPtr CreateAnimationAt(const std::string& name, const float& x, const float& y,
                                    const char* track, int loops, const float& delay) override;
    TAnimationPtr CreateAnimationAtPoint(const std::string& name, const TPoint<float>& position,
                                         const char* track, int loops, const float& delay) override;
    void Render() override;
    void SortDrawables() override;
    void RemoveAnimation(TAnimationPtr animation) override;
    void RemoveDrawable(TDrawablePtr drawable) override;
    bool Update(const float& dt) override;
    void Clear() override;
    void PauseSounds() override;
    void ResumeSounds() override;
    void StopSounds() override;
    void SetUpdateEnabled(bool enabled) override { m_updateEnabled = enabled; }
    void MarkUnsorted() override { m_needsSort = true; }
    void SetRenderEnabled(bool enabled) override { m_renderEnabled = enabled; }
    TSceneListenerList& GetListeners() override { return m_listeners; }
    THolder<CRefCount>& GetAttached() override { return m_attached; }
    const THolder<CRefCount>& GetAttachedConst() const override { return m_attached; }
    void SetAttached(THolder<CRefCount> attached) override { m_attached = std::move(attached); }

    // For inspection.
    const std::vector<TAnimationPtr>& GetAnimations() const { return m_animations; }
    const std::vector<TDrawablePtr>& GetDrawables() const { return m_drawables; }
    bool NeedsSort() const { return m_needsSort; }

    // The process-wide frame-rate counters, back to 0.
    static void ResetFrameCounters();

private:
    void UpdateAnimations(const float& dt);

    bool m_needsSort = true;
    std::vector<TDrawablePtr> m_drawables;
    // In update order. While animations update, an animation removed from the scene leaves an
    // empty entry (a gap) that the pass skips and that goes when the outermost pass ends; the
    // removed animations are held until then.
    std::vector<TAnimationPtr> m_animations;
    int m_updatePasses = 0;
    bool m_gapsInPass = false;
    std::vector<TAnimationPtr> m_removedInPass;
    bool m_updateEnabled = true;
    bool m_renderEnabled = true;
    TSceneListenerList m_listeners;
    THolder<CRefCount> m_attached;
    CEngineRef m_hge;
    CLiveObjectCounter m_live;
};

}  // namespace HGENS
}  // namespace ZQ
