// 100 skinned humanoids (the animation writer's prefab: two layers, the walk a 1D blend tree of
// three clips at Speed 1.5, the additive upper layer at 0.5) walking: per frame the Animators'
// evaluate and write passes through the director, then every renderer's skin matrices and the
// skinning of its mesh on this thread, against a plain std:: loop that does the same steps: samples
// the same clips' frames and blends them with the same weights, turns the blended muscle values
// into bone rotations (three limited muscle angles a bone on the avatar's default pose), walks the
// skeleton to world positions, solves a two-bone reach for every limb's end toward a goal moved by
// the blended values (the limb's bend plane as its hint) and passes half of each limb end's twist
// to its middle bone, writes every bone's local position, rotation and scale into its transform
// record, builds the 24 bone matrices and skins the same vertices with the same influences.
// Prints, after the table, the engine's time relative to the plain loop's (target at most 2.0).
// Then the scaling rows: the Animators' evaluate and write passes alone (the director's jobs, one
// per Animator) for 10,000 and 100,000 animated bones (417 and 4,167 humanoids of 24 bones),
// with 1, 2, 4 and 8 workers; prints the table and its "4 workers ÷ 1 worker" rows (target at
// most 0.6 at 100,000 bones, on four free processors); each scaling run's "processors" column
// says how many processors it kept busy.
#include "BenchmarkSupport.h"

#include "engine/core/Jobs/JobScheduler.h"
#include "engine/core/Math/Matrix4x4f.h"
#include "engine/core/Math/Quaternionf.h"
#include "engine/core/Objects/AddComponent.h"
#include "engine/core/Objects/DestroyObject.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/ManagerContext.h"
#include "engine/core/Objects/TimeManager.h"
#include "engine/core/Objects/Transform.h"
#include "engine/core/Utilities/RuntimeStatic.h"
#include "engine/gfx/mesh/Mesh.h"
#include "engine/gfx/renderers/SkinnedMeshRenderer.h"
#include "engine/modules/animation/AnimationClip.h"
#include "engine/modules/animation/Animator.h"
#include "engine/modules/animation/AnimatorController.h"
#include "engine/modules/animation/QuorvinAnimation.h"
#include "engine/modules/animation/avatar/Avatar.h"
#include "engine/modules/animation/director/DirectorPlayer.h"
#include "engine/modules/animation/runtime/Clip.h"
#include "engine/modules/animation/runtime/MuscleClip.h"
#include "engine/modules/animation/runtime/Skeleton.h"
#include "tools/animation/AnimationClasses.h"
#include "tools/animation/SkinnedHumanoid.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

namespace
{
constexpr int kCharacters = 100;
constexpr float kFrame = 1.0f / 30.0f;

double gNow = 0.0;

struct EngineScene
{
    Nuvra::TimeManager* time = nullptr;
    animationfixtures::SkinnedHumanoidAssets assets;
    std::vector<Nuvra::Object*> made;
    std::vector<Nuvra::GameObject*> roots;
    std::vector<SkinnedMeshRenderer*> renderers;
    std::vector<uint8_t> skinned;

    // The animation module and the frame clock, once for every scene.
    static Nuvra::TimeManager* FrameClock()
    {
        static Nuvra::TimeManager* clock = [] {
            animationfixtures::InitializeAnimationClasses();
            LoadAnimationModule();
            auto* made = new Nuvra::TimeManager(kMemBaseObject, kCreateObjectDefault);
            made->SetRealTimeSource([] { return gNow; });
            made->Reset();
            made->ResetTime(true);
            SetManagerInContext(ManagerContext::kTimeManager, made);
            return made;
        }();
        return clock;
    }

