// `ModuleRandom`: the xorshift128 generator of the particle code. The Initial and Shape modules own
// one each; other modules seed one per particle from the particle's seed plus a salt, so a
// particle draws the same factors for its whole life. `ParticleRandom` is the first float draw of
// a generator seeded with (seed + offset). Plain values: any thread may use one it owns.
#pragma once

#include <cstdint>

struct ModuleRandom
{
    uint32_t x = 0, y = 1, z = 1812433254u, w = 1900727103u;

    ModuleRandom() = default;
    explicit ModuleRandom(uint32_t seed) { SetSeed(seed); }

    void SetSeed(uint32_t seed)
    {
        x = seed;
        y = x * 1812433253u + 1u;
        z = y * 1812433253u + 1u;
        w = z * 1812433253u + 1u;
    }
    uint32_t Get()
    {
        const uint32_t t = x ^ (x << 11);
        x = y;
        y = z;
        z = w;
        w = w ^ (w >> 19) ^ t ^ (t >> 8);
        return w;
    }
    // In [0, 1]: the 23 low bits times the float one unit in the last place above 2^-23.
    float GetFloat() { return float(Get() & 0x7FFFFFu) * 1.1920930e-7f; }
    // The top eight of the 23 low bits.
    uint32_t GetByte() { return (Get() >> 15) & 0xFFu; }
};

// The first float draw of a generator seeded with seed + offset, in closed form.
inline float ParticleRandom(uint32_t seed, uint32_t offset)
{
    const uint32_t x = seed + offset;
    const uint32_t w = x * 1790253981u + 1900727103u;
    const uint32_t t = x ^ (x << 11);
    const uint32_t v = (w ^ (w >> 19) ^ t ^ (t >> 8)) & 0x7FFFFFu;
    return float(v) * 1.1920930e-7f;
}

// Salts and offsets of the per-particle draws.
namespace ParticleSalt
{
constexpr uint32_t kStartSpeed = uint32_t(-1767223837);
constexpr uint32_t kClampVelocity = 322376503u;
constexpr uint32_t kColor = 1494990940u;
constexpr uint32_t kColorBySpeed = 1089181156u;
constexpr uint32_t kForce = 306581307u;
constexpr uint32_t kRotation = 1793934638u;
constexpr uint32_t kRotationBySpeed = uint32_t(-557535583);
constexpr uint32_t kSize = uint32_t(-1926462415);
constexpr uint32_t kSizeBySpeed = uint32_t(-209354897);
constexpr uint32_t kVelocity = uint32_t(-520366028);
constexpr uint32_t kFrameOverTime = 326370691u;
constexpr uint32_t kRandomRow = uint32_t(-1353703356);
constexpr uint32_t kMeshChoice = uint32_t(-1135456673);
} // namespace ParticleSalt

// The process-wide seed counter for systems whose seed is 0: starts at 4919 and is incremented
// before use (first value 4920). Main thread.
uint32_t GetNextRandomSeed();
