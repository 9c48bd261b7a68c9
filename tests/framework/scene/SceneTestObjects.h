/*
 * Test doubles for scene code. CTestObject implements the object-animation, drawable,
 * substituted-container, text, sound and particle interfaces, but QueryInterface hands out only
 * those whose flag is set in its answers mask. It writes each event into a shared journal as
 * "name:event". CTestObjectData builds CTestObjects and keeps raw pointers to them in created.
 * CTestScene records what registers with it as raw pointers, so tests can check membership without
 * the scene keeping objects alive.
 */
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "framework/model/AnimationData.h"
#include "framework/model/ObjectData.h"
#include "framework/model/SceneInterfaces.h"
#include "framework/resource/Font.h"
#include "framework/scene/AnimationObject.h"

namespace ZQ::SceneTest {

// Interfaces a test object answers, besides IID_BASE and IID_OBJECT_ANIMATION.
enum : unsigned {
    // Bit flags combined with | into the answers mask of CTestObject and CTestObjectData; for
    // example, ANSWER_DRAWABLE | ANSWER_TEXT makes an object usable as a text sprite in a scene.
    ANSWER_DRAWABLE = 1u << 0,
    ANSWER_CONTAINER = 1u << 1,
    ANSWER_TEXT = 1u << 2,
    ANSWER_SOUND = 1u << 3,
    ANSWER_PARTICLE = 1u << 4,
};

// A scene object standing in for sprites, text sprites, sounds and particle systems: it joins
// its animation like the drawable base does and writes what happens to it into a shared journal.
class CTestObject : public IObjectAnimation,
                    public IDrawable,
                    public ISubstitutedContainer,
                    public ITextSprite,
                    public ISound,
                    public IParticle,
                    public CRefCount {
public:
    CTestObject(std::string name, unsigned answers, std::vector<std::string>* journal)
        : m_name(std::move(name)), m_answers(answers), m_journal(journal) {}

    int AddRef() override { return CRefCount::AddRef(); }
    int Release() override { return CRefCount::Release(); }
    // Clears *out first, so a failed query leaves null and returns false. IID_BASE and
    // IID_OBJECT_ANIMATION are answered whatever the mask holds. IID_BASE is reached through
    // IObjectAnimation to pick one IBase among several bases. A successful query adds a reference
    // that the caller must release.
    bool QueryInterface(const int& iid, void** out) override {
        *out = nullptr;
        if (iid == IID_BASE) *out = static_cast<IBase*>(static_cast<IObjectAnimation*>(this));
        if (iid == IID_OBJECT_ANIMATION) *out = static_cast<IObjectAnimation*>(this);
        if (iid == IID_DRAWABLE && (m_answers & ANSWER_DRAWABLE)) *out = static_cast<IDrawable*>(this);
        if (iid == IID_SUBSTITUTED_CONTAINER && (m_answers & ANSWER_CONTAINER))
            *out = static_cast<ISubstitutedContainer*>(this);
        if (iid == IID_TEXT_SPRITE && (m_answers & ANSWER_TEXT)) *out = static_cast<ITextSprite*>(this);
        if (iid == IID_SOUND && (m_answers & ANSWER_SOUND)) *out = static_cast<ISound*>(this);
        if (iid == IID_PARTICLE && (m_answers & ANSWER_PARTICLE)) *out = static_cast<IParticle*>(this);
        if (!*out) return false;
        AddRef();
        return true;
    }

    // IObjectAnimation
    bool IsActive() override { return m_active; }
    const std::string& GetName() override { return m_name; }
    THolder<IObjectData> GetData() override { return m_data; }
    TAnimationPtr GetAnimation() override { return m_animation; }
    void SetData(THolder<IObjectData> data) override { m_data = std::move(data); }
    // Leaves the old animation before joining the new one, so no stale entry is left behind.
    // Passing the same animation removes it and adds it again; passing null only leaves.
    void SetAnimation(TAnimationPtr animation) override {
        if (m_animation) m_animation->RemoveObject(TObjectAnimationPtr(static_cast<IObjectAnimation*>(this)));
        m_animation = animation;
        if (m_animation) m_animation->AddObject(TObjectAnimationPtr(static_cast<IObjectAnimation*>(this)));
    }
    // Drops the animation reference directly rather than through SetAnimation, so RemoveObject is
    // not called on the animation here. The scene is left only when the object answers as a
    // drawable.
    void Detach() override {
        Note("detach");
        m_animation.Reset();
        if (m_answers & ANSWER_DRAWABLE) SetScene(nullptr);
    }
    void SetActive(bool active) override { m_active = active; }
    // Records the animation's current track time, or -1 when the object has no animation, together
    // with the step. Tests can then tell at which time and with which dt each update ran. It
    // always reports success.
    bool Update(const float& dt) override {
        seenTimes.push_back(m_animation ? *m_animation->GetTime() : -1.0f);
        seenSteps.push_back(dt);
        Note("update");
        return true;
    }

    // IDrawable
    void Render() override {}
    // The layer is read from the public transform, so tests set the layer by writing
    // transform.layer.
    int GetLayer() const override { return transform.layer; }
    const CRect* GetRect() override { return &rect; }
    THolder<IScene> GetScene() override { return m_scene; }
    bool IsShown() override { return m_shown; }
    // Registers with a scene only while shown. A hidden object changes scene silently and is added
    // later by SetShown(true). It leaves the old scene before taking the new one.
    void SetScene(THolder<IScene> scene) override {
        if (m_scene && m_shown) m_scene->RemoveDrawable(TDrawablePtr(static_cast<IDrawable*>(this)));
        m_scene = std::move(scene);
        if (m_scene && m_shown) m_scene->AddDrawable(TDrawablePtr(static_cast<IDrawable*>(this)));
    }
    // Returns early when nothing changes, so a repeated call neither adds a duplicate drawable nor
    // writes to the journal. Show and hide are journalled even when the object has no scene.
    void SetShown(bool shown) override {
        if (shown == m_shown) return;
        m_shown = shown;
        Note(shown ? "show" : "hide");
        if (!m_scene) return;
        if (shown) {
            m_scene->AddDrawable(TDrawablePtr(static_cast<IDrawable*>(this)));
        } else {
            m_scene->RemoveDrawable(TDrawablePtr(static_cast<IDrawable*>(this)));
        }
    }

    // ISubstitutedContainer
    TAnimationPtr SubstituteAnimation(const std::string&, const std::string&) override { return {}; }
    TAnimationPtr SubstituteAnimationByName(const std::string&) override { return {}; }
    // Any index outside substituted, negative ones included, yields an empty holder instead of
    // failing.
    TAnimationPtr GetSubstituted(int index) override {
        return index >= 0 && index < static_cast<int>(substituted.size()) ? substituted[index]
                                                                          : TAnimationPtr();
    }
    TAnimationPtr FindSubstituted(const std::string&) override { return {}; }
    const CTransform& GetTransform() override { return transform; }
    bool RemoveSubstituted(const std::string&) override { return false; }

    // ITextSprite
    const std::wstring& GetText() override { return text; }
    void SetText(const std::wstring& value) override { text = value; }
    void SetTextChars(const wchar_t* value) override { text = value; }
    void SetNumber(int number) override { text = std::to_wstring(number); }
    // Always reports opaque white, and SetColor discards its value, so text colour cannot be
    // checked through this object.
    uint32_t GetColor() override { return 0xFFFFFFFF; }
    void SetColor(uint32_t) override {}
    THolder<ITextDescrition> GetTextDescription() override { return {}; }
    THolder<IFont> GetFont() override { return {}; }

    // ISound
    void Play() override { Note("play"); }
    void Resume() override { Note("resume"); }
    void Stop() override { Note("stop"); }
    void Pause() override { Note("pause"); }

    // IParticle
    bool IsStandalone() override { return false; }
    bool IsAlive() override { return true; }
    void SetEmitting(bool emitting) override { Note(emitting ? "emit" : "quiet"); }

    CTransform transform;
    CRect rect;
    std::wstring text;
    std::vector<TAnimationPtr> substituted;
    std::vector<float> seenTimes;
    std::vector<float> seenSteps;

private:
    // The journal pointer may be null, in which case nothing is recorded.
    void Note(const char* what) {
        if (m_journal) m_journal->push_back(m_name + ":" + what);
    }

    std::string m_name;
    unsigned m_answers;
    std::vector<std::string>* m_journal;
    bool m_active = true;
    // Starts shown, so an object is registered with the first scene it is given.
    bool m_shown = true;
    TAnimationPtr m_animation;
    THolder<IObjectData> m_data;
    THolder<IScene> m_scene;
};

// A record whose CreateObject makes a CTestObject; the created objects stay reachable for checks.
class CTestObjectData : public IObjectData {
public:
    CTestObjectData(std::string name, unsigned answers, std::vector<std::string>* journal)
        : m_name(std::move(name)), m_answers(answers), m_journal(journal), m_keys(new TIDResourceKeys) {}