    explicit EngineScene(int characters = kCharacters)
    {
        time = FrameClock();
        animationfixtures::MakeSkinnedHumanoidAssets(
            [this](int32_t classID)
            {
                Nuvra::Object* object = Nuvra::Object::Produce(classID, 0, kMemAnimation, kCreateObjectDefault);
                made.push_back(object);
                return object;
            },
            assets);
        assets.controller->OnAfterLoad(kLoadModeFromFile);
        for (int i = 0; i < characters; ++i)
        {
            Nuvra::GameObject* root = CreateGameObjectWithHideFlags("Humanoid", true, 0, nullptr);
            AddComponentWithClassID(*root, Nuvra::Transform::kClassID, nullptr, nullptr, nullptr);
            root->GetTransform().SetPosition(Vector3f(float(i % 10), 0.0f, float(i / 10)));
            auto* animator =
                static_cast<Animator*>(AddComponentWithClassID(*root, Animator::kClassID, nullptr, nullptr, nullptr));
            auto* renderer = static_cast<SkinnedMeshRenderer*>(
                AddComponentWithClassID(*root, SkinnedMeshRenderer::kClassID, nullptr, nullptr, nullptr));
            animationfixtures::DressSkinnedHumanoid(assets, *animator, *renderer);
            animator->Rebind();
            animator->CollectCullingRenderers();
            animator->SetTrigger(uint32_t(AnimatorStringToHash("Walk")));
            animator->SetFloat(uint32_t(AnimatorStringToHash("Speed")), 1.5f);
            roots.push_back(root);
            renderers.push_back(renderer);
        }
        // Into the walk (the trigger's transition is a quarter of Idle).
        for (int i = 0; i < 20; ++i)
            Frame();
    }

    // The characters go; the shared assets stay.
    ~EngineScene()
    {
        for (Nuvra::GameObject* root : roots)
            DestroyObjectHighLevel(root);
    }

    // The Animators' evaluate and write passes of one frame.
    void Evaluate()
    {
        gNow += kFrame;
        time->Update();
        DirectorManager& director = *GetDirectorManager();
        director.AdvanceFrameClockGraphs();
        director.RunStage(kDirectorStageBeforeAnimation);
        director.RunStage(kDirectorStageAfterAnimation);
    }

    void Frame()
    {
        Evaluate();
        for (SkinnedMeshRenderer* renderer : renderers)
        {
            std::unique_ptr<SkinMeshInfo> info = renderer->PrepareSkin(SkinnedMeshRenderer::kPrepareKeepSkinBuffer);
            if (info == nullptr)
                continue;
            skinned.resize(size_t(info->stride) * size_t(info->vertexCount));
            info->destination = skinned.data();
            DeformSkinnedMesh(*info);
        }
    }

    bool Walking()
    {
        AnimatorStateInfo info;
        auto* animator = roots[0]->QueryComponent<Animator>();
        return animator->GetCurrentAnimatorStateInfo(0, info) && info.m_NameID == AnimatorStringToHash("Walk");
    }
};

// The same work in plain loops over std::vector.
struct PlainScene
{
    struct Curves
    {
        int32_t frames = 0;
        uint32_t curves = 0;
        float rate = 30.0f;
        std::vector<float> samples;
    };
    struct Vertex
    {
        float position[3];
        float normal[3];
    };
    Curves idle, walk, faster;
    std::vector<int32_t> parents;
    std::vector<Vector3f> restPositions;
    std::vector<Quaternionf> restRotations;
    std::vector<Matrix4x4f> bind;
    std::vector<BoneInfluence> influences;
    std::vector<Vertex> source, destination;
    std::vector<float> values[kCharacters];
    std::vector<Matrix4x4f> global, skin;
    float times[kCharacters] = {};

    // A limb: its top, middle and end bones (a leaf bone with two ancestors).
    struct Limb
    {
        size_t top, middle, end;
    };
    // A bone's transform as the write step leaves it.
    struct TransformRecord
    {
        Vector3f position;
        Quaternionf rotation;
        Vector3f scale;
        bool changed = false;
    };
    std::vector<Limb> limbs;
    std::vector<float> lowLimits, highLimits;
    std::vector<Quaternionf> localRotations;
    std::vector<Vector3f> worldPositions;
    std::vector<Quaternionf> worldRotations;
    std::vector<TransformRecord> transforms[kCharacters];

