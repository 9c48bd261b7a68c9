#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "framework/scene/SpriteObject.h"
#include "platform/Log.h"
#include "tests/framework/scene/HandRecords.h"
#include "tests/framework/scene/ScenePackFixture.h"
#include "tests/support/WindowedEngine.h"

namespace ZQ::SceneTest {
namespace {

using Platform::CLogCapture;

// A drawable (and, when asked, a particle system) that records what the scene does to it.
class CFakeDrawable : public IDrawable, public IObjectAnimation, public IParticle, public CRefCount {
public:
    CFakeDrawable(int layer, std::vector<std::string>* journal, std::string name)
        : layer(layer), m_journal(journal), m_name(std::move(name)) {}

    int AddRef() override { return CRefCount::AddRef(); }
    int Release() override { return CRefCount::Release(); }
    bool QueryInterface(const int& iid, void** out) override {
        *out = nullptr;
        if (iid == IID_BASE) *out = static_cast<IBase*>(static_cast<IDrawable*>(this));
        if (iid == IID_DRAWABLE) *out = static_cast<IDrawable*>(this);
        if (iid == IID_OBJECT_ANIMATION) *out = static_cast<IObjectAnimation*>(this);
        if (iid == IID_PARTICLE) *out = static_cast<IParticle*>(this);
        if (!*out) return false;
        AddRef();
        return true;
    }

    // IDrawable
    void Detach() override {
        Note("detach");
        SetScene(nullptr);
    }
    void Render() override { Note("render"); }
    int GetLayer() const override { return layer; }
    const CRect* GetRect() override { return &m_rect; }
    THolder<IScene> GetScene() override { return m_scene; }
    bool IsShown() override { return true; }
    void SetScene(THolder<IScene> scene) override {
        TDrawablePtr self(static_cast<IDrawable*>(this));
        if (m_scene) m_scene->RemoveDrawable(self);
        m_scene = scene;
        if (m_scene) m_scene->AddDrawable(self);
        Note(scene ? "scene" : "no scene");
    }
    void SetShown(bool) override {}

    // IObjectAnimation (only Update matters here)
    bool IsActive() override { return true; }
    const std::string& GetName() override { return m_name; }
    THolder<IObjectData> GetData() override { return {}; }
    TAnimationPtr GetAnimation() override { return {}; }
    void SetData(THolder<IObjectData>) override {}
    void SetAnimation(TAnimationPtr) override {}
    void SetActive(bool) override {}
    bool Update(const float&) override {
        Note("update");
        return true;
    }

    // IParticle
    bool IsStandalone() override { return standalone; }
    bool IsAlive() override { return alive; }
    void SetEmitting(bool) override {}

    int layer;
    bool standalone = true;
    bool alive = true;

private:
    void Note(const std::string& what) {
        if (m_journal) m_journal->push_back(m_name + " " + what);
    }

    std::vector<std::string>* m_journal;
    std::string m_name;
    CRect m_rect;
    THolder<IScene> m_scene;
};

class SceneTest : public CPackTest {
protected:
    THolder<CFakeDrawable> Fake(int layer, const std::string& name) {
        return THolder<CFakeDrawable>(new CFakeDrawable(layer, &journal, name));
    }
    static TDrawablePtr AsDrawable(const THolder<CFakeDrawable>& fake) {
        return TDrawablePtr::From(static_cast<IDrawable*>(fake.Get()));
    }
    std::vector<std::string> Order() const {
        std::vector<std::string> names;
        for (const TDrawablePtr& d : scene->GetDrawables())
            names.push_back(TObjectAnimationPtr::From(d.Get())->GetName());
        return names;
    }