    // The new object is held locally and returned through result; created keeps only a raw
    // pointer, which is valid only while some holder of the object exists. SetData gives the
    // object this record, which its GetData then returns.
    TObjectAnimationPtr CreateObject() override {
        THolder<CTestObject> object(new CTestObject(m_name, m_answers, m_journal));
        created.push_back(object.Get());
        TObjectAnimationPtr result(static_cast<IObjectAnimation*>(object.Get()));
        result->SetData(THolder<IObjectData>(this));
        return result;
    }
    const std::string& GetName() override { return m_name; }
    THolder<TIDResourceKeys> GetIDResourceKeys() override { return m_keys; }

    std::vector<CTestObject*> created;  // not owning

private:
    std::string m_name;
    unsigned m_answers;
    std::vector<std::string>* m_journal;
    THolder<TIDResourceKeys> m_keys;
};

// A scene that only records registrations (raw pointers, so it keeps nothing alive).
class CTestScene : public IScene {
public:
    // Both lists use push_back, so adding the same object twice keeps two entries. The matching
    // Remove calls use std::erase, which drops every equal entry.
    void AddAnimation(TAnimationPtr animation) override { animations.push_back(animation.Get()); }
    void AddDrawable(TDrawablePtr drawable) override { drawables.push_back(drawable.Get()); }
    // All three creation calls return empty holders, so code that creates animations through this
    // scene always receives null.
    TAnimationPtr CreateAnimation(const std::string&) override { return {}; }
    TAnimationPtr CreateAnimationAt(const std::string&, const float&, const float&, const char*, int,
                                    const float&) override {
        return {};
    }
    TAnimationPtr CreateAnimationAtPoint(const std::string&, const TPoint<float>&, const char*, int,
                                         const float&) override {
        return {};
    }
    void Render() override {}
    void SortDrawables() override {}
    void RemoveAnimation(TAnimationPtr animation) override { std::erase(animations, animation.Get()); }
    void RemoveDrawable(TDrawablePtr drawable) override { std::erase(drawables, drawable.Get()); }
    // Does nothing and always reports success; the other control calls below are also no-ops.
    bool Update(const float&) override { return true; }
    void Clear() override {}
    void PauseSounds() override {}
    void ResumeSounds() override {}
    void StopSounds() override {}
    void SetUpdateEnabled(bool) override {}
    void MarkUnsorted() override {}
    void SetRenderEnabled(bool) override {}
    TSceneListenerList& GetListeners() override { return m_listeners; }
    // Returned by reference, so callers can reset or replace the attached object through it.
    THolder<CRefCount>& GetAttached() override { return m_attached; }
    const THolder<CRefCount>& GetAttachedConst() const override { return m_attached; }
    void SetAttached(THolder<CRefCount> attached) override { m_attached = std::move(attached); }

    std::vector<IAnimation*> animations;
    std::vector<IDrawable*> drawables;

private:
    TSceneListenerList m_listeners;
    THolder<CRefCount> m_attached;
};

}  // namespace ZQ::SceneTest
