/*
 * Loads a particle file into an engine: a 160-byte parameter header followed by the emitter
 * segments, collision segments and velocity keys, in that order, each table as long as its header
 * count. Counts are clamped to the 40-record tables before the size check, and the engine is
 * written only after the header and all clamped tables are known to fit.
 */
#include <cstring>

#include "framework/particles/ParticleImpl.h"

namespace ZQ::HGENS {

namespace {

// A count from the file: below 1 reads as 0, above the table size is clamped to it.
int TableCount(int32_t count) {
    if (count < 1) return 0;
    return count > CQVParticleImpl::kMaxRecords ? CQVParticleImpl::kMaxRecords : count;
}

}  // namespace

bool LoadParticleFile(const char* file, CQVParticleImpl& engine) {
    const CResourceBytes data(file);
    return data && LoadParticleBytes(file, data.Data(), data.Size(), engine);
}

bool LoadParticleBytes(const char* file, const uint8_t* bytes, size_t size, CQVParticleImpl& engine) {
    CParticleFileHeader header;
    bool ok = size >= sizeof(header);
    int emitters = 0, collisions = 0, keys = 0;
    if (ok) {
        std::memcpy(&header, bytes, sizeof(header));
        emitters = TableCount(header.emitterSegmentCount);
        collisions = TableCount(header.collisionSegmentCount);
        keys = TableCount(header.velocityKeyCount);
        // Example: counts 2, 1 and 3 need 160 + 2·24 + 1·24 + 3·20 = 292 bytes; records beyond a
        // clamped count are left unread.
        const size_t need = sizeof(header) + emitters * sizeof(CParticleEmitterSegment) +
                            collisions * sizeof(CParticleCollisionSegment) +
                            keys * sizeof(CParticleVelocityKey);
        ok = size >= need;
    }
    if (!ok) {
        CEngineRef()->System_Log("Particle file \"%s\" is truncated (%u bytes)", file,
                                 static_cast<unsigned>(size));
        return false;
    }
    // The clamped counts go back into the header so m_params agrees with the tables copied below.
    header.emitterSegmentCount = emitters;
    header.collisionSegmentCount = collisions;
    header.velocityKeyCount = keys;
    engine.m_params = header;
    engine.m_emitterSegmentCount = emitters;
    engine.m_collisionSegmentCount = collisions;
    engine.m_velocityKeyCount = keys;
    size_t at = sizeof(header);
    std::memcpy(engine.m_emitterSegments, bytes + at, emitters * sizeof(CParticleEmitterSegment));
    at += emitters * sizeof(CParticleEmitterSegment);
    std::memcpy(engine.m_collisionSegments, bytes + at, collisions * sizeof(CParticleCollisionSegment));
    at += collisions * sizeof(CParticleCollisionSegment);
    std::memcpy(engine.m_velocityKeys, bytes + at, keys * sizeof(CParticleVelocityKey));
    return true;
}

}  // namespace ZQ::HGENS