    std::vector<std::string> journal;
};

class CListener : public ISceneListener {
public:
    void Update(const float& dt) override { steps.push_back(dt); }
    std::vector<float> steps;
};

TEST_F(SceneTest, SortKeepsEqualLayersInInsertionOrder) {
    const std::vector<int> layers = {3, 1, 3, 0, 1, 3};
    std::vector<THolder<CFakeDrawable>> fakes;
    for (size_t i = 0; i < layers.size(); ++i) {
        fakes.push_back(Fake(layers[i], std::string(1, static_cast<char>('a' + i))));
        scene->AddDrawable(AsDrawable(fakes.back()));
    }
    const std::vector<std::string> expected = {"d", "b", "e", "a", "c", "f"};
    for (int pass = 0; pass < 3; ++pass) {
        scene->SortDrawables();
        EXPECT_EQ(Order(), expected);
    }
    // Added after the update: drawn last until the next update sorts it in.
    THolder<CFakeDrawable> late = Fake(-5, "g");
    scene->AddDrawable(AsDrawable(late));
    EXPECT_TRUE(scene->NeedsSort());
    EXPECT_EQ(Order().back(), "g");
    scene->Update(16.0f);
    EXPECT_EQ(Order().front(), "g");
    scene->Clear();
}

TEST_F(SceneTest, RemoveDrawableErasesEveryEntryOfTheObject) {
    THolder<CFakeDrawable> twice = Fake(0, "twice");
    THolder<CFakeDrawable> other = Fake(0, "other");
    scene->AddDrawable(AsDrawable(twice));
    scene->AddDrawable(AsDrawable(other));
    scene->AddDrawable(AsDrawable(twice));
    scene->RemoveDrawable(AsDrawable(twice));
    EXPECT_EQ(Order(), std::vector<std::string>{"other"});
    scene->RemoveDrawable(AsDrawable(twice));  // nothing left to remove
    scene->RemoveDrawable(AsDrawable(other));
    EXPECT_TRUE(scene->GetDrawables().empty());
}

TEST_F(SceneTest, FinishedAnimationIsDroppedInTheFrameItsTrackRanOut) {
    TAnimationPtr once = scene->CreateAnimationAt("scene_tests.once", 50.0f, 60.0f, "all", 1, 0.0f);
    ASSERT_TRUE(once);
    EXPECT_EQ(once->GetPosition()->x, 50.0f);
    ASSERT_EQ(scene->GetAnimations().size(), 1u);
    ASSERT_EQ(scene->GetDrawables().size(), 1u);
    for (int i = 0; i < 3; ++i)
        scene->Update(100.0f);  // 100, 200, 299
    EXPECT_EQ(scene->GetAnimations().size(), 1u);
    scene->Update(100.0f);  // the pass ends: finished and dropped at once
    EXPECT_TRUE(once->IsFinished());
    EXPECT_TRUE(scene->GetAnimations().empty());
    EXPECT_TRUE(scene->GetDrawables().empty());  // cleared: its objects left the scene
    EXPECT_EQ(once->GetDrawableCount(), 0u);
    EXPECT_FALSE(once->GetOwner());
}

// Destroys another animation when the one it listens to finishes, and counts finishes.
class CFinishListener {
public:
    void OnFinished(TAnimationPtr) {
        ++finished;
        if (victim) victim->Destroy();
    }
    TAnimationPtr victim;
    int finished = 0;
};

TEST_F(SceneTest, AnAnimationDestroyedDuringTheUpdateIsNotUpdatedAfterwards) {
    TAnimationPtr first = scene->CreateAnimationAt("scene_tests.once", 50.0f, 60.0f, "all", 1, 0.0f);
    TAnimationPtr second = scene->CreateAnimationAt("scene_tests.once", 50.0f, 60.0f, "all", 1, 0.0f);
    ASSERT_TRUE(first && second);
    CFinishListener killer, witness;
    killer.victim = second;
    first->GetFinishedDelegates().Subscribe(&killer, &CFinishListener::OnFinished);
    second->GetFinishedDelegates().Subscribe(&witness, &CFinishListener::OnFinished);
    for (int i = 0; i < 3; ++i)
        scene->Update(100.0f);  // both at the end of their track
    const float time = *second->GetTime();
    scene->Update(100.0f);  // the first one's pass ends and destroys the second before its turn
    EXPECT_EQ(killer.finished, 1);
    EXPECT_EQ(witness.finished, 0) << "a destroyed animation fired its delegates";
    EXPECT_FALSE(second->IsStopped()) << "a destroyed animation was updated";
    EXPECT_EQ(*second->GetTime(), time);
    EXPECT_TRUE(scene->GetAnimations().empty());
    killer.victim.Reset();
}

// Runs a step of its own when the animation it listens to finishes.
class CFinishAction {
public:
    void OnFinished(TAnimationPtr) {
        if (act) act();
    }
    std::function<void()> act;
};

// The pass walks the scene's own list: whatever a finished delegate does to the scene, the
// animation being updated stays alive through its call, the pass goes on, and one added waits for
// the next pass.
TEST_F(SceneTest, AnUpdatePassSurvivesWhatAFinishedDelegateDoesToTheScene) {
    enum EWhat { DestroyItself, AddAnother, ClearScene };
    const std::pair<const char*, EWhat> cases[] = {
        {"destroys itself", DestroyItself}, {"adds another", AddAnother}, {"clears the scene", ClearScene}};
    for (const auto& [name, what] : cases) {
        SCOPED_TRACE(name);
        THolder<HGENS::CScene> own(new HGENS::CScene);
        TAnimationPtr first = own->CreateAnimationAt("scene_tests.once", 0.0f, 0.0f, "all", 1, 0.0f);
        TAnimationPtr second = own->CreateAnimationAt("scene_tests.once", 0.0f, 0.0f, "all", 1, 0.0f);
        ASSERT_TRUE(first && second);
        // The second runs 100 ms behind the first, so it is still playing when the first ends.
        own->Update(0.0f);
        second->SetTrack("all", 1, true);
        TAnimationPtr added;
        CFinishAction action;
        action.act = [&, what = what] {
            if (what == DestroyItself) first->Destroy();
            if (what == AddAnother)
                added = own->CreateAnimationAt("scene_tests.once", 0.0f, 0.0f, "all", 1, 0.0f);
            if (what == ClearScene) own->Clear();
        };
        first->GetFinishedDelegates().Subscribe(&action, &CFinishAction::OnFinished);
        for (int i = 0; i < 3; ++i)
            own->Update(100.0f);
        second->SetTrack("all", 1, true);  // back to its start: 100 ms after this pass, if updated
        own->Update(100.0f);               // the first one's track ends in this pass
        EXPECT_TRUE(first->IsFinished());
        // A cleared animation stays in the list, empty: the pass goes on over it as over any other.
        EXPECT_EQ(*second->GetTime(), 100.0f) << "the pass did not go on after the first one";
        if (what == AddAnother) {
            ASSERT_TRUE(added);
            EXPECT_EQ(*added->GetTime(), 0.0f) << "added in the pass and updated in it";
            own->Update(100.0f);
            EXPECT_EQ(*added->GetTime(), 100.0f);
        }
        const std::vector<TAnimationPtr>& left = own->GetAnimations();
        EXPECT_EQ(std::find(left.begin(), left.end(), first), left.end());
        EXPECT_EQ(std::find(left.begin(), left.end(), TAnimationPtr()), left.end()) << "a gap stayed";
        first->GetFinishedDelegates().Remove(&action, &CFinishAction::OnFinished);
        own->Clear();
    }
}

TEST_F(SceneTest, CreateAnimationAtWithADelayStaysHiddenDuringIt) {
    TAnimationPtr late = scene->CreateAnimationAt("scene_tests.once", 50.0f, 60.0f, "all", 1, 100.0f);
    ASSERT_TRUE(late);
    auto* sprite = dynamic_cast<HGENS::CSpriteObject*>(late->FindObject("_check").Get());
    ASSERT_NE(sprite, nullptr);
    EXPECT_FALSE(late->IsVisible());
    scene->Update(60.0f);
    EXPECT_FALSE(late->IsVisible());
    EXPECT_EQ(*late->GetTime(), 0.0f);
    scene->Update(60.0f);  // the delay runs out: shown from this frame, moving from the next
    EXPECT_TRUE(late->IsVisible());
    EXPECT_EQ(*late->GetTime(), 0.0f);
    scene->Update(60.0f);
    EXPECT_EQ(*late->GetTime(), 60.0f);
    EXPECT_TRUE(sprite->GetSprite());
    EXPECT_FALSE(scene->CreateAnimationAt("scene_tests.nope", 0, 0, "all", 1, 0.0f));
}

// Asked for, every five seconds of game time, with updating off too, a line with the engine's count of real
// frames in the last real second: with a fixed step of 50 ms, updates per second of game time
// would always read 20. The loop runs its frames about 12 ms apart for 1.2 s.
TEST(SceneFrameRateTest, TheLineEveryFiveSecondsCountsRealFramesPerRealSecond) {
    Platform::SetFrameStats(true);
    TestSupport::CWindowedEngine window(16);
    window.Open([](HGE* hge) { hge->System_SetStateInt(HGE_FIXEDSTEPMS, 50); });
    if (!window.IsOpen()) return;
    struct CRun {
        HGE* hge = nullptr;
        THolder<HGENS::CScene> scene{new HGENS::CScene};
        CLogCapture log;
        int frames = 0;
        int lineFrame = 0;  // the frame whose update wrote the line
        int engineFps = 0;  // the engine's figure in that frame
    };
    static CRun* run;
    CRun state;
    run = &state;
    state.hge = window.Engine();
    state.scene->SetUpdateEnabled(false);
    HGENS::CScene::ResetFrameCounters();
    state.hge->System_SetStateFunc(HGE_FRAMEFUNC, [] {
        std::this_thread::sleep_for(std::chrono::milliseconds(12));
        run->scene->Update(50.0f);
        ++run->frames;
        if (!run->lineFrame && run->log.Contains("FPS:")) {
            run->lineFrame = run->frames;
            run->engineFps = run->hge->Timer_GetFPS();
        }
        return run->frames == 101;
    });
    EXPECT_TRUE(state.hge->System_Start());
    state.hge->System_SetStateFunc(HGE_FRAMEFUNC, nullptr);
    EXPECT_EQ(state.lineFrame, 101) << "the first line comes once 5000 ms are past";
    ASSERT_GT(state.engineFps, 0);
    EXPECT_TRUE(state.log.Contains("FPS:" + std::to_string(state.engineFps) +
                                   "\t, AnimationCount 0, DrawableCount 0"));
    run = nullptr;
    Platform::SetFrameStats(false);
}

TEST_F(SceneTest, ListenersAttachedAndSwitches) {
    THolder<CListener> listener(new CListener);
    scene->GetListeners().push_back(THolder<ISceneListener>(listener.Get()));
    scene->Update(12.0f);
    scene->SetUpdateEnabled(false);
    scene->Update(13.0f);
    EXPECT_EQ(listener->steps, std::vector<float>{12.0f});
    scene->GetListeners().clear();

    THolder<CFakeDrawable> fake = Fake(0, "f");
    scene->AddDrawable(AsDrawable(fake));
    scene->SetRenderEnabled(false);
    scene->Render();
    scene->SetRenderEnabled(true);
    scene->Render();
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "f render"), 1);

