#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/base/Geometry.h"
#include "framework/base/RefCount.h"
#include "framework/model/SceneInterfaces.h"
#include "framework/model/Transform.h"
#include "framework/scene/LiveObjectCounter.h"

namespace ZQ {

// The bounding box of a and b, ignoring an operand narrower or lower than 1; (0, 0, 0, 0) and
// false when both are empty.
bool UnionRect(const CRect& a, const CRect& b, CRect& out);

// An instance of an animation resource placed in a scene: one scene object per object record,
// a placement (absolute, and relative to the hosting drawable when substituted) and a timeline.
class CAnimationObject : public IAnimation, public CRefCount {
public:
    CAnimationObject();
    ~CAnimationObject() override;

    int AddRef() override { return CRefCount::AddRef(); }
    int Release() override { return CRefCount::Release(); }
    bool QueryInterface(const int& iid, void** out) override;

    // Objects (AnimationObject.cpp).
    bool AddObject(TObjectAnimationPtr object) override;
    void Refresh() override;
    void Destroy() override;
    void Clear() override;
    bool IsEnabled() override { return m_enabled; }
    bool IsVisible() override { return m_visible; }
    THolder<IAnimationData> GetData() override;
    TAnimationFinishedEvent& GetFinishedDelegates() override { return m_finishedDelegates; }
    const float* GetTime() override { return &m_current; }
    unsigned GetDrawableCount() override { return static_cast<unsigned>(m_drawables.size()); }
    TDrawablePtr GetDrawable(unsigned index) override;
    TDrawablePtr FindDrawable(const std::string& name) override;
    const float* GetEndTime() override { return &m_end; }
    int GetLayer() override { return m_absolute.layer; }
    const char* GetName() override;
    TObjectAnimationPtr FindObject(const std::string& name) override;
    const wchar_t* GetChildText(const std::string& name) override;
    const TPoint<float>* GetPosition() override { return &m_positionView; }
    const float* GetOpacity() override { return &m_absolute.opacity; }
    CRect& GetBoundingRect(CRect& out) override;
    float GetAngle() override { return m_absolute.angle; }
    const TPoint<float>* GetScale() override { return &m_scaleView; }
    THolder<IScene> GetOwner() override;
    const float* GetStartTime() override { return &m_start; }
    const CTransform& GetTransform() override { return m_absolute; }
    const CTransform& GetTransformConst() const override { return m_absolute; }
    TSubstitutedContainerPtr GetParent() override { return m_parent; }
    bool IsFinished() override { return m_finished; }
    bool IsStopped() override { return m_stopped; }
    bool RemoveObject(TObjectAnimationPtr object) override;
    void ResumeSounds() override;
    void SetVisible(bool visible) override;
    void SetData(THolder<IAnimationData> data) override;
    void SetLayer(int layer) override;
    void SetParticlesEmitting(bool emitting) override;
    void SetChildShown(const char* name, bool shown) override;
    void SetXY(const float& x, const float& y) override;
    void SetPosition(const TPoint<float>& position) override { SetXY(position.x, position.y); }
    void SetX(const float& x) override;
    void SetY(const float& y) override;
    bool SetChildNumber(const std::string& name, int number) override;
    bool SetChildText(const std::string& name, const std::wstring& text) override;
    void SetOpacity(const float& opacity) override;
    void SetAngle(const float& radians) override;
    void SetScaleXY(const float& x, const float& y) override;
    void SetScaleX(const float& x) override;
    void SetScaleY(const float& y) override;
    void SetObjectsScene(THolder<IScene> scene) override;
    void StopSounds() override;
    void SetParent(TBasePtr parent, bool keepRelative) override;
    void SetOwner(THolder<IScene> scene) override;
    void SetEnabled(bool enabled) override;
    void PauseSounds() override;

    // Timeline (AnimationObjectTimeline.cpp).
    bool SetTrack(const char* name, int loops, bool removeWhenFinished) override;
    bool Play(const char* name, int loops, bool removeWhenFinished) override;
    void ShowFrame(const float& time) override;
    void SetDelay(const float& ms, bool hideDuringDelay) override;
    void PlayTo(const float& time) override;
    void AddHideOnFinish() override;
    void Stop() override;
    void StopLooping() override;
    void PlayFrom(const float& time) override;
    void SetSpeed(const float& factor) override { m_speed = factor; }
    bool Update(const float& dt) override;

    // Loops left (-1 for ever), speed and delay, for inspection.
    int32_t GetLoops() const { return m_loops; }
    float GetSpeed() const { return m_speed; }
    float GetDelay() const { return m_delay; }

private:
    using TObjectList = std::vector<TObjectAnimationPtr>;

    void RemoveAllObjects();
    void UpdateFromParent();
    void AdvanceTime(float step);
    void UpdateObjects(const float& dt, bool withSounds);
    void OnHideOnFinish(TAnimationPtr animation);
    // Keeps the readouts behind GetPosition and GetScale in step with the absolute record.
    void SyncViews();
    TObjectAnimationPtr FindDrawableObject(const std::string& name);
    TAnimationPtr Self();
    // A reference that keeps this object alive to the end of a call that may drop the last other
    // one; empty for an object nobody holds yet, which releasing it would delete.
    TAnimationPtr KeepAlive();

    TObjectList m_drawables;
    TObjectList m_sounds;
    THolder<IAnimationData> m_data;
    CTransform m_absolute;
    CTransform m_relative;
    THolder<IScene> m_owner;
    bool m_stopped = true;
    bool m_finished = false;
    bool m_removeWhenFinished = false;
    bool m_visible = true;
    bool m_enabled = true;
    float m_start = 0.0f;
    float m_end = 0.0f;
    float m_current = 0.0f;
    float m_speed = 1.0f;
    int32_t m_loops = 0;
    TSubstitutedContainerPtr m_parent;
    float m_delay = 0.0f;
    TAnimationFinishedEvent m_finishedDelegates;
    TPoint<float> m_positionView;
    TPoint<float> m_scaleView{1.0f, 1.0f};
    CLiveObjectCounter m_live;
};

}  // namespace ZQ
