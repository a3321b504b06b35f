// The particle writer's fixtures: live particle systems set up the way the tests, the fuzz seeds,
// the benchmark and the demo need them, and particle records (ParticleSystem,
// ParticleSystemRenderer, WindZone) as serialized-file bytes through the serialized-file builder.
// Main thread only.
#pragma once

#include <cstdint>
#include <vector>

class EllipsoidParticleEmitter;
class ParticleAnimator;
class ParticleRenderer;
class ParticleSystem;
class WorldParticleCollider;
class ParticleSystemRenderer;
class WindZone;

namespace Nuvra
{
class Object;
}

// Every module enabled, curves in each of the four modes across the modules, two-colour and
// two-gradient colours, bursts, and stored values outside the ranges the validations keep
// (length 0.05, negative delay, start lifetime 0.01, cone angle 120, cycles 2.7, ...).
void FillEveryModule(ParticleSystem& system);
// The demo's effect: a looping burst of `count` particles every `interval` seconds from a cone,
// rising, fading from `from` to transparent over the life and shrinking.
void FillLoopingBurst(ParticleSystem& system, uint16_t count, float interval, uint32_t from);
// Stored values the renderer's check keeps in range (normal direction 1.5, size -1), stretched.
void FillRendererSettings(ParticleSystemRenderer& renderer);
// A spherical zone with a pulse.
void FillWindZone(WindZone& zone);
// A legacy smoke effect: a one-shot-free ellipsoid emitter, an animator with colour keys, force,
// growth and the stored damping 2 (read back as 1), a renderer with a 4 x 2 grid and "x Tile"
// kept below 1 for the check to mend, and a collider against every layer but the last.
void FillLegacyEffect(EllipsoidParticleEmitter& emitter, ParticleAnimator& animator, ParticleRenderer& renderer,
                      WorldParticleCollider& collider);

// The objects as consecutive path IDs from 1 of one serialized file (with type trees unless
// `typeTrees` is false; big-endian with `bigEndian`).
std::vector<uint8_t> WriteParticleRecords(const std::vector<Nuvra::Object*>& objects, bool typeTrees = true,
                                          bool bigEndian = false);
