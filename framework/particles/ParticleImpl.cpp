/*
 * Simulates a fixed pool of up to 1000 particles and packs each live one into a point-vertex array
 * that Render submits in one call. Update turns rate times dt into whole spawns through a
 * fractional accumulator, then walks the pool, ageing, jittering, moving and writing live
 * particles and filling free slots with spawns. SpawnParticle precomputes per-second rates that
 * carry size and colour to their end values over the lifetime.
 */
#include "framework/particles/ParticleImpl.h"

#include <cmath>
#include <cstring>
#include <numbers>

#include "framework/base/Random.h"
#include "framework/particles/ResumedFlag.h"

namespace ZQ::HGENS {

namespace {

constexpr float kTickSeconds = 0.1f;
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// A colour channel as a byte: truncated toward zero, and kept inside 0..255 so that drifting or
// non-finite values never reach an undefined conversion.
uint32_t ColorByte(float v) {
    if (!(v > 0.0f)) return 0;
    if (v >= 255.0f) return 255;
    return static_cast<uint32_t>(v);
}

float Clamp255(float v) {
    if (!(v > 0.0f)) return 0.0f;
    return v > 255.0f ? 255.0f : v;
}

}  // namespace

CQVParticleImpl::CQVParticleImpl() {
    SetDefaults();
}

CQVParticleImpl::~CQVParticleImpl() = default;

// Every field not set below, including the three table counts, is 0; velA and velE at 1 make the
// periodic velocity transform an identity.
CParticleFileHeader DefaultParticleHeader() {
    CParticleFileHeader p;
    std::memset(&p, 0, sizeof(p));
    p.velA = 1.0f;
    p.velE = 1.0f;
    p.blend = 2;
    p.bounce = 2.0f;
    p.startVy = -200.0f;
    p.spreadY = 100.0f;
    p.lifeMin = 1.0f;
    p.lifeMax = 6.0f;
    p.sizeMin = 32.0f;
    p.sizeMax = 32.0f;
    p.rate = 10.0f;
    return p;
}

void CQVParticleImpl::SetDefaults() {
    m_params = DefaultParticleHeader();
}

void CQVParticleImpl::MoveTo(const float& x, const float& y) {
    m_x = x;
    m_y = y;
}

int CQVParticleImpl::Update(const float& dt) {
    if (!m_drawingEnabled) return m_liveCount;
    int spawn = 0;
    if (m_emitting) {
        // Example: rate 10 and dt 0.016 add 0.16 per update; after seven updates the sum is 1.12,
        // so one particle spawns and 0.12 carries over.
        m_accumulator += m_params.rate * dt;
        if (m_accumulator >= 1.0f) {
            // Bounded by the pool: a surplus could not find a slot this frame anyway.
            float whole = std::floor(m_accumulator);
            spawn = whole > kMaxParticles ? kMaxParticles : static_cast<int>(whole);
            m_accumulator -= whole;
        }
    }
    bool tick = false;
    m_jitterTimer += dt;
    // Resetting to 0 instead of subtracting 0.1 allows at most one tick per update and drops the
    // overshoot; with dt 0.016 every seventh update ticks.
    if (m_jitterTimer > kTickSeconds) {
        m_jitterTimer = 0.0f;
        tick = true;
    }
    const int liveAtStart = m_liveCount;
    int liveVisited = 0;
    int written = 0;
    // Stops once every particle live at the start has been visited and no spawns remain. Survivors
    // and spawns are packed from index 0, so written ends equal to m_liveCount, the count Render
    // draws; spawns finding no free slot are dropped.
    for (int slot = 0; slot < kMaxParticles && (liveVisited < liveAtStart || spawn > 0); ++slot) {
        ParticleState& p = m_pool[slot];
        if (p.alive) {
            ++liveVisited;
            p.age += dt;
            if (p.age >= p.lifetime) {
                p.alive = false;
                --m_liveCount;
                continue;
            }
            if (tick) JitterTick(p);
            MoveParticle(p, dt);
            WriteVertex(p, m_vertices[written++]);
        } else if (spawn > 0) {
            SpawnParticle(p);
            WriteVertex(p, m_vertices[written++]);
            --spawn;
            ++m_liveCount;
        }
    }
    return m_liveCount;
}

void CQVParticleImpl::SpawnParticle(ParticleState& p) {
    const CParticleFileHeader& c = m_params;
    p.alive = true;
    p.lifetime = m_hge->Random_Float(c.lifeMin, c.lifeMax);
    p.vx = c.startVx;
    p.vy = c.startVy;
    SpreadVelocity(p);
    p.size = m_hge->Random_Float(c.sizeMax, c.sizeMin);
    // A lifetime of 0 (or less) dies in the next update; its rates stay 0 instead of infinite.
    const bool timed = p.lifetime > 0.0f;
    p.sizeDelta = timed ? (c.endSize - p.size) / p.lifetime : 0.0f;
    float ox = 0.0f, oy = 0.0f;
    EmitterOffset(ox, oy);
    p.x = ox + m_x;
    p.y = oy + m_y;
    p.r = c.startR;
    p.g = c.startG;
    p.b = c.startB;
    p.a = c.startA;
    // One variation bounds r, g and b, each drawn independently; alpha is not varied, and the
    // rates below start from the clamped values.
    if (c.colorVariation != 0.0f) {
        p.r = Clamp255(p.r + m_hge->Random_Float(-c.colorVariation, c.colorVariation));
        p.g = Clamp255(p.g + m_hge->Random_Float(-c.colorVariation, c.colorVariation));
        p.b = Clamp255(p.b + m_hge->Random_Float(-c.colorVariation, c.colorVariation));
    }
    p.dr = timed ? (c.endR - p.r) / p.lifetime : 0.0f;
    p.dg = timed ? (c.endG - p.g) / p.lifetime : 0.0f;
    p.db = timed ? (c.endB - p.b) / p.lifetime : 0.0f;
    p.da = timed ? (c.endA - p.a) / p.lifetime : 0.0f;
    p.age = 0.0f;
}

void CQVParticleImpl::SpreadVelocity(ParticleState& p) {
    const float sx = m_params.spreadX, sy = m_params.spreadY;
    switch (m_params.spreadShape) {
        // Shape 0 adds a uniform offset in a box of ±spreadX by ±spreadY; shapes 1 and 2 pick an
        // angle, using sin for x and cos for y, with 1 filling the ellipse through a random radius
        // fraction and 2 staying on its edge; any other shape adds nothing.
        case 0:
            p.vx += m_hge->Random_Float(-sx, sx);
            p.vy += m_hge->Random_Float(-sy, sy);
            break;
        case 1:
        case 2: {
            const float t = m_hge->Random_Float(0.0f, kTwoPi);
            const float r = m_params.spreadShape == 1 ? m_hge->Random_Float(0.0f, 1.0f) : 1.0f;
            p.vx += std::sin(t) * sx * r;
            p.vy += std::cos(t) * sy * r;
            break;
        }
        default:
            break;
    }
}

void CQVParticleImpl::EmitterOffset(float& ox, float& oy) {
    const float ex = m_params.emitterX, ey = m_params.emitterY;
    ox = 0.0f;
    oy = 0.0f;
    auto rectangle = [&] {
        if (ex != 0.0f) ox += m_hge->Random_Float(-ex, ex);
        if (ey != 0.0f) oy += m_hge->Random_Float(-ey, ey);
    };
    switch (m_params.emitterShape) {
        case 0:
            rectangle();
            break;
        case 1:
        case 2: {
            const float t = m_hge->Random_Float(0.0f, kTwoPi);
            const float r = m_params.emitterShape == 1 ? m_hge->Random_Float(0.0f, 1.0f) : 1.0f;
            ox = std::sin(t) * ex * r;
            oy = std::cos(t) * ey * r;
            break;
        }
        // A random point on a randomly chosen emitter segment plus the rectangle jitter; u = 1
        // gives (x1, y1) and u = 0 gives (x2, y2). With no segments the offset stays 0.
        case 3:
            if (m_emitterSegmentCount > 0) {
                const float u = m_hge->Random_Float(0.0f, 1.0f);
                const CParticleEmitterSegment& s = m_emitterSegments[ZQ::Rand() % m_emitterSegmentCount];
                ox = u * s.x1 + (1.0f - u) * s.x2;
                oy = u * s.y1 + (1.0f - u) * s.y2;
                rectangle();
            }
            break;
        default:
            break;
    }
    const float angle = m_params.emitterAngle;
    // Rotates the offset by emitterAngle in radians; π/2 turns (1, 0) into (0, 1).
    if (angle != 0.0f) {
        const float c = std::cos(angle), s = std::sin(angle);
        const float rx = ox * c - oy * s;
        const float ry = ox * s + oy * c;
        ox = rx;
        oy = ry;
    }
}

void CQVParticleImpl::JitterTick(ParticleState& p) {
    const CParticleFileHeader& c = m_params;
    const float vx = c.velA * p.vx + c.velB * p.vy + c.velC;
    const float vy = c.velD * p.vx + c.velE * p.vy + c.velF;
    p.vx = vx;
    p.vy = vy;
    if (c.jitterVx != 0.0f) p.vx += m_hge->Random_Float(-c.jitterVx, c.jitterVx);
    if (c.jitterVy != 0.0f) p.vy += m_hge->Random_Float(-c.jitterVy, c.jitterVy);
    if (c.jitterSize != 0.0f) p.size += m_hge->Random_Float(-c.jitterSize, c.jitterSize);
}

void CQVParticleImpl::MoveParticle(ParticleState& p, float dt) {
    const float ux = p.vx, uy = p.vy;
    float rest = p.age;
    // Key 0 is skipped; rest subtracts the durations of keys 1, 2, … from the age, and the first
    // key at which it reaches 0 is in force. Durations 1 and 2 with age 2.5 select key 2. Past the
    // last key the velocity is left unchanged.
    for (int k = 1; k < m_velocityKeyCount; ++k) {
        const CParticleVelocityKey& key = m_velocityKeys[k];
        rest -= key.duration;
        if (rest <= 0.0f) {
            // A key without duration pulls the velocity all the way at once.
            const float m = key.duration > 0.0f ? std::sqrt(dt / key.duration) : 1.0f;
            // Eases toward the key velocity with weight √(dt/duration): duration 2 and dt 0.02
            // give 0.1, a tenth of the way per update.
            p.vx = key.vx * m + p.vx * (1.0f - m);
            p.vy = key.vy * m + p.vy * (1.0f - m);
            break;
        }
    }
    const float nx = p.x + dt * p.vx;
    const float ny = p.y + dt * p.vy;
    bool bounced = false;
    const float dx = nx - p.x, dy = ny - p.y;
    for (int i = 0; i < m_collisionSegmentCount; ++i) {
        const CParticleCollisionSegment& s = m_collisionSegments[i];
        const float ex = s.x2 - s.x1, ey = s.y2 - s.y1;
        const float denom = dx * ey - dy * ex;
        if (denom == 0.0f) continue;
        const float ax = s.x1 - p.x, ay = s.y1 - p.y;
        // t is the fraction along this step and u the fraction along the segment at the crossing;
        // both within 0..1 means the step crosses the segment.
        const float t = (ax * ey - ay * ex) / denom;
        const float u = (ax * dy - ay * dx) / denom;
        if (t < 0.0f || t > 1.0f || u < 0.0f || u > 1.0f) continue;
        // Subtracts bounce times the projection of the step's starting velocity on the segment
        // normal; with a unit normal, bounce 2 mirrors that velocity. Only the first hit counts,
        // and the position then stays where it was for this step.
        const float dot = ux * s.nx + uy * s.ny;
        p.vx -= m_params.bounce * s.nx * dot;
        p.vy -= m_params.bounce * s.ny * dot;
        bounced = true;
        break;
    }
    if (!bounced) {
        p.x = nx;
        p.y = ny;
    }
    const float w = m_params.alphaWave;
    if (w == 0.0f) {
        p.r += p.dr * dt;
        p.g += p.dg * dt;
        p.b += p.db * dt;
        p.a += p.da * dt;
    } else {
        // Replaces the colour fade: alpha swings between 0 and 240, and the lifetime term shifts
        // the phase so particles do not pulse together; r, g and b stay fixed.
        p.a = (std::sin(p.age * w + p.lifetime * 10.0f) + 1.0f) * 120.0f;
    }
    p.size += p.sizeDelta * dt;
}

void CQVParticleImpl::WriteVertex(const ParticleState& p, hgePointVertex& v) {
    v.x = p.x;
    v.y = p.y;
    v.z = 0.0f;
    v.size = p.size;
    v.col = ARGB(ColorByte(p.a), ColorByte(p.r), ColorByte(p.g), ColorByte(p.b));
}

void CQVParticleImpl::Render() {
    if (!ZQ::ResumedFlag || !m_drawingEnabled || m_liveCount <= 0 || !m_texture) return;
    m_hge->Gfx_RenderPoints(m_vertices, m_liveCount, m_texture, m_params.blend);
}

}  // namespace ZQ::HGENS
