#include "tools/particles/ParticleFixtures.h"

#include "engine/modules/particles/legacy/ParticleAnimator.h"
#include "engine/modules/particles/legacy/ParticleEmitter.h"
#include "engine/modules/particles/legacy/ParticleRenderer.h"
#include "engine/modules/particles/legacy/WorldParticleCollider.h"

#include "engine/modules/particles/ParticleSystem.h"
#include "engine/modules/particles/ParticleSystemRenderer.h"
#include "engine/modules/terrain/wind/WindZone.h"
#include "tools/serialize/SerializedFileBuilder.h"

namespace
{
void SetKeys(AnimationCurve& curve, std::initializer_list<Keyframe> keys)
{
    curve.GetKeys().Clear();
    for (const Keyframe& key : keys)
        curve.GetKeys().PushBack(key);
    curve.InvalidateCache();
}

void TwoConstants(MinMaxCurve& curve, float low, float high)
{
    SetFlatCurve(curve.GetMinCurve(), low);
    SetFlatCurve(curve.GetMaxCurve(), high);
    curve.SetMode(MinMaxCurve::kTwoConstants);
}

void Rising(MinMaxCurve& curve, float from, float to)
{
    SetLinearCurve(curve.GetMaxCurve(), from, to);
    curve.SetMode(MinMaxCurve::kCurve);
}

// Four keys: more than the polynomial form takes.
void Wavy(MinMaxCurve& curve)
{
    SetKeys(curve.GetMaxCurve(), {{0, 0, 0, 0}, {0.3f, 1, 0, 0}, {0.6f, -1, 0, 0}, {1, 0.5f, 0, 0}});
    SetKeys(curve.GetMinCurve(), {{0, -0.5f, 0, 0}, {1, 0.5f, 1, 1}});
    curve.SetMode(MinMaxCurve::kTwoCurves);
}

void Fade(GradientNEW& gradient, uint32_t from)
{
    gradient.m_Keys[0] = ColorRGBA32::FromUInt32(from);
    gradient.m_Keys[1] = ColorRGBA32::FromUInt32(from & 0x00FFFFFFu);
}
} // namespace

void FillEveryModule(ParticleSystem& system)
{
    ParticleSystemSettings& settings = system.GetSettings();
    settings.lengthInSec = 0.05f;
    settings.startDelay = -1.0f;
    settings.randomSeed = 77;
    settings.moveWithTransform = false;
    system.initial.startLifetime.SetScalar(0.01f);
    TwoConstants(system.initial.startSpeed, 1.0f, 4.0f);
    system.initial.startColor.minMaxState = MinMaxGradient::kTwoColors;
    system.initial.startColor.minColor = 0xFF2040FFu;
    system.initial.startColor.maxColor = 0xFFFF8020u;
    Rising(system.initial.startSize, 0.2f, 0.6f);
    system.initial.gravityModifier = 0.3f;
    system.initial.maxNumParticles = 500;
    system.shape.angle = 120.0f;
    system.shape.radius = 0.0f;
    system.shape.randomDirection = true;
    system.emission.rate.SetScalar(40.0f);
    system.emission.m_BurstCount = 2;
    system.emission.burstTimes[0] = -1.0f;
    system.emission.burstCounts[0] = 12;
    system.emission.burstTimes[1] = 0.5f;
    system.emission.burstCounts[1] = 6;
    for (ParticleSystemModule* module :
         {static_cast<ParticleSystemModule*>(system.size.get()), static_cast<ParticleSystemModule*>(system.rotation.get()),
          static_cast<ParticleSystemModule*>(system.color.get()), static_cast<ParticleSystemModule*>(system.uv.get()),
          static_cast<ParticleSystemModule*>(system.velocity.get()), static_cast<ParticleSystemModule*>(system.force.get()),
          static_cast<ParticleSystemModule*>(system.externalForces.get()),
          static_cast<ParticleSystemModule*>(system.clampVelocity.get()),
          static_cast<ParticleSystemModule*>(system.sizeBySpeed.get()),
          static_cast<ParticleSystemModule*>(system.rotationBySpeed.get()),
          static_cast<ParticleSystemModule*>(system.colorBySpeed.get()),
          static_cast<ParticleSystemModule*>(system.collision.get()), static_cast<ParticleSystemModule*>(system.sub.get())})
        module->enabled = true;
    Rising(system.size->curve, 1.0f, 0.0f);
    Wavy(system.rotation->curve);
    system.color->gradient.minMaxState = MinMaxGradient::kGradient;
    Fade(system.color->gradient.maxGradient, 0xFFFFFFFFu);
    system.uv->tilesX = 4;
    system.uv->tilesY = 2;
    system.uv->cycles = 2.7f;
    system.uv->rowIndex = 5;
    Rising(system.uv->frameOverTime, 0.0f, 1.0f);
    system.velocity->x.SetScalar(0.5f);
    Wavy(system.velocity->y);
    TwoConstants(system.velocity->z, -1.0f, 1.0f);
    system.force->y.SetScalar(-2.0f);
    system.force->randomizePerFrame = true;
    TwoConstants(system.force->x, -1.0f, 1.0f);
    system.externalForces->multiplier = 2.0f;
    system.clampVelocity->dampen = 1.5f;
    system.clampVelocity->magnitude.SetScalar(-3.0f);
    system.clampVelocity->separateAxis = true;
    system.sizeBySpeed->range = Vector2f(5, 5);
    system.rotationBySpeed->range = Vector2f(3, 2);
    system.colorBySpeed->range = Vector2f(2, 4);
    system.colorBySpeed->gradient.minMaxState = MinMaxGradient::kTwoGradients;
    Fade(system.colorBySpeed->gradient.minGradient, 0xFF00FF00u);
    system.collision->type = 0;
    system.collision->bounce = 3.0f;
    system.collision->dampen = -1.0f;
    system.collision->energyLossOnCollision = 0.25f;
    system.collision->particleRadius = 0.0f;
    system.collision->quality = 1;
    system.collision->collisionMessages = true;
}

