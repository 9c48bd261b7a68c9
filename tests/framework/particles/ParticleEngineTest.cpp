/*
 * Exercises CQVParticleImpl with deterministic parameters: fractional emission carried between
 * frames, the pool cap, death after the lifetime, vertex output, bouncing off a collision segment,
 * velocity keys over age spans, clamping of degenerate values, the alpha wave band and the segment
 * emitter's fallback. A derived fixture writes particle files to disk and checks that
 * LoadParticleFile reads the header, emitter segments, collision segments and velocity keys in
 * that order, clamps their counts, and keeps the previous rate and key count when a file is short
 * or missing. The tests read and set engine fields such as m_params, m_pool and m_vertices
 * directly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "framework/base/EngineRef.h"
#include "framework/particles/ParticleImpl.h"
#include "framework/particles/ResumedFlag.h"
#include "platform/Log.h"

namespace ZQ::HGENS {
namespace {

// An engine with deterministic particles: fixed lifetime, size, no spread, emitter at the origin.
class CParticleEngineTest : public ::testing::Test {
protected:
    // Seeding with 7 and replacing the engine gives each test, and each explicit SetUp() call
    // inside a test, a fresh pool with the same random draws; equal minimum and maximum values for
    // lifetime and size, plus zero spread and start velocity, make every particle identical.
    void SetUp() override {
        hge->Random_Seed(7);
        engine = std::make_unique<CQVParticleImpl>();
        CParticleFileHeader& p = engine->m_params;
        p.lifeMin = p.lifeMax = 10.0f;
        p.spreadX = p.spreadY = 0.0f;
        p.startVx = p.startVy = 0.0f;
        p.sizeMin = p.sizeMax = 8.0f;
        p.endSize = 8.0f;
        p.startR = p.endR = 255.0f;
        p.startA = p.endA = 255.0f;
    }

    // One particle emitted in the first update.
    void EmitOne() {
        engine->m_params.rate = 1.0f;
        // The carry of 0.999 plus rate 1 × 0.01 s reaches 1.009, so the first update emits exactly
        // one particle; clearing m_emitting afterwards keeps it the only one.
        engine->m_accumulator = 0.999f;
        engine->Update(0.01f);
        engine->m_emitting = false;
        ASSERT_EQ(engine->m_liveCount, 1);
    }

    CEngineRef hge;
    std::unique_ptr<CQVParticleImpl> engine;
};

TEST_F(CParticleEngineTest, EmissionCarriesFractionsAndStopsAtThePool) {
    // At 10 per second a 0.025 s frame adds 0.25 of a particle, so the first one appears on the
    // fourth frame (4 × 0.25 = 1), the second on the eighth and the third on the twelfth; Update
    // returns the live count, and none dies in 0.3 s against a 10 s life.
    engine->m_params.rate = 10.0f;
    std::vector<int> counts;
    for (int frame = 0; frame < 12; ++frame)
        counts.push_back(engine->Update(0.025f));
    EXPECT_EQ(counts, (std::vector<int>{0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3}));

    // 100000 × 0.05 asks for 5000 particles; the count is capped at the pool size, and a second
    // frame with the pool already full stays at the cap.
    engine->m_params.rate = 100000.0f;
    EXPECT_EQ(engine->Update(0.05f), CQVParticleImpl::kMaxParticles);
    EXPECT_EQ(engine->Update(0.05f), CQVParticleImpl::kMaxParticles);
    engine->m_emitting = false;
    engine->m_params.rate = 0.0f;
    // Every particle dies once its age passes the lifetime, and no vertex is written for it.
    EXPECT_EQ(engine->Update(11.0f), 0);
}

TEST_F(CParticleEngineTest, VerticesCarrySizeColourAndPosition) {
    engine->m_params.startG = 128.0f;
    engine->m_params.startB = 64.0f;
    engine->m_params.startA = 200.0f;
    engine->m_params.endA = 200.0f;
    engine->m_params.endG = 128.0f;
    engine->m_params.endB = 64.0f;
    engine->MoveTo(30.0f, 40.0f);
    // 300 × 0.01 s emits three particles; with no spread or velocity, each vertex sits on the
    // emitter with the start size and colour.
    engine->m_params.rate = 300.0f;
    EXPECT_EQ(engine->Update(0.01f), 3);
    for (int i = 0; i < 3; ++i) {
        const hgePointVertex& v = engine->m_vertices[i];
        EXPECT_FLOAT_EQ(v.x, 30.0f);
        EXPECT_FLOAT_EQ(v.y, 40.0f);
        EXPECT_FLOAT_EQ(v.size, 8.0f);
        EXPECT_EQ(v.col, ARGB(200, 255, 128, 64));
    }
}

TEST_F(CParticleEngineTest, BounceFactorsOnACollisionSegment) {
    struct Case {
        float bounce;
        float vy;
    };
    // Moving at 100 per second, each 0.04 s step covers 4 units, so the second step would cross
    // the segment at y 5; the cases expect the vertical speed to end as (1 − bounce) × 100 while
    // the horizontal speed is kept.
    for (const Case c : {Case{2.0f, -100.0f}, Case{1.0f, 0.0f}, Case{0.0f, 100.0f}}) {
        SetUp();
        engine->m_params.startVy = 100.0f;
        engine->m_params.startVx = 50.0f;
        engine->m_params.bounce = c.bounce;
        engine->m_collisionSegments[0] = {-100.0f, 5.0f, 100.0f, 5.0f, 0.0f, -1.0f};
        engine->m_collisionSegmentCount = 1;
        EmitOne();
        engine->Update(0.04f);  // y 0 -> 4: no crossing yet
        EXPECT_NEAR(engine->m_pool[0].y, 4.0f, 1e-4f);
        engine->Update(0.04f);  // would reach 8: stays and bounces
        EXPECT_NEAR(engine->m_pool[0].y, 4.0f, 1e-4f) << c.bounce;
        EXPECT_NEAR(engine->m_pool[0].vy, c.vy, 1e-3f) << c.bounce;
        EXPECT_NEAR(engine->m_pool[0].vx, 50.0f, 1e-3f) << c.bounce;
    }
}

TEST_F(CParticleEngineTest, VelocityKeysGovernTheirAgeSpans) {
    engine->m_velocityKeys[0] = {{0, 0}, 0.1f, -999.0f, -999.0f};  // never consulted
    // Key times form consecutive age spans: key 1 steers towards (100, 0) until age 0.5 and key 2
    // towards (0, 100) until 1.5, so vx first grows while vy stays 0, the particle then turns
    // downwards, and after 1.5 s its velocity stops changing.
    engine->m_velocityKeys[1] = {{0, 0}, 0.5f, 100.0f, 0.0f};
    engine->m_velocityKeys[2] = {{0, 0}, 1.0f, 0.0f, 100.0f};
    engine->m_velocityKeyCount = 3;
    EmitOne();
    float vx = 0.0f;
    for (int i = 0; i < 10; ++i) {
        engine->Update(0.04f);
        EXPECT_GT(engine->m_pool[0].vx, vx);  // drawn towards key 1
        vx = engine->m_pool[0].vx;
    }
    EXPECT_NEAR(engine->m_pool[0].vy, 0.0f, 1e-4f);
    for (int i = 0; i < 30; ++i)
        engine->Update(0.04f);               // ages 0.41 .. 1.61
    EXPECT_GT(engine->m_pool[0].vy, 90.0f);  // key 2 turned it downwards
    EXPECT_LT(engine->m_pool[0].vx, 10.0f);
    const float after = engine->m_pool[0].vy;
    engine->Update(0.04f);  // beyond 1.5 s no key applies
    EXPECT_FLOAT_EQ(engine->m_pool[0].vy, after);

    SetUp();
    // A table holding only key 0 steers nothing, since key 0 is never applied.
    engine->m_velocityKeys[0] = {{0, 0}, 1.0f, 100.0f, 100.0f};
    engine->m_velocityKeyCount = 1;
    EmitOne();
    engine->Update(0.04f);
    EXPECT_FLOAT_EQ(engine->m_pool[0].vx, 0.0f);
}

TEST_F(CParticleEngineTest, DegenerateValuesStayFinite) {
    CParticleFileHeader& p = engine->m_params;
    // Zero lifetime, colours outside 0..255, a huge end value, a wide colour variation and a key
    // with a zero time span must still give finite vertices and deltas, with live colours kept
    // within 0..255.
    p.lifeMin = p.lifeMax = 0.0f;
    p.startR = 400.0f;
    p.startG = -30.0f;
    p.endB = 1e30f;
    p.colorVariation = 500.0f;
    p.rate = 100.0f;
    engine->m_velocityKeys[1] = {{0, 0}, 0.0f, 10.0f, 10.0f};
    engine->m_velocityKeyCount = 2;
    for (int i = 0; i < 5; ++i)
        engine->Update(0.02f);
    // Only the first m_liveCount vertices are written, so only those are checked.
    for (int i = 0; i < engine->m_liveCount; ++i) {
        const hgePointVertex& v = engine->m_vertices[i];
        EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.size));
    }
    for (const ParticleState& s : engine->m_pool) {
        if (!s.alive) continue;
        EXPECT_TRUE(s.r >= 0.0f && s.r <= 255.0f && s.g >= 0.0f && s.g <= 255.0f);
        EXPECT_TRUE(std::isfinite(s.db) && std::isfinite(s.sizeDelta));
    }
}

TEST_F(CParticleEngineTest, AlphaWaveStaysInItsBand) {
    // Even with start alpha 0 rising to an end alpha of 255, the wave must keep every drawn alpha
    // at or below 240 through 100 frames of 0.03 s.
    engine->m_params.alphaWave = 7.0f;
    engine->m_params.startA = 0.0f;  // the spawn frame shows the start alpha
    engine->m_params.rate = 50.0f;
    for (int i = 0; i < 100; ++i) {
        engine->Update(0.03f);
        for (int k = 0; k < engine->m_liveCount; ++k)
            EXPECT_LE(GETA(engine->m_vertices[k].col), 240u);
    }
}

TEST_F(CParticleEngineTest, SegmentEmitterWithoutSegmentsEmitsAtThePosition) {
    // Shape 3 with no emitter segments loaded falls back to the emitter position, whatever the
    // angle.
    engine->m_params.emitterShape = 3;
    engine->m_params.emitterAngle = 1.0f;
    engine->MoveTo(5.0f, 6.0f);
    EmitOne();
    EXPECT_FLOAT_EQ(engine->m_vertices[0].x, 5.0f);
    EXPECT_FLOAT_EQ(engine->m_vertices[0].y, 6.0f);
}

// Particle files on disk, below the working folder.
class CParticleFileTest : public CParticleEngineTest {
protected:
    // The name is recorded even when the file could not be opened, so TearDown removes whatever
    // was written to the working folder.
    std::string Write(const std::string& name, const std::vector<unsigned char>& bytes) {
        FILE* f = std::fopen(name.c_str(), "wb");
        EXPECT_NE(f, nullptr);
        if (f) {
            std::fwrite(bytes.data(), 1, bytes.size(), f);
            std::fclose(f);
        }
        m_files.push_back(name);
        return name;
    }
    void TearDown() override {
        for (const std::string& f : m_files)
            std::remove(f.c_str());
    }
    // Fills the table part with each byte's offset modulo 256, so records are not zero unless a
    // test overwrites them.
    static std::vector<unsigned char> File(CParticleFileHeader header, size_t tableBytes) {
        std::vector<unsigned char> bytes(sizeof(header) + tableBytes, 0);
        std::memcpy(bytes.data(), &header, sizeof(header));
        for (size_t i = sizeof(header); i < bytes.size(); ++i)
            bytes[i] = static_cast<unsigned char>(i);
        return bytes;
    }
    std::vector<std::string> m_files;
};

TEST_F(CParticleFileTest, LoadsTablesInOrderAndClampsCounts) {
    CParticleFileHeader h = engine->m_params;
    h.rate = 42.0f;
    h.emitterSegmentCount = 2;
    h.collisionSegmentCount = -5;
    h.velocityKeyCount = 3;
    // The offsets below assume a 160-byte header, 24-byte segment records and 20-byte velocity
    // keys; the collision table takes no bytes because its count of −5 is expected to load as 0,
    // so the keys follow the two emitter segments directly.
    std::vector<unsigned char> bytes = File(h, 2 * 24 + 3 * 20);
    const float x1 = 11.0f, vy = 99.0f;
    std::memcpy(&bytes[160 + 24], &x1, 4);                // second emitter segment
    std::memcpy(&bytes[160 + 48 + 2 * 20 + 16], &vy, 4);  // third key's vy
    engine->m_liveCount = 0;
    ASSERT_TRUE(LoadParticleFile(Write("pt_ok.qvp", bytes).c_str(), *engine));
    EXPECT_FLOAT_EQ(engine->m_params.rate, 42.0f);
    EXPECT_EQ(engine->m_emitterSegmentCount, 2);
    EXPECT_EQ(engine->m_collisionSegmentCount, 0);
    EXPECT_EQ(engine->m_velocityKeyCount, 3);
    EXPECT_FLOAT_EQ(engine->m_emitterSegments[1].x1, 11.0f);
    EXPECT_FLOAT_EQ(engine->m_velocityKeys[2].vy, 99.0f);

    h.emitterSegmentCount = 1000000;
    h.collisionSegmentCount = 0;
    h.velocityKeyCount = 0;
    // A huge emitter count is expected to clamp to kMaxRecords, and the 40 records written must
    // cover that clamped count for the load to succeed.
    ASSERT_TRUE(LoadParticleFile(Write("pt_big.qvp", File(h, 40 * 24)).c_str(), *engine));
    EXPECT_EQ(engine->m_emitterSegmentCount, CQVParticleImpl::kMaxRecords);
}

TEST_F(CParticleFileTest, RefusesShortAndMissingFiles) {
    CParticleFileHeader h = engine->m_params;
    h.rate = 5.0f;
    h.velocityKeyCount = 4;
    const float before = engine->m_params.rate;
    Platform::CLogCapture log;
    // A file declaring four keys but holding only three, a header cut to 100 bytes and a missing
    // file must each fail, leave the rate and the constructed key count of 1 unchanged, and name
    // the first two files in the log.
    EXPECT_FALSE(LoadParticleFile(Write("pt_short.qvp", File(h, 3 * 20)).c_str(), *engine));
    std::vector<unsigned char> header = File(h, 0);
    header.resize(100);
    EXPECT_FALSE(LoadParticleFile(Write("pt_header.qvp", header).c_str(), *engine));
    EXPECT_FALSE(LoadParticleFile("pt_missing.qvp", *engine));
    EXPECT_FLOAT_EQ(engine->m_params.rate, before);
    EXPECT_EQ(engine->m_velocityKeyCount, 1);
    EXPECT_NE(log.Contains("pt_short.qvp"), false);
    EXPECT_NE(log.Contains("pt_header.qvp"), false);
}

}  // namespace
}  // namespace ZQ::HGENS
