// The compiled sources read back through the engine's own loader, by the pack-relative names the
// game uses; each test runs in the folder that holds "Particle/".
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "framework/base/EngineRef.h"
#include "framework/particles/ParticleImpl.h"

namespace ZQ::HGENS {
namespace {

class CParticleGenTest : public ::testing::Test {
protected:
    CEngineRef hge;
    CQVParticleImpl engine;
};

TEST_F(CParticleGenTest, FileReadsBackAsWritten) {
    ASSERT_TRUE(LoadParticleFile("Particle\\every_table.qvp", engine));
    const CParticleFileHeader& p = engine.m_params;
    const CParticleFileHeader d = DefaultParticleHeader();
    EXPECT_FLOAT_EQ(p.velC, -3.5f);
    EXPECT_EQ(p.blend, 1);
    EXPECT_FLOAT_EQ(p.rate, 2000.0f);
    EXPECT_EQ(p.emitterShape, 3);
    EXPECT_EQ(p.spreadShape, 2);
    EXPECT_FLOAT_EQ(p.emitterAngle, 0.25f);
    // Absent keys keep the defaults, on both sides of the overridden fields.
    EXPECT_FLOAT_EQ(p.velA, d.velA);
    EXPECT_FLOAT_EQ(p.startVy, d.startVy);
    EXPECT_FLOAT_EQ(p.lifeMax, d.lifeMax);
    EXPECT_FLOAT_EQ(p.bounce, d.bounce);

    EXPECT_EQ(p.emitterSegmentCount, 2);
    EXPECT_EQ(p.collisionSegmentCount, 3);
    EXPECT_EQ(p.velocityKeyCount, 3);
    ASSERT_EQ(engine.m_emitterSegmentCount, 2);
    ASSERT_EQ(engine.m_collisionSegmentCount, 3);
    ASSERT_EQ(engine.m_velocityKeyCount, 3);

    const CParticleEmitterSegment& e = engine.m_emitterSegments[1];
    EXPECT_FLOAT_EQ(e.x1, -5.0f);
    EXPECT_FLOAT_EQ(e.y2, -8.0f);
    EXPECT_EQ(e.reserved[0], 0u);

    struct Normal {
        float nx, ny;
    };
    // Left of the direction on screen: a floor drawn left to right faces up; given normals are
    // made unit length.
    const Normal normals[] = {{0.0f, -1.0f}, {1.0f, 0.0f}, {0.6f, 0.8f}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(engine.m_collisionSegments[i].nx, normals[i].nx, 1e-6f) << i;
        EXPECT_NEAR(engine.m_collisionSegments[i].ny, normals[i].ny, 1e-6f) << i;
    }
    EXPECT_FLOAT_EQ(engine.m_collisionSegments[0].x1, -100.0f);
    EXPECT_FLOAT_EQ(engine.m_collisionSegments[2].y2, 10.0f);

    const CParticleVelocityKey& k = engine.m_velocityKeys[2];
    EXPECT_FLOAT_EQ(k.duration, 1.5f);
    EXPECT_FLOAT_EQ(k.vx, -30.0f);
    EXPECT_FLOAT_EQ(k.vy, 40.0f);
    EXPECT_EQ(k.reserved[0], 0.0f);
    EXPECT_EQ(k.reserved[1], 0.0f);
}

// Every particle file of the sample pack is complete for its counts.
TEST_F(CParticleGenTest, SamplePackFilesLoad) {
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator("Particle")) {
        ++files;
        const std::string name = "Particle\\" + entry.path().filename().string();
        EXPECT_TRUE(LoadParticleFile(name.c_str(), engine)) << name;
    }
    EXPECT_GE(files, 5);
}

}  // namespace
}  // namespace ZQ::HGENS