void FillLoopingBurst(ParticleSystem& system, uint16_t count, float interval, uint32_t from)
{
    ParticleSystemSettings& settings = system.GetSettings();
    settings.lengthInSec = interval;
    settings.looping = true;
    settings.randomSeed = 3;
    system.initial.startLifetime.SetScalar(interval * 0.9f);
    system.initial.startSpeed.SetScalar(1.5f);
    system.initial.startSize.SetScalar(0.18f);
    system.initial.startColor.maxColor = from;
    system.initial.gravityModifier = 0.1f;
    system.initial.maxNumParticles = count * 2;
    system.shape.enabled = true;
    system.shape.angle = 30.0f;
    system.shape.radius = 0.1f;
    system.emission.enabled = true;
    system.emission.rate.SetScalar(0.0f);
    system.emission.m_BurstCount = 1;
    system.emission.burstTimes[0] = 0.0f;
    system.emission.burstCounts[0] = count;
    system.color->enabled = true;
    system.color->gradient.minMaxState = MinMaxGradient::kGradient;
    system.color->gradient.maxGradient.m_Keys[1] = ColorRGBA32(255, 255, 255, 0);
    system.size->enabled = true;
    Rising(system.size->curve, 1.0f, 0.3f);
}

void FillRendererSettings(ParticleSystemRenderer& renderer)
{
    renderer.m_RenderMode = ParticleSystemRenderer::kRenderStretched;
    renderer.m_SortMode = ParticleSystemRenderer::kSortByDistance;
    renderer.m_NormalDirection = 1.5f;
    renderer.m_MaxParticleSize = -1.0f;
    renderer.m_VelocityScale = 0.1f;
}

void FillWindZone(WindZone& zone)
{
    zone.m_Mode = WindZone::kSpherical;
    zone.m_Radius = 6.0f;
    zone.m_WindMain = 2.0f;
    zone.m_WindPulseMagnitude = 0.5f;
    zone.m_WindPulseFrequency = 0.25f;
}

void FillLegacyEffect(EllipsoidParticleEmitter& emitter, ParticleAnimator& animator, ParticleRenderer& renderer,
                      WorldParticleCollider& collider)
{
    emitter.minSize = 0.2f;
    emitter.maxSize = 0.6f;
    emitter.minEnergy = 1.0f;
    emitter.maxEnergy = 2.0f;
    emitter.minEmission = emitter.maxEmission = 12.0f;
    emitter.worldVelocity = Vector3f(0, 1.5f, 0);
    emitter.rndVelocity = Vector3f(0.3f, 0.1f, 0.3f);
    emitter.rndRotation = true;
    emitter.rndAngularVelocity = 45.0f;
    emitter.m_Ellipsoid = Vector3f(0.3f, 0.1f, 0.3f);
    emitter.m_MinEmitterRange = 0.5f;
    animator.colorAnimation[0] = 0x40C0C0C0u;
    animator.colorAnimation[4] = 0x00808080u;
    animator.force = Vector3f(0, 0.5f, 0);
    animator.sizeGrow = 0.8f;
    animator.damping = 2.0f;
    renderer.xTile = 4;
    renderer.yTile = 2;
    renderer.cycles = 1.0f;
    renderer.m_MaxParticleSize = 0.3f;
    collider.m_BounceFactor = 0.25f;
    collider.m_CollidesWith = 0x7FFFFFFFu;
    collider.m_SendCollisionMessage = true;
    collider.m_MinKillVelocity = 0.05f;
}

std::vector<uint8_t> WriteParticleRecords(const std::vector<Nuvra::Object*>& objects, bool typeTrees, bool bigEndian)
{
    SerializedFileBuilder builder;
    builder.SetTypeTreesPresent(typeTrees);
    builder.SetBigEndian(bigEndian);
    int64_t path = 1;
    for (Nuvra::Object* object : objects)
        if (object != nullptr)
            builder.AddObject(path++, *object);
    return builder.Build();
}