    static Quaternionf Multiply(const Quaternionf& r, const Quaternionf& t)
    {
        return Quaternionf(r.w * t.x + r.x * t.w + r.y * t.z - r.z * t.y, r.w * t.y - r.x * t.z + r.y * t.w + r.z * t.x,
                           r.w * t.z + r.x * t.y - r.y * t.x + r.z * t.w, r.w * t.w - r.x * t.x - r.y * t.y - r.z * t.z);
    }
    static Quaternionf Conjugate(const Quaternionf& q) { return Quaternionf(-q.x, -q.y, -q.z, q.w); }
    static Vector3f Rotate(const Quaternionf& q, const Vector3f& v)
    {
        const Quaternionf p = Multiply(Multiply(q, Quaternionf(v.x, v.y, v.z, 0.0f)), Conjugate(q));
        return Vector3f(p.x, p.y, p.z);
    }
    static float Dot(const Vector3f& a, const Vector3f& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static Vector3f Cross(const Vector3f& a, const Vector3f& b)
    {
        return Vector3f(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
    }
    static Vector3f Sub(const Vector3f& a, const Vector3f& b) { return Vector3f(a.x - b.x, a.y - b.y, a.z - b.z); }
    static float Length(const Vector3f& a) { return std::sqrt(Dot(a, a)); }
    static Quaternionf AxisAngle(const Vector3f& axis, float angle)
    {
        const float length = Length(axis);
        if (length < 1e-6f)
            return Quaternionf(0.0f, 0.0f, 0.0f, 1.0f);
        const float s = std::sin(0.5f * angle) / length;
        return Quaternionf(axis.x * s, axis.y * s, axis.z * s, std::cos(0.5f * angle));
    }
    // The shortest turn taking direction `from` onto `to`.
    static Quaternionf FromTo(const Vector3f& from, const Vector3f& to)
    {
        const float cosine = Dot(from, to) / std::max(Length(from) * Length(to), 1e-12f);
        return AxisAngle(Cross(from, to), std::acos(std::clamp(cosine, -1.0f, 1.0f)));
    }

    // World positions and rotations of every bone from the local rotations.
    void WalkSkeleton()
    {
        for (size_t n = 0; n < parents.size(); ++n)
        {
            if (parents[n] >= 0)
            {
                const size_t p = size_t(parents[n]);
                worldRotations[n] = Multiply(worldRotations[p], localRotations[n]);
                const Vector3f offset = Rotate(worldRotations[p], restPositions[n]);
                worldPositions[n] = Vector3f(worldPositions[p].x + offset.x, worldPositions[p].y + offset.y,
                                             worldPositions[p].z + offset.z);
            }
            else
            {
                worldRotations[n] = localRotations[n];
                worldPositions[n] = restPositions[n];
            }
        }
    }

    // Turns the limb's middle so that its end lies as far from the top as the goal, then the top
    // so that the end points at the goal; the local rotations change, the world ones are left.
    void Reach(const Limb& limb, const Vector3f& goal)
    {
        const Vector3f top = worldPositions[limb.top];
        const Vector3f middle = worldPositions[limb.middle];
        const Vector3f end = worldPositions[limb.end];
        const float upper = Length(Sub(middle, top));
        const float lower = Length(Sub(end, middle));
        if (upper < 1e-6f || lower < 1e-6f)
            return;
        const float reach = std::clamp(Length(Sub(goal, top)), std::fabs(upper - lower) + 1e-4f, upper + lower - 1e-4f);
        const float current = Length(Sub(end, top));
        const auto bendAngle = [upper, lower](float span) {
            return std::acos(std::clamp((upper * upper + lower * lower - span * span) / (2.0f * upper * lower), -1.0f, 1.0f));
        };
        Vector3f hint = Cross(Sub(middle, top), Sub(end, middle));
        if (Length(hint) < 1e-6f)
            hint = Vector3f(1.0f, 0.0f, 0.0f);
        const Quaternionf bend = AxisAngle(hint, bendAngle(current) - bendAngle(reach));
        const Quaternionf& middleWorld = worldRotations[limb.middle];
        localRotations[limb.middle] = Multiply(Multiply(Multiply(Conjugate(middleWorld), bend), middleWorld),
                                               localRotations[limb.middle]);
        const Vector3f bentEnd = Rotate(bend, Sub(end, middle));
        const Vector3f newEnd(middle.x + bentEnd.x, middle.y + bentEnd.y, middle.z + bentEnd.z);
        const Quaternionf swing = FromTo(Sub(newEnd, top), Sub(goal, top));
        const Quaternionf& topWorld = worldRotations[limb.top];
        localRotations[limb.top] = Multiply(Multiply(Multiply(Conjugate(topWorld), swing), topWorld), localRotations[limb.top]);
    }

    // Half of the end's twist about its bone axis goes to the middle bone.
    void DistributeTwist(const Limb& limb)
    {
        const Vector3f axis = restPositions[limb.end];
        const float length = Length(axis);
        if (length < 1e-6f)
            return;
        Quaternionf& end = localRotations[limb.end];
        const float along = (end.x * axis.x + end.y * axis.y + end.z * axis.z) / length;
        const float twist = 2.0f * std::atan2(along, end.w);
        const Quaternionf half = AxisAngle(axis, 0.5f * twist);
        end = Multiply(Conjugate(half), end);
        localRotations[limb.middle] = Multiply(localRotations[limb.middle], half);
    }

    static Curves CurvesOf(const AnimationClip& clip)
    {
        Curves out;
        const quorvin::ClipMuscleConstant* constant = clip.GetMuscleClip();
        const quorvin::Clip* data = constant != nullptr ? constant->m_Clip.Get() : nullptr;
        if (data == nullptr)
            return out;
        const quorvin::DenseClip& dense = data->m_DenseClip;
        out.frames = dense.m_FrameCount;
        out.curves = dense.m_CurveCount;
        out.rate = dense.m_SampleRate;
        out.samples.assign(dense.m_SampleArray.m_Data.Get(), dense.m_SampleArray.m_Data.Get() + dense.m_SampleArray.size());
        return out;
    }

    explicit PlainScene(const EngineScene& engine)
    {
        idle = CurvesOf(*engine.assets.clips[0]);
        walk = CurvesOf(*engine.assets.clips[2]);
        faster = CurvesOf(*engine.assets.clips[3]);
        const quorvin::AvatarConstant* avatar = engine.assets.avatar->GetAvatarConstant();
        const quorvin::Skeleton* skeleton = avatar->m_AvatarSkeleton.Get();
        const quorvin::SkeletonPose* pose = avatar->m_AvatarSkeletonPose.Get();
        for (uint32_t n = 0; n < skeleton->m_NodeCount; ++n)
        {
            parents.push_back(skeleton->m_Node.Get()[n].m_ParentId);
            const quorvin::xform& x = pose->m_X.data()[n];
            restPositions.emplace_back(x.t.x, x.t.y, x.t.z);
            restRotations.emplace_back(x.q.x, x.q.y, x.q.z, x.q.w);
        }
        const Mesh& mesh = *engine.assets.mesh;
        bind = mesh.GetBindposes();
        influences = mesh.GetBoneWeights();
        std::unique_ptr<SkinMeshInfo> info =
            engine.renderers[0]->PrepareSkin(SkinnedMeshRenderer::kPrepareKeepSkinBuffer);
        const auto* bytes = static_cast<const uint8_t*>(info->source);
        for (int32_t v = 0; v < info->vertexCount; ++v)
        {
            const auto* p = reinterpret_cast<const float*>(bytes + size_t(v) * size_t(info->stride));
            source.push_back(Vertex{{p[0], p[1], p[2]}, {p[3], p[4], p[5]}});
        }
        destination.resize(source.size());
        global.resize(parents.size());
        skin.resize(bind.size());
        for (auto& v : values)
            v.resize(std::max({idle.curves, walk.curves, faster.curves, 1u}));
        std::vector<int> children(parents.size(), 0);
        for (int32_t parent : parents)
            if (parent >= 0)
                ++children[size_t(parent)];
        for (size_t n = 0; n < parents.size(); ++n)
            if (children[n] == 0 && parents[n] >= 0 && parents[size_t(parents[n])] >= 0)
                limbs.push_back({size_t(parents[size_t(parents[n])]), size_t(parents[n]), n});
        for (size_t n = 0; n < 3 * parents.size(); ++n)
        {
            lowLimits.push_back(-0.4f - 0.1f * float(n % 5));
            highLimits.push_back(0.6f + 0.1f * float(n % 4));
        }
        localRotations.resize(parents.size());
        worldPositions.resize(parents.size());
        worldRotations.resize(parents.size());
        for (auto& t : transforms)
            t.resize(parents.size());
    }

    // Linear sampling of every curve of a looping clip into `out`, scaled by `weight` and added.
    static void Sample(const Curves& clip, float time, float weight, std::vector<float>& out)
    {
        if (clip.frames < 2)
            return;
        const float length = float(clip.frames - 1) / clip.rate;
        const float t = std::fmod(time, length) * clip.rate;
        const int32_t f = std::min(int32_t(t), clip.frames - 2);
        const float u = t - float(f);
        const float* a = &clip.samples[size_t(f) * clip.curves];
        const float* b = a + clip.curves;
        for (uint32_t c = 0; c < clip.curves; ++c)
            out[c] += weight * (a[c] + u * (b[c] - a[c]));
    }

    void Frame()
    {
        for (int character = 0; character < kCharacters; ++character)
        {
            float& time = times[character];
            time += kFrame;
            std::vector<float>& v = values[character];
            std::fill(v.begin(), v.end(), 0.0f);
            // The tree's two clips at 0.5 each, the additive upper idle at 0.5.
            Sample(walk, time, 0.5f, v);
            Sample(faster, time, 0.5f, v);
            Sample(idle, time, 0.5f, v);
            // Muscles to bones: three limited angles a bone, about x, y and z, on the default pose.
            for (size_t n = 0; n < parents.size(); ++n)
            {
                float angles[3];
                for (size_t a = 0; a < 3; ++a)
                {
                    const size_t m = 3 * n + a;
                    const float muscle = std::clamp(v[m % v.size()], -1.0f, 1.0f);
                    angles[a] = muscle * (muscle < 0.0f ? -lowLimits[m] : highLimits[m]);
                }
                const Quaternionf turn =
                    Multiply(Multiply(Quaternionf(std::sin(0.5f * angles[0]), 0.0f, 0.0f, std::cos(0.5f * angles[0])),
                                      Quaternionf(0.0f, std::sin(0.5f * angles[1]), 0.0f, std::cos(0.5f * angles[1]))),
                             Quaternionf(0.0f, 0.0f, std::sin(0.5f * angles[2]), std::cos(0.5f * angles[2])));
                localRotations[n] = Multiply(restRotations[n], turn);
            }
            // Every limb's end reaches toward its goal, then passes half its twist up.
            WalkSkeleton();
            for (size_t l = 0; l < limbs.size(); ++l)
            {
                const Vector3f& end = worldPositions[limbs[l].end];
                const float lift = 0.05f * v[l % v.size()];
                Reach(limbs[l], Vector3f(end.x, end.y + lift, end.z - lift));
            }
            for (const Limb& limb : limbs)
                DistributeTwist(limb);
            // The write: every bone's transform record, then the matrices from it.
            std::vector<TransformRecord>& written = transforms[character];
            for (size_t n = 0; n < parents.size(); ++n)
            {
                TransformRecord& record = written[n];
                record.position = restPositions[n];
                record.rotation = localRotations[n];
                record.scale = Vector3f(1, 1, 1);
                record.changed = true;
                Matrix4x4f local;
                local.SetTRS(record.position, record.rotation, record.scale);
                if (parents[n] >= 0)
                    MultiplyMatrices4x4(global[size_t(parents[n])], local, global[n]);
                else
                    global[n] = local;
            }
            for (size_t b = 0; b < bind.size(); ++b)
                MultiplyMatrices4x4(global[b + 1], bind[b], skin[b]);
            for (size_t i = 0; i < source.size(); ++i)
            {
                const BoneInfluence& w = influences[i];
                const Matrix4x4f& m0 = skin[size_t(w.boneIndex[0])];
                const Matrix4x4f& m1 = skin[size_t(w.boneIndex[1])];
                float m[16];
                for (int k = 0; k < 16; ++k)
                    m[k] = w.weight[0] * m0.GetPtr()[k] + w.weight[1] * m1.GetPtr()[k];
                const float* p = source[i].position;
                const float* nrm = source[i].normal;
                for (int r = 0; r < 3; ++r)
                {
                    destination[i].position[r] = m[r] * p[0] + m[4 + r] * p[1] + m[8 + r] * p[2] + m[12 + r];
                    destination[i].normal[r] = m[r] * nrm[0] + m[4 + r] * nrm[1] + m[8 + r] * nrm[2];
                }
            }
        }
    }
};

EngineScene& GetEngineScene()
{
    static EngineScene* scene = new EngineScene();
    return *scene;
}

PlainScene& GetPlainScene()
{
    static PlainScene* scene = new PlainScene(GetEngineScene());
    return *scene;
}

void BM_AnimatorEvaluateAndSkin(benchmark::State& state)
{
    EngineScene& scene = GetEngineScene();
    for (auto _ : state)
    {
        scene.Frame();
        benchmark::DoNotOptimize(scene.skinned.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kCharacters);
}

void BM_PlainSampleBlendSkinLoop(benchmark::State& state)
{
    PlainScene& scene = GetPlainScene();
    for (auto _ : state)
    {
        scene.Frame();
        benchmark::DoNotOptimize(scene.destination.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kCharacters);
}

BENCHMARK(BM_AnimatorEvaluateAndSkin);
BENCHMARK(BM_PlainSampleBlendSkinLoop);

constexpr int kBonesPerHumanoid = 24;

// Bones, workers. One scene per bone count, made at its first row; the rows of the previous
// count (and the 100-humanoid scene) stop walking first, so that only this count's Animators
// are evaluated. The rows run count by count (all worker counts of one bone count, then the
// next), so that every row of a count evaluates the same scene: a scene made again on a heap
// that earlier scenes left full of holes lies scattered and runs slower on any number of
// workers, and its rows would not compare.
void BM_AnimatorScaling(benchmark::State& state)
{
    const ScalingLoad load;
    // Left to the process's end, as the 100-humanoid scene is.
    static EngineScene* scene = nullptr;
    static int sceneBones = 0;
    const int bones = int(state.range(0));
    if (sceneBones != bones)
    {
        delete scene;
        for (Nuvra::GameObject* root : GetEngineScene().roots)
            root->SetActive(false);
        scene = new EngineScene((bones + kBonesPerHumanoid - 1) / kBonesPerHumanoid);
        sceneBones = bones;
    }
    CreateJobScheduler(int(state.range(1)));
    const BusyClock busy;
    for (auto _ : state)
    {
        scene->Evaluate();
        benchmark::ClobberMemory();
    }
    state.counters["processors"] = busy.Processors();
    DestroyJobScheduler();
}
BENCHMARK(BM_AnimatorScaling)
    ->Apply(
        [](benchmark::internal::Benchmark* rows)
        {
            for (int64_t bones : kScalingItems)
                for (int64_t workers : kScalingWorkers)
                    rows->Args({bones, workers});
        })
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime()
    ->Repetitions(3);
} // namespace

int main(int argc, char** argv)
{
    InitializeEngineMainThread();
    InitializeRuntimeStatics();
    if (!GetEngineScene().Walking())
    {
        fprintf(stderr, "the humanoids do not walk\n");
        return 1;
    }
    GetPlainScene();
    benchmark::Initialize(&argc, argv);
    RunTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (const std::optional<double> ratio = reporter.Ratio("BM_AnimatorEvaluateAndSkin", "BM_PlainSampleBlendSkinLoop"))
        printf("ratio animator_eval_vs_plain_loop: %.2f (target 2.0)\n", *ratio);
    PrintScalingTable(reporter, "animator evaluation", "BM_AnimatorScaling", "bones");
    benchmark::Shutdown();
    return 0;
}