    THolder<CRefCount> attached(new CListener);
    scene->SetAttached(attached);
    EXPECT_EQ(attached->GetRefCount(), 2);
    scene->SetAttached(nullptr);
    EXPECT_EQ(attached->GetRefCount(), 1);
    scene->Clear();
    EXPECT_NE(std::find(journal.begin(), journal.end(), "f detach"), journal.end());
}

TEST_F(SceneTest, StandaloneRegistryUpdatesLiveSystemsAndLetsDoneOnesGo) {
    TStandaloneParticleRegistry& registry = StandaloneParticleRegistry();
    ASSERT_TRUE(registry.empty());
    THolder<CFakeDrawable> live = Fake(0, "live");
    THolder<CFakeDrawable> dead = Fake(0, "dead");
    dead->alive = false;
    THolder<CFakeDrawable> owned = Fake(0, "owned");  // belongs to an animation that updates it
    owned->standalone = false;
    CFakeDrawable* orphan = new CFakeDrawable(0, &journal, "orphan");  // its animation let it go
    orphan->standalone = false;
    for (CFakeDrawable* system : {live.Get(), dead.Get(), owned.Get(), orphan})
        RegisterStandaloneParticle(TParticlePtr::From(static_cast<IParticle*>(system)));
    dead->SetScene(THolder<IScene>(scene.Get()));
    journal.clear();

    scene->Update(16.0f);
    EXPECT_EQ(journal, (std::vector<std::string>{"live update", "dead no scene"}));
    ASSERT_EQ(registry.size(), 2u);  // the dead one and the one nobody else holds are gone
    EXPECT_EQ(registry[0].Get(), static_cast<IParticle*>(live.Get()));
    EXPECT_EQ(registry[1].Get(), static_cast<IParticle*>(owned.Get()));
    EXPECT_EQ(dead->GetRefCount(), 1);
    EXPECT_TRUE(scene->GetDrawables().empty());

    live->SetScene(THolder<IScene>(scene.Get()));
    journal.clear();
    scene->Clear();  // every registered system leaves its scene, whichever scene it is in
    EXPECT_TRUE(registry.empty());
    EXPECT_EQ(journal, (std::vector<std::string>{"live no scene", "owned no scene"}));
}

TEST_F(SceneTest, ClearAndReleaseFreeEveryObjectKind) {
    const int before = CLiveObjectCounter::Count();
    {
        THolder<HGENS::CScene> own(new HGENS::CScene);
        for (const char* name : {"scene_tests.host", "scene_tests.clip", "scene_tests.text_align",
                                 "scene_tests.wobble", "effects.sparkle", "effects.jingle", "menu.panel"}) {
            TAnimationPtr animation = own->CreateAnimation(name);
            ASSERT_TRUE(animation) << name;
            if (!animation->Play("all", 0, false)) animation->Play("_show", 0, false);
        }
        for (int i = 0; i < 40; ++i)
            own->Update(16.0f);
        EXPECT_GT(CLiveObjectCounter::Count(), before + 10);
        own->Clear();
    }
    EXPECT_EQ(CLiveObjectCounter::Count(), before);
}

}  // namespace
}  // namespace ZQ::SceneTest
