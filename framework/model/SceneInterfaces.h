/*
 * Declares the abstract interfaces that drive the scene runtime. A scene takes animations and
 * drawables through its add and remove calls, and is updated, sorted and rendered as a whole. Each
 * animation holds its object animations and exposes its timeline, placement and track playback.
 * Drawables that host substituted animations expose them by name or by index. Most interfaces
 * derive virtually from IBase and are passed as TSmartIPtr aliases, each paired with its own IID_
 * constant. IScene and ISceneListener derive from CRefCount and are passed through THolder
 * instead.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/base/Base.h"
#include "framework/base/Delegate.h"
#include "framework/base/Event.h"
#include "framework/base/Geometry.h"
#include "framework/base/RefCount.h"
#include "framework/model/Transform.h"

namespace ZQ {

// The interfaces of the scene runtime refer to one another through holders and smart pointers
// only, so forward declarations are enough here. Operations stand in slot order.
class IAnimation;
class IObjectAnimation;
class IDrawable;
class ISubstitutedContainer;
class IScene;
class IAnimationData;
class IObjectData;
class ITextDescrition;
class IFont;

using TAnimationPtr = TSmartIPtr<IAnimation, IID_ANIMATION>;
using TObjectAnimationPtr = TSmartIPtr<IObjectAnimation, IID_OBJECT_ANIMATION>;
using TDrawablePtr = TSmartIPtr<IDrawable, IID_DRAWABLE>;
using TSubstitutedContainerPtr = TSmartIPtr<ISubstitutedContainer, IID_SUBSTITUTED_CONTAINER>;
using TBasePtr = TSmartIPtr<IBase, IID_BASE>;

// Called with the animation whose last pass ended.
using TAnimationFinishedDelegate = IDelegate1<void, TAnimationPtr>;
using TAnimationFinishedEvent = TEvent<TAnimationFinishedDelegate>;

// An instance of an animation resource: its scene objects, its placement and its timeline.
class IAnimation : public virtual IBase {
public:
    virtual bool AddObject(TObjectAnimationPtr object) = 0;
    virtual void Refresh() = 0;
    virtual void Destroy() = 0;
    virtual void Clear() = 0;
    virtual bool IsEnabled() = 0;
    virtual bool IsVisible() = 0;
    // Returns a THolder, so the caller shares the data record rather than owning a private one;
    // SetData replaces that record.
    virtual THolder<IAnimationData> GetData() = 0;
    // Returned by reference, so handlers are added to the animation's own event rather than to a
    // copy.
    virtual TAnimationFinishedEvent& GetFinishedDelegates() = 0;
    // Current time in ms; the pointer stays valid for the animation's life.
    virtual const float* GetTime() = 0;
    virtual unsigned GetDrawableCount() = 0;
    virtual TDrawablePtr GetDrawable(unsigned index) = 0;
    virtual TDrawablePtr FindDrawable(const std::string& name) = 0;
    // Returns a pointer in the same form as GetTime rather than a value; GetStartTime and
    // GetOpacity do likewise.
    virtual const float* GetEndTime() = 0;
    virtual int GetLayer() = 0;
    virtual const char* GetName() = 0;
    virtual TObjectAnimationPtr FindObject(const std::string& name) = 0;
    virtual const wchar_t* GetChildText(const std::string& name) = 0;
    // Absolute x and y; the pointer stays valid for the animation's life.
    virtual const TPoint<float>* GetPosition() = 0;
    virtual const float* GetOpacity() = 0;
    // Fills the caller's out and returns a reference, so the call can be used inline without a
    // separate variable.
    virtual CRect& GetBoundingRect(CRect& out) = 0;
    virtual float GetAngle() = 0;
    // Absolute scale x and y; the pointer stays valid for the animation's life.
    virtual const TPoint<float>* GetScale() = 0;
    virtual THolder<IScene> GetOwner() = 0;
    virtual const float* GetStartTime() = 0;
    // The non-const accessor serves calls through a plain pointer; GetTransformConst serves
    // callers that only hold a const animation.
    virtual const CTransform& GetTransform() = 0;
    virtual const CTransform& GetTransformConst() const = 0;
    virtual TSubstitutedContainerPtr GetParent() = 0;
    virtual bool IsFinished() = 0;
    virtual bool IsStopped() = 0;
    // SetTrack and Play take the same three arguments: a track name, a loop count, and whether the
    // animation is removed once finished.
    virtual bool SetTrack(const char* name, int loops, bool removeWhenFinished) = 0;
    virtual bool Play(const char* name, int loops, bool removeWhenFinished) = 0;
    virtual bool RemoveObject(TObjectAnimationPtr object) = 0;
    virtual void ShowFrame(const float& time) = 0;
    virtual void ResumeSounds() = 0;
    virtual void SetVisible(bool visible) = 0;
    virtual void SetData(THolder<IAnimationData> data) = 0;
    // hideDuringDelay chooses whether the animation stays hidden until the delay has passed.
    virtual void SetDelay(const float& ms, bool hideDuringDelay) = 0;
    virtual void PlayTo(const float& time) = 0;
    virtual void AddHideOnFinish() = 0;
    virtual void SetLayer(int layer) = 0;
    virtual void SetParticlesEmitting(bool emitting) = 0;
    virtual void SetChildShown(const char* name, bool shown) = 0;
    virtual void SetXY(const float& x, const float& y) = 0;
    virtual void SetPosition(const TPoint<float>& position) = 0;
    virtual void SetX(const float& x) = 0;
    virtual void SetY(const float& y) = 0;
    virtual bool SetChildNumber(const std::string& name, int number) = 0;
    virtual bool SetChildText(const std::string& name, const std::wstring& text) = 0;
    virtual void SetOpacity(const float& opacity) = 0;
    virtual void Stop() = 0;
    virtual void StopLooping() = 0;
    virtual void SetAngle(const float& radians) = 0;
    virtual void SetScaleXY(const float& x, const float& y) = 0;
    virtual void SetScaleX(const float& x) = 0;
    virtual void SetScaleY(const float& y) = 0;
    virtual void SetObjectsScene(THolder<IScene> scene) = 0;
    virtual void PlayFrom(const float& time) = 0;
    virtual void StopSounds() = 0;
    virtual void SetSpeed(const float& factor) = 0;
    // parent: any interface of the hosting drawable (kept as its ISubstitutedContainer), or null.
    virtual void SetParent(TBasePtr parent, bool keepRelative) = 0;
    virtual void SetOwner(THolder<IScene> scene) = 0;
    virtual void SetEnabled(bool enabled) = 0;
    virtual void PauseSounds() = 0;
    // One frame of dt ms; false once the animation is finished.
    virtual bool Update(const float& dt) = 0;
};

// Every object inside an animation, made from an object record.
class IObjectAnimation : public virtual IBase {
public:
    virtual bool IsActive() = 0;
    virtual const std::string& GetName() = 0;
    virtual THolder<IObjectData> GetData() = 0;
    // Returns the animation that was set through SetAnimation, linking the object back to its
    // owner.
    virtual TAnimationPtr GetAnimation() = 0;
    virtual void SetData(THolder<IObjectData> data) = 0;
    virtual void SetAnimation(TAnimationPtr animation) = 0;
    virtual void Detach() = 0;
    virtual void SetActive(bool active) = 0;
    // Advances the object by dt ms, in step with IAnimation::Update.
    virtual bool Update(const float& dt) = 0;
};

// Anything the scene draws.
class IDrawable : public virtual IBase {
public:
    virtual void Detach() = 0;
    virtual void Render() = 0;
    // Const, so that it overloads IPropertiesTransform::GetLayer in classes implementing both.
    virtual int GetLayer() const = 0;
    virtual const CRect* GetRect() = 0;
    virtual THolder<IScene> GetScene() = 0;
    virtual bool IsShown() = 0;
    virtual void SetScene(THolder<IScene> scene) = 0;
    virtual void SetShown(bool shown) = 0;
};

// A drawable that hosts substituted animations in its own frame.
class ISubstitutedContainer : public virtual IBase {
public:
    // Takes the module and the name as two strings, whereas SubstituteAnimationByName takes both
    // joined in one dotted string.
    virtual TAnimationPtr SubstituteAnimation(const std::string& module, const std::string& name) = 0;
    virtual TAnimationPtr SubstituteAnimationByName(const std::string& dottedName) = 0;
    virtual void Detach() = 0;
    // Looks up by position, where FindSubstituted looks up by name; RemoveSubstituted reports
    // through its bool whether a removal happened.
    virtual TAnimationPtr GetSubstituted(int index) = 0;
    virtual TAnimationPtr FindSubstituted(const std::string& name) = 0;
    // The container's own transform, which is the frame its substituted animations are placed in.
    virtual const CTransform& GetTransform() = 0;
    virtual bool RemoveSubstituted(const std::string& name) = 0;
};

// A per-frame listener of a scene.
class ISceneListener : public CRefCount {
public:
    // Receives the same dt as the scene it listens to, once per frame.
    virtual void Update(const float& dt) = 0;
};

using TSceneListenerList = std::vector<THolder<ISceneListener>>;

// What one screen shows. Not an IBase interface: held through THolder<IScene>.
class IScene : public CRefCount {
public:
    virtual void AddAnimation(TAnimationPtr animation) = 0;
    virtual void AddDrawable(TDrawablePtr drawable) = 0;
    virtual TAnimationPtr CreateAnimation(const std::string& name) = 0;
    // Same arguments as CreateAnimationAtPoint, with the position split into x and y.
    virtual TAnimationPtr CreateAnimationAt(const std::string& name, const float& x, const float& y,
                                            const char* track, int loops, const float& delay) = 0;
    virtual TAnimationPtr CreateAnimationAtPoint(const std::string& name, const TPoint<float>& position,
                                                 const char* track, int loops, const float& delay) = 0;
    virtual void Render() = 0;
    virtual void SortDrawables() = 0;
    virtual void RemoveAnimation(TAnimationPtr animation) = 0;
    virtual void RemoveDrawable(TDrawablePtr drawable) = 0;
    virtual bool Update(const float& dt) = 0;
    virtual void Clear() = 0;
    virtual void PauseSounds() = 0;
    virtual void ResumeSounds() = 0;
    virtual void StopSounds() = 0;
    virtual void SetUpdateEnabled(bool enabled) = 0;
    virtual void MarkUnsorted() = 0;
    virtual void SetRenderEnabled(bool enabled) = 0;
    // Returned by reference, so a listener is registered by pushing its holder onto the scene's
    // own list.
    virtual TSceneListenerList& GetListeners() = 0;
    // Hands out the holder itself, so a caller can replace the attached object in place.
    // GetAttachedConst only reads it, and SetAttached replaces it from a holder passed by value.
    virtual THolder<CRefCount>& GetAttached() = 0;
    virtual const THolder<CRefCount>& GetAttachedConst() const = 0;
    virtual void SetAttached(THolder<CRefCount> attached) = 0;
};

class ISprite : public virtual IBase {
public:
    // Colour as packed 32-bit ARGB, the form the Color channel's value packs into. SetColor also
    // takes a blend value, which the text sprite's SetColor lacks.
    virtual uint32_t GetColor() = 0;
    virtual void SetColor(uint32_t argb, int blend) = 0;
};

class ITextSprite : public virtual IBase {
public:
    virtual const std::wstring& GetText() = 0;
    virtual void SetText(const std::wstring& text) = 0;
    // Takes a raw wide-character pointer, where SetText takes a std::wstring.
    virtual void SetTextChars(const wchar_t* text) = 0;
    virtual void SetNumber(int number) = 0;
    virtual uint32_t GetColor() = 0;
    virtual void SetColor(uint32_t argb) = 0;
    virtual THolder<ITextDescrition> GetTextDescription() = 0;
    virtual THolder<IFont> GetFont() = 0;
};

class ISound : public virtual IBase {
public:
    virtual void Play() = 0;
    virtual void Resume() = 0;
    virtual void Stop() = 0;
    virtual void Pause() = 0;
};

class IParticle : public virtual IBase {
public:
    virtual bool IsStandalone() = 0;
    virtual bool IsAlive() = 0;
    virtual void SetEmitting(bool emitting) = 0;
};

using TSoundPtr = TSmartIPtr<ISound, IID_SOUND>;
using TSpritePtr = TSmartIPtr<ISprite, IID_SPRITE>;
using TTextSpritePtr = TSmartIPtr<ITextSprite, IID_TEXT_SPRITE>;
using TParticlePtr = TSmartIPtr<IParticle, IID_PARTICLE>;

}  // namespace ZQ
