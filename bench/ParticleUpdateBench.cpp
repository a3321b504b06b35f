// Updates 100,000 particles for 300 steps of 1/60 s with gravity, velocity over lifetime (a
// linear curve per axis in its polynomial form), colour over lifetime (a two-key gradient) and
// size over lifetime (a falling curve): the particle system's own module pass, integration and
// render data, against a plain structure-of-arrays loop over std::vector doing the same
// arithmetic. Prints "ratio particle_update_vs_plain_soa_loop: <x> (target 1.5)". Then the
// scaling rows: 10,000 and 100,000 particles in 16 systems of the same settings, each frame step
// one job per system (a job array, as the particle manager schedules its systems) running the
// same module pass, integration and render data, with 1, 2, 4 and 8 workers; prints the table
// and its "4 workers ÷ 1 worker" rows (target at most 0.6 at 100,000 particles, on four free
// processors); each scaling run's "processors" column says how many processors it kept busy.
#include "bench/BenchmarkSupport.h"

#include "engine/core/Jobs/JobScheduler.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Utilities/RuntimeStatic.h"
#include "engine/gfx/GfxClassRegistration.h"
#include "engine/modules/particles/MinMaxGradient.h"
#include "engine/modules/particles/ParticleRenderArrays.h"
#include "engine/modules/particles/ParticleSystem.h"
#include "engine/modules/particles/ParticlesClassRegistration.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

namespace
{
constexpr size_t kParticles = 100000;
constexpr int kSteps = 300;
constexpr float kStep = 1.0f / 60.0f;

// The curves and the gradient both sides use.
struct Settings
{
    MinMaxCurve vx, vy, vz, size;
    MinMaxGradient color;
    Settings()
    {
        SetLinearCurve(vx.GetMaxCurve(), 0.0f, 1.0f);
        SetLinearCurve(vy.GetMaxCurve(), 0.5f, -0.5f);
        SetLinearCurve(vz.GetMaxCurve(), 0.2f, 0.4f);
        SetLinearCurve(size.GetMaxCurve(), 1.0f, 0.2f);
        for (MinMaxCurve* c : {&vx, &vy, &vz, &size})
            c->SetMode(MinMaxCurve::kCurve);
        color.minMaxState = MinMaxGradient::kGradient;
        color.maxGradient.m_Keys[1] = ColorRGBA32(255, 128, 0, 0);
    }
};

void Seed(ParticleBuffer& buffer, size_t particles = kParticles)
{
    buffer.SetCount(particles);
    for (size_t i = 0; i < particles; ++i)
    {
        const float f = float(i % 1000) * 0.001f;
        buffer.position[i] = Vector3f(f, 0, -f);
        buffer.velocity[i] = Vector3f(0.1f, 2.0f + f, 0.3f);
        buffer.animatedVelocity[i] = Vector3f(0, 0, 0);
        buffer.rotation[i] = 0;
        buffer.size[i] = 0.5f;
        buffer.color[i] = 0xFFFFFFFFu;
        buffer.randomSeed[i] = uint32_t(i * 2654435761u);
        buffer.age[i] = f * 20.0f;
        buffer.invStartLifetime[i] = 1.0f / 20.0f;
    }
}

ParticleSystem* MakeSystem(const Settings& settings, size_t particles)
{
    auto* system = static_cast<ParticleSystem*>(
        Nuvra::Object::Produce(ParticleSystem::kClassID, 0, kMemDefault, kCreateObjectDefault));
    system->initial.maxNumParticles = int32_t(particles);
    system->initial.gravityModifier = 1.0f;
    system->shape.enabled = false;
    system->emission.enabled = false;
    system->velocity->enabled = true;
    system->velocity->x = settings.vx;
    system->velocity->y = settings.vy;
    system->velocity->z = settings.vz;
    system->size->enabled = true;
    system->size->curve = settings.size;
    system->color->enabled = true;
    system->color->gradient = settings.color;
    Seed(system->GetBuffer(), particles);
    return system;
}

void BM_ParticleSystemUpdate(benchmark::State& state)
{
    const Settings settings;
    for (auto _ : state)
    {
        state.PauseTiming();
        ParticleSystem* system = MakeSystem(settings, kParticles);
        ParticleRenderArrays arrays;
        arrays.Resize(kParticles);
        state.ResumeTiming();
        for (int step = 0; step < kSteps; ++step)
        {
            system->UpdateParticles(system->GetBuffer(), 0, kStep);
            system->UpdateRenderData(system->GetBuffer(), arrays, 0, system->GetParticleCount());
        }
        benchmark::DoNotOptimize(arrays.colors.data());
        benchmark::DoNotOptimize(arrays.sizes.data());
        state.PauseTiming();
        DestroySingleObject(system);
        state.ResumeTiming();
    }
}

void BM_PlainSoALoop(benchmark::State& state)
{
    const Settings settings;
    const PolynomialCurve& px = settings.vx.GetMaxPoly();
    const PolynomialCurve& py = settings.vy.GetMaxPoly();
    const PolynomialCurve& pz = settings.vz.GetMaxPoly();
    const PolynomialCurve& ps = settings.size.GetMaxPoly();
    for (auto _ : state)
    {
        state.PauseTiming();
        ParticleBuffer source;
        Seed(source);
        std::vector<Vector3f> position = source.position, velocity = source.velocity;
        std::vector<float> age = source.age, inverse = source.invStartLifetime, size = source.size;
        std::vector<uint32_t> color = source.color, drawnColor(kParticles);
        std::vector<float> drawnSize(kParticles);
        BakedGradient baked, unused;
        settings.color.BuildOptimized(baked, unused);
        state.ResumeTiming();
        const Vector3f g(0, -9.81f * kStep, 0);
        for (int step = 0; step < kSteps; ++step)
        {
            for (size_t i = 0; i < kParticles; ++i)
            {
                velocity[i] += g;
                const float t = age[i] / 100.0f;
                const Vector3f animated(px.Evaluate(t), py.Evaluate(t), pz.Evaluate(t));
                age[i] += kStep * 100.0f * inverse[i];
                position[i] += (velocity[i] + animated) * kStep;
            }
            for (size_t i = 0; i < kParticles; ++i)
            {
                const uint32_t t16 = NormalizedTimeTo16(age[i] / 100.0f);
                drawnColor[i] = MultiplyPackedColor32(color[i], EvaluateBakedGradient(baked, t16));
                drawnSize[i] = size[i] * std::max(ps.Evaluate(age[i] / 100.0f), 0.0f);
            }
        }
        benchmark::DoNotOptimize(drawnColor.data());
        benchmark::DoNotOptimize(drawnSize.data());
        benchmark::DoNotOptimize(position.data());
    }
}

BENCHMARK(BM_ParticleSystemUpdate)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);
BENCHMARK(BM_PlainSoALoop)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

