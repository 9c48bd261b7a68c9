/*
 * Tests particle effects at two levels. CStandaloneParticleTest drives CQVParticle effects through
 * the stand-alone registry alone, checking delay, lifetime, following an animation and interface
 * queries. CParticlePackTest plays sample-pack effects in a scene on a fixed 16 ms engine step,
 * checking loaded parameters, emission commands, collisions, opacity and what gets drawn. Both
 * fixtures restore the shared registry, engine settings or ResumedFlag in TearDown.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "framework/base/EngineRef.h"
#include "framework/model/AnimationData.h"
#include "framework/particles/AnimationParticle.h"
#include "framework/particles/ResumedFlag.h"
#include "framework/particles/StandaloneParticle.h"
#include "framework/scene/AnimationObject.h"
#include "framework/scene/Scene.h"
#include "tests/framework/scene/HandRecords.h"
#include "tests/framework/scene/ScenePackFixture.h"
#include "tests/support/TempFolder.h"

namespace ZQ::HGENS {
namespace {

// Stand-alone effects driven by the registry the way every scene update drives them. A missing
// file leaves the engine's defaults: 10 particles a second living 1 to 6 s.
class CStandaloneParticleTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fixed seed makes particle counts repeat from run to run.
        hge->Random_Seed(11);
        scene = new CScene;
    }
    void TearDown() override {
        // The registry outlives each test, so it is emptied before the next one starts.
        ClearStandaloneParticles(StandaloneParticleRegistry());
        scene.Reset();
    }

    // Frames of 100 ms through the registry.
    void Run(int frames) {
        for (int i = 0; i < frames; ++i)
            UpdateStandaloneParticles(StandaloneParticleRegistry(), 100.0f);
    }

    bool InScene(IDrawable* drawable) const {
        for (const TDrawablePtr& d : scene->GetDrawables())
            if (d.Get() == drawable) return true;
        return false;
    }

    CEngineRef hge;
    THolder<CScene> scene;
};

TEST_F(CStandaloneParticleTest, DelayHoldsStillThenLifetimeEndsEmission) {
    THolder<CQVParticle> effect;
    CreateParticle(effect, "pt_missing.qvp", 2.0f, false);
    effect->m_delay = 500.0f;
    effect->SetScene(scene);
    ASSERT_TRUE(InScene(effect.Get()));

    // Five frames of 100 ms use up the 500 ms delay exactly.
    Run(5);  // the delay: no particle, the lifetime does not run
    EXPECT_EQ(effect->m_liveCount, 0);
    EXPECT_FLOAT_EQ(effect->m_remainingLifetime, 2.0f);

    // 1.9 s of the 2 s lifetime; at 10 particles a second, each living at least 1 s, more than 10
    // are alive.
    Run(19);
    EXPECT_TRUE(effect->m_emitting);
    EXPECT_GT(effect->m_liveCount, 10);
    Run(1);  // 2 s after the delay
    EXPECT_FALSE(effect->m_emitting);
    EXPECT_FLOAT_EQ(effect->m_remainingLifetime, 0.0f);
    EXPECT_TRUE(effect->IsAlive());  // its particles finish their lives

    // 61 frames are 6.1 s, past the longest 6 s life.
    Run(61);  // the longest life is 6 s
    EXPECT_FALSE(effect->IsAlive());
    // The registry drops a dead effect one update later, taking it out of the scene and the
    // registry.
    Run(1);
    EXPECT_FALSE(InScene(effect.Get()));
    EXPECT_EQ(std::count(StandaloneParticleRegistry().begin(), StandaloneParticleRegistry().end(),
                         TParticlePtr(static_cast<IParticle*>(effect.Get()))),
              0);
}

TEST_F(CStandaloneParticleTest, EndlessEffectEmitsUntilStopped) {
    THolder<CQVParticle> effect;
    CreateParticle(effect, "pt_missing.qvp", -1.0f, false);
    Run(300);
    EXPECT_TRUE(effect->m_emitting);
    EXPECT_FLOAT_EQ(effect->m_remainingLifetime, -1.0f);
    effect->SetEmitting(false);
    Run(61);
    EXPECT_FALSE(effect->IsAlive());
}

TEST_F(CStandaloneParticleTest, FollowsItsAnimationAndDetachesWhenDone) {
    THolder<CAnimationData> data(new CAnimationData("host"));
    data->AddNamedPart(THolder<INamedPart>(new CNamedPart("all", 0.0f, 1000.0f, 0)));
    THolder<CAnimationObject> animation(new CAnimationObject);
    animation->SetData(data);
    animation->SetXY(50.0f, 60.0f);

    THolder<CQVParticle> effect;
    CreateParticle(effect, "pt_missing.qvp", 0.5f, true);
    effect->m_joinsAnimation = false;  // follows without being one of the animation's objects
    effect->SetAnimation(TAnimationPtr(static_cast<IAnimation*>(animation.Get())));
    EXPECT_TRUE(effect->IsStandalone());
    // The first frame copies the animation's position (50,60) into the effect.
    Run(1);
    EXPECT_FLOAT_EQ(effect->m_x, 50.0f);
    EXPECT_FLOAT_EQ(effect->m_y, 60.0f);
    // 0.6 s in all, past the 0.5 s lifetime: emission stops and the effect lets go of the
    // animation.
    Run(5);
    EXPECT_FALSE(effect->m_emitting);
    EXPECT_FALSE(effect->GetAnimation());

    // Joining makes the animation its updater: the registry leaves it alone.
    THolder<CQVParticle> member;
    CreateParticle(member, "pt_missing.qvp", -1.0f, false);
    member->SetAnimation(TAnimationPtr(static_cast<IAnimation*>(animation.Get())));
    EXPECT_FALSE(member->IsStandalone());
    Run(10);
    EXPECT_EQ(member->m_liveCount, 0);
    // The member is detached and the animation cleared before the holders release them at scope
    // end.
    member->SetAnimation({});
    animation->Clear();
}

TEST_F(CStandaloneParticleTest, BothObjectsAnswerTheirInterfaces) {
    THolder<CQVParticle> standalone;
    CreateParticle(standalone, "pt_missing.qvp", -1.0f, false);
    THolder<CQVFParticle> object(new CQVFParticle);
    for (IBase* base : {static_cast<IBase*>(static_cast<IDrawable*>(standalone.Get())),
                        static_cast<IBase*>(static_cast<IDrawable*>(object.Get()))}) {
        // Each successful query is balanced by the Release below.
        for (int iid : {IID_BASE, IID_OBJECT_ANIMATION, IID_DRAWABLE, IID_PARTICLE}) {
            void* out = nullptr;
            ASSERT_TRUE(base->QueryInterface(iid, &out)) << iid;
            EXPECT_NE(out, nullptr);
            base->Release();
        }
        // out starts non-null, so the test can see a failed query write null.
        void* out = &out;
        EXPECT_FALSE(base->QueryInterface(IID_SPRITE, &out));
        EXPECT_EQ(out, nullptr);
    }
    // A bare CQVFParticle outside any animation is stand-alone, and with no emission it is not
    // alive.
    EXPECT_TRUE(TParticlePtr::From(static_cast<IDrawable*>(object.Get()))->IsStandalone());
    EXPECT_FALSE(object->IsAlive());
}

bool IdleFrame() {
    return false;
}

// Animations with particle objects from the sample pack, on the fixed-step clock: the particle
// objects advance by the engine's frame time.
class CParticlePackTest : public SceneTest::CPackPixelTest {
protected:
    void SetUp() override {
        SceneTest::CPackPixelTest::SetUp();
        // If the base skipped or failed, nothing is changed and m_steps stays false, so TearDown
        // leaves the step setting alone.
        if (IsSkipped() || HasFatalFailure()) return;
        hge->System_SetStateInt(HGE_FIXEDSTEPMS, 16);
        hge->System_SetStateFunc(HGE_FRAMEFUNC, IdleFrame);
        hge->Random_Seed(5);
        m_steps = true;
    }
    void TearDown() override {
        if (m_steps) hge->System_SetStateInt(HGE_FIXEDSTEPMS, 0);
        // Restored because a test clears it to mimic a suspended window.
        ResumedFlag = true;
        SceneTest::CPackPixelTest::TearDown();
    }

    void Step(int frames) {
        for (int i = 0; i < frames; ++i) {
            // One fixed 16 ms engine step and a scene update of the same 16 ms, so both clocks
            // agree.
            hge->System_Step();
            scene->Update(16.0f);
        }
    }

    // The particle object of an animation (the script does not name them).
    static CQVFParticle* ParticleOf(const TAnimationPtr& animation) {
        // Gives the first CQVFParticle among the drawables, or null for a null animation or one
        // without a particle object.
        for (unsigned i = 0; animation && i < animation->GetDrawableCount(); ++i)
            if (auto* particle = dynamic_cast<CQVFParticle*>(animation->GetDrawable(i).Get()))
                return particle;
        return nullptr;
    }

    TAnimationPtr PlayEffect(const std::string& name, float x = 128.0f, float y = 128.0f) {
        TAnimationPtr animation = scene->CreateAnimation("effects." + name);
        EXPECT_TRUE(animation) << name;
        if (!animation) return animation;
        animation->SetXY(x, y);
        animation->Play("all", 1, true);
        return animation;
    }

    // The bounding box of the pixels that differ from the clear colour.
    struct CInk {
        // Starts inverted, so the first inked pixel sets all four edges; Any only checks right.
        int left = kSize, top = kSize, right = -1, bottom = -1;
        bool Any() const { return right >= 0; }
    };
    CInk Ink() const {
        CInk ink;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x)
                if (Pixel(x, y) != kClear) {
                    ink.left = std::min(ink.left, x);
                    ink.right = std::max(ink.right, x);
                    ink.top = std::min(ink.top, y);
                    ink.bottom = std::max(ink.bottom, y);
                }
        return ink;
    }

private:
    bool m_steps = false;
};

TEST_F(CParticlePackTest, SparkleLoadsItsFileAndTextureThenRunsOutWhenLetGo) {
    TAnimationPtr animation = PlayEffect("sparkle");
    CQVFParticle* sparks = ParticleOf(animation);
    ASSERT_NE(sparks, nullptr);
    // The extra reference keeps the object alive after the scene lets the animation go.
    TParticlePtr keep(static_cast<IParticle*>(sparks));
    Step(1);
    CQVParticleImpl reference;
    // The same file loaded directly gives the parameters to compare against.
    ASSERT_TRUE(LoadParticleFile("Particle\\0.PSI", reference));
    EXPECT_FLOAT_EQ(sparks->GetEngine().m_params.rate, reference.m_params.rate);
    EXPECT_FLOAT_EQ(sparks->GetEngine().m_params.lifeMax, reference.m_params.lifeMax);
    EXPECT_NE(sparks->GetEngine().m_texture, 0u);
    EXPECT_TRUE(sparks->GetEngine().m_emitting);  // command 1

    // 41 frames in all, about 656 ms, well inside the 1.5 s animation.
    Step(40);
    EXPECT_TRUE(sparks->IsAlive());
    Draw();
    EXPECT_TRUE(Ink().Any());

    // The animation ends after 1.5 s: the scene lets it go, the object stops emitting and stays
    // in the registry's care until its last particle has died.
    Step(60);
    EXPECT_FALSE(sparks->GetAnimation());
    EXPECT_FALSE(sparks->GetEngine().m_emitting);
    EXPECT_TRUE(sparks->IsStandalone());
    Step(200);
    EXPECT_FALSE(sparks->IsAlive());
    EXPECT_FALSE(sparks->GetScene());
}

TEST_F(CParticlePackTest, ShowerStopsOnItsCommandAndBouncesOffTheFloor) {
    // The floor is in screen coordinates (it does not follow the emitter): 100 px below the top.
    TAnimationPtr animation = PlayEffect("shower", 128.0f, 0.0f);
    CQVFParticle* drops = ParticleOf(animation);
    ASSERT_NE(drops, nullptr);
    Step(1);
    const CQVParticleImpl& engine = drops->GetEngine();
    ASSERT_GE(engine.m_collisionSegmentCount, 1);
    ASSERT_GE(engine.m_velocityKeyCount, 2);
    const CParticleCollisionSegment& floor = engine.m_collisionSegments[0];
    // The lower end of the segment is taken as the floor, which also covers a tilted segment.
    const float floorY = std::max(floor.y1, floor.y2);
    float lowest = -1e9f;
    int bounced = 0;
    for (int frame = 0; frame < 70; ++frame) {  // 1.1 s of emission
        Step(1);
        for (int i = 0; i < engine.m_liveCount; ++i)
            lowest = std::max(lowest, engine.m_vertices[i].y);
        for (const ParticleState& p : engine.m_pool)
            if (p.alive && p.vy < 0.0f && p.y > floorY - 30.0f) ++bounced;
    }
    EXPECT_TRUE(engine.m_emitting);
    EXPECT_LE(lowest, floorY + 0.5f);
    EXPECT_GT(bounced, 0);
    // 81 frames are about 1.3 s.
    Step(10);  // past 1.2 s: command 2
    EXPECT_FALSE(engine.m_emitting);
    EXPECT_GT(engine.m_liveCount, 0);
}

TEST_F(CParticlePackTest, RecordWithoutCommandsStopsOnItsFirstPicture) {
    // "Particle\7.PSI" on disk, in a folder of the test's own: the pack has no such number.
    const TestSupport::CTempFolder folder("quillory-particle");
    // The temporary folder becomes the working folder, so the relative "Particle/7.PSI" is written
    // there.
    const TestSupport::CWorkingFolder working(folder.Path());
    CParticleFileHeader header = DefaultParticleHeader();
    // A distinctive rate proves that this file, not a default, was read.
    header.rate = 77.0f;
    std::filesystem::create_directory("Particle");
    std::FILE* file = std::fopen("Particle/7.PSI", "wb");
    ASSERT_NE(file, nullptr);
    std::fwrite(&header, sizeof(header), 1, file);
    std::fclose(file);

    SceneTest::CHandRecords hand(resource);
    THolder<CAnimationData> data = hand.Animation("seven", 1000.0f, 0);
    THolder<CParticleObjectData> record(new CParticleObjectData);
    // The ID key 7 is expected to select Particle\7.PSI; the opacity key 0.5 is checked on emitted
    // alpha below.
    SceneTest::Key(record->GetIDResourceKeys(), 7, PARAM_KIND_HOLD, 0.0f);
    SceneTest::Key(record->GetParticleSpriteKeys(), 8, PARAM_KIND_HOLD, 0.0f);
    SceneTest::Key(record->GetOpaqueKeys(), 0.5f, PARAM_KIND_HOLD, 0.0f);
    data->AddObjectData(record);

    TAnimationPtr animation = scene->CreateAnimation("hand.seven");
    ASSERT_TRUE(animation);
    animation->Play("all", 0, false);
    CQVFParticle* particle = ParticleOf(animation);
    ASSERT_NE(particle, nullptr);
    Step(1);
    EXPECT_FLOAT_EQ(particle->GetEngine().m_params.rate, 77.0f);
    EXPECT_FALSE(particle->GetEngine().m_emitting);
    particle->SetEmitting(true);  // a request only: the command channel governs emission
    Step(10);
    EXPECT_EQ(particle->GetEngine().m_liveCount, 0);
    EXPECT_FALSE(particle->IsAlive());

    // Emitting by hand: the object's opacity halves the alpha of new particles; hiding it takes
    // it out of the scene while the simulation goes on.
    CQVParticleImpl& engine = particle->GetEngine();
    // With the object's opacity 0.5, a start alpha of 200 gives 100 in the vertex colour, while
    // the parameter itself stays 200.
    engine.m_params.startA = engine.m_params.endA = 200.0f;
    engine.m_emitting = true;
    Step(1);
    ASSERT_GT(engine.m_liveCount, 0);
    EXPECT_EQ(GETA(engine.m_vertices[0].col), 100u);
    EXPECT_FLOAT_EQ(engine.m_params.startA, 200.0f);
    particle->SetShown(false);
    EXPECT_EQ(std::count(scene->GetDrawables().begin(), scene->GetDrawables().end(),
                         TDrawablePtr(static_cast<IDrawable*>(particle))),
              0);
    const int live = engine.m_liveCount;
    Step(5);
    // While hidden, the simulation still runs and the live count grows.
    EXPECT_GT(engine.m_liveCount, live);
}

TEST_F(CParticlePackTest, BurstLightsARoundAreaAroundItsEmitter) {
    THolder<CQVParticle> burst;
    CreateParticle(burst, "Particle\\statistics.qvp", 0.3f, true);
    ASSERT_NE(burst->m_texture, 0u);
    burst->SetScene(scene);
    burst->MoveTo(128.0f, 128.0f);
    // 12 frames of 16 ms, about 192 ms of the 0.3 s lifetime.
    Step(12);
    EXPECT_GT(burst->m_liveCount, 20);

    ResumedFlag = false;  // a suspended window draws no particles
    Draw();
    EXPECT_FALSE(Ink().Any());
    ResumedFlag = true;
    Draw();
    const CInk ink = Ink();
    ASSERT_TRUE(ink.Any());
    EXPECT_NE(Pixel(128, 128), kClear);
    // The corners stay clear, so the light is confined around the emitter.
    EXPECT_FALSE(Inked(0, 0, 16, 16));
    EXPECT_FALSE(Inked(kSize - 16, kSize - 16, kSize, kSize));
    const int width = ink.right - ink.left, height = ink.bottom - ink.top;
    EXPECT_GT(width, 40);
    // Width within a third of height means roughly round; the centre must lie within 16 px of the
    // emitter at (128,128).
    EXPECT_NEAR(width, height, width / 3);
    EXPECT_NEAR((ink.left + ink.right) / 2, 128, 16);
    EXPECT_NEAR((ink.top + ink.bottom) / 2, 128, 16);
    // The effect is released before the fixture's TearDown clears the scene.
    burst.Reset();
}

}  // namespace
}  // namespace ZQ::HGENS
