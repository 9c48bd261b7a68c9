#pragma once

#include <cstdint>

#include "framework/base/EngineRef.h"
#include "platform/hge/Hge.h"

namespace ZQ::HGENS {

// The parameter block of a particle file, 160 bytes, little-endian.
struct CParticleFileHeader {
    float velA, velB, velC;  // every 0.1 s: vx := a·vx + b·vy + c
    float velD, velE, velF;  // every 0.1 s: vy := d·vx + e·vy + f
    int32_t blend;
    float bounce;
    float startVx, startVy;
    float spreadX, spreadY;
    float lifeMin, lifeMax;
    float emitterX, emitterY;
    float sizeMin, sizeMax;
    float endSize;
    float colorVariation;
    float startR, startG, startB, startA;
    float endR, endG, endB, endA;
    float alphaWave;
    float jitterVx, jitterVy, jitterSize;
    float rate;
    int32_t unused132;
    float emitterAngle;
    int32_t emitterShape;
    int32_t emitterSegmentCount;
    int32_t collisionSegmentCount;
    int32_t velocityKeyCount;
    int32_t spreadShape;
};
static_assert(sizeof(CParticleFileHeader) == 160, "file layout");

// The parameters of a new engine: the values a particle file starts from (all counts 0).
CParticleFileHeader DefaultParticleHeader();

struct CParticleEmitterSegment {
    float x1, y1, x2, y2;
    uint32_t reserved[2];
};
static_assert(sizeof(CParticleEmitterSegment) == 24, "file layout");

struct CParticleCollisionSegment {
    float x1, y1, x2, y2;
    float nx, ny;
};
static_assert(sizeof(CParticleCollisionSegment) == 24, "file layout");

struct CParticleVelocityKey {
    float reserved[2];
    float duration;
    float vx, vy;
};
static_assert(sizeof(CParticleVelocityKey) == 20, "file layout");

struct ParticleState {
    float x, y;
    float size, sizeDelta;
    float vx, vy;
    float r, g, b, a;
    float dr, dg, db, da;
    float lifetime, age;
    bool alive;
};

// An emitter with a fixed pool of particles, drawn as point sprites in one call.
class CQVParticleImpl {
public:
    static constexpr int kMaxParticles = 1000;
    static constexpr int kMaxRecords = 40;

    CQVParticleImpl();
    ~CQVParticleImpl();
    CQVParticleImpl(const CQVParticleImpl&) = delete;
    CQVParticleImpl& operator=(const CQVParticleImpl&) = delete;

    void SetDefaults();
    void MoveTo(const float& x, const float& y);
    int Update(const float& dt);
    void Render();

    bool m_drawingEnabled = true;
    bool m_emitting = true;
    CParticleFileHeader m_params;
    float m_x = 0.0f, m_y = 0.0f;
    CParticleVelocityKey m_velocityKeys[kMaxRecords] = {};
    int m_velocityKeyCount = 1;
    CParticleCollisionSegment m_collisionSegments[kMaxRecords] = {};
    int m_collisionSegmentCount = 0;
    CParticleEmitterSegment m_emitterSegments[kMaxRecords] = {};
    int m_emitterSegmentCount = 0;
    hgePointVertex m_vertices[kMaxParticles] = {};
    int m_liveCount = 0;
    ParticleState m_pool[kMaxParticles] = {};
    CEngineRef m_hge;
    HTEXTURE m_texture = 0;
    float m_jitterTimer = 0.0f;
    float m_accumulator = 0.0f;

private:
    void SpawnParticle(ParticleState& p);
    void SpreadVelocity(ParticleState& p);
    void EmitterOffset(float& ox, float& oy);
    void JitterTick(ParticleState& p);
    void MoveParticle(ParticleState& p, float dt);
    void WriteVertex(const ParticleState& p, hgePointVertex& v);
};

// Reads a particle file (pack or disk) into the engine's parameters and tables. False and nothing
// changed when the file is missing or malformed.
bool LoadParticleFile(const char* file, CQVParticleImpl& engine);
// The same over the bytes of the file named file.
bool LoadParticleBytes(const char* file, const uint8_t* bytes, size_t size, CQVParticleImpl& engine);

}  // namespace ZQ::HGENS
