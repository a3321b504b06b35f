// 20,000 legacy particles (two emitters of 10,000) for 300 frames of 1/60 s: each frame the
// emitter's emission step, the animator (ageing, colour keys, force, damping, velocity rotation,
// movement, growth, bounds) and the renderer's quad expansion (camera-facing, rotated), against a
// plain std:: loop doing the same integration and quad expansion. Prints
// "ratio legacy_particles_vs_plain_loop: <x> (target 1.5)".
#include "bench/BenchmarkSupport.h"

#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Utilities/RuntimeStatic.h"
#include "engine/gfx/GfxClassRegistration.h"
#include "engine/modules/particles/ParticlesClassRegistration.h"
#include "engine/modules/particles/legacy/ParticleAnimator.h"
#include "engine/modules/particles/legacy/ParticleEmitter.h"
#include "engine/modules/particles/legacy/ParticleRenderer.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>

namespace
{
// Runs the same seeded particles through the engine's emitter, animator and renderer and through a
// hand-written loop, then prints the ratio of the times. On the engine side one animator and one
// renderer serve both emitters in turn, each frame going from emission to animation to quads. The
// plain side makes two passes over each set, first integrating and then writing quads. Frames
// change the particles, so both sides rebuild them for each iteration while the timer is paused.
constexpr size_t kPerEmitter = 10000;
constexpr int kFrames = 300;
constexpr float kStep = 1.0f / 60.0f;
// These settings feed both the animator and the plain loop; a value changed on one side only would
// make the two do different work.
const Vector3f kForce(0, -2.0f, 0);
const Vector3f kRndForce(0.5f, 0.5f, 0.5f);
const Vector3f kAxis(0, 0.3f, 0);
constexpr float kDamping = 0.8f, kGrow = 0.1f;

// Depends on the index alone, so both sides start from equal data. The pattern repeats every 1,000
// particles: index 1,250 gives f = 0.25, position (0.25, 0, -2.25) and energy 998.75.
LegacyParticle Seeded(size_t i)
{
    const float f = float(i % 1000) * 0.001f;
    LegacyParticle p{};
    p.position = Vector3f(f, 0, -2.0f - f);
    p.velocity = Vector3f(0.1f, 2.0f + f, 0.3f);
    p.size = 0.2f;
    p.rotation = (i & 1) ? 0.0f : f;
    p.angularVelocity = 0.5f;
    // The run covers 300 / 60 = 5 seconds, so an energy near 999 only falls to about 994. No
    // seeded particle dies, and the load stays constant.
    p.startEnergy = 1000.0f;
    p.energy = 999.0f - f;
    p.color = 0xFFFFFFFFu;
    return p;
}

void BM_LegacyParticles(benchmark::State& state)
{
    for (auto _ : state)
    {
        state.PauseTiming();
        EllipsoidParticleEmitter* emitters[2];
        ParticleAnimator* animator = static_cast<ParticleAnimator*>(
            Nuvra::Object::Produce(ParticleAnimator::kClassID, 0, kMemDefault, kCreateObjectDefault));
        ParticleRenderer* renderer = static_cast<ParticleRenderer*>(
            Nuvra::Object::Produce(ParticleRenderer::kClassID, 0, kMemDefault, kCreateObjectDefault));
        animator->force = kForce;
        animator->rndForce = kRndForce;
        animator->worldRotationAxis = kAxis;
        animator->damping = kDamping;
        animator->sizeGrow = kGrow;
        for (EllipsoidParticleEmitter*& e : emitters)
        {
            e = static_cast<EllipsoidParticleEmitter*>(
                Nuvra::Object::Produce(EllipsoidParticleEmitter::kClassID, 0, kMemDefault, kCreateObjectDefault));
            e->minEmission = e->maxEmission = 1.0f;
            e->minEnergy = e->maxEnergy = 1000.0f;
            // The 64 spare places let TimedEmit add a few particles without the array growing in
            // timed code. The quad buffer below has the same margin, at four vertices a particle.
            e->GetParticles().reserve(kPerEmitter + 64);
            for (size_t i = 0; i < kPerEmitter; ++i)
                e->GetParticles().push_back(Seeded(i));
        }
        LegacyParticleView view;
        // An identity view still costs a transform per particle but leaves positions unchanged;
        // the plain loop uses one as well.
        view.view.SetIdentity();
        std::vector<LegacyParticleVertex> quads(4 * (kPerEmitter + 64));
        state.ResumeTiming();
        for (int frame = 0; frame < kFrames; ++frame)
            for (EllipsoidParticleEmitter* e : emitters)
            {
                // Emission comes first, so a new particle is animated and drawn in the same frame.
                // The quad buffer holds one emitter's output, and the second emitter overwrites
                // the first's.
                e->TimedEmit(kStep);
                animator->UpdateAnimator(e->GetParticles(), e->GetUpdateData(), kStep);
                renderer->WriteQuads(view, e->GetParticles(), quads.data());
                benchmark::DoNotOptimize(quads.data());
            }
        state.PauseTiming();
        for (EllipsoidParticleEmitter* e : emitters)
            DestroySingleObject(e);
        DestroySingleObject(animator);
        DestroySingleObject(renderer);
        state.ResumeTiming();
    }
}

// Filled below by position in a braced list, so the field order matters: swapping two of the
// floats would still compile and silently mix up their values.
struct PlainParticle
{
    Vector3f position, velocity;
    float size, rotation, angularVelocity, energy, startEnergy;
    uint32_t color;
};

void BM_PlainLoop(benchmark::State& state)
{
    for (auto _ : state)
    {
        state.PauseTiming();
        std::vector<PlainParticle> sets[2];
        for (std::vector<PlainParticle>& s : sets)
            for (size_t i = 0; i < kPerEmitter; ++i)
            {
                const LegacyParticle p = Seeded(i);
                s.push_back(PlainParticle{p.position, p.velocity, p.size, p.rotation, p.angularVelocity, p.energy,
                                          p.startEnergy, p.color});
            }
        // Ordered from spent to full energy: index 0 applies at zero energy and index 4 at the
        // starting energy.
        const uint32_t keys[5] = {0x0AFFFFFFu, 0xB4FFFFFFu, 0xFFFFFFFFu, 0xB4FFFFFFu, 0x0AFFFFFFu};
        std::vector<LegacyParticleVertex> quads(4 * kPerEmitter);
        ModuleRandom random(2u);
        Matrix4x4f view;
        view.SetIdentity();
        state.ResumeTiming();
        // Per-second rates turned into per-frame factors, computed once because the step is
        // constant. Damping is 0.8^(1/60), about 0.9963, which multiplies back to 0.8 over 60
        // frames; growth takes a size of 0.2 to about 0.322 after 300.
        const float damp = std::pow(kDamping, kStep), grow = std::pow(1.0f + kGrow, kStep);
        const Vector3f w = kAxis * kStep;
        for (int frame = 0; frame < kFrames; ++frame)
            for (std::vector<PlainParticle>& s : sets)
            {
                const float inf = std::numeric_limits<float>::infinity();
                // The bounds start inside out, so the first particle sets both corners. They are
                // rebuilt for each set in each frame.
                Vector3f lo(inf, inf, inf), hi(-inf, -inf, -inf);
                for (size_t i = 0; i < s.size(); ++i)
                {
                    PlainParticle& p = s[i];
                    p.energy -= kStep;
                    // The cap keeps k at 3 or less, so keys[k + 1] stays inside the five keys even
                    // at full energy. In the first frame, energy 998.983 gives f = 3.9959, so k is
                    // 3 and the blend weight is 254.
                    const float f = std::min(p.energy * 4.0f / p.startEnergy, 3.99999f);
                    const int k = int(f);
                    p.color = BlendLegacyColor(keys[k], keys[k + 1], uint32_t((f - float(k)) * 255.0f + 0.5f));
                    const float tx = random.GetFloat(), ty = random.GetFloat(), tz = random.GetFloat();
                    // With t from 0 to 1, 1 - 2t runs from 1 to -1, so the random push is at most
                    // 0.5 / 60, about 0.0083, either way on each axis.
                    Vector3f v = kForce * kStep + p.velocity * damp +
                                 Vector3f(kRndForce.x * kStep * (1 - 2 * tx), kRndForce.y * kStep * (1 - 2 * ty),
                                          kRndForce.z * kStep * (1 - 2 * tz));
                    // Adding the cross product approximates a small rotation, here 0.3 / 60 =
                    // 0.005 radians a frame. A velocity of (0.1, 2, 0.3) gains (0.0015, 0,
                    // -0.0005).
                    v = v + Cross(w, v);
                    p.velocity = v;
                    // Moves by the velocity just updated, not the old one, and the bounds below
                    // take in the new position.
                    p.position += v * kStep;
                    p.size *= grow;
                    lo = Vector3f(std::min(lo.x, p.position.x), std::min(lo.y, p.position.y), std::min(lo.z, p.position.z));
                    hi = Vector3f(std::max(hi.x, p.position.x), std::max(hi.y, p.position.y), std::max(hi.z, p.position.z));
                    p.rotation += p.angularVelocity * kStep;
                }
                LegacyParticleVertex* out = quads.data();
                for (const PlainParticle& p : s)
                {
                    // This s hides the particle set of the same name; the range loop has already
                    // bound the set, so the iteration is unaffected.
                    const Vector3f s = view.MultiplyPoint3(p.position);
                    const float h = 0.5f * p.size, co = std::cos(p.rotation), si = std::sin(p.rotation);
                    // Corners run from top left clockwise, and a positive rotation also turns
                    // clockwise: at 90 degrees the top left offset (-h, h) becomes (h, h).
                    const float ox[4] = {-h, h, h, -h}, oy[4] = {h, h, -h, -h};
                    const float cu[4] = {0, 1, 1, 0}, cv[4] = {1, 1, 0, 0};
                    for (int c = 0; c < 4; ++c)
                        *out++ = LegacyParticleVertex{
                            Vector3f(s.x + ox[c] * co + oy[c] * si, s.y - ox[c] * si + oy[c] * co, s.z),
                            Vector3f(0, 0, 1), p.color, cu[c], cv[c]};
                }
                benchmark::DoNotOptimize(quads.data());
                // Nothing else reads the bounds, so without these two lines the compiler could
                // drop the work of computing them.
                benchmark::DoNotOptimize(hi);
                benchmark::DoNotOptimize(lo);
            }
    }
}

BENCHMARK(BM_LegacyParticles)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);
BENCHMARK(BM_PlainLoop)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);
} // namespace

int main(int argc, char** argv)
{
    InitializeEngineMainThread();
    InitializeRuntimeStatics();
    RegisterCoreClassCallbacks();
    RegisterGfxClassCallbacks();
    RegisterParticlesClassCallbacks();
    InitializeClassRegistry();
    benchmark::Initialize(&argc, argv);
    RunTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The ratio is optional: when there is none, for instance because a command-line filter left
    // one benchmark out, nothing is printed.
    if (const std::optional<double> ratio = reporter.Ratio("BM_LegacyParticles", "BM_PlainLoop"))
        printf("ratio legacy_particles_vs_plain_loop: %.2f (target 1.5)\n", *ratio);
    benchmark::Shutdown();
    return 0;
}
