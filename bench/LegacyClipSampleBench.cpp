// A legacy clip of 60 float curves (the local position x, y, z of 20 transforms, bound through the
// transform's type tree) and 20 rotation curves (their local rotations) sampled onto a hierarchy
// at 1,000 random times per run: the Animation component's `Sample` (binding check, blend over
// the active state, writes and one change notice per animated transform) against a plain loop
// that evaluates the same `AnimationCurve`s, writes the same transform fields and sends the same
// notices. Prints, after the table, the component's time relative to the plain loop's (target at
// most 1.5), and checks that both give the same values.
#include "BenchmarkSupport.h"

#include "engine/core/Objects/AddComponent.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/Transform.h"
#include "engine/core/Utilities/RuntimeStatic.h"
#include "engine/modules/animation/Animation.h"
#include "tools/animation/AnimationClasses.h"
#include "tools/animation/LegacyAnimationFixtures.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace
{
// Compares two ways of posing the same 20 transforms from one clip. A single Scene, built on first
// use, holds the hierarchy, the clip, the component's state and the sample times, and both
// benchmarks and the value check share it. One path sets the state's time and lets the component
// sample; the other evaluates the clip's curves itself and writes the results in place. Both
// overwrite the same transforms, so results must be copied out before the other path runs. main
// compares the values first and times nothing if they differ.
constexpr int kTransforms = 20;
constexpr int kSamples = 1000;
constexpr float kLength = 2.0f;

struct Scene
{
    Nuvra::GameObject* root = nullptr;
    std::vector<Nuvra::Transform*> transforms;
    AnimationClip* clip = nullptr;
    Animation* animation = nullptr;
    AnimationState* state = nullptr;
    std::vector<float> times;

    // The order matters: the classes are set up before any object is made, the root gets its
    // transform before children are attached to it, and the clip is complete before the component
    // receives it.
    Scene()
    {
        animationfixtures::InitializeAnimationClasses();

        root = CreateGameObjectWithHideFlags("Root", true, 0, nullptr);
        AddComponentWithClassID(*root, Nuvra::Transform::kClassID, nullptr, nullptr, nullptr);
        clip = static_cast<AnimationClip*>(
            Nuvra::Object::Produce(AnimationClip::kClassID, 0, kMemAnimation, kCreateObjectDefault));
        clip->SetName("Bench");
        clip->m_Legacy = true;
        clip->m_WrapMode = 2;
        // The fixed seed repeats the same keys and times from run to run. Keys are drawn before
        // times, so changing the number of curves also changes the times.
        std::mt19937 random(4321);
        std::uniform_real_distribution<float> value(-1.0f, 1.0f);
        const char* axes[] = {"m_LocalPosition.x", "m_LocalPosition.y", "m_LocalPosition.z"};
        for (int i = 0; i < kTransforms; ++i)
        {
            // The name serves both as the child's name and as the path of its curves, which is
            // what ties a curve to its transform.
            const std::string name = "T" + std::to_string(i);
            Nuvra::GameObject* child = CreateGameObjectWithHideFlags(name.c_str(), true, 0, nullptr);
            AddComponentWithClassID(*child, Nuvra::Transform::kClassID, nullptr, nullptr, nullptr);
            child->GetTransform().SetParent(&root->GetTransform());
            transforms.push_back(&child->GetTransform());
            // SamplePlain relies on this order and finds the curves by index: the y curve of T2 is
            // float curve 2 * 3 + 1 = 7.
            for (const char* axis : axes)
            {
                std::vector<std::pair<float, float>> keys;
                // 31 keys spread evenly from 0 to kLength: key 15 lies at 2 * 15 / 30 = 1 second.
                for (int k = 0; k <= 30; ++k)
                    keys.push_back({kLength * float(k) / 30.0f, value(random)});
                animationfixtures::AddFloatCurve(*clip, name.c_str(), 4, axis, keys);
            }
            QuaternionCurve rotation;
            rotation.path = name;
            const Quaternionf flat(0, 0, 0, 0);
            for (int k = 0; k <= 30; ++k)
            {
                const float half = value(random);
                // A unit quaternion turning about y by twice half, in radians: 0.5 gives (0,
                // 0.479, 0, 0.878), a turn of 1 radian. With half between -1 and 1, w is never
                // below cos 1, about 0.54.
                rotation.curve.AddKey({kLength * float(k) / 30.0f, Quaternionf(0, std::sin(half), 0, std::cos(half)),
                                       flat, flat});
            }
            clip->m_RotationCurves.push_back(std::move(rotation));
        }
        clip->OnAfterLoad(kLoadModeCreatedAtRunTime);
        animation = static_cast<Animation*>(
            AddComponentWithClassID(*root, Animation::kClassID, nullptr, nullptr, nullptr));
        animation->m_Animations.PushBack(clip->GetInstanceID());
        // The state is looked up by the clip's name, so this string, the one below and the one
        // given to SetName have to agree.
        animation->Play("Bench");
        state = animation->GetState("Bench");
        std::uniform_real_distribution<float> time(0.0f, kLength);
        for (int i = 0; i < kSamples; ++i)
            times.push_back(time(random));
        // One sample is taken here so that first-use work is done before any timing.
        SampleComponent(0.0f);
    }

    void SampleComponent(float time)
    {
        state->SetTime(time);
        animation->Sample();
    }

    void SamplePlain(float time)
    {
        for (int i = 0; i < kTransforms; ++i)
        {
            Nuvra::Transform& transform = *transforms[size_t(i)];
            // Writing through the getter's reference bypasses any setter, so the notices have to
            // be sent separately below.
            Vector3f& position = const_cast<Vector3f&>(transform.GetLocalPosition());
            position.x = clip->m_FloatCurves[size_t(i * 3)].curve.Evaluate(time);
            position.y = clip->m_FloatCurves[size_t(i * 3 + 1)].curve.Evaluate(time);
            position.z = clip->m_FloatCurves[size_t(i * 3 + 2)].curve.Evaluate(time);
            const Quaternionf q = clip->m_RotationCurves[size_t(i)].curve.EvaluateClamp(time);
            // Blending unit quaternions component by component shortens them. Halfway between half
            // = -1 and half = 1 the value is about (0, 0, 0, 0.54), and dividing by its length
            // restores (0, 0, 0, 1).
            const float length = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
            const_cast<Quaternionf&>(transform.GetLocalRotation()) =
                Quaternionf(q.x / length, q.y / length, q.z / length, q.w / length);
        }
        // Notices go out only after the whole pose is written, one per transform however many of
        // its fields changed.
        for (Nuvra::Transform* transform : transforms)
            transform->SendTransformChanged(kRotationChanged);
    }
};

// A function-local static is built on the first call, which lets main initialize the engine
// beforehand. That first call comes from SameValues, so construction is never timed.
Scene& GetScene()
{
    static Scene scene;
    return scene;
}

void BM_LegacyClipSample(benchmark::State& state)
{
    Scene& scene = GetScene();
    for (auto _ : state)
    {
        for (float time : scene.times)
            scene.SampleComponent(time);
        benchmark::DoNotOptimize(scene.transforms.back()->GetLocalPosition().x);
        benchmark::ClobberMemory();
    }
    // One iteration takes kSamples samples, so the item rate is samples per second while the
    // reported time covers all 1,000.
    state.SetItemsProcessed(state.iterations() * int64_t(kSamples));
}

void BM_PlainCurveLoop(benchmark::State& state)
{
    Scene& scene = GetScene();
    for (auto _ : state)
    {
        for (float time : scene.times)
            scene.SamplePlain(time);
        benchmark::DoNotOptimize(scene.transforms.back()->GetLocalPosition().x);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * int64_t(kSamples));
}

BENCHMARK(BM_LegacyClipSample);
BENCHMARK(BM_PlainCurveLoop);

bool SameValues()
{
    Scene& scene = GetScene();
    // Steps of 37 check 28 of the times, indices 0 to 999.
    for (int i = 0; i < kSamples; i += 37)
    {
        scene.SampleComponent(scene.times[size_t(i)]);
        std::vector<float> component;
        // Four floats per transform, read back below in the same order. The rotation's y is
        // enough: x and z are 0 in every key and w stays positive, so y determines the normalized
        // rotation.
        for (Nuvra::Transform* t : scene.transforms)
            component.insert(component.end(), {t->GetLocalPosition().x, t->GetLocalPosition().y,
                                               t->GetLocalPosition().z, t->GetLocalRotation().y});
        scene.SamplePlain(scene.times[size_t(i)]);
        size_t k = 0;
        for (Nuvra::Transform* t : scene.transforms)
            for (float v : {t->GetLocalPosition().x, t->GetLocalPosition().y, t->GetLocalPosition().z,
                            t->GetLocalRotation().y})
                if (std::fabs(v - component[k++]) > 1e-5f)
                    return false;
    }
    return true;
}
} // namespace

int main(int argc, char** argv)
{
    // Both calls must precede SameValues, which creates the first engine objects.
    InitializeEngineMainThread();
    InitializeRuntimeStatics();
    if (!SameValues())
    {
        fprintf(stderr, "the component's and the plain loop's values differ\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    RunTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The line is printed only if the reporter returns a ratio; the target is plain text and does
    // not affect the exit code.
    if (const std::optional<double> ratio = reporter.Ratio("BM_LegacyClipSample", "BM_PlainCurveLoop"))
        printf("ratio legacy_clip_sample_vs_plain_loop: %.2f (target 1.5)\n", *ratio);
    benchmark::Shutdown();
    return 0;
}
