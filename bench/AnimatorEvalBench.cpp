// 100 skinned humanoids (the animation writer's prefab: two layers, the walk a 1D blend tree of
// three clips at Speed 1.5, the additive upper layer at 0.5) walking: per frame the Animators'
// evaluate and write passes through the director, then every renderer's skin matrices and the
// skinning of its mesh on this thread, against a plain std:: loop that samples the same clips'
// frames, blends them with the same weights, builds the 24 bone matrices of the avatar's default
// pose turned by the blended values and skins the same vertices with the same influences.
// Prints, after the table, the engine's time relative to the plain loop's (target at most 2.0).
// Then the scaling rows: the Animators' evaluate and write passes alone (the director's jobs, one
// per Animator) for 10,000 and 100,000 animated bones (417 and 4,167 humanoids of 24 bones),
// with 1, 2, 4 and 8 workers; prints the table and its "4 workers ÷ 1 worker" rows (target at
// most 0.6 at 100,000 bones, on four free processors).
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
            // Each bone turned about x by one blended value, in the avatar's default pose.
            for (size_t n = 0; n < parents.size(); ++n)
            {
                const float angle = 0.5f * v[n % v.size()];
                const Quaternionf turn(std::sin(angle), 0.0f, 0.0f, std::cos(angle));
                const Quaternionf& r = restRotations[n];
                const Quaternionf q(r.w * turn.x + r.x * turn.w + r.y * turn.z - r.z * turn.y,
                                    r.w * turn.y - r.x * turn.z + r.y * turn.w + r.z * turn.x,
                                    r.w * turn.z + r.x * turn.y - r.y * turn.x + r.z * turn.w,
                                    r.w * turn.w - r.x * turn.x - r.y * turn.y - r.z * turn.z);
                Matrix4x4f local;
                local.SetTRS(restPositions[n], q, Vector3f(1, 1, 1));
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
// are evaluated.
void BM_AnimatorScaling(benchmark::State& state)
{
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
    for (auto _ : state)
    {
        scene->Evaluate();
        benchmark::ClobberMemory();
    }
    DestroyJobScheduler();
}
BENCHMARK(BM_AnimatorScaling)
    ->ArgsProduct({kScalingItems, kScalingWorkers})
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