constexpr int kScalingSystems = 16;
// Steps of a scaling run: few enough that no particle reaches the end of its life.
constexpr int kScalingSteps = 60;

struct SystemStep
{
    ParticleSystem* system;
    ParticleRenderArrays arrays;
};

void StepSystem(void* userData)
{
    SystemStep& step = *static_cast<SystemStep*>(userData);
    step.system->UpdateParticles(step.system->GetBuffer(), 0, kStep);
    step.system->UpdateRenderData(step.system->GetBuffer(), step.arrays, 0, step.system->GetParticleCount());
}

// Particles (over all systems), workers; one frame step of every system per iteration.
void BM_ParticleScaling(benchmark::State& state)
{
    const ScalingLoad load;
    const Settings settings;
    const size_t perSystem = size_t(state.range(0)) / kScalingSystems;
    std::vector<SystemStep> steps(kScalingSystems);
    std::vector<JobArrayEntry> jobs;
    for (SystemStep& step : steps)
    {
        step.system = MakeSystem(settings, perSystem);
        step.arrays.Resize(perSystem);
        jobs.push_back(JobArrayEntry{StepSystem, &step});
    }
    CreateJobScheduler(int(state.range(1)));
    const BusyClock busy;
    for (auto _ : state)
    {
        JobFence fence;
        ScheduleJobArray(fence, jobs.data(), int(jobs.size()), kJobFlagDispatchImmediately);
        SyncFence(fence);
    }
    state.counters["processors"] = busy.Processors();
    DestroyJobScheduler();
    for (SystemStep& step : steps)
        DestroySingleObject(step.system);
}
BENCHMARK(BM_ParticleScaling)
    ->ArgsProduct({kScalingItems, kScalingWorkers})
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime()
    ->Iterations(kScalingSteps)
    ->Repetitions(3);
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
    if (const std::optional<double> ratio = reporter.Ratio("BM_ParticleSystemUpdate", "BM_PlainSoALoop"))
        printf("ratio particle_update_vs_plain_soa_loop: %.2f (target 1.5)\n", *ratio);
    PrintScalingTable(reporter, "particle update", "BM_ParticleScaling", "particles");
    benchmark::Shutdown();
    return 0;
}
