/*
 * Assembles animation data in memory: curves and events are appended to a clip's own lists, and
 * nodes are created and parented from the root down. The bob-and-spin clip uses the same append
 * helpers that callers can use on their own clips, and makes its after-load call once its data is
 * in place. Position, rotation and float keys all get zero slopes, so a curve levels out at its
 * keys. The hierarchy comes back as pointers to live objects, which the destroy function clears
 * along with the objects.
 */
#include "tools/animation/LegacyAnimationFixtures.h"

#include "engine/core/Objects/AddComponent.h"
#include "engine/core/Objects/DestroyObject.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/Transform.h"
#include "engine/gfx/renderers/MeshRenderer.h"
#include "engine/modules/animation/AnimationClip.h"

#include <cmath>

namespace animationfixtures
{

void AddFloatCurve(AnimationClip& clip, const char* path, int32_t classID, const char* attribute,
                   const std::vector<std::pair<float, float>>& keys)
{
    FloatCurve curve;
    curve.path = path;
    curve.classID = classID;
    curve.attribute = attribute;
    for (auto [time, value] : keys)
        curve.curve.AddKey({time, value, 0.0f, 0.0f});
    clip.m_FloatCurves.push_back(std::move(curve));
}

void AddPositionCurve(AnimationClip& clip, const char* path, const std::vector<std::pair<float, float>>& timeAndY)
{
    Vector3Curve curve;
    curve.path = path;
    const Vector3f flat(0, 0, 0);
    for (auto [time, y] : timeAndY)
        curve.curve.AddKey({time, Vector3f(0, y, 0), flat, flat});
    clip.m_PositionCurves.push_back(std::move(curve));
}

void AddEvent(AnimationClip& clip, float time, const char* function)
{
    AnimationEvent event;
    event.time = time;
    event.functionName = function;
    clip.m_Events.push_back(event);
}

AnimationClip* BuildBobAndSpinClip(const char* name, const std::string& eventFunction)
{
    auto* clip = static_cast<AnimationClip*>(
        Nuvra::Object::Produce(AnimationClip::kClassID, 0, kMemAnimation, kCreateObjectDefault));
    FillBobAndSpinClip(*clip, name, eventFunction);
    return clip;
}

// Curves and the event are appended and nothing is cleared first, so a clip that already holds
// curves keeps them beside the new ones.
void FillBobAndSpinClip(AnimationClip& target, const char* name, const std::string& eventFunction)
{
    AnimationClip* clip = &target;
    clip->SetName(name);
    clip->m_Legacy = true;
    clip->m_SampleRate = 30.0f;
    clip->m_WrapMode = 2;
    // Up 0.25 and back every second; one turn about y in kBobAndSpinSeconds.
    std::vector<std::pair<float, float>> bob;
    // 17 keys, k = 0 to 16: k = 1 gives 0.25 at 0.5 s, k = 2 gives 0 at 1 s. The last, at 8 s, is
    // 0 again, so the clip ends at the height it starts from.
    for (int k = 0; k <= 2 * int(kBobAndSpinSeconds); ++k)
        bob.push_back({0.5f * float(k), (k % 2) != 0 ? 0.25f : 0.0f});
    AddPositionCurve(*clip, "", bob);
    QuaternionCurve spin;
    // A zero slope for the keys, not a rotation.
    const Quaternionf flat(0, 0, 0, 0);
    const int steps = 4 * int(kBobAndSpinSeconds);
    for (int k = 0; k <= steps; ++k)
    {
        // A turn about y is (0, sin(angle / 2), 0, cos(angle / 2)), so half reaches pi for the
        // full turn. At k = 8 of 32 it is pi / 4: a quarter turn at 2 s.
        const float half = 3.14159265f * float(k) / float(steps);
        spin.curve.AddKey({kBobAndSpinSeconds * float(k) / float(steps),
                           Quaternionf(0, std::sin(half), 0, std::cos(half)), flat, flat});
    }
    clip->m_RotationCurves.push_back(std::move(spin));
    if (!eventFunction.empty())
        AddEvent(*clip, 1.0f, eventFunction.c_str());
    clip->OnAfterLoad(kLoadModeCreatedAtRunTime);
}

namespace
{
// The Transform is added before the parenting step, which reads it through GetTransform. A null
// parent leaves the node a root.
Nuvra::GameObject& MakeNode(const char* name, Nuvra::Transform* parent)
{
    Nuvra::GameObject* go = CreateGameObjectWithHideFlags(name, true, 0, nullptr);
    AddComponentWithClassID(*go, Nuvra::Transform::kClassID, nullptr, nullptr, nullptr);
    if (parent != nullptr)
        go->GetTransform().SetParent(parent);
    return *go;
}
} // namespace

HierarchyPrefab BuildHierarchyPrefab()
{
    HierarchyPrefab prefab;
    prefab.root = &MakeNode("Rig", nullptr);
    Nuvra::Transform& root = prefab.root->GetTransform();
    prefab.arm = &MakeNode("Arm", &root).GetTransform();
    Nuvra::GameObject& hand = MakeNode("Hand", prefab.arm);
    prefab.hand = &hand.GetTransform();
    prefab.renderer = static_cast<MeshRenderer*>(
        AddComponentWithClassID(hand, MeshRenderer::kClassID, nullptr, nullptr, nullptr));
    prefab.tip = &MakeNode("Tip", prefab.hand).GetTransform();
    prefab.secondArm = &MakeNode("Arm", &root).GetTransform();
    return prefab;
}

void DestroyHierarchyPrefab(HierarchyPrefab& prefab)
{
    if (prefab.root != nullptr)
        DestroyObjectHighLevel(prefab.root, true);
    // The other pointers led into the destroyed hierarchy, so they are reset too; a second call
    // then finds a null root and does nothing.
    prefab = HierarchyPrefab();
}

} // namespace animationfixtures
